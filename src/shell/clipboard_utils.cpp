/*
 * Puts an exported image on the clipboard and reports the outcome through a callback, either
 * before `copy` returns or from a later poll. `copy` settles SVG, web and unsupported cases
 * itself; for the others it writes the bytes to a temporary file and hands the work to a
 * `ToolCopy`. That object starts one outside program at a time and polls it by timer, and each
 * poll leads to success, failure, the next tool or another poll. Whichever way it ends, `finish`
 * removes the temporary file and then calls back.
 */
#include "shell/clipboard_utils.h"

#include <utility>

#include "base/log.h"
#include "base/platform.h"
#include "editor/state.h"
#include "shell/clipboard_system_qt.h"
#include "shell/image_export_data.h"

namespace skivra {

namespace {

// Lines joined, blanks and line breaks stripped from both ends, double line breaks made single.
std::string cleaned_output(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  text = text.substr(begin, end - begin);
  std::string single;
  single.reserve(text.size());
  // A pair of line breaks is consumed together, so a run is halved rather than reduced to one:
  // "a\n\n\nb" has a pair and a single break and becomes "a\n\nb".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\n') {
      single += '\n';
      ++i;
    } else {
      single += text[i];
    }
  }
  return single;
}

// Linux must match exactly, while any name containing "BSD" counts, such as "FreeBSD".
bool is_bsd_or_linux(const std::string& platform) {
  return platform == "Linux" || platform.find("BSD") != std::string::npos;
}

