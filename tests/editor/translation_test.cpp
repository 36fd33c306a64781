/*
 * Checks the built-in English texts first, then what message catalogues change about them, and
 * last how a folder of catalogue files is read. Translator keeps its catalogues and locale in
 * static state, so the fixture resets both around each test. Loading catalogues does not switch
 * the language: texts stay English until set_locale is called, and lookups without a translation
 * fall back to English.
 */
#include "editor/translation_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/log.h"
#include "base/translator.h"
#include "editor/shortcut_utils.h"

namespace skivra {
namespace {

// The path of the fixtures folder comes from the build; the catalogues lie beside its parent
// folder, so the German test reads the real ones.
const std::string TRANSLATIONS = std::string(SKIVRA_FIXTURES) + "/../../translations";

// Every test starts and ends in English without catalogues.
class TranslationTest : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Also run after a test, so that tests outside this fixture in the same process find English
  // again.
  static void reset() {
    Translator::clear_catalogues();
    Translator::set_locale("en");
  }
};

TEST_F(TranslationTest, EnglishIsBuiltIn) {
  EXPECT_EQ(Translator::get_loaded_locales(), (std::vector<std::string>{"en"}));
  EXPECT_EQ(TranslationUtils::get_action_description("new_tab"), "Create a new tab");
  // The second argument asks for the shorter text, as used where space is tight or the context is
  // clear.
  EXPECT_EQ(TranslationUtils::get_action_description("new_tab", true), "Create tab");
  EXPECT_EQ(TranslationUtils::get_action_description("save", true), "Save SVG");
  EXPECT_EQ(TranslationUtils::get_action_description("about_info", true), "About\u2026");
  // An unknown action comes back as its own name. The loop below relies on this: a result equal to
  // the name means that the description is missing.
  EXPECT_EQ(TranslationUtils::get_action_description("ui_cancel"), "ui_cancel");
  EXPECT_EQ(TranslationUtils::get_action_description("move_relative"), "Move to (Relative)");
  EXPECT_EQ(TranslationUtils::get_action_description("shorthand_cubic_bezier_absolute", true),
            "Shorthand Cubic Bezier to (Absolute)");
  // Every catalogue action has a description of its own.
  for (const auto& a : ShortcutUtils::get_all_actions()) EXPECT_NE(TranslationUtils::get_action_description(a), a);
  EXPECT_TRUE(TranslationUtils::get_translation_credits("en").empty());
}

TEST_F(TranslationTest, PathCommandNames) {
  // Upper case means absolute and lower case relative; the flag drops that suffix. Whatever is not
  // a single known letter, the empty string included, comes back unchanged.
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"Q", false, "Quadratic Bezier to (Absolute)"},
      {"Q", true, "Quadratic Bezier to"},
      {"m", false, "Move to (Relative)"},
      {"z", true, "Close Path"},
      {"t", false, "Shorthand Quadratic Bezier to (Relative)"},
      {"X", false, "X"},
      {"", false, ""},
      {"MM", false, "MM"},
  };
  for (auto [letter, omit, text] : cases) EXPECT_EQ(TranslationUtils::get_path_command_description(letter, omit), text);
}

TEST_F(TranslationTest, LocalesAndFileTexts) {
  EXPECT_EQ(TranslationUtils::get_locale_string("en"), "EN");
  // With a region the underscore becomes a hyphen and the case is kept; a bare language is put in
  // upper case.
  EXPECT_EQ(TranslationUtils::get_locale_string("pt_BR"), "pt-BR");
  EXPECT_EQ(TranslationUtils::get_locale_string("zh_CN"), "zh-CN");
  EXPECT_EQ(TranslationUtils::get_locale_display("pt_BR"), "Brazilian Portuguese (pt-BR)");
  EXPECT_EQ(TranslationUtils::get_locale_display("zh_CN"), "Simplified Chinese (zh-CN)");
  EXPECT_EQ(TranslationUtils::get_locale_display("de"), "German (DE)");
  // A language without a known name shows its code in place of the name.
  EXPECT_EQ(TranslationUtils::get_locale_display("xx"), "xx (XX)");

  EXPECT_EQ(TranslationUtils::get_layout_part_name(Utils::LayoutPart::NONE), "");
  EXPECT_EQ(TranslationUtils::get_layout_part_name(Utils::LayoutPart::VIEWPORT), "Viewport");
  EXPECT_EQ(TranslationUtils::get_extension_readable_name("webp"), "WebP");
  // An extension without a readable name is returned as it was given.
  EXPECT_EQ(TranslationUtils::get_extension_readable_name("gif"), "gif");
  EXPECT_EQ(TranslationUtils::get_extension_alert_text({"svg"}), "Only SVG files are supported for this operation.");
  std::vector<std::string> images{"png", "jpg", "jpeg", "webp", "svg"};
  EXPECT_EQ(TranslationUtils::get_extension_alert_text(images),
            "Only PNG, JPG, JPEG, WebP, SVG files are supported for this operation.");
  // Building the message must leave the caller's list as it was.
  EXPECT_EQ(images.front(), "png");
  EXPECT_EQ(TranslationUtils::get_file_dialog_select_mode_title_text(false, {"xml"}), "Select an XML file");
  EXPECT_EQ(TranslationUtils::get_file_dialog_select_mode_title_text(false, images), "Select an image");
  EXPECT_EQ(TranslationUtils::get_file_dialog_select_mode_title_text(true, {"png"}), "Select SVG files");
  EXPECT_EQ(TranslationUtils::get_file_dialog_save_mode_title_text("jpeg"), "Save the JPEG file");
}

