/*
 * Shows a non-element node as an icon button beside a text field and writes the text back while it
 * is typed. A change runs _on_text_changed, which stores only text the node accepts and colors
 * refused text; losing focus puts the node's text back over a refused one and queues the save.
 * Mouse events go to the XNodeFrameCore first and reach the panel only when it returns false. The
 * node is held weakly, so typing stores nothing once it is gone.
 */
#include "inspector/frames/basic_xnode_frame.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_text_edit.h"
#include "inspector/frames/xnode_frame_core.h"
#include "model/basic_xnode.h"
#include "model/db.h"

namespace skivra {

BasicXNodeFrame::BasicXNodeFrame(State& state, const std::shared_ptr<BasicXNode>& xnode, QWidget* parent)
    : HTitledPanel(parent), _xnode(xnode), _state(state) {
  border_width = 2;
  corner_radius_top_left = corner_radius_top_right = corner_radius_bottom_left = corner_radius_bottom_right = 5;
  panel_margin = 2;
  _title = new QWidget(this);
  auto* title_layout = new QVBoxLayout(_title);
  title_layout->setContentsMargins(ui_round(2), ui_round(2), ui_round(2), ui_round(2));
  _title_button = new QPushButton(_title);
  _title_button->setObjectName("title_button");
  _title_button->setFlat(true);
  set_theme_variation(_title_button, "FlatButton");
  _title_button->setFocusPolicy(Qt::NoFocus);
  _title_button->setCursor(Qt::PointingHandCursor);
  _title_button->setIcon(InterfaceIcons::get(DB::get_xnode_icon(xnode->get_type())));
  _title_button->setFixedSize(ui_round(22), ui_round(22));
  title_layout->addWidget(_title_button, 0, Qt::AlignCenter);

  _text_edit = new BetterTextEdit(this);
  _text_edit->setObjectName("xnode_text");
  _text_edit->setFont(ThemeUtils::mono_font());
  _text_edit->initialize_text(QString::fromStdString(xnode->get_text()));
  _text_edit->setMinimumHeight(ui_round(28));
  _text_edit->setMaximumHeight(ui_round(120));
  _text_edit->installEventFilter(this);

  _core = new XNodeFrameCore(this, state, xnode, false);
  connect(_title_button, &QPushButton::pressed, this,
          [this] { _core->open_menu_under(QRectF(_title->geometry())); });
  // Connected only after initialize_text has filled the field, so the first text is not written
  // back to the node it came from.
  connect(_text_edit, &BetterTextEdit::textChanged, this, [this] { _on_text_changed(); });
  determine_selection_highlight();
}

BasicXNodeFrame::~BasicXNodeFrame() {
  // The text field is a child widget and is destroyed only after this class's members. Filter and
  // signals are cut first, so that a late focus or text event can't reach a half-destroyed frame.
  _text_edit->removeEventFilter(this);
  disconnect(_text_edit, nullptr, this, nullptr);
  delete _core;
  _core = nullptr;
}

void BasicXNodeFrame::determine_selection_highlight() {
  _core->determine_selection_highlight();
}

void BasicXNodeFrame::_on_text_changed() {
  auto node = xnode();
  // With the node gone, _valid and the text color keep their last state.
  if (!node) return;
  const std::string text = _text_edit->toPlainText().toStdString();
  _valid = node->check_text_validity(text);
  QPalette palette = _text_edit->palette();
  if (_valid) {
    node->set_text(text);
    palette.setColor(QPalette::Text, StyleBoxPainter::to_qcolor(ThemeUtils::common_text_color));
  } else {
    SaveData* data = _state.configs().savedata();
    // Without save data the error color falls back to a fixed light red.
    const Color error = data ? data->get_validity_color(true) : Color{1.0f, 0.4f, 0.4f, 1.0f};
    palette.setColor(QPalette::Text, StyleBoxPainter::to_qcolor(error));
  }
  _text_edit->setPalette(palette);
}

bool BasicXNodeFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _text_edit && event->type() == QEvent::FocusOut) {
    // A refused text is not kept on show while the document holds the last valid one.
    auto node = xnode();
    // The restore needs both a refused text and a living node; valid text is already in the node
    // and stays as typed.
    if (!_valid && node) _text_edit->initialize_text(QString::fromStdString(node->get_text()));
    // Queued on each focus loss, even when nothing was typed: set_text above changes the node but
    // queues no save itself.
    _state.queue_svg_save();
  }
  return HTitledPanel::eventFilter(watched, event);
}

void BasicXNodeFrame::mousePressEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) HTitledPanel::mousePressEvent(event);
}
void BasicXNodeFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) HTitledPanel::mouseReleaseEvent(event);
}
void BasicXNodeFrame::mouseMoveEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) HTitledPanel::mouseMoveEvent(event);
}
void BasicXNodeFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) HTitledPanel::mouseDoubleClickEvent(event);
}

void BasicXNodeFrame::leaveEvent(QEvent* event) {
  HTitledPanel::leaveEvent(event);
  _core->on_leave();
}

}  // namespace skivra
