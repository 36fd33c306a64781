/*
 * Holds a keyword attribute to the catalogue's list for its name; set_value and _keeps_meaning
 * share the one test in _is_accepted.
 */
#include "model/attribute_enum.h"

#include <algorithm>

#include "model/db.h"

namespace skivra {

AttributeEnum::AttributeEnum(std::string name) : Attribute(std::move(name)) {}

bool AttributeEnum::_is_accepted(std::string_view text) const {
  // Empty text passes without a look at the list, so an attribute can be cleared.
  if (text.empty()) return true;
  const auto& keywords = DB::attribute_enum_values(name);
  return std::find(keywords.begin(), keywords.end(), text) != keywords.end();
}

void AttributeEnum::set_value(std::string_view new_value) {
  _set_value_base(_is_accepted(new_value) ? new_value : std::string_view());
}

bool AttributeEnum::_keeps_meaning(std::string_view text) const { return _is_accepted(text); }

}  // namespace skivra
