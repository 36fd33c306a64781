#pragma once
#include <memory>

#include "gui/widgets/h_titled_panel.h"

class QPushButton;

namespace skivra {

class BasicXNode;
class BetterTextEdit;
class State;
class XNodeFrameCore;

// The frame of a comment, text, CDATA or other markup node: the kind's icon as title button
// and a text field that stores valid text as it is typed and commits on focus loss.
class BasicXNodeFrame : public HTitledPanel {
public:
  BasicXNodeFrame(State& state, const std::shared_ptr<BasicXNode>& xnode, QWidget* parent = nullptr);
  ~BasicXNodeFrame() override;

  std::shared_ptr<BasicXNode> xnode() const { return _xnode.lock(); }
  XNodeFrameCore& core() const { return *_core; }
  void determine_selection_highlight();

  QPushButton* title_button() const { return _title_button; }
  BetterTextEdit* text_edit() const { return _text_edit; }
  // Whether the field's text is the node's (false while it shows an invalid text).
  bool text_valid() const { return _valid; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _on_text_changed();

  std::weak_ptr<BasicXNode> _xnode;
  State& _state;
  XNodeFrameCore* _core = nullptr;
  QWidget* _title = nullptr;
  QPushButton* _title_button = nullptr;
  BetterTextEdit* _text_edit = nullptr;
  bool _valid = true;
};

}  // namespace skivra
