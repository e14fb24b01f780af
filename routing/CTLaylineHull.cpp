#include "routing/CTLaylineHull.h"

#include "core/CTMathTools.h"
#include "core/CTPolygonRules.h"

namespace {

TPointF PointOf(const TBogen& p) {
  return {static_cast<float>(p.xRad), static_cast<float>(p.yRad)};
}

// Below this many points per side the polygon may be a rectangle or too small, which the polygon
// test treats apart: it is asked itself.
constexpr size_t kIncrementalPoints = 4;

}  // namespace

TLaylineHull::TLaylineHull(const TBogen& position, const TBogen& start)
    : x_(static_cast<float>(position.xRad)), y_(static_cast<float>(position.yRad)) {
  left_.push_back(PointOf(start));
  right_.push_back(PointOf(start));
  cornerNear_ = IsOnPolygonPoint(x_, y_, left_[0]);
}

void TLaylineHull::Add(const TBogen& left, const TBogen& right) {
  const TPointF l = PointOf(left), r = PointOf(right);
  // The left side's new edge, from its last point to the new one.
  edgeNear_ = edgeNear_ || IsOnPolygonAxisEdge(x_, y_, left_.back(), l);
  oddLeft_ ^= CrossesPolygonEdge(x_, y_, l, left_.back());
  cornerNear_ = cornerNear_ || IsOnPolygonPoint(x_, y_, l);
  // The right side runs back to the start: its new edge runs from the new point to the last.
  // Its first point is a corner, and its first edge one of the crossing edges, only in an open
  // polygon; its last point and the edge closing the sides change: those are taken in Holds.
  if (right_.size() >= 3) {
    cornerNear_ = cornerNear_ || IsOnPolygonPoint(x_, y_, right_.back());
    edgeNear_ = edgeNear_ || IsOnPolygonAxisEdge(x_, y_, r, right_.back());
    oddRight_ ^= CrossesPolygonEdge(x_, y_, right_.back(), r);
  }
  left_.push_back(l);
  right_.push_back(r);
}

bool TLaylineHull::Holds() const {
  const TPointF& start = left_[0];
  if (left_.size() < kIncrementalPoints) {
    TPolygon hull(left_.begin(), left_.end());
    for (size_t i = right_.size(); i-- > 1;) hull.push_back(right_[i]);
    return TMathTools::GetInPolygon(TPointF{static_cast<float>(x_), static_cast<float>(y_)}, hull);
  }
  const TPointF& right1 = right_[1];
  const TPointF& right2 = right_[2];
  // A polygon whose last point lies on its first is closed: that point is no corner of it.
  const bool closed = IsOnPolygonPoint(right1.X, right1.Y, start);
  const TPointF& lastLeft = left_.back();
  const TPointF& lastRight = right_.back();
  if (cornerNear_ || (!closed && IsOnPolygonPoint(x_, y_, right1)) ||
      IsOnPolygonPoint(x_, y_, lastRight))
    return true;
  if (edgeNear_ || IsOnPolygonAxisEdge(x_, y_, lastLeft, lastRight)) return true;
  bool odd = oddLeft_ ^ oddRight_ ^ CrossesPolygonEdge(x_, y_, lastRight, lastLeft);
  // The closing edges back to the start, and the right side's first edge of an open polygon.
  if (closed) {
    odd ^= CrossesPolygonEdge(x_, y_, start, right2);
  } else {
    odd ^= CrossesPolygonEdge(x_, y_, right1, right2) ^ CrossesPolygonEdge(x_, y_, start, right1);
  }
  return odd;
}
