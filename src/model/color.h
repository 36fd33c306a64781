#pragma once

namespace skivra {

// A colour value: red, green, blue and alpha from 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  // From 8-bit channels (0 to 255).
  static Color from_rgba8(int r8, int g8, int b8, int a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }
  friend bool operator==(const Color& x, const Color& y) = default;
};

}  // namespace skivra
