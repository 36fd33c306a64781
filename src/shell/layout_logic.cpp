/*
 * Computes the panel arrangement as pure functions that keep no state and return new values. A
 * drag runs through compute_areas, whose rectangles feed part_at and propose_drop; the proposal
 * then goes to drop_stores, which answers with a list of writes, and apply_stores plays such
 * writes on a copy. The areas must come from the same layout that is passed to propose_drop, or
 * the pivot and the index would refer to different lists. Layouts are read through parts_at, so a
 * missing location and an empty list mean the same. The two divider functions stand apart and
 * convert between a stored offset and a size.
 */
#include "shell/layout_logic.h"

#include <algorithm>
#include <cmath>

namespace skivra {

namespace {
using Part = LayoutLogic::Part;
using Location = LayoutLogic::Location;

// Tells whether a location would become empty once this part is dragged out of it.
bool is_only(const std::vector<Part>& list, Part part) { return list.size() == 1 && list[0] == part; }

int clamp_round(double value, int count) {
  // std::round takes halves away from zero.
  const double r = std::isfinite(value) ? std::round(value) : 0.0;
  // Clamping while still a double keeps a huge value from overflowing the cast to int. With count
  // 2, 2.5 rounds to 3 and comes back as 2.
  return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(count)));
}
}  // namespace

std::vector<Part> LayoutLogic::parts_at(const Layout& layout, Location location) {
  auto it = layout.find(location);
  return it == layout.end() ? std::vector<Part>{} : it->second;
}

// The order of the tests matters: once SPLIT is ruled out at most one list is filled, so the later
// tests can simply take the filled one. SPLIT uses just the first part of each list.
LayoutLogic::Frame LayoutLogic::frame_case(const Layout& layout) {
  const auto top = parts_at(layout, Location::TOP_LEFT);
  const auto bottom = parts_at(layout, Location::BOTTOM_LEFT);
  if (!top.empty() && !bottom.empty()) return {FrameCase::SPLIT, {top[0], bottom[0]}};
  if (top.size() == 2 || bottom.size() == 2) return {FrameCase::TOGGLE_ROW, bottom.empty() ? top : bottom};
  if (!top.empty()) return {FrameCase::SINGLE, {top[0]}};
  if (!bottom.empty()) return {FrameCase::SINGLE, {bottom[0]}};
  return {};
}

const char* LayoutLogic::icon_name(Part part) {
  switch (part) {
    case Part::CODE_EDITOR:
      return "CodeEditor";
    case Part::INSPECTOR:
      return "Inspector";
    case Part::VIEWPORT:
      return "Viewport";
    default:
      return "Placeholder";
  }
}

// The sums are done in long long so that extreme offsets cannot overflow. With END, offset -200,
// total 1000 and handle 6 the wish is 794; a second minimum of 100 allows up to 894, so 794
// stands. With total 250 the wish is 44, and a first minimum of 80 lifts it to 80.
int LayoutLogic::first_size_for_offset(int offset, OffsetBase base, int total, int handle, int min_first,
                                       int min_second) {
  const long long wished = base == OffsetBase::START ? offset : static_cast<long long>(total) - handle + offset;
  const long long upper = static_cast<long long>(total) - handle - min_second;
  return static_cast<int>(std::max<long long>(min_first, std::min(wished, upper)));
}

// Undoes first_size_for_offset as long as that did not clamp: 794 of 1000 with handle 6 gives 794
// - 994 = -200 for END.
int LayoutLogic::offset_for_first_size(int first_size, OffsetBase base, int total, int handle) {
  return base == OffsetBase::START ? first_size : first_size - (total - handle);
}

