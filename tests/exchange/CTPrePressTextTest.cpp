// The text of a printed routing sheet: a race day's sheet as a golden list of lines, and the
// variants of the row groups (sources, polars, legs, results missing).
#include "exchange/CTPrePressText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsListView.h"
#include "data/CTToolFactory.h"
#include "exchange/CTRoutingResults.h"
#include "platform/fmx/ListView.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "routing/CTPackagePolars.h"
#include "tests/data/CTCubeTestFixtures.h"

namespace {

// (row, column, font, colour, text); a logo line shows its resource name as text.
using TSheetLine = std::tuple<int32_t, int32_t, int32_t, int32_t, std::string>;
using TSheet = std::vector<TSheetLine>;

constexpr long double kSheetRad = RadPerDeg<long double>;
constexpr int32_t kSheetBoat = 1;

TSheet SheetOf(const TListPrintLine& list) {
  TSheet sheet;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TPrintLine& line = list.Items(i);
    sheet.emplace_back(line.Row, line.Col, line.TextFont, line.TextColor,
                       line.Typ == TPrintLine::kLogo ? "logo " + line.Bitmap : line.Text);
  }
  return sheet;
}

std::string SheetOneDecimal(float value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, unit);
  return text;
}

// A beat of boat 2 on leg 1 of a three-leg course, routed with true wind and a tidal-model
// current, tide tables loaded: the sheet of a typical race day.
class CTPrePressTextSheet : public testing::Test {
 protected:
  void SetUp() override {
    Data.InterfaceMap.MapFileName = "/data/Maps/Havnholm.map";
    TInterfaceRouting& routing = Data.InterfaceRouting;
    routing.IndexBoat = kSheetBoat;
    routing.IndexWind[kSheetBoat] = 1;
    routing.IndexCurrent[kSheetBoat] = 1;
    routing.ModelCurrentFileName[kSheetBoat] = "Havnholm.tcm";
    routing.ModelCurrentTimeShift[kSheetBoat] = 7;
    routing.ModelCurrentSpeedChange[kSheetBoat] = 12;
    TPolars& polar = routing.ListPolarsORC.Items(kSheetBoat);
    polar.Clear();
    polar.IsActive = true;
    polar.AName = "J70";
    for (size_t c = 1; c < polar.BeatAngle.size(); ++c) {
      polar.BeatAngle[c] = 42.0f;
      polar.GybeAngle[c] = 150.0f;
      polar.TackTime[c] = 6.0f;
      for (auto& row : polar.Velocity) row[c] = 6.0f + 0.1f * static_cast<float>(c);
    }
    routing.ListBoatRoutingLeg.AddRoutingLegs(kSheetBoat, 3);
    TRoutingLeg& leg = Leg(0);
    leg.Valid = true;
    leg.TypeOfCourse = LegCode(TLegKind::Beat);
    leg.StartTimeLOC = EncodeDate(2026, 6, 1) + EncodeTime(10, 15, 30, 0);
    leg.WindCenter = {12.0L, 225.0L * kSheetRad};
    leg.CurrentCenter = {1.24L, 90.0L * kSheetRad};
    leg.CurrentWindShiftCenter = -2.4f;
    leg.TimeBestCourse = 1.5f;
    leg.TimeLayLineLeft = -1.0f;
    leg.TimeLayLineRight = 0.1f;
    leg.FinalTackCourse = 312.4f;
    Data.InterfacePrinter.PrintRouting = true;
    Data.InterfacePrinter.PrintSingleLeg = true;
    Data.InterfacePrinter.PrintMarks = true;
    Data.InterfaceCourse.CourseListLegs.resize(3);
    Data.InterfaceCourse.CourseListLegs[0].TrackDistance = 1234.4f;
    Data.InterfaceCourse.CourseListLegs[0].TrackAngle = 45.3f;
    Data.InterfaceCourse.CourseIndexBias = 13;
    Data.InterfaceTides.TidesLoaded = true;
    Data.InterfaceTides.TidesNextHW = EncodeDate(2026, 6, 1) + EncodeTime(11, 35, 30, 0);
    Data.InterfaceTides.TidesTimeToHWText = "HW -1:20";
    Data.InterfaceTides.TidesList = {
        {"31.05.2026", {"L 03:10 0.4 m"}, {}},
        {"01.06.2026", {"L 04:02 0.5 m", "H 10:14 2.1 m", "L 16:30 0.4 m", "H 22:41 2.0 m"}, {}}};
  }

  TRoutingLeg& Leg(int32_t index) {
    return *Data.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(kSheetBoat, index);
  }
  TSheet Compose(const TSheetNotes& notes = {}) {
    Text.Reset();
    Text.PressSheet(Tools, Data, notes);
    return SheetOf(*Text.ListPrintLine);
  }
  const TPolars& Polar() const { return Data.InterfaceRouting.ListPolarsORC.Items(kSheetBoat); }

  TVirtualClock Clock{EncodeDate(2026, 3, 9)};
  TScopedClock InstalledClock{Clock};
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TPrePressText Text;
};

