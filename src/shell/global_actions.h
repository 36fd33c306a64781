#pragma once
#include <QPushButton>
#include <QWidget>

#include <cstddef>
#include <string>

#include "base/connection_set.h"
#include "model/color.h"
#include "shell/plain_text_button.h"

namespace skivra {

class ContextPopup;
class CurrentFileButton;
class HandlerGUI;
class LayoutPopup;

// The top bar of the left column: the more-options and layout buttons at its left end, the
// current-file button, and the document size button at its right end.
class GlobalActions : public QWidget {
public:
  static constexpr double BUTTON_HEIGHT = 24.0;

  explicit GlobalActions(HandlerGUI& gui, QWidget* parent = nullptr);
  ~GlobalActions() override;

  void update_size_button();
  void update_size_button_colors();
  // Shows the per-user data folder in the system's file manager.
  static void open_savedata_folder();
  // "512 B", "1.23 kB", "12.3 kB", "456 kB", "7.8 MB".
  static std::string human_readable_size(std::size_t bytes);
  // Where the more-options menu offers "View savedata".
  static bool has_savedata_entry();

  ContextPopup* open_more_options();
  LayoutPopup* open_layout_popup();
  ContextPopup* open_size_popup();

  QPushButton* more_options_button() const { return _more; }
  QPushButton* layout_button() const { return _layout; }
  PlainTextButton* size_button() const { return _size; }
  CurrentFileButton* file_button() const { return _file; }

private:
  void _retranslate();
  QRectF _rect_in_window(QWidget* w) const;

  HandlerGUI& _gui;
  QPushButton* _more = nullptr;
  QPushButton* _layout = nullptr;
  PlainTextButton* _size = nullptr;
  CurrentFileButton* _file = nullptr;
  ConnectionSet _connections;
};

}  // namespace skivra
