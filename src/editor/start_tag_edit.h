#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "editor/text_change.h"
#include "model/formatter.h"
#include "model/xid.h"

namespace skivra {

// How one element's start tag in the editor text ("<tag attributes") differs between the two
// texts of a history step, when the step changed attributes only: the change turns the tag
// before into the tag after, and the hashes tell both tags apart from any other.
struct StartTagEdit {
  XID xid;
  TextChange change;
  std::size_t before_hash = 0;
  std::size_t after_hash = 0;

  static std::size_t hash(std::string_view tag) { return std::hash<std::string_view>{}(tag); }
  std::size_t memory_size() const { return change.memory_size() + xid.size() * sizeof(XID::value_type); }
};

// The start tags a step changed, as the editor wrote them under the formatter settings `form`;
// no tags when the step changed more than attributes, or nobody knows.
struct StartTagEdits {
  using Form = std::array<int, Formatter::SETTING_COUNT>;
  static Form form_of(const Formatter& formatter) {
    Form form{};
    for (std::size_t i = 0; i < form.size(); ++i) form[i] = formatter.get(static_cast<Formatter::Setting>(i));
    return form;
  }

  std::vector<StartTagEdit> tags;
  Form form{};

  bool empty() const { return tags.empty(); }
  void clear() { tags.clear(); }
  std::size_t memory_size() const {
    std::size_t size = 0;
    for (const StartTagEdit& e : tags) size += e.memory_size();
    return size;
  }
};

}  // namespace skivra
