// Two routing engines at once, as the routing thread and a print job run them: they share the
// tool factory, the state hub, the polar package and the coach boats, and each keeps its own
// grid and scratch. Both get the answer a lone engine gets.
#include "routing/CTDynamicRouting.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/CTListBoatRoutingLeg.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

TEST(CTDynamicRoutingConcurrent, TwoEnginesShareTheTablesAndTheCoachBoats) {
  TRig r;
  TListCoachBoat& boats = r.Data.InterfaceCoachBoat.ListCoachBoat;
  TPackageCoachBoat::LoadListCoachBoat(boats, {"12345678901"}, {"A"});
  for (int m = 0; m <= 120; ++m) {
    TMeasuredWind w;
    w.Owner = 12345678901;
    w.Position = {600, 3000};
    w.Speed = 12;
    w.Dir = 0;
    w.DateTime = At(11, 0) + m / 1440.0;
    boats.Items(0).ListMeasuredWind.push_back(w);
  }
  r.CoachBoat.GetCoachBoatsTimeRangeWind(r.Data);
  r.Routing.IndexWind[0] = 3;
  TCourseLeg leg;
  leg.TrackStart = {600, 3000};
  leg.TrackFinish = {600, 3000.2f};
  leg.TrackStartBogen = TMathTools::MinutesToBogen(leg.TrackStart);
  leg.TrackFinishBogen = TMathTools::MinutesToBogen(leg.TrackFinish);
  leg.TrackDistance =
      static_cast<float>(TMathTools::DistanceOfMinutesAsMeter(leg.TrackStart, leg.TrackFinish));

  // Each engine routes on its own copy of the routing state's boat settings.
  const auto route = [&](TRoutingLeg& result) {
    TDynamicRouting engine(&r.Tools, &r.Polars, &r.CoachBoat, &r.Data);
    result.StartTimeGMT = At(12, 0);
    TInterfaceRouting& routing = r.Routing;
    if (!engine.GetFinishInLaylines(TLegKind::Beat, leg, result, nullptr, routing)) return;
    engine.GetDynamicGrid(TLegKind::Beat, leg, result, r.Data.InterfaceMap, nullptr, routing);
    if (result.Valid) engine.GetBestCourse(leg, result, routing);
  };
  TRoutingLeg alone, first, second;
  route(alone);
  ASSERT_TRUE(alone.Valid);
  std::thread a([&] { route(first); });
  std::thread b([&] { route(second); });
  a.join();
  b.join();
  EXPECT_TRUE(first.Valid);
  EXPECT_FLOAT_EQ(first.TimeBestCourse, alone.TimeBestCourse);
  EXPECT_FLOAT_EQ(second.TimeBestCourse, alone.TimeBestCourse);
}
