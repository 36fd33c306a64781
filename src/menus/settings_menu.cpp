/*
 * Builds the fixed parts of the settings window and the tools its pages share. The constructor
 * lays out side column, scroll area and advice panel, then _build() makes the tabs and selects
 * one. select_tab() leads to _build_page(), which swaps in a new page and hands its layout to the
 * builder of the focused tab. Builders create rows through _add_row(), which ties a getter and a
 * setter to a key and registers the row for lookup and hover advice. A language change runs
 * _build() again, since texts are translated while widgets are made.
 */
#include "gui/widgets/qt_text.h"
#include "menus/settings_menu.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "base/frame_loop.h"
#include "base/platform.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/translation_utils.h"
#include "model/formatter.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "menus/setting_frame.h"
#include "menus/ui_scale_list.h"

namespace skivra {

namespace {


// Function-local static, so it exists from the first call on, whichever of features() and
// set_features_source() comes first. It starts empty, which features() takes as the sign to ask
// the platform.
std::function<SettingsMenu::Features()>& features_source() {
  static std::function<SettingsMenu::Features()> source;
  return source;
}

struct TabSpec {
  const char* name;
  const char* label;
  bool advice;
};
// The array order is the order of the side tabs and of tab_names(), and the first entry is
// selected when no tab was focused before. A new entry also needs a branch in _build_page(), or
// its page stays empty.
constexpr TabSpec TABS[] = {
    {"formatting", "Formatting", false}, {"palettes", "Palettes", false}, {"shortcuts", "Shortcuts", false},
    {"theming", "Theming", false},       {"tab_bar", "Tab bar", true},    {"other", "Other", true},
};

}  // namespace

SettingsMenu::Features SettingsMenu::features() {
  // A source that is set replaces the whole answer; its values are not combined with the platform
  // tests below. Setting an empty function brings those tests back.
  if (features_source()) return features_source()();
  Features f;
  f.is_web = Platform::is_web();
  // Wayland and the offscreen platform do not let a program move the pointer.
  const QString platform = QGuiApplication::platformName();
  // The prefix test also covers names such as "wayland-egl". A desktop running on "xcb" passes
  // every condition and gives true.
  f.can_warp_pointer = !f.is_web && !Platform::is_android() && !platform.startsWith("wayland") &&
                       platform != "offscreen" && platform != "minimal";
  f.has_native_file_dialog = !Platform::is_android();
  return f;
}

void SettingsMenu::set_features_source(std::function<Features()> source) { features_source() = std::move(source); }

const std::vector<std::string>& SettingsMenu::tab_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& t : TABS) n.emplace_back(t.name);
    return n;
  }();
  return names;
}

