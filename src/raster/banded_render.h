#pragma once
#include <QImage>

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "raster/svg_rasterizer.h"

namespace skivra {

// One rendering of a document drawn in horizontal bands at the same time, into one image: each
// band reads the text on its own and draws its rows, so that the image is the very one a single
// rendering gives, sooner by the share of the filling of rows the other bands take.
class BandedRender {
public:
  // The bands a rendering of the text at this size is drawn in: one when a band's drawing could
  // depend on what lies beyond its edges (a filter reads the pixels around each), or the image is
  // too small for the readings to pay.
  static int bands_for(std::string_view svg_text, int width, int height);
  // The rows [top, bottom) of band `index` of `bands` in an image `height` rows high.
  static std::pair<int, int> band_rows(int height, int bands, int index) {
    return {static_cast<int>(static_cast<long long>(height) * index / bands),
            static_cast<int>(static_cast<long long>(height) * (index + 1) / bands)};
  }

  // Renders the document fitted into width x height pixels in `bands` bands (at least one, at
  // most one a row). `image` is drawn into when it has that size and format and nothing else
  // shares it; otherwise a new image is made.
  BandedRender(std::string svg_text, int width, int height, int bands, QImage image = {});
  // As above, each band reading its own text: band k draws rows [tops[k], tops[k + 1]) from
  // band_texts[k], one that draws those rows as the whole document's text does. The tops rise
  // from 0 to height, one more than the texts; otherwise every band fails.
  BandedRender(std::vector<std::string> band_texts, std::vector<int> tops, int width, int height, QImage image = {});
  BandedRender(const BandedRender&) = delete;
  BandedRender& operator=(const BandedRender&) = delete;

  int band_count() const { return static_cast<int>(_results.size()); }
  // Draws band `index`; any thread, each band once. True for the band that ends the rendering,
  // after which take() gives its outcome.
  bool draw_band(int index);
  // The image and the outcome: the first failure of a band, if any. Once, after the last band.
  std::pair<RasterResult, QImage> take();

private:
  // One text for every band, or one a band.
  std::vector<std::string> _texts;
  // Where each band's rows begin, and the height last.
  std::vector<int> _tops;
  int _width = 0, _height = 0;
  QImage _image;
  // Taken once, on the thread that made this object: the bands never touch the image itself.
  unsigned char* _pixels = nullptr;
  std::ptrdiff_t _stride = 0;
  // What stops every band before it draws (a size out of bounds, no memory).
  std::string _failure;
  std::vector<RasterResult> _results;
  std::atomic<int> _remaining{0};
};

}  // namespace skivra
