// TIsochronicRouting: the forecast, the isochrones with their fans and points, and the best
// course traced back through them.
#include "routing/CTIsochronicRouting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "chart/CTMapToolsProjection.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTToolFactory.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRoutedBoat.h"

namespace {

constexpr int32_t kMaxIsochronePoints = 500;
constexpr int32_t kMaxIsochroneLines = 30;
// The time step lets a leg of the forecast time fill all but this many isochrones.
constexpr int32_t kSpareLines = 5;
constexpr float kMinTimeStep = 1.0f / 240.0f;  // 15 seconds
constexpr int32_t kMaxCountStripes = 100;
constexpr float kPolarStepDeg = 5.0f;
constexpr float kWakeAngleDeg = 35.0f;
// Progress of a leg: three steps per isochrone.
constexpr float kProgressPerIsochrone = 3.0f;

// Index into the per-tack arrays of the leg context: port is 0, and whatever is not port counts as
// starboard.
size_t Side(int32_t tackSide) { return tackSide == TackPort ? 0 : 1; }

float Radians(float degrees) { return static_cast<float>(degrees * RadPerDeg<double>); }

}  // namespace

// What one run of GetIsochronicGrid shares between its steps. It holds references, so it must not
// outlive that call, and it is initialised by position: the first five members have to keep their
// order.
struct TIsochronicRouting::TLegContext {
  const TCourseLeg& Course;
  TRoutingLeg& Leg;
  TInterfaceRouting& Routing;
  const TInterfaceMap& Map;
  const TMapToolsProjection* Chart;
  // Set by the speed look-ups of the forecast and the fans. Once true it stops the fans and the
  // grid loop, and CloseGrid makes the leg invalid with the boat speed message.
  bool NoWay = false;
  /// The leg's length, sea miles: an isochrone whose best point lies farther from the start has
  /// passed the finish.
  float Length = 0.0f;
  /// Beat and gybe angles at the start, radians, port [0] and starboard [1].
  std::array<float, 2> Smallest{};
  std::array<float, 2> Largest{};
  /// Progress amount of a third of an isochrone on the boat's bar.
  float Progress = 1.0f;
  /// Hours after the start at which new points look up their wind and current.
  float PointTime = 0.0f;
};

TIsochronicRouting::TIsochronicRouting(TToolFactory* toolFactory, TPackagePolars* packagePolars,
                                       TPackageCoachBoat* packageCoachBoat,
                                       TDataFactory* dataFactory)
    : TRoutingMath(toolFactory, packagePolars, packageCoachBoat, dataFactory) {
  // Gives the limits, angles and time step usable values before the first leg; StartGrid sets them
  // again from the leg's forecast.
  SetupRouting(0.0f);
}

// The published pointer refers to a member of this engine, so it has to be withdrawn before the
// grid is destroyed.
TIsochronicRouting::~TIsochronicRouting() { PublishGrid(nullptr); }

// Hands the grid to the tool factory, or takes it back with nullptr. With a data factory this
// happens under the shared state lock, and nullptr clears the pointer just when it is this
// engine's own, so a grid published by another engine stays. Without one there is no lock and the
// pointer is simply replaced.
void TIsochronicRouting::PublishGrid(TIsochronicGrid* grid) {
  if (!DataFactory) {
    ToolFactory->IsochronicGrid = grid;
    return;
  }
  std::lock_guard lock(DataFactory->SharedStateLock);
  // Only this engine's own store is taken back.
  if (grid || ToolFactory->IsochronicGrid == &IsochronicGrid) ToolFactory->IsochronicGrid = grid;
}

// ----- Forecast and set-up -----------------------------------------------------------------------

