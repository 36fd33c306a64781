// The settings and the edited copies survive failures: damaged tab lists, failed writes,
// copies the settings never listed, foreign files and settings of a newer version.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "editor/atomic_file.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/tab_data.h"
#include "settings_fixture.h"

namespace skivra {
namespace {

namespace fs = std::filesystem;
using testing::file_exists;
using testing::read_file;
using testing::write_file;

const std::string CIRCLE = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n\t<circle r=\"4\" />\n</svg>";
const std::string RECT = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n\t<rect width=\"4\" />\n</svg>";

// Makes writes fail, as a full disk does, for paths that contain `part` ("" for every path).
class DiskFull {
public:
  explicit DiskFull(std::string part = "") : _part(std::move(part)) {
    AtomicFile::set_fault_hook([this](const std::string& path) -> std::string {
      if (path.find(_part) == std::string::npos) return {};
      ++attempts;
      return "No space left on device";
    });
  }
  ~DiskFull() { AtomicFile::set_fault_hook(nullptr); }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;
  int attempts = 0;

private:
  std::string _part;
};

class SettingsRecoveryTest : public testing::SettingsEnv {
protected:
  std::unique_ptr<Configs> start_store() {
    return start_configs(doc, [this](EditorHooks& hooks) {
      hooks.show_alert = [this](const std::string& message) { alerts.push_back(message); };
    });
  }
  std::vector<int> ids(const SaveData& rec) {
    std::vector<int> out;
    for (const auto& t : rec.get_tabs()) out.push_back(t->id());
    return out;
  }
  std::string copy_path(int id) { return edited_dir() + "/save" + std::to_string(id) + ".svg"; }

  testing::FakeDocument doc;
  std::vector<std::string> alerts;
};

TEST_F(SettingsRecoveryTest, ATabListWithoutUsableTabsTakesTheEditedCopiesOver) {
  const char* forms[] = {
      R"({"snap": 3.0})",
      R"({"snap": 3.0, "_tabs": {"id": 1}})",
      R"({"snap": 3.0, "_tabs": "save1.svg", "_active_tab_index": 1})",
      R"({"snap": 3.0, "_tabs": []})",
      R"({"snap": 3.0, "_tabs": [{"id": "1", "svg_file_path": ""}, {"id": "2"}], "_active_tab_index": 1})",
      R"({"snap": 3.0, "_tabs": [{"id": 1.0}, {"id": 2.5}]})",
      R"({"snap": 3.0, "_tabs": [7, null, {"id": 0}, {"id": -2}]})",
  };
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    fs::remove_all(folder.path);
    write_file(settings_path(), form);
    write_file(copy_path(1), CIRCLE);
    write_file(copy_path(2), RECT);
    {
      auto configs = start_store();
      SaveData& rec = *configs->savedata();
      EXPECT_EQ(ids(rec), (std::vector<int>{1, 2}));
      EXPECT_EQ(rec.get_real(SaveData::SNAP), 3.0);  // the other settings stay
      EXPECT_EQ(configs->set_aside_path(), settings_path() + ".unreadable");
      EXPECT_EQ(read_file(settings_path() + ".unreadable"), form);
      step();
      // New tabs and closing delete neither copy.
      rec.add_empty_tab();
      rec.remove_tab(2);
      step();
      EXPECT_EQ(read_file(copy_path(1)), CIRCLE);
      EXPECT_EQ(read_file(copy_path(2)), RECT);
    }
    // The settings written now list both tabs.
    auto configs = start_store();
    EXPECT_EQ(ids(*configs->savedata()), (std::vector<int>{1, 2}));
    EXPECT_EQ(configs->savedata()->get_tab(1)->get_true_svg_text(), RECT);
    EXPECT_FALSE(file_exists(settings_path() + ".unreadable-2"));
  }
}

TEST_F(SettingsRecoveryTest, CopiesTheSettingsNeverListedComeBackUnlessTheyWereGivenUp) {
  {
    auto configs = start_store();
    step();
    SaveData& rec = *configs->savedata();
    rec.get_active_tab()->setup_svg_text(CIRCLE);
    step();
    // The settings cannot be written while a second tab gets its text.
    DiskFull full("savedata.json");
    rec.add_empty_tab();
    rec.get_active_tab()->setup_svg_text(std::string(DEFAULT_SVG));
    rec.get_active_tab()->set_svg_text(RECT);
    step();
    EXPECT_TRUE(configs->settings_unwritten());
    configs.reset();  // quitting while the disk is still full
  }
  ASSERT_EQ(read_file(copy_path(2)), RECT);
  // A copy older than the settings' last write was given up by a closed tab.
  write_file(copy_path(7), CIRCLE);
  fs::last_write_time(copy_path(7), fs::last_write_time(settings_path()) - std::chrono::hours(1));

  auto configs = start_store();
  SaveData& rec = *configs->savedata();
  EXPECT_EQ(ids(rec), (std::vector<int>{1, 2}));
  EXPECT_EQ(rec.get_tab(0)->get_svg_text(), CIRCLE);
  EXPECT_EQ(rec.get_tab(1)->get_true_svg_text(), RECT);
  EXPECT_FALSE(file_exists(copy_path(7)));
  EXPECT_EQ(configs->set_aside_path(), "");  // a sound file is not kept aside
}

TEST_F(SettingsRecoveryTest, AClosedTabsIdIsNotGivenAgainWhileTheSettingsOnDiskStillListIt) {
  const std::string file = folder.path + "/drawing.svg";
  write_file(file, CIRCLE);
  {
    auto configs = start_store();
    SaveData& rec = *configs->savedata();
    rec.add_tab_with_path(file);
    rec.get_active_tab()->setup_svg_text(CIRCLE);
    step();
    DiskFull full("savedata.json");
    rec.remove_tab(1);
    step();
    ASSERT_TRUE(configs->settings_unwritten());
    rec.add_empty_tab();
    EXPECT_EQ(ids(rec), (std::vector<int>{1, 3}));
    rec.get_active_tab()->setup_svg_text(RECT);
    step();
    configs.reset();
  }
  // The stale settings bring the closed tab back with its own text, never with the new one's.
  auto configs = start_store();
  SaveData& rec = *configs->savedata();
  EXPECT_EQ(ids(rec), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rec.get_tab(1)->svg_file_path(), file);
  EXPECT_EQ(rec.get_tab(1)->get_true_svg_text(), CIRCLE);
  EXPECT_EQ(rec.get_tab(2)->get_true_svg_text(), RECT);

  // Once settings are written the usual smallest id comes back.
  step();
  rec.remove_tab(1);
  step();
  EXPECT_FALSE(file_exists(copy_path(2)));
  rec.add_empty_tab();
  EXPECT_EQ(ids(rec), (std::vector<int>{1, 3, 2}));
}

TEST_F(SettingsRecoveryTest, FailedWritesAreKeptRetriedAndToldOncePerSpell) {
  auto configs = start_store();
  step();
  SaveData& rec = *configs->savedata();
  auto tab = rec.get_active_tab();
  tab->setup_svg_text(std::string(DEFAULT_SVG));
  step();
  {
    DiskFull full;
    tab->set_svg_text(CIRCLE);
    rec.set_by_name("snap", 5.0);
    step();
    EXPECT_TRUE(alerts.empty());  // told once the frame has ended, all in one message
    step();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("The settings"), std::string::npos);
    EXPECT_NE(alerts[0].find("savedata.json"), std::string::npos);
    EXPECT_NE(alerts[0].find("save1.svg"), std::string::npos);
    EXPECT_NE(alerts[0].find("No space left on device"), std::string::npos);
    // Switching tabs and more edits while the disk is full: kept, not told again.
    rec.add_empty_tab();
    EXPECT_EQ(tab->get_true_svg_text(), CIRCLE);
    int before = full.attempts;
    scoped.loop.advance(120);
    EXPECT_EQ(alerts.size(), 1u);
    // Retries back off: a handful in two minutes, not one a frame.
    EXPECT_GE(full.attempts - before, 3);
    EXPECT_LE(full.attempts - before, 16);
  }
  // Space came back: the next retry writes everything and ends the spell.
  scoped.loop.advance(WriteFailures::MAX_RETRY_DELAY + 1);
  EXPECT_FALSE(configs->settings_unwritten());
  EXPECT_FALSE(tab->unwritten());
  EXPECT_EQ(read_file(copy_path(1)), CIRCLE);
  EXPECT_EQ(SaveData::from_text(*read_file(settings_path()), *configs)->get_real(SaveData::SNAP), 5.0);