SettingsMenu::SettingsMenu(HandlerGUI& gui, QWidget* parent) : PanelWidget(parent), _gui(gui) {
  setObjectName("settings_menu");
  auto* outer = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  side->setSpacing(ui_round(2));
  _tabs_column = new QVBoxLayout;
  _tabs_column->setSpacing(ui_round(2));
  side->addLayout(_tabs_column);
  side->addStretch(1);
  _language = new QPushButton;
  _language->setObjectName("language_button");
  _language->setCursor(Qt::PointingHandCursor);
  _language->setFocusPolicy(Qt::NoFocus);
  side->addWidget(_language);
  _close = new QPushButton;
  _close->setObjectName("close_button");
  _close->setCursor(Qt::PointingHandCursor);
  side->addWidget(_close);
  outer->addLayout(side);

  auto* main = new QVBoxLayout;
  _scroll = new QScrollArea;
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  main->addWidget(_scroll, 1);
  _advice_panel = new PanelWidget(nullptr, "DarkPanel");
  auto* advice_layout = new QVBoxLayout(_advice_panel);
  _advice = new QLabel;
  _advice->setObjectName("advice_label");
  _advice->setWordWrap(true);
  _advice->setTextFormat(Qt::PlainText);
  _advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  advice_layout->addWidget(_advice);
  _advice_panel->setFixedHeight(ui_round(52));
  main->addWidget(_advice_panel);
  outer->addLayout(main, 1);

  // As large as the window allows, up to a comfortable size.
  QSize size(ui_round(860), ui_round(600));
  // With ui_round leaving numbers unchanged, an 800x500 window gives 760x460. A 300x200 window
  // gives 260x160, which the next line raises to 320x240, so the lower limit wins over the
  // window's size.
  if (QWidget* window = _gui.window()) size = size.boundedTo(window->size() - QSize(ui_round(40), ui_round(40)));
  setMinimumSize(size.expandedTo(QSize(ui_round(320), ui_round(240))));
  connect(_close, &QPushButton::clicked, this, [this] {
    // Inside a menu stack the stack closes this window together with the other menus. Without one
    // the window discards itself, which is deferred because this handler still runs on one of its
    // buttons.
    if (MenuStack* stack = MenuStack::of(this)) {
      stack->remove_all_menus();
    } else {
      _discard(this);
    }
  });
  connect(_language, &QPushButton::pressed, this, [this] { show_language_popup(); });
  connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { _update_scroll_margin(); });

  Configs& configs = _gui.configs();
  // The connections come before the first _build(), which itself must come last: it fills the tab
  // column, button texts, scroll area and advice label created above. The bool tells
  // _on_formatter_changed() which of the two formatters changed.
  _connections += configs.language_changed.connect([this] { _build(); });
  SaveData& data = _data();
  _connections += data.editor_formatter().changed_deferred.connect([this] { _on_formatter_changed(false); });
  _connections += data.export_formatter().changed_deferred.connect([this] { _on_formatter_changed(true); });
  _build();
}

SettingsMenu::~SettingsMenu() = default;

SaveData& SettingsMenu::_data() const { return *_gui.configs().savedata(); }

// Hides the widget at once but frees it in a deferred call, so a signal handler of the widget or
// its children can finish first. The QPointer turns null if a parent deletes the widget in the
// meantime, and deleting null does nothing.
void SettingsMenu::_discard(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  frame_loop().call_deferred([doomed = QPointer<QWidget>(widget)] { delete doomed.data(); });
}

void SettingsMenu::_build() {
  // The side tabs anew, with the focused one still selected.
  for (auto& [name, button] : _tab_buttons) _discard(button);
  _tab_buttons.clear();
  // Deleting a button group leaves its buttons alone, so the old ones still live until their
  // deferred deletion. On the first build the pointer is null.
  delete _tabs_group;
  _tabs_group = new QButtonGroup(this);
  _tabs_group->setExclusive(true);
  for (const auto& t : TABS) {
    auto* button = new QPushButton(to_qstring(skivra::tr(t.label)));
    button->setObjectName(QString("side_tab_") + t.name);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    set_theme_variation(button, "SideTab");
    _tabs_group->addButton(button);
    _tabs_column->addWidget(button);
    _tab_buttons[t.name] = button;
    const std::string name = t.name;
    // Tabs act on press. The click that follows on release cannot uncheck the button, because an
    // exclusive group keeps its checked button checked.
    connect(button, &QPushButton::pressed, this, [this, name] { select_tab(name); });
  }
  _retranslate();
  // The focused name is cleared before selecting it again; otherwise select_tab() would return
  // early and the old page, with its texts in the former language, would stay.
  const std::string keep = _focused_tab.empty() ? std::string(TABS[0].name) : _focused_tab;
  _focused_tab.clear();
  select_tab(keep);
}

void SettingsMenu::_retranslate() {
  _language->setText(to_qstring(skivra::tr("Language") + ": " + TranslationUtils::get_locale_string(Translator::get_locale())));
  _close->setText(to_qstring(skivra::tr("Close")));
}

QAbstractButton* SettingsMenu::side_tab(const std::string& name) const {
  auto it = _tab_buttons.find(name);
  return it == _tab_buttons.end() ? nullptr : it->second;
}