float TIsochronicRouting::GetSailingTime(bool& noWay, const TCourseLeg& courseLeg,
                                         const TRoutingLeg& routingLeg,
                                         const TInterfaceRouting& routing) {
  // Speed along the straight line between two positions, with the wind and current found at the
  // first one. The remaining outputs of the rhumb line call are not used here.
  const auto speedAlong = [&](const TBogen& from, const TBogen& to, float hours) {
    const TCartesian wind = GetWind(from, routing, routingLeg.StartTimeGMT, hours);
    const TCartesian current = GetCurrent(from, routing, routingLeg.StartTimeGMT, hours);
    bool limit = true;
    float drift = 0.0f, boatSpeed = 0.0f, speedLine = 0.0f;
    int32_t tackSide = 0;
    GetSailingTimeRhumbLine(noWay, TLegKind::Reach, from, to, wind, current, limit, drift, tackSide,
                            boatSpeed, speedLine, routing);
    return speedLine;
  };
  const TBogen& start = courseLeg.TrackStartBogen;
  const TBogen& finish = courseLeg.TrackFinishBogen;
  const float miles = courseLeg.TrackDistance / MetersPerSeaMile;
  // The forecast averages the speed at the start now and at the finish on arrival. For 20 miles
  // with 5 knots at the start, the finish is looked up after 4 hours; 3 knots there give a mean of
  // 4 knots and a forecast of 5 hours.
  const float atStart = speedAlong(start, finish, 0.0f);
  const float hours1 = atStart > 0.0f ? miles / atStart : 0.0f;
  // At the finish the boat sails on along the leg's course.
  const TBogen beyond{2.0L * finish.xRad - start.xRad, 2.0L * finish.yRad - start.yRad};
  const float atFinish = speedAlong(finish, beyond, hours1);
  const float mean = (atStart + atFinish) / 2.0f;
  // Without a positive mean speed the result is -1, which SetupRouting turns into the smallest
  // time step.
  return mean > 0.0f ? miles / mean : -1.0f;
}

void TIsochronicRouting::SetupRouting(float hours) {
  MaxIsochronePoints = kMaxIsochronePoints;
  MaxIsochroneLines = kMaxIsochroneLines;
  MaxCountStripes = kMaxCountStripes;
  PolarStepAngle = Radians(kPolarStepDeg);
  WakeAngle = Radians(kWakeAngleDeg);
  // The forecast is spread over 30 - 5 = 25 isochrones: 5 hours give a step of 0.2 hours. The
  // spare lines leave room for a course slower than the forecast before the line limit ends the
  // leg.
  TimeDefault = std::max(hours / static_cast<float>(MaxIsochroneLines - kSpareLines), kMinTimeStep);
  TimeAfterStart = 0.0f;
}

// ----- Points and fans ---------------------------------------------------------------------------

void TIsochronicRouting::SetPointValues(TLegContext& leg, TIsochronePoint& point) {
  const TBogen& position = point.Position;
  const TDateTime start = leg.Leg.StartTimeGMT;
  // PointTime belongs to the whole isochrone in work, so the points of one isochrone share one
  // look-up time. The position must be set before this call.
  point.Current = GetCurrent(position, leg.Routing, start, leg.PointTime);
  point.Wind = GetWind(position, leg.Routing, start, leg.PointTime);
  point.InWater = !leg.Chart || leg.Chart->GetInWater(position);
  point.DistanceToStart =
      static_cast<float>(TMathTools::DistanceOfBogenAsSm(position, leg.Course.TrackStartBogen));
  point.DistanceToFinish =
      static_cast<float>(TMathTools::DistanceOfBogenAsSm(position, leg.Course.TrackFinishBogen));
}

void TIsochronicRouting::SetTimeToFinish(TLegContext& leg, TIsochronePoint& point) {
  // A point from which the finish cannot be sailed never counts as the fastest.
  bool noWay = false, limit = true;
  // The flag is local on purpose: one point that cannot reach the finish must not set the leg's
  // NoWay and end the routing.
  float drift = 0.0f, boatSpeed = 0.0f, speedLine = 0.0f;
  int32_t tackSide = 0;
  const float hours = GetSailingTimeRhumbLine(
      noWay, TLegKind::Reach, point.Position, leg.Course.TrackFinishBogen, point.Wind,
      point.Current, limit, drift, tackSide, boatSpeed, speedLine, leg.Routing);
  // The largest float also fails the test against TimeDefault, so such a point cannot make the
  // grid believe that the finish is within one step.
  point.TimeToFinish = !noWay && speedLine > 0.0f ? hours : std::numeric_limits<float>::max();
}

// Finds the best point and works out the time to the finish for that point alone, which the next
// AddIsochrone reads to see whether the finish is within one step. False when the isochrone has no
// best point, as when it is empty.
bool TIsochronicRouting::SetBestPoint(TLegContext& leg, TIsochrone& isochrone) {
  if (!GetBestPointInIsochrone(isochrone)) return false;
  SetTimeToFinish(leg, *isochrone.GetPointIndexed(isochrone.BestTack, isochrone.BestIndex));
  return true;
}

