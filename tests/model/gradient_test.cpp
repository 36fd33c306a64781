/*
 * Checks how gradient elements turn their stops, coordinates and attributes into color ramps,
 * textures and warnings. Most tests parse a small svg through the fixture, take an element from it
 * and compare exact text, points or warning lists. The fixture keeps the parsed root, so a test
 * can also reach deeper elements after fetching the first one. A ramp is compared as one string,
 * which shows number, order, offset and color of the points together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/frame_loop.h"
#include "model/element_linear_gradient.h"
#include "model/element_radial_gradient.h"
#include "model/formatter.h"
#include "model/gradient_utils.h"
#include "shape_test_helpers.h"

namespace skivra {
namespace {

// Members are destroyed in reverse order, so the document goes away before the formatters and the
// frame loop.
class Gradients : public ::testing::Test {
protected:
  ScopedManualFrameLoop loop;
  ScopedFormatters formatters;

  // The first element of a document whose root holds `content`.
  std::shared_ptr<Element> first(const std::string& content, const std::string& svg_attrs = "") {
    // The attributes land inside the opening tag after a space, so a caller passes them bare, as
    // in width="200". A second call replaces root, and get_element then searches the later
    // document.
    root = shape_test::parse(R"(<svg xmlns="http://www.w3.org/2000/svg" )" + svg_attrs + ">" + content + "</svg>");
    if (!root) return nullptr;
    return root->get_element({0});
  }
  std::shared_ptr<ElementRoot> root;
};

std::string ramp_text(const ColorRamp& ramp) {
  std::string out;
  auto n = [](double v) {
    char buf[32];
    // Rounding to three decimals hides the noise of narrower floats: 0.6000000238 scales to
    // 600.0000238, rounds to 600 and prints as 0.6. The shortest form of a double takes at most 24
    // characters, so the buffer is large enough.
    auto r = std::to_chars(buf, buf + sizeof buf, std::round(v * 1000) / 1000);
    return std::string(buf, r.ptr);
  };
  for (const auto& p : ramp.points) {
    if (!out.empty()) out += ", ";
    out += n(p.offset) + ":" + n(p.color.r) + " " + n(p.color.g) + " " + n(p.color.b) + " " + n(p.color.a);
  }
  return out;
}

// A gradient without stops still gives a usable texture: the default horizontal line and one fully
// transparent black point at offset 0.
TEST_F(Gradients, EmptyLinearGradient) {
  auto g = std::static_pointer_cast<ElementGradient>(first("<linearGradient/>"));
  ASSERT_TRUE(g);
  GradientTexture t = g->generate_texture();
  EXPECT_EQ(t.fill, GradientTexture::Fill::LINEAR);
  EXPECT_EQ(t.from, (DVec2{0, 0}));
  EXPECT_EQ(t.to, (DVec2{1, 0}));
  EXPECT_EQ(t.repeat, GradientTexture::Repeat::NONE);
  EXPECT_EQ(ramp_text(t.ramp), "0:0 0 0 0");
  EXPECT_EQ(g->get_config_warnings(),
            (std::vector<std::string>{"No \"id\" attribute defined.", "No <stop> elements under this gradient."}));
}

// Offsets are limited to 0..1 and none may be smaller than the one before. Thus 0.6 followed by
// 0.2 gives 0.6 twice, and 2 followed by 0.5 gives 1 twice.
TEST_F(Gradients, RampOffsetsNeverDecrease) {
  struct Case {
    const char* stops;
    const char* expected;
  };
  const Case cases[] = {
      {R"(<stop offset="0.6"/><stop offset="0.2" stop-color="red"/><stop offset="1" stop-color="#00f"/>)",
       "0.6:0 0 0 1, 0.6:1 0 0 1, 1:0 0 1 1"},
      {R"(<stop offset="-1"/>)", "0:0 0 0 1"},
      {R"(<stop offset="2"/><stop offset="0.5"/>)", "1:0 0 0 1, 1:0 0 0 1"},
      {R"(<stop offset="50%" stop-color="lime" stop-opacity="0.25"/>)", "0.5:0 1 0 0.25"},
      // Not a colour: black; non-stop children are ignored.
      {R"(<!--x--><circle/><stop stop-color="bogus" offset="0.3"/>)", "0.3:0 0 0 1"},
  };
  for (const auto& c : cases) {
    auto g = first(std::string("<linearGradient>") + c.stops + "</linearGradient>");
    ASSERT_TRUE(g) << c.stops;
    auto ramp = GradientUtils::generate_gradient(*g);
    // The ramp is optional, so it must be known to hold a value before it is dereferenced.
    ASSERT_TRUE(ramp) << c.stops;
    EXPECT_EQ(ramp_text(*ramp), c.expected) << c.stops;
  }
}

// The color on the g is passed over: blue there has no effect and the stop takes red from the svg.
// With no color on the svg the stop is black.
TEST_F(Gradients, CurrentColorOfAStopComesFromTheNearestSvg) {
  auto g = first(R"(<g color="blue"><linearGradient><stop stop-color="currentColor"/></linearGradient></g>)",
                 R"(color="red")");
  ASSERT_TRUE(g);
  // The first child of the root is the g here, so the gradient lies one level deeper.
  auto gradient = root->get_element({0, 0});
  EXPECT_EQ(ramp_text(*GradientUtils::generate_gradient(*gradient)), "0:1 0 0 1");
  auto plain = first(R"(<radialGradient><stop stop-color="currentColor"/></radialGradient>)");
  EXPECT_EQ(ramp_text(*GradientUtils::generate_gradient(*plain)), "0:0 0 0 1");
}

// Solid means that one color shows over the whole ramp. Red and blue both at zero opacity count as
// solid because neither is visible, while two different colors at the same offset make a hard edge
// and do not.
TEST_F(Gradients, SolidColorWarning) {
  struct Case {
    const char* stops;
    bool solid;
  };
  const Case cases[] = {
      {R"(<stop stop-color="red"/><stop offset="1" stop-color="blue"/>)", false},
      {R"(<stop stop-color="red"/>)", true},
      {R"(<stop stop-color="red"/><stop offset="1" stop-color="#f00"/>)", true},
      {R"(<stop stop-color="red"/><stop offset="1" stop-color="red" stop-opacity="0.5"/>)", false},
      {R"(<stop stop-color="red" stop-opacity="0"/><stop offset="1" stop-color="blue" stop-opacity="0"/>)", true},
      {R"(<stop stop-color="red" stop-opacity="0"/><stop offset="1" stop-color="blue"/>)", false},
      {R"(<stop offset="0.5" stop-color="red"/><stop offset="0.5" stop-color="blue"/>)", false},
      {R"(<stop stop-color="red"/><stop offset="1" stop-color="red"/><stop offset="1" stop-color="blue"/>)", false},
      // A change past the end does not show.
      {R"(<stop offset="1" stop-color="red"/><stop offset="2" stop-color="red"/><stop offset="3" stop-color="red"/>)",
       true},
  };
  for (const auto& c : cases) {
    // With an id and stops present, the solid color message is the one warning left to expect.
    auto g = first(std::string(R"(<linearGradient id="g">)") + c.stops + "</linearGradient>");
    ASSERT_TRUE(g);
    auto w = GradientUtils::get_gradient_warnings(*g);
    EXPECT_EQ(w, c.solid ? std::vector<std::string>{"This gradient is a solid color."} : std::vector<std::string>{})
        << c.stops;
  }
}

// The lists are compared exactly, so the order counts: placement first, then the missing id, then
// the missing stops. For an element that is no gradient the helpers answer with an empty list and
// no ramp.
TEST_F(Gradients, WarningsFollowTheBaseAndOnlyConcernGradients) {
  auto outer = first(R"(<linearGradient id="o"><linearGradient/></linearGradient>)");
  ASSERT_TRUE(outer);
  auto inner = root->get_element({0, 0});
  EXPECT_EQ(inner->get_config_warnings(),
            (std::vector<std::string>{"linearGradient must be inside [svg, g] to have any effect.",
                                      "No \"id\" attribute defined.", "No <stop> elements under this gradient."}));
  auto circle = shape_test::make("circle");
  EXPECT_TRUE(GradientUtils::get_gradient_warnings(*circle).empty());
  EXPECT_FALSE(GradientUtils::generate_gradient(*circle).has_value());
}

// With bounding box units, also the default, 50% reads as 0.5 whatever the svg measures. In user
// space the same text is scaled by the viewport: 50% of 200 is 100 and 25% of 100 is 25.
TEST_F(Gradients, CoordinatesAreFractionsWithBoundingBoxUnits) {
  auto g = first(R"(<linearGradient x1="50%" y1="25%"/>)", R"(width="200" height="100")");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->get_attribute_num("x1"), 0.5);
  EXPECT_EQ(g->get_percentage_handling("x1"), PercentageHandling::FRACTION);
  g->set_attribute("gradientUnits", "objectBoundingBox");
  EXPECT_EQ(g->get_attribute_num("x1"), 0.5);
  g->set_attribute("gradientUnits", "userSpaceOnUse");
  EXPECT_EQ(g->get_attribute_num("x1"), 100);
  EXPECT_EQ(g->get_attribute_num("y1"), 25);
  // The texture shows the gradient across the svg's viewport.
  GradientTexture t = std::static_pointer_cast<ElementGradient>(g)->generate_texture();
  // The user space points are divided by the viewport again: 100 / 200 is 0.5 and 25 / 100 is
  // 0.25. The unset end point covers the full width.
  EXPECT_EQ(t.from, (DVec2{0.5, 0.25}));
  EXPECT_EQ(t.to, (DVec2{1, 0}));

  auto radial = first(R"(<radialGradient gradientUnits="userSpaceOnUse" r="10%"/>)", R"(width="300" height="400")");
  ASSERT_TRUE(radial);
  EXPECT_EQ(radial->get_percentage_handling("r"), PercentageHandling::NORMALIZED);
  // A percentage radius refers to the diagonal divided by the square root of 2. For 300 by 400 the
  // diagonal is 500, so 10% is about 35.36.
  EXPECT_DOUBLE_EQ(radial->get_attribute_num("r"), 500 / std::sqrt(2.0) * 0.1);
  EXPECT_EQ(radial->get_percentage_handling("offset"), PercentageHandling::FRACTION);
}

// The unset center and radius put the start at the middle and the end on the right edge. An absent
// spreadMethod behaves like pad.
TEST_F(Gradients, RadialTextureAndSpreadMethods) {
  struct Case {
    const char* spread;
    GradientTexture::Repeat repeat;
  };
  const Case cases[] = {{"", GradientTexture::Repeat::NONE},
                        {R"(spreadMethod="pad")", GradientTexture::Repeat::NONE},
                        {R"(spreadMethod="repeat")", GradientTexture::Repeat::REPEAT},
                        {R"(spreadMethod="reflect")", GradientTexture::Repeat::MIRROR}};
  for (const auto& c : cases) {
    auto g = first(std::string("<radialGradient ") + c.spread + R"(><stop stop-color="red"/></radialGradient>)");
    ASSERT_TRUE(g);
    GradientTexture t = std::static_pointer_cast<ElementGradient>(g)->generate_texture();
    EXPECT_EQ(t.fill, GradientTexture::Fill::RADIAL);
    EXPECT_EQ(t.from, (DVec2{0.5, 0.5}));
    EXPECT_EQ(t.to, (DVec2{1, 0.5}));
    EXPECT_EQ(t.repeat, c.repeat) << c.spread;
    EXPECT_EQ(ramp_text(t.ramp), "0:1 0 0 1");
  }
}

// The svg gives no size by which x1 could become a fraction, so the result is infinite or NaN.
// Code that takes these points has to expect that.
TEST_F(Gradients, UserSpaceInsideAnSvgWithoutSizeGivesPointsThatAreNotFinite) {
  auto g = first(R"(<linearGradient gradientUnits="userSpaceOnUse" x1="5"/>)");
  ASSERT_TRUE(g);
  GradientTexture t = std::static_pointer_cast<ElementGradient>(g)->generate_texture();
  EXPECT_FALSE(std::isfinite(t.from.x));
}

}  // namespace
}  // namespace skivra
