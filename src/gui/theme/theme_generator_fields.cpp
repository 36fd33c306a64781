// The families after the buttons: check boxes, toggle switches, item lists, text fields,
// scroll bars, separators, labels, tab containers and tooltips.
#include "gui/theme/theme_generator.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

using T = ThemeUtils;
using S = ThemeSlots;
using Ty = ThemeTypes;

// Zero alpha, so fully transparent; as a fill it also holds the place until bg_color is set.
constexpr Color NONE{0, 0, 0, 0};

// Changes the box in place and returns that same box, so a call can be nested or passed straight
// on. The non-const reference cannot bind to a temporary, which is why callers name the box first,
// as with rest in add_check_boxes().
StyleBox& margins(StyleBox& box, int left, int top, int right, int bottom) {
  box.set_margin(Side::LEFT, left).set_margin(Side::TOP, top);
  return box.set_margin(Side::RIGHT, right).set_margin(Side::BOTTOM, bottom);
}

// Sides go left, top, right, bottom, as in margins(): widths(panel, 2, 0, 2, 2) drops the top
// border alone.
StyleBox& widths(StyleBox& box, int left, int top, int right, int bottom) {
  box.set_border_width(Side::LEFT, left).set_border_width(Side::TOP, top);
  return box.set_border_width(Side::RIGHT, right).set_border_width(Side::BOTTOM, bottom);
}

// Corners run clockwise from the top left: radii(tab, 4, 4, 0, 0) rounds the top pair, radii(left,
// 0, 5, 5, 0) the right-hand pair.
StyleBox& radii(StyleBox& box, int top_left, int top_right, int bottom_right, int bottom_left) {
  box.set_corner_radius(Corner::TOP_LEFT, top_left).set_corner_radius(Corner::TOP_RIGHT, top_right);
  return box.set_corner_radius(Corner::BOTTOM_RIGHT, bottom_right).set_corner_radius(Corner::BOTTOM_LEFT, bottom_left);
}

// Makes one const copy of the box and hands the same pointer over for each slot. A caller may go
// on changing its own box afterwards, as add_item_lists() does, without touching that copy.
void set_shared(Theme& theme, std::string_view type, std::initializer_list<std::string_view> slots,
                const StyleBox& box) {
  const auto ref = std::make_shared<const StyleBox>(box);
  for (std::string_view slot : slots) {
    theme.set_stylebox(type, slot, ref);
  }
}

// The push button's text colours, shared by check boxes and toggle switches.
void set_button_text_colors(Theme& theme, std::string_view type) {
  theme.set_color(type, S::FONT_COLOR, T::common_text_color);
  theme.set_color(type, S::FONT_DISABLED_COLOR, T::common_subtle_text_color);
  for (std::string_view slot : {S::FONT_FOCUS_COLOR, S::FONT_HOVER_COLOR, S::FONT_PRESSED_COLOR,
                                S::FONT_HOVER_PRESSED_COLOR}) {
    theme.set_color(type, slot, T::common_highlighted_text_color);
  }
}

// A one-line field's four boxes in one shape.
void add_line_edit_boxes(Theme& theme, std::string_view type, const StyleBox& shape) {
  // Each state starts from a new copy of shape, so the cleared fill of hover and focus cannot
  // carry over into read_only. Widths, radii and margins come through from shape unchanged.
  StyleBox normal = shape;
  normal.bg_color = T::line_edit_background_color;
  normal.border_color = T::line_edit_normal_border_color;
  theme.set_stylebox(type, S::NORMAL, normal);
  StyleBox hover = shape;
  // Just a border at alpha 1b, 27 of 255 or about 11%, so it tints what lies beneath instead of
  // hiding it.
  hover.set_no_fill().border_color = T::line_edit_hover_border_overlay_color;
  theme.set_stylebox(type, S::HOVER, hover);
  StyleBox focus = shape;
  focus.set_no_fill().border_color = T::line_edit_focus_color;
  theme.set_stylebox(type, S::FOCUS, focus);
  StyleBox read_only = shape;
  read_only.bg_color = T::common_inner_color_disabled;
  read_only.border_color = T::common_border_color_disabled;
  theme.set_stylebox(type, S::READ_ONLY, read_only);
}

}  // namespace

