#include "measurements/CTPackageMeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "sources/CTPackageTides.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"
#include "tests/sources/CTSourceFixtures.h"

using measurementstest::Lines;
using measurementstest::TReaderRig;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

constexpr float kUnknown = NoValue;

// A chart "Havn" (time zone 1, CET, deviation 3) and an open-water area "Sund" that overlaps
// its north-east corner.
TRegions Region(const std::string& name, TMinutes p1, TMinutes p2) {
  TRegions region;
  region.Name = name;
  region.P1 = p1;
  region.P2 = p2;
  region.TimeZone = 1;
  region.Deviation = 3.0f;
  return region;
}

const TMinutes kInChart{-500.0f, 3240.0f};
const TMinutes kInBoth{-420.0f, 3290.0f};
const TMinutes kInWater{-300.0f, 3400.0f};
const TMinutes kNowhere{600.0f, 600.0f};

struct TPackageRig {
  TReaderRig Rig;
  TDataFactory DataFactory{0};
  TPackageMeasurement Package{Rig.ToolFactory};

  TPackageRig() {
    TInterfaceMap& map = DataFactory.InterfaceMap;
    map.MapListRegions = {Region("Havn", {-600, 3200}, {-400, 3300}),
                          Region("Sund", {-450, 3250}, {-200, 3500})};
    map.MapFileName = "Havn.map";
    map.MapArea.P1 = {-600, 3200};
    map.MapArea.P2 = {-400, 3300};
    DataFactory.InterfaceSystem.AccountID = "12345678901";
    Rig.ToolFactory.FormTools->UnlockUI();
  }
  std::string CurrentFile(const std::string& name) const {
    return Rig.ToolFactory.FileTools->GetFileName(TPackageMeasurement::CurrentFolder, name);
  }
  std::string WindFile(const std::string& name) const {
    return Rig.ToolFactory.FileTools->GetFileName(TPackageMeasurement::WindFolder, name);
  }
  TListString CurrentLines(const std::string& name) const {
    TStringList list;
    list.LoadFromFile(CurrentFile(name));
    TListString lines;
    for (int n = 0; n < list.Count(); ++n) lines.push_back(list.Strings(n));
    return lines;
  }
};

TMeasured Current(TDateTime dateTime, TMinutes position, float speed, float dir) {
  TMeasured m;
  m.IsUTC = true;
  m.DateTime = dateTime;
  m.Position = position;
  m.Speed = speed;
  m.Dir = dir;
  m.TimeToHW = kUnknown;
  m.Owner = "12345678901";
  return m;
}

TMeasuredWind Wind(uint32_t flags, TDateTime dateTime, TMinutes position, float dir) {
  TMeasuredWind w;
  w.Flags = flags;
  w.Owner = 12345678901u;
  w.DateTime = dateTime;
  w.Position = position;
  w.Speed = 10.0f;
  w.Dir = dir;
  return w;
}

// A winter day: CET is GMT + 1 hour.
const TDateTime kJan10 = EncodeDate(2025, 1, 10);
TDateTime Jan10(int hour, int minute = 0) { return kJan10 + EncodeTime(hour, minute, 0, 0); }

}  // namespace

// ---- Regions and finalising ------------------------------------------------------------------

TEST(CTPackageMeasurement, RegionIsTheFirstThatHoldsThePositionBordersIncluded) {
  TPackageRig r;
  const TListRegions& regions = r.DataFactory.InterfaceMap.MapListRegions;
  struct TCase {
    TMinutes Position;
    std::optional<int32_t> Region;
  };
  const TCase cases[] = {{kInChart, 0},         {kInBoth, 0},      {kInWater, 1},
                         {kNowhere, {}},        {{-400, 3300}, 0}, {{-200, 3500}, 1},
                         {{-600.01f, 3200}, {}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Position.Lon << ' ' << c.Position.Lat);
    EXPECT_EQ(TPackageMeasurement::GetRegion(regions, c.Position), c.Region);
  }
}

TEST(CTPackageMeasurement, ImportedWindTurnsToLocalTimeAndTrueDirection) {
  TPackageRig r;
  struct TCase {
    uint32_t Flags;
    TMinutes Position;
    float Dir;
    uint32_t Region;
    TDateTime Time;
    float FinalDir;
  };
  const TCase cases[] = {
      {0, kInChart, 100, 0, Jan10(12), 100},  // local and true already
      {1, kInChart, 100, 0, Jan10(13), 100},  // UTC: CET is one hour ahead in January
      {2, kInWater, 359, 1, Jan10(12), 2},  // magnetic: + 3 degrees, wrapped
      {3, kInBoth, 10, 0, Jan10(13), 13},
      {3, kNowhere, 10, 255, Jan10(12), 10},  // no region: nothing else changes
  };
  TListMeasuredWind list;
  for (const TCase& c : cases) list.push_back(Wind(c.Flags, Jan10(12), c.Position, c.Dir));
  r.Package.SetFinalizeListMeasuredWind(list, r.DataFactory.InterfaceMap);
  for (size_t n = 0; n < list.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(list[n].Region, cases[n].Region);
    EXPECT_NEAR(list[n].DateTime, cases[n].Time, 1e-9);
    EXPECT_FLOAT_EQ(list[n].Dir, cases[n].FinalDir);
    EXPECT_EQ(list[n].Flags, cases[n].Flags);
  }
}

TEST(CTPackageMeasurement, ImportedCurrentTurnsToUTCTrueAndTo) {
  TPackageRig r;
  struct TCase {
    bool UTC, MAG, FROM;
    TMinutes Position;
    float Dir;
    int32_t Region;
    TDateTime Time;
    float FinalDir;
  };
  const TCase cases[] = {
      {true, false, false, kInChart, 90, 0, Jan10(12), 90},
      {false, false, false, kInChart, 90, 0, Jan10(11), 90},  // local: one hour back to GMT
      {true, true, false, kInWater, 90, 1, Jan10(12), 93},
      {true, false, true, kInChart, 180, 0, Jan10(12), 0},  // 360 is stored as 0
      {true, false, true, kInChart, 270, 0, Jan10(12), 90},
      {true, true, true, kInChart, 358, 0, Jan10(12), 181},
      {false, true, true, kNowhere, 180, 255, Jan10(12), 180},
  };
  TListMeasured list;
  for (const TCase& c : cases) {
    TMeasured m = Current(Jan10(12), c.Position, 1.0f, c.Dir);
    m.IsUTC = c.UTC;
    m.IsMAG = c.MAG;
    m.IsFROM = c.FROM;
    list.push_back(m);
  }
  TListMeasured buoy = list;
  r.Package.SetFinalizeListMeasuredCurrent(list, r.DataFactory.InterfaceMap);
  for (size_t n = 0; n < list.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(list[n].Region, cases[n].Region);
    EXPECT_NEAR(list[n].DateTime, cases[n].Time, 1e-9);
    EXPECT_FLOAT_EQ(list[n].Dir, cases[n].FinalDir);
  }
  // The buoy path takes no "from" step and marks no region with -1.
  r.Package.DEP_SetRegionsInListMeasured(buoy, r.DataFactory.InterfaceMap);
  EXPECT_FLOAT_EQ(buoy[3].Dir, 180.0f);
  EXPECT_EQ(buoy[6].Region, -1);
  EXPECT_FLOAT_EQ(buoy[2].Dir, 93.0f);
  TPackageMeasurement::DEP_SetOwnerInListMeasured(buoy, r.DataFactory.InterfaceSystem);
  EXPECT_EQ(buoy[0].Owner, "12345678901");
}