// Sails one time step from the point before at the given polar angle and appends the result to the
// tack's list. The polar angle is unsigned; the tack side supplies the sign. The point is appended
// even if the look-up finds no way, and the callers then stop on leg.NoWay.
void TIsochronicRouting::AddPointIsochrone(TLegContext& leg, int32_t tackSide, int32_t indexBefore,
                                           const TIsochronePoint& before, const TPolar& windOnWater,
                                           float polarAngle, TIsochrone& isochrone) {
  TIsochronePoint& point = *isochrone.AddPoint(tackSide);
  const TPolars& polars = TPackagePolars::GetPolarsRouting(tackSide, leg.Routing);
  const float angle = static_cast<float>(tackSide) * polarAngle;
  const TPolar overGround = GetBoatVektorOverGround(leg.NoWay, TLegKind::Reach, windOnWater, polars,
                                                    before.Current, angle);
  // VMG is taken from the speed over ground, before the next line turns that speed into the
  // distance of one time step.
  point.VMG = GetVMG(overGround, leg.Course.TrackAngle);
  point.SailingVektor = TPolar{overGround.Betrag * TimeDefault, overGround.Winkel};
  point.Position = TMathTools::GetOrtWegOrt(before.Position, point.SailingVektor);
  point.TackSide = tackSide;
  // Index and tack side together identify the predecessor, since the two tacks have separate lists
  // and a point may have tacked or gybed. The index is -1 for points sailed from the start.
  point.IndexBefore = indexBefore;
  point.TackSideBefore = before.TackSide;
  point.PolarAngle = polarAngle;
  SetPointValues(leg, point);
  point.SailingAngle = GetSailingAngle(windOnWater, angle);
  point.BoatSpeedOnWater =
      GetBoatSpeedOnWater(leg.NoWay, TLegKind::Reach, windOnWater, angle, polars);
  // A point on land is marked here and not removed at once; GetPolarIsochrone deletes the marked
  // points when its fan is complete.
  point.Bound = !point.InWater;
}

// Lays the fan of one point. With edges of 40 and 150 degrees, a point sailed at 60 gets first 55
// and last 65 and so successors at 55, 60 and 65. A point on an edge of the polar also gets one
// successor on the other tack at that same angle.
void TIsochronicRouting::GetPolarIsochrone(TLegContext& leg, int32_t tackSide, int32_t indexBefore,
                                           const TIsochronePoint& before, float first, float last,
                                           TIsochrone& isochrone) {
  const TPolar windOnWater = GetWindOnWater(before.Wind, before.Current);
  const float smallest = leg.Smallest[Side(tackSide)];
  const float largest = leg.Largest[Side(tackSide)];
  // The first free index of both tacks before the fan is laid. Bounding and deleting start there,
  // so they work on this fan's points; both tacks are needed because a tack or gybe adds to the
  // other list.
  const std::array<int32_t, 2> from{isochrone.GetCountPoints(TackPort) + 1,
                                    isochrone.GetCountPoints(TackStarboard) + 1};
  // From the start the boat chooses its tack; later it tacks or gybes at the polar's edges.
  const bool underWay = leg.PointTime > 0.0f;
  if (underWay && before.PolarAngle <= smallest) {
    AddPointIsochrone(leg, -tackSide, indexBefore, before, windOnWater, smallest, isochrone);
  }
  // The fan runs from the first angle to the last (never past it).
  for (int32_t k = 0; !leg.NoWay; ++k) {
    // The angle is capped at last, so a range that is no multiple of the step still ends exactly
    // on its edge: from 42 to 150 degrees the fan goes 42, 47 and so on to 147, then 150.
    float angle = std::fabs(first + static_cast<float>(k) * PolarStepAngle);
    angle = std::min(std::clamp(angle, smallest, largest), std::max(last, smallest));
    AddPointIsochrone(leg, tackSide, indexBefore, before, windOnWater, angle, isochrone);
    // The tolerance keeps a rounding error just below last from adding the same angle a second
    // time.
    if (angle >= largest || angle >= last - EpsilonEquals5) break;
  }
  if (underWay && before.PolarAngle >= largest) {
    AddPointIsochrone(leg, -tackSide, indexBefore, before, windOnWater, largest, isochrone);
  }
  GetBoundOutOfStripes(isochrone, from);
  DeleteBound(TackPort, isochrone, from[0]);
  DeleteBound(TackStarboard, isochrone, from[1]);
}