// An unknown name changes nothing. For the tab already in focus just the check mark is restored,
// so pressing it again keeps the page and its scroll position.
void SettingsMenu::select_tab(const std::string& name) {
  QAbstractButton* button = side_tab(name);
  if (!button) return;
  button->setChecked(true);
  if (name == _focused_tab) return;
  _focused_tab = name;
  _build_page();
  _scroll->verticalScrollBar()->setValue(0);
}

QVBoxLayout* SettingsMenu::_new_page() {
  if (_page) {
    // setWidget() deletes the widget the scroll area still holds, right away. Taking the old page
    // out first leaves its deletion to _discard().
    _scroll->takeWidget();
    _discard(_page);
  }
  _rows.clear();
  auto* page = new QWidget;
  page->setObjectName("settings_page_" + to_qstring(_focused_tab));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, ui_round(2), 0);
  layout->setSpacing(ui_round(2));
  _page = page;
  return layout;
}

// The page is filled before setWidget(), as Qt wants the layout in place by then. The advice text
// and its key are cleared because the row they came from is gone, and the margin is set last since
// a new page starts with the narrow one.
void SettingsMenu::_build_page() {
  ++_page_builds;
  QVBoxLayout* page = _new_page();
  bool advice = false;
  for (const auto& t : TABS)
    if (_focused_tab == t.name) advice = t.advice;
  if (_focused_tab == "formatting") _build_formatting_page(page);
  if (_focused_tab == "palettes") _build_palettes_page(page);
  if (_focused_tab == "shortcuts") _build_shortcuts_page(page);
  if (_focused_tab == "theming") _build_theming_page(page);
  if (_focused_tab == "tab_bar") _build_tab_bar_page(page);
  if (_focused_tab == "other") _build_other_page(page);
  page->addStretch(1);
  _scroll->setWidget(_page);
  _advice_panel->setVisible(advice);
  _advice->clear();
  _advice_key.clear();
  _update_scroll_margin();
}

// Rows keep their width whether the scroll bar shows or not.
void SettingsMenu::_update_scroll_margin() {
  if (!_page || !_page->layout()) return;
  const QScrollBar* bar = _scroll->verticalScrollBar();
  // The bar shows when its range is not empty. With a 12 pixel bar and a base margin of 2, the
  // right margin is 14 while the bar is hidden and 2 while it shows, so rows end at the same
  // place. Writing just a changed margin keeps the layout from being redone each time the range
  // changes.
  const bool shown = bar->maximum() > bar->minimum();
  const int margin = ui_round(2) + (shown ? 0 : bar->sizeHint().width());
  QMargins m = _page->layout()->contentsMargins();
  if (m.right() != margin) {
    m.setRight(margin);
    _page->layout()->setContentsMargins(m);
  }
}

QVBoxLayout* SettingsMenu::_add_section(QVBoxLayout* page, const std::string& heading) {
  auto* label = new QLabel(to_qstring(heading));
  label->setFont(ThemeUtils::font(ThemeFont::REGULAR, 15));
  label->setContentsMargins(0, 0, 0, ui_round(2));
  page->addWidget(label);
  auto* section = new QVBoxLayout;
  section->setSpacing(0);
  page->addLayout(section);
  return section;
}

// Creates a row without an editor; the caller picks one with a setup_ call on the returned frame.
// The key serves as object name, lookup key and link to the advice text, so a second row with the
// same key would replace the first in the lookup.
SettingFrame* SettingsMenu::_add_row(QVBoxLayout* section, const std::string& key, const std::string& label,
                                     Getter getter, Setter setter, FieldValue default_value) {
  auto* frame = new SettingFrame;
  frame->setObjectName(to_qstring(key));
  frame->getter = std::move(getter);
  frame->setter = std::move(setter);
  frame->default_value = std::move(default_value);
  frame->set_text(label);
  connect(frame, &SettingFrame::hover_changed, this, [this, key](bool hovered) {
    if (hovered) {
      _show_advice(key);
    } else {
      _hide_advice(key);
    }
  });
  section->addWidget(frame);
  _rows[key] = frame;
  return frame;
}

