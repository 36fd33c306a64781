#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QPushButton;

namespace skivra {

class BetterLineEdit;

// The row of a value list: a one-line field showing the value and a button that opens the
// list as a popup under the field. Subclasses fill the list and react to the field.
class ValueRow : public QWidget {
public:
  BetterLineEdit* line_edit() const { return _line_edit; }
  QPushButton* button() const { return _button; }
  // The list shown by the last button press, while it is open (tests, placement).
  QWidget* open_list() const;

protected:
  explicit ValueRow(QWidget* parent);

  // The button: builds and shows the list.
  virtual void _on_button_pressed() = 0;
  // Shows the entries as a popup list under the field, at least as wide as the row. Without a
  // popup stack over the row the entries are freed and nothing is shown.
  void _show_list(const std::vector<QAbstractButton*>& entries, bool align_left, double max_height);
  // Colours the field's text as valid or erroneous, or takes the colour off.
  void _set_validity(bool error);
  void _clear_validity();

private:
  BetterLineEdit* _line_edit;
  QPushButton* _button;
  QPointer<QWidget> _list;
  bool _coloured = false;
  QColor _normal_text;
};

}  // namespace skivra
