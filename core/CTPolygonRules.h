#pragma once
// The rules of the point-in-polygon test one corner and one edge at a time. TMathTools::
// GetInPolygon walks a whole polygon with them; the chart's water index and the routing's layline
// hull walk only the corners and edges that can matter, and answer exactly as it does because
// they ask the same rules: the same comparisons, and the crossing in the same long double steps.
// Inline, as the index and the hull ask them millions of times per routed leg.
//
// Notation: x, y is the position asked about; an edge runs from corner j (the earlier one in the
// polygon) to corner i.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CTConstants.h"
#include "platform/rtl/Types.h"

/// Whether two coordinates count as equal: closer than EpsilonEqual.
inline bool IsPolygonNear(long double a, long double b) { return std::fabs(a - b) < EpsilonEqual; }

/// Whether the position counts as lying on the point: near it on both axes. A position on a
/// corner is inside; a last point on the first closes the polygon.
inline bool IsOnPolygonPoint(long double x, long double y, const TPointF& p) {
  return IsPolygonNear(x, p.X) && IsPolygonNear(y, p.Y);
}

/// The corners of a polygon of at least one point: its points, less the last when that lies
/// on the first (a closed polygon).
inline int32_t PolygonCorners(const TPolygon& polygon) {
  const auto n = static_cast<int32_t>(polygon.size());
  const TPointF& last = polygon[static_cast<size_t>(n - 1)];
  return IsOnPolygonPoint(last.X, last.Y, polygon[0]) ? n - 1 : n;
}

/// The edges from point k to point k + 1 that the horizontal and vertical edge test visits are
/// those with k below this number (n points, of which corners are corners).
inline int32_t PolygonAxisTestedEdges(int32_t corners, int32_t n) {
  return std::min(corners, n - 2);
}

/// Whether the position counts as lying on the edge from a to b when that edge is horizontal or
/// vertical: near its line, and strictly past a and up to b along it.
inline bool IsOnPolygonAxisEdge(long double x, long double y, const TPointF& a, const TPointF& b) {
  const auto betweenHalfOpen = [](long double v, long double from, long double to) {
    return (from < v && v <= to) || (to < v && v <= from);
  };
  if (IsPolygonNear(a.Y, b.Y) && IsPolygonNear(y, a.Y) && betweenHalfOpen(x, a.X, b.X)) return true;
  return IsPolygonNear(a.X, b.X) && IsPolygonNear(x, a.X) && betweenHalfOpen(y, a.Y, b.Y);
}

/// Whether the edge from j to i spans the latitude y, its lower end excluded; a horizontal
/// edge never does.
inline bool SpansPolygonEdge(long double y, const TPointF& i, const TPointF& j) {
  const long double yi = i.Y, yj = j.Y;
  return (yi < y && y <= yj) || (yj < y && y <= yi);
}

/// The line of the edge from j to i as the crossing test computes it: the longitude where it
/// crosses a latitude y is y x Multiple + Constant.
struct TPolygonCrossing {
  long double Multiple = 0.0L;
  long double Constant = 0.0L;

  /// A horizontal edge, which spans no latitude, gets its corner's longitude and no slope.
  static TPolygonCrossing Of(const TPointF& i, const TPointF& j) {
    const long double xi = i.X, yi = i.Y, xj = j.X, yj = j.Y;
    if (yi == yj) return {0.0L, xi};
    return {(xj - xi) / (yj - yi), xi - yi * xj / (yj - yi) + yi * xi / (yj - yi)};
  }
  /// Whether the edge crosses the latitude y west of x (given that it spans y).
  bool IsWestOf(long double x, long double y) const { return x > y * Multiple + Constant; }
};

/// Whether the edge from j to i crosses the position's latitude west of it: one step of the
/// crossing count whose parity says inside.
inline bool CrossesPolygonEdge(long double x, long double y, const TPointF& i, const TPointF& j) {
  return SpansPolygonEdge(y, i, j) && TPolygonCrossing::Of(i, j).IsWestOf(x, y);
}
