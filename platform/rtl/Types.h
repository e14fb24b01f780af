#pragma once
// Basic value types of the run-time library: date-time and plain geometry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

/// Days since 1899-12-30 00:00; the fraction is the time of day. Unix day 0 is 25569.
using TDateTime = double;
/// A TDateTime holding a whole day.
using TDate = double;
/// A TDateTime holding only a time of day (the fraction).
using TTime = double;

/// Unix day 0 (1970-01-01) as a TDateTime.
inline constexpr double UnixDateDelta = 25569.0;

/// Whole-number point, e.g. a pixel offset.
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

/// Point in canvas units (pixels of a bitmap, dots of a printer page); y grows downwards.
struct TPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
  friend TPointF operator+(TPointF a, TPointF b) { return {a.X + b.X, a.Y + b.Y}; }
  friend TPointF operator-(TPointF a, TPointF b) { return {a.X - b.X, a.Y - b.Y}; }
  friend TPointF operator*(TPointF a, float k) { return {a.X * k, a.Y * k}; }
};

/// Rectangle by its edges in canvas units; Right and Bottom lie outside a filled pixel run.
struct TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  TPointF TopLeft() const { return {Left, Top}; }
  TPointF CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  /// True when p lies inside, the left and top edges included, the right and bottom excluded.
  bool Contains(TPointF p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  /// True when the rectangle has no area (a negative size counts as empty).
  bool IsEmpty() const { return !(Right > Left && Bottom > Top); }
  friend bool operator==(const TRectF&, const TRectF&) = default;
};

/// Closed outline: the last point joins the first when drawn.
using TPolygon = std::vector<TPointF>;

/// Whether both coordinates are finite numbers (neither NaN nor infinite).
inline bool IsFinite(const TPointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }
/// Whether every point is finite.
inline bool IsFinite(const TPolygon& points) {
  return std::all_of(points.begin(), points.end(), [](const TPointF& p) { return IsFinite(p); });
}
