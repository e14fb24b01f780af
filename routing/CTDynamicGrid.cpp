/*
 * Stores the lattice of a leg line by line and answers the questions that end its growth. For each
 * line the engine calls AddLine, writes the line's points, then calls SetNearestToCourseLine,
 * whose result GetIsFinish compares with the finish. Once growth stops, GetBestToFinishPoint walks
 * the finished lines back from the outermost. All of them share lines_, of which only the first
 * countLines_ entries belong to the current leg. Lines and points count from 1, vector slots from
 * 0.
 */
#include "routing/CTDynamicGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/CTMathTools.h"
#include "platform/rtl/Memory.h"

namespace {

// Squares farther apart than this factor are of distances that differ however they round.
constexpr long double kSquareMargin = 1.0L + 0x1p-32L;

// Leaves out the root, so it serves only to compare offsets with each other.
long double Square(const TBogen& offset) {
  return offset.xRad * offset.xRad + offset.yRad * offset.yRad;
}

TPointF PointOf(const TGridPoint& p) {
  return TPointF{static_cast<float>(p.Lon), static_cast<float>(p.Lat)};
}

}  // namespace

// CountLines, MaxCountLines and TimeDefault survive on purpose: the laylines set them, and
// GetDynamicGrid relies on them after its own Reset.
void TDynamicGrid::Reset() {
  IndexLine = 1;
  IndexPoint = 1;
  countLines_ = 0;
}

void TDynamicGrid::AddLine() {
  // Copied by value, because emplace_back may move the lines and would leave a reference dangling.
  const TBogen nearest = countLines_ > 0
                             ? lines_[static_cast<size_t>(countLines_ - 1)].NearestToCourse
                             : StartPointBogen;
  const bool fresh = static_cast<size_t>(countLines_) == lines_.size();
  if (fresh) lines_.emplace_back();
  ++countLines_;
  IndexLine = countLines_;
  IndexPoint = 1;
  TGridLine& line = lines_[static_cast<size_t>(countLines_ - 1)];
  line.NearestToCourse = nearest;
  // Slot n - 1 holds n points in every leg, so for a reused line this changes nothing and the
  // previous leg's points stay until they are overwritten.
  line.ListGridPoint.resize(static_cast<size_t>(IndexLine));
  // A new line's storage is fresh memory: its pages are provided in one step, not one fault
  // each when the engine first writes them.
  if (fresh)
    PrefaultForWriting(line.ListGridPoint.data(), line.ListGridPoint.size() * sizeof(TGridPoint));
}

TGridPoint& TDynamicGrid::TakePoint(int32_t nLine, int32_t nPoint) {
  TGridPoint& point = GetPointIndexed(nLine, nPoint);
  point = TGridPoint{};
  return point;
}

// The pointer lasts only until an AddLine that enlarges lines_.
TGridLine* TDynamicGrid::GetGridLine(int32_t nLine) {
  if (nLine < 1 || nLine > countLines_) return nullptr;
  return &lines_[static_cast<size_t>(nLine - 1)];
}

// An index below 1 wraps to a huge size_t, so at() throws. The line is checked against the kept
// storage, not against countLines_ as in GetGridLine.
TGridPoint& TDynamicGrid::GetPointIndexed(int32_t nLine, int32_t nPoint) {
  auto& points = lines_.at(static_cast<size_t>(nLine - 1)).ListGridPoint;
  return points.at(static_cast<size_t>(std::min(nPoint, nLine) - 1));
}

TGridPoint& TDynamicGrid::GetPointBeforeLeft() {
  return GetPointIndexed(IndexLine - 1, std::max(IndexPoint - 1, 1));
}

TGridPoint& TDynamicGrid::GetPointBeforeRight() {
  return GetPointIndexed(IndexLine - 1, std::min(IndexPoint, IndexLine - 1));
}

void TDynamicGrid::SetNearestToCourseLine() {
  TGridLine& line = lines_[static_cast<size_t>(IndexLine - 1)];
  // The distance (a long-double hypot) decides, but costs: the squares of the offsets, within a
  // few units of their last bit of the squared distances, rule out every point clearly farther
  // than the nearest, and only the others are measured (a square that is no number is never
  // above the bound, so such a point is measured as before).
  offsets_.resize(line.ListGridPoint.size());
  long double least = std::numeric_limits<long double>::infinity();
  for (size_t i = 0; i < offsets_.size(); ++i) {
    const TGridPoint& point = line.ListGridPoint[i];
    if (!point.InWater) continue;
    // Entries of points off the water keep old values, so the second pass must test InWater before
    // it reads an offset.
    offsets_[i] = TMathTools::OffsetFromLine(point.Position(), StartPointBogen, FinishPointBogen);
    least = std::min(least, Square(offsets_[i]));
  }
  const long double bound = least * kSquareMargin;
  long double best = 0.0L;
  bool found = false;
  for (size_t i = 0; i < offsets_.size(); ++i) {
    const TGridPoint& point = line.ListGridPoint[i];
    if (!point.InWater || Square(offsets_[i]) > bound) continue;
    const long double distance = std::hypot(offsets_[i].xRad, offsets_[i].yRad);
    if (found && !(distance < best)) continue;
    best = distance;
    found = true;
    line.NearestToCourse = point.Position();
  }
}

