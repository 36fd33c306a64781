#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/frame_loop.h"

namespace skivra {

// The host page of the browser build as the file bridge uses it: the page globals of a pick
// and the download. The page's script fills the globals while it reads the picked files.
class WebPage {
public:
  // Text for svg and xml files, bytes for the others.
  using Content = std::variant<std::string, std::vector<std::uint8_t>>;

  // The page's script (assets/web/file_bridge.js), run once on the page before the first pick.
  static std::string_view script();
  // The functions the script defines on the page's window object:
  // START_PICK(accept, multiple) and DOWNLOAD(bytes, mime, name).
  static constexpr std::string_view START_PICK = "skivraStartPick";
  static constexpr std::string_view DOWNLOAD = "skivraDownload";
  // The globals of a pick, read by the accessors below.
  static constexpr std::string_view FILE_NAMES = "skivraFileNames";
  static constexpr std::string_view FILE_DATA = "skivraFileDataArray";
  static constexpr std::string_view DIALOG_CLOSED = "skivraDialogClosed";
  static constexpr std::string_view FILES_TO_PROCESS = "skivraFilesToProcess";
  static constexpr std::string_view FILES_PROCESSED = "skivraFilesProcessed";

  virtual ~WebPage() = default;
  // Resets the page globals, makes a file input with the accept list and opens the picker.
  virtual void start_pick(const std::string& accept, bool multiple) = 0;
  virtual bool dialog_closed() = 0;
  virtual std::int64_t files_to_process() = 0;
  virtual std::int64_t files_processed() = 0;
  virtual std::vector<std::string> file_names() = 0;
  // By position; no content (the script's null) for a text file whose reading failed, while
  // an empty file has empty content.
  virtual std::vector<std::optional<Content>> file_data() = 0;
  virtual void download(const std::vector<std::uint8_t>& bytes, const std::string& mime, const std::string& name) = 0;
};

// File picking and downloads of the browser build. Picked files are kept in memory under
// their names, which serve as paths for the import; a name is only ever a key and a label.
class WebFileBridge {
public:
  using Done = std::function<void(const std::vector<std::string>& names)>;
  static constexpr double FIRST_POLL = 0.5;
  static constexpr double POLL_INTERVAL = 0.1;

  explicit WebFileBridge(WebPage& page) : _page(page) {}
  ~WebFileBridge();
  WebFileBridge(const WebFileBridge&) = delete;
  WebFileBridge& operator=(const WebFileBridge&) = delete;

  // Opens the page's picker; `done` gets the picked names once every file is read (not at all
  // when the pick is canceled or gives no file, or a newer pick replaces it).
  void _web_load_files(const std::vector<std::string>& extensions, Done done, bool multiple);
  // Offers the bytes as a download: the name given, else the fallback (the active tab's file
  // name), else "export"; a name without an extension gets the MIME type's.
  void _web_save(const std::vector<std::uint8_t>& bytes, const std::string& mime,
                 const std::optional<std::string>& name, const std::string& fallback_name = {});

  // A picked name without content is a text file whose reading failed.
  using Cache = std::map<std::string, std::optional<WebPage::Content>>;
  const Cache& _web_file_data_cache() const { return _cache; }
  bool is_polling() const { return _timer != 0; }
  // A picked name as a key: its last component, never a folder or a path outside.
  static std::string safe_name(const std::string& name);
  static std::string download_name(const std::string& name, const std::string& mime);

private:
  void _poll(std::uint64_t pick);
  void _finish(std::uint64_t pick);
  void _stop();

  WebPage& _page;
  Cache _cache;
  Done _done;
  std::uint64_t _pick = 0;
  FrameLoop::TimerId _timer = 0;
};

// The one reader of the import: a picked file's content from the bridge's cache, else the
// file at the path.
class WebSafeFileAccess {
public:
  static WebSafeFileAccess open(const std::string& path, const WebFileBridge* bridge);
  // False for a picked file that has no content: it is never looked for on disk.
  bool is_valid() const { return _valid; }
  std::string get_as_text() const;
  std::vector<std::uint8_t> get_buffer(std::size_t length) const;
  std::size_t get_length() const;
  bool is_web_file() const { return _is_web_file; }

private:
  WebPage::Content _cached_data;
  bool _is_web_file = false;
  bool _valid = false;
};

}  // namespace skivra
