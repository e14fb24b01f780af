#include "sources/CTPackageTides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/CTDateTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sources/CTSourceFixtures.h"

using namespace sourcefixtures;

namespace {

TDateTime At(int month, int day, int hour, int minute, int second = 0, int year = 2021) {
  return EncodeDateTime(year, month, day, hour, minute, second, 0);
}

// Bay's tides around 15 March 2021, GMT (heights in metres):
//   14th  LW 13:10 0.5   HW 19:30 2.8
//   15th  LW 02:00 0.4   HW 08:00 3.0   LW 14:00 0.6
//   16th  LW 03:00 0.5   HW 09:00 2.9
TTideFile BayMarch2021() {
  TTideFile table;
  table.YearText = "2021";
  table.Port = "Bayport";
  table.MeanSpringM = 3.0;
  table.MeanNeapM = 1.5;
  table.Set(3, 14, 1, false, 13, 10, 0.5);
  table.Set(3, 14, 2, true, 19, 30, 2.8);
  table.Set(3, 15, 1, false, 2, 0, 0.4);
  table.Set(3, 15, 2, true, 8, 0, 3.0);
  table.Set(3, 15, 3, false, 14, 0, 0.6);
  table.Set(3, 16, 1, false, 3, 0, 0.5);
  table.Set(3, 16, 2, true, 9, 0, 2.9);
  return table;
}

TTideFile YearTable(int year, int month, int day, int hour, double levelM);

// The tide list as one line: "dd.mm.yyyy: row, row | " for each day.
std::string ListedText(const TListDayTides& list) {
  std::string listed;
  for (const TDayTides& day : list) {
    listed += day.Day + ": ";
    for (size_t i = 0; i < day.Tides.size(); ++i) listed += (i > 0 ? ", " : "") + day.Tides[i];
    listed += " | ";
  }
  return listed;
}

// An applied, indexed atlas of 13 hourly charts around the reference high water.
void LayOutAppliedAtlas(TCube2D& cube) {
  cube.SetTimePattern(60);
  cube.SetRefTide(1);
  cube.AddTimeFields(13);
  cube.SetIsIndexed(true);
  cube.SetIsApplied(true);
}

class CTPackageTides : public testing::Test {
 protected:
  datatest::TTestDocuments Documents;
  TToolFactory Factory{nullptr, nullptr};
  TDataFactory Data{0};
  TPackageTides Tides{Factory};

  void SetUp() override {
    Data.InterfaceMap.MapFileName = "Bay.map";
    Data.InterfaceMap.MapWidth = 800;
    Data.InterfaceMap.MapHeight = 600;
    Data.InterfaceMap.MapTextWidth = 20;
    Data.InterfaceMap.MapTextHeight = 12;
    Data.InterfaceTides.TidesTimeBase = 0;
    WriteTable("Bay_2021.tid", BayMarch2021());
  }

  void WriteTable(const std::string& name, const TTideFile& table) {
    SaveBytes(Documents.Root() + "Tides/" + name, TideBytes(table));
  }

  // Shows the GMT time in time zone 0 and loads the tides for it.
  void ShowAndLoad(TDateTime gmt, uint8_t timeZone = 0) {
    Data.InterfaceTime.TimeZone = timeZone;
    Data.InterfaceTime.DateTimeGMT = gmt;
    Data.InterfaceTime.DateTimeLOC = Factory.DateTools->GMTToLocal(timeZone, gmt);
    Tides.LoadTidesFromFile(Data);
  }
};

TEST_F(CTPackageTides, TheShownDayAndItsNeighbours) {
  ShowAndLoad(At(3, 15, 11, 0));
  ASSERT_TRUE(Data.InterfaceTides.TidesLoaded);
  EXPECT_EQ(Tides.ListTideTimeHW,
            (TListDateTime{At(3, 14, 19, 30), At(3, 15, 8, 0), At(3, 16, 9, 0)}));
  EXPECT_EQ(Tides.ListTideTimeLW,
            (TListDateTime{At(3, 14, 13, 10), At(3, 15, 2, 0), At(3, 15, 14, 0), At(3, 16, 3, 0)}));
  EXPECT_EQ(Tides.ListAllTideTime.size(), 7u);
  EXPECT_EQ(Tides.ListAllTideLevel, (TListSingle{0.5f, 2.8f, 0.4f, 3.0f, 0.6f, 0.5f, 2.9f}));
  EXPECT_FLOAT_EQ(Tides.TideLevelMax, 3.0f);
  EXPECT_FLOAT_EQ(Tides.TideLevelMin, 0.4f);
  // One high water of 3.0 m counts twice against the two low waters of 0.4 and 0.6 m.
  EXPECT_FLOAT_EQ(Data.InterfaceTides.TidesMean, 2.5f);
  EXPECT_EQ(Data.InterfaceTides.TidesPort, "Bayport");
  EXPECT_EQ(Data.InterfaceTides.TidesMeanHigh, 3.0f);
  ASSERT_EQ(Tides.ListTideOfDay.size(), 7u);
  EXPECT_EQ(Tides.ListTideOfDay[3], (TTideOfDay{At(3, 15, 8, 0), "08:00", "H", "3.0"}));

  const TListDayTides& list = Data.InterfaceTides.TidesList;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Day, "14.03.2021");
  EXPECT_EQ(list[0].Tides, (TListString{"L   13:10    0.5m", "H   19:30    2.8m"}));
  EXPECT_EQ(list[1].Day, "15.03.2021");
  EXPECT_EQ(list[1].Tides,
            (TListString{"L   02:00    0.4m", "H   08:00    3.0m", "L   14:00    0.6m"}));
  EXPECT_EQ(list[2].Day, "16.03.2021");
  EXPECT_TRUE(list[2].DayTide.empty());
}

TEST_F(CTPackageTides, DisplayTimesFollowTheTimeBase) {
  Data.InterfaceTides.TidesTimeBase = 1;
  ShowAndLoad(At(3, 15, 11, 0), 1);  // CET, winter time: one hour ahead
  EXPECT_EQ(Tides.ListTideOfDay[3].Times, "09:00");
  EXPECT_EQ(Tides.ListTideOfDay[3].DateTime, At(3, 15, 9, 0));
  EXPECT_EQ(Tides.ListTideTimeHW[1], At(3, 15, 8, 0));  // the lists stay in GMT
}

TEST_F(CTPackageTides, TimeToHighWater) {
  struct THWCase {
    TDateTime ShownGMT;
    uint8_t TimeZone;
    const char* Text;
    double Hours;
  };
  const THWCase cases[] = {
      {At(3, 15, 6, 30), 0, "01:30 before HW at  08:00", -1.5},
      {At(3, 15, 6, 30), 1, "01:30 before HW at  09:00", -1.5},
      {At(3, 15, 8, 0, 30), 0, "HW at  08:00", 0.5 / 60},
      {At(3, 15, 10, 0), 0, "02:00 after HW at  08:00", 2.0},
      {At(3, 15, 20, 0), 0, "12:00 after HW at  08:00", 12.0},
      {At(3, 15, 21, 0), 0, "12:00 before HW at  09:00", -12.0},  // tomorrow's is nearer
  };
  for (const THWCase& c : cases) {
    SCOPED_TRACE(c.Text);
    ShowAndLoad(c.ShownGMT, c.TimeZone);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text);
    EXPECT_NEAR(static_cast<double>(Data.InterfaceTides.TidesTimeToHW), c.Hours, 1e-6);  // h
  }
}

// A printed leg that starts later than the print time: its time to high water, from the three
// days around the shown day, the shown day's tide list untouched; the next load of the shown
// time gives the shown time's text back.
TEST_F(CTPackageTides, TimeToHighWaterOfAnotherMoment) {
  struct TMomentCase {
    TDateTime AtGMT;
    const char* Text;
  };
  const TMomentCase cases[] = {
      {At(3, 15, 11, 30), "03:30 after HW at  08:00"},
      {At(3, 15, 6, 30), "01:30 before HW at  08:00"},
      {At(3, 15, 21, 0), "12:00 before HW at  09:00"},
      {At(3, 14, 18, 0), "01:30 before HW at  19:30"},
  };
  ShowAndLoad(At(3, 15, 11, 0));
  const TListDayTides list = Data.InterfaceTides.TidesList;
  for (const TMomentCase& c : cases) {
    SCOPED_TRACE(c.Text);
    Tides.SetTimeToHW(c.AtGMT, Data);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text);
    EXPECT_EQ(Data.InterfaceTides.TidesList.size(), list.size());
  }
  Tides.LoadTidesFromFile(Data);
  EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, "03:00 after HW at  08:00");
}

TEST_F(CTPackageTides, DaysWithoutHighWaterLeaveNoStaleText) {
  ShowAndLoad(At(3, 15, 6, 30));
  ASSERT_FALSE(Data.InterfaceTides.TidesTimeToHWText.empty());
  ShowAndLoad(At(6, 15, 12, 0));  // the table holds nothing in June
  EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
  EXPECT_TRUE(Data.InterfaceTides.TidesTimeToHWText.empty());
  EXPECT_EQ(Data.InterfaceTides.TidesTimeToHW, -1.0L);
  EXPECT_TRUE(Data.InterfaceTides.TidesList.empty());
  EXPECT_TRUE(Data.InterfaceTides.TidesBar.TideTimeH.empty());
  EXPECT_TRUE(Data.InterfaceTides.TidesBar.TidesBarArrow.empty());
  EXPECT_EQ(Data.InterfaceTides.TidesBar.TidesBarRect.Height(), 0.0f);
}

TEST_F(CTPackageTides, TideLevelBetweenTwoTides) {
  struct TLevelCase {
    TDateTime ShownGMT;
    float LevelM;
    const char* TimeH;
    const char* TimeL;
  };
  const TLevelCase cases[] = {
      {At(3, 15, 5, 0), 1.7f, "08:00", "02:00"},  // rising 0.4 to 3.0, halfway
      {At(3, 15, 11, 0), -1.8f, "08:00", "14:00"},  // falling 3.0 to 0.6, halfway: negative
      {At(3, 15, 8, 0), -3.0f, "08:00", "14:00"},  // at high water the next pair counts
  };
  for (const TLevelCase& c : cases) {
    SCOPED_TRACE(c.LevelM);
    ShowAndLoad(c.ShownGMT);
    const TTidesBar& bar = Data.InterfaceTides.TidesBar;
    EXPECT_NEAR(bar.TideLevel, c.LevelM, 1e-5);  // metres
    EXPECT_EQ(bar.TideTimeH, c.TimeH);
    EXPECT_EQ(bar.TideTimeL, c.TimeL);
  }
}

