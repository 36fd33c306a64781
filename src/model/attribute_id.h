#pragma once
#include <string>
#include <string_view>

#include "model/attribute.h"

namespace skivra {

// An element id. Refused ids (empty, beginning with "#", holding a blank or a character that
// would break the markup) clear the attribute when typed; read from a file they are kept.
class AttributeID : public Attribute {
public:
  explicit AttributeID(std::string name);

  AttributeType get_type() const override { return AttributeType::ID; }
  void set_value(std::string_view new_value) override;

  static NameValidityLevel get_validity(std::string_view id);
  // False when the text holds a quote mark, "<", a control character, or an "&" that starts no
  // character or entity reference. Such text is refused in ids and references.
  static bool is_markup_safe(std::string_view text);

protected:
  bool _keeps_meaning(std::string_view text) const override;
};

}  // namespace skivra
