#pragma once
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "base/connection_set.h"

class QLabel;
class QPushButton;

namespace skivra {

class Configs;

// The read-only key-binding row of a fixed action: one disabled button per binding, marked in
// the warning colour while another action uses it too.
class PresentedShortcut : public QWidget {
  Q_OBJECT

public:
  explicit PresentedShortcut(Configs& configs, QWidget* parent = nullptr);

  QLabel* label() const { return _label; }
  void setup(const std::string& action);
  const std::string& action() const { return _action; }
  const std::vector<QPushButton*>& buttons() const { return _buttons; }

private:
  void _update_conflicts();

  Configs& _configs;
  std::string _action;
  QLabel* _label = nullptr;
  QWidget* _row = nullptr;
  std::vector<QPushButton*> _buttons;
  ConnectionSet _connections;
};

}  // namespace skivra