// Bay's 2021 table without the tides of 15 March: the days around it keep theirs.
TTideFile BayMarch2021WithoutThe15th() {
  TTideFile table = BayMarch2021();
  for (int slot = 1; slot <= TTideReader::SlotsPerDay; ++slot) {
    table.Slots[static_cast<size_t>(TTideReader::SlotIndex(3, 15, slot))] = TTideSlot{};
  }
  return table;
}

// The first and the last day of 2021 with their tides, and no table of 2020 or 2022 beside it.
TTideFile BayEndsOf2021() {
  TTideFile table;
  table.YearText = "2021";
  table.Port = "Bayport";
  table.Set(1, 1, 1, false, 3, 0, 0.4);
  table.Set(1, 1, 2, true, 9, 0, 1.8);
  table.Set(12, 31, 1, false, 1, 0, 0.4);
  table.Set(12, 31, 2, true, 7, 0, 1.6);
  table.Set(12, 31, 3, false, 13, 0, 0.3);
  table.Set(12, 31, 4, true, 19, 0, 1.7);
  return table;
}

// Where the table gives no tide on either side of the shown time, its tide level is not known:
// the bar shows no level, rather than a level of 0 m. Its nearest high water is known where no
// time the table does not give lies nearer (the title gives the time to it), else not (the title
// gives none, rather than a high water a day away). Where that side is a year without a table,
// the title names it; after the year's last high water, nearer than the year's end, it named
// the table alone.
TEST_F(CTPackageTides, TheLevelAndTheTimeToHighWaterEndWhereTheTidesEnd) {
  struct TEdgeCase {
    const char* What;
    TTideFile (*Table)();
    TDateTime ShownGMT;
    std::optional<float> LevelM;
    const char* Text;
    bool KnowsHW = false;
  };
  const TEdgeCase cases[] = {
      {"between two tides", BayMarch2021, At(3, 15, 11, 0), -1.8f, "03:00 after HW at  08:00",
       true},
      {"a day without tides between two with", BayMarch2021WithoutThe15th, At(3, 15, 12, 0),
       std::nullopt, ""},
      {"after the year's last tide, no next year", BayEndsOf2021, At(12, 31, 22, 0), std::nullopt,
       "Bay_2022.tid is missing"},  // the high water 3 h before, the table's end 2 h after
      {"the year's last high water nearer than its end", BayEndsOf2021, At(12, 31, 20, 0),
       std::nullopt, "01:00 after HW at  19:00 - Bay_2022.tid is missing", true},
      {"before the year's first tide, no year before", BayEndsOf2021, At(1, 1, 1, 0), std::nullopt,
       "Bay_2020.tid is missing"},  // the high water 8 h after, the table's start 1 h before
  };
  for (const TEdgeCase& c : cases) {
    SCOPED_TRACE(c.What);
    ShowAndLoad(At(3, 15, 6, 0));  // a level and a time to high water before
    WriteTable("Bay_2021.tid", c.Table());
    Tides.ClearData(Data);
    ShowAndLoad(c.ShownGMT);
    const TTidesBar& bar = Data.InterfaceTides.TidesBar;
    // No level is no number: a number would be drawn as a level of the sea.
    EXPECT_EQ(std::isnan(bar.TideLevel), !c.LevelM.has_value());
    if (c.LevelM) {
      EXPECT_NEAR(bar.TideLevel, *c.LevelM, 1e-5);  // metres
    }
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHW == -1.0L, !c.KnowsHW);
    if (!c.LevelM) {
      EXPECT_TRUE(bar.TideTimeH.empty() && bar.TideTimeL.empty());
    }
  }
}

// A shown day without tides leaves nothing of the day before's bar to be drawn.
TEST_F(CTPackageTides, ADayWithoutTidesHasNoBar) {
  ShowAndLoad(At(3, 15, 11, 0));
  ASSERT_FALSE(Data.InterfaceTides.TidesBar.TidesBarArrow.empty());
  WriteTable("Bay_2021.tid", BayMarch2021WithoutThe15th());
  Tides.ClearData(Data);
  ShowAndLoad(At(3, 15, 12, 0));
  const TTidesBar& bar = Data.InterfaceTides.TidesBar;
  EXPECT_TRUE(bar.TidesBarArrow.empty());
  EXPECT_EQ(bar.TidesBarRect.Height(), 0.0f);
  EXPECT_EQ(bar.TidesBarFill.Height(), 0.0f);
  EXPECT_TRUE(std::isnan(bar.TideLevel));
  EXPECT_TRUE(bar.TideTimeH.empty() && bar.TideTimeL.empty());
  // The marks and the level's text of the day before, which the chart drew without a bar.
  EXPECT_EQ(bar.TideLevelHL, TPointF{});
  EXPECT_EQ(bar.TideLevelLR, TPointF{});
  EXPECT_EQ(bar.TideCurrent, TPointF{});
}

TEST_F(CTPackageTides, TideBarGeometry) {
  ShowAndLoad(At(3, 15, 11, 0));  // max 3.0 m: five steps, 30 px per metre, 135 px high
  const TTidesBar& bar = Data.InterfaceTides.TidesBar;
  EXPECT_FLOAT_EQ(bar.TidesBarRect.Left, 764);
  EXPECT_FLOAT_EQ(bar.TidesBarRect.Right, 780);
  EXPECT_FLOAT_EQ(bar.TidesBarRect.Bottom, 525);
  EXPECT_FLOAT_EQ(bar.TidesBarRect.Top, 390);
  EXPECT_FLOAT_EQ(bar.TidesBarFill.Left, 766);
  EXPECT_FLOAT_EQ(bar.TidesBarFill.Right, 778);
  EXPECT_NEAR(bar.TidesBarFill.Bottom, 525 - 0.4 * 30, 1e-3);  // pixels
  EXPECT_NEAR(bar.TidesBarFill.Top, 525 - 1.8 * 30, 1e-3);
  ASSERT_EQ(bar.TidesBarArrow.size(), 5u);
  const TTidesBarArrow second{{764, 495}, {772, 498}, {780, 495}, {790, 495}};  // falling: +3
  EXPECT_EQ(bar.TidesBarArrow[1], second);
  EXPECT_EQ(bar.TidesBarArrow[4].PL, (TPointF{764, 405}));
  EXPECT_EQ(bar.TideLevelHL, (TPointF{765, 435}));
  EXPECT_EQ(bar.TideLevelHR, (TPointF{779, 435}));
  EXPECT_NEAR(bar.TideLevelLL.Y, 513, 1e-3);
  EXPECT_EQ(bar.TideLevelLR.X, 779);
  // The level's text one text height above the bar, clear of the ticks at every 30 px.
  EXPECT_NEAR(bar.TideCurrent.Y, 390 - 12, 1e-3);
  EXPECT_EQ(bar.TideCurrent.X, 772);
}

TEST_F(CTPackageTides, TideBarScaleSteps) {
  struct TScaleCase {
    float MaxM;
    float HeightPx;
  };
  const TScaleCase cases[] = {
      {4.2f, 90.0f / 4.2f * 5.5f},  // five steps: s = 21.4, h = 117.9
      {0.5f, 108.0f},  // two steps: s = 72
      {3.0f, 135.0f},  // five steps
      {0.1f, 270.0f},  // no step fits: one step, s = 180
  };
  ShowAndLoad(At(3, 15, 11, 0));
  for (const TScaleCase& c : cases) {
    SCOPED_TRACE(c.MaxM);
    Tides.TideLevelMax = c.MaxM;
    Tides.GetTidesBar(Data);
    EXPECT_NEAR(Data.InterfaceTides.TidesBar.TidesBarRect.Height(), c.HeightPx, 1e-3);  // px
  }
  Tides.TideLevelMax = 0.0f;
  Tides.GetTidesBar(Data);
  EXPECT_EQ(Data.InterfaceTides.TidesBar.TidesBarRect.Height(), 0.0f);
}

TEST_F(CTPackageTides, ATableStaysLoadedUntilTheYearOrMapChanges) {
  ShowAndLoad(At(3, 15, 11, 0));
  ASSERT_TRUE(Data.InterfaceTides.TidesLoaded);
  DeleteFile(Documents.Root() + "Tides/Bay_2021.tid");
  ShowAndLoad(At(3, 16, 11, 0));
  EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);  // nothing read again
  EXPECT_EQ(Tides.YearOfTide, 2021);
  ShowAndLoad(At(3, 16, 11, 0, 0, 2019));
  EXPECT_FALSE(Data.InterfaceTides.TidesLoaded);
  EXPECT_EQ(Tides.YearOfTide, TPackageTides::kNoYear);
  EXPECT_TRUE(Data.InterfaceTides.TidesPort.empty());
  EXPECT_EQ(Data.InterfaceTides.TidesTimeToHW, -1.0L);
  EXPECT_EQ(Data.InterfaceTides.TidesTimeBase, 1);
}

// The tables are found by their names' years: one whose year text is another year is refused
// as damaged, its tides given to no day.
TEST_F(CTPackageTides, ATableOfAnotherYearThanItsNameIsRefused) {
  TTideFile table = BayMarch2021();
  table.YearText = "2020";
  WriteTable("Bay_2021.tid", table);
  WriteTable("Bay_2022.tid", YearTable(2022, 3, 15, 9, 9.9));
  ShowAndLoad(At(3, 15, 11, 0));
  const TInterfaceTides& tides = Data.InterfaceTides;
  EXPECT_FALSE(tides.TidesLoaded);
  EXPECT_EQ(tides.TidesTimeToHWText,
            "Bay_2021.tid is damaged: its year \"2020\" is not the year of its name");
  EXPECT_EQ(tides.TidesList, (TListDayTides{TDayTides{tides.TidesTimeToHWText, {}, {}}}));
  EXPECT_TRUE(Tides.ListTideTimeHW.empty());
  EXPECT_EQ(tides.TidesTimeToHW, -1.0L);
}

