#pragma once
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/panel_widget.h"
#include "inspector/color/color_palette_list.h"
#include "model/color.h"

class QPushButton;
class QVBoxLayout;

namespace skivra {

class BetterLineEdit;
class GoodColorPicker;
class ColorSwatch;
class ElementRoot;
class SaveData;

// The colour field's popup: the keywords and gradients the attribute allows and the user's
// palettes, searchable by colour name. It hands its value back once, when it closes.
class ColorFieldPopup : public PanelWidget {
  Q_OBJECT

public:
  using CurrentColorAvailability = ColorPaletteList::CurrentColorAvailability;

  explicit ColorFieldPopup(QWidget* parent = nullptr);
  ~ColorFieldPopup() override;

  // Set by the field before the popup is shown.
  std::string current_value;
  Color effective_color{0, 0, 0, 1};
  bool show_url = false;
  bool is_none_keyword_available = false;
  CurrentColorAvailability current_color_availability = CurrentColorAvailability::UNAVAILABLE;
  Color current_color{0, 0, 0, 1};
  bool palette_mode = true;
  std::weak_ptr<ElementRoot> root;
  SaveData* save_data = nullptr;

  // Rebuilds the list of swatches for a search text.
  void update_palettes(const std::string& search_text = "");
  BetterLineEdit* search_field() const { return _search; }
  const std::vector<ColorSwatch*>& swatches() const { return _swatches; }
  // Chooses an entry's colour and closes the popup.
  void choose(const std::string& color);
  // Switches between the palette list and the colour picker.
  void toggle_mode();
  GoodColorPicker* picker() const { return _picker; }
  QPushButton* mode_button() const { return _mode_button; }

Q_SIGNALS:
  // Every intermediate choice with final false; the value when the popup closes with true.
  void color_picked(const QString& new_color, bool final);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The find action, anywhere while the popup is shown, goes to the search field.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _announce_final();
  void _pick_color(const QString& color);
  void _show_mode();

  BetterLineEdit* _search = nullptr;
  QWidget* _list = nullptr;
  QWidget* _palette_page = nullptr;
  GoodColorPicker* _picker = nullptr;
  QPushButton* _mode_button = nullptr;
  bool _palettes_pending_update = false;
  QVBoxLayout* _list_layout = nullptr;
  std::vector<ColorSwatch*> _swatches;
  bool _built = false;
  bool _announced = false;
  bool _watching_keys = false;
};

}  // namespace skivra
