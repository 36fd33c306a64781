/*
 * Builds the canvas panel: a toolbar above the canvas view, plus a reference picture layer and a
 * debug overlay inside the viewport. Changes announced by the state and the settings lead to sync
 * methods that copy the current values into the widgets, while the toolbar's own signals open
 * menus or write the snap setting. The reference picture is read from the active tab, so pasting
 * stores it there rather than in the layer. Snap size and on/off share one stored number, whose
 * sign tells whether snapping is on.
 */
#include "canvas/display.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "base/platform.h"
#include "base/translator.h"
#include "canvas/canvas_view.h"
#include "canvas/debug_overlay.h"
#include "canvas/reference_image.h"
#include "canvas/reference_layer.h"
#include "canvas/viewport_widget.h"
#include "canvas/zoom_menu_widget.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/widgets/better_button.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/number_edit.h"

namespace skivra {

namespace {
QString tr_text(const char* english) { return QString::fromStdString(Translator::translate(english)); }

void make_flat(QPushButton* button) {
  button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
  // Without a focus policy, clicking a toolbar button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFlat(true);
}
}  // namespace

Display::Display(State& state, Configs& configs, QWidget* parent)
    : QWidget(parent), _state(state), _configs(configs) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(ui_round(4), ui_round(2), ui_round(4), ui_round(2));
  bar->setSpacing(ui_round(4));

  _reference_button = new QPushButton(this);
  _visuals_button = new QPushButton(this);
  _snap_button = new BetterButton(this);
  _snap_button->set_action("toggle_snap");
  _snap_button->setCheckable(true);
  for (QPushButton* b : {_reference_button, _visuals_button, static_cast<QPushButton*>(_snap_button)}) {
    make_flat(b);
    bar->addWidget(b);
  }
  _snap_edit = new NumberEdit(this);
  _snap_edit->set_min_value(MIN_SNAP_SIZE);
  _snap_edit->set_allow_lower(false);
  _snap_edit->set_max_value(SaveData::MAX_SNAP);
  _snap_edit->set_allow_higher(false);
  _snap_edit->set_initial_value(0.5);
  _snap_edit->setMaximumWidth(ui_round(64));
  bar->addWidget(_snap_edit);
  bar->addStretch(1);
  column->addLayout(bar);

  _view = new CanvasView(state, configs, this);
  // The zoom buttons sit at the right end of the toolbar.
  ZoomMenuWidget* zoom = _view->zoom_menu_widget();
  // A widget belongs to one layout at a time, so the zoom buttons leave the view's own layout
  // before the toolbar takes them, which also makes this panel their parent.
  if (QLayout* own = _view->layout()) own->removeWidget(zoom);
  bar->addWidget(zoom);
  column->addWidget(_view, 1);

  // The view must exist by now, as both the layer and the overlay attach to its viewport. The
  // layer is owned here, while the viewport widget is given a bare pointer to it.
  _reference = std::make_unique<ReferenceLayer>(_view->viewport());
  _view->viewport_widget()->add_layer(_reference.get());
  _debug = new DebugOverlay(_view->viewport_widget());

  connect(_reference_button, &QPushButton::clicked, this, [this] { open_reference_menu(); });
  connect(_visuals_button, &QPushButton::clicked, this, [this] { open_visuals_menu(); });
  connect(_snap_button, &QPushButton::clicked, this, [this](bool pressed) { _on_snap_toggled(pressed); });
  connect(_snap_edit, &NumberEdit::value_changed, this, [this](double value) { _on_snap_size(value); });

  _connections += configs.language_changed.connect([this] { _retranslate(); });
  _connections += configs.snap_changed.connect([this] { update_snap_config(); });
  _connections += configs.theme_changed.connect([this] { _apply_theme(); });
  _connections += configs.active_tab_changed.connect([this] { sync_reference_image(); });
  _connections += configs.active_tab_reference_changed.connect([this] { sync_reference_image(); });
  _connections += state.show_reference_changed.connect([this] { _sync_reference_visibility(); });
  _connections += state.overlay_reference_changed.connect([this] { _sync_reference_overlay(); });
  _connections += state.show_debug_changed.connect([this] { _sync_debug(); });

  // The signals above tell only of later changes, so each sync runs once here to take over the
  // current values.
  sync_reference_image();
  _sync_reference_visibility();
  _sync_reference_overlay();
  _sync_debug();
  _retranslate();
  _apply_theme();
  update_snap_config();
}

Display::~Display() {
  // Cut first, so that a change announced during teardown cannot call into widgets that are being
  // deleted.
  _connections.disconnect_all();
  // The toolbar's widgets outlive this body: nothing they announce reaches the frame any more.
  for (QObject* sender : std::initializer_list<QObject*>{_reference_button, _visuals_button, _snap_button, _snap_edit})
    QObject::disconnect(sender, nullptr, this, nullptr);
  // The view's widgets (the zoom buttons in the toolbar among them) and the layer list go
  // before the reference layer.
  delete _view;
}

void Display::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The panel may have been put into another window since it was built, so the overlay is told at
  // each show; the same target again changes nothing.
  _debug->set_window(window());
}

// ---- toolbar -------------------------------------------------------------------------------

void Display::_retranslate() {
  _reference_button->setToolTip(tr_text("Reference image"));
  _visuals_button->setToolTip(tr_text("Visuals"));
  _snap_edit->setToolTip(tr_text("Snap size"));
}

void Display::_apply_theme() {
  _reference_button->setIcon(InterfaceIcons::get("Reference"));
  _visuals_button->setIcon(InterfaceIcons::get("Viewport"));
  _snap_button->setIcon(InterfaceIcons::get("Snap"));
}