void ThemeGenerator::add_check_boxes(Theme& theme) {
  set_button_text_colors(theme, Ty::CHECK_BOX);
  theme.set_constant(Ty::CHECK_BOX, S::H_SEPARATION, 5);
  // The icon is given by name; ThemeIcons looks such a name up as an SVG file, here
  // GuiBoxChecked.svg.
  theme.set_icon(Ty::CHECK_BOX, S::CHECKED, "GuiBoxChecked");
  theme.set_icon(Ty::CHECK_BOX, S::CHECKED_DISABLED, "GuiBoxCheckedDisabled");
  theme.set_icon(Ty::CHECK_BOX, S::UNCHECKED, "GuiBoxUnchecked");
  theme.set_icon(Ty::CHECK_BOX, S::UNCHECKED_DISABLED, "GuiBoxUncheckedDisabled");

  StyleBox rest = StyleBox::empty();
  // The resting box has the same margins as the hover box, 3 at the sides and 2 above and below.
  // If they differed, the content would shift when the pointer enters.
  set_shared(theme, Ty::CHECK_BOX, {S::NORMAL, S::PRESSED}, margins(rest, 3, 2, 3, 2));
  StyleBox hover = StyleBox::flat(T::flat_button_color_hover);
  hover.set_corner_radius_all(4);
  margins(hover, 3, 2, 3, 2);
  set_shared(theme, Ty::CHECK_BOX, {S::HOVER, S::HOVER_PRESSED}, hover);
  StyleBox disabled = hover;
  disabled.bg_color = T::flat_button_color_disabled;
  theme.set_stylebox(Ty::CHECK_BOX, S::DISABLED, disabled);
}

void ThemeGenerator::add_toggle_switches(Theme& theme) {
  set_button_text_colors(theme, Ty::TOGGLE_SWITCH);
  theme.set_icon(Ty::TOGGLE_SWITCH, S::CHECKED, "GuiToggleChecked");
  theme.set_icon(Ty::TOGGLE_SWITCH, S::UNCHECKED, "GuiToggleUnchecked");
}

void ThemeGenerator::add_item_lists(Theme& theme) {
  theme.set_color(Ty::ITEM_LIST, S::FONT_COLOR, item_list_font_color());
  theme.set_color(Ty::ITEM_LIST, S::FONT_HOVERED_COLOR, Color{1, 1, 1, 1});
  theme.set_color(Ty::ITEM_LIST, S::FONT_SELECTED_COLOR, Color{1, 1, 1, 1});
  theme.set_color(Ty::ITEM_LIST, S::GUIDE_COLOR, NONE);
  theme.set_constant(Ty::ITEM_LIST, S::H_SEPARATION, 4);

  StyleBox frame = StyleBox::empty();
  frame.set_margin_all(1);
  // One empty box serves all four slots, so neither focus nor the cursor adds a mark of its own.
  set_shared(theme, Ty::ITEM_LIST, {S::PANEL, S::FOCUS, S::CURSOR, S::CURSOR_UNFOCUSED}, frame);

  StyleBox item = StyleBox::flat(T::flat_button_color_hover);
  item.set_corner_radius_all(3).set_margin_all(2);
  // The one item box is stored, recoloured and stored again, which relies on the theme keeping it
  // as it was at each call. Fill alpha climbs from 11 to 33 to 41, that is 17, 51 and 65 of 255,
  // so a hovered selected item stands out most.
  theme.set_stylebox(Ty::ITEM_LIST, S::HOVERED, item);
  item.bg_color = T::flat_button_color_pressed;
  set_shared(theme, Ty::ITEM_LIST, {S::SELECTED, S::SELECTED_FOCUS}, item);
  item.bg_color = T::flat_button_color_hovered_pressed;
  set_shared(theme, Ty::ITEM_LIST, {S::HOVERED_SELECTED, S::HOVERED_SELECTED_FOCUS}, item);
}

