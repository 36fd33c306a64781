// Palette XML reader on arbitrary text: no crash, no read past the input, and every palette
// it reads is written as palette XML that reads back as the same palette.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "editor/palette.h"

using namespace skivra;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so a read past it is caught.
  auto bytes = std::make_unique<char[]>(size);
  if (size) std::memcpy(bytes.get(), data, size);
  std::string_view text(bytes.get(), size);

  Palette::is_valid_palette(text);
  for (const auto& palette : Palette::text_to_palettes(text)) {
    check(palette->get_colors().size() == palette->get_color_names().size());
    const std::string written = palette->to_text();
    check(Palette::is_valid_palette(written));
    auto back = Palette::text_to_palettes(written);
    check(back.size() == 1);
    check(back[0]->get_title() == palette->get_title());
    check(back[0]->get_colors() == palette->get_colors());
    check(back[0]->get_color_names() == palette->get_color_names());
  }
  return 0;
}
