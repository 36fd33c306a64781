// Path data reader and writer on arbitrary text: no crash, no read past the input; what is
// written reads back into as many commands of the same letters, holds only finite numbers and
// is a fixed point under every option combination; editing keeps the text readable.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/attribute_pathdata.h"
#include "model/formatter.h"
#include "model/pathdata_parser.h"

using namespace skivra;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}

bool same_letters(const std::vector<PathCommand>& a, const std::vector<PathCommand>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].get_command_char() != b[i].get_command_char()) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy has the input's exact size, so a read past it is caught.
  auto bytes = std::make_unique<char[]>(size);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  std::string_view text(bytes.get(), size);

  const std::vector<PathCommand> commands = PathdataParser::parse_pathdata(text);
  for (const PathCommand& c : commands) check(c.is_finite());

  static Formatter formatters[16];
  static bool ready = false;
  if (!ready) {
    for (int bits = 0; bits < 16; ++bits) {
      formatters[bits].set(Formatter::PATHDATA_COMPRESS_NUMBERS, bits & 1);
      formatters[bits].set(Formatter::PATHDATA_MINIMIZE_SPACING, (bits >> 1) & 1);
      formatters[bits].set(Formatter::PATHDATA_REMOVE_SPACING_AFTER_FLAGS, (bits >> 2) & 1);
      formatters[bits].set(Formatter::PATHDATA_REMOVE_CONSECUTIVE_COMMANDS, (bits >> 3) & 1);
    }
    ready = true;
  }
  for (const Formatter& f : formatters) {
    std::string written = PathdataParser::path_commands_to_text(commands, f);
    std::vector<PathCommand> back = PathdataParser::parse_pathdata(written);
    check(same_letters(back, commands));
    check(PathdataParser::path_commands_to_text(back, f) == written);
  }

  // Editing on the attribute: every result stays readable and keeps its command count.
  if (commands.size() > 64) return 0;
  Formatters::install(&formatters[size % 16], &formatters[15 - size % 16]);
  {
    AttributePathdata d("d");
    d.set_value(text);
    check(d.format(d.get_value()) == d.get_value());
    const int n = d.get_command_count();
    check(n == static_cast<int>(commands.size()));
    for (int i = 0; i < n; ++i) d.toggle_relative_command(i);
    check(d.get_command_count() == n);
    static const char letters[] = "MLHVAQTCSZ";
    for (int i = 0; i < n; ++i) {
      const PathCommand& c = d.get_command(i);
      char target = letters[(i + size) % 10];
      if (c.is_relative()) target = static_cast<char>(target - 'A' + 'a');
      d.convert_command(i, target);
      check(d.get_command_count() == n);
    }
    for (int i = 0; i < n; ++i) {
      d.get_implied_S_control(i);
      d.get_implied_T_control(i);
      d.get_subpath(i);
    }
    check(static_cast<int>(PathdataParser::parse_pathdata(d.get_value()).size()) == n);
    d.insert_command(n, 'c', {1.5, -2.5});
    check(d.get_command_count() == n + 1);
    d.delete_commands({0, n});
    check(d.get_command_count() == std::max(0, n - 1));
  }
  Formatters::install_defaults();
  return 0;
}
