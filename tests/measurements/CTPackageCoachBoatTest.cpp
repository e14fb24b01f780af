#include "measurements/CTPackageCoachBoat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "measurements/CTDataReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"

using measurementstest::Lines;
using measurementstest::TReaderRig;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

constexpr uint64_t kBoatA = 12345678901u;
constexpr uint64_t kBoatB = 22222222222u;
const TDateTime kDay = EncodeDate(2025, 1, 10);
// Seconds after 10:00 on the shown day.
TDateTime At(double seconds) { return kDay + (36000.0 + seconds) / 86400.0; }

TMeasuredWind Wind(uint64_t owner, TDateTime dateTime, float speed, float dir,
                   TMinutes position = {-500, 3240}) {
  TMeasuredWind w;
  w.Owner = owner;
  w.DateTime = dateTime;
  w.Position = position;
  w.Speed = speed;
  w.Dir = dir;
  return w;
}

struct TCoachRig {
  TReaderRig Rig;
  TDataFactory DataFactory{0};
  TPackageCoachBoat Package{Rig.ToolFactory};
  TInterfaceCoachBoat& Coach = DataFactory.InterfaceCoachBoat;
  TListCoachBoat& Boats = DataFactory.InterfaceCoachBoat.ListCoachBoat;

  TCoachRig() {
    DataFactory.InterfaceMap.MapFileName = "Havn.map";
    DataFactory.InterfaceTime.DateTimeLOC = At(0);
    DataFactory.InterfaceTime.DateTimeGMT = At(0) - 1.0 / 24;
    DataFactory.InterfaceTime.TimeZone = 1;  // CET
    TPackageCoachBoat::LoadListCoachBoat(Boats, {"12345678901", "22222222222"}, {"A", "B"});
  }
  std::string File(const char* folder, const std::string& name) const {
    return Rig.ToolFactory.FileTools->GetFileName(folder, name);
  }
  void WriteWind(const std::string& name, const TListMeasuredWind& records) {
    TListCardinal sums;
    TDataReader::GetListCheckSum(records, sums);
    TDataReader(Rig.ToolFactory).SaveListMeasuredWind(File("DataWind", name), records, sums);
  }
  std::string Pack(const TMeasured& m) const {
    return Rig.ToolFactory.FileTools->PackCurrentData(m);
  }
};

TListSingle Speeds(const TListMeasuredWind& list) {
  TListSingle speeds;
  for (const TMeasuredWind& w : list) speeds.push_back(w.Speed);
  return speeds;
}

}  // namespace

// ---- The list ---------------------------------------------------------------------------------

TEST(CTPackageCoachBoat, ListIsBuiltFromTheOwnerKeysOrHoldsMyData) {
  TListCoachBoat list;
  TPackageCoachBoat::LoadListCoachBoat(list, {"12345678901", "00000000007"}, {"A", "B"});
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[1].OwnerKey, 7u);
  EXPECT_EQ(list[1].OwnerName, "B");
  EXPECT_THROW(TPackageCoachBoat::LoadListCoachBoat(list, {"12345678901", "12a"}, {"A", "B"}),
               EConvertError);
  EXPECT_EQ(list.Count(), 2);  // unchanged
  TPackageCoachBoat::LoadListCoachBoat(list, {}, {});
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0].OwnerKey, 0u);
  EXPECT_EQ(list[0].OwnerName, "My Data");
}

// ---- Wind -------------------------------------------------------------------------------------

TEST(CTPackageCoachBoat, WindOfTheShownChartAndDayIsLoadedOncePerRecord) {
  TCoachRig r;
  r.WriteWind("Havn2025Jan1012345678901.mwd",
              {Wind(kBoatA, At(20), 3, 90), Wind(kBoatA, At(0), 1, 90), Wind(kBoatA, At(0), 1, 90),
               Wind(kBoatA, At(5), 0, 0)});
  // The older name without owner key is read too. It is listed first, so the record at 20 s of
  // the file above is dropped as its duplicate.
  r.WriteWind("Havn2025Jan10.mwd",
              {Wind(kBoatA, At(20), 9, 90), Wind(kBoatB, At(5), 7, 90), Wind(99, At(15), 8, 90)});
  r.WriteWind("havn2025JAN1033333333333.mwd", {Wind(kBoatA, At(10), 2, 90)});  // case ignored
  r.WriteWind("Havn2025Jan1112345678901.mwd", {Wind(kBoatA, At(40), 4, 90)});  // another day
  r.WriteWind("Havnx2025Jan1012345678901.mwd", {Wind(kBoatA, At(50), 5, 90)});  // another chart
  r.WriteWind("Havn2025Jan101234567890.mwd", {Wind(kBoatA, At(60), 6, 90)});  // 19 characters

  r.Package.LoadListMeasuredWind(r.DataFactory);

  EXPECT_TRUE(r.Coach.IsLoadedWind);
  // Duplicates inside one file are kept; the zero record is not loaded; unknown owners dropped.
  EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWind), (TListSingle{1, 1, 2, 9}));
  EXPECT_EQ(Speeds(r.Boats[1].ListMeasuredWind), (TListSingle{7}));
  // The display window spans every boat's wind, the first boat's too.
  EXPECT_NEAR(r.Coach.DisplayTimeFrom, 36000.0 / 86400, 1e-9);
  EXPECT_NEAR(r.Coach.DisplayTimeTo, (36000.0 + 20) / 86400, 1e-9);
  EXPECT_NEAR(r.Boats.TimeFirst, At(0), 1e-9);
  EXPECT_NEAR(r.Boats.TimeLast, At(20), 1e-9);
  EXPECT_TRUE(r.Boats[0].IsActive[0]);
  EXPECT_FALSE(r.Boats[1].IsActive[0]);  // its only record lies after the shown time
  EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWindFilter), Speeds(r.Boats[0].ListMeasuredWind));

  // Without owners every record of owner 0 goes to "My Data".
  r.WriteWind("Havn2025Jan1044444444444.mwd", {Wind(0, At(30), 5, 90)});
  TPackageCoachBoat::LoadListCoachBoat(r.Boats, {}, {});
  r.Package.LoadListMeasuredWind(r.DataFactory);
  EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWind), (TListSingle{5}));
}

