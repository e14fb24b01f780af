/*
 * Times a boat along the straight line between a leg's marks. GetRhumblineGrid sets up equal
 * steps, then walks them from the start: the wind and current at a point give the time to the
 * next, and the summed time decides which wind and current that next point gets. GetBestCourse
 * then turns the stored points into the leg's course, times and speed figures, so it has to follow
 * GetRhumblineGrid for the same leg. Failures clear Valid and set a message.
 */
#include "routing/CTRhumblineRouting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/CTMapToolsProjection.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"
#include "routing/CTRoutedBoat.h"

namespace {

// Step length in metres; a leg gets at least this many steps or is too short to lay out.
constexpr float kStepMeters = 10.0f;
// Two steps pass this test but make only three points, so such a leg still ends as too short by
// kMinPoints.
constexpr int32_t kMinSteps = 2;
// A line needs the start, the finish and two step points between them.
constexpr int32_t kMinPoints = 4;

}  // namespace

TRhumblineRouting::TRhumblineRouting(TToolFactory* toolFactory, TPackagePolars* packagePolars,
                                     TPackageCoachBoat* packageCoachBoat, TDataFactory* dataFactory)
    : TRoutingMath(toolFactory, packagePolars, packageCoachBoat, dataFactory) {}

void TRhumblineRouting::SetupRouting(const TCourseLeg& courseLeg) {
  TRhumblineGrid& grid = RhumblineGrid;
  grid.GridDim = kStepMeters;
  // Halves go to the even neighbour (the default rounding mode).
  grid.GridCount = static_cast<int32_t>(std::nearbyint(courseLeg.TrackDistance / grid.GridDim));
  // A leg of 104 metres gives 10.4, so 10 steps of 10.4 metres; one of 25 gives 2.5, so 2 steps of
  // 12.5. A count of 0 keeps the 10 metres and avoids a division by zero.
  if (grid.GridCount > 0) {
    grid.GridDim = courseLeg.TrackDistance / static_cast<float>(grid.GridCount);
  }
  ExtendAngles = true;
}

void TRhumblineRouting::GetMinVMG(const TRhumblineGrid::TGridPoint& point, TRoutingLeg& routingLeg,
                                  TInterfaceRouting& routing) {
  // A NaN speed fails this comparison too, so it makes the leg invalid.
  if (point.VMG >= MinVMGFactor) return;
  routingLeg.Valid = false;
  SetMessage(routing, MessageLowVMG);
}

void TRhumblineRouting::SailStep(bool& noWay, float course, TRhumblineGrid::TGridPoint& from,
                                 TRhumblineGrid::TGridPoint& to, const TInterfaceRouting& routing) {
  float drift = 0.0f;
  // The wind and current of `from` are taken as constant over the step, so SetPointValues must
  // have filled that point before.
  to.TimeToPoint = GetSailingTimeRhumbLine(noWay, TLegKind::Reach, from.Position, to.Position,
                                           from.Wind, from.Current, ExtendAngles, drift,
                                           from.TackSide, from.BoatSpeedOnWater, from.VMG, routing);
  from.AttackAngle = drift;
  from.SailingAngle = TMathTools::AddRad(course, drift);
}

void TRhumblineRouting::SetPointValues(TRhumblineGrid::TGridPoint& point,
                                       const TRoutingLeg& routingLeg, float hours,
                                       const TMapToolsProjection* chart,
                                       const TInterfaceRouting& routing) {
  point.InWater = !chart || chart->GetInWater(point.Position);
  point.Current = GetCurrent(point.Position, routing, routingLeg.StartTimeGMT, hours);
  point.Wind = GetWind(point.Position, routing, routingLeg.StartTimeGMT, hours);
}

