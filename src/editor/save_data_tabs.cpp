// The tab list of the settings record.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <set>
#include <system_error>

#include "editor/atomic_file.h"
#include "editor/configs.h"
#include "editor/document_link.h"
#include "editor/save_data.h"
#include "editor/tab_data.h"

namespace skivra {

namespace fs = std::filesystem;

// Any index outside the list gives null, so callers may pass one unchecked. get_active_tab relies
// on this when the active index names no tab.
std::shared_ptr<TabData> SaveData::get_tab(int idx) const {
  if (idx < 0 || idx >= get_tab_count()) return nullptr;
  return _tabs[idx];
}

std::shared_ptr<TabData> SaveData::get_active_tab() const { return get_tab(_active_tab_index); }

int SaveData::_find_tab(const TabData* tab) const {
  for (int i = 0; i < get_tab_count(); ++i)
    if (_tabs[i].get() == tab) return i;
  return -1;
}

// Old connections are dropped first because assign_tabs calls this again for tabs it keeps, and a
// second set of handlers would announce each change twice. The handlers capture the raw pointer: a
// shared_ptr held by a handler on the tab's own signals would keep the tab alive through itself.
void SaveData::_connect_tab(const std::shared_ptr<TabData>& tab) {
  TabData* t = tab.get();
  t->_owner = this;
  t->_owner_connections.disconnect_all();
  t->_owner_connections += t->changed.connect([this] { changed.emit(); });
  t->_owner_connections += t->status_changed.connect([this, t] { _on_tab_status_changed(t->id()); });
  t->_owner_connections += t->reference_changed.connect([this, t] { _on_tab_reference_changed(t->id()); });
  // An unbound tab's label is translated.
  t->_owner_connections += _configs.language_changed.connect([t] {
    if (!t->is_saved()) t->queue_sync();
  });
}

// Once a tab has left the list its signals must no longer reach this record, and it must not point
// back to it, since others may still hold the tab.
void SaveData::_disconnect_tab(TabData& tab) {
  tab._owner_connections.disconnect_all();
  tab._owner = nullptr;
}

void SaveData::_on_tab_status_changed(int id) {
  auto active = get_active_tab();
  if (active && active->id() == id) _configs.active_tab_status_changed.emit();
  _configs.tabs_changed.emit();
}

void SaveData::_on_tab_reference_changed(int id) {
  auto active = get_active_tab();
  if (active && active->id() == id) _configs.active_tab_reference_changed.emit();
}

void SaveData::_flush_pending_commit() {
  if (auto link = document_link()) link->flush_pending_commit();
}

// Appends a tab with a fresh id, or returns null when the list is at MAX_TABS. It neither emits
// changed nor activates the tab; callers do what they need of that.
std::shared_ptr<TabData> SaveData::_make_tab() {
  if (get_tab_count() >= MAX_TABS) return nullptr;
  std::set<int> used;
  for (const auto& t : _tabs) used.insert(t->id());
  // While the settings on disk are stale they may still list a closed tab with its copy: its
  // id is not given again until settings without it are written.
  const bool stale = _configs.settings_unwritten();
  // Takes the smallest free id. With tabs 1, 2 and 4 that is 3; if the settings are stale and a
  // copy for 3 still exists, 4 is in use and 5 is tried next.
  int id = 1;
  while (used.contains(id) || (stale && AtomicFile::exists(TabData::get_edited_file_path_for_id(id)))) ++id;
  auto tab = std::make_shared<TabData>(id);
  tab->set_fully_loaded(false);
  _connect_tab(tab);
  // A copy left for this id by an earlier tab is not this tab's.
  std::error_code ec;
  // The error code keeps a failed removal from throwing; a file that does not exist is no error
  // here.
  fs::remove(fs::path(TabData::get_edited_file_path_for_id(id)), ec);
  _tabs.push_back(tab);
  return tab;
}

// The switch that also loads and unloads tabs. Unlike assign_active_tab_index, which clamps, it
// ignores an index outside the list.
void SaveData::set_active_tab_index(int new_index) {
  if (new_index == _active_tab_index || new_index < 0 || new_index >= get_tab_count()) return;
  // Must run before the old tab is deactivated, while the active index still names it.
  _flush_pending_commit();
  int old_id = -1;
  if (auto old = get_active_tab()) {
    old->deactivate();
    old_id = old->id();
  }
  // The range check above means no clamping happens here, so the lookup that follows finds the new
  // tab.
  assign_active_tab_index(new_index);
  auto tab = get_active_tab();
  tab->activate();
  if (tab->id() != old_id) _configs.active_tab_changed.emit();
}

void SaveData::add_empty_tab() {
  if (_make_tab()) {
    changed.emit();
    _configs.tabs_changed.emit();
  }
  // When the limit stopped a new tab from being made, this switches to the last existing one.
  set_active_tab_index(get_tab_count() - 1);
}

// A path that is already open, compared as an exact string, only switches to its tab. The result
// is false only when a new tab was needed and the limit is reached.
bool SaveData::add_tab_with_path(const std::string& new_file_path) {
  for (int i = 0; i < get_tab_count(); ++i) {
    if (_tabs[i]->svg_file_path() == new_file_path) {
      set_active_tab_index(i);
      return true;
    }
  }
  auto tab = _make_tab();
  if (!tab) return false;
  tab->set_svg_file_path(new_file_path);
  changed.emit();
  _configs.tabs_changed.emit();
  set_active_tab_index(get_tab_count() - 1);
  return true;
}

namespace {

// The id in the name of an edited copy as this program writes it ("save<N>.svg": no sign, no
// leading zero), or nothing for any other name.
std::optional<int> edited_copy_id(std::string_view name) {
  // The two fixed parts take 8 characters, so a longer name has at least one character between
  // them and digits.front() is valid. For "save12.svg", 10 characters long, the middle is "12".
  if (!name.starts_with("save") || !name.ends_with(".svg") || name.size() <= 8) return std::nullopt;
  std::string_view digits = name.substr(4, name.size() - 8);
  if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
  int id = 0;
  // A number too large for int sets err, and a trailing character as in "1a" stops ptr short of
  // the end; both reject the name.
  auto [ptr, err] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (err != std::errc() || ptr != digits.data() + digits.size() || id <= 0) return std::nullopt;
  return id;
}

// A leftover of an interrupted write of an edited copy.
bool is_edited_copy_temp(std::string_view name) {
  // Cuts the possible target name out of the longer one. In ".save3.svg.x" start is 1 and end is
  // 6, so 9 characters give "save3.svg"; AtomicFile then decides whether the whole name is a
  // temporary of that target.
  size_t start = name.find("save");
  if (start == std::string_view::npos) return false;
  size_t end = name.find(".svg", start);
  if (end == std::string_view::npos) return false;
  std::string_view target = name.substr(start, end + 4 - start);
  return edited_copy_id(target) && AtomicFile::is_temp_name_for(name, target);
}

struct EditedCopy {
  int id;
  fs::path path;
};

// The edited copies in the folder, by id.
std::vector<EditedCopy> edited_copies_on_disk() {
  std::vector<EditedCopy> copies;
  std::error_code ec;
  fs::path dir(TabData::get_edited_files_dir());
  if (!fs::is_directory(dir, ec)) return copies;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    auto id = edited_copy_id(it->path().filename().string());
    // A separate error code, because the loop ends when ec is set and one unreadable entry must
    // not stop the scan.
    std::error_code file_ec;
    if (id && it->is_regular_file(file_ec)) copies.push_back({*id, it->path()});
  }
  // Directory order is unspecified. Sorting makes adopt_edited_copies give the remaining places to
  // the lowest ids.
  std::sort(copies.begin(), copies.end(), [](const EditedCopy& a, const EditedCopy& b) { return a.id < b.id; });
  return copies;
}

}  // namespace

