#include <QApplication>

#include <string>
#include <vector>

#include "app/program.h"
#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/frame_driver.h"
#include "gui/theme/asset_paths.h"
#include "menus/shortcut_panel.h"

namespace {

// Shows the floating shortcut panel of touch screens.
constexpr const char* SHORTCUT_PANEL_OPTION = "--shortcut-panel";

// The paths to open; the one option is taken out.
std::vector<std::string> command_line_paths(bool& shortcut_panel) {
  std::vector<std::string> paths;
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String(SHORTCUT_PANEL_OPTION)) {
      shortcut_panel = true;
      continue;
    }
    paths.push_back(arguments[i].toStdString());
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace skivra;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Skivra");

  // Before the settings store starts: the project's key bindings and the catalogues.
  ShortcutUtils::install_default_bindings();
  const auto translations = AssetPaths::translations_dir();
  if (!translations.empty()) Translator::load_catalogues(translations.string());

  FrameDriver driver(frame_loop());
  Program program;
  // Qt puts nothing of its own before the paths, so no argument is dropped.
  bool shortcut_panel = false;
  program.start(command_line_paths(shortcut_panel));
  if (shortcut_panel) ShortcutPanel::show_in(program.gui());

  const int code = QApplication::exec();
  // Closing the window ends the loop too: the end-of-frame work is done before leaving.
  program.finish();
  return code;
}
