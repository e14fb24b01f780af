// The bookkeeping of a print run: the print times of a series, which legs are routed and drawn
// on which sheet, the progress maximum, and the screen state saved in "Printer.ini" and read
// back after the run.
#include "exchange/CTPrePressControl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/exchange/CTPrintStepsSpy.h"
#include "tests/shell/CTShellSpies.h"

namespace {

// A TTime is a fraction of a day, so PrintHm(12, 0) is 0.5. That is why the tests below can add it
// to an EncodeDate value to get a full date and time.
TTime PrintHm(int hour, int minute) { return EncodeTime(hour, minute, 0, 0); }

// "nn" stands for minutes in a FormatDateTime pattern. Times are compared as this text, to the
// minute, so a small rounding error in the day fraction does not matter but a difference in
// seconds would not show either.
std::string HhNn(TTime time) { return FormatDateTime("hh:nn", time); }

// One print setting and the times it must give. Single counts when Series is false, Start and End
// when it is true. Interval is a code, not minutes: in the cases below 0 steps by 15 minutes, 1 by
// 30, 2 by 45 and 3 by 60. An empty Times means that nothing is printed.
struct TTimesCase {
  const char* Name;
  bool Series;
  TTime Single, Start, End;
  int32_t Interval;
  std::vector<std::string> Times;
};

// The print times a run goes through, with the new-page answers between them.
std::vector<std::string> RunTimes(TPrePressControl& control, int& newPages) {
  std::vector<std::string> times;
  newPages = 0;
  // The cap of 100 ends the loop if the print time never becomes invalid; the longest case has 17
  // times.
  while (control.GetTimePrintValid() && times.size() < 100) {
    times.push_back(HhNn(control.TimePrint));
    // Asked before the step to the next time, so it tells whether another time follows the current
    // one. For 10:00, 10:30 and 11:00 the answers are true, true and false, which add up to 2.
    newPages += control.GetNewPageOfSeries();
    control.SetNextTimePrint();
  }
  return times;
}

TEST(CTPrePressControl, PrintTimesRunInWholeMinutesUpToAndWithTheLast) {
  // The end is included when a step lands on it: 12:00 plus twice 45 minutes is 13:30, which is
  // printed. From 10:00 to 10:50 by 30 minutes the next step, 11:00, is past the end, so 10:30 is
  // the last. An end only one second before the start already gives no time at all.
  const TTimesCase cases[] = {
      {"single", false, PrintHm(14, 20), 0, 0, 3, {"14:20"}},
      {"series of 30 min", true, 0, PrintHm(10, 0), PrintHm(11, 0), 1, {"10:00", "10:30", "11:00"}},
      {"end between two times", true, 0, PrintHm(10, 0), PrintHm(10, 50), 1, {"10:00", "10:30"}},
      {"quarter hours",
       true,
       0,
       PrintHm(9, 7),
       PrintHm(10, 7),
       0,
       {"09:07", "09:22", "09:37", "09:52", "10:07"}},
      {"hours to the evening",
       true,
       0,
       PrintHm(7, 0),
       PrintHm(23, 0),
       3,
       {"07:00", "08:00", "09:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00",
        "17:00", "18:00", "19:00", "20:00", "21:00", "22:00", "23:00"}},
      {"45 min", true, 0, PrintHm(12, 0), PrintHm(13, 30), 2, {"12:00", "12:45", "13:30"}},
      {"start equals end", true, 0, PrintHm(12, 0), PrintHm(12, 0), 2, {"12:00"}},
      {"end before start", true, 0, PrintHm(11, 0), PrintHm(10, 0), 1, {}},
      {"end a second before start",
       true,
       0,
       PrintHm(11, 0),
       PrintHm(11, 0) - 1.0 / SecsPerDay,
       1,
       {}},
  };
  for (const TTimesCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDataFactory data{0};
    TInterfacePrinter& printer = data.InterfacePrinter;
    printer.PrintSingle = !c.Series;
    printer.PrintSeries = c.Series;
    printer.TimeSingleLOC = c.Single;
    printer.TimeStartLOC = c.Start;
    printer.TimeEndLOC = c.End;
    printer.Interval = c.Interval;
    TPrePressControl control;
    control.SetPrintTimes(data);
    // The count is taken before the walk, because RunTimes moves the control past its last time.
    // Count and walk must agree, as the progress maximum is checked against the number of times
    // further down.
    EXPECT_EQ(control.GetCountTimes(), static_cast<int64_t>(c.Times.size()));
    int newPages = 0;
    EXPECT_EQ(RunTimes(control, newPages), c.Times);
    // A new page lies between two times, so n times need n - 1. With no times the loop never asks,
    // and the sum stays 0 instead of -1.
    EXPECT_EQ(newPages, c.Times.empty() ? 0 : static_cast<int>(c.Times.size()) - 1);
  }
}

TEST(CTPrePressControl, WithoutATimeModeThereIsNoPrintTime) {
  TDataFactory data{0};
  TPrePressControl control;
  control.SetPrintTimes(data);
  EXPECT_FALSE(control.GetTimePrintValid());
  EXPECT_EQ(control.GetCountTimes(), 0);
}

TEST(CTPrePressControl, TheShownTimeBecomesThePrintDateAtThePrintTime) {
  shelltest::TShellRig rig;
  rig.Data.InterfaceTime.TimeZone = 1;  // CET, summer time in June
  rig.Data.InterfacePrinter.PrintSingle = true;
  rig.Data.InterfacePrinter.DateLOC = EncodeDate(2026, 6, 1);
  rig.Data.InterfacePrinter.TimeSingleLOC = PrintHm(14, 20);
  TPrePressControl control;
  control.SetPrintTimes(rig.Data);
  // Needs the print time set by SetPrintTimes just above. 14:20 local time less one hour for the
  // zone and one for summer time is 12:20 GMT; the tolerance of 1e-9 days is below a tenth of a
  // millisecond.
  control.SetStartTimeRouting(rig.Tools, rig.Data);
  EXPECT_DOUBLE_EQ(rig.Data.InterfaceTime.DateTimeLOC, EncodeDate(2026, 6, 1) + PrintHm(14, 20));
  EXPECT_NEAR(rig.Data.InterfaceTime.DateTimeGMT, EncodeDate(2026, 6, 1) + PrintHm(12, 20), 1e-9);
}

enum class TLegMode { BeatRun, SingleLeg, AllLegs };

// SingleLeg counts from 0, so "single leg 3" carries 2. Routed holds the legs still marked for
// routing after SetLegsRouting.
struct TLegCase {
  const char* Name;
  TLegMode Mode;
  bool Routing;
  int32_t SingleLeg;
  std::set<int32_t> Routed;
  // Per sheet: its leg and the legs drawn on it.
  std::vector<std::pair<int32_t, std::set<int32_t>>> Sheets;
};

TEST(CTPrePressControl, LegModesRouteAndDrawTheirLegsSheetBySheet) {
  // Without routing, leg 0 alone stays marked for routing and the sheets show no leg, yet their
  // number still follows the leg mode. Index 7 lies beyond the five legs: no leg is marked, and
  // the sheets run from leg 0 to leg 4 as for all legs.
  const TLegCase cases[] = {
      {"single leg 3", TLegMode::SingleLeg, true, 2, {2}, {{2, {2}}}},
      {"all legs",
       TLegMode::AllLegs,
       true,
       0,
       {0, 1, 2, 3, 4},
       {{0, {0}}, {1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}}},
      {"beat and run", TLegMode::BeatRun, true, 0, {0, 1}, {{0, {0, 1}}}},
      {"single leg, no routing", TLegMode::SingleLeg, false, 3, {0}, {{3, {}}}},
      {"all legs, no routing",
       TLegMode::AllLegs,
       false,
       0,
       {0},
       {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}}},
      {"beat and run, no routing", TLegMode::BeatRun, false, 0, {0}, {{0, {}}}},
      {"single leg beyond the course",
       TLegMode::SingleLeg,
       true,
       7,
       {},
       {{0, {0}}, {1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}}},
  };
  for (const TLegCase& c : cases) {
    SCOPED_TRACE(c.Name);
    shelltest::TShellRig rig;
    exchangetest::TPrintStepsSpy steps;
    TInterfacePrinter& printer = rig.Data.InterfacePrinter;
    printer.PrintBeatRun = c.Mode == TLegMode::BeatRun;
    printer.PrintSingleLeg = c.Mode == TLegMode::SingleLeg;
    printer.PrintAllLegs = c.Mode == TLegMode::AllLegs;
    printer.PrintRouting = c.Routing;
    printer.IndexSingleLeg = c.SingleLeg;
    TCourseListLegs& legs = rig.Data.InterfaceCourse.CourseListLegs;
    // Every leg starts with both flags on, so a flag found off afterwards was cleared by the
    // control, and one it forgot to clear would show up in the sets.
    TCourseLeg marked;
    marked.Routing = true;
    marked.DrawLeg = true;
    legs.assign(5, marked);
    TPrePressControl control;
    control.SetLegsRouting(rig.Data, rig.Routing);
    EXPECT_EQ(steps.Names, std::vector<std::string>{"ResetRouting"});
    std::set<int32_t> routed;
    for (size_t k = 0; k < legs.size(); ++k) {
      if (legs[k].Routing) routed.insert(static_cast<int32_t>(k));
    }
    EXPECT_EQ(routed, c.Routed);
    std::vector<std::pair<int32_t, std::set<int32_t>>> sheets;
    int newPages = 0;
    // Sets up the first sheet and so has to precede the loop. The body runs before GetLegEnd is
    // asked, so there is at least one sheet even when no leg is routed.
    control.GetLegSheets(rig.Data);
    do {
      control.SetLegsOnSheet(rig.Data);
      std::set<int32_t> drawn;
      for (size_t k = 0; k < legs.size(); ++k) {
        if (legs[k].DrawLeg) drawn.insert(static_cast<int32_t>(k));
      }
      // IndexLeg is read while this sheet is current; the calls of the loop move it on from sheet
      // to sheet.
      sheets.emplace_back(rig.Data.IndexLeg, drawn);
      newPages += control.GetNewPageOfLegs(rig.Data);
    } while (!control.GetLegEnd(rig.Data) && sheets.size() < 20);
    EXPECT_EQ(sheets, c.Sheets);
    EXPECT_EQ(newPages, static_cast<int>(c.Sheets.size()) - 1);
  }
}

