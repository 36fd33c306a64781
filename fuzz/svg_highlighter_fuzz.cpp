// Line colouring on arbitrary text: no crash, no read past the input, spans in column order
// and inside the line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "editor/svg_highlighter.h"

using namespace skivra;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_unique<char[]>(size);
  if (size) std::memcpy(bytes.get(), data, size);
  std::string_view line(bytes.get(), size);

  static const SVGHighlighter highlighter;
  auto spans = highlighter.highlight_line(line);
  int previous = -1;
  for (const auto& s : spans) {
    check(s.column > previous && s.column <= static_cast<int>(size));
    previous = s.column;
  }
  return 0;
}
