// The polar package: the look-ups by wind band and angle (pure: asking never changes a table or
// a later answer), the choice of table per tack side, the files and the migration of older names.
#include "routing/CTPackagePolars.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <cmath>
#include <numbers>

#include "data/CTDataFactory.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListPolars.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

using testsupport::FixturePath;
using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {

constexpr float kRadPerDegF = static_cast<float>(RadPerDeg<double>);
constexpr float kSecond = 1.0f / 3600.0f;

// An ORC table whose values are easy to follow: column c (1..7) has beat speed c, run speed
// 2c, beat angle 40, gybe angle 150 (column 7: 178), tack time 10 seconds.
TPolars MakeORC() {
  TPolars p;
  p.AFormat = 0;
  p.Clear();
  p.IsActive = true;
  for (int32_t c = 1; c <= 7; ++c) {
    const auto i = static_cast<size_t>(c);
    p.BeatAngle[i] = 40.0f;
    p.GybeAngle[i] = c == 7 ? 178.0f : 150.0f;
    p.TackTime[i] = c == 1 ? 0.0f : 10.0f;
    p.Velocity[0][i] = static_cast<float>(c);
    for (size_t r = 1; r <= 8; ++r)
      p.Velocity[r][i] = static_cast<float>(c) + static_cast<float>(r);
    p.Velocity[9][i] = 2.0f * static_cast<float>(c);
  }
  return p;
}

TPolar Wind(float knots) { return TPolar{knots, 0.0L}; }

// A data root of its own with a polar package on it.
struct TFilesRig {
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TPackagePolars Package{&Tools};
  const std::string Key = "12345678901";
  const std::string PolarsFolder = Documents.Root() + "Polars/";
};

// What a boat's table of one list holds: nothing chosen, a table whose file was refused (it stays
// active, with no boat speed, so that the chart's settings keep naming it), or one to sail by.
enum class TTable { None, Refused, Sailed };

void SetTable(TPolars& polars, TTable table) {
  polars.Clear();
  polars.IsActive = table != TTable::None;
  if (table == TTable::Sailed) polars.Velocity[0][1] = 4.8f;
}

// Which table the routing sails by on each tack side.
enum class TChosen { Empty, ORC, Port, Starboard };

struct TChoiceCase {
  TTable ORC, Port, Starboard;
  TChosen OnPort, OnStarboard;
};

constexpr TChoiceCase kChoiceCases[] = {
    {TTable::None, TTable::None, TTable::None, TChosen::Empty, TChosen::Empty},
    {TTable::None, TTable::None, TTable::Sailed, TChosen::Starboard, TChosen::Starboard},
    {TTable::None, TTable::Sailed, TTable::Sailed, TChosen::Port, TChosen::Starboard},
    {TTable::Sailed, TTable::Sailed, TTable::Sailed, TChosen::ORC, TChosen::ORC},
    // A refused table is no polar of the boat: the routing passes over it as over none.
    {TTable::Refused, TTable::None, TTable::None, TChosen::Empty, TChosen::Empty},
    {TTable::Refused, TTable::Sailed, TTable::None, TChosen::Port, TChosen::Port},
    {TTable::None, TTable::Refused, TTable::Sailed, TChosen::Starboard, TChosen::Starboard},
    {TTable::Refused, TTable::Refused, TTable::Refused, TChosen::Empty, TChosen::Empty},
};

}  // namespace

