#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace skivra {

// Date-times as the release list writes them ("2024-05-01T12:30:00Z").
class Iso8601 {
public:
  Iso8601() = delete;
  // Whole seconds since 1970 in UTC: fractions of a second ignored, an offset ("+02:00") applied, none
  // meaning UTC. Nothing for a text that is not a date-time.
  static std::optional<std::int64_t> to_unix_seconds(std::string_view text);
};

}  // namespace skivra
