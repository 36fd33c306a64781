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
  static std::optional<PathCommand> from_char(char letter);

  static bool is_command_letter(char c);
  // Count of numbers in text of an upper-case letter's kind; -1 for other characters.
  static int arg_count(char upper_letter);
  // The fields of an upper-case letter's kind, in text order (empty for other characters).
  static std::span<const Field> fields_of(char upper_letter);
  static std::optional<Field> field_from_name(std::string_view name);
  static std::string_view field_name(Field field);

  char get_command_char() const { return _command_char; }
  // The letter in upper case: the kind.
  char get_kind() const;
  bool is_relative() const { return _relative; }
  // Changes the letter's case and the flag only, not the numbers.
  void set_relative(bool rel);

  bool has_field(Field field) const;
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
  PathCommand(char upper_letter, bool rel);

  char _command_char = 'Z';
  bool _relative = false;
};

}  // namespace skivra