// A shown day whose year has no table of the chart's is named in the chart's title as a damaged
// table is, and in the tide list, under either time base (the list was empty, as for a table
// without tides); nothing is named where no table is looked for.
TEST_F(CTPackageTides, AMissingTableIsNamed) {
  struct TMissingCase {
    const char* What;
    const char* MapFileName;
    const char* TideTable;
    TDateTime ShownGMT;
    const char* Text;
    bool IsShownYears = true;  // the missing table is the shown year's: no tides loaded
  };
  const TMissingCase cases[] = {
      {"a later year", "Bay.map", "", At(6, 15, 12, 0, 0, 2026), "Bay_2026.tid is missing"},
      {"an earlier year", "Bay.map", "", At(1, 1, 12, 0, 0, 1990), "Bay_1990.tid is missing"},
      {"an open water's table", "Kattegat.mop", "Sound_2021.tid", At(3, 15, 11, 0),
       "Sound_2021.tid is missing"},
      {"an open water without a table", "Kattegat.mop", "", At(3, 15, 11, 0), ""},
      {"the shown time unset", "Bay.map", "", 0.0, ""},
      // The title named nothing, though the tide list says "no data" for 1 January.
      {"a day of the table without tides, no next year", "Bay.map", "", At(12, 31, 12, 0),
       "Bay_2022.tid is missing", false},
  };
  for (const TMissingCase& c : cases) {
    SCOPED_TRACE(c.What);
    Data.InterfaceMap.MapFileName = "Bay.map";
    ShowAndLoad(At(3, 15, 11, 0));  // the tides of a day before
    ASSERT_TRUE(Data.InterfaceTides.TidesLoaded);
    Data.InterfaceMap.MapFileName = c.MapFileName;
    Data.InterfaceMap.MapTideTable = c.TideTable;
    ShowAndLoad(c.ShownGMT);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text);
    if (!c.IsShownYears) continue;
    const TListDayTides named =
        c.Text[0] == '\0' ? TListDayTides{} : TListDayTides{TDayTides{c.Text, {}, {}}};
    EXPECT_FALSE(Data.InterfaceTides.TidesLoaded);
    EXPECT_EQ(Data.InterfaceTides.TidesList, named);
    EXPECT_EQ(Tides.YearOfTide, TPackageTides::kNoYear);  // looked for again at the next change
    for (const int32_t timeBase : {0, 1}) {
      Tides.SetTimeBase(Data, timeBase);
      EXPECT_EQ(Data.InterfaceTides.TidesList, named) << "time base " << timeBase;
      EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text) << "time base " << timeBase;
    }
  }
}

// A damaged table of the shown day is named in the chart's title and gives no tides: the tides
// of the table loaded before (2021's) are no tides of 2022. Once the file is mended it loads.
TEST_F(CTPackageTides, ADamagedTableIsNamedAndShowsNoTides) {
  ShowAndLoad(At(3, 15, 11, 0));
  ASSERT_TRUE(Data.InterfaceTides.TidesLoaded);
  TTideFile damaged = BayMarch2021();
  damaged.YearText = "twenty";
  WriteTable("Bay_2022.tid", damaged);
  const std::string stored = LoadBytes(Documents.Root() + "Tides/Bay_2022.tid");
  ShowAndLoad(At(3, 15, 11, 0, 0, 2022));
  const TInterfaceTides& tides = Data.InterfaceTides;
  EXPECT_FALSE(tides.TidesLoaded);
  EXPECT_EQ(tides.TidesList, (TListDayTides{TDayTides{tides.TidesTimeToHWText, {}, {}}}));
  EXPECT_EQ(tides.TidesTimeToHW, -1.0L);
  EXPECT_TRUE(tides.TidesTimeToHWText.starts_with("Bay_2022.tid")) << tides.TidesTimeToHWText;
  EXPECT_NE(tides.TidesTimeToHWText.find("twenty"), std::string::npos) << tides.TidesTimeToHWText;
  EXPECT_EQ(LoadBytes(Documents.Root() + "Tides/Bay_2022.tid"), stored);
  WriteTable("Bay_2022.tid", YearTable(2022, 3, 15, 9, 2.0));
  ShowAndLoad(At(3, 15, 11, 0, 0, 2022));
  EXPECT_TRUE(tides.TidesLoaded);
  EXPECT_EQ(tides.TidesYear, "2022");
}

TEST(CTPackageTidesNames, MapNameOfTheTideTables) {
  struct TNameCase {
    const char* MapFileName;
    const char* TideTable;
    const char* MapOfTide;
  };
  const TNameCase cases[] = {
      {"Bay.map", "", "Bay"},
      {"Bay.MAP", "Other_2020.tid", "Bay"},
      {"Kattegat.mop", "Bay_2021.tid", "Bay"},
      {"Kattegat.mop", "BayNorth_2021", "BayNorth"},
      {"Kattegat.mop", "_2021.tid", ""},  // too short to carry a name before its year
      {"Kattegat.mop", "2021.tid", ""},
      {"Kattegat.mop", "", ""},
      {"Notes.txt", "Bay_2021.tid", ""},
  };
  for (const TNameCase& c : cases) {
    SCOPED_TRACE(std::string(c.MapFileName) + " " + c.TideTable);
    TInterfaceMap map(0);
    map.MapFileName = c.MapFileName;
    map.MapTideTable = c.TideTable;
    EXPECT_EQ(TPackageTides::GetMapOfTide(map), c.MapOfTide);
  }
}

// ---- The year's ends ---------------------------------------------------------------------------

TTideFile YearTable(int year, int month, int day, int hour, double levelM) {
  TTideFile table;
  table.YearText = std::to_string(year);
  table.Port = "Bayport";
  table.Set(month, day, 1, true, hour, 0, levelM);
  table.Set(month, day, 2, false, hour + 6, 0, 0.5);
  return table;
}

TEST_F(CTPackageTides, YesterdayOfTheFirstOfJanuaryComesFromTheYearBefore) {
  TTideFile year2021 = YearTable(2021, 1, 1, 10, 2.1);
  year2021.Set(1, 2, 1, true, 11, 0, 2.2);
  year2021.Set(12, 31, 1, true, 23, 0, 9.9);  // 31 December 2021: never yesterday of 2021
  WriteTable("Bay_2021.tid", year2021);
  WriteTable("Bay_2020.tid", YearTable(2020, 12, 31, 9, 2.0));
  ShowAndLoad(At(1, 1, 12, 0));
  EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
  EXPECT_EQ(Tides.ListTideTimeHW,
            (TListDateTime{At(12, 31, 9, 0, 0, 2020), At(1, 1, 10, 0), At(1, 2, 11, 0)}));
}

TEST_F(CTPackageTides, WithoutTheNeighbourYearItsDayIsAbsent) {
  TTideFile year2021 = YearTable(2021, 1, 1, 10, 2.1);
  year2021.Set(12, 30, 1, true, 8, 0, 2.3);
  year2021.Set(12, 31, 1, true, 9, 0, 2.4);
  year2021.Set(1, 1, 3, true, 22, 0, 2.0);
  WriteTable("Bay_2021.tid", year2021);
  ShowAndLoad(At(1, 1, 12, 0));
  EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
  EXPECT_EQ(Tides.ListTideTimeHW, (TListDateTime{At(1, 1, 10, 0), At(1, 1, 22, 0)}));
  ShowAndLoad(At(12, 31, 12, 0));
  EXPECT_EQ(Tides.ListTideTimeHW, (TListDateTime{At(12, 30, 8, 0), At(12, 31, 9, 0)}));
  WriteTable("Bay_2022.tid", YearTable(2022, 1, 1, 7, 2.0));
  Tides.ClearData(Data);
  ShowAndLoad(At(12, 31, 12, 0));
  EXPECT_EQ(Tides.ListTideTimeHW,
            (TListDateTime{At(12, 30, 8, 0), At(12, 31, 9, 0), At(1, 1, 7, 0, 0, 2022)}));
}

