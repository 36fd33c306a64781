#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace skivra {

// The tab strip's geometry and input rules without widgets: tab widths, the scroll offset and
// its limits, the squares of the "+" and close buttons, hit tests and drop positions. Sizes
// are pixels; the constants are interface units multiplied by the scale.
class TabBarLogic {
public:
  static constexpr double DEFAULT_TAB_WIDTH = 140.0;
  static constexpr double MIN_TAB_WIDTH = 70.0;
  static constexpr double CLOSE_BUTTON_MARGIN = 2.0;
  static constexpr double SCROLL_SPEED = 10.0;

  struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    double end() const { return x + width; }
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    friend bool operator==(const Box&, const Box&) = default;
  };
  // The start and end of a tab after clamping into the tab area.
  struct Span {
    double start = 0, end = 0;
    bool exists() const { return end > start; }
  };
  enum class Area { NONE, TAB, CLOSE, ADD, SCROLL_BACKWARDS, SCROLL_FORWARDS };

  void set_scale(double scale);
  double scale() const { return _scale; }
  // Keeps the offset within its new limits; true when it changed.
  bool set_size(double width, double height);
  bool set_tabs(int saved_count, bool has_transient, int active_index);

  double width() const { return _w; }
  double height() const { return _h; }
  int saved_count() const { return _saved; }
  bool has_transient() const { return _transient; }
  // The index among the shown tabs that looks active: the transient tab while it exists.
  int shown_active_index() const { return _transient ? get_proper_tab_count() - 1 : _active; }

  int get_proper_tab_count() const { return _saved + (_transient ? 1 : 0); }
  bool has_scroll_areas() const;
  double scroll_area_width() const;  // 0 without scroll areas
  std::optional<Box> backwards_area() const;
  std::optional<Box> forwards_area() const;
  double tab_area_start() const { return scroll_area_width(); }
  double tab_area_end() const { return _w - _h - scroll_area_width(); }
  double tab_width() const;
  double get_scroll_limit() const;

  // Shown tab i: saved tabs first, then the transient tab.
  Span tab_span(int i) const;
  std::optional<Box> tab_rect(int i) const;
  Box add_rect() const;
  std::optional<Box> close_rect() const;

  double current_scroll() const { return _scroll; }
  // Clamps into 0 .. limit; true when the offset changed.
  bool set_scroll(double value);
  bool scroll_backwards(double factor = 1.0) { return set_scroll(_scroll - SCROLL_SPEED * _scale * factor); }
  bool scroll_forwards(double factor = 1.0) { return set_scroll(_scroll + SCROLL_SPEED * _scale * factor); }
  bool scroll_to_active();
  bool can_scroll_backwards() const { return _scroll > 0.0; }
  bool can_scroll_forwards() const { return _scroll < get_scroll_limit(); }
  // One frame of continuous scrolling with the pointer at x; true when the offset changed.
  bool continuous_scroll_step(double pointer_x);

  // The saved tab under a point, -1 for none (the close square and the transient tab never hit).
  int get_tab_index_at(double x, double y) const;
  Area area_at(double x, double y) const;
  // The position a dragged tab would be inserted at, -1 for none.
  int get_drop_index_at(double x) const;
  // Whether dropping tab `dragged` at `drop` changes the order.
  static bool drop_moves_tab(int dragged, int drop) { return drop >= 0 && drop != dragged && drop != dragged + 1; }
  // Where the drop marker stands for a drop position; none when neither neighbour is shown.
  std::optional<double> drop_marker_x(int drop) const;

  // Tooltip text: for a tab "<presented path>*active" or "<presented path>*<id>"; the scroll
  // areas' own texts; "" elsewhere.
  static std::string tab_tooltip_text(const std::string& presented_path, bool active, int id);
  struct TooltipParts {
    std::string label;
    bool active = false;
    int id = -1;  // -1 when the part after the separator is no id
  };
  // Splits at the last "*" (a path may hold one); nothing for a plain text.
  static std::optional<TooltipParts> parse_tooltip_text(std::string_view text);

  // The tab menu's eight entries (close, close others, left, right, empty, saved, open
  // externally, show in folder): which are disabled for tab i.
  struct MenuFacts {
    int tab_count = 0;
    int index = 0;
    bool any_empty = false;
    bool any_saved = false;
    bool file_exists = false;
  };
  static std::array<bool, 8> menu_disabled(const MenuFacts& facts);

private:
  double _clamped_scroll(double value) const;

  double _scale = 1.0;
  double _w = 0, _h = 0;
  int _saved = 1;
  bool _transient = false;
  int _active = 0;
  double _scroll = 0.0;
};

}  // namespace skivra
