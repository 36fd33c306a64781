#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "editor/selection_state.h"
#include "handles_fixture.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"

namespace skivra::testing {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(SKIVRA_FIXTURES) + "/svg/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

using ByElement = std::map<const Element*, std::vector<std::string>>;

// Each element's handles as text, with their canvas positions.
ByElement by_element(const HandleList& list) {
  ByElement out;
  for (const HandleList::Owner& owner : list.owners()) {
    auto& lines = out[owner.element.get()];
    for (const Handle& h : list.handles_of(owner)) {
      const Vec2 c = list.canvas_pos(h);
      lines.push_back(describe(h) + " at " + Utils::num_simple(c.x, 3) + " " + Utils::num_simple(c.y, 3));
    }
  }
  return out;
}

// One state's items of the overlay as text.
std::string describe(const HandleOverlay::Group& g) {
  std::ostringstream out;
  for (size_t i = 0; i < g.outline_count(); ++i) {
    out << "outline";
    for (Vec2 p : g.outline(i)) out << " " << p.x << "," << p.y;
    out << "\n";
  }
  for (Vec2 p : g.guides) out << "guide " << p.x << "," << p.y << "\n";
  for (const HandleOverlay::Sprite& s : g.sprites)
    out << "sprite " << s.world.x << "," << s.world.y << (s.display == Handle::Display::BIG ? "" : " s") << "\n";
  return out.str();
}

constexpr Vec2 UNREAD{-999, -999};

class HandlesIncrementalTest : public HandlesEnv {
protected:
  // The real file, at a zoom where its handles lie apart.
  void open_icon() { open_doc(fixture("icon_basic.svg"), 10.0); }

  // The xid of the nth element of a tag, in document order.
  XID xid_of(const std::string& tag, int nth = 0) {
    for (const auto& e : state->root_element->get_all_valid_element_descendants())
      if (e->name() == tag && nth-- == 0) return e->xid;
    ADD_FAILURE() << "no " << tag;
    return {};
  }
  ByElement rebuilt() {
    HandleList fresh;
    fresh.rebuild(*state->root_element);
    return by_element(fresh);
  }
  // Marks every handle as not read since.
  void mark_unread() {
    for (size_t i = 0; i < manager->handles.size(); ++i) {
      manager->handles[i].precise_pos = {UNREAD.x, UNREAD.y};
      manager->handles[i].pos = UNREAD;
    }
  }
  // Every state of the overlay equals a whole build of the same document.
  void expect_overlay_as_built_whole() {
    step();
    HandleOverlay whole;
    whole.build(*state->root_element, *state, manager->handles, manager->zoom());
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE(s);
      EXPECT_EQ(describe(manager->overlay.group(s)), describe(whole.group(s)));
    }
    EXPECT_EQ(manager->overlay.selection_boxes().size(), whole.selection_boxes().size());
  }
};

struct ChangeCase {
  const char* name;
  const char* tag;
  const char* attribute;
  const char* value;
  // The shapes whose handles follow the change, as tag and index.
  std::vector<std::pair<const char*, int>> following;
};

