/*
 * Answers lookups about SVG tags and attribute names from constant tables, each built on the first
 * call that needs it and kept until the program ends. Most lookups scan a short list or search a
 * map, and a miss falls back to an empty list, UNKNOWN or a neutral enum value, so callers need no
 * error path. Several tables describe the same names from different sides: the tag list must agree
 * with the parent table, and the names typed ENUM with the keyword table. Names are compared
 * exactly, case included. Element uses these answers to inherit defaults, resolve percentages and
 * warn about misplaced children.
 */
#include "model/db.h"

#include <algorithm>
#include <map>

#include "model/basic_xnode.h"

namespace skivra {

namespace {
using Strings = std::vector<std::string>;

// One shared empty list lets the functions that return a reference answer for an unknown name
// without referring to a temporary.
const Strings& empty_strings() {
  static const Strings e;
  return e;
}

bool contains(const Strings& list, std::string_view s) { return std::find(list.begin(), list.end(), s) != list.end(); }

// Keyed by tag. std::less<> makes the map searchable with a string_view directly, without building
// a std::string for each lookup.
const std::map<std::string, Strings, std::less<>>& recognized_attributes() {
  static const std::map<std::string, Strings, std::less<>> table{
      {"svg", {"xmlns", "x", "y", "width", "height", "viewBox", "fill", "fill-opacity", "stroke", "stroke-opacity",
               "stroke-width", "stroke-linecap", "stroke-linejoin", "color"}},
      {"g", {"transform", "opacity", "fill", "fill-opacity", "stroke", "stroke-opacity", "stroke-width",
             "stroke-linecap", "stroke-linejoin"}},
      {"linearGradient", {"id", "gradientTransform", "gradientUnits", "spreadMethod", "x1", "y1", "x2", "y2"}},
      {"radialGradient", {"id", "gradientTransform", "gradientUnits", "spreadMethod", "cx", "cy", "r"}},
      {"circle", {"transform", "opacity", "fill", "fill-opacity", "stroke", "stroke-opacity", "stroke-width", "cx",
                  "cy", "r"}},
      {"ellipse", {"transform", "opacity", "fill", "fill-opacity", "stroke", "stroke-opacity", "stroke-width", "cx",
                   "cy", "rx", "ry"}},
      {"rect", {"transform", "opacity", "fill", "fill-opacity", "stroke", "stroke-opacity", "stroke-width",
                "stroke-linejoin", "x", "y", "width", "height", "rx", "ry"}},
      {"path", {"transform", "opacity", "fill", "fill-opacity", "stroke", "stroke-opacity", "stroke-width",
                "stroke-linecap", "stroke-linejoin", "d"}},
      {"line", {"transform", "opacity", "stroke", "stroke-opacity", "stroke-width", "stroke-linecap", "x1", "y1",
                "x2", "y2"}},
      {"polygon", {"transform", "opacity", "fill", "fill-opacity", "stroke", "stroke-opacity", "stroke-width",
                   "stroke-linejoin", "points"}},
      {"polyline", {"transform", "opacity", "fill", "fill-opacity", "stroke", "stroke-opacity", "stroke-width",
                    "stroke-linecap", "stroke-linejoin", "points"}},
      {"stop", {"offset", "stop-color", "stop-opacity"}},
      {"use", {"href", "transform", "x", "y"}},
  };
  return table;
}

// Shared by svg and g. "stop" is left out, so a stop placed straight into either is reported as
// misplaced.
const Strings& shape_and_container_children() {
  static const Strings s{"svg",     "path",    "circle", "ellipse",        "rect",           "line",
                         "polygon", "polyline", "g",     "linearGradient", "radialGradient", "use"};
  return s;
}

// Parents in catalogue order with their valid children.
const std::vector<std::pair<std::string, const Strings*>>& valid_children() {
  // Static because the table below stores a pointer to it, which has to stay valid as long as the
  // table does.
  static const Strings stop_only{"stop"};
  // A vector and not a map, since get_valid_parents hands its order on to the caller. Each
  // recognised tag needs a row here, even one with no valid children, because
  // is_child_element_valid treats a missing row as "nothing allowed".
  static const std::vector<std::pair<std::string, const Strings*>> table{
      {"svg", &shape_and_container_children()},
      {"g", &shape_and_container_children()},
      {"linearGradient", &stop_only},
      {"radialGradient", &stop_only},
      {"circle", &empty_strings()},
      {"ellipse", &empty_strings()},
      {"rect", &empty_strings()},
      {"path", &empty_strings()},
      {"line", &empty_strings()},
      {"polygon", &empty_strings()},
      {"polyline", &empty_strings()},
      {"stop", &empty_strings()},
      {"use", &empty_strings()},
  };
  return table;
}

// The type hangs on the name alone, whatever element carries it. DB::attribute picks the attribute
// class by this type and Element casts by it, so changing an entry changes both. A recognised name
// may be absent: "xmlns" comes out as UNKNOWN.
const std::map<std::string, AttributeType, std::less<>>& attribute_types() {
  using T = AttributeType;
  static const std::map<std::string, AttributeType, std::less<>> table{
      {"width", T::NUMERIC},        {"height", T::NUMERIC},         {"x", T::NUMERIC},
      {"y", T::NUMERIC},            {"x1", T::NUMERIC},             {"y1", T::NUMERIC},
      {"x2", T::NUMERIC},           {"y2", T::NUMERIC},             {"cx", T::NUMERIC},
      {"cy", T::NUMERIC},           {"r", T::NUMERIC},              {"rx", T::NUMERIC},
      {"ry", T::NUMERIC},           {"opacity", T::NUMERIC},        {"fill-opacity", T::NUMERIC},
      {"stroke-opacity", T::NUMERIC}, {"stroke-width", T::NUMERIC}, {"offset", T::NUMERIC},
      {"stop-opacity", T::NUMERIC}, {"fill", T::COLOR},             {"stroke", T::COLOR},
      {"color", T::COLOR},          {"stop-color", T::COLOR},       {"viewBox", T::LIST},
      {"points", T::LIST},          {"d", T::PATHDATA},             {"stroke-linecap", T::ENUM},
      {"stroke-linejoin", T::ENUM}, {"gradientUnits", T::ENUM},     {"spreadMethod", T::ENUM},
      {"transform", T::TRANSFORM_LIST}, {"gradientTransform", T::TRANSFORM_LIST}, {"id", T::ID},
      {"href", T::HREF},
  };
  return table;
}
}  // namespace

// Adding a tag here also calls for a row in valid_children and an entry in the factory table of
// DB::element; otherwise the tag counts as recognised but accepts no recognised child and is built
// as an unrecognised element.
const Strings& DB::recognized_elements() {
  static const Strings tags{"svg",     "g",        "circle",  "ellipse", "rect",           "path",          "line",
                            "polyline", "polygon", "stop",    "linearGradient", "radialGradient", "use"};
  return tags;
}

// These are the names whose default Element::get_default looks up in the ancestors; a name not
// listed gets the element's own default at once.
const Strings& DB::propagated_attributes() {
  static const Strings names{"fill",         "fill-opacity",   "stroke",          "stroke-opacity",
                             "stroke-width", "stroke-linecap", "stroke-linejoin", "color"};
  return names;
}

bool DB::is_propagated(std::string_view name) { return contains(propagated_attributes(), name); }

// An unknown tag yields the empty list, so is_attribute_recognized is false for each name on it.
const Strings& DB::get_recognized_attributes(std::string_view tag) {
  const auto& t = recognized_attributes();
  auto it = t.find(tag);
  return it == t.end() ? empty_strings() : it->second;
}

bool DB::is_element_recognized(std::string_view tag) { return contains(recognized_elements(), tag); }

bool DB::is_attribute_recognized(std::string_view tag, std::string_view name) {
  return contains(get_recognized_attributes(tag), name);
}

// Judges a pair only if both tags are recognised; with an unknown tag on either side the answer is
// true, so foreign content raises no complaint. For example, "stop" in "g" is false, while "foo"
// in "circle" is true.
bool DB::is_child_element_valid(std::string_view parent_tag, std::string_view child_tag) {
  if (!is_element_recognized(parent_tag) || !is_element_recognized(child_tag)) return true;
  for (const auto& [parent, children] : valid_children())
    if (parent == parent_tag) return contains(*children, child_tag);
  return false;
}

// Lists parents in table order: "stop" gives linearGradient, radialGradient. An unrecognised tag
// gives an empty list, which does not mean it is invalid everywhere, since is_child_element_valid
// accepts it under any parent.
Strings DB::get_valid_parents(std::string_view child_tag) {
  Strings out;
  if (!is_element_recognized(child_tag)) return out;
  for (const auto& [parent, children] : valid_children())
    if (contains(*children, child_tag)) out.push_back(parent);
  return out;
}

AttributeType DB::get_attribute_type(std::string_view name) {
  const auto& t = attribute_types();
  auto it = t.find(name);
  return it == t.end() ? AttributeType::UNKNOWN : it->second;
}

// The keys have to match the names typed ENUM in attribute_types.
const Strings& DB::attribute_enum_values(std::string_view name) {
  static const std::map<std::string, Strings, std::less<>> table{
      {"stroke-linecap", {"butt", "round", "square"}},
      {"stroke-linejoin", {"miter", "round", "bevel"}},
      {"gradientUnits", {"userSpaceOnUse", "objectBoundingBox"}},
      {"spreadMethod", {"pad", "reflect", "repeat"}},
  };
  auto it = table.find(name);
  return it == table.end() ? empty_strings() : it->second;
}

// Classifies only and does not clamp or test a value. For example, "r" is POSITIVE, "offset" is
// UNIT and "x", found in neither list, is ARBITRARY.
NumberRange DB::attribute_number_range(std::string_view name) {
  static const Strings positive{"width", "height", "r", "rx", "ry", "stroke-width"};
  static const Strings unit{"opacity", "fill-opacity", "stroke-opacity", "offset", "stop-opacity"};
  if (contains(positive, name)) return NumberRange::POSITIVE;
  if (contains(unit, name)) return NumberRange::UNIT;
  return NumberRange::ARBITRARY;
}

bool DB::attribute_color_url_allowed(std::string_view name) { return name == "fill" || name == "stroke"; }
bool DB::attribute_color_none_allowed(std::string_view name) { return name == "fill" || name == "stroke"; }
// Wider than the two tests above: "stop-color" may be currentColor, yet neither "none" nor a url.
// "color" is excluded, being the attribute that currentColor is resolved from.
bool DB::attribute_color_current_color_allowed(std::string_view name) {
  return name == "fill" || name == "stroke" || name == "stop-color";
}

// Picks the basis that Element::get_attribute_num multiplies a percentage by. Names on neither
// axis list, such as "offset" and the opacities, fall through to FRACTION, where 50% is simply
// 0.5.
PercentageHandling DB::get_attribute_default_percentage_handling(std::string_view name) {
  static const Strings horizontal{"width", "x", "rx", "x1", "x2", "cx"};
  static const Strings vertical{"height", "y", "ry", "y1", "y2", "cy"};
  if (contains(horizontal, name)) return PercentageHandling::HORIZONTAL;
  if (contains(vertical, name)) return PercentageHandling::VERTICAL;
  // These two lengths belong to neither axis, so they are measured against the normalized
  // diagonal.
  if (name == "r" || name == "stroke-width") return PercentageHandling::NORMALIZED;
  return PercentageHandling::FRACTION;
}

// A recognised tag serves as its own icon name, so a new tag needs an icon of the same name.
std::string DB::get_element_icon(std::string_view tag) {
  return is_element_recognized(tag) ? std::string(tag) : std::string("unrecognized");
}

std::string DB::get_xnode_icon(NodeType kind) {
  switch (kind) {
    case NodeType::COMMENT: return "xmlnodeComment";
    case NodeType::TEXT: return "xmlnodeText";
    case NodeType::CDATA: return "xmlnodeCDATA";
    default: return "unrecognized";
  }
}

}  // namespace skivra