void TRhumblineRouting::GetRhumblineGrid(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                                         const TInterfaceMap& map, const TMapToolsProjection* chart,
                                         TInterfaceRouting& routing) {
  TRhumblineGrid& grid = RhumblineGrid;
  ProgressMap = &map;
  grid.Reset();
  SetupRouting(courseLeg);
  // Too short to lay out: the leg is not routed (and never shows an earlier leg's line).
  if (grid.GridCount < kMinSteps) {
    routingLeg.Valid = false;
    SetMessage(routing, MessageLegDistanceShort);
    return;
  }
  // At least 1, because a leg with fewer steps than LegProgressSteps would otherwise give a modulo
  // by zero below.
  const int32_t stride = std::max(1, grid.GridCount / LegProgressSteps);
  bool noWay = false;
  routingLeg.Valid = true;
  const TBogen& start = courseLeg.TrackStartBogen;
  const TBogen& end = courseLeg.TrackFinishBogen;
  grid.dxRad = static_cast<double>((end.xRad - start.xRad) / grid.GridCount);
  grid.dyRad = static_cast<double>((end.yRad - start.yRad) / grid.GridCount);
  const float course = static_cast<float>(courseLeg.TrackAngle * RadPerDeg<double>);

  grid.AddPoint();
  grid.GetPoint().Position = start;
  SetPointValues(grid.GetPoint(), routingLeg, 0.0f, chart, routing);
  double elapsed = 0.0;
  // k is the number of the point being added. With 10 steps the loop adds points 2 to 10, which
  // covers nine steps, and the block after it adds the finish as point 11. It stops early once a
  // step has no way or is too slow.
  for (int32_t k = 2; routingLeg.Valid && k <= grid.GridCount && !noWay; ++k) {
    grid.AddPoint();
    grid.SetPosition();
    // References are taken only after AddPoint, since growing the list can move the points.
    TRhumblineGrid::TGridPoint& before = grid.GetPrevPoint();
    TRhumblineGrid::TGridPoint& point = grid.GetPoint();
    SailStep(noWay, course, before, point, routing);
    // A step without way is reported as such, not as a slow one.
    if (!noWay) GetMinVMG(before, routingLeg, routing);
    // The arrival time at this point, used at once to read its wind and current; summed as a
    // double so that many small steps lose little to rounding.
    elapsed += point.TimeToPoint;
    SetPointValues(point, routingLeg, static_cast<float>(elapsed), chart, routing);
    if (k % stride == 0) StepProgress(&map, routing);
  }
  // The last step ends exactly on the finish.
  if (routingLeg.Valid && !noWay) {
    grid.AddPoint();
    TRhumblineGrid::TGridPoint& finish = grid.GetPoint();
    finish.Position = courseLeg.TrackFinishBogen;
    TRhumblineGrid::TGridPoint& before = grid.GetPrevPoint();
    SailStep(noWay, course, before, finish, routing);
    if (!noWay) GetMinVMG(before, routingLeg, routing);
    SetPointValues(finish, routingLeg, static_cast<float>(elapsed + finish.TimeToPoint), chart,
                   routing);
    // No step starts at the finish, so it shows the heading, drift and tack of the step that
    // reached it.
    finish.SailingAngle = before.SailingAngle;
    finish.AttackAngle = before.AttackAngle;
    finish.TackSide = before.TackSide;
  }
  if (noWay) {
    routingLeg.Valid = false;
    SetMessage(routing, MessageInvalidBoatSpeed);
  }
  if (routingLeg.Valid && grid.Count() < kMinPoints) {
    routingLeg.Valid = false;
    SetMessage(routing, MessageLegDistanceShort);
  }
}

void TRhumblineRouting::GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                                      TInterfaceRouting& routing) {
  const TRhumblineGrid& grid = RhumblineGrid;
  const int32_t count = grid.Count();
  if (count < kMinPoints) return;
  TBestCourse& course = routingLeg.BestCourse;
  course.assign(static_cast<size_t>(count), TCoursePoint{});
  routingLeg.VMGAvg = 0.0f;
  routingLeg.VMGMax = 0.0f;
  routingLeg.VMGMin = std::numeric_limits<float>::max();
  routingLeg.TimeBestCourse = 0.0f;
  double vmgSum = 0.0;
  double elapsed = 0.0;
  for (int32_t n = 1; n <= count; ++n) {
    const TRhumblineGrid::TGridPoint& point = grid.GetPointIndexed(n);
    TCoursePoint& out = course[static_cast<size_t>(n - 1)];
    out.Position = TMathTools::BogenToMinutes(point.Position);
    out.SailingAngle = point.SailingAngle;
    // Degrees, as the other routings store it and the chart labels it.
    out.AttackAngle = static_cast<float>(std::fabs(point.AttackAngle) * DegPerRad<double>);
    out.TackSide = point.TackSide;
    out.SOW = point.BoatSpeedOnWater;
    out.SailingTime = static_cast<float>(elapsed);
    // The finish has no step of its own; leaving here keeps n + 1 within the list and the finish's
    // unset VMG out of the figures.
    if (n == count) break;
    vmgSum += point.VMG;
    routingLeg.VMGMax = std::max(routingLeg.VMGMax, point.VMG);
    routingLeg.VMGMin = std::min(routingLeg.VMGMin, point.VMG);
    elapsed += grid.GetPointIndexed(n + 1).TimeToPoint;
  }
  routingLeg.TimeBestCourse = static_cast<float>(elapsed);
  routingLeg.FinishTimeGMT =
      TDateTools::AddHours(routingLeg.StartTimeGMT, routingLeg.TimeBestCourse);
  // A mean over steps, not over time: three steps at 4, 6 and 8 knots give 18 / 3 = 6, though the
  // boat spends longest on the slowest.
  routingLeg.VMGAvg = static_cast<float>(vmgSum / (count - 1));
  GetWindOnLeg(routing, courseLeg, routingLeg);
  GetCurrentOnLeg(routing, courseLeg, routingLeg);
  GetMeanBoatSpeedOnWater(routingLeg);
  StepProgress(ProgressMap, routing);
}