// For width 200 the included area is 192 by 120 at (4, 4), the canvas 96 by 120 at (100, 4), and
// the excluded section starts at (4, 150).
LayoutLogic::Areas LayoutLogic::compute_areas(const Layout& layout, double width) {
  Areas areas;
  const double s = width;
  areas.included = {PANEL_MARGIN, PANEL_MARGIN, s - 2 * PANEL_MARGIN, (s - 2 * PANEL_MARGIN) / 1.6};
  const double canvas_width = s / 2 - PANEL_MARGIN;
  areas.canvas = {s / 2, PANEL_MARGIN, canvas_width, canvas_width * 1.25};
  areas.sections[Location::EXCLUDED] = {PANEL_MARGIN, 0.75 * s, EXCLUDED_SECTION_WIDTH, EXCLUDED_SECTION_HEIGHT};

  const auto top = parts_at(layout, Location::TOP_LEFT);
  const auto bottom = parts_at(layout, Location::BOTTOM_LEFT);
  const Rect& in = areas.included;
  if (!top.empty() && !bottom.empty()) {
    areas.sections[Location::TOP_LEFT] = {in.x, in.y, in.width / 2, in.height / 2};
    areas.sections[Location::BOTTOM_LEFT] = {in.x, in.y + in.height / 2, in.width / 2, in.height / 2};
  } else if (!top.empty() || !bottom.empty()) {
    // A lone filled section takes the full height but still half the width, as the canvas covers
    // the right half.
    areas.sections[bottom.empty() ? Location::TOP_LEFT : Location::BOTTOM_LEFT] = {in.x, in.y, in.width / 2,
                                                                                   in.height};
  }
  for (Location location : {Location::TOP_LEFT, Location::BOTTOM_LEFT}) {
    auto section = areas.sections.find(location);
    if (section == areas.sections.end()) continue;
    const auto list = parts_at(layout, location);
    const double n = static_cast<double>(list.size());
    const double cx = section->second.center_x(), cy = section->second.center_y();
    for (size_t i = 0; i < list.size(); ++i) {
      // Centres the row on the section. Two parts around x = 52 start at 52 - 30 = 22 and at 52,
      // so they touch in the middle.
      areas.parts[list[i]] = {cx - PART_UI_SIZE * (n / 2 - static_cast<double>(i)), cy - PART_UI_SIZE / 2,
                              PART_UI_SIZE, PART_UI_SIZE};
    }
  }
  const auto excluded = parts_at(layout, Location::EXCLUDED);
  for (size_t i = 0; i < excluded.size(); ++i) {
    areas.parts[excluded[i]] = {PANEL_MARGIN + EXCLUDED_CELL_STEP * static_cast<double>(i) + 4, 0.75 * s + 4,
                                PART_UI_SIZE, PART_UI_SIZE};
  }
  return areas;
}

Part LayoutLogic::part_at(const Areas& areas, double x, double y) {
  for (const auto& [part, rect] : areas.parts)
    if (rect.shrunk(BUFFER_SIZE).contains(x, y)) return part;
  return Part::NONE;
}

// The first square's middle lies at 4 + 4 + 15 = 23. There the value is 0.5 and rounds to index 1,
// while x = 22 gives about 0.47 and index 0.
int LayoutLogic::excluded_insert_index(double x, int count) {
  const double first_middle = PANEL_MARGIN + 4 + PART_UI_SIZE / 2;
  return clamp_round((x - first_middle) / EXCLUDED_CELL_STEP + 0.5, count);
}

// Finds the section under the point, then tries its outer quarters for a new split, and last an
// insertion into its list. Nothing is changed here; drop_stores turns the result into writes.
LayoutLogic::Proposal LayoutLogic::propose_drop(const Layout& layout, const Areas& areas, const DragData& drag,
                                                double x, double y) {
  const Part d = drag.layout_part;
  const auto top = parts_at(layout, Location::TOP_LEFT);
  const auto bottom = parts_at(layout, Location::BOTTOM_LEFT);
  const bool only_top = is_only(top, d), only_bottom = is_only(bottom, d);

  Location pivot = Location::NONE;
  Rect rect;
  for (Location location : {Location::EXCLUDED, Location::TOP_LEFT, Location::BOTTOM_LEFT}) {
    auto it = areas.sections.find(location);
    if (it != areas.sections.end() && it->second.contains(x, y)) {
      pivot = location;
      rect = it->second;
      break;
    }
  }
  if (pivot == Location::NONE) return {};

  const double t = rect.y, h = rect.height;
  // A split needs the other left section to be empty, or to hold just the dragged part, which
  // frees it. For a section 120 high from y = 4, ABOVE covers y < 34 and BELOW y > 94.
  if (y < t + h / 4 && ((pivot == Location::TOP_LEFT && !only_top && (bottom.empty() || only_bottom)) ||
                        (pivot == Location::BOTTOM_LEFT && top.empty())))
    return {pivot, DropDirection::ABOVE, -1};
  if (y > t + 3 * h / 4 && ((pivot == Location::BOTTOM_LEFT && !only_bottom && (top.empty() || only_top)) ||
                            (pivot == Location::TOP_LEFT && bottom.empty())))
    return {pivot, DropDirection::BELOW, -1};
  // At least one part stays shown.
  if (pivot == Location::EXCLUDED && ((only_top && bottom.empty()) || (only_bottom && top.empty()))) return {};

  const int count = static_cast<int>(parts_at(layout, pivot).size());
  // In a left section the index counts squares from the row's centre: with two parts around 52, x
  // = 52 gives 0 + 1 = 1, between them, and x = 80 gives about 1.93, so 2.
  int p = pivot == Location::EXCLUDED ? excluded_insert_index(x, count)
                                      : clamp_round((x - rect.center_x()) / PART_UI_SIZE + count / 2.0, count);
  // The gaps on either side of the dragged part both leave the order as it is.
  if (pivot == drag.layout_location && (p == drag.idx || p == drag.idx + 1)) p = -1;
  // Back into its own place changes nothing.
  if (pivot == drag.layout_location && p == -1) return {};
  return {pivot, DropDirection::INSIDE, p};
}

