// The routing dispatcher: the classification of legs, the engine each method setting selects,
// the wind-shift test, laylines and final tack by leg kind, and the shown routing time.
#include "routing/CTRouting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTInterfaceCourse.h"
#include "data/CTInterfaceTracks.h"
#include "data/CTJumbo.h"
#include "data/CTListBoatRoutingLeg.h"
#include "routing/CTDynamicRouting.h"
#include "routing/CTIsochronicRouting.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRhumblineRouting.h"
#include "sources/CTPackageMaps.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

struct TDispatchRig : TRig {
  TPackageFactory Packages{Tools, Data};
  TRouting Routing{Tools, Packages, Data};
  TInterfaceRouting& State = Data.InterfaceRouting;
  TRoutingLeg Result;

  TDispatchRig() {
    Packages.PackageMaps->ListTiles = {WaterTile({590, 2990}, {610, 3010})};
    Packages.PackageMaps->InvalidateTiles();
    Result.StartTimeGMT = At(12, 0);
  }
  /// Classifies and routes the leg as the routing thread does, without the wind-shift test.
  void Route(int32_t courseType, const TCourseLeg& leg) {
    Result = TRoutingLeg{};
    Result.StartTimeGMT = At(12, 0);
    Routing.GetTypeOfCourse(courseType, leg, Result, State);
    Routing.GetGridRouting(leg, Result, Data.InterfaceMap, State);
    Routing.GetBestCourse(leg, Result, State);
  }
};

// With the wind from north: a leg north is a beat, south a run, east a reach.
const TCourseLeg kBeat = Leg({600, 3000}, {600, 3000.3f});
const TCourseLeg kRun = Leg({600, 3000}, {600, 2999.7f});
const TCourseLeg kReach = Leg({600, 3000}, {600.5f, 3000});

}  // namespace

TEST(CTRouting, ClassifiesLegsByTheLaylines) {
  struct TCase {
    const TCourseLeg* Leg;
    int32_t CourseType;
    TLegKind Kind;
    bool Valid;
    const char* Message;
  };
  const TCase cases[] = {
      {&kBeat, CourseBeatRun, TLegKind::Beat, true, "earlier"},
      {&kRun, CourseBeatRun, TLegKind::Run, true, "earlier"},
      {&kReach, CourseBeatRun, TLegKind::Reach, true, "earlier"},
      {&kBeat, CourseSpecialBeat, TLegKind::Beat, true, "earlier"},
      {&kReach, CourseSpecialBeat, TLegKind::Reach, false, "Error: Course is not Beat"},
      {&kRun, CourseSpecialRun, TLegKind::Run, true, "earlier"},
      {&kBeat, CourseSpecialRun, TLegKind::Beat, false, "Error: Course is not Run"},
  };
  for (const TCase& c : cases) {
    TDispatchRig r;
    r.State.ErrorMessage = "earlier";
    r.Routing.GetTypeOfCourse(c.CourseType, *c.Leg, r.Result, r.State);
    EXPECT_EQ(r.Result.TypeOfCourse, LegCode(c.Kind)) << c.Message;
    EXPECT_EQ(r.Result.Valid, c.Valid) << c.Message;
    EXPECT_EQ(r.State.ErrorMessage, c.Message);
  }
}

// Two marks at one place make a leg with no direction, on any layout: no beat, run or reach, and
// nothing for an engine to sail; it is the shortest of legs, named so as the engines name a leg
// too short for their grids, an earlier message staying. Its laylines made it a run the grid
// could not route, named "Error: Irregular conditions".
TEST(CTRouting, ALegOfNoLengthIsNotComputedAndNamed) {
  const TCourseLeg nowhere = Leg({600, 3000}, {600, 3000});
  for (const int32_t courseType : {CourseBeatRun, CourseSpecialBeat, CourseSpecialRun}) {
    for (const std::string earlier : {"", "earlier"}) {
      SCOPED_TRACE(testing::Message() << courseType << " '" << earlier << "'");
      TDispatchRig r;
      r.State.ErrorMessage = earlier;
      r.Route(courseType, nowhere);
      EXPECT_EQ(r.Result.TypeOfCourse, LegNotComputed);
      EXPECT_FALSE(r.Result.Valid);
      EXPECT_TRUE(r.Result.BestCourse.empty());
      EXPECT_EQ(r.Result.TimeBestCourse, 0.0f);
      EXPECT_EQ(r.State.ErrorMessage, earlier.empty() ? "Leg distance short" : earlier);
    }
  }
}

