// Each sync recipe, run as a whole exchange through the facade, leaves the expected local and
// cloud trees; FileMode picks what the folder, section and single-file recipes do.
#include "cloud/CTCloudToolsTasks.h"

#include <gtest/gtest.h>

#include "data/CTInterfaceSystem.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"
#include "tests/cloud/CTPackageCloudFixture.h"

namespace {

using cloudtest::TNames;

class CTCloudToolsTasks : public cloudtest::TPackageCloudTest {
 protected:
  /// Runs one exchange and expects it to end well.
  template <class TOperation>
  void Sync(TOperation operation) {
    (Cloud.*operation)(User);
    WaitForEnd();
    EXPECT_EQ(UserEdit.Text(), "Sync done");
    EXPECT_FALSE(User.Error);
  }
};

TEST_F(CTCloudToolsTasks, FolderDownloadDeletesLocalFilesOnlyWhenMirroring) {
  for (TCloudFileMode fileMode :
       {TCloudFileMode::Mirror, TCloudFileMode::CloudToLocal, TCloudFileMode::Synchronise}) {
    SCOPED_TRACE(static_cast<int32_t>(fileMode));
    Server.PutFile("/Gybeline/GRIBWind/a.grb", "cloud a");
    PutLocal("GRIBWind", "a.grb", "old a");
    PutLocal("GRIBWind", "local.grb", "local only");
    PutLocal("Cloud", "stale.grb", "copy of a file the cloud lost");
    Ask(User, "GRIBWind", "grb", fileMode);
    Sync(&TPackageCloud::SyncCloudFolderDn);
    const TNames expected =
        fileMode == TCloudFileMode::Mirror ? TNames{"a.grb"} : TNames{"a.grb", "local.grb"};
    EXPECT_EQ(LocalNames("GRIBWind"), expected);
    EXPECT_EQ(Local("GRIBWind", "a.grb"), "cloud a");
    EXPECT_EQ(LocalNames("Cloud"), TNames{});
    EXPECT_EQ(CloudNames("GRIBWind"), TNames{"a.grb"});
    EXPECT_EQ(UserList.Items(), expected);
  }
}

// A first "Synchronize" of charts or tide tables with an account that has no such folder yet (or
// an empty one): the folder is made, and the user's own files stay, as the end message says.
TEST_F(CTCloudToolsTasks, FolderDownloadOfAMissingOrEmptyCloudFolderKeepsTheLocalFiles) {
  struct TCase {
    const char* Folder;
    const char* Ext;
    bool Exists;
    const char* Message;
  };
  for (const TCase& c :
       {TCase{"Tides", "tid", false, "No tid files in cloud - local files kept"},
        TCase{"Maps", "map", false, "No map files in cloud - local files kept"},
        TCase{"Models", "mdl", true, "No mdl files in cloud - local files kept"}}) {
    SCOPED_TRACE(c.Folder);
    if (c.Exists) Server.PutFolder(std::string("/Gybeline/") + c.Folder);
    const std::string name = std::string("Kiel.") + c.Ext;
    PutLocal(c.Folder, name, "the user's");
    Ask(User, c.Folder, c.Ext, TCloudFileMode::Mirror);
    Cloud.SyncCloudFolderDn(User);
    WaitForEnd();
    EXPECT_EQ(UserEdit.Text(), c.Message);
    EXPECT_FALSE(User.Error);
    EXPECT_TRUE(Server.Exists(std::string("/Gybeline/") + c.Folder));
    EXPECT_EQ(LocalNames(c.Folder), TNames{name});
    EXPECT_EQ(UserList.Items(), TNames{name});
  }
}

// Each mirror whose cloud folder holds no file of its kind (a readme and settings files only)
// keeps the local files, and its end message says so instead of "Sync done".
TEST_F(CTCloudToolsTasks, MirrorWithoutFilesOfItsKindKeepsTheLocalOnesAndSaysSo) {
  struct TCase {
    bool Team;
    const char* FolderCloud;
    const char* FolderLocal;
    const char* Ext;
    TNames Local;
    const char* Message;
  };
  const TCase cases[] = {
      {false,
       "Maps",
       "Maps",
       "map",
       {"Bay.map", "Bay.mst"},
       "No map files in cloud - local files kept"},
      {false,
       "Tides",
       "Tides",
       "tid",
       {"Bay_2026.tid"},
       "No tid files in cloud - local files kept"},
      {false, "Models", "Models", "mdl", {"Bay.mdl"}, "No mdl files in cloud - local files kept"},
      {false,
       "SynthCurrent",
       "SynthCurrent",
       "syn",
       {"Bay.syn"},
       "No syn files in cloud - local files kept"},
      {true, "Openwaters", "Cloud", "mop", {"Bay.mop"}, "No mop files in cloud - local files kept"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FolderCloud);
    TInterfaceCloud& request = c.Team ? User : Main;
    const std::string cloudFolder = std::string("/Gybeline/") + c.FolderCloud + "/";
    Server.PutFile(cloudFolder + "readme.txt", "team notes");
    Server.PutFile(cloudFolder + "Team.mst", "settings");
    for (const std::string& name : c.Local) PutLocal(c.FolderLocal, name, "the user's");
    Ask(request, c.FolderCloud, c.Ext, TCloudFileMode::Mirror);
    request.FolderLocal = c.FolderLocal;
    Cloud.SyncCloudFolderDn(request);
    WaitForEnd();
    EXPECT_EQ((c.Team ? UserEdit : MainEdit).Text(), c.Message);
    EXPECT_FALSE(request.Error);
    TNames expected = c.Local;
    expected.insert(expected.end(), {"Team.mst", "readme.txt"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LocalNames(c.FolderLocal), expected);
  }
}

TEST_F(CTCloudToolsTasks, TwoWaySyncWithDeletionMarkers) {
  for (const char* name : {"A.crb", "B.crb", "XC.crb"}) {
    Server.PutFile(std::string("/Gybeline/Courses/") + name, name);
  }
  for (const char* name : {"B.crb", "C.crb", "D.crb", "XB.crb"}) PutLocal("Courses", name, name);
  Ask(User, "Courses", "crb", TCloudFileMode::Synchronise);
  Sync(&TPackageCloud::SyncCloudFolderUpDn);
  // A comes down; C was deleted in the cloud, so goes here; B was deleted here, so goes there
  // and its marker goes up; D goes up.
  EXPECT_EQ(LocalNames("Courses"), (TNames{"A.crb", "B.crb", "D.crb", "XB.crb"}));
  EXPECT_EQ(CloudNames("Courses"), (TNames{"A.crb", "D.crb", "XB.crb", "XC.crb"}));
}

TEST_F(CTCloudToolsTasks, SectionRecipeByFileMode) {
  const std::string cloud = "[A]\n1\n[C]\n3\n";
  const std::string local = "[A]\n1\n[B]\n2\n";
  struct TCase {
    TCloudFileMode FileMode;
    std::string Section;
    TNames Sections;  // in the cloud afterwards
    bool LocalReplaced;
  };
  for (const TCase& c : {TCase{TCloudFileMode::Synchronise, "", {"A", "C"}, false},
                         TCase{TCloudFileMode::CloudToLocal, "", {"A", "C"}, true},
                         TCase{TCloudFileMode::Delete, "C", {"A"}, false},
                         TCase{TCloudFileMode::Upload, "B", {"A", "C", "B"}, false}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.FileMode));
    Server.PutFile("/Gybeline/Courses/Race.crs", cloud);
    PutLocal("Courses", "Race.crs", local);
    Ask(User, "Courses", "crs", c.FileMode);
    User.FileCloud = "Race.crs";
    User.FileSection = c.Section;
    User.AddNone = true;
    Sync(&TPackageCloud::SyncCloudSection);
    TNames shown{"none"};
    shown.insert(shown.end(), c.Sections.begin(), c.Sections.end());
    EXPECT_EQ(UserList.Items(), shown);
    EXPECT_EQ(Local("Cloud", "Race.crs"), CloudFile("/Gybeline/Courses/Race.crs"));
    EXPECT_EQ(Local("Courses", "Race.crs"), c.LocalReplaced ? cloud : local);
  }
}

// The team's course file is "race.crs", the dialog asks for "Race.crs", and an earlier exchange
// left a stale cloud copy under the dialog's spelling: the section goes into what was just
// fetched, so the team's sections stay.
TEST_F(CTCloudToolsTasks, SectionUploadKeepsTheTeamsSectionsWhateverTheLetterCase) {
  Server.PutFile("/Gybeline/Courses/race.crs", "[A]\n1\n[C]\n3\n");
  PutLocal("Cloud", "Race.crs", "[A]\n1\n");
  PutLocal("Courses", "Race.crs", "[B]\n2\n");
  Ask(User, "Courses", "crs", TCloudFileMode::Upload);
  User.FileCloud = "Race.crs";
  User.FileSection = "B";
  User.AddNone = false;
  Sync(&TPackageCloud::SyncCloudSection);
  EXPECT_EQ(CloudNames("Courses").size(), 1u);
  EXPECT_EQ(CloudFile("/Gybeline/Courses/race.crs"), "[A]\n1\n[C]\n3\n[B]\n2\n");
  EXPECT_EQ(UserList.Items(), (TNames{"A", "C", "B"}));
}

// The service takes two names for one when they agree after its lower-casing: "Ærø.crs" asked
// for as "ærø.crs" is the team's file, whose sections stay. "ΚΟΡΙΝΘΟΣ" and "κορινθος" (final
// sigma), "Groß" and "Gross", "STRAẞE" and "straße" are two names there: the team's file stays as it
// is and the section goes into a file of the asked name.
TEST_F(CTCloudToolsTasks, SectionUploadFindsTheTeamsFileAsTheServiceFoldsItsName) {
  struct TCase {
    const char* Team;
    const char* Asked;
    bool Same;
  };
  const TCase cases[] = {{"Ærø.crs", "ærø.crs", true},
                         {"Öresund.crs", "öresund.crs", true},
                         {"ΣΑΡΩΝΙΚΟΣ.crs", "σαρωνικοσ.crs", true},
                         {"ΚΟΡΙΝΘΟΣ.crs", "κορινθος.crs", false},
                         {"Groß.crs", "Gross.crs", false},
                         {"STRAẞE.crs", "straße.crs", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Asked);
    const size_t before = CloudNames("Courses").size();
    const std::string team = std::string("/Gybeline/Courses/") + c.Team;
    Server.PutFile(team, "[A]\n1\n[C]\n3\n");
    PutLocal("Courses", c.Asked, "[B]\n2\n");
    Ask(User, "Courses", "crs", TCloudFileMode::Upload);
    User.FileCloud = c.Asked;
    User.FileSection = "B";
    User.AddNone = false;
    Sync(&TPackageCloud::SyncCloudSection);
    EXPECT_EQ(CloudNames("Courses").size(), before + (c.Same ? 1 : 2));
    EXPECT_EQ(CloudFile(team), c.Same ? "[A]\n1\n[C]\n3\n[B]\n2\n" : "[A]\n1\n[C]\n3\n");
    EXPECT_EQ(CloudFile(std::string("/Gybeline/Courses/") + c.Asked),
              c.Same ? "[A]\n1\n[C]\n3\n[B]\n2\n" : "[B]\n2\n");
    EXPECT_EQ(UserList.Items(), c.Same ? (TNames{"A", "C", "B"}) : TNames{"B"});
  }
}

TEST_F(CTCloudToolsTasks, SingleFileRecipeByFileMode) {
  struct TCase {
    TCloudFileMode FileMode;
    TNames Cloud;
    TNames Local;
    std::string CloudBytes;
  };
  // The folder's cloud files come down into the local folder, whatever an earlier exchange
  // listed.
  for (const TCase& c :
       {TCase{TCloudFileMode::Synchronise, {"a.grb", "b.grb"}, {"a.grb", "b.grb"}, "old"},
        TCase{TCloudFileMode::Upload, {"a.grb", "b.grb"}, {"a.grb", "b.grb"}, "new"},
        TCase{TCloudFileMode::Delete, {"b.grb"}, {"b.grb"}, "<none>"}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.FileMode));
    Server.PutFile("/Gybeline/GRIBWind/a.grb", "old");
    Server.PutFile("/Gybeline/GRIBWind/b.grb", "b");
    for (const std::string& name : LocalNames("GRIBWind")) DeleteFile(LocalPath("GRIBWind", name));
    PutLocal("GRIBWind", "a.grb", "new");
    PutLocal("Cloud", "gone.grb", "copy of a file the cloud lost");
    Ask(User, "GRIBWind", "grb", c.FileMode);
    User.FileCloud = "a.grb";
    Sync(&TPackageCloud::SyncCloudFile);
    EXPECT_EQ(CloudNames("GRIBWind"), c.Cloud);
    EXPECT_EQ(CloudFile("/Gybeline/GRIBWind/a.grb"), c.CloudBytes);
    EXPECT_EQ(LocalNames("GRIBWind"), c.Local);
    EXPECT_EQ(UserList.Items(), c.Cloud);
    // Cloud copies of files the cloud no longer holds are dropped.
    for (const std::string& name : LocalNames("Cloud")) EXPECT_NE(name, "gone.grb");
  }
}

