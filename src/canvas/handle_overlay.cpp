/*
 * Turns the handle list, the root's canvas transform and the selection into items to draw, one
 * part per list entry under the same index. A whole build remakes the parts; an update adds parts
 * for new entries, remakes the ones named and compares each with its former state to find the area
 * that changed. Since a rebuilt list numbers its entries anew, it needs a whole build here before
 * the next update. Indices of remade parts gather over successive updates until a whole build or a
 * clear, while the change extents describe the latest update only.
 */
#include "canvas/handle_overlay.h"

#include <algorithm>
#include <cmath>

#include "canvas/element_outline.h"
#include "canvas/handle_list.h"
#include "editor/selection_state.h"
#include "gui/frame/ui_scale.h"
#include "model/element_circle.h"
#include "model/element_ellipse.h"
#include "model/element_line.h"
#include "model/element_path.h"
#include "model/element_point_list.h"
#include "model/element_rect.h"
#include "model/element_root.h"

namespace skivra {

namespace {
std::uint8_t state_index(const SelectionState::ItemStates& s, int inner) {
  return static_cast<std::uint8_t>((s.hovered(inner) ? 1 : 0) + (s.selected(inner) ? 2 : 0));
}

bool bounding_box(const Element& e, Rect2& box) {
  if (auto* c = dynamic_cast<const ElementCircle*>(&e)) box = c->get_bounding_box();
  else if (auto* el = dynamic_cast<const ElementEllipse*>(&e)) box = el->get_bounding_box();
  else if (auto* r = dynamic_cast<const ElementRect*>(&e)) box = r->get_bounding_box();
  else if (auto* l = dynamic_cast<const ElementLine*>(&e)) box = l->get_bounding_box();
  else if (auto* p = dynamic_cast<const ElementPointList*>(&e)) box = p->get_bounding_box();
  else if (auto* pa = dynamic_cast<const ElementPath*>(&e)) box = pa->get_bounding_box();
  else return false;
  // A box that is flat along either axis is refused: 10 wide and 0 high gives false, and the shape
  // gets no selection box. `box` is overwritten all the same.
  return box.width > 0 && box.height > 0;
}

double x_scale(const Transform2D& t) { return std::hypot(t.a, t.b); }
double y_scale(const Transform2D& t) {
  const double s = std::hypot(t.c, t.d);
  return (t.a * t.d - t.b * t.c) < 0 ? -s : s;
}
}  // namespace

void HandleOverlay::Part::clear() {
  points.clear();
  pieces.clear();
  guides.clear();
  sprites.clear();
  // The corners in `box` stay as they were; has_box alone tells whether they count.
  has_box = false;
}

void HandleOverlay::clear() {
  _parts.clear();
  _changed.clear();
  _change_known = false;
}

void HandleOverlay::build(const ElementRoot& root, const SelectionState& selection, const HandleList& handles,
                          double zoom) {
  ++build_count;
  ++whole_build_count;
  _changed.clear();
  _change_known = false;
  // Parts that remain keep their buffers, which _build_part empties and fills again without giving
  // up the capacity.
  _parts.resize(handles.owners().size());
  for (std::uint32_t i = 0; i < _parts.size(); ++i) _build_part(i, root, selection, handles, zoom);
}

void HandleOverlay::update(std::span<const std::uint32_t> owners, const ElementRoot& root,
                           const SelectionState& selection, const HandleList& handles, double zoom) {
  ++build_count;
  _change.clear();
  _change_known = true;
  const size_t before = _changed.size();
  if (_parts.size() < handles.owners().size()) {
    const auto first_new = static_cast<std::uint32_t>(_parts.size());
    _parts.resize(handles.owners().size());
    // A new part has no former state to compare with, so all that it draws counts as changed.
    for (std::uint32_t i = first_new; i < _parts.size(); ++i) {
      _build_part(i, root, selection, handles, zoom);
      _note_whole(_parts[i]);
      _changed.push_back(i);
    }
  }
  for (std::uint32_t i : owners) {
    if (i >= _parts.size()) continue;
    // The part is built into the storage of the previous one's copy, which keeps what it was.
    std::swap(_previous, _parts[i]);
    _build_part(i, root, selection, handles, zoom);
    // An index given twice is built twice, but the second round compares two equal parts and adds
    // nothing to the extents, and the duplicate drops out of `_changed` below.
    _note_change(_previous, _parts[i]);
    _changed.push_back(i);
  }
  // With no index added, the list is still sorted and free of duplicates from the last time.
  if (_changed.size() == before) return;
  std::sort(_changed.begin(), _changed.end());
  _changed.erase(std::unique(_changed.begin(), _changed.end()), _changed.end());
}

void HandleOverlay::_build_part(std::uint32_t index, const ElementRoot& root, const SelectionState& selection,
                                const HandleList& handles, double zoom) {
  ++part_build_count;
  Part& part = _parts[index];
  part.clear();
  const HandleList::Owner& owner = handles.owners()[index];
  const Element& element = *owner.element;
  const Transform2D& canvas = root.canvas_transform();
  const Transform2D& t = owner.transform;
  const SelectionState::ItemStates states(selection, element.xid);
  for (const Handle& h : handles.handles_of(owner))
    part.sprites.push_back({canvas.apply(t.apply(h.pos)), h.display_mode, state_index(states, h.inner_index)});
  // The sprites are already in place here, so an element without a valid place in the tree still
  // shows its handles, only without outline, guides and box.
  if (!owner.valid || !ElementOutline::is_drawn_shape(element)) return;
  ElementOutline& outline = _scratch;
  outline.build(element);
  const std::uint8_t whole = state_index(states, -1);
  // The owner's transform leads from element space to the root's canvas units and has to come
  // first; the canvas transform then leads to world units.
  auto world = [&](Vec2 p) { return canvas.apply(t.apply(p)); };
  part.points.reserve(outline.points.size());
  // Points are mapped one for one in the same order, so the begin and end of the outline's pieces
  // carry over unchanged.
  for (Vec2 p : outline.points) part.points.push_back(world(p));
  for (const ElementOutline::Piece& piece : outline.pieces) {
    const std::uint8_t s = piece.inner_index < 0 ? whole : state_index(states, piece.inner_index);
    part.pieces.push_back({s, piece.begin, piece.end});
  }
  for (const ElementOutline::Guide& guide : outline.guides) {
    const std::uint8_t s = guide.inner_index < 0 ? whole : state_index(states, guide.inner_index);
    part.guides.push_back({s, world(guide.from), world(guide.to)});
  }
  // A box around a shape selected as a whole (also through an enclosing group).
  Rect2 box;
  if (!states.selected(-1) || !bounding_box(element, box)) return;
  // The root's fit may scale its axes apart ("none").
  const double g = ui(SELECTION_BOX_GROW) / zoom;
  // The margin is added in element space, before both transforms, so the scales are divided out
  // first. Along x, a g of 2 with a canvas scale of 1 and an element scale of 4 gives a gx of 0.5.
  const double gx = g / x_scale(canvas) / x_scale(t), gy = g / y_scale(canvas) / y_scale(t);
  const float x0 = static_cast<float>(box.x - gx), x1 = static_cast<float>(box.x + box.width + gx);
  const float y0 = static_cast<float>(box.y - gy), y1 = static_cast<float>(box.y + box.height + gy);
  part.has_box = true;
  // Each corner is transformed by itself, so the box turns and slants with the shape instead of
  // staying upright.
  part.box = {world({x0, y0}), world({x1, y0}), world({x1, y1}), world({x0, y1})};
}

void HandleOverlay::_note_whole(const Part& part) {
  _change.lines.add(part.points);
  for (const Guide& guide : part.guides) {
    _change.lines.add(guide.from);
    _change.lines.add(guide.to);
  }
  for (const Sprite& sprite : part.sprites) _change.sprites.add(sprite.world);
  if (part.has_box) _change.lines.add(part.box);
}

void HandleOverlay::_note_change(const Part& before, const Part& after) {
  Extent& lines = _change.lines;
  // Items are paired by their position in the part. One inserted in the middle can make those
  // after it differ as well, which widens the extent but misses nothing.
  for (size_t i = 0; i < std::max(before.pieces.size(), after.pieces.size()); ++i) {
    const Piece* a = i < before.pieces.size() ? &before.pieces[i] : nullptr;
    const Piece* b = i < after.pieces.size() ? &after.pieces[i] : nullptr;
    if (a && b && a->state == b->state) {
      // The points are compared, not the offsets: when an earlier piece grows from 10 to 12
      // points, a later one moves from 30 to 32 yet draws the same and is skipped.
      const auto pa = before.outline(*a), pb = after.outline(*b);
      if (std::equal(pa.begin(), pa.end(), pb.begin(), pb.end())) continue;
    }
    // Both versions are added, because the place a piece has left changes on the screen as much as
    // the one it now takes.
    if (a) lines.add(before.outline(*a));
    if (b) lines.add(after.outline(*b));
  }
  for (size_t i = 0; i < std::max(before.guides.size(), after.guides.size()); ++i) {
    const Guide* a = i < before.guides.size() ? &before.guides[i] : nullptr;
    const Guide* b = i < after.guides.size() ? &after.guides[i] : nullptr;
    if (a && b && a->state == b->state && a->from == b->from && a->to == b->to) continue;
    // One of the two is null where one part has more guides than the other.
    for (const Guide* g : {a, b}) {
      if (!g) continue;
      lines.add(g->from);
      lines.add(g->to);
    }
  }
  for (size_t i = 0; i < std::max(before.sprites.size(), after.sprites.size()); ++i) {
    const Sprite* a = i < before.sprites.size() ? &before.sprites[i] : nullptr;
    const Sprite* b = i < after.sprites.size() ? &after.sprites[i] : nullptr;
    if (a && b && a->state == b->state && a->display == b->display && a->world == b->world) continue;
    for (const Sprite* sprite : {a, b})
      if (sprite) _change.sprites.add(sprite->world);
  }
  // Corners are compared only when both parts have a box, since one without may hold the corners
  // of an earlier build.
  if (before.has_box == after.has_box && (!after.has_box || before.box == after.box)) return;
  for (const Part* part : {&before, &after})
    if (part->has_box) lines.add(part->box);
}

HandleOverlay::Group HandleOverlay::group(int state) const {
  Group g;
  for (const Part& part : _parts) {
    for (const Piece& piece : part.pieces) {
      if (piece.state != state) continue;
      const auto points = part.outline(piece);
      g.outline_points.insert(g.outline_points.end(), points.begin(), points.end());
      // The running total is stored after each append: pieces of 4 and 3 points give the ends 4
      // and 7, so the second outline is [4, 7).
      g.outline_ends.push_back(static_cast<std::uint32_t>(g.outline_points.size()));
    }
    for (const Guide& guide : part.guides) {
      if (guide.state != state) continue;
      g.guides.push_back(guide.from);
      g.guides.push_back(guide.to);
    }
    for (const Sprite& sprite : part.sprites)
      if (sprite.state == state) g.sprites.push_back(sprite);
  }
  return g;
}

// The boxes come in part order, but parts without one leave no gap, so a position in the result is
// not the index of a list entry.
std::vector<HandleOverlay::Box> HandleOverlay::selection_boxes() const {
  std::vector<Box> out;
  for (const Part& part : _parts)
    if (part.has_box) out.push_back(part.box);
  return out;
}

bool HandleOverlay::has_selection_box() const {
  return std::any_of(_parts.begin(), _parts.end(), [](const Part& p) { return p.has_box; });
}

}  // namespace skivra
