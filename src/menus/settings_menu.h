#pragma once
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/connection_set.h"
#include "base/field_value.h"
#include "gui/widgets/panel_widget.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace skivra {

class Formatter;
class HandlerGUI;
class SaveData;
class SettingFrame;

// The settings window: six side tabs, the page of the selected one in a scrolling area, the
// "Language" and "Close" buttons and the advice panel. Every row writes into the settings
// record at once; there is no apply step. Pages are built anew each time they are shown, and
// a discarded page is freed at the end of the frame (a row's own handler may be running).
class SettingsMenu : public PanelWidget {
  Q_OBJECT

public:
  explicit SettingsMenu(HandlerGUI& gui, QWidget* parent = nullptr);
  ~SettingsMenu() override;

  // What the platform offers; the forced rows follow it.
  struct Features {
    bool can_warp_pointer = true;
    bool has_native_file_dialog = true;
    bool is_web = false;
  };
  static Features features();
  static void set_features_source(std::function<Features()> source);

  // The side tabs by name, in order: formatting, palettes, shortcuts, theming, tab_bar, other.
  static const std::vector<std::string>& tab_names();
  void select_tab(const std::string& name);
  const std::string& focused_tab() const { return _focused_tab; }
  QAbstractButton* side_tab(const std::string& name) const;

  QScrollArea* scroll_area() const { return _scroll; }
  // The current page (null before the first one).
  QWidget* page() const { return _page; }
  // The rows of the current page by setting key (the formatter's rows on the formatting page).
  SettingFrame* row(const std::string& key) const;
  std::vector<SettingFrame*> rows() const;
  QLabel* advice_label() const { return _advice; }
  QWidget* advice_panel() const { return _advice_panel; }
  QPushButton* language_button() const { return _language; }
  QPushButton* close_button() const { return _close; }
  // Formatting page.
  QAbstractButton* formatter_button(bool export_formatter) const;
  bool showing_export_formatter() const { return _showing_export; }
  QPushButton* reset_all_button() const { return _reset_all; }
  // Palettes page.
  QPushButton* new_palette_button() const { return _new_palette; }
  QPushButton* new_palette_from_xml_button() const { return _new_palette_xml; }
  // Shortcuts page.
  QAbstractButton* category_button(const std::string& category) const;
  QWidget* shortcut_list() const { return _shortcut_list; }

  void show_language_popup();
  void show_palette_xml_popup();
  // Adds the first palette of a palette XML text; nothing when it holds none.
  void add_palette_from_xml(const std::string& text);
  // How often the current page was built (tests).
  int page_builds() const { return _page_builds; }

  // The advice text font: the label's size goes down from 13 while the text takes more than
  // two lines at that width, never below this.
  static constexpr int ADVICE_MIN_FONT_SIZE = 8;

private:
  SaveData& _data() const;
  void _build();
  void _retranslate();
  void _build_page();
  QVBoxLayout* _new_page();
  QVBoxLayout* _add_section(QVBoxLayout* page, const std::string& heading);
  using Getter = std::function<FieldValue()>;
  using Setter = std::function<void(const FieldValue&)>;
  SettingFrame* _add_row(QVBoxLayout* section, const std::string& key, const std::string& label, Getter getter,
                         Setter setter, FieldValue default_value);
  SettingFrame* _add_savedata_row(QVBoxLayout* section, const std::string& key, const std::string& label);
  void _set_advice(const std::string& key, const std::string& text);
  void _show_advice(const std::string& key);
  void _hide_advice(const std::string& key);
  void _fit_advice();
  void _discard(QWidget* widget);

  void _build_formatting_page(QVBoxLayout* page);
  void _show_formatter(bool export_formatter);
  void _build_formatter_part();
  Formatter& _shown_formatter() const;
  void _on_formatter_changed(bool export_formatter);
  void _build_palettes_page(QVBoxLayout* page);
  void _rebuild_palette_list();
  void _build_shortcuts_page(QVBoxLayout* page);
  void _show_category(const std::string& category);
  void _build_theming_page(QVBoxLayout* page);
  void _build_tab_bar_page(QVBoxLayout* page);
  void _build_other_page(QVBoxLayout* page);
  void _update_scroll_margin();

  HandlerGUI& _gui;
  std::string _focused_tab;
  std::map<std::string, std::string> _advice_texts;
  std::string _advice_key;
  std::map<std::string, QPointer<SettingFrame>> _rows;
  QButtonGroup* _tabs_group = nullptr;
  std::map<std::string, QAbstractButton*> _tab_buttons;
  QVBoxLayout* _tabs_column = nullptr;
  QScrollArea* _scroll = nullptr;
  QPointer<QWidget> _page;
  QLabel* _advice = nullptr;
  QWidget* _advice_panel = nullptr;
  QPushButton* _language = nullptr;
  QPushButton* _close = nullptr;
  // Formatting page.
  QPointer<QAbstractButton> _formatter_buttons[2];
  QPointer<QWidget> _formatter_holder;
  QPointer<QWidget> _formatter_part;
  QPointer<QPushButton> _reset_all;
  bool _showing_export = false;
  // Palettes page.
  QPointer<QWidget> _palette_holder;
  QPointer<QWidget> _palette_list;
  QPointer<QPushButton> _new_palette;
  QPointer<QPushButton> _new_palette_xml;
  // Shortcuts page.
  std::map<std::string, QPointer<QAbstractButton>> _category_buttons;
  QPointer<QWidget> _shortcut_holder;
  QPointer<QWidget> _shortcut_list;
  int _page_builds = 0;
  ConnectionSet _connections;
};

}  // namespace skivra
