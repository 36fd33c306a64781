#pragma once
#include <QWidget>

#include "base/connection_set.h"

class QPushButton;

namespace skivra {

class ZoomMenu;

// The zoom menu's three buttons: zoom out, the zoom level (a fit when pressed), zoom in.
class ZoomMenuWidget : public QWidget {
public:
  explicit ZoomMenuWidget(ZoomMenu& menu, QWidget* parent = nullptr);

  // Text and enabled states from the held level.
  void update_buttons_appearance();
  // Tooltips in the current language.
  void retranslate();

  QPushButton* zoom_out_button() const { return _out; }
  QPushButton* zoom_reset_button() const { return _reset; }
  QPushButton* zoom_in_button() const { return _in; }

private:
  ZoomMenu& _menu;
  QPushButton* _out;
  QPushButton* _reset;
  QPushButton* _in;
  ConnectionSet _connections;
};

}  // namespace skivra