// A set _menus wins over the stack of the program's window. The result is null when there is
// neither, and callers must check for it.
MenuStack* Display::_menu_stack() const {
  if (_menus) return _menus;
  HandlerGUI* gui = HandlerGUI::get();
  return gui ? &gui->menu_stack() : nullptr;
}

// Takes over the popup: without a menu stack it is deleted here. The open methods check for a
// stack before they build a popup, so they do not return one deleted on this path.
void Display::_show_under(ContextPopup* popup, QWidget* button) {
  MenuStack* menus = _menu_stack();
  if (!menus) {
    delete popup;
    return;
  }
  // The rectangle is given in the coordinates of the stack's window, and mapTo needs that window
  // to be an ancestor of the button.
  QWidget* view = menus->window();
  const QRectF rect = view ? QRectF(button->mapTo(view, QPoint(0, 0)), QSizeF(button->size()))
                           : QRectF(button->geometry());
  menus->popup_under_rect_center(popup, rect, nullptr);
}

ContextPopup* Display::open_reference_menu() {
  if (!_menu_stack()) return nullptr;
  auto* popup = new ContextPopup();
  // The popup's callback may run after this panel is gone, hence the guarded pointer. Whether the
  // clipboard holds an image and which boxes are ticked is read once, when the menu is built.
  QPointer<Display> self(this);
  popup->setup({ContextPopup::create_shortcut_button("load_reference"),
                ContextPopup::create_button(
                    Translator::translate("Paste reference image"),
                    [self] {
                      if (self) self->paste_reference_image();
                    },
                    !has_clipboard_image_web_safe(), InterfaceIcons::get("Paste")),
                ContextPopup::create_shortcut_checkbox("view_show_reference", _reference->visible),
                ContextPopup::create_shortcut_checkbox("view_overlay_reference", _state.overlay_reference)},
               true);
  _show_under(popup, _reference_button);
  return popup;
}

ContextPopup* Display::open_visuals_menu() {
  if (!_menu_stack()) return nullptr;
  auto* popup = new ContextPopup();
  popup->setup({ContextPopup::create_shortcut_checkbox("view_show_grid", _state.show_grid),
                ContextPopup::create_shortcut_checkbox("view_show_handles", _state.show_handles),
                ContextPopup::create_shortcut_checkbox("view_rasterized_svg", _state.view_rasterized)},
               true);
  _show_under(popup, _visuals_button);
  return popup;
}

// ---- snapping ------------------------------------------------------------------------------

void Display::update_snap_config() {
  // The stored number holds both settings: 0.25 means on with size 0.25, -0.25 means off with the
  // size remembered. Without save data the toolbar shows snapping as off with size 0.5.
  SaveData* data = _configs.savedata();
  const double snap = data ? data->get_real(SaveData::SNAP) : -0.5;
  _snap_button->setChecked(snap > 0);
  _snap_edit->set_editable(snap > 0);
  _snap_edit->set_value(std::fabs(snap), false);
}

void Display::_on_snap_toggled(bool pressed) {
  SaveData* data = _configs.savedata();
  if (!data) return;
  // A stored size of 0 could never be switched on: it takes the field's smallest size.
  const double size = std::max(std::fabs(data->get_real(SaveData::SNAP)), MIN_SNAP_SIZE);
  // Switching off turns 0.25 into -0.25, and switching on again restores 0.25, so the size
  // survives.
  data->set(SaveData::SNAP, pressed ? size : -size);
  update_snap_config();
}

void Display::_on_snap_size(double size) {
  SaveData* data = _configs.savedata();
  // The negated test refuses NaN along with zero and negative sizes, which would upset the meaning
  // of the sign.
  if (!data || !(size > 0)) return;
  // The new size takes over the current sign: 2 over a stored -0.5 becomes -2, so changing the
  // size does not switch snapping on.
  data->set(SaveData::SNAP, data->get_real(SaveData::SNAP) > 0 ? size : -size);
  update_snap_config();
}

// ---- reference image -----------------------------------------------------------------------

void Display::sync_reference_image() {
  SaveData* data = _configs.savedata();
  std::shared_ptr<TabData> tab = data ? data->get_active_tab() : nullptr;
  // No save data, no active tab or a tab without a picture all end in a null image, which replaces
  // the previous tab's picture in the layer.
  std::shared_ptr<ReferenceImage> image = tab ? tab->reference_image() : nullptr;
  _reference->set_image(image);
  _reference->visible = image != nullptr;
  _view->viewport_widget()->update();
}

void Display::_sync_reference_visibility() {
  _reference->visible = _state.show_reference;
  _view->viewport_widget()->update();
}

void Display::_sync_reference_overlay() {
  _reference->set_overlay(_state.overlay_reference);
  _view->viewport_widget()->update();
}

bool Display::has_clipboard_image_web_safe() {
  if (Platform::is_web()) return false;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
  return mime && mime->hasImage();
}

void Display::paste_reference_image() {
  // Checked again because the clipboard may have changed since the menu was opened.
  if (!has_clipboard_image_web_safe()) return;
  const QImage image = QGuiApplication::clipboard()->image();
  SaveData* data = _configs.savedata();
  std::shared_ptr<TabData> tab = data ? data->get_active_tab() : nullptr;
  // An unreadable clipboard leaves the tab's image as it is.
  if (!tab || image.isNull()) return;
  // Only the tab is handed the picture here; the layer gets it in sync_reference_image, which runs
  // when the active tab's reference is announced as changed.
  ReferenceImage::apply_to_tab(*tab, image);
}

// ---- debug overlay -------------------------------------------------------------------------

void Display::_sync_debug() { _debug->set_active(_state.show_debug); }

}  // namespace skivra
