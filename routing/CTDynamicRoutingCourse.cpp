// TDynamicRouting: the best course traced back through the grid, the laylines and the final
// tack.
#include "routing/CTDynamicRouting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTInterfaceMap.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"

namespace {

// A layline that tacks three times within ten points is no layline.
constexpr int32_t kTackWindow = 9;
constexpr int32_t kTacksAhead = 2;

TMinutes MinutesOf(const TGridPoint& p) { return TMathTools::BogenToMinutes(p.Position()); }

// The values of a grid point on the side it was reached from: from the left predecessor it
// sails on starboard, from the right one on port.
struct TTackSide {
  int32_t TackSide;
  float SailingAngle;
  float SailingDir;
  float SOW;
  float HDG;
  float TWS;
  float TWA;
  float VMG;
  float TimeFromBefore;
  bool WithTack;
  /// The predecessor lies at the point's index less this, on the line before.
  int32_t IndexBack;
  /// A tack at the predecessor costs its tack time onto the other side.
  float TGridPoint::*TackTimeBefore;

  static TTackSide Of(const TGridPoint& p, bool fromLeft) {
    if (fromLeft) {
      return {TackStarboard,
              p.SailingAngleLeft,
              p.SailingDirLeft,
              p.SOW_STB,
              p.HDG_STB,
              p.TWS_STB,
              p.TWA_STB,
              p.VMG_STB,
              p.TimeFromBeforeLeft,
              p.FromLeftWithTack,
              1,
              &TGridPoint::TackTime_BBB};
    }
    return {TackPort,
            p.SailingAngleRight,
            p.SailingDirRight,
            p.SOW_BBB,
            p.HDG_BBB,
            p.TWS_BBB,
            p.TWA_BBB,
            p.VMG_BBB,
            p.TimeFromBeforeRight,
            p.FromRightWithTack,
            0,
            &TGridPoint::TackTime_STB};
  }
};

// The sailing values of one element of the best course: the point as sailed on its side.
void SetCoursePoint(const TGridPoint& point, const TTackSide& side, TCoursePoint& out) {
  out.Position = MinutesOf(point);
  out.WindAngle = point.AngleWindOnWater;
  out.TackSide = side.TackSide;
  out.SailingAngle = side.SailingAngle;
  out.AttackAngle = static_cast<float>(TMathTools::AngleRad180(out.SailingAngle, side.SailingDir) *
                                       DegPerRad<double>);
  out.SOW = side.SOW;
  out.HDG = side.HDG;
  out.TWS = side.TWS;
  out.TWA = static_cast<float>(-side.TWA * DegPerRad<double>);
  out.AWA = TRoutingMath::GetAWA(out.SOW, out.TWS, out.TWA);
}

// The start and the finish element repeat the sailed element next to them at their own
// position; the start is reached after the whole sailing time, the finish is where it counts from.
void CloseBestCourse(TBestCourse& course, const TMinutes& startPoint, float sailingTime) {
  TCoursePoint& start = course.back();
  if (course.size() > 2) start = course[course.size() - 2];
  start.Position = startPoint;
  start.SailingTime = sailingTime;
  if (course.size() > 2) {
    const TMinutes finish = course.front().Position;
    course.front() = course[1];
    course.front().Position = finish;
  }
  course.front().SailingTime = 0.0f;
}

}  // namespace

void TDynamicRouting::GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                                    TInterfaceRouting& routing) {
  TDynamicGrid& grid = DynamicGrid;
  TBestCourse& course = routingLeg.BestCourse;
  course.assign(static_cast<size_t>(grid.IndexBestLine + 1), TCoursePoint{});
  course.front().Position = grid.FinishPoint;
  ListTacks = {0};
  routingLeg.VMGAvg = 0.0f;
  routingLeg.VMGMax = 0.0f;
  routingLeg.VMGMin = std::numeric_limits<float>::max();
  routingLeg.TimeBestCourse = 0.0f;

  int32_t line = grid.IndexBestLine;
  int32_t index = grid.IndexBestPoint;
  // The best point's own predecessor: the edges have one; inside, the faster arrival.
  const TGridPoint& best = grid.GetPointIndexed(line, index);
  bool fromLeft = index == line || (index != 1 && !best.BeforeRightExists) ||
                  (index != 1 && best.BeforeLeftExists && best.TimeFromRight > best.TimeFromLeft);
  float pending = grid.TimeToFinish;
  double vmgSum = 0.0;
  size_t element = 1;
  for (; line >= 2; --line, ++element) {
    const TGridPoint& point = grid.GetPointIndexed(line, index);
    const TTackSide side = TTackSide::Of(point, fromLeft);
    TCoursePoint& out = course[element];
    SetCoursePoint(point, side, out);
    routingLeg.TimeBestCourse += pending;
    out.SailingTime = routingLeg.TimeBestCourse;
    vmgSum += side.VMG;
    routingLeg.VMGMax = std::max(routingLeg.VMGMax, side.VMG);
    routingLeg.VMGMin = std::min(routingLeg.VMGMin, side.VMG);
    pending = side.TimeFromBefore;
    // The predecessor, and whether it was reached from the other side (a tack there).
    const int32_t before = index - side.IndexBack;
    if (side.WithTack) {
      pending += grid.GetPointIndexed(line - 1, before).*side.TackTimeBefore;
      ListTacks.push_back(static_cast<int32_t>(element + 1));
      fromLeft = !fromLeft;
    }
    index = std::min(std::max(before, 1), line - 1);
  }
  routingLeg.TimeBestCourse += grid.TimeDefault;
  CloseBestCourse(course, grid.StartPoint, routingLeg.TimeBestCourse);
  ListTacks.push_back(grid.IndexBestLine);
  routingLeg.FinishTimeGMT =
      TDateTools::AddHours(routingLeg.StartTimeGMT, routingLeg.TimeBestCourse);
  // The mean over the walked points: their sum divided by the course's legs, one more than the
  // points, came out below the lowest of them.
  const size_t walked = element - 1;
  routingLeg.VMGAvg = walked > 0 ? static_cast<float>(vmgSum / static_cast<double>(walked)) : 0.0f;
  GetWindOnLeg(routing, courseLeg, routingLeg);
  GetCurrentOnLeg(routing, courseLeg, routingLeg);
  StepProgress(nullptr, routing);
}