std::string join(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

// The path reaches PowerShell as an environment variable the script reads, never inside its text.
constexpr const char* WINDOWS_PATH_VARIABLE = "SKIVRA_CLIPBOARD_FILE";

std::string windows_script(const std::string& format) {
  if (format == "webp") {
    return "Add-Type -AssemblyName PresentationCore; "
           "$uri = New-Object System.Uri ('file:///' + ($env:SKIVRA_CLIPBOARD_FILE -replace '\\\\', '/')); "
           "$frame = [System.Windows.Media.Imaging.BitmapFrame]::Create($uri); "
           "[System.Windows.Clipboard]::SetImage($frame)";
  }
  return "Add-Type -AssemblyName System.Windows.Forms; "
         "$bitmap = New-Object System.Drawing.Bitmap ($env:SKIVRA_CLIPBOARD_FILE -replace '\\\\', '/'); "
         "[System.Windows.Forms.Clipboard]::SetImage($bitmap)";
}

// One copy through outside tools: the tools are tried in order, each watched by polls on the frame
// loop so the window never waits on it.
struct ToolCopy : std::enable_shared_from_this<ToolCopy> {
  // Not owned: the system has to outlive the last poll.
  ClipboardSystem* system = nullptr;
  std::string mime_type;
  std::string temp_path;
  // wl-copy gets these bytes on its standard input, whereas xclip reads the file at `temp_path`.
  std::string image_bytes;
  std::vector<std::string> tools;
  std::size_t next_tool = 0;
  // Tells the two final failures apart: no tool installed, or a tool found that did not work.
  bool any_present = false;
  // Text for error messages only; programs are started from argument lists.
  std::string last_command;
  // Gathers the lines of every tool tried, so a final error also shows why the earlier ones
  // failed.
  std::vector<std::string> output;
  std::unique_ptr<ClipboardProcess> process;
  int polls = 0;
  bool killed_when_late = false;
  ClipboardUtils::Done done;

  // Ends the copy. The callback is moved to a local first, so this object no longer holds it while
  // it runs.
  void finish(ClipboardUtils::ErrorType type, std::string extra = "") {
    if (!temp_path.empty()) system->remove_file(temp_path);
    temp_path.clear();
    ClipboardUtils::Done callback = std::move(done);
    if (callback) callback(ClipboardUtils::ClipboardError(type, output, std::move(extra)));
  }

  void collect() {
    for (auto& line : process->take_output()) output.push_back(std::move(line));
  }

  // The tool ended: 0 from a program that ended on its own is success; anything else tries the next tool.
  void ended() {
    // Output and exit status belong to the process object, so both are read before the reset.
    collect();
    const bool ok = process->exited_normally() && process->exit_code() == 0;
    process.reset();
    if (ok) {
      finish(ClipboardUtils::ErrorType::Ok);
      return;
    }
    // `next_tool` already points past the failed tool: after xclip exits with 1, wl-copy is next.
    // With no tools left, as on Windows, this reports the failure.
    try_next();
  }

  void poll() {
    if (!process) return;
    if (!process->running()) {
      ended();
      return;
    }
    // With a count of 3 and 1000 ms between polls, the first two polls reschedule and the third
    // decides, about three seconds after the start.
    if (++polls < ClipboardUtils::POLL_COUNT) {
      schedule_poll();
      return;
    }
    collect();
    if (killed_when_late) {
      // A script that should have ended long ago.
      process->kill();
      process.reset();
      output.push_back("Timed out waiting for " + last_command);
      finish(ClipboardUtils::ErrorType::FailedExecuting, last_command);
      return;
    }
    // Still running: it holds the selection and serves it until another copy replaces it.
    process->detach();
    // The reset must follow `detach`: destroying a `QtProcess` that still owns a running program
    // kills it, and the clipboard content would go with it.
    process.reset();
    finish(ClipboardUtils::ErrorType::Ok);
  }

  // The timer's function holds a shared pointer, which keeps this object alive between polls after
  // `copy` has returned. The object must therefore be created through `make_shared`.
  void schedule_poll() {
    auto self = shared_from_this();
    system->after(ClipboardUtils::POLL_MS, [self] { self->poll(); });
  }

  void watch(std::unique_ptr<ClipboardProcess> started) {
    process = std::move(started);
    // Every tool gets the full number of polls, however many the previous one used.
    polls = 0;
    schedule_poll();
  }

  // Starts the first remaining tool that is present and returns once it is being watched; `ended`
  // calls this again if that tool fails.
  void try_next() {
    while (next_tool < tools.size()) {
      const std::string tool = tools[next_tool++];
      if (!system->tool_present(tool)) continue;
      any_present = true;
      if (tool == "xclip") {
        // `-quiet` keeps xclip in the foreground, so the polls watch the process that serves the
        // selection and not a parent that exits at once. `-f` does the same for wl-copy below.
        std::vector<std::string> args{"-selection", "clipboard", "-l", "1", "-quiet", "-t", mime_type, "-i", temp_path};
        last_command = "xclip " + join(args, " ");
        auto started = system->start("xclip", args, "", {});
        if (!started) continue;  // a program that cannot start gives no 0
        watch(std::move(started));
        return;
      }
      // Any name other than xclip lands here, so a further tool in the list needs a branch of its
      // own.
      std::vector<std::string> args{"-f", "-t", mime_type};
      last_command = "wl-copy " + join(args, " ") + " < '" + temp_path + "'";
      auto started = system->start("wl-copy", args, image_bytes, {});
      if (!started) {
        finish(ClipboardUtils::ErrorType::FailedExecuting, last_command);
        return;
      }
      watch(std::move(started));
      return;
    }
    if (!any_present) {
      finish(ClipboardUtils::ErrorType::NoClipboardUtil, join(tools, ", "));
    } else {
      finish(ClipboardUtils::ErrorType::FailedExecuting, last_command);
    }
  }
};

// Returned by reference so that `set_system` can replace the pointer and `system` can fill it on
// first use.
std::shared_ptr<ClipboardSystem>& installed_system() {
  static std::shared_ptr<ClipboardSystem> system;
  return system;
}

}  // namespace

// `extra` depends on the type: the command line for `FailedExecuting`, the list of tools for
// `NoClipboardUtil`.
ClipboardUtils::ClipboardError::ClipboardError(ErrorType type_, std::vector<std::string> command_output_,
                                               std::string extra_)
    : type(type_), extra(std::move(extra_)), command_output(std::move(command_output_)) {
  switch (type) {
    case ErrorType::FailedExecuting: {
      const std::string cleaned = cleaned_output(command_output);
      message = "Failed executing \"" + extra + "\"\n\n" + cleaned;
      if (extra.find("xclip") != std::string::npos && cleaned.find("no authorization protocol") != std::string::npos)
        message += "\n\nConsider installing 'wl-clipboard' if you're using Wayland.";
      break;
    }
    case ErrorType::NoClipboardUtil:
      message = "Failed to find a clipboard util.\nMake sure you've installed one of the following:\n" + extra;
      break;
    case ErrorType::UnsupportedPlatform:
      message = "Unsupported platform";
      break;
    // Success carries this text too, so callers must tell it by `type` and not by `message`.
    case ErrorType::Ok:
    case ErrorType::Unknown:
      message = "Unknown error";
      break;
  }
}