// A shown day of the list from a year without a table was left out of it without a row; where
// the tables' data starts or ends inside a day of the list's time base, the day is marked above
// its tides where its start is missing (it was marked below them, as if its end were), below them
// where its end is. Where what a day lacks lies in a year without a table, its row names the table
// in the title's words (it said only "no data" or "incomplete", as for a table that is there and
// gives nothing); a table that is there, whole or cut short, keeps those rows.
TEST_F(CTPackageTides, ADayOfAYearWithoutATableNamesIt) {
  enum class TNeighbour { Missing, Cut, Whole };
  struct TCase {
    const char* What;
    TTideFile (*Table)();
    TNeighbour Year2022;
    TDateTime ShownGMT;
    uint8_t TimeZone;  // 0: the list in GMT, else in local time
    const char* Listed;
    const char* Note;  // the title's, after the time to high water
    bool GivesTides = true;  // of the shown moment: after 1 January's last tide the table has none
  };
  const TCase cases[] = {
      {"31.12, the next year missing", BayEndsOf2021, TNeighbour::Missing, At(12, 31, 12, 0), 0,
       "31.12.2021: L   01:00    0.4m, H   07:00    1.6m, L   13:00    0.3m, H   19:00    1.7m | "
       "01.01.2022: Bay_2022.tid is missing | ",
       "Bay_2022.tid is missing"},
      // One hour ahead: the first hour of 1 January local is 2021's, the rest 2022's.
      {"31.12, the next year missing, local time ahead", BayEndsOf2021, TNeighbour::Missing,
       At(12, 31, 12, 0), 1,
       "31.12.2021: L   02:00    0.4m, H   08:00    1.6m, L   14:00    0.3m, H   20:00    1.7m | "
       "01.01.2022: Bay_2022.tid is missing | ",
       "Bay_2022.tid is missing"},
      {"31.12, the next year cut before its first tide", BayEndsOf2021, TNeighbour::Cut,
       At(12, 31, 12, 0), 0,
       "31.12.2021: L   01:00    0.4m, H   07:00    1.6m, L   13:00    0.3m, H   19:00    1.7m | "
       "01.01.2022: no data | ",
       "Bay_2022.tid cut: no tides"},
      {"31.12, the next year cut, local time ahead", BayEndsOf2021, TNeighbour::Cut,
       At(12, 31, 12, 0), 1,
       "31.12.2021: L   02:00    0.4m, H   08:00    1.6m, L   14:00    0.3m, H   20:00    1.7m | "
       "01.01.2022: incomplete | ",
       "Bay_2022.tid cut: no tides"},
      {"31.12, the next year there", BayEndsOf2021, TNeighbour::Whole, At(12, 31, 12, 0), 0,
       "31.12.2021: L   01:00    0.4m, H   07:00    1.6m, L   13:00    0.3m, H   19:00    1.7m | "
       "01.01.2022: H   07:00    2.0m, L   13:00    0.5m | ",
       ""},
      {"01.01, the year before missing", BayEndsOf2021, TNeighbour::Whole, At(1, 1, 12, 0), 0,
       "31.12.2020: Bay_2020.tid is missing | 01.01.2021: L   03:00    0.4m, H   09:00    1.8m | ",
       "Bay_2020.tid is missing", false},
      // One hour ahead: the first hour of 1 January local is 2020's.
      {"01.01, the year before missing, local time ahead", BayEndsOf2021, TNeighbour::Whole,
       At(1, 1, 12, 0), 1,
       "31.12.2020: Bay_2020.tid is missing | "
       "01.01.2021: Bay_2020.tid is missing, L   04:00    0.4m, H   10:00    1.8m | ",
       "Bay_2020.tid is missing", false},
      // Three hours behind: the last three hours of 31 December local are the table's first.
      {"01.01, the year before missing, local time behind", BayEndsOf2021, TNeighbour::Whole,
       At(1, 1, 12, 0), 2,
       "31.12.2020: Bay_2020.tid is missing | 01.01.2021: L   00:00    0.4m, H   06:00    1.8m | ",
       "Bay_2020.tid is missing", false},
      {"a day in the middle of the year", BayMarch2021, TNeighbour::Missing, At(3, 15, 12, 0), 0,
       "14.03.2021: L   13:10    0.5m, H   19:30    2.8m | "
       "15.03.2021: L   02:00    0.4m, H   08:00    3.0m, L   14:00    0.6m | "
       "16.03.2021: L   03:00    0.5m, H   09:00    2.9m | ",
       ""},
  };
  const std::string path2022 = Documents.Root() + "Tides/Bay_2022.tid";
  const size_t header = 1 + 4 + 1 + 7 + 8;
  const std::string bytes2022 = TideBytes(YearTable(2022, 1, 1, 7, 2.0));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    WriteTable("Bay_2021.tid", c.Table());
    DeleteFile(path2022);
    if (c.Year2022 == TNeighbour::Whole) SaveBytes(path2022, bytes2022);
    if (c.Year2022 == TNeighbour::Cut) SaveBytes(path2022, bytes2022.substr(0, header));
    Tides.ClearData(Data);
    Data.InterfaceTides.TidesTimeBase = c.TimeZone == 0 ? 0 : 1;
    ShowAndLoad(c.ShownGMT, c.TimeZone);
    EXPECT_EQ(Data.InterfaceTides.TidesLoaded, c.GivesTides);
    EXPECT_EQ(ListedText(Data.InterfaceTides.TidesList), c.Listed);
    EXPECT_TRUE(Data.InterfaceTides.TidesTimeToHWText.ends_with(c.Note))
        << Data.InterfaceTides.TidesTimeToHWText;
  }
  // Cut after the first tide of the year, an hour ahead: the first day lacks tides at its start
  // (2020's) and at its end (the cut's), and says so at both.
  DeleteFile(path2022);
  const size_t toSlot2 = 5 * static_cast<size_t>(TTideReader::SlotIndex(1, 1, 2));
  SaveBytes(Documents.Root() + "Tides/Bay_2021.tid",
            TideBytes(BayEndsOf2021()).substr(0, header + toSlot2));
  Tides.ClearData(Data);
  Data.InterfaceTides.TidesTimeBase = 1;
  ShowAndLoad(At(1, 1, 12, 0), 1);
  EXPECT_EQ(ListedText(Data.InterfaceTides.TidesList),
            "31.12.2020: Bay_2020.tid is missing | "
            "01.01.2021: Bay_2020.tid is missing, L   04:00    0.4m, incomplete | "
            "02.01.2021: no data | ");
  // A damaged table beside the shown day loads no tides: the list holds its refusal alone.
  TTideFile damaged = YearTable(2022, 1, 1, 7, 2.0);
  damaged.YearText = "twenty";
  WriteTable("Bay_2021.tid", BayEndsOf2021());
  WriteTable("Bay_2022.tid", damaged);
  Tides.ClearData(Data);
  Data.InterfaceTides.TidesTimeBase = 0;
  ShowAndLoad(At(12, 31, 12, 0));
  const TInterfaceTides& tides = Data.InterfaceTides;
  EXPECT_TRUE(tides.TidesTimeToHWText.starts_with("Bay_2022.tid")) << tides.TidesTimeToHWText;
  EXPECT_EQ(tides.TidesList, (TListDayTides{TDayTides{tides.TidesTimeToHWText, {}, {}}}));
}

// Bay's tides close to the GMT days' ends around 15 March 2021 (GMT): 13th LW 23:15 0.4; 14th
// HW 05:00 2.8, LW 22:30 0.5; 15th HW 08:00 3.0; 16th HW 09:00 2.9, LW 21:00 0.6; 17th HW
// 02:00 2.7.
TTideFile BayNearMidnights2021() {
  TTideFile table;
  table.YearText = "2021";
  table.Port = "Bayport";
  table.Set(3, 13, 1, false, 23, 15, 0.4);
  table.Set(3, 14, 1, true, 5, 0, 2.8);
  table.Set(3, 14, 2, false, 22, 30, 0.5);
  table.Set(3, 15, 1, true, 8, 0, 3.0);
  table.Set(3, 16, 1, true, 9, 0, 2.9);
  table.Set(3, 16, 2, false, 21, 0, 0.6);
  table.Set(3, 17, 1, true, 2, 0, 2.7);
  return table;
}

// Bay's 2021 around its ends, without a table of 2020 or 2022 (GMT): 1 January LW 03:00 0.4, HW
// 09:00 1.8; 2 January LW 04:00 0.5, HW 10:00 1.9, LW 16:00 0.4, HW 22:30 1.7; 3 January LW
// 05:00 0.5; 30 December HW 12:00 1.6; 31 December LW 06:00 0.3, HW 19:00 1.7.
TTideFile BayNewYears2021() {
  TTideFile table;
  table.YearText = "2021";
  table.Port = "Bayport";
  table.Set(1, 1, 1, false, 3, 0, 0.4);
  table.Set(1, 1, 2, true, 9, 0, 1.8);
  table.Set(1, 2, 1, false, 4, 0, 0.5);
  table.Set(1, 2, 2, true, 10, 0, 1.9);
  table.Set(1, 2, 3, false, 16, 0, 0.4);
  table.Set(1, 2, 4, true, 22, 30, 1.7);
  table.Set(1, 3, 1, false, 5, 0, 0.5);
  table.Set(12, 30, 1, true, 12, 0, 1.6);
  table.Set(12, 31, 1, false, 6, 0, 0.3);
  table.Set(12, 31, 2, true, 19, 0, 1.7);
  return table;
}

// The tide list in local time shows the shown local day and the days before and after it, each
// whole wherever the tables hold its tides: its first and last days take their tides from the
// GMT days beside the three around the shown moment (they lost those without a word: 14 March
// one hour ahead lacked 00:15, 16 March three hours behind lacked 23:00), and where a table is
// missing the day names it, as the title does. The list in GMT shows the three GMT days.
TEST_F(CTPackageTides, TheTideListsDaysAreWholeInTheirTimeBase) {
  struct TCase {
    const char* What;
    TTideFile (*Table)();
    TDateTime ShownGMT;
    uint8_t TimeZone;
    int32_t TimeBase;
    const char* Listed;
    const char* Text = nullptr;  // the title's tide text, where it is to be checked
    int CutBefore = 0;  // the day of the table's month whose first slot it ends before; 0: whole
  };
  const TCase cases[] = {
      {"one hour ahead: the first day begins in the GMT day before yesterday", BayNearMidnights2021,
       At(3, 15, 11, 0), 1, 1,
       "14.03.2021: L   00:15    0.4m, H   06:00    2.8m, L   23:30    0.5m | "
       "15.03.2021: H   09:00    3.0m | 16.03.2021: H   10:00    2.9m, L   22:00    0.6m | "},
      {"three hours behind: the last day ends in the GMT day after tomorrow", BayNearMidnights2021,
       At(3, 15, 11, 0), 2, 1,
       "14.03.2021: H   02:00    2.8m, L   19:30    0.5m | 15.03.2021: H   05:00    3.0m | "
       "16.03.2021: H   06:00    2.9m, L   18:00    0.6m, H   23:00    2.7m | "},
      {"in GMT: the three GMT days", BayNearMidnights2021, At(3, 15, 11, 0), 1, 0,
       "14.03.2021: H   05:00    2.8m, L   22:30    0.5m | 15.03.2021: H   08:00    3.0m | "
       "16.03.2021: H   09:00    2.9m, L   21:00    0.6m | "},
      // Ten hours ahead, an hour after local midnight: the shown local day is the 16th.
      {"ten hours ahead, the local day after the GMT day", BayNearMidnights2021, At(3, 15, 15, 0),
       9, 1,
       "15.03.2021: L   08:30    0.5m, H   18:00    3.0m | 16.03.2021: H   19:00    2.9m | "
       "17.03.2021: L   07:00    0.6m, H   12:00    2.7m | "},
      {"one hour ahead, the first day's first hour of a year without a table", BayNewYears2021,
       At(1, 2, 12, 0), 1, 1,
       "01.01.2021: Bay_2020.tid is missing, L   04:00    0.4m, H   10:00    1.8m | "
       "02.01.2021: L   05:00    0.5m, H   11:00    1.9m, L   17:00    0.4m, H   23:30    1.7m | "
       "03.01.2021: L   06:00    0.5m | ",
       "02:00 after HW at  11:00 - Bay_2020.tid is missing"},
      {"three hours behind, the last day's last hours of a year without a table", BayNewYears2021,
       At(12, 30, 12, 0), 2, 1,
       "30.12.2021: H   09:00    1.6m | 31.12.2021: L   03:00    0.3m, H   16:00    1.7m, "
       "Bay_2022.tid is missing | ",
       "HW at  09:00 - Bay_2022.tid is missing"},
      {"three hours behind, the last day's last hours after a cut table's end",
       BayNearMidnights2021, At(3, 15, 11, 0), 2, 1,
       "14.03.2021: H   02:00    2.8m, L   19:30    0.5m | 15.03.2021: H   05:00    3.0m | "
       "16.03.2021: H   06:00    2.9m, L   18:00    0.6m, incomplete | ",
       "03:00 after HW at  05:00 - Bay_2021.tid cut after 16.03.", 17},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string bytes = TideBytes(c.Table());
    const size_t header = 1 + 4 + 1 + 7 + 8;
    const size_t slots = static_cast<size_t>(TTideReader::SlotIndex(3, c.CutBefore, 1));
    SaveBytes(Documents.Root() + "Tides/Bay_2021.tid",
              c.CutBefore == 0 ? bytes : bytes.substr(0, header + 5 * slots));
    Tides.ClearData(Data);
    Data.InterfaceTides.TidesTimeBase = c.TimeBase;
    ShowAndLoad(c.ShownGMT, c.TimeZone);
    EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
    EXPECT_EQ(ListedText(Data.InterfaceTides.TidesList), c.Listed);
    if (c.Text != nullptr) {
      EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text);
    }
  }
}

