/*
 * Keeps an array of numbers and the attribute's text in step, and reads that text in two ways. The
 * lenient text_to_list takes what it can and feeds _sync and _format; the strict read_svg_list
 * tells reads_completely and _keeps_meaning whether the text follows SVG's syntax. Edits check
 * their input, change _list first and then call _rewrite, which makes the text from it.
 */
#include "model/attribute_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "model/formatter.h"
#include "model/number_parser.h"

namespace skivra {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_number_char(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

size_t skip_blanks(std::string_view s, size_t i) {
  while (i < s.size() && is_blank(s[i])) ++i;
  return i;
}

// SVG's own list syntax: numbers separated by blanks and at most one comma, with no comma at
// either end. False when the text does not follow it, or, with `fit`, when a number is too
// large for a double.
bool read_svg_list(std::string_view s, std::vector<double>& out, bool fit = false) {
  size_t i = skip_blanks(s, 0);
  while (i < s.size()) {
    size_t len = NumberParser::number_prefix_length(s.substr(i));
    // A length of 0 means that no number starts here, as at the second comma of "1,,2".
    if (len == 0 || (fit && !NumberParser::fits_double(s.substr(i, len)))) return false;
    out.push_back(NumberParser::number_text_value(s.substr(i, len)));
    i = skip_blanks(s, i + len);
    if (i < s.size() && s[i] == ',') {
      i = skip_blanks(s, i + 1);
      // A comma needs a number after it, so "1," fails while "1 , 2" passes.
      if (i == s.size()) return false;
    }
  }
  return true;
}
}  // namespace

AttributeList::AttributeList(std::string name) : Attribute(std::move(name)) {}

double AttributeList::get_list_element(size_t idx) const {
  return idx < _list.size() ? _list[idx] : std::numeric_limits<double>::quiet_NaN();
}

void AttributeList::_rewrite() { _set_value_base(list_to_text(_list)); }

void AttributeList::set_list(const std::vector<double>& new_list) {
  // Checked before anything is stored: one NaN or infinite number refuses the whole list and the
  // old one stays.
  if (!std::all_of(new_list.begin(), new_list.end(), [](double n) { return std::isfinite(n); })) {
    Log::error("AttributeList::set_list: a number that is not finite was refused for " + name);
    return;
  }
  _list = new_list;
  _rewrite();
}

void AttributeList::set_list_element(size_t idx, double new_value) {
  if (idx >= _list.size()) {
    Log::error("AttributeList::set_list_element: index " + std::to_string(idx) + " out of range in " + name);
    return;
  }
  if (!std::isfinite(new_value)) {
    Log::error("AttributeList::set_list_element: a number that is not finite was refused for " + name);
    return;
  }
  _list[idx] = new_value;
  _rewrite();
}

void AttributeList::insert_element(size_t idx, double value) {
  if (idx > _list.size()) {
    Log::error("AttributeList::insert_element: index " + std::to_string(idx) + " out of range in " + name);
    return;
  }
  if (!std::isfinite(value)) {
    Log::error("AttributeList::insert_element: a number that is not finite was refused for " + name);
    return;
  }
  _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(idx), value);
  _rewrite();
}

void AttributeList::delete_elements(std::vector<int> indices) {
  if (indices.empty()) return;
  // Removing from the highest index down keeps the lower ones valid: taking 1 and 3 out of 5 6 7 8
  // removes 8, then 6, and leaves 5 7.
  std::sort(indices.begin(), indices.end(), std::greater<>());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (int idx : indices) {
    if (idx < 0 || static_cast<size_t>(idx) >= _list.size()) {
      Log::error("AttributeList::delete_elements: index " + std::to_string(idx) + " out of range in " + name);
      continue;
    }
    _list.erase(_list.begin() + idx);
  }
  _rewrite();
}

std::vector<double> AttributeList::text_to_list(std::string_view text) {
  std::vector<double> out;
  std::string number;
  bool in_number = false;
  // Commas since the last number. A second one ends the reading, so "1,,2" gives only 1.
  int gap_commas = 0;
  auto flush = [&] {
    if (in_number) out.push_back(NumberParser::lenient_read(number));
    number.clear();
    in_number = false;
  };
  for (char c : text) {
    if (is_number_char(c)) {
      bool starts_new = false;
      if (in_number) {
        if (c == '-' || c == '+') {
          char last = number.back();
          // A sign begins a new number unless it belongs to an exponent: "1-2" is 1 and -2, while
          // "1e-2" stays whole.
          starts_new = last != 'e' && last != 'E';
        } else if (c == '.') {
          // A second point begins a new number: "1.5.5" is 1.5 and 0.5.
          starts_new = number.find('.') != std::string::npos;
        }
      }
      if (starts_new) flush();
      number.push_back(c);
      in_number = true;
      gap_commas = 0;
    } else if (is_blank(c)) {
      flush();
    } else if (c == ',') {
      flush();
      if (++gap_commas > 1) return out;
    }
    // Any other character is skipped as if absent.
  }
  // The last number has no separator behind it to close it.
  flush();
  return out;
}

std::string AttributeList::list_to_text(const std::vector<double>& list, const Formatter& formatter) const {
  std::string out;
  for (double n : list) {
    if (!std::isfinite(n)) {
      Log::error("AttributeList::list_to_text: a number that is not finite is left out of " + name);
      continue;
    }
    // Tests the output, not the position, so a number left out at the front leaves no leading
    // blank.
    if (!out.empty()) out.push_back(' ');
    out += NumberParser::num_to_text(n, formatter);
  }
  return out;
}

std::string AttributeList::list_to_text(const std::vector<double>& list) const {
  return list_to_text(list, Formatters::editor());
}

void AttributeList::_sync() { _list = text_to_list(_value); }

std::string AttributeList::_format(std::string_view text, const Formatter& formatter) const {
  return list_to_text(text_to_list(text), formatter);
}

bool AttributeList::reads_completely(std::string_view text) const {
  std::vector<double> list;
  return read_svg_list(text, list, true);
}

bool AttributeList::_keeps_meaning(std::string_view text) const {
  std::vector<double> svg;
  // Both readings must give the same numbers. For ",1" the lenient one finds 1 but the strict one
  // fails, so the text does not keep its meaning.
  return read_svg_list(text, svg) && svg == text_to_list(text);
}

}  // namespace skivra