TEST(CTPackagePolars, LookUpsByWindSpeed) {
  const TPolars p = MakeORC();
  struct TCase {
    float Speed;
    int32_t Band;
    float Beat;
    float Run;
    float BeatAngle;
  };
  // 6 knots is band 0 (the lower band on a tie); 20 the upper end of 16..20; 30 band 7.
  const TCase cases[] = {{-1.0f, -1, 0.0f, 0.0f, 0.0f},  {3.0f, 0, 0.5f, 2.0f, 40.0f},
                         {6.0f, 0, 1.0f, 2.0f, 40.0f},   {7.0f, 1, 1.5f, 3.0f, 40.0f},
                         {18.0f, 6, 6.5f, 13.0f, 40.0f}, {20.0f, 6, 7.0f, 14.0f, 40.0f},
                         {30.0f, 7, 7.0f, 14.0f, 40.0f}, {51.0f, -1, 0.0f, 0.0f, 0.0f}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Speed);
    EXPECT_EQ(TPackagePolars::GetIndexWind(c.Speed, p), c.Band);
    EXPECT_FLOAT_EQ(TPackagePolars::GetBeatSpeed(Wind(c.Speed), p), c.Beat);
    EXPECT_FLOAT_EQ(TPackagePolars::GetRunSpeed(Wind(c.Speed), p), c.Run);
    EXPECT_FLOAT_EQ(TPackagePolars::GetBeatAngle(Wind(c.Speed), p), c.BeatAngle);
  }
  EXPECT_FLOAT_EQ(TPackagePolars::GetGybeAngle(Wind(25.0f), p), 175.0f);  // 178 limited
  TPolars limited = p;
  limited.GybeAngleMax = 160.0f;
  EXPECT_FLOAT_EQ(TPackagePolars::GetGybeAngle(Wind(25.0f), limited), 160.0f);
  EXPECT_FLOAT_EQ(TPackagePolars::GetTackTime(Wind(5.0f), p), kSecond);  // 0 s -> 1 s
  EXPECT_FLOAT_EQ(TPackagePolars::GetTackTime(Wind(10.0f), p), 10.0f * kSecond);
  EXPECT_FLOAT_EQ(TPackagePolars::GetTackTime(Wind(60.0f), p), kSecond);
  EXPECT_FLOAT_EQ(TPackagePolars::GetGybeTime(Wind(10.0f), p), kSecond);
  EXPECT_FLOAT_EQ(TPackagePolars::GetBeatAngle(TCartesian{6.0f, 8.0f}, p), 40.0f);
}

TEST(CTPackagePolars, ReachSpeedByAngle) {
  TPolars p = MakeORC();
  // Column 1: beat (40, 1), 52 -> 2, 60 -> 3, ..., 150 -> 9, gybe (150, 2).
  EXPECT_FLOAT_EQ(TPackagePolars::GetSpeedOfWindOfAngle(1, p, 45.0f * kRadPerDegF),
                  1.0f + 5.0f / 12.0f);
  EXPECT_FLOAT_EQ(TPackagePolars::GetSpeedOfWindOfAngle(1, p, 90.0f * kRadPerDegF), 5.0f);
  // Gybe angle 130: the gybe row sorts between the 120 and 135 rows.
  p.GybeAngle[1] = 130.0f;
  EXPECT_FLOAT_EQ(TPackagePolars::GetSpeedOfWindOfAngle(1, p, 125.0f * kRadPerDegF),
                  (7.0f + 2.0f) / 2.0f);
  EXPECT_FLOAT_EQ(TPackagePolars::GetSpeedOfWindOfAngle(1, p, 132.5f * kRadPerDegF),
                  (2.0f + 8.0f) / 2.0f);
  // Gybe angle 165 beyond the 150 row: 170 extrapolates from the 150 row through the gybe row.
  p.GybeAngle[1] = 165.0f;
  EXPECT_FLOAT_EQ(TPackagePolars::GetSpeedOfWindOfAngle(1, p, 170.0f * kRadPerDegF),
                  2.0f - 7.0f / 3.0f);
  // Between columns 1 and 2 at 7 knots, 90 degrees: (5 + 6) / 2.
  const TPolars q = MakeORC();
  EXPECT_FLOAT_EQ(TPackagePolars::GetReachSpeed(Wind(7.0f), q, 90.0f * kRadPerDegF), 5.5f);
  // Below the first column the edge column counts as a copy of column 1.
  EXPECT_FLOAT_EQ(TPackagePolars::GetReachSpeed(Wind(3.0f), q, 90.0f * kRadPerDegF), 5.0f);
  // Below 1 knot the run speed is returned.
  EXPECT_FLOAT_EQ(TPackagePolars::GetReachSpeed(Wind(7.0f), q, 0.0f), 3.0f);
}

