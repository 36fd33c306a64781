#pragma once
#include <sigc++/signal.h>

#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace skivra {

class State;

// The options of one export of the open document and its encoding into the chosen format:
// the export text for SVG, a rasterised and encoded image for PNG, JPEG and WebP.
class ImageExportData {
public:
  ImageExportData() = default;
  ImageExportData(const ImageExportData&) = delete;
  ImageExportData& operator=(const ImageExportData&) = delete;
  // A record with the same options and no listeners.
  std::shared_ptr<ImageExportData> copy_options() const;

  sigc::signal<void()> changed;

  const std::string& format() const { return _format; }
  double upscale_amount() const { return _upscale_amount; }
  double quality() const { return _quality; }
  bool lossy() const { return _lossy; }
  void set_format(const std::string& value);
  void set_upscale_amount(double value);
  void set_quality(double value);
  void set_lossy(bool value);

  // The scales that give at least one pixel on the shorter side and at most MAX_SIDE on the longer.
  static std::pair<double, double> scale_bounds(double width, double height);
  static constexpr double MAX_SIDE = 16384.0;

  // The MIME type of each format.
  static const std::map<std::string, std::string>& image_types_dict();

  // The document's export text.
  static std::string svg_to_buffer(State& state);
  // The document rasterised at upscale_amount; a null image when it cannot be rendered.
  QImage generate_image(State& state) const;
  // The image encoded in the format ("svg": the export text); "" when encoding fails.
  std::string image_to_buffer(State& state, const QImage& image) const;

private:
  std::string _format = "svg";
  double _upscale_amount = 1.0;
  double _quality = 0.75;
  bool _lossy = false;
};

}  // namespace skivra
