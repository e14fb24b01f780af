// The service takes two names for one file when its folding makes them equal ("ærø.map" and
// "ÆRØ.map"): no download leaves both spellings side by side here. Where a step replaces a local
// file of the cloud file's name, the cloud's comes down under its spelling and the local one of
// the other spelling goes; where it keeps the local file, nothing comes beside it. The cloud log
// says which.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/CTInterfaceSystem.h"
#include "platform/rtl/DateUtils.h"
#include "tests/cloud/CTPackageCloudFixture.h"

namespace {

using cloudtest::TNames;

using TCloudOperation = void (TPackageCloud::*)(TInterfaceCloud&);

class CTCloudSpellings : public cloudtest::TPackageCloudTest {
 protected:
  void SetUp() override {
    TPackageCloudTest::SetUp();
    Data.InterfaceMap.MapFileName = "Kiel.map";
  }
  /// Runs one exchange and expects it to end well.
  void Sync(TCloudOperation operation) {
    (Cloud.*operation)(User);
    WaitForEnd();
    EXPECT_EQ(UserEdit.Text(), "Sync done");
    EXPECT_FALSE(User.Error);
  }
  /// Whether an entry of the current chart's cloud log ends in text.
  bool Logged(const std::string& text) {
    TStringList log;
    Cloud.ReadLogCloud(log);
    for (int i = 0; i < log.Count(); ++i) {
      if (log[i].ends_with(text)) return true;
    }
    return false;
  }
  void ClearLocal(const std::string& folder) {
    for (const std::string& name : LocalNames(folder)) DeleteFile(LocalPath(folder, name));
  }
};

// A folder download replaces a local file of the cloud file's name in every mode, so it replaces
// the one spelt otherwise too, and the chart's settings file follows the chart; a mirror deletes
// what the cloud lacks, the other modes keep it. The two-way synchronisation keeps a file held
// in both places: the local chart and its settings stay as they are, and nothing comes beside.
TEST_F(CTCloudSpellings, FolderExchangeTakesTheLocalFileOfOtherSpellingForTheCloudsByMode) {
  struct TCase {
    TCloudOperation Operation;
    TCloudFileMode FileMode;
    const char* Here;  // the chart's spelling here before
    TNames Local;
    const char* Chart;  // the chart's name here afterwards
    const char* Bytes;  // and its contents
    const char* Settings;
    const char* LoggedText;
  };
  const TCase cases[] = {
      {&TPackageCloud::SyncCloudFolderDn,
       TCloudFileMode::Mirror,
       "ÆRØ.map",
       {"ærø.map", "ærø.mst"},
       "ærø.map",
       "team chart",
       "ærø.mst",
       "ærø.map replaced the local ÆRØ.map"},
      {&TPackageCloud::SyncCloudFolderDn,
       TCloudFileMode::CloudToLocal,
       "Ærø.map",
       {"Øst.map", "ærø.map", "ærø.mst"},
       "ærø.map",
       "team chart",
       "ærø.mst",
       "ærø.map replaced the local Ærø.map"},
      {&TPackageCloud::SyncCloudFolderDn,
       TCloudFileMode::Synchronise,
       "ærØ.map",
       {"Øst.map", "ærø.map", "ærø.mst"},
       "ærø.map",
       "team chart",
       "ærø.mst",
       "ærø.map replaced the local ærØ.map"},
      // Last: it sends "Øst.map" up.
      {&TPackageCloud::SyncCloudFolderUpDn,
       TCloudFileMode::Synchronise,
       "ÆRØ.map",
       {"ÆRØ.map", "ÆRØ.mst", "Øst.map"},
       "ÆRØ.map",
       "my chart",
       "ÆRØ.mst",
       "ærø.map not stored beside the local ÆRØ.map"},
  };
  Server.PutFile("/Gybeline/Maps/ærø.map", "team chart");
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.FileMode));
    ClearLocal("Maps");
    PutLocal("Maps", c.Here, "my chart");
    PutLocal("Maps", ChangeFileExt(c.Here, ".mst"), "my settings");
    PutLocal("Maps", "Øst.map", "here only");
    Ask(User, "Maps", "map", c.FileMode);
    Sync(c.Operation);
    EXPECT_EQ(LocalNames("Maps"), c.Local);
    EXPECT_EQ(Local("Maps", c.Chart), c.Bytes);
    EXPECT_EQ(Local("Maps", c.Settings), "my settings");
    EXPECT_EQ(CloudFile("/Gybeline/Maps/ærø.map"), "team chart");
    EXPECT_TRUE(Logged(c.LoggedText));
  }
}

