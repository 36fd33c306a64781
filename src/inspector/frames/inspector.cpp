/*
 * Builds the panel and keeps its frame list in step with the document. A layout change rebuilds
 * the list at once, while an unknown change raises a flag and waits through two deferred calls;
 * both end in full_rebuild, which lowers the flag. Callbacks that may run after the panel is gone
 * first check a watch on its life token. Adding an element edits the root and queues a save,
 * without touching the list itself.
 */
#include "inspector/frames/inspector.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "inspector/frames/element_container.h"
#include "inspector/frames/root_element_editor.h"
#include "model/db.h"
#include "model/element_root.h"

namespace skivra {

Inspector::Inspector(State& state, Configs& configs, QWidget* parent)
    : VTitledPanel(parent), _state(state), _configs(configs) {
  setObjectName("inspector");
  border_width = 2;
  corner_radius_top_left = corner_radius_top_right = corner_radius_bottom_left = corner_radius_bottom_right = 5;
  title_margin = 2;
  panel_margin = 2;
  _top = new QWidget(this);
  _top->setObjectName("root_editor_area");
  auto* top_layout = new QVBoxLayout(_top);
  top_layout->setContentsMargins(ui_round(4), ui_round(4), ui_round(4), ui_round(4));
  _root_editor = new RootElementEditor(state, _top);
  top_layout->addWidget(_root_editor);
  _body = new QWidget(this);
  auto* body_layout = new QVBoxLayout(_body);
  body_layout->setContentsMargins(0, 0, 0, 0);
  body_layout->setSpacing(ui_round(4));
  _container = new ElementContainer(state, _body);
  // The stretch gives the list the spare height, so the button below keeps its own.
  body_layout->addWidget(_container, 1);
  _add_button = new QPushButton(_body);
  _add_button->setObjectName("add_element_button");
  _add_button->setFocusPolicy(Qt::NoFocus);
  _add_button->setCursor(Qt::PointingHandCursor);
  body_layout->addWidget(_add_button);
  connect(_add_button, &QPushButton::pressed, this, [this] { open_add_menu(); });

  _connections += configs.theme_changed.connect([this] { update_theme(); });
  _connections += configs.language_changed.connect([this] { update_translation(); });
  _connections += state.xnode_layout_changed.connect([this] { full_rebuild(); });
  auto watch = _life.watch();
  // A tree read anew gets its frames last in the frame, after the work queued with it: its
  // first image and its handles' picture, drawn elsewhere, meanwhile start and render.
  _connections += state.svg_unknown_change.connect([this, watch] {
    // While the flag is up, further signals add nothing: three in a row still make one rebuild.
    if (std::exchange(_rebuild_queued, true)) return;
    frame_loop().call_deferred([this, watch] {
      if (watch.expired()) return;
      frame_loop().call_deferred([this, watch] {
        // A layout change may have run full_rebuild in the meantime; the lowered flag then spares
        // a second one.
        if (!watch.expired() && _rebuild_queued) full_rebuild();
      });
    });
  });
  _connections += state.requested_scroll_to_selection.connect([this, watch](const XID& xid, int inner) {
    // xid is copied into the callback, since the signal's reference need not last until the next
    // frame.
    frame_loop().next_frame([this, watch, xid, inner] {
      if (!watch.expired()) _container->scroll_to_view_element_editor(xid, inner);
    });
  });
  update_theme();
  update_translation();
  full_rebuild();
}

Inspector::~Inspector() {
  _connections.disconnect_all();
}

void Inspector::full_rebuild() {
  _rebuild_queued = false;
  _container->set_root(_state.root_element);
}

void Inspector::add_element(const std::string& element_name) {
  auto root = _state.root_element;
  if (!root) return;
  auto element = DB::element_with_setup(element_name, {});
  if (!element) return;
  const bool first = element_name == "linearGradient" || element_name == "radialGradient" || element_name == "stop";
  // The count is read before the insertion, so it is the index just past the last child: with 3
  // children a rect goes to 3, a stop to 0.
  root->add_xnode(element, XID{first ? 0 : root->get_child_count()});
  _state.queue_svg_save();
}

void Inspector::open_add_menu() {
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  auto watch = _life.watch();
  // The menu is given the button's width with the scale divided out: 300 pixels at scale 1.5 are
  // passed as 200.
  ContextPopup* popup = ElementContainer::create_add_menu(
      [this, watch](const std::string& name) {
        if (!watch.expired()) add_element(name);
      },
      "", _add_button->width() / UiScale::get());
  gui->popup_under_rect(popup, QRectF(_add_button->rect()), _add_button);
}

void Inspector::update_theme() {
  color = Color{0, 0, 0, 0};
  border_color = ThemeUtils::common_panel_inner_color;
  title_color = ThemeUtils::common_panel_inner_color;
  // title_color is a copy, so only the title fades: an alpha of 1.0 becomes 0.4 here and stays 1.0
  // on the border.
  title_color.a *= 0.4f;
  update();
}

void Inspector::update_translation() {
  _add_button->setText(QString::fromStdString(skivra::tr("Add element")));
}

}  // namespace skivra
