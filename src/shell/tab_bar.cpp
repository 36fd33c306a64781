/*
 * Paints the strip of document tabs and turns pointer input into requests to the settings and the
 * GUI frame. _logic holds the geometry, scroll position and hit testing; the strip feeds it the
 * scale, its size and the tab counts, and draws the rectangles it returns. A change of the tab
 * list comes back through the settings' signals, which sync _logic before the strip is laid out
 * again. The close and add buttons are short-lived child widgets over painted icons, replaced when
 * the geometry changes and dropped when the pointer leaves. Scrolling while a button is held or a
 * tab is dragged runs from the frame loop.
 */
#include "shell/tab_bar.h"

#include <QCursor>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/atomic_file.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "shell/tab_preview_tooltip.h"
#include "shell/tooltip_html.h"

namespace skivra {

namespace {

using Ty = ThemeTypes;
using S = ThemeSlots;
using Box = TabBarLogic::Box;

constexpr int NAME_FONT_SIZE = 13;
// These lengths are unscaled; ui() converts them where they are used.
constexpr double NAME_LEFT = 4.0;
constexpr double NAME_TOP = 3.0;
constexpr double ICON_UNITS = 16.0;
constexpr double MARKER_WIDTH = 4.0;
constexpr const char* FLAT_BUTTON = "FlatButton";

const Theme& theme() { return Theme::program_default(); }

// The fallback is used when the theme has no such colour.
QColor theme_color(std::string_view type, std::string_view slot, QColor fallback) {
  const auto c = theme().get_color(type, slot);
  return c ? StyleBoxPainter::to_qcolor(*c) : fallback;
}

void draw_box(QPainter& painter, std::string_view type, std::string_view slot, const QRectF& rect) {
  if (const auto box = theme().get_stylebox(type, slot)) StyleBoxPainter::draw(painter, *box, rect);
}

QRectF to_qrect(const Box& box) { return QRectF(box.x, box.y, box.width, box.height); }

// Draws an interface icon tinted with a colour, centred in a rectangle.
void draw_icon(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color) {
  const double side = std::min({ui(ICON_UNITS), rect.width(), rect.height()});
  if (side <= 0.0) return;
  // The icon is requested with the UI scale divided out: a side of 24 at scale 1.5 asks for 16.
  const QIcon icon = InterfaceIcons::get(name, side / UiScale::get());
  if (icon.isNull()) return;
  const QSize size(static_cast<int>(std::lround(side)), static_cast<int>(std::lround(side)));
  const QIcon tinted = InterfaceIcons::modulated(icon, size, painter.device()->devicePixelRatioF(), color);
  const QPixmap pixmap = tinted.pixmap(size, painter.device()->devicePixelRatioF());
  const QRectF target(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0, side, side);
  // The source is the whole pixmap in its own pixels, which on a dense screen are more than the
  // logical pixels of the target.
  painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

void draw_name(QPainter& painter, const std::string& name, double x, double room, double height,
               const QColor& color) {
  // The room is the width for the text alone. The left inset is added to the position and not
  // taken off the room, so callers must leave a margin on the right.
  if (room <= 0.0) return;
  const QFont font = ThemeUtils::font(ThemeFont::REGULAR, NAME_FONT_SIZE);
  painter.setFont(font);
  painter.setPen(color);
  const QString text =
      QFontMetricsF(font).elidedText(QString::fromStdString(name), Qt::ElideRight, room);
  const QRectF rect(x + ui(NAME_LEFT), ui(NAME_TOP), room, std::max(0.0, height - ui(NAME_TOP)));
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

QRectF widget_rect_in(QWidget* from, const QRectF& rect, QWidget* to) {
  if (!to || from == to) return rect;
  // mapTo() needs an ancestor as its target, so other widgets are reached through global
  // coordinates. Only the position changes, not the size.
  const QPoint origin = to->isAncestorOf(from) ? from->mapTo(to, QPoint(0, 0))
                                               : to->mapFromGlobal(from->mapToGlobal(QPoint(0, 0)));
  return rect.translated(origin);
}

// The preview that follows the pointer while a tab is dragged.
class TabDragPreview : public QWidget {
public:
  TabDragPreview(std::string name, QSize size) : _name(std::move(name)) { setFixedSize(size); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.85);
    draw_box(painter, Ty::TAB_CONTAINER, S::TAB_SELECTED, QRectF(rect()));
    draw_name(painter, _name, 0.0, width() - ui(8.0), height(),
              theme_color(Ty::TAB_CONTAINER, S::FONT_SELECTED_COLOR, Qt::white));
  }

private:
  std::string _name;
};

// A flat button over a square whose icon the strip draws; it only adds the hover and
// pressed looks and the click.
QPushButton* make_overlay_button(QWidget* parent, const char* name, const Box& box) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFocusPolicy(Qt::NoFocus);
  button->setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromLatin1(FLAT_BUTTON));
  button->setCursor(Qt::PointingHandCursor);
  // Rounding outwards makes the button cover the whole square even when the square has fractional
  // edges.
  button->setGeometry(to_qrect(box).toAlignedRect());
  // A child created under a parent that is already visible stays hidden until it is shown
  // explicitly.
  button->show();
  return button;
}

// Frees a widget at the end of the frame (it may be inside its own click handler now).
void free_later(QPointer<QPushButton>& button) {
  if (!button) return;
  // The caller's pointer is cleared at once, so activate() can store a new button while the old
  // one still waits. If the strip deletes the old one first, the guarded copy is null and the
  // delete does nothing.
  QPointer<QPushButton> doomed = button;
  button = nullptr;
  doomed->hide();
  frame_loop().call_deferred([doomed] { delete doomed.data(); });
}

bool file_exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // With the error code a failed lookup counts as a missing file instead of throwing.
  return std::filesystem::exists(std::filesystem::path(path), ec);
}

}  // namespace

