#include "inspector/frames/xnode_children_builder.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include "editor/state.h"
#include "gui/frame/ui_scale.h"
#include "inspector/frames/basic_xnode_frame.h"
#include "inspector/frames/element_frame.h"
#include "inspector/frames/xnode_frame_core.h"
#include "model/basic_xnode.h"
#include "model/element.h"
#include "model/element_root.h"

namespace skivra {

namespace {

// The height of the child frames a preview frame shows, in interface units.
constexpr double PREVIEW_HEIGHT = 1500.0;

}  // namespace

QWidget* XNodeChildrenBuilder::create_frame(State& state, const std::shared_ptr<XNode>& node,
                                            FrameList::Heights* heights) {
  if (!node) return nullptr;
  if (node->is_element()) return new ElementFrame(state, std::static_pointer_cast<Element>(node), heights);
  return new BasicXNodeFrame(state, std::static_pointer_cast<BasicXNode>(node));
}

QWidget* XNodeChildrenBuilder::generate_drag_preview(State& state, const std::vector<XID>& xids) {
  auto* stack = new QWidget;
  stack->setObjectName("drag_preview");
  auto* layout = new QVBoxLayout(stack);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ui_round(4));
  for (auto it = xids.rbegin(); it != xids.rend(); ++it) {
    auto node = state.root_element ? state.root_element->get_xnode(*it) : nullptr;
    QWidget* frame = create_frame(state, node);
    if (!frame) continue;
    frame->setMinimumWidth(ui_round(360));
    // No scroll area drives the preview's columns: they show the frames of their first screen.
    if (FrameList* inner = FrameList::child_list_of(frame)) inner->build_top(ui_round(PREVIEW_HEIGHT));
    layout->addWidget(frame);
  }
  // Collected first: undimming frees the frames' opacity effects.
  std::vector<XNodeFrameCore*> cores;
  for (QObject* object : stack->findChildren<QObject*>()) {
    if (auto* core = dynamic_cast<XNodeFrameCore*>(object)) cores.push_back(core);
  }
  for (XNodeFrameCore* core : cores) core->set_preview(true);
  auto* effect = new QGraphicsOpacityEffect(stack);
  effect->setOpacity(0.85);
  stack->setGraphicsEffect(effect);
  return stack;
}

}  // namespace skivra
