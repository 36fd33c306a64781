/*
 * Turns the strip's size, scale and tab counts into pixel positions, then answers hit tests, drops
 * and scrolling from them. Nothing derived is cached: the scroll areas, tab width and spans are
 * recomputed from the stored fields on each call. The setters for size, scale, tabs and scroll all
 * pass the offset through one clamp, so the spans can use it unchecked. From left to right a
 * crowded strip holds the backwards area, the tabs, the forwards area and the "+" square.
 */
#include "shell/tab_bar_logic.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace skivra {

void TabBarLogic::set_scale(double scale) {
  _scale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
  _scroll = _clamped_scroll(_scroll);
}

bool TabBarLogic::set_size(double width, double height) {
  _w = std::isfinite(width) ? std::max(0.0, width) : 0.0;
  _h = std::isfinite(height) ? std::max(0.0, height) : 0.0;
  const double before = _scroll;
  _scroll = _clamped_scroll(_scroll);
  return _scroll != before;
}

// The counts must be stored before the offset is clamped, because the limit depends on them. With
// no saved tabs the inner max keeps the upper bound at 0, so the active index becomes 0 rather
// than -1.
bool TabBarLogic::set_tabs(int saved_count, bool has_transient, int active_index) {
  _saved = std::max(0, saved_count);
  _transient = has_transient;
  _active = std::clamp(active_index, 0, std::max(0, _saved - 1));
  const double before = _scroll;
  _scroll = _clamped_scroll(_scroll);
  return _scroll != before;
}

// At scale 1 with a 304 by 24 strip, four tabs need 280 of the 280 pixels left beside "+", and
// equality already brings the scroll areas.
bool TabBarLogic::has_scroll_areas() const {
  return _w - _h <= MIN_TAB_WIDTH * _scale * get_proper_tab_count();
}

double TabBarLogic::scroll_area_width() const { return has_scroll_areas() ? _h / 1.5 : 0.0; }

std::optional<TabBarLogic::Box> TabBarLogic::backwards_area() const {
  if (!has_scroll_areas()) return std::nullopt;
  return Box{0.0, 0.0, scroll_area_width(), _h};
}

std::optional<TabBarLogic::Box> TabBarLogic::forwards_area() const {
  if (!has_scroll_areas()) return std::nullopt;
  const double sf = scroll_area_width();
  return Box{_w - _h - sf, 0.0, sf, _h};
}

double TabBarLogic::tab_width() const {
  const int n = get_proper_tab_count();
  const double min_w = MIN_TAB_WIDTH * _scale, max_w = DEFAULT_TAB_WIDTH * _scale;
  if (n <= 0) return max_w;
  const double area = tab_area_end() - tab_area_start();
  return std::clamp(area / n, min_w, max_w);
}

// Negative when the tabs do not fill the area. In the 304 by 24 strip with four tabs, the area
// runs from 16 to 264, so the limit is 280 - 248 = 32.
double TabBarLogic::get_scroll_limit() const {
  return tab_width() * get_proper_tab_count() - (tab_area_end() - tab_area_start());
}

double TabBarLogic::_clamped_scroll(double value) const {
  // NaN and both infinities go to 0, not to the nearer limit.
  if (!std::isfinite(value)) value = 0.0;
  const double limit = get_scroll_limit();
  if (limit <= 0.0 || !has_scroll_areas()) return 0.0;
  return std::clamp(value, 0.0, limit);
}

TabBarLogic::Span TabBarLogic::tab_span(int i) const {
  if (i < 0 || i >= get_proper_tab_count()) return {};
  const double w = tab_width();
  const double lo = tab_area_start(), hi = tab_area_end();
  const double start = w * i - _scroll + lo;
  // A tab scrolled out of view collapses to an empty span at one edge, which exists() reports as
  // false. The max keeps the clamp bounds ordered when the strip is too narrow for any tab area.
  return Span{std::clamp(start, lo, std::max(lo, hi)), std::clamp(start + w, lo, std::max(lo, hi))};
}

std::optional<TabBarLogic::Box> TabBarLogic::tab_rect(int i) const {
  const Span span = tab_span(i);
  if (!span.exists()) return std::nullopt;
  return Box{span.start, 0.0, span.end - span.start, _h};
}

TabBarLogic::Box TabBarLogic::add_rect() const {
  // Follows the last tab while tabs have their default width, and otherwise stays pinned to the
  // right end.
  const double x = std::min(DEFAULT_TAB_WIDTH * _scale * get_proper_tab_count(), _w - _h);
  return Box{x, 0.0, _h, _h};
}

std::optional<TabBarLogic::Box> TabBarLogic::close_rect() const {
  const Span span = tab_span(shown_active_index());
  if (!span.exists()) return std::nullopt;
  const double margin = CLOSE_BUTTON_MARGIN * _scale;
  const double side = _h - 2.0 * margin;
  const double x = span.end - margin - side;
  // A partly scrolled tab loses its close square once its visible part is too narrow: under 22
  // pixels for height 24 and margin 2.
  if (side <= 0.0 || x < tab_area_start() || span.end - span.start < _h - margin) return std::nullopt;
  return Box{x, margin, side, side};
}

