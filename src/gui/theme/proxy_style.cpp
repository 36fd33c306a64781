/*
 * Decides which theme type each widget draws with, and sets on the widget what cannot be left to
 * painting: its font, palette, contents margins and event filter. themed() makes the decision from
 * the widget's class and its variation property, and both polish() here and the drawing functions
 * start from its answer. What polish() sets it marks in dynamic properties, which unpolish() reads
 * to take back just that. A change of variation therefore has to run unpolish() and then polish(),
 * as set_theme_variation() does.
 */
#include "gui/theme/proxy_style.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "gui/frame/ui_scale.h"
#include "gui/theme/proxy_style_internal.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

using S = ThemeSlots;
using Ty = ThemeTypes;

// Marks what polish() set on a widget, so unpolish() and a second polish() touch only that.
constexpr const char* FONT_MARK = "_skivraThemeFont";
constexpr const char* PALETTE_MARK = "_skivraThemePalette";
// Unlike font and palette, margins are set without asking may_set(); the mark only tells
// unpolish() to reset them.
constexpr const char* MARGINS_MARK = "_skivraThemeMargins";

// Bounds the walk in root_type(), so a chain of variations that loops still ends. A type with up
// to 15 bases above it finds its root; a longer chain gives none.
constexpr int MAX_ROOT_DEPTH = 16;

using namespace style_internal;

// Setting a font or palette raises the widget's attribute, so after a first polish() the attribute
// alone would look like a choice made by the widget's owner. The mark tells the two apart:
// attribute without mark means hands off.
bool may_set(const QWidget* widget, Qt::WidgetAttribute attribute, const char* mark) {
  return !widget->testAttribute(attribute) || widget->property(mark).toBool();
}

// Text, placeholder and selection colours of a field or list, on its own palette.
QPalette field_palette(const ThemedWidget& themed, const QWidget* widget) {
  // Starting from the widget's present palette keeps each role that is not set below, and gives
  // the fallback where the theme has no colour.
  QPalette palette = widget->palette();
  const std::string_view type = themed.type;
  const QColor transparent(0, 0, 0, 0);
  if (themed.family == ThemeFamily::ITEM_LIST) {
    palette.setColor(QPalette::Text, theme_color(type, S::FONT_COLOR, palette.color(QPalette::Text)));
    palette.setColor(QPalette::HighlightedText,
                     theme_color(type, S::FONT_SELECTED_COLOR, palette.color(QPalette::HighlightedText)));
    // The list's frame box is painted by drawControl(); a transparent base lets it show behind the
    // items.
    palette.setColor(QPalette::Base, transparent);
    return palette;
  }
  if (themed.family == ThemeFamily::TOOLTIP) {
    // The colour comes from the label type because themed() gives a tooltip its panel type, which
    // is used for the box.
    const QColor text = theme_color(Ty::TOOLTIP_LABEL, S::FONT_COLOR, palette.color(QPalette::ToolTipText));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::WindowText, text);
    return palette;
  }
  const QColor text = theme_color(type, S::FONT_COLOR, palette.color(QPalette::Text));
  palette.setColor(QPalette::Text, text);
  // Selected text keeps the colour of ordinary text in fields; only the highlight behind it marks
  // the selection.
  palette.setColor(QPalette::HighlightedText, text);
  palette.setColor(QPalette::PlaceholderText,
                   theme_color(type, S::FONT_PLACEHOLDER_COLOR, palette.color(QPalette::PlaceholderText)));
  const auto* line_edit = qobject_cast<const QLineEdit*>(widget);
  const std::string_view selection =
      line_edit && line_edit->isReadOnly() ? S::SELECTION_COLOR_READ_ONLY : S::SELECTION_COLOR;
  palette.setColor(QPalette::Highlight, theme_color(type, selection, palette.color(QPalette::Highlight)));
  // A multi-line field fills its viewport with Base, so Base takes the background of the normal
  // box, or stays clear when that box has no centre. A single-line field has its box drawn as a
  // primitive and needs no fill.
  if (themed.family == ThemeFamily::TEXT_EDIT) {
    const Theme::BoxRef normal = theme().get_stylebox(type, S::NORMAL);
    palette.setColor(QPalette::Base, normal && normal->draw_center ? StyleBoxPainter::to_qcolor(normal->bg_color)
                                                                   : transparent);
  } else {
    palette.setColor(QPalette::Base, transparent);
  }
  return palette;
}

}  // namespace

// The proxy style takes ownership of the Fusion style it is given.
ProxyStyle::ProxyStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// A type without a base is its own root. The result may then be a view of the argument itself, so
// the caller's string must outlive it.
std::string_view ProxyStyle::root_type(std::string_view type) {
  std::string_view current = type;
  for (int depth = 0; depth < MAX_ROOT_DEPTH; ++depth) {
    const std::string_view base = theme().get_type_variation_base(current);
    if (base.empty()) {
      return current;
    }
    current = base;
  }
  return {};
}