// The open-waters dialog keeps its files in "Cloud" itself: the upload must not lose the file
// by copying it onto itself.
TEST_F(CTCloudToolsTasks, OpenWatersUploadFromTheCloudCopies) {
  Server.PutFile("/Gybeline/Openwaters/Bay.mop", "old");
  PutLocal("Cloud", "Bay.mop", "new");
  Ask(User, "Openwaters", "mop", TCloudFileMode::Upload);
  User.FolderLocal = "Cloud";
  User.FileCloud = "Bay.mop";
  Sync(&TPackageCloud::SyncCloudFile);
  EXPECT_EQ(CloudFile("/Gybeline/Openwaters/Bay.mop"), "new");
  EXPECT_EQ(Local("Cloud", "Bay.mop"), "new");
}

TEST_F(CTCloudToolsTasks, DeleteFileRecipe) {
  Server.PutFile("/Gybeline/Garmin/watch.json", "w");
  Server.PutFile("/Gybeline/Garmin/other.json", "o");
  Ask(User, "Garmin", "json", TCloudFileMode::CloudToLocal);
  User.FileCloud = "watch.json";
  Sync(&TPackageCloud::SyncCloudDeleteFile);
  EXPECT_EQ(CloudNames("Garmin"), TNames{"other.json"});
}

