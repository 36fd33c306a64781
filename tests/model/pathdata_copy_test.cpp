// Path data read and written in one pass, numbers copied from their text where it already
// holds their written form, gives exactly what reading the commands and writing their values
// gives: for every path of the real files and for random number spellings, under every
// combination of the path data options.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../real_file_corpus.h"
#include "model/attribute_pathdata.h"
#include "model/formatter.h"
#include "model/number_parser.h"
#include "model/pathdata_parser.h"
#include "model/xml_reader.h"

namespace skivra {
namespace {

std::vector<std::unique_ptr<Formatter>> every_option_combination() {
  std::vector<std::unique_ptr<Formatter>> list;
  for (int bits = 0; bits < 16; ++bits) {
    auto f = std::make_unique<Formatter>(Formatter::PRETTY);
    f->set(Formatter::PATHDATA_COMPRESS_NUMBERS, bits & 1);
    f->set(Formatter::PATHDATA_MINIMIZE_SPACING, bits & 2);
    f->set(Formatter::PATHDATA_REMOVE_SPACING_AFTER_FLAGS, bits & 4);
    f->set(Formatter::PATHDATA_REMOVE_CONSECUTIVE_COMMANDS, bits & 8);
    list.push_back(std::move(f));
  }
  return list;
}

// Compares the one-pass forms with reading the commands and writing their values.
void expect_same_as_read_and_rewritten(const std::string& text, const Formatter& f, const std::string& where) {
  PathdataParser::Reading read = PathdataParser::read_pathdata(text);
  const std::string expected = read.written_as_read ? PathdataParser::path_commands_to_text(read.commands, f)
                                                    : PathdataParser::write_and_round(read.commands, f);
  const PathdataParser::Reading once = PathdataParser::read_and_write(text, f);
  ASSERT_EQ(once.written, expected) << where << "\n  text: " << text;
  // With the start points and subpaths of the values written.
  std::vector<std::int32_t> subpaths;
  StartPoints points;
  for (std::size_t k = 0; k < read.commands.size(); ++k)
    if (points.place(read.commands[k])) subpaths.push_back(static_cast<std::int32_t>(k));
  EXPECT_EQ(once.commands, read.commands) << where << "\n  text: " << text;
  EXPECT_EQ(once.subpath_starts, subpaths) << where << "\n  text: " << text;
  EXPECT_EQ(once.end, points.end()) << where << "\n  text: " << text;
  EXPECT_EQ(once.complete, read.complete) << where;
  EXPECT_EQ(once.written_as_read, read.written_as_read) << where;
  if (read.complete && !read.arcs) {
    EXPECT_EQ(read.lost, NumberParser::has_number_lost_in_writing(text)) << where << "\n  text: " << text;
  }
  EXPECT_EQ(PathdataParser::format(text, f),
            PathdataParser::path_commands_to_text(PathdataParser::parse_pathdata(text), f))
      << where << "\n  text: " << text;
  // The written text formatted again, as the export writer formats the stored text.
  EXPECT_EQ(PathdataParser::format(once.written, f), once.written) << where;
}

std::vector<std::string> real_path_data() {
  std::vector<std::string> list;
  for (const auto& path : testing::real_file_corpus()) {
    const std::string text = testing::read_corpus_file(path);
    XMLReader reader(text);
    while (reader.read()) {
      if (reader.kind() != XMLReader::NodeKind::ELEMENT_START) continue;
      for (const XMLReader::Attribute& a : reader.attributes()) {
        if (a.name == "d") list.emplace_back(a.value);
      }
    }
  }
  return list;
}

TEST(PathdataCopy, RealFilesGiveTheTextOfTheirValues) {
  const std::vector<std::string> paths = real_path_data();
  ASSERT_GE(paths.size(), 20u);
  // Each option on under two of the combinations and off under the other two.
  const auto formatters = every_option_combination();
  for (const std::string& d : paths) {
    for (std::size_t k : {0, 5, 10, 15}) {
      expect_same_as_read_and_rewritten(d, *formatters[k], "options " + std::to_string(k));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// A number spelled in one of the ways a file may spell it: signs, leading and trailing zeros,
// no digit before or after the point, exponents, long integer parts and many decimals.
std::string random_number(std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + pick(10));
    return s;
  };
  static const char* const fixed[] = {"0", "-0", "+0", "-0.0", "-.0", "0.", "-0.", ".5", "5.", "+.5", "-.5",
                                      "00", "0.50", "1e2", "1E-2", "-1e-7", "999999999.999999", "1000000000",
                                      "0.0000005", "0.0000004999", "12.34565", "12.345650", "1e400", "1e-400",
                                      "12345678.87654321", "123456789012345678901234", "0.0000000000000000001234",
                                      "00000000000000000000.5"};
  if (pick(6) == 0) return fixed[pick(static_cast<int>(std::size(fixed)))];
  std::string s;
  const int sign = pick(4);
  if (sign == 1) s += '-';
  if (sign == 2) s += '+';
  s += std::string(static_cast<std::size_t>(pick(3) == 0 ? pick(3) : 0), '0');  // leading zeros
  const int whole = pick(5) == 0 ? pick(12) : pick(4);
  s += digits(whole);
  const int decimals = pick(3) == 0 ? 0 : pick(9);
  if (decimals > 0 || pick(8) == 0) s += '.';
  s += digits(decimals);
  if (pick(4) == 0) s += std::string(static_cast<std::size_t>(1 + pick(3)), '0');  // trailing zeros
  if (s.find_first_of("0123456789") == std::string::npos) s += '7';
  if (pick(8) == 0) {
    s += pick(2) ? 'e' : 'E';
    if (pick(2)) s += pick(2) ? '-' : '+';
    s += digits(1 + pick(2));
  }
  return s;
}

std::string random_path(std::mt19937& rng) {
  static const char letters[] = "MmLlHhVvCcSsQqTtAaZz";
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string s;
  const int commands = 1 + pick(8);
  for (int c = 0; c < commands; ++c) {
    const char letter = c == 0 ? (pick(2) ? 'M' : 'm') : letters[pick(20)];
    s += letter;
    if (pick(2)) s += ' ';
    const char kind = static_cast<char>(letter & ~0x20);
    const int count = std::string_view("MLTHV").find(kind) != std::string_view::npos ? (kind == 'H' || kind == 'V' ? 1 : 2)
                      : kind == 'C'                                                  ? 6
                      : kind == 'S' || kind == 'Q'                                   ? 4
                      : kind == 'A'                                                  ? 7
                                                                                     : 0;
    for (int k = 0; k < count; ++k) {
      if (k > 0) s += pick(3) == 0 ? "," : " ";
      s += kind == 'A' && (k == 3 || k == 4) ? std::string(1, pick(2) ? '1' : '0') : random_number(rng);
    }
    if (pick(2)) s += ' ';
  }
  return s;
}

TEST(PathdataCopy, RandomNumberSpellingsGiveTheTextOfTheirValues) {
  std::mt19937 rng(19);
  const auto formatters = every_option_combination();
  for (int round = 0; round < 1000; ++round) {
    const std::string d = random_path(rng);
    for (std::size_t k = 0; k < formatters.size(); ++k) {
      expect_same_as_read_and_rewritten(d, *formatters[k], "options " + std::to_string(k));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// The stored and exported texts of the attribute are those of its commands, under export options
// that match the editor's or not, before and after an edit below the written precision.
TEST(PathdataCopy, AttributeTextsAreThoseOfItsCommands) {
  ScopedFormatters formatters;
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    AttributePathdata a("d");
    a.set_value(random_path(rng));
    const std::string& stored = a.get_value();
    EXPECT_EQ(stored, PathdataParser::path_commands_to_text(a.get_commands(), formatters.editor)) << stored;
    EXPECT_EQ(a.get_export_value(), PathdataParser::path_commands_to_text(a.get_commands(), formatters.exported))
        << stored;
    // Export options that differ from the editor's, one at a time.
    for (Formatter::Setting s : {Formatter::PATHDATA_COMPRESS_NUMBERS, Formatter::PATHDATA_MINIMIZE_SPACING,
                                 Formatter::PATHDATA_REMOVE_SPACING_AFTER_FLAGS,
                                 Formatter::PATHDATA_REMOVE_CONSECUTIVE_COMMANDS}) {
      formatters.exported.set(s, !formatters.exported.flag(s));
      EXPECT_EQ(a.get_export_value(), PathdataParser::path_commands_to_text(a.get_commands(), formatters.exported))
          << stored << " with setting " << s << " changed";
      formatters.exported.set(s, !formatters.exported.flag(s));
    }
    if (a.get_command_count() == 0 || a.get_command(0).get_kind() == 'Z') continue;
    const double x = a.get_command(0).x;
    a.set_command_property(0, "x", x + 1e-9);
    EXPECT_EQ(a.get_export_value(),
              PathdataParser::path_commands_to_text(PathdataParser::parse_pathdata(a.get_value()), formatters.exported))
        << stored;
  }
}

// Numbers about 10^-6, where writing with six decimals starts to give 0: which are lost is
// told the same from the digits as from the written value.
TEST(PathdataCopy, NumbersNearTheSmallestWrittenAreLostExactlyWhenWrittenAsZero) {
  struct Case {
    const char* number;
    bool lost;
  };
  static const Case cases[] = {
      {"0.000001", false},          {"0.0000010", false},         {"-0.000001", false},
      {"0.0000009", false},         {"0.00000050000001", false},
      {"0.0000004999999", true},    {"-0.0000004", true},         {"0.00000000000000000001", true},
      {"0.0000000000000000000000001", true}, {"0.0000000", false},
      {"4e-7", true},               {"1234.0000001", false},      {".0000001", true},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("M") + c.number + " 0";
    const PathdataParser::Reading read = PathdataParser::read_and_write(text, Formatters::editor());
    EXPECT_EQ(read.lost, c.lost) << text;
    EXPECT_EQ(NumberParser::has_number_lost_in_writing(text), c.lost) << text;
  }
}

}  // namespace
}  // namespace skivra
