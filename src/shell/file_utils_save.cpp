// File flows: saving, exporting, reloading, comparing with the disk and closing tabs.
#include <filesystem>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "base/platform.h"
#include "base/translator.h"
#include "base/utils.h"
#include "editor/atomic_file.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "editor/translation_utils.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/dialogs/options_dialog.h"
#include "gui/frame/handler_gui.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "shell/file_utils.h"
#include "shell/image_export_data.h"
#include "shell/web_file_bridge.h"

namespace skivra {

namespace fs = std::filesystem;

namespace {

// Null when there is no GUI, so a caller that gets a record back also knows that HandlerGUI::get()
// is not null.
SaveData* savedata() {
  HandlerGUI* gui = HandlerGUI::get();
  return gui ? gui->configs().savedata() : nullptr;
}

// A write that failed: the user is told, over whatever is open.
void report_write_failure(const std::string& path, const std::string& reason) {
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  std::string message =
      path.empty() ? tr("The document couldn't be saved.")
                   : fill_placeholder(tr("{file_path} couldn't be saved."), "file_path", Utils::simplify_file_path(path));
  if (!reason.empty()) message += "\n" + reason;
  auto* alert = new AlertDialog;
  gui->add_dialog(alert);
  alert->setup(message);
}

// A document whose text does not parse has no tree to write: nothing is written, and the user is
// told why.
bool refuse_unparsed(const std::string& path) {
  // The flag belongs to the editor state, so the check speaks for the document being edited; path
  // only names it in the message. A true result means the alert has been raised and the caller
  // just has to stop.
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui || !gui->state().has_unparsed_text()) return false;
  report_write_failure(path, tr(UNPARSED_TEXT_MESSAGE));
  return true;
}

bool has_extension(const std::string& path) { return fs::path(path).has_extension(); }

std::string folder_of(const std::string& path) { return fs::path(path).parent_path().string(); }

// Brings a document to one spelling by parsing it and writing it out again, so differences in
// layout that the parser drops do not count in a comparison. An empty result stands for text that
// does not parse.
std::string editor_text_of(const std::string& text) {
  ParseResult parsed = SVGParser::text_to_root(text);
  if (parsed.error != ParseError::OK || !parsed.svg) return {};
  return SVGParser::root_to_editor_text(*parsed.svg);
}

bool is_image_format(const std::string& format) {
  return format == "png" || format == "jpg" || format == "jpeg" || format == "webp";
}

// The encoded image of the export; empty when it could not be made.
std::string image_bytes(State& state, const ImageExportData& export_data) {
  const QImage image = export_data.generate_image(state);
  return image.isNull() ? std::string() : export_data.image_to_buffer(state, image);
}

}  // namespace

// ---- saving --------------------------------------------------------------------------------

void FileUtils::save_svg() { _save_svg_with_custom_final_callback({}); }

void FileUtils::save_svg_as() { open_export_dialog(std::make_shared<ImageExportData>()); }

// Saves the active tab and runs final_callback only once the write has succeeded. The closing of
// tabs rests on this: a refused, failed or cancelled save must not go on to remove the tab.
void FileUtils::_save_svg_with_custom_final_callback(std::function<void()> final_callback) {
  SaveData* data = savedata();
  if (!data) return;
  auto tab = data->get_active_tab();
  if (!tab || refuse_unparsed(tab->svg_file_path())) return;
  if (tab->is_saved() && AtomicFile::exists(tab->svg_file_path())) {
    AtomicFile::Result result = tab->save_to_bound_path();
    if (!result) {
      report_write_failure(tab->svg_file_path(), result.message);
      return;
    }
    if (final_callback) final_callback();
    return;
  }
  // A bound file that disappeared is saved through the dialog, not silently re-created.
  open_export_dialog(std::make_shared<ImageExportData>(), std::move(final_callback));
}

std::string FileUtils::_choose_file_name() {
  SaveData* data = savedata();
  auto tab = data ? data->get_active_tab() : nullptr;
  if (!tab || !tab->is_saved()) return {};
  return Utils::get_file_name(fs::path(tab->svg_file_path()).filename().string());
}

