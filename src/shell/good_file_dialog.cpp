/*
 * Runs a dialog that lists one folder and delivers the paths to open or the path to save under.
 * setup() only stores its arguments; the first showEvent adapts the widgets to the mode and lists
 * the start folder. The list is filled by open_dir alone, called directly or through _relist, and
 * a selection change leads to _sync_to_selection, which updates the name field or the action
 * button. select_files turns the selection or the typed name into paths, and _emit hands them out
 * and closes the dialog. File icons are filled in later, a few rows per frame.
 */
#include "gui/widgets/qt_text.h"
#include "shell/good_file_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "base/utils.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/translation_utils.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/dialogs/choose_name_dialog.h"
#include "gui/dialogs/confirm_dialog.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

namespace fs = std::filesystem;

namespace {

// What a row of the file list carries: its full path, whether it is a folder, and whether its
// final icon is set.
constexpr int PATH_ROLE = Qt::UserRole;
constexpr int FOLDER_ROLE = Qt::UserRole + 1;
constexpr int ICON_DONE_ROLE = Qt::UserRole + 2;


SaveData* savedata() {
  HandlerGUI* gui = HandlerGUI::get();
  return gui ? gui->configs().savedata() : nullptr;
}

QToolButton* tool_button(const char* icon, const std::string& tooltip) {
  auto* button = new QToolButton;
  button->setIcon(InterfaceIcons::get(icon));
  button->setToolTip(to_qstring(tooltip));
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

std::string joined(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

// A folder's own parent is itself only at a root.
std::string parent_of(const std::string& dir) {
  // On a POSIX system "/srv/icons" gives "/srv" and "/srv" gives "/", but "/" has no relative part
  // and comes back unchanged. open_dir uses this to switch off the up button.
  const fs::path path(dir);
  return path.has_relative_path() ? path.parent_path().string() : dir;
}

// The icon of a file: a rendered SVG, the image itself, or the broken-file icon. Never reads more than the caps.
QIcon make_thumbnail(const std::string& path, const std::string& extension) {
  if (extension == "xml") return InterfaceIcons::get("OpenFile");
  const QIcon broken = InterfaceIcons::get("Warning");
  const QFileInfo info(to_qstring(path));
  if (!info.isFile() || info.size() > GoodFileDialog::MAX_THUMBNAIL_BYTES) return broken;
  if (extension == "svg") {
    QFile file(to_qstring(path));
    if (!file.open(QIODevice::ReadOnly)) return broken;
    // The read has its own cap, so a file that grew after the size check still can't bring in
    // more.
    const QByteArray bytes = file.read(GoodFileDialog::MAX_THUMBNAIL_BYTES);
    const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    ParseResult parsed = SVGParser::text_to_root(text);
    if (parsed.error != ParseError::OK || !parsed.svg) return broken;
    const auto [w, h] = FileDialogLogic::thumbnail_size(parsed.svg->width, parsed.svg->height, GoodFileDialog::ITEM_HEIGHT);
    QImage image;
    // A width of zero or less means that there is no usable size, and the render is not tried.
    if (w <= 0 || !SvgRasterizer::render_into(image, text, w, h).ok || image.isNull()) return broken;
    return QIcon(QPixmap::fromImage(image));
  }
  QImageReader reader(to_qstring(path));
  const QSize size = reader.size();
  // size() does not decode the picture, so the pixel cap applies before the pixels are loaded. The
  // product is taken in 64 bits: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
  if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > GoodFileDialog::MAX_THUMBNAIL_PIXELS)
    return broken;
  const auto [w, h] = FileDialogLogic::thumbnail_size(size.width(), size.height(), GoodFileDialog::ITEM_HEIGHT);
  reader.setScaledSize(QSize(w, h));
  const QImage image = reader.read();
  return image.isNull() ? broken : QIcon(QPixmap::fromImage(image));
}

}  // namespace

GoodFileDialog::GoodFileDialog(QWidget* parent) : DialogPanel(parent) {
  setObjectName("good_file_dialog");
  message_label()->hide();

  _up = tool_button("ArrowLeft", skivra::tr("Go to parent folder"));
  _refresh = tool_button("Reload", skivra::tr("Refresh files"));
  _hidden = tool_button("Viewport", skivra::tr("Toggle the visibility of hidden files"));
  _hidden->setCheckable(true);
  _search_toggle = tool_button("Search", skivra::tr("Search files"));
  _search_toggle->setCheckable(true);
  _path = new BetterLineEdit;
  _path->setObjectName("file_dialog_path");
  auto* top = new QHBoxLayout;
  top->addWidget(_up);
  top->addWidget(new QLabel(to_qstring(skivra::tr("Path") + ":")));
  top->addWidget(_path, 1);
  top->addWidget(_refresh);
  top->addWidget(_hidden);
  top->addWidget(_search_toggle);
  parts()->addLayout(top);

  _search = new BetterLineEdit;
  _search->setObjectName("file_dialog_search");
  _search->setPlaceholderText(to_qstring(skivra::tr("Search files")));
  _search->hide();
  parts()->addWidget(_search);

  _side = new QListWidget;
  _side->setObjectName("file_dialog_places");
  _side->setFixedWidth(ui_round(120));
  _list = new QListWidget;
  _list->setObjectName("file_dialog_list");
  _list->setIconSize(QSize(ui_round(ITEM_HEIGHT), ui_round(ITEM_HEIGHT)));
  _list->setContextMenuPolicy(Qt::CustomContextMenu);
  // Mouse presses on the rows go to the viewport and not to the list widget, so the filter has to
  // sit there.
  _list->viewport()->installEventFilter(this);
  auto* body = new QHBoxLayout;
  body->addWidget(_side);
  body->addWidget(_list, 1);
  parts()->addLayout(body, 1);

  _name = new BetterLineEdit;
  _name->setObjectName("file_dialog_name");
  _extension = new QLabel;
  _name_row = new QWidget;
  auto* name_layout = new QHBoxLayout(_name_row);
  name_layout->setContentsMargins(0, 0, 0, 0);
  name_layout->addWidget(_name, 1);
  name_layout->addWidget(_extension);
  parts()->addWidget(_name_row);

  _close = add_button(skivra::tr("Close"));
  _action = add_button(skivra::tr("Select"));
  setMinimumSize(ui_round(560), ui_round(380));

  for (auto [location, name] : {std::pair{QStandardPaths::DesktopLocation, "desktop"},
                                {QStandardPaths::DocumentsLocation, "documents"},
                                {QStandardPaths::DownloadLocation, "downloads"},
                                {QStandardPaths::MoviesLocation, "movies"},
                                {QStandardPaths::MusicLocation, "music"},
                                {QStandardPaths::PicturesLocation, "pictures"}}) {
    (void)name;
    // A place the system doesn't know gives an empty path, hence an empty last part, and is left
    // out. The others are shown under the folder's own name on disk.
    const std::string path = QStandardPaths::writableLocation(location).toStdString();
    const std::string last = fs::path(path).filename().string();
    if (!last.empty()) _standard_dirs.emplace_back(last, path);
  }
  std::sort(_standard_dirs.begin(), _standard_dirs.end());

  connect(_close, &QPushButton::clicked, this, [this] { close_dialog(); });
  connect(_action, &QPushButton::clicked, this, [this] { select_files(); });
  connect(_up, &QToolButton::clicked, this, [this] { open_dir(parent_of(_current_dir)); });
  connect(_refresh, &QToolButton::clicked, this, [this] { _relist(); });
  // toggled also fires for setChecked, which is why showEvent blocks the signals while it sets the
  // stored state.
  connect(_hidden, &QToolButton::toggled, this, [this](bool on) {
    _set_show_hidden(on);
    _relist();
  });
  connect(_search_toggle, &QToolButton::clicked, this, [this](bool on) { toggle_search(on); });
  // textEdited follows the user's typing only, so the setText and clear calls on this field do not
  // relist the folder.
  connect(_search, &QLineEdit::textEdited, this, [this](const QString& text) { set_search_text(text.toStdString()); });
  connect(_search, &BetterLineEdit::text_change_canceled, this, [this] { _search->setText(to_qstring(_search_text)); });
  connect(_path, &BetterLineEdit::text_submitted, this, [this](const QString& text) { _on_path_submitted(text); });
  connect(_name, &QLineEdit::textChanged, this, [this](const QString& text) { _on_name_edited(text); });
  connect(_name, &BetterLineEdit::text_submitted, this, [this](const QString& text) { _on_name_submitted(text); });
  connect(_name, &BetterLineEdit::text_change_canceled, this, [this] { _name->setPalette(palette()); });
  connect(_list, &QListWidget::itemSelectionChanged, this, [this] { _sync_to_selection(); });
  connect(_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { _activate(item); });
  connect(_list, &QListWidget::customContextMenuRequested, this, [this](const QPoint& pos) { _context_menu(pos); });
  connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _schedule_thumbnails(); });
  connect(_side, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { open_dir(item->data(PATH_ROLE).toString().toStdString()); });
}

