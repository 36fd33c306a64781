/*
 * Holds path data as text and as an array of commands, and keeps the two in step. Text given to
 * set_value is read, rewritten in the editor's form and stored by _store; edits change _commands
 * first and then write the text through _rewrite or, for a single command, _rewrite_part.
 * parse_properties refreshes the start points, subpath starts and final point, on which the end
 * point and implied control methods rely. _starts holds the commands' offsets in _value for
 * partial writing and is cleared when it no longer fits; _form is the key of the written form, or
 * 0 when unknown.
 */
#include "model/attribute_pathdata.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "model/number_parser.h"
#include "model/pathdata_read_ahead.h"

namespace skivra {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool is_finite(DVec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The point num/den of the way from a to b.
DVec2 along(DVec2 a, DVec2 b, double num, double den) {
  // Multiplying before dividing keeps simple thirds exact: from 0 to 3, a third of the way is 3 *
  // 1 / 3 = 1. Huge coordinates can overflow, so callers check the result.
  return {a.x + (b.x - a.x) * num / den, a.y + (b.y - a.y) * num / den};
}

// The path options of a formatter, as one value.
std::uint8_t path_options(const Formatter& f) {
  // One bit for each option, so a single comparison tells whether offsets were made under the same
  // options: the first and third alone give 1 | 4 = 5.
  return static_cast<std::uint8_t>(f.pathdata_compress_numbers() | f.pathdata_minimize_spacing() << 1 |
                                   f.pathdata_remove_spacing_after_flags() << 2 |
                                   f.pathdata_remove_consecutive_commands() << 3);
}

// The end point of a command in its own frame; missing coordinates come from the frame's start.
DVec2 frame_end(const PathCommand& c, DVec2 frame_start) {
  return {c.has_field(PathCommand::Field::X) ? c.x : frame_start.x,
          c.has_field(PathCommand::Field::Y) ? c.y : frame_start.y};
}
}  // namespace

AttributePathdata::AttributePathdata(std::string name) : Attribute(std::move(name)) {}

// Rebuilds what is derived from _value. Offsets and form key describe text written by this class,
// so they do not carry over to text that arrives this way.
void AttributePathdata::_sync() {
  _starts.clear();
  _commands = PathdataParser::parse_pathdata(_value);
  _form = 0;
  parse_properties();
}

void AttributePathdata::set_value(std::string_view new_value) {
  // Equal text still goes on when it was kept as written, so that it is brought into the editor's
  // form.
  if (new_value == _value && !_kept_as_written) return;
  _store(PathdataParser::read_and_write(new_value, Formatters::editor()));
}

// False means that writing would lose a number and nothing was changed; true means that the value
// is stored or was already there.
bool AttributePathdata::_set_value_unless_lost(std::string_view value) {
  // A value read from a file may have been read already while the tree was built.
  PathdataParser::Reading reading = PathdataReadAhead::read_and_write(value, Formatters::editor());
  // Numbers that are written as they were read lose nothing. Otherwise what the reading saw
  // tells when it saw every number; the whole text is looked at when the reading stopped early
  // or flags stand against numbers.
  if (!(reading.complete && reading.written_as_read)) {
    const bool lost = reading.complete && !reading.arcs ? reading.lost : NumberParser::has_number_lost_in_writing(value);
    if (lost) return false;
  }
  if (value == _value && !_kept_as_written) return true;
  _store(std::move(reading));
  return true;
}

void AttributePathdata::_store(PathdataParser::Reading reading) {
  _kept_as_written = false;
  _form = reading.written_form;
  if (reading.written == _value) return;
  _starts.clear();
  // The reading brings its own commands, subpath starts and end point, so parse_properties is not
  // needed. The announcement comes last, when all of them agree with the text.
  _value = std::move(reading.written);
  _commands = std::move(reading.commands);
  subpath_start_indices = std::move(reading.subpath_starts);
  _final_point = reading.end;
  _announce_change();
}

// A form of 0 is unknown and never matches. Arcs are part of the key, so the export key is made
// with the arc state of the stored one.
bool AttributePathdata::_stored_is_export_form() const {
  return _kept_as_written ||
         (_form != 0 &&
          _form == PathdataParser::form_key(Formatters::export_formatter(), PathdataParser::form_has_arcs(_form)));
}

std::string AttributePathdata::_format(std::string_view text, const Formatter& formatter) const {
  return PathdataParser::format(text, formatter);
}

void AttributePathdata::parse_properties() {
  subpath_start_indices.clear();
  StartPoints points;
  // place gives a command its start point and returns true when a subpath begins there. The
  // indices come out ascending, as the binary search in get_subpath needs.
  for (size_t i = 0; i < _commands.size(); ++i)
    if (points.place(_commands[i])) subpath_start_indices.push_back(static_cast<int32_t>(i));
  _final_point = points.end();
}

bool AttributePathdata::_valid_index(int idx, std::string_view operation) const {
  if (idx >= 0 && idx < get_command_count()) return true;
  Log::error(std::string("AttributePathdata::") + std::string(operation) + ": index " + std::to_string(idx) +
             " out of range (" + std::to_string(_commands.size()) + " commands)");
  return false;
}

// The reference points into _commands, so an edit can leave it dangling. A bad index gives a
// shared close command instead.
const PathCommand& AttributePathdata::get_command(int idx) const {
  if (!_valid_index(idx, "get_command")) {
    static const PathCommand none = PathCommand::close_command();
    return none;
  }
  return _commands[idx];
}

std::pair<int, int> AttributePathdata::get_subpath(int idx) const {
  // Finds the first subpath start after idx; the one before it opens the subpath. With starts 0
  // and 4 and ten commands, index 2 gives {0, 3} and index 5 gives {4, 9}.
  auto it = std::upper_bound(subpath_start_indices.begin(), subpath_start_indices.end(), idx);
  if (it == subpath_start_indices.begin()) return {idx, idx};
  int first = *std::prev(it);
  int last = it == subpath_start_indices.end() ? get_command_count() - 1 : *it - 1;
  return {first, last};
}

DVec2 AttributePathdata::get_end_point(int idx) const {
  if (!_valid_index(idx, "get_end_point")) return {NaN, NaN};
  if (idx + 1 < get_command_count()) return _commands[idx + 1].get_start();
  return _final_point;
}

DVec2 AttributePathdata::get_implied_S_control_precise(int cmd_idx) const {
  if (!_valid_index(cmd_idx, "get_implied_S_control")) return {NaN, NaN};
  const PathCommand& c = _commands[cmd_idx];
  const DVec2 p = c.get_start();
  if (cmd_idx > 0) {
    const PathCommand& before = _commands[cmd_idx - 1];
    const char kind = before.get_kind();
    if (kind == 'C' || kind == 'S') {
      // The second control of a C or S is mirrored about the current point. With start (10, 0) and
      // control (8, 3), an absolute command gets (12, -3) and a relative one (2, -3).
      DVec2 k{before.x2, before.y2};
      if (before.is_relative()) k = k + before.get_start();
      return c.is_relative() ? p - k : p * 2 - k;
    }
  }
  return c.is_relative() ? DVec2{} : p;
}

Vec2 AttributePathdata::get_implied_S_control(int cmd_idx) const {
  DVec2 v = get_implied_S_control_precise(cmd_idx);
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

DVec2 AttributePathdata::get_implied_T_control_precise(int idx) const {
  if (!_valid_index(idx, "get_implied_T_control")) return {NaN, NaN};
  // Walks back over the run of T commands to the command that the chain of mirrored points starts
  // from.
  int j = idx - 1;
  while (j >= 0 && _commands[j].get_kind() == 'T') --j;
  if (j < 0) return {NaN, NaN};
  const PathCommand& base = _commands[j];
  const DVec2 e = _commands[j + 1].get_start();
  // After anything but a Q the control counts as the end point itself, so the first T gets that
  // same point.
  DVec2 k = e;
  if (base.get_kind() == 'Q') {
    k = {base.x1, base.y1};
    if (base.is_relative()) k = k + base.get_start();
  }
  DVec2 v = e * 2 - k;
  // Each further T mirrors the control before it about its own start. With a Q control (5, 5) and
  // end (10, 0) the first T has (15, -5); if that T ends at (20, 0), the next has (25, 5).
  for (int t = j + 1; t < idx; ++t) v = _commands[t + 1].get_start() * 2 - v;
  return _commands[idx].is_relative() ? v - _commands[idx].get_start() : v;
}

Vec2 AttributePathdata::get_implied_T_control(int idx) const {
  DVec2 v = get_implied_T_control_precise(idx);
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void AttributePathdata::_rewrite(bool keep_starts) {
  const Formatter& formatter = Formatters::editor();
  // Writing rounds the numbers, so it works on a copy; _commands takes the rounded values only
  // when the text changes.
  std::vector<PathCommand> written = _commands;
  std::vector<std::uint32_t> starts;
  std::string text = PathdataParser::write_and_round(written, formatter, keep_starts ? &starts : nullptr);
  _kept_as_written = false;
  _starts.clear();
  const bool changed = text != _value;
  // Below the written precision the commands keep their values, and the start points follow.
  if (keep_starts && (changed || written == _commands)) {
    // Kept only while the commands equal what the text says, because _rewrite_part builds on both.
    _starts = std::move(starts);
    _starts_options = path_options(formatter);
  }
  if (!changed) {
    parse_properties();
    return;
  }
  _value = std::move(text);
  _form = 0;
  _commands = std::move(written);
  parse_properties();
  _announce_change();
}

// Writes the text around one changed command instead of the whole path; false means that nothing
// was touched and a full rewrite is due. It needs an offset for each command plus the text's end,
// made under the options now in force.
bool AttributePathdata::_rewrite_part(int first) {
  const Formatter& formatter = Formatters::editor();
  const int count = get_command_count();
  if (_kept_as_written || _starts.size() != _commands.size() + 1 || _starts_options != path_options(formatter))
    return false;
  // How a command is joined to the text before it depends on the command before it alone (its
  // letter, and its last number when it has numbers): the writing starts there. A written
  // text is written again alike, so the text of the commands that did not change stays.
  const int from = first > 0 ? first - 1 : 0;
  const auto old_text = [this](int k) {
    return std::string_view(_value).substr(_starts[k], _starts[k + 1] - _starts[k]);
  };
  // The window grows until the new text meets the old. With 100 commands and first = 10, the first
  // round writes commands 9 to 14 and compares 11 to 13; the next writes up to 26 and compares 11
  // to 25.
  for (int window = 4;; window *= 4) {
    const int end = std::min(count, first + 1 + window);
    std::vector<PathCommand> part(_commands.begin() + from, _commands.begin() + end);
    std::vector<std::uint32_t> starts;
    const std::string text = PathdataParser::write_and_round(part, formatter, &starts);
    const auto new_text = [&](int k) {
      return std::string_view(text).substr(starts[k - from], starts[k - from + 1] - starts[k - from]);
    };
    // The text goes on as before from the first later command whose text is as before. The
    // last one written may lack the blank that the next one would put after it.
    int until = -1;
    for (int k = first + 1; k < (end < count ? end - 1 : end) && until < 0; ++k)
      if (new_text(k) == old_text(k)) until = k;
    if (until < 0 && end < count) continue;
    // Nothing matched up to the end of the path, so all text from first on is replaced.
    if (until < 0) until = count;

    const auto rewritten = part.begin() + (first - from);
    const auto rewritten_end = part.begin() + (until - from);
    const std::size_t piece_begin = starts[first - from];
    const std::string_view piece = std::string_view(text).substr(
        piece_begin, (until < end ? starts[until - from] : text.size()) - piece_begin);
    const std::size_t begin = _starts[first];
    const std::size_t old_size = _starts[until] - begin;
    if (piece == std::string_view(_value).substr(begin, old_size)) {
      // Below the written precision: the commands keep their values, the start points follow.
      if (!std::equal(rewritten, rewritten_end, _commands.begin() + first)) _starts.clear();
      parse_properties();
      return true;
    }
    _value.replace(begin, old_size, piece);
    _form = 0;
    std::copy(rewritten, rewritten_end, _commands.begin() + first);
    for (int k = first + 1; k < until; ++k)
      _starts[k] = static_cast<std::uint32_t>(begin + starts[k - from] - piece_begin);
    // Later commands keep their text and only shift: 5 characters in place of 3 move them by 2.
    // The difference is signed because a piece may also shrink.
    const auto delta = static_cast<std::int64_t>(piece.size()) - static_cast<std::int64_t>(old_size);
    for (std::size_t k = static_cast<std::size_t>(until); k < _starts.size(); ++k)
      _starts[k] = static_cast<std::uint32_t>(_starts[k] + delta);
    parse_properties();
    _announce_change();
    return true;
  }
}

void AttributePathdata::sync_after_commands_change() { _rewrite(); }

void AttributePathdata::sync_after_command_change(int idx) {
  if (idx >= 0 && idx < get_command_count() && _rewrite_part(idx)) return;
  // The full rewrite records offsets, so the next single edit can take the short way.
  _rewrite(true);
}

void AttributePathdata::set_commands(std::vector<PathCommand> new_commands) {
  // All commands are checked before the array is replaced, so a refusal leaves the path as it was.
  for (const PathCommand& c : new_commands) {
    if (!c.is_finite()) {
      Log::error("AttributePathdata::set_commands: a command with a number that is not finite was refused");
      return;
    }
  }
  _commands = std::move(new_commands);
  parse_properties();
  _rewrite();
}

void AttributePathdata::set_command_property(int idx, std::string_view property, double new_value) {
  if (!_valid_index(idx, "set_command_property")) return;
  PathCommand& c = _commands[idx];
  auto field = PathCommand::field_from_name(property);
  if (!field || !c.has_field(*field)) {
    Log::error("AttributePathdata::set_command_property: command " + std::string(1, c.get_command_char()) +
               " has no field " + std::string(property));
    return;
  }
  if (!std::isfinite(new_value)) {
    Log::error("AttributePathdata::set_command_property: value of " + std::string(property) + " is not finite");
    return;
  }
  if (c.get_field(*field) == new_value) return;
  c.set_field(*field, new_value);
  sync_after_command_change(idx);
}

void AttributePathdata::insert_command(int idx, char cmd_char, DVec2 vec) {
  if (idx < 0 || idx > get_command_count()) {
    // Called only for its log message; idx equal to the count never gets here, since it means
    // appending.
    _valid_index(idx, "insert_command");
    return;
  }
  auto made = PathCommand::from_char(cmd_char);
  if (!made) {
    Log::error("AttributePathdata::insert_command: no command letter " + std::string(1, cmd_char));
    return;
  }
  if (!is_finite(vec)) {
    Log::error("AttributePathdata::insert_command: point is not finite");
    return;
  }
  _commands.insert(_commands.begin() + idx, *made);
  // The new command needs its start point before its controls can be placed.
  parse_properties();
  PathCommand& c = _commands[idx];
  const char kind = c.get_kind();
  if (kind != 'Z') {
    if (kind != 'V') c.x = vec.x;
    if (kind != 'H') c.y = vec.y;
    const DVec2 s = c.is_relative() ? DVec2{} : c.get_start();
    const DVec2 e{c.x, c.y};
    auto control = [&](double num, double den) {
      DVec2 p = along(s, e, num, den);
      return is_finite(p) ? p : e;
    };
    // Controls go on the straight line to the end: from (0, 0) to (3, 6) a Q gets (1.5, 3) and a C
    // gets (1, 2) and (2, 4).
    if (kind == 'Q') {
      DVec2 p = control(1, 2);
      c.x1 = p.x;
      c.y1 = p.y;
    } else if (kind == 'S') {
      DVec2 p = control(2, 3);
      c.x2 = p.x;
      c.y2 = p.y;
    } else if (kind == 'C') {
      DVec2 p1 = control(1, 3), p2 = control(2, 3);
      c.x1 = p1.x;
      c.y1 = p1.y;
      c.x2 = p2.x;
      c.y2 = p2.y;
    }
  }
  _rewrite();
}

// Changes the command but not the text, so the caller must call _rewrite after a true result.
// False leaves the command as it was.
bool AttributePathdata::_convert_in_place(int idx, char cmd_char) {
  if (!_valid_index(idx, "convert_command")) return false;
  PathCommand& old = _commands[idx];
  if (old.get_command_char() == cmd_char) return false;
  auto made = PathCommand::from_char(cmd_char);
  if (!made) {
    Log::error("AttributePathdata::convert_command: no command letter " + std::string(1, cmd_char));
    return false;
  }
  // Fields are copied without a change of frame, so both letters must be absolute or both
  // relative.
  if (made->is_relative() != old.is_relative()) {
    Log::error("AttributePathdata::convert_command: " + std::string(1, cmd_char) + " differs in case from " +
               std::string(1, old.get_command_char()));
    return false;
  }
  using F = PathCommand::Field;
  PathCommand nc = *made;
  nc.start_x = old.start_x;
  nc.start_y = old.start_y;
  for (F f : {F::X, F::Y, F::X1, F::Y1, F::X2, F::Y2})
    if (old.has_field(f) && nc.has_field(f)) nc.set_field(f, old.get_field(f));
  const DVec2 s = old.is_relative() ? DVec2{} : old.get_start();
  // A missing coordinate comes from the start: an absolute H 5 starting at y = 3 becomes L 5 3,
  // and a relative h 5 becomes l 5 0.
  if (nc.has_field(F::X) && !old.has_field(F::X)) nc.x = s.x;
  if (nc.has_field(F::Y) && !old.has_field(F::Y)) nc.y = s.y;

  const DVec2 e{nc.x, nc.y};
  const char from = old.get_kind();
  switch (nc.get_kind()) {
    case 'C':
      if (from == 'S') {
        // Worked out while _commands still holds the S; the second control was copied with the
        // shared fields.
        DVec2 p = get_implied_S_control_precise(idx);
        nc.x1 = p.x;
        nc.y1 = p.y;
      } else {
        DVec2 p1 = along(s, e, 1, 3), p2 = along(s, e, 2, 3);
        nc.x1 = p1.x;
        nc.y1 = p1.y;
        nc.x2 = p2.x;
        nc.y2 = p2.y;
      }
      break;
    case 'S':
      if (from != 'C') {
        DVec2 p = along(s, e, 2, 3);
        nc.x2 = p.x;
        nc.y2 = p.y;
      }
      break;
    case 'Q': {
      DVec2 p = from == 'T' ? get_implied_T_control_precise(idx) : DVec2{NaN, NaN};
      // A T that only T commands precede has no implied point: take the midpoint.
      if (!is_finite(p)) p = along(s, e, 1, 2);
      nc.x1 = p.x;
      nc.y1 = p.y;
      break;
    }
    default: break;
  }
  if (!nc.is_finite()) return false;
  old = nc;
  return true;
}

bool AttributePathdata::convert_command(int idx, char cmd_char) {
  if (!_convert_in_place(idx, cmd_char)) return false;
  _rewrite();
  return true;
}

void AttributePathdata::convert_commands_optimized(const std::vector<int>& indices, const std::vector<char>& cmd_chars) {
  if (indices.size() != cmd_chars.size()) {
    Log::error("AttributePathdata::convert_commands_optimized: " + std::to_string(indices.size()) + " indices but " +
               std::to_string(cmd_chars.size()) + " letters");
    return;
  }
  // Start points are refreshed only before a further conversion that may need them, and the text
  // is written once at the end.
  bool converted = false, stale = false;
  for (size_t k = 0; k < indices.size(); ++k) {
    const int idx = indices[k];
    if (stale) {
      parse_properties();
      stale = false;
    }
    if (idx < 0 || idx >= get_command_count()) {
      _valid_index(idx, "convert_commands_optimized");
      continue;
    }
    const PathCommand before = _commands[idx];
    if (!_convert_in_place(idx, cmd_chars[k])) continue;
    converted = true;
    // Later start points only move when the end point or the subpath structure changed.
    const PathCommand& after = _commands[idx];
    // Dropping a coordinate can move the end: L 5 3 from (0, 0) turned into H ends at (5, 0), and
    // later starts are then out of date.
    const DVec2 s = before.is_relative() ? DVec2{} : before.get_start();
    const char b = before.get_kind(), a = after.get_kind();
    if (b == 'M' || b == 'Z' || a == 'M' || a == 'Z' || !(frame_end(before, s) == frame_end(after, s))) stale = true;
  }
  if (converted) _rewrite();
}

void AttributePathdata::delete_commands(const std::vector<int>& indices) {
  if (indices.empty()) return;
  // Marking first lets all indices refer to the old array, and a duplicate only sets the same mark
  // again.
  std::vector<char> doomed(_commands.size(), 0);
  bool any = false;
  for (int idx : indices) {
    if (!_valid_index(idx, "delete_commands")) continue;
    doomed[idx] = 1;
    any = true;
  }
  if (!any) return;
  size_t kept = 0;
  for (size_t i = 0; i < _commands.size(); ++i)
    if (!doomed[i]) _commands[kept++] = _commands[i];
  _commands.erase(_commands.begin() + static_cast<std::ptrdiff_t>(kept), _commands.end());
  _rewrite();
}

void AttributePathdata::toggle_relative_command(int idx) {
  if (!_valid_index(idx, "toggle_relative_command")) return;
  // The text is written again only when the command reports that it changed.
  if (_commands[idx].toggle_relative()) _rewrite();
}

}  // namespace skivra