TEST_F(CTPrePressTextSheet, ARaceDaySheetGivesItsRowsColumnsFontsColoursAndTexts) {
  const TPolar wind = Leg(0).WindCenter;
  const std::string beat = SheetOneDecimal(TPackagePolars::GetBeatSpeed(wind, Polar()), "kts");
  const std::string tack =
      std::to_string(std::lround(TPackagePolars::GetBeatAngle(wind, Polar()))) + " deg";
  const std::string tackTime =
      std::to_string(std::lround(TPackagePolars::GetTackTime(wind, Polar()) * 3600)) + " sec";
  const TSheet expected = {{0, 0, 0, 0, "logo Logo"},
                           {40, 20, 2, 1, "Gybeline - Havnholm"},
                           {120, 42, 1, 0, "Routing sheet printed by Gybeline \xC2\xA9 2026"},
                           {200, 42, 3, 0, "Polars"},
                           {200, 402, 3, 0, "J70"},
                           {280, 42, 3, 0, "Start Time"},
                           {280, 402, 3, 0, "01.06.2026"},
                           {280, 652, 3, 2, "10:15:30"},
                           {280, 1142, 3, 0, "Time HW -1:20"},
                           {360, 42, 3, 0, "True Wind (C)"},
                           {360, 402, 3, 0, "12.0 kts"},
                           {360, 652, 3, 0, "225 deg"},
                           {360, 1142, 3, 0, ""},
                           {410, 42, 0, 0, "Beat speed"},
                           {410, 402, 0, 0, beat + " P"},
                           {410, 652, 0, 0, beat + " S"},
                           {460, 42, 0, 0, "Tack angle"},
                           {460, 402, 0, 0, tack + " P"},
                           {460, 652, 0, 0, tack + " S"},
                           {510, 42, 0, 0, "Tack time losses"},
                           {510, 402, 0, 0, tackTime + " P"},
                           {510, 652, 0, 0, tackTime + " S"},
                           {510, 1142, 0, 0, "Topmark approach"},
                           {510, 1502, 0, 0, "312 deg"},
                           {590, 42, 3, 0, "Currents Model (C)"},
                           {590, 402, 3, 0, "1.2 kts"},
                           {590, 652, 3, 0, "90 deg"},
                           {590, 1142, 3, 0, "Havnholm.tcm"},
                           {640, 42, 0, 0, "Currents wind shift"},
                           {640, 402, 0, 0, "-2 deg"},
                           {720, 42, 3, 0, "Leg 1"},
                           {720, 402, 0, 0, "1234 m"},
                           {720, 652, 0, 0, "45 deg"},
                           {720, 1142, 0, 0, "Bias startline"},
                           {720, 1502, 0, 0, "+3 deg"},
                           {800, 42, 3, 0, "Best Beat"},
                           {800, 402, 3, 2, "01:30:00 h:m:s"},
                           {850, 42, 0, 0, "Losses left side"},
                           {850, 402, 0, 0, "Layline ashore"},
                           {890, 42, 0, 0, "Losses right side"},
                           {890, 402, 0, 0, "00:06:00 h:m:s"},
                           {970, 42, 3, 0, "Model field calibration"},
                           {970, 1142, 3, 0, "Tides Havnholm"},
                           {1020, 42, 0, 0, "Time shift"},
                           {1020, 402, 0, 0, "+10 min"},
                           {1020, 1142, 0, 0, "L 04:02 0.5 m"},
                           {1060, 42, 0, 0, "Speed change"},
                           {1060, 402, 0, 0, "+10 %"},
                           {1060, 1142, 0, 0, "H 10:14 2.1 m"},
                           {1100, 1142, 0, 0, "L 16:30 0.4 m"},
                           {1140, 1142, 0, 0, "H 22:41 2.0 m"}};
  EXPECT_EQ(Compose(), expected);
  EXPECT_EQ(Text.ListPrintLine->Row, 1140);
}

// A leg between two marks at one place is printed with its length of 0 and no direction.
TEST_F(CTPrePressTextSheet, ALegOfNoLengthIsPrintedWithoutADirection) {
  Data.InterfaceCourse.CourseListLegs[0].TrackDistance = 0.0f;
  Data.InterfaceCourse.CourseListLegs[0].TrackAngle = 90.0f;
  const TSheet sheet = Compose();
  EXPECT_NE(std::find(sheet.begin(), sheet.end(), TSheetLine{720, 402, 0, 0, "0 m"}), sheet.end());
  EXPECT_NE(std::find(sheet.begin(), sheet.end(), TSheetLine{720, 652, 0, 0, "not computed"}),
            sheet.end());
}

// The lines of the sheet at row, in order.
TSheet SheetLinesAt(const TSheet& sheet, int32_t row) {
  TSheet lines;
  for (const TSheetLine& line : sheet) {
    if (std::get<0>(line) == row) lines.push_back(line);
  }
  return lines;
}

// The texts of the sheet in order.
std::vector<std::string> SheetTexts(const TSheet& sheet) {
  std::vector<std::string> texts;
  for (const TSheetLine& line : sheet) texts.push_back(std::get<4>(line));
  return texts;
}

// The row of the sheet's first line of text; -1 for none.
int32_t SheetRowOf(const TSheet& sheet, const std::string& text) {
  for (const TSheetLine& line : sheet) {
    if (std::get<4>(line) == text) return std::get<0>(line);
  }
  return -1;
}

bool SheetHasText(const TSheet& sheet, const std::string& text) {
  for (const TSheetLine& line : sheet) {
    if (std::get<4>(line) == text) return true;
  }
  return false;
}

TEST_F(CTPrePressTextSheet, WithoutWindSourceTheWindRowIsEmptyButKeepsItsStep) {
  Data.InterfaceRouting.IndexWind[kSheetBoat] = 0;
  const TSheet sheet = Compose();
  EXPECT_EQ(SheetLinesAt(sheet, 360), (TSheet{{360, 42, 3, 0, ""}, {360, 1142, 3, 0, ""}}));
  EXPECT_EQ(std::get<0>(SheetLinesAt(sheet, 410).front()), 410);
}

TEST_F(CTPrePressTextSheet, WindSourcesNameTheirFiles) {
  TInterfaceRouting& routing = Data.InterfaceRouting;
  routing.GRIBWindFileName[kSheetBoat] = "Sea breeze.grb";
  routing.PatternWindTemporalName[kSheetBoat] = "Veering";
  const std::vector<std::pair<int32_t, TSheet>> cases = {
      {2, {{360, 42, 3, 0, "Wind GRIB (C)"}, {360, 1142, 3, 0, "Sea breeze.grb"}}},
      {3, {{360, 42, 3, 0, "Wind Simulator (C)"}, {360, 1142, 3, 0, ""}}},
      {4, {{360, 42, 3, 0, "Wind Pattern (C)"}, {360, 1142, 3, 0, "Veering"}}},
      {7, {{360, 42, 3, 0, ""}, {360, 1142, 3, 0, ""}}}};
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    routing.IndexWind[kSheetBoat] = source;
    TSheet row = SheetLinesAt(Compose(), 360);
    row.erase(std::remove_if(row.begin(), row.end(),
                             [](const TSheetLine& l) {
                               return std::get<1>(l) == 402 || std::get<1>(l) == 652;
                             }),
              row.end());
    EXPECT_EQ(row, expected);
  }
}