TEST(CTPrePressControl, RoutedLegsPerPrintTimeFollowTheLegModeAndTheRoutingSwitch) {
  TDataFactory data{0};
  data.InterfaceCourse.CourseListLegs.resize(4);
  TInterfacePrinter& printer = data.InterfacePrinter;
  printer.PrintRouting = true;
  printer.PrintBeatRun = true;
  EXPECT_EQ(TPrePressControl::GetCountLegs(data), 2);
  // The previous mode is switched off before the next is set, so that one leg mode at a time
  // decides the count.
  printer.PrintBeatRun = false;
  printer.PrintSingleLeg = true;
  EXPECT_EQ(TPrePressControl::GetCountLegs(data), 1);
  printer.PrintSingleLeg = false;
  printer.PrintAllLegs = true;
  EXPECT_EQ(TPrePressControl::GetCountLegs(data), 4);
  // Print all legs is still on here: with routing off the count falls from 4 to 1.
  printer.PrintRouting = false;
  EXPECT_EQ(TPrePressControl::GetCountLegs(data), 1);
}

// A rig whose state holds a screen to be saved: a shown time, a shown leg and boat, display
// switches and a routed result of boat 3.
struct CTPrePressControlRun : testing::Test {
  // Members are constructed before this body runs, so it can use rig and bar although they are
  // declared below. The screen values differ from the printer's on purpose, such as boat 0 against
  // boat 2 and 1 June against 2 June, so that a switch or a restore that did not happen is
  // noticed.
  CTPrePressControlRun() {
    rig.Data.InterfaceCourse.CourseListLegs.resize(4);
    rig.Data.InterfaceTime.DateTimeLOC = EncodeDate(2026, 6, 1) + PrintHm(9, 41);
    rig.Data.InterfaceTime.DateTimeGMT = EncodeDate(2026, 6, 1) + PrintHm(7, 41);
    rig.Data.InterfaceRouting.IndexBoat = 0;
    rig.Data.InterfaceRouting.DrawAllLegs[2] = true;
    rig.Data.InterfaceRouting.RoutingLegs = 1;
    rig.Data.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(2, 1);
    // The reference is valid only because AddRoutingLegs has just created this leg; for a leg that
    // does not exist GetRoutingLeg returns nullptr.
    TRoutingLeg& leg = *rig.Data.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(2, 0);
    leg.Valid = true;
    leg.TimeBestCourse = 0.75f;
    TInterfacePrinter& printer = rig.Data.InterfacePrinter;
    printer.PrintSeries = true;
    printer.DateLOC = EncodeDate(2026, 6, 2);
    printer.TimeStartLOC = PrintHm(10, 0);
    printer.TimeEndLOC = PrintHm(11, 0);
    printer.Interval = 1;
    printer.PrintAllLegs = true;
    printer.PrintRouting = true;
    printer.PrintMarks = false;
    printer.IndexBoat = 2;
    bar.SetMax(1);
  }

