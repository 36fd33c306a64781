#pragma once
// The program as main() starts it (Program), over a temporary data folder and a manual frame
// loop, in a window of a given size.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../editor/settings_fixture.h"
#include "app/program.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme_utils.h"
#include "inspector/frames/inspector.h"

namespace skivra::testing {

inline std::string fixture_path(const std::string& name) { return std::string(SKIVRA_FIXTURES) + "/svg/" + name; }

// Writes the text into the folder under the name: the file's path, or empty when it could not
// be written.
inline std::string write_file(const QTemporaryDir& dir, const char* name, std::string_view text) {
  const QString path = dir.filePath(QString::fromUtf8(name));
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
    return {};
  return path.toStdString();
}

class ProgramEnv : public SettingsEnv {
protected:
  ~ProgramEnv() override {
    program.reset();
    step();
    if (UiScale::get() != 1.0) ThemeUtils::apply_ui_scale(1.0);
  }

  // Starts the program with the paths at an interface scale, gives the window its size and
  // lets it settle.
  void start(const std::vector<std::string>& paths, QSize size = {1280, 800},
             SaveData::ScalingApproach scale = SaveData::ScalingApproach::CONSTANT_100) {
    program = std::make_unique<Program>();
    program->start(paths);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window()));
    settle();
    set_scale(scale);
    window().resize(size);
    settle();
  }
  void set_scale(SaveData::ScalingApproach scale) {
    data().set(SaveData::UI_SCALE, static_cast<std::int64_t>(scale));
    settle();
  }
  // Runs frames and lets the layouts settle.
  void settle(int frames = 2) {
    for (int i = 0; i < frames; ++i) {
      step();
      for (int j = 0; j < 4; ++j) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      }
    }
  }

  QMainWindow& window() { return program->window(); }
  State& state() { return program->state(); }
  SaveData& data() { return *program->configs().savedata(); }
  HandlerGUI& gui() { return program->gui(); }
  Inspector& inspector() { return *program->inspector(); }

  std::unique_ptr<Program> program;
};

}  // namespace skivra::testing
