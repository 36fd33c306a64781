#pragma once
#include <QObject>
#include <QMenuBar>
#include <QPointer>

#include <vector>

#include "base/connection_set.h"
#include "shell/mac_menu_model.h"

class QAction;
class QMainWindow;
class QMenu;

namespace skivra {

class HandlerGUI;

// Fills a global menu bar with the program's commands. Every item fires its action through the
// GUI frame as a key or a button does; the bar shows the bindings but owns no shortcut, so the
// dispatcher alone handles keys. Marks follow the document state and the snap setting.
class MacMenu : public QObject {
public:
  MacMenu(HandlerGUI& gui, QMenuBar* bar, QObject* parent = nullptr);
  ~MacMenu() override;

  // Only where the platform has a global menu bar: sets one on the window and fills it; null
  // (and the window unchanged) elsewhere.
  static MacMenu* install(HandlerGUI& gui, QMainWindow& window);

  // Menus and items again from the model (new texts, new accelerators), then the marks.
  void rebuild();
  void update_marks();
  MacMenuModel::MarkState mark_state() const;

  QMenuBar* bar() const { return _bar; }
  const std::vector<QMenu*>& menus() const { return _menus; }
  // The bar's action of an item, by menu and item index (separators included).
  QAction* item_action(int menu, int item) const;
  const std::vector<MacMenuModel::Menu>& model() const { return _model; }

private:
  void _trigger(const MacMenuModel::Item& item);

  HandlerGUI& _gui;
  QPointer<QMenuBar> _bar;
  std::vector<MacMenuModel::Menu> _model;
  std::vector<QMenu*> _menus;
  std::vector<std::vector<QAction*>> _actions;
  ConnectionSet _connections;
};

}  // namespace skivra