TEST(CTPackageCoachBoat, WindRecordOfNoTimeIsLeftOut) {
  TCoachRig r;
  r.WriteWind(
      "Havn2025Jan1012345678901.mwd",
      {Wind(kBoatA, At(10), 2, 90), Wind(kBoatA, std::nan(""), 5, 90), Wind(kBoatA, At(0), 1, 90)});
  r.Package.LoadListMeasuredWind(r.DataFactory);
  EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWind), (TListSingle{1, 2}));
}

// A stored record whose time is of no calendar day, or whose position, speed or direction is no
// number, cannot be placed or drawn: it is left out, the boat's other records still show, and the
// display window comes from them alone.
TEST(CTPackageCoachBoat, WindRecordsThatCannotBeDrawnAreLeftOut) {
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const float infF = std::numeric_limits<float>::infinity();
  TCoachRig r;
  r.WriteWind("Havn2025Jan1012345678901.mwd",
              {Wind(kBoatA, At(10), 2, 90), Wind(kBoatA, 1e60, 3, 90),
               Wind(kBoatA, At(-600), infF, 90), Wind(kBoatA, At(20), 4, nanF),
               Wind(kBoatA, At(900), 5, 90, {nanF, 3240}), Wind(kBoatA, At(0), 1, 90)});
  r.Package.LoadListMeasuredWind(r.DataFactory);
  EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWind), (TListSingle{1, 2}));
  EXPECT_NEAR(r.Coach.DisplayTimeFrom, (36000.0 + 0) / 86400.0, 1e-9);
  EXPECT_NEAR(r.Coach.DisplayTimeTo, (36000.0 + 10) / 86400.0, 1e-9);
}

TEST(CTPackageCoachBoat, NoWindLeavesTheDisplayWindowAsItWas) {
  TCoachRig r;
  r.Coach.DisplayTimeFrom = 0.25;
  r.Coach.DisplayTimeTo = 0.75;
  r.Package.LoadListMeasuredWind(r.DataFactory);
  EXPECT_FALSE(r.Coach.IsLoadedWind);
  EXPECT_EQ(r.Coach.DisplayTimeFrom, 0.25);
  EXPECT_EQ(r.Coach.DisplayTimeTo, 0.75);
  EXPECT_EQ(r.Boats.TimeFirst, 0.0);
}

TEST(CTPackageCoachBoat, WindTimeWindowKeepsFromTheFirstRecordAtOrAfterItsStart) {
  struct TCase {
    const char* Name;
    bool From, To;
    double FromS, ToS;  // seconds after 10:00
    TListSingle Kept;
  };
  const TCase cases[] = {
      {"from before the first", true, false, -100, 0, {1, 2, 3, 4, 5}},
      {"from after the last", true, false, 100, 0, {}},
      {"from between, nearer the earlier", true, false, 12, 0, {3, 4, 5}},
      {"from on a tie", true, false, 15, 0, {3, 4, 5}},
      {"from on a record", true, false, 20, 0, {3, 4, 5}},
      {"to between, the record after stays", false, true, 0, 22, {1, 2, 3, 4}},
      {"to on a record", false, true, 0, 30, {1, 2, 3, 4}},
      {"to before the first", false, true, 0, -5, {}},
      {"to after the last", false, true, 0, 100, {1, 2, 3, 4, 5}},
      {"from and to", true, true, 5, 25, {2, 3, 4}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCoachRig r;
    r.Boats[0].ListMeasuredWind = {Wind(kBoatA, At(0), 1, 90), Wind(kBoatA, At(10), 2, 90),
                                   Wind(kBoatA, At(20), 3, 90), Wind(kBoatA, At(30), 4, 90),
                                   Wind(kBoatA, At(40), 5, 90)};
    r.Coach.DisplayWindFrom = c.From;
    r.Coach.DisplayWindTo = c.To;
    r.Coach.DisplayTimeFrom = (36000.0 + c.FromS) / 86400;
    r.Coach.DisplayTimeTo = (36000.0 + c.ToS) / 86400;
    r.Package.SetFilterWind(r.DataFactory);
    EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWindFilter), c.Kept);
  }
}

