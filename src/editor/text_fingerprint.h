#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

namespace skivra {

// A text's size and a 64-bit hash of its bytes: tells, without keeping a copy, whether a text
// is still the one seen earlier.
struct TextFingerprint {
  std::size_t size = 0;
  std::size_t hash = 0;

  static TextFingerprint of(std::string_view text) { return {text.size(), std::hash<std::string_view>{}(text)}; }
  friend bool operator==(const TextFingerprint&, const TextFingerprint&) = default;
};

}  // namespace skivra
