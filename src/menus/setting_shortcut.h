#pragma once
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "base/connection_set.h"
#include "base/key_binding.h"

class QLabel;
class QPushButton;
class QToolButton;
class QKeyEvent;

namespace skivra {

class Configs;

// The key-binding row of a rebindable action: three slots in which bindings are recorded by
// pressing keys, a Delete button on a recorded slot while it captures, and a reset button.
// While a slot captures, every key event of the application comes here first and goes no
// further (releases excepted).
class SettingShortcut : public QWidget {
  Q_OBJECT

public:
  static constexpr int SLOT_COUNT = 3;
  static constexpr int SLOT_MIN_WIDTH = 116;
  static constexpr int MIN_FONT_SIZE = 6;

  explicit SettingShortcut(Configs& configs, QWidget* parent = nullptr);
  ~SettingShortcut() override;

  QLabel* label() const { return _label; }
  void setup(const std::string& action);
  void sync();

  const std::string& action() const { return _action; }
  const std::vector<KeyBinding>& events() const { return _events; }
  int listening_idx() const { return _listening_idx; }
  const std::vector<QPointer<QPushButton>>& shortcut_buttons() const { return _slots; }
  QToolButton* reset_button() const { return _reset; }
  // The Delete button of the capturing slot, while it shows.
  QToolButton* delete_button() const { return _delete; }

  // Starts or stops a capture on a slot as a press of it does.
  void press_slot(int idx);
  void cancel_capture();
  void reset_to_default();

  // A text's font size for a slot: from the theme's size down while the text is wider than the
  // slot's minimum width, never below MIN_FONT_SIZE (and the start size at width 0).
  static int fitted_font_size(const QString& text, int start_size, int width);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _start_capture(int idx);
  void _end_capture();
  bool _on_key(QKeyEvent* event);
  void _save();
  void _delete_binding();
  void _show_on_slot(int idx, const QString& text, const QColor& color);
  void _update_conflicts();
  void _remove_delete_button();
  void _retranslate();

  Configs& _configs;
  std::string _action;
  std::vector<KeyBinding> _events;
  QLabel* _label = nullptr;
  QToolButton* _reset = nullptr;
  QWidget* _slot_row = nullptr;
  std::vector<QPointer<QPushButton>> _slots;
  QPointer<QToolButton> _delete;
  int _listening_idx = -1;
  std::optional<KeyBinding> _pending_event;
  bool _pending_is_modifier = false;
  bool _filtering = false;
  ConnectionSet _connections;
};

}  // namespace skivra
