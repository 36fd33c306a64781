// The pages of the settings window.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/widgets/qt_text.h"
#include "base/platform.h"
#include "base/translator.h"
#include "editor/palette.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/translation_utils.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "menus/palette_config.h"
#include "menus/presented_shortcut.h"
#include "menus/profile_frame.h"
#include "menus/setting_frame.h"
#include "menus/setting_shortcut.h"
#include "menus/settings_menu.h"
#include "menus/ui_scale_list.h"
#include "model/formatter.h"
#include "shell/file_utils.h"

#include <QGuiApplication>
#include <QClipboard>

namespace skivra {

namespace {


// Values are widened to 64-bit integers here and in keys_of() alike. A dropdown looks up the text
// of a value by its FieldValue, so both must hold the same type for a key to match.
std::map<FieldValue, std::string> to_map(const Formatter::ValueTextMap& m) {
  std::map<FieldValue, std::string> out;
  for (const auto& [v, text] : m) out[static_cast<std::int64_t>(v)] = text;
  return out;
}

std::vector<FieldValue> keys_of(const Formatter::ValueTextMap& m) {
  std::vector<FieldValue> out;
  for (const auto& [v, text] : m) out.emplace_back(static_cast<std::int64_t>(v));
  return out;
}

// A toggle button of a group that acts on press.
QPushButton* make_toggle(const std::string& text, QButtonGroup* group) {
  auto* button = new QPushButton(to_qstring(text));
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  group->addButton(button);
  return button;
}

QPushButton* make_translucent_button(const std::string& text, const char* icon) {
  auto* button = new QPushButton(InterfaceIcons::get(icon), to_qstring(text));
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  set_theme_variation(button, "TranslucentButton");
  return button;
}

// Gives an empty text on the web and when there is no clipboard, so callers can pass the result to
// the palette parser without a test of their own.
std::string clipboard_text() {
  if (Platform::is_web()) return "";
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text().toStdString() : std::string();
}

// A section is a range of setting numbers. This relies on the settings of a section being numbered
// without gaps and on settings_table() being indexed by the same numbers; a setting added between
// first and last appears in that section by itself.
struct SectionSpec {
  const char* heading;
  int first, last;  // settings of the formatter, inclusive
};
constexpr SectionSpec FORMATTER_SECTIONS[] = {
    {"XML", Formatter::XML_KEEP_COMMENTS, Formatter::XML_INDENTATION_SPACES},
    {"Numbers", Formatter::NUMBER_REMOVE_LEADING_ZERO, Formatter::NUMBER_USE_EXPONENT_IF_SHORTER},
    {"Colors", Formatter::COLOR_USE_NAMED_COLORS, Formatter::COLOR_CAPITAL_HEX},
    {"Pathdata", Formatter::PATHDATA_COMPRESS_NUMBERS, Formatter::PATHDATA_REMOVE_CONSECUTIVE_COMMANDS},
    {"Transform lists", Formatter::TRANSFORM_LIST_COMPRESS_NUMBERS, Formatter::TRANSFORM_LIST_REMOVE_UNNECESSARY_PARAMS},
};

// Whether an option has no effect with the formatter's other options as they are.
bool is_dimmed(const Formatter& f, int setting) {
  switch (setting) {
    case Formatter::XML_INDENTATION_USE_SPACES: return !f.xml_pretty_formatting();
    case Formatter::XML_INDENTATION_SPACES: return !f.xml_pretty_formatting() || !f.xml_indentation_use_spaces();
    case Formatter::COLOR_CAPITAL_HEX: return f.color_primary_syntax() == Formatter::PrimaryColorSyntax::RGB;
    default: return false;
  }
}

}  // namespace

// Formatting.

void SettingsMenu::_build_formatting_page(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  // The group belongs to the page and is freed with it, so each build of the page starts with a
  // new one.
  auto* group = new QButtonGroup(_page);
  group->setExclusive(true);
  row->addStretch(1);
  for (int i = 0; i < 2; ++i) {
    QPushButton* button = make_toggle(skivra::tr(i == 0 ? "Editor formatter" : "Export formatter"), group);
    button->setObjectName(i == 0 ? "editor_formatter_button" : "export_formatter_button");
    _formatter_buttons[i] = button;
    row->addWidget(button);
    connect(button, &QPushButton::pressed, this, [this, i] { _show_formatter(i == 1); });
  }
  row->addStretch(1);
  page->addLayout(row);
  _formatter_holder = new QWidget;
  auto* holder = new QVBoxLayout(_formatter_holder);
  holder->setContentsMargins(0, 0, 0, 0);
  page->addWidget(_formatter_holder);
  // The former page lives until its deferred deletion, so this pointer may still lead to its part.
  // Clearing it keeps _build_formatter_part() from trying to take that part out of the new holder.
  _formatter_part = nullptr;
  _showing_export = true;  // so the first selection builds
  // The page opens on the editor formatter each time it is built, also after a language change,
  // whichever formatter was shown before.
  _show_formatter(false);
}

QAbstractButton* SettingsMenu::formatter_button(bool export_formatter) const {
  return _formatter_buttons[export_formatter ? 1 : 0];
}

Formatter& SettingsMenu::_shown_formatter() const {
  return _showing_export ? _data().export_formatter() : _data().editor_formatter();
}

// The check mark is set even when nothing else changes. The rows are rebuilt when the other
// formatter is asked for or when no part exists yet.
void SettingsMenu::_show_formatter(bool export_formatter) {
  if (_formatter_buttons[export_formatter ? 1 : 0]) _formatter_buttons[export_formatter ? 1 : 0]->setChecked(true);
  if (_formatter_part && export_formatter == _showing_export) return;
  _showing_export = export_formatter;
  _build_formatter_part();
}

void SettingsMenu::_on_formatter_changed(bool export_formatter) {
  // Changes of the formatter that is not shown need no work, as its rows are built from current
  // values when it is selected. The tab must be tested as well, because the holder of a page just
  // left is not null until the frame ends.
  if (_focused_tab != "formatting" || export_formatter != _showing_export || !_formatter_holder) return;
  // The position is read before the rebuild, since replacing the rows can change the range of the
  // scroll bar.
  const int scroll = _scroll->verticalScrollBar()->value();
  _build_formatter_part();
  _scroll->verticalScrollBar()->setValue(scroll);
}

void SettingsMenu::_build_formatter_part() {
  if (!_formatter_holder) return;
  if (_formatter_part) {
    _formatter_holder->layout()->removeWidget(_formatter_part);
    _discard(_formatter_part);
  }
  // The rows registered so far belong to the part being replaced. Clearing the map first keeps
  // row() and rows() from returning frames that wait for deletion.
  _rows.clear();
  // The handlers below capture this formatter, not the flag that selects it. A row of a part
  // already replaced therefore still writes to the formatter it was built for.
  Formatter* f = &_shown_formatter();
  auto* part = new QWidget;
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ui_round(2));