  // A new spell is told anew; quitting writes what space allows by then.
  rec.set_active_tab_index(0);
  {
    DiskFull full;
    tab->set_svg_text(RECT);
    step(2);
    EXPECT_EQ(alerts.size(), 2u);
  }
  configs.reset();
  EXPECT_EQ(read_file(copy_path(1)), RECT);
  EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(SettingsRecoveryTest, ASettingsFileOfANewerVersionIsKeptBeforeItIsWrittenOver) {
  const std::string newer = R"({"version": 3, "snap": 2.0, "future_field": {"a": 1},
    "_tabs": [{"id": 1, "svg_file_path": ""}]})";
  const std::string backup = settings_path() + ".v3.bak";
  write_file(settings_path(), newer);
  LogCapture log;
  {
    // The copy cannot be made: the newer file is not written over, and the user is told.
    DiskFull full(".v3.bak");
    auto configs = start_store();
    step(2);
    EXPECT_EQ(read_file(settings_path()), newer);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(configs->settings_unwritten());
    configs.reset();
    EXPECT_EQ(read_file(settings_path()), newer);
  }
  auto configs = start_store();
  EXPECT_EQ(configs->savedata()->get_real(SaveData::SNAP), 2.0);
  EXPECT_FALSE(file_exists(backup));
  step();
  EXPECT_EQ(read_file(backup), newer);
  EXPECT_TRUE(log.contains(backup));
  auto written = SaveData::from_text(*read_file(settings_path()), *configs);
  EXPECT_EQ(written->get_int(SaveData::VERSION), SaveData::CURRENT_VERSION);

  // The file is this version's now: later writes keep no more copies.
  configs->savedata()->set_by_name("snap", 4.0);
  step();
  configs.reset();
  configs = start_store();
  step();
  EXPECT_EQ(read_file(backup), newer);
  EXPECT_FALSE(file_exists(settings_path() + ".v1.bak"));
}

}  // namespace
}  // namespace skivra
