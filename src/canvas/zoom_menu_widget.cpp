/*
 * Builds a row of three buttons that hold no zoom state of their own. A click calls the menu, the
 * menu answers a changed level with appearance_changed, and update_buttons_appearance then reads
 * text and enabled states afresh. Tooltips take a separate path through retranslate. The menu is
 * held by reference, so it must outlive the widget.
 */
#include "canvas/zoom_menu_widget.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "canvas/zoom_menu.h"
#include "editor/shortcut_utils.h"
#include "editor/translation_utils.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"

namespace skivra {

namespace {
QPushButton* make_button(QWidget* parent, const char* icon) {
  auto* b = new QPushButton(parent);
  // A click leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  b->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
  if (icon) {
    QIcon i = InterfaceIcons::get(icon);
    if (i.isNull()) {
      b->setText(QString::fromLatin1(std::string_view(icon) == "Plus" ? "+" : "\xe2\x88\x92"));
    } else {
      b->setIcon(i);
    }
  }
  return b;
}

QString tooltip_of(std::string_view action) {
  std::string text = TranslationUtils::get_action_description(action);
  if (auto binding = ShortcutUtils::get_action_first_valid_shortcut(action)) text += " (" + binding->to_text() + ")";
  return QString::fromStdString(text);
}
}  // namespace

ZoomMenuWidget::ZoomMenuWidget(ZoomMenu& menu, QWidget* parent) : QWidget(parent), _menu(menu) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _out = make_button(this, "Minus");
  _reset = make_button(this, nullptr);
  _in = make_button(this, "Plus");
  row->addWidget(_out);
  row->addWidget(_reset);
  row->addWidget(_in);
  QObject::connect(_out, &QPushButton::clicked, this, [this] { _menu.zoom_out(); });
  QObject::connect(_reset, &QPushButton::clicked, this, [this] { _menu.zoom_reset(); });
  QObject::connect(_in, &QPushButton::clicked, this, [this] { _menu.zoom_in(); });
  _connections += _menu.appearance_changed.connect(sigc::mem_fun(*this, &ZoomMenuWidget::update_buttons_appearance));
  retranslate();
  // The signal tells only of later changes, so the first text and states are set here.
  update_buttons_appearance();
}

void ZoomMenuWidget::update_buttons_appearance() {
  _reset->setText(QString::fromStdString(ZoomMenu::get_zoom_text(_menu.get_zoom())));
  // At the initial level 0 zooming out is disabled, as 0 is below MIN_ZOOM.
  const bool in_off = _menu.is_zoom_in_disabled(), out_off = _menu.is_zoom_out_disabled();
  _in->setDisabled(in_off);
  _out->setDisabled(out_off);
  _in->setCursor(in_off ? Qt::ArrowCursor : Qt::PointingHandCursor);
  _out->setCursor(out_off ? Qt::ArrowCursor : Qt::PointingHandCursor);
  _reset->setCursor(Qt::PointingHandCursor);
}

// The texts are built during the call, shortcut included, so a changed language or binding shows
// only after another call.
void ZoomMenuWidget::retranslate() {
  _out->setToolTip(tooltip_of("zoom_out"));
  _reset->setToolTip(tooltip_of("zoom_reset"));
  _in->setToolTip(tooltip_of("zoom_in"));
}

}  // namespace skivra
