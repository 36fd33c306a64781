// Drawing of the themed widget families.
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPixmap>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "gui/theme/proxy_style.h"
#include <algorithm>
#include <cmath>

#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style_internal.h"
#include "gui/theme/theme_icons.h"
#include "gui/theme/theme_names.h"

namespace skivra {

using namespace style_internal;
using S = ThemeSlots;

namespace {

// The state box of a button, and the focus box over it.
void draw_button_boxes(QPainter* painter, const QStyleOption* option, std::string_view type) {
  // The same state picks the box, the text colour and the icon colour of a button, so the three
  // agree.
  const ControlState state = control_state(option, true);
  draw_box(painter, first_box(type, StyleState::box_slots(state)), option->rect);
  // The focus box goes on top of the state box rather than replacing it, and a disabled button
  // shows none.
  if (state.focused && state.enabled) {
    draw_box(painter, theme().get_stylebox(type, S::FOCUS), option->rect);
  }
}

// Focus matters only for selected items: hovered and focused but not selected still gives HOVERED.
// An item that is neither selected nor hovered gets an empty slot, which the caller takes as
// nothing to draw.
std::string_view item_slot(bool selected, bool hovered, bool focused) {
  if (selected && hovered) {
    return focused ? S::HOVERED_SELECTED_FOCUS : S::HOVERED_SELECTED;
  }
  if (selected) {
    return focused ? S::SELECTED_FOCUS : S::SELECTED;
  }
  return hovered ? S::HOVERED : std::string_view();
}

// The icon in the colour that the type sets for the state; unchanged when it sets none.
QIcon state_icon(const QIcon& icon, const QSize& size, std::string_view type, const ControlState& state,
                 const QPainter* painter) {
  if (icon.isNull()) {
    return icon;
  }
  // The slots are tried in the order given for the state, and the first one the theme sets wins.
  for (std::string_view slot : StyleState::icon_color_slots(state)) {
    if (const auto color = theme().get_color(type, slot)) {
      const double dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
      // Rendered for the ratio of the device being painted, so the tinted pixmap stays sharp on
      // dense screens.
      return InterfaceIcons::modulated(icon, size, dpr, StyleBoxPainter::to_qcolor(*color));
    }
  }
  return icon;
}

// A left-to-right label of an icon and a text without a menu, centred, with the type's space
// between the two. False for any other label, which the toolkit lays out.
bool draw_icon_and_text(const QStyleOptionButton& label, std::string_view type, QPainter* painter,
                        const QStyle* style) {
  if (label.icon.isNull() || label.text.isEmpty() || label.direction != Qt::LeftToRight ||
      (label.features & QStyleOptionButton::HasMenu)) {
    return false;
  }
  const bool enabled = (label.state & QStyle::State_Enabled) != 0;
  const double dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  // The pixmap holds device pixels, so for layout only its device-independent size is used below.
  const QPixmap pixmap = label.icon.pixmap(label.iconSize, dpr, enabled ? QIcon::Normal : QIcon::Disabled,
                                           (label.state & QStyle::State_On) ? QIcon::On : QIcon::Off);
  const QSizeF icon = pixmap.deviceIndependentSize();
  // The theme's constant is in interface units and is scaled to pixels here; a type without one
  // puts no space between icon and text.
  const int spacing = ui_round(theme().get_constant(type, S::H_SEPARATION).value_or(0));
  const QRect r = label.rect;
  const int total = ProxyStyle::icon_and_text_width(label, type, painter->font());
  // Centres icon, space and text as one block. In a rectangle 120 wide with a total of 70 the
  // block starts 25 from the left. When the total is wider than the rectangle the offset stays 0,
  // so the icon remains visible and the end of the text is what runs out of room.
  const int x = r.x() + std::max(0, (r.width() - total) / 2);
  painter->drawPixmap(QPointF(x, r.y() + (r.height() - icon.height()) / 2), pixmap);
  // The text may use all the room up to the right edge, not just its measured width. With the
  // block at 25, an icon of 16 and a space of 4, it starts at 45 and gets 120 - 25 - 16 - 4 = 75.
  // QRect::right() is the last pixel inside, hence the + 1.
  const QRect text_rect(x + qRound(icon.width()) + spacing, r.y(), std::max(0, r.right() + 1 - x - qRound(icon.width()) - spacing),
                        r.height());
  int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
  // The mnemonic's marker character is left out of the text either way; the hint decides only
  // whether its underline is drawn.
  if (!style->styleHint(QStyle::SH_UnderlineShortcut, &label, nullptr)) {
    flags |= Qt::TextHideMnemonic;
  }
  style->drawItemText(painter, text_rect, flags, label.palette, enabled, label.text, QPalette::ButtonText);
  return true;
}

// The toolkit reads a different role depending on the part it paints: ButtonText for buttons,
// WindowText for check box labels. Setting a role without a group also overwrites the disabled
// colour, so the caller must pass a colour already chosen for the state.
void set_text_color(QPalette& palette, const QColor& color) {
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(role, color);
  }
}

}  // namespace

