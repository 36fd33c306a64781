// File flows: file dialogs, the import pipeline and the wiring into the GUI frame.
#include "shell/file_utils.h"

#include <QFileDialog>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/translator.h"
#include "base/utils.h"
#include "editor/atomic_file.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "editor/translation_utils.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/dialogs/confirm_dialog.h"
#include "gui/dialogs/options_dialog.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/system_opener.h"
#include "shell/export_menu.h"
#include "shell/good_file_dialog.h"
#include "shell/image_export_data.h"
#include "shell/import_warning_menu.h"
#include "shell/web_file_bridge.h"

namespace skivra {

namespace fs = std::filesystem;

namespace {

// The one opener shared by set_file_dialog_opener and open_file_dialog, built empty on first use.
// It is returned by reference so that the setter can replace it in place.
FileUtils::FileDialogOpener& dialog_opener() {
  static FileUtils::FileDialogOpener opener;
  return opener;
}

// Returns a reference to the pointer itself, so set_web_bridge can swap it. Nothing here deletes
// the bridge: whoever sets it must keep it alive until it is replaced.
WebFileBridge*& web_bridge_slot() {
  static WebFileBridge* bridge = nullptr;
  return bridge;
}

std::string file_name_of(const std::string& path) { return fs::path(path).filename().string(); }

std::string folder_of(const std::string& path) { return fs::path(path).parent_path().string(); }

// Gives two spellings of one file the same text. weakly_canonical resolves links and ".." for the
// part of the path that exists and only tidies the rest, so a file not yet written has a form too.
// On an error the path is tidied as text, without asking the disk.
std::string canonical_form(const std::string& path) {
  std::error_code ec;
  fs::path made = fs::weakly_canonical(fs::absolute(fs::path(path), ec), ec);
  return ec ? fs::path(path).lexically_normal().string() : made.string();
}

}  // namespace

// Scans the tabs from the left and returns the first match. Without a running GUI, without save
// data or for an empty path the answer is -1, the same as for no match.
int FileUtils::_find_tab_bound_to(const std::string& path, int skip_idx) {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = gui ? gui->configs().savedata() : nullptr;
  if (!data || path.empty()) return -1;
  const std::string wanted = canonical_form(path);
  for (int i = 0; i < data->get_tab_count(); ++i) {
    const std::string& bound = data->get_tab(i)->svg_file_path();
    // Tabs without a file are passed over. Equal text is tested first, which spares the file
    // system lookups of canonical_form.
    if (i != skip_idx && !bound.empty() && (bound == path || canonical_form(bound) == wanted)) return i;
  }
  return -1;
}

std::string FileUtils::_already_being_edited_text(const std::string& path) {
  return fill_placeholder(tr("{file_path} is already being edited inside Skivra."), "file_path",
                          Utils::simplify_file_path(path));
}

// ---- file dialogs --------------------------------------------------------------------------

FileUtils::FileDialogOpener FileUtils::set_file_dialog_opener(FileDialogOpener opener) {
  // The old opener is moved out before the slot is assigned; a moved-from std::function has no
  // specified content, so the slot must not be called between these two lines.
  FileDialogOpener previous = std::move(dialog_opener());
  dialog_opener() = std::move(opener);
  return previous;
}

// Shows the dialog and returns at once; the answer comes later through filesSelected. For a save,
// on_selected may be called later still, after the user has agreed to replace a file.
void FileUtils::show_qt_file_dialog(const FileDialogRequest& request, PathsCallback on_selected) {
  HandlerGUI* gui = HandlerGUI::get();
  auto* dialog = new QFileDialog(gui ? gui->window() : nullptr, QString::fromStdString(request.title),
                                 QString::fromStdString(request.start_dir));
  // The dialog lives on the heap because it outlasts this call, and frees itself on closing, even
  // when there is no window to be its parent.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (!request.native) dialog->setOption(QFileDialog::DontUseNativeDialog);
  QStringList filters;
  for (const auto& ext : request.extensions) filters << QString::fromStdString("*." + ext);
  dialog->setNameFilters(filters);
  switch (request.mode) {
    case FileDialogRequest::Mode::OPEN_FILE:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogRequest::Mode::OPEN_FILES:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFiles);
      break;
    case FileDialogRequest::Mode::SAVE_FILE:
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setFileMode(QFileDialog::AnyFile);
      if (!request.file_name.empty()) dialog->selectFile(QString::fromStdString(request.file_name));
      break;
  }
  // Qt's own confirmation runs a nested event loop: replacing a file is confirmed on the menu
  // stack instead.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  const bool save_mode = request.mode == FileDialogRequest::Mode::SAVE_FILE;
  const std::string first_extension = request.extensions.empty() ? std::string() : request.extensions.front();
  // The lambda holds copies of what it needs from request, since that reference is good only for
  // the length of this call. Qt emits filesSelected on acceptance, so a dismissed dialog never
  // reaches on_selected.
  QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                   [on_selected, save_mode, first_extension](const QStringList& files) {
                     std::vector<std::string> paths;
                     for (const auto& f : files) paths.push_back(f.toStdString());
                     if (paths.empty() || !on_selected) return;
                     if (!save_mode) {
                       on_selected(paths);
                       return;
                     }
                     std::string path = paths.front();
                     // Must come before the existence check, so that the name tested is the name
                     // handed on: "icon" becomes "icon.svg" and it is "icon.svg" that may need
                     // replacing. A path with another extension, such as "icon.txt", stays as it
                     // is.
                     if (!first_extension.empty() && !fs::path(path).has_extension()) path += "." + first_extension;
                     std::error_code ec;
                     HandlerGUI* gui = HandlerGUI::get();
                     // A new file needs no question. Without a GUI there is nowhere to ask one, so
                     // the path is handed on directly.
                     if (!gui || !fs::exists(fs::path(path), ec)) {
                       on_selected({path});
                       return;
                     }
                     // Only the Replace action calls on_selected. It holds its own copies of the
                     // callback and the path because the file dialog may be gone by the time the
                     // user answers.
                     auto* confirm = new ConfirmDialog;
                     gui->add_dialog(confirm);
                     confirm->setup(tr("Alert!"),
                                    fill_placeholder(tr("A file named \"{file_name}\" already exists. Replacing will "
                                                        "overwrite its contents!"),
                                                     "file_name", file_name_of(path)),
                                    tr("Replace"), [on_selected, path] { on_selected({path}); });
                   });
  dialog->open();
}