  _reset_all = new QPushButton(InterfaceIcons::get("Reload"), to_qstring(skivra::tr("Reset all to default")));
  _reset_all->setObjectName("reset_all_button");
  _reset_all->setFocusPolicy(Qt::NoFocus);
  // Read once per build: the button becomes usable after a first change because that change
  // rebuilds the whole part.
  const bool all_default = f->is_everything_default();
  _reset_all->setEnabled(!all_default);
  _reset_all->setCursor(all_default ? Qt::ArrowCursor : Qt::PointingHandCursor);
  connect(_reset_all, &QPushButton::clicked, this, [f] { f->reset_to_default(); });
  auto* reset_row = new QHBoxLayout;
  reset_row->addStretch(1);
  reset_row->addWidget(_reset_all);
  reset_row->addStretch(1);
  layout->addLayout(reset_row);

  // The preset frame is made by hand instead of through _add_row(), so row("preset") finds nothing
  // and no hover advice is tied to it. Its values and texts come from the same map, which gives
  // every offered value a text.
  auto* preset = new ProfileFrame;
  preset->setObjectName("preset");
  preset->set_text(skivra::tr("Preset"));
  preset->getter = [f] { return f->get_by_name("preset"); };
  preset->setter = [f](const FieldValue& v) { f->set_by_name("preset", v); };
  preset->setup_dropdown(keys_of(Formatter::get_preset_value_text_map()), to_map(Formatter::get_preset_value_text_map()));
  layout->addWidget(preset);

