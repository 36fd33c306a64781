/*
 * Keeps the handles in one flat vector, with an entry per element that records its range and
 * transform, and a lookup of entries by element address. A rebuild walks the tree, opens an entry,
 * appends the element's handles, closes the range, and syncs the entries once the vector is
 * complete. After a single change, shapes whose handle count depends on their data get their range
 * remade at the end of the vector, while others are only read again. Entry indices stay fixed
 * until the next rebuild or clear, but a handle's place in the vector can shift whenever a range
 * is remade.
 */
#include "canvas/handle_list.h"

#include <string_view>

#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"

namespace skivra {

namespace {
using F = PathCommand::Field;

Handle xy(std::uint32_t owner, const char* x, const char* y) {
  Handle h;
  h.kind = Handle::Kind::XY;
  h.owner = owner;
  h.x_name = x;
  h.y_name = y;
  return h;
}

Handle delta(std::uint32_t owner, const char* x, const char* y, const char* d, bool horizontal) {
  Handle h = xy(owner, x, y);
  h.kind = Handle::Kind::DELTA;
  h.display_mode = Handle::Display::SMALL;
  h.d_name = d;
  h.horizontal = horizontal;
  return h;
}

Handle path(std::uint32_t owner, int command, F x, F y, Handle::Display display) {
  Handle h;
  h.kind = Handle::Kind::PATH;
  h.owner = owner;
  h.inner_index = command;
  h.x_field = x;
  h.y_field = y;
  h.display_mode = display;
  return h;
}
}  // namespace

void HandleList::clear() {
  _handles.clear();
  _owners.clear();
  _owner_of.clear();
}

// The tags here have to match the branches of append_handles_of: rebuild skips an element whose
// tag is missing here, and a tag listed only here would get an entry with an empty range.
bool HandleList::has_handles(const Element& e) {
  static constexpr std::string_view TAGS[] = {"circle", "ellipse", "rect", "line", "use", "polygon", "polyline", "path"};
  const std::string& tag = e.name();
  for (std::string_view t : TAGS)
    if (tag == t) return true;
  return false;
}

// For these tags the number of handles follows from the data, so reading positions again is not
// enough. For the others the tag alone fixes the set.
bool HandleList::regenerates(const Element& e) {
  const std::string& tag = e.name();
  return tag == "path" || tag == "polygon" || tag == "polyline";
}

void HandleList::append_handles_of(const Element& e, std::uint32_t owner, std::vector<Handle>& out) {
  const std::string& tag = e.name();
  if (tag == "circle") {
    out.push_back(xy(owner, "cx", "cy"));
    out.push_back(delta(owner, "cx", "cy", "r", true));
  } else if (tag == "ellipse") {
    out.push_back(xy(owner, "cx", "cy"));
    out.push_back(delta(owner, "cx", "cy", "rx", true));
    out.push_back(delta(owner, "cx", "cy", "ry", false));
  } else if (tag == "rect") {
    out.push_back(xy(owner, "x", "y"));
    out.push_back(delta(owner, "x", "y", "width", true));
    out.push_back(delta(owner, "x", "y", "height", false));
  } else if (tag == "line") {
    out.push_back(xy(owner, "x1", "y1"));
    out.push_back(xy(owner, "x2", "y2"));
  } else if (tag == "use") {
    out.push_back(xy(owner, "x", "y"));
  } else if (tag == "polygon" || tag == "polyline") {
    const auto* points = dynamic_cast<const AttributeList*>(e.find_attribute(Handle::points_name).get());
    const int count = points ? static_cast<int>(points->get_list_size() / 2) : 0;
    for (int i = 0; i < count; ++i) {
      Handle h;
      h.kind = Handle::Kind::POLY;
      h.owner = owner;
      h.inner_index = i;
      out.push_back(h);
    }
  } else if (tag == "path") {
    const auto* data = dynamic_cast<const AttributePathdata*>(e.find_attribute(Handle::pathdata_name).get());
    if (!data) return;
    // Last command first, so that of coinciding points the later command's is found first.
    const auto& commands = data->get_commands();
    for (int i = static_cast<int>(commands.size()) - 1; i >= 0; --i) {
      const char kind = commands[i].get_kind();
      // A closing command has no point of its own to drag. For the commands M, C, Z the loop skips
      // index 2, adds two control points and the end point for 1, then one point for 0: four
      // handles.
      if (kind == 'Z') continue;
      if (kind == 'C' || kind == 'Q') out.push_back(path(owner, i, F::X1, F::Y1, Handle::Display::SMALL));
      if (kind == 'C' || kind == 'S') out.push_back(path(owner, i, F::X2, F::Y2, Handle::Display::SMALL));
      out.push_back(path(owner, i, F::X, F::Y, Handle::Display::BIG));
    }
  }
}

// The pointer leads into the vector of entries and holds only until an entry is added or the list
// is cleared.
const HandleList::Owner* HandleList::owner_of(const Element& e) const {
  auto it = _owner_of.find(&e);
  return it == _owner_of.end() ? nullptr : &_owners[it->second];
}

// The range starts empty at the end of the handles; the caller appends and then moves `end`. The
// entry's shared pointer keeps the element alive, so no other element can take over the address
// used as key.
std::uint32_t HandleList::_add_owner(const std::shared_ptr<Element>& e) {
  const auto idx = static_cast<std::uint32_t>(_owners.size());
  Owner& o = _owners.emplace_back();
  o.element = e;
  o.begin = o.end = static_cast<std::uint32_t>(_handles.size());
  _owner_of.emplace(e.get(), idx);
  return idx;
}

void HandleList::_sync(Owner& o) {
  o.precise_transform = o.element->get_precise_transform();
  o.transform = Transform2D::from_precise(o.precise_transform);
  Handle::sync_all({_handles.data() + o.begin, o.end - o.begin}, *o.element);
}

void HandleList::rebuild(const Element& root) {
  clear();
  for (const auto& e : root.get_all_valid_element_descendants()) {
    if (!has_handles(*e)) continue;
    const std::uint32_t idx = _add_owner(e);
    append_handles_of(*e, idx, _handles);
    _owners[idx].end = static_cast<std::uint32_t>(_handles.size());
    _owners[idx].valid = true;
  }
  for (Owner& o : _owners) _sync(o);
}

void HandleList::_regenerate(const std::shared_ptr<Element>& e) {
  auto it = _owner_of.find(e.get());
  const std::uint32_t idx = it == _owner_of.end() ? _add_owner(e) : it->second;
  Owner& o = _owners[idx];
  const auto last = static_cast<std::uint32_t>(_handles.size());
  if (o.end != last) {
    // To the end of the list, the others closing up behind.
    const std::uint32_t n = o.end - o.begin;
    _handles.erase(_handles.begin() + o.begin, _handles.begin() + o.end);
    // With ranges A [0, 3), B [3, 5) and C [5, 9), remaking B erases two handles, C becomes [3, 7)
    // and B restarts empty at 7. Entries keep their index, so the owner numbers inside the moved
    // handles stay right.
    for (Owner& other : _owners) {
      if (other.begin < o.end) continue;
      other.begin -= n;
      other.end -= n;
    }
    o.begin = o.end = last - n;
  } else {
    // A new entry comes this way too: its empty range already lies at the end, so nothing is cut.
    _handles.resize(o.begin);
    o.end = o.begin;
  }
  append_handles_of(*e, idx, _handles);
  o.end = static_cast<std::uint32_t>(_handles.size());
  _sync(o);
}

void HandleList::owners_in(const Element& e, std::vector<std::uint32_t>& out) const {
  auto it = _owner_of.find(&e);
  if (it != _owner_of.end()) out.push_back(it->second);
  // The descent also passes through elements without an entry, such as groups, so a changed group
  // reaches the shapes in it.
  for (const auto& child : e.children())
    if (child->is_element()) owners_in(static_cast<const Element&>(*child), out);
}

bool HandleList::element_changed(const std::shared_ptr<Element>& e, std::vector<std::uint32_t>& touched) {
  const bool regenerated = regenerates(*e);
  if (regenerated) _regenerate(e);
  const size_t first = touched.size();
  owners_in(*e, touched);
  for (size_t i = first; i < touched.size(); ++i) {
    Owner& o = _owners[touched[i]];
    // _regenerate has already synced the element itself, which still counts as touched.
    if (!regenerated || o.element != e) _sync(o);
  }
  return regenerated;
}

}  // namespace skivra