// Near the ends of the years a time within them in UTC lies on a local day outside them: stored,
// its day file would be listed and refused when chosen. Havn lies an hour east of UTC, Sund is
// set five hours west.
struct TLocalDayCase {
  const char* Why;
  bool UTC;
  TMinutes Position;
  TDateTime Time;
  bool Kept;
};

const TLocalDayCase kLocalDayCases[] = {
    {"east, last second of 2099 local", true, kInChart,
     EncodeDate(2099, 12, 31) + EncodeTime(22, 59, 59, 0), true},
    {"east, 2100 local", true, kInChart, EncodeDate(2099, 12, 31) + EncodeTime(23, 0, 0, 0), false},
    {"east, read in local time", false, kInChart,
     EncodeDate(2099, 12, 31) + EncodeTime(23, 30, 0, 0), true},
    {"west, 1990 local", true, kInWater, EncodeDate(1991, 1, 1) + EncodeTime(4, 59, 59, 0), false},
    {"west, first second of 1991 local", true, kInWater,
     EncodeDate(1991, 1, 1) + EncodeTime(5, 0, 0, 0), true},
    {"no region, no local day", true, kNowhere, EncodeDate(2099, 12, 31) + EncodeTime(23, 30, 0, 0),
     true},
};

constexpr uint8_t kWestZone = 3;  // five hours behind UTC

// The indices of the cases not kept.
std::vector<size_t> RefusedCases() {
  std::vector<size_t> refused;
  for (size_t n = 0; n < std::size(kLocalDayCases); ++n) {
    if (!kLocalDayCases[n].Kept) refused.push_back(n);
  }
  return refused;
}

TEST(CTPackageMeasurement, ImportedWindOfALocalDayOutsideTheYearsIsRemovedAndNamed) {
  TPackageRig r;
  r.DataFactory.InterfaceMap.MapListRegions[1].TimeZone = kWestZone;
  TListMeasuredWind list;
  std::vector<float> keptDirs;
  for (size_t n = 0; n < std::size(kLocalDayCases); ++n) {
    const TLocalDayCase& c = kLocalDayCases[n];
    list.push_back(Wind(c.UTC ? 1 : 0, c.Time, c.Position, static_cast<float>(n)));
    if (c.Kept) keptDirs.push_back(static_cast<float>(n));
  }
  EXPECT_EQ(r.Package.SetFinalizeListMeasuredWind(list, r.DataFactory.InterfaceMap),
            RefusedCases());
  std::vector<float> dirs;
  for (const TMeasuredWind& record : list) {
    SCOPED_TRACE(DateTimeToStr(record.DateTime));
    dirs.push_back(record.Dir);
    if (record.Region != TPackageMeasurement::NoRegion) {
      EXPECT_TRUE(TDateTools::GetDateTimeValid(record.DateTime));
    }
  }
  EXPECT_EQ(dirs, keptDirs);
}

TEST(CTPackageMeasurement, ImportedCurrentOfALocalDayOutsideTheYearsIsRemovedAndNamed) {
  TPackageRig r;
  r.DataFactory.InterfaceMap.MapListRegions[1].TimeZone = kWestZone;
  TListMeasured list;
  std::vector<float> keptSpeeds;
  for (size_t n = 0; n < std::size(kLocalDayCases); ++n) {
    const TLocalDayCase& c = kLocalDayCases[n];
    TMeasured m = Current(c.Time, c.Position, static_cast<float>(n), 90.0f);
    m.IsUTC = c.UTC;
    list.push_back(m);
    if (c.Kept) keptSpeeds.push_back(static_cast<float>(n));
  }
  EXPECT_EQ(r.Package.SetFinalizeListMeasuredCurrent(list, r.DataFactory.InterfaceMap),
            RefusedCases());
  std::vector<float> speeds;
  for (const TMeasured& record : list) speeds.push_back(record.Speed);
  EXPECT_EQ(speeds, keptSpeeds);
}

TEST(CTPackageMeasurement, RegionOfTrackIsThatOfItsFirstPoint) {
  TPackageRig r;
  TTrack track;
  EXPECT_EQ(TPackageMeasurement::GetRegionInTrack(track, r.DataFactory.InterfaceMap), -1);
  track.ListPoints.resize(2);
  track.ListPoints[0].Minutes = kInWater;
  track.ListPoints[1].Minutes = kInChart;
  EXPECT_EQ(TPackageMeasurement::GetRegionInTrack(track, r.DataFactory.InterfaceMap), 1);
  track.ListPoints[0].Minutes = kNowhere;
  EXPECT_EQ(TPackageMeasurement::GetRegionInTrack(track, r.DataFactory.InterfaceMap), -1);
}

TEST(CTPackageMeasurement, HotFileWindKeepsTheShownDayInsideTheChart) {
  TPackageRig r;
  const TMapArea& area = r.DataFactory.InterfaceMap.MapArea;
  const TDateTime jan11 = kJan10 + 1;
  struct TCase {
    const char* Name;
    TListMeasuredWind Records;
    size_t Kept;
    std::string Message;
  };
  const TCase cases[] = {
      {"all on the day", {Wind(0, Jan10(9), kInChart, 5), Wind(2, Jan10(10), kInChart, 5)}, 2, ""},
      {"one out of the area",
       {Wind(0, Jan10(9), kNowhere, 5), Wind(0, Jan10(10), kInChart, 5),
        Wind(0, Jan10(11), kNowhere, 5)},
       1,
       "Error: Data out of map area"},
      // 23:30 UTC on 9 January is 00:30 local on the 10th.
      {"UTC into the next local day",
       {Wind(1, kJan10 - 1 + EncodeTime(23, 30, 0, 0), kInChart, 5)},
       1,
       ""},
      {"other days",
       {Wind(0, jan11 + 0.5, kInChart, 5), Wind(0, jan11 + 0.6, kInChart, 5)},
       0,
       "Error: Hotfile recorded 11.01.2025"},
      {"no date", {Wind(0, 0.25, kInChart, 5)}, 0, "Error: Date not found in hotfile"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TListMeasuredWind list = c.Records;
    std::string message = "old";
    r.Package.SetFinalizeListMeasuredWind(list, message, Jan10(12), area, 1, 3.0f);
    EXPECT_EQ(list.size(), c.Kept);
    EXPECT_EQ(message, c.Message);
  }
  TListMeasuredWind list = {Wind(2, Jan10(10), kInChart, 359)};
  std::string message;
  r.Package.SetFinalizeListMeasuredWind(list, message, Jan10(12), area, 1, 3.0f);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FLOAT_EQ(list[0].Dir, 2.0f);
}

TEST(CTPackageMeasurement, RealtimeIsOffOnlyWhenAllFourSwitchesAre) {
  TInterfaceMeasured measured;
  EXPECT_TRUE(TPackageMeasurement::GetRealtimeMeasurementsOff(measured));
  std::atomic<bool>* switches[] = {&measured.MeasuredCurrentRealtime,
                                   &measured.MeasuredWindRealtime, &measured.MeasuredCurrentSensor,
                                   &measured.MeasuredWindSensor};
  for (std::atomic<bool>* on : switches) {
    *on = true;
    EXPECT_FALSE(TPackageMeasurement::GetRealtimeMeasurementsOff(measured));
    *on = false;
  }
}

// ---- Time to high water ------------------------------------------------------------------------

namespace {

TDateTime At(int year, int month, int day, int hour, int minute) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, 0, 0);
}