TEST_F(CTPrePressTextSheet, PolarRowsShowOneValueWithoutActivePolarAndTwoWithTwoHIRPolars) {
  TInterfaceRouting& routing = Data.InterfaceRouting;
  routing.ListPolarsORC.Items(kSheetBoat).IsActive = false;
  TSheet sheet = Compose();
  EXPECT_EQ(SheetLinesAt(sheet, 410),
            (TSheet{{410, 42, 0, 0, "Beat speed"}, {410, 402, 0, 0, "0.0 kts"}}));
  EXPECT_EQ(SheetLinesAt(sheet, 200), (TSheet{{200, 42, 3, 0, "Polars"}, {200, 402, 3, 0, ""}}));

  routing.ListPolarsHIRP.Items(kSheetBoat) = routing.ListPolarsORC.Items(kSheetBoat);
  routing.ListPolarsHIRS.Items(kSheetBoat) = routing.ListPolarsORC.Items(kSheetBoat);
  routing.ListPolarsHIRP.Items(kSheetBoat).IsActive = true;
  routing.ListPolarsHIRP.Items(kSheetBoat).AName = "Port";
  routing.ListPolarsHIRS.Items(kSheetBoat).IsActive = true;
  routing.ListPolarsHIRS.Items(kSheetBoat).Velocity[0][1] = 0;
  sheet = Compose();
  EXPECT_EQ(std::get<4>(SheetLinesAt(sheet, 200)[1]), "Port");
  EXPECT_EQ(SheetLinesAt(sheet, 410).size(), 3u);
}

TEST_F(CTPrePressTextSheet, TheStartLineBiasIsOnlyOnTheFirstLegWithTheLineShown) {
  EXPECT_TRUE(SheetHasText(Compose(), "Bias startline"));
  Data.InterfaceCourse.CourseHideStartLine = true;
  EXPECT_FALSE(SheetHasText(Compose(), "Bias startline"));
  Data.InterfaceCourse.CourseHideStartLine = false;
  Data.IndexLeg = 1;
  Leg(1) = Leg(0);
  const TSheet sheet = Compose();
  EXPECT_FALSE(SheetHasText(sheet, "Bias startline"));
  EXPECT_TRUE(SheetHasText(sheet, "Leg 2"));
  Data.IndexLeg = 0;
  Data.InterfaceCourse.CourseIndexBias = 7;
  EXPECT_TRUE(SheetHasText(Compose(), "-3 deg"));
  Data.InterfaceCourse.CourseIndexBias = 10;
  EXPECT_EQ(std::get<4>(SheetLinesAt(Compose(), 720).back()), "0 deg");
}

// A reach has no laylines and no final tack: neither losses row nor the topmark approach is
// printed (they were, each "not computed"), and the calibration group follows the best reach.
TEST_F(CTPrePressTextSheet, AReachShowsItsSpeedAndBestReachAndNoLosses) {
  Leg(0).TypeOfCourse = LegCode(TLegKind::Reach);
  Leg(0).MeanBoatSpeedOnWater = 7.24f;
  Leg(0).TimeBestCourse = 1.0f + 7.0f / 60 + 45.9f / 3600;
  const TSheet sheet = Compose();
  EXPECT_EQ(SheetLinesAt(sheet, 410),
            (TSheet{{410, 42, 0, 0, "Reach speed"}, {410, 402, 0, 0, "7.2 kts"}}));
  EXPECT_EQ(SheetLinesAt(sheet, 700),
            (TSheet{{700, 42, 3, 0, "Best Reach"}, {700, 402, 3, 2, "01:07:45 h:m:s"}}));
  for (const char* label : {"Losses left side", "Losses right side", "Topmark approach"})
    EXPECT_FALSE(SheetHasText(sheet, label)) << label;
  const TSheet calibration = SheetLinesAt(sheet, 780);
  ASSERT_FALSE(calibration.empty());
  EXPECT_EQ(std::get<4>(calibration.front()), "Model field calibration");
}

// A run has its laylines but no final tack to a mark: its losses print, its topmark approach
// does not (it printed "not computed").
TEST_F(CTPrePressTextSheet, ARunShowsRunSpeedAndGybeAngleAndItsLosses) {
  Leg(0).TypeOfCourse = LegCode(TLegKind::Run);
  Leg(0).CurrentWindShiftCenter = 3.4f;
  const TSheet sheet = Compose();
  EXPECT_EQ(std::get<4>(SheetLinesAt(sheet, 410).front()), "Run speed");
  EXPECT_EQ(std::get<4>(SheetLinesAt(sheet, 460).front()), "Gybe angle");
  EXPECT_FALSE(SheetHasText(sheet, "Topmark approach"));
  EXPECT_TRUE(SheetHasText(sheet, "Best Run"));
  EXPECT_TRUE(SheetHasText(sheet, "+3 deg"));
  EXPECT_TRUE(SheetHasText(sheet, "Losses left side"));
  EXPECT_TRUE(SheetHasText(sheet, "Losses right side"));
}

TEST_F(CTPrePressTextSheet, TidesOfOneDayOnlyGiveNoTideNameAndNoTideLines) {
  Data.InterfaceTides.TidesList.resize(1);
  const TSheet sheet = Compose();
  EXPECT_EQ(SheetLinesAt(sheet, 970),
            (TSheet{{970, 42, 3, 0, "Model field calibration"}, {970, 1142, 3, 0, ""}}));
  EXPECT_EQ(SheetLinesAt(sheet, 1140), (TSheet{{1140, 1142, 0, 0, ""}}));
  EXPECT_FALSE(SheetHasText(sheet, "L 03:10 0.4 m"));
}

