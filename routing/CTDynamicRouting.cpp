// TDynamicRouting: the grid's size and time step from the laylines, and the grid itself.
#include "routing/CTDynamicRouting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <optional>

#include "chart/CTMapToolsProjection.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTToolFactory.h"
#include "routing/CTLaylineHull.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRoutedBoat.h"
#include "routing/CTRoutingGeometry.h"

namespace {

// Grid lines by forecast VMG: 1500 at 2.5 knots, 2500 at 20 knots.
constexpr float kLinesVMG1 = 2.5f, kLines1 = 1500.0f, kLinesVMG2 = 20.0f, kLines2 = 2500.0f;
// Share of the line limit the leg should fill: 0.8 at 2 knots, 0.7 at 20.
constexpr float kFillVMG1 = 2.0f, kFill1 = 0.8f, kFillVMG2 = 20.0f, kFill2 = 0.7f;
// Smallest step in seconds: 1.0 at 4 knots and below, 0.2 at 10 knots and above.
constexpr float kStepVMG1 = 4.0f, kStep1 = 1.0f, kStepVMG2 = 10.0f, kStep2 = 0.2f;
// Lines the laylines go on after the finish came inside them, and the grid past the finish.
constexpr int32_t kLinesAfterHull = 50;
constexpr int32_t kLinesPastFinish = 50;
constexpr int32_t kMinLines = 5;

bool SameBits(const TCartesian& a, const TCartesian& b) {
  return std::bit_cast<uint32_t>(a.X) == std::bit_cast<uint32_t>(b.X) &&
         std::bit_cast<uint32_t>(a.Y) == std::bit_cast<uint32_t>(b.Y);
}

}  // namespace

struct TDynamicRouting::TLegContext {
  TLegKind Type;
  const TCourseLeg& Course;
  TRoutingLeg& Leg;
  TInterfaceRouting& Routing;
  const TMapToolsProjection* Chart;
  /// Boundaries count as land in the grid; nil for the laylines.
  const TInterfaceMap* Map;
  bool NoWay = false;
  /// The laylines' running current sums, port (left edge) and starboard (right edge).
  TMeanCurrent* Means = nullptr;
  /// The values of the last wind and current worked out: in a steady wind every point of the
  /// leg shares them, and the polars and trigonometry they take are the bulk of a point's cost.
  std::optional<TWindValues> LastWind{};
};

void TDynamicRouting::TMeanCurrent::Add(const TCartesian& c) {
  Sum = TMathTools::AddCartesian(Sum, c);
  ++Count;
}

TCartesian TDynamicRouting::TMeanCurrent::Mean() const {
  if (Count == 0) return {};
  return TCartesian{Sum.X / static_cast<float>(Count), Sum.Y / static_cast<float>(Count)};
}

TDynamicRouting::TDynamicRouting(TToolFactory* toolFactory, TPackagePolars* packagePolars,
                                 TPackageCoachBoat* packageCoachBoat, TDataFactory* dataFactory)
    : TRoutingMath(toolFactory, packagePolars, packageCoachBoat, dataFactory) {}

// ----- Forecast and sizing -----------------------------------------------------------------------

float TDynamicRouting::GetForecastVMG(bool& noWay, TLegKind typeOfCourse,
                                      const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                                      const TInterfaceRouting& routing) {
  const auto vmgAt = [&](const TBogen& position, float hours, bool better) {
    const TCartesian wind = GetWind(position, routing, routingLeg.StartTimeGMT, hours);
    const TCartesian current = GetCurrent(position, routing, routingLeg.StartTimeGMT, hours);
    const float port = GetVMG(noWay, typeOfCourse, TackPort, wind, current, courseLeg, routing);
    const float starboard =
        GetVMG(noWay, typeOfCourse, TackStarboard, wind, current, courseLeg, routing);
    return better ? std::max(port, starboard) : std::min(port, starboard);
  };
  const float start = vmgAt(courseLeg.TrackStartBogen, 0.0f, true);
  const float hours = start > 0.0f ? courseLeg.TrackDistance / start / MetersPerSeaMile : 0.0f;
  // The finish is read once, at the expected finish time.
  const float finish = vmgAt(courseLeg.TrackFinishBogen, hours, false);
  return (start + finish) / 2.0f;
}

