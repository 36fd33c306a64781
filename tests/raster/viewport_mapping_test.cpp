// The mapping the canvas uses for handles and outlines (the root's canvas transform and the
// element transforms through nested svg viewports) against where the renderer draws.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>

#include "base/utils.h"
#include "model/element_root.h"
#include "model/preserve_aspect_ratio.h"
#include "model/svg_parser.h"
#include "model/utils_64_bit.h"
#include "raster/svg_rasterizer.h"

namespace skivra {
namespace {

struct Box {
  double left, top, right, bottom;
};

// The box of the clearly red pixels of the image.
Box red_box(const QImage& image) {
  Box box{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(image.pixel(x, y));
      if (c.alpha() < 128 || c.red() < 128 || c.green() > 64 || c.blue() > 64) continue;
      box.left = std::min<double>(box.left, x);
      box.top = std::min<double>(box.top, y);
      box.right = std::max<double>(box.right, x + 1);
      box.bottom = std::max<double>(box.bottom, y + 1);
    }
  }
  return box;
}

// Where the canvas puts the rect with id "m": its corners through the element's transform and
// the root's canvas transform, in world units (one pixel each at the root's size).
Box mapped_box(const ElementRoot& root) {
  std::shared_ptr<Element> marker = root.get_element_by_id("m");
  EXPECT_TRUE(marker);
  if (!marker) return {};
  const PreciseTransform t =
      Utils64Bit::transforms_mult(root.canvas_precise_transform(), marker->get_precise_transform());
  const double x = marker->get_attribute_num("x"), y = marker->get_attribute_num("y");
  const double w = marker->get_attribute_num("width"), h = marker->get_attribute_num("height");
  Box box{1e9, 1e9, -1e9, -1e9};
  for (DVec2 corner : {DVec2{x, y}, DVec2{x + w, y}, DVec2{x, y + h}, DVec2{x + w, y + h}}) {
    const DVec2 p = Utils64Bit::transform_vector_mult(t, corner);
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
  }
  return box;
}

// Renders the document at its own size and compares the red marker with its mapped place.
void expect_drawn_where_mapped(const std::string& text, const std::string& label) {
  SCOPED_TRACE(label + "\n" + text);
  ParseResult parsed = SVGParser::text_to_root(text);
  ASSERT_TRUE(parsed.svg);
  const ElementRoot& root = *parsed.svg;
  QImage image;
  const RasterResult r = SvgRasterizer::render_into(image, text, static_cast<int>(root.width),
                                                    static_cast<int>(root.height));
  ASSERT_TRUE(r.ok) << r.error;
  const Box drawn = red_box(image), mapped = mapped_box(root);
  // Edge pixels count as red from half coverage on: a pixel of slack.
  EXPECT_NEAR(drawn.left, mapped.left, 1.0);
  EXPECT_NEAR(drawn.top, mapped.top, 1.0);
  EXPECT_NEAR(drawn.right, mapped.right, 1.0);
  EXPECT_NEAR(drawn.bottom, mapped.bottom, 1.0);
}

std::string num(double v) { return Utils::num_simple(v, 4); }

TEST(ViewportMapping, RootFitFollowsPreserveAspectRatioAsTheRendererDoes) {
  std::vector<std::string> values{"", "none", "defer xMinYMax", "xMidYMid bogus", "xmidymid"};
  for (const char* align : {"xMinYMin", "xMidYMin", "xMaxYMin", "xMinYMid", "xMidYMid", "xMaxYMid", "xMinYMax",
                            "xMidYMax", "xMaxYMax"}) {
    values.push_back(align);
    values.push_back(std::string(align) + " slice");
  }
  // A wide and a tall frame around a viewBox of another shape.
  for (const char* frame : {"width='200' height='100'", "width='90' height='240'"}) {
    for (const std::string& value : values) {
      const std::string open = std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + frame +
                               " viewBox='3 -4 10 20'" +
                               (value.empty() ? std::string() : " preserveAspectRatio='" + value + "'") + ">";
      // The marker sits at the canvas point the mapping takes to the frame's centre, so it
      // is in view whatever the fit; a wrong fit draws it elsewhere.
      ParseResult probe = SVGParser::text_to_root(open + "</svg>");
      ASSERT_TRUE(probe.svg);
      const DVec2 c = probe.svg->world_to_canvas_64_bit({probe.svg->width / 2, probe.svg->height / 2});
      const std::string text = open + "<rect id='m' x='" + num(c.x - 1) + "' y='" + num(c.y - 1) +
                               "' width='2' height='2' fill='red'/></svg>";
      expect_drawn_where_mapped(text, value);
    }
  }
}

TEST(ViewportMapping, NestedSvgViewportsChainIntoElementTransforms) {
  struct Case {
    const char* label;
    const char* content;
  };
  const Case cases[] = {
      {"placed and fitted", "<svg x='20' y='10' width='60' height='30' viewBox='0 0 10 10'>"
                            "<rect id='m' x='1' y='2' width='4' height='3' fill='red'/></svg>"},
      {"stretched", "<svg x='5' y='5' width='80' height='20' viewBox='0 0 10 10' preserveAspectRatio='none'>"
                    "<rect id='m' x='1' y='2' width='4' height='3' fill='red'/></svg>"},
      {"sliced at the end", "<svg x='5' y='5' width='40' height='80' viewBox='0 0 10 10' "
                            "preserveAspectRatio='xMaxYMax slice'>"
                            "<rect id='m' x='6' y='3' width='3' height='3' fill='red'/></svg>"},
      {"no size: the whole parent viewport", "<svg viewBox='0 0 10 10'><rect id='m' x='1' y='2' width='3' "
                                             "height='3' fill='red'/></svg>"},
      {"percentages of the parent's viewBox", "<svg x='10%' y='20%' width='50%' height='25%' viewBox='0 0 10 10'>"
                                              "<rect id='m' x='1' y='2' width='3' height='3' fill='red'/></svg>"},
      {"no viewBox: only placed", "<svg x='12' y='7'><rect id='m' x='1' y='2' width='9' height='5' fill='red'/></svg>"},
      {"own transform, in a group, nested twice",
       "<g transform='translate(4 3)'><svg x='10' y='10' width='60' height='60' viewBox='0 0 30 30' "
       "transform='scale(0.5 1)'><g transform='translate(2 2)'><svg x='5' width='20' height='10' "
       "viewBox='0 0 4 4'><rect id='m' x='1' y='1' width='2' height='1' fill='red' "
       "transform='translate(0.5 0)'/></svg></g></svg></g>"},
  };
  for (const Case& c : cases) {
    // The root has a viewBox of its own and a fit that is not the default.
    expect_drawn_where_mapped(std::string("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='150' "
                                          "viewBox='0 0 100 100' preserveAspectRatio='xMinYMid'>") +
                                  c.content + "</svg>",
                              c.label);
  }
}

TEST(ViewportMapping, FitOfADegenerateViewBoxStaysFinite) {
  // One side zero: meet takes the other ratio; slice and none have no finite mapping.
  const PreciseTransform meet = PreserveAspectRatio::parse("xMaxYMax").viewbox_transform(0, 0, 0, 10, 100, 50);
  EXPECT_EQ(meet, (PreciseTransform{5, 0, 0, 5, 100, 0}));
  ParseResult parsed = SVGParser::text_to_root(
      "<svg width='100' height='50' viewBox='0 0 0 10' preserveAspectRatio='xMidYMid slice'/>");
  ASSERT_TRUE(parsed.svg);
  EXPECT_EQ(parsed.svg->canvas_precise_transform(), IDENTITY_PRECISE);
  // Changing the fit alone recomputes the mapping.
  parsed.svg->set_attribute("viewBox", "0 0 10 10");
  EXPECT_EQ(parsed.svg->canvas_precise_transform(), (PreciseTransform{10, 0, 0, 10, 0, -25}));
  parsed.svg->set_attribute("preserveAspectRatio", "none");
  EXPECT_EQ(parsed.svg->canvas_precise_transform(), (PreciseTransform{10, 0, 0, 5, 0, 0}));
}

}  // namespace
}  // namespace skivra