  for (const auto& section_spec : FORMATTER_SECTIONS) {
    // "XML" is kept as it is in every language; the other headings go through the translator.
    const std::string heading = std::string(section_spec.heading) == "XML" ? "XML" : skivra::tr(section_spec.heading);
    QVBoxLayout* section = _add_section(layout, heading);
    // The upper bound is inclusive, matching how the sections are written down. The loop index is
    // both the place in the settings table and the number is_dimmed() tests.
    for (int i = section_spec.first; i <= section_spec.last; ++i) {
      const auto& spec = Formatter::settings_table()[i];
      const std::string key = spec.name;
      SettingFrame* frame = _add_row(
          section, key, skivra::tr(spec.label), [f, key] { return f->get_by_name(key); },
          [f, key](const FieldValue& v) { f->set_by_name(key, v); }, f->get_setting_default(key));
      frame->set_dim_text(is_dimmed(*f, i));
      // The kind of the setting decides the editor. Enum rows take their choices from the
      // formatter by key, while integer rows offer five common values and pass the indentation
      // limits along.
      switch (spec.kind) {
        case Formatter::FieldKind::BOOL: frame->setup_checkbox(); break;
        case Formatter::FieldKind::ENUM: {
          const auto map = Formatter::get_enum_value_text_map(key);
          frame->setup_dropdown(keys_of(map), to_map(map));
          break;
        }
        case Formatter::FieldKind::INT:
          frame->setup_number_dropdown({2, 3, 4, 6, 8}, true, false, Formatter::INDENTS_MIN, Formatter::INDENTS_MAX);
          break;
      }
    }
  }
  // The part joins the holder when all its rows exist, so the holder's layout takes it in
  // complete.
  _formatter_part = part;
  _formatter_holder->layout()->addWidget(part);
}

// Palettes.

void SettingsMenu::_build_palettes_page(QVBoxLayout* page) {
  _palette_holder = new QWidget;
  auto* holder = new QVBoxLayout(_palette_holder);
  holder->setContentsMargins(0, 0, 0, 0);
  page->addWidget(_palette_holder);
  // As on the formatting page, the pointer may still lead to the list of the former page, which
  // has no place in the new holder.
  _palette_list = nullptr;
  _rebuild_palette_list();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  _new_palette = make_translucent_button(skivra::tr("New palette"), "Plus");
  _new_palette->setObjectName("new_palette_button");
  _new_palette_xml = make_translucent_button(skivra::tr("New palette from XML"), "Import");
  _new_palette_xml->setObjectName("new_palette_from_xml_button");
  buttons->addWidget(_new_palette);
  buttons->addWidget(_new_palette_xml);
  buttons->addStretch(1);
  page->addLayout(buttons);
  connect(_new_palette, &QPushButton::clicked, this, [this] {
    // The window listens to no signal of the record about palettes, so each place here that adds
    // one must rebuild the list itself.
    _data().add_palette(std::make_shared<Palette>());
    _rebuild_palette_list();
  });
  connect(_new_palette_xml, &QPushButton::clicked, this, [this] { show_palette_xml_popup(); });
}

// Builds every palette row anew from the record instead of patching the list. The holder keeps the
// list's place above the buttons, which are not touched by a rebuild.
void SettingsMenu::_rebuild_palette_list() {
  if (!_palette_holder) return;
  if (_palette_list) {
    _palette_holder->layout()->removeWidget(_palette_list);
    _discard(_palette_list);
  }
  auto* list = new QWidget;
  list->setObjectName("palette_list");
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ui_round(4));
  for (const auto& palette : _data().get_palettes()) {
    auto* row = new PaletteConfig(_gui);
    layout->addWidget(row);
    // The palette is assigned before the signal is connected, so an announcement made during the
    // assignment cannot start another rebuild in the middle of this loop.
    row->assign_palette(palette);
    // The row announcing this may be deep in its own handler: the list goes at the frame's end.
    connect(row, &PaletteConfig::layout_changed, this, [this] { _rebuild_palette_list(); });
  }
  _palette_list = list;
  _palette_holder->layout()->addWidget(list);
}

