/*
 * Keeps the picker's text and its display colour together and turns input into undoable steps.
 * During a drag the display colour changes and is announced as hex, while _color stays; the
 * release then records one step back to the state saved at the press. Typed numbers, picks,
 * keywords and resets are recorded at once. Recorded steps go through set_color, and each change
 * of the display colour passes _refresh, which clamps it before on_refresh runs.
 */
#include "inspector/color/color_picker_model.h"

#include <algorithm>
#include <cmath>

#include "editor/save_data.h"
#include "model/color_parser.h"

namespace skivra {

namespace {
// Hue stays below 1 because from_hsv wraps 1 to 0, which would throw a slider at its far end back
// to the start.
constexpr double H_MAX = 0.9999;
// At zero saturation or value to_hsv can only answer hue 0, so a small remainder is kept to carry
// the hue through grey and black.
constexpr double SV_MIN = 0.0001;

int round_half_up(double x) { return static_cast<int>(std::floor(x + 0.5)); }
double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
}  // namespace

Hsv ColorPickerModel::to_hsv(const Color& c) {
  const double r = c.r, g = c.g, b = c.b;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsv out;
  out.v = mx;
  out.s = mx > 0 ? (mx - mn) / mx : 0;
  const double d = mx - mn;
  if (d > 0) {
    double h;
    if (mx == r) {
      h = (g - b) / d;
    } else if (mx == g) {
      h = 2 + (b - r) / d;
    } else {
      h = 4 + (r - g) / d;
    }
    h /= 6;
    // Red as the largest channel with more blue than green gives a negative hue: (1, 0, 0.5)
    // yields -0.5 / 6, about -0.083, which becomes 0.917. A tiny negative can round to exactly 1
    // here, hence the next check.
    if (h < 0) h += 1;
    if (h >= 1) h -= 1;
    out.h = h;
  }
  return out;
}

Color ColorPickerModel::from_hsv(double h, double s, double v, float a) {
  h = h - std::floor(h);
  const double h6 = h * 6;
  // The remainder covers a wrapped hue that rounded up to 1. For h = 3.5 / 6 with s = v = 1, the
  // sector is 3 and f is 0.5, giving (0, 0.5, 1).
  const int i = static_cast<int>(std::floor(h6)) % 6;
  const double f = h6 - std::floor(h6);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), a};
}

std::string ColorPickerModel::hex(const Color& c, bool alpha_enabled) {
  Hsv hsv = to_hsv(c);
  Color out = c;
  // Undoes the nudges of _clamped before the digits are made: these thresholds are ten times its
  // limits, so near-greys become exact greys and hues at either end become pure red. The value
  // limit needs no such step, as 0.0001 * 255 rounds to 0.
  if (hsv.s < 0.001 || hsv.h < 0.001 || hsv.h > 0.999) {
    if (hsv.s < 0.001) hsv.s = 0;
    if (hsv.h < 0.001 || hsv.h > 0.999) hsv.h = 0;
    out = from_hsv(hsv.h, hsv.s, hsv.v, c.a);
  }
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  auto put = [&](float ch) {
    const int n = std::clamp(round_half_up(static_cast<double>(ch) * 255), 0, 255);
    text += DIGITS[n >> 4];
    text += DIGITS[n & 15];
  };
  put(out.r);
  put(out.g);
  put(out.b);
  // Alpha is left out only when exactly 1: 0.5 adds "80", and 0.999 still adds "ff".
  if (alpha_enabled && out.a != 1.0f) put(out.a);
  return text;
}

