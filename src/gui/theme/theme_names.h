/*
 * Holds the string keys under which the theme's items are stored and found: an item is addressed
 * by a type name and a slot name together. The generator writes with these keys and ThemeUtils
 * reads the tooltip font back with them, so both sides have to use the same spelling. The views
 * point at string literals, which live as long as the program, so they can be passed around and
 * kept freely.
 */
#pragma once
#include <string_view>

namespace skivra {

// Type names of the theme: the standard widget types and the named variations.
struct ThemeTypes {
  static constexpr std::string_view PANEL = "Panel";
  static constexpr std::string_view BUTTON = "Button";
  static constexpr std::string_view CHECK_BOX = "CheckBox";
  // Takes the same text colours as CheckBox, through one helper in the generator.
  static constexpr std::string_view TOGGLE_SWITCH = "ToggleSwitch";
  static constexpr std::string_view ITEM_LIST = "ItemList";
  static constexpr std::string_view LINE_EDIT = "LineEdit";
  static constexpr std::string_view TEXT_EDIT = "TextEdit";
  // The two scroll bar types are filled by one loop in add_scroll_bars(), with the sides swapped,
  // so a change there reaches both.
  static constexpr std::string_view H_SCROLL_BAR = "HScrollBar";
  static constexpr std::string_view V_SCROLL_BAR = "VScrollBar";
  // Also the base of the SmallHSeparator variation, whose name is spelled out in the generator and
  // not listed here.
  static constexpr std::string_view H_SEPARATOR = "HSeparator";
  static constexpr std::string_view LABEL = "Label";
  static constexpr std::string_view RICH_TEXT_LABEL = "RichTextLabel";
  static constexpr std::string_view TAB_CONTAINER = "TabContainer";
  static constexpr std::string_view TOOLTIP_PANEL = "TooltipPanel";
  // Its font and size also reach Qt's own tooltips, through ThemeUtils::apply_application_fonts().
  static constexpr std::string_view TOOLTIP_LABEL = "TooltipLabel";
  static constexpr std::string_view EMBEDDED_WINDOW = "EmbeddedWindow";
  static constexpr std::string_view ACCEPT_DIALOG = "AcceptDialog";
};

// Slot names of the theme's items.
struct ThemeSlots {
  // Boxes.
  static constexpr std::string_view PANEL = "panel";
  // The plain state names belong to a widget as a whole, such as a check box or a text field; the
  // longer hovered and selected names further down belong to single rows of a list.
  static constexpr std::string_view NORMAL = "normal";
  static constexpr std::string_view HOVER = "hover";
  static constexpr std::string_view PRESSED = "pressed";
  static constexpr std::string_view HOVER_PRESSED = "hover_pressed";
  static constexpr std::string_view DISABLED = "disabled";
  static constexpr std::string_view FOCUS = "focus";
  static constexpr std::string_view READ_ONLY = "read_only";
  static constexpr std::string_view EMBEDDED_BORDER = "embedded_border";
  // Both cursor slots share one empty box with the item list's panel and focus slots.
  static constexpr std::string_view CURSOR = "cursor";
  static constexpr std::string_view CURSOR_UNFOCUSED = "cursor_unfocused";
  // Not the same key as HOVER: item lists use this one for a row under the pointer, and mixing the
  // two up would compile but fill another slot.
  static constexpr std::string_view HOVERED = "hovered";
  static constexpr std::string_view SELECTED = "selected";
  static constexpr std::string_view SELECTED_FOCUS = "selected_focus";
  static constexpr std::string_view HOVERED_SELECTED = "hovered_selected";
  static constexpr std::string_view HOVERED_SELECTED_FOCUS = "hovered_selected_focus";
  static constexpr std::string_view GRABBER = "grabber";
  // Filled with the scroll bar's hover colour.
  static constexpr std::string_view GRABBER_HIGHLIGHT = "grabber_highlight";
  static constexpr std::string_view GRABBER_PRESSED = "grabber_pressed";
  static constexpr std::string_view SCROLL = "scroll";
  static constexpr std::string_view SEPARATOR = "separator";
  // Each tab state has a slot of its own, and the strip behind the tabs is a separate box.
  static constexpr std::string_view TAB_UNSELECTED = "tab_unselected";
  static constexpr std::string_view TAB_HOVERED = "tab_hovered";
  static constexpr std::string_view TAB_SELECTED = "tab_selected";
  static constexpr std::string_view TAB_DISABLED = "tab_disabled";
  static constexpr std::string_view TAB_FOCUS = "tab_focus";
  static constexpr std::string_view TABBAR_BACKGROUND = "tabbar_background";

  // Colours.
  static constexpr std::string_view FONT_COLOR = "font_color";
  static constexpr std::string_view FONT_HOVER_COLOR = "font_hover_color";
  static constexpr std::string_view FONT_PRESSED_COLOR = "font_pressed_color";
  static constexpr std::string_view FONT_HOVER_PRESSED_COLOR = "font_hover_pressed_color";
  static constexpr std::string_view FONT_FOCUS_COLOR = "font_focus_color";
  static constexpr std::string_view FONT_DISABLED_COLOR = "font_disabled_color";
  static constexpr std::string_view FONT_PLACEHOLDER_COLOR = "font_placeholder_color";
  // Used by item lists and tab containers, while check boxes and toggle switches use
  // FONT_HOVER_COLOR; the two strings differ by two letters.
  static constexpr std::string_view FONT_HOVERED_COLOR = "font_hovered_color";
  static constexpr std::string_view FONT_SELECTED_COLOR = "font_selected_color";
  static constexpr std::string_view FONT_UNSELECTED_COLOR = "font_unselected_color";
  static constexpr std::string_view ICON_NORMAL_COLOR = "icon_normal_color";
  static constexpr std::string_view ICON_HOVER_COLOR = "icon_hover_color";
  static constexpr std::string_view ICON_PRESSED_COLOR = "icon_pressed_color";
  static constexpr std::string_view ICON_HOVER_PRESSED_COLOR = "icon_hover_pressed_color";
  static constexpr std::string_view CARET_COLOR = "caret_color";
  static constexpr std::string_view SELECTION_COLOR = "selection_color";
  static constexpr std::string_view SELECTION_COLOR_READ_ONLY = "selection_color_read_only";
  static constexpr std::string_view GUIDE_COLOR = "guide_color";

  // Constants.
  static constexpr std::string_view H_SEPARATION = "h_separation";
  static constexpr std::string_view SIDE_MARGIN = "side_margin";

  // Fonts and font sizes.
  static constexpr std::string_view FONT = "font";
  static constexpr std::string_view BOLD_FONT = "bold_font";
  // Sizes are in interface units; ThemeUtils::font() turns them into pixels at the current scale.
  static constexpr std::string_view FONT_SIZE = "font_size";

  // Icons.
  static constexpr std::string_view CHECKED = "checked";
  // The icon slots pair the checked state with the enabled state, so a check box needs four
  // pictures.
  static constexpr std::string_view CHECKED_DISABLED = "checked_disabled";
  static constexpr std::string_view UNCHECKED = "unchecked";
  static constexpr std::string_view UNCHECKED_DISABLED = "unchecked_disabled";
};

}  // namespace skivra
