#pragma once
#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/svg_parser.h"

namespace skivra::shape_test {

using Attrs = std::vector<std::pair<std::string, std::string>>;

// A new element outside any document, attributes set from text in order.
inline std::shared_ptr<Element> make(const std::string& tag, const Attrs& attrs = {}) {
  auto e = DB::element(tag);
  for (const auto& [name, value] : attrs) e->set_attribute(name, value);
  return e;
}

// The stored attributes in order: name="value" joined by blanks.
inline std::string dump(const Element& e) {
  std::string out;
  for (const auto& a : e.attributes()) {
    if (!out.empty()) out += ' ';
    out += a->name + "=\"" + a->get_value() + "\"";
  }
  return out;
}

inline std::shared_ptr<ElementRoot> parse(const std::string& text) {
  ParseResult r = SVGParser::text_to_root(text);
  EXPECT_EQ(r.error, ParseError::OK) << text;
  return r.svg;
}

// "(x, y, width, height)" with the shortest text of each float.
inline std::string rect_text(const Rect2& r) {
  auto n = [](float v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
  };
  return "(" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + ", " + n(r.height) + ")";
}

}  // namespace skivra::shape_test
