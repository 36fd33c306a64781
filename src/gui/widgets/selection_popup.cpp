/*
 * Turns menu specifications into context popups and pushes them on the menu stack at a stored
 * place. A request for the selection menu hands the state a shower bound to that stack and place,
 * so a menu or path command picker shown through it later lands at the same spot. Pickers come
 * from a factory held in a function-local static, which has to be set before a picker is
 * requested.
 */
#include "gui/widgets/selection_popup.h"

#include <QAbstractButton>
#include <QFont>

#include <variant>

#include "base/log.h"
#include "editor/state.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"

namespace skivra {

namespace {

SelectionPopup::PickerFactory& picker_factory() {
  static SelectionPopup::PickerFactory factory;
  return factory;
}

// Only action entries pass their action on; other kinds become plain buttons with a text and a
// callback. An empty icon name gives a null icon without a lookup.
QAbstractButton* make_entry(const MenuEntrySpec& entry) {
  const QIcon icon = entry.icon.empty() ? QIcon() : InterfaceIcons::get(entry.icon);
  QAbstractButton* button = nullptr;
  if (entry.kind == MenuEntrySpec::Kind::ACTION) {
    button = ContextPopup::create_action_entry(entry.action, entry.callback, entry.disabled, entry.text, icon);
  } else {
    button = ContextPopup::create_button(entry.text, entry.callback, entry.disabled, icon);
  }
  if (button && entry.monospace) button->setFont(ThemeUtils::mono_font());
  return button;
}

}  // namespace

PopupPlace PopupPlace::at_pos(const QPointF& pos, QWidget* vp) {
  PopupPlace place;
  place.kind = Kind::POS;
  place.pos = pos;
  place.vp = vp;
  return place;
}

PopupPlace PopupPlace::under_rect_center(const QRectF& rect, QWidget* vp) {
  PopupPlace place;
  place.kind = Kind::RECT_CENTER;
  place.rect = rect;
  place.vp = vp;
  return place;
}

void PopupPlace::show(MenuStack& stack, QWidget* popup) const {
  if (kind == Kind::RECT_CENTER)
    stack.popup_under_rect_center(popup, rect, vp);
  else
    stack.popup_under_pos(popup, pos, vp);
}

void SelectionPopup::set_picker_factory(PickerFactory factory) { picker_factory() = std::move(factory); }

ContextPopup* SelectionPopup::create(const ContextMenuSpec& menu) {
  std::vector<QAbstractButton*> buttons;
  buttons.reserve(menu.entries.size());
  for (const auto& entry : menu.entries) buttons.push_back(make_entry(entry));
  auto* popup = new ContextPopup;
  popup->setup(buttons, menu.align_left);
  return popup;
}

PopupShower SelectionPopup::make_shower(MenuStack& stack, const PopupPlace& place) {
  // The place is copied but the stack is captured by reference, so the stack must outlive every
  // copy of the shower. The copied QPointer turns null if the view is deleted first.
  return [&stack, place](const PopupSpec& spec) {
    if (const auto* menu = std::get_if<ContextMenuSpec>(&spec.content)) {
      place.show(stack, create(*menu));
      return;
    }
    // With the menu ruled out the content has to be a picker; std::get would throw on anything
    // else.
    const auto& picker = std::get<PathCommandPickerSpec>(spec.content);
    if (!picker_factory()) {
      Log::error("No path command picker to show.");
      return;
    }
    if (QWidget* widget = picker_factory()(picker)) place.show(stack, widget);
  };
}

ContextPopup* SelectionPopup::popup_selection_context(State& state, MenuStack& stack, const PopupPlace& place,
                                                      Utils::LayoutPart layout_part) {
  const ContextMenuSpec menu = state.get_selection_context(make_shower(stack, place), layout_part);
  if (menu.entries.empty()) return nullptr;
  ContextPopup* popup = create(menu);
  place.show(stack, popup);
  return popup;
}

}  // namespace skivra
