#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "model/attribute.h"

namespace skivra {

// A colour attribute (fill, stroke, color, stop-color): refuses what the attribute does not allow
// and stores every colour in the form the formatter's colour options choose.
class AttributeColor : public Attribute {
public:
  struct NamedColor {
    std::string_view name;
    std::string_view value;  // "#" and six lower-case hex digits
  };
  using NamedColorTable = std::vector<NamedColor>;

  explicit AttributeColor(std::string name);

  AttributeType get_type() const override { return AttributeType::COLOR; }
  // Keeps a colour the attribute allows (never with alpha); anything else clears the value.
  void set_value(std::string_view new_value) override;

  // The 147 colour keywords in alphabetical order; with alpha, "transparent" is added at the end.
  static const NamedColorTable& get_named_colors(bool include_alpha = false);
  // The value of a keyword (matched exactly), or the empty text.
  static std::string_view find_named_color(std::string_view name, bool include_alpha = false);
  // The first keyword, alphabetically, whose value is the "#rrggbb" text (either case), or empty.
  static std::string_view find_color_name(std::string_view hex_value);

protected:
  std::string _format(std::string_view text, const Formatter& formatter) const override;
  bool _keeps_meaning(std::string_view text) const override;

private:
  bool _is_allowed(std::string_view text) const;

  const bool _allow_url;
  const bool _allow_none;
  const bool _allow_current_color;
};

}  // namespace skivra
