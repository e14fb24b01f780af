// TIsochronicRouting: the band of stripes around the course, the pruning of an isochrone and
// its best points.
#include "routing/CTIsochronicRouting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"
#include "routing/CTRoutedBoat.h"

namespace {

// The band is 1.25 leg lengths wide and reaches a fifth of a leg length past the finish; for
// legs under half a sea mile both count the leg as half a sea mile.
constexpr double kBandWidthFactor = 1.25;
// Compared with the band's width and, separately, with the leg length that sets the extension, so
// the two minimums take over at different leg lengths.
constexpr double kBandMinimum = 0.5;
constexpr double kExtensionDivisor = 5.0;
// The wake triangle's sides, sea miles.
constexpr long double kWakeLength = 1.0L;

// Corners for tests against radian positions: the whole band and the wake triangle. The stripes
// use MinutesPoint instead, and the two units must not be mixed within one polygon test.
TPointF RadianPoint(const TBogen& p) {
  return TPointF{static_cast<float>(p.xRad), static_cast<float>(p.yRad)};
}

TPointF MinutesPoint(const TBogen& p) {
  const TMinutes m = TMathTools::BogenToMinutes(p);
  return TPointF{m.Lon, m.Lat};
}

/// Marks every point for which bound(point) holds.
template <class TBound>
void MarkBound(TIsochrone& isochrone, TBound bound) {
  for (const int32_t tackSide : {TackPort, TackStarboard}) {
    for (int32_t n = 1; n <= isochrone.GetCountPoints(tackSide); ++n) {
      TIsochronePoint& point = *isochrone.GetPointIndexed(tackSide, n);
      if (bound(point)) point.Bound = true;
    }
  }
}

// Removes every point marked so far on either tack, including marks set by an earlier step such as
// GetBoundOutOfStripes.
void DeleteAllBound(TIsochrone& isochrone) {
  TIsochronicRouting::DeleteBound(TackPort, isochrone);
  TIsochronicRouting::DeleteBound(TackStarboard, isochrone);
}

}  // namespace

// ----- Stripes -----------------------------------------------------------------------------------

void TIsochronicRouting::GetStripes(int32_t n, const TCourseLeg& courseLeg) {
  constexpr long double kPi = std::numbers::pi_v<long double>;
  const double length = courseLeg.TrackDistance / MetersPerSeaMile;
  // The minimum applies after the factor: a leg of 0.2 sea miles gets a width of 0.5, a leg of 2
  // gets 2.5. With n = 4 the latter gives stripes 0.625 wide.
  const double width = std::max(kBandWidthFactor * length, kBandMinimum);
  const double stripe = width / n;
  const double extension = std::max(length, kBandMinimum) / kExtensionDivisor;
  const long double course = courseLeg.TrackAngle * RadPerDeg<long double>;
  // Three quarters of a turn to the right is a quarter turn to the left: for a course of 90
  // degrees, left points north and right points south.
  const long double left = TMathTools::AddRad(course, 1.5L * kPi);
  const long double right = TMathTools::AddRad(course, 0.5L * kPi);
  const TBogen far =
      TMathTools::GetOrtWegOrt(courseLeg.TrackFinishBogen, TPolar{extension, course});
  // The band's first side, at the start and at the far end.
  const TBogen startSide =
      TMathTools::GetOrtWegOrt(courseLeg.TrackStartBogen, TPolar{width / 2.0, left});
  const TBogen farSide = TMathTools::GetOrtWegOrt(far, TPolar{width / 2.0, left});
  const auto across = [right](const TBogen& side, double offset) {
    return TMathTools::GetOrtWegOrt(side, TPolar{offset, right});
  };
  TListPolygon& stripes = IsochronicGrid.Stripes;
  stripes.clear();
  // Neighbouring stripes compute their common side from the same offset, so their corners coincide
  // and no gap opens between them. Each ring repeats its first corner to close.
  for (int32_t i = 0; i < n; ++i) {
    const TPointF s0 = MinutesPoint(across(startSide, i * stripe));
    const TPointF s1 = MinutesPoint(across(startSide, (i + 1) * stripe));
    const TPointF f0 = MinutesPoint(across(farSide, i * stripe));
    const TPointF f1 = MinutesPoint(across(farSide, (i + 1) * stripe));
    stripes.push_back({s0, f0, f1, s1, s0});
  }
  // GetStripe's estimate measures from this corner, so it has to be renewed together with the
  // stripes. Corner.Lat is in minutes, hence the division by 60 before the conversion to radians.
  const TMinutes corner = TMathTools::BogenToMinutes(startSide);
  StripeGuess = TStripeGuess{corner, std::cos(corner.Lat * RadPerDeg<double> / 60.0),
                             std::sin(static_cast<double>(course)),
                             std::cos(static_cast<double>(course)), stripe};
  // The band must stay the last element: GetBoundOutOfStripes takes it with back(), and the other
  // methods count the stripes as size() - 1.
  const TPointF a = RadianPoint(startSide);
  stripes.push_back({a, RadianPoint(farSide), RadianPoint(across(farSide, width)),
                     RadianPoint(across(startSide, width)), a});
}

