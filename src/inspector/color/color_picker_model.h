#pragma once
#include <array>
#include <functional>
#include <string>

#include "editor/editor_hooks.h"
#include "editor/undo_redo_ref.h"
#include "model/color.h"

namespace skivra {

class SaveData;

struct Hsv {
  double h = 0, s = 0, v = 0;
};

// The state of the colour picker without its widgets: the colour shown and its text, the
// channel sliders, the gestures and the picker's own history.
class ColorPickerModel {
public:
  static constexpr int SLIDER_COUNT = 5;

  // Hexcone conversion; h in [0, 1), 0 for greys.
  static Hsv to_hsv(const Color& c);
  static Color from_hsv(double h, double s, double v, float a);
  // Six lower-case hex digits without "#", two more for a non-opaque alpha when alpha is enabled.
  static std::string hex(const Color& c, bool alpha_enabled);
  static double luminance(const Color& c);
  // Whole number of a typed text: the digits before the first ".", others skipped.
  static int read_number(std::string_view text);

  bool alpha_enabled = false;
  bool is_none_keyword_available = false;
  bool is_current_color_keyword_available = false;
  SaveData* save_data = nullptr;

  // Called with every announced text, and after every refresh.
  std::function<void(const std::string&)> on_color_changed;
  std::function<void()> on_refresh;

  void setup_color(const std::string& new_color, const Color& default_color);

  SliderMode slider_mode() const { return _slider_mode; }
  void change_slider_mode(SliderMode mode);

  const std::string& color() const { return _color; }
  const Color& display_color() const { return _display_color; }
  const std::string& starting_color() const { return _starting_color; }
  const Color& starting_display_color() const { return _starting_display_color; }

  // Slider i's channel in the current mode (0 is the side value slider, 4 alpha).
  double channel(int slider) const;
  // The whole number slider i's field shows; its scale.
  int field_number(int slider) const;
  double field_scale(int slider) const;

  // A drag on slider i: press, motions, release (one step at the release).
  void press_slider(int slider, double offset);
  void drag_slider(int slider, double offset);
  void release_slider(int slider);
  bool is_slider_dragged(int slider) const { return _sliders_dragged[slider]; }
  // A drag on the wheel with hue and saturation; release records the step.
  void press_wheel(double h, double s);
  void drag_wheel(double h, double s);
  void release_wheel();

  void submit_number(int slider, std::string_view text);
  void pick(const Color& c);
  void set_to_keyword(const std::string& keyword);
  bool is_reset_enabled() const;
  void reset();
  bool undo() { return _undo_redo.undo(); }
  bool redo() { return _undo_redo.redo(); }
  bool has_undo() const { return _undo_redo.has_undo(); }

  void set_display_color(const Color& c);
  void set_color(const std::string& text, const Color& c);

  // c with slider i's channel set to value (clamped).
  Color with_channel(Color c, int slider, double value) const;

private:
  Color _clamped(Color c) const;
  void _begin_gesture();
  void _end_gesture();
  void _register_visual_change(const Color& c, bool against_backup);
  void _record(const std::string& do_text, const Color& do_color, const std::string& undo_text,
               const Color& undo_color);
  void _refresh();
  void _announce(const std::string& text);

  SliderMode _slider_mode = SliderMode::RGB;
  std::string _starting_color, _color, _backup_color;
  Color _starting_display_color, _display_color, _backup_display_color;
  std::array<bool, SLIDER_COUNT> _sliders_dragged{};
  bool _wheel_dragged = false;
  UndoRedoRef _undo_redo;
};

}  // namespace skivra
