/*
 * Builds a Theme by writing boxes, colours and constants under type and slot names, with most
 * colours taken from ThemeUtils. generate() starts from an empty theme, sets the defaults and
 * passes the theme by reference through one add function per widget family. Within a family a box
 * is shaped first, then copied or recoloured for each slot and stored. Variations are linked to
 * their base type, so a slot they leave out resolves to the base's item. The theme holds copies of
 * the colours and keeps no link to the palette.
 */
#include "gui/theme/theme_generator.h"

#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

using T = ThemeUtils;
using S = ThemeSlots;

// Serves as the starting fill of shapes whose real colours are set later, and as the border colour
// of states that have none.
constexpr Color NONE{0, 0, 0, 0};

Color with_alpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

// Changes the box passed in and returns a reference to it, so a call can stand directly in
// set_stylebox. The order is left, top, right, bottom, as in widths().
StyleBox& margins(StyleBox& box, int left, int top, int right, int bottom) {
  box.set_margin(Side::LEFT, left).set_margin(Side::TOP, top);
  return box.set_margin(Side::RIGHT, right).set_margin(Side::BOTTOM, bottom);
}

StyleBox& widths(StyleBox& box, int left, int top, int right, int bottom) {
  box.set_border_width(Side::LEFT, left).set_border_width(Side::TOP, top);
  return box.set_border_width(Side::RIGHT, right).set_border_width(Side::BOTTOM, bottom);
}

// Radii on the left or right corners only.
StyleBox& left_radii(StyleBox& box, int radius) {
  return box.set_corner_radius(Corner::TOP_LEFT, radius).set_corner_radius(Corner::BOTTOM_LEFT, radius);
}

StyleBox& right_radii(StyleBox& box, int radius) {
  return box.set_corner_radius(Corner::TOP_RIGHT, radius).set_corner_radius(Corner::BOTTOM_RIGHT, radius);
}

StyleBox outline(Color border, int width, int radius) {
  StyleBox box = StyleBox::flat(NONE);
  box.set_no_fill().set_border(border, width).set_corner_radius_all(radius);
  return box;
}

// A button's state boxes: the same shape in every state's fill and border colour.
struct StateColors {
  Color fill;
  Color border;
};

// The two colours of `shape` are always replaced, so callers may start from flat(NONE). DISABLED
// is left to the caller. HOVER_PRESSED is not set either: StyleState::box_slots names PRESSED as
// the next slot to try.
void add_state_boxes(Theme& theme, std::string_view type, const StyleBox& shape, StateColors normal,
                     StateColors hover, StateColors pressed) {
  const std::pair<std::string_view, StateColors> states[] = {
      {S::NORMAL, normal}, {S::HOVER, hover}, {S::PRESSED, pressed}};
  for (const auto& [slot, colors] : states) {
    // A fresh copy for each state leaves the caller's shape unchanged, so it can be reused
    // afterwards.
    StyleBox box = shape;
    box.bg_color = colors.fill;
    box.border_color = colors.border;
    theme.set_stylebox(type, slot, box);
  }
}

}  // namespace

Color ThemeGenerator::text_box_fill() {
  const Color c = T::overlay_panel_inner_color;
  // Darkens the colour to 80 percent and lifts the alpha into the range 0.2 to 1: an alpha of 0.5
  // becomes 0.6, and an opaque colour stays opaque.
  return Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a * 0.8f + 0.2f};
}

Color ThemeGenerator::text_box_border() {
  // The alpha replaces the palette's own value and is not multiplied with it.
  return with_alpha(T::overlay_panel_border_color, 0.6f);
}

Color ThemeGenerator::small_separator_color() {
  return with_alpha(T::common_panel_border_color, 0.5f);
}

Color ThemeGenerator::mini_line_edit_hover_border() {
  const Color c = T::line_edit_hover_border_overlay_color;
  // Here the palette's alpha is scaled, not replaced: 0.4 becomes 0.6.
  return with_alpha(c, c.a * 1.5f);
}

