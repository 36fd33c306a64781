#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace skivra {

// A record field's value when it is read or written by name. monostate means "none".
using FieldValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

inline bool field_is_none(const FieldValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace skivra
