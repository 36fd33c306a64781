/*
 * Carries files between the browser page and the program: picks come in by polling, downloads go
 * out in a single call. A pick starts the page's picker, then a chain of one-shot timers watches
 * the page's counters until the files are read. Their contents then land in the cache under unique
 * keys, and the callback receives those keys. The reader at the end takes such a key as a path,
 * looks in the cache first and turns to the disk only when the key is not there.
 */
#include "shell/web_file_bridge.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace skivra {

WebFileBridge::~WebFileBridge() { _stop(); }

// Zero stands for no timer, so this can be called repeatedly, and is_polling() turns false at
// once.
void WebFileBridge::_stop() {
  if (_timer) frame_loop().stop_timer(_timer);
  _timer = 0;
}

void WebFileBridge::_web_load_files(const std::vector<std::string>& extensions, Done done, bool multiple) {
  // One pick at a time: an older pick's poll ends here.
  _stop();
  // Each poll carries the number of its pick, so one belonging to an older pick returns without
  // touching the newer pick's cache or callback.
  const std::uint64_t pick = ++_pick;
  _cache.clear();
  _done = std::move(done);
  std::string accept;
  for (const auto& ext : extensions) accept += (accept.empty() ? "." : ",.") + ext;
  _page.start_pick(accept, multiple);
  _timer = frame_loop().start_timer(FIRST_POLL, [this, pick] {
    // The timer that fired is spent; clearing its id first leaves is_polling() false if _poll
    // returns without starting another.
    _timer = 0;
    _poll(pick);
  });
}

void WebFileBridge::_poll(std::uint64_t pick) {
  if (pick != _pick) return;
  // No new timer is started here, so a closed dialog ends the chain and the callback is not
  // called.
  if (_page.dialog_closed()) return;
  const std::int64_t to_process = _page.files_to_process();
  // A count of zero means there is nothing to finish yet, so polling goes on; otherwise 0 of 0
  // would pass as complete.
  if (to_process > 0 && _page.files_processed() >= to_process) {
    _finish(pick);
    return;
  }
  _timer = frame_loop().start_timer(POLL_INTERVAL, [this, pick] {
    _timer = 0;
    _poll(pick);
  });
}

void WebFileBridge::_finish(std::uint64_t pick) {
  const auto names = _page.file_names();
  if (names.empty()) return;
  const auto data = _page.file_data();
  std::vector<std::string> keys;
  for (size_t i = 0; i < names.size(); ++i) {
    // Two files of one name keep both contents under distinct keys.
    const std::string base = safe_name(names[i]);
    std::string key = base;
    // Counts up from 2 until the key is free: a second "a.png" becomes "a (2).png", a third "a
    // (3).png". A leading dot does not start an extension, so a second ".env" becomes ".env (2)".
    for (int n = 2; _cache.count(key); ++n) {
      const auto dot = base.rfind('.');
      key = dot == std::string::npos || dot == 0 ? base + " (" + std::to_string(n) + ")"
                                                  : base.substr(0, dot) + " (" + std::to_string(n) + ")" + base.substr(dot);
    }
    // An empty file is a file too; a missing entry is a reading without content.
    _cache[key] = i < data.size() ? data[i] : std::nullopt;
    keys.push_back(key);
  }
  if (pick == _pick && _done) {
    // A copy is called because the callback may start another pick, which replaces _done while the
    // function is still running.
    Done done = _done;
    done(keys);
  }
}

// Both slash kinds separate folders, whatever the platform: "C:\art\a.svg" gives "a.svg". Names
// with nothing usable left, such as "art/" or "..", give "file".
std::string WebFileBridge::safe_name(const std::string& name) {
  const auto cut = name.find_last_of("/\\");
  std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  last.erase(std::remove(last.begin(), last.end(), '\0'), last.end());
  if (last.empty() || last == "." || last == "..") return "file";
  return last;
}

std::string WebFileBridge::download_name(const std::string& name, const std::string& mime) {
  static const std::map<std::string, std::string> extensions{{"image/svg+xml", "svg"}, {"image/png", "png"},
                                                             {"image/jpeg", "jpg"},    {"image/webp", "webp"},
                                                             {"application/xml", "xml"}, {"text/xml", "xml"}};
  // Trailing dots go first, so "icon." with image/png ends as "icon.png" and "..." falls through
  // to "export". A MIME type outside the table adds no extension.
  std::string out = name;
  while (!out.empty() && out.back() == '.') out.pop_back();
  if (out.empty()) out = "export";
  const auto dot = out.rfind('.');
  const bool has_extension = dot != std::string::npos && dot != 0;
  if (!has_extension)
    if (auto it = extensions.find(mime); it != extensions.end()) out += "." + it->second;
  return out;
}

void WebFileBridge::_web_save(const std::vector<std::uint8_t>& bytes, const std::string& mime,
                              const std::optional<std::string>& name, const std::string& fallback_name) {
  _page.download(bytes, mime, download_name(name ? *name : fallback_name, mime));
}

WebSafeFileAccess WebSafeFileAccess::open(const std::string& path, const WebFileBridge* bridge) {
  WebSafeFileAccess access;
  if (bridge) {
    const auto& cache = bridge->_web_file_data_cache();
    if (auto it = cache.find(path); it != cache.end()) {
      access._is_web_file = true;
      access._valid = it->second.has_value();
      if (access._valid) access._cached_data = *it->second;
      return access;
    }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return access;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  access._cached_data = std::move(bytes);
  access._valid = true;
  return access;
}

std::string WebSafeFileAccess::get_as_text() const {
  // A default-constructed variant holds its first alternative, an empty string, so an access that
  // failed to open yields empty text here instead of throwing.
  if (const auto* text = std::get_if<std::string>(&_cached_data)) return *text;
  const auto& bytes = std::get<std::vector<std::uint8_t>>(_cached_data);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> WebSafeFileAccess::get_buffer(std::size_t length) const {
  if (const auto* text = std::get_if<std::string>(&_cached_data)) return {text->begin(), text->end()};
  const auto& bytes = std::get<std::vector<std::uint8_t>>(_cached_data);
  if (_is_web_file) return bytes;
  // The length is clamped to what was read: asking for 100 bytes of a 40-byte file returns 40. It
  // applies to files from disk only; picked files are returned whole above.
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size()))};
}

std::size_t WebSafeFileAccess::get_length() const {
  if (const auto* text = std::get_if<std::string>(&_cached_data)) return text->size();
  return std::get<std::vector<std::uint8_t>>(_cached_data).size();
}

}  // namespace skivra
