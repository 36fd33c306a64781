#pragma once
// The document state over real settings and tabs in a temporary data folder, driven by a
// manual frame loop.
#include <memory>
#include <string>
#include <vector>

#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "editor/undo_redo_ref.h"
#include "model/element_root.h"
#include "settings_fixture.h"

namespace skivra::testing {

class StateEnv : public SettingsEnv {
protected:
  StateEnv() = default;
  ~StateEnv() override { stop(); }

  // Makes the services and starts them as the program does, then runs the first frame.
  void boot(std::vector<std::string> arguments = {}, bool debug_unpackaged = false) {
    stop();  // the state refers to the settings store: never replace the store under it
    configs = std::make_unique<Configs>();
    StateHooks hooks;
    hooks.add_options_dialog = [this](const OptionsDialogSpec& d) { dialogs.push_back(d); };
    hooks.apply_svgs_from_paths = [this](const std::vector<std::string>& p) { imported.push_back(p); };
    hooks.reset_svg = [this] { ++resets; };
    state = std::make_unique<State>(*configs, std::move(hooks));
    configs->start();
    state->start(std::move(arguments), debug_unpackaged);
    step();
  }
  void stop() {
    state.reset();
    configs.reset();
  }

  SaveData& data() { return *configs->savedata(); }
  TabData& active_tab() { return *data().get_active_tab(); }
  size_t history_steps(TabData& tab) { return tab.undo_redo() ? tab.undo_redo()->get_position() : 0; }

  // Loads a document into the active tab as committed text and settles the frame.
  void load(const std::string& text) {
    state->apply_svg_text(text);
    step();
  }
  // The editor text of a document text.
  static std::string editor_text(const std::string& text) {
    auto parsed = SVGParser::text_to_root(text);
    return parsed.svg ? SVGParser::root_to_editor_text(parsed.svg) : std::string();
  }
  std::shared_ptr<Element> element(const XID& xid) { return state->root_element->get_element(xid); }

  std::unique_ptr<Configs> configs;
  std::unique_ptr<State> state;
  std::vector<OptionsDialogSpec> dialogs;
  std::vector<std::vector<std::string>> imported;
  int resets = 0;
};

}  // namespace skivra::testing
