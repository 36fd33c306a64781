#pragma once
#include <string_view>
#include <vector>

#include "model/color.h"

namespace skivra {

// The eight colours of the code editor's syntax colouring, as the settings hold them.
struct HighlighterColors {
  Color symbol, element, attribute, string, comment, text, cdata, error;
  // The colours of fresh settings.
  static HighlighterColors defaults();
};

// A colour that holds from its column to the next span's column or the end of the line.
struct ColorSpan {
  int column = 0;
  Color color;
  friend bool operator==(const ColorSpan&, const ColorSpan&) = default;
};

// Colours SVG text one line at a time. Each line is read on its own, with no state between
// lines; broken and half-typed tags are coloured up to the point where they break.
class SVGHighlighter {
public:
  SVGHighlighter() : SVGHighlighter(HighlighterColors::defaults()) {}
  explicit SVGHighlighter(const HighlighterColors& colors);

  Color symbol_color, element_color, attribute_color, string_color, comment_color, text_color, cdata_color,
      error_color;
  // Derived: the recognised colour with two thirds of its alpha.
  Color unrecognized_element_color, unrecognized_attribute_color;

  // Also set the matching unrecognised colour.
  void set_element_color(Color c);
  void set_attribute_color(Color c);

  Color get_element_color(std::string_view tag) const;
  Color get_attribute_color(std::string_view tag, std::string_view attribute) const;

  // Spans by character (code point) column of a UTF-8 line, in column order. Empty for an
  // empty line. Characters before the first span keep the field's own colour.
  std::vector<ColorSpan> highlight_line(std::string_view line) const;
  // The same with columns counted in UTF-16 units, as Qt counts them.
  std::vector<ColorSpan> highlight_line_utf16(std::u16string_view line) const;

private:
  std::vector<ColorSpan> _highlight_ascii(std::string_view ascii) const;
};

}  // namespace skivra