// ----- Isochrones --------------------------------------------------------------------------------

void TIsochronicRouting::NoPoints(TLegContext& leg) {
  // Clearing Valid ends the grid loop and keeps CloseGrid from adding another reason, except for
  // NoWay, whose message is set there.
  leg.Leg.Valid = false;
  // Without way the boat speed is the reason. Else the finish is out of reach (behind land):
  // empty isochrones would only follow until the line limit.
  if (!leg.NoWay) SetMessage(leg.Routing, MessageGridExceedsLimits);
}

// Sails each point of the last isochrone one time step on, then prunes the result. Returns true
// when the new isochrone passed the finish; false means either go on or, with Valid cleared, give
// up.
bool TIsochronicRouting::AddIsochrone(TLegContext& leg) {
  TIsochronicGrid& grid = IsochronicGrid;
  // Must be taken before Add, after which the last isochrone is the new one. The reference is used
  // to the end of the method, so adding an isochrone must not move those already stored.
  const TIsochrone& before = grid.GetLastIsochrone();
  TIsochrone& isochrone = grid.Add();
  // Taken before TimeAfterStart moves on: 0 for the first isochrone, one time step for the second.
  // A value above 0 also tells GetPolarIsochrone that the boat is under way and may tack.
  leg.PointTime = TimeAfterStart;
  for (const int32_t tackSide : {TackPort, TackStarboard}) {
    const float smallest = leg.Smallest[Side(tackSide)];
    const float largest = leg.Largest[Side(tackSide)];
    // The index i is stored in the successors as their way back. That holds because the isochrone
    // before was pruned in its own pass and must not be renumbered afterwards.
    for (int32_t i = 1; i <= before.GetCountPoints(tackSide) && leg.Leg.Valid && !leg.NoWay; ++i) {
      const TIsochronePoint& point = *before.GetPointIndexed(tackSide, i);
      const float first = std::max(point.PolarAngle - PolarStepAngle, smallest);
      const float last = std::min(point.PolarAngle + PolarStepAngle, largest);
      GetPolarIsochrone(leg, tackSide, i, point, first, last, isochrone);
    }
    StepProgress(&leg.Map, leg.Routing, leg.Progress);
  }
  TimeAfterStart += TimeDefault;
  isochrone.TimeAfterStart = TimeAfterStart;
  if (!GetBestPointInIsochrone(isochrone)) {
    NoPoints(leg);
    return false;
  }
  // Whether the isochrone passed the finish is a matter of the points sailed, before pruning:
  // its best point lies beyond the finish, or the one before could reach it within the step
  // (then points that tacked back may lie nearer to the finish than those that sailed on).
  const TIsochronePoint& best = *before.GetPointIndexed(before.BestTack, before.BestIndex);
  // With a step of 0.2 hours, a best point that needed 0.15 hours to the finish means this
  // isochrone went past it, even if its best point is still nearer to the start than the leg is
  // long.
  const bool passed =
      isochrone.BestDistanceToStart > leg.Length || best.TimeToFinish <= TimeDefault;
  BoundByWake(isochrone);
  BoundByDistance(isochrone, before.BestDistanceToFinish);
  CountStripes = BoundByStripes(MaxIsochronePoints, isochrone);
  StepProgress(&leg.Map, leg.Routing, leg.Progress);
  // Pruning renumbers the points: the best point is found again. An isochrone that passed the
  // finish is dropped anyway, whatever pruning left of it.
  if (passed) return true;
  // Pruning can remove the last remaining points, so an isochrone that had a best point above may
  // have none here.
  if (!SetBestPoint(leg, isochrone)) {
    NoPoints(leg);
    return false;
  }
  GetMinVMG(*isochrone.GetPointIndexed(isochrone.BestTack, isochrone.BestIndex), leg.Leg,
            leg.Routing);
  return false;
}

