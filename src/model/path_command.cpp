/*
 * Builds path commands and reads or changes their numbers by field, so that callers can loop over
 * a command without a case for each letter. The letter picks a table of fields in text order, and
 * the accessors refuse fields outside the command's kind. The letter's case and the relative flag
 * state the same fact and are changed together. Switching between absolute and relative shifts
 * coordinates by the stored start point, which therefore has to be set before, as
 * StartPoints::place does.
 */
#include "model/path_command.h"

#include <array>
#include <cmath>
#include <limits>

namespace skivra {

namespace {
using F = PathCommand::Field;

// These tables have static storage because fields_of returns spans into them. Their order is the
// order of numbers in path text, and their sizes must match arg_count, as parsed numbers are
// assigned by position.
constexpr std::array<F, 2> XY{F::X, F::Y};
constexpr std::array<F, 1> ONLY_X{F::X};
constexpr std::array<F, 1> ONLY_Y{F::Y};
constexpr std::array<F, 7> ARC{F::RX, F::RY, F::ROT, F::LARGE_ARC_FLAG, F::SWEEP_FLAG, F::X, F::Y};
constexpr std::array<F, 4> QUAD{F::X1, F::Y1, F::X, F::Y};
constexpr std::array<F, 6> CUBIC{F::X1, F::Y1, F::X2, F::Y2, F::X, F::Y};
constexpr std::array<F, 4> SHORT_CUBIC{F::X2, F::Y2, F::X, F::Y};

// Indexed by the value of Field, so both must keep the same order: "rot" stands at 8, the value of
// Field::ROT.
constexpr std::array<std::string_view, 11> FIELD_NAMES{"x",  "y",  "x1",  "y1",           "x2",        "y2",
                                                       "rx", "ry", "rot", "large_arc_flag", "sweep_flag"};

char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int flag_from(double value) {
  // Converting a double outside the range of int is undefined, so NaN, infinities and huge values
  // become 1 before the cast. Other values are cut toward zero: 0.9 gives 0 and 2.7 gives 2.
  if (!std::isfinite(value) || std::abs(value) >= 1e9) return 1;
  return static_cast<int>(value);
}
}  // namespace

PathCommand PathCommand::move_command(double px, double py, bool p_rel) {
  PathCommand c('M', p_rel);
  c.x = px;
  c.y = py;
  return c;
}

PathCommand PathCommand::line_command(double px, double py, bool p_rel) {
  PathCommand c('L', p_rel);
  c.x = px;
  c.y = py;
  return c;
}

PathCommand PathCommand::horizontal_line_command(double px, bool p_rel) {
  // y is left at 0 and is no field of this kind; the line's height is that of its start point.
  PathCommand c('H', p_rel);
  c.x = px;
  return c;
}

PathCommand PathCommand::vertical_line_command(double py, bool p_rel) {
  PathCommand c('V', p_rel);
  c.y = py;
  return c;
}

PathCommand PathCommand::elliptical_arc_command(double prx, double pry, double prot, int plarge, int psweep, double px,
                                                double py, bool p_rel) {
  // The flags are stored as given here, without the conversion set_field applies.
  PathCommand c('A', p_rel);
  c.rx = prx;
  c.ry = pry;
  c.rot = prot;
  c.large_arc_flag = plarge;
  c.sweep_flag = psweep;
  c.x = px;
  c.y = py;
  return c;
}

PathCommand PathCommand::quadratic_bezier_command(double px1, double py1, double px, double py, bool p_rel) {
  PathCommand c('Q', p_rel);
  c.x1 = px1;
  c.y1 = py1;
  c.x = px;
  c.y = py;
  return c;
}

PathCommand PathCommand::shorthand_quadratic_bezier_command(double px, double py, bool p_rel) {
  PathCommand c('T', p_rel);
  c.x = px;
  c.y = py;
  return c;
}

PathCommand PathCommand::cubic_bezier_command(double px1, double py1, double px2, double py2, double px, double py,
                                              bool p_rel) {
  PathCommand c('C', p_rel);
  c.x1 = px1;
  c.y1 = py1;
  c.x2 = px2;
  c.y2 = py2;
  c.x = px;
  c.y = py;
  return c;
}

PathCommand PathCommand::shorthand_cubic_bezier_command(double px2, double py2, double px, double py, bool p_rel) {
  PathCommand c('S', p_rel);
  c.x2 = px2;
  c.y2 = py2;
  c.x = px;
  c.y = py;
  return c;
}

// The argument only chooses between "Z" and "z", as a close has no numbers.
PathCommand PathCommand::close_command(bool p_rel) { return PathCommand('Z', p_rel); }

std::span<const PathCommand::Field> PathCommand::fields_of(char upper_letter) {
  switch (upper_letter) {
    case 'M': case 'L': case 'T': return XY;
    case 'H': return ONLY_X;
    case 'V': return ONLY_Y;
    case 'A': return ARC;
    case 'Q': return QUAD;
    case 'C': return CUBIC;
    case 'S': return SHORT_CUBIC;
    // Lower-case letters end here too, so callers pass the kind. A close also has no fields;
    // arg_count tells it (0) from an unknown character (-1).
    default: return {};
  }
}

std::optional<PathCommand::Field> PathCommand::field_from_name(std::string_view name) {
  // Names match exactly, case included: "x1" is found, "X1" is not.
  for (size_t i = 0; i < FIELD_NAMES.size(); ++i)
    if (FIELD_NAMES[i] == name) return static_cast<Field>(i);
  return std::nullopt;
}

std::string_view PathCommand::field_name(Field field) { return FIELD_NAMES[static_cast<size_t>(field)]; }

void PathCommand::set_relative(bool rel) {
  _relative = rel;
  // Changed along with the flag because callers read either one, and equality compares both.
  _command_char = rel ? to_lower(_command_char) : to_upper(_command_char);
}

bool PathCommand::has_field(std::string_view name) const {
  auto f = field_from_name(name);
  return f && has_field(*f);
}

double PathCommand::get_field(Field field) const {
  // Every command carries all the members, so without this test a line would report its unused
  // default rx of 1 instead of 0.
  if (!has_field(field)) return 0;
  switch (field) {
    case F::X: return x;
    case F::Y: return y;
    case F::X1: return x1;
    case F::Y1: return y1;
    case F::X2: return x2;
    case F::Y2: return y2;
    case F::RX: return rx;
    case F::RY: return ry;
    case F::ROT: return rot;
    case F::LARGE_ARC_FLAG: return large_arc_flag;
    case F::SWEEP_FLAG: return sweep_flag;
  }
  return 0;
}

void PathCommand::set_field(Field field, double value) {
  if (!has_field(field)) return;
  switch (field) {
    case F::X: x = value; break;
    case F::Y: y = value; break;
    case F::X1: x1 = value; break;
    case F::Y1: y1 = value; break;
    case F::X2: x2 = value; break;
    case F::Y2: y2 = value; break;
    case F::RX: rx = value; break;
    case F::RY: ry = value; break;
    case F::ROT: rot = value; break;
    case F::LARGE_ARC_FLAG: large_arc_flag = flag_from(value); break;
    case F::SWEEP_FLAG: sweep_flag = flag_from(value); break;
  }
}

bool PathCommand::is_finite() const {
  // Only the kind's own fields count: a NaN in x1 does not matter to a line, and a close is always
  // finite.
  for (Field f : fields())
    if (!std::isfinite(get_field(f))) return false;
  return true;
}

bool PathCommand::toggle_relative() {
  // Relative to absolute adds the start point, absolute to relative subtracts it: with start_x 10,
  // an absolute x of 15 becomes 5, and toggling again gives 15.
  double sign = _relative ? 1.0 : -1.0;
  // The work is done on a copy, so a refused switch leaves the command untouched.
  PathCommand toggled = *this;
  for (Field f : fields()) {
    switch (f) {
      case F::X: toggled.x = x + sign * start_x; break;
      case F::X1: toggled.x1 = x1 + sign * start_x; break;
      case F::X2: toggled.x2 = x2 + sign * start_x; break;
      case F::Y: toggled.y = y + sign * start_y; break;
      case F::Y1: toggled.y1 = y1 + sign * start_y; break;
      case F::Y2: toggled.y2 = y2 + sign * start_y; break;
      // Radii, rotation and arc flags do not depend on position.
      default: break;
    }
  }
  // Catches sums that overflow as well as a start point or field that was not finite before.
  if (!toggled.is_finite()) return false;
  toggled.set_relative(!_relative);
  *this = toggled;
  return true;
}

}  // namespace skivra