  shelltest::TShellRig rig;
  exchangetest::TPrintStepsSpy steps;
  TProgressBar bar;
  TPrePressControl control;
};

TEST_F(CTPrePressControlRun, PreparingPutsTheStateIntoPrintModeAndSetsTheProgressMaximum) {
  control.SetPeparePrinting(&bar, rig.Tools, rig.Data, rig.Packages);
  EXPECT_TRUE(FileExists(rig.Tools.FileTools->GetRootPath() + "Printer.ini"));
  EXPECT_TRUE(control.ScreenSaved());
  EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDevicePrinter);
  EXPECT_EQ(rig.Data.InterfaceRouting.IndexBoat, 2);
  EXPECT_FALSE(rig.Data.InterfaceRouting.DrawAllLegs[2]);
  EXPECT_FALSE(rig.Data.InterfaceMap.MapDrawBuoys);
  EXPECT_EQ(HhNn(control.TimePrint), "10:00");
  EXPECT_EQ(control.TimeInterval, 30);
  // Three times (10:00, 10:30, 11:00), each with 40 steps for each of the 4 routed legs and 4
  // more.
  EXPECT_EQ(bar.Max(), 3 * (4 * 40 + 4));  // 492
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_TRUE(steps.Names.empty());
}

TEST_F(CTPrePressControlRun, BeatAndRunLaysTheCourseOutForTheSheet) {
  rig.Data.InterfacePrinter.PrintAllLegs = false;
  rig.Data.InterfacePrinter.PrintBeatRun = true;
  control.SetPeparePrinting(&bar, rig.Tools, rig.Data, rig.Packages);
  EXPECT_EQ(steps.Names, (std::vector<std::string>{"SetPreViewCourseMarksBeatRun",
                                                   "GetCourseBySettings", "GetCourseTracks"}));
  // Unlike printing all legs, which turns this switch off, beat and run has it on.
  EXPECT_TRUE(rig.Data.InterfaceRouting.DrawAllLegs[2]);
  // Two routed legs instead of four: 3 * 84 = 252.
  EXPECT_EQ(bar.Max(), 3 * (2 * 40 + 4));
}