TEST_F(CTCloudToolsTasks, OwnerFilesRecipe) {
  Server.PutFile("/Gybeline/Courses/KielTheirs98765432109.car", "theirs");
  Server.PutFile("/Gybeline/Courses/KielGone12345678901.car", "deleted here");
  PutLocal("Courses", "KielMine12345678901.car", "mine");
  AskOwnCourses(User);
  Sync(&TPackageCloud::SyncOwnerFiles);
  EXPECT_EQ(LocalNames("Courses"),
            (TNames{"KielMine12345678901.car", "KielTheirs98765432109.car"}));
  EXPECT_EQ(CloudNames("Courses"),
            (TNames{"KielMine12345678901.car", "KielTheirs98765432109.car"}));
}

TEST_F(CTCloudToolsTasks, WindHotFilesRecipe) {
  const std::string own = "Kiel2026Dec1312345678901.mwd";
  Server.PutFile("/Gybeline/DataWind/" + own, "short");
  Server.PutFile("/Gybeline/DataWind/Kiel2026Dec1398765432109.mwd", "theirs");
  Server.PutFile("/Gybeline/DataWind/Kiel2026Dec13 (1).mwd", "conflicted copy");
  PutLocal("DataWind", own, "local own, longer");
  Ask(User, "DataWind", "mwd", TCloudFileMode::Synchronise);
  User.FileRegion = "Kiel";
  User.FileDay = "2026Dec13";
  User.FileCloud = own;
  Sync(&TPackageCloud::SyncWindHotFiles);
  EXPECT_EQ(LocalNames("DataWind"), (TNames{own, "Kiel2026Dec1398765432109.mwd"}));
  EXPECT_EQ(CloudNames("DataWind"), (TNames{own, "Kiel2026Dec1398765432109.mwd"}));
  EXPECT_EQ(CloudFile("/Gybeline/DataWind/" + own), "local own, longer");
}

