// The routing factory on the caller's thread: the reset, the in-time check, the printer's run
// and the bowline twins of the tracked boats, each refused while another run holds
// RoutingBusy.
#include "routing/CTRoutingFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTTypeTools.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTListSimulatorField.h"
#include "measurements/CTTracksTools.h"
#include "routing/CTBowlineRouting.h"
#include "routing/CTPrinterRouting.h"
#include "routing/CTRoutingMath.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

const TMinutes kBoat{600.0f, 3000.0f};

/// Boat 0 has two legs from 12:00 to 12:30 and on to 13:00.
void SetRoutedLegs(TRunRig& r) {
  TInterfaceRouting& routing = r.Routing;
  routing.DateTimeGMT = At(12, 0);
  routing.ListBoatRoutingLeg.AddRoutingLegs(0, 2);
  routing.ListBoatRoutingLeg.GetRoutingLeg(0, 0)->FinishTimeGMT = At(12, 30);
  routing.ListBoatRoutingLeg.GetRoutingLeg(0, 1)->FinishTimeGMT = At(13, 0);
}

/// One selected track whose boat beats on port tack at kBoat, shown in the left panel.
void SetTrackedBoat(TRunRig& r) {
  TInterfaceTracks& tracks = r.Data.InterfaceTracks;
  tracks.FilterTracksBowLine = true;
  tracks.FilterTracksBowLineIndex = 0;
  TTrack track;
  track.Select = true;
  track.Boat.Valid = true;
  track.Boat.Position = kBoat;
  track.Boat.CourseType = LegCode(TLegKind::Beat);
  track.Boat.TackSide = TackPort;
  tracks.FilterListTrack = {track};
  tracks.JumboLft.Selected = 5;
  tracks.JumboLft.IsApplied = true;
  tracks.JumboLft.BMG = NoValue;
  tracks.JumboLft.TrackPinEnd = TMathTools::MinutesToBogen({599.9f, 3000.05f});
  r.Routing.TrueWind[0] = TPolar{10.0, 0.0};
}

}  // namespace

TEST(CTRoutingFactory, TakesTheFourProgressBarsFromTheRegistry) {
  TRunRig r;
  for (size_t b = 0; b < BoatCount; ++b) EXPECT_EQ(r.Routing.ProgressBar[b], &r.Controls.Bars[b]);
}

TEST(CTRoutingFactory, ResetDropsTheResultsAndThePanelsOfRoutedBoats) {
  TRunRig r;
  SetRoutedLegs(r);
  r.Routing.RoutingExists = true;
  r.Routing.RoutingInTime[0] = true;
  r.Routing.IndexSmallBoat[0] = 7;
  r.Routing.TimeRouting = 900;
  r.Routing.FinishTimeGMT = At(13, 0);
  r.Data.InterfaceTracks.JumboLft = TJumbo{};
  r.Data.InterfaceTracks.JumboLft.Selected = 2;  // routing of boat 2
  r.Data.InterfaceTracks.JumboLft.IsApplied = true;
  r.Data.InterfaceTracks.JumboRgt.Selected = 5;  // a track
  r.Data.InterfaceTracks.JumboRgt.IsApplied = true;
  r.Factory.ResetRouting();
  EXPECT_FALSE(r.Routing.RoutingExists);
  EXPECT_EQ(r.Routing.DateTimeGMT, 0.0);
  EXPECT_EQ(r.Routing.FinishTimeGMT, 0.0);
  EXPECT_EQ(r.Routing.TimeRouting, 0);
  for (size_t b = 0; b < BoatCount; ++b) {
    EXPECT_FALSE(r.Routing.RoutingInTime[b]);
    EXPECT_EQ(r.Routing.IndexSmallBoat[b], -1);
    EXPECT_EQ(r.Routing.ListBoatRoutingLeg.GetFinalRoutingLeg(static_cast<int32_t>(b)), nullptr);
  }
  EXPECT_FALSE(r.Data.InterfaceTracks.JumboLft.IsApplied);
  EXPECT_TRUE(r.Data.InterfaceTracks.JumboRgt.IsApplied);
}

