#pragma once
#include <string>
#include <string_view>

#include "model/attribute.h"

namespace skivra {

// A reference ("#id" or another IRI). Refused references (empty, holding a blank or a character
// that would break the markup) clear the attribute when typed; read from a file they are kept.
class AttributeHref : public Attribute {
public:
  explicit AttributeHref(std::string name);

  AttributeType get_type() const override { return AttributeType::HREF; }
  void set_value(std::string_view new_value) override;

  static NameValidityLevel get_validity(std::string_view id);

protected:
  bool _keeps_meaning(std::string_view text) const override;
};

}  // namespace skivra