Color ThemeGenerator::item_list_font_color() {
  // A fixed grey that does not follow the palette.
  return Color{0.9f, 0.9f, 0.9f, 1.0f};
}

Theme ThemeGenerator::generate() {
  Theme theme;
  theme.default_font = ThemeFont::REGULAR;
  // Used by get_font_size when no type on the chain sets a size. It equals
  // Theme::FALLBACK_FONT_SIZE but is a separate number, so changing one leaves the other as it is.
  theme.default_font_size = 13;
  // The setters replace what a key already holds, so if two families write the same type and slot,
  // the later one wins.
  add_panels(theme);
  add_buttons(theme);
  add_check_boxes(theme);
  add_toggle_switches(theme);
  add_item_lists(theme);
  add_line_edits(theme);
  add_scroll_bars(theme);
  add_separators(theme);
  add_labels(theme);
  add_tab_containers(theme);
  add_text_edits(theme);
  add_tooltips(theme);
  return theme;
}

void ThemeGenerator::add_panels(Theme& theme) {
  using Ty = ThemeTypes;
  // Links are followed at lookup, so they can be made before the base type has its items.
  for (std::string_view variation : {"SpaciousPanel", "DarkPanel", "LightPanel", "OverlayPanel", "TextBox",
                                     "SideTabBar", "SideBarContent"}) {
    theme.set_type_variation(variation, Ty::PANEL);
  }

  StyleBox panel = StyleBox::flat(T::common_panel_inner_color);
  panel.set_border(T::common_panel_border_color, 2).set_corner_radius_all(4);
  panel.set_margin(Side::LEFT, 2).set_margin(Side::RIGHT, 2);
  // One box object serves both types below. Sharing is possible because a stored box is const.
  const auto panel_ref = std::make_shared<const StyleBox>(panel);
  theme.set_stylebox(Ty::PANEL, S::PANEL, panel_ref);
  theme.set_stylebox(Ty::EMBEDDED_WINDOW, S::EMBEDDED_BORDER, panel_ref);

  // Copied from the panel, so a change to the panel's fill, border or radius above carries over;
  // only the margins differ.
  StyleBox spacious = panel;
  margins(spacious, 10, 4, 10, 8);
  const auto spacious_ref = std::make_shared<const StyleBox>(spacious);
  theme.set_stylebox("SpaciousPanel", S::PANEL, spacious_ref);
  theme.set_stylebox(Ty::ACCEPT_DIALOG, S::PANEL, spacious_ref);

  StyleBox dark = StyleBox::flat(T::dark_panel_color);
  dark.set_corner_radius_all(3);
  // margins() returns `dark` itself, and set_stylebox takes it by value, so the theme stores a
  // copy with these margins.
  theme.set_stylebox("DarkPanel", S::PANEL, margins(dark, 4, 2, 4, 2));

  StyleBox light = StyleBox::flat(T::light_panel_color);
  light.set_corner_radius_all(5);
  theme.set_stylebox("LightPanel", S::PANEL, margins(light, 4, 2, 4, 2));

  StyleBox overlay = StyleBox::flat(T::overlay_panel_inner_color);
  overlay.set_border(T::overlay_panel_border_color, 2).set_corner_radius_all(2);
  theme.set_stylebox("OverlayPanel", S::PANEL, margins(overlay, 8, 6, 10, 10));

  StyleBox text_box = StyleBox::flat(text_box_fill());
  text_box.set_border(text_box_border(), 2).set_corner_radius_all(2);
  theme.set_stylebox("TextBox", S::PANEL, margins(text_box, 6, 2, 6, 4));

  StyleBox side_tab_bar = StyleBox::flat(T::tabbar_background_color);
  // The bar rounds its left corners and SideBarContent below its right ones, both by 5, so the two
  // have straight edges where they meet when placed side by side.
  left_radii(side_tab_bar, 5).set_margin_all(0);
  theme.set_stylebox("SideTabBar", S::PANEL, side_tab_bar);

  StyleBox side_content = StyleBox::flat(T::tab_container_panel_inner_color);
  side_content.set_border(T::tab_container_panel_border_color, 2);
  right_radii(side_content, 5);
  theme.set_stylebox("SideBarContent", S::PANEL, margins(side_content, 14, 2, 2, 2));

  StyleBox tooltip = StyleBox::flat(T::common_panel_inner_color);
  // Uses the panel's colours and border width, but a radius of 2 instead of 4.
  tooltip.set_border(T::common_panel_border_color, 2).set_corner_radius_all(2);
  theme.set_stylebox(Ty::TOOLTIP_PANEL, S::PANEL, margins(tooltip, 6, 1, 6, 3));
}