// A year's table whose days with tides are those of its high waters, and of its low waters.
TTidesAll YearOf(int yearNumber, const TListDateTime& highWaters,
                 const TListDateTime& lowWaters = {}) {
  TTidesAll year{static_cast<uint16_t>(yearNumber), highWaters};
  for (const TListDateTime* tides : {&highWaters, &lowWaters}) {
    for (TDateTime tide : *tides) {
      uint16_t y = 0, month = 0, day = 0;
      DecodeDate(tide, y, month, day);
      year.SetDayWithTides(month, day);
    }
  }
  return year;
}

// Semi-diurnal: high waters at 06:00 and 18:30 every day of January 2025.
TTidesAll SemiDiurnal2025() {
  TListDateTime waters;
  for (int day = 1; day <= 31; ++day) {
    waters.push_back(At(2025, 1, day, 6, 0));
    waters.push_back(At(2025, 1, day, 18, 30));
  }
  return YearOf(2025, waters);
}

// Diurnal: one high water a day at 10:00 through the year, with the first days of February
// missing (days without tides in the table), and low waters on the days given.
TTidesAll Diurnal(int yearNumber, const TListDateTime& lowWaters = {}) {
  TListDateTime waters;
  for (TDateTime day = EncodeDate(yearNumber, 1, 1); day < EncodeDate(yearNumber + 1, 1, 1);
       day += 1) {
    if (day >= EncodeDate(yearNumber, 2, 1) && day < EncodeDate(yearNumber, 2, 5)) continue;
    waters.push_back(day + EncodeTime(10, 0, 0, 0));
  }
  return YearOf(yearNumber, waters, lowWaters);
}

}  // namespace

TEST(CTPackageMeasurement, TimeToHighWaterIsToTheNearestOneWhereTheTidesAroundAreKnown) {
  struct TCase {
    const char* Name;
    TTidesListAll Tides;
    TDateTime Time;
    float Minutes;
  };
  const TTidesListAll semi = {SemiDiurnal2025()};
  const TTidesListAll diurnal = {Diurnal(2025)};
  const TTidesListAll years = {Diurnal(2024), Diurnal(2025)};
  // 1 February gives a low water and no high water: a day with tides all the same.
  const TTidesListAll lowWaterDay = {Diurnal(2025, {At(2025, 2, 1, 16, 0)})};
  // 10 March ends with its high water at 00:00, 11 March gives no tides.
  const TTidesListAll midnight = {YearOf(2025, {At(2025, 3, 10, 0, 0), At(2025, 3, 12, 10, 0)})};
  const TCase cases[] = {
      {"semi between, tie", semi, At(2025, 1, 10, 12, 15), -375},
      {"semi after 06:00", semi, At(2025, 1, 10, 7, 0), 60},
      {"semi before 18:30", semi, At(2025, 1, 10, 18, 0), -30},
      {"semi at high water", semi, At(2025, 1, 10, 18, 30), 0},
      {"semi 59.99 s is no minute", semi, At(2025, 1, 10, 6, 0) + 59.99 / 86400, 0},
      // The first table's start: a high water of the year before may be nearer.
      {"first table, 00:15", semi, At(2025, 1, 1, 0, 15), kUnknown},
      {"first table, before the first", semi, At(2025, 1, 1, 1, 0), kUnknown},
      {"first table, after the first", semi, At(2025, 1, 1, 7, 0), 60},
      {"first table, before the second", semi, At(2025, 1, 1, 13, 0), -330},
      {"semi after the last, no next year", semi, At(2025, 1, 31, 20, 0), 90},
      {"year without table", semi, At(2026, 1, 10, 12, 0), kUnknown},
      // One high water a day: late January lies far beyond a start index guessed for two a day.
      {"diurnal late January", diurnal, At(2025, 1, 20, 13, 0), 180},
      {"diurnal evening", diurnal, At(2025, 6, 20, 21, 0), 660},
      {"diurnal tie", diurnal, At(2025, 6, 20, 22, 0), -720},
      // 1 to 4 February give no tides: a high water of theirs may be nearer than those around.
      {"in the days without tides", diurnal, At(2025, 2, 3, 12, 0), kUnknown},
      {"day before them, near its high water", diurnal, At(2025, 1, 31, 12, 0), 120},
      {"day before them, reaching into them", diurnal, At(2025, 1, 31, 23, 0), kUnknown},
      {"day after them, near its high water", diurnal, At(2025, 2, 5, 12, 0), 120},
      {"day after them, reaching into them", diurnal, At(2025, 2, 5, 1, 0), kUnknown},
      {"reaching into a day of a low water", lowWaterDay, At(2025, 1, 31, 23, 0), 780},
      {"reach ending at midnight", midnight, At(2025, 3, 10, 12, 0), 720},
      {"reach past midnight", midnight, At(2025, 3, 10, 12, 1), kUnknown},
      // The last high water of 2024 is followed by the first of 2025.
      {"year's end, to next", years, At(2024, 12, 31, 23, 0), -660},
      {"new year, to first", years, At(2025, 1, 1, 2, 0), -480},
      {"new year, no year before", diurnal, At(2025, 1, 1, 2, 0), kUnknown},
      {"new year, from last",
       {YearOf(2024, {At(2024, 12, 31, 22, 0)}), YearOf(2025, {At(2025, 1, 1, 11, 0)})},
       At(2025, 1, 1, 0, 30),
       150},
      {"new year morning", years, At(2025, 1, 1, 11, 0), 60},
      // The last table's end: after its last high water no later one can be nearer where its
      // days reach as far.
      {"last table, before its last", {Diurnal(2024)}, At(2024, 12, 31, 8, 0), -120},
      {"last table, after its last", {Diurnal(2024)}, At(2024, 12, 31, 12, 0), 120},
      {"last table, reaching past its end", {Diurnal(2024)}, At(2024, 12, 31, 23, 0), kUnknown},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TPackageMeasurement::GetTimeToHW(c.Tides, c.Time), c.Minutes);
  }
}

// The search against a plain scan of every high water of two neighbouring years: high waters
// every 12 h 25 min with random gaps of up to two days, times anywhere in both years. The days
// with tides are those of the high waters.
TEST(CTPackageMeasurement, TimeToHighWaterMatchesAScanOfEveryHighWater) {
  std::mt19937 random(20251231);
  TListDateTime all;
  for (TDateTime t = EncodeDate(2024, 1, 1) + 0.1; t < EncodeDate(2026, 1, 1);) {
    all.push_back(t);
    t += (745 + (random() % 40 == 0 ? random() % 2880 : 0)) / 1440.0;
  }
  const auto firstOf2025 = std::lower_bound(all.begin(), all.end(), EncodeDate(2025, 1, 1));
  const TTidesListAll tides = {YearOf(2024, TListDateTime(all.begin(), firstOf2025)),
                               YearOf(2025, TListDateTime(firstOf2025, all.end()))};
  std::set<int64_t> daysWithTides;
  for (TDateTime water : all) daysWithTides.insert(TDateTools::DateTimeToMSec(water) / MSecsPerDay);
  std::uniform_real_distribution<double> anyTime(EncodeDate(2024, 1, 1), EncodeDate(2026, 1, 1));
  for (int n = 0; n < 2000; ++n) {
    const TDateTime time = anyTime(random);
    // The nearest by whole minutes, the later on a tie.
    float expected = kUnknown;
    int64_t best = INT64_MAX;
    TDateTime nearest = 0.0;
    for (TDateTime water : all) {
      const int64_t minutes = std::llabs(TDateTools::GetSecondsBetween(time, water)) / 60;
      if (minutes > best) continue;
      best = minutes;
      nearest = water;
      expected = static_cast<float>(water > time ? -minutes : minutes);
    }
    // Unknown unless every day the nearest one's distance reaches on either side gives tides;
    // a reach ending at midnight does not reach into the day that begins there.
    const int64_t at = TDateTools::DateTimeToMSec(time);
    const int64_t reach = std::llabs(TDateTools::DateTimeToMSec(nearest) - at);
    for (int64_t day = (at - reach) / MSecsPerDay;
         day <= (at + std::max<int64_t>(reach - 1, 0)) / MSecsPerDay; ++day) {
      if (!daysWithTides.contains(day)) expected = kUnknown;
    }
    SCOPED_TRACE(DateTimeToStr(time));
    ASSERT_EQ(TPackageMeasurement::GetTimeToHW(tides, time), expected);
  }
}