// A chart's settings file follows it to the cloud's spelling, which only one settings file can
// take. Where more than one would, the cloud's chart is not stored and every local file stays as
// it was; where the chart brings no settings of its own, the one of the cloud's spelling serves.
TEST_F(CTCloudSpellings, MirrorStoresNoChartWhoseSettingsCouldNotFollowIt) {
  using TFiles = std::vector<std::pair<std::string, std::string>>;
  struct TCase {
    const char* Path;
    TFiles Before;
    TFiles After;
    const char* LoggedText;
  };
  const TFiles settingsNameTaken = {
      {"ÆRØ.map", "my chart"}, {"ÆRØ.mst", "my settings"}, {"ærø.mst", "old settings"}};
  const TFiles twoSpellingsWithSettings = {{"Ærø.map", "other chart"},
                                           {"Ærø.mst", "other settings"},
                                           {"ÆRØ.map", "my chart"},
                                           {"ÆRØ.mst", "my settings"}};
  const TFiles cloudSpellingHereToo = {{"ærø.map", "my chart"},
                                       {"ærø.mst", "my settings"},
                                       {"ÆRØ.map", "other chart"},
                                       {"ÆRØ.mst", "other settings"}};
  const TCase cases[] = {
      {"settings name taken", settingsNameTaken, settingsNameTaken,
       "Not stored, the local settings files would become one: ærø.map (ærø.mst, ÆRØ.mst)"},
      {"two spellings with settings", twoSpellingsWithSettings, twoSpellingsWithSettings,
       "Not stored, the local settings files would become one: ærø.map (ÆRØ.mst, Ærø.mst)"},
      {"the cloud's spelling here too", cloudSpellingHereToo, cloudSpellingHereToo,
       "Not stored, the local settings files would become one: ærø.map (ærø.mst, ÆRØ.mst)"},
      {"no settings to follow",
       {{"ÆRØ.map", "my chart"}, {"ærø.mst", "my settings"}},
       {{"ærø.map", "team chart"}, {"ærø.mst", "my settings"}},
       "ærø.map replaced the local ÆRØ.map"},
  };
  Server.PutFile("/Gybeline/Maps/ærø.map", "team chart");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    ClearLocal("Maps");
    for (const auto& [name, bytes] : c.Before) PutLocal("Maps", name, bytes);
    Ask(User, "Maps", "map", TCloudFileMode::Mirror);
    Sync(&TPackageCloud::SyncCloudFolderDn);
    TNames names;
    for (const auto& [name, bytes] : c.After) {
      names.push_back(name);
      EXPECT_EQ(Local("Maps", name), bytes) << name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(LocalNames("Maps"), names);
    EXPECT_EQ(CloudFile("/Gybeline/Maps/ærø.map"), "team chart");
    EXPECT_TRUE(Logged(c.LoggedText));
  }
}

// The service keeps one file for two local names it takes for one: sent both, the last would
// silently replace the first. Neither goes up, both stay here as they are, the others go up, and
// the log names the two.
TEST_F(CTCloudSpellings, LocalFilesTheServiceTakesForOneAreNotSent) {
  struct TCase {
    const char* Path;
    TCloudOperation Operation;
    std::function<void()> Prepare;
    const char* Folder;
    TNames Local;
    TNames Cloud;
    const char* LoggedText;
  };
  const TCase cases[] = {
      {"two-way",
       &TPackageCloud::SyncCloudFolderUpDn,
       [&] {
         PutLocal("GRIBWind", "Race.grb", "mine");
         PutLocal("GRIBWind", "race.grb", "also mine");
         PutLocal("GRIBWind", "Solo.grb", "alone");
         Ask(User, "GRIBWind", "grb", TCloudFileMode::Synchronise);
       },
       "GRIBWind",
       {"Race.grb", "Solo.grb", "race.grb"},
       {"Solo.grb"},
       "Not sent, one name in the cloud: Race.grb, race.grb"},
      {"own files",
       &TPackageCloud::SyncOwnerFiles,
       [&] {
         PutLocal("Courses", "KielMine12345678901.car", "mine");
         PutLocal("Courses", "KIELMINE12345678901.car", "also mine");
         PutLocal("Courses", "KielSolo12345678901.car", "alone");
         AskOwnCourses(User);
       },
       "Courses",
       {"KIELMINE12345678901.car", "KielMine12345678901.car", "KielSolo12345678901.car"},
       {"KielSolo12345678901.car"},
       "Not sent, one name in the cloud: KIELMINE12345678901.car, KielMine12345678901.car"},
      {"tracks",
       &TPackageCloud::SyncTrackFiles,
       [&] {
         PutLocal("DataTracks", "Kiel_1.trd", "track");
         PutLocal("DataTracks", "KIEL_1.trd", "another track");
         PutLocal("DataTracks", "Kiel_1.txt", "text");
         PutLocal("DataTracks", "Kiel_2.trd", "alone");
         PutLocal("DataTracks", "Kiel_2.txt", "its text");
         Ask(User, "DataTracks", "trd", TCloudFileMode::Synchronise);
         User.FileRegion = "Kiel";
       },
       "DataTracks",
       {"KIEL_1.trd", "Kiel_1.trd", "Kiel_1.txt", "Kiel_2.trd", "Kiel_2.txt"},
       {"Kiel_2.trd", "Kiel_2.txt"},
       "Not sent, one name in the cloud: KIEL_1.trd, Kiel_1.trd"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    ClearLocal(c.Folder);
    c.Prepare();
    const TNames before = LocalNames(c.Folder);
    std::vector<std::string> bytes;
    for (const std::string& name : before) bytes.push_back(Local(c.Folder, name));
    Sync(c.Operation);
    EXPECT_EQ(LocalNames(c.Folder), c.Local);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Local(c.Folder, before[i]), bytes[i]);
    EXPECT_EQ(CloudNames(c.Folder), c.Cloud);
    EXPECT_TRUE(Logged(c.LoggedText));
  }
}

