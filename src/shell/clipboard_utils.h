#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace skivra {

class ImageExportData;
class State;

// A started outside program, as the clipboard copy watches it.
class ClipboardProcess {
public:
  virtual ~ClipboardProcess() = default;
  virtual bool running() = 0;
  // Lines printed so far (standard output and error), taken once.
  virtual std::vector<std::string> take_output() = 0;
  // Ended on its own (not killed, not crashed).
  virtual bool exited_normally() = 0;
  virtual int exit_code() = 0;
  virtual void kill() = 0;
  // The program goes on without being watched and ends on its own.
  virtual void detach() = 0;
};

// What the clipboard copy needs of the system, so that every branch runs in tests.
class ClipboardSystem {
public:
  virtual ~ClipboardSystem() = default;
  virtual std::string platform_name() = 0;
  virtual std::string get_env(const std::string& name) = 0;
  // Running "which" with the tool's name exits with 0.
  virtual bool tool_present(const std::string& tool) = 0;
  // Starts the program with an argument list (never a shell); the input is written to its standard input,
  // which is then closed; extra_env is added to its environment. Null when it cannot start.
  virtual std::unique_ptr<ClipboardProcess> start(const std::string& program, const std::vector<std::string>& args,
                                                  const std::string& input,
                                                  const std::map<std::string, std::string>& extra_env) = 0;
  // A new file created exclusively in the temporary folder, named "export…" with the extension; "" on failure.
  virtual std::string write_temp_file(const std::string& bytes, const std::string& extension) = 0;
  virtual void remove_file(const std::string& path) = 0;
  virtual void set_clipboard_text(const std::string& text) = 0;
  // Runs fn after about ms milliseconds, on the frame loop.
  virtual void after(int ms, std::function<void()> fn) = 0;
  // The web page's clipboard write of the bytes, in one copy.
  virtual void web_copy_image(const std::string& bytes, const std::string& mime_type) = 0;
};

// Copies what an export would write onto the system clipboard: SVG as text, raster images through
// PowerShell, xclip or wl-copy, or the web page's clipboard.
class ClipboardUtils {
public:
  enum class ErrorType { Ok, Unknown, UnsupportedPlatform, FailedExecuting, NoClipboardUtil };

  struct ClipboardError {
    ClipboardError(ErrorType type, std::vector<std::string> command_output = {}, std::string extra = "");
    ErrorType type;
    std::string extra;
    std::vector<std::string> command_output;
    std::string message;
  };

  using Done = std::function<void(const ClipboardError&)>;

  static bool is_supported(const std::string& format);
  static bool is_supported(const std::string& format, const std::string& platform);

  // The copy answers through done, at once or after its bounded wait for the tool.
  static void copy_image(const ImageExportData& export_data, State& state, Done done);
  // The same with the bytes and texts already made (what copy_image hands on).
  static void copy(ClipboardSystem& system, const std::string& format, const std::string& export_text,
                   const std::function<std::string()>& encode_image, Done done);

  // The system used by copy_image; the Qt one by default.
  static void set_system(std::shared_ptr<ClipboardSystem> system);
  static ClipboardSystem& system();

  // Each poll of a running tool waits this long; after POLL_COUNT polls it counts as serving the selection.
  static constexpr int POLL_MS = 1000;
  static constexpr int POLL_COUNT = 3;
};

}  // namespace skivra