TEST(CTPackageMeasurement, TimeToHighWaterReadsTheTideState) {
  TPackageRig r;
  r.DataFactory.InterfaceTides.TidesListAll = {SemiDiurnal2025()};
  TListMeasured list = {Current(At(2025, 1, 10, 7, 0), kInChart, 1, 1),
                        Current(At(2023, 1, 10, 7, 0), kInChart, 1, 1)};
  r.Package.SetTimeToHWInListMeasured(list, r.DataFactory);
  EXPECT_EQ(list[0].TimeToHW, 60.0f);
  EXPECT_EQ(list[1].TimeToHW, kUnknown);
  TMeasured one = Current(At(2025, 1, 10, 12, 15), kInChart, 1, 1);
  r.Package.GetCurrentTimeToHW(one, r.DataFactory);
  EXPECT_EQ(one.TimeToHW, -375.0f);
}

// ---- Storing current ----------------------------------------------------------------------------

TEST(CTPackageMeasurement, CurrentFileNameFallsBackToTheOlderNameOnlyWhenAlone) {
  TPackageRig r;
  const TInterfaceSystem& system = r.DataFactory.InterfaceSystem;
  EXPECT_EQ(r.Package.GetFileNameMeasuredCurrents("Havn", system), "Havn12345678901.msr");
  WriteAll(r.CurrentFile("Havn.msr"), "");
  EXPECT_EQ(r.Package.GetFileNameMeasuredCurrents("Havn", system), "Havn.msr");
  WriteAll(r.CurrentFile("Havn12345678901.msr"), "");
  EXPECT_EQ(r.Package.GetFileNameMeasuredCurrents("Havn", system), "Havn12345678901.msr");
  EXPECT_THROW(r.Package.GetFileNameMeasuredCurrents("../Havn", system), EArgumentException);
}

TEST(CTPackageMeasurement, StoringReplacesTheLineOfTheSameTimeAndPlace) {
  TPackageRig r;
  const TFileTools& fileTools = *r.Rig.ToolFactory.FileTools;
  TMeasured first = Current(Jan10(12), kInChart, 1.0f, 90.0f);
  TMeasured other = Current(Jan10(13), kInChart, 1.5f, 45.0f);
  TMeasured deleted = Current(Jan10(14), kInChart, 0.5f, 10.0f);
  // A stored file: a line of the same key as `first`, a deleted line of `deleted`'s key.
  const std::string stored = fileTools.PackCurrentData(Current(Jan10(12), kInChart, 3.0f, 270.0f));
  const std::string storedDeleted = "X" + fileTools.PackCurrentData(deleted);
  WriteAll(r.CurrentFile("Havn12345678901.msr"), Lines({stored, storedDeleted}));
  TListMeasured list = {first,
                        other,
                        deleted,
                        Current(Jan10(15), kNowhere, 1, 1),
                        Current(Jan10(16), kInWater, 2.0f, 20.0f),
                        Current(Jan10(17), kInBoth, 1, 1)};
  list[3].Region = 255;
  list[0].Region = list[1].Region = list[2].Region = list[5].Region = 0;
  list[4].Region = 1;
  std::atomic<bool> changed{false};
  r.Package.SaveListCurrentInRegionFiles(list, changed, r.DataFactory);
  EXPECT_TRUE(changed);
  EXPECT_EQ(r.CurrentLines("Havn12345678901.msr"),
            (TListString{fileTools.PackCurrentData(first), storedDeleted,
                         fileTools.PackCurrentData(other), fileTools.PackCurrentData(deleted),
                         fileTools.PackCurrentData(list[5])}));
  EXPECT_EQ(r.CurrentLines("Sund12345678901.msr"), TListString{fileTools.PackCurrentData(list[4])});

  // The same list again replaces every line and adds none.
  changed = false;
  r.Package.SaveListCurrentInRegionFiles(list, changed, r.DataFactory);
  EXPECT_FALSE(changed);
  EXPECT_EQ(r.CurrentLines("Havn12345678901.msr").size(), 5u);
}

TEST(CTPackageMeasurement, RecalcFillsUnknownTimesAndKeepsDeletionMarks) {
  TPackageRig r;
  const TFileTools& fileTools = *r.Rig.ToolFactory.FileTools;
  TMeasured known = Current(At(2025, 1, 10, 7, 0), kInChart, 1, 1);
  known.TimeToHW = 12.0f;  // stays, right or not: only unknown times are filled
  const TMeasured unknown = Current(At(2025, 1, 10, 7, 5), kInChart, 1, 1);
  const TMeasured deleted = Current(At(2025, 1, 10, 7, 10), kInChart, 1, 1);
  const TMeasured otherYear = Current(At(2023, 1, 10, 7, 0), kInChart, 1, 1);
  WriteAll(r.CurrentFile("Havn12345678901.msr"),
           Lines({fileTools.PackCurrentData(known), fileTools.PackCurrentData(unknown),
                  "not a measurement", "X" + fileTools.PackCurrentData(deleted),
                  fileTools.PackCurrentData(otherYear)}));
  const std::string untouched = Lines({fileTools.PackCurrentData(otherYear)});
  WriteAll(r.CurrentFile("Sund12345678901.msr"), untouched);
  r.DataFactory.InterfaceTides.TidesListAll = {SemiDiurnal2025()};
  r.DataFactory.InterfaceMeasured.MeasuredCurrentChanged = false;

  r.Package.RecalcTimeToHW(r.DataFactory);

  EXPECT_TRUE(r.DataFactory.InterfaceMeasured.MeasuredCurrentChanged);
  TMeasured filled = unknown, filledDeleted = deleted;
  filled.TimeToHW = 65.0f;
  filledDeleted.TimeToHW = 70.0f;
  EXPECT_EQ(r.CurrentLines("Havn12345678901.msr"),
            (TListString{fileTools.PackCurrentData(known), fileTools.PackCurrentData(filled),
                         "not a measurement", "X" + fileTools.PackCurrentData(filledDeleted),
                         fileTools.PackCurrentData(otherYear)}));
  EXPECT_EQ(ReadAll(r.CurrentFile("Sund12345678901.msr")), untouched);

  // Run again, nothing is left to fill.
  const std::string filledFile = ReadAll(r.CurrentFile("Havn12345678901.msr"));
  r.DataFactory.InterfaceMeasured.MeasuredCurrentChanged = false;
  r.Package.RecalcTimeToHW(r.DataFactory);
  EXPECT_FALSE(r.DataFactory.InterfaceMeasured.MeasuredCurrentChanged);
  EXPECT_EQ(ReadAll(r.CurrentFile("Havn12345678901.msr")), filledFile);
}