GoodFileDialog::~GoodFileDialog() {
  // The children go after this part of the object: nothing they announce may reach it.
  for (QObject* child : std::initializer_list<QObject*>{_list, _list->verticalScrollBar(), _side, _name, _search, _path,
                                                        _hidden, _search_toggle, _up, _refresh, _close, _action})
    QObject::disconnect(child, nullptr, this, nullptr);
}

// Has to be called before the dialog is first shown, since showEvent applies these values once.
// The start folder is not checked here.
void GoodFileDialog::setup(const std::string& start_dir, const std::string& file_name, FileMode mode,
                           std::vector<std::string> extensions) {
  _current_dir = start_dir;
  _mode = mode;
  _extensions = std::move(extensions);
  if (mode == FileMode::SAVE) _default_saved_file = FileDialogLogic::clean_suggested_name(file_name);
}

// The switch lives in the save record, not in the dialog. Without a record it reads as false and a
// change is dropped.
bool GoodFileDialog::_show_hidden() const {
  SaveData* data = savedata();
  return data && data->get_bool(SaveData::FILE_DIALOG_SHOW_HIDDEN);
}

void GoodFileDialog::_set_show_hidden(bool shown) {
  if (SaveData* data = savedata()) data->set_by_name("file_dialog_show_hidden", shown);
}

