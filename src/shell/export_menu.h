#pragma once
#include <sigc++/connection.h>

#include <memory>
#include <string>

#include "base/math_types.h"
#include "editor/undo_redo_ref.h"
#include "gui/dialogs/dialog_panel.h"

class QCheckBox;
class QLabel;
class QWidget;

namespace skivra {

class Dropdown;
class ImageExportData;
class NumberEdit;
class PreviewRect;
class State;

// The export dialog: format, scale or pixel size, quality and lossless, a preview, and Export or copy.
// Its option changes have their own history while it is open; the document's history is untouched.
class ExportMenu : public DialogPanel {
public:
  explicit ExportMenu(State& state, QWidget* parent = nullptr);
  ~ExportMenu() override;

  UndoRedoRef undo_redo;
  const std::shared_ptr<ImageExportData>& export_data() const { return _export_data; }
  DVec2 dimensions() const { return _dimensions; }

  // Which rows the format shows.
  struct Rows {
    bool quality_group = false;
    bool quality = false;
    bool lossless = false;
    bool size_fields = false;
    bool size_label = false;
  };
  static Rows rows_for(const std::string& format, bool lossy);
  // "16×16", "12.5×7.25"; whole numbers when asked.
  static std::string get_dimensions_text(DVec2 dimensions, bool whole = false);
  // The document scaled so its longer side is 512, each side at least 1.
  static DVec2 preview_limit(DVec2 dimensions);

  Dropdown* format_dropdown() const { return _format; }
  NumberEdit* scale_edit() const { return _scale; }
  NumberEdit* width_edit() const { return _width; }
  NumberEdit* height_edit() const { return _height; }
  NumberEdit* quality_edit() const { return _quality; }
  QCheckBox* lossless_box() const { return _lossless; }
  PreviewRect* preview() const { return _preview; }
  QLabel* info_mark() const { return _info; }
  QLabel* dimensions_label() const { return _dimensions_label; }
  QLabel* size_label() const { return _size_label; }
  QLabel* file_title() const { return _file_title; }
  QPushButton* cancel_button() const { return _cancel; }
  QPushButton* export_button() const { return _export; }
  QPushButton* copy_button() const { return _copy; }
  QWidget* quality_row() const { return _quality_row; }
  QWidget* size_row() const { return _size_row; }

  // Refreshes every control from the options.
  void update_controls();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  // One step of the dialog's history: the field's old and new value.
  template <class T>
  void _change(const char* name, T old_value, T new_value, void (ImageExportData::*setter)(T));
  void _on_scale_typed(double value);
  void _on_side_typed(double value, bool is_width);
  void _copy_pressed();

  State& _state;
  std::shared_ptr<ImageExportData> _export_data;
  DVec2 _dimensions;
  Dropdown* _format = nullptr;
  NumberEdit* _scale = nullptr;
  NumberEdit* _width = nullptr;
  NumberEdit* _height = nullptr;
  NumberEdit* _quality = nullptr;
  QCheckBox* _lossless = nullptr;
  PreviewRect* _preview = nullptr;
  QLabel* _info = nullptr;
  QLabel* _dimensions_label = nullptr;
  QLabel* _size_label = nullptr;
  QLabel* _file_title = nullptr;
  QWidget* _quality_group = nullptr;
  QWidget* _quality_row = nullptr;
  QWidget* _size_row = nullptr;
  QPushButton* _cancel = nullptr;
  QPushButton* _export = nullptr;
  QPushButton* _copy = nullptr;
  bool _filtering = false;
  sigc::connection _changed;
};

}  // namespace skivra
