/*
 * Checks colour text and rewrites it in the form the formatter asks for. set_value hands the text
 * to the base storing step, which comes back to _format; there a colour is reduced to six hex
 * digits before case, syntax and keywords are applied. One keyword table serves both directions:
 * find_named_color searches it by name, find_color_name through a reverse map. The tables are
 * function-local statics, so views into them stay valid while the program runs.
 */
#include "model/attribute_color.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <unordered_map>

#include "model/color_parser.h"
#include "model/db.h"
#include "model/formatter.h"

namespace skivra {

namespace {

// The colour keywords in alphabetical order, each with its value.
const AttributeColor::NamedColorTable& named_color_table() {
  // Names must stay sorted, because find_named_color does a binary search. Order also settles
  // shared values: find_color_name gives the earlier name, so #00ffff yields "aqua" and not
  // "cyan". Values must be lower-case, since that lookup lowers its key.
  static const AttributeColor::NamedColorTable table = {
      {"aliceblue", "#f0f8ff"},
      {"antiquewhite", "#faebd7"},
      {"aqua", "#00ffff"},
      {"aquamarine", "#7fffd4"},
      {"azure", "#f0ffff"},
      {"beige", "#f5f5dc"},
      {"bisque", "#ffe4c4"},
      {"black", "#000000"},
      {"blanchedalmond", "#ffebcd"},
      {"blue", "#0000ff"},
      {"blueviolet", "#8a2be2"},
      {"brown", "#a52a2a"},
      {"burlywood", "#deb887"},
      {"cadetblue", "#5f9ea0"},
      {"chartreuse", "#7fff00"},
      {"chocolate", "#d2691e"},
      {"coral", "#ff7f50"},
      {"cornflowerblue", "#6495ed"},
      {"cornsilk", "#fff8dc"},
      {"crimson", "#dc143c"},
      {"cyan", "#00ffff"},
      {"darkblue", "#00008b"},
      {"darkcyan", "#008b8b"},
      {"darkgoldenrod", "#b8860b"},
      {"darkgray", "#a9a9a9"},
      {"darkgreen", "#006400"},
      {"darkgrey", "#a9a9a9"},
      {"darkkhaki", "#bdb76b"},
      {"darkmagenta", "#8b008b"},
      {"darkolivegreen", "#556b2f"},
      {"darkorange", "#ff8c00"},
      {"darkorchid", "#9932cc"},
      {"darkred", "#8b0000"},
      {"darksalmon", "#e9967a"},
      {"darkseagreen", "#8fbc8f"},
      {"darkslateblue", "#483d8b"},
      {"darkslategray", "#2f4f4f"},
      {"darkslategrey", "#2f4f4f"},
      {"darkturquoise", "#00ced1"},
      {"darkviolet", "#9400d3"},
      {"deeppink", "#ff1493"},
      {"deepskyblue", "#00bfff"},
      {"dimgray", "#696969"},
      {"dimgrey", "#696969"},
      {"dodgerblue", "#1e90ff"},
      {"firebrick", "#b22222"},
      {"floralwhite", "#fffaf0"},
      {"forestgreen", "#228b22"},
      {"fuchsia", "#ff00ff"},
      {"gainsboro", "#dcdcdc"},
      {"ghostwhite", "#f8f8ff"},
      {"gold", "#ffd700"},
      {"goldenrod", "#daa520"},
      {"gray", "#808080"},
      {"green", "#008000"},
      {"greenyellow", "#adff2f"},
      {"grey", "#808080"},
      {"honeydew", "#f0fff0"},
      {"hotpink", "#ff69b4"},
      {"indianred", "#cd5c5c"},
      {"indigo", "#4b0082"},
      {"ivory", "#fffff0"},
      {"khaki", "#f0e68c"},
      {"lavender", "#e6e6fa"},
      {"lavenderblush", "#fff0f5"},
      {"lawngreen", "#7cfc00"},
      {"lemonchiffon", "#fffacd"},
      {"lightblue", "#add8e6"},
      {"lightcoral", "#f08080"},
      {"lightcyan", "#e0ffff"},
      {"lightgoldenrodyellow", "#fafad2"},
      {"lightgray", "#d3d3d3"},
      {"lightgreen", "#90ee90"},
      {"lightgrey", "#d3d3d3"},
      {"lightpink", "#ffb6c1"},
      {"lightsalmon", "#ffa07a"},
      {"lightseagreen", "#20b2aa"},
      {"lightskyblue", "#87cefa"},
      {"lightslategray", "#778899"},
      {"lightslategrey", "#778899"},
      {"lightsteelblue", "#b0c4de"},
      {"lightyellow", "#ffffe0"},
      {"lime", "#00ff00"},
      {"limegreen", "#32cd32"},
      {"linen", "#faf0e6"},
      {"magenta", "#ff00ff"},
      {"maroon", "#800000"},
      {"mediumaquamarine", "#66cdaa"},
      {"mediumblue", "#0000cd"},
      {"mediumorchid", "#ba55d3"},
      {"mediumpurple", "#9370db"},
      {"mediumseagreen", "#3cb371"},
      {"mediumslateblue", "#7b68ee"},
      {"mediumspringgreen", "#00fa9a"},
      {"mediumturquoise", "#48d1cc"},
      {"mediumvioletred", "#c71585"},
      {"midnightblue", "#191970"},
      {"mintcream", "#f5fffa"},
      {"mistyrose", "#ffe4e1"},
      {"moccasin", "#ffe4b5"},
      {"navajowhite", "#ffdead"},
      {"navy", "#000080"},
      {"oldlace", "#fdf5e6"},
      {"olive", "#808000"},
      {"olivedrab", "#6b8e23"},
      {"orange", "#ffa500"},
      {"orangered", "#ff4500"},
      {"orchid", "#da70d6"},
      {"palegoldenrod", "#eee8aa"},
      {"palegreen", "#98fb98"},
      {"paleturquoise", "#afeeee"},
      {"palevioletred", "#db7093"},
      {"papayawhip", "#ffefd5"},
      {"peachpuff", "#ffdab9"},
      {"peru", "#cd853f"},
      {"pink", "#ffc0cb"},
      {"plum", "#dda0dd"},
      {"powderblue", "#b0e0e6"},
      {"purple", "#800080"},
      {"red", "#ff0000"},
      {"rosybrown", "#bc8f8f"},
      {"royalblue", "#4169e1"},
      {"saddlebrown", "#8b4513"},
      {"salmon", "#fa8072"},
      {"sandybrown", "#f4a460"},
      {"seagreen", "#2e8b57"},
      {"seashell", "#fff5ee"},
      {"sienna", "#a0522d"},
      {"silver", "#c0c0c0"},
      {"skyblue", "#87ceeb"},
      {"slateblue", "#6a5acd"},
      {"slategray", "#708090"},
      {"slategrey", "#708090"},
      {"snow", "#fffafa"},
      {"springgreen", "#00ff7f"},
      {"steelblue", "#4682b4"},
      {"tan", "#d2b48c"},
      {"teal", "#008080"},
      {"thistle", "#d8bfd8"},
      {"tomato", "#ff6347"},
      {"turquoise", "#40e0d0"},
      {"violet", "#ee82ee"},
      {"wheat", "#f5deb3"},
      {"white", "#ffffff"},
      {"whitesmoke", "#f5f5f5"},
      {"yellow", "#ffff00"},
      {"yellowgreen", "#9acd32"},
  };
  return table;
}

// Takes "#" and exactly six digits of either case. The length is tested first, so an empty text
// does not reach s[0].
bool is_hex6(std::string_view s) {
  return s.size() == 7 && s[0] == '#' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

// ASCII only and independent of the locale. Digits and "#" pass through unchanged, which lets
// _format run these over a whole hex text.
char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Expects a hex digit and does not check for one. Digits sort below 'a' in ASCII, so one
// comparison tells them apart: 'F' becomes 'f' and gives 15, '7' gives 7.
int hex_digit(char c) {
  c = to_lower(c);
  return c >= 'a' ? c - 'a' + 10 : c - '0';
}

}  // namespace

// The base class is initialised before the members, and the parameter has been moved from by then.
// The lookups therefore read this->name, not name.
AttributeColor::AttributeColor(std::string name)
    : Attribute(std::move(name)),
      _allow_url(DB::attribute_color_url_allowed(this->name)),
      _allow_none(DB::attribute_color_none_allowed(this->name)),
      _allow_current_color(DB::attribute_color_current_color_allowed(this->name)) {}

bool AttributeColor::_is_allowed(std::string_view text) const {
  return ColorParser::is_valid(text, false, _allow_url, _allow_none, _allow_current_color);
}

void AttributeColor::set_value(std::string_view new_value) {
  // Refused text is stored as empty, which means no value; the previous value does not stay.
  _set_value_base(_is_allowed(new_value) ? new_value : std::string_view());
}

bool AttributeColor::_keeps_meaning(std::string_view text) const {
  // Blank text counts as keeping its meaning, as there is no colour to lose. A false result makes
  // set_value_as_written keep the file's own text.
  return ColorParser::strip(text).empty() || _is_allowed(text);
}

std::string AttributeColor::_format(std::string_view text, const Formatter& formatter) const {
  std::string_view s = ColorParser::strip(text);
  if (s.empty() || s == "none" || s == "currentColor") return std::string(s);
  if (ColorParser::is_valid_url(s)) {
    // "url(" takes four characters and ")" one, hence the 5. "url( #a )" has nine, so four are cut
    // out, " #a ", and the result is "url(#a)".
    std::string_view inner = s.substr(4, s.size() - 5);
    return "url(" + std::string(ColorParser::strip(inner)) + ")";
  }

  // Every colour this kind accepts becomes "#" and six hex digits first.
  std::string hex;
  ColorParser::Rgba8 c;
  if (ColorParser::is_valid_hex(s, false)) {
    hex = "#";
    if (s.size() == 4) {
      // Doubles each digit of the short form: "#f80" becomes "#ff8800".
      for (char d : s.substr(1)) hex.append(2, d);
    } else {
      hex.append(s.substr(1));
    }
  } else if (ColorParser::text_to_rgba8(s, c, false)) {
    static constexpr char digits[] = "0123456789abcdef";
    hex = "#";
    for (int v : {c.r, c.g, c.b}) {
      // The high four bits come first, then the low four: 200 is 12 * 16 + 8 and gives "c8", so
      // rgb(200, 0, 16) becomes "#c80010".
      hex += digits[v >> 4];
      hex += digits[v & 0xF];
    }
  } else {
    // Not a colour of this kind: left as it is.
    return std::string(s);
  }

  bool capital = formatter.color_capital_hex();
  // Case is settled before the pairs are compared below; in "#Ffaa00" the first two digits would
  // otherwise differ and block the short form.
  for (char& ch : hex) ch = capital ? to_upper(ch) : to_lower(ch);

  std::string out;
  switch (formatter.color_primary_syntax()) {
    case Formatter::PrimaryColorSyntax::THREE_OR_SIX_DIGIT_HEX:
      // Shortens only if both digits of each pair match: "#ffaa00" becomes "#fa0", while "#ffaa01"
      // stays whole.
      if (hex[1] == hex[2] && hex[3] == hex[4] && hex[5] == hex[6]) {
        out = {'#', hex[1], hex[3], hex[5]};
      } else {
        out = hex;
      }
      break;
    case Formatter::PrimaryColorSyntax::SIX_DIGIT_HEX:
      out = hex;
      break;
    case Formatter::PrimaryColorSyntax::RGB:
      out = "rgb(";
      for (int i = 0; i < 3; ++i) {
        if (i > 0) out += ", ";
        // A channel is at most 255, so four characters are enough and the error code needs no
        // test. to_chars writes no terminator, which is why the append ends at res.ptr.
        char buf[4];
        // Channel i has its digits at 1 + 2i and 2 + 2i. In "#1e90ff", i = 1 reads '9' and '0',
        // which is 9 * 16 + 0 = 144; the whole becomes "rgb(30, 144, 255)".
        auto res = std::to_chars(buf, buf + sizeof buf, hex_digit(hex[1 + 2 * i]) * 16 + hex_digit(hex[2 + 2 * i]));
        out.append(buf, res.ptr);
      }
      out += ")";
      return out;  // an rgb text never matches a keyword
  }

  Formatter::NamedColorUse use = formatter.color_use_named_colors();
  if (use != Formatter::NamedColorUse::NEVER) {
    // Looks up hex and not out, which may be shortened already and would then find no name.
    std::string name(find_color_name(hex));
    // The name competes with the form that would otherwise be written. Against "#f00", "red" is
    // shorter and wins under WHEN_SHORTER; "blue" only ties with "#00f" and needs
    // WHEN_SHORTER_OR_EQUAL or ALWAYS.
    bool replace = !name.empty() && (use == Formatter::NamedColorUse::ALWAYS ||
                                     (use == Formatter::NamedColorUse::WHEN_SHORTER && name.size() < out.size()) ||
                                     (use == Formatter::NamedColorUse::WHEN_SHORTER_OR_EQUAL &&
                                      name.size() <= out.size()));
    if (replace) return name;
  }
  return out;
}

const AttributeColor::NamedColorTable& AttributeColor::get_named_colors(bool include_alpha) {
  if (!include_alpha) return named_color_table();
  // Built once, on the first call that asks for alpha. "transparent" goes at the end, out of
  // alphabetical order, so this copy does not suit a binary search; find_named_color tests that
  // keyword separately.
  static const NamedColorTable with_alpha = [] {
    NamedColorTable t = named_color_table();
    t.push_back({"transparent", "#00000000"});
    return t;
  }();
  return with_alpha;
}

std::string_view AttributeColor::find_named_color(std::string_view name, bool include_alpha) {
  if (include_alpha && name == "transparent") return "#00000000";
  const NamedColorTable& table = named_color_table();
  // lower_bound gives the first entry not below the name, which can be another keyword or the end,
  // so both are ruled out before the value is used. "bluish" lands on "brown" and yields empty.
  // Case counts, so "Blue" is not found.
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const NamedColor& e, std::string_view key) { return e.name < key; });
  return it != table.end() && it->name == name ? it->value : std::string_view();
}

std::string_view AttributeColor::find_color_name(std::string_view hex_value) {
  // Keys and values are views into the static keyword table, so its entries must not change once
  // this map is built.
  static const std::unordered_map<std::string_view, std::string_view> first_name = [] {
    std::unordered_map<std::string_view, std::string_view> m;
    for (const NamedColor& e : named_color_table()) m.emplace(e.value, e.name);  // keeps the first
    return m;
  }();
  // A three-digit form such as "#f00" gives an empty result; callers expand it first, as _format
  // does.
  if (!is_hex6(hex_value)) return {};
  std::string key(hex_value);
  for (char& ch : key) ch = to_lower(ch);
  auto it = first_name.find(key);
  return it != first_name.end() ? it->second : std::string_view();
}

}  // namespace skivra