TEST(CTPackageCoachBoat, WindAveragingMakesBlocksOfTheSpan) {
  TCoachRig r;
  // Winds from 350 and 10 degrees average to north, not to south.
  r.Boats[0].ListMeasuredWind = {
      Wind(kBoatA, At(0), 10, 350, {0, 0}), Wind(kBoatA, At(10), 10, 10, {2, 4}),
      Wind(kBoatA, At(20), 10, 350, {4, 8}), Wind(kBoatA, At(30), 10, 10, {6, 12}),
      Wind(kBoatA, At(40), 6, 90, {8, 16})};
  r.Boats[1].HideWind = true;
  r.Boats[1].ListMeasuredWind = {Wind(kBoatB, At(0), 10, 350)};
  r.Coach.DisplayWindAvgIndex = 4;  // "30 sec"
  r.Package.SetFilterWind(r.DataFactory);
  const TListMeasuredWind& blocks = r.Boats[0].ListMeasuredWindFilter;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_NEAR(blocks[0].DateTime, At(15), 1e-9);
  EXPECT_NEAR(blocks[1].DateTime, At(55), 1e-9);
  // Four vectors of 10 kn at +-10 degrees: the mean is 10 cos 10 degrees from north.
  EXPECT_NEAR(blocks[0].Speed, 10 * std::cos(10 * M_PI / 180), 1e-4);
  EXPECT_NEAR(std::fmod(blocks[0].Dir + 180, 360) - 180, 0.0, 1e-3);
  EXPECT_FLOAT_EQ(blocks[0].Position.Lon, 3.0f);
  EXPECT_FLOAT_EQ(blocks[0].Position.Lat, 6.0f);
  EXPECT_NEAR(blocks[1].Speed, 6, 1e-5);
  EXPECT_NEAR(blocks[1].Dir, 90, 1e-3);
  EXPECT_TRUE(r.Boats[1].ListMeasuredWindFilter.empty());
}

TEST(CTPackageCoachBoat, BoatsAtATimeTakeTheMeanAroundItPerSlot) {
  TCoachRig r;
  r.Boats[0].ListMeasuredWind = {
      Wind(kBoatA, At(0), 2, 90, {0, 0}), Wind(kBoatA, At(10), 4, 90, {2, 2}),
      Wind(kBoatA, At(20), 6, 90, {4, 4}), Wind(kBoatA, At(30), 8, 90, {6, 6})};
  r.Boats[1].ListMeasuredWind = {Wind(kBoatB, At(10), 5, 180, {1, 1})};  // one record

  struct TCase {
    int32_t Slot;
    int32_t AvgIndex;
    double TimeS;
    bool ActiveA;
    double SpeedA;
    bool ActiveB;
  };
  const TCase cases[] = {
      {0, 0, 30, true, 8, false},  // exactly the last record
      {1, 0, 14, true, 4, false},  // the nearer record, in the routing's slot
      {2, 0, 10, true, 4, true},  // a one-record boat at its own time
      {0, 2, 20, true, 6, false},  // +-10 s: records at 10, 20 and 30
      {1, 2, 0, true, 3, false},  // clipped at the first record: 0 and 10
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.Slot << " at " << c.TimeS);
    r.Coach.DisplayWindAvgIndex = c.AvgIndex;
    r.Package.GetCoachBoatsAtTime(c.Slot, r.DataFactory, At(c.TimeS));
    const auto s = static_cast<size_t>(c.Slot);
    EXPECT_EQ(r.Boats[0].IsActive[s], c.ActiveA);
    EXPECT_NEAR(r.Boats[0].Wind[s].Betrag, c.SpeedA, 1e-5);
    EXPECT_NEAR(r.Boats[0].Wind[s].Winkel, M_PI / 2, 1e-5);
    EXPECT_EQ(r.Boats[1].IsActive[s], c.ActiveB);
  }
  EXPECT_NEAR(r.Boats[1].Wind[2].Betrag, 5, 1e-5);
  EXPECT_NEAR(r.Boats[1].Wind[2].Winkel, M_PI, 1e-5);
  // Slot 0 kept its own result through the other slots' calls.
  EXPECT_NEAR(r.Boats[0].Wind[0].Betrag, 6, 1e-5);
  EXPECT_FLOAT_EQ(r.Boats[0].Position[0].Lon, 4.0f);

  // Outside the wind the boat is inactive and keeps its last wind; hidden it is active but its
  // wind stays too.
  r.Coach.DisplayWindAvgIndex = 0;
  r.Package.GetCoachBoatsAtTime(0, r.DataFactory, At(31));
  EXPECT_FALSE(r.Boats[0].IsActive[0]);
  EXPECT_NEAR(r.Boats[0].Wind[0].Betrag, 6, 1e-5);
  r.Boats[0].HideWind = true;
  r.Package.GetCoachBoatsAtTime(0, r.DataFactory, At(0));
  EXPECT_TRUE(r.Boats[0].IsActive[0]);
  EXPECT_NEAR(r.Boats[0].Wind[0].Betrag, 6, 1e-5);
}