void GoodFileDialog::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  // Showing the dialog again must not relist the folder or reset a name typed so far.
  if (_shown_once) return;
  _shown_once = true;
  const bool save = _mode == FileMode::SAVE;
  _name_row->setVisible(save);
  _list->setSelectionMode(_mode == FileMode::MULTI_SELECT ? QAbstractItemView::ExtendedSelection
                                                           : QAbstractItemView::SingleSelection);
  _hidden->blockSignals(true);
  _hidden->setChecked(_show_hidden());
  _hidden->blockSignals(false);
  const std::string first = _extensions.empty() ? std::string() : _extensions.front();
  if (save) {
    title_label()->setText(to_qstring(TranslationUtils::get_file_dialog_save_mode_title_text(first)));
    _extension->setText(to_qstring("." + first));
    _action->setText(to_qstring(skivra::tr("Save")));
  } else {
    title_label()->setText(to_qstring(TranslationUtils::get_file_dialog_select_mode_title_text(
        _mode == FileMode::MULTI_SELECT, _extensions)));
  }
  // _current_dir is emptied so that it can tell the outcome: if it is still empty after open_dir,
  // the folder couldn't be read, and the start folder is kept as the current one with nothing
  // listed.
  std::string start = _current_dir;
  _current_dir.clear();
  open_dir(start);
  if (_current_dir.empty()) _current_dir = start;
  if (save) {
    _name->setText(to_qstring(_save_name()));
    // Called directly because textChanged stays silent when setText brings no change, for instance
    // from empty to empty.
    _on_name_edited(_name->text());
    give_focus(_name);
  } else {
    set_button_enabled(_action, false);
  }
}