bool TDynamicGrid::GetIsFinish(int32_t additionalLines) const {
  if (additionalLines >= IndexLine) return false;
  const int32_t n = IndexLine - additionalLines + 1;
  if (n < 1 || n > countLines_) return false;
  const TBogen& nearest = lines_[static_cast<size_t>(n - 1)].NearestToCourse;
  return TMathTools::DistanceOfBogenAsSm(StartPointBogen, nearest) >
         TMathTools::DistanceOfBogenAsSm(StartPointBogen, FinishPointBogen);
}

float TDynamicGrid::GetBestCourseAngleToFinish(int32_t nLine, int32_t nPoint) {
  const TGridPoint& point = GetPointIndexed(nLine, nPoint);
  if (!point.InWater || nLine < 2) return 0.0f;
  const bool left = point.BeforeLeftExists;
  const bool right = point.BeforeRightExists;
  if (!left && !right) return 0.0f;
  // An arrival time counts only if its predecessor exists; on equal times the left one is taken.
  const bool fromLeft = left && (!right || point.TimeFromLeft <= point.TimeFromRight);
  const TGridPoint& before = fromLeft ? GetPointIndexed(nLine - 1, std::max(nPoint - 1, 1))
                                      : GetPointIndexed(nLine - 1, std::min(nPoint, nLine - 1));
  return TMathTools::CourseChangeAsRad(FinishPointBogen, point.Position(), before.Position());
}

bool TDynamicGrid::HoldsFinish(const TGridPoint& a, const TGridPoint& b,
                               const TGridPoint& c) const {
  // Unreachable points are stored cleared, with InWater false, so their zero positions never form
  // a cell.
  if (!a.InWater || !b.InWater || !c.InWater) return false;
  return TMathTools::GetInTriangle(FinishPointBogen,
                                   std::array<TPointF, 3>{PointOf(a), PointOf(b), PointOf(c)});
}

bool TDynamicGrid::GetFinishInFirstStrip() const {
  if (countLines_ < 2) return false;
  const auto& second = lines_[1].ListGridPoint;
  return HoldsFinish(lines_[0].ListGridPoint[0], second[0], second[1]);
}

bool TDynamicGrid::GetBestToFinishPoint() {
  IndexBestLine = -1;
  IndexBestPoint = -1;
  for (int32_t l = countLines_; l >= 3; --l) {
    for (int32_t p = 1; p <= l - 1; ++p) {
      const TGridPoint& a = GetPointIndexed(l, p);
      const TGridPoint& c = GetPointIndexed(l - 1, p);
      // The lower cell is (l, p), (l, p + 1), (l - 1, p); the upper one joins (l, p) to both its
      // predecessors, which the first point lacks. For l = 3 that gives two lower cells and one
      // upper.
      const bool lower = HoldsFinish(a, GetPointIndexed(l, p + 1), c);
      const bool upper = !lower && p > 1 && HoldsFinish(a, GetPointIndexed(l - 1, p - 1), c);
      if (!lower && !upper) continue;
      // The candidates of the inner line, clamped to it; the largest angle wins, the lowest
      // index on a tie.
      const int32_t inner = l - 1;
      const auto clamp = [inner](int32_t k) { return std::clamp(k, 1, inner); };
      // With l = 5 and p = 4 the inner line has 4 points and the candidates are 3, 4, 4; the
      // repeat cannot displace the first.
      const std::initializer_list<int32_t> lowerCandidates = {clamp(p - 1), clamp(p), clamp(p + 1)};
      const std::initializer_list<int32_t> upperCandidates = {clamp(p - 1), clamp(p)};
      int32_t best = -1;
      float bestAngle = 0.0f;
      for (const int32_t k : lower ? lowerCandidates : upperCandidates) {
        const float angle = GetBestCourseAngleToFinish(inner, k);
        if (best == -1 || angle > bestAngle || (angle == bestAngle && k < best)) {
          best = k;
          bestAngle = angle;
        }
      }
      IndexBestLine = inner;
      IndexBestPoint = best;
      return true;
    }
  }
  return false;
}