// Beside the start, the time to high water when the tide table gives one, or why the table gives
// no tides, as the chart's title says: the refusal stands on its own, as it does in the title
// (it was printed as "Time Bay_2021.tid cut after 15.03."). Without tables, or with a start whose
// nearest high water the table does not reach, no "Time" label at all.
TEST_F(CTPrePressTextSheet, TheTimeToHighWaterPrintsOnlyWhereItIsKnown) {
  struct TCase {
    const char* Name;
    bool Loaded;
    bool HighWaterNear;  // a cut table's days may give one
    const char* TimeToHW;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"a high water near", true, true, "HW -1:20", {"Time HW -1:20"}},
      {"a table cut short",
       false,
       true,
       "Bay_2021.tid cut after 15.03.",
       {"Bay_2021.tid cut after 15.03."}},
      {"a table ending inside a slot",
       false,
       false,
       "Bay_2021.tid cut: 15.03. incomplete (2 stray bytes after the last whole slot)",
       {"Bay_2021.tid cut: 15.03. incomplete (2 stray bytes after the last whole slot)"}},
      {"a table missing", false, false, "Bay_2021.tid is missing", {"Bay_2021.tid is missing"}},
      {"no high water within reach", true, false, "", {}},
      // Bytes after a whole table, named where no high water is near: no "Time" caption either.
      {"stray bytes after a whole table",
       true,
       false,
       "Bay_2021.tid: 4 stray bytes after the last whole slot",
       {"Bay_2021.tid: 4 stray bytes after the last whole slot"}},
      {"no tide table", false, false, "", {}},
      {"a table refused",
       false,
       false,
       "Bay_2024.tid is damaged: its year \"abc\" is no year",
       {"Bay_2024.tid is damaged: its year \"abc\" is no year"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Data.InterfaceTides.TidesLoaded = c.Loaded;
    Data.InterfaceTides.TidesNextHW = c.HighWaterNear ? EncodeDate(2021, 3, 15) : 0.0;
    Data.InterfaceTides.TidesTimeToHWText = c.TimeToHW;
    std::vector<std::string> right;
    for (const TSheetLine& line : SheetLinesAt(Compose(), 280)) {
      if (std::get<1>(line) == 1142) right.push_back(std::get<4>(line));
    }
    EXPECT_EQ(right, c.Expected);
  }
}

// The tide name and the four tide lines (column 1142) from row 970 on.
std::vector<std::string> SheetTides(const TSheet& sheet) {
  std::vector<std::string> tides;
  for (const int32_t row : {970, 1020, 1060, 1100, 1140}) {
    for (const TSheetLine& line : SheetLinesAt(sheet, row)) {
      if (std::get<1>(line) == 1142) tides.push_back(std::get<4>(line));
    }
  }
  return tides;
}

// The tides printed are those of the day the sheet starts on, found in the tide list by its
// day in the list's time base, not the list's second day: the list begins the day before the
// shown day in GMT, so near local midnight, on a table's first day and for a leg that starts
// after midnight its second day is another day.
TEST_F(CTPrePressTextSheet, TheTidesPrintedAreThoseOfTheDayTheSheetStartsOn) {
  const TDateTime june1 = EncodeDate(2026, 6, 1);
  const auto dayText = [](TDateTime day) { return FormatDateTime("dd.mm.yyyy", day); };
  // A day's four lines name their day, so a line of another day shows which one it is.
  const auto lines = [](const std::string& date) {
    return TListString{"L " + date, "H " + date, "L2 " + date, "H2 " + date};
  };
  struct TCase {
    const char* Name;
    TDateTime FirstListDay;
    int32_t ListDays;
    int32_t TimeBase;
    int32_t SheetLeg;
    TDateTime StartLOC;
    TDateTime StartGMT;
    const char* PrintedDay;  // empty: no tides printed
  };
  constexpr int32_t kLocal = TInterfaceTides::TimeBaseLocal;
  constexpr int32_t kGMT = TInterfaceTides::TimeBaseGMT;
  const TDateTime morning = EncodeTime(10, 15, 0, 0);
  const TDateTime morningGMT = EncodeTime(8, 15, 0, 0);
  const TCase cases[] = {
      {"a race day's morning", june1 - 1, 3, kLocal, 0, june1 + morning, june1 + morningGMT,
       "01.06.2026"},
      {"ten past midnight in summer time, the day before in GMT", june1 - 1, 3, kLocal, 0,
       june1 + 1 + EncodeTime(0, 10, 0, 0), june1 + EncodeTime(22, 10, 0, 0), "02.06.2026"},
      {"the first day of the first table", june1, 2, kLocal, 0, june1 + morning, june1 + morningGMT,
       "01.06.2026"},
      {"the second leg, started after midnight", june1 - 1, 3, kLocal, 1,
       june1 + 1 + EncodeTime(0, 20, 0, 0), june1 + EncodeTime(22, 20, 0, 0), "02.06.2026"},
      {"tides listed in GMT", june1 - 1, 3, kGMT, 0, june1 + 1 + EncodeTime(0, 10, 0, 0),
       june1 + EncodeTime(22, 10, 0, 0), "01.06.2026"},
      {"a day the list does not give", june1 - 2, 2, kLocal, 0, june1 + morning, june1 + morningGMT,
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TInterfaceTides& tides = Data.InterfaceTides;
    tides.TidesList.clear();
    for (int32_t i = 0; i < c.ListDays; ++i) {
      const std::string date = dayText(c.FirstListDay + i);
      tides.TidesList.push_back({date, lines(date), {}});
    }
    tides.TidesTimeBase = c.TimeBase;
    Data.IndexLeg = c.SheetLeg;
    Leg(c.SheetLeg) = Leg(0);
    Leg(c.SheetLeg).StartTimeLOC = c.StartLOC;
    Leg(c.SheetLeg).StartTimeGMT = c.StartGMT;
    const std::string printed = c.PrintedDay;
    std::vector<std::string> expected(5);
    if (!printed.empty()) {
      expected = {"Tides Havnholm"};
      for (const std::string& line : lines(printed)) expected.push_back(line);
    }
    EXPECT_EQ(SheetTides(Compose()), expected);
  }
}

TEST_F(CTPrePressTextSheet, GRIBCurrentIsCalibratedByItsOwnSettingsAndOtherSourcesAreNot) {
  TInterfaceRouting& routing = Data.InterfaceRouting;
  routing.IndexCurrent[kSheetBoat] = 2;
  routing.GRIBCurrentFileName[kSheetBoat] = "Tide.grb";
  routing.GRIBCurrentTimeShift[kSheetBoat] = 0;
  routing.GRIBCurrentSpeedChange[kSheetBoat] = 0;
  TSheet sheet = Compose();
  EXPECT_EQ(SheetLinesAt(sheet, 590)[3], (TSheetLine{590, 1142, 3, 0, "Tide.grb"}));
  EXPECT_EQ(SheetLinesAt(sheet, 1020)[1], (TSheetLine{1020, 402, 0, 0, "-60 min"}));
  EXPECT_EQ(SheetLinesAt(sheet, 1060)[1], (TSheetLine{1060, 402, 0, 0, "-50 %"}));
  EXPECT_EQ(std::get<4>(SheetLinesAt(sheet, 970)[0]), "GRIB field calibration");

  routing.IndexCurrent[kSheetBoat] = 5;
  routing.SynthCurrentFileName[kSheetBoat] = "Synth.scf";
  sheet = Compose();
  EXPECT_EQ(SheetLinesAt(sheet, 590)[0], (TSheetLine{590, 42, 3, 0, "Currents Synth (C)"}));
  EXPECT_EQ(SheetLinesAt(sheet, 1020)[0], (TSheetLine{1020, 42, 0, 0, ""}));
  EXPECT_EQ(SheetLinesAt(sheet, 1020)[1], (TSheetLine{1020, 402, 0, 0, ""}));
}

TEST_F(CTPrePressTextSheet, CurrentSourcesPrintTheirLabels) {
  // The sheet's table of current sources: the coach boats' code 3 prints as the simulator, the
  // tracks' code 4 and codes no source has print no label.
  const std::pair<int32_t, std::string> cases[] = {{1, "Currents Model (C)"},
                                                   {2, "Currents GRIB (C)"},
                                                   {3, "Currents Sim (C)"},
                                                   {4, ""},
                                                   {5, "Currents Synth (C)"},
                                                   {6, ""},
                                                   {-1, ""}};
  for (const auto& [source, label] : cases) {
    SCOPED_TRACE(source);
    Data.InterfaceRouting.IndexCurrent[kSheetBoat] = source;
    EXPECT_EQ(SheetLinesAt(Compose(), 590).at(0), (TSheetLine{590, 42, 3, 0, label}));
  }
}

// The current's row reads as the results panel's "Center" of the same leg: its speed in the
// settings' unit, its direction in their convention ("deg from" the opposite of the 90 deg it
// flows to) and reference (magnetic with the chart's deviation taken off).
struct TSheetCurrentCase {
  int32_t Unit, DefAngle, Magnetic;
  const char* Speed;
  const char* Direction;
};
constexpr float kSheetDeviation = 3.0f;
constexpr TSheetCurrentCase kSheetCurrentCases[] = {
    {SpeedUnitKts, DirectionsTo, 0, "1.2 kts", "90 deg"},
    {SpeedUnitKts, DirectionsFrom, 0, "1.2 kts", "270 deg"},
    {SpeedUnitMPerMin, DirectionsTo, 0, "38.3 m/min", "90 deg"},
    {SpeedUnitMPerMin, DirectionsFrom, 0, "38.3 m/min", "270 deg"},
    {SpeedUnitMPerSec, DirectionsTo, 0, "0.64 m/sec", "90 deg"},
    {SpeedUnitMPerSec, DirectionsFrom, 0, "0.64 m/sec", "270 deg"},
    {SpeedUnitMPerSec, DirectionsFrom, 1, "0.64 m/sec", "267 deg"},
    {SpeedUnitKts, DirectionsTo, 1, "1.2 kts", "87 deg"}};

TEST_F(CTPrePressTextSheet, TheCurrentReadsInTheSettingsUnitAndConventionAsThePanelGivesIt) {
  constexpr int32_t kPanelCurrentCenter = 25;
  Data.IndexBoat = kSheetBoat;
  Data.InterfaceMap.MapDeviation = kSheetDeviation;
  Tools.FormTools->UnlockUI();
  for (const TSheetCurrentCase& c : kSheetCurrentCases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.Unit << " convention " << c.DefAngle
                                    << " magnetic " << c.Magnetic);
    TInterfaceSystem& system = Data.InterfaceSystem;
    system.IndexUnit = c.Unit;
    system.IndexDefAngle = c.DefAngle;
    system.IndexMagnetic = c.Magnetic;
    const TSheet row = SheetLinesAt(Compose(), 590);
    ASSERT_GE(row.size(), 3u);
    EXPECT_EQ(row[1], (TSheetLine{590, 402, 3, 0, c.Speed}));
    EXPECT_EQ(row[2], (TSheetLine{590, 652, 3, 0, c.Direction}));
    TListView panel;
    ClrListViewResultsThreadSafe(*Tools.FormTools, &panel);
    SetListViewResultsThreadSafe(*Tools.FormTools, &panel, Data);
    EXPECT_EQ(panel.Items(kPanelCurrentCenter).Detail, std::string(c.Speed) + "   " + c.Direction);
  }
}

TEST_F(CTPrePressTextSheet, WithoutAResultTheShownTimeAndTrueWindStandInAndNoResultsPrint) {
  Data.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(kSheetBoat, 0);
  Data.InterfaceTime.DateTimeLOC = EncodeDate(2026, 6, 2) + EncodeTime(9, 5, 0, 0);
  Data.InterfaceRouting.TrueWind[kSheetBoat] = {8.0L, 180.0L * kSheetRad};
  const TSheet sheet = Compose();
  EXPECT_EQ(SheetLinesAt(sheet, 280)[1], (TSheetLine{280, 402, 3, 0, "02.06.2026"}));
  EXPECT_EQ(SheetLinesAt(sheet, 280)[2], (TSheetLine{280, 652, 3, 2, "09:05:00"}));
  EXPECT_EQ(SheetLinesAt(sheet, 360)[1], (TSheetLine{360, 402, 3, 0, "8.0 kts"}));
  EXPECT_EQ(SheetLinesAt(sheet, 360)[2], (TSheetLine{360, 652, 3, 0, "180 deg"}));
  EXPECT_FALSE(SheetHasText(sheet, "Beat speed"));
  EXPECT_FALSE(SheetHasText(sheet, "Currents wind shift"));
  EXPECT_FALSE(SheetHasText(sheet, "Best Beat"));
  EXPECT_EQ(std::get<4>(SheetLinesAt(sheet, 440).front()), "Leg 1");
}

TEST_F(CTPrePressTextSheet, BeatAndRunPrintsBothLegsAndNotComputedForAMissingRun) {
  Data.InterfacePrinter.PrintSingleLeg = false;
  Data.InterfacePrinter.PrintBeatRun = true;
  Leg(1) = Leg(0);
  Leg(1).TypeOfCourse = LegCode(TLegKind::Run);
  Leg(1).TimeBestCourse = 0.75f;
  Leg(1).TimeLayLineLeft = 0.05f;
  TSheet sheet = Compose();
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 410)).front(), "Beat speed");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 460)).front(), "Run speed");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 510)).front(), "Tack angle");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 560)).front(), "Gybe angle");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 610)),
            (std::vector<std::string>{"Tack time losses", "6 sec P", "6 sec S", "Topmark approach",
                                      "312 deg"}));
  EXPECT_EQ(
      SheetTexts(SheetLinesAt(sheet, 900)),
      (std::vector<std::string>{"Best Beat", "01:30:00 h:m:s", "Best Run", "00:45:00 h:m:s"}));
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 950)),
            (std::vector<std::string>{"Losses left side", "Layline ashore", "Losses left side",
                                      "00:03:00 h:m:s"}));

  Leg(1).Valid = false;
  sheet = Compose();
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 900))[3], "not computed");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 950))[3], "not computed");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 460))[1], "not computed");
}

