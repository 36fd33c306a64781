#pragma once
#include <sigc++/signal.h>

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "gui/dialogs/dialog_panel.h"
#include "shell/file_dialog_logic.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace skivra {

class BetterLineEdit;

// The program's own file browser: one folder at a time with thumbnails, the standard folders at the
// side, a path field, search, hidden files, a new folder in save mode, and a replace confirmation.
// Shown as a menu; it closes itself once it has delivered its choice.
class GoodFileDialog : public DialogPanel {
public:
  enum class FileMode { SELECT, MULTI_SELECT, SAVE };

  explicit GoodFileDialog(QWidget* parent = nullptr);
  ~GoodFileDialog() override;

  void setup(const std::string& start_dir, const std::string& file_name, FileMode mode,
             std::vector<std::string> extensions);

  // The user's choice: the selected files, or in save mode the one path. The dialog closes after it.
  sigc::signal<void(const std::vector<std::string>&)>& files_selected() { return _signals->files_selected; }

  void open_dir(const std::string& dir);
  void select_files();
  void toggle_search(bool on);
  void set_search_text(const std::string& text);
  void create_folder_dialog();

  FileMode mode() const { return _mode; }
  const std::string& current_dir() const { return _current_dir; }
  const std::string& default_saved_file() const { return _default_saved_file; }
  bool search_on() const { return _search_on; }
  // The names listed, in order.
  std::vector<std::string> listed_names() const;
  // Selects the listed entries by name (what a user's clicks do).
  void select_names(const std::vector<std::string>& names);
  // Thumbnails made so far (made for the visible rows only, a few per frame).
  int thumbnails_made() const { return _thumbnails_made; }

  QListWidget* file_list() const { return _list; }
  QListWidget* side_list() const { return _side; }
  BetterLineEdit* path_field() const { return _path; }
  BetterLineEdit* name_field() const { return _name; }
  BetterLineEdit* search_field() const { return _search; }
  QLabel* extension_label() const { return _extension; }
  QPushButton* action_button() const { return _action; }
  QPushButton* close_button() const { return _close; }
  QToolButton* up_button() const { return _up; }
  QToolButton* hidden_toggle() const { return _hidden; }

  static constexpr int ITEM_HEIGHT = 16;
  // What a thumbnail reads of an outside file at most.
  static constexpr qint64 MAX_THUMBNAIL_BYTES = 4 * 1024 * 1024;
  static constexpr qint64 MAX_THUMBNAIL_PIXELS = 4096LL * 4096;
  static constexpr int THUMBNAILS_PER_FRAME = 8;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Signals {
    sigc::signal<void(const std::vector<std::string>&)> files_selected;
  };
  void _relist();
  void _rebuild_side_list();
  void _sync_to_selection();
  std::vector<FileDialogLogic::Entry> _selected_entries() const;
  std::string _save_name() const;
  void _on_name_edited(const QString& text);
  void _on_name_submitted(const QString& text);
  void _on_path_submitted(const QString& text);
  void _activate(QListWidgetItem* item);
  void _context_menu(const QPoint& pos);
  void _schedule_thumbnails();
  void _make_thumbnails();
  void _emit(std::vector<std::string> paths);
  bool _show_hidden() const;
  void _set_show_hidden(bool shown);

  std::shared_ptr<Signals> _signals = std::make_shared<Signals>();
  FileMode _mode = FileMode::SELECT;
  std::string _current_dir;
  std::vector<std::string> _extensions;
  std::string _default_saved_file;
  std::string _search_text;
  bool _search_on = false;
  bool _shown_once = false;
  bool _activation_pending = false;
  bool _thumbnails_pending = false;
  bool _delivered = false;
  int _thumbnails_made = 0;
  std::vector<std::pair<std::string, std::string>> _standard_dirs;  // name, path

  QToolButton* _up = nullptr;
  QToolButton* _refresh = nullptr;
  QToolButton* _hidden = nullptr;
  QToolButton* _search_toggle = nullptr;
  BetterLineEdit* _path = nullptr;
  BetterLineEdit* _search = nullptr;
  BetterLineEdit* _name = nullptr;
  QLabel* _extension = nullptr;
  QWidget* _name_row = nullptr;
  QListWidget* _side = nullptr;
  QListWidget* _list = nullptr;
  QPushButton* _close = nullptr;
  QPushButton* _action = nullptr;
};

}  // namespace skivra