TEST(CTPackageCoachBoat, TimeRangeSpansTheShownBoatsValidWind) {
  TCoachRig r;
  r.Boats[0].ListMeasuredWind = {Wind(kBoatA, At(0), 2, 90), Wind(kBoatA, At(30), 2, 90)};
  r.Boats[1].ListMeasuredWind = {Wind(kBoatB, At(-60), 2, 90), Wind(kBoatB, At(90), 2, 90)};
  r.Boats[1].HideWind = true;
  r.Package.GetCoachBoatsTimeRangeWind(r.DataFactory);
  EXPECT_NEAR(r.Boats.TimeFirst, At(0), 1e-9);
  EXPECT_NEAR(r.Boats.TimeLast, At(30), 1e-9);
  EXPECT_TRUE(r.Package.GetTimeInRange(r.DataFactory, At(0)));
  EXPECT_TRUE(r.Package.GetTimeInRange(r.DataFactory, At(30)));
  EXPECT_FALSE(r.Package.GetTimeInRange(r.DataFactory, At(31)));
  // A first time of 1980 is no valid date-time: the other boat's stands.
  r.Boats[1].HideWind = false;
  r.Boats[1].ListMeasuredWind.front().DateTime = EncodeDate(1980, 1, 1);
  r.Package.GetCoachBoatsTimeRangeWind(r.DataFactory);
  EXPECT_NEAR(r.Boats.TimeFirst, At(0), 1e-9);
  EXPECT_NEAR(r.Boats.TimeLast, At(90), 1e-9);
}

namespace {

// The hour of the shown day (negative or beyond 24: the days on either side).
TDateTime Hour(double hour) { return kDay + hour / 24.0; }

}  // namespace

// A boat's wind is its records of the shown day, begun by the first and ended by the last: the
// neighbouring days' files give it nothing, and before the first record or after the last the
// boat has no wind in any slot (chart, routing, wind strip), however near the next record is.
// Between two records the nearer one is the boat's wind.
TEST(CTPackageCoachBoat, WindIsTheShownDaysOwnBetweenItsFirstAndLastRecord) {
  struct TCase {
    double ShownHour;  // on the day of kDay
    bool Active;
    float Speed;
  };
  const TCase cases[] = {
      {0.0, false, 0},  {3.0, false, 0},   {7.99, false, 0}, {8.0, false, 0},
      {9.99, false, 0}, {10.0, true, 9},   {10.4, true, 9},  {10.6, true, 11},
      {12.0, true, 12}, {12.01, false, 0}, {23.5, false, 0}, {23.99, false, 0},
  };
  TCoachRig r;
  r.WriteWind("Havn2025Jan0912345678901.mwd", {Wind(kBoatA, Hour(-12), 10.5f, 200)});
  r.WriteWind("Havn2025Jan1012345678901.mwd",
              {Wind(kBoatA, Hour(10), 9, 190), Wind(kBoatA, Hour(11), 11, 190),
               Wind(kBoatA, Hour(12), 12, 190)});
  r.WriteWind("Havn2025Jan1112345678901.mwd", {Wind(kBoatA, Hour(24 + 10), 7, 180)});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ShownHour);
    r.DataFactory.InterfaceTime.DateTimeLOC = Hour(c.ShownHour);
    r.Package.LoadListMeasuredWind(r.DataFactory);
    const TCoachBoat& boat = r.Boats[0];
    EXPECT_EQ(Speeds(boat.ListMeasuredWind), (TListSingle{9, 11, 12}));
    EXPECT_NEAR(r.Boats.TimeFirst, Hour(10), 1e-9);
    EXPECT_NEAR(r.Boats.TimeLast, Hour(12), 1e-9);
    EXPECT_EQ(r.Package.GetTimeInRange(r.DataFactory, Hour(c.ShownHour)), c.Active);
    for (int32_t slot : {TPackageCoachBoat::SlotShownTime, TPackageCoachBoat::SlotRouting,
                         TPackageCoachBoat::SlotStripChart}) {
      r.Package.GetCoachBoatsAtTime(slot, r.DataFactory, Hour(c.ShownHour));
      EXPECT_EQ(boat.IsActive[static_cast<size_t>(slot)], c.Active) << "slot " << slot;
      if (c.Active) {
        EXPECT_NEAR(boat.Wind[static_cast<size_t>(slot)].Betrag, c.Speed, 1e-5);
      }
    }
  }
  // A day of one record: its wind stands at that moment only, the next day's record is not it.
  r.DataFactory.InterfaceTime.DateTimeLOC = Hour(-0.5);
  r.Package.LoadListMeasuredWind(r.DataFactory);
  EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWind), (TListSingle{10.5f}));
  EXPECT_FALSE(r.Boats[0].IsActive[0]);
  EXPECT_NEAR(r.Boats.TimeLast, Hour(-12), 1e-9);
}