bool TabBarLogic::set_scroll(double value) {
  const double next = _clamped_scroll(value);
  if (next == _scroll) return false;
  _scroll = next;
  return true;
}

bool TabBarLogic::scroll_to_active() {
  const int k = shown_active_index();
  const double min_w = MIN_TAB_WIDTH * _scale;
  const double sb = tab_area_start(), sf = scroll_area_width();
  // lo is the smallest offset that shows the tab's right edge, hi the largest that shows its left
  // edge. Minimum width is enough here, since tabs have it whenever scrolling is possible. For the
  // last of four tabs in a 304 by 24 strip, lo is 32 and hi is 210, so offset 0 moves to 32.
  const double lo = min_w * (k + 1) - _w + _h + sf + sb;
  const double hi = min_w * k;
  double v = _scroll;
  // Bounds that cross (a strip narrower than one tab) favour the left end.
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return set_scroll(v);
}

bool TabBarLogic::continuous_scroll_step(double pointer_x) {
  if (forwards_area() && pointer_x > tab_area_end()) return scroll_forwards();
  if (backwards_area() && pointer_x < tab_area_start()) return scroll_backwards();
  return false;
}

int TabBarLogic::get_tab_index_at(double x, double y) const {
  if (y < 0.0 || y >= _h) return -1;
  if (auto close = close_rect(); close && close->contains(x, y)) return -1;
  for (int i = 0; i < _saved; ++i) {
    const Span span = tab_span(i);
    if (span.exists() && x >= span.start && x < span.end) return i;
  }
  return -1;
}

TabBarLogic::Area TabBarLogic::area_at(double x, double y) const {
  if (x < 0.0 || y < 0.0 || x >= _w || y >= _h) return Area::NONE;
  // Tested before the tabs, because get_tab_index_at returns -1 over the close square.
  if (auto close = close_rect(); close && close->contains(x, y)) return Area::CLOSE;
  if (get_tab_index_at(x, y) >= 0) return Area::TAB;
  if (auto back = backwards_area(); back && back->contains(x, y)) return Area::SCROLL_BACKWARDS;
  if (auto fwd = forwards_area(); fwd && fwd->contains(x, y)) return Area::SCROLL_FORWARDS;
  if (add_rect().contains(x, y)) return Area::ADD;
  return Area::NONE;
}

int TabBarLogic::get_drop_index_at(double x) const {
  const double sb = tab_area_start(), sf = scroll_area_width();
  if (x < sb || x > _w - sf - _h) return -1;
  int first = 0;
  for (int i = 0; i < _saved; ++i) {
    if (tab_span(i).exists()) {
      first = i;
      break;
    }
  }
  const double w = tab_width();
  for (int i = first; i < _saved; ++i) {
    // Compares with the unclamped middle of the tab: with 140 pixel tabs and no scroll, x = 200 is
    // past 70 but before 210, giving 1. The first tab hidden on the right also ends the search.
    if (!tab_span(i).exists() || w * (i + 0.5) - _scroll + sb > x) return i;
  }
  return _saved;
}

std::optional<double> TabBarLogic::drop_marker_x(int drop) const {
  if (drop < 0 || drop > _saved) return std::nullopt;
  // The left neighbour's end is preferred; the right neighbour's start serves when the left one is
  // scrolled away.
  if (drop > 0) {
    const Span before = tab_span(drop - 1);
    if (before.exists()) return before.end;
  }
  if (drop < _saved) {
    const Span at = tab_span(drop);
    if (at.exists()) return at.start;
  }
  return std::nullopt;
}

std::string TabBarLogic::tab_tooltip_text(const std::string& presented_path, bool active, int id) {
  return presented_path + "*" + (active ? std::string("active") : std::to_string(id));
}

std::optional<TabBarLogic::TooltipParts> TabBarLogic::parse_tooltip_text(std::string_view text) {
  const std::size_t star = text.rfind('*');
  if (star == std::string_view::npos) return std::nullopt;
  TooltipParts parts;
  parts.label = std::string(text.substr(0, star));
  const std::string_view rest = text.substr(star + 1);
  if (rest == "active") {
    parts.active = true;
    return parts;
  }
  int id = -1;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
  // The whole remainder must be a non-negative number that fits an int. "a*b*12" gives label "a*b"
  // and id 12, while "a*12x" keeps id -1.
  if (ec == std::errc() && end == rest.data() + rest.size() && !rest.empty() && rest.front() != '-') parts.id = id;
  return parts;
}

std::array<bool, 8> TabBarLogic::menu_disabled(const MenuFacts& f) {
  return {false,
          f.tab_count < 2,
          f.index <= 0,
          f.index >= f.tab_count - 1,
          !f.any_empty,
          !f.any_saved,
          !f.file_exists,
          !f.file_exists};
}

}  // namespace skivra