// Binds a row to the settings record by name: the key must be one the record knows, as reading,
// writing and the default all go through it. The record must outlive the row, since the lambdas
// keep a plain pointer.
SettingFrame* SettingsMenu::_add_savedata_row(QVBoxLayout* section, const std::string& key, const std::string& label) {
  SaveData* data = &_data();
  return _add_row(
      section, key, label, [data, key] { return data->get_by_name(key); },
      [data, key](const FieldValue& v) { data->set_by_name(key, v); }, data->get_setting_default(key));
}

SettingFrame* SettingsMenu::row(const std::string& key) const {
  auto it = _rows.find(key);
  return it == _rows.end() ? nullptr : it->second.data();
}

// The result follows the alphabetical order of the keys in the map, not the order on the page.
// Rows already deleted are left out.
std::vector<SettingFrame*> SettingsMenu::rows() const {
  std::vector<SettingFrame*> out;
  for (const auto& [key, frame] : _rows)
    if (frame) out.push_back(frame);
  return out;
}

void SettingsMenu::_set_advice(const std::string& key, const std::string& text) { _advice_texts[key] = text; }

void SettingsMenu::_show_advice(const std::string& key) {
  auto it = _advice_texts.find(key);
  if (it == _advice_texts.end()) return;
  _advice_key = key;
  _advice->setText(to_qstring(it->second));
  _fit_advice();
}

void SettingsMenu::_hide_advice(const std::string& key) {
  // When the pointer moves between rows, the new row may report its hover before the old one
  // reports leaving. Comparing the key keeps the late leave from wiping the new text.
  if (_advice_key != key) return;
  _advice_key.clear();
  _advice->clear();
}

// From the label size down, one pixel at a time, while the text takes more than two lines;
// a label without width yet keeps the starting size.
void SettingsMenu::_fit_advice() {
  const QString text = _advice->text();
  const int width = _advice->contentsRect().width();
  int size = 13;
  if (width > 0) {
    // Sizes 13 to 9 are measured and 8 is taken unmeasured as the last resort. A text that needs
    // three lines at 13 and 12 but two at 11 ends with 11. The tall rectangle leaves the height
    // open, so just the width forces wrapping.
    for (; size > ADVICE_MIN_FONT_SIZE; --size) {
      const QFontMetrics metrics(ThemeUtils::font(ThemeFont::REGULAR, size));
      const QRect r = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
      if (r.height() <= 2 * metrics.lineSpacing()) break;
    }
  }
  const QFont font = ThemeUtils::font(ThemeFont::REGULAR, size);
  _advice->setFont(font);
}

void SettingsMenu::show_language_popup() {
  std::vector<QAbstractButton*> entries;
  const std::string current = Translator::get_locale();
  SaveData* data = &_data();
  for (const std::string& locale : Translator::get_loaded_locales()) {
    // The action holds the record, not this window, so it does not depend on the window still
    // being there when the entry is chosen. The entry of the current locale gets true as its third
    // argument.
    entries.push_back(ContextPopup::create_button(
        TranslationUtils::get_locale_display(locale), [data, locale] { data->set_language(locale); },
        locale == current, {}, CatalogueCompleteness::text(locale)));
  }
  auto* popup = new ContextPopup;
  popup->setObjectName("language_popup");
  popup->setup(entries, true);
  QWidget* window = _gui.window();
  // mapTo() needs the window to be an ancestor of the button. The rectangle is in window
  // coordinates, and the popup is placed under it.
  const QRectF rect(_language->mapTo(window, QPoint(0, 0)), _language->size());
  _gui.popup_under_rect_center(popup, rect);
}

}  // namespace skivra
