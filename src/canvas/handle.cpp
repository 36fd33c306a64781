/*
 * Carries coordinates between a handle record and the attributes of its element, in both
 * directions. Reading is one switch on the kind, shared by the single and the batch sync, and ends
 * by deriving the float position from the double one. Writing first reads the current position,
 * compares the target with it, stores the change and reads back, so the record shows what the
 * element holds rather than what was asked for. Commands and points are checked against the
 * present data before they are indexed, because a record may outlive the point it names.
 */
#include "canvas/handle.h"

#include <cmath>
#include <string_view>

#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"

namespace skivra {

namespace {
AttributePathdata* pathdata_of(const Element& element) {
  return dynamic_cast<AttributePathdata*>(element.find_attribute(Handle::pathdata_name).get());
}
AttributeList* points_of(const Element& element) {
  return dynamic_cast<AttributeList*>(element.find_attribute(Handle::points_name).get());
}
bool finite(DVec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool valid_command(const AttributePathdata* data, int idx) {
  return data && idx >= 0 && idx < data->get_command_count();
}
bool valid_point(const AttributeList* points, int idx) {
  // Two numbers make a point, so an odd one at the end belongs to none: five numbers give the
  // indices 0 and 1.
  return points && idx >= 0 && static_cast<size_t>(idx) < points->get_list_size() / 2;
}

// A coordinate the command lacks, such as y in a horizontal line, stays at the command's start. A
// relative one is an offset from there: start_x 10 and a stored 5 give 15.
DVec2 path_point(const PathCommand& c, PathCommand::Field xf, PathCommand::Field yf) {
  const bool rel = c.is_relative();
  return {c.has_field(xf) ? c.get_field(xf) + (rel ? c.start_x : 0.0) : c.start_x,
          c.has_field(yf) ? c.get_field(yf) + (rel ? c.start_y : 0.0) : c.start_y};
}

// The position read from the element, its path data or points given (null when it has none).
void read_pos(Handle& h, const Element& e, const AttributePathdata* data, const AttributeList* points) {
  using K = Handle::Kind;
  switch (h.kind) {
    case K::XY: h.precise_pos = {e.get_attribute_num(h.x_name), e.get_attribute_num(h.y_name)}; break;
    case K::DELTA: {
      const double x = e.get_attribute_num(h.x_name), y = e.get_attribute_num(h.y_name);
      const double d = e.get_attribute_num(h.d_name);
      h.precise_pos = h.horizontal ? DVec2{x + d, y} : DVec2{x, y + d};
      break;
    }
    case K::PATH:
      if (!valid_command(data, h.inner_index)) return;
      h.precise_pos = path_point(data->get_commands()[h.inner_index], h.x_field, h.y_field);
      break;
    case K::POLY: {
      if (!valid_point(points, h.inner_index)) return;
      const size_t i = static_cast<size_t>(h.inner_index) * 2;
      h.precise_pos = {points->get_list()[i], points->get_list()[i + 1]};
      break;
    }
  }
  h.pos = {static_cast<float>(h.precise_pos.x), static_cast<float>(h.precise_pos.y)};
}
}  // namespace

void Handle::sync(const Element& e) {
  read_pos(*this, e, kind == Kind::PATH ? pathdata_of(e) : nullptr, kind == Kind::POLY ? points_of(e) : nullptr);
}

void Handle::sync_all(std::span<Handle> handles, const Element& e) {
  // The path data or points looked up once for all of them.
  const AttributePathdata* data = pathdata_of(e);
  const AttributeList* points = points_of(e);
  for (Handle& h : handles) read_pos(h, e, data, points);
}

void Handle::write(Element& e, DVec2 new_pos) {
  sync(e);
  switch (kind) {
    case Kind::XY:
      if (!finite(new_pos) || new_pos == precise_pos) return;
      e.set_attribute(x_name, new_pos.x);
      e.set_attribute(y_name, new_pos.y);
      break;
    case Kind::DELTA: {
      const double x = e.get_attribute_num(x_name), y = e.get_attribute_num(y_name);
      // The coordinate across the axis is pinned to the anchor's, so a drag purely sideways ends
      // up equal to the current position and writes nothing.
      if (horizontal)
        new_pos.y = y;
      else
        new_pos.x = x;
      if (!finite(new_pos) || new_pos == precise_pos) return;
      // The length is the distance from the anchor, never negative: with cx 50, a drag to x 20
      // stores r 30, and the closing sync puts the handle at 80.
      e.set_attribute(d_name, horizontal ? std::abs(new_pos.x - x) : std::abs(new_pos.y - y));
      break;
    }
    case Kind::PATH: {
      AttributePathdata* data = pathdata_of(e);
      if (!finite(new_pos) || new_pos == precise_pos || !valid_command(data, inner_index)) return;
      PathCommand& c = data->edit_commands()[inner_index];
      if (c.is_relative()) new_pos = new_pos - c.get_start();
      // The subtraction can overflow to infinity even for two finite numbers, so the offset is
      // checked again before it is stored.
      if (!finite(new_pos)) return;
      bool changed = false;
      for (auto [field, value] : {std::pair{x_field, new_pos.x}, std::pair{y_field, new_pos.y}}) {
        // A field the command does not have is skipped, so a horizontal line takes x from the drag
        // and ignores y.
        if (!c.has_field(field) || c.get_field(field) == value) continue;
        c.set_field(field, value);
        changed = true;
      }
      // Both coordinates in one rewrite of the path data.
      if (changed) data->sync_after_command_change(inner_index);
      break;
    }
    case Kind::POLY: {
      AttributeList* points = points_of(e);
      if (!finite(new_pos) || new_pos == precise_pos || !valid_point(points, inner_index)) return;
      std::vector<double> list = points->get_list();
      const size_t i = static_cast<size_t>(inner_index) * 2;
      list[i] = new_pos.x;
      list[i + 1] = new_pos.y;
      points->set_list(list);
      break;
    }
  }
  sync(e);
}

bool Handle::same_point(const Handle& o) const {
  if (kind != o.kind || inner_index != o.inner_index) return false;
  switch (kind) {
    // Names are compared as text, since equal literals need not share an address.
    case Kind::XY: return std::string_view(x_name) == o.x_name && std::string_view(y_name) == o.y_name;
    case Kind::DELTA: return std::string_view(d_name) == o.d_name;
    case Kind::PATH: return x_field == o.x_field && y_field == o.y_field;
    case Kind::POLY: return true;
  }
  return false;
}

}  // namespace skivra
