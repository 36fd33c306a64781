/*
 * Shows one element as a titled panel: a painted title strip, then a main area with unlisted
 * attributes, the content for the tag and a list of child frames. Mouse events go to the core
 * first and to the panel only if the core doesn't use them, while focus inside the main area
 * selects the element. The element is held weakly, so code that reads it later first checks that
 * it is still there. Hover widgets exist only between enter and leave, and the title button shares
 * suppress_drag with the drag source to keep a press on it from starting a drag.
 */
#include "inspector/frames/element_frame.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "inspector/frames/element_content.h"
#include "inspector/frames/xnode_frame_core.h"
#include "model/db.h"
#include "model/element.h"

namespace skivra {

namespace {

constexpr double TITLE_HEIGHT = 20.0;
constexpr double ICON_SIZE = 16.0;
constexpr double NAME_MAX_WIDTH = 180.0;

QFont title_font() {
  QFont font = ThemeUtils::mono_font();
  font.setPixelSize(ui_round(12));
  return font;
}

// Takes the pointer events that no child frame consumed, so they don't reach the frame
// around it.
class ChildArea : public QWidget {
public:
  // Without tracking, Qt delivers moves to a widget only while a button is held, so plain hover
  // moves would not be taken here.
  explicit ChildArea(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};

}  // namespace

// The title strip: the tag's icon and name centred, the warning icon at the right end.
class ElementFrame::TitleBar : public QWidget {
public:
  TitleBar(ElementFrame* frame) : QWidget(frame), _frame(frame) { setMinimumHeight(ui_round(TITLE_HEIGHT)); }