void ThemeGenerator::add_line_edits(Theme& theme) {
  for (std::string_view variation :
       {"LeftConnectedLineEdit", "RightConnectedLineEdit", "MiniLineEdit", "GoodColorPickerLineEdit"}) {
    // As variations of LineEdit, these types take from it what they do not set themselves, such as
    // the caret colour below.
    theme.set_type_variation(variation, Ty::LINE_EDIT);
  }
  theme.set_font(Ty::LINE_EDIT, S::FONT, ThemeFont::MONO);
  theme.set_font_size(Ty::LINE_EDIT, S::FONT_SIZE, 12);
  theme.set_color(Ty::LINE_EDIT, S::CARET_COLOR, T::common_caret_color);
  theme.set_color(Ty::LINE_EDIT, S::FONT_COLOR, T::common_editable_text_color);
  theme.set_color(Ty::LINE_EDIT, S::FONT_PLACEHOLDER_COLOR, T::common_subtle_text_color);
  theme.set_color(Ty::LINE_EDIT, S::SELECTION_COLOR, T::common_selection_color);
  theme.set_color(Ty::LINE_EDIT, S::SELECTION_COLOR_READ_ONLY, T::common_disabled_selection_color);

  // The transparent fill is only a start: add_line_edit_boxes() sets or clears the fill for each
  // state and takes just the widths, radii and margins from here.
  StyleBox field = StyleBox::flat(NONE);
  field.set_border_width_all(2).set_corner_radius_all(5);
  field.set_margin(Side::LEFT, 5).set_margin(Side::RIGHT, 5);
  add_line_edit_boxes(theme, Ty::LINE_EDIT, field);

  StyleBox left = StyleBox::flat(NONE);
  // The left side gets a border of 1 and square corners; the other sides keep 2, and the right
  // corners a radius of 5. The right-connected shape below is its mirror image.
  radii(widths(left, 1, 2, 2, 2), 0, 5, 5, 0);
  add_line_edit_boxes(theme, "LeftConnectedLineEdit", margins(left, 5, 0, 5, 0));
  StyleBox right = StyleBox::flat(NONE);
  radii(widths(right, 2, 2, 1, 2), 5, 0, 0, 5);
  add_line_edit_boxes(theme, "RightConnectedLineEdit", margins(right, 5, 0, 5, 0));
  for (std::string_view type : {"LeftConnectedLineEdit", "RightConnectedLineEdit"}) {
    theme.set_font(type, S::FONT, ThemeFont::MONO);
    theme.set_font_size(type, S::FONT_SIZE, 12);
  }

  // MiniLineEdit: a bottom line only; read-only comes from the one-line field.
  StyleBox mini = StyleBox::flat(T::line_edit_background_color);
  mini.border_color = T::mini_line_edit_normal_border_color;
  mini.set_border_width(Side::BOTTOM, 2);
  radii(mini, 3, 3, 0, 0);
  mini.set_margin(Side::LEFT, 3).set_margin(Side::RIGHT, 3).set_margin(Side::BOTTOM, 0);
  theme.set_stylebox("MiniLineEdit", S::NORMAL, mini);
  // Copying mini keeps the bottom border of 2, the top radii of 3 and the margins, so hover and
  // focus draw the same line in another colour.
  StyleBox mini_hover = mini;
  mini_hover.set_no_fill().border_color = mini_line_edit_hover_border();
  theme.set_stylebox("MiniLineEdit", S::HOVER, mini_hover);
  StyleBox mini_focus = mini;
  mini_focus.set_no_fill().border_color = T::line_edit_focus_color;
  theme.set_stylebox("MiniLineEdit", S::FOCUS, mini_focus);
  theme.set_font("MiniLineEdit", S::FONT, ThemeFont::MONO);
  theme.set_font_size("MiniLineEdit", S::FONT_SIZE, 10);
  theme.set_color("MiniLineEdit", S::FONT_COLOR, T::common_editable_text_color);

  // GoodColorPickerLineEdit: frameless, no hover or focus marks.
  StyleBox picker = StyleBox::flat(T::line_edit_background_color);
  picker.set_corner_radius_all(2);
  theme.set_stylebox("GoodColorPickerLineEdit", S::NORMAL, picker);
  // Empty boxes have to be stored here: without them the type would fall back to LineEdit's boxes,
  // whose border is 2 wide.
  set_shared(theme, "GoodColorPickerLineEdit", {S::HOVER, S::FOCUS, S::READ_ONLY}, StyleBox::empty());
  theme.set_font("GoodColorPickerLineEdit", S::FONT, ThemeFont::MONO);
  theme.set_font_size("GoodColorPickerLineEdit", S::FONT_SIZE, 11);
}

