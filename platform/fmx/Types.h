#pragma once
// Plain geometry and colour values shared by the controls, the canvas and the renderer.
// Coordinates are in FMX units (logical pixels): x to the right, y downwards.
#include <cstdint>

/// A colour as 32-bit ARGB, written AARRGGBB (alpha in the top byte).
using TAlphaColor = uint32_t;

/// A point in FMX units.
struct TPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

/// A size in FMX units.
struct TSizeF {
  float Width = 0;
  float Height = 0;
  friend bool operator==(const TSizeF&, const TSizeF&) = default;
};

/// A rectangle by its edges; Right and Bottom are exclusive, Width = Right - Left.
struct TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  constexpr TRectF() = default;
  constexpr TRectF(float left, float top, float right, float bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}

  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  /// Whether p lies inside, the left and top edges included, the right and bottom excluded.
  constexpr bool Contains(TPointF p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  friend bool operator==(const TRectF&, const TRectF&) = default;
};
