#pragma once
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>

#include "base/utils.h"
#include "editor/selection_menu.h"

namespace skivra {

class ContextPopup;
class MenuStack;
class State;

// Where the selection menu and what it opens go: at the pointer, or centred under the button
// that was pressed, in the coordinates of the view vp (the window when null).
struct PopupPlace {
  enum class Kind { POS, RECT_CENTER };
  Kind kind = Kind::POS;
  QPointF pos;
  QRectF rect;
  QPointer<QWidget> vp;

  static PopupPlace at_pos(const QPointF& pos, QWidget* vp = nullptr);
  static PopupPlace under_rect_center(const QRectF& rect, QWidget* vp = nullptr);
  // Pushes the popup on the stack at this place.
  void show(MenuStack& stack, QWidget* popup) const;
};

// Shows the selection menu of the document state as popup menu panels: the menu's entries
// become panel entries that run the state's commands; an entry that opens a further menu or
// the path command picker puts it in the menu's place.
class SelectionPopup {
public:
  SelectionPopup() = delete;

  // Makes the path command picker for its set-up (the inspector's widget; src/app fills it
  // in). Without one the picker is not shown.
  using PickerFactory = std::function<QWidget*(const PathCommandPickerSpec&)>;
  static void set_picker_factory(PickerFactory factory);

  // A panel holding the menu's entries, set up and not shown.
  static ContextPopup* create(const ContextMenuSpec& menu);
  // The show operation bound to a place: shows a menu or a picker there.
  static PopupShower make_shower(MenuStack& stack, const PopupPlace& place);
  // Builds the selection menu for the current selection and shows it at the place. Nothing is
  // shown for a selection that offers no entries; the panel shown otherwise.
  static ContextPopup* popup_selection_context(State& state, MenuStack& stack, const PopupPlace& place,
                                               Utils::LayoutPart layout_part);
};

}  // namespace skivra