TEST_F(TranslationTest, GermanCatalogue) {
  // The result is the number of catalogues loaded; built-in English is not counted.
  EXPECT_EQ(Translator::load_catalogues(TRANSLATIONS), 1);
  EXPECT_EQ(Translator::get_loaded_locales(), (std::vector<std::string>{"en", "de"}));
  EXPECT_EQ(TranslationUtils::get_translation_credits("de"), (std::vector<std::string>{"Skivra contributors"}));

  EXPECT_EQ(TranslationUtils::get_action_description("new_tab"), "Create a new tab");  // still English
  Translator::set_locale("de");
  EXPECT_EQ(TranslationUtils::get_action_description("new_tab"), "Einen neuen Tab erstellen");
  EXPECT_EQ(TranslationUtils::get_action_description("new_tab", true), "Tab erstellen");
  EXPECT_EQ(TranslationUtils::get_path_command_description("q"), "Quadratische Bézierkurve nach (Relativ)");
  // Untranslated or empty messages fall back to English.
  EXPECT_EQ(TranslationUtils::get_action_description("find"), "Find");
  EXPECT_EQ(TranslationUtils::get_action_description("optimize"), "Optimize SVG");
  // The command name and the suffix are translated separately, so a missing name still gets a
  // German suffix.
  EXPECT_EQ(TranslationUtils::get_path_command_description("H"), "Horizontal Line to (Absolut)");
  // Placeholders are filled after translating, also inside the translation.
  EXPECT_EQ(TranslationUtils::get_extension_alert_text({"png", "svg"}),
            "Für diesen Vorgang werden nur PNG, SVG-Dateien unterstützt.");
  EXPECT_EQ(TranslationUtils::get_file_dialog_save_mode_title_text("svg"), "Die SVG-Datei speichern");
  // A regional variant uses its language's catalogue.
  Translator::set_locale("de_AT");
  EXPECT_EQ(tr("Undo"), "Rückgängig");
  // No French catalogue is loaded here, so the text is English and not that of the locale set
  // before.
  Translator::set_locale("fr");
  EXPECT_EQ(tr("Undo"), "Undo");
}

TEST_F(TranslationTest, CatalogueFolderWithBrokenAndOddFiles) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("skivra_po_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The stream is a temporary and closes at the end of the statement, so each file is complete
  // before the folder is loaded.
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  // Credits are split at commas, trimmed, and empty pieces dropped: the four pieces here, one of
  // them blank and one starting with a line break, give Ann, Bob and Cy.
  write("fr.po", "msgid \"translation-credits\"\nmsgstr \" Ann , ,Bob,\\n Cy \"\nmsgid \"Undo\"\nmsgstr \"Annuler\"\n");
  // The quote opened on the second line is never closed, which is why the log must name xx.po:2.
  write("xx.po", "msgid \"Undo\"\nmsgstr \"unterminated\n");
  // English is built in, so this file is passed over and cannot replace its texts.
  write("en.po", "msgid \"Undo\"\nmsgstr \"Not English\"\n");
  write("notes.txt", "msgid \"Undo\"\nmsgstr \"x\"\n");
  {
    LogCapture log;
    // Of the four files only fr.po counts: one is broken, one is English and one has another
    // extension.
    EXPECT_EQ(Translator::load_catalogues(dir.string()), 1);
    EXPECT_TRUE(log.contains("xx.po:2"));
  }
  EXPECT_EQ(Translator::get_loaded_locales(), (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(TranslationUtils::get_translation_credits("fr"), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  EXPECT_EQ(tr("Undo"), "Undo");
  Translator::set_locale("fr");
  EXPECT_EQ(tr("Undo"), "Annuler");
  fs::remove_all(dir);

  // A new capture, as the earlier one ended with its block; the count covers just the message
  // about the missing folder.
  LogCapture log;
  EXPECT_EQ(Translator::load_catalogues((dir / "missing").string()), 0);
  EXPECT_EQ(log.count(), 1);
}

}  // namespace
}  // namespace skivra