// Does nothing unless _copies_given_up is set, as remove_tab does. Closing a tab therefore leaves
// its copy on disk until this is called.
void SaveData::delete_given_up_edited_copies() {
  if (!_copies_given_up) return;
  _copies_given_up = false;
  std::error_code ec;
  fs::path dir(TabData::get_edited_files_dir());
  if (!fs::is_directory(dir, ec)) return;
  std::set<int> kept;
  for (const auto& t : _tabs) kept.insert(t->id());
  // Paths are gathered first and removed after the loop, since it is unspecified whether a running
  // directory iteration notices removed files.
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code file_ec;
    if (it->is_directory(file_ec)) continue;
    std::string name = it->path().filename().string();
    auto id = edited_copy_id(name);
    // With tabs 1 and 3 open, "save2.svg" is deleted and "save3.svg" stays. Temporaries go
    // whatever id they carry.
    if ((id && !kept.contains(*id)) || (!id && is_edited_copy_temp(name))) doomed.push_back(it->path());
  }
  for (const auto& p : doomed) fs::remove(p, ec);
}

void SaveData::remove_tab(int idx) {
  if (idx < 0 || idx >= get_tab_count()) return;
  _flush_pending_commit();
  bool was_active = idx == _active_tab_index;
  auto removed = _tabs[idx];
  _tabs.erase(_tabs.begin() + idx);
  _disconnect_tab(*removed);
  removed.reset();
  // Keeps the index on the same tab: with tab 3 active, removing tab 1 makes it 2. If the active
  // tab itself goes, the index stays and names its right neighbour.
  if (idx < _active_tab_index) --_active_tab_index;
  _copies_given_up = true;
  // Keeps the list from being empty, which the clamp below needs for a valid range.
  if (_tabs.empty()) _make_tab();
  changed.emit();
  _configs.tabs_changed.emit();
  // Closing the last of three tabs while it is active leaves index 2 with two tabs; the clamp
  // gives 1, the left neighbour.
  _active_tab_index = std::clamp(_active_tab_index, 0, get_tab_count() - 1);
  // A tab that stays active keeps its text in memory.
  auto tab = get_active_tab();
  if (!tab->active()) tab->activate();
  if (was_active) _configs.active_tab_changed.emit();
}

