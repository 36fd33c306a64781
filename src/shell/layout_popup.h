#pragma once
#include <QPointF>

#include <optional>

#include "base/connection_set.h"
#include "gui/widgets/panel_widget.h"
#include "shell/layout_logic.h"

namespace skivra {

class Configs;
class SaveData;

// The layout editor: a miniature of the window in which the parts are dragged between the
// left column's sections and the excluded row. The drag follows the pointer inside the popup
// itself; each drop stores the layout, announcing layout_changed once.
class LayoutPopup : public PanelWidget {
public:
  // The popup's width S in interface units.
  static constexpr double WIDTH = 200.0;
  // Pointer travel, in interface units, before a press on a part becomes a drag.
  static constexpr double DRAG_THRESHOLD = 4.0;

  explicit LayoutPopup(Configs& configs, QWidget* parent = nullptr);
  ~LayoutPopup() override;

  void update_areas();
  void clear_proposed_drop();

  const LayoutLogic::Areas& areas() const { return _areas; }
  LayoutLogic::Part hovered_part() const { return _hovered; }
  const LayoutLogic::Proposal& proposal() const { return _proposal; }
  const std::optional<LayoutLogic::DragData>& drag_data() const { return _drag; }
  // The tooltip's lines at a point in interface units; empty for none.
  QString tooltip_text_at(QPointF units) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

private:
  SaveData* _data() const;
  QPointF _units(QPointF pixels) const;
  void _set_hovered(LayoutLogic::Part part);
  void _drop();
  void _end_drag();

  Configs& _configs;
  LayoutLogic::Areas _areas;
  LayoutLogic::Part _hovered = LayoutLogic::Part::NONE;
  LayoutLogic::Proposal _proposal;
  std::optional<LayoutLogic::DragData> _drag;
  // A press on a part that has not moved far enough to be a drag yet.
  std::optional<std::pair<LayoutLogic::Part, QPointF>> _press;
  QPointF _pointer;
  ConnectionSet _connections;
};

}  // namespace skivra
