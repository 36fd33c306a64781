#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/math_types.h"
#include "canvas/handle.h"

namespace skivra {

class Element;

// The handles of a document in one vector, each element's handles side by side, and one entry
// per element with its transform. A change of one element reads only that element's handles
// (and those of the shapes inside it) again; the whole list is built only anew.
class HandleList {
public:
  struct Owner {
    std::shared_ptr<Element> element;
    PreciseTransform precise_transform = IDENTITY_PRECISE;
    Transform2D transform;
    // The element's handles: [begin, end) of the list.
    std::uint32_t begin = 0, end = 0;
    // Found at a valid place in the tree by the last rebuild (the overlay draws its outline).
    bool valid = false;
  };

  void clear();
  // The handles of every valid shape below the root, in document order.
  void rebuild(const Element& root);
  // The element's own attributes changed. A path, polygon or polyline gets its handles anew at
  // the end of the list, even where it had none (a shape at an invalid place); the handles of
  // other kinds keep their place. The element's handles and those of the shapes inside it read
  // their positions and transforms again; nothing else is touched. The entries read again are
  // added to `touched`, by index (an element new to the list gets the next index). Returns
  // whether handles were made anew.
  bool element_changed(const std::shared_ptr<Element>& element, std::vector<std::uint32_t>& touched);
  // Whether an element of its kind has handles (maybe none at the moment: a path without data).
  static bool has_handles(const Element& element);
  // Whether the element's handles are made anew on every change of it.
  static bool regenerates(const Element& element);
  // Appends the handles an element of its kind has, unsynced.
  static void append_handles_of(const Element& element, std::uint32_t owner, std::vector<Handle>& out);

  size_t size() const { return _handles.size(); }
  bool empty() const { return _handles.empty(); }
  const Handle& operator[](size_t i) const { return _handles[i]; }
  Handle& operator[](size_t i) { return _handles[i]; }
  const Handle& back() const { return _handles.back(); }
  std::vector<Handle>::const_iterator begin() const { return _handles.begin(); }
  std::vector<Handle>::const_iterator end() const { return _handles.end(); }

  const std::vector<Owner>& owners() const { return _owners; }
  const Owner& owner(const Handle& h) const { return _owners[h.owner]; }
  const Element& element_of(const Handle& h) const { return *_owners[h.owner].element; }
  // Adds the entries of the element and of the shapes inside it, by index.
  void owners_in(const Element& element, std::vector<std::uint32_t>& out) const;
  // The element's entry, or null when it has none.
  const Owner* owner_of(const Element& element) const;
  std::span<const Handle> handles_of(const Owner& owner) const {
    return {_handles.data() + owner.begin, owner.end - owner.begin};
  }
  // The handle's position in the root's canvas (viewBox) units.
  Vec2 canvas_pos(const Handle& h) const { return owner(h).transform.apply(h.pos); }
  // A copy that outlives rebuilds of the list.
  HeldHandle hold(const Handle& h) const { return {_owners[h.owner].element, h}; }

private:
  std::uint32_t _add_owner(const std::shared_ptr<Element>& element);
  void _regenerate(const std::shared_ptr<Element>& element);
  void _sync(Owner& owner);

  std::vector<Handle> _handles;
  std::vector<Owner> _owners;
  std::unordered_map<const Element*, std::uint32_t> _owner_of;
};

}  // namespace skivra
