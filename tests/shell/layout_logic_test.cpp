/*
 * Checks the layout rules as pure functions on plain values, without any widget. Tables of cases
 * cover which frame a layout needs, how a stored splitter offset becomes a size and back, and
 * where each section and part lies in the miniature. The last test chains the functions as a drag
 * would: areas are computed from a layout, a point becomes a proposal, the proposal becomes
 * stores, and the stores give the new layout. Coordinates there refer to a miniature 200 units
 * wide.
 */
#include "shell/layout_logic.h"

#include <gtest/gtest.h>

namespace skivra {
namespace {

using L = LayoutLogic;
using Part = L::Part;
using Loc = L::Location;
using Dir = L::DropDirection;
using FrameCase = L::FrameCase;
// Short names keep the tables readable. The order inside a section counts, so {I, C} and {C, I}
// are different layouts.
constexpr Part I = Part::INSPECTOR;
constexpr Part C = Part::CODE_EDITOR;

// Writes each section as its number, a colon and the numbers of its parts, in order. A section
// left behind with no parts still prints its number, so it shows up as a difference from a layout
// that lacks the section.
std::string describe(const L::Layout& layout) {
  std::string out;
  for (const auto& [loc, parts] : layout) {
    out += std::to_string(static_cast<int>(loc)) + ":";
    for (Part p : parts) out += std::to_string(static_cast<int>(p));
    out += " ";
  }
  return out;
}

TEST(LayoutLogic, FrameCaseOfEachLayout) {
  // Two parts sharing a section give a toggle row whichever section it is, and one part in each
  // gives a split with the upper one first. Excluded parts do not count, so a lone shown part is
  // SINGLE in either section.
  const struct {
    const char* name;
    L::Layout layout;
    L::Frame frame;
  } cases[] = {
      {"fresh settings", {{Loc::TOP_LEFT, {I, C}}}, {FrameCase::TOGGLE_ROW, {I, C}}},
      {"top and bottom", {{Loc::TOP_LEFT, {C}}, {Loc::BOTTOM_LEFT, {I}}}, {FrameCase::SPLIT, {C, I}}},
      {"one excluded", {{Loc::TOP_LEFT, {I}}, {Loc::EXCLUDED, {C}}}, {FrameCase::SINGLE, {I}}},
      {"both in the lower section", {{Loc::BOTTOM_LEFT, {C, I}}}, {FrameCase::TOGGLE_ROW, {C, I}}},
      {"lower section alone", {{Loc::BOTTOM_LEFT, {C}}, {Loc::EXCLUDED, {I}}}, {FrameCase::SINGLE, {C}}},
      {"nothing shown", {{Loc::EXCLUDED, {C, I}}}, {FrameCase::EMPTY, {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(L::frame_case(c.layout), c.frame) << c.name;
}

TEST(LayoutLogic, StoredOffsetsMapToSizesAndBack) {
  using B = L::OffsetBase;
  // From START the offset is the first size itself; from END it is added to the total less the
  // handle, so -240 of 700 gives 700 - 10 - 240 = 450. The result is then limited: 2000 of 1280 is
  // cut to 1280 - 6 - 100 = 1174, and an offset of 0 from END to 700 - 10 - 50 = 640. When both
  // minimums cannot fit, the first minimum wins over the second.
  const struct {
    int offset;
    B base;
    int total, handle, min_first, min_second, first;
  } cases[] = {
      // The left column rests at its minimum for the default, follows a dragged offset, and
      // leaves the canvas its minimum.
      {-180, B::START, 1280, 6, 408, 100, 408},
      {500, B::START, 1280, 6, 408, 100, 500},
      {2000, B::START, 1280, 6, 408, 100, 1174},
      // The lower section is 240 high by default, measured from the far side.
      {-240, B::END, 700, 10, 50, 50, 450},
      {-240, B::END, 1000, 10, 50, 50, 750},
      {0, B::END, 700, 10, 50, 50, 640},
      {-5000, B::END, 700, 10, 50, 50, 50},
      // Too small for both minimums: the first keeps its own.
      {-240, B::END, 80, 10, 50, 50, 50},
  };
  for (const auto& c : cases) {
    const int first = L::first_size_for_offset(c.offset, c.base, c.total, c.handle, c.min_first, c.min_second);
    EXPECT_EQ(first, c.first) << c.offset << " of " << c.total;
  }
  // A size the user drags to is stored so that it comes back the same.
  for (B base : {B::START, B::END}) {
    // These sizes lie between the limits 50 and 640 that apply here, so clamping does not alter
    // them. A size outside would not come back the same.
    for (int first : {60, 300, 600}) {
      const int offset = L::offset_for_first_size(first, base, 700, 10);
      EXPECT_EQ(L::first_size_for_offset(offset, base, 700, 10, 50, 50), first);
    }
  }
  // 450 - (700 - 10) = -240, the inverse of the default case in the table.
  EXPECT_EQ(L::offset_for_first_size(450, B::END, 700, 10), -240);
}

TEST(LayoutLogic, MiniatureAreas) {
  // A margin of 4 on both sides leaves 192, halved into 96 for the left column and 96 for the
  // canvas from x = 100. The two squares of 30 are centred as a pair: x = 4 + (96 - 60) / 2 = 22
  // and y = 4 + (120 - 30) / 2 = 49.
  const auto areas = L::compute_areas({{Loc::TOP_LEFT, {I, C}}}, 200);
  EXPECT_EQ(areas.included, (L::Rect{4, 4, 192, 120}));
  EXPECT_EQ(areas.canvas, (L::Rect{100, 4, 96, 120}));
  EXPECT_EQ(areas.sections.at(Loc::TOP_LEFT), (L::Rect{4, 4, 96, 120}));
  // A section without parts gets no entry at all, so look it up with count() before at(). The
  // excluded strip does have one although nothing is excluded, since it must accept drops.
  EXPECT_FALSE(areas.sections.count(Loc::BOTTOM_LEFT));
  EXPECT_EQ(areas.sections.at(Loc::EXCLUDED), (L::Rect{4, 150, 160, 38}));
  EXPECT_EQ(areas.parts.at(I), (L::Rect{22, 49, 30, 30}));
  EXPECT_EQ(areas.parts.at(C), (L::Rect{52, 49, 30, 30}));
  EXPECT_EQ(L::part_at(areas, 23, 60), Part::NONE);  // inside the square, outside its shrunk area
  EXPECT_EQ(L::part_at(areas, 30, 60), I);

  const auto split = L::compute_areas({{Loc::TOP_LEFT, {C}}, {Loc::BOTTOM_LEFT, {I}}}, 200);
  // With both sections in use the height of 120 is shared equally. The lower square is then
  // centred in its own half: x = 4 + 33 = 37, y = 64 + 15 = 79.
  EXPECT_EQ(split.sections.at(Loc::TOP_LEFT), (L::Rect{4, 4, 96, 60}));
  EXPECT_EQ(split.sections.at(Loc::BOTTOM_LEFT), (L::Rect{4, 64, 96, 60}));
  EXPECT_EQ(split.parts.at(I), (L::Rect{37, 79, 30, 30}));
  const auto excluded = L::compute_areas({{Loc::BOTTOM_LEFT, {I}}, {Loc::EXCLUDED, {C}}}, 200);
  // A lower section that stands alone takes the full height from the top, just as a lone upper one
  // does.
  EXPECT_EQ(excluded.sections.at(Loc::BOTTOM_LEFT), (L::Rect{4, 4, 96, 120}));
  EXPECT_EQ(excluded.parts.at(C), (L::Rect{8, 154, 30, 30}));
}

TEST(LayoutLogic, ExcludedIndexChangesAtTheMiddleOfTheSquareUnderThePointer) {
  // Squares at 8 + 34 i, 30 wide: the first one's middle is at 23.
  const struct {
    // The second square starts at 42 with its middle at 57, hence the change of index between 56
    // and 58. The index stops at the number of squares, so x = 150 with one square still gives 1,
    // and an empty strip gives 0.
    double x;
    int count, index;
  } cases[] = {{4, 1, 0}, {19, 1, 0}, {22.9, 1, 0}, {23.1, 1, 1}, {37, 1, 1}, {150, 1, 1},
               {56, 2, 1}, {58, 2, 2}, {10, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(L::excluded_insert_index(c.x, c.count), c.index) << c.x;
}

// The drops of the layout editor at a popup 200 units wide: the proposal at a point, then the
// layout after the drop's stores, of which only the last announces.
TEST(LayoutLogic, ProposalsAndDrops) {
  // The starting points: both parts in one section, one in each, and one shown alone above or
  // below while the other is excluded.
  const L::Layout fresh{{Loc::TOP_LEFT, {I, C}}};
  const L::Layout split{{Loc::TOP_LEFT, {I}}, {Loc::BOTTOM_LEFT, {C}}};
  const L::Layout top_alone{{Loc::TOP_LEFT, {I}}, {Loc::EXCLUDED, {C}}};
  const L::Layout bottom_alone{{Loc::BOTTOM_LEFT, {I}}, {Loc::EXCLUDED, {C}}};
  const struct {
    const char* name;
    L::Layout layout;
    Part dragged;
    // The outer quarters of a section mean above or below, the rest means inside. A section over
    // the full height runs from 4 to 124, so y = 10 is in the top quarter, 120 in the bottom one
    // and 64 between them. The lower half of a split runs from 64 to 124 with quarters of only 15,
    // so 70 is in its top quarter, 115 in its bottom one and 94 between.
    double x, y;
    // An empty proposal means that no drop is offered and the layout must stay as it was. The
    // index is -1 beside a section, and inside one it counts positions with the dragged part still
    // in place: moving the first of two past the second is index 2, not 1.
    L::Proposal proposal;
    L::Layout after;
  } cases[] = {
      {"code editor to the bottom quarter", fresh, C, 52, 120, {Loc::TOP_LEFT, Dir::BELOW, -1},
       {{Loc::TOP_LEFT, {I}}, {Loc::BOTTOM_LEFT, {C}}}},
      {"code editor to the top quarter", fresh, C, 52, 10, {Loc::TOP_LEFT, Dir::ABOVE, -1},
       {{Loc::TOP_LEFT, {C}}, {Loc::BOTTOM_LEFT, {I}}}},
      {"first of two after the second", fresh, I, 80, 64, {Loc::TOP_LEFT, Dir::INSIDE, 2},
       {{Loc::TOP_LEFT, {C, I}}}},
      {"second before the first", fresh, C, 25, 64, {Loc::TOP_LEFT, Dir::INSIDE, 0}, {{Loc::TOP_LEFT, {C, I}}}},
      {"own index", fresh, C, 60, 64, {}, fresh},
      {"just after itself", fresh, I, 60, 64, {}, fresh},
      {"one of two excluded", fresh, I, 20, 160, {Loc::EXCLUDED, Dir::INSIDE, 0},
       {{Loc::TOP_LEFT, {C}}, {Loc::EXCLUDED, {I}}}},
      {"upper to the bottom quarter of the lower swaps", split, I, 52, 115, {Loc::BOTTOM_LEFT, Dir::BELOW, -1},
       {{Loc::TOP_LEFT, {C}}, {Loc::BOTTOM_LEFT, {I}}}},
      {"upper to the top quarter of the lower: no third section", split, I, 40, 70,
       {Loc::BOTTOM_LEFT, Dir::INSIDE, 0}, {{Loc::BOTTOM_LEFT, {I, C}}}},
      {"upper into the middle of the lower", split, I, 60, 94, {Loc::BOTTOM_LEFT, Dir::INSIDE, 1},
       {{Loc::BOTTOM_LEFT, {C, I}}}},
      {"upper excluded", split, I, 20, 160, {Loc::EXCLUDED, Dir::INSIDE, 0},
       {{Loc::BOTTOM_LEFT, {C}}, {Loc::EXCLUDED, {I}}}},
      {"the last shown part stays shown", top_alone, I, 60, 160, {}, top_alone},
      {"back on its own square", top_alone, I, 52, 64, {}, top_alone},
      {"excluded above the shown one", top_alone, C, 52, 10, {Loc::TOP_LEFT, Dir::ABOVE, -1},
       {{Loc::TOP_LEFT, {C}}, {Loc::BOTTOM_LEFT, {I}}}},
      {"excluded below the shown one", top_alone, C, 52, 120, {Loc::TOP_LEFT, Dir::BELOW, -1},
       {{Loc::TOP_LEFT, {I}}, {Loc::BOTTOM_LEFT, {C}}}},
      {"excluded beside the shown one", top_alone, C, 70, 64, {Loc::TOP_LEFT, Dir::INSIDE, 1},
       {{Loc::TOP_LEFT, {I, C}}}},
      {"alone in the upper section to its bottom quarter", top_alone, I, 52, 120, {Loc::TOP_LEFT, Dir::BELOW, -1},
       {{Loc::BOTTOM_LEFT, {I}}, {Loc::EXCLUDED, {C}}}},
      {"alone in the lower section to its top quarter", bottom_alone, I, 52, 10, {Loc::BOTTOM_LEFT, Dir::ABOVE, -1},
       {{Loc::TOP_LEFT, {I}}, {Loc::EXCLUDED, {C}}}},
      {"over the canvas", fresh, C, 150, 64, {}, fresh},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData::Layout layout = c.layout;
    const L::Areas areas = L::compute_areas(layout, 200);
    // The drag data the popup takes from the settings record.
    L::DragData drag{c.dragged, Loc::NONE, -1};
    // Finds the section and position the dragged part starts from. Each layout in the table holds
    // both parts, so the drag does not keep its NONE and -1.
    for (const auto& [loc, parts] : layout)
      for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == c.dragged) drag = {c.dragged, loc, static_cast<int>(i)};
    const L::Proposal proposal = L::propose_drop(layout, areas, drag, c.x, c.y);
    EXPECT_EQ(proposal, c.proposal) << static_cast<int>(proposal.pivot) << " " << static_cast<int>(proposal.direction)
                                    << " " << proposal.index;
    const auto stores = L::drop_stores(layout, drag, proposal);
    EXPECT_EQ(describe(L::apply_stores(layout, stores)), describe(c.after));
    // Together with the check on the last store this proves that listeners are told once, after
    // the final change. An earlier announcement would let them read a half-moved layout. A refused
    // drop must announce nothing.
    int announcing = 0;
    for (const auto& s : stores) announcing += s.notify ? 1 : 0;
    EXPECT_EQ(announcing, proposal.offered() ? 1 : 0);
    if (!stores.empty()) {
      EXPECT_TRUE(stores.back().notify);
    }
  }
}

}  // namespace
}  // namespace skivra
