#include "inspector/frames/drop_proposal.h"

#include <gtest/gtest.h>

#include <optional>

#include "inspector/frames/element_container.h"
#include "inspector/frames/frame_highlight.h"

namespace skivra {
namespace {

using Span = DropProposal::Span;

// Two top-level frames: an element [0] 0..120 holding a comment [0, 0] 30..60, and a
// childless element [1] 130..250.
std::vector<Span> layout() {
  return {{{0}, 0, 120, true}, {{0, 0}, 30, 60, false}, {{1}, 130, 250, true}};
}

TEST(DropProposalTest, PointerHeightsGiveTheirPlaces) {
  struct Case {
    double y;
    std::optional<XID> expected;
  };
  const Case cases[] = {
      {-5, std::nullopt},      // above the first frame: the proposal stays
      {10, XID{0}},            // top band of [0]
      {35, XID{0, 0}},         // upper half of the comment
      {50, XID{0, 1}},         // lower half of the comment
      {70, std::nullopt},      // inside [0] below its child, outside both bands: stays
      {100, XID{1}},           // bottom band of [0]: after it
      {125, std::nullopt},     // the gap between the frames
      {150, XID{1}},           // top band of [1]
      {190, XID{1, 0}},        // middle of a childless element: its first child
      {240, XID{2}},           // bottom band of [1]
      {400, XID{2}},           // below the last frame: the end of the top level
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropProposal::compute(c.y, layout(), 2), c.expected) << c.y;
  }
}

TEST(DropProposalTest, BandsFollowTheFrameHeight) {
  // A 30-pixel element has 10-pixel bands; a 30-pixel comment splits at 16 pixels.
  const std::vector<Span> element{{{0}, 0, 30, true}};
  EXPECT_EQ(DropProposal::compute(9, element, 1), XID{0});
  EXPECT_EQ(DropProposal::compute(15, element, 1), (XID{0, 0}));
  EXPECT_EQ(DropProposal::compute(21, element, 1), XID{1});
  const std::vector<Span> comment{{{0}, 0, 30, false}};
  EXPECT_EQ(DropProposal::compute(15.5, comment, 1), XID{0});
  EXPECT_EQ(DropProposal::compute(16.5, comment, 1), XID{1});
  // A tall childless element: 20 below the top is before it, 20 above the bottom after it.
  const std::vector<Span> tall{{{0}, 0, 300, true}};
  EXPECT_EQ(DropProposal::compute(20, tall, 1), XID{0});
  EXPECT_EQ(DropProposal::compute(280, tall, 1), XID{1});
  EXPECT_EQ(DropProposal::compute(150, tall, 1), (XID{0, 0}));
}

TEST(DropProposalTest, BottomBandOverAChildFramePicksTheNearestBottomInside) {
  // [0] 0..100 with a child element [0, 0] 10..95: 90 is in both bottom bands; the child's
  // bottom lies nearest below, so the place is after the child, inside [0].
  const std::vector<Span> spans{{{0}, 0, 100, true}, {{0, 0}, 10, 95, true}};
  EXPECT_EQ(DropProposal::compute(90, spans, 1), (XID{0, 1}));
}

TEST(DropProposalTest, MarksOfAFrame) {
  using Mark = DropProposal::Mark;
  EXPECT_EQ(DropProposal::mark_for({1, 2}, {1, 2}, true), Mark::TOP);
  EXPECT_EQ(DropProposal::mark_for({1, 2}, {1, 3}, true), Mark::BOTTOM);
  EXPECT_EQ(DropProposal::mark_for({1, 2}, {1, 2, 0}, true), Mark::ALL);
  EXPECT_EQ(DropProposal::mark_for({1, 2}, {1, 2, 0}, false), Mark::NONE);
  EXPECT_EQ(DropProposal::mark_for({1, 2}, {1, 2, 1}, true), Mark::NONE);
  EXPECT_EQ(DropProposal::mark_for({1, 2}, {2}, true), Mark::NONE);
  EXPECT_EQ(DropProposal::mark_for({1, 2}, {}, true), Mark::NONE);
}

TEST(DropProposalTest, AutoscrollRunsInTheOuterBandsOnly) {
  const double frac = ElementContainer::autoscroll_frac, speed = ElementContainer::autoscroll_speed;
  const double dt = 1.0 / 60.0;
  // Area from 0 to 1000: the edge bands are 175 pixels deep.
  EXPECT_EQ(DropProposal::autoscroll_step(500, 0, 1000, dt, frac, speed), 0);
  EXPECT_EQ(DropProposal::autoscroll_step(180, 0, 1000, dt, frac, speed), 0);
  EXPECT_EQ(DropProposal::autoscroll_step(820, 0, 1000, dt, frac, speed), 0);
  EXPECT_EQ(DropProposal::autoscroll_step(0, 0, 1000, dt, frac, speed), -25);
  EXPECT_EQ(DropProposal::autoscroll_step(1000, 0, 1000, dt, frac, speed), 25);
  EXPECT_LT(DropProposal::autoscroll_step(-200, 0, 1000, dt, frac, speed), -25);
  const int half = DropProposal::autoscroll_step(1000 - 87.5, 0, 1000, dt, frac, speed);
  EXPECT_EQ(half, 12);
}

TEST(DropProposalTest, InsertIndexCountsFramesEndingAbove) {
  const std::vector<double> bottoms{50, 120, 300};
  EXPECT_EQ(DropProposal::insert_index(10, bottoms), 0);
  EXPECT_EQ(DropProposal::insert_index(60, bottoms), 1);
  EXPECT_EQ(DropProposal::insert_index(125, bottoms), 2);
  EXPECT_EQ(DropProposal::insert_index(999, bottoms), 3);
}

TEST(FrameHighlightTest, StatesAndDepthTint) {
  const auto top = FrameHighlight::colors(true, false, 1);
  EXPECT_DOUBLE_EQ(top.panel.h, 0.625);
  EXPECT_DOUBLE_EQ(top.panel.s, 0.5);
  EXPECT_DOUBLE_EQ(top.title.v, 0.35);
  const auto deep = FrameHighlight::colors(true, false, 3);
  EXPECT_NEAR(deep.panel.h, 0.865, 1e-9);
  EXPECT_NEAR(deep.border.h, 0.84, 1e-9);
  // Hue wraps past 1.
  const auto deeper = FrameHighlight::colors(false, true, 5);
  EXPECT_NEAR(deeper.panel.h, 0.625 + 0.48 - 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(deeper.panel.s, 0.57);
  const auto both = FrameHighlight::colors(true, true, 1);
  EXPECT_DOUBLE_EQ(both.panel.v, 0.27);
  const Color red = FrameHighlight::to_color({0.0, 1.0, 1.0});
  EXPECT_FLOAT_EQ(red.r, 1.0f);
  EXPECT_FLOAT_EQ(red.g, 0.0f);
}

}  // namespace
}  // namespace skivra