// The order of the tests matters where classes derive from one another. A tooltip is also a label,
// and fields, lists and labels are also frames, so the special class is asked for before the
// general one.
ThemedWidget ProxyStyle::themed(const QWidget* widget) {
  if (widget == nullptr) {
    return {};
  }
  ThemeFamily family = ThemeFamily::NONE;
  std::string_view type;
  if (qobject_cast<const QCheckBox*>(widget)) {
    family = ThemeFamily::CHECK_BOX;
    type = Ty::CHECK_BOX;
  } else if (qobject_cast<const QRadioButton*>(widget)) {
    // The type stays empty, so no variation can match it further down and radio buttons keep
    // Fusion's look.
    family = ThemeFamily::NONE;
  } else if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget)) {
    family = ThemeFamily::BUTTON;
    type = Ty::BUTTON;
  } else if (qobject_cast<const QLineEdit*>(widget)) {
    family = ThemeFamily::LINE_EDIT;
    type = Ty::LINE_EDIT;
  } else if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)) {
    family = ThemeFamily::TEXT_EDIT;
    type = Ty::TEXT_EDIT;
  } else if (const auto* bar = qobject_cast<const QScrollBar*>(widget)) {
    family = ThemeFamily::SCROLL_BAR;
    type = bar->orientation() == Qt::Horizontal ? Ty::H_SCROLL_BAR : Ty::V_SCROLL_BAR;
  } else if (qobject_cast<const QTabWidget*>(widget) || qobject_cast<const QTabBar*>(widget)) {
    family = ThemeFamily::TAB_CONTAINER;
    type = Ty::TAB_CONTAINER;
  } else if (qobject_cast<const QAbstractItemView*>(widget)) {
    family = ThemeFamily::ITEM_LIST;
    type = Ty::ITEM_LIST;
  } else if (widget->inherits("QTipLabel")) {
    // The toolkit's tooltip class is private, so it can only be recognised by its class name.
    family = ThemeFamily::TOOLTIP;
    type = Ty::TOOLTIP_PANEL;
  } else if (qobject_cast<const QLabel*>(widget)) {
    family = ThemeFamily::LABEL;
    type = Ty::LABEL;
  } else if (const auto* frame = qobject_cast<const QFrame*>(widget);
             frame && frame->frameShape() == QFrame::HLine) {
    family = ThemeFamily::SEPARATOR;
    type = Ty::H_SEPARATOR;
  }

  std::string result(type);
  const QVariant property = widget->property(VARIATION_PROPERTY);
  if (property.isValid()) {
    const std::string variation = property.toString().toStdString();
    // An unknown variation gets an empty root, which leaves the standard type of the class in
    // place.
    const std::string_view root = theme().has_type(variation) ? root_type(variation) : std::string_view();
    const bool is_frame = qobject_cast<const QFrame*>(widget) != nullptr;
    // A panel variation turns a plain frame or a label into a panel. A horizontal line already has
    // the separator family and is not changed.
    if (root == Ty::PANEL && is_frame && (family == ThemeFamily::NONE || family == ThemeFamily::LABEL)) {
      family = ThemeFamily::PANEL;
      result = variation;
    } else if (!root.empty() && (root == type || (family == ThemeFamily::CHECK_BOX && root == Ty::TOGGLE_SWITCH))) {
      result = variation;
    }
  }
  // Without a known type there is nothing to draw with, and the empty answer sends callers back to
  // Fusion.
  if (family == ThemeFamily::NONE || !theme().has_type(result)) {
    return {};
  }
  return {family, std::move(result)};
}

QPalette ProxyStyle::standardPalette() const {
  using T = ThemeUtils;
  auto c = [](Color color) { return StyleBoxPainter::to_qcolor(color); };
  QPalette palette;
  palette.setColor(QPalette::Window, c(T::overlay_panel_inner_color));
  palette.setColor(QPalette::WindowText, c(T::common_text_color));
  palette.setColor(QPalette::Base, c(T::line_edit_background_color));
  palette.setColor(QPalette::AlternateBase, c(T::dark_panel_color));
  palette.setColor(QPalette::Text, c(T::common_editable_text_color));
  palette.setColor(QPalette::PlaceholderText, c(T::common_subtle_text_color));
  palette.setColor(QPalette::Button, c(T::common_button_inner_color_normal));
  palette.setColor(QPalette::ButtonText, c(T::common_text_color));
  palette.setColor(QPalette::BrightText, c(T::common_highlighted_text_color));
  palette.setColor(QPalette::Highlight, c(T::common_selection_color));
  palette.setColor(QPalette::HighlightedText, c(T::common_highlighted_text_color));
  palette.setColor(QPalette::ToolTipBase, c(T::common_panel_inner_color));
  palette.setColor(QPalette::ToolTipText, c(T::common_text_color));
  palette.setColor(QPalette::Link, c(T::focus_color));
  palette.setColor(QPalette::Light, c(T::common_button_border_color_hover));
  palette.setColor(QPalette::Midlight, c(T::common_button_border_color_normal));
  palette.setColor(QPalette::Mid, c(T::common_panel_border_color));
  palette.setColor(QPalette::Dark, c(T::dark_panel_color));
  palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
  // Setting a role without a group writes all groups, so the disabled colours must come after the
  // lines above.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, c(T::common_subtle_text_color));
  }
  return palette;
}

void ProxyStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  const ThemedWidget themed = ProxyStyle::themed(widget);
  if (themed.family == ThemeFamily::NONE) {
    return;
  }
  const Theme& t = theme();
  const std::string_view type = themed.type;

  // Only fonts that differ from the application's default; a tab container's size goes on its bar.
  const bool font_target = themed.family != ThemeFamily::TOOLTIP &&
                           (themed.family != ThemeFamily::TAB_CONTAINER || qobject_cast<QTabBar*>(widget));
  const ThemeFont face = t.get_font(type, S::FONT);
  const int size = t.get_font_size(type, S::FONT_SIZE);
  // Compares with the same fallbacks the theme's defaults use: when no default is set, a type with
  // the regular face at the fallback size counts as default and inherits its font.
  const bool own_font = face != t.default_font.value_or(ThemeFont::REGULAR) ||
                        size != t.default_font_size.value_or(Theme::FALLBACK_FONT_SIZE);
  if (font_target && own_font && may_set(widget, Qt::WA_SetFont, FONT_MARK)) {
    widget->setFont(ThemeUtils::font(face, size));
    widget->setProperty(FONT_MARK, true);
  }

  // The toolkit paints the text of these families from the widget's palette. Buttons, check boxes
  // and tabs get their text colours at drawing time instead.
  switch (themed.family) {
    case ThemeFamily::LINE_EDIT:
    case ThemeFamily::TEXT_EDIT:
    case ThemeFamily::ITEM_LIST:
    case ThemeFamily::TOOLTIP:
      if (may_set(widget, Qt::WA_SetPalette, PALETTE_MARK)) {
        widget->setPalette(field_palette(themed, widget));
        widget->setProperty(PALETTE_MARK, true);
      }
      break;
    default:
      break;
  }

  if (themed.family == ThemeFamily::TEXT_EDIT) {
    // Installing the same filter again does not make it run twice, so repeated polishing is
    // harmless.
    widget->installEventFilter(this);
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
    // Without hover tracking on the viewport, items would not be repainted as the mouse moves over
    // them.
    view->viewport()->setAttribute(Qt::WA_Hover);
  }
  if (themed.family == ThemeFamily::PANEL || themed.family == ThemeFamily::TOOLTIP) {
    auto* frame = qobject_cast<QFrame*>(widget);
    const Theme::BoxRef panel = t.get_stylebox(type, S::PANEL);
    if (frame && panel) {
      if (themed.family == ThemeFamily::PANEL && frame->frameShape() == QFrame::NoFrame) {
        frame->setFrameShape(QFrame::StyledPanel);
      }
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The label's own margin would add to the box's margins set below.
        label->setMargin(0);
      }
      // Keeps the contents inside the box, which drawControl() paints over the whole widget of a
      // panel.
      widget->setContentsMargins(rounded(StyleBoxPainter::content_margins(*panel)));
      widget->setProperty(MARGINS_MARK, true);
    }
  }
}

void ProxyStyle::unpolish(QWidget* widget) {
  // Removing a filter that was not installed does nothing, so no family needs to be checked.
  widget->removeEventFilter(this);
  if (widget->property(FONT_MARK).toBool()) {
    // A default-constructed font also clears the widget's font attribute: the widget inherits
    // again, and may_set() allows a later polish(). The palette below works the same way.
    widget->setFont(QFont());
    widget->setProperty(FONT_MARK, QVariant());
  }
  if (widget->property(PALETTE_MARK).toBool()) {
    widget->setPalette(QPalette());
    widget->setProperty(PALETTE_MARK, QVariant());
  }
  if (widget->property(MARGINS_MARK).toBool()) {
    widget->setContentsMargins(0, 0, 0, 0);
    widget->setProperty(MARGINS_MARK, QVariant());
  }
  QProxyStyle::unpolish(widget);
}

bool ProxyStyle::eventFilter(QObject* watched, QEvent* event) {
  // A multi-line field's frame shows its focus, which the field does not repaint by itself.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
      widget->update();
    }
  }
  // The event is only observed; the field still receives it.
  return QProxyStyle::eventFilter(watched, event);
}

void set_theme_variation(QWidget* widget, std::string_view variation) {
  if (widget == nullptr) {
    return;
  }
  // The property comes first because polish() reads it through themed(). The length is passed
  // since a view need not end in a null character.
  widget->setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromUtf8(variation.data(), variation.size()));
  QStyle* style = widget->style();
  // Clears what the former variation set, so a new one that sets no font or margins does not keep
  // the old ones.
  style->unpolish(widget);
  style->polish(widget);
  // Font and margins may have changed the size the widget asks for, so the layout must ask again.
  widget->updateGeometry();
  widget->update();
}

}  // namespace skivra
