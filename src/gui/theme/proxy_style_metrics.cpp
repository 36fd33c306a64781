// Sizes, margins and sub-rectangles of the themed widget families.
#include <QAbstractItemView>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

#include "gui/frame/ui_scale.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/proxy_style_internal.h"
#include "gui/theme/theme_icons.h"
#include "gui/theme/theme_names.h"

namespace skivra {

using namespace style_internal;
using S = ThemeSlots;

namespace {

// In interface units; pixelMetric scales it before use.
constexpr int MIN_GRABBER_LENGTH = 16;

// The check box indicator's size in pixels: its icon's size at the interface scale.
QSize indicator_size(std::string_view type, const QStyleOption* option) {
  // The size is taken for the unchecked state, so ticking the box cannot change the layout when
  // the checked icon has another size. The enabled flag stays as the option has it, and without an
  // option the box counts as enabled.
  QStyleOption off;
  off.state = option ? option->state & ~QStyle::State_On : QStyle::State_Enabled;
  const auto icon = check_box_icon(type, &off);
  const QSizeF size = icon ? ThemeIcons::size(*icon) : QSizeF();
  // A missing or empty icon gives the invalid QSize(), so callers have to test the result or raise
  // it to zero.
  return size.isEmpty() ? QSize() : QSize(ui_round(size.width()), ui_round(size.height()));
}

// A frame width is one number for all four sides, so the thickest border decides: 1, 1, 1 and 3
// give 3 before scaling. A missing box, or one that is not flat, has no border and gives 0.
int max_width(const Theme::BoxRef& box) {
  if (!box || box->kind != StyleBox::Kind::FLAT) {
    return 0;
  }
  return ui_round(*std::max_element(box->border_width.begin(), box->border_width.end()));
}

// The largest content margin stands for all sides: 4, 2, 4 and 2 give 4. A missing box gives 0 by
// way of box_margins.
int max_margin(const Theme::BoxRef& box) {
  const QMargins m = box_margins(box);
  return std::max({m.left(), m.top(), m.right(), m.bottom()});
}

}  // namespace

// Icon sizes are settled first, whatever the widget's family. Then the family decides, and a
// metric it does not answer falls to the toolkit's value at the end. A 0 returned here is a real
// answer: it keeps the toolkit's own space from being added to the margins of the style boxes.
int ProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    // Icons are drawn at the interface scale everywhere.
    case PM_ButtonIconSize:
    case PM_SmallIconSize:
    case PM_ListViewIconSize:
    case PM_TabBarIconSize:
    case PM_ToolBarIconSize:
    case PM_IconViewIconSize:
    case PM_LargeIconSize:
      // The lower bound keeps an icon at one pixel when scaling rounds its size to 0.
      return std::max(1, ui_round(QProxyStyle::pixelMetric(metric, option, widget)));
    default:
      break;
  }
  const ThemedWidget themed = ProxyStyle::themed(widget);
  const std::string_view type = themed.type;
  switch (themed.family) {
    case ThemeFamily::PANEL:
    case ThemeFamily::LINE_EDIT:
    case ThemeFamily::TOOLTIP:
      if (metric == PM_DefaultFrameWidth || metric == PM_ToolTipLabelFrameWidth) {
        return 0;
      }
      break;
    case ThemeFamily::TEXT_EDIT:
      if (metric == PM_DefaultFrameWidth) {
        // Just the border counts as the frame here, without the content margins; the item list
        // below reserves its margins instead.
        return max_width(theme().get_stylebox(type, S::NORMAL));
      }
      break;
    case ThemeFamily::ITEM_LIST:
      if (metric == PM_DefaultFrameWidth) {
        return max_margin(theme().get_stylebox(type, S::PANEL));
      }
      break;
    case ThemeFamily::BUTTON:
      // A button's space comes from its box margins in sizeFromContents. With both shifts at 0 the
      // toolkit does not move the label of a pressed button either.
      if (metric == PM_ButtonMargin || metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical ||
          metric == PM_ButtonDefaultIndicator || metric == PM_DefaultFrameWidth) {
        return 0;
      }
      break;
    case ThemeFamily::CHECK_BOX:
      if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) {
        const QSize size = indicator_size(type, option);
        // Without a usable icon the toolkit's indicator size is returned at the end of the method.
        if (size.isValid()) {
          return metric == PM_IndicatorWidth ? size.width() : size.height();
        }
      } else if (metric == PM_CheckBoxLabelSpacing) {
        // A type that sets no spacing (the toggle switch) keeps the toolkit's.
        const auto spacing = theme().get_constant(type, S::H_SEPARATION);
        return ui_round(spacing ? *spacing : QProxyStyle::pixelMetric(metric, option, widget));
      }
      break;
    case ThemeFamily::SCROLL_BAR: {
      const bool horizontal = type == ThemeTypes::H_SCROLL_BAR;
      // The bar's thickness is measured across its direction and comes from margins alone, where
      // the larger sum wins. A vertical bar with track margins of 2 and 2 and grabber margins of 5
      // and 5 gets max(4, 10) = 10.
      if (metric == PM_ScrollBarExtent) {
        const QMargins track = box_margins(theme().get_stylebox(type, S::SCROLL));
        const QMargins grabber = box_margins(theme().get_stylebox(type, S::GRABBER));
        return horizontal ? std::max(track.top() + track.bottom(), grabber.top() + grabber.bottom())
                          : std::max(track.left() + track.right(), grabber.left() + grabber.right());
      }
      // Here the grabber's margins are summed along the bar, so that it stays long enough for both
      // of its ends. _scroll_bar_rect applies this limit.
      if (metric == PM_ScrollBarSliderMin) {
        const QMargins grabber = box_margins(theme().get_stylebox(type, S::GRABBER));
        return std::max(ui_round(MIN_GRABBER_LENGTH),
                        horizontal ? grabber.left() + grabber.right() : grabber.top() + grabber.bottom());
      }
      break;
    }
    case ThemeFamily::TAB_CONTAINER:
      if (metric == PM_TabBarTabHSpace || metric == PM_TabBarTabVSpace) {
        // The unselected tab's box sets the space whatever the tab's state, so selecting a tab
        // does not resize it through these metrics.
        const QMargins m = box_margins(theme().get_stylebox(type, S::TAB_UNSELECTED));
        return metric == PM_TabBarTabHSpace ? m.left() + m.right() : m.top() + m.bottom();
      }
      if (metric == PM_TabBarBaseOverlap || metric == PM_TabBarTabOverlap || metric == PM_TabBarTabShiftHorizontal ||
          metric == PM_TabBarTabShiftVertical || metric == PM_DefaultFrameWidth) {
        return 0;
      }
      break;
    default:
      break;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