TEST_F(CTPackageTides, ACutTableFailsTheDaysBeyondIt) {
  std::string bytes = TideBytes(BayMarch2021());
  const size_t header = 1 + 4 + 1 + 7 + 8;
  const size_t slot15March1 = static_cast<size_t>(TTideReader::SlotIndex(3, 15, 2));
  SaveBytes(Documents.Root() + "Tides/Bay_2021.tid", bytes.substr(0, header + 5 * slot15March1));
  ShowAndLoad(At(3, 15, 11, 0));
  EXPECT_FALSE(Data.InterfaceTides.TidesLoaded);
  EXPECT_EQ(Tides.ListTideTimeLW, (TListDateTime{At(3, 14, 13, 10), At(3, 15, 2, 0)}));
  // The chart's title says why, where it shows the time to high water: 305 slots, 2 x 124 for
  // January and February and 14 x 4 + 1 for March (counted by hand), end in 15 March, after its
  // first slot.
  EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, "Bay_2021.tid cut: 15.03. incomplete");
  // Months later the table still ends where it ends.
  ShowAndLoad(At(6, 1, 11, 0));
  EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, "Bay_2021.tid cut: 15.03. incomplete");
}

// The list of a table cut short changes its time base with the buttons, as a whole table's does:
// it kept the local times under "GMT".
TEST_F(CTPackageTides, ACutTablesListTakesTheTimeBase) {
  const std::string bytes = TideBytes(BayMarch2021());
  const size_t header = 1 + 4 + 1 + 7 + 8;
  const size_t slot15March1 = static_cast<size_t>(TTideReader::SlotIndex(3, 15, 2));
  SaveBytes(Documents.Root() + "Tides/Bay_2021.tid", bytes.substr(0, header + 5 * slot15March1));
  Data.InterfaceTides.TidesTimeBase = 1;
  ShowAndLoad(At(3, 15, 11, 0), 1);  // CET, winter time: one hour ahead
  ASSERT_FALSE(Data.InterfaceTides.TidesLoaded);
  const auto listed = [&] {
    std::string text;
    for (const TDayTides& day : Data.InterfaceTides.TidesList) {
      for (const std::string& tide : day.Tides) text += tide + "|";
    }
    return text;
  };
  ASSERT_NE(listed().find("14:10"), std::string::npos) << listed();  // 13:10 GMT, local
  Tides.SetTimeBase(Data, 0);
  EXPECT_NE(listed().find("13:10"), std::string::npos) << listed();
  EXPECT_EQ(listed().find("14:10"), std::string::npos) << listed();
  Tides.SetTimeBase(Data, 1);
  EXPECT_NE(listed().find("14:10"), std::string::npos) << listed();
}

// The tide list of a table cut short says "incomplete" at the day, of its time base, that the
// cut leaves only some of its tides: it listed them as if they were the whole day's. A day the
// table ends before is not listed as incomplete, nor one that begins where the table ends: each
// of the three days shown that the table gives nothing of says "no data" (it was left out).
// The tides stay loaded where the shown time (11:00 GMT of the 15th) lies between two tides the
// table gives, its nearest high water (08:00) known.
TEST_F(CTPackageTides, ACutTablesListSaysWhichDayIsIncomplete) {
  TTideFile withoutThe16thsFirst = BayMarch2021();
  withoutThe16thsFirst.Slots[static_cast<size_t>(TTideReader::SlotIndex(3, 16, 1))] = TTideSlot{};
  struct TCase {
    const char* What;
    TTideFile Table;
    int CutSlotDay;  // of March: the table ends before this day's slot CutSlot
    int CutSlot;
    uint8_t TimeZone;
    int32_t TimeBase;
    const char* Listed;
    bool GivesTides = false;
  };
  const TCase cases[] = {
      {"cut inside tomorrow", BayMarch2021(), 16, 3, 0, 0,
       "14.03.2021: L   13:10    0.5m, H   19:30    2.8m | "
       "15.03.2021: L   02:00    0.4m, H   08:00    3.0m, L   14:00    0.6m | "
       "16.03.2021: L   03:00    0.5m, H   09:00    2.9m, incomplete | ",
       true},
      {"cut inside tomorrow, local time", BayMarch2021(), 16, 3, 1, 1,
       "14.03.2021: L   14:10    0.5m, H   20:30    2.8m | "
       "15.03.2021: L   03:00    0.4m, H   09:00    3.0m, L   15:00    0.6m | "
       "16.03.2021: L   04:00    0.5m, H   10:00    2.9m, incomplete | ",
       true},
      {"cut inside today", BayMarch2021(), 15, 2, 0, 0,
       "14.03.2021: L   13:10    0.5m, H   19:30    2.8m | "
       "15.03.2021: L   02:00    0.4m, incomplete | "
       "16.03.2021: no data | "},
      // Cut at midnight GMT: the GMT list lost the day after without a word.
      {"cut after today", BayMarch2021(), 16, 1, 0, 0,
       "14.03.2021: L   13:10    0.5m, H   19:30    2.8m | "
       "15.03.2021: L   02:00    0.4m, H   08:00    3.0m, L   14:00    0.6m | "
       "16.03.2021: no data | ",
       true},
      {"cut after yesterday", BayMarch2021(), 15, 1, 0, 0,
       "14.03.2021: L   13:10    0.5m, H   19:30    2.8m | "
       "15.03.2021: no data | 16.03.2021: no data | "},
      {"cut days before yesterday", BayMarch2021(), 2, 1, 0, 0,
       "14.03.2021: no data | 15.03.2021: no data | 16.03.2021: no data | "},
      {"cut inside a day before yesterday", BayMarch2021(), 2, 3, 0, 0,
       "14.03.2021: no data | 15.03.2021: no data | 16.03.2021: no data | "},
      // Three hours behind (Brazil, no summer time in March): the table ends at 21:00 local of
      // the 14th, and the two local days after it are shown without data.
      {"cut after yesterday, local time behind", BayMarch2021(), 15, 1, 2, 1,
       "14.03.2021: L   10:10    0.5m, H   16:30    2.8m, incomplete | "
       "15.03.2021: no data | 16.03.2021: no data | "},
      // 10 hours ahead: today's last low water falls on the local day the table ends in.
      {"cut after today, local time ahead into the cut day", BayMarch2021(), 16, 1, 9, 1,
       "14.03.2021: L   23:10    0.5m | "
       "15.03.2021: H   05:30    2.8m, L   12:00    0.4m, H   18:00    3.0m | "
       "16.03.2021: L   00:00    0.6m, incomplete | ",
       true},
      // One hour ahead: the local day the table ends in has no tide before its end.
      {"cut after today, local time", BayMarch2021(), 16, 1, 1, 1,
       "14.03.2021: L   14:10    0.5m, H   20:30    2.8m | "
       "15.03.2021: L   03:00    0.4m, H   09:00    3.0m, L   15:00    0.6m | "
       "16.03.2021: incomplete | ",
       true},
      {"cut inside tomorrow before any of its tides", withoutThe16thsFirst, 16, 2, 0, 0,
       "14.03.2021: L   13:10    0.5m, H   19:30    2.8m | "
       "15.03.2021: L   02:00    0.4m, H   08:00    3.0m, L   14:00    0.6m | "
       "16.03.2021: incomplete | ",
       true},
  };
  const size_t header = 1 + 4 + 1 + 7 + 8;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const size_t slots = static_cast<size_t>(TTideReader::SlotIndex(3, c.CutSlotDay, c.CutSlot));
    SaveBytes(Documents.Root() + "Tides/Bay_2021.tid",
              TideBytes(c.Table).substr(0, header + 5 * slots));
    Tides.ClearData(Data);
    Data.InterfaceTides.TidesTimeBase = c.TimeBase;
    ShowAndLoad(At(3, 15, 11, 0), c.TimeZone);
    EXPECT_EQ(Data.InterfaceTides.TidesLoaded, c.GivesTides);
    EXPECT_EQ(ListedText(Data.InterfaceTides.TidesList), c.Listed);
  }
}

