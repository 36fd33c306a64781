#include "model/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "model/xml_chars.h"

namespace skivra {

namespace {

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// An encoding name as XML allows it: a letter, then letters, digits, ".", "_" and "-".
bool is_encoding_name(std::string_view name) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (name.empty() || name.size() > 64 || !letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
}

TextEncoding::Status convert(std::string_view bytes, const char* from, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return TextEncoding::Status::UNSUPPORTED;
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 2 + 16);
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  std::array<char, 4096> buffer;
  TextEncoding::Status status = TextEncoding::Status::CONVERTED;
  while (in_left > 0) {
    char* dst = buffer.data();
    std::size_t dst_left = buffer.size();
    const std::size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(buffer.data(), buffer.size() - dst_left);
    // E2BIG: the buffer is full and the loop goes on; anything else is a byte sequence that
    // is no text in the encoding, or one cut off at the end.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      status = TextEncoding::Status::INVALID;
      break;
    }
  }
  if (status == TextEncoding::Status::CONVERTED) {
    // Ends any shift state.
    char* dst = buffer.data();
    std::size_t dst_left = buffer.size();
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    out.append(buffer.data(), buffer.size() - dst_left);
  }
  iconv_close(cd);
  if (status != TextEncoding::Status::CONVERTED) out.clear();
  return status;
}

}  // namespace

bool TextEncoding::is_valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
    } else if (xml_chars::next_code_point(bytes, i) == xml_chars::INVALID_CODE_POINT) {
      return false;
    }
  }
  return true;
}

std::string_view TextEncoding::declared_encoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!bytes.starts_with("<?xml") || bytes.size() < 6 || !xml_chars::is_space(bytes[5])) return {};
  const std::size_t end = bytes.find("?>");
  if (end == std::string_view::npos) return {};
  const std::string_view decl = bytes.substr(0, end);
  std::size_t i = decl.find("encoding");
  if (i == std::string_view::npos) return {};
  i += 8;
  while (i < decl.size() && xml_chars::is_space(decl[i])) ++i;
  if (i >= decl.size() || decl[i] != '=') return {};
  ++i;
  while (i < decl.size() && xml_chars::is_space(decl[i])) ++i;
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return {};
  const std::size_t close = decl.find(decl[i], i + 1);
  if (close == std::string_view::npos) return {};
  return decl.substr(i + 1, close - i - 1);
}

TextEncoding::Status TextEncoding::to_utf8(std::string_view bytes, std::string& out) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return convert(bytes, "UTF-16", out);
  const std::string_view name = declared_encoding(bytes);
  if (name.empty()) return Status::UTF8;
  for (std::string_view utf8 : {"UTF-8", "UTF8", "US-ASCII", "ASCII"}) {
    if (equals_ignoring_case(name, utf8)) return Status::UTF8;
  }
  // A declaration that could be read byte by byte names no 16- or 32-bit encoding truly.
  if (name.size() >= 6 && (equals_ignoring_case(name.substr(0, 6), "UTF-16") || equals_ignoring_case(name.substr(0, 6), "UTF-32")))
    return Status::UTF8;
  if (!is_encoding_name(name)) return Status::UNSUPPORTED;
  // Text that is valid UTF-8 already (ASCII in any of these encodings, or text typed into the
  // editor under a pasted declaration) is read as UTF-8: single-byte text with non-ASCII
  // characters is next to never valid UTF-8.
  if (is_valid_utf8(bytes)) return Status::UTF8;
  return convert(bytes, std::string(name).c_str(), out);
}

}  // namespace skivra
