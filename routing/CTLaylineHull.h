#pragma once
// Whether the finish lies in the hull of the laylines: the polygon from the start out along the
// left edge and back along the right one (to the right edge's first point after the start), in
// floats, as TMathTools::GetInPolygon tests it. The laylines grow by a point on each side per
// line and are tested after each, which polygon by polygon cost time quadratic in the lines;
// here every edge that stays is tested once when it comes, by the same rules in the same
// arithmetic (core/CTPolygonRules.h), and only the edge that closes the two sides is tested
// again: the same answers.
#include <cstdint>
#include <vector>

#include "core/CTTypes.h"

class TLaylineHull {
 public:
  /// position: the point the hull is asked about (the finish); start: the laylines' start.
  TLaylineHull(const TBogen& position, const TBogen& start);
  /// The laylines' next points, left and right.
  void Add(const TBogen& left, const TBogen& right);
  /// Whether the position lies in the hull so far.
  bool Holds() const;

 private:
  long double x_, y_;
  std::vector<TPointF> left_, right_;
  /// Of the edges that stay: a corner or an axis-parallel edge through the position, and the
  /// crossings' parity of the left side's edges and of the right side's from its third point.
  bool cornerNear_ = false, edgeNear_ = false, oddLeft_ = false, oddRight_ = false;
};