void SettingsMenu::add_palette_from_xml(const std::string& text) {
  // A text with three palettes adds the first and drops the other two. A text that yields none
  // returns before the record or the list is touched.
  auto palettes = Palette::text_to_palettes(text);
  if (palettes.empty()) return;
  _data().add_palette(palettes.front());
  _rebuild_palette_list();
}

void SettingsMenu::show_palette_xml_popup() {
  // The import dialog may answer after the settings window is gone. The actions therefore hold a
  // guarded pointer and test it when they run, and the inner callback takes its own copy because
  // it can outlive the popup's entry.
  QPointer<SettingsMenu> self(this);
  std::vector<QAbstractButton*> entries;
  entries.push_back(ContextPopup::create_button(
      skivra::tr("Import XML"),
      [self] {
        FileUtils::open_xml_import_dialog([self](const std::string& text) {
          if (self) self->add_palette_from_xml(text);
        });
      },
      false, InterfaceIcons::get("Import")));
  // The clipboard is examined once, when the popup opens, to decide the state of the paste entry.
  // The action reads it again, so what is pasted is the content at that moment; if it no longer
  // holds a palette, nothing is added.
  const bool pastable = Palette::is_valid_palette(clipboard_text());
  entries.push_back(ContextPopup::create_button(
      skivra::tr("Paste XML"),
      [self] {
        if (self) self->add_palette_from_xml(clipboard_text());
      },
      !pastable, InterfaceIcons::get("Paste")));
  auto* popup = new ContextPopup;
  popup->setObjectName("palette_xml_popup");
  popup->setup(entries, true);
  QWidget* window = _gui.window();
  _gui.popup_under_rect_center(popup, QRectF(_new_palette_xml->mapTo(window, QPoint(0, 0)), _new_palette_xml->size()));
}

// Shortcuts.

void SettingsMenu::_build_shortcuts_page(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  auto* group = new QButtonGroup(_page);
  group->setExclusive(true);
  // The old buttons are still alive at this point. Emptying the map keeps category_button() from
  // returning one of them for a category that gets no new button.
  _category_buttons.clear();
  static const std::map<std::string, const char*> labels{
      {"file", "File"}, {"edit", "Edit"}, {"view", "View"}, {"tool", "Tool"}, {"help", "Help"}};
  row->addStretch(1);
  for (const std::string& category : ShortcutUtils::get_categories()) {
    // The map must have a label for every category, as at() throws for one it does not know. It
    // holds the untranslated words, so keeping it static does not freeze the language.
    QPushButton* button = make_toggle(skivra::tr(labels.at(category)), group);
    button->setObjectName(to_qstring("category_" + category));
    _category_buttons[category] = button;
    row->addWidget(button);
    connect(button, &QPushButton::pressed, this, [this, category] { _show_category(category); });
  }
  row->addStretch(1);
  page->addLayout(row);
  _shortcut_holder = new QWidget;
  auto* holder = new QVBoxLayout(_shortcut_holder);
  holder->setContentsMargins(0, 0, 0, 0);
  page->addWidget(_shortcut_holder);
  _shortcut_list = nullptr;
  // The first category is shown on every build of the page. This needs at least one category,
  // since front() of an empty list is undefined.
  _show_category(ShortcutUtils::get_categories().front());
}

QAbstractButton* SettingsMenu::category_button(const std::string& category) const {
  auto it = _category_buttons.find(category);
  return it == _category_buttons.end() ? nullptr : it->second.data();
}