TCartesian TDynamicRouting::GetWindAtCenter(const TCourseLeg& courseLeg,
                                            const TRoutingLeg& routingLeg, float hours,
                                            const TInterfaceRouting& routing) {
  const TMinutes center = TMathTools::GetCenter(courseLeg.TrackStart, courseLeg.TrackFinish);
  return GetWind(TMathTools::MinutesToBogen(center), routing, routingLeg.StartTimeGMT, hours);
}

void TDynamicRouting::GetMinVMG(const TGridPoint& point, TInterfaceRouting& routing) {
  if (point.InWater && std::max(point.VMG_STB, point.VMG_BBB) < MinVMGFactor) {
    SetMessage(routing, MessageLowVMGWarning);
  }
}

// ----- Points ------------------------------------------------------------------------------------

bool TDynamicRouting::InWater(const TLegContext& leg, const TBogen& position) const {
  if (leg.Chart && !leg.Chart->GetInWater(position)) return false;
  return !leg.Map || GetInBoundary(*leg.Map, position);
}

TDynamicRouting::TTackVelocity TDynamicRouting::GetTackVelocity(const TLegContext& leg,
                                                                int32_t tackSide,
                                                                const TCartesian& current,
                                                                float angle) const {
  TTackVelocity v;
  v.BoatSpeed = GetBoatSpeedOnWater(v.NoWay, leg.Type, WindOnWater, angle,
                                    TPackagePolars::GetPolarsRouting(tackSide, leg.Routing));
  const TCartesian boat =
      TRoutingGeometry::ToCartesian(TPolar{v.BoatSpeed, GetSailingAngle(WindOnWater, angle)});
  v.OverGround = TRoutingGeometry::ToPolar(TMathTools::AddCartesian(boat, current));
  return v;
}

// The point is reached from one predecessor alone, one time step along the tack side's velocity.
TTrigPosition TDynamicRouting::SailEdge(const TTackVelocity& from, int32_t tackSide,
                                        const TTrigPosition& before, TGridPoint& point) const {
  const TPolar& velocity = from.OverGround;
  const TPolar step{velocity.Betrag * DynamicGrid.TimeDefault, velocity.Winkel};
  const TTrigPosition reached = TRoutingGeometry::Move(before, step);
  point.SetPosition(reached.Position);
  const float course = static_cast<float>(velocity.Winkel * DegPerRad<double>);
  if (tackSide == TackStarboard) {
    point.BeforeLeftExists = true;
    point.SOW_STB = from.BoatSpeed;
    point.HDG_STB = course;
    point.SetSailingVektorLeft(velocity);
    point.TimeFromBeforeLeft = DynamicGrid.TimeDefault;
  } else {
    point.BeforeRightExists = true;
    point.SOW_BBB = from.BoatSpeed;
    point.HDG_BBB = course;
    point.SetSailingVektorRight(velocity);
    point.TimeFromBeforeRight = DynamicGrid.TimeDefault;
  }
  return reached;
}

// The crossing of the starboard course from the left predecessor with the port course from the
// right one.
TTrigPosition TDynamicRouting::SailInnerPoint(TLegContext& leg, const TTrigPosition& left,
                                              const TTackVelocity& fromLeft,
                                              const TTrigPosition& right,
                                              const TTackVelocity& fromRight,
                                              TGridPoint& point) const {
  const float speedStarboard = fromLeft.BoatSpeed, speedPort = fromRight.BoatSpeed;
  TPolar starboard = fromLeft.OverGround;
  TPolar port = fromRight.OverGround;
  // The courses between the predecessors serve the limits and the crossing alike.
  const TCoursePair courses = TRoutingGeometry::Courses(left, right);
  SetLimitSailingVektorLeft(leg.Type, courses.There, starboard);
  SetLimitSailingVektorRight(leg.Type, courses.Back, port);
  const TTrigPosition position =
      TRoutingGeometry::Intersection(leg.Type, left, right, courses, starboard, port);
  point.SetPosition(position.Position);
  point.BeforeLeftExists = true;
  point.BeforeRightExists = true;
  point.SOW_STB = speedStarboard;
  point.SOW_BBB = speedPort;
  point.HDG_STB = static_cast<float>(starboard.Winkel * DegPerRad<double>);
  point.HDG_BBB = static_cast<float>(port.Winkel * DegPerRad<double>);
  point.SetSailingVektorLeft(starboard);
  point.SetSailingVektorRight(port);
  const auto legTime = [&position](const TTrigPosition& from, const TPolar& velocity) {
    if (velocity.Betrag == 0.0L) return 0.0f;
    return static_cast<float>(TRoutingGeometry::DistanceAsSm(from, position) / velocity.Betrag);
  };
  point.TimeFromBeforeLeft = legTime(left, starboard);
  point.TimeFromBeforeRight = legTime(right, port);
  return position;
}

