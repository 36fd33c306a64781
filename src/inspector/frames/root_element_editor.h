#pragma once
#include <QWidget>

#include <vector>

#include "base/connection_set.h"

class QHBoxLayout;

namespace skivra {

class BetterButton;
class NumberEdit;
class State;

// The document's size: width, height and viewBox boxes, each with a toggle that adds or
// removes the attribute while the document keeps a size, and one field per other attribute
// of the root. Every accepted change is one history step.
class RootElementEditor : public QWidget {
public:
  explicit RootElementEditor(State& state, QWidget* parent = nullptr);
  ~RootElementEditor() override;

  // Rebuilds the row of other attributes, then refreshes.
  void update_attributes();
  // Shows the resolved size, the toggles' states and which boxes are editable.
  void update_editable();

  BetterButton* width_button() const { return _width_button; }
  BetterButton* height_button() const { return _height_button; }
  BetterButton* viewbox_button() const { return _viewbox_button; }
  NumberEdit* width_edit() const { return _width_edit; }
  NumberEdit* height_edit() const { return _height_edit; }
  // Index 0..3: x, y, width, height.
  NumberEdit* viewbox_edit(int index) const { return _viewbox_edits[index]; }
  // The row of other attributes; null when the root has none.
  QWidget* attribute_row() const { return _attribute_row; }
  const std::vector<QWidget*>& attribute_fields() const { return _fields; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _on_width_changed(double value);
  void _on_height_changed(double value);
  void _on_viewbox_changed(int index, double value);
  void _on_width_toggled(bool on);
  void _on_height_toggled(bool on);
  void _on_viewbox_toggled(bool on);
  void _toggle_size(const char* name, double resolved, bool on, BetterButton* button);
  // Shows a toggle's state without announcing it.
  static void _set_pressed(BetterButton* button, bool pressed);

  State& _state;
  QWidget* _attribute_row = nullptr;
  std::vector<QWidget*> _fields;
  BetterButton* _width_button = nullptr;
  BetterButton* _height_button = nullptr;
  BetterButton* _viewbox_button = nullptr;
  NumberEdit* _width_edit = nullptr;
  NumberEdit* _height_edit = nullptr;
  NumberEdit* _viewbox_edits[4] = {};
  ConnectionSet _connections;
  ConnectionSet _field_connections;
};

}  // namespace skivra
