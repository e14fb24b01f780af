// Two isochrone engines at once, as the routing thread and a print job run them: they share the
// tool factory (each hands its isochrones to it), the state hub and the polar tables, and each
// keeps its own isochrones. Both get the route a lone engine gets.
#include "routing/CTIsochronicRouting.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/CTListBoatRoutingLeg.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

TEST(CTIsochronicRoutingConcurrent, TwoEnginesShareTheToolsAndTheTables) {
  TRig r;
  r.SetCurrent(1.5, 30.0);
  const TCourseLeg leg = Leg({600, 3000}, {601.0f, 3000});
  TIsochronicRouting engines[3] = {{&r.Tools, &r.Polars, &r.CoachBoat, &r.Data},
                                   {&r.Tools, &r.Polars, &r.CoachBoat, &r.Data},
                                   {&r.Tools, &r.Polars, &r.CoachBoat, &r.Data}};
  const auto route = [&](TIsochronicRouting& engine, TRoutingLeg& result) {
    result.StartTimeGMT = At(12, 0);
    engine.GetIsochronicGrid(leg, result, r.Data.InterfaceMap, nullptr, r.Routing);
    if (result.Valid) engine.GetBestCourse(leg, result, r.Routing);
  };
  TRoutingLeg alone, first, second;
  route(engines[0], alone);
  ASSERT_TRUE(alone.Valid) << r.Routing.ErrorMessage;
  std::thread a([&] { route(engines[1], first); });
  std::thread b([&] { route(engines[2], second); });
  a.join();
  b.join();
  EXPECT_EQ(first.BestCourse, alone.BestCourse);
  EXPECT_EQ(second.BestCourse, alone.BestCourse);
  EXPECT_TRUE(r.Tools.IsochronicGrid == &engines[1].IsochronicGrid ||
              r.Tools.IsochronicGrid == &engines[2].IsochronicGrid);
}
