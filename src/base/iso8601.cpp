/*
 * Parses a date-time strictly from left to right and converts it to Unix seconds. One position,
 * at, is passed through the digit and separator helpers, which move it forward only on success;
 * the first mismatch ends the parse with nothing. The checked fields are then turned into a day
 * count and combined with the time and the offset.
 */
#include "base/iso8601.h"

#include <charconv>

namespace skivra {

namespace {

// Exactly `digits` digits at `at`, advancing it.
bool read_digits(std::string_view text, std::size_t& at, int digits, int& out) {
  // The length is checked before any read, so a text that ends early fails instead of being read
  // past its end.
  if (at + static_cast<std::size_t>(digits) > text.size()) return false;
  out = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = text[at + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  at += static_cast<std::size_t>(digits);
  return true;
}

bool expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the very end; January and February
  // belong to the previous year.
  y -= m <= 2;
  // Integer division truncates toward zero, so 399 is subtracted to round down: January of year 0
  // has y = -1, giving era -1 and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days before the month in a year starting in March: April gives (153 + 2) / 5 = 31, May (306 +
  // 2) / 5 = 61.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days. For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

std::optional<std::int64_t> Iso8601::to_unix_seconds(std::string_view text) {
  std::size_t at = 0;
  int year, month, day, hour, minute, second;
  if (!read_digits(text, at, 4, year) || !expect(text, at, '-') || !read_digits(text, at, 2, month) ||
      !expect(text, at, '-') || !read_digits(text, at, 2, day))
    return std::nullopt;
  if (at >= text.size() || (text[at] != 'T' && text[at] != 't' && text[at] != ' ')) return std::nullopt;
  ++at;
  if (!read_digits(text, at, 2, hour) || !expect(text, at, ':') || !read_digits(text, at, 2, minute) ||
      !expect(text, at, ':') || !read_digits(text, at, 2, second))
    return std::nullopt;
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month test has to come first, as it guards the index into DAYS. Second 60 is accepted for
  // leap seconds and counts as the first second of the next minute.
  if (month < 1 || month > 12 || day < 1 || day > DAYS[month - 1] + (month == 2 && leap(year)) || hour > 23 ||
      minute > 59 || second > 60)
    return std::nullopt;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // A separator without a digit after it is refused.
    if (at == start) return std::nullopt;
  }
  int offset = 0;
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int oh, om = 0;
    if (!read_digits(text, at, 2, oh)) return std::nullopt;
    if (at < text.size() && text[at] == ':') ++at;
    if (at < text.size() && !read_digits(text, at, 2, om)) return std::nullopt;
    if (oh > 23 || om > 59) return std::nullopt;
    // Local time is ahead of UTC for a positive offset, hence the subtraction below: 12:30 at
    // +02:00 has offset 7200 and becomes 10:30 UTC.
    offset = sign * (oh * 3600 + om * 60);
  }
  // Trailing characters make the whole text invalid.
  if (at != text.size()) return std::nullopt;
  return days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
}

}  // namespace skivra
