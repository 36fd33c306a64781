/*
 * Checks that real key and drop events sent to the window reach the file operations, from the
 * shortcut to the tab, the file or the page. The first two tests use the normal route, where file
 * requests are recorded by the fixture. The last one swaps in a web bridge over a fake page, whose
 * picks and readings the test plays by hand. That bridge is a global setting, so the previous one
 * is put back at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "gui/dialogs/options_dialog.h"
#include "fake_web_page.h"
#include "shell/file_utils.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

using testing::read_file;
using testing::ShellEnv;

// The two documents differ in their shape, so a test can tell which one the editor holds.
constexpr const char* DOC_A = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" height="3"/></svg>)";
constexpr const char* DOC_B = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle r="4"/></svg>)";

class FileFlowWiringTest : public ShellEnv {
protected:
  void SetUp() override { boot_shell(); }
};

TEST_F(FileFlowWiringTest, KeysReachTheFlowsThroughTheDispatcher) {
  load(DOC_A);
  key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialog_calls.size(), 1u);
  EXPECT_EQ(dialog_calls.back().request.mode, FileUtils::FileDialogRequest::Mode::SAVE_FILE);
  key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialog_calls.size(), 2u);
  EXPECT_EQ(dialog_calls.back().request.mode, FileUtils::FileDialogRequest::Mode::OPEN_FILES);
  // The loaded document was not saved, since the save request above got no answer, so closing the
  // tab has to ask first.
  key(Qt::Key_W, Qt::ControlModifier);
  auto* prompt = top_as<OptionsDialog>();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(title_of(prompt), "Save the file?");
}

TEST_F(FileFlowWiringTest, DroppedFilesAreImportedAndResetReadsTheFile) {
  const std::string path = make_file("dropped.svg", DOC_A);
  // The events keep just a pointer to this data, so it must outlive both of them.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // An enter event goes first, as in a real drag, where a drop follows an accepted enter.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &drop);
  step();
  EXPECT_EQ(active_tab().svg_file_path(), path);
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  load(DOC_B);
  // The tab is bound to the dropped file, so the reset brings back the first document although the
  // second was loaded over it.
  key(Qt::Key_R, Qt::ControlModifier);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  // Neither the load nor the reset may write to the file; it still has its exact original text.
  EXPECT_EQ(read_file(path), std::string(DOC_A));
}

// With the browser build's bridge set, the import picks through the page and reads the page's
// copy, and saving becomes a download of the export text; no file dialog opens and no picked
// name is looked for on disk.
TEST_F(FileFlowWiringTest, WithTheWebBridgeImportsPickThroughThePageAndSavesDownload) {
  // The page is declared before the bridge that refers to it, so it is destroyed after it.
  testing::FakePage page;
  WebFileBridge bridge(page);
  WebFileBridge* before = FileUtils::set_web_bridge(&bridge);
  // Recorded so that the end of the test can show that no file dialog was requested in between.
  const size_t dialogs = dialog_calls.size();

  key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(page.accepts, std::vector<std::string>{".svg"});
  // Two names are known but nothing is read yet. The readings then end one by one, the first with
  // a text and the second with none, which stands for a failure.
  page.choose({"map.svg", "broken.svg"});
  page.read_ended(0, WebPage::Content(std::string(DOC_B)));
  page.read_ended(1, std::nullopt);
  // The clock of the loop is moved by hand, so waiting for the page costs no real time.
  scoped.loop.advance(0.6);
  step(3);
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
  EXPECT_EQ(active_tab().svg_file_path(), "map.svg");
  // The failed reading is told, never read from a file of that name.
  auto* alert = top_as<OptionsDialog>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(title_of(alert), "Alert!");
  // Clears the alert so the save key below isn't met by an open dialog.
  gui->remove_all_menus();
  step();

  key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(page.downloads.size(), 1u);
  EXPECT_EQ(page.downloads[0].mime, "image/svg+xml");
  // The download takes the name of the picked file, as the tab is bound to it.
  EXPECT_EQ(page.downloads[0].name, "map.svg");
  const std::string saved(page.downloads[0].bytes.begin(), page.downloads[0].bytes.end());
  EXPECT_EQ(saved, state->get_export_text());
  EXPECT_EQ(dialog_calls.size(), dialogs);
  FileUtils::set_web_bridge(before);
}

}  // namespace
}  // namespace skivra
