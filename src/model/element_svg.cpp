#include "model/element_svg.h"

#include <cmath>

#include "model/utils_64_bit.h"

namespace skivra {

namespace {
bool is_size_attribute(const std::string& name) {
  return name == "width" || name == "height" || name == "viewBox";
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
  if (!has_vb && !(has_w && has_h)) {
    width = has_w ? get_attribute_num("width") : 0;
    height = has_h ? get_attribute_num("height") : 0;
    normalized_diagonal = std::hypot(width, height) / std::sqrt(2.0);
    viewbox = {};
    set_canvas_precise_transform(IDENTITY_PRECISE);
    return;
  }
  std::vector<double> vb = has_vb ? get_attribute_list("viewBox") : std::vector<double>{};
  const double nan = std::nan("");
  double vb_w = vb.size() > 2 ? vb[2] : nan;
  double vb_h = vb.size() > 3 ? vb[3] : nan;
  if (has_w) {
    width = get_attribute_num("width");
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
    vx = 0, vy = 0, vw = get_attribute_num("width"), vh = get_attribute_num("height");
  }
  viewbox = {static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh)};
  double rw = width / vw, rh = height / vh;
  PreciseTransform t;
  if (rw < rh) {
    double s = rw;
    t = {s, 0, 0, s, -vx * s, -vy * s + (height - s * vh) / 2};
  } else {
    double s = rh;
    t = {s, 0, 0, s, -vx * s + (width - s * vw) / 2, -vy * s};
  }
  set_canvas_precise_transform(t);
  if (!_canvas_transform.is_finite()) set_canvas_precise_transform(IDENTITY_PRECISE);
  normalized_diagonal = std::hypot(width, height) / std::sqrt(2.0);
}

}  // namespace skivra
