/*
 * Turns internal identifiers into wording for the user by searching small constant tables, with
 * the English sentences and labels passed to tr at the time of the call. An action name that its
 * table lacks falls through to the path command lookup, and the alert and dialog titles build on
 * the extension lookup. Names of actions, path commands and extensions that match nothing come
 * back as given, so a gap shows up as a raw name. No state is kept between calls.
 */
#include "editor/translation_utils.h"

#include <utility>

#include "base/translator.h"
#include "editor/shortcut_utils.h"

namespace skivra {

namespace {

// Changes only a to z, whatever the C locale; other bytes, those of UTF-8 sequences included, pass
// through.
std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// The views point at string literals, so an entry owns nothing and the table can be constexpr.
struct Description {
  std::string_view action;
  std::string_view text;
  std::string_view button;  // empty: the same as text
};

// Marked for extraction into the catalogues; translated when used.
constexpr Description DESCRIPTIONS[] = {
    {"import", "Import", ""},
    {"export", "Export", ""},
    {"save", "Save SVG", ""},
    {"save_as", "Save SVG as", ""},
    {"close_tab", "Close tab", ""},
    {"close_all_other_tabs", "Close all other tabs", ""},
    {"close_tabs_to_left", "Close tabs to the left", ""},
    {"close_tabs_to_right", "Close tabs to the right", ""},
    {"close_empty_tabs", "Close empty tabs", ""},
    {"close_saved_tabs", "Close saved tabs", ""},
    {"new_tab", "Create a new tab", "Create tab"},
    {"select_next_tab", "Select the next tab", ""},
    {"select_previous_tab", "Select the previous tab", ""},
    {"optimize", "Optimize SVG", "Optimize"},
    {"copy_svg_text", "Copy the SVG text", "Copy all text"},
    {"reset_svg", "Reset SVG", ""},
    {"open_externally", "Open SVG externally", "Open externally"},
    {"open_in_folder", "Show SVG in File Manager", "Show in File Manager"},
    {"ui_undo", "Undo", ""},
    {"ui_redo", "Redo", ""},
    {"ui_copy", "Copy", ""},
    {"ui_paste", "Paste", ""},
    {"ui_cut", "Cut", ""},
    {"select_all", "Select all", ""},
    {"duplicate", "Duplicate the selection", "Duplicate"},
    {"move_up", "Move the selection up", "Move up"},
    {"move_down", "Move the selection down", "Move down"},
    {"delete", "Delete the selection", "Delete"},
    {"find", "Find", ""},
    {"zoom_in", "Zoom in", ""},
    {"zoom_out", "Zoom out", ""},
    {"zoom_reset", "Zoom reset", ""},
    {"toggle_fullscreen", "Toggle fullscreen", ""},
    {"debug", "View debug information", ""},
    {"view_show_grid", "Show grid", ""},
    {"view_show_handles", "Show handles", ""},
    {"view_rasterized_svg", "Show rasterized SVG", ""},
    {"load_reference", "Load reference image", ""},
    {"view_show_reference", "Show reference image", ""},
    {"view_overlay_reference", "Overlay reference image", ""},
    {"toggle_snap", "Toggle snapping", ""},
    {"quit", "Quit the application", ""},
    {"open_settings", "Open Settings menu", "Settings"},
    {"about_info", "Open About menu", "About\u2026"},
    {"about_donate", "Open Donate menu", "Donate\u2026"},
    {"about_repo", "Open Skivra repository", "Skivra repository"},
    {"about_website", "Open Skivra website", "Skivra website"},
    {"check_updates", "Check for updates", ""},
};

// Keyed by upper case only: the lookup folds the letter first and adds the relativity as a
// separate text.
constexpr std::pair<char, std::string_view> PATH_COMMAND_NAMES[] = {
    {'M', "Move to"},
    {'L', "Line to"},
    {'H', "Horizontal Line to"},
    {'V', "Vertical Line to"},
    {'Z', "Close Path"},
    {'A', "Elliptical Arc to"},
    {'Q', "Quadratic Bezier to"},
    {'T', "Shorthand Quadratic Bezier to"},
    {'C', "Cubic Bezier to"},
    {'S', "Shorthand Cubic Bezier to"},
};

}  // namespace

std::string TranslationUtils::get_locale_string(std::string_view locale) {
  // Only the first underscore separates. The part before it keeps its case, while a locale without
  // one is upper-cased whole.
  auto sep = locale.find('_');
  if (sep == std::string_view::npos) return upper_ascii(locale);
  return std::string(locale.substr(0, sep)) + "-" + upper_ascii(locale.substr(sep + 1));
}

std::string TranslationUtils::get_locale_display(std::string_view locale) {
  std::string name;
  // These two names are fixed here and stay in English whatever the interface language, since they
  // do not pass through tr.
  if (locale == "pt_BR") {
    name = "Brazilian Portuguese";
  } else if (locale == "zh_CN") {
    name = "Simplified Chinese";
  } else {
    name = Translator::get_locale_name(std::string(locale));
  }
  return name + " (" + get_locale_string(locale) + ")";
}

std::string TranslationUtils::get_action_description(std::string_view action, bool for_button) {
  for (const auto& d : DESCRIPTIONS) {
    if (d.action != action) continue;
    // An empty button text falls back to the long one: "new_tab" gives "Create tab" for a button
    // and "Create a new tab" elsewhere, while "import" gives "Import" for both.
    return tr(for_button && !d.button.empty() ? d.button : d.text);
  }
  char letter = ShortcutUtils::get_path_command_letter(action);
  // The view covers the one local char and need only last for this call, which returns a string of
  // its own. for_button has no effect here, and the relativity is always included.
  if (letter != '\0') return get_path_command_description(std::string_view(&letter, 1));
  return std::string(action);
}

std::string TranslationUtils::get_path_command_description(std::string_view letter, bool omit_relativity) {
  // Exactly one byte can be a command; the empty string and longer texts go back as they are.
  if (letter.size() != 1) return std::string(letter);
  char c = letter[0];
  // The case of the letter carries the relativity, so it is noted before folding: 'm' (109)
  // becomes 'M' (77), finds "Move to" and gets "Relative" appended.
  bool lower = c >= 'a' && c <= 'z';
  char upper = lower ? static_cast<char>(c - 32) : c;
  for (const auto& [l, name] : PATH_COMMAND_NAMES) {
    if (l != upper) continue;
    std::string out = tr(name);
    if (!omit_relativity) out += " (" + tr(lower ? "Relative" : "Absolute") + ")";
    return out;
  }
  return std::string(letter);
}

std::string TranslationUtils::get_layout_part_name(Utils::LayoutPart part) {
  switch (part) {
    case Utils::LayoutPart::CODE_EDITOR: return tr("Code editor");
    case Utils::LayoutPart::INSPECTOR: return tr("Inspector");
    case Utils::LayoutPart::VIEWPORT: return tr("Viewport");
    // Any other layout part yields an empty string, not an error.
    default: return "";
  }
}

// The match is exact, so "png" gives "PNG" but ".png" comes back unchanged. The names are not
// translated.
std::string TranslationUtils::get_extension_readable_name(std::string_view extension) {
  static constexpr std::pair<std::string_view, std::string_view> names[] = {
      {"svg", "SVG"}, {"png", "PNG"}, {"webp", "WebP"}, {"jpeg", "JPEG"}, {"jpg", "JPG"}, {"xml", "XML"},
  };
  for (const auto& [ext, name] : names)
    if (ext == extension) return std::string(name);
  return std::string(extension);
}

std::string TranslationUtils::get_extension_alert_text(const std::vector<std::string>& extensions) {
  std::string list;
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) list += ", ";
    list += get_extension_readable_name(extensions[i]);
  }
  // The placeholder is filled after tr, because the catalogue lookup needs the constant English
  // sentence. For "png" and "jpg" the list is "PNG, JPG".
  return fill_placeholder(tr("Only {extension_list} files are supported for this operation."), "extension_list", list);
}

