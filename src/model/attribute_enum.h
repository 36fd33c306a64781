#pragma once
#include <string>
#include <string_view>

#include "model/attribute.h"

namespace skivra {

// One keyword of the catalogue's list for the attribute's name (case matters). Other
// keywords clear the attribute when typed; read from a file they are kept as written.
class AttributeEnum : public Attribute {
public:
  explicit AttributeEnum(std::string name);

  AttributeType get_type() const override { return AttributeType::ENUM; }
  void set_value(std::string_view new_value) override;

protected:
  bool _keeps_meaning(std::string_view text) const override;

private:
  bool _is_accepted(std::string_view text) const;
};

}  // namespace skivra