// Grows the content by the margins of the type's normal box, whatever state the option is in, so a
// button or check box keeps its size when hovered or pressed. Contents that a family does not
// handle get the toolkit's size.
QSize ProxyStyle::sizeFromContents(ContentsType contents, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
  const ThemedWidget themed = ProxyStyle::themed(widget);
  const std::string_view type = themed.type;
  switch (themed.family) {
    case ThemeFamily::BUTTON:
      if (contents == CT_PushButton || contents == CT_ToolButton) {
        QSize inner = size;
        // A push button with an icon counts the toolkit's 4 pixels after it; the label is drawn
        // with the type's own space between icon and text, and none after a lone icon.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (contents == CT_PushButton && button && !button->icon.isNull()) {
          const int spacing =
              button->text.isEmpty() ? 0 : ui_round(theme().get_constant(type, S::H_SEPARATION).value_or(0));
          // With a space of 6, a width of 80 made of icon 16, gap 4 and text 60 becomes 82. A lone
          // icon's 20 becomes 16. The bound at 0 guards against widths below 4.
          inner.rwidth() = std::max(0, inner.width() + spacing - 4);
        }
        return inner.grownBy(box_margins(theme().get_stylebox(type, S::NORMAL)));
      }
      break;
    case ThemeFamily::CHECK_BOX:
      if (contents == CT_CheckBox) {
        // expandedTo turns the invalid size, -1 by -1, into 0 by 0, so the sum below does not lose
        // a pixel.
        const QSize indicator = indicator_size(type, option).expandedTo(QSize(0, 0));
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool has_text = button && !button->text.isEmpty();
        const int spacing = has_text ? pixelMetric(PM_CheckBoxLabelSpacing, option, widget) : 0;
        // An indicator of 16 by 16, a spacing of 4 and a text of 50 by 14 give 70 by 16. Without
        // text neither the spacing nor the text size counts.
        const QSize inner(indicator.width() + spacing + (has_text ? size.width() : 0),
                          std::max(indicator.height(), has_text ? size.height() : 0));
        return inner.grownBy(box_margins(theme().get_stylebox(type, S::NORMAL)));
      }
      break;
    case ThemeFamily::LINE_EDIT:
      if (contents == CT_LineEdit) {
        return size.grownBy(box_margins(theme().get_stylebox(type, S::NORMAL)));
      }
      break;
    case ThemeFamily::TAB_CONTAINER:
      if (contents == CT_TabBarTab) {
        // QTabBar has already added PM_TabBarTabHSpace and PM_TabBarTabVSpace to this size;
        // growing it again would count the tab's margins twice.
        return size;
      }
      break;
    default:
      break;
  }
  return QProxyStyle::sizeFromContents(contents, option, size, widget);
}

