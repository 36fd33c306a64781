#pragma once
#include "inspector/fields/side_button_field.h"

namespace skivra {

// The number field for values from 0 to 1, whose side strip is a vertical slider.
class NumberFieldWithSlider : public SideButtonField {
  Q_OBJECT

public:
  static constexpr double SLIDER_STEP = 0.01;
  static constexpr double MIN_VALUE = 0.0;
  static constexpr double MAX_VALUE = 1.0;

  explicit NumberFieldWithSlider(State& state, QWidget* parent = nullptr);
  ~NumberFieldWithSlider() override;

  void set_value(const std::string& new_value, bool save = false) override;
  void set_num(double new_number, bool save = false);
  void sync() override;
  void setup_placeholder();

  // The value under the pointer at y pixels within the side button, in SLIDER_STEP steps.
  double get_slider_value_at_y(double y) const;

  // The slider drag, by y within the side button.
  void slider_press(double y);
  void slider_motion(double y);
  void slider_release(double y);
  // Restores the text from before the drag; false when no drag runs.
  bool slider_cancel();

  bool slider_dragged() const { return _slider_dragged; }
  bool slider_hovered() const { return _slider_hovered; }
  const std::string& initial_slider_value() const { return _initial_slider_value; }

protected:
  void _start() override;
  void _on_ancestor_attribute_changed() override;
  void _on_submitted(const QString& text) override;
  void _draw(QPainter& painter) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _on_button_input(QEvent* event);
  void _set_dragged(bool dragged);
  void _set_hovered(bool hovered);
  double _button_height() const;
  std::string _num_text(double number) const;

  std::string _initial_slider_value;
  bool _slider_dragged = false;
  bool _slider_hovered = false;
  bool _watching_keys = false;
};

}  // namespace skivra