void ThemeGenerator::add_buttons(Theme& theme) {
  using Ty = ThemeTypes;
  for (std::string_view variation :
       {"IconButton", "LeftConnectedButton", "LeftConnectedButtonTransparent", "RightConnectedButton",
        "RightConnectedButtonTransparent", "TranslucentButton", "FlatButton", "ContextButton", "TextButton",
        "SideTab", "Swatch"}) {
    // The FOCUS box and H_SEPARATION are set in this function for the button type alone; all these
    // variations get them through this link.
    theme.set_type_variation(variation, Ty::BUTTON);
  }
  const StateColors common_normal{T::common_button_inner_color_normal, T::common_button_border_color_normal};
  const StateColors common_hover{T::common_button_inner_color_hover, T::common_button_border_color_hover};
  const StateColors common_pressed{T::common_button_inner_color_pressed, T::common_button_border_color_pressed};
  const StateColors common_disabled{T::common_inner_color_disabled, T::common_border_color_disabled};

  // Push button.
  StyleBox button = StyleBox::flat(NONE);
  button.set_border_width_all(2).set_corner_radius_all(5);
  margins(button, 6, 3, 6, 3);
  add_state_boxes(theme, Ty::BUTTON, button, common_normal, common_hover, common_pressed);
  // add_state_boxes covers three states only, so the disabled box is made from the same shape by
  // hand.
  StyleBox disabled = button;
  disabled.bg_color = common_disabled.fill;
  disabled.border_color = common_disabled.border;
  theme.set_stylebox(Ty::BUTTON, S::DISABLED, disabled);
  // Width 2 and radius 5 match the button's own border and corners; change them together.
  theme.set_stylebox(Ty::BUTTON, S::FOCUS, outline(T::focus_color, 2, 5));
  theme.set_color(Ty::BUTTON, S::FONT_COLOR, T::common_text_color);
  theme.set_color(Ty::BUTTON, S::FONT_DISABLED_COLOR, T::common_subtle_text_color);
  // The hover-pressed slot needs its own entry, because StyleState::font_color_slot returns a
  // single slot and does not offer the pressed one as a fallback.
  for (std::string_view slot : {S::FONT_FOCUS_COLOR, S::FONT_HOVER_COLOR, S::FONT_PRESSED_COLOR,
                                S::FONT_HOVER_PRESSED_COLOR}) {
    theme.set_color(Ty::BUTTON, slot, T::common_highlighted_text_color);
  }
  theme.set_constant(Ty::BUTTON, S::H_SEPARATION, 5);

  // IconButton: the push button's colours with equal margins.
  StyleBox icon_button = button;
  icon_button.set_margin_all(4);
  add_state_boxes(theme, "IconButton", icon_button, common_normal, common_hover, common_pressed);
  // The theme already holds its own copy of the push button's disabled box, so the variable can be
  // reused.
  disabled = icon_button;
  disabled.bg_color = common_disabled.fill;
  disabled.border_color = common_disabled.border;
  theme.set_stylebox("IconButton", S::DISABLED, disabled);

  // Buttons joined to a neighbour, filled and outlined.
  const StateColors connected_normal{T::connected_button_inner_color_normal,
                                     T::connected_button_border_color_normal};
  const StateColors connected_hover{T::connected_button_inner_color_hover, T::connected_button_border_color_hover};
  const StateColors connected_pressed{T::connected_button_inner_color_pressed,
                                      T::connected_button_border_color_pressed};
  for (bool left : {true, false}) {
    const std::string_view type = left ? "LeftConnectedButton" : "RightConnectedButton";
    const std::string_view transparent = left ? "LeftConnectedButtonTransparent" : "RightConnectedButtonTransparent";
    StyleBox shape = StyleBox::flat(NONE);
    if (left) {
      // The left side is the joined one: its corners are not rounded and its border is 1 wide
      // instead of 2. Placed edge to edge with a RightConnectedButton, the two borders add up to
      // 2, the width used on the other sides.
      right_radii(widths(shape, 1, 2, 2, 2), 5);
    } else {
      left_radii(widths(shape, 2, 2, 1, 2), 5);
    }
    StyleBox outline_shape = shape;
    outline_shape.set_no_fill();
    // Stored before the margins are set below, so the transparent type has the same widths and
    // radii but not those margins.
    add_state_boxes(theme, transparent, outline_shape, connected_normal, connected_hover, connected_pressed);
    if (left) {
      // The joined side gets 4 and the outer side 5, the same difference of one as between their
      // border widths.
      margins(shape, 4, 4, 5, 4);
    } else {
      margins(shape, 5, 4, 4, 4);
    }
    add_state_boxes(theme, type, shape, connected_normal, connected_hover, connected_pressed);
    // Disabled shares the normal box object. This must come after add_state_boxes: before it, the
    // type has no normal box of its own and the lookup would return the push button's.
    theme.set_stylebox(type, S::DISABLED, theme.get_stylebox(type, S::NORMAL));
    for (std::string_view t : {type, transparent}) {
      theme.set_color(t, S::ICON_NORMAL_COLOR, T::icon_normal_color);
      theme.set_color(t, S::ICON_HOVER_COLOR, T::icon_hover_color);
      theme.set_color(t, S::ICON_PRESSED_COLOR, T::icon_pressed_color);
    }
  }

  // TranslucentButton.
  StyleBox translucent = StyleBox::flat(NONE);
  translucent.set_corner_radius_all(5).set_margin_all(4);
  add_state_boxes(theme, "TranslucentButton", translucent, {T::translucent_button_color_normal, NONE},
                  {T::translucent_button_color_hover, NONE}, {T::translucent_button_color_pressed, NONE});
  // add_state_boxes worked on copies, so this shape still has its radius and margins and only
  // needs the disabled fill.
  translucent.bg_color = T::translucent_button_color_disabled;
  theme.set_stylebox("TranslucentButton", S::DISABLED, translucent);

  // FlatButton and ContextButton: nothing drawn at rest.
  for (bool context : {false, true}) {
    const std::string_view type = context ? "ContextButton" : "FlatButton";
    StyleBox rest = StyleBox::empty();
    StyleBox flat = StyleBox::flat(NONE);
    flat.set_corner_radius_all(3);
    if (context) {
      // Both boxes get equal margins, so the content stays in place when the state changes from
      // rest to hover.
      margins(rest, 3, 2, 4, 2);
      margins(flat, 3, 2, 4, 2);
    } else {
      rest.set_margin_all(2);
      flat.set_margin_all(2);
    }
    // The empty box has to be stored: with no entry here, the lookup would go on to the push
    // button's filled normal box.
    theme.set_stylebox(type, S::NORMAL, rest);
    const std::pair<std::string_view, Color> states[] = {{S::HOVER, T::flat_button_color_hover},
                                                         {S::PRESSED, T::flat_button_color_pressed},
                                                         {S::DISABLED, T::flat_button_color_disabled}};
    for (const auto& [slot, fill] : states) {
      // One box is recoloured in turn; each set_stylebox call copies it, so the states stored
      // earlier keep their fill.
      flat.bg_color = fill;
      theme.set_stylebox(type, slot, flat);
    }
  }
  theme.set_color("FlatButton", S::ICON_NORMAL_COLOR, T::icon_normal_color);
  theme.set_color("FlatButton", S::ICON_HOVER_COLOR, T::icon_hover_color);
  theme.set_color("FlatButton", S::ICON_PRESSED_COLOR, T::icon_pressed_color);
  theme.set_color("FlatButton", S::ICON_HOVER_PRESSED_COLOR, T::icon_pressed_color);
  theme.set_color("ContextButton", S::ICON_NORMAL_COLOR, T::context_icon_normal_color);
  theme.set_color("ContextButton", S::ICON_HOVER_COLOR, T::icon_hover_color);
  // Hover and pressed share one icon colour, unlike FlatButton, which has a separate pressed
  // colour.
  theme.set_color("ContextButton", S::ICON_PRESSED_COLOR, T::icon_hover_color);

  // TextButton: one empty box for every state; the text colour shows the state.
  StyleBox text_rest = StyleBox::empty();
  text_rest.set_margin(Side::LEFT, 2).set_margin(Side::RIGHT, 2);
  const auto text_ref = std::make_shared<const StyleBox>(text_rest);
  // Every slot is set, even with the same box, because a slot left out would show the push
  // button's box for that state.
  for (std::string_view slot : {S::NORMAL, S::HOVER, S::PRESSED, S::DISABLED}) {
    theme.set_stylebox("TextButton", slot, text_ref);
  }
  theme.set_color("TextButton", S::FONT_COLOR, T::icon_toggled_off_color);
  theme.set_color("TextButton", S::FONT_HOVER_COLOR, T::icon_toggled_off_color);
  theme.set_color("TextButton", S::FONT_PRESSED_COLOR, T::icon_toggled_on_color);

  // SideTab.
  StyleBox side_tab = StyleBox::flat(T::normal_tab_color);
  left_radii(side_tab, 4);
  margins(side_tab, 6, 3, 6, 3);
  theme.set_stylebox("SideTab", S::NORMAL, side_tab);
  // The normal box is already stored as a copy, so only the hover box gets this fill.
  side_tab.bg_color = T::hovered_tab_color;
  theme.set_stylebox("SideTab", S::HOVER, side_tab);
  // Starts from a new flat box, so the radius of 4 is not taken over. The left border of 2 marks
  // the selected tab, and the left margin of 10 instead of 6 moves its content 4 units to the
  // right.
  StyleBox side_tab_pressed = StyleBox::flat(T::selected_tab_color);
  side_tab_pressed.border_color = T::selected_tab_border_color;
  side_tab_pressed.set_border_width(Side::LEFT, 2);
  theme.set_stylebox("SideTab", S::PRESSED, margins(side_tab_pressed, 10, 3, 6, 3));
  theme.set_color("SideTab", S::FONT_COLOR, T::common_dim_text_color);
  // As for the push button, hover-pressed is listed because the font colour lookup names just one
  // slot.
  for (std::string_view slot : {S::FONT_HOVER_COLOR, S::FONT_PRESSED_COLOR, S::FONT_HOVER_PRESSED_COLOR}) {
    theme.set_color("SideTab", slot, T::common_highlighted_text_color);
  }

  // Swatch: the push button's border colours as fills.
  StyleBox swatch = StyleBox::flat(NONE);
  swatch.set_corner_radius_all(3);
  add_state_boxes(theme, "Swatch", swatch, {T::common_button_border_color_normal, NONE},
                  {T::common_button_border_color_hover, NONE}, {T::common_button_border_color_pressed, NONE});
  // Disabled shares the pressed box object. The call above must run first, or the lookup would
  // find the push button's pressed box.
  theme.set_stylebox("Swatch", S::DISABLED, theme.get_stylebox("Swatch", S::PRESSED));
}

}  // namespace skivra