TEST(CTPackagePolars, LookUpsArePure) {
  const TPolars p = MakeORC();
  TPolars copy = p;
  const float before = TPackagePolars::GetBeatSpeed(Wind(3.0f), p);
  (void)TPackagePolars::GetReachSpeed(Wind(3.0f), p, 1.0f);
  (void)TPackagePolars::GetSpeedOfWindOfAngle(1, p, 1.0f);
  EXPECT_FLOAT_EQ(TPackagePolars::GetBeatSpeed(Wind(3.0f), p), before);
  EXPECT_EQ(p.WindAngle, copy.WindAngle);
  EXPECT_EQ(p.Velocity, copy.Velocity);
  // A table that was never given a layout answers 0 and never reads outside its lists.
  TPolars bare;
  EXPECT_EQ(TPackagePolars::GetIndexWind(10.0f, bare), -1);
  EXPECT_FLOAT_EQ(TPackagePolars::GetReachSpeed(Wind(10.0f), bare, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(TPackagePolars::GetGybeTime(Wind(10.0f), bare), kSecond);
}

TEST(CTPackagePolars, ChoiceOfTableByTackSide) {
  TInterfaceRouting routing;
  routing.IndexBoat = 2;
  TPolars& orc = routing.ListPolarsORC.Items(2);
  TPolars& port = routing.ListPolarsHIRP.Items(2);
  TPolars& starboard = routing.ListPolarsHIRS.Items(2);
  const auto chosen = [&](TChosen which) -> const TPolars* {
    switch (which) {
      case TChosen::Empty:
        return &TPackagePolars::GetEmptyPolars();
      case TChosen::ORC:
        return &orc;
      case TChosen::Port:
        return &port;
      case TChosen::Starboard:
        return &starboard;
    }
    return nullptr;
  };
  for (const TChoiceCase& c : kChoiceCases) {
    SCOPED_TRACE(testing::Message()
                 << "ORC " << static_cast<int>(c.ORC) << ", port " << static_cast<int>(c.Port)
                 << ", starboard " << static_cast<int>(c.Starboard));
    SetTable(orc, c.ORC);
    SetTable(port, c.Port);
    SetTable(starboard, c.Starboard);
    EXPECT_EQ(&TPackagePolars::GetPolarsRouting(TackPort, routing), chosen(c.OnPort));
    EXPECT_EQ(&TPackagePolars::GetPolarsRouting(TackStarboard, routing), chosen(c.OnStarboard));
  }
  EXPECT_FALSE(TPackagePolars::GetEmptyPolars().IsActive);
  EXPECT_EQ(TPackagePolars::GetEmptyPolars().ACols, 9);
}

// The table keeps why its file was refused, for the routing to name it; a file mended and read
// again leaves no refusal, nor does a missing file leave the table chosen.
TEST(CTPackagePolars, ARefusedTableKeepsItsReasonUntilItsFileIsRead) {
  TFilesRig r;
  const std::string golden = ReadAll(FixturePath("polars/Golden.ORC"));
  const std::string file = r.PolarsFolder + "Golden" + r.Key + ".ORC";
  TListPolars list(PolarFormatORC);
  TPolars& polars = list.Add();
  polars.Clear();
  polars.IsActive = true;
  polars.AName = "Golden";
  polars.AOwnerKey = r.Key;
  WriteAll(file, golden.substr(0, golden.find("\n90")));
  const std::string why = "Golden" + r.Key + ".ORC: no \"90\xC2\xB0\" line";
  EXPECT_EQ(r.Package.LoadPolars(polars), why);
  EXPECT_EQ(polars.Refusal, why);
  EXPECT_EQ(list.RefusedItem(0), &polars);
  EXPECT_EQ(list.SailedItem(0), nullptr);
  WriteAll(file, golden);
  EXPECT_EQ(r.Package.LoadPolars(polars), std::nullopt);
  EXPECT_EQ(polars.Refusal, "");
  EXPECT_EQ(list.RefusedItem(0), nullptr);
  EXPECT_EQ(list.SailedName(0), "Golden");
  DeleteFile(file);
  r.Package.LoadPolars(polars);
  EXPECT_EQ(list.RefusedItem(0), nullptr);
  EXPECT_EQ(list.SailedItem(0), nullptr);
}

TEST(CTPackagePolars, FilesNamesAndMigration) {
  TFilesRig r;
  TPackagePolars& package = r.Package;
  const std::string& key = r.Key;
  const std::string& polarsFolder = r.PolarsFolder;
  WriteAll(polarsFolder + "Dinghy.pol", ReadAll(FixturePath("polars/Golden.ORC")));
  WriteAll(polarsFolder + "Keel.poh", ReadAll(FixturePath("polars/Golden.HIR")));
  TDataFactory data(0);
  data.InterfaceCloudMain.OwnerKey = {key};
  TInterfaceRouting& routing = data.InterfaceRouting;
  for (TListPolars* list :
       {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS}) {
    list->Items(0).IsActive = true;
  }
  routing.ListPolarsHIRS.Items(1).AOwnerKey = "99999999999";
  package.SetMigrationPolars(data);
  EXPECT_TRUE(FileExists(polarsFolder + "Dinghy" + key + ".ORC"));
  EXPECT_TRUE(FileExists(polarsFolder + "Keel" + key + ".HIR"));
  EXPECT_FALSE(FileExists(polarsFolder + "Dinghy.pol"));
  for (TListPolars* list :
       {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS}) {
    EXPECT_EQ(list->Items(0).AOwnerKey, key);  // the starboard table too
    EXPECT_EQ(list->Items(2).AOwnerKey, "");  // inactive: left alone
  }
  EXPECT_EQ(routing.ListPolarsHIRS.Items(1).AOwnerKey, "99999999999");

  package.LoadListOfPolarsORC(nullptr, routing, 0);
  package.LoadListOfPolarsHIR(nullptr, nullptr, routing, 0);
  ASSERT_EQ(routing.ListPolarsORC.AListFiles.Count(), 1);
  EXPECT_EQ(routing.ListPolarsHIRS.AListFiles.Count(), 1);
  TPolars& orc = routing.ListPolarsORC.Items(0);
  package.GetPolarsNameAndOwner(0, orc, routing.ListPolarsORC);
  EXPECT_EQ(orc.AName, "Dinghy");
  EXPECT_EQ(orc.AOwnerKey, key);
  routing.ListPolarsHIRS.Items(0).AName = "Keel";
  EXPECT_EQ(package.LoadAllPolars(routing), TListString{});
  EXPECT_FLOAT_EQ(orc.Velocity[0][7], 6.7f);  // the golden files' last beat and run speeds
  EXPECT_FLOAT_EQ(routing.ListPolarsHIRS.Items(0).Velocity[1][20], 8.7f);
  EXPECT_EQ(routing.ListPolarsHIRP.Items(0).AName, "");  // no name: cleared

  orc.AName = "Copy";
  EXPECT_EQ(package.SavePolars(orc), TDataSetSaved::Written);
  EXPECT_TRUE(FileExists(polarsFolder + "Copy" + key + ".ORC"));
  package.DeletePolars(orc);
  EXPECT_FALSE(FileExists(polarsFolder + "Copy" + key + ".ORC"));
  TPolars outOfRange;
  outOfRange.AName = "x";
  package.GetPolarsNameAndOwner(5, outOfRange, routing.ListPolarsORC);
  EXPECT_EQ(outOfRange.AName, "");
}

// Every reason SavePolars writes no file for is told apart, and none of them touches a file of
// the table's name that is there.
TEST(CTPackagePolars, SavePolarsSaysWhyNoFileWasWritten) {
  TFilesRig r;
  TPackagePolars& package = r.Package;
  const std::string& key = r.Key;
  const std::string& polarsFolder = r.PolarsFolder;
  TPolars good = MakeORC();
  good.AName = "Copy";
  good.AOwnerKey = key;
  ForceDirectories(polarsFolder);
  // A folder where the file should go: no file can be written there.
  ForceDirectories(polarsFolder + "Blocked" + key + ".ORC");
  struct TCase {
    const char* Why;
    std::string Name;
    std::string OwnerKey;
    bool Speeds;
    TDataSetSaved Saved;
  };
  const TCase cases[] = {
      {"a table to write", "Copy", key, true, TDataSetSaved::Written},
      {"no name", "", key, true, TDataSetSaved::InvalidName},
      {"a name with a path", "../Copy", key, true, TDataSetSaved::InvalidName},
      {"no owner list, so no owner key", "Copy", "", true, TDataSetSaved::NoOwnerKey},
      {"an owner key too short", "Copy", "1234567890", true, TDataSetSaved::NoOwnerKey},
      {"no boat speed", "Copy", key, false, TDataSetSaved::NoBoatSpeeds},
      {"a file that cannot be written", "Blocked", key, true, TDataSetSaved::NotWritten},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const std::string before = ReadAll(polarsFolder + "Copy" + key + ".ORC");
    TPolars table = good;
    table.AName = c.Name;
    table.AOwnerKey = c.OwnerKey;
    if (!c.Speeds) table.Reset();
    EXPECT_EQ(package.SavePolars(table), c.Saved);
    if (c.Saved != TDataSetSaved::Written) {
      EXPECT_EQ(ReadAll(polarsFolder + "Copy" + key + ".ORC"), before);
    }
  }
  // A speed under 0.05 knot is written as 0.0: the file would show no speed.
  TPolars tiny = good;
  tiny.Reset();
  tiny.Velocity[0][1] = 0.04f;
  EXPECT_EQ(package.SavePolars(tiny), TDataSetSaved::NoBoatSpeeds);
}

// A table holding a value no boat has is not written: its file would be refused when read. Each
// row is one value put into the good table; the ORC file carries no gybe times.
TEST(CTPackagePolars, SavePolarsWritesNoValueNoBoatHas) {
  TFilesRig r;
  ForceDirectories(r.PolarsFolder);
  const std::string file = r.PolarsFolder + "Copy" + r.Key + ".ORC";
  struct TCase {
    const char* Why;
    TListSingle TPolars::*List;  // nullptr: the 90 degree row of boat speeds
    float Value;
    TDataSetSaved Saved;
  };
  const TCase cases[] = {
      {"a beat angle beyond a beam reach", &TPolars::BeatAngle, 120.0f,
       TDataSetSaved::NoBoatValues},
      {"a beat angle of a beam reach", &TPolars::BeatAngle, 90.0f, TDataSetSaved::Written},
      {"a gybe angle before a beam reach", &TPolars::GybeAngle, 45.0f, TDataSetSaved::NoBoatValues},
      {"a speed of 3e38 knots", nullptr, 3e38f, TDataSetSaved::NoBoatValues},
      {"a negative speed", nullptr, -1.0f, TDataSetSaved::NoBoatValues},
      {"a speed of 0 knots", nullptr, 0.0f, TDataSetSaved::NoBoatValues},
      {"a speed of 0.09 knots", nullptr, 0.09f, TDataSetSaved::NoBoatValues},
      {"a speed of 0.1 knots", nullptr, 0.1f, TDataSetSaved::Written},
      {"a beat angle of 0, none given", &TPolars::BeatAngle, 0.0f, TDataSetSaved::Written},
      {"a tack time of 3e38 s", &TPolars::TackTime, 3e38f, TDataSetSaved::NoBoatValues},
      {"a gybe time the ORC file does not carry", &TPolars::GybeTime, 3e38f,
       TDataSetSaved::Written},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    DeleteFile(file);
    TPolars table = MakeORC();
    table.AName = "Copy";
    table.AOwnerKey = r.Key;
    (c.List != nullptr ? table.*c.List : table.Velocity[4])[3] = c.Value;
    EXPECT_EQ(r.Package.SavePolars(table), c.Saved);
    EXPECT_EQ(FileExists(file), c.Saved == TDataSetSaved::Written);
    if (c.Saved == TDataSetSaved::Written) {
      TPolars back;
      back.AName = "Copy";
      back.AOwnerKey = r.Key;
      EXPECT_EQ(r.Package.LoadPolars(back), std::nullopt);
    }
  }
}
