#pragma once
#include <QImage>
#include <QWidget>

#include <optional>
#include <string>

#include "base/math_types.h"

namespace skivra {

class ImageExportData;
class State;

// A document or an export image shown fitted over a checkerboard (export dialog, import check,
// tab tooltips).
class PreviewRect : public QWidget {
public:
  static constexpr int MAX_IMAGE_DIMENSION = 512;

  explicit PreviewRect(QWidget* parent = nullptr);

  // The text rasterised so that its longer side fits the preview's width. Waits until the widget is shown.
  void setup_svg(const std::string& svg_text, DVec2 dimensions);
  // The same, with the dimensions of the text's own root.
  void setup_svg_without_dimensions(const std::string& svg_text);
  // What exporting the document with these options gives (at most 512 px on the longer side), encoded
  // and decoded again so the encoder's losses show, fitted into the preview.
  void setup_image(const ImageExportData& export_data, State& state);
  // Minimum size: the shown image's, not below the given minimums.
  void shrink_to_fit(int min_width, int min_height);

  const QImage& image() const { return _image; }
  // Cells of the checkerboard along the image's longer side stay the same at every size.
  double checkerboard_uv_scale() const { return _uv_scale; }
  // Whether the last fitted image was scaled with nearest-neighbour filtering.
  bool last_fit_was_nearest() const { return _nearest; }

  // The factor, size and filter of fitting an image into an area; factor >= 2 keeps pixels square.
  struct Fit {
    double factor = 1.0;
    int width = 1;
    int height = 1;
    bool nearest = false;
  };
  static Fit fit(int image_width, int image_height, int area_width, int area_height);

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  QSize sizeHint() const override;

private:
  void _show_image(QImage image);
  void _render_svg(const std::string& svg_text, DVec2 dimensions);

  QImage _image;
  double _uv_scale = 1.0;
  bool _nearest = false;
  std::optional<std::pair<std::string, DVec2>> _pending_svg;
  std::optional<std::pair<int, int>> _pending_shrink;
};

}  // namespace skivra