TEST(CTRoutingFactory, InTimeFromTheRoutingStartToTheFinalLegsFinish) {
  struct TCase {
    TDateTime Shown;
    bool InTime;
  };
  const TCase cases[] = {{At(11, 59), false},
                         {At(12, 0), true},
                         {At(12, 45), true},
                         {At(13, 0), true},
                         {At(13, 1), false}};
  for (const TCase& c : cases) {
    TRunRig r;
    SetRoutedLegs(r);
    r.Routing.RoutingInTime[1] = true;  // a boat without legs is never in time
    r.Data.InterfaceTime.DateTimeGMT = c.Shown;
    r.Factory.SetRoutingInTime();
    EXPECT_EQ(r.Routing.RoutingInTime[0], c.InTime) << c.Shown;
    EXPECT_FALSE(r.Routing.RoutingInTime[1]);
    EXPECT_NE(r.Routing.ListBoatRoutingLeg.GetFinalRoutingLeg(0), nullptr);  // results stay
  }
}

TEST(CTRoutingFactory, PrinterRoutesTheMarkedLegsOfTheBoatWithoutTheWindShiftTest) {
  TRunRig r;
  r.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.3f}}, {{600.0f, 3000.3f}, {600.0f, 3000.0f}}});
  r.Data.InterfaceCourse.CourseListLegs[1].Routing = true;
  r.Routing.IndexBoat = 2;
  r.Data.InterfacePrinter.IndexBoat = 2;
  r.Routing.ErrorMessage = "earlier";
  ASSERT_TRUE(r.Factory.RunRoutingPrinter());
  const TListBoatRoutingLeg& legs = r.Routing.ListBoatRoutingLeg;
  const TRoutingLeg& skipped = *legs.GetRoutingLeg(2, 0);
  EXPECT_FALSE(skipped.Valid);
  EXPECT_EQ(skipped.FinishTimeGMT, At(12, 0));
  const TRoutingLeg& run = *legs.GetRoutingLeg(2, 1);
  EXPECT_TRUE(run.Valid);
  EXPECT_EQ(run.TypeOfCourse, LegCode(TLegKind::Run));
  EXPECT_EQ(run.StartTimeGMT, At(12, 0));
  EXPECT_GT(run.TimeBestCourse, 0.0f);
  EXPECT_FALSE(run.LayLineLeft.empty());
  EXPECT_TRUE(r.Routing.RoutingInTime[2]);
  EXPECT_TRUE(r.Routing.RunRouting[2]);
  EXPECT_TRUE(r.Routing.DrawRouting[2]);
  EXPECT_EQ(r.Routing.DateTimeGMT, At(12, 0));
  EXPECT_EQ(r.Routing.ErrorMessage, "earlier");
  EXPECT_TRUE(r.Tools.FormTools->GetLockGesture());  // the screen run after printing unlocks
  EXPECT_FALSE(r.Routing.RoutingBusy);
}