// A record of the day's file whose time lies on another day (a stored 0 reads as 30.12.1899) is
// not the day's wind: left out, and named with the damaged file and records for the manager.
TEST(CTPackageCoachBoat, WindRecordsOfAnotherDayAreLeftOutAndNamed) {
  TCoachRig r;
  r.WriteWind("Havn2025Jan1012345678901.mwd",
              {Wind(kBoatA, At(0), 9, 190), Wind(kBoatA, 0.0, 16, 260),
               Wind(kBoatA, At(7200), 10.5f, 200), Wind(kBoatA, kDay + 1, 8, 200)});
  r.WriteWind("Havn2025Jan10.mwd", {Wind(kBoatA, At(60), 3, 90)});
  testsupport::WriteAll(r.File("DataWind", "Havn2025Jan1022222222222.mwd"), std::string(30, 'x'));
  r.Package.LoadListMeasuredWind(r.DataFactory);
  EXPECT_EQ(Speeds(r.Boats[0].ListMeasuredWind), (TListSingle{9, 3, 10.5f}));
  EXPECT_NEAR(r.Boats.TimeFirst, At(0), 1e-9);
  EXPECT_NEAR(r.Coach.DisplayTimeFrom, 36000.0 / 86400, 1e-9);
  TListString leftOut = r.Coach.ListWindLeftOut;
  std::sort(leftOut.begin(), leftOut.end());
  EXPECT_EQ(leftOut,
            (TListString{"Havn2025Jan1012345678901.mwd: record 2 left out: time 30.12.1899 "
                         "00:00:00 is not on 10.01.2025",
                         "Havn2025Jan1012345678901.mwd: record 4 left out: time 11.01.2025 "
                         "00:00:00 is not on 10.01.2025",
                         "Havn2025Jan1022222222222.mwd: damaged: its 30 bytes end inside a record "
                         "(44 bytes each); 0 whole records before the cut read"}));
  // A day read again without them says nothing.
  r.DataFactory.InterfaceTime.DateTimeLOC = kDay + 1.5;
  r.Package.LoadListMeasuredWind(r.DataFactory);
  EXPECT_TRUE(r.Coach.ListWindLeftOut.empty());
}

// ---- Current ----------------------------------------------------------------------------------

namespace {

TMeasured Current(TDateTime dateTimeGMT, float speed, float dir, const std::string& owner = "") {
  TMeasured m;
  m.IsUTC = true;
  m.DateTime = dateTimeGMT;
  m.Position = {-500, 3240};
  m.Speed = speed;
  m.Dir = dir;
  m.TimeToHW = 30;
  m.WindSpeedFrom = 10;
  m.WindSpeedTo = 15;
  m.WindAngleFrom = 350;
  m.WindAngleTo = 20;
  m.Owner = owner;
  return m;
}

}  // namespace

TEST(CTPackageCoachBoat, CurrentsOfTheShownChartGoToTheirOwners) {
  TCoachRig r;
  const std::string fileA = r.File("Measurements", "Havn12345678901.msr");
  const std::string fileB = r.File("Measurements", "HAVN22222222222.msr");
  // Lines without owner take the owner of the file name.
  WriteAll(fileA, Lines({r.Pack(Current(At(0), 1, 90)), "", "X" + r.Pack(Current(At(10), 2, 90)),
                         r.Pack(Current(At(20), 3, 90, "22222222222")), "garbage"}));
  WriteAll(fileB, Lines({r.Pack(Current(At(30), 4, 90, "abcdefghijk")),
                         r.Pack(Current(At(40), 5, 90)), r.Pack(Current(At(50), 6, 90, "99"))}));
  WriteAll(r.File("Measurements", "Havn.msr"), Lines({r.Pack(Current(At(60), 7, 90))}));
  WriteAll(r.File("Measurements", "Sund12345678901.msr"), Lines({r.Pack(Current(At(70), 8, 90))}));

  r.Package.LoadListMeasuredCurrent(r.DataFactory);

  const auto speeds = [&](int32_t boat) {
    TListSingle result;
    for (const TMeasured& m : r.Boats[boat].ListCurrent) result.push_back(m.Speed);
    std::sort(result.begin(), result.end());
    return result;
  };
  EXPECT_EQ(speeds(0), (TListSingle{1}));
  EXPECT_EQ(speeds(1), (TListSingle{3, 5}));  // from both files
  EXPECT_EQ(r.Boats[0].ListCurrent[0].sFileName, fileA);
  EXPECT_EQ(r.Boats[0].ListCurrent[0].Owner, "12345678901");
  EXPECT_EQ(r.Boats[0].ListCurrentIndices, (TListInteger{0}));  // no filter on
  EXPECT_EQ(r.Coach.ListCurrentBaseField.size(), 3u);
}