// A team hot file whose name the service takes (250 bytes) but no file here can have, for every
// write adds a temporary suffix to it: it is left out and logged once, and the exchange goes on,
// so the own hot file still goes up.
TEST_F(CTCloudToolsTasks, HotFileNamedTooLongToStoreIsLeftOutAndTheOwnOneGoesUp) {
  const std::string own = "Kiel2026Dec1312345678901.mwd";
  const std::string longName = "Kiel2026Dec13" + std::string(233, 'L') + ".mwd";  // 250 bytes
  Server.PutFile("/Gybeline/DataWind/" + longName, "long");
  Server.PutFile("/Gybeline/DataWind/Kiel2026Dec1398765432109.mwd", "theirs");
  PutLocal("DataWind", own, "local own");
  Data.InterfaceMap.MapFileName = "Kiel.map";
  Ask(User, "DataWind", "mwd", TCloudFileMode::Synchronise);
  User.FileRegion = "Kiel";
  User.FileDay = "2026Dec13";
  User.FileCloud = own;
  for (int exchange = 0; exchange < 2; ++exchange) {
    SCOPED_TRACE(exchange);
    Sync(&TPackageCloud::SyncWindHotFiles);
    EXPECT_EQ(LocalNames("DataWind"), (TNames{own, "Kiel2026Dec1398765432109.mwd"}));
    EXPECT_EQ(CloudFile("/Gybeline/DataWind/" + own), "local own");
    EXPECT_EQ(CloudFile("/Gybeline/DataWind/" + longName), "long");
    TStringList log;
    Cloud.ReadLogCloud(log);
    ASSERT_EQ(log.Count(), 1);
    EXPECT_NE(log[0].find("Kiel2026Dec13LLLL"), std::string::npos) << log[0];
  }
}