// draw_icon_and_text() centres by this width, so a size computed from it fits what is drawn. An
// advance of 48.2 counts as 49; with an icon of 16 and a space of 4 the result is 69. Text alone
// gives 49, and an icon alone gives 16 without the space.
int ProxyStyle::icon_and_text_width(const QStyleOptionButton& label, std::string_view type, const QFont& font) {
  const int text = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(label.text)));
  if (label.icon.isNull()) return text;
  const int spacing = label.text.isEmpty() ? 0 : ui_round(theme().get_constant(type, S::H_SEPARATION).value_or(0));
  // An icon may be smaller than the size asked for, so its actual width counts.
  return label.icon.actualSize(label.iconSize).width() + spacing + text;
}

void ProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  // The null checks come first, so the themed code can use option and painter freely. A false
  // answer from it means nothing was drawn and Fusion takes the element.
  if (option == nullptr || painter == nullptr || !_draw_themed_primitive(element, option, painter, widget)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

bool ProxyStyle::_draw_themed_primitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const {
  const ThemedWidget themed = ProxyStyle::themed(widget);
  // A view into the string owned by the local above, which must therefore live as long as the view
  // is used.
  const std::string_view type = themed.type;
  switch (themed.family) {
    case ThemeFamily::NONE:
      return false;
    case ThemeFamily::BUTTON:
      if (element == PE_PanelButtonCommand || element == PE_PanelButtonBevel || element == PE_PanelButtonTool) {
        draw_button_boxes(painter, option, type);
        return true;
      }
      break;
    case ThemeFamily::CHECK_BOX:
      if (element == PE_IndicatorCheckBox) {
        const auto icon = check_box_icon(type, option);
        const double dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap = icon ? ThemeIcons::pixmap(*icon, UiScale::get(), dpr) : QPixmap();
        // Without a theme icon for this state, Fusion's own indicator is drawn.
        if (pixmap.isNull()) {
          return false;
        }
        // The icon keeps its own size and is centred in the indicator's rectangle, not stretched
        // to it.
        const QSizeF size = pixmap.deviceIndependentSize();
        const QPointF at(option->rect.x() + (option->rect.width() - size.width()) / 2,
                         option->rect.y() + (option->rect.height() - size.height()) / 2);
        painter->drawPixmap(at, pixmap);
        return true;
      }
      break;
    case ThemeFamily::LINE_EDIT:
      if (element == PE_PanelLineEdit) {
        const auto* line_edit = qobject_cast<const QLineEdit*>(widget);
        // Either source is enough: the style option or the line edit itself.
        const bool read_only = (option->state & State_ReadOnly) || (line_edit && line_edit->isReadOnly());
        draw_box(painter, theme().get_stylebox(type, read_only ? S::READ_ONLY : S::NORMAL), option->rect);
        if (option->state & State_HasFocus) {
          draw_box(painter, theme().get_stylebox(type, S::FOCUS), option->rect);
        }
        return true;
      }
      // The panel primitive above already drew the complete box, so the separate frame is answered
      // as done without drawing.
      if (element == PE_FrameLineEdit) {
        return true;
      }
      break;
    case ThemeFamily::TAB_CONTAINER:
      if (element == PE_FrameTabWidget) {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        // The background strip is drawn only for tabs along the top. It takes its height from the
        // tab bar but its width from the whole tab widget, so it also fills the space beside the
        // last tab.
        if (frame && frame->tabBarRect.isValid() &&
            (frame->shape == QTabBar::RoundedNorth || frame->shape == QTabBar::TriangularNorth)) {
          const QRect strip(option->rect.left(), frame->tabBarRect.top(), option->rect.width(),
                            frame->tabBarRect.height());
          draw_box(painter, theme().get_stylebox(type, S::TABBAR_BACKGROUND), strip);
        }
        draw_box(painter, theme().get_stylebox(type, S::PANEL), option->rect);
        return true;
      }
      // Suppresses the base line that Fusion would draw under the tabs.
      if (element == PE_FrameTabBarBase) {
        return true;
      }
      break;
    case ThemeFamily::ITEM_LIST:
      if (element == PE_PanelItemViewItem) {
        // Focus is taken from the list, not from the item, so every selected item changes its look
        // when the list gains or loses focus. The hover state relies on the viewport attribute set
        // in polish().
        const std::string_view slot = item_slot((option->state & State_Selected) != 0,
                                                (option->state & State_MouseOver) != 0, widget && widget->hasFocus());
        // An item without a slot still counts as drawn, which keeps Fusion's own item background
        // away.
        if (!slot.empty()) {
          draw_box(painter, theme().get_stylebox(type, slot), option->rect);
        }
        return true;
      }
      break;
    case ThemeFamily::TOOLTIP:
      if (element == PE_PanelTipLabel) {
        draw_box(painter, theme().get_stylebox(type, S::PANEL), option->rect);
        return true;
      }
      break;
    default:
      break;
  }
  // The theme's focus boxes are drawn with their controls.
  return element == PE_FrameFocusRect;
}

void ProxyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  // Works as in drawPrimitive(): a false answer from the themed code hands the element to Fusion.
  if (option == nullptr || painter == nullptr || !_draw_themed_control(element, option, painter, widget)) {
    QProxyStyle::drawControl(element, option, painter, widget);
  }
}