std::vector<LayoutLogic::Store> LayoutLogic::drop_stores(const Layout& layout, const DragData& drag,
                                                         const Proposal& proposal) {
  if (!proposal.offered()) return {};
  const Part d = drag.layout_part;
  const int p = proposal.index;
  if (proposal.direction == DropDirection::INSIDE && proposal.pivot == drag.layout_location) {
    auto list = parts_at(layout, drag.layout_location);
    if (drag.idx < 0 || drag.idx >= static_cast<int>(list.size()) || p < 0) return {};
    list.erase(list.begin() + drag.idx);
    // The index was counted with the dragged part still in the list, so a move to the right shifts
    // by one after the erase. For [A, B, C], moving A with p = 3 gives 2 in [B, C], hence [B, C,
    // A].
    const int at = p <= drag.idx ? p : p - 1;
    list.insert(list.begin() + std::clamp(at, 0, static_cast<int>(list.size())), d);
    return {{drag.layout_location, list, true}};
  }
  std::vector<Store> stores;
  // Each step below reads this working copy, so it sees what the earlier stores have done.
  Layout now = layout;
  auto store = [&](Location location, std::vector<Part> parts, bool notify) {
    stores.push_back({location, parts, notify});
    now = apply_stores(now, {stores.back()});
  };
  auto old_list = parts_at(now, drag.layout_location);
  auto it = std::find(old_list.begin(), old_list.end(), d);
  if (it != old_list.end()) old_list.erase(it);
  // The part leaves its old place before the switch reads the lists. With A on top and B at the
  // bottom, dropping A BELOW empties the top, moves B up and stores A at the bottom, so the two
  // swap.
  store(drag.layout_location, old_list, false);
  switch (proposal.direction) {
    case DropDirection::INSIDE: {
      auto list = parts_at(now, proposal.pivot);
      list.insert(list.begin() + std::clamp(p, 0, static_cast<int>(list.size())), d);
      store(proposal.pivot, list, true);
      break;
    }
    case DropDirection::BELOW: {
      const auto bottom = parts_at(now, Location::BOTTOM_LEFT);
      // An empty bottom must not be copied up, as that would wipe the parts which stay on top.
      if (!bottom.empty()) store(Location::TOP_LEFT, bottom, false);
      store(Location::BOTTOM_LEFT, {d}, true);
      break;
    }
    case DropDirection::ABOVE: {
      const auto top = parts_at(now, Location::TOP_LEFT);
      if (!top.empty()) store(Location::BOTTOM_LEFT, top, false);
      store(Location::TOP_LEFT, {d}, true);
      break;
    }
    case DropDirection::NONE:
      break;
  }
  return stores;
}

// Works on its by-value copy and in order, so a later store to the same location replaces an
// earlier one.
LayoutLogic::Layout LayoutLogic::apply_stores(Layout layout, const std::vector<Store>& stores) {
  for (const Store& s : stores) {
    if (s.parts.empty()) {
      layout.erase(s.location);
    } else {
      layout[s.location] = s.parts;
    }
  }
  return layout;
}

}  // namespace skivra