// Arrival by each side, through a tack at the predecessor where that is faster.
void TDynamicRouting::SetArrivalTimes(TGridPoint& point, const TGridPoint& left,
                                      const TGridPoint& right) const {
  if (point.BeforeLeftExists) {
    const bool tack = left.BeforeRightExists &&
                      (!left.BeforeLeftExists ||
                       !IsFaster(left.TimeFromLeft, left.TimeFromRight, left.TackTime_BBB));
    point.FromLeftWithTack = tack;
    point.TimeFromLeft = tack ? left.TimeFromRight + point.TimeFromBeforeLeft + left.TackTime_BBB
                              : left.TimeFromLeft + point.TimeFromBeforeLeft;
  }
  if (point.BeforeRightExists) {
    const bool tack = right.BeforeLeftExists &&
                      (!right.BeforeRightExists ||
                       !IsFaster(right.TimeFromRight, right.TimeFromLeft, right.TackTime_STB));
    point.FromRightWithTack = tack;
    point.TimeFromRight = tack ? right.TimeFromLeft + point.TimeFromBeforeRight + right.TackTime_STB
                               : right.TimeFromRight + point.TimeFromBeforeRight;
  }
}

// Wind, current and both tacks' values at the point at its arrival time. side -1 or 1 names
// the layline edge the point lies on; 0 a grid point.
TDynamicRouting::TPointVelocities TDynamicRouting::SetPointValues(TLegContext& leg, int32_t side,
                                                                  TGridPoint& point) {
  float hours = 0.0f;
  if (point.BeforeLeftExists && point.BeforeRightExists) {
    hours = (point.TimeFromLeft + point.TimeFromRight) / 2.0f;
  } else if (point.BeforeLeftExists) {
    hours = point.TimeFromLeft;
  } else {
    hours = point.TimeFromRight;
  }
  const TBogen position = point.Position();
  const TDateTime start = leg.Leg.StartTimeGMT;
  point.InWater = InWater(leg, position);
  if (side == 0) {
    point.Current = GetCurrent(position, leg.Routing, start, hours);
  } else {
    // The laylines cross land: there a side takes the mean of its currents so far.
    TMeanCurrent& mean = leg.Means[side == TackPort ? 0 : 1];
    if (point.InWater) {
      point.Current = GetCurrent(position, leg.Routing, start, hours);
      mean.Add(point.Current);
    } else {
      point.Current = mean.Mean();
    }
  }
  point.Wind = GetWind(position, WindAtCenter, start, hours, leg.Routing);
  const TPointVelocities velocities = SetWindValues(leg, point);
  GetMinVMG(point, leg.Routing);
  return velocities;
}

// The values are worked out again only when the wind or the current differs in a bit from the
// last point's: the same inputs give the same bits.
TDynamicRouting::TPointVelocities TDynamicRouting::SetWindValues(TLegContext& leg,
                                                                 TGridPoint& point) {
  if (!leg.LastWind || !SameBits(leg.LastWind->Wind, point.Wind) ||
      !SameBits(leg.LastWind->Current, point.Current))
    leg.LastWind = GetWindValues(leg, point.Wind, point.Current);
  const TWindValues& values = *leg.LastWind;
  WindOnWater = values.WindOnWater;
  if (values.Velocities.Starboard.NoWay || values.Velocities.Port.NoWay) leg.NoWay = true;
  static_cast<TGridPointWind&>(point) = values.Point;
  return values.Velocities;
}