void TIsochronicRouting::GetIsochronicGrid(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                                           const TInterfaceMap& map,
                                           const TMapToolsProjection* chart,
                                           TInterfaceRouting& routing) {
  // The old grid is withdrawn before it is cleared and published again at the end, so that readers
  // of the tool factory's pointer do not meet a half-built grid.
  PublishGrid(nullptr);
  // Kept for GetBestCourse, which is given no map; the map must therefore live until that call.
  ProgressMap = &map;
  TIsochronicGrid& grid = IsochronicGrid;
  grid.Clear();
  grid.IndexLine = 0;
  grid.IndexBest = 0;
  grid.TackBest = 0;
  TLegContext leg{courseLeg, routingLeg, routing, map, chart};
  bool passed = StartGrid(leg);
  // The loop may add a 31st isochrone, and reaching it is what marks the limit as exceeded.
  while (routingLeg.Valid && !passed && grid.Count() <= MaxIsochroneLines && !leg.NoWay) {
    passed = AddIsochrone(leg);
  }
  // Has to be read before the final isochrone is deleted, which would bring the count of 31 back
  // to 30.
  const bool exceeded = grid.Count() > MaxIsochroneLines;
  // The final isochrone lies past the finish, is empty or is over the limit. After its removal,
  // the course goes straight from a point of the one before to the finish.
  grid.DelFinalIsochrone();
  CloseGrid(leg, exceeded);
  PublishGrid(&grid);
}

// Sets the time step and stripes, then lays the first isochrone as one full fan per tack from beat
// to gybe angle. The forecast must come first, as the step follows from it, and the stripes before
// the fans, which are bounded by them. Returns true when the first step already passes the finish.
bool TIsochronicRouting::StartGrid(TLegContext& leg) {
  const TCourseLeg& courseLeg = leg.Course;
  TIsochronicGrid& grid = IsochronicGrid;
  const float hours = GetSailingTime(leg.NoWay, courseLeg, leg.Leg, leg.Routing);
  SetupRouting(hours);
  const float lines = hours / TimeDefault;
  // Each isochrone reports progress three times: after either tack and after pruning. A forecast
  // of 25 isochrones thus gives each report a 75th of the leg's progress.
  leg.Progress = lines > 0.0f ? LegProgressSteps / lines / kProgressPerIsochrone : 1.0f;
  GetStripes(MaxCountStripes, courseLeg);
  leg.Length = courseLeg.TrackDistance / MetersPerSeaMile;
  grid.FinishPoint = courseLeg.TrackFinish;
  leg.Leg.Valid = true;

  TIsochrone& first = grid.Add();
  TIsochronePoint& start = grid.StartPoint;
  start = TIsochronePoint{};
  start.Position = courseLeg.TrackStartBogen;
  SetPointValues(leg, start);
  SetTimeToFinish(leg, start);
  const TPolar windOnWater = GetWindOnWater(start.Wind, start.Current);
  for (const int32_t tackSide : {TackPort, TackStarboard}) {
    const TPolars& polars = TPackagePolars::GetPolarsRouting(tackSide, leg.Routing);
    const size_t side = Side(tackSide);
    // These edges come from the wind and current at the start and stay in force for all isochrones
    // of the leg.
    leg.Smallest[side] = Radians(TPackagePolars::GetBeatAngle(windOnWater, polars));
    leg.Largest[side] = Radians(TPackagePolars::GetGybeAngle(windOnWater, polars));
    GetPolarIsochrone(leg, tackSide, -1, start, leg.Smallest[side], leg.Largest[side], first);
  }
  TimeAfterStart += TimeDefault;
  first.TimeAfterStart = TimeAfterStart;
  if (SetBestPoint(leg, first)) {
    return first.BestDistanceToStart > leg.Length || start.TimeToFinish <= TimeDefault;
  }
  NoPoints(leg);
  return false;
}

void TIsochronicRouting::CloseGrid(TLegContext& leg, bool exceeded) {
  TIsochronicGrid& grid = IsochronicGrid;
  // During the grid loop the best point alone got a time to the finish. Now all points of the last
  // isochrone need one, so that the fastest whole course can be chosen from them.
  if (grid.Count() > 0) {
    TIsochrone& last = grid.GetLastIsochrone();
    for (const int32_t tackSide : {TackPort, TackStarboard}) {
      for (int32_t n = 1; n <= last.GetCountPoints(tackSide); ++n) {
        SetTimeToFinish(leg, *last.GetPointIndexed(tackSide, n));
      }
    }
  }
  TRoutingLeg& routingLeg = leg.Leg;
  // The first reason that applies wins. NoWay comes first because it may have cleared Valid
  // already; the others require a valid leg, so a message set by NoPoints is not followed by a
  // second one.
  if (leg.NoWay) {
    routingLeg.Valid = false;
    SetMessage(leg.Routing, MessageInvalidBoatSpeed);
  } else if (routingLeg.Valid && exceeded) {
    routingLeg.Valid = false;
    SetMessage(leg.Routing, MessageGridExceedsLimits);
  } else if (routingLeg.Valid && grid.Count() < 2) {
    routingLeg.Valid = false;
    SetMessage(leg.Routing, MessageLegDistanceShort);
  } else if (routingLeg.Valid && !GetBestIndex()) {
    routingLeg.Valid = false;
    SetMessage(leg.Routing, MessageIrregularConditions);
  }
}