WebFileBridge* FileUtils::set_web_bridge(WebFileBridge* bridge) { return std::exchange(web_bridge_slot(), bridge); }

WebFileBridge* FileUtils::web_bridge() { return web_bridge_slot(); }

// Without save data there is no setting to read, and the native dialog is taken as preferred.
bool FileUtils::_is_native_preferred() {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = gui ? gui->configs().savedata() : nullptr;
  return !data || data->get_bool(SaveData::USE_NATIVE_FILE_DIALOG);
}

void FileUtils::open_file_dialog(const FileDialogRequest& request, PathsCallback on_selected) {
  // An opener that has been set wins over everything else, whatever request.native says; it
  // receives the request unchanged.
  if (dialog_opener()) {
    dialog_opener()(request, std::move(on_selected));
  } else if (request.native) {
    show_qt_file_dialog(request, std::move(on_selected));
  } else {
    show_built_in_file_dialog(request, std::move(on_selected));
  }
}

void FileUtils::show_built_in_file_dialog(const FileDialogRequest& request, PathsCallback on_selected) {
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  using Mode = FileDialogRequest::Mode;
  // OPEN_FILE is the remaining case and maps to SELECT, as would a mode added to the enum later
  // without a branch here.
  const auto mode = request.mode == Mode::SAVE_FILE    ? GoodFileDialog::FileMode::SAVE
                    : request.mode == Mode::OPEN_FILES ? GoodFileDialog::FileMode::MULTI_SELECT
                                                       : GoodFileDialog::FileMode::SELECT;
  auto* dialog = new GoodFileDialog;
  dialog->setup(request.start_dir, request.file_name, mode, request.extensions);
  // The callback is moved into the handler because the dialog answers after this function has
  // returned.
  dialog->files_selected().connect(
      [on_selected = std::move(on_selected)](const std::vector<std::string>& paths) { on_selected(paths); });
  gui->add_menu(dialog);
}