// A beat or run whose finish lies within the grid's first time step (a metre or two at these
// speeds) is too short for the grid, which searches the cells beyond its first strip; it was named
// "Error: Irregular conditions". A few metres more and the grid sails it.
TEST(CTRouting, ABeatOrRunWithinOneStepIsNamedShort) {
  struct TCase {
    float Metres;
    float North;  // +1 a beat, -1 a run
    bool Valid;
  };
  const TCase cases[] = {{1, 1, false},  {2, 1, false}, {1, -1, false},
                         {2, -1, false}, {5, 1, true},  {5, -1, true}};
  for (const TCase& c : cases) {
    for (const std::string earlier : {"", "earlier"}) {
      SCOPED_TRACE(testing::Message()
                   << c.Metres << " m north " << c.North << " '" << earlier << "'");
      TDispatchRig r;
      r.State.ErrorMessage = earlier;
      r.Route(CourseBeatRun, Leg({600, 3000}, {600, 3000 + c.North * c.Metres * SeaMilesPerMeter}));
      EXPECT_EQ(r.Result.TypeOfCourse, LegCode(c.North > 0 ? TLegKind::Beat : TLegKind::Run));
      EXPECT_EQ(r.Result.Valid, c.Valid);
      EXPECT_EQ(r.State.ErrorMessage, c.Valid || !earlier.empty() ? earlier : "Leg distance short");
    }
  }
}

TEST(CTRouting, LaylineMessagesDoNotSurviveIntoAValidReach) {
  TDispatchRig r;
  // The beat and run laylines of a reach never hold the finish: they end at the line limit.
  ASSERT_FALSE(r.Routing.DynamicRouting->GetFinishInLaylines(TLegKind::Beat, kReach, r.Result,
                                                             nullptr, r.State));
  ASSERT_EQ(r.State.ErrorMessage, "Error: Grid exceeds limits");
  r.State.ErrorMessage.clear();
  r.Routing.GetTypeOfCourse(CourseBeatRun, kReach, r.Result, r.State);
  EXPECT_EQ(r.Result.TypeOfCourse, LegCode(TLegKind::Reach));
  EXPECT_TRUE(r.Result.Valid);
  EXPECT_EQ(r.State.ErrorMessage, "");
}

TEST(CTRouting, EachMethodSettingSelectsItsEngine) {
  {
    TDispatchRig r;
    r.Route(CourseBeatRun, kReach);
    ASSERT_TRUE(r.Result.Valid) << r.State.ErrorMessage;
    // The rhumb line: steps of about 10 metres, time counted from the start.
    const int32_t points = r.Routing.RhumblineRouting->RhumblineGrid.Count();
    EXPECT_EQ(r.Result.BestCourse.size(), static_cast<size_t>(points));
    EXPECT_EQ(r.Result.BestCourse.front().SailingTime, 0.0f);
    EXPECT_GT(r.Result.TimeBestCourse, 0.0f);
  }
  {
    TDispatchRig r;
    r.State.IndexMethodReach[0] = MethodIsochrone;
    r.Route(CourseBeatRun, kReach);
    ASSERT_TRUE(r.Result.Valid) << r.State.ErrorMessage;
    // The isochrones: one point per isochrone between start and finish.
    const int32_t isochrones = r.Routing.IsochronicRouting->IsochronicGrid.Count();
    EXPECT_EQ(r.Result.BestCourse.size(), static_cast<size_t>(isochrones + 2));
    EXPECT_EQ(r.Result.BestCourse.front().SailingTime, 0.0f);
  }
  {
    TDispatchRig r;
    r.State.IndexMethodReach[0] = 2;  // no engine
    r.Route(CourseBeatRun, kReach);
    EXPECT_TRUE(r.Result.Valid);
    EXPECT_TRUE(r.Result.BestCourse.empty());
    EXPECT_EQ(r.Result.TimeBestCourse, 0.0f);
  }
  {
    TDispatchRig r;
    r.Route(CourseBeatRun, kBeat);
    ASSERT_TRUE(r.Result.Valid) << r.State.ErrorMessage;
    // The dynamic grid: time still to sail, from the finish back to the start.
    EXPECT_EQ(r.Result.BestCourse.front().SailingTime, 0.0f);
    EXPECT_FLOAT_EQ(r.Result.BestCourse.back().SailingTime, r.Result.TimeBestCourse);
  }
  {
    TDispatchRig r;
    r.State.IndexMethodBeat[0] = 1;  // no engine
    r.Route(CourseBeatRun, kBeat);
    EXPECT_TRUE(r.Result.BestCourse.empty());
  }
}

