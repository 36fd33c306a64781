/*
 * Reads colour text written as hex, rgb(), hsl() or a keyword and turns it into 8-bit channels.
 * Function text passes through read_function, which cuts it at commas and hands each piece to
 * read_channel; the rgb and hsl code then scales the channels. The rgb and hsl validity tests run
 * that same conversion and drop the result, so both agree on what is accepted. No state is kept,
 * and the views that strip and url_id return point into the caller's text, so they must not
 * outlive it.
 */
#include "model/color_parser.h"

#include <algorithm>
#include <cmath>

#include "model/attribute_color.h"
#include "model/attribute_id.h"
#include "model/number_parser.h"

namespace skivra {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool all_hex(std::string_view s) { return std::all_of(s.begin(), s.end(), is_hex_digit); }

// The strict number test; values out of range read as the largest finite number or 0.
bool read_strict_number(std::string_view s, double& out) {
  if (!NumberParser::is_number_text(s)) return false;
  out = NumberParser::number_text_value(s);
  return true;
}

// One channel of a colour function: a number, or a number directly followed by "%".
struct Channel {
  double value = 0;
  bool percent = false;
};

enum class ChannelKind { NUMBER_OR_PERCENT, NUMBER, PERCENT };

// Blanks around the channel are dropped first, then a closing "%" is split off and checked against
// the kind. `out` may be changed even when the result is false, so callers use it only on success.
bool read_channel(std::string_view raw, ChannelKind kind, Channel& out) {
  std::string_view s = ColorParser::strip(raw);
  out.percent = !s.empty() && s.back() == '%';
  if (out.percent) s.remove_suffix(1);
  if (kind == ChannelKind::NUMBER && out.percent) return false;
  if (kind == ChannelKind::PERCENT && !out.percent) return false;
  return read_strict_number(s, out.value);
}

// The channels of `name(` ... `)` when the text has that form and `count` channels of the given
// kinds; the function name must stand right before the parenthesis.
bool read_function(std::string_view color, std::string_view name, const ChannelKind* kinds, size_t count,
                   Channel* out) {
  // The size test comes first so that the index after the name and the closing parenthesis both
  // exist. Looking for "rgb" in "rgba(1,2,3,1)" fails here, because the character after the name
  // is "a" and not "(".
  if (color.size() < name.size() + 2 || color.substr(0, name.size()) != name || color[name.size()] != '(' ||
      color.back() != ')') {
    return false;
  }
  // For "rgb(1,2,3)" this takes 5 characters from index 4, giving "1,2,3".
  std::string_view inner = color.substr(name.size() + 1, color.size() - name.size() - 2);
  size_t n = 0;
  while (true) {
    size_t comma = inner.find(',');
    // Tested before the read, so a surplus channel fails instead of running past the end of
    // `kinds` and `out`.
    if (n == count) return false;
    if (!read_channel(inner.substr(0, comma), kinds[n], out[n])) return false;
    ++n;
    if (comma == std::string_view::npos) break;
    inner.remove_prefix(comma + 1);
  }
  // Too few channels fail here: "rgb(1,2)" ends the loop with n at 2.
  return n == count;
}

constexpr ChannelKind RGB_KINDS[] = {ChannelKind::NUMBER_OR_PERCENT, ChannelKind::NUMBER_OR_PERCENT,
                                     ChannelKind::NUMBER_OR_PERCENT, ChannelKind::NUMBER_OR_PERCENT};
constexpr ChannelKind HSL_KINDS[] = {ChannelKind::NUMBER, ChannelKind::PERCENT, ChannelKind::PERCENT,
                                     ChannelKind::NUMBER_OR_PERCENT};

// Rounded to the nearest integer (halves up) and clamped to 0..255, as renderers do.
int to_byte(double v) {
  // Written as a negated test so that NaN also gives 0. With the upper test below, only values
  // that fit an int reach the cast; 127.5 becomes 128.
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<int>(std::floor(v + 0.5));
}

// An rgb channel: a number rounded, or a percentage of 255. The percentage is scaled as
// p * 255 / 100 so that 100% gives exactly 255.
int rgb_channel(const Channel& c) { return to_byte(c.percent ? c.value * 255.0 / 100.0 : c.value); }
// Both spellings give the same byte: 0.5 and 50% each scale to 127.5 and round to 128.
int alpha_channel(const Channel& c) { return to_byte(c.percent ? c.value * 255.0 / 100.0 : c.value * 255.0); }

// Whole percents as a fraction in 0..1.
double hsl_fraction(const Channel& c) {
  // The fraction of a percent is cut off, not rounded: 49.9% counts as 0.49.
  double whole = std::trunc(c.value);
  if (!(whole > 0)) return 0;
  if (whole >= 100) return 1;
  return whole / 100.0;
}

bool rgb_to_rgba8(std::string_view s, bool allow_alpha, ColorParser::Rgba8& out) {
  Channel ch[4];
  bool alpha = false;
  if (!read_function(s, "rgb", RGB_KINDS, 3, ch)) {
    // The four-channel form needs the name "rgba", so "rgb(1,2,3,1)" is refused even when alpha is
    // allowed. A failed first attempt may leave values in `ch`, but a successful second one
    // overwrites all four.
    if (!allow_alpha || !read_function(s, "rgba", RGB_KINDS, 4, ch)) return false;
    alpha = true;
  }
  out = {rgb_channel(ch[0]), rgb_channel(ch[1]), rgb_channel(ch[2]), alpha ? alpha_channel(ch[3]) : 255};
  return true;
}

bool hsl_to_rgba8(std::string_view s, bool allow_alpha, ColorParser::Rgba8& out) {
  Channel ch[4];
  bool alpha = false;
  if (!read_function(s, "hsl", HSL_KINDS, 3, ch)) {
    if (!allow_alpha || !read_function(s, "hsla", HSL_KINDS, 4, ch)) return false;
    alpha = true;
  }
  // The hue is cut to whole degrees and wrapped into one turn. fmod keeps the sign of its input,
  // hence the correction below: -30.5 becomes -30 and then 330.
  double hue = std::fmod(std::trunc(ch[0].value), 360.0);
  if (hue < 0) hue += 360.0;
  double sat = hsl_fraction(ch[1]);
  double light = hsl_fraction(ch[2]);
  out = {ColorParser::hsl_get_r(hue, sat, light), ColorParser::hsl_get_g(hue, sat, light),
         ColorParser::hsl_get_b(hue, sat, light), alpha ? alpha_channel(ch[3]) : 255};
  return true;
}

// "#" and 3, 4, 6 or 8 hex digits (already tested).
ColorParser::Rgba8 hex_to_rgba8(std::string_view s) {
  std::string_view d = s.substr(1);
  auto pair = [&](size_t i) { return hex_value(d[i]) * 16 + hex_value(d[i + 1]); };
  // Multiplying by 17 equals writing the digit twice: "a" is 10, and 170 is 0xaa.
  auto single = [&](size_t i) { return hex_value(d[i]) * 17; };
  if (d.size() <= 4) return {single(0), single(1), single(2), d.size() == 4 ? single(3) : 255};
  return {pair(0), pair(2), pair(4), d.size() == 8 ? pair(6) : 255};
}

void append_hex_byte(std::string& out, int v) {
  static constexpr char digits[] = "0123456789abcdef";
  out += digits[(v >> 4) & 0xF];
  out += digits[v & 0xF];
}

}  // namespace