// ----- Laylines ----------------------------------------------------------------------------------

bool TDynamicRouting::GetHasTackedAhead(const TBestCourse& course, int32_t index) {
  int32_t tacks = 0;
  for (int32_t i = std::max(0, index - kTackWindow); i < index; ++i) {
    if (course[static_cast<size_t>(i)].Tacked) ++tacks;
  }
  return tacks >= kTacksAhead;
}

// The course along one edge: from the best point back to the start, keeping to the left (or
// right) predecessor wherever it exists.
void TDynamicRouting::GetLayline(bool left, TRoutingLeg& routingLeg, const TInterfaceMap& map) {
  TDynamicGrid& grid = DynamicGrid;
  TBestCourse& course = left ? routingLeg.LayLineLeft : routingLeg.LayLineRight;
  course.assign(static_cast<size_t>(grid.IndexBestLine), TCoursePoint{});
  int32_t index = grid.IndexBestPoint;
  float time = grid.TimeToFinish;
  bool previousPreferred = true;
  size_t element = 0;
  for (int32_t line = grid.IndexBestLine; line >= 2; --line, ++element) {
    const TGridPoint& point = grid.GetPointIndexed(line, index);
    TCoursePoint& out = course[element];
    out.Position = MinutesOf(point);
    const bool preferred = left ? point.BeforeLeftExists : point.BeforeRightExists;
    const bool viaLeft = preferred == left;
    if (!preferred && previousPreferred && element > 0) {
      out.Tacked = true;
      time += left ? point.TackTime_BBB : point.TackTime_STB;
    }
    out.SailingTime = time;
    time += viaLeft ? point.TimeFromBeforeLeft : point.TimeFromBeforeRight;
    previousPreferred = preferred;
    if (viaLeft) index = std::max(index - 1, 1);
    index = std::min(index, line - 1);
  }
  course.back().Position = grid.StartPoint;
  course.back().SailingTime = time;
  for (int32_t i = static_cast<int32_t>(course.size()) - 1; i >= 0 && time >= 0.0f; --i) {
    if (course[static_cast<size_t>(i)].Tacked && GetHasTackedAhead(course, i)) time = -1.0f;
  }
  if (map.MapListBoundary.IsActive) time = -1.0f;
  if (time >= 0.0f) time = std::max(0.0f, time - routingLeg.TimeBestCourse);
  const bool toLeftField = left == (TypeOfCourse == TLegKind::Beat);
  (toLeftField ? routingLeg.TimeLayLineLeft : routingLeg.TimeLayLineRight) = time;
}

void TDynamicRouting::GetLaylineLeft(TRoutingLeg& routingLeg, const TInterfaceMap& map) {
  GetLayline(true, routingLeg, map);
}

void TDynamicRouting::GetLaylineRight(TRoutingLeg& routingLeg, const TInterfaceMap& map) {
  GetLayline(false, routingLeg, map);
}

void TDynamicRouting::GetFinalTack(TRoutingLeg& routingLeg) const {
  routingLeg.FinalTackCourse = -1.0f;
  // ListTacks holds 0 and the start's index besides the tacks: a tack makes three entries.
  if (ListTacks.size() < 3 || routingLeg.BestCourse.size() < 2) return;
  routingLeg.FinalPoint = routingLeg.BestCourse[1].Position;
  routingLeg.FinalTackPoint = routingLeg.BestCourse[static_cast<size_t>(ListTacks[1])].Position;
  routingLeg.FinalTackCourse =
      TMathTools::AngleOfMinutesAsDeg(routingLeg.FinalTackPoint, routingLeg.FinalPoint);
}
