/*
 * Runs the Qt file dialog for real, without the native one, and checks which answers reach the
 * callback. A test opens the dialog, selects a name, accepts or rejects it and then lets pending
 * deletions run. After that it looks at the collected answers and at whether the dialog object is
 * gone. Saving over an existing file adds one stage, a confirmation on the menu stack that holds
 * the answer back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>

#include "gui/dialogs/confirm_dialog.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

using testing::ShellEnv;

class QtFileDialogTest : public ShellEnv {
protected:
  void SetUp() override { boot_shell(); }

  // Sends the request and then finds the dialog among the window's children. Tests keep the result
  // in a QPointer, because the dialog is deleted after it closes and a plain pointer would dangle.
  QFileDialog* open(FileUtils::FileDialogRequest::Mode mode, const std::string& name = "") {
    FileUtils::FileDialogRequest request;
    request.mode = mode;
    request.title = "Pick";
    request.start_dir = files_dir();
    request.file_name = name;
    request.extensions = {"svg"};
    // The dialog has to be Qt's own widget so the test can find it and operate it.
    request.native = false;
    FileUtils::show_qt_file_dialog(request, [this](const std::vector<std::string>& paths) { chosen.push_back(paths); });
    auto* dialog = window->findChild<QFileDialog*>();
    EXPECT_TRUE(dialog);
    return dialog;
  }
  // Objects given to deleteLater stay alive until their deferred delete event is delivered. No
  // event loop runs here, so it is delivered by hand.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // One entry per answer, so the size tells how often the callback ran; a dismissed dialog leaves
  // it empty.
  std::vector<std::vector<std::string>> chosen;
};

TEST_F(QtFileDialogTest, OpensWithoutBlockingAndIsFreedAfterItsAnswer) {
  const std::string a = make_file("a.svg", "<svg/>");
  QPointer<QFileDialog> dialog = open(FileUtils::FileDialogRequest::Mode::OPEN_FILE);
  ASSERT_TRUE(dialog);
  // open() returned: the dialog waits while the program goes on.
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->nameFilters(), QStringList{"*.svg"});
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  dialog->selectFile(QString::fromStdString(a));
  // accept() is protected in QFileDialog, so it is invoked by name as a slot.
  QMetaObject::invokeMethod(dialog.data(), "accept");
  settle();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen.front(), std::vector<std::string>{a});
  // The QPointer has turned null, which shows that the dialog was deleted.
  EXPECT_FALSE(dialog);
}

TEST_F(QtFileDialogTest, ADismissedDialogAnswersNothing) {
  QPointer<QFileDialog> dialog = open(FileUtils::FileDialogRequest::Mode::OPEN_FILES);
  ASSERT_TRUE(dialog);
  dialog->reject();
  settle();
  EXPECT_TRUE(chosen.empty());
  EXPECT_FALSE(dialog);
}

TEST_F(QtFileDialogTest, ReplacingAFileIsConfirmedOnTheMenuStack) {
  make_file("old.svg", "<svg/>");
  QPointer<QFileDialog> dialog = open(FileUtils::FileDialogRequest::Mode::SAVE_FILE, "old");
  ASSERT_TRUE(dialog);
  // Selects "old" while the file on disk is "old.svg"; the clash is found only if the extension is
  // added first.
  dialog->selectFile(QString::fromStdString(file_path("old")));
  QMetaObject::invokeMethod(dialog.data(), "accept");
  settle();
  // The extension is added before the check.
  EXPECT_TRUE(chosen.empty());
  auto* confirm = top_as<ConfirmDialog>();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(message_of(confirm), "A file named \"old.svg\" already exists. Replacing will overwrite its contents!");
  // The answer comes with this press, not with the closing of the file dialog.
  press("Replace");
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen.front(), std::vector<std::string>{file_path("old.svg")});
}

TEST_F(QtFileDialogTest, ANewFileNameIsAnsweredAtOnce) {
  QPointer<QFileDialog> dialog = open(FileUtils::FileDialogRequest::Mode::SAVE_FILE);
  ASSERT_TRUE(dialog);
  dialog->selectFile(QString::fromStdString(file_path("new.svg")));
  QMetaObject::invokeMethod(dialog.data(), "accept");
  settle();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen.front(), std::vector<std::string>{file_path("new.svg")});
  // An unused name must not bring up the confirmation.
  EXPECT_EQ(menu_count(), 0);
}

}  // namespace
}  // namespace skivra
