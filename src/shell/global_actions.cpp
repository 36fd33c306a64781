/*
 * Builds a one-row bar of buttons that shows the size of the current document and opens popups
 * under three of its buttons. The constructor lays out the row, connects the buttons and then
 * subscribes to the editor state and the settings. A change of the document refreshes the size
 * button, a change of colours renews its text colour and a change of language renews the layout
 * tooltip. These subscriptions hold a raw this, so the destructor has to cut them. Popups are made
 * afresh for each press and handed to HandlerGUI with the button's rectangle in window
 * coordinates.
 */
#include "shell/global_actions.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>

#include "base/platform.h"
#include "base/translator.h"
#include "base/utils.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "model/element_root.h"
#include "shell/current_file_button.h"
#include "shell/layout_popup.h"

namespace skivra {

namespace {
void make_flat(QPushButton* button) {
  button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
  // A click leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFlat(true);
}
}  // namespace

GlobalActions::GlobalActions(HandlerGUI& gui, QWidget* parent) : QWidget(parent), _gui(gui) {
  setObjectName("global_actions");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(ui_round(4));
  const int height = ui_round(BUTTON_HEIGHT);
  _more = new QPushButton(this);
  _more->setObjectName("more_options_button");
  _more->setIcon(InterfaceIcons::get("SmallMore"));
  _layout = new QPushButton(this);
  _layout->setObjectName("layout_button");
  _layout->setIcon(InterfaceIcons::get("Layout"));
  for (QPushButton* b : {_more, _layout}) {
    make_flat(b);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(height, height);
    row->addWidget(b);
  }
  row->addStretch(1);
  _file = new CurrentFileButton(gui, this);
  _file->setFixedHeight(height);
  row->addWidget(_file);
  row->addStretch(1);
  _size = new PlainTextButton(this);
  _size->setObjectName("size_button");
  make_flat(_size);
  _size->setFixedHeight(height);
  row->addWidget(_size);

  // pressed rather than clicked: the popup opens as the mouse button goes down.
  connect(_more, &QPushButton::pressed, this, [this] { open_more_options(); });
  connect(_layout, &QPushButton::pressed, this, [this] { open_layout_popup(); });
  connect(_size, &QPushButton::pressed, this, [this] { open_size_popup(); });

  Configs& configs = gui.configs();
  _connections += gui.state().svg_changed.connect([this] { update_size_button(); });
  _connections += configs.basic_colors_changed.connect([this] { update_size_button_colors(); });
  _connections += configs.language_changed.connect([this] { _retranslate(); });
  // No signal has fired yet, so the first tooltip, size and colour are set by direct calls.
  _retranslate();
  update_size_button();
  update_size_button_colors();
}

GlobalActions::~GlobalActions() { _connections.disconnect_all(); }

// Units step by 1000, and the scaled value picks the decimals: 1234 becomes 1.234 and gets two,
// 12345 becomes 12.345 and gets one, 456000 becomes 456 and gets none. GB is the last unit, so
// 5,000,000,000,000 bytes read as 5000 GB.
std::string GlobalActions::human_readable_size(std::size_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + " B";
  double value = static_cast<double>(bytes) / 1000.0;
  const char* unit = "kB";
  if (value >= 1000.0) {
    value /= 1000.0;
    unit = "MB";
  }
  if (value >= 1000.0) {
    value /= 1000.0;
    unit = "GB";
  }
  const int decimals = value < 10.0 ? 2 : value < 100.0 ? 1 : 0;
  return Utils::num_simple(value, decimals) + " " + unit;
}

bool GlobalActions::has_savedata_entry() { return !Platform::is_web() && !Platform::is_android(); }

void GlobalActions::open_savedata_folder() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(Platform::get_data_folder())));
}

void GlobalActions::_retranslate() { _layout->setToolTip(QString::fromStdString(skivra::tr("Layout"))); }

void GlobalActions::update_size_button() {
  State& state = _gui.state();
  const std::size_t bytes = state.svg_text.size();
  _size->setText(QString::fromStdString(human_readable_size(bytes)));
  _size->setToolTip(QString::fromStdString(std::to_string(bytes) + " B"));
  // Enabled exactly when the optimizer would change the document.
  const bool can_optimize = state.root_element && state.root_element->optimize(true);
  // Without a root element there is nothing to optimize and the button is off, though its text
  // still shows the size.
  _size->setEnabled(can_optimize);
  _size->setCursor(can_optimize ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GlobalActions::update_size_button_colors() {
  SaveData* data = _gui.configs().savedata();
  // The fixed yellow serves when there is no save record. In the mix below its blue part, 0x55 or
  // about 0.33, becomes about 0.67.
  const Color warning = data ? data->get_color(SaveData::BASIC_COLOR_WARNING) : Color::from_rgba8(0xee, 0xee, 0x55);
  // The warning colour mixed halfway with white.
  const Color mixed{(warning.r + 1.0f) / 2, (warning.g + 1.0f) / 2, (warning.b + 1.0f) / 2, (warning.a + 1.0f) / 2};
  _size->set_enabled_text_color(StyleBoxPainter::to_qcolor(mixed));
}

// mapTo needs view to be an ancestor of w. Without a window the rectangle is only relative to the
// button's parent.
QRectF GlobalActions::_rect_in_window(QWidget* w) const {
  QWidget* view = _gui.menu_stack().window();
  return view ? QRectF(w->mapTo(view, QPoint(0, 0)), QSizeF(w->size())) : QRectF(w->geometry());
}

ContextPopup* GlobalActions::open_more_options() {
  std::vector<QAbstractButton*> entries;
  entries.push_back(ContextPopup::create_shortcut_button("check_updates"));
  if (has_savedata_entry()) {
    entries.push_back(ContextPopup::create_button(skivra::tr("View savedata"), [] { open_savedata_folder(); }, false,
                                                  InterfaceIcons::get("OpenFolder")));
  }
  // Taken from the list's length because the savedata entry is not offered on every platform.
  // about is 2 with it and 1 without, so setup gets the positions 2 and 4 or 1 and 3, which are
  // about_info and about_repo both times.
  const std::int32_t about = static_cast<std::int32_t>(entries.size());
  entries.push_back(ContextPopup::create_shortcut_button("about_info", false, "", InterfaceIcons::get("Logo")));
  entries.push_back(ContextPopup::create_shortcut_button("about_donate"));
  entries.push_back(ContextPopup::create_shortcut_button("about_repo"));
  entries.push_back(ContextPopup::create_shortcut_button("about_website"));
  auto* popup = new ContextPopup();
  popup->setup(entries, true, -1.0, -1.0, {about, about + 2});
  _gui.popup_under_rect_center(popup, _rect_in_window(_more));
  return popup;
}

LayoutPopup* GlobalActions::open_layout_popup() {
  auto* popup = new LayoutPopup(_gui.configs());
  _gui.popup_under_rect_center(popup, _rect_in_window(_layout));
  return popup;
}

ContextPopup* GlobalActions::open_size_popup() {
  auto* popup = new ContextPopup();
  popup->setup({ContextPopup::create_shortcut_button("optimize")}, true);
  _gui.popup_under_rect_center(popup, _rect_in_window(_size));
  return popup;
}

}  // namespace skivra
