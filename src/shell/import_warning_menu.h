#pragma once
#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/dialogs/dialog_panel.h"

class QLabel;
class QScrollArea;

namespace skivra {

class ElementRoot;
class PreviewRect;

// The import check panel: shows what the editor doesn't recognise in an imported text (or
// its syntax error) and lets the user import or cancel. Exactly one of `imported` and
// `canceled` is announced, at the end of the frame in which the panel leaves the window.
class ImportWarningMenu : public DialogPanel {
public:
  explicit ImportWarningMenu(QWidget* parent = nullptr);
  ~ImportWarningMenu() override;

  void set_svg(const std::string& text);
  const std::string& imported_text() const { return _imported_text; }
  bool import_success() const { return _import_success; }

  sigc::signal<void()>& imported() { return _signals->imported; }
  sigc::signal<void()>& canceled() { return _signals->canceled; }

  // "Unrecognized element: name" lines, then "Unrecognized attribute: name" lines.
  static std::vector<std::string> get_svg_warnings(const ElementRoot& root);

  QPushButton* import_button() const { return _import; }
  QPushButton* cancel_button() const { return _cancel; }
  QLabel* warnings_label() const { return _warnings; }
  PreviewRect* preview() const { return _preview; }

  static constexpr int PREVIEW_SIZE = 160;
  static constexpr double ERROR_MIN_HEIGHT = 48.0;
  static constexpr double WARNINGS_MIN_WIDTH = 320.0;
  static constexpr double WARNINGS_MAX_HEIGHT = 120.0;

protected:
  void showEvent(QShowEvent* event) override;

private:
  struct Signals {
    sigc::signal<void()> imported;
    sigc::signal<void()> canceled;
  };
  void _check();
  void _import_pressed();

  std::shared_ptr<Signals> _signals = std::make_shared<Signals>();
  std::string _imported_text;
  bool _import_success = false;
  bool _checked = false;
  QLabel* _warnings = nullptr;
  QScrollArea* _warnings_area = nullptr;
  PreviewRect* _preview = nullptr;
  QPushButton* _import = nullptr;
  QPushButton* _cancel = nullptr;
};

}  // namespace skivra
