#pragma once
#include <cstddef>
#include <cstring>

namespace skivra {

// How many units two texts share at their start and at their end. Whole blocks are compared with
// memcmp, which is far quicker than unit by unit.
namespace common_ends {

inline constexpr std::size_t BLOCK = 256;

// The common length at the starts of a and b, which both hold at least n units.
template <typename Char>
std::size_t prefix(const Char* a, const Char* b, std::size_t n) {
  std::size_t i = 0;
  while (i + BLOCK <= n && std::memcmp(a + i, b + i, BLOCK * sizeof(Char)) == 0) i += BLOCK;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The common length at the ends of a and b, which both hold at least n units before their ends.
template <typename Char>
std::size_t suffix(const Char* a_end, const Char* b_end, std::size_t n) {
  std::size_t i = 0;
  while (i + BLOCK <= n && std::memcmp(a_end - i - BLOCK, b_end - i - BLOCK, BLOCK * sizeof(Char)) == 0)
    i += BLOCK;
  while (i < n && *(a_end - 1 - i) == *(b_end - 1 - i)) ++i;
  return i;
}

}  // namespace common_ends
}  // namespace skivra