TabBar::TabBar(HandlerGUI& gui, QWidget* parent)
    : QWidget(parent), _gui(gui), _configs(gui.configs()), _state(gui.state()) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  _apply_scale();
  _sync_tabs();
  _connections += _configs.active_tab_changed.connect([this] { _on_tabs_notification(); });
  _connections += _configs.tabs_changed.connect([this] { _on_tabs_notification(); });
  _connections += _configs.language_changed.connect([this] {
    // The button's text is set at creation, so an existing button is replaced, but none is created
    // just for a new language.
    if (_add_button) activate();  // the add button's tooltip
    update();
  });
  connect(&gui, &HandlerGUI::ui_scale_applied, this, [this](double) { _apply_scale(); });
  // The services may go before the window that holds the strip: stop listening then.
  connect(&gui, &QObject::destroyed, this, [this] {
    _connections.disconnect_all();
    _set_continuous(false);
  });
  _register_drag();
}

// The drag manager holds callbacks that capture this strip, and running scrolling holds an
// animation of the frame loop. Both are given back here.
TabBar::~TabBar() {
  _hide_preview_tooltip();
  _set_continuous(false);
  if (_drag) {
    _drag->remove_source(this);
    _drag->remove_target(this);
  }
}

SaveData* TabBar::_data() const { return _configs.savedata(); }

// Must run before anything asks _logic for positions after the tab list changed. Without settings
// it counts no stored tabs, though a transient one can still be shown.
void TabBar::_sync_tabs() {
  SaveData* data = _data();
  const bool transient = !_state.get_transient_tab_path().empty();
  if (!data) {
    _logic.set_tabs(0, transient, 0);
    return;
  }
  _logic.set_tabs(data->get_tab_count(), transient, data->get_active_tab_index());
}

void TabBar::_on_tabs_notification() {
  _sync_tabs();
  // The buttons are placed for the current scroll position first. If scrolling to the active tab
  // moves the strip, _after_scroll_change() places them again.
  activate();
  scroll_to_active();
  update();
}

void TabBar::_apply_scale() {
  _logic.set_scale(UiScale::get());
  setFixedHeight(ui_round(HEIGHT));
  _logic.set_size(width(), height());
  if (_add_button || _close_button) activate();
  update();
}

void TabBar::set_proposed_drop_idx(int idx) {
  // A drag reports the same place many times, and only a new one needs a repaint.
  if (idx == _proposed_drop_idx) return;
  _proposed_drop_idx = idx;
  update();
}

void TabBar::_after_scroll_change(bool changed) {
  if (!changed) return;
  update();
  // The overlay buttons keep the geometry they were created with, so after a scroll they must be
  // made anew to sit over their icons.
  activate();
}

