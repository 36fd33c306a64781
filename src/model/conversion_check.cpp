#include "model/conversion_check.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <span>
#include <string>

#include "model/basic_xnode.h"
#include "model/element.h"
#include "model/number_parser.h"

namespace skivra {

namespace {
using Names = std::span<const std::string_view>;

constexpr std::string_view DASH_PROPERTIES[]{"stroke-dasharray"};
constexpr std::string_view MARKER_PROPERTIES[]{"marker", "marker-start", "marker-mid", "marker-end"};

bool contains(Names names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A length in user units: a plain number or one in px. Anything else (other units,
// percentages, keywords, a number out of range) is not read exactly by the model.
bool is_user_length(std::string_view text) {
  text = trim(text);
  if (text.ends_with("px")) text.remove_suffix(2);
  if (!NumberParser::is_number_text(text)) return false;
  if (text.front() == '+') text.remove_prefix(1);
  double number;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool is_markable(std::string_view tag) {
  return tag == "path" || tag == "line" || tag == "polyline" || tag == "polygon";
}

// The lengths a kind's geometry is read from.
Names lengths_of(std::string_view tag) {
  static constexpr std::string_view RECT[]{"x", "y", "width", "height", "rx", "ry"};
  static constexpr std::string_view CIRCLE[]{"cx", "cy", "r"};
  static constexpr std::string_view ELLIPSE[]{"cx", "cy", "rx", "ry"};
  static constexpr std::string_view LINE[]{"x1", "y1", "x2", "y2"};
  if (tag == "rect") return RECT;
  if (tag == "circle") return CIRCLE;
  if (tag == "ellipse") return ELLIPSE;
  if (tag == "line") return LINE;
  return {};
}

// The style properties that give a kind its geometry; a rule setting one of them applies to
// that kind and not to the kind it is converted to.
Names geometry_properties_of(std::string_view tag) {
  static constexpr std::string_view PATH[]{"d"};
  if (tag == "path") return PATH;
  if (tag == "line") return {};
  return lengths_of(tag);
}

// Whether the element or an ancestor sets one of the properties to something other than
// "none", as an attribute or in its style attribute.
bool chain_sets(const Element& element, Names names) {
  std::shared_ptr<const Element> hold;
  for (const Element* e = &element; e; e = hold.get()) {
    for (std::string_view name : names) {
      if (auto a = e->find_attribute(name); a && !CssUsage::is_none(a->get_value())) return true;
    }
    if (auto style = e->find_attribute("style")) {
      for (const auto& [name, value] : CssUsage::declarations(style->get_value()))
        if (contains(names, name) && !CssUsage::is_none(value)) return true;
    }
    hold = e->get_parent();
  }
  return false;
}

bool css_sets_any(const CssUsage& css, Names names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return css.sets_property(n); });
}

// Whether a use element can show the element: it or an ancestor has an id.
bool is_referable(const Element& element) {
  std::shared_ptr<const Element> hold;
  for (const Element* e = &element; e; e = hold.get()) {
    if (e->has_attribute("id")) return true;
    hold = e->get_parent();
  }
  return false;
}

std::string text_content(const Element& element) {
  std::string text;
  for (const auto& c : element.children()) {
    if (c->is_element()) continue;
    const auto& basic = static_cast<const BasicXNode&>(*c);
    if (basic.get_type() == NodeType::TEXT || basic.get_type() == NodeType::CDATA) text += basic.get_text();
  }
  return text;
}
}  // namespace

ConversionCheck::ConversionCheck(const Element& root) {
  auto visit = [&](const Element& e) {
    if (e.name() == "style") _css.add_style_sheet(text_content(e));
    if (e.name() == "use") {
      _use_dashed = _use_dashed || chain_sets(e, DASH_PROPERTIES);
      _use_marked = _use_marked || chain_sets(e, MARKER_PROPERTIES);
    }
  };
  visit(root);
  for (const auto& e : root.get_all_element_descendants()) visit(*e);
}

bool ConversionCheck::_is_dashed(const Element& element) const {
  return chain_sets(element, DASH_PROPERTIES) || css_sets_any(_css, DASH_PROPERTIES) ||
         (_use_dashed && is_referable(element));
}

bool ConversionCheck::_has_markers(const Element& element) const {
  return chain_sets(element, MARKER_PROPERTIES) || css_sets_any(_css, MARKER_PROPERTIES) ||
         (_use_marked && is_referable(element));
}

bool ConversionCheck::_draws_something(const Element& element) const {
  const std::string& tag = element.name();
  auto positive = [&](std::string_view name) {
    return element.has_attribute(name) && element.get_attribute_num(name) > 0;
  };
  auto not_negative = [&](std::string_view name) {
    return !element.has_attribute(name) || element.get_attribute_num(name) >= 0;
  };
  if (tag == "rect") return positive("width") && positive("height") && not_negative("rx") && not_negative("ry");
  if (tag == "circle") return positive("r");
  if (tag == "ellipse") return positive("rx") && positive("ry");
  if (tag == "polygon" || tag == "polyline") {
    // An odd count of numbers is an error that renderers treat differently; a single point
    // draws a dot with round caps as a polygon and nothing as a path.
    auto points = element.find_attribute("points");
    if (!points || points->is_kept_as_written()) return false;
    const size_t count = element.get_attribute_list("points").size();
    return count % 2 == 0 && count >= 4;
  }
  return true;
}

bool ConversionCheck::keeps_drawing(const Element& element, std::string_view tag) const {
  const std::string& from = element.name();
  if (!element.can_replace(tag)) return false;
  // Style rules that name either kind, or that match on attributes, may apply to one only.
  if (_css.depends_on_anything() || _css.names_type(from) || _css.names_type(tag)) return false;
  for (Names properties : {geometry_properties_of(from), geometry_properties_of(tag)}) {
    if (css_sets_any(_css, properties)) return false;
    if (auto style = element.find_attribute("style")) {
      for (const auto& [name, value] : CssUsage::declarations(style->get_value()))
        if (contains(properties, name)) return false;
    }
  }
  for (std::string_view name : lengths_of(from)) {
    if (auto a = element.find_attribute(name); a && !is_user_length(a->get_value())) return false;
  }
  if (!_draws_something(element)) return false;
  // Children go over to the new element; only those that draw nothing and animate nothing.
  for (const auto& c : element.children()) {
    if (!c->is_element()) continue;
    const std::string& child = static_cast<const Element&>(*c).name();
    if (child != "title" && child != "desc" && child != "metadata") return false;
  }
  // The outline of a rect, circle or ellipse starts at another point than that of its
  // conversions, except an ellipse's and its circle's.
  const bool shape = from == "rect" || from == "circle" || from == "ellipse";
  if (shape && !(from == "ellipse" && tag == "circle") && _is_dashed(element)) return false;
  // Markers are drawn on paths, lines, polylines and polygons only.
  if (!is_markable(from) && is_markable(tag) && _has_markers(element)) return false;
  return true;
}

bool ConversionCheck::keeps_path_drawing(const Element& path) const {
  if (_css.depends_on_anything()) return false;
  auto d = path.find_attribute("d");
  return d && !d->is_kept_as_written();
}

}  // namespace skivra