// ---- Storing wind -------------------------------------------------------------------------------

TEST(CTPackageMeasurement, WindIsStoredByRegionAndDay) {
  TPackageRig r;
  TListMeasuredWind list = {Wind(0, Jan10(9), kInChart, 1), Wind(0, Jan10(9) + 1, kInChart, 2),
                            Wind(0, Jan10(10), kInChart, 3), Wind(0, Jan10(9), kInWater, 4),
                            Wind(0, Jan10(11), kNowhere, 5)};
  r.Package.SetFinalizeListMeasuredWind(list, r.DataFactory.InterfaceMap);
  r.Package.SaveListWind(list, r.DataFactory);
  TDataReader reader(r.Rig.ToolFactory);
  const auto load = [&](const std::string& name) {
    TListMeasuredWind loaded;
    TListCardinal sums;
    reader.LoadListMeasured(r.WindFile(name), loaded, sums);
    TListSingle dirs;
    for (const TMeasuredWind& w : loaded) dirs.push_back(w.Dir);
    return dirs;
  };
  // The day changes twice, so the 10th is flushed twice: the later flush's records come first.
  EXPECT_EQ(load("Havn2025Jan1012345678901.mwd"), (TListSingle{3, 1}));
  EXPECT_EQ(load("Havn2025Jan1112345678901.mwd"), (TListSingle{2}));
  EXPECT_EQ(load("Sund2025Jan1012345678901.mwd"), (TListSingle{4}));
  EXPECT_EQ(GetFiles(r.Rig.ToolFactory.FileTools->GetRootPath("DataWind"), "*.mwd").size(), 3u);
}

namespace {

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& file : GetFiles(folder, "*"))
    files[ExtractFileName(file)] = ReadAll(file);
  return files;
}

void ReplaceFiles(const std::string& folder, const std::map<std::string, std::string>& files) {
  for (const std::string& file : GetFiles(folder, "*")) DeleteFile(file);
  for (const auto& [name, bytes] : files) WriteAll(CombinePath(folder, name), bytes);
}

// Storing as the day files were first stored: whenever a region's records switch day, the day
// gathered so far is merged into its file and written back, so that a day is written once for
// every run of its records.
void StoreFlushingAtEverySwitch(TPackageRig& r, const TListMeasuredWind& list) {
  TDataReader reader(r.Rig.ToolFactory);
  const TListRegions& regions = r.DataFactory.InterfaceMap.MapListRegions;
  for (std::size_t region = 0; region < regions.size(); ++region) {
    TListMeasuredWind day;
    TListCardinal sums;
    std::string file;
    const auto flush = [&] {
      if (file.empty()) return;
      reader.LoadListMeasured(file, day, sums);
      reader.SaveListMeasuredWind(file, day, sums);
      day.clear();
      sums.clear();
    };
    for (const TMeasuredWind& w : list) {
      if (w.Region != region) continue;
      if (file.empty() || std::trunc(w.DateTime) != std::trunc(day.back().DateTime)) {
        flush();
        file = r.WindFile(r.Package.GetFileNameMeasuredWind(regions[region].Name, w.DateTime,
                                                            r.DataFactory.InterfaceSystem));
      }
      day.push_back(w);
      sums.push_back(TDataReader::GetCheckSum(w));
    }
    flush();
  }
}

TMeasuredWind WindOf(uint32_t region, TDateTime dateTime, TMinutes position, float speed,
                     float dir) {
  TMeasuredWind w = Wind(0, dateTime, position, dir);
  w.Region = region;
  w.Speed = speed;
  return w;
}

// Records of both regions over three days in runs of 1 to 5, at a few times and places so that
// many have the same time and place, some of them calm.
TListMeasuredWind ShuffledDays(std::size_t count) {
  std::mt19937 random(7);
  TListMeasuredWind list;
  while (list.size() < count) {
    const TDateTime day = kJan10 + static_cast<double>(random() % 3);
    const uint32_t region = random() % 2;
    for (std::size_t run = 1 + random() % 5; run > 0; --run) {
      const TDateTime time = day + static_cast<double>(random() % 8) / 24.0;
      const TMinutes position = region == 0 ? kInChart : kInWater;
      const float speed = static_cast<float>(random() % 4);
      list.push_back(WindOf(region, time, position, speed, speed == 0 ? 0 : 90));
    }
  }
  return list;
}

}  // namespace