// The printer's run stops where the boat's GRIB wind or GRIB current ends, as the window's run
// does: the leg that sails past the end and the legs after it are not computed, never sailed in
// a wind of the minimum speed from north or in slack water; at the start beyond the end nothing
// is.
TEST(CTRoutingFactory, PrinterRoutesNoLegPastTheEndOfTheGRIBWindOrCurrent) {
  for (const bool current : {false, true}) {
    SCOPED_TRACE(current ? "current" : "wind");
    const auto printTill = [current](TDateTime start, TDateTime end) {
      auto r = std::make_unique<TRunRig>();
      r->SetCourse(
          {{{600.0f, 3000.0f}, {600.0f, 3000.2f}}, {{600.0f, 3000.2f}, {600.3f, 3000.2f}}});
      for (TCourseLeg& leg : r->Data.InterfaceCourse.CourseListLegs) leg.Routing = true;
      r->Data.InterfaceTime.DateTimeGMT = start;
      if (current) {
        r->Routing.IndexCurrent[0] = 2;
        MakeTimedCube(*r->Routing.GRIBCurrentDataCube[0],
                      {{At(11, 0), TPolar{1.0, 1.0}}, {end, {1.0, 1.0}}});
      } else {
        r->Routing.IndexWind[0] = 2;
        MakeTimedCube(*r->Routing.GRIBWindDataCube[0],
                      {{At(11, 0), TPolar{12.0, 0.0}}, {end, {12.0, 0.0}}});
      }
      EXPECT_TRUE(r->Factory.RunRoutingPrinter());
      std::vector<TRoutingLeg> legs;
      for (int32_t i = 0; i < 2; ++i)
        legs.push_back(*r->Routing.ListBoatRoutingLeg.GetRoutingLeg(0, i));
      return legs;
    };
    const std::vector<TRoutingLeg> allDay = printTill(At(12, 0), At(23, 0));
    ASSERT_TRUE(allDay[0].Valid && allDay[1].Valid);
    const TDateTime firstFinish = allDay[0].FinishTimeGMT;
    struct TCase {
      const char* name;
      TDateTime start, end;
      size_t routed;
    };
    const TCase cases[] = {
        {"during the second leg", At(12, 0), (firstFinish + allDay[1].FinishTimeGMT) / 2.0, 1},
        {"during the first leg", At(12, 0), (At(12, 0) + firstFinish) / 2.0, 0},
        {"before the start", At(12, 0), At(11, 59), 0},
        {"after a start before the first field", At(10, 59), At(23, 0), 0}};
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<TRoutingLeg> legs = printTill(c.start, c.end);
      for (size_t i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(legs[i].Valid, i < c.routed);
        if (i >= c.routed) {
          EXPECT_EQ(legs[i].TypeOfCourse, LegNotComputed);
          EXPECT_EQ(legs[i].WindCenter.Betrag, 0.0L);
          EXPECT_EQ(legs[i].CurrentCenter.Betrag, 0.0L);
        }
      }
    }
  }
}

// The printer's run refuses a boat the window's run refuses, by the same checks: a coach-boat
// wind field that does not cover the print time is no wind (it routed on in the last
// measurement's wind, held), and a boat without a polar to sail by sails no leg (every leg came
// out a reach, sailed at no speed). With the field in its times and the polar read, it routes.
TEST(CTRoutingFactory, PrinterRefusesABoatAsTheWindowsRunDoes) {
  struct TCase {
    const char* Name;
    bool FieldInTime;
    bool PolarRefused;
    TLegLack Lack;
  };
  const TCase cases[] = {{"coach-boat wind field out of its times", false, false, TLegLack::Wind},
                         {"polar file refused", true, true, TLegLack::None},
                         {"both", false, true, TLegLack::Wind},
                         {"field in its times, polar read", true, false, TLegLack::None}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRunRig r;
    r.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.3f}}, {{600.0f, 3000.3f}, {600.0f, 3000.0f}}});
    for (TCourseLeg& leg : r.Data.InterfaceCourse.CourseListLegs) leg.Routing = true;
    TSimulatorField& field = r.Data.InterfaceCoachBoat.ListWindField.Items(0);
    field.IsActive = true;
    field.TimeInRange = c.FieldInTime;
    if (c.PolarRefused) {
      TPolars& polars = r.Routing.ListPolarsORC.Items(0);
      polars.Clear();
      polars.IsActive = true;
      polars.AName = "Golden";
      polars.AOwnerKey = "10000000001";
      polars.Refusal = "Golden10000000001.ORC: no line gives a boat speed";
    }
    ASSERT_TRUE(r.Factory.RunRoutingPrinter());
    const bool routed = c.FieldInTime && !c.PolarRefused;
    for (int32_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const TRoutingLeg& leg = *r.Routing.ListBoatRoutingLeg.GetRoutingLeg(0, i);
      EXPECT_EQ(leg.Valid, routed);
      EXPECT_EQ(leg.TypeOfCourse == LegNotComputed, !routed);
      EXPECT_EQ(r.Factory.PrinterRouting->LackOf(i), c.Lack);
    }
  }
}