// Where a cut table ends: after its last whole day, or in a day it has only some slots of.
TEST_F(CTPackageTides, ACutTableIsNamedByTheDayItEndsIn) {
  const std::string bytes = TideBytes(BayMarch2021());
  const size_t header = 1 + 4 + 1 + 7 + 8;
  struct TCutCase {
    const char* What;
    size_t Bytes;  // after the header
    const char* Text;
  };
  const auto slotAt = [](int month, int day, int slot) {
    return 5 * static_cast<size_t>(TTideReader::SlotIndex(month, day, slot));
  };
  const TCutCase cases[] = {
      {"inside 1 January's slot 3", slotAt(1, 1, 3) + 2,
       "Bay_2021.tid cut: 01.01. incomplete (2 stray bytes after the last whole slot)"},
      {"after 1 January's slot 1", slotAt(1, 1, 2), "Bay_2021.tid cut: 01.01. incomplete"},
      {"after 1 January", slotAt(1, 2, 1), "Bay_2021.tid cut after 01.01."},
      {"inside 2 January's slot 1", slotAt(1, 2, 1) + 4,
       "Bay_2021.tid cut after 01.01. (4 stray bytes after the last whole slot)"},
      {"after 15 March's slot 3", slotAt(3, 15, 4), "Bay_2021.tid cut: 15.03. incomplete"},
      {"after 15 March", slotAt(3, 16, 1), "Bay_2021.tid cut after 15.03."},
      // 31 x 4 + 28 x 4 = 236 slots before a 29 February that 2021 does not have.
      {"inside the spare days of February", 5 * 238, "Bay_2021.tid cut after 28.02."},
      {"inside 1 January's slot 1", 3,
       "Bay_2021.tid cut: no tides (3 stray bytes after the header)"},
      {"after the header", 0, "Bay_2021.tid cut: no tides"},
  };
  for (const TCutCase& c : cases) {
    SCOPED_TRACE(c.What);
    SaveBytes(Documents.Root() + "Tides/Bay_2021.tid", bytes.substr(0, header + c.Bytes));
    Tides.ClearData(Data);
    ShowAndLoad(At(6, 1, 11, 0));
    EXPECT_FALSE(Data.InterfaceTides.TidesLoaded);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text);
  }
}

// A table that ends inside a slot, one to four bytes of it left: the note says how many bytes
// follow the last whole slot (they were dropped without a word), and the whole slots before them
// still give their tides, the time to high water of the shown moment between two of them
// before the note.
TEST_F(CTPackageTides, BytesBehindTheLastWholeSlotAreNamed) {
  const std::string bytes = TideBytes(BayMarch2021());
  const size_t header = 1 + 4 + 1 + 7 + 8;
  const size_t after15March = 5 * static_cast<size_t>(TTideReader::SlotIndex(3, 16, 1));
  const char* const notes[] = {
      "03:00 after HW at  08:00 - Bay_2021.tid cut after 15.03.",
      "03:00 after HW at  08:00 - Bay_2021.tid cut after 15.03. (1 stray byte after the last whole "
      "slot)",
      "03:00 after HW at  08:00 - Bay_2021.tid cut after 15.03. (2 stray bytes after the last "
      "whole slot)",
      "03:00 after HW at  08:00 - Bay_2021.tid cut after 15.03. (3 stray bytes after the last "
      "whole slot)",
      "03:00 after HW at  08:00 - Bay_2021.tid cut after 15.03. (4 stray bytes after the last "
      "whole slot)",
  };
  for (size_t stray = 0; stray < std::size(notes); ++stray) {
    SCOPED_TRACE(testing::Message() << stray << " bytes behind 15 March");
    SaveBytes(Documents.Root() + "Tides/Bay_2021.tid",
              bytes.substr(0, header + after15March + stray));
    Tides.ClearData(Data);
    ShowAndLoad(At(3, 15, 11, 0));
    EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, notes[stray]);
    EXPECT_EQ(Tides.ListTideTimeHW, (TListDateTime{At(3, 14, 19, 30), At(3, 15, 8, 0)}));
  }
}

// Bytes after the last whole slot of a table whose slots give the shown days were read without a
// word (no cut note stands for them): the title names them after the time to high water, or on
// their own without one, and the tides stay shown.
TEST_F(CTPackageTides, BytesBehindAWholeTablesSlotsAreNamedBesideItsTides) {
  const std::string whole = TideBytes(BayMarch2021());
  const size_t header = 1 + 4 + 1 + 7 + 8;
  const size_t toApril = header + 5 * static_cast<size_t>(TTideReader::SlotIndex(4, 1, 1));
  struct TStrayCase {
    const char* What;
    std::string Bytes;
    TDateTime ShownGMT;
    const char* Text;
  };
  const TStrayCase cases[] = {
      {"whole", whole, At(3, 15, 11, 0), "03:00 after HW at  08:00"},
      {"whole, 1 byte more", whole + std::string(1, '\2'), At(3, 15, 11, 0),
       "03:00 after HW at  08:00 - Bay_2021.tid: 1 stray byte after the last whole slot"},
      {"whole, 3 bytes more", whole + std::string(3, '\2'), At(3, 15, 11, 0),
       "03:00 after HW at  08:00 - Bay_2021.tid: 3 stray bytes after the last whole slot"},
      {"whole, 4 bytes more, no high water near", whole + std::string(4, '\0'), At(6, 1, 11, 0),
       "Bay_2021.tid: 4 stray bytes after the last whole slot"},
      // The cut lies months after the shown days: no cut note names the bytes.
      {"cut after March, 2 bytes more", whole.substr(0, toApril + 2), At(3, 15, 11, 0),
       "03:00 after HW at  08:00 - Bay_2021.tid: 2 stray bytes after the last whole slot"},
  };
  for (const TStrayCase& c : cases) {
    SCOPED_TRACE(c.What);
    SaveBytes(Documents.Root() + "Tides/Bay_2021.tid", c.Bytes);
    Tides.ClearData(Data);
    ShowAndLoad(c.ShownGMT);
    EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, c.Text);
  }
  // The tides of the table with bytes behind it are those of the whole one.
  EXPECT_EQ(Tides.ListTideTimeHW,
            (TListDateTime{At(3, 14, 19, 30), At(3, 15, 8, 0), At(3, 16, 9, 0)}));
}

// Havnholm's table of 2025 (GMT; 14 June: HW 08:07, LW 14:19; 15 June: LW 02:43, HW 08:55, LW
// 15:07, HW 21:19; 31 December: HW 06:55, LW 13:07, HW 19:19; 1 January: HW 00:55, LW 07:07,
// HW 13:19) as "Bay_2025.tid", whole or cut after the slots given, with more bytes after. Shown
// in time zone 0, its high waters are named an hour later in June (summer time).
std::string HavnholmBytes2025(std::optional<size_t> slots, const std::string& more = "") {
  const size_t header = 1 + 4 + 1 + 6 + 8;
  const std::string whole = TideBytes(HavnholmTides(2025));
  return (slots ? whole.substr(0, header + 5 * *slots) : whole) + more;
}

// Where the shown moment's tides are there, the title gives the time to high water and names a
// table's end beside it, and the tide bar is drawn: beside a cut they were not (the cut alone, no
// bar). Where the moment needs a tide of a time a table lacks (after the last tide before a cut
// or a year without a table, before the first after one), no bar is drawn; the title gives the
// time to the high water where it lies nearer than the table's end (it named the table alone),
// and names the table alone where the end lies nearer. Whole slots after the year's last are
// named beside the time (they were read as slots without a word).
TEST_F(CTPackageTides, TheShownMomentsTidesBesideATablesEnd) {
  const size_t in15June3 = static_cast<size_t>(TTideReader::SlotIndex(6, 15, 3));
  const size_t after15June = static_cast<size_t>(TTideReader::SlotIndex(6, 16, 1));
  const std::string cutIn15June =
      "Bay_2025.tid cut: 15.06. incomplete (2 stray bytes after the "
      "last whole slot)";
  const std::string cutAfter15June =
      "Bay_2025.tid cut after 15.06. (3 stray bytes after the last whole slot)";
  const std::string slotsAfterTheYear = std::string{2, 6, 32, 0, 34, 1, 12, 45, 1, 5};
  struct TMomentCase {
    const char* What;
    std::string Bytes;
    TDateTime ShownGMT;
    std::string Text;
    bool GivesTides;  // loaded, and the bar laid out
    bool KnowsHW = false;  // without the tides around the moment, its nearest high water
  };
  const TMomentCase cases[] = {
      {"a whole day before a cut inside the next", HavnholmBytes2025(in15June3, "\1\2"),
       At(6, 14, 12, 0, 0, 2025), "03:53 after HW at  09:07 - " + cutIn15June, true},
      {"between the two tides a cut day keeps", HavnholmBytes2025(in15June3, "\1\2"),
       At(6, 15, 8, 0, 0, 2025), "00:55 before HW at  09:55 - " + cutIn15June, true},
      {"after the last tide a cut day keeps", HavnholmBytes2025(in15June3, "\1\2"),
       At(6, 15, 10, 0, 0, 2025), cutIn15June, false},
      {"a whole day before a cut at midnight", HavnholmBytes2025(after15June, "\1\2\3"),
       At(6, 15, 12, 0, 0, 2025), "03:05 after HW at  09:55 - " + cutAfter15June, true},
      {"its evening, the high water before the cut nearest",
       HavnholmBytes2025(after15June, "\1\2\3"), At(6, 15, 18, 0, 0, 2025),
       "03:19 before HW at  22:19 - " + cutAfter15June, true},
      {"after its last tide, a high water nearer than the cut",
       HavnholmBytes2025(after15June, "\1\2\3"), At(6, 15, 22, 0, 0, 2025),
       "00:41 after HW at  22:19 - " + cutAfter15June, false, true},
      {"the cut nearer than the last tide", HavnholmBytes2025(after15June, "\1\2\3"),
       At(6, 15, 22, 50, 0, 2025), cutAfter15June, false},
      {"two whole slots after the year's last", HavnholmBytes2025(std::nullopt, slotsAfterTheYear),
       At(6, 15, 12, 0, 0, 2025),
       "03:05 after HW at  09:55 - Bay_2025.tid: 10 stray bytes after the year's last slot", true},
      {"the last day, no table of the year after", HavnholmBytes2025(std::nullopt),
       At(12, 31, 12, 0, 0, 2025), "05:05 after HW at  06:55 - Bay_2026.tid is missing", true},
      {"after the last tide, a high water nearer than the year after without a table",
       HavnholmBytes2025(std::nullopt), At(12, 31, 20, 0, 0, 2025),
       "00:41 after HW at  19:19 - Bay_2026.tid is missing", false, true},
      {"the year after without a table nearer than the last tide", HavnholmBytes2025(std::nullopt),
       At(12, 31, 22, 0, 0, 2025), "Bay_2026.tid is missing", false},
      {"the first day, no table of the year before", HavnholmBytes2025(std::nullopt),
       At(1, 1, 12, 0, 0, 2025), "01:19 before HW at  13:19 - Bay_2024.tid is missing", true},
      {"before the first tide, a high water, nearer than the year before without a table",
       HavnholmBytes2025(std::nullopt), At(1, 1, 0, 30, 0, 2025),
       "00:25 before HW at  00:55 - Bay_2024.tid is missing", false, true},
      {"the year before without a table nearer than the first tide",
       HavnholmBytes2025(std::nullopt), At(1, 1, 0, 20, 0, 2025), "Bay_2024.tid is missing", false},
  };
  for (const TMomentCase& c : cases) {
    SCOPED_TRACE(c.What);
    SaveBytes(Documents.Root() + "Tides/Bay_2025.tid", c.Bytes);
    Tides.ClearData(Data);
    ShowAndLoad(c.ShownGMT);
    const TInterfaceTides& tides = Data.InterfaceTides;
    EXPECT_EQ(tides.TidesTimeToHWText, c.Text);
    EXPECT_EQ(tides.TidesLoaded, c.GivesTides);
    EXPECT_EQ(tides.TidesTimeToHW == -1.0L, !c.GivesTides && !c.KnowsHW);
    EXPECT_EQ(tides.TidesBar.TidesBarArrow.empty(), !c.GivesTides);
    EXPECT_EQ(std::isnan(tides.TidesBar.TideLevel), !c.GivesTides);
  }
}