TDynamicRouting::TWindValues TDynamicRouting::GetWindValues(const TLegContext& leg,
                                                            const TCartesian& wind,
                                                            const TCartesian& current) {
  TWindValues values{wind, current, GetWindOnWater(wind, current)};
  WindOnWater = values.WindOnWater;
  TGridPointWind& point = values.Point;
  point.TWS_STB = point.TWS_BBB = static_cast<float>(WindOnWater.Betrag);
  point.AngleWindOnWater = static_cast<float>(WindOnWater.Winkel);
  point.TWA_STB = GetAngleBoatWindOnWater(leg.Type, TackStarboard, WindOnWater, leg.Routing);
  point.TWA_BBB = GetAngleBoatWindOnWater(leg.Type, TackPort, WindOnWater, leg.Routing);
  point.SailingAngleLeft = GetSailingAngle(WindOnWater, point.TWA_STB);
  point.SailingAngleRight = GetSailingAngle(WindOnWater, point.TWA_BBB);
  TPointVelocities& velocities = values.Velocities;
  velocities.Starboard = GetTackVelocity(leg, TackStarboard, current, point.TWA_STB);
  velocities.Port = GetTackVelocity(leg, TackPort, current, point.TWA_BBB);
  point.VMG_STB = GetVMG(velocities.Starboard.OverGround, leg.Course.TrackAngle);
  point.VMG_BBB = GetVMG(velocities.Port.OverGround, leg.Course.TrackAngle);
  point.TackTime_STB = GetTackTime(leg.Type, TackStarboard, WindOnWater, leg.Routing);
  point.TackTime_BBB = GetTackTime(leg.Type, TackPort, WindOnWater, leg.Routing);
  return values;
}

// ----- Laylines ----------------------------------------------------------------------------------

bool TDynamicRouting::GetFinishInLaylines(TLegKind typeOfCourse, const TCourseLeg& courseLeg,
                                          TRoutingLeg& routingLeg, const TMapToolsProjection* chart,
                                          TInterfaceRouting& routing) {
  DynamicGrid.Reset();
  TypeOfCourse = typeOfCourse;
  TLegContext leg{typeOfCourse, courseLeg, routingLeg, routing, chart, nullptr};
  // No forward speed at all: there is nothing to size (a zero VMG would give an endless step).
  if (!SizeGrid(leg)) return false;
  TDynamicGrid& grid = DynamicGrid;
  grid.CountLines = SailLaylines(leg);
  JudgeLaylines(leg, grid.CountLines);
  HandOverHulls();
  grid.Reset();
  // Laylines the boat could not sail hold nothing, whatever their length.
  return !leg.NoWay && grid.CountLines < grid.MaxCountLines;
}

bool TDynamicRouting::SizeGrid(TLegContext& leg) {
  const float vmg = GetForecastVMG(leg.NoWay, leg.Type, leg.Course, leg.Leg, leg.Routing);
  leg.NoWay = false;
  TDynamicGrid& grid = DynamicGrid;
  grid.MaxCountLines = static_cast<int32_t>(std::nearbyint(
      TMathTools::GetLinearExpression(vmg, kLinesVMG1, kLines1, kLinesVMG2, kLines2)));
  leg.Leg.Accuracy = 0.0f;
  if (!(vmg > 0.0f)) return false;
  const float hours = leg.Course.TrackDistance / vmg / MetersPerSeaMile;
  const float fill = TMathTools::GetLinearExpression(vmg, kFillVMG1, kFill1, kFillVMG2, kFill2);
  const float step1 = hours / (static_cast<float>(grid.MaxCountLines) * fill);
  float seconds = TMathTools::GetLinearExpression(vmg, kStepVMG1, kStep1, kStepVMG2, kStep2);
  if (vmg > kStepVMG2) seconds = kStep2;
  if (vmg < kStepVMG1) seconds = kStep1;
  const float step2 = seconds / SecondsPerHour<float>;
  const size_t accuracy = static_cast<size_t>(std::clamp(
      leg.Routing.IndexMethodAccuracy, 0, static_cast<int32_t>(AccuracySeconds.size()) - 1));
  const float step3 = AccuracySeconds[accuracy] / SecondsPerHour<float>;
  grid.TimeDefault = std::max({step1, step2, step3});
  leg.Leg.Accuracy = grid.TimeDefault * SecondsPerHour<float>;
  WindAtCenter = GetWindAtCenter(leg.Course, leg.Leg, hours / 2.0f, leg.Routing);
  return true;
}

