/*
 * Presents four pages under a tab bar and rebuilds a page each time it is selected.
 */
#pragma once
#include "gui/dialogs/dialog_panel.h"

class QLabel;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace skivra {

// Version, authors and translators, donors, the licence and the licences of the components.
class AboutMenu : public DialogPanel {
public:
  explicit AboutMenu(QWidget* parent = nullptr);

  // The values index both the tab bar and the page stack, so a new tab needs its title and page at
  // the same position.
  enum Tab { AUTHORS, DONORS, LICENSE, THIRD_PARTY };
  void select_tab(int tab);

  QTabBar* tab_bar() const { return _tabs; }
  // The content inside the scroll area, not the scroll area itself.
  QWidget* page(int tab) const;
  QLabel* version_label() const { return _version; }

private:
  void _fill(int tab);
  void _fill_authors(QVBoxLayout* layout);
  void _fill_donors(QVBoxLayout* layout);
  void _fill_license(QVBoxLayout* layout);
  void _fill_third_party(QVBoxLayout* layout);

  QLabel* _version = nullptr;
  QTabBar* _tabs = nullptr;
  QStackedWidget* _pages = nullptr;
};

}  // namespace skivra