// Checks the document, then asks for a path and writes when the answer comes. export_data is
// shared so that the callback can still use it after this function has returned.
void FileUtils::open_export_dialog(std::shared_ptr<ImageExportData> export_data, std::function<void()> final_callback) {
  SaveData* data = savedata();
  if (!data || !export_data) return;
  const std::string format = export_data->format();
  if (format == "svg") {
    auto tab = data->get_active_tab();
    if (refuse_unparsed(tab ? tab->svg_file_path() : std::string())) return;
  }
  if (WebFileBridge* bridge = web_bridge()) {
    if (_web_export(*bridge, *export_data) && final_callback) final_callback();
    return;
  }
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::SAVE_FILE;
  request.title = TranslationUtils::get_file_dialog_save_mode_title_text(format);
  request.start_dir = data->get_active_tab_dir();
  const std::string name = _choose_file_name();
  request.file_name = name.empty() ? std::string() : name + "." + format;
  request.extensions = {format};
  request.native = _is_native_preferred();
  open_file_dialog(request, [export_data, final_callback](const std::vector<std::string>& paths) {
    // An empty list means that no path was chosen. final_callback is then dropped, which also
    // stops a chain of closing tabs.
    if (paths.empty()) return;
    // The final operation follows only a write that succeeded.
    if (_finish_export(paths.front(), *export_data) && final_callback) final_callback();
  });
}

bool FileUtils::_web_export(WebFileBridge& bridge, const ImageExportData& export_data) {
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return false;
  const std::string& format = export_data.format();
  const std::string bytes = is_image_format(format) ? image_bytes(gui->state(), export_data)
                                                    : ImageExportData::svg_to_buffer(gui->state());
  const std::string name = _choose_file_name();
  if (bytes.empty()) {
    report_write_failure(name.empty() ? "export" : name, tr("The image could not be made."));
    return false;
  }
  const auto& types = ImageExportData::image_types_dict();
  const auto type = types.find(format);
  bridge._web_save(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                   type != types.end() ? type->second : "application/octet-stream", std::nullopt, name);
  gui->remove_all_menus();
  return true;
}

// Writes to the chosen path. The image formats are exports and leave the tab's path alone; any
// other format is a save of the document, after which the tab is bound to file_path. True means
// that the file was written.
bool FileUtils::_finish_export(std::string file_path, const ImageExportData& export_data) {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = savedata();
  if (!gui || !data || file_path.empty()) return false;
  const std::string& format = export_data.format();
  // Has to come before the tab lookup below, which needs the final path: "icon" with the format
  // svg becomes "icon.svg", while "icon.old" keeps its own ending.
  if (!has_extension(file_path)) file_path += "." + format;
  data->add_recent_dir(folder_of(file_path));
  if (is_image_format(format)) {
    const std::string bytes = image_bytes(gui->state(), export_data);
    if (bytes.empty()) {
      report_write_failure(file_path, tr("The image could not be made."));
      return false;
    }
    AtomicFile::Result result = AtomicFile::write(file_path, bytes);
    if (!result) {
      report_write_failure(file_path, result.message);
      return false;
    }
  } else {
    auto tab = data->get_active_tab();
    if (!tab) return false;
    // Two tabs are never bound to one file.
    if (_find_tab_bound_to(file_path, data->get_active_tab_index()) >= 0) {
      report_write_failure(file_path, _already_being_edited_text(file_path));
      return false;
    }
    // save_to_bound_path writes to whatever path the tab holds, so the new path is set first and
    // the old one is kept for a failed write.
    const std::string old_path = tab->svg_file_path();
    tab->set_svg_file_path(file_path);
    AtomicFile::Result result = tab->save_to_bound_path();
    if (!result) {
      // Nothing was written: the tab stays as it was.
      tab->set_svg_file_path(old_path);
      report_write_failure(file_path, result.message);
      return false;
    }
  }
  gui->remove_all_menus();
  return true;
}

