/*
 * Keeps a titled colour list as two parallel vectors, colours and names, and converts it to and
 * from palette XML. Edits that add, remove or move an entry change both vectors at the same index
 * and then emit `changed` and `layout_changed`. Assigning whole lists goes through _validate(),
 * which evens out the lengths, while single-entry edits check only the index. Reading collects
 * colours until a palette's end tag and hands them to setup(); writing escapes the attribute
 * values that reading decodes.
 */
#include "editor/palette.h"

#include <algorithm>
#include <charconv>

#include "base/log.h"
#include "base/utils.h"
#include "model/color_parser.h"
#include "model/xml_reader.h"

namespace skivra {

namespace {

bool is_plain_color(std::string_view text) { return ColorParser::is_valid(text); }

// Any colour text the colour reader understands, "none" included.
bool is_readable_color(std::string_view text) { return ColorParser::is_valid(text, true, false, true, false); }

// Tabs and line breaks become character references because an XML parser may turn raw ones inside
// an attribute into spaces. decode_attribute() restores them.
void append_escaped_attribute(std::string& out, std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
}

// Decodes the predefined entities and character references of an attribute value; a reference
// that names nothing valid is kept as written.
std::string decode_attribute(std::string_view value) {
  std::string out;
  // A decoded reference is never longer than its written form, so this one reservation is enough.
  out.reserve(value.size());
  std::size_t i = 0;
  while (i < value.size()) {
    if (value[i] != '&') {
      out += value[i++];
      continue;
    }
    std::size_t semi = value.find(';', i + 1);
    // A semicolon more than 12 characters away doesn't belong to this ampersand, which is then
    // plain text. The longest references needed fit easily: quot has its semicolon at distance 5,
    // and #x10FFFF at distance 9.
    if (semi == std::string_view::npos || semi - i > 12) {
      out += value[i++];
      continue;
    }
    std::string_view ref = value.substr(i + 1, semi - i - 1);
    const char* named = ref == "amp" ? "&" : ref == "lt" ? "<" : ref == "gt" ? ">" : ref == "quot" ? "\"" : ref == "apos" ? "'" : nullptr;
    if (named) {
      out += named;
      i = semi + 1;
      continue;
    }
    if (ref.size() >= 2 && ref[0] == '#') {
      int base = 10;
      std::string_view digits = ref.substr(1);
      // The size test above guarantees one character here. Removing the x can leave nothing, as in
      // #x, and the checks below refuse that. For #x41 the base is 16 and the code 65, the letter
      // A.
      if (digits[0] == 'x' || digits[0] == 'X') {
        base = 16;
        digits.remove_prefix(1);
      }
      std::uint32_t code = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
      // All digits must be consumed, so 12z fails, and a number too large for 32 bits fails
      // through ec. Zero, surrogates and codes above 0x10ffff are refused as well, since they
      // can't be written as valid text.
      bool valid = ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() && code != 0 &&
                   code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
      if (valid) {
        Utils::append_utf8(out, static_cast<char32_t>(code));
        i = semi + 1;
        continue;
      }
    }
    // Copies only the ampersand and scans on from the next character, so a valid reference that
    // begins inside the failed one is still decoded.
    out += value[i++];
  }
  return out;
}

// Stripping comes after decoding, so it also sees characters that were written as references. A
// missing attribute and an empty one both give "".
std::string attribute_text(const XMLReader& reader, std::string_view name) {
  for (const auto& a : reader.attributes())
    if (a.name == name) return std::string(ColorParser::strip(decode_attribute(a.value)));
  return "";
}

// `count` is the exclusive limit. Callers that accept a gap instead of an entry pass the colour
// count plus one, which allows the position after the last colour.
bool valid_index(int idx, int count, const char* what) {
  if (idx >= 0 && idx < count) return true;
  Log::error(std::string("Palette: index out of range in ") + what);
  return false;
}

}  // namespace

// get_by_name() and set_by_name() compare the names themselves instead of walking this table, so a
// new field needs a row here and a branch in both.
const std::array<Palette::FieldSpec, 3>& Palette::fields_table() {
  static const std::array<FieldSpec, 3> table{{
      {"title", FieldKind::TEXT},
      {"_colors", FieldKind::TEXT_LIST},
      {"_color_names", FieldKind::TEXT_LIST},
  }};
  return table;
}

std::optional<Palette::FieldData> Palette::get_by_name(std::string_view name) const {
  if (name == "title") return FieldData(_title);
  if (name == "_colors") return FieldData(_colors);
  if (name == "_color_names") return FieldData(_color_names);
  return std::nullopt;
}

// True means the value was accepted, even if the setter found it unchanged and emitted nothing.
bool Palette::set_by_name(std::string_view name, const FieldData& value) {
  if (name == "title") {
    auto s = std::get_if<std::string>(&value);
    if (!s) return false;
    set_title(*s);
    return true;
  }
  auto list = std::get_if<std::vector<std::string>>(&value);
  if (!list) return false;
  if (name == "_colors") {
    set_colors(*list);
    return true;
  }
  if (name == "_color_names") {
    set_color_names(*list);
    return true;
  }
  return false;
}

Palette::Palette(std::string new_title, Preset new_preset) : _title(std::move(new_title)) {
  // EMPTY matches the still empty lists, so apply_preset() returns at once. Other presets emit
  // here, before a caller can have connected to the signals.
  apply_preset(new_preset);
  _connect_deferred();
}

void Palette::set_title(const std::string& new_title) {
  if (_title == new_title) return;
  _title = new_title;
  changed.emit();
}

// Names follow the colours' length: going from three colours to two drops the third name, and
// growing adds empty ones.
void Palette::set_colors(const std::vector<std::string>& new_colors) {
  if (_colors == new_colors) return;
  _colors = new_colors;
  _validate();
  changed.emit();
}

// Set the colours first when restoring both lists. Names given to a palette without colours are
// cut to length zero by _validate().
void Palette::set_color_names(const std::vector<std::string>& new_names) {
  if (_color_names == new_names) return;
  _color_names = new_names;
  _validate();
  changed.emit();
}

void Palette::_validate() {
  for (auto& c : _colors)
    if (!is_plain_color(c)) c = "#000";
  // Equal lengths let the other methods use one checked index for both vectors.
  _color_names.resize(_colors.size());
}

std::string Palette::get_color(int idx) const {
  return valid_index(idx, get_color_count(), "get_color") ? _colors[static_cast<std::size_t>(idx)] : "";
}

std::string Palette::get_color_name(int idx) const {
  return valid_index(idx, get_color_count(), "get_color_name") ? _color_names[static_cast<std::size_t>(idx)] : "";
}

// Both lists are replaced before validating, so the names are measured against the new colours,
// not the old. Emits even when nothing differs.
void Palette::setup(const std::vector<std::string>& new_colors, const std::vector<std::string>& new_color_names) {
  _colors = new_colors;
  _color_names = new_color_names;
  _validate();
  changed.emit();
}

void Palette::insert_color(int idx, const std::string& color, const std::string& color_name) {
  if (!valid_index(idx, get_color_count() + 1, "insert_color")) return;
  _colors.insert(_colors.begin() + idx, color);
  _color_names.insert(_color_names.begin() + idx, color_name);
  changed.emit();
  layout_changed.emit();
}

void Palette::add_new_color() { insert_color(get_color_count(), "black", ""); }

void Palette::remove_color(int idx) {
  if (!valid_index(idx, get_color_count(), "remove_color")) return;
  _colors.erase(_colors.begin() + idx);
  _color_names.erase(_color_names.begin() + idx);
  changed.emit();
  layout_changed.emit();
}

void Palette::move_color(int old_idx, int new_idx) {
  if (old_idx == new_idx) return;
  if (!valid_index(old_idx, get_color_count(), "move_color") ||
      !valid_index(new_idx, get_color_count() + 1, "move_color"))
    return;
  // Taking the entry out shifts every later gap down by one. With A B C D, moving 0 to gap 3 gives
  // target 2 and B C A D; moving 3 to gap 1 keeps target 1 and gives A D B C.
  int target = old_idx < new_idx ? new_idx - 1 : new_idx;
  std::string color = std::move(_colors[static_cast<std::size_t>(old_idx)]);
  std::string name = std::move(_color_names[static_cast<std::size_t>(old_idx)]);
  _colors.erase(_colors.begin() + old_idx);
  _color_names.erase(_color_names.begin() + old_idx);
  _colors.insert(_colors.begin() + target, std::move(color));
  _color_names.insert(_color_names.begin() + target, std::move(name));
  changed.emit();
  layout_changed.emit();
}

void Palette::modify_color(int idx, const std::string& new_color) {
  if (!valid_index(idx, get_color_count(), "modify_color")) return;
  _colors[static_cast<std::size_t>(idx)] = new_color;
  changed.emit();
}

void Palette::modify_color_name(int idx, const std::string& new_color_name) {
  if (!valid_index(idx, get_color_count(), "modify_color_name")) return;
  _color_names[static_cast<std::size_t>(idx)] = new_color_name;
  changed.emit();
}

// Pairs by position with get_preset_color_names(). apply_preset() copies both without _validate(),
// so the two lists must keep the same length and order.
const std::vector<std::string>& Palette::get_preset_colors(Preset preset) {
  static const std::vector<std::string> empty;
  static const std::vector<std::string> pure{"#fff", "#000", "#f00", "#0f0", "#00f", "#ff0", "#f0f", "#0ff"};
  // Steps of a tenth of 255, rounded: 10% is 25.5, which becomes 26 or 1a.
  static const std::vector<std::string> gray{"#000",    "#1a1a1a", "#333", "#4d4d4d", "#666", "#808080",
                                             "#999",    "#b3b3b3", "#ccc", "#e6e6e6", "#fff"};
  switch (preset) {
    case PURE: return pure;
    case GRAYSCALE: return gray;
    default: return empty;
  }
}

const std::vector<std::string>& Palette::get_preset_color_names(Preset preset) {
  static const std::vector<std::string> empty;
  static const std::vector<std::string> pure{"White", "Black", "Red", "Green", "Blue", "Yellow", "Magenta", "Cyan"};
  static const std::vector<std::string> gray{"Black",    "10% Gray", "20% Gray", "30% Gray", "40% Gray", "50% Gray",
                                             "60% Gray", "70% Gray", "80% Gray", "90% Gray", "White"};
  switch (preset) {
    case PURE: return pure;
    case GRAYSCALE: return gray;
    default: return empty;
  }
}

// Compares spelling, not colour value: #ffffff in place of #fff already makes the palette differ
// from the preset.
bool Palette::is_same_as_preset(Preset preset) const {
  return _colors == get_preset_colors(preset) && _color_names == get_preset_color_names(preset);
}

void Palette::apply_preset(Preset preset) {
  if (is_same_as_preset(preset)) return;
  _colors = get_preset_colors(preset);
  _color_names = get_preset_color_names(preset);
  changed.emit();
  layout_changed.emit();
}

bool Palette::has_unique_definitions() const {
  std::vector<Color> values;
  values.reserve(_colors.size());
  // Parsed once up front, since the loop over pairs would parse the same texts repeatedly.
  // Comparing values makes #f00 and #ff0000 clash under one name, while one colour under two names
  // is fine.
  for (const auto& c : _colors) values.push_back(ColorParser::text_to_color(c));
  for (std::size_t i = 0; i < _colors.size(); ++i)
    for (std::size_t j = i + 1; j < _colors.size(); ++j)
      if (values[i] == values[j] && _color_names[i] == _color_names[j]) return false;
  return true;
}

std::string Palette::to_text() const {
  std::string out = "<palette title=\"";
  append_escaped_attribute(out, _title);
  out += "\">\n";
  for (std::size_t i = 0; i < _colors.size(); ++i) {
    out += "\t<color value=\"";
    append_escaped_attribute(out, _colors[i]);
    out += '"';
    // An omitted name reads back as "", so leaving out empty ones loses nothing.
    if (!_color_names[i].empty()) {
      out += " name=\"";
      append_escaped_attribute(out, _color_names[i]);
      out += '"';
    }
    out += "/>\n";
  }
  out += "</palette>";
  return out;
}

std::vector<std::shared_ptr<Palette>> Palette::text_to_palettes(std::string_view text) {
  std::vector<std::shared_ptr<Palette>> result;
  XMLReader reader(text);
  std::string title;
  std::vector<std::string> colors, names;
  while (reader.read()) {
    if (reader.kind() == XMLReader::NodeKind::ELEMENT_START) {
      if (reader.name() == "palette") {
        title = attribute_text(reader, "title");
      } else if (reader.name() == "color") {
        std::string value = attribute_text(reader, "value");
        // An unreadable colour is skipped together with its name, which keeps the two lists in
        // step.
        if (is_readable_color(value)) {
          names.push_back(attribute_text(reader, "name"));
          colors.push_back(std::move(value));
        }
      }
    } else if (reader.kind() == XMLReader::NodeKind::ELEMENT_END && reader.name() == "palette") {
      auto palette = std::make_shared<Palette>(title);
      palette->setup(colors, names);
      result.push_back(std::move(palette));
      // setup() copied the lists, so they're cleared here to keep one palette's colours out of the
      // next.
      colors.clear();
      names.clear();
      title.clear();
    }
  }
  return result;
}

// Stops at the first element, so text after it isn't checked. An end tag or a failed read before
// that gives false.
bool Palette::is_valid_palette(std::string_view text) {
  if (text.empty()) return false;
  XMLReader reader(text);
  while (reader.read()) {
    switch (reader.kind()) {
      case XMLReader::NodeKind::COMMENT:
      case XMLReader::NodeKind::TEXT:
      case XMLReader::NodeKind::OTHER: continue;
      case XMLReader::NodeKind::ELEMENT_START: return reader.name() == "palette";
      default: return false;
    }
  }
  return false;
}

}  // namespace skivra
