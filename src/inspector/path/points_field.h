#pragma once
#include <QRectF>
#include <QWidget>

#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <vector>

#include "base/connection_set.h"
#include "editor/life_token.h"
#include "inspector/fields/attribute_field.h"

class QPushButton;

namespace skivra {

class BetterLineEdit;
class Element;
class MiniNumberField;
class State;

// The points of a polygon or polyline: the raw text line and one strip per point (x, y and a
// menu button) drawn on one surface; real controls exist only for the hovered and the focused
// point. The strips show and set the document state's inner hover and selection.
class PointsField : public QWidget {
public:
  static constexpr double STRIP_HEIGHT = 22.0;
  static constexpr const char* attribute_name = "points";

  // The real controls of one point.
  struct Strip {
    int idx = -1;
    MiniNumberField* x_box = nullptr;
    MiniNumberField* y_box = nullptr;
    QPushButton* menu_button = nullptr;
    bool has_focus() const;
  };

  explicit PointsField(State& state, QWidget* parent = nullptr);
  ~PointsField() override;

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

  int point_count() const;
  int hovered_idx() const { return _hovered_idx; }
  int focused_idx() const { return _focused_idx; }
  const Strip* hovered_strip() const { return _hovered_strip.get(); }
  const Strip* focused_strip() const { return _focused_strip.get(); }
  BetterLineEdit* line_edit() const { return _line; }
  QWidget* strip_area() const;
  QPushButton* add_move_button() const { return _add_move_button; }
  const std::vector<int>& current_selections() const { return _current_selections; }
  int current_hovered() const { return _current_hovered; }

  void activate_hovered(int idx);
  void activate_focused(int idx);
  void check_focused();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class StripArea;
  friend class StripArea;

  void _update_placeholder();
  // Shows the stored text again, after a cancelled or refused edit.
  void _show_stored_text();
  void _follow_state();
  void _reactivate_hovered();
  std::unique_ptr<Strip> _setup_point_controls(int idx);
  void _discard(std::unique_ptr<Strip>& strip);
  void _update_point_coordinate(int idx, int coord, double value);
  void _add_first_point();
  void _open_menu_under(QWidget* button, int idx);
  void _open_menu_at(const QPointF& pos);
  // Pointer input on the strip area.
  int _row_at(const QPointF& pos) const;
  void _area_motion(const QPointF& pos);
  void _area_press(QMouseEvent* event, bool double_click);
  void _area_release(QMouseEvent* event);
  void _area_left();
  void _paint_rows(QWidget& area);

  State& _state;
  std::weak_ptr<Element> _element;
  BetterLineEdit* _line = nullptr;
  StripArea* _area = nullptr;
  QPushButton* _add_move_button = nullptr;
  int _hovered_idx = -1;
  int _focused_idx = -1;
  std::unique_ptr<Strip> _hovered_strip;
  std::unique_ptr<Strip> _focused_strip;
  std::vector<int> _current_selections;
  int _current_hovered = -1;
  std::string _last_synced_value = " ";
  LineEditColor _line_color;
  std::vector<double> _list;
  bool _double_click_press = false;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