// ----- Best course -------------------------------------------------------------------------------

void TIsochronicRouting::GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                                       TInterfaceRouting& routing) {
  const TIsochronicGrid& grid = IsochronicGrid;
  const int32_t count = grid.Count();
  // Without a usable grid the leg's result is left as it was.
  if (count < 2 || grid.IndexBest < 1) return;
  StepProgress(ProgressMap, routing);
  TBestCourse& course = routingLeg.BestCourse;
  // Element 0 is the start, element k lies on isochrone k and the last one is the finish: 24
  // isochrones give 26 elements.
  course.assign(static_cast<size_t>(count + 2), TCoursePoint{});
  const TIsochronePoint* point = grid.GetFinalPoint();
  const float timeToFinish = point->TimeToFinish;
  routingLeg.VMGMax = 0.0f;
  routingLeg.VMGMin = std::numeric_limits<float>::max();
  double vmgSum = 0.0;
  // Walks from the chosen point on the last isochrone back to the first, collecting the VMG
  // extremes and sum on the way.
  for (int32_t k = count; k >= 1; --k) {
    TCoursePoint& out = course[static_cast<size_t>(k)];
    out.Position = TMathTools::BogenToMinutes(point->Position);
    out.SailingAngle = point->SailingAngle;
    const float attack = TMathTools::AngleRad180(point->SailingAngle, point->SailingVektor.Winkel);
    out.AttackAngle = static_cast<float>(attack * DegPerRad<double>);
    out.TackSide = point->TackSide;
    out.SOW = point->BoatSpeedOnWater;
    // Times count from the start: with a step of 0.2 hours, isochrone 5 is reached after 1 hour.
    out.SailingTime = static_cast<float>(k * static_cast<double>(TimeDefault));
    vmgSum += point->VMG;
    routingLeg.VMGMax = std::max(routingLeg.VMGMax, point->VMG);
    routingLeg.VMGMin = std::min(routingLeg.VMGMin, point->VMG);
    // Points of isochrone 1 came from the start and have no predecessor in the grid, so the walk
    // stops there.
    if (k > 1) point = grid.GetIsochronePoint(k - 1, point->IndexBefore, point->TackSideBefore);
  }
  // The sailed steps plus the straight rest: 24 steps of 0.2 hours and 0.1 hours to the finish
  // make 4.9 hours.
  const double total = count * static_cast<double>(TimeDefault) + timeToFinish;
  // Start and finish are not sailed points of the grid, so they take the sailing values of their
  // neighbours but keep their own position and time.
  const auto sameSailing = [](TCoursePoint& out, const TCoursePoint& from) {
    out.SailingAngle = from.SailingAngle;
    out.AttackAngle = from.AttackAngle;
    out.TackSide = from.TackSide;
    out.SOW = from.SOW;
  };
  TCoursePoint& finish = course.back();
  finish.Position = grid.FinishPoint;
  finish.SailingTime = static_cast<float>(total);
  sameSailing(finish, course[static_cast<size_t>(count)]);
  TCoursePoint& begin = course.front();
  begin.Position = TMathTools::BogenToMinutes(grid.StartPoint.Position);
  sameSailing(begin, course[1]);

  routingLeg.VMGAvg = static_cast<float>(vmgSum / count);
  routingLeg.TimeBestCourse = static_cast<float>(total);
  routingLeg.FinishTimeGMT =
      TDateTools::AddHours(routingLeg.StartTimeGMT, routingLeg.TimeBestCourse);
  // These work on the finished course, so they follow once its positions, times and total are set.
  GetWindOnLeg(routing, courseLeg, routingLeg);
  GetCurrentOnLeg(routing, courseLeg, routingLeg);
  GetMeanBoatSpeedOnWater(routingLeg);
  routingLeg.Valid = true;
}