// The first leg a reach: the results window says "not computed" for its losses and its top
// approach, and so does the beat-and-run sheet, never a time of zero.
TEST_F(CTPrePressTextSheet, BeatAndRunSaysNotComputedWhereTheResultsWindowDoes) {
  Data.InterfacePrinter.PrintSingleLeg = false;
  Data.InterfacePrinter.PrintBeatRun = true;
  Leg(0).TypeOfCourse = LegCode(TLegKind::Reach);
  Leg(0).TimeLayLineLeft = 0.0f;
  Leg(1) = Leg(0);
  Leg(1).TypeOfCourse = LegCode(TLegKind::Run);
  Leg(1).TimeLayLineLeft = 0.05f;
  const TRoutingResults::TCells window = TRoutingResults::GetCells(
      0, Data.InterfaceRouting, Data.InterfaceSystem, Data.InterfaceMap, *Tools.StringTools);
  const std::string& left = window[TRoutingResults::RowLayLineLeft][kSheetBoat + 1];
  const std::string& right = window[TRoutingResults::RowLayLineRight][kSheetBoat + 1];
  ASSERT_EQ(left, "not computed");
  const TSheet sheet = Compose();
  EXPECT_EQ(
      SheetTexts(SheetLinesAt(sheet, 950)),
      (std::vector<std::string>{"Losses left side", left, "Losses left side", "00:03:00 h:m:s"}));
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 990))[1], right);
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 610)).back(), "not computed");  // topmark approach
}

