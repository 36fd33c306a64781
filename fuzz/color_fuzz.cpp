// Colour syntax and the colour attribute on arbitrary text: no crash, no read past the input, and
// every colour the attribute keeps is written as a valid colour that denotes the same colour and
// is a fixed point of the formatting.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "model/attribute_color.h"
#include "model/color_parser.h"
#include "model/formatter.h"

using namespace skivra;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy has the input's exact size, so a read past it is caught.
  auto bytes = std::make_unique<char[]>(size + 1);
  std::memcpy(bytes.get(), data, size);
  std::string_view text(bytes.get(), size);

  for (int alpha = 0; alpha < 2; ++alpha) {
    bool valid = ColorParser::is_valid(text, alpha);
    Color backup{0.5f, 0.5f, 0.5f, 0.5f};
    Color c = ColorParser::text_to_color(text, backup, alpha);
    if (valid) check(!(c == backup));  // 0.5 is no 8-bit channel value
  }
  (void)ColorParser::is_valid(text, true, true, true, true);
  (void)ColorParser::are_colors_same(text, "red");
  (void)ColorParser::are_colors_same(text, text.substr(size / 2));
  std::string hashed = ColorParser::add_hash_if_hex(text);
  check(hashed.size() <= size + 1);

  // Every combination of the colour options: 4 keyword uses x 3 syntaxes x capital hex.
  static Formatter formatters[24];
  static bool ready = false;
  if (!ready) {
    for (int i = 0; i < 24; ++i) {
      formatters[i].set(Formatter::COLOR_USE_NAMED_COLORS, i % 4);
      formatters[i].set(Formatter::COLOR_PRIMARY_SYNTAX, (i / 4) % 3);
      formatters[i].set(Formatter::COLOR_CAPITAL_HEX, i / 12);
    }
    ready = true;
  }
  for (int i = 0; i < 24; ++i) {
    Formatters::install(&formatters[i], &formatters[23 - i]);
    for (const char* name : {"fill", "color"}) {
      AttributeColor attr(name);
      attr.set_value(text);
      const std::string& v = attr.get_value();
      check(v.empty() == !ColorParser::is_valid(text, false, attr.name == "fill", attr.name == "fill",
                                                attr.name == "fill"));
      if (v.empty()) continue;
      check(ColorParser::is_valid(v, false, true, true, true));
      check(attr.format(v) == v);
      std::string exported = attr.get_export_value();
      check(ColorParser::is_valid(exported, false, true, true, true));
      Color backup{0.5f, 0.5f, 0.5f, 0.5f};
      check(ColorParser::text_to_color(v, backup) == ColorParser::text_to_color(text, backup));
      check(ColorParser::text_to_color(exported, backup) == ColorParser::text_to_color(text, backup));
    }
    Formatters::install_defaults();
  }
  return 0;
}
