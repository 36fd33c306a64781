/*
 * Works out the size of an svg element, its viewBox and the transform between viewBox and canvas.
 * update_cache() stores these in the element and runs again whenever a size attribute changes here
 * or on an ancestor. The viewport functions at the end serve nested svg elements: they compute on
 * demand from the enclosing svg, going outwards until a usable viewBox or the root's cached size
 * answers.
 */
#include "model/element_svg.h"

#include <cmath>

#include "model/attribute_numeric.h"
#include "model/preserve_aspect_ratio.h"
#include "model/utils_64_bit.h"

namespace skivra {

namespace {
// The attributes update_cache() reads; x and y only place the element and leave the cache as it
// is.
bool is_size_attribute(const std::string& name) {
  return name == "width" || name == "height" || name == "viewBox" || name == "preserveAspectRatio";
}
}  // namespace

const std::string& ElementSVG::name() const {
  static const std::string tag = "svg";
  return tag;
}

std::string ElementSVG::_get_own_default(std::string_view name) const {
  if (name == "x" || name == "y") return "0";
  return {};
}

void ElementSVG::_on_own_attribute_changed_early(const std::string& name) {
  if (is_size_attribute(name)) update_cache();
}

void ElementSVG::_on_ancestor_attribute_changed_early(const std::string& name) {
  if (is_size_attribute(name)) update_cache();
}

// Sets both precisions together so that they cannot drift apart.
void ElementSVG::set_canvas_precise_transform(const PreciseTransform& t) {
  _canvas_precise_transform = t;
  _canvas_transform = Transform2D::from_precise(t);
}

DVec2 ElementSVG::world_to_canvas_64_bit(DVec2 point) const {
  return Utils64Bit::transform_vector_mult(Utils64Bit::get_transform_affine_inverse(_canvas_precise_transform),
                                           point);
}

void ElementSVG::update_cache() {
  if (!is_root() && !get_svg()) return;  // outside a document
  bool has_w = has_attribute("width"), has_h = has_attribute("height"), has_vb = has_attribute("viewBox");
  // Too little is known for a mapping, so the canvas transform stays the identity and a missing
  // side counts as 0.
  if (!has_vb && !(has_w && has_h)) {
    width = has_w ? get_attribute_num("width") : 0;
    height = has_h ? get_attribute_num("height") : 0;
    // The reference length for percentages that are neither horizontal nor vertical; 100 by 100
    // gives 100.
    normalized_diagonal = std::hypot(width, height) / std::sqrt(2.0);
    viewbox = {};
    set_canvas_precise_transform(IDENTITY_PRECISE);
    return;
  }
  std::vector<double> vb = has_vb ? get_attribute_list("viewBox") : std::vector<double>{};
  const double nan = std::nan("");
  // NaN marks a missing viewBox number and spreads through the divisions below instead of passing
  // for a real size.
  double vb_w = vb.size() > 2 ? vb[2] : nan;
  double vb_h = vb.size() > 3 ? vb[3] : nan;
  if (has_w) {
    width = get_attribute_num("width");
    // The missing side follows the viewBox ratio: width 50 with a viewBox of 200 by 100 gives 25.
    height = has_h ? get_attribute_num("height") : width / vb_w * vb_h;
  } else if (has_h) {
    height = get_attribute_num("height");
    width = height / vb_h * vb_w;
  } else {
    width = vb_w;
    height = vb_h;
  }
  double vx, vy, vw, vh;
  if (vb.size() >= 4) {
    vx = vb[0], vy = vb[1], vw = vb[2], vh = vb[3];
  } else {
    // Without four viewBox numbers the user space is the element's own size, starting at the
    // origin.
    vx = 0, vy = 0, vw = get_attribute_num("width"), vh = get_attribute_num("height");
  }
  viewbox = {static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh)};
  const auto fit = PreserveAspectRatio::parse(get_attribute_value("preserveAspectRatio"));
  set_canvas_precise_transform(fit.viewbox_transform(vx, vy, vw, vh, width, height));
  // Infinite or NaN entries would spoil every point mapped through them, so the mapping is given
  // up.
  if (!_canvas_transform.is_finite()) set_canvas_precise_transform(IDENTITY_PRECISE);
  normalized_diagonal = std::hypot(width, height) / std::sqrt(2.0);
}

namespace {
// A length of a nested svg element: a percentage refers to `basis`; a missing or unreadable
// value is `fallback`.
double viewport_length(const Element& svg, std::string_view name, double basis, double fallback) {
  auto stored = std::dynamic_pointer_cast<AttributeNumeric>(svg.find_attribute(name));
  if (!stored) return fallback;
  const double number = stored->get_num();
  if (!std::isfinite(number)) return fallback;
  // A percentage is held as a fraction: 0.5 of a basis of 300 is 150.
  return stored->is_percentage() ? number * basis : number;
}
}  // namespace

bool ElementSVG::_get_usable_viewbox(double& vx, double& vy, double& vw, double& vh) const {
  if (!has_attribute("viewBox")) return false;
  const std::vector<double> vb = get_attribute_list("viewBox");
  // Written as negated tests so that NaN is refused too.
  if (vb.size() < 4 || !(vb[2] > 0) || !(vb[3] > 0)) return false;
  vx = vb[0], vy = vb[1], vw = vb[2], vh = vb[3];
  return std::isfinite(vx) && std::isfinite(vy) && std::isfinite(vw) && std::isfinite(vh);
}

DVec2 ElementSVG::_get_viewport_size() const {
  auto parent = get_svg();
  if (is_root() || !parent) return {width, height};
  const DVec2 basis = parent->get_user_viewport_size();
  // A missing width or height means the full extent of the enclosing viewport.
  return {viewport_length(*this, "width", basis.x, basis.x), viewport_length(*this, "height", basis.y, basis.y)};
}

DVec2 ElementSVG::get_user_viewport_size() const {
  double vx, vy, vw, vh;
  // Content is measured in viewBox units where there is a usable viewBox.
  if (_get_usable_viewbox(vx, vy, vw, vh)) return {vw, vh};
  return _get_viewport_size();
}

PreciseTransform ElementSVG::get_viewport_precise_transform() const {
  auto parent = get_svg();
  if (is_root() || !parent) return IDENTITY_PRECISE;
  const DVec2 basis = parent->get_user_viewport_size();
  const double x = viewport_length(*this, "x", basis.x, 0), y = viewport_length(*this, "y", basis.y, 0);
  const PreciseTransform place{1, 0, 0, 1, x, y};
  double vx, vy, vw, vh;
  if (!_get_usable_viewbox(vx, vy, vw, vh)) return place;
  const DVec2 size = _get_viewport_size();
  const auto fit = PreserveAspectRatio::parse(get_attribute_value("preserveAspectRatio"));
  const PreciseTransform content = fit.viewbox_transform(vx, vy, vw, vh, size.x, size.y);
  // A mapping that is not finite is left out, and the element keeps just its placement.
  for (double v : content)
    if (!std::isfinite(v)) return place;
  return Utils64Bit::transforms_mult(place, content);
}

}  // namespace skivra
