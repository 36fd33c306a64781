#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/math_types.h"

namespace skivra {

class ElementRoot;

// The texts the bands of a banded rendering read: each the document's cut-out text without the
// root's paths that lie wholly beyond the band's rows, so that each band reads and builds only
// its share. A path left out draws no pixel in the band, so the band's rows are those of the
// whole text. The rows are divided so that the bands' paths are about as much text each.
class BandTexts {
public:
  // Pixels around a band within which a path is kept: its anti-aliased edge, and the rounding
  // of the document's size to the image's.
  static constexpr double MARGIN = 4.0;

  // The bands a rendering is divided into when its texts leave paths out: each reads little
  // more than its share, so more bands pay than when each reads the whole.
  static int bands();

  // band k draws rows [tops[k], tops[k + 1]) from texts[k].
  std::vector<std::string> texts;
  std::vector<int> tops;

  // The bands for the cut-out written at text_width x text_height through viewbox and drawn into
  // image_width x image_height; none when leaving paths out might change a pixel (the text
  // `whole` mentions a transform, a style or a reference) or the sizes are not usable.
  static BandTexts make(const ElementRoot& root, std::string_view whole, double text_width, double text_height,
                        const Rect2& viewbox, int image_width, int image_height, int bands);
};

}  // namespace skivra
