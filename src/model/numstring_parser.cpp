#include "model/numstring_parser.h"

#include "base/utils.h"

namespace skivra {

std::string NumstringParser::basic_num_to_text(double num, bool is_angle) {
  std::string t = Utils::num_simple(num, is_angle ? Utils::MAX_ANGLE_PRECISION : Utils::MAX_NUMERIC_PRECISION);
  if (t == "-0") t = "0";
  return t;
}

std::string NumstringParser::num_to_text(double num, bool is_angle) const {
  std::string t = basic_num_to_text(num, is_angle);
  if (compress_numbers) {
    if (t.starts_with("0.")) {
      t.erase(0, 1);
    } else if (t.starts_with("-0.")) {
      t.erase(1, 1);
    }
  }
  return t;
}

void NumstringParser::append_numstr(std::string& out, std::string_view numstr, std::string_view prev) const {
  if (!prev.empty()) {
    bool need_blank = true;
    if (minimize_spacing && !numstr.empty()) {
      if (numstr[0] == '-' || numstr[0] == '+') {
        need_blank = false;
      } else if (numstr[0] == '.') {
        need_blank = prev.find('.') == std::string_view::npos;
      }
    }
    if (need_blank) out.push_back(' ');
  }
  out.append(numstr);
}

std::string NumstringParser::numstr_arr_to_text(const std::vector<std::string>& numstr_arr) const {
  std::string out;
  for (size_t i = 0; i < numstr_arr.size(); ++i)
    append_numstr(out, numstr_arr[i], i == 0 ? std::string_view() : std::string_view(numstr_arr[i - 1]));
  return out;
}

}  // namespace skivra
