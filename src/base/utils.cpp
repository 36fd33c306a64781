#include "base/utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/platform.h"

namespace skivra {

namespace {

constexpr double POW10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t IPOW10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Writes the decimal digits of v ending just before `end`; gives the first digit's position.
template <typename U>
char* digits_backwards(char* end, U v) {
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  return end;
}

// The number rounded to `decimals` (0..9) as a scaled integer, when the rounding can be told
// from the product number * 10^decimals: the product's error is below half its last place,
// so only products within that distance of a half need the exact decimal expansion.
bool scaled_round(double number, int decimals, std::uint64_t& scaled) {
  const double y = std::fabs(number) * POW10[decimals];
  if (!(y < 0x1p50)) return false;
  const auto whole = static_cast<std::uint64_t>(y);      // the floor, y being positive
  const double fraction = y - static_cast<double>(whole);  // exact
  if (std::fabs(fraction - 0.5) <= y * 0x1p-51) return false;
  scaled = whole + (fraction > 0.5 ? 1 : 0);
  return true;
}

// Drops the trailing zeros of the decimals, and the point when none is left.
std::size_t trim_decimals(const char* s, std::size_t n) {
  if (std::find(s, s + n, '.') == s + n) return n;
  while (s[n - 1] == '0') --n;
  if (s[n - 1] == '.') --n;
  return n;
}

}  // namespace

namespace {

// The text of a scaled integer with D decimals, written backwards from `end`: the decimals
// without trailing zeros, then the integer part. D is a constant, so the divisions are cheap.
template <int D>
char* write_scaled(char* end, std::uint64_t scaled) {
  constexpr std::uint64_t unit = IPOW10[D];
  char* p = end;
  if constexpr (D > 0) {
    if (auto fraction = static_cast<std::uint32_t>(scaled % unit)) {
      char digits[D];
      for (int k = D - 1; k >= 0; --k) {
        digits[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
      }
      int width = D;
      while (digits[width - 1] == '0') --width;
      p = end - width;
      std::copy(digits, digits + width, p);
      *--p = '.';
    }
  }
  const std::uint64_t whole = scaled / unit;
  return whole <= UINT32_MAX ? digits_backwards(p, static_cast<std::uint32_t>(whole)) : digits_backwards(p, whole);
}

char* write_scaled(char* end, std::uint64_t scaled, int decimals) {
  switch (decimals) {
    case 0: return write_scaled<0>(end, scaled);
    case 1: return write_scaled<1>(end, scaled);
    case 2: return write_scaled<2>(end, scaled);
    case 3: return write_scaled<3>(end, scaled);
    case 4: return write_scaled<4>(end, scaled);
    case 5: return write_scaled<5>(end, scaled);
    case 6: return write_scaled<6>(end, scaled);
    case 7: return write_scaled<7>(end, scaled);
    case 8: return write_scaled<8>(end, scaled);
    default: return write_scaled<9>(end, scaled);
  }
}

}  // namespace

std::string_view Utils::num_simple(NumberBuffer& buffer, double number, int decimals) {
  if (!std::isfinite(number)) return {};
  decimals = std::clamp(decimals, 0, MAX_BUFFERED_DECIMALS);
  std::uint64_t scaled = 0;
  if (scaled_round(number, decimals, scaled)) {
    char* const end = buffer.data() + buffer.size();
    char* p = write_scaled(end, scaled, decimals);
    // A negative number keeps its sign even when it rounds to zero, as fixed notation does.
    if (std::signbit(number)) *--p = '-';
    return {p, static_cast<std::size_t>(end - p)};
  }
  const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return {};
  const std::size_t n = static_cast<std::size_t>(res.ptr - buffer.data());
  return {buffer.data(), trim_decimals(buffer.data(), n)};
}

std::string Utils::num_simple(double number, int decimals) {
  if (!std::isfinite(number)) return {};
  if (decimals <= MAX_BUFFERED_DECIMALS) {
    NumberBuffer buffer;
    return std::string(num_simple(buffer, number, decimals));
  }
  // Past 1074 decimals every double is exact; more would only add zeros.
  decimals = std::clamp(decimals, 0, 1074);
  // Largest finite double: 309 integer digits, sign, point and the decimals.
  std::string s(static_cast<size_t>(decimals) + 320, '\0');
  auto res = std::to_chars(s.data(), s.data() + s.size(), number, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return {};
  s.resize(trim_decimals(s.data(), static_cast<size_t>(res.ptr - s.data())));
  return s;
}

bool Utils::is_string_upper(std::string_view text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return false;
  return true;
}

bool Utils::is_string_lower(std::string_view text) {
  for (char c : text)
    if (c >= 'A' && c <= 'Z') return false;
  return true;
}

void Utils::append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

std::string Utils::get_file_name(std::string_view path) {
  size_t sep = path.find_last_of("/\\");
  std::string_view file = sep == std::string_view::npos ? path : path.substr(sep + 1);
  size_t dot = file.rfind('.');
  if (dot != std::string_view::npos) file = file.substr(0, dot);
  return std::string(file);
}

std::string Utils::simplify_file_path(std::string_view file_path) {
  std::string home = Platform::get_env(Platform::is_windows() ? "USERPROFILE" : "HOME");
  if (home.empty() || !file_path.starts_with(home)) return std::string(file_path);
  std::string_view rest = file_path.substr(home.size());
  bool home_ends_with_sep = home.back() == '/' || home.back() == '\\';
  // /home/user2 is not inside /home/u.
  if (!home_ends_with_sep && !rest.empty() && rest[0] != '/' && rest[0] != '\\') return std::string(file_path);
  if (rest.starts_with('/')) rest.remove_prefix(1);
  if (rest.starts_with('\\')) rest.remove_prefix(1);
  return "~/" + std::string(rest);
}

namespace {
struct P {
  double x, y;
};

P cubic_at(const P (&c)[4], double t) {
  return {Utils::cubic_bezier_point(c[0].x, c[1].x, c[2].x, c[3].x, t),
          Utils::cubic_bezier_point(c[0].y, c[1].y, c[2].y, c[3].y, t)};
}

constexpr int MAX_DEPTH = 6;
const double TURN_COS = std::cos(std::numbers::pi / 180.0);

// Adds the kept midpoints of [t0, t1] in parameter order. Depth is bounded by MAX_DEPTH.
void subdivide(const P (&c)[4], double t0, double t1, P a, P b, int depth, std::vector<Vec2>& out) {
  double tm = (t0 + t1) * 0.5;
  P m = cubic_at(c, tm);
  bool recurse = depth < MAX_DEPTH;
  if (recurse) subdivide(c, t0, tm, a, m, depth + 1, out);
  double ax = m.x - a.x, ay = m.y - a.y, bx = b.x - m.x, by = b.y - m.y;
  double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la > 0 && lb > 0 && (ax * bx + ay * by) / (la * lb) < TURN_COS)
    out.push_back({static_cast<float>(m.x), static_cast<float>(m.y)});
  if (recurse) subdivide(c, tm, t1, m, b, depth + 1, out);
}
}  // namespace

std::vector<Vec2> Utils::get_cubic_bezier_points(Vec2 cp1, Vec2 cp2, Vec2 cp3, Vec2 cp4) {
  const P c[4] = {{cp1.x, cp1.y},
                  {static_cast<double>(cp1.x) + cp2.x, static_cast<double>(cp1.y) + cp2.y},
                  {static_cast<double>(cp4.x) + cp3.x, static_cast<double>(cp4.y) + cp3.y},
                  {cp4.x, cp4.y}};
  std::vector<Vec2> out;
  out.push_back(cp1);
  subdivide(c, 0.0, 1.0, c[0], c[3], 1, out);
  out.push_back(cp4);
  return out;
}

std::vector<Vec2> Utils::get_quadratic_bezier_points(Vec2 cp1, Vec2 cp2, Vec2 cp3) {
  constexpr float k = 2.0f / 3.0f;
  return get_cubic_bezier_points(cp1, (cp2 - cp1) * k, (cp2 - cp3) * k, cp3);
}

double Utils::quadratic_bezier_point(double p0, double p1, double p2, double t) {
  double u = 1.0 - t;
  return u * u * p0 + 2.0 * u * t * p1 + t * t * p2;
}

double Utils::cubic_bezier_point(double p0, double p1, double p2, double p3, double t) {
  double u = 1.0 - t;
  return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

Vec2 Utils::E(Vec2 c, Vec2 r, double cosine, double sine, double t) {
  double ct = std::cos(t), st = std::sin(t);
  return {static_cast<float>(c.x + r.x * ct * cosine - r.y * st * sine),
          static_cast<float>(c.y + r.x * ct * sine + r.y * st * cosine)};
}

Vec2 Utils::Et(Vec2 r, double cosine, double sine, double t) {
  double ct = std::cos(t), st = std::sin(t);
  return {static_cast<float>(-r.x * st * cosine - r.y * ct * sine),
          static_cast<float>(-r.x * st * sine + r.y * ct * cosine)};
}

}  // namespace skivra
