#include "raster/svg_rasterizer.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdio>
#include <fstream>

#include "raster/size_guard.h"

namespace skivra {

namespace {
QColor at(const QImage& img, int x, int y) { return QColor::fromRgba(img.pixel(x, y)); }
}  // namespace

TEST(SvgRasterizer, DrawsARedRectWhereItMustBe) {
  QImage img;
  auto r = SvgRasterizer::render_into(
      img, R"(<svg width="10" height="10" viewBox="0 0 10 10"><rect x="5" width="5" height="5" fill="red"/></svg>)",
      20, 20);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(img.size(), QSize(20, 20));
  EXPECT_EQ(at(img, 15, 5), QColor(255, 0, 0));
  EXPECT_EQ(at(img, 5, 5).alpha(), 0);
  EXPECT_EQ(at(img, 15, 15).alpha(), 0);
}

TEST(SvgRasterizer, RendersAtTheDocumentSizeTimesScale) {
  QImage img;
  auto r = SvgRasterizer::render_at_scale(img, R"(<svg width="8" height="4"><rect width="8" height="4"/></svg>)", 2.5);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(img.size(), QSize(20, 10));
  EXPECT_EQ(at(img, 19, 9), QColor(0, 0, 0));
}

TEST(SvgRasterizer, AddsMissingNamespaceDeclarations) {
  struct Case {
    const char* in;
    bool svg_ns, xlink_ns;
  };
  const Case cases[] = {
      {R"(<svg width="1"/>)", true, false},
      {R"(<svg xmlns="http://www.w3.org/2000/svg"><use xlink:href="#a"/></svg>)", true, true},
      {R"(<?xml version="1.0"?><svgx/><svg data-a="a>b"></svg>)", true, false},
  };
  for (const auto& c : cases) {
    std::string out = SvgRasterizer::with_namespaces(c.in);
    EXPECT_EQ(out.find("xmlns=\"http://www.w3.org/2000/svg\"") != std::string::npos, c.svg_ns) << out;
    EXPECT_EQ(out.find("xmlns:xlink=") != std::string::npos, c.xlink_ns) << out;
    EXPECT_EQ(out.find("<svgx xmlns"), std::string::npos) << out;
  }
  // Existing declarations are not doubled.
  std::string declared = R"(<svg xmlns="http://www.w3.org/2000/svg"/>)";
  EXPECT_EQ(SvgRasterizer::with_namespaces(declared), declared);
}

TEST(SvgRasterizer, DeclaresEveryPrefixTheDocumentUses) {
  // Each text must draw as the plain red square does: names with a prefix the document never
  // declares are read, and draw nothing of their own.
  const std::string plain = R"(<svg width="8" height="8"><rect x="2" y="2" width="4" height="4" fill="red"/></svg>)";
  QImage expected;
  ASSERT_TRUE(SvgRasterizer::render_into(expected, plain, 8, 8).ok);
  const char* cases[] = {
      R"(<svg width="8" height="8"><rect x="2" y="2" width="4" height="4" fill="red" a:b="1"/></svg>)",
      // Two prefixes with one local name on one element stay two attributes.
      R"(<svg width="8" height="8"><rect a:b="1" c:b="2" x="2" y="2" width="4" height="4" fill="red"/></svg>)",
      // An element of an unknown prefix, after a comment and a document type that mention others.
      R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY e "<q:x/>">]><!-- <p:svg z:a='1'> -->)"
      R"(<svg width="8" height="8"><sodipodi:namedview pagecolor="#fff"/>)"
      R"(<rect x="2" y="2" width="4" height="4" fill="red"/><![CDATA[ <k:q/> ]]></svg>)",
      // Declared further in, and used before that declaration too.
      R"(<svg width="8" height="8" d:x="0"><g xmlns:d="urn:d" d:y="1">)"
      R"(<rect x="2" y="2" width="4" height="4" fill="red"/></g></svg>)",
      // A quoted '>' and an undeclared xlink.
      R"(<svg width="8" height="8" data-x="a>b:c"><defs><rect id="r" x="2" y="2" width="4" height="4" fill="red"/>)"
      R"(</defs><use xlink:href="#r"/></svg>)",
  };
  for (const char* text : cases) {
    QImage image;
    const RasterResult r = SvgRasterizer::render_into(image, text, 8, 8);
    ASSERT_TRUE(r.ok) << text << "\n" << r.error << "\n" << SvgRasterizer::with_namespaces(text);
    EXPECT_EQ(image, expected) << text;
  }
  // The root's own declarations are kept and not doubled; xlink gets its real namespace.
  const std::string declared = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:a="urn:a" a:b="1"/>)";
  EXPECT_EQ(SvgRasterizer::with_namespaces(declared), declared);
  EXPECT_EQ(SvgRasterizer::with_namespaces(R"(<svg><use xlink:href="#r"/></svg>)"),
            R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"><use xlink:href="#r"/></svg>)");
}

TEST(SvgRasterizer, FailureKeepsThePreviousImage) {
  QImage img;
  ASSERT_TRUE(SvgRasterizer::render_into(img, R"(<svg width="4" height="4"><rect width="4" height="4"/></svg>)", 4, 4).ok);
  const QImage before = img;
  struct Case {
    const char* text;
    int w, h;
  };
  const Case cases[] = {
      {"not svg at all", 4, 4},
      {R"(<svg width="4" height="4">)", 4, 4},
      {R"(<svg width="4" height="4"/>)", 0, 4},
      {R"(<svg width="4" height="4"/>)", SizeGuard::MAX_SIDE + 1, 4},
  };
  for (const auto& c : cases) {
    auto r = SvgRasterizer::render_into(img, c.text, c.w, c.h);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(img, before);
  }
  EXPECT_FALSE(SvgRasterizer::render_at_scale(img, R"(<svg width="10000" height="10000"/>)", 100).ok);
}

TEST(SvgRasterizer, NeverLoadsOutsideFiles) {
  // A red PNG on disk referenced by absolute path and file URL must not appear.
  QImage red(4, 4, QImage::Format_ARGB32);
  red.fill(Qt::red);
  std::string path = testing::TempDir() + "skivra_red.png";
  ASSERT_TRUE(red.save(QString::fromStdString(path)));
  for (std::string href : {path, "file://" + path}) {
    std::string svg = R"(<svg width="4" height="4"><image width="4" height="4" href=")" + href + R"("/></svg>)";
    QImage img;
    auto r = SvgRasterizer::render_into(img, svg, 4, 4);
    if (r.ok) EXPECT_EQ(at(img, 2, 2).alpha(), 0) << href;
  }
  std::remove(path.c_str());
}

TEST(SizeGuard, LimitsSidesAndArea) {
  EXPECT_TRUE(SizeGuard::allows(1, 1));
  EXPECT_TRUE(SizeGuard::allows(SizeGuard::MAX_SIDE, 4096));
  EXPECT_FALSE(SizeGuard::allows(SizeGuard::MAX_SIDE, SizeGuard::MAX_SIDE));
  EXPECT_FALSE(SizeGuard::allows(0.5, 10));
  EXPECT_FALSE(SizeGuard::allows(std::nan(""), 10));
}

}  // namespace skivra
