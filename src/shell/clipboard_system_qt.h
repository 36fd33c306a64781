#pragma once
#include "shell/clipboard_utils.h"

namespace skivra {

// The clipboard copy's system on Qt: QProcess with argument lists, QTemporaryFile, the Qt clipboard and
// the frame loop's timers.
class ClipboardSystemQt : public ClipboardSystem {
public:
  std::string platform_name() override;
  std::string get_env(const std::string& name) override;
  bool tool_present(const std::string& tool) override;
  std::unique_ptr<ClipboardProcess> start(const std::string& program, const std::vector<std::string>& args,
                                          const std::string& input,
                                          const std::map<std::string, std::string>& extra_env) override;
  std::string write_temp_file(const std::string& bytes, const std::string& extension) override;
  void remove_file(const std::string& path) override;
  void set_clipboard_text(const std::string& text) override;
  void after(int ms, std::function<void()> fn) override;
  void web_copy_image(const std::string& bytes, const std::string& mime_type) override;
};

}  // namespace skivra
