/*
 * Starts the program with a file argument and checks, at several interface scales, that the import
 * check can be confirmed from the keyboard alone. Focus must already be on the import button,
 * since the test never clicks or tabs to it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "editor/tab_data.h"
#include "gui/frame/menu_stack.h"
#include "shell/import_warning_menu.h"
#include "program_fixture.h"

namespace skivra {
namespace {

class ImportKeysTest : public testing::ProgramEnv {};

// The import check of a file from the command line has the keyboard: Enter imports.
class ImportKeysAtScale : public ImportKeysTest, public ::testing::WithParamInterface<SaveData::ScalingApproach> {};

TEST_P(ImportKeysAtScale, EnterOnTheImportCheckOfAStartFileImports) {
  start({testing::fixture_path("gradients.svg")}, {1280, 800}, GetParam());
  settle(4);
  auto* check = dynamic_cast<ImportWarningMenu*>(program->gui().menu_stack().top_menu());
  ASSERT_TRUE(check) << "the file needs the import check";
  EXPECT_EQ(QApplication::focusWidget(), check->import_button());
  // The focus expectation above does not stop the test, so the window stands in when no widget has
  // focus.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window(), Qt::Key_Return);
  settle(3);
  EXPECT_EQ(program->gui().menu_stack().menu_count(), 0);
  // An empty menu stack could also follow a dismissal; the active tab's path shows that the import
  // took place.
  EXPECT_NE(data().get_active_tab()->svg_file_path().find("gradients.svg"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Scales, ImportKeysAtScale,
                         ::testing::Values(SaveData::ScalingApproach::CONSTANT_100, SaveData::ScalingApproach::AUTO,
                                           SaveData::ScalingApproach::CONSTANT_200));

}  // namespace
}  // namespace skivra
