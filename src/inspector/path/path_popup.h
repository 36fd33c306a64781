#pragma once
#include <vector>

#include "gui/widgets/panel_widget.h"

class QCheckBox;

namespace skivra {

class Configs;
class PathCommandButton;
struct PathCommandPickerSpec;

// The path command picker: the "Relative" toggle (remembered in the settings) over one entry
// per command letter, each also reached by its upper-case letter key. A pick announces the
// letter in the case shown and closes the picker.
class PathPopup : public PanelWidget {
  Q_OBJECT

public:
  static constexpr char LETTERS[] = {'M', 'L', 'H', 'V', 'Z', 'A', 'Q', 'T', 'C', 'S'};

  explicit PathPopup(Configs& configs, QWidget* parent = nullptr);

  // The picker of a set-up from the selection menu, not shown: its relativity, its marked
  // letters, and the pick handed to the set-up at the end of the frame.
  static PathPopup* create(Configs& configs, const PathCommandPickerSpec& spec);
  // Makes the selection menu show this picker.
  static void install(Configs& configs);

  // Hides the toggle and its space, gives every letter the case and shrinks to the content.
  void force_relativity(bool relative);
  // Warned entries keep being pickable; disabled ones are not. Letters in either case.
  void mark_invalid(const std::vector<char>& warned, const std::vector<char>& disabled);

  QCheckBox* relative_toggle() const { return _relative; }
  const std::vector<PathCommandButton*>& entries() const { return _entries; }
  // The entry of a letter in either case; null for no command letter.
  PathCommandButton* entry(char letter) const;

Q_SIGNALS:
  void path_command_picked(char new_command);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void _set_relative(bool relative);
  void _pick(char letter);

  Configs& _configs;
  QCheckBox* _relative = nullptr;
  std::vector<PathCommandButton*> _entries;
  bool _picked = false;
};

}  // namespace skivra