std::string_view ColorParser::strip(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && is_blank(text[b])) ++b;
  while (e > b && is_blank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool ColorParser::is_valid(std::string_view color, bool allow_alpha, bool allow_url, bool allow_none,
                           bool allow_current_color) {
  if (is_valid_hex(color, allow_alpha) || is_valid_rgb(color, allow_alpha) || is_valid_hsl(color, allow_alpha) ||
      is_valid_named(color, allow_alpha)) {
    return true;
  }
  std::string_view s = strip(color);
  return (allow_url && is_valid_url(s)) || (allow_none && s == "none") ||
         (allow_current_color && s == "currentColor");
}

bool ColorParser::is_valid_hex(std::string_view color, bool allow_alpha) {
  std::string_view s = strip(color);
  if (s.empty() || s[0] != '#') return false;
  size_t n = s.size() - 1;
  bool size_ok = n == 3 || n == 6 || (allow_alpha && (n == 4 || n == 8));
  return size_ok && all_hex(s.substr(1));
}

bool ColorParser::is_valid_rgb(std::string_view color, bool allow_alpha) {
  Rgba8 unused;
  return rgb_to_rgba8(strip(color), allow_alpha, unused);
}

bool ColorParser::is_valid_hsl(std::string_view color, bool allow_alpha) {
  Rgba8 unused;
  return hsl_to_rgba8(strip(color), allow_alpha, unused);
}

bool ColorParser::is_valid_named(std::string_view color, bool allow_alpha) {
  return !AttributeColor::find_named_color(strip(color), allow_alpha).empty();
}

// Uses the last ")" and ignores what follows it, so "url( #g ) red" still yields "g". The result
// is empty when the text has no such form or nothing stands between the parentheses.
std::string_view ColorParser::url_id(std::string_view color) {
  std::string_view s = strip(color);
  size_t close = s.rfind(')');
  if (s.substr(0, 4) != "url(" || close == std::string_view::npos || close < 4) return {};
  std::string_view inner = strip(s.substr(4, close - 4));
  return inner.empty() ? inner : inner.substr(1);
}

bool ColorParser::is_valid_url(std::string_view color) {
  std::string_view s = strip(color);
  // The reference must close the text: "url(#g) red" (a paint with a fallback) is not one.
  if (s.size() < 5 || s.substr(0, 4) != "url(" || s.back() != ')') return false;
  return AttributeID::get_validity(url_id(s)) != Attribute::NameValidityLevel::INVALID;
}

// `out` is written only on success, so it keeps its former value when the result is false.
bool ColorParser::text_to_rgba8(std::string_view color, Rgba8& out, bool allow_alpha) {
  std::string_view s = strip(color);
  std::string_view named = AttributeColor::find_named_color(s, allow_alpha);
  if (!named.empty()) {
    // A keyword is looked up as its hex text, "#" included, and so shares the hex decoding.
    out = hex_to_rgba8(named);
    return true;
  }
  if (rgb_to_rgba8(s, allow_alpha, out) || hsl_to_rgba8(s, allow_alpha, out)) return true;
  // This test must precede the decoding, which checks neither the length nor the digits itself.
  if (is_valid_hex(s, allow_alpha)) {
    out = hex_to_rgba8(s);
    return true;
  }
  return false;
}

Color ColorParser::text_to_color(std::string_view color, Color backup, bool allow_alpha) {
  std::string_view s = strip(color);
  // "none" is a known value here, fully transparent black, and so does not give `backup`.
  if (s == "none") return Color{0, 0, 0, 0};
  Rgba8 c;
  if (!text_to_rgba8(s, c, allow_alpha)) return backup;
  return Color::from_rgba8(c.r, c.g, c.b, c.a);
}

namespace {
// The hex form without "#" that colours are compared by.
std::string comparison_form(std::string_view s) {
  ColorParser::Rgba8 c;
  std::string out;
  // Opaque rgb() text is reduced to six lower-case digits, so "rgb(255,0,0)" becomes "ff0000".
  if (rgb_to_rgba8(s, false, c)) {
    append_hex_byte(out, c.r);
    append_hex_byte(out, c.g);
    append_hex_byte(out, c.b);
    return out;
  }
  if (ColorParser::is_valid_hex(s, false) && s.size() == 4) {
    // Each digit is doubled, so "#1af" becomes "11aaff" and equals its six-digit spelling.
    for (char d : s.substr(1)) out.append(2, d);
    return out;
  }
  std::string_view named = AttributeColor::find_named_color(s, true);
  if (!named.empty()) return std::string(named.substr(1));
  if (!s.empty() && s[0] == '#') s.remove_prefix(1);
  return std::string(s);
}
}  // namespace

bool ColorParser::are_colors_same(std::string_view col1, std::string_view col2) {
  std::string_view a = strip(col1), b = strip(col2);
  if (a == b) return true;
  // These keywords equal only themselves, and that case has already returned true above.
  if (a == "none" || a == "currentColor" || b == "none" || b == "currentColor") return false;
  bool url_a = is_valid_url(a), url_b = is_valid_url(b);
  // References are compared by id, so "url( #g )" equals "url(#g)"; a reference never equals a
  // plain colour.
  if (url_a || url_b) return url_a && url_b && url_id(a) == url_id(b);
  return comparison_form(a) == comparison_form(b);
}

std::string ColorParser::add_hash_if_hex(std::string_view color) {
  std::string_view s = strip(color);
  // Only the length and the digits decide: "fff" becomes "#fff", while "red" stays as it is
  // because "r" is no hex digit.
  bool bare_hex = (s.size() == 3 || s.size() == 4 || s.size() == 6 || s.size() == 8) && all_hex(s);
  return bare_hex ? "#" + std::string(s) : std::string(s);
}

// `n` picks the channel as an offset on a hue circle of 12 steps of 30 degrees: 0 for red, 8 for
// green, 4 for blue. For hue 120, saturation 1 and lightness 0.5, green has k = 0 and v = 1,
// giving 255, while red has k = 4 and v = 0.
int ColorParser::decompose_hsl(int n, double h, double s, double l) {
  double k = std::fmod(n + h / 30.0, 12.0);
  if (k < 0) k += 12.0;
  // The furthest a channel may lie from the lightness, which keeps `v` within 0 to 1 for inputs in
  // range.
  double a = s * std::min(l, 1.0 - l);
  double v = l - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
  double scaled = std::round(v * 255.0);
  if (!(scaled > 0)) return 0;
  return scaled >= 255 ? 255 : static_cast<int>(scaled);
}

}  // namespace skivra