// The value the sheet prints beside a label: on the label's row, in the label's value column.
std::string SheetValueBeside(const TSheet& sheet, const std::string& label) {
  for (const TSheetLine& line : sheet) {
    const std::string& text = std::get<4>(line);
    const bool best = label == "Best" && text.rfind("Best ", 0) == 0;
    if (text != label && !best) continue;
    const int32_t valueCol = std::get<1>(line) == 1142 ? 1502 : 402;
    for (const TSheetLine& value : SheetLinesAt(sheet, std::get<0>(line)))
      if (std::get<1>(value) == valueCol) return std::get<4>(value);
  }
  return "no row " + label;
}

// One rule for what a result holds: for every leg and every figure the results panel, the results
// window and the sheet show, all three say "not computed" or none does. A leg whose routing
// failed, one past the end of its wind, a reach and a leg that met no current among them. The
// sheet's start is the time it was printed for, computed or not: it has no sheet label here. A
// figure the leg's kind has not, the sheet leaves out where the panel and window say so.
TEST_F(CTPrePressTextSheet, PanelWindowAndSheetSayNotComputedForTheSameFigures) {
  struct TFigure {
    const char* Name;
    int32_t PanelRow, WindowRow;
    const char* SheetLabel;
  };
  const TFigure figures[] = {
      {"start", 9, 3, nullptr},
      {"best course", 10, TRoutingResults::RowBestCourse, "Best"},
      {"losses left", 11, TRoutingResults::RowLayLineLeft, "Losses left side"},
      {"losses right", 12, TRoutingResults::RowLayLineRight, "Losses right side"},
      {"top approach", 13, 7, "Topmark approach"},
      {"wind", 21, 12, "True Wind (C)"},
      {"current", 25, 15, "Currents Model (C)"}};
  struct TVariant {
    const char* Name;
    std::function<void(TRoutingLeg&)> Change;
    // The rows of figures the leg's kind has not: the sheet leaves them out.
    std::set<std::string> NotPrinted = {};
  };
  const TVariant variants[] = {
      {"a routed beat", [](TRoutingLeg&) {}},
      {"a routed run",
       [](TRoutingLeg& l) { l.TypeOfCourse = LegCode(TLegKind::Run); },
       {"Topmark approach"}},
      {"a routed reach",
       [](TRoutingLeg& l) { l.TypeOfCourse = LegCode(TLegKind::Reach); },
       {"Losses left side", "Losses right side", "Topmark approach"}},
      {"a beat whose routing failed", [](TRoutingLeg& l) { l.Valid = false; }},
      {"a leg past the end of its wind",
       [](TRoutingLeg& l) {
         TRoutingLeg unrouted;
         unrouted.TypeOfCourse = LegNotComputed;
         unrouted.StartTimeLOC = l.StartTimeLOC;
         l = unrouted;
       }},
      {"a beat that met no current", [](TRoutingLeg& l) { l.CurrentCenter = {}; }}};
  Data.IndexBoat = kSheetBoat;
  Tools.FormTools->UnlockUI();
  const TRoutingLeg routed = Leg(0);
  for (const TVariant& variant : variants) {
    Leg(0) = routed;
    variant.Change(Leg(0));
    TListView panel;
    ClrListViewResultsThreadSafe(*Tools.FormTools, &panel);
    SetListViewResultsThreadSafe(*Tools.FormTools, &panel, Data);
    const TRoutingResults::TCells window = TRoutingResults::GetCells(
        0, Data.InterfaceRouting, Data.InterfaceSystem, Data.InterfaceMap, *Tools.StringTools);
    const TSheet sheet = Compose();
    for (const TFigure& figure : figures) {
      SCOPED_TRACE(std::string(variant.Name) + ", " + figure.Name);
      const bool notComputed = window[figure.WindowRow][kSheetBoat + 1] == "not computed";
      EXPECT_EQ(panel.Items(figure.PanelRow).Detail == "not computed", notComputed);
      if (figure.SheetLabel == nullptr) continue;
      const std::string printed = SheetValueBeside(sheet, figure.SheetLabel);
      if (variant.NotPrinted.contains(figure.SheetLabel)) {
        EXPECT_EQ(printed, "no row " + std::string(figure.SheetLabel));
        continue;
      }
      EXPECT_EQ(printed == "not computed", notComputed);
    }
  }
}

