/*
 * Checks the credits data, the about menu that shows it and the donate menu. The credits tests
 * call static functions, mostly on small records built in place, so they need no window. The menu
 * tests show real menus, switch tabs or send pointer events, and read the result back from labels.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <map>

#include "base/translator.h"
#include "gui/widgets/panel_grid.h"
#include "menus/about_credits.h"
#include "menus/about_menu.h"
#include "menus/donate_menu.h"

namespace skivra {
namespace {

using Component = AboutCredits::Component;

TEST(AboutCreditsTest, TranslatorsFromEachCataloguesOwnEntry) {
  const std::map<std::string, std::string> messages{
      {"de", " Anna Schmidt ,, Bernd,  Carla Weiß ,"}, {"fr", ""}, {"it", " , "}};
  // Names are split at commas, trimmed, and dropped when empty. The German text gives five pieces,
  // two of them empty, so three names remain. French is empty, Italian holds only blanks around a
  // comma, and English and Dutch have no entry, which leaves one language.
  const auto languages = AboutCredits::translators(
      {"en", "de", "fr", "it", "nl"},
      [&messages](const std::string& l) { return messages.count(l) ? messages.at(l) : std::string(); },
      [](const std::string& l) { return "<" + l + ">"; });
  ASSERT_EQ(languages.size(), 1u) << "languages without names are not listed";
  EXPECT_EQ(languages[0].first, "<de>");
  EXPECT_EQ(languages[0].second, (std::vector<std::string>{"Anna Schmidt", "Bernd", "Carla Weiß"}));
}

TEST(AboutCreditsTest, CreditsFileFieldsOfTheWrongTypeStayEmpty) {
  const auto c = AboutCredits::parse(R"({"project_founder_and_manager": 5, "authors": ["A", 3, "B"],
      "golden_donors": [], "anonymous_golden_donors": 0, "diamond_donors": [], "anonymous_diamond_donors": 3,
      "past_donors": ["P"], "past_anonymous_donors": 2})");
  // The founder is given as the number 5 and reads as empty; the 3 among the authors is skipped
  // while its neighbours stay.
  EXPECT_EQ(c.founder, "");
  EXPECT_EQ(c.authors, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(c.golden_donors.empty());
  // An anonymous count becomes one more item after the names. A count of 0 adds none, which is why
  // the golden donors above are empty.
  EXPECT_EQ(c.diamond_donors.items(), std::vector<std::string>{"3 anonymous"});
  EXPECT_EQ(c.past_donors.items(), (std::vector<std::string>{"P", "2 anonymous"}));
  // Text that is not JSON must yield empty credits and not an exception.
  EXPECT_TRUE(AboutCredits::parse("not json").authors.empty());
  EXPECT_FALSE(AboutCredits::credits().founder.empty()) << "the shipped credits file reads";
}

TEST(AboutCreditsTest, FilterDropsRecordsThatLoseEveryFileAndCollectsLicences) {
  const std::vector<Component> records{
      {"Platform", {{{"core.so", "Quick.so"}, {"P Ltd."}, "LGPL-3.0"}}},
      {"Both parts", {{{"a.so"}, {"A"}, "MIT"}, {{"b.so"}, {"B"}, "BSD-3-Clause"}}},
      {"Unused", {{{"libQuick.so"}, {"U"}, "GPL-3.0"}}},
      {"No files", {{{}, {"N"}, "Zlib"}}}};
  std::vector<std::string> used;
  // "Quick" matches inside file names. Platform loses Quick.so but keeps core.so; Unused loses its
  // only file and goes, along with its GPL-3.0. No files had nothing to lose and stays, yet its
  // Zlib is not among the licences expected below.
  const auto kept = AboutCredits::filter(records, {"Quick"}, used);
  std::vector<std::string> names;
  for (const auto& c : kept) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Platform", "Both parts", "No files"}));
  EXPECT_EQ(kept[0].parts[0].files, std::vector<std::string>{"core.so"});
  std::sort(used.begin(), used.end());
  EXPECT_EQ(used, (std::vector<std::string>{"BSD-3-Clause", "LGPL-3.0", "MIT"})) << "no licence for what is not shown";
  EXPECT_EQ(AboutCredits::component_text(kept[1]), "Files:\n- a.so\n\u00a9 A\nLicense: MIT\nFiles:\n- b.so\n\u00a9 B\nLicense: BSD-3-Clause");
  // With true as the second argument the list of files is left out; holder and licence remain.
  EXPECT_EQ(AboutCredits::component_text(kept[0], true), "\u00a9 P Ltd.\nLicense: LGPL-3.0");
}

TEST(AboutMenuTest, TabsFillAgainAndShowEveryShippedLicence) {
  AboutMenu menu;
  menu.resize(900, 600);
  menu.show();
  EXPECT_EQ(menu.version_label()->text().toStdString(), "Skivra v0.1.0");
  // The count from the first showing is the baseline: coming back to the tab must replace its
  // grids, not add to them.
  const int grids = menu.page(AboutMenu::AUTHORS)->findChildren<PanelGrid*>().size();
  menu.select_tab(AboutMenu::DONORS);
  menu.select_tab(AboutMenu::AUTHORS);
  // Widgets passed to deleteLater() exist until their DeferredDelete event is handled, so old
  // grids could still be counted without this call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(menu.page(AboutMenu::AUTHORS)->findChildren<PanelGrid*>().size(), grids) << "translators repeated";
  menu.select_tab(AboutMenu::THIRD_PARTY);
  QString all;
  for (QLabel* label : menu.page(AboutMenu::THIRD_PARTY)->findChildren<QLabel*>()) all += label->text() + "\n";
  for (const char* needed : {"Skivra components", "Qt components", "Noto Sans font", "JetBrains Mono font", "librsvg",
                             "libsigc++", "libwebp", "JSON for Modern C++", "GNU LESSER GENERAL PUBLIC LICENSE",
                             "Permission is hereby granted", "SIL OPEN FONT LICENSE", "Redistribution and use"})
    EXPECT_TRUE(all.contains(needed)) << needed;
  EXPECT_FALSE(all.contains("libQt6Sql")) << "files of unused modules are filtered";
}

TEST(DonateMenuTest, DetailsFollowThePointerWithItsMargin) {
  DonateMenu menu;
  menu.resize(600, 300);
  menu.show();
  EXPECT_TRUE(menu.details()->text().contains("Hover a platform for details."));
  QPushButton* patreon = menu.platform_button(DonateMenu::Link::PATREON);
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(patreon, &enter);
  EXPECT_EQ(menu.link(), DonateMenu::Link::PATREON);
  EXPECT_TRUE(menu.details()->text().contains("Can only donate fixed amounts"));
  // Both positions in the event describe one point, the global one being mapped from the area, so
  // the menu may read either.
  const auto move_to = [&](QPoint in_area) {
    QMouseEvent move(QEvent::MouseMove, QPointF(in_area), QPointF(menu.button_area()->mapToGlobal(in_area)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(menu.button_area(), &move);
  };
  const QRect r = patreon->geometry();
  // QRect::right() is the last pixel inside the button. The details stay at 10 px past the right
  // edge and go at 20 px past the bottom, so the margin lies between these two.
  move_to(QPoint(r.right() + 10, r.center().y()));
  EXPECT_EQ(menu.link(), DonateMenu::Link::PATREON) << "10 px beyond keeps the details";
  move_to(QPoint(r.center().x(), r.bottom() + 20));
  EXPECT_EQ(menu.link(), DonateMenu::Link::NONE) << "20 px beyond shows the hint";
  EXPECT_EQ(DonateMenu::platform(DonateMenu::Link::GITHUB).title, "GitHub Sponsors");
}

}  // namespace
}  // namespace skivra