double ColorPickerModel::luminance(const Color& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

int ColorPickerModel::read_number(std::string_view text) {
  long long n = 0;
  for (char ch : text) {
    if (ch == '.') break;
    // The cap keeps long input within int. "12.7" reads as 12, "-5" as 5 and an empty text as 0.
    if (ch >= '0' && ch <= '9') n = std::min<long long>(n * 10 + (ch - '0'), 1000000000);
  }
  return static_cast<int>(n);
}

void ColorPickerModel::setup_color(const std::string& new_color, const Color& default_color) {
  _starting_color = new_color;
  _color = new_color;
  Color c = ColorParser::text_to_color(new_color, default_color, alpha_enabled);
  if (!alpha_enabled) c.a = 1;
  _starting_display_color = c;
  _display_color = c;
  _backup_color = new_color;
  _backup_display_color = c;
  if (save_data) {
    const int mode = save_data->get_int(SaveData::COLOR_PICKER_SLIDER_MODE);
    _slider_mode = mode == 1 ? SliderMode::HSV : SliderMode::RGB;
  }
  _refresh();
}

void ColorPickerModel::change_slider_mode(SliderMode mode) {
  _slider_mode = mode;
  if (save_data) save_data->set(SaveData::COLOR_PICKER_SLIDER_MODE, static_cast<std::int64_t>(mode));
  _refresh();
}

double ColorPickerModel::channel(int slider) const {
  const Color& c = _display_color;
  if (slider == 4) return c.a;
  const Hsv hsv = to_hsv(c);
  if (slider == 0) return hsv.v;
  if (_slider_mode == SliderMode::RGB) return slider == 1 ? c.r : slider == 2 ? c.g : c.b;
  return slider == 1 ? hsv.h : slider == 2 ? hsv.s : hsv.v;
}

double ColorPickerModel::field_scale(int slider) const {
  if (slider == 4) return 100;
  if (_slider_mode == SliderMode::RGB) return 255;
  return slider == 1 ? 360 : 100;
}

int ColorPickerModel::field_number(int slider) const { return round_half_up(channel(slider) * field_scale(slider)); }

Color ColorPickerModel::with_channel(Color c, int slider, double value) const {
  value = clamp01(value);
  if (slider == 4) {
    c.a = static_cast<float>(value);
    return _clamped(c);
  }
  if (slider != 0 && _slider_mode == SliderMode::RGB) {
    float& ch = slider == 1 ? c.r : slider == 2 ? c.g : c.b;
    ch = static_cast<float>(value);
    return _clamped(c);
  }
  // Slider 0 comes here in RGB mode too and scales the colour at constant hue: (0, 0.5, 1) set to
  // 0.5 becomes (0, 0.25, 0.5).
  Hsv hsv = to_hsv(c);
  if (slider == 1) {
    hsv.h = value;
  } else if (slider == 2) {
    hsv.s = value;
  } else {
    hsv.v = value;
  }
  hsv.h = std::clamp(hsv.h, 0.0, H_MAX);
  hsv.s = std::clamp(hsv.s, SV_MIN, 1.0);
  hsv.v = std::clamp(hsv.v, SV_MIN, 1.0);
  return from_hsv(hsv.h, hsv.s, hsv.v, c.a);
}

Color ColorPickerModel::_clamped(Color c) const {
  c.r = static_cast<float>(clamp01(c.r));
  c.g = static_cast<float>(clamp01(c.g));
  c.b = static_cast<float>(clamp01(c.b));
  if (alpha_enabled) c.a = static_cast<float>(clamp01(c.a));
  Hsv hsv = to_hsv(c);
  // A colour within the limits is returned as it is, without rounding from a trip through HSV.
  if (hsv.s >= SV_MIN && hsv.v >= SV_MIN && hsv.h <= H_MAX) return c;
  return from_hsv(std::clamp(hsv.h, 0.0, H_MAX), std::clamp(hsv.s, SV_MIN, 1.0), std::clamp(hsv.v, SV_MIN, 1.0), c.a);
}

void ColorPickerModel::_begin_gesture() {
  _backup_color = _color;
  _backup_display_color = _display_color;
}

void ColorPickerModel::press_slider(int slider, double offset) {
  if (slider < 0 || slider >= SLIDER_COUNT) return;
  _sliders_dragged[slider] = true;
  // The backup must be taken before the first drag changes the colour, or undo would return to a
  // point inside the gesture.
  _begin_gesture();
  drag_slider(slider, offset);
}

void ColorPickerModel::drag_slider(int slider, double offset) {
  if (slider < 0 || slider >= SLIDER_COUNT || !_sliders_dragged[slider]) return;
  set_display_color(with_channel(_display_color, slider, offset));
}

void ColorPickerModel::release_slider(int slider) {
  if (slider < 0 || slider >= SLIDER_COUNT || !_sliders_dragged[slider]) return;
  _sliders_dragged[slider] = false;
  _register_visual_change(_display_color, true);
}

void ColorPickerModel::press_wheel(double h, double s) {
  _wheel_dragged = true;
  _begin_gesture();
  drag_wheel(h, s);
}

void ColorPickerModel::drag_wheel(double h, double s) {
  if (!_wheel_dragged) return;
  const Hsv hsv = to_hsv(_display_color);
  set_display_color(from_hsv(std::clamp(h, 0.0, H_MAX), std::clamp(s, SV_MIN, 1.0), std::clamp(hsv.v, SV_MIN, 1.0),
                             _display_color.a));
}

void ColorPickerModel::release_wheel() {
  if (!_wheel_dragged) return;
  _wheel_dragged = false;
  _register_visual_change(_display_color, true);
}

void ColorPickerModel::submit_number(int slider, std::string_view text) {
  if (slider < 1 || slider >= SLIDER_COUNT) return;
  // In RGB mode "128" becomes about 0.502, and "300" is later clamped to 1.
  const double value = read_number(text) / field_scale(slider);
  _register_visual_change(with_channel(_display_color, slider, value), false);
  // A number that changes nothing returns early without a refresh, so one is sent here for the
  // field to show the real number again.
  if (on_refresh) on_refresh();
}

void ColorPickerModel::pick(const Color& c) { _register_visual_change(_clamped(c), false); }

void ColorPickerModel::set_to_keyword(const std::string& keyword) {
  _backup_color = _color;
  _backup_display_color = _display_color;
  _record(keyword, _display_color, _color, _display_color);
}

bool ColorPickerModel::is_reset_enabled() const { return !ColorParser::are_colors_same(_color, _starting_color); }

void ColorPickerModel::reset() {
  _record(_starting_color, _starting_display_color, _color, _display_color);
}

void ColorPickerModel::_register_visual_change(const Color& c, bool against_backup) {
  // After a drag the display colour already equals c, so only the backup can tell whether the
  // gesture changed anything.
  if (against_backup) {
    if (c == _backup_display_color) {
      // The gesture came back to where it started: the text stays.
      _display_color = c;
      _refresh();
      return;
    }
    _record(hex(c, alpha_enabled), c, _backup_color, _backup_display_color);
  } else {
    if (c == _display_color) return;
    _record(hex(c, alpha_enabled), c, _color, _display_color);
  }
}

void ColorPickerModel::_record(const std::string& do_text, const Color& do_color, const std::string& undo_text,
                               const Color& undo_color) {
  _undo_redo.create_action("color");
  // The colours and texts are captured by value, but this is a pointer: the recorded steps act on
  // this very object.
  _undo_redo.add_do_method([this, do_text, do_color] { set_color(do_text, do_color); });
  _undo_redo.add_undo_method([this, undo_text, undo_color] { set_color(undo_text, undo_color); });
  _undo_redo.commit_action();
}

void ColorPickerModel::set_display_color(const Color& c) {
  _display_color = c;
  _refresh();
  // Announced after the refresh, so a listener that reads display_color gets the clamped colour.
  _announce(hex(c, alpha_enabled));
}

void ColorPickerModel::set_color(const std::string& text, const Color& c) {
  set_display_color(c);
  // Listeners hear the hex first and then the text. For the keyword "none" the last announcement
  // is therefore "none", not the hex of the colour still displayed.
  if (text != _color) {
    _color = text;
    _refresh();
    _announce(text);
  }
}

void ColorPickerModel::_refresh() {
  _display_color = _clamped(_display_color);
  _backup_display_color = _clamped(_backup_display_color);
  if (on_refresh) on_refresh();
}

void ColorPickerModel::_announce(const std::string& text) {
  if (on_color_changed) on_color_changed(text);
}

}  // namespace skivra
