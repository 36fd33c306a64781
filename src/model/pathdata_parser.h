#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/path_command.h"

namespace skivra {

class Formatter;

// One complete command as read: its letter and its numbers in text order.
struct ParsedPathCommand {
  char command_char = 'Z';
  int count = 0;
  std::array<double, 7> numbers{};
  friend bool operator==(const ParsedPathCommand&, const ParsedPathCommand&) = default;
};

// Reads and writes path data text.
class PathdataParser {
public:
  // The commands completed before the first error; never fails, never reads past the text.
  static std::vector<ParsedPathCommand> pathdata_to_arrays(std::string_view text);
  // Whether the reading reaches the end of the text: no character is left unread and no
  // command is cut short. Blank text reads completely, as no command.
  static bool reads_completely(std::string_view text);
  static std::vector<PathCommand> path_commands_from_parsed_data(const std::vector<ParsedPathCommand>& arrays);
  static std::vector<PathCommand> parse_pathdata(std::string_view text);
  struct Reading {
    std::vector<PathCommand> commands;
    // From read_and_write only: the commands' start points are set (as StartPoints places
    // them), and these are where subpaths begin among them and where the last one ends.
    std::vector<std::int32_t> subpath_starts;
    DVec2 end;
    bool complete = false;  // as reads_completely
    // Every number read is a plain decimal that writing keeps as it stands (at most the
    // written decimals, below 10^9, no negative zero): the commands are already what reading
    // their written text gives.
    bool written_as_read = false;
    // Some number read is lost in writing (as NumberParser::has_number_lost_in_writing tells
    // of a text), and whether an arc was read. A complete reading without arcs has read every
    // number that function finds in the text, so `lost` then answers it for the text.
    bool lost = false;
    bool arcs = false;
    // The commands' text under a formatter (read_and_write only).
    std::string written;
    // Formatting `written` under a formatter whose form_key is this gives it back unchanged
    // (every number in it is plain, its spacing is that of the options); 0 when not so.
    std::uint8_t written_form = 0;
  };
  // The path data options as far as they shape a text of plain numbers, with or without arcs
  // (the spacing after flags shows in arcs only). Never 0.
  static std::uint8_t form_key(const Formatter& formatter, bool has_arcs);
  static bool form_has_arcs(std::uint8_t key) { return key & 0x10; }
  static Reading read_pathdata(std::string_view text);
  // read_pathdata, with the commands written under the formatter as they are read: a number
  // already in its written form is copied from the text, any other is written from its value,
  // and the commands are then what reading `written` gives (as after write_and_round).
  static Reading read_and_write(std::string_view text, const Formatter& formatter);

  // The text of the commands under the formatter's path data options. A number that is not
  // finite is written as 0, so the text stays readable and keeps every command.
  static std::string path_commands_to_text(const std::vector<PathCommand>& commands, const Formatter& formatter);
  static void append_path_commands(std::string& out, const std::vector<PathCommand>& commands,
                                   const Formatter& formatter);
  // The text the commands read from `text` have under the formatter, as read_and_write writes
  // it, without keeping the commands.
  static std::string format(std::string_view text, const Formatter& formatter);
  // The text of the commands, each number of which is then set to the value its text reads
  // back as (arc flags to 0 or 1): the commands become what reading the text gives. `starts`,
  // when given, receives where each command's text begins, and the text's size last.
  static std::string write_and_round(std::vector<PathCommand>& commands, const Formatter& formatter,
                                     std::vector<std::uint32_t>* starts = nullptr);
};

}  // namespace skivra