TEST_F(CTCloudToolsTasks, TrackFilesRecipe) {
  for (const char* ext : {".trd", ".txt", ".tbd"}) {
    Server.PutFile(std::string("/Gybeline/DataTracks/Kiel_1") + ext, ext);
  }
  PutLocal("DataTracks", "Kiel_2.trd", "track");
  PutLocal("DataTracks", "Kiel_2.txt", "text");
  Ask(User, "DataTracks", "trd", TCloudFileMode::Synchronise);
  User.FileRegion = "Kiel";
  Sync(&TPackageCloud::SyncTrackFiles);
  const TNames both{"Kiel_1.tbd", "Kiel_1.trd", "Kiel_1.txt", "Kiel_2.trd", "Kiel_2.txt"};
  EXPECT_EQ(LocalNames("DataTracks"), both);
  EXPECT_EQ(CloudNames("DataTracks"), both);
}

TEST_F(CTCloudToolsTasks, WatchFileRecipe) {
  const std::string wanted = "json-data_John.Doe_2019-03-05.json";
  Server.PutFile("/Gybeline/Garmin/" + wanted, "john");
  Server.PutFile("/Gybeline/Garmin/json-data_John.Doe_2019-03-06.json", "next day");
  Ask(User, "Garmin", "json", TCloudFileMode::CloudToLocal);
  User.FileOwner = "json-data_john.doe_2019-03-05.json";
  User.FileDate = EncodeDate(2019, 3, 5) + 0.5;
  Sync(&TPackageCloud::SyncGarminFiles);
  EXPECT_TRUE(User.FileExists);
  EXPECT_EQ(LocalNames("Cloud"), TNames{wanted});
  EXPECT_EQ(CloudNames("Garmin").size(), 2u);
}

std::string Record(const std::string& dateTime, char hide) {
  return dateTime + "    600500   -302500" + "   60125 90" + hide + " 10 15 20 30" + "01234567890";
}

TEST_F(CTCloudToolsTasks, CurrentMeasurementsRecipe) {
  const std::string mine = Record("20260102030405", '1');
  const std::string theirs = Record("20260304050607", '0');
  Server.PutFile("/Gybeline/Measurements/KielTeam.msr", theirs + "\n");
  Server.PutFile("/Gybeline/Measurements/KielMe.msr", "");
  PutLocal("Measurements", "KielMe.msr", mine + "\n");
  Ask(User, "Measurements", "msr", TCloudFileMode::Synchronise);
  User.FileRegion = "Kiel";
  User.FileCloud = "KielMe.msr";
  TPackageTides tides{Tools};
  TPackageMaps maps{Tools, Data, tides};
  TPackageMeasurement measurement{Tools};
  TPackageCoachBoat coachBoat{Tools};
  int redrawn = 0;
  Cloud.MeasurementRefresh = {&measurement, &coachBoat, &maps, [&] { ++redrawn; }};
  Sync(&TPackageCloud::SyncCurrentMeasurements);
  EXPECT_EQ(Cloud.TasksDropbox[1]->FatalException(), nullptr);
  EXPECT_EQ(CloudFile("/Gybeline/Measurements/KielMe.msr"), Record("20260102030405", '0') + "\n");
  EXPECT_EQ(Local("Measurements", "KielTeam.msr"), theirs + "\n");
  EXPECT_EQ(redrawn, 1);
  Cloud.MeasurementRefresh = {};
}

// When the connect wait ran out the measurement task changes no data.
TEST_F(CTCloudToolsTasks, CurrentMeasurementsAfterAConnectTimeoutChangeNothing) {
  TVirtualClock clock;
  TScopedClock scopedClock(clock);
  Cloud.cTIMEOUTWATCH = 6 * Cloud.cTIMEOUT;  // the connect wait runs out well before the watchdog
  Cloud.TMSFMXCloudDropBox->Http.LowSpeedTimeS = 60;
  Server.SetHangMs(30000);
  Server.SetFault("/2/users/get_current_account", testsupport::TCloudFault::Hang);
  Server.PutFile("/Gybeline/Measurements/KielTeam.msr", Record("20260304050607", '0') + "\n");
  Ask(User, "Measurements", "msr", TCloudFileMode::Synchronise);
  User.FileRegion = "Kiel";
  User.FileCloud = "KielMe.msr";
  Cloud.SyncCurrentMeasurements(User);
  WaitForCall("/2/users/get_current_account");
  RunOutConnectWait(clock);
  EXPECT_EQ(UserEdit.Text(), "Cloud timeout");
  EXPECT_EQ(LocalNames("Measurements"), TNames{});
  EXPECT_EQ(LocalNames("Cloud"), TNames{});
}

}  // namespace