// Outside the web any format name passes here; `copy` rejects those without a MIME type
// afterwards.
bool ClipboardUtils::is_supported(const std::string& format, const std::string& platform) {
  if (platform == "Web") return format == "png" || format == "svg";
  return platform == "Windows" || is_bsd_or_linux(platform);
}

bool ClipboardUtils::is_supported(const std::string& format) { return is_supported(format, system().platform_name()); }

// Installing null brings the Qt system back at the next call of `system`.
void ClipboardUtils::set_system(std::shared_ptr<ClipboardSystem> system) { installed_system() = std::move(system); }

ClipboardSystem& ClipboardUtils::system() {
  auto& system = installed_system();
  if (!system) system = std::make_shared<ClipboardSystemQt>();
  return *system;
}

// The encoder captures `state` by reference, which holds because `copy` runs it before returning
// and does not keep it.
void ClipboardUtils::copy_image(const ImageExportData& export_data, State& state, Done done) {
  std::shared_ptr<ImageExportData> data = export_data.copy_options();
  copy(system(), data->format(), state.get_export_text(),
       [data, &state] { return data->image_to_buffer(state, data->generate_image(state)); }, std::move(done));
}

void ClipboardUtils::copy(ClipboardSystem& system, const std::string& format, const std::string& export_text,
                          const std::function<std::string()>& encode_image, Done done) {
  const std::string platform = system.platform_name();
  if (!is_supported(format, platform)) {
    done(ClipboardError(ErrorType::UnsupportedPlatform));
    return;
  }
  if (format == "svg") {
    system.set_clipboard_text(export_text);
    done(ClipboardError(ErrorType::Ok));
    return;
  }
  const auto& types = ImageExportData::image_types_dict();
  const auto type = types.find(format);
  if (type == types.end()) {
    done(ClipboardError(ErrorType::UnsupportedPlatform));
    return;
  }
  // Encoding waits until the format is known to need it, so SVG and unsupported formats draw no
  // image.
  const std::string bytes = encode_image();
  if (platform == "Web") {
    system.web_copy_image(bytes, type->second);
    done(ClipboardError(ErrorType::Ok));
    return;
  }
  if (bytes.empty()) {
    done(ClipboardError(ErrorType::Unknown));
    return;
  }
  auto copy = std::make_shared<ToolCopy>();
  copy->system = &system;
  copy->mime_type = type->second;
  copy->done = std::move(done);
  copy->image_bytes = bytes;
  copy->temp_path = system.write_temp_file(bytes, format);
  if (copy->temp_path.empty()) {
    Log::error("The image for the clipboard could not be written to a temporary file.");
    copy->finish(ErrorType::Unknown);
    return;
  }
  if (platform == "Windows") {
    const std::string script = windows_script(format);
    copy->last_command = "powershell.exe -Command " + script;
    copy->killed_when_late = true;
    auto started = system.start("powershell.exe", {"-Command", script}, "", {{WINDOWS_PATH_VARIABLE, copy->temp_path}});
    if (!started) {
      copy->finish(ErrorType::FailedExecuting, copy->last_command);
      return;
    }
    copy->tools.clear();  // a failed script has no other tool to try
    // Without this, a failing script would be reported by `try_next` as a missing clipboard tool.
    copy->any_present = true;
    copy->watch(std::move(started));
    return;
  }
  // An X11 session tries xclip alone. Any other value, including an unset variable read as empty,
  // tries xclip and then wl-copy.
  const bool x11 = system.get_env("XDG_SESSION_TYPE").find("x11") != std::string::npos;
  copy->tools = x11 ? std::vector<std::string>{"xclip"} : std::vector<std::string>{"xclip", "wl-copy"};
  copy->try_next();
}

}  // namespace skivra
