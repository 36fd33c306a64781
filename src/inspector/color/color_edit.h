#pragma once
#include <QString>

#include <functional>
#include <string>

#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/line_edit_button.h"

namespace skivra {

// A field for a plain colour value (settings rows, palette colours): announces every change
// of its value; knows nothing of documents.
class ColorEdit : public LineEditButton {
  Q_OBJECT

public:
  explicit ColorEdit(QWidget* parent = nullptr);

  // Set before the field is shown.
  bool enable_alpha() const { return _enable_alpha; }
  void set_enable_alpha(bool enable);

  const std::string& value() const { return _value; }
  // A bare hex gets its "#"; a valid colour that differs is stored and announced; the stored
  // value is shown in every case.
  void set_value(const std::string& new_value);
  bool is_valid(std::string_view text) const;

  QSize minimumSizeHint() const override;

  // Replaces what a press of the side button opens (nothing by default).
  static void set_popup_opener(std::function<void(ColorEdit&)> opener);

Q_SIGNALS:
  void value_changed(const QString& new_value);

protected:
  void _draw(QPainter& painter) override;

private:
  void _show_value();

  bool _enable_alpha = false;
  bool _showing = false;
  std::string _value;
};

}  // namespace skivra