void SaveData::remove_active_tab() { remove_tab(_active_tab_index); }

// new_idx is a gap between tabs, counted before the tab is taken out, so it may equal the count.
// The moved tab becomes the active one.
void SaveData::move_tab(int old_idx, int new_idx) {
  int count = get_tab_count();
  if (old_idx == new_idx || old_idx < 0 || old_idx >= count || new_idx < 0 || new_idx > count) return;
  auto previously_active = get_active_tab();
  auto tab = _tabs[old_idx];
  if (tab != previously_active) _flush_pending_commit();
  _tabs.erase(_tabs.begin() + old_idx);
  // Taking the tab out shifts later gaps down by one. Moving tab 0 to gap 3 of three tabs gives
  // target 2, the last place.
  int target = old_idx < new_idx ? new_idx - 1 : new_idx;
  _tabs.insert(_tabs.begin() + target, tab);
  changed.emit();
  // True when the active tab is dropped into the gap right after itself: from 1 to gap 2 the
  // target is 1 again and the order is unchanged.
  if (tab == previously_active && target == _active_tab_index) return;
  if (previously_active && previously_active != tab) previously_active->deactivate();
  if (!tab->active()) tab->activate();
  assign_active_tab_index(target);
  _configs.active_tab_changed.emit();
  _configs.tabs_changed.emit();
}

void SaveData::assign_tabs(const TabList& tabs) {
  TabList result;
  std::set<int> seen;
  // The last entry with an id survives; tabs without a usable id are dropped.
  for (auto it = tabs.rbegin(); it != tabs.rend(); ++it) {
    const auto& t = *it;
    // Walking from the back lets the last duplicate win: ids 1, 2, 1 are collected as 1, 2 and
    // reversed to 2, 1. The null test must come first, and the insert last so that only usable ids
    // are recorded.
    if (!t || t->id() <= 0 || !seen.insert(t->id()).second) continue;
    result.push_back(t);
  }
  std::reverse(result.begin(), result.end());
  if (static_cast<int>(result.size()) > MAX_TABS) result.resize(MAX_TABS);
  // Compares pointers, so only the same tab objects in the same order count as no change.
  if (result == _tabs) return;
  for (auto& old : _tabs)
    if (std::find(result.begin(), result.end(), old) == result.end()) _disconnect_tab(*old);
  _tabs = std::move(result);
  if (_active_tab_index >= get_tab_count()) _active_tab_index = 0;
  for (auto& t : _tabs) _connect_tab(t);
  changed.emit();
  if (_tabs.empty()) _make_tab();
}

// Sets the index without activating or deactivating a tab. The value is clamped in 64 bits before
// it is narrowed: with three tabs, 9 becomes 2 and -1 becomes 0. The list is filled first because
// clamp needs a range that is not empty.
void SaveData::assign_active_tab_index(std::int64_t value) {
  if (_tabs.empty()) _make_tab();
  if (_tabs.empty()) return;
  std::int64_t clamped = std::clamp<std::int64_t>(value, 0, get_tab_count() - 1);
  if (clamped == _active_tab_index) return;
  _active_tab_index = static_cast<int>(clamped);
  changed.emit();
}

int SaveData::adopt_edited_copies() {
  std::set<int> listed;
  for (const auto& t : _tabs) listed.insert(t->id());
  // The new list is built apart and handed over once, so assign_tabs connects the new tabs and
  // changed is emitted for the whole batch. The count returned is of tabs added.
  TabList tabs = _tabs;
  int made = 0;
  for (const auto& copy : edited_copies_on_disk()) {
    if (static_cast<int>(tabs.size()) >= MAX_TABS) break;
    if (listed.contains(copy.id)) continue;
    tabs.push_back(std::make_shared<TabData>(copy.id));
    ++made;
  }
  if (made > 0) assign_tabs(tabs);
  return made;
}

// A copy that no tab lists and that is older than the settings file is deleted, because those
// settings were written without it. Later copies become tabs. If the tab list was damaged or the
// file time cannot be read, nothing is deleted and unlisted copies are adopted up to the limit.
int SaveData::take_over_edited_copies(const std::string& settings_path) {
  std::error_code ec;
  auto written = fs::last_write_time(fs::path(settings_path), ec);
  if (!_tab_list_damaged && !ec) {
    std::set<int> listed;
    for (const auto& t : _tabs) listed.insert(t->id());
    for (const auto& copy : edited_copies_on_disk()) {
      if (listed.contains(copy.id)) continue;
      std::error_code copy_ec;
      auto time = fs::last_write_time(copy.path, copy_ec);
      // Equal times keep the copy, as does a time that cannot be read.
      if (!copy_ec && time < written) fs::remove(copy.path, copy_ec);
    }
  }
  return adopt_edited_copies();
}

}  // namespace skivra
