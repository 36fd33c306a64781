#pragma once
#include <string_view>

#include "model/css_usage.h"

namespace skivra {

class Element;

// Whether a change the optimizer would make leaves the drawing exactly as it is. An element is
// converted to another kind only when both draw the same for any renderer: lengths the model
// does not read exactly (units other than px, percentages, "auto"), shapes that draw nothing,
// style rules that could tell the two kinds apart, and dashes or markers the new outline would
// place elsewhere keep the element as it is. Built once per pass over a document.
class ConversionCheck {
public:
  explicit ConversionCheck(const Element& root);

  // Whether replacing `element` by its conversion to `tag` draws the same.
  bool keeps_drawing(const Element& element, std::string_view tag) const;
  // Whether rewriting the commands of a path's `d` (same points, other letters) draws the same.
  bool keeps_path_drawing(const Element& path) const;

private:
  bool _is_dashed(const Element& element) const;
  bool _has_markers(const Element& element) const;
  bool _draws_something(const Element& element) const;

  CssUsage _css;
  // Whether some use element passes dashes or markers on to what it shows.
  bool _use_dashed = false;
  bool _use_marked = false;
};

}  // namespace skivra
