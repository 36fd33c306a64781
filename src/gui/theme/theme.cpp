/*
 * Stores theme items in one ordered map per kind, keyed by type and slot, and resolves them on
 * reading. The setters also register the type. The getters go through _find, which follows the
 * variation links from a type to its bases until one holds the slot; the two font getters then
 * fall back to the defaults. Nothing is cached, so a new item or link takes effect at the next
 * lookup.
 */
#include "gui/theme/theme.h"

#include "base/log.h"

namespace skivra {

namespace {

// Longer chains are taken as a loop in the variation links.
constexpr int MAX_VARIATION_DEPTH = 16;

// The maps own their keys, so storing needs real strings; lookups compare views and skip this
// copy.
std::pair<std::string, std::string> key_of(std::string_view type, std::string_view slot) {
  return {std::string(type), std::string(slot)};
}

template <class T>
const T* find_own(const Theme::ItemMap<T>& items, std::string_view type, std::string_view slot) {
  // Heterogeneous lookup on a pair key needs a pair of views.
  const auto it = items.find(std::pair<std::string_view, std::string_view>(type, slot));
  // The pointer leads into the map node: it survives inserts of other keys, but setting the same
  // key again changes the value behind it.
  return it == items.end() ? nullptr : &it->second;
}

template <class T>
void merge_items(Theme::ItemMap<T>& into, const Theme::ItemMap<T>& from) {
  for (const auto& [key, value] : from) {
    // Keys found only in `into` keep their values.
    into.insert_or_assign(key, value);
  }
}

}  // namespace

void Theme::add_type(std::string_view type) {
  _types.emplace(type);
}

bool Theme::has_type(std::string_view type) const {
  return _types.find(type) != _types.end();
}

void Theme::set_stylebox(std::string_view type, std::string_view slot, BoxRef box) {
  add_type(type);
  // A null box is stored too, and _find stops at it, so the getter then returns null instead of
  // the base type's box.
  _boxes.insert_or_assign(key_of(type, slot), std::move(box));
}

void Theme::set_stylebox(std::string_view type, std::string_view slot, StyleBox box) {
  // Each call makes a box of its own; to share one between slots, use the BoxRef overload.
  set_stylebox(type, slot, std::make_shared<const StyleBox>(std::move(box)));
}

void Theme::set_color(std::string_view type, std::string_view slot, Color color) {
  add_type(type);
  _colors.insert_or_assign(key_of(type, slot), color);
}

void Theme::set_constant(std::string_view type, std::string_view slot, int value) {
  add_type(type);
  _constants.insert_or_assign(key_of(type, slot), value);
}

void Theme::set_font(std::string_view type, std::string_view slot, ThemeFont font) {
  add_type(type);
  _fonts.insert_or_assign(key_of(type, slot), font);
}

void Theme::set_font_size(std::string_view type, std::string_view slot, int size) {
  add_type(type);
  _font_sizes.insert_or_assign(key_of(type, slot), size);
}

void Theme::set_icon(std::string_view type, std::string_view slot, std::string_view icon_name) {
  add_type(type);
  _icons.insert_or_assign(key_of(type, slot), std::string(icon_name));
}

void Theme::set_type_variation(std::string_view variation, std::string_view base) {
  add_type(variation);
  add_type(base);
  // A type has one base at a time, so a second call replaces the first link.
  _variations.insert_or_assign(std::string(variation), std::string(base));
}

std::string_view Theme::get_type_variation_base(std::string_view type) const {
  const auto it = _variations.find(type);
  // The view points into the stored link and must not outlive a change to it. The empty view is
  // what ends the walk in _find.
  return it == _variations.end() ? std::string_view() : std::string_view(it->second);
}

template <class T>
const T* Theme::_find(const ItemMap<T>& items, std::string_view type, std::string_view slot) const {
  std::string_view current = type;
  // With SideTab linked to Button, depth 0 searches SideTab, depth 1 searches Button, and then the
  // empty base ends the loop.
  for (int depth = 0; depth < MAX_VARIATION_DEPTH && !current.empty(); ++depth) {
    if (const T* item = find_own(items, current, slot)) {
      return item;
    }
    current = get_type_variation_base(current);
  }
  // A name is left only when 16 types were searched without a hit. Links such as A to B to A end
  // here, and so does a straight chain of 17 types.
  if (!current.empty()) {
    Log::error("Theme: the variations of \"" + std::string(type) + "\" form a loop");
  }
  return nullptr;
}

Theme::BoxRef Theme::get_stylebox(std::string_view type, std::string_view slot) const {
  const BoxRef* box = _find(_boxes, type, slot);
  return box ? *box : nullptr;
}

std::optional<Color> Theme::get_color(std::string_view type, std::string_view slot) const {
  const Color* color = _find(_colors, type, slot);
  return color ? std::optional<Color>(*color) : std::nullopt;
}

std::optional<int> Theme::get_constant(std::string_view type, std::string_view slot) const {
  const int* value = _find(_constants, type, slot);
  return value ? std::optional<int>(*value) : std::nullopt;
}

std::optional<std::string> Theme::get_icon(std::string_view type, std::string_view slot) const {
  const std::string* name = _find(_icons, type, slot);
  return name ? std::optional<std::string>(*name) : std::nullopt;
}

ThemeFont Theme::get_font(std::string_view type, std::string_view slot) const {
  const ThemeFont* font = _find(_fonts, type, slot);
  return font ? *font : default_font.value_or(ThemeFont::REGULAR);
}

int Theme::get_font_size(std::string_view type, std::string_view slot) const {
  const int* size = _find(_font_sizes, type, slot);
  return size ? *size : default_font_size.value_or(FALLBACK_FONT_SIZE);
}

bool Theme::has_own_stylebox(std::string_view type, std::string_view slot) const {
  return find_own(_boxes, type, slot) != nullptr;
}

bool Theme::has_own_color(std::string_view type, std::string_view slot) const {
  return find_own(_colors, type, slot) != nullptr;
}

// Boxes are merged as shared pointers, so both themes then refer to the same box objects. A
// default that `other` leaves unset does not clear the one here.
void Theme::merge_with(const Theme& other) {
  _types.insert(other._types.begin(), other._types.end());
  for (const auto& [variation, base] : other._variations) {
    _variations.insert_or_assign(variation, base);
  }
  merge_items(_boxes, other._boxes);
  merge_items(_colors, other._colors);
  merge_items(_constants, other._constants);
  merge_items(_fonts, other._fonts);
  merge_items(_font_sizes, other._font_sizes);
  merge_items(_icons, other._icons);
  if (other.default_font) {
    default_font = other.default_font;
  }
  if (other.default_font_size) {
    default_font_size = other.default_font_size;
  }
}

Theme& Theme::program_default() {
  // Created empty on the first call; until it is filled, lookups give null, nullopt or the
  // fallback font and size.
  static Theme theme;
  return theme;
}

}  // namespace skivra
