#pragma once
#include <QString>
#include <QWidget>

#include <array>
#include <string>

#include "inspector/color/color_picker_model.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace skivra {

class BetterLineEdit;
class EyedropperPopup;
class Configs;
class SaveData;

// The panel in which one colour is chosen by hand: a hue/saturation wheel with a value slider,
// three channel sliders in RGB or HSV, an optional alpha slider, the start and current colours
// with a reset button and a keyword menu. Every change is announced at once; the picker keeps
// its own history, one step per gesture.
class GoodColorPicker : public QWidget {
  Q_OBJECT

public:
  explicit GoodColorPicker(SaveData* save_data, bool alpha_enabled = false, QWidget* parent = nullptr);
  ~GoodColorPicker() override;

  // Installs the popup opener of the settings colour field (ColorEdit).
  static void install(Configs& configs);

  ColorPickerModel& model() { return _model; }
  void set_keywords(bool none, bool current_color) {
    _model.is_none_keyword_available = none;
    _model.is_current_color_keyword_available = current_color;
  }
  void update_keyword_button();
  void setup_color(const std::string& new_color, const Color& default_color);
  void change_slider_mode(SliderMode mode);
  // Opens the eyedropper over the window; its pick becomes one step.
  EyedropperPopup* open_eyedropper();

  QWidget* wheel() const { return _wheel; }
  QWidget* slider(int i) const { return _sliders[i]; }
  BetterLineEdit* number_field(int i) const { return _fields[i]; }
  QAbstractButton* reset_button() const;
  QAbstractButton* keyword_button() const;
  QAbstractButton* mode_button(SliderMode mode) const;

Q_SIGNALS:
  void color_changed(const QString& new_color);
  void slider_mode_changed();

protected:
  // ui_undo / ui_redo while visible go to the picker's own history.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void _refresh();
  void _open_keyword_menu();

  ColorPickerModel _model;
  QWidget* _wheel = nullptr;
  std::array<QWidget*, ColorPickerModel::SLIDER_COUNT> _sliders{};
  std::array<QLabel*, ColorPickerModel::SLIDER_COUNT> _letters{};
  std::array<BetterLineEdit*, ColorPickerModel::SLIDER_COUNT> _fields{};
  QWidget* _start_swatch = nullptr;
  QWidget* _current_swatch = nullptr;
  QPushButton* _reset = nullptr;
  QPushButton* _keyword = nullptr;
  QPushButton* _eyedropper = nullptr;
  QPushButton* _rgb = nullptr;
  QPushButton* _hsv = nullptr;
  bool _watching_keys = false;
};

}  // namespace skivra
