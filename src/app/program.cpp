#include "app/program.h"

#include <QColor>
#include <QMainWindow>
#include <QPalette>

#include "canvas/reference_image.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/dialogs/choose_name_dialog.h"
#include "gui/dialogs/options_dialog.h"
#include "gui/frame/handler_gui.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/validity_color.h"
#include "inspector/color/good_color_picker.h"
#include "inspector/path/path_popup.h"
#include "menus/menus.h"
#include "shell/editor_scene.h"
#include "shell/file_utils.h"
#include "shell/mac_menu.h"

namespace skivra {

namespace {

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
  configs.hooks.show_alert = [](const std::string& message) {
    HandlerGUI* gui = HandlerGUI::get();
    if (!gui) return;
    auto* alert = new AlertDialog;
    gui->add_dialog(alert);
    alert->setup(message);
  };
  configs.hooks.set_default_clear_color = [&window](const Color& color) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(color.r, color.g, color.b, color.a));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
  };
}

}  // namespace

Program::Program() {
  _window = std::make_unique<QMainWindow>();
  const auto size = HandlerGUI::get_window_default_size();
  _window->resize(size.x, size.y);
  // The three services exist before any of them starts; the settings store starts first.
  _configs = std::make_unique<Configs>();
  _state = std::make_unique<State>(*_configs, make_state_hooks(*_configs));
  _gui = std::make_unique<HandlerGUI>(_window.get(), *_configs, *_state);
  wire_editor_hooks(*_configs, *_window);
  FileUtils::install(*_gui, *_configs, *_state);
  Menus::install(*_gui);
  FileUtils::set_reference_setter(&ReferenceImage::apply_to_tab);
  GoodColorPicker::install(*_configs);
  PathPopup::install(*_configs);
}

Program::~Program() {
  // The widgets go while the services they watch still exist.
  _window.reset();
  _gui.reset();
  _state.reset();
  _configs.reset();
}

void Program::start(const std::vector<std::string>& paths) {
  _configs->start();
  wire_validity_colors(*_configs);
  _state->start(paths, false);
  _gui->start();
  _scene = new EditorScene(*_gui, _window.get());
  _window->setCentralWidget(_scene);
  MacMenu::install(*_gui, *_window);
  _window->show();
  // Keys go to the dispatcher until the user clicks into a field.
  _window->centralWidget()->setFocusPolicy(Qt::ClickFocus);
  _window->centralWidget()->setFocus(Qt::OtherFocusReason);
}

void Program::finish() {
  _gui->run_end_of_frame_work();
}

CodeEditor* Program::code_editor() const { return _scene ? _scene->code_editor() : nullptr; }
CanvasView* Program::canvas() const { return _scene ? _scene->canvas() : nullptr; }
Inspector* Program::inspector() const { return _scene ? _scene->inspector() : nullptr; }

}  // namespace skivra