// The leg where the printer's run stops with wind at its start keeps that wind for its sheet,
// whatever stopped it: a GRIB current that ends before the start or within the leg stopped the
// boat in a forecast wind as much as a refused polar does (its sheet printed the wind "not
// computed"). Where the wind ended, or nothing stopped the boat, no leg keeps a start wind.
TEST(CTRoutingFactory, PrinterKeepsTheStartWindOfALegStoppedForItsCurrent) {
  const TPolar forecast{16.6, 243.0 * kRad};
  struct TCase {
    const char* Name;
    TDateTime WindEnd, CurrentEnd;
    TLegLack Lack;
  };
  const TCase cases[] = {
      {"current ends before the start", At(23, 0), At(11, 30), TLegLack::Current},
      {"current ends within the first leg", At(23, 0), At(12, 1), TLegLack::Current},
      {"wind ends before the start", At(11, 30), At(23, 0), TLegLack::Wind},
      {"both cover the legs", At(23, 0), At(23, 0), TLegLack::None}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRunRig r;
    r.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.3f}}, {{600.0f, 3000.3f}, {600.0f, 3000.0f}}});
    for (TCourseLeg& leg : r.Data.InterfaceCourse.CourseListLegs) leg.Routing = true;
    r.Routing.IndexWind[0] = 2;
    MakeTimedCube(*r.Routing.GRIBWindDataCube[0], {{At(11, 0), forecast}, {c.WindEnd, forecast}});
    r.Routing.IndexCurrent[0] = 2;
    MakeTimedCube(*r.Routing.GRIBCurrentDataCube[0],
                  {{At(11, 0), TPolar{0.5, 1.0}}, {c.CurrentEnd, TPolar{0.5, 1.0}}});
    ASSERT_TRUE(r.Factory.RunRoutingPrinter());
    const TPrinterRouting& printer = *r.Factory.PrinterRouting;
    EXPECT_EQ(printer.LackOf(0), c.Lack);
    const std::optional<TPolar> wind = printer.StartWindOf(0);
    ASSERT_EQ(wind.has_value(), c.Lack == TLegLack::Current);
    if (wind) {
      EXPECT_NEAR(static_cast<double>(wind->Betrag), forecast.Betrag, 1e-3);
      EXPECT_NEAR(static_cast<double>(wind->Winkel), forecast.Winkel, 1e-3);
    }
    EXPECT_FALSE(printer.StartWindOf(1).has_value());  // never reached: no start
  }
}

TEST(CTRoutingFactory, NothingRoutesWhileAnotherRunHoldsRoutingBusy) {
  TRunRig r;
  r.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.3f}}});
  r.Data.InterfaceCourse.CourseListLegs[0].Routing = true;
  SetTrackedBoat(r);
  r.Routing.RoutingBusy = true;
  EXPECT_FALSE(r.Factory.RunRoutingPrinter());
  EXPECT_FALSE(r.Factory.RunBowlineRouting());
  EXPECT_FALSE(r.Factory.RunRouting(1));
  EXPECT_FALSE(r.Factory.RunRoutingThread());
  EXPECT_EQ(r.Routing.ListBoatRoutingLeg.GetFinalRoutingLeg(0), nullptr);
  EXPECT_TRUE(r.Data.InterfaceTracks.JumboLft.Bowline.empty());
  EXPECT_TRUE(r.Routing.RoutingBusy);  // the holder's to clear
}

TEST(CTRoutingFactory, BowlineOfASteadyPortBeatAndItsGain) {
  TRunRig r;
  SetTrackedBoat(r);
  ASSERT_TRUE(r.Factory.RunBowlineRouting());
  const TJumbo& panel = r.Data.InterfaceTracks.JumboLft;
  ASSERT_EQ(panel.Bowline.size(), 31u);  // the start and 30 seconds sailed
  for (size_t i = 2; i < panel.Bowline.size(); ++i)
    EXPECT_NEAR(TMathTools::AngleOfMinutesAsDeg(panel.Bowline[0], panel.Bowline[i]), 318.0, 1.5);
  EXPECT_NEAR(TMathTools::AngleOfMinutesAsDeg(panel.Bowline.front(), panel.Bowline.back()), 318.0,
              0.05);
  EXPECT_NE(panel.BMG, NoValue);
  EXPECT_EQ(r.Routing.TrackTimeGMT, At(12, 0));
  EXPECT_FALSE(r.Routing.RoutingBusy);
  EXPECT_TRUE(r.Data.InterfaceTracks.JumboRgt.Bowline.empty());  // shows no track
}