void TabBar::set_scroll(double value) { _after_scroll_change(_logic.set_scroll(value)); }
void TabBar::scroll_backwards(double factor) { _after_scroll_change(_logic.scroll_backwards(factor)); }
void TabBar::scroll_forwards(double factor) { _after_scroll_change(_logic.scroll_forwards(factor)); }
void TabBar::scroll_to_active() { _after_scroll_change(_logic.scroll_to_active()); }

// Replaces the buttons instead of moving them, and may be called from a click on one of them
// because cleanup() defers the deletion.
void TabBar::activate() {
  cleanup();
  // The close button sits on the transient tab while one is shown; that tab is not a tab of
  // the settings yet, so it gets none.
  if (const auto square = _logic.close_rect(); square && !_logic.has_transient()) {
    _close_button = make_overlay_button(this, "close_button", *square);
    connect(_close_button, &QPushButton::clicked, this, [this] {
      // The active index is read at the click and not when the button is made, so it is current
      // even after tabs were moved.
      if (SaveData* data = _data()) _gui.close_tabs(data->get_active_tab_index(), TabCloseMode::SINGLE);
    });
  }
  _add_button = make_overlay_button(this, "add_button", _logic.add_rect());
  // The namespace is spelled out because a member function would otherwise find QObject::tr first.
  _add_button->setToolTip(QString::fromStdString(skivra::tr("Create a new tab")));
  connect(_add_button, &QPushButton::clicked, this, [this] {
    if (SaveData* data = _data()) data->add_empty_tab();
  });
}

void TabBar::cleanup() {
  free_later(_close_button);
  free_later(_add_button);
}

std::string TabBar::tab_name(int shown_index) const {
  SaveData* data = _data();
  // The transient tab takes the last shown place: with three stored tabs the shown count is 4 and
  // index 3 is the transient one. Its name comes from the state's path, since the settings do not
  // hold it.
  if (_logic.has_transient() && shown_index == _logic.get_proper_tab_count() - 1) {
    return std::filesystem::path(_state.get_transient_tab_path()).filename().string();
  }
  if (!data) return {};
  const auto tab = data->get_tab(shown_index);
  if (!tab) return {};
  return (tab->marked_unsaved() ? "* " : "") + tab->presented_name();
}

std::string TabBar::get_tooltip_text(QPoint pos) const {
  const int idx = _logic.get_tab_index_at(pos.x(), pos.y());
  if (idx >= 0) {
    SaveData* data = _data();
    const auto tab = data ? data->get_tab(idx) : nullptr;
    if (!tab) return {};
    // While a transient tab is shown, the settings' active tab is not the one in front, so it is
    // treated like the others and may get a preview.
    const bool active = !_logic.has_transient() && idx == data->get_active_tab_index();
    return TabBarLogic::tab_tooltip_text(tab->get_presented_svg_file_path(), active, tab->id());
  }
  switch (_logic.area_at(pos.x(), pos.y())) {
    case TabBarLogic::Area::SCROLL_BACKWARDS:
      return skivra::tr("Scroll backwards");
    case TabBarLogic::Area::SCROLL_FORWARDS:
      return skivra::tr("Scroll forwards");
    default:
      return {};
  }
}

// Picks between three outcomes: no tooltip for an empty text, a plain one for the scroll areas,
// and a formatted label or a preview for a tab. Each path first closes a preview that no longer
// fits, so the two kinds of tooltip do not overlap.
void TabBar::_show_tooltip(QPoint pos, QPoint global) {
  const std::string text = get_tooltip_text(pos);
  if (text.empty()) {
    _hide_preview_tooltip();
    QToolTip::hideText();
    return;
  }
  const auto parts = TabBarLogic::parse_tooltip_text(text);
  QRect area;
  const int idx = _logic.get_tab_index_at(pos.x(), pos.y());
  if (auto box = _logic.tab_rect(idx)) area = to_qrect(*box).toAlignedRect();
  if (!parts || idx < 0) {
    _hide_preview_tooltip();
    QToolTip::showText(global, QString::fromStdString(text), this, area);
    return;
  }
  const auto tab = _data() ? _data()->get_tab(idx) : nullptr;
  const bool bound = tab && tab->is_saved();
  // A bound tab's path in the monospace face, an unbound tab's note in the regular face.
  const QString html = wrapped_tooltip_html(
      QString::fromStdString(bound ? parts->label : skivra::tr("This SVG is not bound to a file location yet.")), bound);
  // Other tabs with a document show a preview of their edited copy beside the label.
  if (tab && !parts->active && !tab->empty_unsaved() && parts->id >= 0) {
    // Qt can ask again while the pointer rests on the same tab, and the open preview then stays
    // instead of being read and built again.
    if (_preview_tooltip && _preview_tab == idx) return;
    _hide_preview_tooltip();
    // The edited copy is read from disk. If that fails or no preview can be made, control falls
    // through to the text tooltip at the end.
    const auto text = AtomicFile::read(TabData::get_edited_file_path_for_id(parts->id));
    if (text) _preview_tooltip = TabPreviewTooltip::create(*text, html);
    if (_preview_tooltip) {
      QToolTip::hideText();
      _preview_tab = idx;
      _preview_tooltip->show_at(global + QPoint(0, ui_round(16)));
      QPointer<TabPreviewTooltip> shown = _preview_tooltip;
      // The timer belongs to this very preview and captures it, so it cannot close a newer one
      // opened in the meantime.
      QTimer::singleShot(TabPreviewTooltip::SHOW_MS, shown, [shown] {
        if (shown) shown->close();
      });
      return;
    }
  }
  _hide_preview_tooltip();
  QToolTip::showText(global, html, this, area);
}

