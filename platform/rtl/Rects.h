#pragma once
// Plain arithmetic on rectangles in canvas units.
#include "platform/rtl/Types.h"

/// r with each edge moved in by dx (left and right) and dy (top and bottom); out when negative.
inline TRectF Inset(const TRectF& r, float dx, float dy) {
  return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

/// r moved by the offset by, its size kept.
inline TRectF Moved(const TRectF& r, TPointF by) {
  return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

/// The part of b inside a; empty (right left of left or bottom above top) when there is none.
inline TRectF Intersection(const TRectF& a, const TRectF& b) {
  return {a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
          a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
}
