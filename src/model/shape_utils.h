#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/math_types.h"
#include "model/path_command.h"

namespace skivra {

class Element;

// Helpers shared by the shape kinds: box accumulation, angle comparison and the steps of a
// conversion to another kind.
class ShapeUtils {
public:
  // Minimum and maximum per axis; an axis nothing was added to keeps +inf and -inf.
  struct BoxAccumulator {
    double min_x = std::numeric_limits<double>::infinity();
    double min_y = std::numeric_limits<double>::infinity();
    double max_x = -std::numeric_limits<double>::infinity();
    double max_y = -std::numeric_limits<double>::infinity();
    void add_x(double x);
    void add_y(double y);
    void add(double x, double y) {
      add_x(x);
      add_y(y);
    }
    void add(DVec2 p) { add(p.x, p.y); }
    Rect2 to_rect() const;
  };

  // Directions as atan2 of y and x; the zero vector has the angle 0.
  static double angle(DVec2 v);
  static bool angles_equal(double a, double b);

  // Sets the stored text of `name` of `from` on `to`, unchanged; nothing when `from` lacks it.
  static void copy_attribute_text(const Element& from, Element& to, std::string_view name);
  // The same under another name on `to`.
  static void copy_attribute_text_as(const Element& from, std::string_view from_name, Element& to,
                                     std::string_view to_name);
  static void set_path_commands(Element& element, std::vector<PathCommand> commands);
  // Hands the old element's children and its attributes not dropped to the replacement.
  static void hand_over(Element& old, Element& replacement, const std::vector<std::string>& dropped);
};

}  // namespace skivra
