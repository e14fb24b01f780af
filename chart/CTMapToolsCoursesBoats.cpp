// Routed boats at the shown time: the single boat per routed leg and the chains of small boats.
//
// Best courses are keyed by `SailingTime` in hours. A reach routed by the rhumb line is stored
// from the start on, keyed by the time since the start; a reach routed by isochrones is stored
// from the mark back to the start, keyed by the time since the start; runs and beats are stored
// from the mark back to the start, keyed by the time still to sail. Every routing stores
// `AttackAngle` in degrees, as the boats show it, and `SailingAngle` in radians.
#include "chart/CTMapToolsCourses.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"

/// Marks that `HEEL`, `RUD` and `BMG` of a panel have no value.

// The best-course key of the shown time on leg: hours since the start for a reach, hours still
// to sail for a run or beat; nothing for a leg whose kind is not known.
static std::optional<float> LegKeyHours(const TRoutingLeg& leg, TDateTime shownTime) {
  const double hours =
      static_cast<double>(TDateTools::GetSecondsBetween(leg.StartTimeGMT, shownTime)) /
      SecondsPerHour<double>;
  const std::optional<TLegKind> kind = LegKindOf(leg.TypeOfCourse);
  if (kind == TLegKind::Reach) return static_cast<float>(hours);
  if (kind == TLegKind::Run || kind == TLegKind::Beat)
    return static_cast<float>(leg.TimeBestCourse - hours);
  return std::nullopt;
}

static void ApplyCoursePoint(TJumbo& panel, const TCoursePoint& point) {
  panel.IsApplied = true;
  panel.SOW = point.SOW;
  panel.HDG = point.HDG;
  panel.TWA = point.TWA;
  panel.AWA = point.AWA;
  panel.HEEL = NoValue;
  panel.RUD = NoValue;
  panel.BMG = NoValue;
}

void TMapToolsCourses::SetBoatRoutingAtTime(TDataFactory& DataFactory) {
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  for (TJumbo* panel : {&tracks.JumboLft, &tracks.JumboRgt, &tracks.JumboXLft, &tracks.JumboXRgt})
    panel->IsApplied = false;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    routing.IndexSmallBoat[boat] = -1;
    if (!routing.RunRouting[boat]) continue;
    const TRoutingLeg* leg = routing.ListBoatRoutingLeg.GetRoutingLeg(boat, DataFactory.IndexLeg);
    if (!leg) continue;
    const std::optional<float> key = LegKeyHours(*leg, DataFactory.InterfaceTime.DateTimeGMT);
    if (!key) continue;
    const int32_t index = TMathTools::GetSearchBinary(*key, leg->BestCourse);
    routing.IndexSmallBoat[boat] = index;
    if (index == -1) continue;
    for (TJumbo* panel : {&tracks.JumboLft, &tracks.JumboRgt})
      if (panel->GetIndexRouting() == boat) ApplyCoursePoint(*panel, leg->BestCourse[index]);
  }
}

// ----- Chains of small boats ------------------------------------------------------------------

static TBoat BoatAt(const TCoursePoint& point) {
  TBoat boat;
  boat.Position = point.Position;
  boat.SailingAngle = point.SailingAngle;
  boat.AttackAngle = point.AttackAngle;
  boat.TackSide = point.TackSide;
  return boat;
}

// The heading at t between two headings (radians), turning the shorter way: from 350 to 10
// degrees through north, not back through south.
static float InterpolateHeadingRad(float t, float t1, float heading1, float t2, float heading2) {
  const double turn = NormalizeRadPi(static_cast<double>(heading2) - heading1);
  const float turned = TMathTools::GetLinearExpression(t, t1, 0.0f, t2, static_cast<float>(turn));
  return TMathTools::AddRad(heading1, turned);
}

// The boat at time t (hours on the boat's own scale) between point `from` at time t1 and point
// `to` at time t2. Two points at one time give `to` itself: a straight line through one time
// has no value.
static TBoat InterpolatedBoat(float t, const TCoursePoint& from, float t1, const TCoursePoint& to,
                              float t2) {
  if (t1 == t2) return BoatAt(to);
  const auto line = [&](float y1, float y2) {
    return TMathTools::GetLinearExpression(t, t1, y1, t2, y2);
  };
  TBoat boat;
  boat.Position = {line(from.Position.Lon, to.Position.Lon),
                   line(from.Position.Lat, to.Position.Lat)};
  boat.SailingAngle = InterpolateHeadingRad(t, t1, from.SailingAngle, t2, to.SailingAngle);
  boat.AttackAngle = line(from.AttackAngle, to.AttackAngle);
  boat.TackSide = static_cast<int32_t>(
      std::nearbyint(line(static_cast<float>(from.TackSide), static_cast<float>(to.TackSide))));
  return boat;
}

