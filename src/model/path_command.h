#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "base/math_types.h"

namespace skivra {

// One command of path data: its letter (upper case absolute, lower case relative), its fields
// and its absolute start point. The letter decides which fields the command has.
class PathCommand {
public:
  enum class Field { X, Y, X1, Y1, X2, Y2, RX, RY, ROT, LARGE_ARC_FLAG, SWEEP_FLAG };

  // The ten kinds, fields in text order, then the relativity.
  static PathCommand move_command(double x = 0, double y = 0, bool p_rel = false);
  static PathCommand line_command(double x = 0, double y = 0, bool p_rel = false);
  static PathCommand horizontal_line_command(double x = 0, bool p_rel = false);
  static PathCommand vertical_line_command(double y = 0, bool p_rel = false);
  static PathCommand elliptical_arc_command(double rx = 1, double ry = 1, double rot = 0, int large_arc_flag = 0,
                                            int sweep_flag = 0, double x = 0, double y = 0, bool p_rel = false);
  static PathCommand quadratic_bezier_command(double x1 = 0, double y1 = 0, double x = 0, double y = 0,
                                              bool p_rel = false);
  static PathCommand shorthand_quadratic_bezier_command(double x = 0, double y = 0, bool p_rel = false);
  static PathCommand cubic_bezier_command(double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0, double x = 0,
                                          double y = 0, bool p_rel = false);
  static PathCommand shorthand_cubic_bezier_command(double x2 = 0, double y2 = 0, double x = 0, double y = 0,
                                                    bool p_rel = false);
  static PathCommand close_command(bool p_rel = false);

  // A command of the letter's kind with its defaults, relative when the letter is lower case;
  // none for a character that is no command letter.
  static std::optional<PathCommand> from_char(char letter) {
    if (!is_command_letter(letter)) return std::nullopt;
    return PathCommand(upper(letter), letter >= 'a' && letter <= 'z');
  }

  static bool is_command_letter(char c) { return arg_count(upper(c)) >= 0; }
  // Count of numbers in text of an upper-case letter's kind; -1 for other characters.
  static constexpr int arg_count(char upper_letter) {
    switch (upper_letter) {
      case 'M': case 'L': case 'T': return 2;
      case 'H': case 'V': return 1;
      case 'A': return 7;
      case 'Q': case 'S': return 4;
      case 'C': return 6;
      case 'Z': return 0;
      default: return -1;
    }
  }
  // The fields of an upper-case letter's kind, in text order (empty for other characters).
  static std::span<const Field> fields_of(char upper_letter);
  static std::optional<Field> field_from_name(std::string_view name);
  static std::string_view field_name(Field field);

  char get_command_char() const { return _command_char; }
  // The letter in upper case: the kind.
  char get_kind() const { return upper(_command_char); }
  bool is_relative() const { return _relative; }
  // Changes the letter's case and the flag only, not the numbers.
  void set_relative(bool rel);

  bool has_field(Field field) const { return (field_mask(get_kind()) >> static_cast<int>(field)) & 1u; }
  bool has_field(std::string_view name) const;
  std::span<const Field> fields() const { return fields_of(get_kind()); }
  // Fields the command lacks read as 0.
  double get_field(Field field) const;
  // Fields the command lacks are left alone; arc flags store the value as an integer.
  void set_field(Field field, double value);
  // False when any of the command's fields is NaN or infinite.
  bool is_finite() const;

  Vec2 get_start_coords() const { return {static_cast<float>(start_x), static_cast<float>(start_y)}; }
  DVec2 get_start() const { return {start_x, start_y}; }

  // Switches between absolute and relative, keeping the geometry (the start point must be the
  // command's true start). Refused, returning false, when the result would not be finite.
  bool toggle_relative();

  friend bool operator==(const PathCommand&, const PathCommand&) = default;

  double x = 0, y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double rx = 1, ry = 1, rot = 0;
  int large_arc_flag = 0, sweep_flag = 0;
  // The absolute point where the command starts; kept by the command list.
  double start_x = 0, start_y = 0;

private:
  PathCommand(char upper_letter, bool rel)
      : _command_char(rel ? static_cast<char>(upper_letter - 'A' + 'a') : upper_letter), _relative(rel) {}

  static constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
  // The fields of an upper-case letter's kind, a bit for each.
  static constexpr unsigned field_mask(char upper_letter) {
    constexpr auto bit = [](Field f) { return 1u << static_cast<int>(f); };
    switch (upper_letter) {
      case 'M': case 'L': case 'T': return bit(Field::X) | bit(Field::Y);
      case 'H': return bit(Field::X);
      case 'V': return bit(Field::Y);
      case 'A':
        return bit(Field::RX) | bit(Field::RY) | bit(Field::ROT) | bit(Field::LARGE_ARC_FLAG) |
               bit(Field::SWEEP_FLAG) | bit(Field::X) | bit(Field::Y);
      case 'Q': return bit(Field::X1) | bit(Field::Y1) | bit(Field::X) | bit(Field::Y);
      case 'C': return bit(Field::X1) | bit(Field::Y1) | bit(Field::X2) | bit(Field::Y2) | bit(Field::X) | bit(Field::Y);
      case 'S': return bit(Field::X2) | bit(Field::Y2) | bit(Field::X) | bit(Field::Y);
      default: return 0;
    }
  }

  char _command_char = 'Z';
  bool _relative = false;
};

// Follows a command list in order: gives each command its absolute start point and tells
// where subpaths begin (at a move and after a close).
class StartPoints {
public:
  // Sets the command's start point; true when a subpath begins with it.
  bool place(PathCommand& c) {
    c.start_x = _current.x;
    c.start_y = _current.y;
    const char kind = c.get_kind();
    const bool begins = kind == 'M' || _prev_kind == 'Z';
    _prev_kind = kind;
    if (kind == 'Z') {
      _current = _subpath_start;
      return begins;
    }
    if (c.has_field(PathCommand::Field::X)) _current.x = c.is_relative() ? _current.x + c.x : c.x;
    if (c.has_field(PathCommand::Field::Y)) _current.y = c.is_relative() ? _current.y + c.y : c.y;
    if (kind == 'M') _subpath_start = _current;
    return begins;
  }
  // Where the commands placed so far end.
  DVec2 end() const { return _current; }

private:
  DVec2 _current, _subpath_start;
  char _prev_kind = 0;
};

}  // namespace skivra