// Lists dir and makes it the current folder. When read_folder fails, the function returns early,
// and the old rows, path field and _current_dir stay.
void GoodFileDialog::open_dir(const std::string& dir) {
  // Leaving a folder ends the search. toggle_search relists the old folder on the way, but with
  // _search_on already false, so the nested open_dir does not take this branch again.
  if (dir != _current_dir && _search_on) toggle_search(false);
  std::vector<FileDialogLogic::Entry> entries;
  if (!FileDialogLogic::read_folder(dir, entries)) return;
  _current_dir = dir;
  _list->clear();
  _list->scrollToTop();
  for (const auto& entry : FileDialogLogic::list(std::move(entries), _extensions, _search_text, _show_hidden())) {
    auto* item = new QListWidgetItem(to_qstring(entry.name), _list);
    item->setData(PATH_ROLE, to_qstring(joined(dir, entry.name)));
    item->setData(FOLDER_ROLE, entry.is_folder);
    if (entry.is_folder) {
      item->setIcon(InterfaceIcons::get("OpenFolder"));
      // Folders have their final icon at once, so the thumbnail pass skips them.
      item->setData(ICON_DONE_ROLE, true);
    }
  }
  _path->setText(to_qstring(Utils::simplify_file_path(dir)));
  _rebuild_side_list();
  _up->setEnabled(parent_of(dir) != dir);
  _sync_to_selection();
  _schedule_thumbnails();
}

// Reads the current folder again. Emptying _current_dir lets a failed read be noticed, but it also
// makes dir look like a different folder. _search_on is therefore off during the call, or a mere
// refresh would end the search.
void GoodFileDialog::_relist() {
  const std::string dir = _current_dir;
  _current_dir.clear();
  const bool search = _search_on;
  _search_on = false;  // the same folder again keeps the search
  open_dir(dir);
  _search_on = search;
  if (_current_dir.empty()) _current_dir = dir;
}

void GoodFileDialog::_rebuild_side_list() {
  // Refilling the list and marking the current place is not a choice made by the user, so the list
  // stays silent meanwhile.
  _side->blockSignals(true);
  _side->clear();
  for (const auto& [name, path] : _standard_dirs) {
    auto* item = new QListWidgetItem(InterfaceIcons::get("OpenFolder"), to_qstring(name), _side);
    item->setData(PATH_ROLE, to_qstring(path));
    if (path == _current_dir) item->setSelected(true);
  }
  _side->blockSignals(false);
}

std::vector<std::string> GoodFileDialog::listed_names() const {
  std::vector<std::string> names;
  for (int i = 0; i < _list->count(); ++i) names.push_back(_list->item(i)->text().toStdString());
  return names;
}

void GoodFileDialog::select_names(const std::vector<std::string>& names) {
  _list->clearSelection();
  for (int i = 0; i < _list->count(); ++i) {
    QListWidgetItem* item = _list->item(i);
    if (std::find(names.begin(), names.end(), item->text().toStdString()) != names.end()) {
      if (_list->selectionMode() == QAbstractItemView::SingleSelection) _list->setCurrentItem(item);
      item->setSelected(true);
    }
  }
}

// Here Entry::name holds the full path, unlike the entries open_dir gets from read_folder, which
// hold the bare name. Code that shows it has to take the filename first.
std::vector<FileDialogLogic::Entry> GoodFileDialog::_selected_entries() const {
  std::vector<FileDialogLogic::Entry> entries;
  for (int i = 0; i < _list->count(); ++i) {
    const QListWidgetItem* item = _list->item(i);
    if (item->isSelected()) entries.push_back({item->data(PATH_ROLE).toString().toStdString(), item->data(FOLDER_ROLE).toBool()});
  }
  return entries;
}

