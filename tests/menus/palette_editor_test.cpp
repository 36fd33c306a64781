/*
 * Drives the palettes page of the settings menu: renaming, adding and deleting, dragging swatches,
 * and copying and importing palettes as XML. Each test puts its own palettes into the data before
 * it opens the tab, then changes them through the rows, the menu or the data itself. The page
 * rebuilds its rows after such changes, so settle() is called and the rows are collected again
 * before anything is compared. The import test replaces the file dialog with a function that
 * answers with a file the test has written.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include "editor/palette.h"
#include "gui/frame/drag_manager.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "menus/color_swatch_config.h"
#include "menus/palette_config.h"
#include "settings_fixture.h"
#include "shell/file_utils.h"

namespace skivra::testing {
namespace {

class PaletteEditorTest : public SettingsMenuEnv {
protected:
  // Collects the palette rows that are direct children of the lists not hidden, so rows of a
  // hidden list do not count. The pointers hold only until the next rebuild: call this again after
  // settle() instead of keeping a row.
  std::vector<PaletteConfig*> rows() {
    std::vector<PaletteConfig*> out;
    for (QWidget* list : menu->page()->findChildren<QWidget*>("palette_list"))
      if (!list->isHidden())
        for (PaletteConfig* row : list->findChildren<PaletteConfig*>(Qt::FindDirectChildrenOnly)) out.push_back(row);
    return out;
  }
  std::shared_ptr<Palette> make(const std::string& title, std::vector<std::string> colors) {
    auto p = std::make_shared<Palette>(title);
    // The second vector holds the colour names, here one empty name for each colour.
    p->setup(colors, std::vector<std::string>(colors.size()));
    return p;
  }
};

TEST_F(PaletteEditorTest, RenameAddDeleteAndMenuEntriesByPosition) {
  open();
  data().set_palettes({make("A", {"#f00"}), make("B", {"#0f0"})});
  tab("palettes");
  ASSERT_EQ(rows().size(), 2u);
  // The first offers no "Move Up", the last no "Move Down".
  rows()[0]->open_title_menu();
  auto* menu0 = dynamic_cast<ContextPopup*>(gui->menu_stack().top_popup());
  ASSERT_NE(menu0, nullptr);
  std::vector<QString> texts;
  for (auto* e : menu0->entries()) texts.push_back(ContextPopup::entry_text(e));
  EXPECT_EQ(texts, (std::vector<QString>{"Rename", "Move Down", "Apply Preset", "Delete", "Copy as XML", "Save as XML"}));
  // The menu is closed so that the later look at top_popup() cannot find it in place of the colour
  // popup.
  gui->remove_all_popups();
  settle();

  // Rename to the other's title: the field warns; after it both titles are in conflict.
  PaletteConfig* a = rows()[0];
  a->start_rename();
  a->name_edit()->setText("B");
  const QColor warning = a->name_edit()->palette().color(QPalette::Text);
  EXPECT_EQ(warning, StyleBoxPainter::to_qcolor(data().get_validity_color(false, true)));
  a->name_edit()->setText("  C  ");
  // setText() submits nothing, so the signal is emitted by hand. The title is stored trimmed: "  C
  // " becomes "C".
  Q_EMIT a->name_edit()->text_submitted(a->name_edit()->text());
  settle();
  EXPECT_EQ(data().get_palette(0)->get_title(), "C");
  ASSERT_EQ(rows().size(), 2u);  // rebuilt
  EXPECT_EQ(rows()[0]->title_button()->text(), "C");

  // Plus appends black without a name and opens its popup one frame after the rebuild.
  QTest::mouseClick(rows()[1]->plus_swatch(), Qt::LeftButton);
  settle(3);
  auto p = data().get_palette(1);
  ASSERT_EQ(p->get_color_count(), 2);
  EXPECT_EQ(p->get_color(1), "black");
  EXPECT_EQ(p->get_color_name(1), "");
  EXPECT_NE(gui->menu_stack().top_popup(), nullptr);
  EXPECT_EQ(rows()[1]->currently_edited_idx(), -1);
  gui->remove_all_popups();
  settle();

  // Delete at once, without confirmation.
  data().delete_palette(0);
  // The palette was deleted straight in the data, so the test itself emits the signal that asks
  // for a rebuild. The old first row is still there to send it; settle() then leaves one row.
  Q_EMIT rows()[0]->layout_changed();
  settle();
  EXPECT_EQ(data().get_palette_count(), 1);
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(PaletteEditorTest, DraggingASwatchReordersAndMovesBetweenPalettes) {
  // The insertion index between swatches of one row and of two rows.
  const std::vector<QRect> line{{0, 0, 20, 20}, {24, 0, 20, 20}, {48, 0, 20, 20}, {72, 0, 20, 20}};
  // The swatches are 20 wide with gaps of 4, so their centres are near 10, 34, 58 and 82. Each
  // expected index is the number of centres to the left of the point: none for 5, one for 15,
  // three for 62, four for 200.
  EXPECT_EQ(PaletteConfig::proposed_drop_index(line, 4, {5, 10}), 0);
  EXPECT_EQ(PaletteConfig::proposed_drop_index(line, 4, {15, 10}), 1);
  EXPECT_EQ(PaletteConfig::proposed_drop_index(line, 4, {62, 10}), 3);
  EXPECT_EQ(PaletteConfig::proposed_drop_index(line, 4, {200, 10}), 4);
  const std::vector<QRect> two_rows{{0, 0, 20, 20}, {24, 0, 20, 20}, {0, 24, 20, 20}};
  // The y of 34 lies in the second row, so both swatches of the first row come before the point
  // although the x of 2 is left of them. The point is left of the third swatch's centre, which
  // gives 2.
  EXPECT_EQ(PaletteConfig::proposed_drop_index(two_rows, 4, {2, 34}), 2);

  open();
  data().set_palettes({make("A", {"#a00", "#0b0", "#00c", "#ddd"}), make("B", {"#123"})});
  tab("palettes");
  settle();
  DragManager& drag = gui->drag_manager();
  // Plays one whole drop. The drag is started directly, so no press or first movement has to be
  // sent, and the dragged data names the source palette and index. Both events go to the source
  // swatch, in its own coordinates, even when the point lies over another palette.
  auto drop_at = [&](PaletteConfig* target, ColorSwatchConfig* from, QPoint in_container) {
    drag.force_drag(from, DragData{ColorSwatchConfig::DRAG_KIND, ColorSwatchConfig::DragData{from->palette, from->idx}});
    // The source holds the pointer while it drags.
    const QPoint global = target->swatch_container()->mapToGlobal(in_container);
    const QPointF local = from->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(from, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(from, &release);
    settle();
  };
  // A between C and D: B, C, A, D.
  PaletteConfig* a = rows()[0];
  const QRect d = a->swatches()[3]->geometry();
  // Two pixels inside D is still left of its centre, so the insertion index is 3. Taking A out
  // from index 0 moves the rest down by one, and A ends at index 2.
  drop_at(a, a->swatches()[0], QPoint(d.left() + 2, d.center().y()));
  EXPECT_EQ(data().get_palette(0)->get_colors(), (std::vector<std::string>{"#0b0", "#00c", "#a00", "#ddd"}));
  // Into the other palette: removed from the first, inserted with its name into the second.
  data().get_palette(0)->modify_color_name(0, "green");
  PaletteConfig* b = rows()[1];
  // One pixel past the only swatch of B is right of its centre, so the colour goes in at index 1,
  // behind #123. The rows are fetched anew after the first drop.
  drop_at(b, rows()[0]->swatches()[0], QPoint(b->swatches()[0]->geometry().right() + 1, 4));
  EXPECT_EQ(data().get_palette(0)->get_color_count(), 3);
  EXPECT_EQ(data().get_palette(1)->get_colors(), (std::vector<std::string>{"#123", "#0b0"}));
  EXPECT_EQ(data().get_palette(1)->get_color_name(1), "green");
}

TEST_F(PaletteEditorTest, XmlCopyAndImportKeepAwkwardTitlesAndAddOnlyTheFirst) {
  open();
  data().set_palettes({make("Say \"<&>\"", {"#f00"})});
  tab("palettes");
  rows()[0]->copy_as_xml();
  const std::string xml = QGuiApplication::clipboard()->text().toStdString();
  // The title holds a quote followed by a less-than sign and an ampersand. Found unescaped in the
  // XML, that sequence would end the attribute early and spoil the reading back.
  EXPECT_EQ(xml.find("\"<&"), std::string::npos) << xml;
  menu->add_palette_from_xml(xml);
  settle();
  ASSERT_EQ(data().get_palette_count(), 2);
  EXPECT_EQ(data().get_palette(1)->get_title(), "Say \"<&>\"");
  EXPECT_EQ(data().get_palette(1)->get_colors(), data().get_palette(0)->get_colors());

  // A file of three palettes adds its first; text that is no palette XML adds nothing.
  const std::string three = make("one", {"#111"})->to_text() + make("two", {"#222"})->to_text() +
                            make("three", {"#333"})->to_text();
  const std::string file = folder.path + "/three.xml";
  write_file(file, three);
  // The opener answers at once with the path of the file instead of showing a dialog. It copies
  // the path, so it does not depend on the local variable.
  FileUtils::set_file_dialog_opener([file](const FileUtils::FileDialogRequest&, FileUtils::PathsCallback done) { done({file}); });
  // The destructor takes the opener out again even when an ASSERT leaves the test early; otherwise
  // later tests would be handed this file.
  struct Unset {
    ~Unset() { FileUtils::set_file_dialog_opener(nullptr); }
  } unset;
  FileUtils::install(*gui, *configs, *state);
  FileUtils::open_xml_import_dialog([this](const std::string& text) { menu->add_palette_from_xml(text); });
  settle(2);
  ASSERT_EQ(data().get_palette_count(), 3);
  EXPECT_EQ(data().get_palette(2)->get_title(), "one");
  // The first text breaks off inside a tag and the second has no markup at all; the count must
  // stay at 3 for both.
  menu->add_palette_from_xml("<palette title=\"broken\"><color value=");
  menu->add_palette_from_xml("not xml at all");
  settle();
  EXPECT_EQ(data().get_palette_count(), 3);
  // "Paste XML" is offered only while the clipboard holds palette XML.
  QGuiApplication::clipboard()->setText("plain words");
  menu->show_palette_xml_popup();
  auto* popup = dynamic_cast<ContextPopup*>(gui->menu_stack().top_popup());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->entries()[1]->isEnabled());
}

TEST(PaletteFileName, TitlesLoseSeparatorsAndParentSteps) {
  // Slashes, backslashes and pairs of dots are taken out, so "../../etc/passwd" leaves
  // "etcpasswd". A title of dots alone leaves an empty name, which a caller has to expect.
  EXPECT_EQ(PaletteConfig::file_name_for_title("../../etc/passwd"), "etcpasswd");
  EXPECT_EQ(PaletteConfig::file_name_for_title("a\\b/c"), "abc");
  EXPECT_EQ(PaletteConfig::file_name_for_title("...."), "");
  EXPECT_EQ(PaletteConfig::file_name_for_title("My palette"), "My palette");
}

}  // namespace
}  // namespace skivra::testing