// Unlike _show_formatter(), this has no early return: pressing the category already shown discards
// its rows and builds them again. That also replaces a row in which a key capture is running.
void SettingsMenu::_show_category(const std::string& category) {
  if (auto* button = category_button(category)) button->setChecked(true);
  if (!_shortcut_holder) return;
  if (_shortcut_list) {
    _shortcut_holder->layout()->removeWidget(_shortcut_list);
    _discard(_shortcut_list);
  }
  auto* list = new QWidget;
  list->setObjectName(to_qstring("shortcuts_" + category));
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ui_round(2));
  for (const std::string& action : ShortcutUtils::get_actions(category)) {
    const std::string label = TranslationUtils::get_action_description(action);
    // Actions that can be rebound get the row with capture slots, the others a row that presents
    // their shortcut. Neither kind is registered in the row map, so row() and rows() find nothing
    // on this page.
    if (ShortcutUtils::is_action_modifiable(action)) {
      auto* r = new SettingShortcut(_gui.configs());
      layout->addWidget(r);
      r->label()->setText(to_qstring(label));
      r->setup(action);
    } else {
      auto* r = new PresentedShortcut(_gui.configs());
      layout->addWidget(r);
      r->label()->setText(to_qstring(label));
      r->setup(action);
    }
  }
  _shortcut_list = list;
  _shortcut_holder->layout()->addWidget(list);
}

// Theming.

void SettingsMenu::_build_theming_page(QVBoxLayout* page) {
  // The key is the name of the setting in the record, the label is translated at each build, and
  // alpha is handed to the colour editor of the row.
  struct Row {
    const char* key;
    const char* label;
    bool alpha;
  };
  struct Section {
    const char* heading;
    std::vector<Row> rows;
  };
  // Static because the table never changes; it keeps the source texts, and the loop below
  // translates them, so a language change still reaches every heading and label. Keys must match
  // the record's names exactly, as nothing here checks them.
  static const std::vector<Section> sections{
      {"SVG Text colors",
       {{"highlighting_symbol_color", "Symbol color", true},
        {"highlighting_element_color", "Element color", true},
        {"highlighting_attribute_color", "Attribute color", true},
        {"highlighting_string_color", "String color", true},
        {"highlighting_comment_color", "Comment color", true},
        {"highlighting_text_color", "Text color", true},
        {"highlighting_cdata_color", "CDATA color", true},
        {"highlighting_error_color", "Error color", true}}},
      {"Handle colors",
       {{"handle_inner_color", "Inside color", false},
        {"handle_color", "Normal color", false},
        {"handle_hovered_color", "Hovered color", false},
        {"handle_selected_color", "Selected color", false},
        {"handle_hovered_selected_color", "Hovered selected color", false}}},
      {"Basic colors",
       {{"background_color", "Background color", false},
        {"grid_color", "Grid color", false},
        {"basic_color_valid", "Valid color", true},
        {"basic_color_error", "Error color", true},
        {"basic_color_warning", "Warning color", true}}},
  };
  for (const auto& s : sections) {
    QVBoxLayout* section = _add_section(page, skivra::tr(s.heading));
    // Each row reads its colour from the record and writes it back at once. No advice is set here,
    // and the advice panel is hidden on this tab.
    for (const auto& r : s.rows) _add_savedata_row(section, r.key, skivra::tr(r.label))->setup_color(r.alpha);
  }
}

// Tab bar.

void SettingsMenu::_build_tab_bar_page(QVBoxLayout* page) {
  QVBoxLayout* section = _add_section(page, skivra::tr("Input"));
  _add_savedata_row(section, "tab_mmb_close", skivra::tr("Close tabs with middle mouse button"))->setup_checkbox();
  // The advice is filed under the same key as the row, which is how hovering finds it. Setting it
  // again on each build overwrites the text of the former language.
  _set_advice("tab_mmb_close", skivra::tr("If turned on, clicking on a tab with the middle mouse button closes the tab. If "
                                  "turned off, it focuses the tab instead."));
}

// Other.

