// The mean VMG of a rhumb-line reach: on a uniform beam reach every step is sailed at the polar
// speed along the course, so the mean over the steps is that speed, not a share of it.
#include "routing/CTRhumblineRouting.h"

#include <gtest/gtest.h>

#include "core/CTConstants.h"
#include "data/CTListBoatRoutingLeg.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

TEST(CTRhumblineRoutingMeanVMG, AUniformReachAveragesThePolarSpeedOverItsSteps) {
  TRig rig;
  TRhumblineRouting engine{&rig.Tools, &rig.Polars, &rig.CoachBoat, &rig.Data};
  TRoutingLeg result;
  result.StartTimeGMT = At(12, 0);
  rig.SetWind(12.0, 0.0);  // from north; the leg runs east
  const TCourseLeg leg = Leg({600, 3000}, {601.5f, 3000});
  engine.GetRhumblineGrid(leg, result, rig.Data.InterfaceMap, nullptr, rig.Routing);
  ASSERT_TRUE(result.Valid) << rig.Routing.ErrorMessage;
  engine.GetBestCourse(leg, result, rig.Routing);
  const double speedKn = rig.PolarSpeed(TPolar{12.0, 0.0}, 180.0 - leg.TrackAngle);
  // The distance over the speed, within one step of the grid.
  const double hours = leg.TrackDistance / MetersPerSeaMile / speedKn;
  const double stepHours = hours / static_cast<double>(result.BestCourse.size() - 1);
  EXPECT_NEAR(result.TimeBestCourse, hours, stepHours);
  // The steps' speeds agree to float rounding: a mean off by one step's share is 0.5 %.
  EXPECT_NEAR(result.VMGAvg, speedKn, speedKn * 1e-4);
}
