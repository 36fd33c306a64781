/*
 * Registers the overlay as a drag target that turns the pointer's height into a proposed place and
 * leaves the move to the container. The query sets the proposal; the drop passes on no position,
 * so it depends on a query having come before it.
 */
#include "inspector/frames/move_to_overlay.h"

#include <algorithm>
#include <vector>

#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "inspector/frames/element_container.h"
#include "inspector/frames/xnode_frame_core.h"
#include "model/element_root.h"
#include "model/xid_utils.h"

namespace skivra {

namespace {

const std::vector<XID>* xids_of(const DragData& data) {
  if (data.kind != XNodeFrameCore::DRAG_KIND) return nullptr;
  // The pointer form of any_cast gives null for another payload type instead of throwing. The
  // result points into data and must not outlive it.
  return std::any_cast<std::vector<XID>>(&data.payload);
}

}  // namespace

MoveToOverlay::MoveToOverlay(ElementContainer* container) : QWidget(container), _container(container) {
  setObjectName("move_to_overlay");
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  DragManager::Target target;
  target.can_drop = [this](QPoint pos, const DragData& data) {
    const std::vector<XID>* xids = xids_of(data);
    if (!xids) return false;
    _container->update_proposed_xid_at(mapTo(_container, pos).y());
    return _container->can_drop(*xids);
  };
  target.drop = [this](QPoint pos, const DragData& data) {
    if (const std::vector<XID>* xids = xids_of(data)) _container->drop(*xids);
  };
  gui->drag_manager().add_target(this, std::move(target));
}

MoveToOverlay::~MoveToOverlay() {
  // The registered callbacks hold this, so they must go before the widget does.
  if (HandlerGUI* gui = HandlerGUI::get()) gui->drag_manager().remove_target(this);
}

}  // namespace skivra