// The text is copied into the callback, so the caller's string may be gone by the time a path is
// chosen. No tab is read or bound to the file here.
void FileUtils::open_xml_export_dialog(const std::string& xml, const std::string& file_name) {
  SaveData* data = savedata();
  if (!data) return;
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::SAVE_FILE;
  request.title = TranslationUtils::get_file_dialog_save_mode_title_text("xml");
  request.start_dir = data->get_last_dir();
  request.file_name = file_name.empty() ? std::string() : file_name + ".xml";
  request.extensions = {"xml"};
  request.native = _is_native_preferred();
  open_file_dialog(request, [xml](const std::vector<std::string>& paths) {
    if (!paths.empty()) _finish_xml_export(paths.front(), xml);
  });
}

bool FileUtils::_finish_xml_export(std::string file_path, const std::string& xml) {
  SaveData* data = savedata();
  if (!data || file_path.empty()) return false;
  if (!has_extension(file_path)) file_path += ".xml";
  data->add_recent_dir(folder_of(file_path));
  AtomicFile::Result result = AtomicFile::write(file_path, xml);
  if (!result) {
    report_write_failure(file_path, result.message);
    return false;
  }
  return true;
}

// Replaces the editor's text with the contents of the bound file. Without a bound file, or when
// the path is a directory or can't be read, nothing changes and nothing is reported.
void FileUtils::reset_svg() {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = savedata();
  auto tab = data ? data->get_active_tab() : nullptr;
  if (!tab || !tab->is_saved()) return;
  std::error_code ec;
  if (fs::is_directory(fs::path(tab->svg_file_path()), ec)) return;
  auto text = AtomicFile::read(tab->svg_file_path());
  if (!text) return;
  gui->state().apply_svg_text(*text, true);
}

// DOES_NOT_EXIST covers more than a missing file: an unsaved tab, a directory, an unreadable file
// and an empty one give it too. An idx of -1 means the active tab.
FileUtils::FileState FileUtils::compare_svg_to_disk_contents(int idx) {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = savedata();
  if (!data) return FileState::DOES_NOT_EXIST;
  auto tab = idx == -1 ? data->get_active_tab() : data->get_tab(idx);
  if (!tab || !tab->is_saved()) return FileState::DOES_NOT_EXIST;
  std::error_code ec;
  if (fs::is_directory(fs::path(tab->svg_file_path()), ec)) return FileState::DOES_NOT_EXIST;
  auto disk = AtomicFile::read(tab->svg_file_path());
  if (!disk || disk->empty()) return FileState::DOES_NOT_EXIST;
  const bool active = idx == -1 || tab == data->get_active_tab();
  // The active tab is compared by the editor's current text, which may be ahead of what the tab
  // itself holds; another tab is compared by its own text.
  const std::string text = active ? gui->state().svg_text : tab->get_true_svg_text();
  const std::string ours = editor_text_of(text);
  // A side that doesn't parse is the same only as the very same text.
  const std::string theirs = editor_text_of(*disk);
  // Two different broken texts would both have an empty normal form and pass as the same, so the
  // raw texts decide here.
  if (theirs.empty() || ours.empty()) return text == *disk ? FileState::SAME : FileState::DIFFERENT;
  return ours == theirs ? FileState::SAME : FileState::DIFFERENT;
}

// ---- closing tabs --------------------------------------------------------------------------

std::vector<int> FileUtils::get_close_indices(int initial_idx, TabCloseMode mode) {
  std::vector<int> list;
  SaveData* data = savedata();
  if (!data) return list;
  const int n = data->get_tab_count();
  const int i = initial_idx;
  switch (mode) {
    case TabCloseMode::SINGLE: list.push_back(i); break;
    case TabCloseMode::TO_LEFT:
      // Runs leftwards from the nearest tab: i = 3 gives 2, 1, 0, and removing one leaves the
      // lower numbers unchanged.
      for (int k = i - 1; k >= 0; --k) list.push_back(k);
      break;
    case TabCloseMode::TO_RIGHT:
      // The next right neighbour moves to i + 1 as soon as the one before it is gone: 5 tabs and i
      // = 2 give 3, 3.
      for (int k = 0; k < n - i - 1; ++k) list.push_back(i + 1);
      break;
    case TabCloseMode::ALL_OTHERS:
      // The left tabs go first, each from position 0. The kept tab then stands at 0 itself and the
      // others follow at 1: 5 tabs and i = 2 give 0, 0, 1, 1.
      for (int k = 0; k < i; ++k) list.push_back(0);
      for (int k = 0; k < n - i - 1; ++k) list.push_back(1);
      break;
    case TabCloseMode::EMPTY:
    case TabCloseMode::SAVED: {
      // r counts the tabs kept so far, which is where the next taken tab will stand by then.
      // Taken, kept, taken, taken gives 0, 1, 1.
      int r = 0;
      for (int k = 0; k < n; ++k) {
        const auto& tab = *data->get_tab(k);
        const bool take = mode == TabCloseMode::EMPTY ? tab.is_empty() : tab.is_saved();
        if (take) {
          list.push_back(r);
        } else {
          ++r;
        }
      }
      break;
    }
  }
  return list;
}