TEST(CTRoutingFactory, BowlineOfOneTrackInBothPanels) {
  TRunRig r;
  SetTrackedBoat(r);
  r.Data.InterfaceTracks.JumboRgt = r.Data.InterfaceTracks.JumboLft;
  ASSERT_TRUE(r.Factory.RunBowlineRouting());
  EXPECT_EQ(r.Data.InterfaceTracks.JumboLft.Bowline.size(), 31u);
  EXPECT_EQ(r.Data.InterfaceTracks.JumboRgt.Bowline, r.Data.InterfaceTracks.JumboLft.Bowline);
  EXPECT_EQ(r.Data.InterfaceTracks.JumboRgt.BMG, r.Data.InterfaceTracks.JumboLft.BMG);
}

TEST(CTRoutingFactory, BowlineWithoutSelectionOrSwitchLeavesThePanelsEmpty) {
  TRunRig r;
  SetTrackedBoat(r);
  r.Data.InterfaceTracks.JumboLft.Bowline = {kBoat};
  r.Data.InterfaceTracks.FilterListTrack[0].Select = false;
  EXPECT_TRUE(r.Factory.RunBowlineRouting());
  EXPECT_TRUE(r.Data.InterfaceTracks.JumboLft.Bowline.empty());
  EXPECT_TRUE(r.Data.InterfaceTracks.JumboRgt.Bowline.empty());
  EXPECT_FALSE(r.Routing.RoutingBusy);

  r.Data.InterfaceTracks.FilterListTrack[0].Select = true;
  r.Data.InterfaceTracks.FilterTracksBowLine = false;
  EXPECT_FALSE(r.Factory.RunBowlineRouting());
  EXPECT_TRUE(r.Data.InterfaceTracks.JumboLft.Bowline.empty());
}

// A twin without way has no pin end at the look-ahead: the gain is not measured against the
// pin end an earlier twin left.
TEST(CTRoutingFactory, BowlineWithoutWayMeasuresNoGain) {
  TRunRig r;
  SetTrackedBoat(r);
  ASSERT_TRUE(r.Factory.RunBowlineRouting());
  for (auto& row : r.Routing.ListPolarsORC.Items(0).Velocity)
    for (float& speed : row) speed = 0.0f;
  ASSERT_TRUE(r.Factory.RunBowlineRouting());
  EXPECT_TRUE(r.Data.InterfaceTracks.JumboLft.Bowline.empty());
  EXPECT_EQ(r.Data.InterfaceTracks.JumboLft.BMG, NoValue);
}

// A tracked boat placed on a sample without a true wind angle (a GPX track has none) has no tack
// and no leg kind: no twin is sailed and its gain stays not measured, whatever an earlier twin
// left.
TEST(CTRoutingFactory, BowlineOfABoatWithoutTrueWindAngleMeasuresNoGain) {
  TRunRig r;
  SetTrackedBoat(r);
  ASSERT_TRUE(r.Factory.RunBowlineRouting());
  TInterfaceTracks& tracks = r.Data.InterfaceTracks;
  ASSERT_FALSE(tracks.JumboLft.Bowline.empty());
  tracks.FilterShowTracks = true;
  TTrack& track = tracks.FilterListTrack[0];
  const TTime noon = 0.5;
  TTypeTools::AddListTrackPoint(track.ListPoints, noon, kBoat);  // a time and a place only
  TTypeTools::AddListTrackPoint(track.ListPoints, noon + 10.0 / 86400.0, kBoat);
  TTracksTools::SetBoatsAtTime(tracks, noon);
  EXPECT_EQ(track.Boat.CourseType, LegNotComputed);
  EXPECT_EQ(track.Boat.TackSide, 0);
  ASSERT_TRUE(tracks.JumboLft.IsApplied);
  ASSERT_TRUE(r.Factory.RunBowlineRouting());
  EXPECT_TRUE(tracks.JumboLft.Bowline.empty());
  EXPECT_EQ(tracks.JumboLft.BMG, NoValue);
}