TabPreviewTooltip* TabBar::preview_tooltip() const { return _preview_tooltip; }

void TabBar::_hide_preview_tooltip() {
  if (_preview_tooltip) _preview_tooltip->close();
  _preview_tooltip = nullptr;
  _preview_tab = -1;
}

QWidget* TabBar::open_tab_menu(int idx) {
  SaveData* data = _data();
  // An index outside the stored tabs opens no menu, which also covers a transient tab shown after
  // them.
  if (!data || idx < 0 || idx >= data->get_tab_count()) return nullptr;
  TabBarLogic::MenuFacts facts;
  facts.tab_count = data->get_tab_count();
  facts.index = idx;
  for (const auto& tab : data->get_tabs()) {
    facts.any_empty = facts.any_empty || tab->is_empty();
    facts.any_saved = facts.any_saved || tab->is_saved();
  }
  // An unbound tab with an empty path counts as having no file.
  facts.file_exists = file_exists(data->get_tab(idx)->svg_file_path());
  const auto disabled = TabBarLogic::menu_disabled(facts);

  auto* popup = new ContextPopup;
  // The order must match the flags from menu_disabled(): 0 to 5 belong to these closers, 6 and 7
  // to the two file entries added after them.
  const char* closers[] = {"close_tab",        "close_all_other_tabs", "close_tabs_to_left",
                           "close_tabs_to_right", "close_empty_tabs",  "close_saved_tabs"};
  std::vector<QAbstractButton*> entries;
  for (int i = 0; i < 6; ++i) entries.push_back(ContextPopup::create_shortcut_button_without_icon(closers[i], disabled[i]));
  entries.push_back(ContextPopup::create_shortcut_button("open_externally", disabled[6]));
  entries.push_back(ContextPopup::create_shortcut_button("open_in_folder", disabled[7]));
  popup->setup(entries, true, -1.0, -1.0, {6});
  QRectF rect;
  if (auto box = _logic.tab_rect(idx)) rect = to_qrect(*box);
  // The popup is placed in window coordinates, so the tab's rectangle is converted from the
  // strip's own.
  _gui.popup_under_rect(popup, widget_rect_in(this, rect, _gui.window()));
  return popup;
}

// Switches the tab after the current event. On a right click the menu is therefore opened before
// the switch happens.
void TabBar::_activate_later(int idx) {
  frame_loop().call_deferred([this, life = _life.watch(), idx] {
    // The strip may be destroyed before the call runs; the expired watch then keeps it from
    // touching this.
    if (life.expired()) return;
    if (SaveData* data = _data()) data->set_active_tab_index(idx);
  });
}

void TabBar::_set_continuous(bool on) {
  // Repeated calls with the same value do nothing. This keeps begin_animation() and
  // end_animation() in balance, and lets the release, the end of a drag and the destructor switch
  // scrolling off without asking whether it was on.
  if (on == _continuous) return;
  _continuous = on;
  if (on) {
    _frame_connection = frame_loop().process_frame.connect([this](double) { _on_frame(); });
    frame_loop().begin_animation();
  } else {
    _frame_connection.disconnect();
    frame_loop().end_animation();
  }
}

