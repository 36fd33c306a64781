/*
 * Drives the settings window through real widgets and stored settings, and checks two helpers, for
 * scale steps and for translation percentages, as plain tables. The window tests change a
 * formatter option, a stored value or a widget, let settle() run a frame with its posted events,
 * and then read the page. A page may be rebuilt in that frame, so rows are looked up again by name
 * and an old row pointer serves only to tell whether a rebuild happened. The translator's
 * catalogues and statistics are shared by the whole process, so the tests that set them put them
 * back through a local object's destructor.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "base/translator.h"
#include "gui/theme/theme.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/dropdown.h"
#include "gui/widgets/number_dropdown.h"
#include "menus/profile_frame.h"
#include "menus/ui_scale_list.h"
#include "settings_fixture.h"

namespace skivra::testing {
namespace {

using SA = SaveData::ScalingApproach;

class SettingsMenuTest : public SettingsMenuEnv {};

TEST_F(SettingsMenuTest, OpensOnTheFirstOfSixSideTabsAndRebuildsOnlyOnAnotherTab) {
  open();
  ASSERT_EQ(SettingsMenu::tab_names().size(), 6u);
  EXPECT_EQ(menu->focused_tab(), "formatting");
  EXPECT_TRUE(menu->side_tab("formatting")->isChecked());
  for (const std::string& name : SettingsMenu::tab_names()) {
    EXPECT_EQ(menu->side_tab(name)->focusPolicy(), Qt::NoFocus) << name;
  }
  EXPECT_TRUE(menu->advice_panel()->isHidden());
  // Counted after opening, so the checks below don't depend on how many builds the opening itself
  // takes.
  const int builds = menu->page_builds();
  // The page is long enough to scroll; pressing the current tab neither rebuilds nor scrolls.
  menu->scroll_area()->verticalScrollBar()->setValue(40);
  // The scroll bar clamps to its range: on a page that fits, the 40 would read back as 0 and the
  // comparison after the press would prove nothing. The assertion below rules that out.
  const int scrolled = menu->scroll_area()->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  tab("formatting");
  EXPECT_EQ(menu->page_builds(), builds);
  EXPECT_EQ(menu->scroll_area()->verticalScrollBar()->value(), scrolled);
  // Another tab builds its page, scrolled to the top, with the advice panel where it has one.
  tab("other");
  EXPECT_EQ(menu->page_builds(), builds + 1);
  EXPECT_EQ(menu->scroll_area()->verticalScrollBar()->value(), 0);
  EXPECT_FALSE(menu->advice_panel()->isHidden());
  tab("tab_bar");
  EXPECT_FALSE(menu->advice_panel()->isHidden());
  tab("theming");
  EXPECT_TRUE(menu->advice_panel()->isHidden());
  // Close discards the window.
  QTest::mouseClick(menu->close_button(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(gui->menu_stack().has_menus());
}

// A preset only moves the defaults that the options are compared with. Stored values stay until
// Reset all writes the new defaults over them, so right after the change some rows differ from
// their default though no option was touched.
TEST_F(SettingsMenuTest, APresetChangesNoOptionAndResetAllFollowsTheNewPreset) {
  open();
  Formatter& f = data().editor_formatter();
  ASSERT_EQ(f.preset(), Formatter::PRETTY);
  ASSERT_TRUE(f.is_everything_default());
  EXPECT_FALSE(menu->reset_all_button()->isEnabled());
  // Taken in the order of settings_table(), so index i means the same option when the values are
  // compared after the preset change.
  const auto before = [&] {
    std::vector<FieldValue> v;
    for (const auto& spec : Formatter::settings_table()) v.push_back(f.get_by_name(spec.name));
    return v;
  }();
  auto* preset = menu->page()->findChild<ProfileFrame*>("preset");
  ASSERT_NE(preset, nullptr);
  preset->dropdown()->set_value(std::int64_t{Formatter::COMPACT});
  settle();
  EXPECT_EQ(f.preset(), Formatter::COMPACT);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(f.get_by_name(Formatter::settings_table()[i].name), before[i]) << Formatter::settings_table()[i].name;
  // The rebuilt rows compare with the compact defaults.
  EXPECT_TRUE(menu->reset_all_button()->isEnabled());
  // Still on from the pretty preset, while the compact default is off, so this row offers a reset.
  // The next row's value equals its compact default and offers none.
  EXPECT_TRUE(menu->row("xml_keep_comments")->is_reset_shown());
  EXPECT_FALSE(menu->row("xml_keep_unrecognized")->is_reset_shown());
  QTest::mouseClick(menu->reset_all_button(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(f.is_everything_default());
  EXPECT_FALSE(f.xml_keep_comments());
  EXPECT_FALSE(menu->reset_all_button()->isEnabled());

  // The export formatter's part; a change of the editor formatter while it shows rebuilds
  // nothing, a change of its own does.
  press(menu->formatter_button(true));
  EXPECT_TRUE(menu->showing_export_formatter());
  // Kept for its address alone: an equal pointer later means the page stood, another one means it
  // was rebuilt. It must not be dereferenced after a rebuild, which may have freed the row.
  SettingFrame* shown = menu->row("xml_keep_comments");
  // The reset above left this option off in the editor formatter, so setting it to 1 is a real
  // change and not a write of the same value.
  f.set(Formatter::XML_KEEP_COMMENTS, 1);
  settle();
  EXPECT_EQ(menu->row("xml_keep_comments"), shown);
  data().export_formatter().set(Formatter::XML_KEEP_COMMENTS, 1);
  settle();
  EXPECT_NE(menu->row("xml_keep_comments"), shown);
  EXPECT_TRUE(menu->row("xml_keep_comments")->checkbox()->isChecked());
}

// The use-spaces row dims without pretty formatting; the count row dims unless both pretty
// formatting and spaces are on. With pretty on and spaces off, for example, only the count row of
// the two is dim.
TEST_F(SettingsMenuTest, DimmingFollowsTheOptionsThatGiveARowItsEffect) {
  open();
  Formatter& f = data().editor_formatter();
  struct Case {
    bool pretty, spaces;
    int syntax;
    bool dim_spaces, dim_count, dim_capital;
  };
  // The cases run on one open window, so each also checks the step from the state before it. Of
  // the syntax values tried, 0 and 1 leave the capital hex row plain and 2 dims it. The last case
  // leaves pretty formatting and spaces off, which the click after the loop relies on.
  for (const Case& c : {Case{true, true, 0, false, false, false}, Case{true, false, 1, false, true, false},
                        Case{false, true, 2, true, true, true}, Case{false, false, 0, true, true, false}}) {
    f.set(Formatter::XML_PRETTY_FORMATTING, c.pretty);
    f.set(Formatter::XML_INDENTATION_USE_SPACES, c.spaces);
    f.set(Formatter::COLOR_PRIMARY_SYNTAX, c.syntax);
    settle();
    EXPECT_EQ(menu->row("xml_indentation_use_spaces")->dim_text(), c.dim_spaces);
    EXPECT_EQ(menu->row("xml_indentation_spaces")->dim_text(), c.dim_count);
    EXPECT_EQ(menu->row("color_capital_hex")->dim_text(), c.dim_capital);
    // Dimmed rows stay editable.
    EXPECT_TRUE(menu->row("xml_indentation_spaces")->number_dropdown()->isEnabled());
  }
  // Turning pretty formatting on through its row undims the spaces row at once.
  QTest::mouseClick(menu->row("xml_pretty_formatting")->checkbox(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(menu->row("xml_indentation_use_spaces")->dim_text());
  // Spaces are still off from the last case, so the count row stays dim although pretty formatting
  // is on again.
  EXPECT_TRUE(menu->row("xml_indentation_spaces")->dim_text());
}

TEST_F(SettingsMenuTest, AdviceShowsForRowsThatHaveItAndFitsTwoLines) {
  open();
  tab("other");
  SettingFrame* size = menu->row("handle_size");
  // Enter and leave events are sent straight to the rows, so the result doesn't depend on where
  // the real pointer is. Delivery is immediate, and the label can be read without a frame in
  // between.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(size, &enter);
  EXPECT_EQ(menu->advice_label()->text(), "Changes the visual size and grabbing area of handles.");
  QEvent leave(QEvent::Leave);
  // A leave may arrive from a row whose advice isn't the one showing, and it must not clear
  // another row's text. Only the leave of the handle size row itself empties the label.
  QCoreApplication::sendEvent(menu->row("invert_zoom"), &leave);
  EXPECT_FALSE(menu->advice_label()->text().isEmpty());  // not that row's advice
  QCoreApplication::sendEvent(size, &leave);
  EXPECT_TRUE(menu->advice_label()->text().isEmpty());
  // A narrow label shrinks the font to its floor and stops there.
  menu->advice_label()->setFixedWidth(1);
  QCoreApplication::sendEvent(menu->row("use_native_file_dialog"), &enter);
  // No text fits a width of 1, so the shrinking has to end at the minimum size and not at zero or
  // below.
  EXPECT_EQ(menu->advice_label()->font(), ThemeUtils::font(ThemeFont::REGULAR, SettingsMenu::ADVICE_MIN_FONT_SIZE));
  // A wide one keeps the label size for a short text.
  menu->advice_label()->setFixedWidth(2000);
  QCoreApplication::sendEvent(size, &enter);
  EXPECT_EQ(menu->advice_label()->font(), ThemeUtils::font(ThemeFont::REGULAR, 13));
}

TEST(UiScaleListTest, OffersTheStepsWithinTheScreensFactorsInWholeHundredths) {
  struct Case {
    double min, max;
    std::vector<std::string> texts;
  };
  for (const Case& c : {
           Case{0.75, 1.16, {"Auto (100%)", "75%", "100%", "Max (116%)"}},
           Case{0.75, 2.05, {"Auto (100%)", "75%", "100%", "125%", "150%", "175%", "200%", "Max (205%)"}},
           Case{0.75, 2.07, {"Auto (100%)", "75%", "100%", "125%", "150%", "175%", "200%", "Max (207%)"}},
           Case{1.0, 2.32, {"Auto (100%)", "100%", "125%", "150%", "175%", "200%", "Max (232%)"}},
           // A factor a hair under a step still offers it.
           Case{0.75, 1.7499999999999998, {"Auto (100%)", "75%", "100%", "125%", "150%", "175%", "Max (175%)"}},
       }) {
    std::vector<std::string> texts;
    for (const auto& [step, text] : UiScaleList::build(c.min, c.max, 1.0)) texts.push_back(text);
    EXPECT_EQ(texts, c.texts) << c.max;
  }
  // The third argument gives the percentage shown for Auto: 1.25 becomes 125%. Up to 4.0 the list
  // holds nine steps, which with Auto and Max makes 11 entries.
  const auto list = UiScaleList::build(0.75, 4.0, 1.25);
  EXPECT_EQ(list.front().first, SA::AUTO);
  EXPECT_EQ(list.front().second, "Auto (125%)");
  EXPECT_EQ(list.back().first, SA::MAX);
  EXPECT_EQ(list.size(), 11u);
}

TEST_F(SettingsMenuTest, AStoredScaleTheScreenNoLongerOffersIsShownButNotListed) {
  open();
  // Stored before the tab is pressed, so the dropdown meets the value while its page is being
  // built and not as a later change.
  data().set(SaveData::UI_SCALE, static_cast<std::int64_t>(SA::CONSTANT_400));
  tab("other");
  Dropdown* drop = menu->row("ui_scale")->dropdown();
  EXPECT_EQ(drop->value(), FieldValue{static_cast<std::int64_t>(SA::CONSTANT_400)});
  EXPECT_EQ(drop->line_edit()->text(), "400%");
  const auto& values = drop->values();
  // The shown value need not be among the listed ones. Code that looks up the current value in
  // this list has to cope with not finding it.
  EXPECT_EQ(std::find(values.begin(), values.end(), FieldValue{static_cast<std::int64_t>(SA::CONSTANT_400)}),
            values.end());
  EXPECT_EQ(values.front(), FieldValue{static_cast<std::int64_t>(SA::AUTO)});
  EXPECT_EQ(values.back(), FieldValue{static_cast<std::int64_t>(SA::MAX)});
}

// The share is the translated messages, total less untranslated, over the English count: 8 with 1
// untranslated against 8 gives 7/8, or 87.5%. A catalogue with more messages than English stops at
// 100%, as 12 against 8 does, and 3 of 7 rounds to 42.9%.
TEST(CatalogueCompletenessTest, CountsTranslatedMessagesAgainstTheEnglishList) {
  struct Case {
    int messages, untranslated, english;
    const char* text;
  };
  for (const Case& c : {Case{8, 8, 8, "0%"}, Case{8, 1, 8, "87.5%"}, Case{8, 0, 8, "100%"}, Case{12, 0, 8, "100%"},
                        Case{3, 0, 7, "42.9%"}, Case{8, 0, 0, ""}}) {
    // A negative result means that there is no percentage to give, as with an English count of 0,
    // and is tested before formatting.
    const double p = CatalogueCompleteness::percent(c.messages, c.untranslated, c.english);
    EXPECT_EQ(p < 0 ? "" : CatalogueCompleteness::format_percent(p), c.text) << c.messages << "/" << c.english;
  }
  // The statistics outlive the test. The destructor clears them on each way out, so later tests
  // don't see these numbers.
  struct Restore {
    ~Restore() {
      Translator::set_catalogue_stats("en", std::nullopt);
      Translator::set_catalogue_stats("de", std::nullopt);
    }
  } restore;
  Translator::set_catalogue_stats("de", Translator::CatalogueStats{8, 1});
  // No English list: nothing to compare with.
  Translator::set_catalogue_stats("en", std::nullopt);
  EXPECT_EQ(CatalogueCompleteness::text("de"), "");
  // An empty English list divides nothing.
  Translator::set_catalogue_stats("en", Translator::CatalogueStats{0, 0});
  EXPECT_EQ(CatalogueCompleteness::text("de"), "");
  // The eight English messages count as untranslated themselves; only their total is used as the
  // divisor.
  Translator::set_catalogue_stats("en", Translator::CatalogueStats{8, 8});
  EXPECT_EQ(CatalogueCompleteness::text("de"), "87.5%");
  // English isn't measured against itself, and a language without statistics gives an empty text
  // as well.
  EXPECT_EQ(CatalogueCompleteness::text("en"), "");
  EXPECT_EQ(CatalogueCompleteness::text("fr"), "");
}

TEST_F(SettingsMenuTest, TheLanguagePopupListsLocalesWithCompletenessAndStoresTheChoice) {
  // These two are the texts looked up in the rebuilt window. The percentage in the popup comes
  // from the statistics set below: 4 messages with 1 untranslated against 4 English ones is 75%.
  Translator::add_catalogue("de", {{"Close", "Schließen"}, {"Language", "Sprache"}});
  Translator::set_catalogue_stats("de", Translator::CatalogueStats{4, 1});
  Translator::set_catalogue_stats("en", Translator::CatalogueStats{4, 4});
  // Catalogues and locale belong to the process. Left in place, they would turn the texts of later
  // tests German, also after a failed assertion ends this test early.
  struct Restore {
    ~Restore() {
      Translator::clear_catalogues();
      Translator::set_locale("en");
    }
  } restore;
  open();
  QTest::mousePress(menu->language_button(), Qt::LeftButton);
  QTest::mouseRelease(menu->language_button(), Qt::LeftButton);
  auto* popup = dynamic_cast<ContextPopup*>(gui->menu_stack().top_popup());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->entries().size(), 2u);
  EXPECT_FALSE(popup->entries()[0]->isEnabled());  // the current one
  EXPECT_EQ(ContextPopup::entry_dim_text(popup->entries()[0]), "");
  EXPECT_EQ(ContextPopup::entry_dim_text(popup->entries()[1]), "75%");
  QTest::mouseClick(popup->entries()[1], Qt::LeftButton);
  settle(2);
  // The choice has to reach both the saved settings, for the next start, and the running
  // translator, for the texts on screen.
  EXPECT_EQ(data().language(), "de");
  EXPECT_EQ(Translator::get_locale(), "de");
  // Everything is rebuilt in the new language, on the same side tab.
  EXPECT_EQ(menu->close_button()->text(), "Schließen");
  EXPECT_TRUE(menu->language_button()->text().startsWith("Sprache: "));
  EXPECT_EQ(menu->focused_tab(), "formatting");
  EXPECT_TRUE(menu->side_tab("formatting")->isChecked());
}

}  // namespace
}  // namespace skivra::testing
