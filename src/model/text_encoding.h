#pragma once
#include <string>
#include <string_view>

namespace skivra {

// Brings the bytes of an SVG file to UTF-8: text with a UTF-16 byte order mark, or with an
// XML declaration that names another encoding, is converted through iconv.
class TextEncoding {
public:
  enum class Status {
    UTF8,         // already UTF-8 (or ASCII); nothing was converted
    CONVERTED,    // `out` holds the UTF-8 text
    UNSUPPORTED,  // the named encoding is unknown
    INVALID,      // the bytes are no text in the named encoding
  };

  static Status to_utf8(std::string_view bytes, std::string& out);
  // The encoding named by the XML declaration at the start of the text; "" when none is.
  static std::string_view declared_encoding(std::string_view bytes);
  static bool is_valid_utf8(std::string_view bytes);
};

}  // namespace skivra