// ---- wiring --------------------------------------------------------------------------------

void FileUtils::install(HandlerGUI& gui, Configs& configs, State& state) {
  gui.slots.open_svg_import_dialog = [] { open_svg_import_dialog(); };
  gui.slots.open_image_import_dialog = [] { open_image_import_dialog(); };
  gui.slots.save_svg = [] { save_svg(); };
  gui.slots.save_svg_as = [] { save_svg_as(); };
  // Each call makes a new ImageExportData, so two export dialogs never share one object.
  gui.slots.open_svg_export_dialog = [] { open_export_dialog(std::make_shared<ImageExportData>()); };
  // The slot keeps a reference to state, which must therefore outlive every call of the slot.
  gui.slots.create_export_menu = [&state]() -> QWidget* { return new ExportMenu(state); };
  gui.slots.close_tabs = [](int idx, TabCloseMode mode) { close_tabs(idx, mode); };
  gui.slots.open_svg = [](const std::string& path) { SystemOpener::open_svg(path); };
  gui.slots.open_svg_folder = [](const std::string& path) { SystemOpener::open_svg_folder(path); };
  configs.hooks.apply_svgs_from_paths = [](const std::vector<std::string>& paths) { apply_svgs_from_paths(paths); };
  configs.hooks.reset_svg = [] { reset_svg(); };
  (void)state;
}

// ---- import --------------------------------------------------------------------------------