// The reverse of sizeFromContents: takes the box margins off the rectangle the widget was given.
// The themed cases read option->rect, so a null option goes straight to the toolkit.
QRect ProxyStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
  const ThemedWidget themed = ProxyStyle::themed(widget);
  const std::string_view type = themed.type;
  if (option != nullptr) {
    switch (themed.family) {
      case ThemeFamily::BUTTON:
        if (element == SE_PushButtonContents) {
          // The margins belong to the box of the present state, with a checked button treated as
          // pressed. A pressed box with other margins can therefore move the label, although the
          // button's size was computed from the normal box.
          const ControlState state = control_state(option, true);
          return option->rect.marginsRemoved(box_margins(first_box(type, StyleState::box_slots(state))));
        }
        if (element == SE_PushButtonFocusRect) {
          return option->rect;
        }
        break;
      case ThemeFamily::CHECK_BOX:
        if (element == SE_CheckBoxIndicator || element == SE_CheckBoxContents) {
          const QRect content = option->rect.marginsRemoved(box_margins(theme().get_stylebox(type, S::NORMAL)));
          QSize indicator = indicator_size(type, option);
          if (!indicator.isValid()) {
            indicator = QSize(pixelMetric(PM_IndicatorWidth, option, nullptr),
                              pixelMetric(PM_IndicatorHeight, option, nullptr));
          }
          if (element == SE_CheckBoxIndicator) {
            // The indicator sits at the left edge, centred vertically: 16 pixels in a content
            // height of 24 start 4 below its top.
            return QRect(content.left(), content.top() + (content.height() - indicator.height()) / 2,
                         indicator.width(), indicator.height());
          }
          // This is the same metric that sizeFromContents added, so the label begins where the
          // width reckoned with it.
          const int spacing = pixelMetric(PM_CheckBoxLabelSpacing, option, widget);
          return content.adjusted(indicator.width() + spacing, 0, 0, 0);
        }
        if (element == SE_CheckBoxFocusRect || element == SE_CheckBoxClickRect) {
          return option->rect;
        }
        break;
      case ThemeFamily::LINE_EDIT:
        if (element == SE_LineEditContents) {
          return option->rect.marginsRemoved(box_margins(theme().get_stylebox(type, S::NORMAL)));
        }
        break;
      case ThemeFamily::TAB_CONTAINER:
        if (element == SE_TabWidgetTabContents) {
          // The pane comes from the toolkit, and the panel's margins are then taken off, so pages
          // lie inside the drawn panel.
          const QRect pane = QProxyStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
          return pane.marginsRemoved(box_margins(theme().get_stylebox(type, S::PANEL)));
        }
        break;
      default:
        break;
    }
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

QRect ProxyStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const {
  // The cast is tested here because _scroll_bar_rect uses its result without a check.
  if (control == CC_ScrollBar && ProxyStyle::themed(widget).family == ThemeFamily::SCROLL_BAR &&
      qstyleoption_cast<const QStyleOptionSlider*>(option)) {
    return _scroll_bar_rect(option, sub, widget);
  }
  return QProxyStyle::subControlRect(control, option, sub, widget);
}

QRect ProxyStyle::_scroll_bar_rect(const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const {
  // A track with no arrow buttons: the grabber moves over the whole length.
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  const QRect r = option->rect;
  const bool horizontal = bar->orientation == Qt::Horizontal;
  const int length = horizontal ? r.width() : r.height();
  // Taken in 64 bits, since maximum minus minimum can exceed an int when the two lie far apart.
  const qint64 range = qint64(bar->maximum) - bar->minimum;
  int grabber = length;
  if (range > 0) {
    const qint64 page = std::max(0, bar->pageStep);
    // The grabber's share of the track is the page's share of the whole document: length 200,
    // range 300 and page 100 give 200 * 100 / 400 = 50. The divisor is above 0 because range is.
    grabber = static_cast<int>(qint64(length) * page / (range + page));
    const int min_length = proxy()->pixelMetric(PM_ScrollBarSliderMin, option, widget);
    // The minimum length wins over the share, but the track wins over both: a minimum of 16 on a
    // track of 10 gives 10.
    grabber = std::clamp(std::max(grabber, min_length), 0, length);
  }
  // The grabber's start can travel over length - grabber. In the example above that is 150, so a
  // slider position of 150 in 0 to 300 starts it at 75. With no range the grabber fills the track
  // and starts at 0.
  const int position =
      range > 0 ? sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - grabber,
                                          bar->upsideDown)
                : 0;
  // Turns a start and size along the bar into a rectangle that spans its full thickness, so the
  // cases below need not care about orientation.
  auto along = [&](int start, int size) {
    return horizontal ? QRect(r.x() + start, r.y(), size, r.height()) : QRect(r.x(), r.y() + start, r.width(), size);
  };
  // The two page areas and the grabber split the track without gap or overlap: 0 to 75, 75 to 125
  // and 125 to 200 in the example. Arrow buttons and other parts get an empty rectangle.
  switch (sub) {
    case SC_ScrollBarGroove:
      return r;
    case SC_ScrollBarSlider:
      return along(position, grabber);
    case SC_ScrollBarSubPage:
      return along(0, position);
    case SC_ScrollBarAddPage:
      return along(position + grabber, length - position - grabber);
    default:
      return {};
  }
}

int ProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* data) const {
  const ThemedWidget themed = ProxyStyle::themed(widget);
  // Item lists extend the selection over an item's decoration as well as its text.
  if (themed.family == ThemeFamily::ITEM_LIST && hint == SH_ItemView_ShowDecorationSelected) {
    return 1;
  }
  // 255 is fully opaque.
  if (themed.family == ThemeFamily::TOOLTIP && hint == SH_ToolTipLabel_Opacity) {
    return 255;
  }
  return QProxyStyle::styleHint(hint, option, widget, data);
}

}  // namespace skivra