// A download that fails leaves the local file of the other spelling as it was.
TEST_F(CTCloudSpellings, MirrorWhoseDownloadFailsKeepsTheLocalFileOfOtherSpelling) {
  Server.PutFile("/Gybeline/Maps/ærø.map", "team chart");
  Server.SetFault("/2/files/download", testsupport::TCloudFault::ServerError);
  PutLocal("Maps", "ÆRØ.map", "my chart");
  Ask(User, "Maps", "map", TCloudFileMode::Mirror);
  Cloud.SyncCloudFolderDn(User);
  WaitForEnd();
  EXPECT_EQ(LocalNames("Maps"), TNames{"ÆRØ.map"});
  EXPECT_EQ(Local("Maps", "ÆRØ.map"), "my chart");
}

// Every other download path: the single file's folder, a section's cloud copy and its local
// file, the hot files, the tracks and their companions, the other owners' files, the region's
// measurements and the watch file.
TEST_F(CTCloudSpellings, EveryDownloadPathLeavesOneSpelling) {
  struct TCase {
    const char* Path;
    TCloudOperation Operation;
    std::function<void()> Prepare;
    const char* Folder;
    TNames Local;
    TNames Copies;  // in "Cloud" afterwards
    const char* LoggedText;
  };
  const std::string ownHot = "Kiel2026Dec1312345678901.mwd";
  // A team's current measurement: time, position, speed and direction, shown, and its key.
  const std::string kTeamRecord =
      "20260304050607    600500   -302500   60125 900 10 15 20 3001234567890";
  const TCase cases[] = {
      {"single file",
       &TPackageCloud::SyncCloudFile,
       [&] {
         Server.PutFile("/Gybeline/GRIBWind/a.grb", "cloud a");
         PutLocal("GRIBWind", "A.grb", "old a");
         Ask(User, "GRIBWind", "grb", TCloudFileMode::Synchronise);
         User.FileCloud = "a.grb";
       },
       "GRIBWind",
       {"a.grb"},
       {},
       "a.grb replaced the local A.grb"},
      {"section, cloud to local",
       &TPackageCloud::SyncCloudSection,
       [&] {
         Server.PutFile("/Gybeline/Courses/race.crs", "[A]\n1\n");
         PutLocal("Cloud", "RACE.crs", "stale copy");
         PutLocal("Courses", "race.crs", "[B]\n2\n");
         Ask(User, "Courses", "crs", TCloudFileMode::CloudToLocal);
         User.FileCloud = "Race.crs";
       },
       "Courses",
       {"Race.crs"},
       {"Race.crs"},
       "Race.crs replaced the local race.crs"},
      {"section, synchronise",
       &TPackageCloud::SyncCloudSection,
       [&] {
         Server.PutFile("/Gybeline/Courses/race.crs", "[A]\n1\n");
         PutLocal("Cloud", "RACE.CRS", "stale copy");
         PutLocal("Courses", "race.crs", "[B]\n2\n");
         Ask(User, "Courses", "crs", TCloudFileMode::Synchronise);
         User.FileCloud = "Race.crs";
       },
       "Courses",
       {"race.crs"},
       {"Race.crs"},
       "Race.crs replaced the local RACE.CRS"},
      {"hot files",
       &TPackageCloud::SyncWindHotFiles,
       [&] {
         Server.PutFile("/Gybeline/DataWind/kiel2026Dec1398765432109.mwd", "theirs, new");
         PutLocal("DataWind", "Kiel2026Dec1398765432109.mwd", "theirs");
         Ask(User, "DataWind", "mwd", TCloudFileMode::Synchronise);
         User.FileRegion = "Kiel";
         User.FileDay = "2026Dec13";
         User.FileCloud = ownHot;
       },
       "DataWind",
       {"kiel2026Dec1398765432109.mwd"},
       {},
       "kiel2026Dec1398765432109.mwd replaced the local Kiel2026Dec1398765432109.mwd"},
      {"tracks",
       &TPackageCloud::SyncTrackFiles,
       [&] {
         Server.PutFile("/Gybeline/DataTracks/Kiel_1.trd", "track");
         Server.PutFile("/Gybeline/DataTracks/Kiel_1.txt", "text");
         PutLocal("DataTracks", "kiel_1.trd", "old track");
         PutLocal("DataTracks", "KIEL_1.TXT", "old text");
         Ask(User, "DataTracks", "trd", TCloudFileMode::Synchronise);
         User.FileRegion = "Kiel";
       },
       "DataTracks",
       {"Kiel_1.trd", "Kiel_1.txt"},
       {},
       "Kiel_1.txt replaced the local KIEL_1.TXT"},
      {"other owners' files",
       &TPackageCloud::SyncOwnerFiles,
       [&] {
         Server.PutFile("/Gybeline/Courses/KielTheirs98765432109.car", "theirs, new");
         PutLocal("Courses", "KielMine12345678901.car", "mine");
         PutLocal("Courses", "KIELTHEIRS98765432109.car", "theirs");
         AskOwnCourses(User);
       },
       "Courses",
       {"KielMine12345678901.car", "KielTheirs98765432109.car"},
       {},
       "KielTheirs98765432109.car replaced the local KIELTHEIRS98765432109.car"},
      {"region measurements",
       &TPackageCloud::SyncCurrentMeasurements,
       [&] {
         Server.PutFile("/Gybeline/Measurements/KielTeam.msr", kTeamRecord + "\n");
         PutLocal("Cloud", "KIELTEAM.msr", "stale copy");
         PutLocal("Measurements", "KIELTEAM.msr", "");
         Ask(User, "Measurements", "msr", TCloudFileMode::Synchronise);
         User.FileRegion = "Kiel";
         User.FileCloud = "KielMe.msr";
       },
       "Measurements",
       {"KIELTEAM.msr"},
       {"KielTeam.msr"},
       "KielTeam.msr replaced the local KIELTEAM.msr"},
      {"watch file",
       &TPackageCloud::SyncGarminFiles,
       [&] {
         Server.PutFile("/Gybeline/Garmin/json-data_John.Doe_2019-03-05.json", "john");
         PutLocal("Cloud", "JSON-DATA_JOHN.DOE_2019-03-05.json", "stale copy");
         Ask(User, "Garmin", "json", TCloudFileMode::CloudToLocal);
         User.FileOwner = "json-data_john.doe_2019-03-05.json";
         User.FileDate = EncodeDate(2019, 3, 5) + 0.5;
       },
       "Garmin",
       {},
       {"json-data_John.Doe_2019-03-05.json"},
       "json-data_John.Doe_2019-03-05.json replaced the local JSON-DATA_JOHN.DOE_2019-03-05.json"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    ClearLocal("Cloud");
    ClearLocal(c.Folder);
    c.Prepare();
    Sync(c.Operation);
    EXPECT_EQ(LocalNames(c.Folder), c.Local);
    EXPECT_EQ(LocalNames("Cloud"), c.Copies);
    EXPECT_TRUE(Logged(c.LoggedText));
  }
}

// The own hot file is never fetched over the local one, nor beside it when the cloud spells it
// otherwise; a team hot file of the same size is kept as it is spelt here. The log says so.
TEST_F(CTCloudSpellings, HotFilesKeptHereAreLoggedAsKept) {
  const std::string own = "Kiel2026Dec1312345678901.mwd";
  Server.PutFile("/Gybeline/DataWind/KIEL2026Dec1312345678901.mwd", "own, short");
  Server.PutFile("/Gybeline/DataWind/KIEL2026Dec1355555555555.mwd", "SAME");
  PutLocal("DataWind", own, "own here, longer");
  PutLocal("DataWind", "Kiel2026Dec1355555555555.mwd", "same");
  Ask(User, "DataWind", "mwd", TCloudFileMode::Synchronise);
  User.FileRegion = "Kiel";
  User.FileDay = "2026Dec13";
  User.FileCloud = own;
  Sync(&TPackageCloud::SyncWindHotFiles);
  EXPECT_EQ(LocalNames("DataWind"), (TNames{own, "Kiel2026Dec1355555555555.mwd"}));
  EXPECT_EQ(Local("DataWind", own), "own here, longer");
  EXPECT_EQ(Local("DataWind", "Kiel2026Dec1355555555555.mwd"), "same");
  EXPECT_TRUE(Logged("KIEL2026Dec1312345678901.mwd not stored beside the local " + own));
  EXPECT_TRUE(Logged(
      "KIEL2026Dec1355555555555.mwd not stored beside the local Kiel2026Dec1355555555555.mwd"));
}

}  // namespace