std::string FileUtils::get_extension(const std::string& path) {
  // Looking only at the file name keeps a dot in a folder from counting: "/a.b/icon" has no
  // extension. Case is kept, so "SVG" differs from "svg". Unlike FileDialogLogic::extension_of, a
  // leading dot counts here: ".svg" gives "svg".
  const std::string name = file_name_of(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void FileUtils::open_svg_import_dialog() {
  _open_import_dialog({"svg"}, [](const ImportedFile& file) { _apply_svg(file); }, true);
}

void FileUtils::open_xml_import_dialog(std::function<void(const std::string&)> completion_callback) {
  // Only the content is passed on. The picker takes a single file here, since multi_select keeps
  // its default of false.
  _open_import_dialog({"xml"}, [completion_callback](const ImportedFile& file) {
    if (completion_callback) completion_callback(file.content);
  });
}

void FileUtils::apply_svgs_from_paths(const std::vector<std::string>& paths) {
  // Relative paths (from the command line) are bound as absolute ones, as a dialog gives them.
  std::vector<std::string> absolute;
  for (const auto& path : paths) {
    std::error_code ec;
    // An empty path is kept out of fs::absolute and goes on unchanged; having no extension, it
    // ends up among the discarded files. A path that can't be made absolute also keeps its given
    // text.
    fs::path made = path.empty() ? fs::path() : fs::absolute(fs::path(path), ec);
    absolute.push_back(ec || made.empty() ? path : made.lexically_normal().string());
  }
  _start_file_import_process(absolute, [](const ImportedFile& file) { _apply_svg(file); }, {"svg"});
}

void FileUtils::_open_import_dialog(const std::vector<std::string>& extensions, Completion completion,
                                    bool multi_select) {
  // With a bridge the page picks the files and hands back names instead of paths. They run through
  // the same process, and _file_import_proceed later finds their content in the bridge's cache by
  // that name.
  if (WebFileBridge* bridge = web_bridge()) {
    bridge->_web_load_files(
        extensions,
        [completion, extensions](const std::vector<std::string>& names) {
          _start_file_import_process(names, completion, extensions);
        },
        multi_select);
    return;
  }
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = gui ? gui->configs().savedata() : nullptr;
  FileDialogRequest request;
  request.mode = multi_select ? FileDialogRequest::Mode::OPEN_FILES : FileDialogRequest::Mode::OPEN_FILE;
  request.title = TranslationUtils::get_file_dialog_select_mode_title_text(multi_select, extensions);
  request.start_dir = data ? data->get_last_dir() : std::string();
  request.extensions = extensions;
  request.native = _is_native_preferred();
  // completion and extensions are captured by value, as the user's choice arrives when the
  // arguments of this function are gone.
  open_file_dialog(request, [completion, extensions](const std::vector<std::string>& paths) {
    _start_file_import_process(paths, completion, extensions);
  });
}

// Splits the files by extension, compared exactly, before reading any of them. If all fit, the
// import starts at once; otherwise it waits for the user. For example, "a.svg" and "b.png" with
// {"svg"} allowed report "b.png" as discarded and offer to proceed with "a.svg".
void FileUtils::_start_file_import_process(const std::vector<std::string>& file_paths, Completion completion,
                                           const std::vector<std::string>& allowed_extensions) {
  std::vector<std::string> kept;
  std::vector<std::string> discarded;
  for (const auto& path : file_paths) {
    const std::string ext = get_extension(path);
    if (std::find(allowed_extensions.begin(), allowed_extensions.end(), ext) != allowed_extensions.end()) {
      kept.push_back(path);
    } else {
      discarded.push_back(path);
    }
  }
  if (discarded.empty()) {
    // An empty selection ends here without a message.
    if (!kept.empty()) _file_import_proceed(kept, completion);
    return;
  }
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  std::string message = TranslationUtils::get_extension_alert_text(allowed_extensions) + "\n";
  std::vector<std::string> list;
  // A single discarded file is named in the message itself; several go into the dialog's list, so
  // list stays empty in the first case.
  if (discarded.size() == 1) {
    message += fill_placeholder(tr("{file_name} was discarded."), "file_name", file_name_of(discarded.front()));
  } else {
    message += tr("The following files were discarded:");
    for (const auto& path : discarded) list.push_back(Utils::simplify_file_path(path));
  }
  auto* dialog = new OptionsDialog;
  gui->add_dialog(dialog);
  dialog->set_text_width(360);
  dialog->setup(tr("Discarded files"), message, list);
  dialog->add_cancel_option();
  // With no usable file left there is nothing to proceed to, and the dialog offers only its cancel
  // option.
  if (!kept.empty())
    dialog->add_option(tr("Proceed"), [kept, completion] { _file_import_proceed(kept, completion); }, true);
}

// Imports the first file and leaves the others to a further call, so the list shrinks by one each
// time and an empty one ends the batch. This lets a dialog stand between two files without
// blocking: the remaining work is kept in the callbacks.
void FileUtils::_file_import_proceed(std::vector<std::string> file_paths, Completion completion,
                                     bool show_file_missing_alert) {
  if (file_paths.empty()) return;
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  const std::string path = file_paths.front();
  std::vector<std::string> rest(file_paths.begin() + 1, file_paths.end());
  // Retry starts over with the full list, this file included, and with alerts on. continue_batch
  // drops this file and keeps the alert setting it was called with.
  auto retry = [file_paths, completion] { _file_import_proceed(file_paths, completion, true); };
  auto continue_batch = [rest, completion, show_file_missing_alert] {
    _file_import_proceed(rest, completion, show_file_missing_alert);
  };

  // No value means that the file could not be read. An empty string is still content, so it goes
  // on to the completion step.
  std::optional<std::string> content;
  std::error_code ec;
  const WebFileBridge* bridge = web_bridge();
  // Having a bridge isn't enough: a name missing from its cache is read from the file system like
  // any other path.
  if (bridge && bridge->_web_file_data_cache().count(path)) {
    // A picked file is read from the page's copy; its name is no path on this machine.
    const auto picked = WebSafeFileAccess::open(path, bridge);
    if (picked.is_valid()) content = picked.get_as_text();
  } else {
    // A folder is no file to read.
    if (!fs::is_directory(fs::path(path), ec)) content = AtomicFile::read(path);
    if (SaveData* data = gui->configs().savedata()) data->add_recent_dir(folder_of(path));
  }

  if (!content) {
    // In silent mode an unreadable file is skipped. If it was the last one, the next call gets an
    // empty list and returns.
    if (!show_file_missing_alert) {
      continue_batch();
      return;
    }
    std::string message = fill_placeholder(tr("{file_name} couldn't be opened."), "file_name", file_name_of(path));
    // The hint appears only when nothing exists at the path, so not for a folder or for a file
    // that exists but can't be read.
    if (!fs::exists(fs::path(path), ec)) message += "\n" + tr("Check if the file still exists in the selected file path.");
    const bool remain = !rest.empty();
    if (remain) message += "\n" + tr("Proceed with importing the rest of the files?");
    auto* dialog = new OptionsDialog;
    gui->add_dialog(dialog);
    dialog->setup(tr("Alert!"), message, {}, remain ? tr("Proceed for all files that can't be opened") : "");
    dialog->add_cancel_option();
    dialog->add_option(tr("Retry"), retry, false, true, {}, true);
    if (remain) {
      // Both callbacks go on with the files after this one and differ only in the alert flag: with
      // false, later files that can't be opened are skipped without a dialog.
      auto continue_silently = [rest, completion] { _file_import_proceed(rest, completion, false); };
      auto continue_alerting = [rest, completion] { _file_import_proceed(rest, completion, true); };
      dialog->add_option(tr("Proceed"), continue_alerting, true, true, continue_silently, false, true);
    }
    return;
  }

  ImportedFile file;
  file.path = path;
  file.content = std::move(*content);
  // continue_batch and is_last_file are set together: a file marked as not the last always brings
  // the callback that starts the next one.
  if (!rest.empty()) {
    file.continue_batch = continue_batch;
    file.is_last_file = false;
  }
  // Only an SVG step carries the batch on; for the others it continues here.
  const bool carries_batch = get_extension(path) == "svg";
  // For an SVG nothing more happens here after this call, so the completion step has to see that
  // file.continue_batch runs, as _apply_svg does through its dialogs. Calling it here as well
  // would start the next file twice.
  if (completion) completion(file);
  if (!carries_batch && !rest.empty()) continue_batch();
}

// Either brings forward the tab that already has this file or opens a warning panel for a new
// import. The document text is put into a tab only when the panel reports imported; until then the
// path alone is bound or shown.
void FileUtils::_apply_svg(const ImportedFile& file) {
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  SaveData* data = gui->configs().savedata();
  if (!data) return;
  State& state = gui->state();
  const std::string& path = file.path;

  // One file must not be open in two tabs, where saving one would overwrite the edits of the
  // other.
  if (const int i = _find_tab_bound_to(path); i >= 0) {
    data->set_active_tab_index(i);
    std::string message = _already_being_edited_text(path);
    // The hint about reverting makes sense only when the tab's content differs from the file on
    // disk.
    if (compare_svg_to_disk_contents(i) == FileState::DIFFERENT) {
      message += "\n\n" + fill_placeholder(tr("If you want to revert your edits since the last save, use {reset_svg}."),
                                           "reset_svg", TranslationUtils::get_action_description("reset_svg"));
    }
    // For the last file a notice is enough. With more files waiting, a confirmation is shown
    // instead, because its Proceed action is what carries the batch on.
    if (file.is_last_file) {
      auto* alert = new AlertDialog;
      gui->add_menu(alert);
      alert->setup(message);
    } else {
      auto* confirm = new ConfirmDialog;
      gui->add_menu(confirm);
      confirm->setup(tr("Alert!"), message, tr("Proceed"), file.continue_batch);
    }
    return;
  }

  auto* panel = new ImportWarningMenu;
  // A copy, since file is a reference that may be gone when the panel answers.
  const std::string text = file.content;
  // Runs an operation on the tab made for the import, wherever it is by then.
  auto find_index = [](SaveData& record, const std::weak_ptr<TabData>& weak) {
    // The index is looked up when it is needed, as tabs may have been moved or closed while the
    // panel was open. The weak pointer doesn't keep a closed tab alive: once the tab is destroyed,
    // lock gives null, the loop doesn't run and the result is -1.
    auto tab = weak.lock();
    for (int i = 0; tab && i < record.get_tab_count(); ++i)
      if (record.get_tab(i) == tab) return i;
    return -1;
  };
  // Works on whichever tab is active, so a caller must first make sure that it is the one meant
  // for the import.
  auto fill_active = [text](SaveData& record, State& doc) {
    if (auto tab = record.get_active_tab()) {
      tab->setup_svg_text(text);
      doc.sync_elements();
    }
  };

  auto active = data->get_active_tab();
  if (active) active->sync_status();
  // An empty, unsaved tab is replaced by the imported file's tab at the same place, rather than
  // left behind beside it.
  if (active && active->empty_unsaved()) {
    const int place = data->get_active_tab_index();
    // No room for another tab: nothing is imported.
    if (!data->add_tab_with_path(path)) {
      // The panel has not been handed to the GUI yet, so it must be freed here.
      delete panel;
      return;
    }
    // The new tab is taken from the end of the list. With tabs A, E, B and E empty at place 1,
    // adding N gives A, E, B, N; removing E gives A, B, N; moving the last to 1 gives A, N, B.
    data->remove_tab(place);
    data->move_tab(data->get_tab_count() - 1, place);
    std::weak_ptr<TabData> made = data->get_active_tab();
    panel->canceled().connect([made, find_index] {
      HandlerGUI* g = HandlerGUI::get();
      SaveData* record = g ? g->configs().savedata() : nullptr;
      if (!record) return;
      const int idx = find_index(*record, made);
      if (idx < 0) return;
      // Canceling puts an empty tab where the import's tab stood, by the same add, remove and move
      // steps. Adding first means that the list doesn't run empty when this is the only tab.
      record->add_empty_tab();
      record->remove_tab(idx);
      record->move_tab(record->get_tab_count() - 1, idx);
    });
    panel->imported().connect([made, find_index, fill_active] {
      // The GUI and its save data are fetched again, since this runs at a later time and may find
      // them gone.
      HandlerGUI* g = HandlerGUI::get();
      SaveData* record = g ? g->configs().savedata() : nullptr;
      if (!record) return;
      const int idx = find_index(*record, made);
      if (idx < 0) return;
      // The user may have switched tabs since, and fill_active writes to the active one.
      record->set_active_tab_index(idx);
      fill_active(*record, g->state());
    });
  } else {
    // With a tab in use no new one is made yet: the path is only held as a transient one.
    // Canceling then has just that path to clear and no tab to take back.
    state.set_transient_tab_path(path);
    panel->canceled().connect([] {
      if (HandlerGUI* g = HandlerGUI::get()) g->state().set_transient_tab_path("");
    });
    panel->imported().connect([path, fill_active] {
      HandlerGUI* g = HandlerGUI::get();
      SaveData* record = g ? g->configs().savedata() : nullptr;
      if (!record) return;
      const bool added = record->add_tab_with_path(path);
      g->state().set_transient_tab_path("");
      // If no tab could be added, the active tab is still the user's earlier document, which
      // fill_active would overwrite.
      if (added) fill_active(*record, g->state());
    });
  }
  // Whether this file is imported or canceled, the next one gets its turn. The last file has
  // nothing to connect.
  if (!file.is_last_file && file.continue_batch) {
    panel->imported().connect(file.continue_batch);
    panel->canceled().connect(file.continue_batch);
  }
  // The panel gets its text and is shown only after its handlers are connected, so no answer from
  // it can be missed.
  panel->set_svg(text);
  gui->add_menu(panel);
}

}  // namespace skivra