// A day's records that come in several runs are gathered and the day file written once: the
// files hold the same bytes as when each run was merged in and written back in turn, so every
// reader of them (the coach boats' wind, the export, the cloud's copies) finds what it found.
TEST(CTPackageMeasurement, WindSwitchingDaysIsStoredAsRunByRun) {
  const TDateTime jan11 = kJan10 + 1;
  const TMinutes elsewhere{-510.0f, 3250.0f};
  const TMeasuredWind a = WindOf(0, Jan10(9), kInChart, 10, 1);
  const TMeasuredWind b = WindOf(0, jan11 + 0.1, kInChart, 11, 2);
  const TMeasuredWind aLater = WindOf(0, Jan10(9, 1), kInChart, 12, 3);
  const TMeasuredWind bLater = WindOf(0, jan11 + 0.2, elsewhere, 13, 4);
  TMeasuredWind aAgain = a;  // the same time and place as a: the later run's record stays
  aAgain.Speed = 20;
  TMeasuredWind calm = WindOf(0, Jan10(9, 2), kInChart, 0, 0);  // a file merge drops it
  TMeasuredWind aLaterCalm = aLater;
  aLaterCalm.Speed = aLaterCalm.Dir = 0;
  const TMeasuredWind inWater = WindOf(1, Jan10(9, 5), kInWater, 14, 5);
  const TMeasuredWind stored = WindOf(0, Jan10(8), elsewhere, 15, 6);
  TMeasuredWind storedAsA = a;
  storedAsA.Speed = 30;
  const TMeasuredWind storedCalm = WindOf(0, Jan10(7), elsewhere, 0, 0);
  struct TCase {
    const char* Why;
    TListMeasuredWind List;
    // Files in "DataWind" before the storing.
    std::map<std::string, TListMeasuredWind> Before;
  };
  const TCase cases[] = {
      {"one day", {a, aLater, calm}, {}},
      {"two days in turn", {a, b, aLater, bLater, calm, b}, {}},
      {"a record again in a later run", {a, aLater, b, aAgain, b, a}, {}},
      {"a record twice in one run, then in another", {a, a, b, aLater, aLater}, {}},
      {"a calm record in an earlier run and in the last", {calm, b, aLater, b, calm}, {}},
      {"the stored records not replaced follow",
       {a, b, aLater, bLater},
       {{"Havn2025Jan1012345678901.mwd", {stored, storedAsA, storedCalm, stored}}}},
      {"a stored record replaced by a calm one of an earlier run",
       {aLaterCalm, b, a},
       {{"Havn2025Jan1012345678901.mwd", {aLater, stored}}}},
      {"the older file name alone", {a, b, aLater}, {{"Havn2025Jan10.mwd", {stored}}}},
      {"two regions in turn", {a, inWater, b, inWater, aLater, a}, {}},
      {"many runs of three days",
       ShuffledDays(400),
       {{"Havn2025Jan1112345678901.mwd", ShuffledDays(30)},
        {"Sund2025Jan1212345678901.mwd", ShuffledDays(30)}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TPackageRig r;
    const std::string folder = r.Rig.ToolFactory.FileTools->GetRootPath("DataWind");
    TDataReader reader(r.Rig.ToolFactory);
    for (const auto& [name, records] : c.Before) {
      TListCardinal sums;
      TDataReader::GetListCheckSum(records, sums);
      reader.SaveListMeasuredWind(r.WindFile(name), records, sums);
    }
    const std::map<std::string, std::string> before = FilesOf(folder);
    StoreFlushingAtEverySwitch(r, c.List);
    const std::map<std::string, std::string> runByRun = FilesOf(folder);
    ReplaceFiles(folder, before);
    r.Package.SaveListWind(c.List, r.DataFactory);
    EXPECT_EQ(FilesOf(folder), runByRun);
  }
}

// ---- Live sensors -------------------------------------------------------------------------------

namespace {

// A Rivulet line at 12:00:05 UTC on 4 March 2021 in 54 deg 12.3' N 8 deg 5.25' W.
std::string RivuletLine(const std::string& speed) {
  return "04.03.2021 12:00:05 350 " + speed + " 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005";
}

// Rivulet followed in a hot folder of the rig whose hot file holds one line, at a place of the
// region "Havn"; gives the folder.
std::string FollowRivulet(TPackageRig& r) {
  r.DataFactory.InterfaceMap.MapListRegions = {Region("Havn", {-600, 3200}, {-400, 3300})};
  TInterfaceMeasured& measured = r.DataFactory.InterfaceMeasured;
  const std::string folder = r.Rig.File("buoy");
  ForceDirectories(folder);
  measured.SensorCurrent = 1;
  measured.HotFolderRivulet = folder;
  WriteAll(folder + "/" + measured.HotFileRivulet, Lines({RivuletLine("25,5")}));
  return folder;
}

}  // namespace

TEST(CTPackageMeasurement, ReadingTheSameBuoyHotFileAgainAddsNothing) {
  TPackageRig r;
  TInterfaceMeasured& measured = r.DataFactory.InterfaceMeasured;
  const std::string folder = FollowRivulet(r);
  TTMSFMXGrid grid;
  grid.SetColumnCount(8);
  const TObjectList controls{&grid};

  measured.MeasuredCurrentChanged = false;
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_TRUE(measured.MeasuredCurrentChanged);
  EXPECT_EQ(grid.RowCount(), 2);
  const std::string stored = ReadAll(r.CurrentFile("Havn12345678901.msr"));
  ASSERT_FALSE(stored.empty());

  measured.MeasuredCurrentChanged = false;
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_FALSE(measured.MeasuredCurrentChanged);
  EXPECT_EQ(ReadAll(r.CurrentFile("Havn12345678901.msr")), stored);

  // A new speed for the same time and place replaces the line.
  WriteAll(folder + "/" + measured.HotFileRivulet, Lines({RivuletLine("30,0")}));
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_FALSE(measured.MeasuredCurrentChanged);
  EXPECT_EQ(r.CurrentLines("Havn12345678901.msr").size(), 1u);
  EXPECT_NE(ReadAll(r.CurrentFile("Havn12345678901.msr")), stored);

  measured.SensorCurrent = 0;
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_EQ(grid.RowCount(), 1);

  // No hot file named is nothing to read; a name that leads out of the folder is refused.
  measured.SensorCurrent = 1;
  measured.HotFileRivulet = "";
  grid.SetRowCount(3);
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_EQ(grid.RowCount(), 1);
  measured.HotFileRivulet = "../MeasurementLogFile.txt";
  EXPECT_THROW(r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory), EArgumentException);
}

namespace {

// A hot file as a user leaves it: how it is written beside its folder (nothing, a folder, an
// empty file, a line of junk), the name chosen, and what the message line says.
struct THotFileCase {
  const char* What;
  const char* Chosen;
  const char* Written;  // nullptr: nothing; "/": a folder of that name; else the file's text
  const char* Said;
};

void WriteHotFile(const std::string& folder, const THotFileCase& c) {
  if (c.Written == nullptr) return;
  const std::string path = folder + "/" + c.Chosen;
  if (std::string(c.Written) == "/") {
    ForceDirectories(path);
  } else {
    WriteAll(path, c.Written);
  }
}

}  // namespace

// A buoy's hot file that gives nothing says why, in the words of the wind log's; one that gives
// measurements says "Data complete". The line stayed empty whatever the file was.
TEST(CTPackageMeasurement, BuoyHotFileSaysWhyItGaveNothing) {
  const THotFileCase cases[] = {
      {"Rivulet's file missing", "MeasurementLogFile.txt", nullptr,
       "No data read: MeasurementLogFile.txt is missing"},
      {"a folder of that name", "MeasurementLogFile.txt", "/",
       "No data read: MeasurementLogFile.txt is a folder, not a file"},
      {"an empty file", "MeasurementLogFile.txt", "",
       "No data read: MeasurementLogFile.txt is empty"},
      {"no file chosen", "", nullptr, "No data read: no hot file chosen"},
      {"a line of junk", "MeasurementLogFile.txt", "junk\n",
       "No data read: MeasurementLogFile.txt: no current measurement"},
  };
  for (uint8_t sensor : {1, 2}) {
    for (const THotFileCase& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (sensor == 1 ? " (Rivulet)" : " (Drogue)"));
      TPackageRig r;
      TInterfaceMeasured& measured = r.DataFactory.InterfaceMeasured;
      const std::string folder = r.Rig.File("buoy");
      ForceDirectories(folder);
      measured.SensorCurrent = sensor;
      (sensor == 1 ? measured.HotFolderRivulet : measured.HotFolderDrogue) = folder;
      (sensor == 1 ? measured.HotFileRivulet : measured.HotFileDrogue) = c.Chosen;
      WriteHotFile(folder, c);
      TTMSFMXGrid grid;
      grid.SetColumnCount(8);
      grid.SetRowCount(3);
      TEdit edit;
      const TObjectList controls{&grid, &edit};
      r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
      EXPECT_EQ(edit.Text(), c.Said);
      EXPECT_EQ(grid.RowCount(), 1);
    }
  }

  TPackageRig r;
  const std::string folder = FollowRivulet(r);
  TTMSFMXGrid grid;
  grid.SetColumnCount(8);
  TEdit edit;
  const TObjectList controls{&grid, &edit};
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_EQ(edit.Text(), "Data complete");
  EXPECT_EQ(grid.RowCount(), 2);

  // A measurement line the buoy's reader cannot read is named by its line (it went without a
  // word), beside the lines that read and alone.
  const std::string hotFile = folder + "/" + r.DataFactory.InterfaceMeasured.HotFileRivulet;
  WriteAll(hotFile, Lines({RivuletLine("25,5"), RivuletLine("2x")}));
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_EQ(edit.Text(), "Data complete: 1 line skipped (line 2)");
  WriteAll(hotFile, Lines({RivuletLine("2x")}));
  r.Package.ReadHotFileCurrent(&controls, 0, r.DataFactory);
  EXPECT_EQ(
      edit.Text(),
      "No data read: MeasurementLogFile.txt: no current measurement; 1 line skipped (line 1)");
}