namespace {

using TSetFilter = std::function<void(TInterfaceCoachBoat&, TDataFactory&)>;
using TEditMeasured = std::function<void(TMeasured&)>;

TSetFilter NoFilter() {
  return [](TInterfaceCoachBoat&, TDataFactory&) {};
}
TSetFilter SpeedLimit(int32_t index) {
  return [index](TInterfaceCoachBoat& c, TDataFactory&) {
    c.DisplayCurrentSpeedLimit = true;
    c.IndexCurrentSpeedLimit = index;
  };
}
TSetFilter WindSpeed(int32_t from, int32_t to) {
  return [from, to](TInterfaceCoachBoat& c, TDataFactory&) {
    c.DisplayCurrentTWS = true;
    c.IndexCurrentTWSFrom = from;
    c.IndexCurrentTWSTo = to;
  };
}
TSetFilter WindAngle(int32_t fromDeg, int32_t toDeg) {
  return [fromDeg, toDeg](TInterfaceCoachBoat& c, TDataFactory&) {
    c.DisplayCurrentTWA = true;
    c.IndexCurrentTWAFrom = fromDeg / 5;
    c.IndexCurrentTWATo = toDeg / 5;
  };
}
TSetFilter Day() {
  return [](TInterfaceCoachBoat& c, TDataFactory&) { c.DisplayCurrentDay = true; };
}
// The shown time lies one hour after high water when a table is loaded; without a high water
// near it the tides say none (no time of it, -1 hours).
TSetFilter TideTime(int32_t index, bool loaded, bool withHighWater = true) {
  return [index, loaded, withHighWater](TInterfaceCoachBoat& c, TDataFactory& d) {
    c.DisplayCurrentHWTime = true;
    c.IndexCurrentHWTime = index;
    d.InterfaceTides.TidesLoaded = loaded;
    d.InterfaceTides.TidesNextHW = withHighWater ? d.InterfaceTime.DateTimeGMT - 1.0 / 24 : 0.0;
    d.InterfaceTides.TidesTimeToHW = withHighWater ? 1.0L : -1.0L;
  };
}
TSetFilter TimeOfDay(int32_t index) {
  return [index](TInterfaceCoachBoat& c, TDataFactory&) {
    c.DisplayCurrentDayTime = true;
    c.IndexCurrentDayTime = index;
  };
}
TEditMeasured Unchanged() {
  return [](TMeasured&) {};
}
TEditMeasured Speed(float speedKn) {
  return [speedKn](TMeasured& m) { m.Speed = speedKn; };
}
TEditMeasured WindSpeedTo(int32_t toKn) {
  return [toKn](TMeasured& m) { m.WindSpeedTo = toKn; };
}
TEditMeasured WindAngles(int32_t from, int32_t to) {
  return [from, to](TMeasured& m) {
    m.WindAngleFrom = from;
    m.WindAngleTo = to;
  };
}
// A measurement whose source carried no wind (-1: not available).
TEditMeasured NoWind() {
  return [](TMeasured& m) {
    m.WindSpeedFrom = m.WindSpeedTo = -1;
    m.WindAngleFrom = m.WindAngleTo = -1;
  };
}
TEditMeasured TimeGMT(TDateTime dateTime) {
  return [dateTime](TMeasured& m) { m.DateTime = dateTime; };
}
TEditMeasured TimeToHW(float minutes) {
  return [minutes](TMeasured& m) { m.TimeToHW = minutes; };
}

}  // namespace

