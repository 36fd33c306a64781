#pragma once
#include <string>

#include "base/connection_set.h"
#include "editor/life_token.h"
#include "gui/widgets/v_titled_panel.h"

class QPushButton;
class QVBoxLayout;

namespace skivra {

class Configs;
class ElementContainer;
class RootElementEditor;
class State;

// The inspector panel: the root element editor on top, the scrolling list of node frames
// mirroring the document, and the "Add element" button. The list is rebuilt whole on every
// structural change, and at the end of the frame of a re-parse.
class Inspector : public VTitledPanel {
public:
  Inspector(State& state, Configs& configs, QWidget* parent = nullptr);
  ~Inspector() override;

  void full_rebuild();
  // A new element of the tag at the start (gradients, stops) or the end of the top level.
  void add_element(const std::string& element_name);
  void update_theme();
  void update_translation();
  // Opens the add menu under the button.
  void open_add_menu();

  ElementContainer* container() const { return _container; }
  QPushButton* add_button() const { return _add_button; }
  QWidget* root_editor_area() const { return _top; }
  RootElementEditor* root_editor() const { return _root_editor; }

private:
  State& _state;
  Configs& _configs;
  QWidget* _top = nullptr;
  RootElementEditor* _root_editor = nullptr;
  QWidget* _body = nullptr;
  ElementContainer* _container = nullptr;
  QPushButton* _add_button = nullptr;
  // A rebuild waits for the end of the frame.
  bool _rebuild_queued = false;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