TEST(CTPackageMeasurement, HotFolderStoresTheFinishedFilesOnly) {
  TPackageRig r;
  TInterfaceMeasured& measured = r.DataFactory.InterfaceMeasured;
  const std::string folder = FollowRivulet(r);
  WriteAll(folder + "/done.txt",
           Lines({"04.03.2021 12:10:05 350 20,0 5412.3456N 00805.2500W 1 2 3 4 5 6 7 121005"}));
  measured.MeasuredCurrentChanged = false;
  r.Package.ReadHotFolderCurrent(r.DataFactory);
  EXPECT_TRUE(measured.MeasuredCurrentChanged);
  const TListString lines = r.CurrentLines("Havn12345678901.msr");
  ASSERT_EQ(lines.size(), 1u);
  TMeasured m;
  ASSERT_TRUE(r.Rig.ToolFactory.FileTools->UnpackCurrentData(lines[0], m));
  EXPECT_NEAR(m.DateTime, EncodeDate(2021, 3, 4) + EncodeTime(12, 10, 5, 0), 1e-8);
}

namespace {

// The sensor dialog's view of a wind log (sensor 1 Expedition CSV, 2 NMEA 0183) followed as the
// hot file fileName of a folder of its own: the chart's area holds 54.0 deg N 7.5 deg W, the
// shown day is 10 January 2025.
struct TWindHotFileRig : TPackageRig {
  TWindHotFileRig(uint8_t sensor, const std::string& fileName)
      : Folder(Rig.File("wind")), File(Folder + "/" + fileName) {
    ForceDirectories(Folder);
    TInterfaceMeasured& measured = DataFactory.InterfaceMeasured;
    measured.SensorWind = sensor;
    const bool expedition = sensor == 1;
    (expedition ? measured.HotFolderExpedition : measured.HotFolderNMEA0183) = Folder;
    (expedition ? measured.HotFileExpedition : measured.HotFileNMEA0183) = fileName;
    DataFactory.InterfaceMap.MapArea.P1 = {-600, 3200};
    DataFactory.InterfaceMap.MapArea.P2 = {-400, 3300};
    DataFactory.InterfaceTime.DateTimeLOC = Jan10(12);
    Grid.SetColumnCount(6);
  }
  /// One tick of the dialog's sync timer: the lines added since the last one are read.
  void Read() { Package.ReadHotFileWind(&Controls, 0, DataFactory); }

  std::string Folder;
  std::string File;
  TTMSFMXGrid Grid;
  TEdit Edit;
  const TObjectList Controls{&Grid, &Edit};
};

}  // namespace

TEST(CTPackageMeasurement, WindHotFileReportsItsDayAndThenDataComplete) {
  TWindHotFileRig r(1, "log.csv");
  const std::string header = "DATE (LOC);TIME (LOC);TWS;TWD;LAT;LON";
  WriteAll(r.File, Lines({header, "11.01.2025;12:00:05;10;270;54.0;-7.5"}));

  r.Read();
  EXPECT_EQ(r.Edit.Text(), "Error: Hotfile recorded 11.01.2025");
  EXPECT_TRUE(GetFiles(r.Rig.ToolFactory.FileTools->GetRootPath("DataWind"), "*.mwd").empty());

  r.Read();
  EXPECT_EQ(r.Edit.Text(), "Data complete");
  EXPECT_EQ(r.Grid.RowCount(), 1);

  WriteAll(r.File,
           Lines({header, "11.01.2025;12:00:05;10;270;54.0;-7.5",
                  "10.01.2025;12:00:05;11;280;54.0;-7.5", "10.01.2025;12:00:06;12;290;54.0;-7.5"}));
  r.Read();
  EXPECT_EQ(r.Edit.Text(), "Data complete");
  TDataReader reader(r.Rig.ToolFactory);
  TListMeasuredWind stored;
  TListCardinal sums;
  reader.LoadListMeasured(r.WindFile("Havn2025Jan1012345678901.mwd"), stored, sums);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].Owner, 12345678901u);
}

// Sentences whose check sum does not match (worked out by hand: XOR of the characters between
// "$" and "*") are skipped, and the message says so instead of "Data complete".
TEST(CTPackageMeasurement, WindHotFileSaysHowManyLinesItSkippedAndWhy) {
  TWindHotFileRig r(2, "log.nmea");
  const std::vector<std::string> badSums = {"log start", "$GPZDA,120005.00,10,01,2025,00,00*00",
                                            "$WIMWD,270.0,T,270.0,M,10.0,N,5.1,M*6E",
                                            "$GPGLL,5400.000,N,00730.000,W,120005,A*3C"};
  const std::vector<std::string> goodSet = {"$GPZDA,120006.00,10,01,2025,00,00*66",
                                            "$WIMWD,280.0,T,280.0,M,11.0,N,5.7,M*68",
                                            "$GPGLL,5400.000,N,00730.000,W,120006,A*38"};
  WriteAll(r.File, Lines(badSums));
  r.Read();
  EXPECT_EQ(r.Edit.Text(), "No data read: 3 lines skipped (3 with a wrong check sum; lines 2-4)");
  EXPECT_EQ(r.Grid.RowCount(), 1);

  std::vector<std::string> grown = badSums;
  grown.insert(grown.end(), goodSet.begin(), goodSet.end());
  grown.push_back("$WIMWD,290.0,T,290.0,M,12.0,N,6.2,M*00");
  WriteAll(r.File, Lines(grown));
  r.Read();
  EXPECT_EQ(r.Edit.Text(), "Data complete: 1 line skipped (1 with a wrong check sum; line 8)");
  EXPECT_EQ(r.Grid.RowCount(), 2);

  r.Read();  // nothing new
  EXPECT_EQ(r.Edit.Text(), "Data complete");
}

// The logger writes its sentences a piece at a time: a tick that finds the last one half written
// leaves it for the next, which reads it whole and stores its cycle's wind. The half sentence was
// named skipped, and once ended never read, so the cycle it closed was lost; and the log's first
// line, the cycle's ZDA, was never read, the counter restarting past a CSV log's header.
TEST(CTPackageMeasurement, WindHotFileTakesASentenceTheLoggerWasWritingAtTheNextTick) {
  TWindHotFileRig r(2, "log.nmea");
  const std::vector<std::string> cycle = {"$GPZDA,120006.00,10,01,2025,00,00*66",
                                          "$WIMWD,280.0,T,280.0,M,11.0,N,5.7,M*68",
                                          "$GPGLL,5400.000,N,00730.000,W,120006,A*38"};
  const std::string whole = Lines(cycle, "\r\n");
  WriteAll(r.File, whole.substr(0, whole.size() - 8));
  r.Read();
  EXPECT_EQ(r.Edit.Text().find("skipped"), std::string::npos) << r.Edit.Text();
  EXPECT_EQ(r.Grid.RowCount(), 1);

  WriteAll(r.File, whole);
  r.Read();
  EXPECT_EQ(r.Edit.Text(), "Data complete");  // not the last read's "No data read"
  EXPECT_EQ(r.Grid.RowCount(), 2);
  TDataReader reader(r.Rig.ToolFactory);
  TListMeasuredWind stored;
  TListCardinal sums;
  reader.LoadListMeasured(r.WindFile("Havn2025Jan1012345678901.mwd"), stored, sums);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_FLOAT_EQ(stored[0].Dir, 280.0f);
  EXPECT_FLOAT_EQ(stored[0].Speed, 11.0f);
  r.Read();  // nothing new
  EXPECT_EQ(r.Edit.Text(), "Data complete");
}