int32_t TDynamicRouting::SailLaylines(TLegContext& leg) {
  const TCourseLeg& courseLeg = leg.Course;
  const int32_t maxLines = DynamicGrid.MaxCountLines;
  int32_t limit = maxLines;
  TMeanCurrent means[2];
  leg.Means = means;
  TGridPoint start;
  start.SetPosition(courseLeg.TrackStartBogen);
  TPointVelocities left = SetPointValues(leg, TackPort, start);
  TPointVelocities right = left;
  means[1].Add(start.Current);
  EdgeLeft.assign(1, start);
  EdgeRight.assign(1, start);
  TLaylineHull hull(courseLeg.TrackFinishBogen, courseLeg.TrackStartBogen);
  int32_t line = 1;
  while (line < limit && !leg.NoWay) {
    CheckStop();
    ++line;
    TGridPoint first, last;
    SailEdge(left.Port, TackPort, TTrigPosition::Of(EdgeLeft.back().Position()), first);
    SetArrivalTimes(first, EdgeLeft.back(), EdgeLeft.back());
    left = SetPointValues(leg, TackPort, first);
    SailEdge(right.Starboard, TackStarboard, TTrigPosition::Of(EdgeRight.back().Position()), last);
    SetArrivalTimes(last, EdgeRight.back(), EdgeRight.back());
    right = SetPointValues(leg, TackStarboard, last);
    EdgeLeft.push_back(first);
    EdgeRight.push_back(last);
    hull.Add(first.Position(), last.Position());
    if (limit == maxLines && hull.Holds()) limit = std::min(line + kLinesAfterHull, maxLines);
  }
  leg.Means = nullptr;
  return line;
}

void TDynamicRouting::JudgeLaylines(const TLegContext& leg, int32_t line) {
  TRoutingLeg& routingLeg = leg.Leg;
  TInterfaceRouting& routing = leg.Routing;
  routingLeg.Valid = !leg.NoWay;
  if (leg.NoWay) SetMessage(routing, MessageInvalidPolars);
  if (routingLeg.Valid && line >= DynamicGrid.MaxCountLines) {
    routingLeg.Valid = false;
    SetMessage(routing, MessageGridExceedsLimits);
  } else if (routingLeg.Valid && line < kMinLines) {
    routingLeg.Valid = false;
    SetMessage(routing, MessageLegDistanceShort);
  }
}

void TDynamicRouting::HandOverHulls() {
  // The hulls are drawn by the chart: handed over whole under the state hub's lock.
  TListMinutes hullLeft, hullRight;
  for (size_t i = 0; i < EdgeLeft.size(); ++i) {
    hullLeft.push_back(TMathTools::BogenToMinutes(EdgeLeft[i].Position()));
    hullRight.push_back(TMathTools::BogenToMinutes(EdgeRight[i].Position()));
  }
  if (DataFactory) {
    std::lock_guard lock(DataFactory->SharedStateLock);
    ToolFactory->DynamicGridHullBeatLeft.swap(hullLeft);
    ToolFactory->DynamicGridHullBeatRight.swap(hullRight);
  }
}

// ----- The grid ----------------------------------------------------------------------------------

void TDynamicRouting::AddGridLine(TLegContext& leg) {
  TDynamicGrid& grid = DynamicGrid;
  grid.AddLine();
  const int32_t n = grid.IndexLine;
  const std::vector<TPointVelocities>& before = LineVelocities[(n - 1) % 2];
  std::vector<TPointVelocities>& velocities = LineVelocities[n % 2];
  const std::vector<TTrigPosition>& positionsBefore = LinePositions[(n - 1) % 2];
  std::vector<TTrigPosition>& positions = LinePositions[n % 2];
  // Only the velocities and positions of points in water are read, and each of them is written
  // with its point.
  velocities.resize(static_cast<size_t>(n));
  positions.resize(static_cast<size_t>(n));
  const auto velocityOf = [&before](int32_t p, int32_t tackSide) -> const TTackVelocity& {
    return before[static_cast<size_t>(p - 1)].Of(tackSide);
  };
  const auto positionOf = [&positionsBefore](int32_t p) -> const TTrigPosition& {
    return positionsBefore[static_cast<size_t>(p - 1)];
  };
  const auto keep = [&](int32_t p, const TTrigPosition& position, TGridPoint& point) {
    positions[static_cast<size_t>(p - 1)] = position;
    velocities[static_cast<size_t>(p - 1)] = SetPointValues(leg, 0, point);
  };
  // Last point: from the previous last point on starboard; first point: the mirror on port.
  for (const bool last : {true, false}) {
    const int32_t p = last ? n : 1;
    const int32_t from = last ? n - 1 : 1;
    const int32_t tackSide = last ? TackStarboard : TackPort;
    TGridPoint point{};
    const TGridPoint& previous = grid.GetPointIndexed(n - 1, from);
    if (previous.InWater) {
      const TTrigPosition position =
          SailEdge(velocityOf(from, tackSide), tackSide, positionOf(from), point);
      SetArrivalTimes(point, previous, previous);
      keep(p, position, point);
    }
    grid.SetPoint(n, p, point);
  }
  for (int32_t p = n - 1; p >= 2; --p) {
    TGridPoint point{};
    const TGridPoint& left = grid.GetPointIndexed(n - 1, p - 1);
    const TGridPoint& right = grid.GetPointIndexed(n - 1, p);
    // Unreachable (no predecessor in water), or once the boat makes no way: cleared, off the
    // water.
    if (!leg.NoWay && (left.InWater || right.InWater)) {
      TTrigPosition position;
      if (left.InWater && right.InWater) {
        position = SailInnerPoint(leg, positionOf(p - 1), velocityOf(p - 1, TackStarboard),
                                  positionOf(p), velocityOf(p, TackPort), point);
      } else if (left.InWater) {
        position =
            SailEdge(velocityOf(p - 1, TackStarboard), TackStarboard, positionOf(p - 1), point);
      } else {
        position = SailEdge(velocityOf(p, TackPort), TackPort, positionOf(p), point);
      }
      SetArrivalTimes(point, left, right);
      keep(p, position, point);
    }
    grid.SetPoint(n, p, point);
  }
}