bool ProxyStyle::_draw_themed_control(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const {
  const ThemedWidget themed = ProxyStyle::themed(widget);
  const std::string_view type = themed.type;
  switch (themed.family) {
    case ThemeFamily::BUTTON:
      if (element == CE_PushButtonBevel) {
        draw_button_boxes(painter, option, type);
        return true;
      }
      if (element == CE_PushButtonLabel) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button == nullptr) {
          return false;
        }
        // The option belongs to the caller and is const, so colours and icon are changed on a
        // copy.
        QStyleOptionButton label(*button);
        const ControlState state = control_state(option, true);
        set_text_color(label.palette, font_color(type, state, label.palette.buttonText().color()));
        label.icon = state_icon(label.icon, label.iconSize, type, state, painter);
        // A label that is not a plain icon and text goes to Fusion, still with the recoloured
        // copy, so both ways show the theme's colours.
        if (!draw_icon_and_text(label, type, painter, this)) {
          QProxyStyle::drawControl(element, &label, painter, widget);
        }
        return true;
      }
      break;
    case ThemeFamily::CHECK_BOX:
      if (element == CE_CheckBox) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button == nullptr) {
          return false;
        }
        // A ticked check box counts as pressed.
        const ControlState state = control_state(option, true);
        // The state box goes under indicator and label and covers the whole check box.
        draw_box(painter, first_box(type, StyleState::box_slots(state)), option->rect);
        QStyleOptionButton part(*button);
        set_text_color(part.palette, font_color(type, state, part.palette.windowText().color()));
        // Both rectangles are computed from the untouched option. Using the copy would go wrong
        // for the second one, as its rectangle has by then been narrowed to the indicator.
        part.rect = subElementRect(SE_CheckBoxIndicator, button, widget);
        // Going through proxy() leads back to drawPrimitive() above, which draws the theme's icon.
        // The label element below has no themed case and ends in Fusion, with the palette set
        // here.
        proxy()->drawPrimitive(PE_IndicatorCheckBox, &part, painter, widget);
        part.rect = subElementRect(SE_CheckBoxContents, button, widget);
        proxy()->drawControl(CE_CheckBoxLabel, &part, painter, widget);
        return true;
      }
      break;
    case ThemeFamily::PANEL:
      if (element == CE_ShapedFrame) {
        // A frame's rectangle lies inside its contents margins, which hold the box's margins:
        // the box covers the whole widget.
        draw_box(painter, theme().get_stylebox(type, S::PANEL), widget ? QRectF(widget->rect()) : QRectF(option->rect));
        return true;
      }
      break;
    case ThemeFamily::TEXT_EDIT:
    case ThemeFamily::ITEM_LIST:
      if (element == CE_ShapedFrame) {
        // The two families share this frame but name their resting box differently: PANEL for
        // lists, NORMAL for text fields.
        const bool list = themed.family == ThemeFamily::ITEM_LIST;
        draw_box(painter, theme().get_stylebox(type, list ? S::PANEL : S::NORMAL), option->rect);
        // For a text field this is redrawn on a focus change only because of the event filter that
        // polish() installs.
        if (widget && widget->hasFocus()) {
          draw_box(painter, theme().get_stylebox(type, S::FOCUS), option->rect);
        }
        return true;
      }
      if (element == CE_ItemViewItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (item == nullptr) {
          return false;
        }
        QStyleOptionViewItem copy(*item);
        // Selected items are left out because their text uses the HighlightedText role, which
        // polish() has set in the list's palette.
        if ((option->state & State_MouseOver) && !(option->state & State_Selected)) {
          copy.palette.setColor(QPalette::Text, theme_color(type, S::FONT_HOVERED_COLOR, copy.palette.text().color()));
        }
        // Fusion lays out the item and asks for its background as PE_PanelItemViewItem, which
        // comes back to the themed primitive above.
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
      }
      break;
    case ThemeFamily::SEPARATOR:
      if (element == CE_ShapedFrame) {
        draw_box(painter, theme().get_stylebox(type, S::SEPARATOR), option->rect);
        return true;
      }
      break;
    case ThemeFamily::TAB_CONTAINER:
      if (element == CE_TabBarTabShape) {
        std::string_view slot = S::TAB_UNSELECTED;
        // The first match wins: a disabled tab looks disabled even when selected, and a selected
        // tab does not change under the mouse.
        if (!(option->state & State_Enabled)) {
          slot = S::TAB_DISABLED;
        } else if (option->state & State_Selected) {
          slot = S::TAB_SELECTED;
        } else if (option->state & State_MouseOver) {
          slot = S::TAB_HOVERED;
        }
        draw_box(painter, theme().get_stylebox(type, slot), option->rect);
        return true;
      }
      if (element == CE_TabBarTabLabel) {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (tab == nullptr) {
          return false;
        }
        QStyleOptionTab copy(*tab);
        std::string_view slot = S::FONT_UNSELECTED_COLOR;
        if (option->state & State_Selected) {
          slot = S::FONT_SELECTED_COLOR;
        } else if (option->state & State_MouseOver) {
          slot = S::FONT_HOVERED_COLOR;
        }
        // A disabled tab keeps the palette's own disabled text colour, which set_text_color()
        // would overwrite.
        if (option->state & State_Enabled) {
          set_text_color(copy.palette, theme_color(type, slot, copy.palette.windowText().color()));
        }
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

void ProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
  const ThemedWidget themed = ProxyStyle::themed(widget);
  if (option && painter) {
    // themed() answers a null widget with no family, so controls drawn without a widget fall
    // through to Fusion. So does an option of the wrong type.
    if (control == CC_ScrollBar && themed.family == ThemeFamily::SCROLL_BAR &&
        qstyleoption_cast<const QStyleOptionSlider*>(option)) {
      _draw_scroll_bar(option, painter, widget);
      return;
    }
    if (control == CC_ToolButton && themed.family == ThemeFamily::BUTTON) {
      if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
        const ControlState state = control_state(option, true);
        draw_button_boxes(painter, option, themed.type);
        QStyleOptionToolButton label(*tool);
        // The label lies inside the margins of the same state box that was just drawn, so a state
        // whose box has other margins also moves the label.
        label.rect = option->rect.marginsRemoved(box_margins(first_box(themed.type, StyleState::box_slots(state))));
        set_text_color(label.palette, font_color(themed.type, state, label.palette.buttonText().color()));
        label.icon = state_icon(label.icon, label.iconSize, themed.type, state, painter);
        // The label element of a tool button has no themed case, so Fusion lays it out using the
        // colours, icon and rectangle of the copy.
        proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
        return;
      }
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ProxyStyle::_draw_scroll_bar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  // Copies the string out of the temporary result; a view of it would dangle after this line.
  const std::string type = ProxyStyle::themed(widget).type;
  draw_box(painter, theme().get_stylebox(type, S::SCROLL), option->rect);
  const QRect slider = _scroll_bar_rect(option, SC_ScrollBarSlider, widget);
  // With no room for a slider only the track is drawn.
  if (slider.isEmpty()) {
    return;
  }
  // The grabber reacts only while it is itself the active part: pressing the track beside it
  // leaves it in its resting look. Pressed is tested before hovered, since the mouse is usually
  // over a grabber that is being dragged.
  const bool active = (option->activeSubControls & SC_ScrollBarSlider) != 0;
  std::string_view slot = S::GRABBER;
  if (active && (option->state & State_Sunken)) {
    slot = S::GRABBER_PRESSED;
  } else if (active && (option->state & State_MouseOver)) {
    slot = S::GRABBER_HIGHLIGHT;
  }
  draw_box(painter, theme().get_stylebox(type, slot), slider);
}

}  // namespace skivra