void TabBar::_on_frame() {
  // The pointer is polled each frame because one that rests sends no move events while the strip
  // has to keep scrolling. A set _pointer_source takes the cursor's place.
  const QPoint pointer = _pointer_source ? _pointer_source() : mapFromGlobal(QCursor::pos());
  if (_logic.continuous_scroll_step(pointer.x())) {
    update();
    activate();
  }
}

void TabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool changed = _logic.set_size(width(), height());
  if (changed) update();
  if (_add_button || _close_button || changed) activate();
  // A narrower strip could leave the active tab outside the visible part.
  scroll_to_active();
}

void TabBar::mousePressEvent(QMouseEvent* event) {
  _hide_preview_tooltip();
  update();
  const QPointF pos = event->position();
  const auto area = _logic.area_at(pos.x(), pos.y());
  const Qt::MouseButton button = event->button();
  if (button == Qt::LeftButton) _left_held = true;
  // Left and right both select the tab under the pointer; the right button also opens its menu.
  // The middle button acts on release.
  if (button == Qt::LeftButton || button == Qt::RightButton) {
    const int idx = _logic.get_tab_index_at(pos.x(), pos.y());
    if (idx >= 0) {
      SaveData* data = _data();
      // The tab in front needs no switch and is only brought fully into view. With a transient tab
      // shown, the stored active tab is not in front, so a click on it has to go through
      // activation.
      if (data && idx == data->get_active_tab_index() && !_logic.has_transient()) {
        scroll_to_active();
      } else {
        _activate_later(idx);
      }
      if (button == Qt::RightButton) open_tab_menu(idx);
      event->accept();
      return;
    }
  }
  if (button == Qt::LeftButton) {
    if ((area == TabBarLogic::Area::SCROLL_BACKWARDS && _logic.can_scroll_backwards()) ||
        (area == TabBarLogic::Area::SCROLL_FORWARDS && _logic.can_scroll_forwards())) {
      // Scrolling goes on until the left button is released or a drag ends.
      _set_continuous(true);
    }
  } else if (button == Qt::RightButton) {
    // A right click on free space offers a new tab, while the add button and the scroll areas open
    // no menu.
    if (area != TabBarLogic::Area::ADD && area != TabBarLogic::Area::SCROLL_BACKWARDS &&
        area != TabBarLogic::Area::SCROLL_FORWARDS) {
      auto* popup = new ContextPopup;
      popup->setup({ContextPopup::create_shortcut_button("new_tab")});
      _gui.popup_under_pos(popup, widget_rect_in(this, QRectF(pos, QSizeF()), _gui.window()).topLeft());
    }
  }
  event->accept();
}

void TabBar::mouseReleaseEvent(QMouseEvent* event) {
  update();
  const QPointF pos = event->position();
  if (event->button() == Qt::MiddleButton) {
    const int idx = _logic.get_tab_index_at(pos.x(), pos.y());
    SaveData* data = _data();
    if (idx >= 0 && data) {
      // The setting decides whether a middle click closes the tab or switches to it.
      if (data->get_bool(SaveData::TAB_MMB_CLOSE)) {
        _gui.close_tabs(idx, TabCloseMode::SINGLE);
      } else {
        _activate_later(idx);
      }
    }
  } else if (event->button() == Qt::LeftButton) {
    _left_held = false;
    _set_continuous(false);
  }
  event->accept();
}

void TabBar::mouseMoveEvent(QMouseEvent* event) {
  // The position is kept for painting, which works out the hover looks from it.
  _hover = event->position().toPoint();
  // The preview belongs to one tab and goes as soon as the pointer is over another or over none.
  if (_preview_tooltip && _logic.get_tab_index_at(_hover->x(), _hover->y()) != _preview_tab) _hide_preview_tooltip();
  update();
  QWidget::mouseMoveEvent(event);
}

void TabBar::wheelEvent(QWheelEvent* event) {
  update();
  const QPoint delta = event->angleDelta();
  // One notch is 120; finer wheels scroll by their share of a notch.
  const int main = delta.y() != 0 ? delta.y() : delta.x();
  if (main == 0) return;
  // A delta of 60 scrolls by 0.5 and one of 240 by 2. The sign picks the direction, and a
  // horizontal delta counts only when there is no vertical one.
  const double factor = std::abs(main) / 120.0;
  if (main > 0) {
    scroll_backwards(factor);
  } else {
    scroll_forwards(factor);
  }
  event->accept();
}

