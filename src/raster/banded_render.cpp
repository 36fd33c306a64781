#include "raster/banded_render.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

#include "raster/size_guard.h"

namespace skivra {

namespace {
// Each band reads the whole text and builds every shape, which is most of a rendering; only the
// filling of its rows is its own. Past two, more bands add a reading each for little time saved.
constexpr int MAX_BANDS = 2;
// Below this many pixels the drawing is short next to a reading.
constexpr long long MIN_BANDED_PIXELS = 512LL * 512;
}  // namespace

int BandedRender::bands_for(std::string_view svg_text, int width, int height) {
  if (static_cast<long long>(width) * height < MIN_BANDED_PIXELS) return 1;
  // Only filled shapes in plain colours draw the very same pixels in bands. Each word is looked
  // for anywhere (an element, an attribute, a style, a sheet), so that a mention too many costs
  // time, never pixels. A filter reads pixels beyond a band's edge; the edges of a stroke, a
  // gradient's colours and a glyph cut by a band's edge come out otherwise at some rows; a
  // reference may bring any of them (a paint, a mask, a clip, a marker).
  for (std::string_view word : {"stroke", "filter", "url(", "<text", ":text", "radient", "pattern", "image"})
    if (svg_text.find(word) != std::string_view::npos) return 1;
  const int threads = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(threads / 2, 1, MAX_BANDS);
}

BandedRender::BandedRender(std::string svg_text, int width, int height, int bands, QImage image)
    : BandedRender(std::vector<std::string>{std::move(svg_text)}, {}, width, height, std::move(image)) {
  bands = std::clamp(bands, 1, std::max(height, 1));
  _tops.clear();
  for (int band = 0; band < bands; ++band) _tops.push_back(band_rows(height, bands, band).first);
  _tops.push_back(height);
  _results.resize(static_cast<std::size_t>(bands));
  _remaining = bands;
}

BandedRender::BandedRender(std::vector<std::string> band_texts, std::vector<int> tops, int width, int height,
                           QImage image)
    : _texts(std::move(band_texts)), _tops(std::move(tops)), _width(width), _height(height) {
  if (_texts.empty()) _texts.emplace_back();
  const std::size_t bands = std::max<std::size_t>(_texts.size(), 1);
  _results.resize(bands);
  _remaining = static_cast<int>(bands);
  if (!SizeGuard::allows(width, height)) {
    _failure = "The image size is out of bounds.";
    return;
  }
  if (_tops.empty() && bands == 1) _tops = {0, height};
  const bool rising = std::adjacent_find(_tops.begin(), _tops.end(), std::greater_equal<int>()) == _tops.end();
  if (!(_tops.size() == bands + 1 && _tops.front() == 0 && _tops.back() == height && rising)) {
    _failure = "The bands do not divide the image.";
    return;
  }
  if (image.size() == QSize(width, height) && image.format() == QImage::Format_ARGB32_Premultiplied &&
      image.isDetached())
    _image = std::move(image);
  else
    _image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  if (_image.isNull()) {
    _failure = "Not enough memory for the image.";
    return;
  }
  _pixels = _image.bits();
  _stride = _image.bytesPerLine();
}

bool BandedRender::draw_band(int index) {
  const int bands = band_count();
  if (index >= 0 && index < bands) {
    RasterResult& result = _results[static_cast<std::size_t>(index)];
    if (!_failure.empty()) {
      result = {false, _failure};
    } else {
      const int top = _tops[static_cast<std::size_t>(index)];
      const int bottom = _tops[static_cast<std::size_t>(index) + 1];
      unsigned char* rows = _pixels + top * _stride;
      std::memset(rows, 0, static_cast<std::size_t>((bottom - top) * _stride));
      const std::string& text = _texts.size() == 1 ? _texts[0] : _texts[static_cast<std::size_t>(index)];
      result = SvgRasterizer::render_rows(rows, _stride, text, _width, _height, top, bottom - top);
    }
  }
  // The last band sees what every other band wrote.
  return _remaining.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

std::pair<RasterResult, QImage> BandedRender::take() {
  for (RasterResult& result : _results)
    if (!result.ok) return {std::move(result), QImage()};
  return {RasterResult{true, {}}, std::move(_image)};
}

}  // namespace skivra
