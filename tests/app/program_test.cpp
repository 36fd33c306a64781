#include <gtest/gtest.h>

#include "canvas/canvas_view.h"
#include "canvas/code_editor.h"
#include "inspector/element_container.h"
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

}  // namespace
}  // namespace skivra::testing