void FileUtils::close_tabs(int initial_idx, TabCloseMode tab_close_mode) {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = savedata();
  if (!gui || !data) return;
  // Work done this frame reaches its tab, and the statuses read below are current.
  gui->state().flush_pending_commit();
  for (const auto& tab : data->get_tabs()) tab->sync_status();
  _close_tabs_internal(get_close_indices(initial_idx, tab_close_mode));
}

// Closes the first tab of the list and calls itself with the rest. A tab that needs an answer ends
// the call, and the dialog's options carry the chain on. Cancel is given no callback, so the
// remaining tabs stay open.
void FileUtils::_close_tabs_internal(std::vector<int> indices) {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = savedata();
  if (!gui || !data || indices.empty()) return;
  const int idx = indices.front();
  std::vector<int> rest(indices.begin() + 1, indices.end());
  auto tab = data->get_tab(idx);
  if (!tab) return;
  tab->sync_status();
  // A tab bound to a file asks only when it is marked unsaved; one without a file also asks when
  // it is not empty_unsaved.
  const bool needs_prompt = tab->marked_unsaved() || (!tab->is_saved() && !tab->empty_unsaved());
  if (!needs_prompt) {
    data->remove_tab(idx);
    gui->remove_all_menus();
    _close_tabs_internal(rest);
    return;
  }
  // The prompt's Save option writes the active tab, so this tab has to be the active one before
  // the user can answer.
  data->set_active_tab_index(idx);
  std::weak_ptr<TabData> weak = tab;
  auto dont_save = [weak, rest] {
    HandlerGUI* g = HandlerGUI::get();
    SaveData* record = savedata();
    if (!g || !record) return;
    if (auto t = weak.lock()) {
      // The index may be out of date when the user answers, so the tab is found again by identity.
      // If it is already gone, this step is skipped and the rest still close.
      for (int k = 0; k < record->get_tab_count(); ++k) {
        if (record->get_tab(k) == t) {
          record->remove_tab(k);
          break;
        }
      }
    }
    g->remove_all_menus();
    _close_tabs_internal(rest);
  };

  auto* dialog = new OptionsDialog;
  gui->add_menu(dialog);
  if (tab->is_saved()) {
    dialog->setup(tr("Save the changes?"),
                  fill_placeholder(tr("Do you want to save the changes made to {file_name}?"), "file_name",
                                   tab->presented_name()) +
                      "\n\n" + tr("Your changes will be lost if you don't save them."));
  } else {
    dialog->setup(tr("Save the file?"), tr("Do you want to save this file?"));
  }
  // The prompt stays while the save runs; a successful save goes on as "Don't save" does.
  auto add_save = [&] {
    // dont_save is copied into the option as the final callback, since the locals of this function
    // are gone when the user chooses.
    dialog->add_option(tr("Save"), [dont_save] { _save_svg_with_custom_final_callback(dont_save); }, true, false);
  };
  auto add_dont_save = [&] { dialog->add_option(tr("Don't save"), dont_save); };
  // The buttons read Save, Don't save, Cancel on Windows, and Don't save, Cancel, Save elsewhere.
  if (Platform::is_windows()) {
    add_save();
    add_dont_save();
    dialog->add_cancel_option();
  } else {
    add_dont_save();
    dialog->add_cancel_option();
    add_save();
  }
}

}  // namespace skivra