void TDynamicRouting::GetDynamicGrid(TLegKind typeOfCourse, const TCourseLeg& courseLeg,
                                     TRoutingLeg& routingLeg, const TInterfaceMap& map,
                                     const TMapToolsProjection* chart, TInterfaceRouting& routing) {
  TDynamicGrid& grid = DynamicGrid;
  grid.Reset();
  TypeOfCourse = typeOfCourse;
  TLegContext leg{typeOfCourse, courseLeg, routingLeg, routing, chart, &map};
  const int32_t stride = std::max(1, grid.CountLines / LegProgressSteps);
  grid.StartPoint = courseLeg.TrackStart;
  grid.FinishPoint = courseLeg.TrackFinish;
  grid.StartPointBogen = courseLeg.TrackStartBogen;
  grid.FinishPointBogen = courseLeg.TrackFinishBogen;
  grid.AddLine();
  TGridPoint& start = grid.TakePoint(1, 1);
  start.SetPosition(courseLeg.TrackStartBogen);
  // Sized once for the leg: grown line by line, their freed storage would scatter the heap
  // between the grid's lines.
  const size_t longest = static_cast<size_t>(std::max(grid.MaxCountLines, 1));
  for (std::vector<TPointVelocities>& velocities : LineVelocities) velocities.reserve(longest);
  for (std::vector<TTrigPosition>& positions : LinePositions) positions.reserve(longest);
  LineVelocities[1].assign(1, SetPointValues(leg, 0, start));
  LinePositions[1].assign(1, TTrigPosition::Of(start.Position()));
  grid.SetNearestToCourseLine();
  while (true) {
    CheckStop();
    AddGridLine(leg);
    if (grid.IndexLine % stride == 0) StepProgress(&map, routing);
    grid.SetNearestToCourseLine();
    if (grid.GetIsFinish(kLinesPastFinish) || grid.IndexLine >= grid.MaxCountLines || leg.NoWay)
      break;
  }
  routingLeg.Valid = !leg.NoWay;
  if (leg.NoWay) SetMessage(routing, MessageInvalidBoatSpeed);
  if (!routingLeg.Valid) return;
  routingLeg.Valid = grid.GetBestToFinishPoint() && grid.IndexLine < grid.MaxCountLines;
  if (!routingLeg.Valid) {
    // A finish within the first time step lies in the one strip the search leaves out: the leg
    // is too short for the grid, not sailed in conditions the grid could not follow.
    if (grid.IndexLine < grid.MaxCountLines && grid.GetFinishInFirstStrip())
      SetMessage(routing, MessageLegDistanceShort);
    else TRoutedBoat::ReplaceMessage(routing, MessageIrregularConditions);
    return;
  }
  const TGridPoint& best = grid.GetPointIndexed(grid.IndexBestLine, grid.IndexBestPoint);
  bool noWay = false;
  grid.TimeToFinish =
      GetSailingTimeRhumbLine(noWay, typeOfCourse, best.Position(), grid.FinishPointBogen,
                              best.Wind, best.Current, routing);
}
