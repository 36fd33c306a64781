#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/frame/tab_close_mode.h"

class QImage;

namespace skivra {

class Configs;
class HandlerGUI;
class ImageExportData;
class State;
class TabData;
class WebFileBridge;

// The file flows: importing documents with their check panel, saving, exporting and closing
// tabs with prompts. Stateless: every operation works on the running program's services
// (HandlerGUI::get() with its settings and document state); a batch or a close chain lives
// in the callbacks of the dialogs it opens.
class FileUtils {
public:
  FileUtils() = delete;

  enum class FileState { SAME, DIFFERENT, DOES_NOT_EXIST };
  using TabCloseMode = skivra::TabCloseMode;

  // What a file dialog is asked for.
  struct FileDialogRequest {
    enum class Mode { OPEN_FILE, OPEN_FILES, SAVE_FILE };
    Mode mode = Mode::OPEN_FILE;
    std::string title;
    std::string start_dir;
    // The suggested name (save mode); "" for none.
    std::string file_name;
    std::vector<std::string> extensions;
    // The operating system's dialog rather than Qt's own.
    bool native = true;
  };
  using PathsCallback = std::function<void(const std::vector<std::string>&)>;
  // Shows a file dialog and calls back with the chosen paths; a dismissed dialog calls nothing.
  using FileDialogOpener = std::function<void(const FileDialogRequest&, PathsCallback)>;
  // Returns the opener it replaces; an empty one restores the Qt dialog.
  static FileDialogOpener set_file_dialog_opener(FileDialogOpener opener);
  // Through the opener set, else the system's dialog when native, else the built-in one.
  static void open_file_dialog(const FileDialogRequest& request, PathsCallback on_selected);
  // The Qt file dialog, opened with open(): no nested event loop.
  static void show_qt_file_dialog(const FileDialogRequest& request, PathsCallback on_selected);
  // The program's own file dialog, as a menu.
  static void show_built_in_file_dialog(const FileDialogRequest& request, PathsCallback on_selected);

  // The browser build's file bridge: while one is set, imports pick through the page and saves
  // and exports become downloads. Returns the bridge it replaces; null for none.
  static WebFileBridge* set_web_bridge(WebFileBridge* bridge);
  static WebFileBridge* web_bridge();

  // Fills the GUI frame's file-flow slots and the settings store's file hooks.
  static void install(HandlerGUI& gui, Configs& configs, State& state);

  // One opened file handed to a completion step: its path and content (text or bytes), and
  // for a file with more files waiting in its batch the operation that goes on with them.
  struct ImportedFile {
    std::string path;
    std::string content;
    std::function<void()> continue_batch;
    bool is_last_file = true;
  };
  using Completion = std::function<void(const ImportedFile&)>;

  // Import.
  static void open_svg_import_dialog();
  static void open_xml_import_dialog(std::function<void(const std::string&)> completion_callback);
  static void apply_svgs_from_paths(const std::vector<std::string>& paths);
  static void _open_import_dialog(const std::vector<std::string>& extensions, Completion completion,
                                  bool multi_select = false);
  static void _start_file_import_process(const std::vector<std::string>& file_paths, Completion completion,
                                         const std::vector<std::string>& allowed_extensions);
  static void _file_import_proceed(std::vector<std::string> file_paths, Completion completion,
                                   bool show_file_missing_alert = true);
  static void _apply_svg(const ImportedFile& file);
  // The index of a tab bound to the file a path names, other than skip_idx; -1 for none. Paths
  // are compared in canonical form ("../" and symbolic links resolved).
  static int _find_tab_bound_to(const std::string& path, int skip_idx = -1);
  static std::string _already_being_edited_text(const std::string& path);

  // Reference images.
  static void open_image_import_dialog();
  // Decodes the file by its extension and gives the result to the active tab.
  static void _finish_reference_load(const ImportedFile& file);
  // A null image leaves the tab without a reference image.
  static void load_reference_from_image(const QImage& img);
  // Makes a tab's reference image from a decoded image; set by the layer that draws it.
  using ReferenceSetter = std::function<void(TabData& tab, const QImage& image)>;
  static ReferenceSetter set_reference_setter(ReferenceSetter setter);
  // The image a file's content decodes to by its extension (compared in lower case); null
  // when it doesn't decode.
  static QImage decode_reference_image(const std::string& content, const std::string& extension);
  // The text after the last dot of the file name; "" for none.
  static std::string get_extension(const std::string& path);

  // Saving and exporting.
  static void save_svg();
  static void save_svg_as();
  static void _save_svg_with_custom_final_callback(std::function<void()> final_callback);
  static void open_export_dialog(std::shared_ptr<ImageExportData> export_data,
                                 std::function<void()> final_callback = {});
  // Offers the export as a download of the page; false (after an alert) when it could not be made.
  static bool _web_export(WebFileBridge& bridge, const ImageExportData& export_data);
  // Writes the export; false (after an alert) when it could not be written.
  static bool _finish_export(std::string file_path, const ImageExportData& export_data);
  static void open_xml_export_dialog(const std::string& xml, const std::string& file_name);
  static bool _finish_xml_export(std::string file_path, const std::string& xml);
  static std::string _choose_file_name();
  static void reset_svg();
  static FileState compare_svg_to_disk_contents(int idx = -1);

  // Closing tabs.
  static void close_tabs(int initial_idx, TabCloseMode tab_close_mode = TabCloseMode::SINGLE);
  // The indices to close in order, later tabs shifting left after each removal.
  static std::vector<int> get_close_indices(int initial_idx, TabCloseMode mode);
  static void _close_tabs_internal(std::vector<int> indices);

  // The operating system's dialog is preferred: the platform has one and the setting asks for it.
  static bool _is_native_preferred();
};

}  // namespace skivra
