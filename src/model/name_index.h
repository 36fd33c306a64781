#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace skivra {

// Positions of names in a list that may grow long (the attributes of one element, the entities
// of a document type), found in constant time. The names are views: what they view must
// outlive the index or be removed from it first.
//
// Every name comparison made by a lookup by name in the model is counted on its thread, so
// that tests can bound how the work of reading grows with what is read.
class NameIndex {
public:
  // Lists up to this long are searched in order instead.
  static constexpr std::size_t LINEAR_LIMIT = 16;

  // -1 when the name is not in the index.
  int find(std::string_view name) const {
    auto it = _positions.find(name);
    return it == _positions.end() ? -1 : static_cast<int>(it->second);
  }
  // Adds a name at a position; a name already there keeps its first position.
  void add(std::string_view name, std::size_t position) {
    _positions.emplace(name, static_cast<std::uint32_t>(position));
  }
  void clear() { _positions.clear(); }
  bool empty() const { return _positions.empty(); }

  // Name comparisons counted on this thread so far.
  static std::uint64_t comparisons() { return _comparisons; }
  static void count(std::uint64_t n) { _comparisons += n; }

private:
  struct Equal {
    bool operator()(std::string_view a, std::string_view b) const {
      ++_comparisons;
      return a == b;
    }
  };
  std::unordered_map<std::string_view, std::uint32_t, std::hash<std::string_view>, Equal> _positions;
  static inline thread_local std::uint64_t _comparisons = 0;
};

}  // namespace skivra
