/*
 * Turns transform-list text into typed entries, folds them into one precise matrix and writes
 * entries back as text. Reading goes from read_transform_list through scan_numbers to make_entry,
 * and a failure at either step discards the whole list. The index and list edits change the
 * entries, recompute the product and then hand editor text to set_value, while _sync rebuilds
 * entries and product from _value. Entries and product are shared state that must change together,
 * and non-finite numbers are stopped before text is written.
 */
#include "model/attribute_transform_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/log.h"
#include "model/numstring_parser.h"
#include "model/utils_64_bit.h"

namespace skivra {

namespace {

// Six is what a matrix takes, the longest entry make_entry accepts; it also sizes the buffer that
// scan_numbers fills.
constexpr int MAX_ENTRY_NUMBERS = 6;

// Drops control characters as well as blanks, so it is wider than is_wsp: a vertical tab at the
// edge of the arguments goes, but one between two numbers makes scan_numbers fail. The casts keep
// bytes above 127 from comparing as negative where char is signed.
std::string_view strip(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

bool is_wsp(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exp(char c) { return c == 'e' || c == 'E'; }

// The whole text is one decimal number: sign, digits with at most one point, exponent.
bool is_strict_number(std::string_view t) {
  size_t i = 0, n = t.size();
  if (i < n && is_sign(t[i])) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." fails.
  size_t digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    if (is_digit(t[i])) {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < n && is_exp(t[i])) {
    ++i;
    if (i < n && is_sign(t[i])) ++i;
    size_t exp_digits = 0;
    for (; i < n && is_digit(t[i]); ++i) ++exp_digits;
    // An exponent mark needs digits after it: "1e" and "1e+" are refused.
    if (exp_digits == 0) return false;
  }
  return i == n;
}

// Whether a strict number that does not fit a double is too large (rather than too small):
// the decimal position of its first significant digit, plus its exponent, is positive.
bool overflows(std::string_view t) {
  // Expects a strict number without a leading plus, which read_number has removed. For "1e400" the
  // magnitude is 1 + 400 = 401, too large; for "0.001e-400" the two zeros after the point give -2,
  // then -402, too small.
  size_t i = (t[0] == '-') ? 1 : 0;
  long long magnitude = 0;
  bool significant = false;
  for (; i < t.size() && is_digit(t[i]); ++i) {
    if (t[i] != '0') significant = true;
    if (significant) ++magnitude;
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && is_digit(t[i]); ++i) {
      if (significant) continue;
      if (t[i] != '0') {
        significant = true;
      } else {
        --magnitude;
      }
    }
  }
  if (i < t.size() && is_exp(t[i])) {
    ++i;
    bool negative = t[i] == '-';
    if (is_sign(t[i])) ++i;
    long long e = 0;
    // The cap keeps a very long exponent from overflowing the accumulator; at a million it still
    // far outweighs the range of a double.
    for (; i < t.size(); ++i) e = std::min(e * 10 + (t[i] - '0'), 1000000LL);
    magnitude += negative ? -e : e;
  }
  return magnitude > 0;
}

// Reads a strict number. False when it is too large for a double; too small reads as zero.
bool read_number(std::string_view t, double& out) {
  // from_chars does not accept a leading plus, so it is cut off first.
  std::string_view digits = t[0] == '+' ? t.substr(1) : t;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  if (res.ec == std::errc() && res.ptr == digits.data() + digits.size()) return std::isfinite(out);
  if (res.ec == std::errc::result_out_of_range && !overflows(digits)) {
    out = digits[0] == '-' ? -0.0 : 0.0;
    return true;
  }
  return false;
}

// Scans an entry's argument text into at most MAX_ENTRY_NUMBERS numbers.
bool scan_numbers(std::string_view args, double* nums, int& count) {
  // A comma is taken only straight after a number, so ",1" and "1,,2" fail. Blanks leave the state
  // alone, which lets "1 , 2" read as two numbers.
  enum { START, AFTER_NUMBER, AFTER_COMMA } state = START;
  count = 0;
  size_t i = 0;
  while (i < args.size()) {
    char c = args[i];
    if (is_wsp(c)) {
      ++i;
      continue;
    }
    if (c == ',') {
      if (state != AFTER_NUMBER) return false;
      state = AFTER_COMMA;
      ++i;
      continue;
    }
    // A character that passes here is also consumed by the inner loop as the first of a token, so
    // the outer loop moves forward on every round.
    if (!is_digit(c) && !is_sign(c) && c != '.' && !is_exp(c)) return false;
    size_t start = i;
    bool point = false, exponent = false;
    for (; i < args.size(); ++i) {
      char d = args[i];
      if (is_digit(d)) continue;
      if (is_sign(d)) {
        // A sign belongs to the token at its start or right after an exponent mark; elsewhere it
        // begins the next number. So "10-5" gives 10 and -5, while "1e-5" stays one number.
        if (i == start || is_exp(args[i - 1])) continue;
        break;
      }
      if (d == '.') {
        // Exponents are whole numbers, so a point after one starts the next number.
        if (point || exponent) break;
        point = true;
        continue;
      }
      if (is_exp(d)) {
        exponent = true;
        continue;
      }
      break;
    }
    std::string_view token = args.substr(start, i - start);
    // The token is gathered loosely and judged here: "1e5e2" is collected whole and then refused.
    // The count is tested first, so a seventh number is never written past the buffer.
    if (count == MAX_ENTRY_NUMBERS || !is_strict_number(token) || !read_number(token, nums[count])) return false;
    ++count;
    state = AFTER_NUMBER;
  }
  return true;
}

// Appends an entry only when the count suits the kind, and fills in omitted numbers: translate(5)
// gets 0 as its second number, and scale(2) becomes 2, 2. A rotation centre needs both
// coordinates, so rotate(45 10) is refused.
bool make_entry(std::string_view name, const double* n, int count, std::vector<Transform>& out) {
  auto kind = Transform::kind_from_name(name);
  if (!kind) return false;
  switch (*kind) {
    case Transform::Kind::MATRIX:
      if (count != 6) return false;
      out.push_back(TransformMatrix(n[0], n[1], n[2], n[3], n[4], n[5]));
      return true;
    case Transform::Kind::TRANSLATE:
      if (count != 1 && count != 2) return false;
      out.push_back(TransformTranslate(n[0], count == 2 ? n[1] : 0));
      return true;
    case Transform::Kind::ROTATE:
      if (count != 1 && count != 3) return false;
      out.push_back(TransformRotate(n[0], count == 3 ? n[1] : 0, count == 3 ? n[2] : 0));
      return true;
    case Transform::Kind::SCALE:
      if (count != 1 && count != 2) return false;
      out.push_back(TransformScale(n[0], count == 2 ? n[1] : n[0]));
      return true;
    case Transform::Kind::SKEW_X:
      if (count != 1) return false;
      out.push_back(TransformSkewX(n[0]));
      return true;
    case Transform::Kind::SKEW_Y:
      if (count != 1) return false;
      out.push_back(TransformSkewY(n[0]));
      return true;
  }
  return false;
}

bool all_finite(const std::vector<Transform>& list) {
  for (const Transform& t : list)
    if (!t.is_finite()) return false;
  return true;
}

}  // namespace

AttributeTransformList::AttributeTransformList(std::string name) : Attribute(std::move(name)) {}

bool AttributeTransformList::read_transform_list(std::string_view text, std::vector<Transform>& out) {
  out.clear();
  text = strip(text);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t close = text.find(')', pos);
    size_t end = close == std::string_view::npos ? text.size() : close;
    std::string_view piece = text.substr(pos, end - pos);
    // When no ')' is left, end is the text size and pos lands one past it, which ends the loop
    // before another substr.
    pos = end + 1;
    if (piece.empty()) continue;
    size_t open = piece.find('(');
    // Each piece needs exactly one '('. Stray words after the last entry have none, so they make
    // the whole text invalid.
    if (open == std::string_view::npos || piece.find('(', open + 1) != std::string_view::npos) {
      out.clear();
      return false;
    }
    // Splitting at ')' leaves a comma between two entries at the front of the later name.
    std::string_view name = strip(piece.substr(0, open));
    // One comma may separate two entries.
    if (!out.empty() && !name.empty() && name.front() == ',') name = strip(name.substr(1));
    double nums[MAX_ENTRY_NUMBERS];
    int count = 0;
    if (!scan_numbers(strip(piece.substr(open + 1)), nums, count) || !make_entry(name, nums, count, out)) {
      out.clear();
      return false;
    }
  }
  return true;
}

bool AttributeTransformList::reads_completely(std::string_view text) const {
  std::vector<Transform> list;
  return read_transform_list(text, list);
}

std::vector<Transform> AttributeTransformList::text_to_transform_list(std::string_view text) {
  std::vector<Transform> list;
  // The result can be ignored, since a failed read leaves the list empty.
  read_transform_list(text, list);
  return list;
}

std::string AttributeTransformList::transform_list_to_text(const std::vector<Transform>& list,
                                                           const Formatter& formatter) {
  if (!all_finite(list)) {
    Log::error("A transform list with a non-finite number cannot be written.");
    return {};
  }
  NumstringParser parser;
  parser.compress_numbers = formatter.transform_list_compress_numbers();
  parser.minimize_spacing = formatter.transform_list_minimize_spacing();
  bool short_form = formatter.transform_list_remove_unnecessary_params();
  std::string out;
  for (const Transform& t : list) {
    if (!out.empty()) out.push_back(' ');
    out.append(t.get_name());
    out.push_back('(');
    int count = t.get_field_count();
    // Only numbers that make_entry would fill in with the same value are dropped: translate(5 0)
    // shrinks to translate(5), and scale(2 2) to scale(2). A rotation loses its centre only when
    // both coordinates are zero.
    if (short_form) {
      switch (t.get_kind()) {
        case Transform::Kind::TRANSLATE:
          if (t.get_field(1) == 0) count = 1;
          break;
        case Transform::Kind::ROTATE:
          if (t.get_field(1) == 0 && t.get_field(2) == 0) count = 1;
          break;
        case Transform::Kind::SCALE:
          if (t.get_field(0) == t.get_field(1)) count = 1;
          break;
        default: break;
      }
    }
    // Starts empty for each entry, so the last number of one entry is not passed on as the
    // predecessor of the next entry's first.
    std::string prev;
    for (int i = 0; i < count; ++i) {
      std::string numstr = parser.num_to_text(t.get_field(i), t.is_angle_field(i));
      parser.append_numstr(out, numstr, prev);
      prev = std::move(numstr);
    }
    out.push_back(')');
  }
  return out;
}

PreciseTransform AttributeTransformList::compute_final_precise_transform(const std::vector<Transform>& list) {
  PreciseTransform result = IDENTITY_PRECISE;
  // The running product stays the first operand; matrix products do not commute, so swapping the
  // operands would change the result.
  for (const Transform& t : list) result = Utils64Bit::transforms_mult(result, t.compute_precise_transform());
  return result;
}

Transform AttributeTransformList::get_transform(int idx) const {
  if (!_check_index(idx, get_transform_count() - 1, "get_transform")) return Transform::neutral(Transform::Kind::MATRIX);
  return _transform_list[idx];
}

void AttributeTransformList::set_transform_list(std::vector<Transform> list) {
  // Refused before anything is assigned, so the current entries, product and text stay as they
  // were.
  if (!all_finite(list)) {
    Log::error("set_transform_list: a non-finite number was refused.");
    return;
  }
  _transform_list = std::move(list);
  _final_precise_transform = compute_final_precise_transform(_transform_list);
  sync_after_transforms_change();
}

void AttributeTransformList::set_transform_property(int idx, std::string_view property, double new_value) {
  if (!_check_index(idx, get_transform_count() - 1, "set_transform_property")) return;
  // This reference points into the list, which the sync call at the end may rebuild, so it must
  // not be used after that call.
  Transform& t = _transform_list[idx];
  if (!t.has_property(property)) {
    Log::error("set_transform_property: " + std::string(t.get_name()) + " has no field " + std::string(property) + ".");
    return;
  }
  if (!std::isfinite(new_value)) {
    Log::error("set_transform_property: a non-finite number was refused.");
    return;
  }
  if (t.get_property(property) == new_value) return;
  t.set_property(property, new_value);
  _final_precise_transform = compute_final_precise_transform(_transform_list);
  sync_after_transforms_change();
}

void AttributeTransformList::insert_transform(int idx, std::string_view kind) {
  // The limit is the count itself, not the count less one, so that an index just past the last
  // entry appends.
  if (!_check_index(idx, get_transform_count(), "insert_transform")) return;
  if (auto k = Transform::kind_from_name(kind)) {
    _transform_list.insert(_transform_list.begin() + idx, Transform::neutral(*k));
    _final_precise_transform = compute_final_precise_transform(_transform_list);
  } else {
    Log::error("insert_transform: unknown transform kind " + std::string(kind) + ".");
  }
  sync_after_transforms_change();
}

void AttributeTransformList::delete_transform(int idx) {
  if (!_check_index(idx, get_transform_count() - 1, "delete_transform")) return;
  _transform_list.erase(_transform_list.begin() + idx);
  _final_precise_transform = compute_final_precise_transform(_transform_list);
  sync_after_transforms_change();
}

// Does not recompute the product before writing, so the edit methods do that first.
void AttributeTransformList::sync_after_transforms_change() {
  if (!all_finite(_transform_list)) {
    // Writing would lose the attribute; go back to what the text holds.
    Log::error("sync_after_transforms_change: the entries hold a non-finite number.");
    _sync();
    return;
  }
  set_value(transform_list_to_text(_transform_list, Formatters::editor()));
}

void AttributeTransformList::_sync() {
  // Text that does not read leaves no entries, and the product becomes the identity.
  read_transform_list(_value, _transform_list);
  _final_precise_transform = compute_final_precise_transform(_transform_list);
}

std::string AttributeTransformList::_format(std::string_view text, const Formatter& formatter) const {
  std::vector<Transform> list;
  if (!read_transform_list(text, list)) return {};
  std::string result = transform_list_to_text(list, formatter);
  // If the formatter rounds 2.00001 to 2, a scale of 2 and 2.00001 is first written with two equal
  // numbers; reading that back lets the second pass shorten it to one.
  if (formatter.transform_list_remove_unnecessary_params()) {
    // Short forms are decided on exact values; once rounded as written, more of them may
    // apply, and the stored text must read back to itself.
    if (read_transform_list(result, list)) result = transform_list_to_text(list, formatter);
  }
  return result;
}

bool AttributeTransformList::_keeps_meaning(std::string_view text) const {
  std::vector<Transform> list;
  // Asks only whether the text reads as a list; the entries are not compared with the current
  // ones.
  return read_transform_list(text, list);
}

// The limit is inclusive. For an empty list, callers that need an existing entry pass -1, so every
// index is refused.
bool AttributeTransformList::_check_index(int idx, int limit, std::string_view operation) const {
  if (idx >= 0 && idx <= limit) return true;
  Log::error(std::string(operation) + ": index " + std::to_string(idx) + " is out of range.");
  return false;
}

}  // namespace skivra