TEST(CTRouting, InvalidLegsRunNoEngine) {
  TDispatchRig r;
  r.Routing.GetTypeOfCourse(CourseSpecialBeat, kReach, r.Result, r.State);
  ASSERT_FALSE(r.Result.Valid);
  r.Routing.GetGridRouting(kReach, r.Result, r.Data.InterfaceMap, r.State);
  r.Routing.GetBestCourse(kReach, r.Result, r.State);
  EXPECT_TRUE(r.Result.BestCourse.empty());
  EXPECT_EQ(r.Routing.RhumblineRouting->RhumblineGrid.Count(), 0);
}

TEST(CTRouting, WindShiftTest) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct TCase {
    float Limit;
    double StartRad;
    double FinishRad;
    bool Passes;
  };
  const TCase cases[] = {
      {0.0f, 0.0, kPi, true},  // "none": every leg passes
      {45.0f, 1.0, 0.1, false},  // 51.6 degrees
      {45.0f, 0.1, 1.0, false},  // the same turn the other way
      {45.0f, 350 * kRad, 10 * kRad, true},  // 20 degrees through north
      {45.0f, 10 * kRad, 350 * kRad, true},
      {45.0f, 340 * kRad, 30 * kRad, false},  // 50 degrees through north
      {45.0f, 0.0, 44 * kRad, true},
      {45.0f, 0.0, 45 * kRad, false},
      {45.0f, nan, 1.0, true},  // not comparable: passes
  };
  for (const TCase& c : cases) {
    TRoutingLeg leg;
    leg.Valid = true;
    leg.BestCourse.resize(3);
    leg.WindStart = TPolar{10.0, c.StartRad};
    leg.WindFinish = TPolar{10.0, c.FinishRad};
    EXPECT_EQ(TRouting::GetWindValid(c.Limit, leg), c.Passes) << c.StartRad << " " << c.FinishRad;
    EXPECT_EQ(leg.Valid, c.Passes);
    EXPECT_EQ(leg.BestCourse.empty(), !c.Passes);
  }
}

// The ORC layout's data columns hold winds of 6 to 20 knots, the HIR layout's 6 to 25; a wind the
// texts show as an end's speed (to a tenth of a knot) is at that end.
struct TPolarRangeCase {
  const char* Why;
  int32_t Format;  // 0 ORC, 1 HIR (the boat's port and starboard tables)
  double StartKn, CenterKn, FinishKn;
  const char* Message;  // "" for none
};
const TPolarRangeCase kPolarRangeCases[] = {
    {"below", 0, 4.0, 4.0, 4.0, "Wind below polar boat 1: range 6 to 20 kts"},
    {"at the first column", 0, 6.0, 6.0, 6.0, ""},
    {"shown as the first", 0, 5.96, 5.96, 5.96, ""},
    {"inside", 0, 12.0, 12.0, 12.0, ""},
    {"at the last column", 0, 20.0, 20.0, 20.0, ""},
    {"shown as the last", 0, 20.04, 20.04, 20.04, ""},
    {"past", 0, 30.0, 30.0, 30.0, "Wind past polar boat 1: range 6 to 20 kts"},
    {"past at the start only", 0, 20.2, 19.0, 18.0, "Wind past polar boat 1: range 6 to 20 kts"},
    {"below at the finish only", 0, 8.0, 7.0, 5.5, "Wind below polar boat 1: range 6 to 20 kts"},
    {"past and below", 0, 30.0, 12.0, 4.0, "Wind past polar boat 1: range 6 to 20 kts"},
    {"HIR at its last column", 1, 25.0, 25.0, 25.0, ""},
    {"HIR past", 1, 30.0, 30.0, 30.0, "Wind past polar boat 1: range 6 to 25 kts"},
};

TEST(CTRouting, AWindOutsideThePolarsDataColumnsIsNamedWithTheRange) {
  for (const TPolarRangeCase& c : kPolarRangeCases) {
    SCOPED_TRACE(c.Why);
    TRig r;
    if (c.Format == 1) {
      r.Routing.ListPolarsORC.Items(0).IsActive = false;
      for (TListPolars* list : {&r.Routing.ListPolarsHIRP, &r.Routing.ListPolarsHIRS}) {
        TPolars& hir = list->Items(0);
        hir.AFormat = 1;
        hir.Clear();
        hir.IsActive = true;
        for (TListSingle& row : hir.Velocity) row[1] = 6.0f;  // a boat speed to sail by
      }
    }
    TRoutingLeg leg;
    leg.Valid = true;
    leg.WindStart = TPolar{c.StartKn, 0.3};
    leg.WindCenter = TPolar{c.CenterKn, 0.3};
    leg.WindFinish = TPolar{c.FinishKn, 0.3};
    EXPECT_EQ(TRouting::PolarRangeMessage(r.Routing, leg, *r.Tools.StringTools).value_or(""),
              c.Message);
    // A leg not routed met no wind.
    leg.Valid = false;
    EXPECT_EQ(TRouting::PolarRangeMessage(r.Routing, leg, *r.Tools.StringTools), std::nullopt);
  }
}

