#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/connection_set.h"
#include "editor/undo_redo_ref.h"
#include "gui/widgets/panel_widget.h"

class QPushButton;
class QVBoxLayout;

namespace skivra {

class AttributeTransformList;
class ContextPopup;
class MiniNumberField;
class NumberEdit;
class State;
class TransformEditor;

// Edits a transform list entry by entry. Every edit reaches the attribute at once and is one
// step of the popup's own history; the tab gets one step when the popup goes.
class TransformPopup : public PanelWidget {
  Q_OBJECT

public:
  explicit TransformPopup(State& state, QWidget* parent = nullptr);
  ~TransformPopup() override;

  // Set before the popup is shown.
  std::shared_ptr<AttributeTransformList> attribute_ref;
  UndoRedoRef undo_redo;

  // Brings the entry editors in line with the list and shows the final matrix.
  void rebuild();
  void update_final_transform();

  // The edits, one step each.
  void update_value(double value, int idx, const std::string& property);
  void insert_transform(int idx, const std::string& kind);
  void delete_transform(int idx);
  void apply_matrix();

  // The menus, pushed onto the popup stack under a widget.
  ContextPopup* create_new_transform_menu(int idx);
  ContextPopup* create_entry_menu(int idx, QWidget* under);
  void open_new_transform_menu(int idx, QWidget* under);
  void open_entry_menu(int idx, QWidget* under);

  const std::vector<TransformEditor*>& editors() const { return _editors; }
  QWidget* entry_list() const { return _list; }
  QPushButton* add_button() const { return _add_button; }
  QPushButton* apply_button() const { return _apply_button; }
  const std::array<NumberEdit*, 6>& matrix_boxes() const { return _matrix_boxes; }

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void _step(const std::string& name, std::function<void()> edit);
  MiniNumberField* _create_mini_number_field(int idx, const std::string& property);
  void _renew_texts();
  void _popup_under(QWidget* popup, QWidget* under);

  State& _state;
  ConnectionSet _connections;
  QWidget* _list = nullptr;
  QVBoxLayout* _list_layout = nullptr;
  QPushButton* _add_button = nullptr;
  QPushButton* _apply_button = nullptr;
  std::array<NumberEdit*, 6> _matrix_boxes{};
  std::vector<TransformEditor*> _editors;
  bool _built = false;
  bool _saved = false;
};

}  // namespace skivra
