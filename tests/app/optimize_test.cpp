#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/element_root.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

class OptimizeTest : public ProgramEnv {};

// The optimize key as a user presses it in the window: comments go, a sharp rect becomes a
// path, and rects whose corner radius reads "auto" stay as they are.
TEST_F(OptimizeTest, TheOptimizeKeyLeavesWhatItCannotProve) {
  start({});
  std::ifstream in(std::string(SKIVRA_FIXTURES) + "/optimizer/rx_auto.svg");
  std::stringstream text;
  text << in.rdbuf();
  state().apply_svg_text(text.str(), true);
  settle();
  ASSERT_NE(state().svg_text.find("<!--"), std::string::npos);

  QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  settle();
  EXPECT_EQ(state().svg_text.find("<!--"), std::string::npos) << state().svg_text;
  std::string tags;
  for (const auto& e : state().root_element->get_all_element_descendants()) tags += e->name() + " ";
  EXPECT_EQ(tags, "rect rect rect ellipse path ");
}

}  // namespace
}  // namespace skivra::testing
