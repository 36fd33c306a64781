#pragma once
#include <QAbstractButton>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

#include "base/connection_set.h"
#include "gui/widgets/v_titled_panel.h"
#include "inspector/frames/frame_list.h"

class QAbstractButton;
class QLabel;

namespace skivra {

class Element;
class ElementContent;
class State;
class XNodeFrameCore;

// The frame of one element: a title bar with the tag, then the attributes its tag doesn't
// list, the content chosen by tag and the frames of its children. Built whole for the
// element as it stands; the inspector rebuilds it on every structural change. The child frames
// are a column that builds only those near the part of the list on screen, sharing the learnt
// heights given (null: its own).
class ElementFrame : public VTitledPanel {
public:
  ElementFrame(State& state, const std::shared_ptr<Element>& element, FrameList::Heights* heights = nullptr,
               QWidget* parent = nullptr);
  ~ElementFrame() override;

  std::shared_ptr<Element> element() const { return _element.lock(); }
  XNodeFrameCore& core() const { return *_core; }

  // The idx-th child frame, or null (also while it is not built).
  QWidget* get_xnode_editor(int idx) const;
  // Inner item idx (a path command or a polygon point) in the frame's coordinates; empty at
  // the origin for other tags.
  QRect get_inner_rect(int idx) const;
  void determine_selection_highlight();

  // True while the hover title button is held down; no drag starts then.
  bool suppress_drag = false;

  QWidget* title_bar() const;
  // The tag as the title bar draws it.
  QString shown_title() const;
  QWidget* main_area() const { return _main; }
  QWidget* unlisted_row() const { return _unlisted_row; }
  ElementContent* content() const { return _content; }
  QWidget* child_xnodes_container() const { return _child_area; }
  // One entry per child, null where no frame is built.
  const std::vector<QWidget*>& child_frames() const;
  FrameList* child_list() const { return _child_list; }
  QAbstractButton* hover_title_button() const { return _hover_button; }
  QWidget* warning_area() const { return _warning_area; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  class TitleBar;
  void _on_focus_changed(QWidget* now);
  void _remove_hover_widgets();

  std::weak_ptr<Element> _element;
  State& _state;
  XNodeFrameCore* _core = nullptr;
  TitleBar* _title = nullptr;
  QWidget* _main = nullptr;
  QWidget* _unlisted_row = nullptr;
  ElementContent* _content = nullptr;
  QWidget* _child_area = nullptr;
  FrameList* _child_list = nullptr;
  QPointer<QAbstractButton> _hover_button;
  QPointer<QWidget> _warning_area;
  ConnectionSet _connections;
};

}  // namespace skivra