void SettingsMenu::_build_other_page(QVBoxLayout* page) {
  QVBoxLayout* input = _add_section(page, skivra::tr("Input"));
  _add_savedata_row(input, "invert_zoom", skivra::tr("Invert zoom direction"))->setup_checkbox();
  _set_advice("invert_zoom", skivra::tr("Swaps the scroll directions for zooming in and zooming out."));
  // Both this frame and the one for the file dialog are kept in variables, because the end of the
  // function may lock them to a fixed state.
  SettingFrame* wrap = _add_savedata_row(input, "wraparound_panning", skivra::tr("Wrap-around panning"));
  wrap->setup_checkbox();
  _set_advice("wraparound_panning",
              skivra::tr("Warps the cursor to the opposite side whenever it reaches a viewport boundary while panning."));
  _add_savedata_row(input, "use_ctrl_for_zoom", skivra::tr("Use CTRL for zooming"))->setup_checkbox();
  _set_advice("use_ctrl_for_zoom", skivra::tr("If turned on, scrolling pans the view. To zoom, hold CTRL while scrolling."));

  QVBoxLayout* misc = _add_section(page, skivra::tr("Miscellaneous"));
  SettingFrame* native = _add_savedata_row(misc, "use_native_file_dialog", skivra::tr("Use native file dialog"));
  native->setup_checkbox();
  _set_advice("use_native_file_dialog", skivra::tr("If turned on, uses your operating system's native file dialog. If turned "
                                           "off, uses Skivra's built-in file dialog."));
  _add_savedata_row(misc, "use_filename_for_window_title", skivra::tr("Sync window title to file name"))->setup_checkbox();
  _set_advice("use_filename_for_window_title",
              skivra::tr("If turned off, the window title remains as \"Skivra\" without including the current file."));
  // The list holds the suggested sizes, and the limits come from the record, so the range offered
  // here and the one defined there stay the same.
  _add_savedata_row(misc, "handle_size", skivra::tr("Handle size"))
      ->setup_number_dropdown({0.75, 1, 1.25, 1.5, 1.75, 2, 2.5, 3}, false, false, SaveData::HANDLE_SIZE_MIN,
                              SaveData::HANDLE_SIZE_MAX);
  _set_advice("handle_size", skivra::tr("Changes the visual size and grabbing area of handles."));

  // The smallest and largest scale are worked out from the usable area at this moment. The choices
  // stay as they are until the page is built again.
  const PixelSize usable = _gui.get_usable_rect();
  const auto entries = UiScaleList::build(HandlerGUI::get_min_ui_scale(usable), HandlerGUI::get_max_ui_scale(usable),
                                          _gui.get_auto_ui_scale());
  std::vector<FieldValue> values;
  std::map<FieldValue, std::string> texts;
  // Every approach gets a percentage first, even one the list will not offer. A stored scale that
  // does not fit this screen can then still be shown by its text. A step of 150 hundredths becomes
  // 150 / 100.0 = 1.5 before it is turned into text. The loop relies on the approaches being
  // numbered from 0 without gaps.
  for (int i = 0; i < SaveData::SCALING_APPROACH_COUNT; ++i) {
    const auto step = static_cast<SaveData::ScalingApproach>(i);
    texts[static_cast<std::int64_t>(i)] = UiScaleList::percent_text(UiScaleList::step_hundredths(step) / 100.0);
  }
  // The offered entries bring their own texts, which replace the plain percentages. With entries
  // for steps 0 and 3, the dropdown offers those two while the text map still covers all steps.
  for (const auto& [step, text] : entries) {
    values.emplace_back(static_cast<std::int64_t>(step));
    texts[static_cast<std::int64_t>(step)] = text;
  }
  _add_savedata_row(misc, "ui_scale", skivra::tr("UI scale"))->setup_dropdown(values, texts);
  _set_advice("ui_scale", skivra::tr("Changes the scale factor for the interface."));

  // Forced rows show what the platform allows; the stored settings stay for other platforms.
  const Features f = features();
  // Without pointer warping the row is fixed to off, whatever the record says. On the web this
  // applies together with the branch below, so by the default features both rows are fixed there.
  if (!f.can_warp_pointer) wrap->permanent_disable_checkbox(false);
  // The web is tested first and decides alone: the row is fixed to on there, even if a features
  // source reports no native dialog. Elsewhere a missing dialog fixes it to off, and otherwise the
  // row stays editable.
  if (f.is_web) {
    native->permanent_disable_checkbox(true);
  } else if (!f.has_native_file_dialog) {
    native->permanent_disable_checkbox(false);
  }
}

}  // namespace skivra
