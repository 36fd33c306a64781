/*
 * Shows the active document's name on a flat button and opens the file menu under it. Two signals
 * from the configs, and a font change seen in event(), lead to update_file_button(), which works
 * out text, width and tooltip afresh. The tooltip is kept in _tooltip_html for event() to show on
 * hover. Menu states are computed as the menu opens, so they reflect the disk at that moment.
 */
#include "shell/current_file_button.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/proxy_style.h"
#include "gui/widgets/context_popup.h"
#include "shell/file_utils.h"
#include "shell/tooltip_html.h"

namespace skivra {

CurrentFileButton::CurrentFileButton(HandlerGUI& gui, QWidget* parent) : PlainTextButton(parent), _gui(gui) {
  setObjectName("current_file_button");
  setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
  setFocusPolicy(Qt::NoFocus);
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  // Connected to pressed, not clicked, so the menu opens as the mouse button goes down.
  connect(this, &QPushButton::pressed, this, [this] { open_file_menu(); });
  Configs& configs = gui.configs();
  _connections += configs.active_tab_status_changed.connect([this] { update_file_button(); });
  _connections += configs.active_tab_changed.connect([this] { update_file_button(); });
  update_file_button();
}

// The slots capture this, so they must not stay connected once the button is gone.
CurrentFileButton::~CurrentFileButton() { _connections.disconnect_all(); }

void CurrentFileButton::update_file_button() {
  const std::string& transient = _gui.state().get_transient_tab_path();
  SaveData* data = _gui.configs().savedata();
  auto tab = data ? data->get_active_tab() : nullptr;
  std::string name;
  // The transient path wins over the tab's name. With neither, the text is empty and only the
  // padding gives the button width.
  if (!transient.empty()) {
    name = std::filesystem::path(transient).filename().string();
  } else if (tab) {
    name = tab->presented_name();
  }
  const QString text = QString::fromStdString(name);
  setText(text);
  // Polishing first lets the style settle the font, so the text is measured in the font it is
  // drawn with.
  ensurePolished();
  const double width = QFontMetricsF(font()).horizontalAdvance(text) + ui(TEXT_PADDING);
  // If ui() leaves values unscaled, a text 80.3 wide gives 92.3 and a width of 93, while 200 gives
  // 212 and is held to 140.
  setFixedWidth(static_cast<int>(std::ceil(std::min(width, ui(MAX_WIDTH)))));
  // An unbound tab has no tooltip.
  const std::string path = tab && tab->is_saved() ? tab->get_presented_svg_file_path() : std::string();
  _tooltip_html = path.empty() ? QString() : wrapped_tooltip_html(QString::fromStdString(path), true);
  setToolTip(_tooltip_html);
}

CurrentFileButton::MenuStates CurrentFileButton::menu_states() const {
  MenuStates states;
  SaveData* data = _gui.configs().savedata();
  auto tab = data ? data->get_active_tab() : nullptr;
  std::error_code ec;
  // The error_code overload returns false on a failed lookup instead of throwing, so an
  // unreachable file just disables both entries.
  const bool exists = tab && tab->is_saved() && std::filesystem::is_regular_file(tab->svg_file_path(), ec);
  states.reset_svg = FileUtils::compare_svg_to_disk_contents() == FileUtils::FileState::DIFFERENT;
  states.open_externally = exists;
  states.open_in_folder = exists;
  return states;
}

ContextPopup* CurrentFileButton::open_file_menu() {
  const MenuStates states = menu_states();
  auto* popup = new ContextPopup();
  popup->setup({ContextPopup::create_shortcut_button("save"),
                ContextPopup::create_shortcut_button("save_as", false, skivra::tr("Save SVG as\u2026")),
                ContextPopup::create_shortcut_button("export"),
                ContextPopup::create_shortcut_button("reset_svg", !states.reset_svg),
                ContextPopup::create_shortcut_button("open_externally", !states.open_externally),
                ContextPopup::create_shortcut_button("open_in_folder", !states.open_in_folder)},
               true, width() / ui(1.0), -1.0, {3});
  QWidget* view = _gui.menu_stack().window();
  // The popup is placed in the window's coordinates, so the button's rectangle is mapped there
  // from its own.
  const QRectF rect = view ? QRectF(mapTo(view, QPoint(0, 0)), QSizeF(size())) : QRectF(geometry());
  _gui.popup_under_rect_center(popup, rect);
  return popup;
}

bool CurrentFileButton::event(QEvent* event) {
  // The width follows the name as drawn in the button's font.
  if (event->type() == QEvent::FontChange) update_file_button();
  if (event->type() == QEvent::ToolTip) {
    if (_tooltip_html.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), _tooltip_html, this);
    }
    // Returning here keeps the base class from handling the tooltip a second time.
    return true;
  }
  return PlainTextButton::event(event);
}

}  // namespace skivra