namespace {

// The time of the next boat and the step, hours from the start of the boat's first leg.
struct TBoatClock {
  float Next;
  float Step;
};

}  // namespace

// Runs and beats are keyed by the time still to sail: walking from the start end of the list,
// the elapsed time grows; a boat stands on the first point its time reaches.
static void ChainRunOrBeat(const TRoutingLeg& leg, float legStart, TBoatClock& clock,
                           TListBoats& boats) {
  for (auto point = leg.BestCourse.rbegin(); point != leg.BestCourse.rend(); ++point) {
    const float elapsed = leg.TimeBestCourse - point->SailingTime + legStart;
    if (clock.Next > elapsed) continue;
    boats.push_back(BoatAt(*point));
    clock.Next += clock.Step;
  }
}

static void ChainReachByRhumbLine(const TRoutingLeg& leg, float legStart, TBoatClock& clock,
                                  TListBoats& boats) {
  const TBestCourse& course = leg.BestCourse;
  for (size_t k = 0; k < course.size(); ++k) {
    if (clock.Next > legStart + course[k].SailingTime) continue;
    const size_t f = k >= 1 && course.size() >= 2 ? k - 1 : 0;
    boats.push_back(InterpolatedBoat(clock.Next, course[f], legStart + course[f].SailingTime,
                                     course[k], legStart + course[k].SailingTime));
    clock.Next += clock.Step;
  }
}

static void ChainReachByIsochrones(const TRoutingLeg& leg, float legStart, TBoatClock& clock,
                                   TListBoats& boats) {
  const TBestCourse& course = leg.BestCourse;
  for (size_t k = course.size(); k-- > 0;) {
    if (clock.Next > legStart + course[k].SailingTime) continue;
    const size_t f = k + 1 < course.size() ? k + 1 : k;
    boats.push_back(InterpolatedBoat(clock.Next, course[k], legStart + course[k].SailingTime,
                                     course[f], legStart + course[f].SailingTime));
    clock.Next += clock.Step;
  }
}

static TListBoats ChainOfLeg(const TRoutingLeg& leg, int32_t methodReach, float legStart,
                             TBoatClock& clock) {
  TListBoats boats;
  const std::optional<TLegKind> kind = LegKindOf(leg.TypeOfCourse);
  if (kind == TLegKind::Run || kind == TLegKind::Beat) {
    ChainRunOrBeat(leg, legStart, clock, boats);
  } else if (kind == TLegKind::Reach && methodReach == MethodRhumbline) {
    ChainReachByRhumbLine(leg, legStart, clock, boats);
  } else if (kind == TLegKind::Reach && methodReach == MethodIsochrone) {
    ChainReachByIsochrones(leg, legStart, clock, boats);
  }
  return boats;
}

void TMapToolsCourses::SetListBoatRoutingAtTime(TDataFactory& DataFactory) {
  const int32_t courseType = DataFactory.InterfaceCourse.CourseType;
  if (IsSpecialCourse(courseType)) return;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const int32_t stepIndex = routing.IndexTimeStepBoats;
  if (stepIndex < 0 || stepIndex >= static_cast<int32_t>(TimeStepSeconds.size())) return;
  const float stepHours = static_cast<float>(TimeStepSeconds[stepIndex] / SecondsPerHour<double>);
  const int32_t boats =
      std::min(static_cast<int32_t>(BoatCount), routing.ListBoatRoutingLeg.Count());
  for (int32_t boat = 0; boat < boats; ++boat) {
    if (!routing.RunRouting[boat]) continue;
    TBoatClock clock{stepHours, stepHours};
    float legStart = 0.0f;
    const TListRoutingLeg& legs = routing.ListBoatRoutingLeg[boat].ListRoutingLeg;
    for (int32_t i = 0; i < legs.Count(); ++i) {
      TRoutingLeg& leg = legs[i];
      if (!leg.Valid) continue;
      leg.ListBoats = ChainOfLeg(leg, routing.IndexMethodReach[boat], legStart, clock);
      legStart += leg.TimeBestCourse;
    }
  }
}