// Needs the band from GetStripes. Points are only marked here, so their numbers stay valid until
// DeleteBound runs; from holds the first number for port, then for starboard.
void TIsochronicRouting::GetBoundOutOfStripes(TIsochrone& isochrone,
                                              const std::array<int32_t, 2>& from) const {
  const TPolygon& band = IsochronicGrid.Stripes.back();
  for (const int32_t tackSide : {TackPort, TackStarboard}) {
    const int32_t first = from[tackSide == TackPort ? 0 : 1];
    for (int32_t n = first; n <= isochrone.GetCountPoints(tackSide); ++n) {
      TIsochronePoint& point = *isochrone.GetPointIndexed(tackSide, n);
      if (!TMathTools::GetInPolygon(point.Position, band)) point.Bound = true;
    }
  }
}

int32_t TIsochronicRouting::GetStripe(const TBogen& position) const {
  const TListPolygon& stripes = IsochronicGrid.Stripes;
  const int32_t n = static_cast<int32_t>(stripes.size()) - 1;
  const TMinutes at = TMathTools::BogenToMinutes(position);
  // The stripes lie side by side across the course: a flat estimate of the distance across
  // from the band's first side names the stripe to test first, with its neighbours; the full
  // scan (lowest stripe first) only for a miss.
  const TStripeGuess& g = StripeGuess;
  // Scaling by the cosine of the latitude turns minutes of longitude into minutes of latitude, the
  // unit of the stripe width.
  const double east = (at.Lon - g.Corner.Lon) * g.CosLat;
  const double north = at.Lat - g.Corner.Lat;
  // Projection onto the direction to the right of the course. On a course of 90 degrees, a point 1
  // minute south of the corner has north = -1 and across = 1; with a width of 0.625 the guess is
  // 1, and stripes 0 to 2 are tested.
  const double across = east * g.CosCourse - north * g.SinCourse;
  const double guess = std::floor(across / g.Width);
  // One stripe beyond either side is still accepted, because the estimate can be slightly off at
  // the edge: -1 tests stripe 0, n tests stripe n - 1. Checking the range before the casts keeps
  // huge values and NaN out of the integer conversion.
  if (guess >= -1.0 && guess <= n) {
    const int32_t first = std::max(static_cast<int32_t>(guess) - 1, 0);
    const int32_t last = std::min(static_cast<int32_t>(guess) + 1, n - 1);
    for (int32_t i = first; i <= last; ++i) {
      if (TMathTools::GetInPolygon(at, stripes[static_cast<size_t>(i)])) return i;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    if (TMathTools::GetInPolygon(at, stripes[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

// ----- Pruning -----------------------------------------------------------------------------------

void TIsochronicRouting::DeleteBound(int32_t tackSide, TIsochrone& isochrone, int32_t from) {
  // Runs backwards so that a deletion cannot shift the numbers still to be visited.
  for (int32_t n = isochrone.GetCountPoints(tackSide); n >= from; --n) {
    if (isochrone.GetPointIndexed(tackSide, n)->Bound) isochrone.DelPointIndexed(tackSide, n);
  }
}

// BestTack and BestIndex must already name a point of this isochrone, as GetBestPointInIsochrone
// sets them. The pointer to that point is used only while marking; deletion comes afterwards.
void TIsochronicRouting::BoundByWake(TIsochrone& isochrone) {
  const TIsochronePoint* best = isochrone.GetPointIndexed(isochrone.BestTack, isochrone.BestIndex);
  TPolygon& triangle = IsochronicGrid.WakeTriangle;
  triangle.assign(3, RadianPoint(best->Position));
  GetWakeTriangle(TPolar{kWakeLength, best->SailingVektor.Winkel}, triangle, WakeAngle);
  // The best point is itself a corner of the triangle, so it is excluded by address. Another point
  // at the same position is not.
  MarkBound(isochrone, [best, &triangle](const TIsochronePoint& point) {
    return &point != best && TMathTools::GetInTriangle(point.Position, triangle);
  });
  DeleteAllBound(isochrone);
}

// A point exactly at the limit stays.
void TIsochronicRouting::BoundByDistance(TIsochrone& isochrone, float limit) {
  MarkBound(isochrone,
            [limit](const TIsochronePoint& point) { return point.DistanceToFinish > limit; });
  DeleteAllBound(isochrone);
}

int32_t TIsochronicRouting::BoundByStripes(int32_t maxPoints, TIsochrone& isochrone) {
  // Without stripes n is -1; the clamp below then gives an empty table, GetStripe finds nothing
  // and the method returns 0.
  const int32_t n = static_cast<int32_t>(IsochronicGrid.Stripes.size()) - 1;
  // Per stripe, the points in it as (tack side, number).
  std::vector<std::vector<std::pair<int32_t, int32_t>>> held(static_cast<size_t>(std::max(n, 0)));
  int32_t total = 0;
  for (const int32_t tackSide : {TackPort, TackStarboard}) {
    for (int32_t p = 1; p <= isochrone.GetCountPoints(tackSide); ++p, ++total) {
      TIsochronePoint& point = *isochrone.GetPointIndexed(tackSide, p);
      point.IndexStripe = GetStripe(point.Position);
      // Such a point counts in total but belongs to no stripe, so it is not marked here.
      if (point.IndexStripe < 0) continue;
      held[static_cast<size_t>(point.IndexStripe)].emplace_back(tackSide, p);
    }
  }
  const int32_t count = static_cast<int32_t>(
      std::count_if(held.begin(), held.end(), [](const auto& points) { return !points.empty(); }));
  // Also guards the division below. IndexStripe has been set for every point by now, even when
  // nothing is pruned.
  if (count == 0 || total <= maxPoints) return count;
  // Rounds down: 100 points over 8 stripes keep 12 each, at most 96. maxPoints should not be below
  // the number of occupied stripes, since a quotient of 0 keeps none of their points.
  const int32_t keep = maxPoints / count;
  for (const auto& points : held) {
    ListDistBound.Clear();
    for (const auto& [tackSide, p] : points) {
      ListDistBound.Add(isochrone.GetPointIndexed(tackSide, p)->DistanceToFinish, p, tackSide);
    }
    ListDistBound.Sort();
    // After sorting, the entries from keep on are the farthest from the finish. The stored numbers
    // remain correct because deletion waits until every stripe is done.
    for (int32_t i = keep; i < ListDistBound.Count(); ++i) {
      const int32_t tackSide = ListDistBound.GetTackSide(i);
      isochrone.GetPointIndexed(tackSide, ListDistBound.GetValueIndex(i))->Bound = true;
    }
  }
  DeleteAllBound(isochrone);
  return count;
}

// ----- Best points -------------------------------------------------------------------------------

namespace {

/// Number and tack of the point with the least key, port first, then the lower number; false
/// when no key is below the largest float (which marks a point that does not count).
template <class TKey>
bool FindLeast(const TIsochrone& isochrone, TKey key, int32_t& index, int32_t& tack) {
  float least = std::numeric_limits<float>::max();
  bool found = false;
  for (const int32_t tackSide : {TackPort, TackStarboard}) {
    for (int32_t n = 1; n <= isochrone.GetCountPoints(tackSide); ++n) {
      const float value = key(*isochrone.GetPointIndexed(tackSide, n));
      // Strictly less, so the first of equal keys wins: port 2 and starboard 1 both at 3.5 give
      // port 2. A NaN key is skipped too.
      if (!(value < least)) continue;
      least = value;
      index = n;
      tack = tackSide;
      found = true;
    }
  }
  return found;
}

}  // namespace

bool TIsochronicRouting::GetBestPointInIsochrone(TIsochrone& isochrone) {
  const auto distance = [](const TIsochronePoint& p) { return p.DistanceToFinish; };
  // On false the isochrone's best values are left as they were.
  if (!FindLeast(isochrone, distance, isochrone.BestIndex, isochrone.BestTack)) return false;
  const TIsochronePoint& best = *isochrone.GetPointIndexed(isochrone.BestTack, isochrone.BestIndex);
  isochrone.BestDistanceToFinish = best.DistanceToFinish;
  isochrone.BestDistanceToStart = best.DistanceToStart;
  return true;
}

// TimeToFinish must be set on every point of the last isochrone beforehand. On false, IndexBest
// and TackBest keep their former values.
bool TIsochronicRouting::GetBestIndex() {
  TIsochronicGrid& grid = IsochronicGrid;
  if (grid.Count() == 0) return false;
  const auto time = [](const TIsochronePoint& p) { return p.TimeToFinish; };
  return FindLeast(grid.GetLastIsochrone(), time, grid.IndexBest, grid.TackBest);
}

void TIsochronicRouting::GetMinVMG(const TIsochronePoint& point, TRoutingLeg& routingLeg,
                                   TInterfaceRouting& routing) {
  // Valid is only ever cleared here, so a point that is fast enough does not make an invalid leg
  // valid again.
  if (point.VMG >= MinVMGFactor) return;
  routingLeg.Valid = false;
  SetMessage(routing, MessageLowVMG);
}
