/*
 * Shows popups of path command buttons, sends them clicks and key presses, and checks the letters
 * on offer, the pick reported and the setting stored. The fixture boots the editor state, and its
 * spec appends each pick to a vector that the tests read. A pick arrives only when step() runs, so
 * keys are sent first and the vector is read after the step. The last test uses a single button
 * without a popup and resizes it to see its label font and minimum width react.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include <memory>

#include "../../editor/state_fixture.h"
#include "editor/save_data.h"
#include "editor/selection_menu.h"
#include "gui/theme/theme_utils.h"
#include "inspector/path/path_command_button.h"
#include "inspector/path/path_popup.h"

namespace skivra {
namespace {

class PathPopupTest : public testing::StateEnv {
protected:
  PathPopupTest() {
    // A function-local static is initialised once per process, so the theme is applied before the
    // first boot() and not again for later tests.
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
    boot();
  }
  std::unique_ptr<PathPopup> make(const PathCommandPickerSpec& spec) {
    std::unique_ptr<PathPopup> popup(PathPopup::create(*configs, spec));
    popup->resize(popup->minimumSizeHint());
    popup->show();
    return popup;
  }
  static std::string letters(const PathPopup& popup) {
    std::string out;
    for (PathCommandButton* b : popup.entries()) out.push_back(b->command_char());
    return out;
  }
  std::vector<char> picks;
  PathCommandPickerSpec spec_recording() {
    PathCommandPickerSpec spec;
    // The callback captures this, so a popup built from the spec must not report a pick once the
    // fixture is gone.
    spec.picked = [this](char c) { picks.push_back(c); };
    return spec;
  }
};

TEST_F(PathPopupTest, TheToggleFollowsAndStoresTheSetting) {
  auto popup = make(spec_recording());
  EXPECT_EQ(letters(*popup), "MLHVZAQTCS");
  EXPECT_FALSE(popup->relative_toggle()->isChecked());
  popup->relative_toggle()->click();
  EXPECT_EQ(letters(*popup), "mlhvzaqtcs");
  EXPECT_TRUE(data().get_bool(SaveData::PATH_COMMAND_RELATIVE));

  // A pick carries the case shown, reaches the set-up at the end of the frame, and only once.
  QTest::keyClick(popup.get(), Qt::Key_A);
  QTest::keyClick(popup.get(), Qt::Key_C);
  EXPECT_TRUE(picks.empty());
  step();
  EXPECT_EQ(picks, std::vector<char>{'a'});
  EXPECT_FALSE(popup->isVisible());

  // The first popup is hidden but still alive; the second takes its starting case from the stored
  // setting.
  auto next = make(spec_recording());
  EXPECT_TRUE(next->relative_toggle()->isChecked());
  EXPECT_EQ(letters(*next), "mlhvzaqtcs");
}

TEST_F(PathPopupTest, ForcedRelativityHidesTheToggleAndShrinks) {
  auto popup = make(spec_recording());
  const int tall = popup->height();
  popup->force_relativity(true);
  EXPECT_FALSE(popup->relative_toggle()->isVisible());
  EXPECT_EQ(letters(*popup), "mlhvzaqtcs");
  EXPECT_LT(popup->height(), tall);
  // Forcing does not touch the remembered choice.
  EXPECT_FALSE(data().get_bool(SaveData::PATH_COMMAND_RELATIVE));
}

TEST_F(PathPopupTest, MarkedLettersInEitherCase) {
  auto spec = spec_recording();
  spec.forced_relativity = false;
  spec.warned = {'s', 'T'};
  spec.disabled = {'z'};
  auto popup = make(spec);
  // The marks were given as 's' and 'T' and the popup shows capitals, so both the marks and the
  // argument of entry() must match without regard to case.
  EXPECT_TRUE(popup->entry('S')->warned());
  EXPECT_TRUE(popup->entry('t')->warned());
  EXPECT_FALSE(popup->entry('L')->warned());
  EXPECT_FALSE(popup->entry('Z')->isEnabled());
  EXPECT_TRUE(popup->entry('S')->isEnabled());

  // A disabled letter does nothing; a warned one is still picked.
  QTest::keyClick(popup.get(), Qt::Key_Z);
  QTest::keyClick(popup.get(), Qt::Key_S);
  step();
  EXPECT_EQ(picks, std::vector<char>{'S'});
}

TEST_F(PathPopupTest, ALabelTooWideShrinksThenWidensItsEntry) {
  PathCommandButton button('A');
  button.resize(button.sizeHint());
  button.show();
  EXPECT_EQ(button.label_font_size(), 13);
  // Narrower than the label at 13 but not at 12: the smaller size is used.
  button.resize(button.sizeHint().width() - 7, button.height());
  EXPECT_EQ(button.label_font_size(), 12);
  // Compared with width() + 1, a minimum equal to the current width still passes: a label that
  // fits at 12 must not ask for more room.
  EXPECT_LT(button.minimumWidth(), button.width() + 1);
  // Much narrower: the entry asks for more room than it has.
  button.resize(button.sizeHint().width() / 2, button.height());
  EXPECT_EQ(button.label_font_size(), 12);
  EXPECT_GT(button.minimumWidth(), button.sizeHint().width() / 2);
}

}  // namespace
}  // namespace skivra
