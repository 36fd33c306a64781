#include <gtest/gtest.h>

#include "canvas/occlusion_mask.h"

namespace skivra::testing {
namespace {

OcclusionMask::Shape block(int width, int height) {
  OcclusionMask::Shape s;
  s.width = width;
  s.rows.assign(static_cast<size_t>(height), width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1);
  return s;
}
OcclusionMask::Shape square(int side) { return block(side, side); }

// An area that does not start at the origin, so that area and picture columns differ, and is
// wider than one word of bits.
class OcclusionMaskTest : public ::testing::Test {
protected:
  void SetUp() override { mask.reset(-10, 5, 150, 40); }
  OcclusionMask mask;
};

TEST_F(OcclusionMaskTest, ShapesCoverWhatTheyAddAcrossWordEdgesAndNothingBeside) {
  struct Case {
    int x, y, side, height;
  };
  // Placed across the first word edge (area column 64 is picture column 54), at the area's left
  // edge, and 64 wide.
  for (const Case c : {Case{50, 10, 9, 9}, Case{-10, 5, 6, 6}, Case{20, 20, 64, 10}}) {
    SCOPED_TRACE(c.x);
    mask.reset(-10, 5, 150, 40);
    const OcclusionMask::Shape shape = block(c.side, c.height);
    EXPECT_FALSE(mask.covers(shape, c.x, c.y));
    mask.add(shape, c.x, c.y);
    EXPECT_TRUE(mask.covers(shape, c.x, c.y));
    EXPECT_TRUE(mask.covers_rect(c.x, c.y, c.x + c.side, c.y + c.height));
    // One pixel more on any side is not covered.
    EXPECT_FALSE(mask.covers(shape, c.x + 1, c.y));
    EXPECT_FALSE(mask.covers(shape, c.x - 1, c.y));
    EXPECT_FALSE(mask.covers(shape, c.x, c.y + 1));
    EXPECT_FALSE(mask.covers(shape, c.x, c.y - 1));
    EXPECT_FALSE(mask.covers_rect(c.x, c.y, c.x + c.side + 1, c.y + c.height));
  }
}

TEST_F(OcclusionMaskTest, TwoShapesTogetherCoverWhatNeitherCoversAlone) {
  mask.add(square(8), 60, 10);
  mask.add(square(8), 68, 10);
  EXPECT_TRUE(mask.covers(block(12, 8), 62, 10));
  EXPECT_TRUE(mask.covers_rect(60, 10, 76, 18));
  EXPECT_FALSE(mask.covers_rect(60, 10, 77, 18));
}

TEST_F(OcclusionMaskTest, PixelsOutsideTheAreaAreNeverCovered) {
  // The whole area covered, in 64-wide squares.
  for (int x = -10; x < 140; x += 60)
    for (int y = 5; y < 45; y += 60) mask.add(square(64), x, y);
  EXPECT_TRUE(mask.covers_rect(-10, 5, 140, 45));
  EXPECT_FALSE(mask.covers_rect(-11, 5, 140, 45));
  EXPECT_FALSE(mask.covers_rect(-10, 5, 141, 45));
  EXPECT_FALSE(mask.covers_rect(-10, 4, 140, 45));
  EXPECT_FALSE(mask.covers(square(4), 138, 10));
  EXPECT_FALSE(mask.covers(square(4), 0, 43));
  EXPECT_TRUE(mask.covers(square(4), 136, 41));
  // Nothing to cover is covered.
  EXPECT_TRUE(mask.covers_rect(500, 500, 500, 600));
}

}  // namespace
}  // namespace skivra::testing