// A table whole up to the end of a month that has fewer than 31 days ends at the next month's
// start: the day after is "no data" in GMT and "incomplete" an hour ahead (the table's end went
// unmarked in both, as a cut on a day its month does not have).
TEST_F(CTPackageTides, ATableWholeToAShortMonthsEndMarksTheNextDays) {
  TTideFile table = BayMarch2021();
  table.Set(2, 28, 1, true, 9, 0, 2.5);
  const size_t header = 1 + 4 + 1 + 7 + 8;
  const size_t to29February = 5 * static_cast<size_t>(TTideReader::SlotIndex(2, 29, 1));
  SaveBytes(Documents.Root() + "Tides/Bay_2021.tid",
            TideBytes(table).substr(0, header + to29February));
  struct TCase {
    uint8_t TimeZone;
    int32_t TimeBase;
    const char* Listed;
  };
  const TCase cases[] = {
      {0, 0, "28.02.2021: H   09:00    2.5m | 01.03.2021: no data | 02.03.2021: no data | "},
      {1, 1, "28.02.2021: H   10:00    2.5m | 01.03.2021: incomplete | 02.03.2021: no data | "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "time base " << c.TimeBase);
    Tides.ClearData(Data);
    Data.InterfaceTides.TidesTimeBase = c.TimeBase;
    ShowAndLoad(At(3, 1, 11, 0), c.TimeZone);
    EXPECT_EQ(Data.InterfaceTides.TidesTimeToHWText, "Bay_2021.tid cut after 28.02.");
    EXPECT_EQ(ListedText(Data.InterfaceTides.TidesList), c.Listed);
  }
}

// A neighbour year's table is read when the three days reach into its year, not with the shown
// year's: a damaged one spoils no day it does not give, and one that arrives later (a download)
// is found when the days reach it.
TEST_F(CTPackageTides, ANeighbourTableIsReadWhenTheDaysReachItsYear) {
  TTideFile damaged = YearTable(2022, 1, 1, 7, 2.0);
  damaged.YearText = "twenty";
  WriteTable("Bay_2022.tid", damaged);
  TTideFile year2021 = BayMarch2021();
  year2021.Set(12, 31, 1, true, 9, 0, 2.4);
  WriteTable("Bay_2021.tid", year2021);
  ShowAndLoad(At(3, 15, 11, 0));
  ASSERT_TRUE(Data.InterfaceTides.TidesLoaded) << Data.InterfaceTides.TidesTimeToHWText;
  EXPECT_EQ(Tides.ListTideTimeHW[1], At(3, 15, 8, 0));
  ShowAndLoad(At(12, 31, 12, 0));
  EXPECT_FALSE(Data.InterfaceTides.TidesLoaded);
  EXPECT_TRUE(Data.InterfaceTides.TidesTimeToHWText.starts_with("Bay_2022.tid"))
      << Data.InterfaceTides.TidesTimeToHWText;
  WriteTable("Bay_2022.tid", YearTable(2022, 1, 1, 7, 2.0));
  ShowAndLoad(At(12, 31, 12, 0));
  EXPECT_TRUE(Data.InterfaceTides.TidesLoaded);
  DeleteFile(Documents.Root() + "Tides/Bay_2022.tid");
  ShowAndLoad(At(3, 15, 11, 0));
  WriteTable("Bay_2022.tid", YearTable(2022, 1, 1, 7, 2.0));
  ShowAndLoad(At(12, 31, 12, 0));  // the same year's table: the next year's is looked for now
  EXPECT_EQ(Tides.ListTideTimeHW, (TListDateTime{At(12, 31, 9, 0), At(1, 1, 7, 0, 0, 2022)}));
}

// The tidal atlas across the year's change: the last high water of 2021 (31 December 14:00,
// charts to 20:00) and the first of 2022 (1 January 11:00, charts from 05:00) come from the two
// tables, so a time between their charts lies in the atlas's window, on either side of midnight
// and whichever year is shown. Without the other year's table the atlas ends where its own
// tides end.
TEST_F(CTPackageTides, AModelCurrentAcrossTheYearsChangeTakesBothTables) {
  WriteTable("Bay_2021.tid", YearTable(2021, 12, 31, 14, 2.0));
  WriteTable("Bay_2022.tid", YearTable(2022, 1, 1, 11, 2.0));
  TCube2D cube;
  LayOutAppliedAtlas(cube);
  const TDateTime lastOf2021 = At(12, 31, 20, 0), firstOf2022 = At(1, 1, 5, 0, 0, 2022);
  struct TYearCase {
    const char* Name;
    TDateTime Shown;
    uint8_t TimeZone;
    const char* Missing;  // the table taken away, or none
    bool InRange;
  };
  const TYearCase cases[] = {
      {"after 2021's last chart", At(12, 31, 23, 0), 0, nullptr, true},
      {"before 2022's first chart", At(1, 1, 1, 0, 0, 2022), 0, nullptr, true},
      {"2022 shown, 2021 in GMT (CET 00:05)", At(12, 31, 23, 5), 1, nullptr, true},
      {"after 2021's last, no 2022", At(12, 31, 23, 0), 0, "Bay_2022.tid", false},
      {"before 2022's first, no 2021", At(1, 1, 1, 0, 0, 2022), 0, "Bay_2021.tid", false},
  };
  for (const TYearCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteTable("Bay_2021.tid", YearTable(2021, 12, 31, 14, 2.0));
    WriteTable("Bay_2022.tid", YearTable(2022, 1, 1, 11, 2.0));
    if (c.Missing != nullptr) DeleteFile(Documents.Root() + "Tides/" + c.Missing);
    Tides.ClearData(Data);
    ShowAndLoad(c.Shown, c.TimeZone);
    Tides.GetModelCurrent(nullptr, c.Shown, Data, &cube);
    EXPECT_EQ(cube.GetTimeInRange(), c.InRange);
    EXPECT_EQ(cube.HasValueAt(c.Shown), c.InRange);
    if (!c.InRange) continue;
    // The two years' tides in time order, each once; the window reaches from one into the other.
    EXPECT_EQ(Tides.ListTideTimeHW, (TListDateTime{At(12, 31, 14, 0), At(1, 1, 11, 0, 0, 2022)}));
    const TSourceTimes times = cube.GetSourceTimes();
    EXPECT_LE(times.First, lastOf2021);
    EXPECT_GE(times.Last, firstOf2022);
  }
}

// ---- High waters of all years ------------------------------------------------------------------

TEST_F(CTPackageTides, AllYearsTakeTheChartsTablesByNameAndUnderscore) {
  WriteTable("Bay_2020.tid", YearTable(2020, 12, 31, 9, 2.0));
  WriteTable("BayNorth_2021.tid", YearTable(2021, 6, 1, 9, 2.0));
  WriteTable("Bay_old.tid", YearTable(2019, 6, 1, 9, 2.0));
  Tides.LoadAllTides(Data);
  const TTidesListAll& all = Data.InterfaceTides.TidesListAll;
  ASSERT_EQ(all.size(), 2u);
  TTidesAll year2020{2020, {At(12, 31, 9, 0, 0, 2020)}};
  year2020.SetDayWithTides(12, 31);
  TTidesAll year2021{2021, {At(3, 14, 19, 30), At(3, 15, 8, 0), At(3, 16, 9, 0)}};
  for (int32_t day : {14, 15, 16}) year2021.SetDayWithTides(3, day);
  EXPECT_EQ(all[0], year2020);
  EXPECT_EQ(all[1], year2021);
  Data.InterfaceMap.MapFileName = "Kattegat.mop";
  Data.InterfaceMap.MapTideTable = "_2021.tid";
  Tides.LoadAllTides(Data);
  EXPECT_TRUE(Data.InterfaceTides.TidesListAll.empty());
}

// A table refused for the shown days gives no high waters for the measurements' times to high
// water either; the chart's other tables still do.
TEST_F(CTPackageTides, AllYearsLeaveOutARefusedTable) {
  struct TRefusedCase {
    const char* What;
    std::string Bytes;
  };
  TTideFile otherYear = YearTable(2022, 6, 1, 9, 2.0);
  otherYear.YearText = "2023";
  TTideFile noYear = YearTable(2022, 6, 1, 9, 2.0);
  noYear.YearText = "abc";
  TTideFile noTimeOfDay = YearTable(2022, 6, 1, 9, 2.0);
  noTimeOfDay.Set(6, 2, 1, true, 24, 5, 2.0);
  const TRefusedCase cases[] = {
      {"a year not its name's", TideBytes(otherYear)},
      {"a year that is no year", TideBytes(noYear)},
      {"a tide at no time of day", TideBytes(noTimeOfDay)},
      {"cut inside its header", TideBytes(noYear).substr(0, 3)},
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.What);
    SaveBytes(Documents.Root() + "Tides/Bay_2022.tid", c.Bytes);
    Tides.LoadAllTides(Data);
    const TTidesListAll& all = Data.InterfaceTides.TidesListAll;
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Year, 2021);
  }
}