void TabBar::enterEvent(QEnterEvent* event) {
  _hover = event->position().toPoint();
  activate();
  update();
}

// Moving onto an overlay button is not a leave, since the buttons are children of the strip, so
// they do not vanish under the pointer.
void TabBar::leaveEvent(QEvent*) {
  _hide_preview_tooltip();
  _hover.reset();
  cleanup();
  update();
}

bool TabBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    _show_tooltip(help->pos(), help->globalPos());
    // The event is reported as handled, so QWidget does not show a tooltip of its own.
    return true;
  }
  return QWidget::event(event);
}

void TabBar::_register_drag() {
  _drag = &_gui.drag_manager();
  _drag->add_source(this, [this](QPoint pos) { return _drag_data_at(pos); });
  DragManager::Target target;
  target.can_drop = [this](QPoint pos, const DragData& data) {
    // The kind is compared first, and the pointer form of any_cast gives null instead of throwing
    // when the payload has another type.
    const auto* payload = data.kind == DRAG_KIND ? std::any_cast<TabDragData>(&data.payload) : nullptr;
    const int drop = payload ? _logic.get_drop_index_at(pos.x()) : -1;
    const bool offered = payload && TabBarLogic::drop_moves_tab(payload->index, drop);
    // A drop that would leave the tab where it is gets no marker and is refused.
    set_proposed_drop_idx(offered ? drop : -1);
    return offered;
  };
  target.drop = [this](QPoint pos, const DragData& data) {
    _set_continuous(false);
    const auto* payload = data.kind == DRAG_KIND ? std::any_cast<TabDragData>(&data.payload) : nullptr;
    if (!payload) return;
    // The place is computed again from the drop position and not taken from the marker, which is
    // cleared before the checks can return.
    const int drop = _logic.get_drop_index_at(pos.x());
    set_proposed_drop_idx(-1);
    if (!TabBarLogic::drop_moves_tab(payload->index, drop)) return;
    if (SaveData* d = _data()) d->move_tab(payload->index, drop);
  };
  target.leave = [this] { set_proposed_drop_idx(-1); };
  _drag->add_target(this, std::move(target));
  // These are the resets of a button release plus the marker. A drag that ends outside the strip
  // would otherwise leave it scrolling or with a pressed look.
  connect(_drag, &DragManager::drag_ended, this, [this](bool) {
    _left_held = false;
    _set_continuous(false);
    set_proposed_drop_idx(-1);
  });
}

// Returning nothing means no drag starts, which is the case off the tabs and for a tab the
// settings do not know.
std::optional<DragData> TabBar::_drag_data_at(QPoint pos) {
  const int idx = _logic.get_tab_index_at(pos.x(), pos.y());
  SaveData* data = _data();
  if (idx < 0 || !data || !data->get_tab(idx)) return std::nullopt;
  QSize size(height(), height());
  if (auto box = _logic.tab_rect(idx)) size = QSize(static_cast<int>(std::lround(box->width)), height());
  // Full width even for a tab cut by the scroll areas.
  size.setWidth(static_cast<int>(std::lround(_logic.tab_width())));
  if (_drag) _drag->set_drag_preview(new TabDragPreview(data->get_tab(idx)->presented_name(), size));
  // Lets the strip scroll during the drag, so places outside the visible part can be reached.
  _set_continuous(true);
  return DragData{DRAG_KIND, TabDragData{idx}};
}

