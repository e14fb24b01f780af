#pragma once
// Colour values and text alignment, kept apart from the canvas so that units which only name
// them need no drawing.
#include <cstdint>

/// A colour as 0xAARRGGBB: alpha in the top byte, then red, green and blue.
using TAlphaColor = uint32_t;

/// Named colours with the platform's names and values.
struct TAlphaColors {
  static constexpr TAlphaColor Null = 0x00000000;  ///< fully transparent; "no colour"
  static constexpr TAlphaColor Black = 0xFF000000;
  static constexpr TAlphaColor White = 0xFFFFFFFF;
  static constexpr TAlphaColor Red = 0xFFFF0000;
  static constexpr TAlphaColor Green = 0xFF008000;
  static constexpr TAlphaColor Lime = 0xFF00FF00;
  static constexpr TAlphaColor Blue = 0xFF0000FF;
  static constexpr TAlphaColor Navy = 0xFF000080;
  static constexpr TAlphaColor Yellow = 0xFFFFFF00;
  static constexpr TAlphaColor Orange = 0xFFFFA500;
  static constexpr TAlphaColor Cyan = 0xFF00FFFF;
  static constexpr TAlphaColor Silver = 0xFFC0C0C0;
  static constexpr TAlphaColor Gray = 0xFF808080;
  static constexpr TAlphaColor Darkgray = 0xFFA9A9A9;
  static constexpr TAlphaColor Lightgray = 0xFFD3D3D3;
  static constexpr TAlphaColor Whitesmoke = 0xFFF5F5F5;
  static constexpr TAlphaColor Beige = 0xFFF5F5DC;
  static constexpr TAlphaColor Lawngreen = 0xFF7CFC00;
  static constexpr TAlphaColor Lightpink = 0xFFFFB6C1;
};

/// Text alignment along one axis: centred, at the start edge (left/top) or at the end edge.
enum class TTextAlign { Center, Leading, Trailing };
