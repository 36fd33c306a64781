#pragma once
// Shared set-up of the settings and tab tests: a temporary data folder, a manual frame loop,
// the default key bindings and a fake document state.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "base/platform.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/document_link.h"
#include "editor/shortcut_utils.h"

namespace skivra::testing {

class TempFolder {
public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "skivra-settings-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    path = made ? std::string(made) : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

// Stands in for the document state: records what the tabs hand it.
class FakeDocument : public DocumentLink {
public:
  void set_svg_text(const std::string& text) override { svg_text = text; }
  void sync_elements() override { ++syncs; }
  std::string get_export_text() override { return export_text; }
  bool has_unparsed_text() const override { return unparsed; }
  void sync_to_editor_formatter() override { ++formatter_syncs; }
  void flush_pending_commit() override {
    ++flushes;
    if (on_flush) on_flush();
  }

  std::string svg_text;
  std::string export_text = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  bool unparsed = false;
  int syncs = 0;
  int formatter_syncs = 0;
  int flushes = 0;
  std::function<void()> on_flush;
};

inline std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

class SettingsEnv : public ::testing::Test {
protected:
  SettingsEnv() {
    Platform::set_data_folder(folder.path);
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
    Translator::set_locale("en");
  }
  ~SettingsEnv() override { Platform::set_data_folder(""); }

  void step(int frames = 1) { scoped.loop.step(frames); }
  // A fresh settings store started as at the start of the program (the action map holds its
  // defaults), with its hooks filled in first.
  std::unique_ptr<Configs> start_configs(DocumentLink& doc, const std::function<void(EditorHooks&)>& wire = {}) {
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
    auto c = std::make_unique<Configs>();
    c->set_document_link(&doc);
    if (wire) wire(c->hooks);
    c->start();
    return c;
  }
  std::string edited_dir() const { return folder.path + "/edited"; }
  std::string settings_path() const { return folder.path + "/savedata.json"; }

  TempFolder folder;
  ScopedManualFrameLoop scoped;
};

}  // namespace skivra::testing
