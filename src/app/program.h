#pragma once
#include <memory>
#include <string>
#include <vector>

class QMainWindow;

namespace skivra {

class CanvasView;
class CodeEditor;
class Configs;
class EditorScene;
class HandlerGUI;
class Inspector;
class State;

// The program as main() runs it: the main window, the settings store, the document state and
// the GUI frame, with the hooks and factories the lower layers call through, and the main
// window's frame built from the saved layout. The frame loop is the caller's.
class Program {
public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Starts the services in their order (settings, document state with the paths, GUI frame),
  // builds the frame and shows the window.
  void start(const std::vector<std::string>& paths);
  // The work waiting for the end of the frame, done when the event loop has ended.
  void finish();

  QMainWindow& window() const { return *_window; }
  Configs& configs() const { return *_configs; }
  State& state() const { return *_state; }
  HandlerGUI& gui() const { return *_gui; }
  EditorScene* scene() const { return _scene; }
  // The frame's current panels; null when the layout excludes one.
  CodeEditor* code_editor() const;
  CanvasView* canvas() const;
  Inspector* inspector() const;

private:

  std::unique_ptr<QMainWindow> _window;
  std::unique_ptr<Configs> _configs;
  std::unique_ptr<State> _state;
  std::unique_ptr<HandlerGUI> _gui;
  // Owned by the window.
  EditorScene* _scene = nullptr;
};

}  // namespace skivra