void ThemeGenerator::add_scroll_bars(Theme& theme) {
  // One pass per direction; start and end are the sides along the bar, left and right for a
  // horizontal one, top and bottom for a vertical one.
  for (bool horizontal : {true, false}) {
    const std::string_view type = horizontal ? Ty::H_SCROLL_BAR : Ty::V_SCROLL_BAR;
    const Side start = horizontal ? Side::LEFT : Side::TOP;
    const Side end = horizontal ? Side::RIGHT : Side::BOTTOM;
    StyleBox grabber = StyleBox::flat(T::scrollbar_normal_color);
    grabber.set_corner_radius_all(3).set_margin(start, 2).set_margin(end, 2);
    theme.set_stylebox(type, S::GRABBER, grabber);
    grabber.bg_color = T::scrollbar_hover_color;
    theme.set_stylebox(type, S::GRABBER_HIGHLIGHT, grabber);
    grabber.bg_color = T::scrollbar_pressed_color;
    theme.set_stylebox(type, S::GRABBER_PRESSED, grabber);

    // The track's margins lie across the bar, 4 on each side and 8 together, while the grabber's
    // margins of 2 lie along it.
    const Side across_start = horizontal ? Side::TOP : Side::LEFT;
    const Side across_end = horizontal ? Side::BOTTOM : Side::RIGHT;
    StyleBox track = StyleBox::flat(T::scrollbar_background_color);
    track.set_corner_radius_all(3).set_margin(across_start, 4).set_margin(across_end, 4);
    theme.set_stylebox(type, S::SCROLL, track);
  }
}

void ThemeGenerator::add_separators(Theme& theme) {
  theme.set_type_variation("SmallHSeparator", Ty::H_SEPARATOR);
  theme.set_stylebox(Ty::H_SEPARATOR, S::SEPARATOR, StyleBox::line(T::common_panel_border_color, 2));
  StyleBox small = StyleBox::line(small_separator_color(), 2);
  // Negative growth pulls each end in by 3, so a line across 100 units would be 94 long.
  small.grow_begin = -3;
  small.grow_end = -3;
  theme.set_stylebox("SmallHSeparator", S::SEPARATOR, small);
}

void ThemeGenerator::add_labels(Theme& theme) {
  theme.add_type(Ty::LABEL);
  theme.set_color(Ty::RICH_TEXT_LABEL, S::SELECTION_COLOR, T::common_selection_color);
  theme.set_font(Ty::RICH_TEXT_LABEL, S::BOLD_FONT, ThemeFont::BOLD);
}