// A day gives tides by a low water as by a high one; its empty slots, or a tide of a day its month
// does not have, give none.
TEST_F(CTPackageTides, AllYearsKnowTheDaysThatGiveTides) {
  TTideFile table;
  table.YearText = "2021";
  table.Set(2, 30, 1, true, 9, 0, 2.0);
  table.Set(3, 1, 1, false, 4, 0, 0.5);
  table.Set(3, 3, 2, true, 11, 0, 2.5);
  WriteTable("Bay_2021.tid", table);
  Tides.LoadAllTides(Data);
  ASSERT_EQ(Data.InterfaceTides.TidesListAll.size(), 1u);
  const TTidesAll& year = Data.InterfaceTides.TidesListAll[0];
  EXPECT_EQ(year.HighWater, TListDateTime{At(3, 3, 11, 0)});
  EXPECT_EQ(year.DaysWithTides.count(), 2u);
  EXPECT_TRUE(year.IsDayWithTides(3, 1));
  EXPECT_TRUE(year.IsDayWithTides(3, 3));
}

// ---- Tidal-atlas indexing ----------------------------------------------------------------------

// The offset k of the cube's atlas window holds this time.
TListDateTime WindowTimes(const TCube2D& cube, int32_t fields) {
  TListDateTime times;
  for (int32_t k = 0; k < fields; ++k) times.push_back(cube.GetTimeFieldByOffset(k));
  return times;
}

// Times every `step` minutes from `from`.
TListDateTime Every(TDateTime from, int32_t count, int32_t step) {
  TListDateTime times;
  for (int32_t i = 0; i < count; ++i) times.push_back(IncMinute(from, int64_t{i} * step));
  return times;
}

TEST_F(CTPackageTides, HourlyAtlasAroundHighWater) {
  ShowAndLoad(At(3, 15, 11, 0));
  TCube2D cube;
  cube.SetTimePattern(60);
  cube.SetRefTide(1);
  cube.AddTimeFields(13);
  Tides.SetListChartTimes(cube);
  // 13 charts around each of the three high waters; none repeats (the windows do not meet).
  ASSERT_EQ(Tides.ListChartTimes.size(), 39u);
  EXPECT_EQ(Tides.ListChartTimes[13], At(3, 15, 2, 0));
  EXPECT_EQ(Tides.ListChartIndizes[13], -360);
  struct TAtlasCase {
    TDateTime Wanted;
    int32_t iOffset;
    TDateTime FirstField;  // the window holds 13 hourly times from here
  };
  const TAtlasCase cases[] = {
      {At(3, 15, 10, 0), 2, At(3, 15, 4, 0)},  // two hours after high water
      {At(3, 15, 6, 0), 11, At(3, 15, 0, 30)},  // two hours before: -2 + 13
      {At(3, 14, 6, 0), 7, At(3, 14, 7, 30)},  // before the first chart: the list's start
      {At(3, 16, 23, 0), 6, At(3, 16, 9, 0)},  // after the last chart: the list's end
  };
  for (const TAtlasCase& c : cases) {
    SCOPED_TRACE(c.iOffset);
    Tides.SetChartTimeIndex(c.Wanted);
    Tides.SetCube2DIndexing(&cube);
    EXPECT_EQ(cube.GetiOffset(), c.iOffset);
    const TListDateTime window = WindowTimes(cube, 13);
    // Hourly, except where it passes from one high water's charts to the next.
    EXPECT_EQ(window.front(), c.FirstField);
  }
  Tides.SetChartTimeIndex(At(3, 15, 10, 0));
  Tides.SetCube2DIndexing(&cube);
  TListDateTime expected = Every(At(3, 15, 4, 0), 11, 60);
  expected.push_back(At(3, 16, 3, 0));
  expected.push_back(At(3, 16, 4, 0));
  EXPECT_EQ(WindowTimes(cube, 13), expected);
  Tides.SetChartTimeIndex(At(3, 14, 6, 0));
  Tides.SetCube2DIndexing(&cube);
  EXPECT_EQ(WindowTimes(cube, 13), Every(At(3, 14, 7, 30), 13, 60));
}

TEST_F(CTPackageTides, HalfHourlyAtlasAndItsOverlap) {
  ShowAndLoad(At(3, 15, 11, 0));
  TCube2D cube;
  cube.SetTimePattern(30);
  cube.SetRefTide(1);
  cube.AddTimeFields(26);
  Tides.SetListChartTimes(cube);
  // 26 charts each, but the second window's first chart (01:30) repeats the first's last.
  ASSERT_EQ(Tides.ListChartTimes.size(), 77u);
  EXPECT_EQ(Tides.ListChartIndizes[25], 360);
  EXPECT_EQ(Tides.ListChartIndizes[26], -360);
  EXPECT_EQ(Tides.ListChartIndizes[51], -390);

  Tides.SetChartTimeIndex(At(3, 15, 10, 0));
  EXPECT_EQ(Tides.ListChartTimeIndex, 42);
  Tides.SetCube2DIndexing(&cube);
  EXPECT_EQ(cube.GetiOffset(), -4);
  EXPECT_TRUE(cube.GetOverlapCharts30());  // entries 25 and 51: only one carries -390
  EXPECT_EQ(WindowTimes(cube, 25).front(), At(3, 15, 3, 30));

  // Near either end of the list the window reaches past it and the pattern continues there.
  Tides.SetChartTimeIndex(At(3, 14, 6, 0));
  Tides.SetCube2DIndexing(&cube);
  EXPECT_EQ(cube.GetiOffset(), 13);
  EXPECT_TRUE(cube.GetOverlapCharts30());  // entries 0 (-390) and 26 (-360)
  EXPECT_EQ(WindowTimes(cube, 25), Every(At(3, 14, 6, 30), 25, 30));
  // Entry 77 lies past the list's end: no overlap.
  Tides.SetChartTimeIndex(At(3, 17, 6, 0));
  EXPECT_EQ(Tides.ListChartTimeIndex, 76);
  Tides.SetCube2DIndexing(&cube);
  EXPECT_FALSE(cube.GetOverlapCharts30());
  EXPECT_EQ(WindowTimes(cube, 26), Every(At(3, 16, 8, 30), 26, 30));
}

TEST_F(CTPackageTides, OtherAtlasPatternsGetNoChartTimes) {
  ShowAndLoad(At(3, 15, 11, 0));
  TCube2D cube;
  cube.SetTimePattern(45);
  cube.SetRefTide(1);
  Tides.SetListChartTimes(cube);
  EXPECT_TRUE(Tides.ListChartTimes.empty());
  Tides.SetCube2DIndexing(&cube);  // nothing to index, nothing read
  Tides.SetCube2DIndexing(nullptr);
}

TEST_F(CTPackageTides, ModelCurrentIndexesOnlyAnAppliedCubeWithLoadedTides) {
  TCube2D cube;
  cube.SetTimePattern(60);
  cube.SetRefTide(1);
  cube.AddTimeFields(13);
  cube.SetTimeShift(60);
  Tides.GetModelCurrent(nullptr, At(3, 15, 11, 0), Data, &cube);  // no tides yet
  EXPECT_TRUE(Tides.ListChartTimes.empty());
  ShowAndLoad(At(3, 15, 11, 0));
  Tides.GetModelCurrent(nullptr, At(3, 15, 11, 0), Data, &cube);  // not applied
  EXPECT_TRUE(Tides.ListChartTimes.empty());
  Tides.GetModelCurrent(nullptr, At(3, 15, 11, 0), Data, nullptr);
  cube.SetIsApplied(true);
  Tides.GetModelCurrent(nullptr, At(3, 15, 11, 0), Data, &cube);
  EXPECT_EQ(Tides.ListChartTimes.size(), 39u);
  EXPECT_EQ(cube.GetiOffset(), 2);  // 11:00 less the hour of TimeShift: two hours after HW
  EXPECT_EQ(cube.GetTimeFieldByOffset(0), At(3, 15, 4, 0));
}

// The atlas has a current only where the table's tides place its charts: 14 March 13:30 (six
// hours before the first high water the table gives) to 16 March 15:00 (six hours after its last),
// and of those the indexed window's. Past them the window's times only continue the charts'
// pattern: the chart drew the current of a tide the table does not give, and the routing sailed
// in it.
TEST_F(CTPackageTides, AModelCurrentHasNoTimesPastTheTidesOfItsTable) {
  TCube2D cube;
  LayOutAppliedAtlas(cube);
  ShowAndLoad(At(3, 15, 11, 0));
  struct TTimesCase {
    TDateTime Shown;
    bool InRange;
    TDateTime First, Last;  // the window's times the table places
  };
  const TTimesCase cases[] = {
      {At(3, 15, 11, 0), true, At(3, 15, 5, 0), At(3, 16, 5, 0)},  // entries 16 to 28
      {At(3, 16, 15, 0), true, At(3, 16, 9, 0), At(3, 16, 15, 0)},  // the last chart
      {At(3, 16, 20, 0), false, At(3, 16, 9, 0), At(3, 16, 15, 0)},  // past it
      {At(3, 14, 10, 0), false, At(3, 14, 13, 30), At(3, 14, 19, 30)},  // before the first
  };
  for (const TTimesCase& c : cases) {
    SCOPED_TRACE(c.Shown);
    Tides.GetModelCurrent(nullptr, c.Shown, Data, &cube);
    EXPECT_EQ(cube.GetTimeInRange(), c.InRange);
    EXPECT_EQ(cube.HasValueAt(c.Shown), c.InRange);
    const TSourceTimes times = cube.GetSourceTimes();
    EXPECT_EQ(times.First, c.First);
    EXPECT_EQ(times.Last, c.Last);
  }
  // A year without a table: no tides, no times at all.
  ShowAndLoad(At(3, 15, 11, 0, 0, 2022));
  ASSERT_FALSE(Data.InterfaceTides.TidesLoaded);
  Tides.GetModelCurrent(nullptr, At(3, 15, 11, 0, 0, 2022), Data, &cube);
  EXPECT_FALSE(cube.GetTimeInRange());
  EXPECT_FALSE(cube.HasValueAt(At(3, 15, 11, 0)));
}

}  // namespace
