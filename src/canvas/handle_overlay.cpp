#include "canvas/handle_overlay.h"

#include <cmath>

#include "canvas/element_outline.h"
#include "editor/selection_state.h"
#include "model/element_circle.h"
#include "model/element_ellipse.h"
#include "model/element_line.h"
#include "model/element_path.h"
#include "model/element_point_list.h"
#include "model/element_rect.h"
#include "model/element_root.h"

namespace skivra {

namespace {
int state_index(const SelectionState& s, const XID& xid, int inner) {
  return (s.is_hovered(xid, inner, true) ? 1 : 0) + (s.is_selected(xid, inner, true) ? 2 : 0);
}

bool bounding_box(const Element& e, Rect2& box) {
  if (auto* c = dynamic_cast<const ElementCircle*>(&e)) box = c->get_bounding_box();
  else if (auto* el = dynamic_cast<const ElementEllipse*>(&e)) box = el->get_bounding_box();
  else if (auto* r = dynamic_cast<const ElementRect*>(&e)) box = r->get_bounding_box();
  else if (auto* l = dynamic_cast<const ElementLine*>(&e)) box = l->get_bounding_box();
  else if (auto* p = dynamic_cast<const ElementPointList*>(&e)) box = p->get_bounding_box();
  else if (auto* pa = dynamic_cast<const ElementPath*>(&e)) box = pa->get_bounding_box();
  else return false;
  return box.width > 0 && box.height > 0;
}

double x_scale(const Transform2D& t) { return std::hypot(t.a, t.b); }
double y_scale(const Transform2D& t) {
  const double s = std::hypot(t.c, t.d);
  return (t.a * t.d - t.b * t.c) < 0 ? -s : s;
}
}  // namespace

void HandleOverlay::clear() {
  for (Group& g : groups) g.clear();
  selection_boxes.clear();
}

void HandleOverlay::build(const ElementRoot& root, const SelectionState& selection,
                          const std::vector<std::shared_ptr<Handle>>& handles, double zoom) {
  clear();
  ++build_count;
  const Transform2D& canvas = root.canvas_transform();
  for (const auto& element : root.get_all_valid_element_descendants()) {
    if (!ElementOutline::is_drawn_shape(*element)) continue;
    const Transform2D t = element->get_transform();
    ElementOutline& outline = _scratch;
    outline.build(*element);
    const int whole = state_index(selection, element->xid, -1);
    auto world = [&](Vec2 p) { return canvas.apply(t.apply(p)); };
    for (const ElementOutline::Piece& piece : outline.pieces) {
      const int s = piece.inner_index < 0 ? whole : state_index(selection, element->xid, piece.inner_index);
      Group& group = groups[s];
      for (std::uint32_t i = piece.begin; i < piece.end; ++i) group.outline_points.push_back(world(outline.points[i]));
      group.outline_ends.push_back(static_cast<std::uint32_t>(group.outline_points.size()));
    }
    for (const ElementOutline::Guide& guide : outline.guides) {
      const int s = guide.inner_index < 0 ? whole : state_index(selection, element->xid, guide.inner_index);
      groups[s].guides.push_back(world(guide.from));
      groups[s].guides.push_back(world(guide.to));
    }
    // A box around a shape selected as a whole (also through an enclosing group).
    Rect2 box;
    if (!selection.is_selected(element->xid, -1, true) || !bounding_box(*element, box)) continue;
    // The root's fit may scale its axes apart ("none").
    const double g = SELECTION_BOX_GROW / zoom;
    const double gx = g / x_scale(canvas) / x_scale(t), gy = g / y_scale(canvas) / y_scale(t);
    const float x0 = static_cast<float>(box.x - gx), x1 = static_cast<float>(box.x + box.width + gx);
    const float y0 = static_cast<float>(box.y - gy), y1 = static_cast<float>(box.y + box.height + gy);
    selection_boxes.push_back({world({x0, y0}), world({x1, y0}), world({x1, y1}), world({x0, y1})});
  }
  for (const auto& h : handles) {
    const int s = state_index(selection, h->element->xid, h->inner_index());
    groups[s].sprites.push_back({canvas.apply(h->transform.apply(h->pos)), h->display_mode});
  }
}

}  // namespace skivra
