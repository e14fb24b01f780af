// A beat in a wind that veers or backs slowly and steadily: the dynamic grid's best course takes
// the time of the best single-tack course within one time step. That course is solved here on
// its own, by bisection on the moment of the tack for either first tack, every tack paying its
// tack time whichever side it is sailed from.
#include "routing/CTDynamicRouting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTListBoatRoutingLeg.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

// The rig's polar: close-hauled at 42 degrees at 5 knots whatever the wind's strength, tacks of
// 6 seconds.
constexpr double kShiftBeatAngleDeg = 42.0;
constexpr double kShiftBeatSpeedKn = 5.0;
constexpr double kShiftTackS = 6.0;
constexpr double kShiftWindKn = 12.0;
constexpr double kShiftLegSm = 1.0;  // due north
constexpr int kShiftFieldMinutes = 40;

struct TShiftCase {
  const char* Name;
  double FromDeg;  // where the wind comes from at 12:00
  double ShiftDegPerMin;  // positive: veering
};

// A slow shift makes the wrong first tack only a few seconds slower than the right one: less
// than a tack's time, so a tack left uncounted on one side makes the grid take the wrong one.
const TShiftCase kShiftCases[] = {{"veering", 0.0, 0.04}, {"backing", 0.0, -0.04}};

double ShiftWindFromDeg(const TShiftCase& c, double minutes) {
  return c.FromDeg + c.ShiftDegPerMin * minutes;
}

// Sails close-hauled on one tack (side +1: the wind on the port side, heading right of it) from
// (x, y) sea miles at minute t until minute tEnd or until y reaches the finish's latitude.
void SailShiftTack(const TShiftCase& c, int side, double& x, double& y, double& t, double tEnd) {
  constexpr double kDtMin = 0.5 / 60.0;
  while (t < tEnd && y < kShiftLegSm) {
    const double dt = std::min(kDtMin, tEnd - t);
    const double heading = (ShiftWindFromDeg(c, t + dt / 2.0) + side * kShiftBeatAngleDeg) * kRad;
    const double dy = kShiftBeatSpeedKn * std::cos(heading) * dt / 60.0;
    if (y + dy >= kShiftLegSm) {  // the last part of the step up to the finish's latitude
      const double part = (kShiftLegSm - y) / dy;
      x += kShiftBeatSpeedKn * std::sin(heading) * dt * part / 60.0;
      y = kShiftLegSm;
      t += dt * part;
      return;
    }
    x += kShiftBeatSpeedKn * std::sin(heading) * dt / 60.0;
    y += dy;
    t += dt;
  }
}

// Minutes to the finish tacking once at minute tack, and the boat's east offset there.
std::pair<double, double> SailShiftCourse(const TShiftCase& c, int firstSide, double tack) {
  double x = 0.0, y = 0.0, t = 0.0;
  SailShiftTack(c, firstSide, x, y, t, tack);
  t += kShiftTackS / 60.0;
  SailShiftTack(c, -firstSide, x, y, t, 1e9);
  return {t, x};
}

// The fastest course with one tack, in minutes: the tack's moment by bisection for each first
// tack, so that the second one ends on the finish.
double BestSingleTackMinutes(const TShiftCase& c) {
  double best = 1e9;
  for (const int firstSide : {1, -1}) {
    double low = 0.0, high = 60.0;
    // Tacking late overshoots to the first tack's side: east for side +1.
    for (int i = 0; i < 60; ++i) {
      const double middle = (low + high) / 2.0;
      const double east = SailShiftCourse(c, firstSide, middle).second;
      ((east * firstSide > 0.0) ? high : low) = middle;
    }
    best = std::min(best, SailShiftCourse(c, firstSide, low).first);
  }
  return best;
}

}  // namespace

TEST(CTDynamicRoutingShift, ABeatInAShiftingWindTakesTheBestSingleTackWithinOneStep) {
  for (const TShiftCase& c : kShiftCases) {
    SCOPED_TRACE(c.Name);
    TRig rig;
    TDynamicRouting engine{&rig.Tools, &rig.Polars, &rig.CoachBoat, &rig.Data};
    TRoutingLeg result;
    result.StartTimeGMT = At(12, 0);
    // A field a minute from 12:00 on, uniform over the area: the time between two is too short
    // for their straight-line blend to differ from the steady turn.
    std::vector<std::pair<TDateTime, TPolar>> fields;
    for (int m = 0; m <= kShiftFieldMinutes; ++m) {
      fields.push_back({At(12, m), TPolar{kShiftWindKn, ShiftWindFromDeg(c, m) * kRad}});
    }
    MakeTimedCube(*rig.Routing.GRIBWindDataCube[0], fields);
    rig.Routing.IndexWind[0] = 2;  // the GRIB wind
    rig.SetWind(kShiftWindKn, c.FromDeg);
    const TCourseLeg leg = Leg({600, 3000}, {600, static_cast<float>(3000 + kShiftLegSm)});
    ASSERT_TRUE(engine.GetFinishInLaylines(TLegKind::Beat, leg, result, nullptr, rig.Routing));
    engine.GetDynamicGrid(TLegKind::Beat, leg, result, rig.Data.InterfaceMap, nullptr, rig.Routing);
    ASSERT_TRUE(result.Valid) << rig.Routing.ErrorMessage;
    engine.GetBestCourse(leg, result, rig.Routing);
    const double bestS = BestSingleTackMinutes(c) * 60.0;
    const double routedS = result.TimeBestCourse * 3600.0;
    const double stepS = engine.DynamicGrid.TimeDefault * 3600.0;
    // The grid's blend of its neighbours' times may gain a little on the true course, never a
    // tack's time; and with each tack counted it takes the right first tack.
    EXPECT_GT(routedS, bestS - 1.5) << "best single tack " << bestS << " s, step " << stepS << " s";
    EXPECT_LT(routedS, bestS + stepS) << "best single tack " << bestS << " s";
  }
}
