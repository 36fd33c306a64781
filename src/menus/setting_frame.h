#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/field_value.h"

class QCheckBox;
class QToolButton;

namespace skivra {

class ColorEdit;
class Dropdown;
class NumberDropdown;

// One settings row: a label and a widget bound to one setting of a record through a getter and
// a setter. The row keeps no value: it writes every change through the setter (the record
// validates) and then shows what the getter reads. A reset button shows while the value
// differs from the default.
class SettingFrame : public QWidget {
  Q_OBJECT

public:
  enum class Type { NONE, CHECKBOX, COLOR, DROPDOWN, NUMBER_DROPDOWN };

  explicit SettingFrame(QWidget* parent = nullptr);

  // Set before a setup operation.
  std::function<FieldValue()> getter;
  std::function<void(const FieldValue&)> setter;
  FieldValue default_value;
  void set_text(const std::string& text);
  const std::string& text() const { return _text; }
  void set_dim_text(bool dim);
  bool dim_text() const { return _dim_text; }

  // Exactly one of these.
  void setup_checkbox();
  void setup_color(bool enable_alpha);
  void setup_dropdown(const std::vector<FieldValue>& values, const std::map<FieldValue, std::string>& value_text_map);
  void setup_number_dropdown(const std::vector<double>& values, bool is_integer, bool restricted, double min_value,
                             double max_value);
  // A check-box row locked for good, showing the given state; the setting is not changed.
  void permanent_disable_checkbox(bool checkbox_state);

  // Re-reads the setting and shows it.
  void update_widgets();

  Type type() const { return _type; }
  bool disabled() const { return _disabled; }
  bool is_hovered() const { return _hovered; }
  int panel_width() const { return _panel_width; }
  QWidget* widget() const { return _widget; }
  QCheckBox* checkbox() const;
  ColorEdit* color_edit() const;
  Dropdown* dropdown() const;
  NumberDropdown* number_dropdown() const;
  QToolButton* reset_button() const { return _reset; }
  bool is_reset_shown() const;

  // The colour as RRGGBBAA text (lower case); empty when it is no colour.
  static std::string full_hex(const FieldValue& color);

Q_SIGNALS:
  // After every change made through the row.
  void value_changed();
  void hover_changed(bool hovered);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void _set_widget(QWidget* widget, Type type, int panel_width);
  void _place_widgets();
  void _write(const FieldValue& value);
  bool _differs_from_default() const;
  void _retranslate();

  Type _type = Type::NONE;
  std::string _text;
  bool _dim_text = false;
  bool _disabled = false;
  bool _forced_state = false;
  bool _enable_alpha = false;
  bool _is_integer = false;
  double _min_value = 0, _max_value = 0;
  bool _hovered = false;
  int _panel_width = 0;
  QPointer<QWidget> _widget;
  QToolButton* _reset = nullptr;
};

}  // namespace skivra
