// A print after a routing routes nothing again: the routes the window shows are kept when the
// print begins; the printer's routing and the screen's routing after the print take every leg
// that would route alike from them, and route a leg that starts elsewhere or at another
// accuracy. Counted by the grid steps the routing runs.
#include "routing/CTKeptRoutes.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CTListBoatRoutingLeg.h"
#include "platform/rtl/Dispatcher.h"
#include "routing/CTRouting.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace keptroutestest {

constexpr int64_t kKeptSafetyMs = 120000;  // a real-time bound that only a hanging test reaches

void WaitForKeptRun(TRunRig& r) {
  ASSERT_TRUE(TDispatcher::RunUntil([&r] { return !r.Routing.RoutingBusy; }, kKeptSafetyMs));
  ASSERT_TRUE(TThread::TerminateAndWaitAll(kKeptSafetyMs));
}

/// What a leg's routing decides: its times and its courses.
struct TRouted {
  bool Valid = false;
  TDateTime Start = 0.0, Finish = 0.0;
  TBestCourse Best, Left, Right;
  bool operator==(const TRouted&) const = default;
};

std::vector<TRouted> RoutedLegs(const TRunRig& r, int32_t boat) {
  std::vector<TRouted> legs;
  for (int32_t i = 0; const TRoutingLeg* leg = r.Routing.ListBoatRoutingLeg.GetRoutingLeg(boat, i);
       ++i)
    legs.push_back({leg->Valid, leg->StartTimeGMT, leg->FinishTimeGMT, leg->BestCourse,
                    leg->LayLineLeft, leg->LayLineRight});
  return legs;
}

}  // namespace keptroutestest

using namespace keptroutestest;

/// Two boats routed over a beat, a run and a reach, all legs, as "All legs" does.
struct CTKeptRoutesRun : testing::Test {
  CTKeptRoutesRun() {
    r.SetThreeLegs();
    r.Routing.IndexMethodAccuracy = 6;
    r.Routing.RunRouting = {true, true, false, false};
    r.Routing.TrueWind[1] = TPolar{9.0, 10.0 * kRad};
  }
  void RouteAllLegs() {
    ASSERT_TRUE(r.Factory.RunRouting(1));
    WaitForKeptRun(r);
    shown = {RoutedLegs(r, 0), RoutedLegs(r, 1)};
    ASSERT_TRUE(shown[1][0].Valid);
  }
  /// The print's routing of boat 1 for the legs marked (the print resets the routing first).
  void PrintBoatOne(const std::vector<bool>& marked) {
    r.Factory.ResetRouting();
    TCourseListLegs& legs = r.Data.InterfaceCourse.CourseListLegs;
    for (size_t k = 0; k < legs.size(); ++k) legs[k].Routing = marked[k];
    r.Routing.IndexBoat = 1;
    r.Data.InterfacePrinter.IndexBoat = 1;
    ASSERT_TRUE(r.Factory.RunRoutingPrinter());
  }

  TRunRig r;
  std::vector<std::vector<TRouted>> shown;
};

TEST_F(CTKeptRoutesRun, APrintOfAShownLegAndTheScreenAfterItRouteNothingAgain) {
  RouteAllLegs();
  const int64_t before = TRouting::GridRoutings();
  r.Factory.KeepRoutes();
  PrintBoatOne({true, false, false});
  EXPECT_EQ(TRouting::GridRoutings(), before);
  EXPECT_EQ(RoutedLegs(r, 1)[0], shown[1][0]);
  // The end of the print: all legs marked again, the screen routed again on its thread.
  for (TCourseLeg& leg : r.Data.InterfaceCourse.CourseListLegs) leg.Routing = true;
  ASSERT_TRUE(r.Factory.RunRoutingThread());
  WaitForKeptRun(r);
  EXPECT_EQ(TRouting::GridRoutings(), before);
  EXPECT_EQ(RoutedLegs(r, 0), shown[0]);
  EXPECT_EQ(RoutedLegs(r, 1), shown[1]);
  EXPECT_TRUE(r.Routing.RoutingExists);
}

TEST_F(CTKeptRoutesRun, ALegThatStartsElsewhereOrAtAnotherAccuracyIsRouted) {
  RouteAllLegs();
  r.Factory.KeepRoutes();
  // Leg 2 alone starts at the shown time, not where the shown leg 2 started.
  int64_t before = TRouting::GridRoutings();
  PrintBoatOne({false, false, true});
  EXPECT_EQ(TRouting::GridRoutings(), before + 1);
  EXPECT_NE(RoutedLegs(r, 1)[2].Start, shown[1][2].Start);
  // Another accuracy routes every leg again, the first too.
  r.Routing.IndexMethodAccuracy = 5;
  before = TRouting::GridRoutings();
  PrintBoatOne({true, false, false});
  EXPECT_EQ(TRouting::GridRoutings(), before + 1);
  // The screen's own run keeps nothing: it routes every marked leg.
  r.Routing.IndexMethodAccuracy = 6;
  before = TRouting::GridRoutings();
  ASSERT_TRUE(r.Factory.RunRouting(1));
  WaitForKeptRun(r);
  EXPECT_EQ(TRouting::GridRoutings(), before + 6);
}

TEST(CTKeptRoutes, NothingIsKeptWithoutARouting) {
  TRunRig r;
  r.SetThreeLegs();
  TKeptRoutes kept;
  kept.Keep(r.Data);
  EXPECT_EQ(kept.Find(0, 0, r.Data.InterfaceCourse.CourseListLegs[0], At(12, 0), r.Data), nullptr);
}