// A leg the routing did not sail still prints the time it starts at, the time the sheet was printed
// for (in a time series past a forecast's end the sheets told apart only by it; they read "not
// computed" alike); its wind is not computed, never a zero wind.
TEST_F(CTPrePressTextSheet, ALegNotComputedPrintsItsStartAndNoWind) {
  struct TCase {
    const char* Name;
    std::function<void(TRoutingLeg&)> Change;
  };
  const TCase cases[] = {{"a leg whose routing failed",
                          [](TRoutingLeg& l) {
                            l.Valid = false;
                            l.WindCenter = {};
                          }},
                         {"a leg past the end of its wind", [](TRoutingLeg& l) {
                            TRoutingLeg unrouted;
                            unrouted.TypeOfCourse = LegNotComputed;
                            unrouted.StartTimeLOC = l.StartTimeLOC;
                            l = unrouted;
                          }}};
  Data.InterfaceRouting.IndexWind[kSheetBoat] = 2;
  Data.InterfaceTime.DateTimeLOC = EncodeDate(2026, 6, 2) + EncodeTime(9, 5, 0, 0);
  const TRoutingLeg routed = Leg(0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Leg(0) = routed;
    c.Change(Leg(0));
    const TSheet sheet = Compose();
    EXPECT_EQ(SheetLinesAt(sheet, 280)[1], (TSheetLine{280, 402, 3, 0, "01.06.2026"}));
    EXPECT_EQ(SheetLinesAt(sheet, 280)[2], (TSheetLine{280, 652, 3, 2, "10:15:30"}));
    EXPECT_EQ(SheetLinesAt(sheet, 360)[1], (TSheetLine{360, 402, 3, 0, "not computed"}));
    EXPECT_EQ(SheetLinesAt(sheet, 360)[2], (TSheetLine{360, 652, 3, 0, ""}));
    EXPECT_FALSE(SheetHasText(sheet, "0.0 kts"));
  }
}

// A leg after one the routing could not sail holds that leg's start as its own, which it is not:
// its start is not computed. After a leg sailed, or one not routed (a single leg further on), it
// is the leg's own.
TEST_F(CTPrePressTextSheet, ALegAfterOneNotSailedHasNoStart) {
  struct TCase {
    const char* Name;
    int32_t TypeBefore;
    bool ValidBefore;
    const char* Date;
    const char* Time;
  };
  const TCase cases[] = {
      {"after a leg past the end of its wind", LegNotComputed, false, "not computed", ""},
      {"after a leg sailed", 2, true, "01.06.2026", "10:15:30"},
      {"after a leg not routed", 0, false, "01.06.2026", "10:15:30"},
  };
  const TRoutingLeg second = Leg(0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Leg(0).TypeOfCourse = c.TypeBefore;
    Leg(0).Valid = c.ValidBefore;
    Leg(1) = second;
    Data.IndexLeg = 1;
    const TSheet sheet = Compose();
    EXPECT_EQ(SheetLinesAt(sheet, 280)[1], (TSheetLine{280, 402, 3, 0, c.Date}));
    EXPECT_EQ(SheetLinesAt(sheet, 280)[2], (TSheetLine{280, 652, 3, 2, c.Time}));
    // The time to high water is of a start: none where the start is not known.
    EXPECT_EQ(SheetHasText(sheet, "Time HW -1:20"), std::string(c.Time) != "");
  }
}

TEST_F(CTPrePressTextSheet, WithoutRoutingOnlyHeaderStartWindCourseAndCalibrationPrint) {
  Data.InterfacePrinter.PrintRouting = false;
  Data.InterfacePrinter.PrintMarks = false;
  const TSheet sheet = Compose();
  EXPECT_FALSE(SheetHasText(sheet, "Polars"));
  EXPECT_FALSE(SheetHasText(sheet, "Beat speed"));
  EXPECT_FALSE(SheetHasText(sheet, "Leg 1"));
  EXPECT_FALSE(SheetHasText(sheet, "Bias startline"));
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 200)).front(), "Start Time");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 280)).front(), "True Wind (C)");
  EXPECT_EQ(SheetTexts(SheetLinesAt(sheet, 360)).front(), "Currents Model (C)");
}