// Only a selected file offers its name. For a folder or an empty selection file stays empty, and
// save_field_text has just the default and the extensions to work with.
std::string GoodFileDialog::_save_name() const {
  const auto selected = _selected_entries();
  const std::string file =
      !selected.empty() && !selected.front().is_folder ? fs::path(selected.front().name).filename().string() : "";
  return FileDialogLogic::save_field_text(file, _default_saved_file, _extensions);
}

// In save mode the name field follows the selection, and the name's validity decides the button.
// In the other modes the button needs at least one selected row and no folder among them.
void GoodFileDialog::_sync_to_selection() {
  if (QListWidgetItem* current = _list->currentItem()) _list->scrollToItem(current);
  const auto selected = _selected_entries();
  if (_mode == FileMode::SAVE) {
    _name->setText(to_qstring(_save_name()));
    _on_name_edited(_name->text());
    return;
  }
  const bool any_folder = std::any_of(selected.begin(), selected.end(), [](const auto& e) { return e.is_folder; });
  set_button_enabled(_action, !selected.empty() && !any_folder);
}

void GoodFileDialog::_on_name_edited(const QString& text) {
  const bool valid = FileDialogLogic::is_valid_file_name(text.toStdString());
  if (SaveData* data = savedata()) {
    QPalette p = _name->palette();
    const Color c = data->get_validity_color(!valid);
    p.setColor(QPalette::Text, QColor::fromRgbF(c.r, c.g, c.b, c.a));
    _name->setPalette(p);
  }
  if (_mode == FileMode::SAVE) set_button_enabled(_action, valid);
}

// A valid name becomes the default that _save_name passes on from now on; an invalid one is
// replaced in the field by the last default.
void GoodFileDialog::_on_name_submitted(const QString& text) {
  _name->setPalette(palette());
  const std::string name = text.toStdString();
  if (FileDialogLogic::is_valid_file_name(name)) {
    _default_saved_file = name;
  } else {
    _name->setText(to_qstring(_default_saved_file));
  }
}

void GoodFileDialog::_on_path_submitted(const QString& text) {
  const std::string before = _current_dir;
  std::error_code ec;
  const std::string typed = text.toStdString();
  if (fs::is_directory(typed, ec)) open_dir(typed);
  // True when the typed text was no folder, could not be read or named the current folder. The
  // field then goes back to the folder that is really shown.
  if (_current_dir == before) _path->setText(to_qstring(Utils::simplify_file_path(_current_dir)));
}

void GoodFileDialog::_activate(QListWidgetItem* item) {
  if (!item || _activation_pending) return;
  _activation_pending = true;
  // Copied out now, because the list may be refilled and its items deleted before the deferred
  // call runs. The delay also keeps open_dir from clearing the list while it is still reporting
  // the activation.
  const std::string path = item->data(PATH_ROLE).toString().toStdString();
  const bool folder = item->data(FOLDER_ROLE).toBool();
  QPointer<GoodFileDialog> self(this);
  // At the end of the frame; a second activation in the same frame is dropped.
  frame_loop().call_deferred([self, path, folder] {
    if (!self) return;
    self->_activation_pending = false;
    if (folder) {
      self->open_dir(path);
    } else {
      self->select_files();
    }
  });
}

void GoodFileDialog::select_files() {
  // One delivery per dialog: a click or an activation after _emit does nothing.
  if (_delivered) return;
  if (_mode != FileMode::SAVE) {
    std::vector<std::string> paths;
    for (const auto& entry : _selected_entries())
      if (!entry.is_folder) paths.push_back(entry.name);
    // A row can be activated while the action button is off, so the case without files is checked
    // here as well.
    if (paths.empty()) return;
    _emit(std::move(paths));
    return;
  }
  const std::string name = _name->text().toStdString();
  if (!FileDialogLogic::is_valid_file_name(name)) return;
  const std::string final_name = FileDialogLogic::final_save_name(name, _extensions);
  const std::string path = joined(_current_dir, final_name);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    _emit({path});
    return;
  }
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  auto* confirm = new ConfirmDialog;
  gui->add_dialog(confirm);
  // The question outlives this call and the dialog may be destroyed meanwhile; the guarded pointer
  // is null then.
  QPointer<GoodFileDialog> self(this);
  confirm->setup(skivra::tr("Alert!"),
                 fill_placeholder(skivra::tr("A file named \"{file_name}\" already exists. Replacing will overwrite its contents!"),
                                  "file_name", final_name),
                 skivra::tr("Replace"), [self, path] {
                   if (self) self->_emit({path});
                 });
}