  QString name() const {
    auto e = _frame->element();
    return e ? QString::fromStdString(e->name()) : QString();
  }
  // Whole pixels rounded up: the text is laid out with fractional advances, so a rounded-down
  // width would elide a name that fits.
  int name_width() const {
    const int advance = static_cast<int>(std::ceil(QFontMetricsF(title_font()).horizontalAdvance(name())));
    return std::min(advance, ui_round(NAME_MAX_WIDTH));
  }
  // The name as drawn: elided only beyond the longest width a title shows.
  QString shown_name() const { return QFontMetricsF(title_font()).elidedText(name(), Qt::ElideRight, name_width()); }
  bool has_warnings() const {
    auto e = _frame->element();
    return e && !e->get_config_warnings().empty();
  }
  QSize minimumSizeHint() const override {
    // Leaves room for the tag icon and the warning icon beside the name. At scale 1 a name 60 wide
    // gives 60 + 32 + 40 = 132.
    return {name_width() + ui_round(ICON_SIZE) * 2 + ui_round(40), ui_round(TITLE_HEIGHT)};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    auto e = _frame->element();
    // The element can be gone before its frame is; the strip then stays blank.
    if (!e) return;
    QPainter painter(this);
    const int icon = ui_round(ICON_SIZE);
    const int nw = name_width();
    const int gap = ui_round(4);
    // Icon, gap and name are centred as one block. At scale 1, a strip 200 wide with a name 76
    // wide has a block of 16 + 4 + 76 = 96, so the icon starts at 52 and the text at 72.
    const int total = icon + gap + nw;
    const int x0 = (width() - total) / 2;
    const int y_icon = (height() - icon) / 2;
    const QIcon tag_icon = InterfaceIcons::get(DB::get_element_icon(e->name()));
    tag_icon.paint(&painter, QRect(x0, y_icon, icon, icon));
    painter.setFont(title_font());
    painter.setPen(StyleBoxPainter::to_qcolor(ThemeUtils::common_text_color));
    painter.drawText(QRect(x0 + icon + gap, 0, nw, height()), Qt::AlignVCenter | Qt::AlignLeft, shown_name());
    if (has_warnings()) {
      const QIcon warning = InterfaceIcons::get("Warning");
      warning.paint(&painter, QRect(width() - ui_round(23), ui_round(2), icon, icon));
    }
  }

private:
  ElementFrame* _frame;
};

ElementFrame::ElementFrame(State& state, const std::shared_ptr<Element>& element, FrameList::Heights* heights,
                           QWidget* parent)
    : VTitledPanel(parent), _element(element), _state(state) {
  border_width = 2;
  corner_radius_top_left = corner_radius_top_right = corner_radius_bottom_left = corner_radius_bottom_right = 5;
  panel_margin = 4;
  _title = new TitleBar(this);
  _main = new QWidget(this);
  auto* main_layout = new QVBoxLayout(_main);
  main_layout->setContentsMargins(0, 0, 0, 0);
  main_layout->setSpacing(ui_round(4));

  _core = new XNodeFrameCore(this, state, element, true);
  // The core gets the address of the flag, not its value, so it can see whether the title button
  // is held at the moment a drag would start. Without a HandlerGUI the frame is no drag source.
  if (HandlerGUI* gui = HandlerGUI::get())
    gui->drag_manager().add_source(this, [this](QPoint) { return _core->start_drag(&suppress_drag); });

  // Attributes the tag doesn't list.
  std::vector<std::string> unlisted;
  for (const auto& attribute : element->attributes()) {
    if (!DB::is_attribute_recognized(element->name(), attribute->name)) unlisted.push_back(attribute->name);
  }
  if (!unlisted.empty()) {
    _unlisted_row = ElementContent::create_row(state, unlisted, element, _main);
    _unlisted_row->setObjectName("unlisted_attributes");
    main_layout->addWidget(_unlisted_row);
  }
  _content = new ElementContent(state, element, _main);
  main_layout->addWidget(_content);
  // The list exists only if the element has children now, so the accessors below must cope with a
  // null list. reset only sizes the slots; the child frames are built later, when update_band,
  // build_top or build asks for them.
  if (element->has_children()) {
    _child_area = new ChildArea(_main);
    _child_area->setObjectName("child_xnodes_container");
    auto* child_layout = new QVBoxLayout(_child_area);
    child_layout->setContentsMargins(0, 0, 0, 0);
    child_layout->setSpacing(ui_round(4));
    _child_list = new FrameList(state, heights, 0, _child_area);
    _child_list->setObjectName("child_frame_list");
    _child_list->reset(element);
    child_layout->addWidget(_child_list);
    main_layout->addWidget(_child_area);
    setProperty("has_child_area", true);
  }

  // The title reads the name and the warnings from the element at paint time, so a repaint is
  // enough to show a change.
  auto redraw_title = [this](const std::string&) { _title->update(); };
  _connections += element->attribute_changed.connect(redraw_title);
  _connections += element->ancestor_attribute_changed.connect(redraw_title);
  _connections += element->descendant_attribute_changed.connect(redraw_title);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { _on_focus_changed(now); });
  // The element may be selected already when its frame is built, so the colours are set at once
  // instead of at the next change.
  determine_selection_highlight();
}

ElementFrame::~ElementFrame() {
  // Children go after this body: nothing may reach the frame while they do.
  _connections.disconnect_all();
  // Destroying a focused field moves the focus, and the application would then call
  // _on_focus_changed on a frame already half gone.
  disconnect(qApp, nullptr, this, nullptr);
  // The core works on this frame, so it goes while the frame's members and child widgets still
  // exist.
  delete _core;
  _core = nullptr;
}

QWidget* ElementFrame::title_bar() const {
  return _title;
}

QString ElementFrame::shown_title() const {
  return _title->shown_name();
}

QWidget* ElementFrame::get_xnode_editor(int idx) const {
  return _child_list ? _child_list->frame_at(idx) : nullptr;
}

const std::vector<QWidget*>& ElementFrame::child_frames() const {
  // Callers get a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<QWidget*> none;
  return _child_list ? _child_list->frames() : none;
}

QRect ElementFrame::get_inner_rect(int idx) const {
  if (!_content || !_content->inner_editor()) return {};
  const QRect r = _content->get_inner_rect(idx);
  // Two steps, from content to main area to frame: an item at y 10, with the content at y 30 and
  // the main area at y 24, ends at y 64.
  return r.translated(_main->pos() + _content->pos());
}

void ElementFrame::determine_selection_highlight() {
  _core->determine_selection_highlight();
}

// The signal is application-wide, so each built frame hears every focus change and must filter it.
// With frame B inside frame A, a field of B reaches both handlers: A meets B on the way up and
// stops, B selects. Focus leaving the application (null) keeps the selection.
void ElementFrame::_on_focus_changed(QWidget* now) {
  if (!now || !_main->isAncestorOf(now)) return;
  // A field of a frame inside this one selects that frame's element.
  for (QWidget* w = now->parentWidget(); w && w != this; w = w->parentWidget()) {
    if (dynamic_cast<ElementFrame*>(w)) return;
  }
  if (auto e = element(); e && !e->xid.empty()) _state.normal_select(e->xid);
}

void ElementFrame::mousePressEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) VTitledPanel::mousePressEvent(event);
}
void ElementFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) VTitledPanel::mouseReleaseEvent(event);
}
void ElementFrame::mouseMoveEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) VTitledPanel::mouseMoveEvent(event);
}
void ElementFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!_core->handle_mouse(event)) VTitledPanel::mouseDoubleClickEvent(event);
}

