#pragma once
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QString>
#include <QWidget>

#include <string_view>

#include "model/color.h"

class QPainter;

namespace skivra {

class BetterLineEdit;
class LineEditButton;

// The side button of a live LineEditButton. It takes input like any push button but draws
// nothing itself: the owner draws its look beneath the icon and the subclasses' content.
class LineEditSideButton : public QPushButton {
public:
  explicit LineEditSideButton(LineEditButton* owner);
  // The option the style draws the button's look from.
  QStyleOptionButton look_option() const;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  LineEditButton* _owner;
};

// A one-line field joined at its right edge to a narrow button that costs almost nothing
// while nobody touches it: it only draws itself (the field's box, its text cut to the width,
// a dividing line and the icon) until the pointer enters it or it gains focus. Then it puts a
// real BetterLineEdit and a real push button in the same place, drawn by the same theme
// boxes, so nothing moves when it turns live; it removes them again once the pointer has left
// and neither is in use.
//
// Subclasses that paint into the button strip override _draw: they call the base first, paint
// from x = width - button_width(), and end with draw_button_border in the side button's state.
class LineEditButton : public QWidget {
  Q_OBJECT

public:
  // Width of the button strip, in interface units.
  static constexpr double BUTTON_WIDTH = 14.0;
  // Height of the inner field and side button, in interface units.
  static constexpr double FIELD_HEIGHT = 22.0;

  explicit LineEditButton(QWidget* parent = nullptr);
  ~LineEditButton() override;

  const QString& placeholder_text() const { return _placeholder_text; }
  void set_placeholder_text(const QString& text);
  // The text the widget shows and its users set; while live the edited text is the inner
  // field's.
  const QString& text() const { return _text; }
  void set_text(const QString& text);
  // Transparent stands for the theme's text colour of one-line fields.
  Color font_color() const { return _font_color; }
  void set_font_color(Color color);
  void reset_font_color() { set_font_color(Color{0, 0, 0, 0}); }
  bool use_mono_font() const { return _use_mono_font; }
  void set_use_mono_font(bool mono);
  const QIcon& icon() const { return _icon; }
  void set_icon(const QIcon& icon);
  // The side button has the LeftConnectedButton look; false: a flat button.
  bool button_visuals() const { return _button_visuals; }
  void set_button_visuals(bool visuals) { _button_visuals = visuals; }
  bool mono_font_tooltip() const { return _mono_font_tooltip; }
  void set_mono_font_tooltip(bool mono) { _mono_font_tooltip = mono; }

  bool is_active() const { return _active; }
  // Exist only while live (and until the end of the frame after it).
  BetterLineEdit* temp_line_edit() const { return _temp_line_edit; }
  QPushButton* temp_button() const { return _temp_button; }

  QFont _get_font() const;
  QColor _get_font_color() const;
  // The strip's outline in a state, "normal", "hover" or "pressed".
  void draw_button_border(QPainter& painter, std::string_view state) const;
  // The side button's state name for draw_button_border.
  std::string_view button_state() const;

  double button_width() const;
  // Where the drawn text sits: the live field's text position.
  QPointF text_origin() const;
  // The drawn text: text or placeholder, cut after the last whole character that fits.
  QString drawn_text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

Q_SIGNALS:
  void pressed();
  void text_change_canceled();
  void text_changed(const QString& text);
  void text_submitted(const QString& text);
  void button_gui_input(QEvent* event);
  // The widget, its inner field or its side button took the focus or a press.
  void focus_entered();

protected:
  void _setup();
  void _setdown();
  virtual void _draw(QPainter& painter);

  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  friend class LineEditSideButton;
  void _on_underlying_control_focused();
  void _on_underlying_control_unfocused();
  void _place_children();
  QRect _field_rect() const;
  QRect _button_rect() const;

  QString _placeholder_text;
  QString _text;
  Color _font_color{0, 0, 0, 0};
  bool _use_mono_font = true;
  QIcon _icon;
  bool _button_visuals = true;
  bool _mono_font_tooltip = false;

  bool _active = false;
  QPointer<BetterLineEdit> _temp_line_edit;
  QPointer<LineEditSideButton> _temp_button;
  bool _should_stay_active_outside = false;
  bool _is_mouse_outside = true;
};

}  // namespace skivra
