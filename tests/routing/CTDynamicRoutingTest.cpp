// Dynamic routing of beats and runs: a uniform-wind beat and run against the analytic time, the
// failure messages, a finish behind land, and the best course as the chart reads it.
#include "routing/CTDynamicRouting.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <cmath>

#include "chart/CTMapToolsProjection.h"
#include "data/CTListBoatRoutingLeg.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

// The rig's tack and gybe times, hours.
constexpr float kTack = 6.0f / 3600.0f;
constexpr float kGybe = 20.0f / 3600.0f;

struct TEngineRig : TRig {
  TDynamicRouting Engine{&Tools, &Polars, &CoachBoat, &Data};
  TRoutingLeg Result;

  TEngineRig() { Result.StartTimeGMT = At(12, 0); }
  bool Route(TLegKind type, const TCourseLeg& leg, const TMapToolsProjection* chart = nullptr) {
    if (!Engine.GetFinishInLaylines(type, leg, Result, chart, Routing)) return false;
    Engine.GetDynamicGrid(type, leg, Result, Data.InterfaceMap, chart, Routing);
    if (!Result.Valid) return false;
    Engine.GetBestCourse(leg, Result, Routing);
    Engine.GetLaylineLeft(Result, Data.InterfaceMap);
    Engine.GetLaylineRight(Result, Data.InterfaceMap);
    Engine.GetFinalTack(Result);
    return true;
  }
};

}  // namespace

TEST(CTDynamicRouting, UniformBeatWithinOneStepOfTheAnalyticTime) {
  TEngineRig r;
  const TCourseLeg leg = Leg({600, 3000}, {600, 3000.5f});
  ASSERT_TRUE(r.Route(TLegKind::Beat, leg)) << r.Routing.ErrorMessage;
  const double distance = leg.TrackDistance / MetersPerSeaMile;
  const double analytic = distance / (5.0 * std::cos(42.0 * kRad)) + kTack;
  const float step = r.Engine.DynamicGrid.TimeDefault;
  EXPECT_NEAR(r.Result.TimeBestCourse, analytic, step + 1e-6) << "step " << step * 3600 << " s";
  EXPECT_FLOAT_EQ(r.Result.Accuracy, step * 3600.0f);
  EXPECT_EQ(r.Routing.ErrorMessage, "");
  // Stored from the finish back to the start, keyed by the time still to sail.
  const TBestCourse& course = r.Result.BestCourse;
  ASSERT_GE(course.size(), 3u);
  EXPECT_EQ(course.front().Position, leg.TrackFinish);
  EXPECT_EQ(course.back().Position, leg.TrackStart);
  EXPECT_FLOAT_EQ(course.front().SailingTime, 0.0f);
  EXPECT_FLOAT_EQ(course.back().SailingTime, r.Result.TimeBestCourse);
  for (size_t i = 1; i < course.size(); ++i)
    EXPECT_GE(course[i].SailingTime, course[i - 1].SailingTime);
  EXPECT_NEAR(std::fabs(course[1].TWA), 42.0f, 1e-3);
  // The mean of the walked points, each close-hauled: never outside their lowest and highest.
  EXPECT_NEAR(r.Result.VMGAvg, 5.0 * std::cos(42.0 * kRad), 1e-3);
  EXPECT_GE(r.Result.VMGAvg, r.Result.VMGMin);
  EXPECT_LE(r.Result.VMGAvg, r.Result.VMGMax);
  // One tack on a dead beat: the final tack course is one of the two close-hauled courses.
  EXPECT_NEAR(std::fabs(std::fmod(r.Result.FinalTackCourse + 360.0f, 360.0f) - 180.0f), 138.0f,
              0.5f);
  EXPECT_GE(r.Result.TimeLayLineLeft, 0.0f);
  EXPECT_GE(r.Result.TimeLayLineRight, 0.0f);
}

