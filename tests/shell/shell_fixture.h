#pragma once
// The file flows over the real GUI frame, settings, tabs and document state in a temporary
// data folder; file dialogs are answered by the test.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "../gui/gui_fixture.h"
#include "gui/dialogs/dialog_panel.h"
#include "shell/file_utils.h"

namespace skivra::testing {

class ShellEnv : public GuiEnv {
protected:
  struct DialogCall {
    FileUtils::FileDialogRequest request;
    FileUtils::PathsCallback answer;
  };

  ~ShellEnv() override { FileUtils::set_file_dialog_opener(std::move(_previous_opener)); }

  void boot_shell() {
    boot_gui();
    std::filesystem::create_directories(files_dir());
    FileUtils::install(*gui, *configs, *state);
    _previous_opener = FileUtils::set_file_dialog_opener(
        [this](const FileUtils::FileDialogRequest& request, FileUtils::PathsCallback answer) {
          dialog_calls.push_back({request, std::move(answer)});
        });
  }

  // A folder of the test's own files, outside the data folder.
  std::string files_dir() const { return folder.path + "/files"; }
  std::string file_path(const std::string& name) const { return files_dir() + "/" + name; }
  // A copy of a file of tests/fixtures/svg among the test's files.
  std::string copy_fixture(const std::string& name) {
    auto text = read_file(std::string(SKIVRA_FIXTURES) + "/svg/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    write_file(file_path(name), text.value_or(""));
    return file_path(name);
  }
  std::string make_file(const std::string& name, const std::string& text) {
    write_file(file_path(name), text);
    return file_path(name);
  }

  QWidget* top_menu() { return gui->menu_stack().top_menu(); }
  template <typename T>
  T* top_as() {
    return dynamic_cast<T*>(top_menu());
  }
  int menu_count() { return gui->menu_stack().menu_count(); }

  static std::vector<std::string> button_texts(const DialogPanel* dialog) {
    std::vector<std::string> texts;
    for (QPushButton* b : dialog->buttons()) texts.push_back(b->text().toStdString());
    return texts;
  }
  static QPushButton* button(const DialogPanel* dialog, const std::string& text) {
    for (QPushButton* b : dialog->buttons())
      if (b->text().toStdString() == text) return b;
    ADD_FAILURE() << "no button " << text;
    return nullptr;
  }
  // Presses the button of the top dialog and settles the frame.
  void press(const std::string& text) {
    auto* dialog = top_as<DialogPanel>();
    ASSERT_TRUE(dialog) << "no dialog for " << text;
    QPushButton* b = button(dialog, text);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << text;
    b->click();
    step();
  }
  static std::string message_of(const DialogPanel* dialog) { return dialog->message_label()->text().toStdString(); }
  static std::string title_of(const DialogPanel* dialog) { return dialog->title_label()->text().toStdString(); }

  // Answers the last file dialog with paths.
  void answer_dialog(const std::vector<std::string>& paths) {
    ASSERT_FALSE(dialog_calls.empty());
    auto call = dialog_calls.back();
    call.answer(paths);
    step();
  }

  std::vector<std::string> tab_paths() {
    std::vector<std::string> paths;
    for (const auto& t : data().get_tabs()) paths.push_back(t->svg_file_path());
    return paths;
  }

  std::vector<DialogCall> dialog_calls;

private:
  FileUtils::FileDialogOpener _previous_opener;
};

}  // namespace skivra::testing