void GoodFileDialog::_emit(std::vector<std::string> paths) {
  // Set before the signal goes out, so a listener that leads back to select_files finds the work
  // already done.
  _delivered = true;
  auto signals = _signals;
  signals->files_selected.emit(paths);
  close_dialog();
}

void GoodFileDialog::toggle_search(bool on) {
  if (on == _search_on) return;
  _search_on = on;
  _search_toggle->setChecked(on);
  _search->setVisible(on);
  if (on) {
    _search->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Both the field and the stored text are emptied before the relist, or the folder would still be
  // filtered.
  _search->clear();
  _search_text.clear();
  _relist();
}

void GoodFileDialog::set_search_text(const std::string& text) {
  _search_text = text;
  _relist();
}

void GoodFileDialog::_context_menu(const QPoint& pos) {
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  QListWidgetItem* item = _list->itemAt(pos);
  std::vector<QAbstractButton*> buttons;
  QPointer<GoodFileDialog> self(this);
  // A click on empty space drops the selection. Only save mode has a menu there, for making a
  // folder.
  if (!item) {
    _list->clearSelection();
    _sync_to_selection();
    if (_mode != FileMode::SAVE) return;
    buttons.push_back(ContextPopup::create_button(skivra::tr("Create new folder"), [self] {
      if (self) self->create_folder_dialog();
    }));
  } else {
    // A click on a row already selected keeps the whole selection. Otherwise the row replaces the
    // old selection in single selection and joins it in extended selection.
    if (!item->isSelected()) {
      if (_list->selectionMode() == QAbstractItemView::SingleSelection) _list->clearSelection();
      item->setSelected(true);
    }
    _sync_to_selection();
    const auto selected = _selected_entries();
    const bool folder = item->data(FOLDER_ROLE).toBool();
    const std::string path = item->data(PATH_ROLE).toString().toStdString();
    const auto copy_path = [path] { QApplication::clipboard()->setText(to_qstring(path)); };
    if (folder) {
      // A folder has a menu only when it is the sole selection; a file selected together with a
      // folder has none either.
      if (selected.size() > 1) return;
      buttons.push_back(ContextPopup::create_button(skivra::tr("Open"), [self, path] {
        if (self) self->open_dir(path);
      }));
      buttons.push_back(ContextPopup::create_button(skivra::tr("Copy path"), copy_path));
    } else {
      const bool any_folder = std::any_of(selected.begin(), selected.end(), [](const auto& e) { return e.is_folder; });
      if (selected.size() > 1 && any_folder) return;
      buttons.push_back(ContextPopup::create_button(_action->text().toStdString(), [self] {
        if (self) self->select_files();
      }));
      if (selected.size() == 1) buttons.push_back(ContextPopup::create_button(skivra::tr("Copy path"), copy_path));
    }
  }
  auto* popup = new ContextPopup;
  popup->setup(buttons);
  // pos is in the viewport's coordinates, so it is mapped from there to the window.
  gui->popup_under_pos(popup, QPointF(_list->viewport()->mapTo(gui->window(), pos)));
}

void GoodFileDialog::create_folder_dialog() {
  HandlerGUI* gui = HandlerGUI::get();
  std::error_code ec;
  if (!gui || !fs::is_directory(_current_dir, ec)) return;
  auto* dialog = new ChooseNameDialog;
  gui->add_dialog(dialog);
  QPointer<GoodFileDialog> self(this);
  // The folder is fixed when the question opens: moving elsewhere meanwhile does not change where
  // the new one is made.
  const std::string dir = _current_dir;
  dialog->setup(
      skivra::tr("Create new folder"),
      [self, dir](const std::string& name) {
        std::error_code create_ec;
        // create_directory returns false without an error when the folder already exists; that
        // case ends in the alert too.
        if (fs::create_directory(fs::path(dir) / name, create_ec) && !create_ec) {
          if (self) self->_relist();
          return;
        }
        if (HandlerGUI* g = HandlerGUI::get()) {
          auto* alert = new AlertDialog;
          g->add_dialog(alert);
          alert->setup(skivra::tr("Failed to create a folder."));
        }
      },
      [dir](const std::string& name) -> std::string {
        if (name.empty()) return {};
        if (!FileDialogLogic::is_valid_file_name(name)) return skivra::tr("Invalid name for a folder.");
        std::error_code exists_ec;
        if (fs::is_directory(fs::path(dir) / name, exists_ec)) return skivra::tr("A folder with this name already exists.");
        return {};
      });
}

// Calls made while a pass is waiting are folded into that one, so fast scrolling does not pile up
// passes.
void GoodFileDialog::_schedule_thumbnails() {
  if (_thumbnails_pending) return;
  _thumbnails_pending = true;
  QPointer<GoodFileDialog> self(this);
  // After the list has been drawn and one more frame has passed.
  frame_loop().call_deferred([self] {
    if (!self) return;
    frame_loop().next_frame([self] {
      if (!self) return;
      // Cleared first, since _make_thumbnails may have to schedule the next pass, which the flag
      // would otherwise block.
      self->_thumbnails_pending = false;
      self->_make_thumbnails();
    });
  });
}

// Gives icons to the rows that are in view and still lack one; rows out of view wait until
// scrolling schedules a pass. If the cap were 4 and 10 rows waited, three passes would do 4, 4 and
// 2.
void GoodFileDialog::_make_thumbnails() {
  const QRect visible = _list->viewport()->rect();
  int made = 0;
  bool more = false;
  for (int i = 0; i < _list->count(); ++i) {
    QListWidgetItem* item = _list->item(i);
    if (item->data(ICON_DONE_ROLE).toBool()) continue;
    if (!_list->visualItemRect(item).intersects(visible)) continue;
    if (made == THUMBNAILS_PER_FRAME) {
      more = true;
      break;
    }
    const std::string path = item->data(PATH_ROLE).toString().toStdString();
    item->setIcon(make_thumbnail(path, FileDialogLogic::extension_of(fs::path(path).filename().string())));
    // Set for the broken-file icon as well, so a file that failed is not tried again until the
    // folder is relisted.
    item->setData(ICON_DONE_ROLE, true);
    ++made;
    ++_thumbnails_made;
  }
  if (more) _schedule_thumbnails();
}

void GoodFileDialog::keyPressEvent(QKeyEvent* event) {
  if (auto input = KeyEventAdapter::to_input_event(*event)) {
    if (ShortcutUtils::is_action_pressed(*input, "find")) {
      toggle_search(!_search_on);
      event->accept();
      return;
    }
  }
  // Enter acts on the first selected row in list order: a folder there is opened, while a file
  // leads to select_files, which in multi-select takes the whole selection. With nothing selected
  // the key goes to the base class.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !_selected_entries().empty()) {
    for (int i = 0; i < _list->count(); ++i) {
      if (_list->item(i)->isSelected()) {
        _activate(_list->item(i));
        break;
      }
    }
    event->accept();
    return;
  }
  DialogPanel::keyPressEvent(event);
}

// A press on the list's empty space deselects everything.
bool GoodFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _list->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (!_list->itemAt(press->position().toPoint())) {
      _list->clearSelection();
      // Without this, _sync_to_selection would scroll back to the item that was current.
      _list->setCurrentItem(nullptr);
      _sync_to_selection();
    }
  }
  return DialogPanel::eventFilter(watched, event);
}

}  // namespace skivra