// A boat without a polar to sail by has no range to be outside of.
TEST(CTRouting, ABoatWithoutAPolarHasNoRangeToLeave) {
  TRig r;
  r.Routing.ListPolarsORC.Items(0).IsActive = false;
  TRoutingLeg leg;
  leg.Valid = true;
  leg.WindCenter = TPolar{30.0, 0.0};
  EXPECT_EQ(TRouting::PolarRangeMessage(r.Routing, leg, *r.Tools.StringTools), std::nullopt);
}

TEST(CTRouting, LaylinesAndFinalTackByLegKind) {
  const TMinutes untouched{1.0f, 2.0f};
  for (const TCourseLeg* leg : {&kBeat, &kRun, &kReach}) {
    TDispatchRig r;
    r.Route(CourseBeatRun, *leg);
    ASSERT_TRUE(r.Result.Valid) << r.State.ErrorMessage;
    r.Result.FinalTackPoint = untouched;
    r.Routing.GetLaylines(r.Result, r.Data.InterfaceMap);
    r.Routing.GetFinalTack(r.Result);
    const bool reach = r.Result.TypeOfCourse == LegCode(TLegKind::Reach);
    EXPECT_EQ(r.Result.LayLineLeft.empty(), reach) << r.Result.TypeOfCourse;
    EXPECT_EQ(r.Result.LayLineRight.empty(), reach) << r.Result.TypeOfCourse;
    EXPECT_EQ(r.Result.FinalTackPoint == untouched,
              r.Result.TypeOfCourse != LegCode(TLegKind::Beat));
  }
}

TEST(CTRouting, RoutingTimeIsTheShortestFirstLeg) {
  struct TCase {
    std::array<bool, 4> Run;
    std::array<float, 4> Hours;
    int32_t Seconds;
  };
  const TCase cases[] = {
      {{false, true, false, true}, {0.1f, 0.5f, 0.2f, 0.25f}, 900},
      {{false, true, false, true}, {0.0f, 0.0f, 0.0f, 0.25f}, 900},  // a time of 0 counts not
      {{false, false, false, false}, {0.5f, 0.5f, 0.5f, 0.5f}, 0},
  };
  for (const TCase& c : cases) {
    TDispatchRig r;
    r.Data.InterfaceCourse.CourseListLegs.resize(1);
    r.State.TimeRouting = -1;
    for (int32_t boat = 0; boat < 4; ++boat) {
      r.State.RunRouting[static_cast<size_t>(boat)] = c.Run[static_cast<size_t>(boat)];
      r.State.RoutingInTime[static_cast<size_t>(boat)] = false;
      r.State.ListBoatRoutingLeg.AddRoutingLegs(boat, 1);
      r.State.ListBoatRoutingLeg.GetRoutingLeg(boat, 0)->TimeBestCourse =
          c.Hours[static_cast<size_t>(boat)];
    }
    r.Routing.GetTimeRouting(r.Data);
    EXPECT_EQ(r.State.TimeRouting, c.Seconds);
    for (const auto& inTime : r.State.RoutingInTime) EXPECT_TRUE(inTime);
  }
  TDispatchRig r;
  r.State.TimeRouting = -1;
  r.Routing.GetTimeRouting(r.Data);  // no course legs: nothing
  EXPECT_EQ(r.State.TimeRouting, -1);
  EXPECT_FALSE(r.State.RoutingInTime[0]);
}

TEST(CTRouting, BowlineGoesToTheTrackEngine) {
  TDispatchRig r;
  r.State.TrackTimeGMT = At(11, 0);
  r.Data.InterfaceTracks.FilterTracksBowLineIndex = 0;  // 30 seconds
  TTrack track;
  track.Select = true;
  track.Boat.Valid = true;
  track.Boat.Position = {600.0f, 3000.0f};
  track.Boat.CourseType = LegCode(TLegKind::Beat);
  track.Boat.TackSide = TackPort;
  TJumbo jumbo;
  EXPECT_TRUE(r.Routing.GetBowlineRouting(track, jumbo, r.Data));
  EXPECT_EQ(jumbo.Bowline.size(), 31u);
  // A boat on no beat or run gets no twin.
  track.Boat.CourseType = LegCode(TLegKind::Reach);
  EXPECT_FALSE(r.Routing.GetBowlineRouting(track, jumbo, r.Data));
  EXPECT_TRUE(jumbo.Bowline.empty());
}
