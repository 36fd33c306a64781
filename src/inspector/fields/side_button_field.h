#pragma once
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/line_edit_button.h"
#include "inspector/fields/attribute_field.h"

namespace skivra {

class MenuStack;

// An attribute field on the drawn field with a side button: keeps the side button's right
// presses and left-held motion from the enclosing frame, relays focus, and shows text and
// colours without taking them for typing.
class SideButtonField : public LineEditButton, public AttributeField {
  Q_OBJECT

public:
  explicit SideButtonField(State& state, QWidget* parent = nullptr);
  ~SideButtonField() override;

  QWidget* widget() override { return this; }

  // The popup stack for the field's popups: the one holding it, else the program window's.
  MenuStack* menu_stack() const;

protected:
  // Shows a text from the element (not announced as typing).
  void _show_text(const std::string& text);
  // The redundancy colour, or the theme's, for the stored text.
  void _color_by_redundancy(const std::string& stored);
  // Typing: the kind's colour for the edited text.
  virtual void _on_typed(const QString& text) {}
  virtual void _on_submitted(const QString& text) = 0;

  bool _over_button(const QPointF& pos) const;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  bool _showing = false;
};

}  // namespace skivra