void ThemeGenerator::add_tab_containers(Theme& theme) {
  theme.set_color(Ty::TAB_CONTAINER, S::FONT_UNSELECTED_COLOR, T::common_dim_text_color);
  theme.set_color(Ty::TAB_CONTAINER, S::FONT_HOVERED_COLOR, T::common_text_color);
  theme.set_color(Ty::TAB_CONTAINER, S::FONT_SELECTED_COLOR, T::common_highlighted_text_color);
  theme.set_font_size(Ty::TAB_CONTAINER, S::FONT_SIZE, 14);
  theme.set_constant(Ty::TAB_CONTAINER, S::SIDE_MARGIN, 0);

  StyleBox panel = StyleBox::flat(T::tab_container_panel_inner_color);
  panel.border_color = T::tab_container_panel_border_color;
  // No top border and square top corners, because the panel meets the tab strip there. The strip
  // is rounded at the top and square at the bottom, so the two read as one shape with corners of
  // 5.
  widths(panel, 2, 0, 2, 2);
  radii(panel, 0, 0, 5, 5);
  theme.set_stylebox(Ty::TAB_CONTAINER, S::PANEL, margins(panel, 8, 0, 2, 2));

  StyleBox tab = StyleBox::flat(T::normal_tab_color);
  radii(tab, 4, 4, 0, 0);
  // Unselected, hovered, selected and disabled tabs share these margins, so a label stays in place
  // when its tab changes state.
  margins(tab, 12, 3, 12, 3);
  theme.set_stylebox(Ty::TAB_CONTAINER, S::TAB_UNSELECTED, tab);
  tab.bg_color = T::hovered_tab_color;
  theme.set_stylebox(Ty::TAB_CONTAINER, S::TAB_HOVERED, tab);
  // Built anew and not from tab, so it does not take over the corner radius of 4; a top border of
  // 2 marks the selected tab.
  StyleBox selected = StyleBox::flat(T::selected_tab_color);
  selected.border_color = T::selected_tab_border_color;
  selected.set_border_width(Side::TOP, 2);
  theme.set_stylebox(Ty::TAB_CONTAINER, S::TAB_SELECTED, margins(selected, 12, 3, 12, 3));
  StyleBox disabled = StyleBox::empty();
  theme.set_stylebox(Ty::TAB_CONTAINER, S::TAB_DISABLED, margins(disabled, 12, 3, 12, 3));
  StyleBox focus = StyleBox::empty();
  theme.set_stylebox(Ty::TAB_CONTAINER, S::TAB_FOCUS, focus.set_margin_all(0));

  StyleBox strip = StyleBox::flat(T::tabbar_background_color);
  radii(strip, 5, 5, 0, 0);
  theme.set_stylebox(Ty::TAB_CONTAINER, S::TABBAR_BACKGROUND, strip.set_margin_all(0));
}

void ThemeGenerator::add_text_edits(Theme& theme) {
  theme.set_font(Ty::TEXT_EDIT, S::FONT, ThemeFont::MONO);
  theme.set_font_size(Ty::TEXT_EDIT, S::FONT_SIZE, 12);
  // Transparent, so the caret does not show, though selected text is still coloured.
  theme.set_color(Ty::TEXT_EDIT, S::CARET_COLOR, NONE);
  theme.set_color(Ty::TEXT_EDIT, S::SELECTION_COLOR, T::common_selection_color);

  StyleBox normal = StyleBox::flat(T::line_edit_background_color);
  normal.set_border(T::line_edit_normal_border_color, 2).set_corner_radius_all(5);
  theme.set_stylebox(Ty::TEXT_EDIT, S::NORMAL, normal.set_margin(Side::LEFT, 5));
  StyleBox focus = StyleBox::flat(NONE);
  focus.set_no_fill().set_border(T::line_edit_focus_color, 2).set_corner_radius_all(5);
  theme.set_stylebox(Ty::TEXT_EDIT, S::FOCUS, focus);
  // Taken from focus for its cleared fill, border of 2 and radius of 5; only the border colour
  // differs.
  StyleBox hover = focus;
  hover.border_color = T::line_edit_hover_border_overlay_color;
  theme.set_stylebox(Ty::TEXT_EDIT, S::HOVER, hover);
}

void ThemeGenerator::add_tooltips(Theme& theme) {
  // The tooltip panel's box is added with the panels.
  theme.set_font(Ty::TOOLTIP_LABEL, S::FONT, ThemeFont::REGULAR);
  // ThemeUtils::apply_application_fonts() reads this size and the font above back from the merged
  // theme and gives them to QToolTip.
  theme.set_font_size(Ty::TOOLTIP_LABEL, S::FONT_SIZE, 14);
  theme.set_color(Ty::TOOLTIP_LABEL, S::FONT_COLOR, T::common_text_color);
}

}  // namespace skivra
