#pragma once
#include <string>
#include <string_view>

#include "model/color.h"

namespace skivra {

// Colour syntax: which texts are colours, their values, comparison, and HSL to RGB.
// Surrounding blanks are ignored; function names and keywords are matched exactly.
class ColorParser {
public:
  static bool is_valid(std::string_view color, bool allow_alpha = false, bool allow_url = false,
                       bool allow_none = false, bool allow_current_color = false);
  // "#" and 3 or 6 hex digits, or 4 or 8 with alpha.
  static bool is_valid_hex(std::string_view color, bool allow_alpha = false);
  // rgb() with three channels, or with alpha also rgba() with four.
  static bool is_valid_rgb(std::string_view color, bool allow_alpha = false);
  // hsl() with hue, saturation and lightness, or with alpha also hsla().
  static bool is_valid_hsl(std::string_view color, bool allow_alpha = false);
  // A colour keyword (with "transparent" when alpha is allowed).
  static bool is_valid_named(std::string_view color, bool allow_alpha = false);
  // "url(" and an id reference and ")".
  static bool is_valid_url(std::string_view color);

  // The colour the text denotes; `backup` for anything that is not a colour.
  static Color text_to_color(std::string_view color, Color backup = Color{0, 0, 0, 1}, bool allow_alpha = false);
  static bool are_colors_same(std::string_view col1, std::string_view col2);
  // The stripped text, with "#" put before a bare hex colour of 3, 4, 6 or 8 digits.
  static std::string add_hash_if_hex(std::string_view color);

  // 8-bit channels of an HSL colour: hue in degrees, saturation and lightness from 0 to 1.
  static int hsl_get_r(double h, double s, double l) { return decompose_hsl(0, h, s, l); }
  static int hsl_get_g(double h, double s, double l) { return decompose_hsl(8, h, s, l); }
  static int hsl_get_b(double h, double s, double l) { return decompose_hsl(4, h, s, l); }
  static int decompose_hsl(int n, double h, double s, double l);

  // 8-bit channels of an rgb(a), hsl(a) or hex text (alpha forms only when allowed), or of a
  // keyword; false for any other text.
  struct Rgba8 {
    int r = 0, g = 0, b = 0, a = 255;
  };
  static bool text_to_rgba8(std::string_view color, Rgba8& out, bool allow_alpha = false);

  // The text without surrounding space, tab, carriage return and line feed.
  static std::string_view strip(std::string_view text);
  // The id a reference points to (the inner text, stripped, less its first character).
  static std::string_view url_id(std::string_view color);
};

}  // namespace skivra
