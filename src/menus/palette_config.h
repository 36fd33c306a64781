#pragma once
#include <QPointer>
#include <QWidget>

#include <any>

#include <memory>
#include <string>
#include <vector>

#include "base/connection_set.h"

class QLabel;
class QPushButton;

namespace skivra {

class BetterLineEdit;
class ColorSwatchConfig;
class HandlerGUI;
class Palette;
class SaveData;

// One palette in the palette editor: its title (renamed in place), a warning sign, its
// colours as swatches that open their popups and are dragged to reorder (into other palettes
// too), a plus swatch, and the title menu (move, preset, delete, XML copy and save).
class PaletteConfig : public QWidget {
  Q_OBJECT

public:
  explicit PaletteConfig(HandlerGUI& gui, QWidget* parent = nullptr);
  ~PaletteConfig() override;

  void assign_palette(std::shared_ptr<Palette> new_palette);
  const std::shared_ptr<Palette>& palette() const { return _palette; }
  int find_palette_index() const;

  QPushButton* title_button() const { return _title; }
  BetterLineEdit* name_edit() const { return _name_edit; }
  QLabel* warning_sign() const { return _warning; }
  QWidget* swatch_container() const { return _swatches; }
  const std::vector<ColorSwatchConfig*>& swatches() const { return _swatch_list; }
  QPushButton* plus_swatch() const { return _plus; }
  int currently_edited_idx() const { return _currently_edited_idx; }
  int proposed_drop_idx() const { return _proposed_drop_idx; }
  // The warnings' text, one per line; empty when there are none.
  std::string warnings_text() const;

  void open_title_menu();
  void open_preset_menu();
  void start_rename();
  void add_color();
  void open_color_popup(int idx);
  void copy_as_xml();
  void save_as_xml();

  // The insertion index for a pointer at pos (swatch container coordinates) over swatches in
  // rows separated by v_separation: a swatch counts while its band ends above the pointer or
  // the pointer lies in its band right of its centre.
  static int proposed_drop_index(const std::vector<QRect>& swatch_rects, int v_separation, QPoint pos);
  // The text without blanks at either end (titles and colour names are stored so).
  static std::string strip_blanks(std::string s);
  // A palette title made safe as a file name: no path separators, no "..".
  static std::string file_name_for_title(const std::string& title);

Q_SIGNALS:
  // The palette was renamed, moved or deleted: the window rebuilds its rows.
  void layout_changed();

private:
  SaveData& _data() const;
  void _rebuild_colors();
  void _update_title();
  void _update_warnings();
  void _on_rename_submitted(const QString& text);
  void _end_rename();
  void _color_rename_feedback(const QString& text);
  bool _can_drop(QPoint pos, const std::any& payload);
  void _drop(const std::any& payload);
  void _clear_proposal();
  void _set_proposal(int idx);

  HandlerGUI& _gui;
  std::shared_ptr<Palette> _palette;
  QPushButton* _title = nullptr;
  BetterLineEdit* _name_edit = nullptr;
  QLabel* _warning = nullptr;
  QWidget* _swatches = nullptr;
  std::vector<ColorSwatchConfig*> _swatch_list;
  QPushButton* _plus = nullptr;
  int _currently_edited_idx = -1;
  int _proposed_drop_idx = -1;
  ConnectionSet _connections;
  std::vector<QMetaObject::Connection> _qt_connections;
};

}  // namespace skivra
