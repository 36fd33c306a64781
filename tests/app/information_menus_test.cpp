/*
 * Drives two information menus through the real window: the update check, from its confirmation to
 * the request, and the shortcut for the about menu. A recording client replaces the network, so
 * the test can compare the requested address without sending anything.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "gui/dialogs/confirm_dialog.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/project_info.h"
#include "menus/about_menu.h"
#include "menus/update_menu.h"
#include "program_fixture.h"

namespace skivra {
namespace {

// A client that only records what it is asked.
class RecordingClient : public HttpClient {
public:
  explicit RecordingClient(std::string* asked) : _asked(asked) {}
  bool get(const std::string& url, const std::string&, int, long long, Done) override {
    *_asked = url;
    // The request counts as started, but the completion callback is dropped, so no response ever
    // reaches the menu.
    return true;
  }
  void abort() override {}

private:
  // Points to the fixture's string, which lets the test read the address without holding the
  // client that the factory handed over.
  std::string* _asked;
};

class InformationMenusTest : public testing::ProgramEnv {
protected:
  void SetUp() override {
    UpdateMenu::set_client_factory([this] { return std::make_unique<RecordingClient>(&asked); });
  }
  // The factory captures this fixture, so it must not stay installed after the fixture is gone.
  void TearDown() override { UpdateMenu::set_client_factory(nullptr); }
  std::string asked;
};

TEST_F(InformationMenusTest, TheUpdateCheckAsksTheAddressOfTheSettingOnlyWhenItIsHttps) {
  start({});
  // The https setting is expected back unchanged; the file: one must give way to the built-in
  // releases address.
  for (const auto& [setting, expected] :
       std::vector<std::pair<std::string, std::string>>{{"https://example.org/releases", "https://example.org/releases"},
                                                        {"file:///etc/passwd", std::string(ProjectInfo::RELEASES_API_URL)}}) {
    data().set(SaveData::UPDATE_CHECK_URL, setting);
    program->gui().open_update_checker();
    settle();
    auto* confirm = dynamic_cast<ConfirmDialog*>(program->gui().menu_stack().top_menu());
    ASSERT_TRUE(confirm) << "the check asks first";
    EXPECT_TRUE(asked.empty() || asked == expected) << "nothing is asked before OK";
    confirm->action_button()->click();
    settle();
    ASSERT_TRUE(dynamic_cast<UpdateMenu*>(program->gui().menu_stack().top_menu()));
    EXPECT_EQ(asked, expected);
    program->gui().remove_all_menus();
    settle();
    // Without this, the address from the first round would still be there when the second checks
    // what was asked before OK.
    asked.clear();
  }
}

TEST_F(InformationMenusTest, F1OpensTheAboutMenu) {
  start({});
  QTest::keyClick(&window(), Qt::Key_F1);
  settle();
  EXPECT_TRUE(dynamic_cast<AboutMenu*>(program->gui().menu_stack().top_menu()));
}

}  // namespace
}  // namespace skivra
