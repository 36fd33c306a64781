/*
 * Turns tag and attribute names into objects of the matching class. Tags go through a table of
 * creation functions and attribute names through the type that get_attribute_type reports, each
 * with a general class as fallback, so an unknown name still yields an object.
 */
#include <functional>
#include <map>

#include "model/attribute_color.h"
#include "model/attribute_enum.h"
#include "model/attribute_href.h"
#include "model/attribute_id.h"
#include "model/attribute_list.h"
#include "model/attribute_numeric.h"
#include "model/attribute_pathdata.h"
#include "model/attribute_transform_list.h"
#include "model/db.h"
#include "model/element_circle.h"
#include "model/element_ellipse.h"
#include "model/element_g.h"
#include "model/element_line.h"
#include "model/element_linear_gradient.h"
#include "model/element_path.h"
#include "model/element_polygon.h"
#include "model/element_polyline.h"
#include "model/element_radial_gradient.h"
#include "model/element_rect.h"
#include "model/element_stop.h"
#include "model/element_svg.h"
#include "model/element_unrecognized.h"
#include "model/element_use.h"

namespace skivra {

namespace {
// Each instantiation has the same signature, returning the base pointer, so all of them fit the
// one function pointer type of the table in DB::element.
template <typename T>
std::shared_ptr<Element> make() {
  return std::make_shared<T>();
}
}  // namespace

// The new element has no parent yet; Element::insert_child gives it its place in a tree.
std::shared_ptr<Element> DB::element(std::string_view tag) {
  using Factory = std::shared_ptr<Element> (*)();
  static const std::map<std::string, Factory, std::less<>> factories{
      {"svg", make<ElementSVG>},
      {"g", make<ElementG>},
      {"circle", make<ElementCircle>},
      {"ellipse", make<ElementEllipse>},
      {"rect", make<ElementRect>},
      {"path", make<ElementPath>},
      {"line", make<ElementLine>},
      {"polyline", make<ElementPolyline>},
      {"polygon", make<ElementPolygon>},
      {"stop", make<ElementStop>},
      {"linearGradient", make<ElementLinearGradient>},
      {"radialGradient", make<ElementRadialGradient>},
      {"use", make<ElementUse>},
  };
  auto it = factories.find(tag);
  if (it != factories.end()) return it->second();
  // The tag is passed on because this class stands for many tags and has to remember which one it
  // was.
  return std::make_shared<ElementUnrecognized>(std::string(tag));
}

// user_setup runs before the element is in a tree, so it cannot draw on a parent or an enclosing
// svg.
std::shared_ptr<Element> DB::element_with_setup(std::string_view tag, const std::vector<double>& what) {
  auto e = element(tag);
  e->user_setup(what);
  return e;
}

// The class made for a type here must stay the one that Element's typed getters and setters
// expect: they cast by the same type without a run-time check, so a mismatched case would be
// undefined behaviour there.
std::shared_ptr<Attribute> DB::attribute(std::string_view name, std::string_view value) {
  std::string n(name);
  switch (get_attribute_type(name)) {
    case AttributeType::NUMERIC: return make_attribute<AttributeNumeric>(n, value);
    case AttributeType::COLOR: return make_attribute<AttributeColor>(n, value);
    case AttributeType::LIST: return make_attribute<AttributeList>(n, value);
    case AttributeType::PATHDATA: return make_attribute<AttributePathdata>(n, value);
    case AttributeType::ENUM: return make_attribute<AttributeEnum>(n, value);
    case AttributeType::TRANSFORM_LIST: return make_attribute<AttributeTransformList>(n, value);
    case AttributeType::ID: return make_attribute<AttributeID>(n, value);
    case AttributeType::HREF: return make_attribute<AttributeHref>(n, value);
    // Takes UNKNOWN names, such as "xmlns", which are held as plain text by the base class.
    default: return make_attribute<Attribute>(n, value);
  }
}

// A null element is allowed and counts as no gradient.
bool DB::is_element_gradient(const Element* element) {
  return element && (element->name() == "linearGradient" || element->name() == "radialGradient");
}

}  // namespace skivra