// A leg the routing did not sail for lack of its GRIB wind or current says so under the row, in
// the window's words, and when the file's times are why, where they end as the GRIB dialog's
// preview gives them (local time, a current's time shift added): the sheet of a forecast ending at
// 20:00 said "not computed" and never why. A mark outside the file's area is not its times' fault.
TEST_F(CTPrePressTextSheet, ALegNotSailedForLackOfItsGRIBSaysWhereTheFileEnds) {
  struct TCase {
    const char* name;
    TLegLack lack;
    int32_t startHourGMT;
    TMinutes finish;
    int64_t shiftMinutes;
    const char* reason;
  };
  const TMinutes inside{600.0f, 3000.0f}, outside{640.0f, 3000.0f};
  const TCase cases[] = {{"the wind ends during the leg", TLegLack::Wind, 17, inside, 0,
                          "Localtime to 01.06.2026 20:00"},
                         {"the wind begins after the start", TLegLack::Wind, 5, inside, 0,
                          "Localtime from 01.06.2026 08:00"},
                         {"the finish outside the wind's area", TLegLack::Wind, 17, outside, 0, ""},
                         {"the current ends during the leg, read 30 minutes later",
                          TLegLack::Current, 17, inside, 30, "Localtime to 01.06.2026 20:30"}};
  const TDateTime june1 = EncodeDate(2026, 6, 1);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TInterfaceRouting& routing = Data.InterfaceRouting;
    const bool wind = c.lack == TLegLack::Wind;
    routing.IndexWind[kSheetBoat] = 2;
    routing.IndexCurrent[kSheetBoat] = 2;
    TCube2D& cube =
        wind ? *routing.GRIBWindDataCube[kSheetBoat] : *routing.GRIBCurrentDataCube[kSheetBoat];
    cube.Clear();
    cubetest::MakeGrid(cube, 3, 3, 590, 2990, 10);
    for (const uint16_t hour : {6, 18}) {
      const int32_t field = cube.AddField(0, june1 + EncodeTime(hour, 0, 0, 0));
      cube.AddVektors(0, field, 9);
      for (int32_t p = 0; p < 9; ++p) cube.SetVektorP(0, field, p, TPolar{12.0, 1.0});
    }
    cube.SetTimeZone(1);  // Central European, summer time in June: GMT + 2 hours
    cube.SetTimeShift(c.shiftMinutes);
    TCourseLeg& course = Data.InterfaceCourse.CourseListLegs[0];
    course.TrackStartBogen = TMathTools::MinutesToBogen(inside);
    course.TrackFinishBogen = TMathTools::MinutesToBogen(c.finish);
    Leg(0) = TRoutingLeg{};
    Leg(0).TypeOfCourse = LegNotComputed;
    Leg(0).StartTimeGMT = june1 + EncodeTime(static_cast<uint16_t>(c.startHourGMT), 50, 0, 0);
    const TSheet sheet = Compose({c.lack, {}});
    const int32_t row = SheetRowOf(sheet, NoDataText(c.lack));
    // A detail row under the wind row (360), or under the current's wind-shift row.
    EXPECT_EQ(row, (wind ? 360 : SheetRowOf(sheet, "Currents wind shift")) + 50);
    const TSheet expected =
        std::string(c.reason).empty()
            ? TSheet{{row, 42, 0, 0, NoDataText(c.lack)}}
            : TSheet{{row, 42, 0, 0, NoDataText(c.lack)}, {row, 402, 0, 0, c.reason}};
    EXPECT_EQ(SheetLinesAt(sheet, row), expected);
  }
}

// Nothing lacked, nothing said: the sheet keeps its rows.
TEST_F(CTPrePressTextSheet, ASailedLegSaysNothingLacked) {
  EXPECT_EQ(Compose({TLegLack::None, {}}), Compose());
  EXPECT_FALSE(SheetHasText(Compose(), "No wind"));
  EXPECT_FALSE(SheetHasText(Compose(), "No current"));
}

// A leg on a day whose year's tide table is missing: the sheet names the table once, after the
// day's tides, whether the list names it in the day's row (it was printed twice) or marks the day
// only "incomplete" (the title's reason follows); a day not in the list gets the reason alone.
TEST_F(CTPrePressTextSheet, TheTidesOfADayWithoutItsTableGiveTheTitlesReason) {
  const std::string missing = "Havnholm_2026.tid is missing";
  Leg(0).StartTimeLOC = EncodeDate(2026, 1, 1) + EncodeTime(0, 1, 17, 0);
  for (const std::string& mark : {missing, std::string("incomplete")}) {
    SCOPED_TRACE(mark);
    Data.InterfaceTides.TidesList = {{"31.12.2025", {"H 20:19 1.7m"}, {}},
                                     {"01.01.2026", {mark}, {}}};
    const std::vector<std::string> expected =
        mark == missing ? std::vector<std::string>{"Tides Havnholm", missing, "", "", ""}
                        : std::vector<std::string>{"Tides Havnholm", mark, missing, "", ""};
    EXPECT_EQ(SheetTides(Compose({TLegLack::None, missing})), expected);
  }
  Data.InterfaceTides.TidesList.pop_back();
  EXPECT_EQ(SheetTides(Compose({TLegLack::None, missing})),
            (std::vector<std::string>{"Tides Havnholm", missing, "", "", ""}));
}

// A day of four tides whose start a missing table leaves out is marked above its tides in the
// list, by the table's name or as "incomplete": the sheet's four rows keep the four tides, the
// mark after them.
TEST_F(CTPrePressTextSheet, ADayOfFourTidesMarkedAboveThemKeepsThemAll) {
  Leg(0).StartTimeLOC = EncodeDate(2026, 1, 1) + EncodeTime(10, 0, 0, 0);
  for (const char* mark : {"incomplete", "Havnholm_2025.tid is missing"}) {
    SCOPED_TRACE(mark);
    Data.InterfaceTides.TidesList = {
        {"01.01.2026", {mark, "L 03:12 0.2m", "H 09:58 1.9m", "L 16:10 0.1m", "H 22:22 1.9m"}, {}}};
    EXPECT_EQ(SheetTides(Compose()),
              (std::vector<std::string>{"Tides Havnholm", "L 03:12 0.2m", "H 09:58 1.9m",
                                        "L 16:10 0.1m", "H 22:22 1.9m"}));
  }
}

}  // namespace