TEST_F(CTPrePressControlRun, LeavingReadsTheScreenBackFromPrinterIniAndRoutesTheScreen) {
  control.SetPeparePrinting(&bar, rig.Tools, rig.Data, rig.Packages);
  // What a print run changes.
  rig.Data.InterfaceTime.DateTimeLOC = EncodeDate(2026, 6, 2) + PrintHm(11, 0);
  // Four legs replace the single one of the saved screen, so the restore has to drop the extra
  // ones as well as bring back the values of the first.
  rig.Data.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(2, 4);
  rig.Data.InterfaceRouting.RoutingLegs = 0;
  control.SetLeavePrinting(&bar, rig.Tools, rig.Packages, rig.Data, rig.Routing);
  EXPECT_FALSE(control.ScreenSaved());
  EXPECT_EQ(rig.Data.InterfaceMap.Device, TInterfaceMap::kDeviceScreen);
  EXPECT_TRUE(rig.Data.InterfaceMap.MapDrawBuoys);
  // The tolerance of 1e-6 days is a little under a tenth of a second.
  EXPECT_NEAR(rig.Data.InterfaceTime.DateTimeLOC, EncodeDate(2026, 6, 1) + PrintHm(9, 41), 1e-6);
  EXPECT_EQ(rig.Data.InterfaceRouting.IndexBoat, 0);
  EXPECT_TRUE(rig.Data.InterfaceRouting.DrawAllLegs[2]);
  EXPECT_EQ(rig.Data.InterfaceRouting.RoutingLegs, 1);
  const TRoutingLeg* leg = rig.Data.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(2, 0);
  ASSERT_NE(leg, nullptr);
  EXPECT_TRUE(leg->Valid);
  EXPECT_FLOAT_EQ(leg->TimeBestCourse, 0.75f);
  // The saved screen had one leg for this boat, so the second one added during the run must be
  // gone.
  EXPECT_EQ(rig.Data.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(2, 1), nullptr);
  // Preparing with all legs records no step, so this whole list comes from SetLeavePrinting. The
  // comparison fixes the order too: the course is loaded before its tracks are made, and the
  // routing thread starts last.
  EXPECT_EQ(steps.Names,
            (std::vector<std::string>{"InitScreenSize", "GetTidesBar", "GetDeviceProjection",
                                      "LoadTidesFromFile", "IntpAllCubes", "LoadSettingsCourse",
                                      "GetCourseBySettings", "SetRoutingAll", "SetDrawLeg",
                                      "GetCourseTracks", "SyncAllOnDisplay", "RunRoutingThread"}));
  // The maximum of 492 set for the run is back to 1.
  EXPECT_EQ(bar.Max(), 1);
}

}  // namespace