// A followed log whose new lines give no wind says why instead of "Data complete": which of the
// sentences a record needs it lacks (RMC and MWV give neither the date of ZDA nor the true wind
// of MWD); check sums worked out by hand as above.
TEST(CTPackageMeasurement, WindHotFileWithoutWindSaysWhichSentencesItLacks) {
  TWindHotFileRig r(2, "log.nmea");
  WriteAll(r.File,
           Lines({"log start", "$GPRMC,120005.00,A,5400.000,N,00730.000,W,5.0,90.0,100125,,,*35",
                  "$WIMWV,45.0,R,12.0,N,A*21"}));
  r.Read();
  EXPECT_EQ(r.Edit.Text(),
            "No data read: log.nmea: no wind record: a record needs ZDA (date and time), MWD (true "
            "wind) and GLL or GGA (position); the file has no ZDA, no MWD, no GLL or GGA (it has "
            "MWV, RMC)");
  EXPECT_EQ(r.Grid.RowCount(), 1);
}

// A followed wind log that is not there, not chosen, a folder or empty says so by name; it said
// "Data complete", as for a log without news.
TEST(CTPackageMeasurement, WindHotFileSaysWhyItGaveNothing) {
  const THotFileCase cases[] = {
      {"the log missing", "gone.LOG", nullptr, "No data read: gone.LOG is missing"},
      {"a folder of that name", "gone.LOG", "/", "No data read: gone.LOG is a folder, not a file"},
      {"an empty log", "gone.LOG", "", "No data read: gone.LOG is empty"},
      {"no log chosen", "", nullptr, "No data read: no hot file chosen"},
  };
  for (uint8_t sensor : {1, 2}) {
    for (const THotFileCase& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (sensor == 1 ? " (Expedition)" : " (NMEA)"));
      TWindHotFileRig r(sensor, c.Chosen);
      WriteHotFile(r.Folder, c);
      r.Read();
      EXPECT_EQ(r.Edit.Text(), c.Said);
      EXPECT_EQ(r.Grid.RowCount(), 1);
      r.Read();  // and again at the next tick, not "Data complete"
      EXPECT_EQ(r.Edit.Text(), c.Said);
    }
  }
}

// The log read once, then deleted while followed: the next tick says it is missing.
TEST(CTPackageMeasurement, WindHotFileDeletedWhileFollowedIsSaidMissing) {
  TWindHotFileRig r(2, "a_gone.nmea");
  WriteAll(r.File, Lines({"junk"}));
  r.Read();
  EXPECT_EQ(r.Edit.Text().rfind("No data read: a_gone.nmea: no wind record", 0), 0u)
      << r.Edit.Text();
  DeleteFile(r.File);
  r.Read();
  EXPECT_EQ(r.Edit.Text(), "No data read: a_gone.nmea is missing");
}

namespace {

// Havn's table of 2021 (GMT; no table of 2020 or 2022 beside it): 1 January HW 01:30, LW
// 07:40, HW 13:50; 14 March HW 20:00; 15 March LW 02:00, HW 08:00, LW 14:00, HW 20:30; 31
// December LW 16:00, HW 22:00.
sourcefixtures::TTideFile Havn2021() {
  sourcefixtures::TTideFile table;
  table.YearText = "2021";
  table.Port = "Havnport";
  table.Set(1, 1, 1, true, 1, 30, 1.8);
  table.Set(1, 1, 2, false, 7, 40, 0.4);
  table.Set(1, 1, 3, true, 13, 50, 1.9);
  table.Set(3, 14, 1, true, 20, 0, 2.8);
  table.Set(3, 15, 1, false, 2, 0, 0.4);
  table.Set(3, 15, 2, true, 8, 0, 3.0);
  table.Set(3, 15, 3, false, 14, 0, 0.6);
  table.Set(3, 15, 4, true, 20, 30, 2.9);
  table.Set(12, 31, 1, false, 16, 0, 0.3);
  table.Set(12, 31, 2, true, 22, 0, 1.7);
  return table;
}

TDateTime At2021(int month, int day, int hour, int minute) {
  return EncodeDateTime(2021, month, day, hour, minute, 0, 0);
}

}  // namespace

// The chart's title and a measurement of the same moment take the same high water, or both none:
// where no time the tables do not give (the year before without a table, the tides a table cut
// short lacks, the year after without a table) lies nearer than the nearest high water, both
// give the time to it, else neither. The title gave none after the missing year until a tide
// before the moment was known, and a measurement took a cut day for whole.
TEST(CTPackageMeasurement, TheTitleAndAMeasurementTakeTheSameHighWater) {
  struct TCase {
    const char* What;
    TDateTime AtGMT;
    float Minutes;  // kUnknown: no high water known
    size_t CutBeforeSlot = 0;  // the table ends before this slot index; 0: whole
  };
  const size_t after15March2 = static_cast<size_t>(TTideReader::SlotIndex(3, 15, 3));
  const size_t before16March = static_cast<size_t>(TTideReader::SlotIndex(3, 16, 1));
  const TCase cases[] = {
      {"the hour after the missing year", At2021(1, 1, 1, 0), -30},
      {"as far from the gap's end as from the high water", At2021(1, 1, 0, 45), -45},
      {"the gap nearer than the high water", At2021(1, 1, 0, 30), kUnknown},
      {"exactly at the gap's end", At2021(1, 1, 0, 0), kUnknown},
      {"after the first high water", At2021(1, 1, 2, 0), 30},
      {"the last high water before the year without a table", At2021(12, 31, 22, 30), 30},
      {"as far from the table's end at midnight as from the high water", At2021(3, 15, 22, 15), 105,
       before16March},
      {"the table's end at midnight nearer", At2021(3, 15, 22, 16), kUnknown, before16March},
      {"before the high water the cut day ends with", At2021(3, 15, 7, 30), -30, after15March2},
      {"after the high water the cut day ends with", At2021(3, 15, 8, 20), kUnknown, after15March2},
      {"the day before the cut", At2021(3, 15, 3, 0), -300, after15March2},
  };
  for (const int32_t timeBase : {TInterfaceTides::TimeBaseGMT, TInterfaceTides::TimeBaseLocal}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.What << ", time base " << timeBase);
      TReaderRig rig;
      const std::string bytes = sourcefixtures::TideBytes(Havn2021());
      const size_t header = 1 + 4 + 1 + 8 + 8;
      WriteAll(rig.Documents.Root() + "Tides/Havn_2021.tid",
               c.CutBeforeSlot == 0 ? bytes : bytes.substr(0, header + 5 * c.CutBeforeSlot));
      TDataFactory data{0};
      data.InterfaceMap.MapFileName = "Havn.map";
      data.InterfaceTides.TidesTimeBase = timeBase;
      data.InterfaceTime.TimeZone = 1;
      data.InterfaceTime.DateTimeGMT = c.AtGMT;
      data.InterfaceTime.DateTimeLOC = rig.ToolFactory.DateTools->GMTToLocal(1, c.AtGMT);
      TPackageTides tides(rig.ToolFactory);
      tides.LoadTidesFromFile(data);
      tides.LoadAllTides(data);
      const TInterfaceTides& shown = data.InterfaceTides;
      EXPECT_EQ(TPackageMeasurement::GetTimeToHW(shown.TidesListAll, c.AtGMT), c.Minutes);
      if (c.Minutes == kUnknown) {
        EXPECT_EQ(shown.TidesTimeToHW, -1.0L);
        EXPECT_EQ(shown.TidesTimeToHWText.find("HW at"), std::string::npos)
            << shown.TidesTimeToHWText;
      } else {
        EXPECT_NEAR(static_cast<double>(shown.TidesTimeToHW * 60.0L), c.Minutes, 1e-6);
        const std::string words = c.Minutes < 0 ? " before HW at " : " after HW at ";
        EXPECT_NE(shown.TidesTimeToHWText.find(words), std::string::npos)
            << shown.TidesTimeToHWText;
      }
    }
  }
}