void ElementFrame::enterEvent(QEnterEvent* event) {
  VTitledPanel::enterEvent(event);
  // Showing the hover widgets makes Qt send enter events again (under an overlay, to this frame
  // itself): the widgets of the first one stay, so that does not recurse.
  if (_hover_button) return;
  // The button is gone here, but a warning area may be left; it is cleared so that two never
  // overlap.
  _remove_hover_widgets();
  const int nw = _title->name_width();
  const int icon = ui_round(ICON_SIZE);
  auto* button = new QPushButton(_title);
  button->setObjectName("hover_title_button");
  button->setFlat(true);
  set_theme_variation(button, "FlatButton");
  // Pressing the title must not take the focus from a field being edited.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  // Covers the painted icon and name with a small margin. For the strip 200 wide and the name 76
  // wide this is x = 100 - 38 - 8 - 6 = 48 and width 104, so 48 to 152 around the block from 52 to
  // 148.
  button->setGeometry(_title->width() / 2 - nw / 2 - icon / 2 - ui_round(6), 0, nw + ui_round(28),
                      ui_round(TITLE_HEIGHT));
  // Acts on the press, not the click, so the flag is set before the pointer can move far enough to
  // drag. The title's geometry is already in this frame's coordinates.
  connect(button, &QPushButton::pressed, this, [this] {
    suppress_drag = true;
    _core->open_menu_under(QRectF(_title->geometry()));
  });
  connect(button, &QPushButton::released, this, [this] { suppress_drag = false; });
  _hover_button = button;  // before showing it: that sends the next enter event
  button->show();
  if (auto e = element(); e && !e->get_config_warnings().empty()) {
    auto* area = new QWidget(_title);
    area->setObjectName("warning_area");
    // Lies over the warning icon that the title paints, two units wider on each side, and only
    // carries the tooltip. Several warnings are joined with one line each.
    area->setGeometry(_title->width() - ui_round(25), ui_round(2), icon + ui_round(4), icon + ui_round(4));
    std::string text;
    for (const auto& w : e->get_config_warnings()) text += (text.empty() ? "" : "\n") + w;
    area->setToolTip(QString::fromStdString(text));
    area->show();
    _warning_area = area;
  }
}

void ElementFrame::leaveEvent(QEvent* event) {
  VTitledPanel::leaveEvent(event);
  _remove_hover_widgets();
  // The button was just hidden, so its release may never arrive; a flag left set would block later
  // drags of this frame.
  suppress_drag = false;
  _core->on_leave();
}

void ElementFrame::_remove_hover_widgets() {
  // Freed at the end of the frame: the button may be the one being pressed.
  for (QWidget* w : {static_cast<QWidget*>(_hover_button.data()), _warning_area.data()}) {
    if (!w) continue;
    w->hide();
    w->deleteLater();
  }
  // Cleared now, not when the deferred deletion runs: a quick re-entry would otherwise find the
  // old button and add no new one.
  _hover_button = nullptr;
  _warning_area = nullptr;
}

}  // namespace skivra
