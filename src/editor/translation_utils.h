#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/utils.h"

namespace skivra {

// User-facing names shared by several views: locales, action descriptions, path commands,
// layout parts, file types and file-dialog titles. Texts pass through the translator.
class TranslationUtils {
public:
  // "EN" for en, "pt-BR" for pt_BR.
  static std::string get_locale_string(std::string_view locale);
  // "German (DE)", "Brazilian Portuguese (pt-BR)".
  static std::string get_locale_display(std::string_view locale);
  // The long description, or the short one for buttons; unknown names come back unchanged.
  static std::string get_action_description(std::string_view action, bool for_button = false);
  // "Move to (Relative)" for m; with omit_relativity "Move to". Other texts come back unchanged.
  static std::string get_path_command_description(std::string_view letter, bool omit_relativity = false);
  static std::string get_layout_part_name(Utils::LayoutPart part);
  // "SVG", "WebP", ...; other extensions unchanged.
  static std::string get_extension_readable_name(std::string_view extension);
  static std::string get_extension_alert_text(const std::vector<std::string>& extensions);
  // extensions must not be empty unless multi_select.
  static std::string get_file_dialog_select_mode_title_text(bool multi_select,
                                                            const std::vector<std::string>& extensions);
  static std::string get_file_dialog_save_mode_title_text(std::string_view extension);
  // The translators named by the locale's "translation-credits" message, trimmed, empty
  // parts dropped; empty for English.
  static std::vector<std::string> get_translation_credits(const std::string& locale);
};

}  // namespace skivra