// The order of painting sets what lies on top: the background, the tabs, the plus icon, the scroll
// areas and last the drop marker.
void TabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF all(rect());

  // Background: the unselected tab's look with rounder top corners, in the panel colour.
  if (const auto box = theme().get_stylebox(Ty::TAB_CONTAINER, S::TAB_UNSELECTED)) {
    // The radii and the colour are changed on a copy, so the theme's own box is not affected.
    StyleBox background = *box;
    background.set_corner_radius(Corner::TOP_LEFT, box->get_corner_radius(Corner::TOP_LEFT) + 1);
    background.set_corner_radius(Corner::TOP_RIGHT, box->get_corner_radius(Corner::TOP_RIGHT) + 1);
    Color fill = ThemeUtils::common_panel_inner_color;
    fill.a = 0.4f;
    background.bg_color = fill;
    StyleBoxPainter::draw(painter, background, all);
  }

  _paint_tabs(painter);

  const QColor icon_color = theme_color(FLAT_BUTTON, S::ICON_NORMAL_COLOR, QColor(191, 191, 191));
  // The icon is painted here and not by the button, so it is visible even while no button exists.
  draw_icon(painter, "Plus", to_qrect(_logic.add_rect()), icon_color);
  _paint_scroll_areas(painter);

  if (_proposed_drop_idx >= 0) {
    if (const auto x = _logic.drop_marker_x(_proposed_drop_idx)) {
      const Color valid = _data() ? _data()->get_color(SaveData::BASIC_COLOR_VALID) : Color{0.6f, 1, 0.6f, 1};
      // The marker is centred on the boundary, half its width to each side.
      painter.fillRect(QRectF(*x - ui(MARKER_WIDTH) / 2.0, 0.0, ui(MARKER_WIDTH), height()),
                       StyleBoxPainter::to_qcolor(valid));
    }
  }
}

void TabBar::_paint_tabs(QPainter& painter) {
  const int count = _logic.get_proper_tab_count();
  const int active = _logic.shown_active_index();
  const double h = height();
  for (int i = 0; i < count; ++i) {
    const auto box = _logic.tab_rect(i);
    // A tab without a rectangle is skipped.
    if (!box) continue;
    const QRectF r = to_qrect(*box);
    const std::string name = tab_name(i);
    if (i == active) {
      draw_box(painter, Ty::TAB_CONTAINER, S::TAB_SELECTED, r);
      // The active tab gives up a square as wide as the strip is high for the close icon: at 140
      // by 26 the name has 114 left. Other tabs keep only a small margin free.
      draw_name(painter, name, r.x(), r.width() - h, h,
                theme_color(Ty::TAB_CONTAINER, S::FONT_SELECTED_COLOR, Qt::white));
      if (const auto square = _logic.close_rect()) {
        draw_icon(painter, "Close", to_qrect(*square),
                  theme_color(FLAT_BUTTON, S::ICON_NORMAL_COLOR, QColor(191, 191, 191)));
      }
      continue;
    }
    // The stored position is tested against the current rectangles, so after a scroll the tab that
    // slid under a resting pointer lights up.
    const bool hovered = _hover && r.contains(QPointF(*_hover));
    draw_box(painter, Ty::TAB_CONTAINER, hovered ? S::TAB_HOVERED : S::TAB_UNSELECTED, r);
    draw_name(painter, name, r.x(), r.width() - ui(8.0), h,
              theme_color(Ty::TAB_CONTAINER, hovered ? S::FONT_HOVERED_COLOR : S::FONT_UNSELECTED_COLOR,
                          Qt::lightGray));
  }
}

void TabBar::_paint_scroll_areas(QPainter& painter) {
  const QColor enabled = theme_color(FLAT_BUTTON, S::ICON_NORMAL_COLOR, QColor(191, 191, 191));
  const QColor disabled = theme_color(Ty::BUTTON, S::FONT_DISABLED_COLOR, QColor(255, 255, 255, 85));
  const QColor border = StyleBoxPainter::to_qcolor(ThemeUtils::common_panel_border_color);
  struct Side {
    std::optional<Box> area;
    bool can;
    const char* icon;
    bool backwards;
  };
  const Side sides[] = {{_logic.backwards_area(), _logic.can_scroll_backwards(), "ArrowLeft", true},
                        {_logic.forwards_area(), _logic.can_scroll_forwards(), "ArrowRight", false}};
  for (const Side& side : sides) {
    if (!side.area) continue;
    const QRectF r = to_qrect(*side.area);
    // An area that cannot scroll further keeps its place but gets a dimmed icon, without a hover
    // look or a border line.
    if (!side.can) {
      draw_icon(painter, side.icon, r, disabled);
      continue;
    }
    const bool hovered = _hover && r.contains(QPointF(*_hover));
    if (hovered) draw_box(painter, FLAT_BUTTON, _left_held ? S::PRESSED : S::HOVER, r);
    // The line stands on the side facing the tabs: just past the right edge of the backwards area
    // and on the left edge of the forwards one.
    const double line_x = side.backwards ? r.right() + 1.0 : r.left();
    painter.fillRect(QRectF(line_x, 0.0, 1.0, r.height()), border);
    draw_icon(painter, side.icon, r, enabled);
  }
}

}  // namespace skivra
