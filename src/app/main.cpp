#include <QApplication>
#include <QColor>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/state.h"
#include "canvas/canvas_view.h"
#include "canvas/display.h"
#include "canvas/reference_image.h"
#include "canvas/code_editor.h"
#include "gui/asset_paths.h"
#include "gui/choose_name_dialog.h"
#include "gui/frame_driver.h"
#include "gui/handler_gui.h"
#include "gui/options_dialog.h"
#include "gui/theme_utils.h"
#include "gui/validity_color.h"
#include "inspector/good_color_picker.h"
#include "inspector/inspector.h"
#include "shell/file_utils.h"
#include "shell/tab_bar.h"

namespace skivra {
namespace {

// The central area of the main window: the tab strip over the code editor and the inspector at
// the left and the canvas frame at the right.
struct CentralArea {
  QPointer<CodeEditor> code_editor;
  QPointer<CanvasView> canvas;
};

CentralArea build_central_area(QMainWindow& window, HandlerGUI& gui, State& state, Configs& configs) {
  auto* central = new QWidget(&window);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new TabBar(gui, central));
  auto* splitter = new QSplitter(Qt::Horizontal, central);
  column->addWidget(splitter, 1);
  CentralArea area;
  area.code_editor = new CodeEditor(state, &gui.menu_stack());
  auto* display = new Display(state, configs, splitter);
  area.canvas = display->canvas_view();
  area.canvas->set_gui_drag_query([&gui] { return gui.drag_manager().is_dragging(); });
  auto* left = new QSplitter(Qt::Vertical, splitter);
  left->addWidget(area.code_editor);
  left->addWidget(new Inspector(state, configs, left));
  splitter->addWidget(left);
  splitter->addWidget(display);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);
  window.setCentralWidget(central);

  QPointer<CanvasView> canvas = area.canvas;
  gui.slots.zoom_in = [canvas] {
    if (canvas) canvas->zoom_in();
  };
  gui.slots.zoom_out = [canvas] {
    if (canvas) canvas->zoom_out();
  };
  gui.slots.zoom_reset = [canvas] {
    if (canvas) canvas->zoom_reset();
  };
  return area;
}

// Typed text and dialogs take their validity colours from the settings (after the store started).
void wire_validity_colors(Configs& configs) {
  ValidityColor::set_source([&configs](bool error) { return configs.savedata()->get_validity_color(error); });
  ChooseNameDialog::set_validity_colors_source([&configs] {
    const SaveData& data = *configs.savedata();
    return ChooseNameDialog::ValidityColors{data.get_validity_color(true), data.get_validity_color(false, true)};
  });
}

// What the document state asks of the interface: dialogs on the menu stack; the file flows
// are reached through the settings store's hooks.
StateHooks make_state_hooks(Configs& configs) {
  StateHooks hooks;
  hooks.add_options_dialog = [](const OptionsDialogSpec& spec) {
    if (HandlerGUI* gui = HandlerGUI::get()) OptionsDialog::add_from_spec(gui->menu_stack(), spec);
  };
  hooks.apply_svgs_from_paths = [&configs](const std::vector<std::string>& paths) {
    if (configs.hooks.apply_svgs_from_paths) configs.hooks.apply_svgs_from_paths(paths);
  };
  hooks.reset_svg = [&configs] {
    if (configs.hooks.reset_svg) configs.hooks.reset_svg();
  };
  return hooks;
}

// What the settings store asks of the interface. The window title is the GUI frame's own
// (installed when it starts); the file flows (apply_svgs_from_paths, reset_svg) come with
// the shell.
void wire_editor_hooks(Configs& configs, QMainWindow& window) {
  configs.hooks.generate_theme = [] { ThemeUtils::generate_and_apply_theme(); };
  configs.hooks.set_default_clear_color = [&window](const Color& color) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(color.r, color.g, color.b, color.a));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
  };
}

std::vector<std::string> command_line_paths() {
  std::vector<std::string> paths;
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) paths.push_back(arguments[i].toStdString());
  return paths;
}

}  // namespace
}  // namespace skivra

int main(int argc, char** argv) {
  using namespace skivra;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Skivra");

  // Before the settings store starts: the project's key bindings and the catalogues.
  ShortcutUtils::install_default_bindings();
  const auto translations = AssetPaths::translations_dir();
  if (!translations.empty()) Translator::load_catalogues(translations.string());

  FrameDriver driver(frame_loop());
  QMainWindow window;
  window.resize(HandlerGUI::get_window_default_size().x, HandlerGUI::get_window_default_size().y);

  // The three services exist before any of them starts; the settings store starts first.
  Configs configs;
  State state(configs, make_state_hooks(configs));
  HandlerGUI gui(&window, configs, state);
  wire_editor_hooks(configs, window);
  FileUtils::install(gui, configs, state);
  FileUtils::set_reference_setter(&ReferenceImage::apply_to_tab);
  GoodColorPicker::install(configs);

  configs.start();
  wire_validity_colors(configs);
  // Qt puts nothing of its own before the paths, so no argument is dropped.
  state.start(command_line_paths(), false);
  gui.start();
  build_central_area(window, gui, state, configs);
  window.show();
  // Keys go to the dispatcher until the user clicks into a field.
  window.centralWidget()->setFocusPolicy(Qt::ClickFocus);
  window.centralWidget()->setFocus(Qt::OtherFocusReason);

  const int code = QApplication::exec();
  // Closing the window ends the loop too: the end-of-frame work is done before leaving.
  gui.run_end_of_frame_work();
  return code;
}