TEST(CTPackageCoachBoat, CurrentFiltersKeepWhatEveryChosenTestPasses) {
  struct TCase {
    const char* Name;
    TSetFilter Set;
    TEditMeasured Edit;  // of a measurement of 1 kn at the shown time, wind 10..15 kn, 350..20
    bool Kept;
    bool KeptHW;  // in the high-water list: the speed and wind tests only
  };
  const TDateTime shownGMT = At(0) - 1.0 / 24;
  const TCase cases[] = {
      {"no filter", NoFilter(), Unchanged(), true, true},
      {"2.4 kn under limit 3", SpeedLimit(2), Speed(2.4f), true, true},
      {"2.4 kn over limit 2", SpeedLimit(1), Speed(2.4f), false, false},
      {"wind 10..15 in 5..15", WindSpeed(1, 2), Unchanged(), true, true},
      {"wind 10..16 over 5..15", WindSpeed(1, 2), WindSpeedTo(16), false, false},
      {"wind 10..15 under 15..20", WindSpeed(3, 3), Unchanged(), false, false},
      {"angle 350..20 in 300..60", WindAngle(300, 60), Unchanged(), true, true},
      {"angle 100..120 out of 300..60", WindAngle(300, 60), WindAngles(100, 120), false, false},
      {"angle 20..350 the long way", WindAngle(300, 60), WindAngles(20, 350), false, false},
      {"angle 100..120 in 90..180", WindAngle(90, 180), WindAngles(100, 120), true, true},
      {"angle 350..20 out of 90..180", WindAngle(90, 180), Unchanged(), false, false},
      // Wind that was not measured lies in no chosen range, also one through north.
      {"no wind, no wind filter", NoFilter(), NoWind(), true, true},
      {"no wind in 0..5", WindSpeed(0, 0), NoWind(), false, false},
      {"no wind in 300..60", WindAngle(300, 60), NoWind(), false, false},
      {"no wind in 0..355", WindAngle(0, 355), NoWind(), false, false},
      // The shown local day is 10 January (CET); 23:30 GMT on the 9th is 00:30 on the 10th.
      {"day, late GMT of the day before", Day(), TimeGMT(kDay - 0.5 / 24), true, true},
      {"day, the day before", Day(), TimeGMT(kDay - 1.5 / 24), false, true},
      {"tide time without tide table", TideTime(1, false), Unchanged(), false, true},
      {"tide time 30 min from 60 in +-30", TideTime(1, true), TimeToHW(30), true, true},
      {"tide time 31 min from 60 in +-30", TideTime(1, true), TimeToHW(29), false, true},
      {"tide time unknown", TideTime(7, true), TimeToHW(NoValue), false, true},
      // Where the table gives no high water near the shown time, a measurement 1 h before one
      // is at no known tide time.
      {"no high water shown, 1 h before", TideTime(1, true, false), TimeToHW(-60), false, true},
      {"time of day +-5 min, at the edge", TimeOfDay(1), TimeGMT(shownGMT + 300.0 / 86400), true,
       true},
      {"time of day +-5 min, a second beyond", TimeOfDay(1), TimeGMT(shownGMT - 301.0 / 86400),
       false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCoachRig r;
    TMeasured m = Current(shownGMT, 1.0f, 90.0f);
    c.Edit(m);
    r.Boats[0].ListCurrent = {m};
    c.Set(r.Coach, r.DataFactory);
    r.Package.SetFilterCurrent(r.DataFactory);
    EXPECT_EQ(r.Boats[0].ListCurrentIndices.size(), c.Kept ? 1u : 0u);
    EXPECT_EQ(r.Boats[0].ListCurrentIndicesHW.size(), c.KeptHW ? 1u : 0u);
    EXPECT_EQ(r.Coach.ListCurrentBaseField.size(), c.Kept ? 1u : 0u);
    EXPECT_EQ(r.Coach.ListCurrentHWField.size(), c.KeptHW ? 1u : 0u);
  }
}

TEST(CTPackageCoachBoat, CurrentVectorsFollowTheBoatsInListOrder) {
  TCoachRig r;
  r.Boats[0].ListCurrent = {Current(At(0), 2.0f, 90.0f), Current(At(10), 1.0f, 180.0f)};
  r.Boats[1].ListCurrent = {Current(At(20), 3.0f, 0.0f)};
  r.Package.SetFilterCurrent(r.DataFactory);
  const TListCVektor& field = r.Coach.ListCurrentBaseField;
  ASSERT_EQ(field.size(), 3u);
  EXPECT_NEAR(field[0].Cartesian.X, 2.0, 1e-6);  // to the east
  EXPECT_NEAR(field[0].Cartesian.Y, 0.0, 1e-6);
  EXPECT_NEAR(field[1].Cartesian.Y, -1.0, 1e-6);  // to the south
  EXPECT_NEAR(field[2].Cartesian.Y, 3.0, 1e-6);
  EXPECT_EQ(field[2].DateTime, At(20));
  EXPECT_EQ(field[2].TimeToHW, 30.0f);
  r.Boats[0].HideCurrent = true;
  r.Package.SetFilterCurrent(r.DataFactory);
  EXPECT_TRUE(r.Boats[0].ListCurrentIndices.empty());
  EXPECT_EQ(r.Coach.ListCurrentBaseField.size(), 1u);
}

TEST(CTPackageCoachBoat, DeletingOrEditingRewritesOnlyThatLine) {
  TCoachRig r;
  const std::string file = r.File("Measurements", "Havn12345678901.msr");
  const std::string lineA = r.Pack(Current(At(0), 1, 90));
  const std::string lineB = r.Pack(Current(At(10), 2, 90));
  const std::string lineC = r.Pack(Current(At(20), 3, 90));
  WriteAll(file, Lines({lineA, lineB, lineC}));
  r.Package.LoadListMeasuredCurrent(r.DataFactory);
  ASSERT_EQ(r.Boats[0].ListCurrent.size(), 3u);
  r.Boats.Index = 0;

  r.Coach.SelectedCurrentIndex = 1;
  r.Coach.SelectedCurrentSpeed = 2.5f;
  r.Coach.SelectedCurrentDir = 45.0f;
  r.Package.SetEditSelectedCurrent(r.DataFactory);
  TMeasured edited = Current(At(10), 2.5f, 45, "12345678901");
  EXPECT_EQ(ReadAll(file), Lines({lineA, r.Pack(edited), lineC}));
  EXPECT_FLOAT_EQ(r.Boats[0].ListCurrent[1].Speed, 2.5f);

  r.Coach.SelectedCurrentIndex = 2;
  r.Package.SetDeleteSelectedCurrent(0, r.DataFactory);
  EXPECT_EQ(ReadAll(file), Lines({lineA, r.Pack(edited), "X" + lineC}));
  EXPECT_TRUE(r.Boats[0].ListCurrent[2].Delete);

  // From the deletion list; a second deletion of a deleted line changes nothing.
  r.Coach.ListCurrentDeleteIndices = {0, 2};
  r.Coach.SelectedCurrentIndex = 1;
  r.Package.SetDeleteSelectedCurrent(1, r.DataFactory);
  r.Coach.SelectedCurrentIndex = 0;
  r.Package.SetDeleteSelectedCurrent(1, r.DataFactory);
  EXPECT_EQ(ReadAll(file), Lines({"X" + lineA, r.Pack(edited), "X" + lineC}));

  // A selection that names nothing changes nothing.
  r.Coach.SelectedCurrentIndex = 7;
  r.Package.SetEditSelectedCurrent(r.DataFactory);
  r.Boats.Index = 5;
  r.Package.SetDeleteSelectedCurrent(0, r.DataFactory);
  EXPECT_EQ(ReadAll(file), Lines({"X" + lineA, r.Pack(edited), "X" + lineC}));
}

// A file that went away is not made again, the change is said not saved, and the list and the
// selection keep what is stored: the manager showed the new speed, or the row deleted, of a
// change that was nowhere written.
TEST(CTPackageCoachBoat, AChangeTheFileDoesNotTakeIsSaidAndNotMade) {
  TCoachRig r;
  const std::string file = r.File("Measurements", "Havn12345678901.msr");
  WriteAll(file, Lines({r.Pack(Current(At(0), 1, 90)), r.Pack(Current(At(10), 2, 90))}));
  r.Package.LoadListMeasuredCurrent(r.DataFactory);
  ASSERT_EQ(r.Boats[0].ListCurrent.size(), 2u);
  r.Boats.Index = 0;
  RenameFile(file, file + ".away");
  const std::string said = "Change not saved: Havn12345678901.msr is not in Measurements";

  r.Coach.SelectedCurrentIndex = 1;
  r.Coach.SelectedCurrentSpeed = 2.5f;
  r.Coach.SelectedCurrentDir = 45.0f;
  EXPECT_EQ(r.Package.SetEditSelectedCurrent(r.DataFactory), said);
  EXPECT_FALSE(FileExists(file));
  EXPECT_FLOAT_EQ(r.Boats[0].ListCurrent[1].Speed, 2.0f);
  EXPECT_FLOAT_EQ(r.Boats[0].ListCurrent[1].Dir, 90.0f);
  EXPECT_FLOAT_EQ(r.Coach.SelectedCurrentSpeed, 2.0f);
  EXPECT_FLOAT_EQ(r.Coach.SelectedCurrentDir, 90.0f);

  EXPECT_EQ(r.Package.SetDeleteSelectedCurrent(0, r.DataFactory), said);
  EXPECT_FALSE(r.Boats[0].ListCurrent[1].Delete);

  RenameFile(file + ".away", file);
  r.Coach.SelectedCurrentSpeed = 2.5f;
  EXPECT_EQ(r.Package.SetEditSelectedCurrent(r.DataFactory), "");
  EXPECT_FLOAT_EQ(r.Boats[0].ListCurrent[1].Speed, 2.5f);
  EXPECT_EQ(r.Package.SetDeleteSelectedCurrent(0, r.DataFactory), "");
  EXPECT_TRUE(r.Boats[0].ListCurrent[1].Delete);
}

// The lines of a boat's file that do not read are left out of its list, named by file, line
// and why; a speed "ab" was a current of 0 kts in the list, the chart and the strip chart.
TEST(CTPackageCoachBoat, CurrentLinesThatDoNotReadAreLeftOutAndNamed) {
  TCoachRig r;
  const std::string line = r.Pack(Current(At(0), 1, 90));
  const std::string speedAb = line.substr(0, 39) + " ab" + line.substr(42);
  WriteAll(r.File("Measurements", "Havn12345678901.msr"),
           Lines({line, speedAb, line.substr(0, 40), r.Pack(Current(At(10), 2, 90))}));
  r.Package.LoadListMeasuredCurrent(r.DataFactory);
  ASSERT_EQ(r.Boats[0].ListCurrent.size(), 2u);
  EXPECT_FLOAT_EQ(r.Boats[0].ListCurrent[1].Speed, 2.0f);
  EXPECT_EQ(r.Package.SkippedCurrentLines(r.DataFactory),
            "Havn12345678901.msr: 2 lines skipped: 1 with an unreadable number (line 2); 1 cut "
            "short before the record ends (line 3)");
  WriteAll(r.File("Measurements", "Havn12345678901.msr"), Lines({line}));
  r.Package.LoadListMeasuredCurrent(r.DataFactory);
  EXPECT_EQ(r.Package.SkippedCurrentLines(r.DataFactory), "");
}
