#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/math_types.h"
#include "model/attribute.h"
#include "model/formatter.h"
#include "model/path_command.h"
#include "model/pathdata_parser.h"

namespace skivra {

// The d attribute: path data text, the commands read from it with their absolute start points,
// and the indices where subpaths begin. Every edit writes the commands back as text.
class AttributePathdata : public Attribute {
public:
  explicit AttributePathdata(std::string name);

  AttributeType get_type() const override { return AttributeType::PATHDATA; }
  // Reads the text once: the commands read are written as the stored text and kept.
  void set_value(std::string_view new_value) override;
  bool reads_completely(std::string_view text) const override { return PathdataParser::reads_completely(text); }

  static std::vector<PathCommand> parse_pathdata(std::string_view text) {
    return PathdataParser::parse_pathdata(text);
  }
  static std::vector<ParsedPathCommand> pathdata_to_arrays(std::string_view text) {
    return PathdataParser::pathdata_to_arrays(text);
  }
  static std::vector<PathCommand> path_commands_from_parsed_data(const std::vector<ParsedPathCommand>& arrays) {
    return PathdataParser::path_commands_from_parsed_data(arrays);
  }
  static std::string path_commands_to_text(const std::vector<PathCommand>& commands_arr,
                                           const Formatter& formatter = Formatters::editor()) {
    return PathdataParser::path_commands_to_text(commands_arr, formatter);
  }

  const std::vector<PathCommand>& get_commands() const { return _commands; }
  // For callers that change fields directly; they call sync_after_commands_change afterwards.
  std::vector<PathCommand>& edit_commands() { return _commands; }
  void set_commands(std::vector<PathCommand> new_commands);
  int get_command_count() const { return static_cast<int>(_commands.size()); }
  const PathCommand& get_command(int idx) const;
  const std::vector<int32_t>& get_subpath_start_indices() const { return subpath_start_indices; }

  // First and last command index of the subpath holding idx.
  std::pair<int, int> get_subpath(int idx) const;
  // Implied control points in the command's own frame (relative to its start when relative).
  Vec2 get_implied_S_control(int cmd_idx) const;
  DVec2 get_implied_S_control_precise(int cmd_idx) const;
  // (NaN, NaN) when only T commands precede it.
  Vec2 get_implied_T_control(int idx) const;
  DVec2 get_implied_T_control_precise(int idx) const;
  // The absolute end point of a command.
  DVec2 get_end_point(int idx) const;

  void set_command_property(int idx, std::string_view property, double new_value);
  void insert_command(int idx, char cmd_char, DVec2 vec = {});
  // True when a conversion was made.
  bool convert_command(int idx, char cmd_char);
  void convert_commands_optimized(const std::vector<int>& indices, const std::vector<char>& cmd_chars);
  void delete_commands(const std::vector<int>& indices);
  void toggle_relative_command(int idx);
  void sync_after_commands_change();
  // As sync_after_commands_change, after a change of the numbers of the command at idx alone
  // (its letter stays): only the part of the text that changes is written again.
  void sync_after_command_change(int idx);

protected:
  void _sync() override;
  bool _set_value_unless_lost(std::string_view value) override;
  // Kept as written, or written already under the export formatter's path data options.
  bool _stored_is_export_form() const override;
  std::string _format(std::string_view text, const Formatter& formatter) const override;

private:
  void parse_properties();
  // Stores what a text read as and was written as under the editor formatter.
  void _store(PathdataParser::Reading reading);
  bool _convert_in_place(int idx, char cmd_char);
  // Writes the text from the commands; `keep_starts` keeps where each command's text begins
  // for the next change of one command.
  void _rewrite(bool keep_starts = false);
  // Writes again the text of commands from `first`, whose numbers changed, as far as the text
  // changes; false, with nothing changed, when where the commands' texts begin is not known.
  bool _rewrite_part(int first);
  bool _valid_index(int idx, std::string_view operation) const;

  std::vector<PathCommand> _commands;
  std::vector<int32_t> subpath_start_indices;
  DVec2 _final_point;  // where the last command ends
  // The form key of the stored text, when known (see PathdataParser::Reading::written_form).
  std::uint8_t _form = 0;
  // Where each command's text begins in the stored text, and its size last; kept only while
  // the text is the commands' writing under the path options in `_starts_options` and every
  // command is what its text reads as, and empty otherwise.
  std::vector<std::uint32_t> _starts;
  std::uint8_t _starts_options = 0;
};

}  // namespace skivra
