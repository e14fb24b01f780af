#pragma once
// The class library's small geometry and colour types, shared by the core types, the canvas
// and the controls.
#include <cstdint>
#include <vector>

/// A point in 32-bit floats; on screens x grows to the right and y downwards.
struct TPointF {
  float X = 0.0f;
  float Y = 0.0f;
  bool operator==(const TPointF&) const = default;
};

/// A rectangle by its edges, in the same units as TPointF.
struct TRectF {
  float Left = 0.0f;
  float Top = 0.0f;
  float Right = 0.0f;
  float Bottom = 0.0f;
  bool operator==(const TRectF&) const = default;
};

/// A polygon as its points in order (closed polygons repeat the first point at the end).
using TPolygon = std::vector<TPointF>;

/// A 32-bit ARGB colour, alpha in the top byte (0xAARRGGBB).
using TAlphaColor = uint32_t;

/// Horizontal alignment of a text; the values are those stored in chart files.
enum class TTextAlign : uint8_t { Center = 0, Leading = 1, Trailing = 2 };
