// Gettext catalogue reader on arbitrary text: no crash, no read past the input; a failure
// names a line of the text and keeps no messages.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/po_reader.h"

using namespace skivra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_unique<char[]>(size);
  if (size) std::memcpy(bytes.get(), data, size);
  std::string_view text(bytes.get(), size);

  auto result = PoReader::parse(text);
  if (!result.ok && (result.error_line < 1 || !result.messages.empty())) std::abort();
  return 0;
}
