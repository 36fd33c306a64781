/*
 * Checks the whole program at its two ends: what a start with a file shows, and what becomes of an
 * edit when writing fails. The second test makes writes fail through a hook, expects a single
 * alert, then lifts the failure and looks for the edit on disk after quitting.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "canvas/canvas_view.h"
#include "canvas/code_editor.h"
#include "editor/atomic_file.h"
#include "editor/tab_data.h"
#include "gui/dialogs/alert_dialog.h"
#include "inspector/frames/element_container.h"
#include "model/element_root.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

class ProgramTest : public ProgramEnv {};

TEST_F(ProgramTest, StartsWithTheFileOfTheCommandLineInEveryPanel) {
  start({fixture_path("shapes_and_gradient.svg")});
  ASSERT_TRUE(state().root_element);
  EXPECT_EQ(state().root_element->get_child_count(), 4);
  EXPECT_EQ(inspector().container()->frames().size(), 4u);
  ASSERT_TRUE(program->code_editor());
  ASSERT_TRUE(program->canvas());
  EXPECT_TRUE(program->inspector()->isVisible());
  EXPECT_TRUE(program->canvas()->isVisible());
  EXPECT_EQ(window().windowTitle().toStdString(), "shapes_and_gradient.svg - Skivra");
  EXPECT_EQ(window().size(), QSize(1280, 800));
  EXPECT_DOUBLE_EQ(UiScale::get(), 1.0);
  set_scale(SaveData::ScalingApproach::CONSTANT_200);
  EXPECT_DOUBLE_EQ(UiScale::get(), 2.0);
}

TEST_F(ProgramTest, AnEditThatCannotBeWrittenIsToldOnceInAnAlertAndWrittenAtQuit) {
  start({fixture_path("shapes_and_gradient.svg")});
  // The disk is full until it is told otherwise.
  static bool disk_full;
  // Set here and not in the declaration, so a repeated run starts with a full disk too. Being
  // static, the flag can be read by the hook without a capture.
  disk_full = true;
  // Takes the hook away on any exit from the test, a failed ASSERT included, so that it does not
  // reach later tests.
  struct Unhook {
    ~Unhook() { AtomicFile::set_fault_hook(nullptr); }
  } unhook;
  AtomicFile::set_fault_hook([](const std::string&) -> std::string { return disk_full ? "No space left on device" : ""; });
  const std::string edited = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>";
  state().apply_svg_text(edited);
  settle(3);
  // Fetched while the program lives: data() goes through it and cannot be used after the reset
  // below.
  const std::string copy = data().get_active_tab()->get_edited_file_path();
  // Searches the window anew at each call, so a second alert would show in the later count.
  auto alerts = [&] {
    std::vector<AlertDialog*> found;
    for (QWidget* w : window().findChildren<QWidget*>())
      if (auto* alert = dynamic_cast<AlertDialog*>(w)) found.push_back(alert);
    return found;
  };
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(gui().menu_stack().top_menu(), alerts()[0]);
  const std::string message = alerts()[0]->message_label()->text().toStdString();
  EXPECT_NE(message.find(copy), std::string::npos) << message;
  EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
  // Further edits while the disk stays full are kept quietly.
  state().apply_svg_text(edited + "\n");
  scoped.loop.advance(40);
  settle();
  EXPECT_EQ(alerts().size(), 1u);

  // Must come before finish(), whose write is the one expected to succeed.
  disk_full = false;
  program->finish();
  program.reset();
  auto text = read_file(copy);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("width=\"8\""), std::string::npos) << *text;
}

}  // namespace
}  // namespace skivra::testing