TEST(CTDynamicRouting, UniformRunWithinOneStepOfTheAnalyticTime) {
  TEngineRig r;
  const TCourseLeg leg = Leg({600, 3000.5f}, {600, 3000});  // dead downwind
  ASSERT_TRUE(r.Route(TLegKind::Run, leg)) << r.Routing.ErrorMessage;
  const double distance = leg.TrackDistance / MetersPerSeaMile;
  // One gybe, charged the gybe's time.
  const double analytic = distance / (6.0 * std::cos(30.0 * kRad)) + kGybe;
  EXPECT_NEAR(r.Result.TimeBestCourse, analytic, r.Engine.DynamicGrid.TimeDefault + 1e-6);
  EXPECT_NEAR(r.Result.VMGAvg, 6.0 * std::cos(30.0 * kRad), 1e-3);
  EXPECT_GE(r.Result.VMGAvg, r.Result.VMGMin);
  EXPECT_LE(r.Result.VMGAvg, r.Result.VMGMax);
}

TEST(CTDynamicRouting, FailureMessages) {
  {
    TEngineRig r;  // a reach is outside the beat's laylines
    EXPECT_FALSE(r.Engine.GetFinishInLaylines(TLegKind::Beat, Leg({600, 3000}, {600.3f, 3000}),
                                              r.Result, nullptr, r.Routing));
    EXPECT_FALSE(r.Result.Valid);
    EXPECT_EQ(r.Routing.ErrorMessage, "Error: Grid exceeds limits");
  }
  {
    TEngineRig r;  // no active table: no forecast speed, nothing sized, no message
    r.Routing.ListPolarsORC.Items(0).IsActive = false;
    EXPECT_FALSE(r.Engine.GetFinishInLaylines(TLegKind::Beat, Leg({600, 3000}, {600, 3000.5f}),
                                              r.Result, nullptr, r.Routing));
    EXPECT_FALSE(r.Result.Valid);
    EXPECT_EQ(r.Routing.ErrorMessage, "");
  }
  {
    TEngineRig r;  // a run at 1 knot: some VMG, but the boat cannot sail the laylines
    for (float& speed : r.Routing.ListPolarsORC.Items(0).Velocity.back()) speed = 1.0f;
    EXPECT_FALSE(r.Engine.GetFinishInLaylines(TLegKind::Run, Leg({600, 3000.5f}, {600, 3000}),
                                              r.Result, nullptr, r.Routing));
    EXPECT_FALSE(r.Result.Valid);
    EXPECT_EQ(r.Routing.ErrorMessage, "Invalid polars");
  }
  {
    TEngineRig r;  // the run slows to 1 knot between the laylines and the grid (VMG still 0.87)
    const TCourseLeg leg = Leg({600, 3000.2f}, {600, 3000});
    ASSERT_TRUE(r.Engine.GetFinishInLaylines(TLegKind::Run, leg, r.Result, nullptr, r.Routing));
    for (float& speed : r.Routing.ListPolarsORC.Items(0).Velocity.back()) speed = 1.0f;
    r.Engine.GetDynamicGrid(TLegKind::Run, leg, r.Result, r.Data.InterfaceMap, nullptr, r.Routing);
    EXPECT_FALSE(r.Result.Valid);
    EXPECT_EQ(r.Routing.ErrorMessage, "Error: Invalid boat speed");
  }
}

TEST(CTDynamicRouting, FinishBehindLand) {
  TEngineRig r;
  TMapToolsProjection chart;
  TTiles tile = WaterTile({590, 2990}, {610, 3010});
  // An island around the finish.
  tile.InversInWaterLines = {{{599.9f, 3000.25f},
                              {599.9f, 3000.35f},
                              {600.1f, 3000.35f},
                              {600.1f, 3000.25f},
                              {599.9f, 3000.25f}}};
  chart.ListTiles = {tile};
  chart.InvalidateTiles();
  r.Routing.ErrorMessage = "Warning: Low VMG";
  EXPECT_FALSE(r.Route(TLegKind::Beat, Leg({600, 3000}, {600, 3000.3f}), &chart));
  EXPECT_EQ(r.Routing.ErrorMessage, "Error: Irregular conditions");
}

TEST(CTDynamicRouting, LaylinesWithABoundarySetAreInvalid) {
  TEngineRig r;
  r.Data.InterfaceMap.MapListBoundary.IsActive = true;  // active, without boundaries
  ASSERT_TRUE(r.Route(TLegKind::Beat, Leg({600, 3000}, {600, 3000.2f})));
  EXPECT_FLOAT_EQ(r.Result.TimeLayLineLeft, -1.0f);
  EXPECT_FLOAT_EQ(r.Result.TimeLayLineRight, -1.0f);
}
