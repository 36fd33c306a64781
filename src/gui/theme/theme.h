#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "gui/theme/style_box.h"
#include "model/color.h"

namespace skivra {

// The three faces of the theme (ThemeUtils holds the fonts themselves).
enum class ThemeFont { REGULAR, BOLD, MONO };

// The look as plain data: items by type name and slot name (boxes, colours, constants, fonts,
// font sizes, icon names), and type variations that take every item they do not set from
// their base type. Boxes are shared and never changed once set: to change one for a widget,
// copy it.
class Theme {
public:
  using BoxRef = std::shared_ptr<const StyleBox>;

  // Registers a type that may hold no item of its own.
  void add_type(std::string_view type);
  bool has_type(std::string_view type) const;

  void set_stylebox(std::string_view type, std::string_view slot, BoxRef box);
  void set_stylebox(std::string_view type, std::string_view slot, StyleBox box);
  void set_color(std::string_view type, std::string_view slot, Color color);
  void set_constant(std::string_view type, std::string_view slot, int value);
  void set_font(std::string_view type, std::string_view slot, ThemeFont font);
  void set_font_size(std::string_view type, std::string_view slot, int size);
  void set_icon(std::string_view type, std::string_view slot, std::string_view icon_name);

  // Makes `variation` take what it does not set from `base`.
  void set_type_variation(std::string_view variation, std::string_view base);
  // The base type of a variation, or "" for a type that is none.
  std::string_view get_type_variation_base(std::string_view type) const;

  // Resolved items: the type's own, else its base type's, and so on up the chain.
  BoxRef get_stylebox(std::string_view type, std::string_view slot) const;
  std::optional<Color> get_color(std::string_view type, std::string_view slot) const;
  std::optional<int> get_constant(std::string_view type, std::string_view slot) const;
  std::optional<std::string> get_icon(std::string_view type, std::string_view slot) const;
  // These two fall back to the theme's defaults.
  ThemeFont get_font(std::string_view type, std::string_view slot) const;
  int get_font_size(std::string_view type, std::string_view slot) const;

  // Only the type's own items, without its base type.
  bool has_own_stylebox(std::string_view type, std::string_view slot) const;
  bool has_own_color(std::string_view type, std::string_view slot) const;

  std::optional<ThemeFont> default_font;
  std::optional<int> default_font_size;
  static constexpr int FALLBACK_FONT_SIZE = 13;

  // Sets every item, default and variation link of `other` here, replacing what was there.
  void merge_with(const Theme& other);

  // The program-wide theme every widget reads.
  static Theme& program_default();

  // Orders (type, slot) keys, also against pairs of views.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const std::string_view at(a.first), bt(b.first);
      return at != bt ? at < bt : std::string_view(a.second) < std::string_view(b.second);
    }
  };
  template <class T>
  using ItemMap = std::map<std::pair<std::string, std::string>, T, KeyLess>;

private:
  template <class T>
  const T* _find(const ItemMap<T>& items, std::string_view type, std::string_view slot) const;

  std::set<std::string, std::less<>> _types;
  std::map<std::string, std::string, std::less<>> _variations;
  ItemMap<BoxRef> _boxes;
  ItemMap<Color> _colors;
  ItemMap<int> _constants;
  ItemMap<ThemeFont> _fonts;
  ItemMap<int> _font_sizes;
  ItemMap<std::string> _icons;
};

}  // namespace skivra
