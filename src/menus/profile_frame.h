/*
 * Declares a row that paints its own text and hover state and holds one drop-down, whose value
 * lives outside the row behind two callbacks.
 */
#pragma once
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/field_value.h"

namespace skivra {

class Dropdown;

// A label with a drop-down and nothing else (a formatter's preset): no default, no reset.
class ProfileFrame : public QWidget {
  Q_OBJECT

public:
  explicit ProfileFrame(QWidget* parent = nullptr);

  // Either callback may stay empty: without getter the drop-down is given a default FieldValue,
  // without setter a choice is written nowhere.
  std::function<FieldValue()> getter;
  std::function<void(const FieldValue&)> setter;
  void set_text(const std::string& text);
  void setup_dropdown(const std::vector<FieldValue>& values, const std::map<FieldValue, std::string>& value_text_map);
  Dropdown* dropdown() const { return _dropdown; }

Q_SIGNALS:
  void value_changed();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  std::string _text;
  Dropdown* _dropdown = nullptr;
  bool _hovered = false;
};

}  // namespace skivra
