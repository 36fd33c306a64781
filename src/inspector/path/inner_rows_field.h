#pragma once
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/connection_set.h"
#include "editor/life_token.h"
#include "gui/theme/theme.h"
#include "gui/widgets/mini_number_field.h"
#include "inspector/fields/attribute_field.h"

class QPainter;
class QPushButton;

namespace skivra {

class BetterLineEdit;
class Element;
class State;

// What the editors of an attribute's inner items (the commands of a path, the points of a
// polygon) share: the raw text line over one strip per item, drawn on one surface; real
// controls only for the hovered and the focused strip, each with a menu button that opens the
// selection menu; the document state's inner hover and selection shown by the strips and set by
// the pointer; and, while the list is empty, a button that adds a first item. A subclass reads
// its items, makes a strip's own controls and draws a strip without them.
class InnerRowsField : public QWidget {
public:
  // Interface units; strip_height() is the strip's height in pixels at the current scale.
  static constexpr double STRIP_HEIGHT = 22.0;
  static int strip_height();

  // The real controls of one strip.
  struct Strip {
    explicit Strip(int row) : idx(row) {}
    int idx;
    QPushButton* menu_button = nullptr;
    // The boxes that take values, in the order of the item's values.
    std::vector<QWidget*> value_boxes;
    // Every control of the strip.
    std::vector<QWidget*> controls;
    virtual ~Strip() = default;
    bool has_focus() const;
  };

  ~InnerRowsField() override;

  void set_element(Element& element);
  std::shared_ptr<Element> element() const { return _element.lock(); }

  // Once, after the element is set.
  void setup();
  // Writes the text into the attribute (empty drops it), syncs, and with save takes one step.
  void set_value(const std::string& new_value, bool save = false);
  void sync();
  // Strip `index` in the field's coordinates.
  QRectF get_inner_rect(int index) const;

  // The text line got the focus.
  sigc::signal<void()> focused;

  virtual int row_count() const = 0;
  int hovered_idx() const { return _hovered_idx; }
  int focused_idx() const { return _focused_idx; }
  // The text line, showing the current text.
  BetterLineEdit* line_edit() const;
  QWidget* strip_area() const;
  QPushButton* add_move_button() const { return _add_move_button; }
  const std::vector<int>& current_selections() const { return _current_selections; }
  int current_hovered() const { return _current_hovered; }

  void activate_hovered(int idx);
  void activate_focused(int idx);
  void check_focused();

protected:
  // How the field follows changes of its attribute: at once, or once at the end of the frame
  // (for attributes a drag writes several times a frame).
  enum class Follow { AT_ONCE, ONCE_A_FRAME };

  InnerRowsField(State& state, const char* attribute_name, Follow follow, QWidget* parent);

  // What the drawn strips' value boxes look like.
  struct StripLook {
    Theme::BoxRef box;
    QColor font_color;
    QFont number_font;
  };

  // Reads the items from the element (null: none).
  virtual void _read_rows(const std::shared_ptr<Element>& element) = 0;
  // A new strip of row `idx` (a valid row) with its own controls, made by the helpers below;
  // the menu button is added after them.
  virtual std::unique_ptr<Strip> _make_strip(int idx) = 0;
  // Draws row `idx` without real controls, where its real controls would lie.
  virtual void _paint_strip(QPainter& painter, int idx, const StripLook& look) = 0;
  virtual void _add_first_row() = 0;
  // The placeholder of an empty text line, translated.
  virtual std::string _placeholder() const = 0;
  // The rows a double click on `row` selects; none to select nothing.
  virtual std::optional<std::pair<int, int>> _double_click_range(const Element& element, int row) const = 0;
  // A double click on a button of a strip acts as one more press.
  virtual void _repeat_press(QPushButton& button);

  static int _strip_top(int idx) { return strip_height() * idx; }
  // A box of row `idx` from `x` units `width` units wide, in the strip area's pixels; the real
  // control and its drawn look share it.
  static QRect _box_rect(int idx, double x, double width);
  // A control of the strip: watched by the field, and a value box when `takes_value`.
  void _add_control(Strip& strip, QWidget* control, bool takes_value);
  // A number box of the strip, reporting its changes to `on_change`.
  MiniNumberField* _add_number_box(Strip& strip, const QRect& geometry, const QString& tip, double value,
                                   MiniNumberField::Mode mode, std::function<void(double)> on_change);
  void _paint_number_box(QPainter& painter, const StripLook& look, const QRectF& rect, double value) const;

  bool eventFilter(QObject* watched, QEvent* event) override;

  State& _state;
  QWidget* _area = nullptr;
  LifeToken _life;

  const Strip* _hovered_row_strip() const { return _hovered_strip.get(); }
  const Strip* _focused_row_strip() const { return _focused_strip.get(); }

private:
  class StripArea;
  friend class StripArea;

  void _update_placeholder();
  // Shows the stored text again, after a cancelled or refused edit.
  void _show_stored_text();
  void _queue_sync();
  // Hands the text line the text it has not shown yet.
  void _show_unshown_text() const;
  void _set_line_text(const QString& text) const;
  void _follow_state();
  void _reactivate_hovered();
  std::unique_ptr<Strip> _setup_strip(int idx);
  void _discard(std::unique_ptr<Strip>& strip);
  void _open_menu_under(QWidget* button, int idx);
  // The menu button of row `idx` at the right end of an area `width` pixels wide.
  static QRect _menu_button_rect(int width, int idx);
  // Row `idx` across an area `width` pixels wide, in the strip area's pixels.
  static QRect _strip_rect(int idx, int width);
  void _open_menu_at(const QPointF& pos);
  // Pointer input on the strip area.
  int _row_at(const QPointF& pos) const;
  void _area_motion(const QPointF& pos);
  void _area_press(QMouseEvent* event, bool double_click);
  void _area_release(QMouseEvent* event);
  void _area_left();
  void _area_resized();
  void _paint_rows(QWidget& area, const QRect& exposed);

  const char* _attribute_name;
  Follow _follow;
  std::weak_ptr<Element> _element;
  BetterLineEdit* _line = nullptr;
  QPushButton* _add_move_button = nullptr;
  int _hovered_idx = -1;
  int _focused_idx = -1;
  std::unique_ptr<Strip> _hovered_strip;
  std::unique_ptr<Strip> _focused_strip;
  std::vector<int> _current_selections;
  int _current_hovered = -1;
  std::string _last_synced_value = " ";
  LineEditColor _line_color;
  bool _double_click_press = false;
  bool _sync_queued = false;
  // The text while the text line is out of sight: it takes it when it is next drawn or focused,
  // so a long path scrolled away is not laid out again every frame of a drag.
  mutable std::optional<QString> _unshown_text;
  ConnectionSet _connections;
};

}  // namespace skivra