TEST_F(HandlesIncrementalTest, AChangeOfOneElementReadsOnlyItsHandlesAndTheyMatchARebuild) {
  const std::vector<ChangeCase> cases = {
      {"radius", "circle", "r", "3", {{"circle", 0}}},
      {"line end", "line", "x2", "2", {{"line", 0}}},
      {"path data, one command fewer", "path", "d", "M14 2H6a2 2 0 0 0-2 2v16h12V8z", {{"path", 0}}},
      {"polyline point added", "polyline", "points", "14 2 14 8 20 8 22 10", {{"polyline", 0}}},
      {"fill of a path", "path", "fill", "red", {{"path", 0}}},
      {"group transform", "g", "transform", "rotate(30) translate(1 2)", {{"circle", 0}, {"rect", 0}}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    open_icon();
    std::set<const Element*> following;
    for (auto [tag, nth] : c.following) following.insert(element(xid_of(tag, nth)).get());
    mark_unread();
    element(xid_of(c.tag))->set_attribute(c.attribute, c.value);
    const ByElement now = by_element(manager->handles);
    const ByElement whole = rebuilt();
    ASSERT_EQ(now.size(), whole.size());
    for (const HandleList::Owner& owner : manager->handles.owners()) {
      const Element* e = owner.element.get();
      if (following.contains(e)) {
        EXPECT_EQ(now.at(e), whole.at(e)) << e->name();
        continue;
      }
      for (const Handle& h : manager->handles.handles_of(owner)) EXPECT_EQ(h.pos, UNREAD) << e->name();
    }
    close();
  }
}

TEST_F(HandlesIncrementalTest, AChangedPathGetsItsHandlesAtTheEndOnceAndThenInPlace) {
  open_icon();
  const XID path = xid_of("path");
  element(path)->set_attribute("d", "M1 1 L2 2");
  ASSERT_EQ(manager->handles.size() >= 2, true);
  EXPECT_EQ(&manager->handles.element_of(manager->handles.back()), element(path).get());
  const auto* owner = manager->handles.owner_of(*element(path));
  ASSERT_TRUE(owner);
  const std::uint32_t begin = owner->begin;
  element(path)->set_attribute("d", "M1 1 L3 3 L4 4");
  EXPECT_EQ(manager->handles.owner_of(*element(path))->begin, begin);
  EXPECT_EQ(manager->handles.size(), begin + 3u);
  // The others closed up in order and still match a rebuild.
  EXPECT_EQ(by_element(manager->handles), rebuilt());
}

TEST_F(HandlesIncrementalTest, AStructuralChangeRebuildsTheListAndTheWholeOverlay) {
  open_icon();
  auto root = state->root_element;
  const auto wholes = manager->overlay.whole_build_count;
  // An element inserted first moves every xid; a change in the same frame names the new ones.
  root->add_xnode(DB::element_with_setup("circle", {5, 5}), {0});
  element(xid_of("line", 1))->set_attribute("x1", "3");
  step();
  EXPECT_EQ(by_element(manager->handles), rebuilt());
  EXPECT_EQ(manager->overlay.whole_build_count, wholes + 1);
  expect_overlay_as_built_whole();
  root->delete_xnodes({xid_of("polyline")});
  step();
  EXPECT_EQ(by_element(manager->handles), rebuilt());
  EXPECT_EQ(manager->overlay.whole_build_count, wholes + 2);
  expect_overlay_as_built_whole();
}

TEST_F(HandlesIncrementalTest, ADragFrameRebuildsOnlyTheDraggedElementsPartOfTheOverlay) {
  open_icon();
  state->normal_select(xid_of("rect"));
  const XID polyline = xid_of("polyline");
  // The corner point (14, 8) of the polyline.
  const Vec2 from = screen({14, 8});
  move(from);
  press(from);
  step();
  const auto wholes = manager->overlay.whole_build_count;
  const auto parts = manager->overlay.part_build_count;
  move(from + Vec2{20, 10}, true);
  step();
  EXPECT_EQ(attr(polyline, "points"), "14 2 16 9 20 8");
  EXPECT_EQ(manager->overlay.whole_build_count, wholes);
  EXPECT_EQ(manager->overlay.part_build_count, parts + 1);
  expect_overlay_as_built_whole();
  // A group's transform moves the parts of the shapes inside it, selection box included.
  element(xid_of("g"))->set_attribute("transform", "scale(2)");
  step();
  EXPECT_EQ(manager->overlay.part_build_count, parts + 3);
  expect_overlay_as_built_whole();
  // Changes while hidden leave a whole build for when the handles show again.
  state->toggle_show_handles();
  step();
  element(xid_of("circle"))->set_attribute("r", "4");
  state->toggle_show_handles();
  expect_overlay_as_built_whole();
  release(from + Vec2{20, 10});
}

TEST_F(HandlesIncrementalTest, HoverRebuildsOnlyThePartsOfTheShapesHoveredBeforeAndNow) {
  open_icon();
  const auto wholes = manager->overlay.whole_build_count;
  auto parts = manager->overlay.part_build_count;
  // The circle's centre, then a line's end: the circle's part, then the circle's and the line's.
  move(screen({10, 9}));
  step();
  EXPECT_EQ(state->hovered_xid, xid_of("circle"));
  EXPECT_EQ(manager->overlay.part_build_count, parts + 1);
  expect_overlay_as_built_whole();
  parts = manager->overlay.part_build_count;
  move(screen({8, 13}));
  step();
  EXPECT_EQ(state->semi_hovered_xid, XID{});
  EXPECT_EQ(state->hovered_xid, xid_of("line"));
  EXPECT_EQ(manager->overlay.part_build_count, parts + 2);
  expect_overlay_as_built_whole();
  // A path point colours its command; a hovered group, the shapes inside it.
  move(screen({20, 8}));
  step();
  EXPECT_EQ(state->semi_hovered_xid, xid_of("path"));
  expect_overlay_as_built_whole();
  state->set_hovered(xid_of("g"));
  step();
  expect_overlay_as_built_whole();
  state->clear_all_hovered();
  step();
  expect_overlay_as_built_whole();
  EXPECT_EQ(manager->overlay.whole_build_count, wholes);
}

struct WriteCase {
  const char* name;
  std::string content;
  Vec2 from, to;
  const char* attribute;
  const char* written;
};

TEST_F(HandlesIncrementalTest, ADraggedPointWritesBothCoordinatesInOneChange) {
  const std::vector<WriteCase> cases = {
      {"absolute line", "<path d=\"M10 10 L20 20\"/>", {20, 20}, {25, 30}, "d", "M10 10 25 30"},
      {"relative line", "<path d=\"M10 10 l10 10\"/>", {20, 20}, {25, 30}, "d", "M10 10l15 20"},
      {"cubic control", "<path d=\"M10 10 C10 40 40 40 40 10\"/>", {10, 40}, {0, 50}, "d", "M10 10C0 50 40 40 40 10"},
      {"horizontal line, x only", "<path d=\"M10 10 H30\"/>", {30, 10}, {40, 20}, "d", "M10 10H40"},
      {"polygon point", "<polygon points=\"0 0 10 0 10 10\"/>", {10, 10}, {30, 40}, "points", "0 0 10 0 30 40"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.content);
    int changes = 0;
    auto counter = element({0})->attribute_changed.connect([&changes](const std::string&) { ++changes; });
    move(screen(c.from));
    press(screen(c.from));
    EXPECT_TRUE(move(screen(c.to), true));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(attr({0}, c.attribute), c.written);
    // The point follows the pointer, and the list matches a rebuild.
    EXPECT_EQ(by_element(manager->handles), rebuilt());
    release(screen(c.to));
    counter.disconnect();
    close();
  }
}

}  // namespace
}  // namespace skivra::testing