std::string TranslationUtils::get_file_dialog_select_mode_title_text(bool multi_select,
                                                                     const std::vector<std::string>& extensions) {
  // With multi_select the extensions are not looked at; the title names SVG in any case.
  if (multi_select) return fill_placeholder(tr("Select {format} files"), "format", "SVG");
  if (extensions.size() > 1) return tr("Select an image");
  // At most one extension is left here. The check for an empty list keeps front() from being
  // called on an empty vector, which is undefined.
  std::string format = extensions.empty() ? std::string() : get_extension_readable_name(extensions.front());
  return fill_placeholder(tr("Select an {format} file"), "format", format);
}

std::string TranslationUtils::get_file_dialog_save_mode_title_text(std::string_view extension) {
  return fill_placeholder(tr("Save the {format} file"), "format", get_extension_readable_name(extension));
}

std::vector<std::string> TranslationUtils::get_translation_credits(const std::string& locale) {
  std::vector<std::string> names;
  // Reads the message of the locale passed in, which need not be the one the interface uses.
  std::string message = Translator::get_message(locale, "translation-credits");
  std::size_t pos = 0;
  // For "A, B" (size 4) the first pass takes "A" and moves pos to 2, the second takes " B" and
  // moves pos to 5, which ends the loop. An empty message gets one pass that adds nothing.
  while (pos <= message.size()) {
    std::size_t comma = message.find(',', pos);
    // Without this, comma + 1 below would wrap npos around to 0 and the loop would start over
    // forever.
    if (comma == std::string::npos) comma = message.size();
    std::string_view part(message.data() + pos, comma - pos);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t' || part.front() == '\n')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\n')) part.remove_suffix(1);
    // Copies the part into a string, as the view points into message, which is gone after the
    // return.
    if (!part.empty()) names.emplace_back(part);
    pos = comma + 1;
  }
  return names;
}

}  // namespace skivra
