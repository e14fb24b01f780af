// The file steps of a cloud exchange against the local server, on a data root of their own:
// folder downloads, deletion markers, single files, sections, owner filters, hot files, tracks,
// watch files, and failures and hostile names that must lose nothing.
#include "cloud/CTCloudToolsFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "cloud/CTLogReader.h"
#include "data/CTInterfaceCloud.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/DateUtils.h"
#include "tests/cloud/CTCloudTestFixture.h"

namespace {

using cloudtest::TNames;
using testsupport::TCloudFault;

class CTCloudToolsFiles : public cloudtest::TCloudFilesTest {
 protected:
  // The steps of a folder download, in the order its task runs them; whether the mirror kept
  // the local files for want of files of their kind in the cloud.
  bool FolderDownload() {
    Files.GetDataFolderItems(Request);
    Files.DownloadListDropboxFileNames(TCloudListMode::AllNames);
    Files.LoadListLocalCloudFileNames(Request);
    Files.LoadListLocalFileNames(Request, TCloudListMode::AllNames);
    Files.DeleteLocalCloudFiles(Request);
    const bool kept = Files.DeleteLocalFiles(Request);
    Files.DownloadFilesCloud(Request);
    return kept;
  }
  // The steps of a two-way synchronisation with deletion markers.
  void FolderUpDown() {
    Files.GetDataFolderItems(Request);
    Files.DownloadListDropboxFileNames(TCloudListMode::SplitMarkers);
    Files.LoadListLocalFileNames(Request, TCloudListMode::SplitMarkers);
    Files.GetFilesInList(Files.ListUpload, Files.ListLocalFileNames, Files.ListDropboxFileNames,
                         Files.ListDropboxXFileNames);
    Files.GetFilesInList(Files.ListDownload, Files.ListDropboxFileNames, Files.ListLocalFileNames,
                         Files.ListLocalXFileNames);
    Files.DeleteLocalXFiles(Request);
    Files.RenameCloudXFiles();
    Files.DeleteFilesCloud(Request);
    Files.ListDropboxFileNames.Clear();
    Files.ListDropboxFileNames.AddStrings(Files.ListDownload);
    Files.DownloadFilesCloud(Request);
    Files.ListLocalFileNames.Clear();
    Files.ListLocalFileNames.AddStrings(Files.ListUpload);
    Files.UploadFilesCloud(Request);
  }
  // The team request at a region's files of a folder, with the own file cloud when one is
  // named, and the cloud folder's items listed: where each region step starts.
  void ListRegion(const std::string& folder, const std::string& ext, const std::string& region,
                  const std::string& cloud = "") {
    Ask(folder, ext);
    Request.FileRegion = region;
    if (!cloud.empty()) Request.FileCloud = cloud;
    Files.GetDataFolderItems(Request);
  }
  // Whose files the exchange's owner steps take as the user's own, and by which of the user's
  // names (the owner method).
  void Own(const std::string& owner, int32_t ownerMethod) {
    Request.FileOwner = owner;
    Data.InterfaceCloudUser.OwnerMethod = ownerMethod;
  }
  // The owner steps of an exchange of the listed folder, in their task's order: the others'
  // files come down, the own files deleted here go from the cloud, the own files go up.
  void ExchangeOwned() {
    Files.DownloadForeignerFilesCloud(Request);
    Files.DeleteOwnerFilesCloud(Request);
    Files.UploadOwnerFilesCloud(Request);
  }
  // The watch file of the owner named as its file name (in any letter case) at midday of the
  // day the watch files here are of, fetched in the team mode.
  void FetchWatchFile(TCloudFileMode mode, const std::string& owner) {
    Ask("Garmin", "json", mode);
    Request.FileOwner = owner;
    Request.FileDate = EncodeDate(2019, 3, 5) + 0.5;
    Files.GetDataFolderItems(Request);
    Files.DownloadFileGarmin(Request);
  }
};

// Mirror makes the local folder a copy of the cloud folder; any other mode adds and replaces but
// deletes nothing local.
TEST_F(CTCloudToolsFiles, FolderDownloadByFileMode) {
  struct TCase {
    TCloudFileMode FileMode;
    TNames Local;
  };
  const TCase cases[] = {{TCloudFileMode::Mirror, {"a.map", "b.map"}},
                         {TCloudFileMode::CloudToLocal, {"a.map", "b.map", "c.map"}},
                         {TCloudFileMode::Synchronise, {"a.map", "b.map", "c.map"}}};
  Server.PutFile("/Gybeline/Maps/a.map", "cloud a");
  Server.PutFile("/Gybeline/Maps/b.map", "cloud b");
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.FileMode));
    PutLocal("Maps", "b.map", "old b");
    PutLocal("Maps", "c.map", "local only");
    Ask("Maps", "map", c.FileMode);
    TListBox listBox;
    Request.ListBox = &listBox;
    FolderDownload();
    Request.ListBox = nullptr;
    EXPECT_EQ(LocalNames("Maps"), c.Local);
    EXPECT_EQ(Local("Maps", "b.map"), "cloud b");
    EXPECT_EQ(listBox.Items(), (TNames{"a.map", "b.map"}));
    EXPECT_TRUE(Files.CloudWeb);
  }
}

// A folder the cloud lacks is made and lists as empty, and so does an emptied one: an empty
// listing tells nothing of what the user keeps here, so even a mirror deletes nothing by it.
TEST_F(CTCloudToolsFiles, EmptyOrMissingCloudFolderDeletesNothingWhenMirroring) {
  struct TCase {
    const char* Folder;
    const char* Ext;
    bool Exists;
  };
  for (const TCase& c : {TCase{"Tides", "tid", false}, TCase{"Maps", "map", true}}) {
    SCOPED_TRACE(c.Folder);
    if (c.Exists) Server.PutFolder(std::string("/Gybeline/") + c.Folder);
    const std::string name = std::string("Kiel_2026.") + c.Ext;
    PutLocal(c.Folder, name, "the user's");
    PutLocal("Cloud", name, "its cloud copy");
    Ask(c.Folder, c.Ext, TCloudFileMode::Mirror);
    FolderDownload();
    ASSERT_TRUE(Files.TMSFMXCloudItems.has_value());
    EXPECT_TRUE(Files.TMSFMXCloudItems->empty());
    EXPECT_TRUE(Server.Exists(std::string("/Gybeline/") + c.Folder));
    EXPECT_EQ(LocalNames(c.Folder), TNames{name});
    EXPECT_EQ(Local("Cloud", name), "its cloud copy");
    EXPECT_TRUE(Files.CloudWeb);
  }
}

// A team folder holding files of other kinds only (a readme, settings files) tells nothing of
// the charts here: a mirror keeps them with their settings files. With one chart in the cloud the
// mirror holds again. (The exchanges' test runs every mirror of the kind.)
TEST_F(CTCloudToolsFiles, MirrorWithoutFilesOfItsKindInTheCloudDeletesNothing) {
  Server.PutFile("/Gybeline/Maps/readme.txt", "team notes");
  Server.PutFile("/Gybeline/Maps/Team.mst", "settings");
  PutLocal("Maps", "Bay.map", "the user's");
  PutLocal("Maps", "Bay.mst", "the user's settings");
  PutLocal("Cloud", "Bay.map", "its cloud copy");
  Ask("Maps", "map", TCloudFileMode::Mirror);
  EXPECT_TRUE(FolderDownload());
  EXPECT_EQ(LocalNames("Maps"), (TNames{"Bay.map", "Bay.mst", "Team.mst", "readme.txt"}));
  EXPECT_EQ(LocalNames("Cloud"), TNames{"Bay.map"});
  EXPECT_TRUE(Files.CloudWeb);

  Server.PutFile("/Gybeline/Maps/Other.map", "team chart");
  EXPECT_FALSE(FolderDownload());
  EXPECT_EQ(LocalNames("Maps"), (TNames{"Other.map", "Team.mst", "readme.txt"}));
  EXPECT_EQ(LocalNames("Cloud"), TNames{});
}

// The service takes "Ærø.map" and "ærø.map" for one file: the chart here is the cloud's, so the
// mirror brings the cloud's down under its spelling in its place, and the settings file follows.
TEST_F(CTCloudToolsFiles, MirrorTakesTheCloudsChartInOtherLetterCaseInPlaceOfTheLocalOne) {
  PutLocal("Maps", "Ærø.map", "chart");
  PutLocal("Maps", "Ærø.mst", "settings");
  PutLocal("Maps", "Øst.map", "not in the cloud");
  Server.PutFile("/Gybeline/Maps/ærø.map", "team chart");
  Ask("Maps", "map", TCloudFileMode::Mirror);
  FolderDownload();
  EXPECT_EQ(LocalNames("Maps"), (TNames{"ærø.map", "ærø.mst"}));
  EXPECT_EQ(Local("Maps", "ærø.map"), "team chart");
  EXPECT_EQ(Local("Maps", "ærø.mst"), "settings");
}

// A folder named like a chart is no chart: it tells nothing of the charts here, and the mirror
// keeps them.
TEST_F(CTCloudToolsFiles, CloudFolderNamedLikeAChartIsNoChartForTheMirror) {
  Server.PutFolder("/Gybeline/Maps/Old.map");
  PutLocal("Maps", "Bay.map", "the user's");
  Ask("Maps", "map", TCloudFileMode::Mirror);
  EXPECT_TRUE(FolderDownload());
  EXPECT_EQ(LocalNames("Maps"), TNames{"Bay.map"});
  EXPECT_TRUE(Files.CloudWeb);
}

// The two-way synchronisation takes names as the service does: "ÆRØ.crb" here is the team's
// "ærø.crb", so neither goes over the other nor comes beside it; the cloud's marker "Xøst.crb"
// deletes "ØST.crb" here; the marker "XÅLAND.crb" here deletes the team's "åland.crb" and goes
// up itself.
TEST_F(CTCloudToolsFiles, TwoWaySyncTakesNamesAndMarkersAsTheServiceFoldsThem) {
  Server.PutFile("/Gybeline/Courses/ærø.crb", "team course");
  Server.PutFile("/Gybeline/Courses/Xøst.crb", "marker");
  Server.PutFile("/Gybeline/Courses/åland.crb", "team's, deleted here");
  PutLocal("Courses", "ÆRØ.crb", "my course");
  PutLocal("Courses", "ØST.crb", "deleted by the team");
  PutLocal("Courses", "XÅLAND.crb", "marker");
  Ask("Courses", "crb");
  FolderUpDown();
  EXPECT_EQ(LocalNames("Courses"), (TNames{"XÅLAND.crb", "ÆRØ.crb"}));
  EXPECT_EQ(Local("Courses", "ÆRØ.crb"), "my course");
  EXPECT_EQ(CloudNames("Courses"), (TNames{"XÅLAND.crb", "Xøst.crb", "ærø.crb"}));
  EXPECT_EQ(Server.GetFile("/Gybeline/Courses/ærø.crb"), "team course");
  EXPECT_TRUE(Files.CloudWeb);
}

// A track's companions come down whatever letter case the service gave them.
TEST_F(CTCloudToolsFiles, TrackCompanionsAreFoundAsTheServiceFoldsTheirNames) {
  Server.PutFile("/Gybeline/DataTracks/Ærø_1.trd", "track");
  Server.PutFile("/Gybeline/DataTracks/ærø_1.TXT", "text");
  ListRegion("DataTracks", "trd", "Ærø");
  Files.DownloadFilesTrackCloud(Request);
  EXPECT_EQ(LocalNames("DataTracks"), (TNames{"Ærø_1.trd", "ærø_1.TXT"}));
}

// The filters ignore letter case as the service does: the region's "ÆRØ" files are its own, and
// an owner's cloud file held here as "ærø…" is not gone.
TEST_F(CTCloudToolsFiles, RegionAndOwnerFiltersFoldLettersAsTheServiceDoes) {
  Server.PutFile("/Gybeline/Measurements/ÆRØTeam.msr", "theirs\n");
  ListRegion("Measurements", "msr", "Ærø");
  Files.DownloadRegionFilesCloud(Request);
  EXPECT_EQ(Sorted(Files.ListDropboxRegionFileNames), TNames{"ÆRØTeam.msr"});

  Server.PutFile("/Gybeline/Courses/ÆRØ_Mine12345678901.car", "mine in the cloud");
  PutLocal("Courses", "ærø_Mine12345678901.car", "mine");
  Own("12345678901", 1);
  ListRegion("Courses", "car", "Ærø");
  Files.DeleteOwnerFilesCloud(Request);
  EXPECT_EQ(CloudNames("Courses"), TNames{"ÆRØ_Mine12345678901.car"});
  EXPECT_EQ(Server.CountRequests("/2/files/delete_v2"), 0);
}

// An answer too long for what it carries is no answer: a listing page, or a "not found", too
// long to read deletes nothing here and makes no folder, and the failure shows.
TEST_F(CTCloudToolsFiles, AnswerAboveItsBoundDeletesNothing) {
  struct TCase {
    const char* Folder;
    const char* Ext;
    bool InCloud;  // the folder holds another file of the kind; else the cloud lacks the folder
  };
  Files.TMSFMXCloudDropBox->Http.MaxListingPageBytes = 64 * 1024;
  for (const TCase& c : {TCase{"Maps", "map", true}, TCase{"Tides", "tid", false}}) {
    SCOPED_TRACE(c.Folder);
    const std::string cloudFolder = std::string("/Gybeline/") + c.Folder;
    const std::string name = std::string("Bay.") + c.Ext;
    if (c.InCloud) Server.PutFile(cloudFolder + "/Other." + c.Ext, "team");
    PutLocal(c.Folder, name, "the user's");
    Server.SetFault("/2/files/list_folder", TCloudFault::OversizedBody);
    Files.CloudWeb = true;
    Ask(c.Folder, c.Ext, TCloudFileMode::Mirror);
    EXPECT_FALSE(FolderDownload());
    EXPECT_FALSE(Files.CloudWeb);
    EXPECT_EQ(LocalNames(c.Folder), TNames{name});
    EXPECT_EQ(Server.Exists(cloudFolder), c.InCloud);
  }
}

// A listing that fails is no empty folder: nothing local goes, and the failure shows.
TEST_F(CTCloudToolsFiles, FailedListingDeletesNothing) {
  for (TCloudFault fault : {TCloudFault::ServerError, TCloudFault::Hang, TCloudFault::Unauthorized,
                            TCloudFault::TruncatedBody, TCloudFault::DroppedConnection}) {
    SCOPED_TRACE(static_cast<int>(fault));
    Files.CloudWeb = true;
    Server.SetHangMs(3000);
    // A refused token is refreshed and the listing tried once more.
    Server.SetFault("/2/files/list_folder", fault, fault == TCloudFault::Unauthorized ? 2 : 1);
    PutLocal("Maps", "a.map", "local");
    PutLocal("Cloud", "a.map", "copy");
    Ask("Maps", "map", TCloudFileMode::Mirror);
    FolderDownload();
    EXPECT_FALSE(Files.TMSFMXCloudItems.has_value());
    EXPECT_FALSE(Files.CloudWeb);
    EXPECT_EQ(Local("Maps", "a.map"), "local");
    EXPECT_EQ(Local("Cloud", "a.map"), "copy");
  }
}

// Markers: "XC" in the cloud deletes C here; the local "XB" deletes B in the cloud and goes up
// itself; D is new here and goes up; E is new in the cloud and comes down.
TEST_F(CTCloudToolsFiles, TwoWaySyncFollowsDeletionMarkers) {
  for (const char* name : {"A.crb", "B.crb", "XC.crb", "E.crb"}) {
    Server.PutFile(std::string("/Gybeline/Courses/") + name, name);
  }
  for (const char* name : {"A.crb", "C.crb", "XB.crb", "D.crb"}) PutLocal("Courses", name, name);
  Ask("Courses", "crb");
  FolderUpDown();
  EXPECT_EQ(LocalNames("Courses"), (TNames{"A.crb", "D.crb", "E.crb", "XB.crb"}));
  EXPECT_EQ(CloudNames("Courses"), (TNames{"A.crb", "D.crb", "E.crb", "XB.crb", "XC.crb"}));
  EXPECT_TRUE(Files.CloudWeb);
}

// A file that grew between the listing and its download is refused as its bytes arrive and left
// out; the other files come, and the connection still counts as working.
TEST_F(CTCloudToolsFiles, DownloadLargerThanItsListingIsLeftOut) {
  Server.PutFile("/Gybeline/GRIBWind/a.grb", "a");
  Server.PutFile("/Gybeline/GRIBWind/b.grb", "b");
  Data.InterfaceMap.MapFileName = "Kiel.map";
  Ask("GRIBWind", "grb", TCloudFileMode::Synchronise);
  Files.GetDataFolderItems(Request);
  Files.DownloadListDropboxFileNames(TCloudListMode::AllNames);
  Server.PutFile("/Gybeline/GRIBWind/a.grb", std::string(4096, 'a'));
  Files.DownloadFilesCloud(Request);
  EXPECT_EQ(LocalNames("GRIBWind"), TNames{"b.grb"});
  EXPECT_TRUE(Files.CloudWeb);
  TStringList log;
  TLogReader(Tools).ReadLogCloud("Kiel", log);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_NE(log[0].find("a.grb"), std::string::npos) << log[0];
}

// A name the service takes (up to 255 bytes) but no file here can have, for the temporary file
// of every write makes it longer still: each step leaves that file out, logs it once, and goes
// on with the rest.
TEST_F(CTCloudToolsFiles, NameTooLongToStoreIsLeftOutAndLoggedOnce) {
  const std::string longName = "Kiel" + std::string(242, 'L') + ".trd";  // 250 bytes
  struct TCase {
    const char* Step;
    const char* Into;
    std::function<void()> Run;
  };
  const TCase cases[] = {{"folder download", "DataTracks", [this] { FolderDownload(); }},
                         {"owner files", "DataTracks",
                          [this] {
                            Files.GetDataFolderItems(Request);
                            Files.DownloadForeignerFilesCloud(Request);
                          }},
                         {"tracks", "DataTracks",
                          [this] {
                            Files.GetDataFolderItems(Request);
                            Files.DownloadFilesTrackCloud(Request);
                          }},
                         {"region files", "Cloud", [this] {
                            Files.GetDataFolderItems(Request);
                            Files.DownloadRegionFilesCloud(Request);
                          }}};
  Server.PutFile("/Gybeline/DataTracks/" + longName, "long");
  Server.PutFile("/Gybeline/DataTracks/Kiel_1.trd", "good");
  Data.InterfaceMap.MapFileName = "Kiel.map";
  Data.InterfaceCloudUser.OwnerMethod = 2;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    for (const char* folder : {"DataTracks", "Cloud"}) {
      for (const std::string& name : LocalNames(folder)) DeleteFile(LocalPath(folder, name));
    }
    Ask("DataTracks", "trd");
    Request.FileRegion = "Kiel";
    Request.FileOwner = "12345678901";
    Files.CloudWeb = true;
    c.Run();
    EXPECT_EQ(LocalNames(c.Into), TNames{"Kiel_1.trd"});
    EXPECT_TRUE(Files.CloudWeb);
  }
  EXPECT_TRUE(Server.Exists("/Gybeline/DataTracks/" + longName));
  TStringList log;
  TLogReader(Tools).ReadLogCloud("Kiel", log);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_NE(log[0].find("KielLLLL"), std::string::npos) << log[0];
}

// A track above the bound of a transfer stays here with its companions and is logged; the next
// track goes up, and the connection still counts as working.
TEST_F(CTCloudToolsFiles, UploadAboveTheBoundIsLeftOutAndLogged) {
  Files.TMSFMXCloudDropBox->MaxTransferSize = 16;
  PutLocal("DataTracks", "Kiel_1.trd", std::string(17, 't'));
  PutLocal("DataTracks", "Kiel_1.txt", "text");
  PutLocal("DataTracks", "Kiel_2.trd", "track");
  PutLocal("DataTracks", "Kiel_2.txt", "text");
  Data.InterfaceMap.MapFileName = "Kiel.map";
  ListRegion("DataTracks", "trd", "Kiel");
  Files.LoadListLocalFileNames(Request, TCloudListMode::AllNames);
  Files.UploadFilesTrackCloud(Request);
  EXPECT_EQ(CloudNames("DataTracks"), (TNames{"Kiel_2.trd", "Kiel_2.txt"}));
  EXPECT_TRUE(Files.CloudWeb);
  TStringList log;
  Files.LogReader.ReadLogCloud("Kiel", log);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_NE(log[0].find("Kiel_1.trd"), std::string::npos) << log[0];
}

TEST_F(CTCloudToolsFiles, SingleFileGoesUpInOneCallAndComesDownToTheCloudCopy) {
  Server.PutFile("/Gybeline/GRIBWind/wind.grb", "old");
  PutLocal("GRIBWind", "wind.grb", "new");
  Ask("GRIBWind", "grb", TCloudFileMode::Upload);
  Request.FileCloud = "wind.grb";
  Files.GetDataFolderItems(Request);
  Files.CopyFileLocalToCloud(Request);
  Files.UploadFileCloud(Request);
  EXPECT_EQ(Server.GetFile("/Gybeline/GRIBWind/wind.grb"), "new");
  EXPECT_EQ(Server.CountRequests("/2/files/delete_v2"), 0);

  Server.PutFile("/Gybeline/GRIBWind/wind.grb", "newer");
  Files.GetDataFolderItems(Request);
  Files.DownloadFileCloud(Request);
  Files.CopyFileCloudToLocal(Request);
  EXPECT_EQ(Local("GRIBWind", "wind.grb"), "newer");

  Request.FileCloud = "WIND.grb";  // the cloud side ignores letter case
  Files.DeleteFileCloud(Request);
  EXPECT_EQ(CloudNames("GRIBWind"), TNames{});
  Request.FileCloud = "wind.grb";
  Files.DeleteLocalFile(Request);
  EXPECT_EQ(LocalNames("GRIBWind"), TNames{});
  EXPECT_TRUE(Files.CloudWeb);
}

// A cloud copy that did not come down is not copied to the local folder, and the user's file,
// there under another spelling of the name, stays as it was.
TEST_F(CTCloudToolsFiles, AFailedCopyToTheLocalFolderKeepsTheUsersFile) {
  Server.PutFile("/Gybeline/GRIBWind/wind.grb", "cloud");
  PutLocal("GRIBWind", "Wind.grb", "mine");
  Ask("GRIBWind", "grb", TCloudFileMode::CloudToLocal);
  Request.FileCloud = "wind.grb";
  Files.GetDataFolderItems(Request);
  Server.SetFault("/2/files/download", TCloudFault::ServerError);
  Files.DownloadFileCloud(Request);
  Files.CopyFileCloudToLocal(Request);
  EXPECT_EQ(LocalNames("GRIBWind"), TNames{"Wind.grb"});
  EXPECT_EQ(Local("GRIBWind", "Wind.grb"), "mine");
}

TEST_F(CTCloudToolsFiles, FailedUploadLosesNoCloudFile) {
  for (TCloudFault fault : {TCloudFault::ServerError, TCloudFault::Hang, TCloudFault::Conflict}) {
    SCOPED_TRACE(static_cast<int>(fault));
    Server.PutFile("/Gybeline/Openwaters/Bay.mop", "cloud");
    PutLocal("Cloud", "Bay.mop", "changed");
    Ask("Openwaters", "mop", TCloudFileMode::Upload);
    Request.FileCloud = "Bay.mop";
    Files.CloudWeb = true;
    Server.SetHangMs(3000);
    Server.SetFault("/2/files/upload", fault);
    Files.UploadFileCloud(Request);
    EXPECT_FALSE(Files.CloudWeb);
    EXPECT_EQ(Server.GetFile("/Gybeline/Openwaters/Bay.mop"), "cloud");
  }
}

// A cloud copy that could not be fetched is never merged and sent up over the cloud file.
TEST_F(CTCloudToolsFiles, SectionUploadStopsWhenTheCopyCannotBeFetched) {
  Server.PutFile("/Gybeline/Courses/Race.crs", "[A]\n1\n[C]\n3\n");
  PutLocal("Cloud", "Race.crs", "[A]\n1\n");  // stale copy of an earlier exchange
  PutLocal("Courses", "Race.crs", "[B]\n2\n");
  Ask("Courses", "crs", TCloudFileMode::Upload);
  Request.FileCloud = "Race.crs";
  Request.FileSection = "B";
  Files.GetDataFolderItems(Request);
  Server.SetFault("/2/files/download", TCloudFault::TruncatedBody);
  Files.DownloadFileCloud(Request);
  Files.CopySectionLocalToCloud(Request);
  Files.UploadFileCloud(Request);
  EXPECT_EQ(Server.GetFile("/Gybeline/Courses/Race.crs"), "[A]\n1\n[C]\n3\n");
}

TEST_F(CTCloudToolsFiles, SectionsAreAddedListedAndDeletedInTheCloudCopy) {
  Server.PutFile("/Gybeline/Courses/Race.crs", "[A]\n1\n[C]\n3\n");
  PutLocal("Courses", "Race.crs", "[A]\n1\n[B]\n2\n");
  Ask("Courses", "crs", TCloudFileMode::Upload);
  Request.FileCloud = "Race.crs";
  Request.FileSection = "B";
  Files.GetDataFolderItems(Request);
  Files.DownloadFileCloud(Request);
  Files.CopySectionLocalToCloud(Request);
  Files.UploadFileCloud(Request);
  Files.ReadSectionsLocalCloud(Request);
  EXPECT_EQ(Sorted(Files.ListLocalCloudSections), (TNames{"A", "B", "C"}));
  EXPECT_EQ(Server.GetFile("/Gybeline/Courses/Race.crs"), "[A]\n1\n[C]\n3\n[B]\n2\n");

  Request.FileSection = "C";
  Files.DeleteSectionCloud(Request);
  Files.UploadFileCloud(Request);
  EXPECT_EQ(Server.GetFile("/Gybeline/Courses/Race.crs"), "[A]\n1\n[B]\n2\n");
  EXPECT_EQ(Local("Courses", "Race.crs"), "[A]\n1\n[B]\n2\n");  // the local file is not touched
}

// A 69-character current record (see the data file's merge): date-time, position, time to high
// water, speed, direction, hide mark, wind ranges, owner key.
std::string Record(const std::string& dateTime, char hide) {
  return dateTime + "    600500   -302500" + "   60125 90" + hide + " 10 15 20 30" + "01234567890";
}

TEST_F(CTCloudToolsFiles, MeasurementRecordsMergeBothWays) {
  const std::string mine = Record("20260102030405", '1');
  const std::string theirs = Record("20260304050607", '0');
  Server.PutFile("/Gybeline/Measurements/KielTeam.msr", theirs + "\n");
  Server.PutFile("/Gybeline/Measurements/Other.msr", theirs + "\n");  // another region
  PutLocal("Measurements", "KielMe.msr", mine + "\n");
  ListRegion("Measurements", "msr", "Kiel", "KielMe.msr");
  Files.DownloadRegionFilesCloud(Request);
  EXPECT_EQ(Sorted(Files.ListDropboxRegionFileNames), TNames{"KielTeam.msr"});
  EXPECT_TRUE(Files.SyncSectionsLocalToCloud(Request));
  EXPECT_EQ(Local("Cloud", "KielMe.msr"), Record("20260102030405", '0') + "\n");  // published
  EXPECT_TRUE(Files.SyncSectionsRegionCloudToLocal(Request));
  EXPECT_EQ(Local("Measurements", "KielTeam.msr"), theirs + "\n");
  EXPECT_FALSE(Files.SyncSectionsRegionCloudToLocal(Request));  // nothing new the second time
}

// The cloud's "ærøMe.msr" is the own "ÆRØMe.msr": it is not merged into a second local file.
TEST_F(CTCloudToolsFiles, OwnMeasurementFileInOtherLetterCaseIsNoTeamFile) {
  Server.PutFile("/Gybeline/Measurements/ærøMe.msr", Record("20260304050607", '0') + "\n");
  PutLocal("Measurements", "ÆRØMe.msr", Record("20260102030405", '0') + "\n");
  ListRegion("Measurements", "msr", "Ærø", "ÆRØMe.msr");
  Files.DownloadRegionFilesCloud(Request);
  EXPECT_EQ(Sorted(Files.ListDropboxRegionFileNames), TNames{"ærøMe.msr"});
  EXPECT_FALSE(Files.SyncSectionsRegionCloudToLocal(Request));
  EXPECT_EQ(LocalNames("Measurements"), TNames{"ÆRØMe.msr"});
}

// Owner filters: whose files come down, which cloud files go, which local files go up. The cloud
// holds another owner's file, an own file deleted here, and another region's file that carries
// the own key; here is one own file.
TEST_F(CTCloudToolsFiles, OwnerFilesByMethod) {
  struct TCase {
    int32_t OwnerMethod;
    const char* Owner;
    TNames Local;  // after the download step
    TNames Cloud;  // after all three steps
  };
  const TCase cases[] = {
      {1,
       "12345678901",
       {"KielMine12345678901.car", "KielTheirs98765432109.car"},
       {"KielMine12345678901.car", "KielTheirs98765432109.car", "WarnTheirs12345678901.car"}},
      {2,
       "12345678901",
       {"KielMine12345678901.car", "KielTheirs98765432109.car"},
       {"KielMine12345678901.car", "KielTheirs98765432109.car"}},
      // An empty owner owns nothing: every cloud file comes down, none goes, none goes up.
      {2,
       "",
       {"KielGone12345678901.car", "KielMine12345678901.car", "KielTheirs98765432109.car",
        "WarnTheirs12345678901.car"},
       {"KielGone12345678901.car", "KielTheirs98765432109.car", "WarnTheirs12345678901.car"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.OwnerMethod << " '" << c.Owner << "'");
    ClearBothSides("Courses");
    Server.PutFile("/Gybeline/Courses/KielTheirs98765432109.car", "theirs");
    Server.PutFile("/Gybeline/Courses/KielGone12345678901.car", "deleted here");
    Server.PutFile("/Gybeline/Courses/WarnTheirs12345678901.car", "other region");
    PutLocal("Courses", "KielMine12345678901.car", "mine");
    Own(c.Owner, c.OwnerMethod);
    ListRegion("Courses", "car", "Kiel");
    ExchangeOwned();
    EXPECT_EQ(LocalNames("Courses"), c.Local);
    EXPECT_EQ(CloudNames("Courses"), c.Cloud);
    EXPECT_TRUE(Files.CloudWeb);
  }
}

// An empty local folder gets the owner's own files back too.
TEST_F(CTCloudToolsFiles, EmptyLocalFolderGetsTheOwnersFilesBack) {
  Server.PutFile("/Gybeline/Polars/BoatX12345678901.ORC", "mine");
  Server.PutFile("/Gybeline/Polars/BoatY98765432109.ORC", "theirs");
  Own("12345678901", 2);
  ListRegion("Polars", "ORC", "");
  ExchangeOwned();
  EXPECT_EQ(LocalNames("Polars"), (TNames{"BoatX12345678901.ORC", "BoatY98765432109.ORC"}));
  EXPECT_EQ(CloudNames("Polars"), (TNames{"BoatX12345678901.ORC", "BoatY98765432109.ORC"}));
}

TEST_F(CTCloudToolsFiles, HotFilesBySize) {
  const std::string own = "Kiel2026Dec1312345678901.mwd";
  Server.PutFile("/Gybeline/DataWind/" + own, "cloud own, longer");
  Server.PutFile("/Gybeline/DataWind/Kiel2026Dec1398765432109.mwd", "grown");
  Server.PutFile("/Gybeline/DataWind/Kiel2026Dec1355555555555.mwd", "same");
  Server.PutFile("/Gybeline/DataWind/Kiel2026Dec1244444444444.mwd", "other day");
  Server.PutFile("/Gybeline/DataWind/Kiel2026Dec13 (1).mwd", "conflicted copy");
  PutLocal("DataWind", own, "local own");
  PutLocal("DataWind", "Kiel2026Dec1398765432109.mwd", "old");
  PutLocal("DataWind", "Kiel2026Dec1355555555555.mwd", "SAME");
  Request.FileDay = "2026Dec13";
  ListRegion("DataWind", "mwd", "Kiel", own);
  Files.DownloadHotFilesWindCloud(Request);
  EXPECT_EQ(Request.CloudHotFileSize, 17);
  EXPECT_EQ(Sorted(Files.ListDropboxRegionFileNames), TNames{"Kiel2026Dec1398765432109.mwd"});
  EXPECT_EQ(Local("DataWind", "Kiel2026Dec1398765432109.mwd"), "grown");
  EXPECT_EQ(Local("DataWind", "Kiel2026Dec1355555555555.mwd"), "SAME");  // same size: kept
  EXPECT_EQ(Local("DataWind", own), "local own");  // the own local file is never overwritten
  Files.DeleteInvalidFilesCloud(Request);
  EXPECT_FALSE(Server.Exists("/Gybeline/DataWind/Kiel2026Dec13 (1).mwd"));
  EXPECT_TRUE(Files.DeleteHotFileCloud(Request));
  Files.UploadHotFileWindCloud(Request);
  EXPECT_EQ(Server.GetFile("/Gybeline/DataWind/" + own), "local own");
  EXPECT_TRUE(Files.CloudWeb);
}

TEST_F(CTCloudToolsFiles, OwnHotFileMissingInTheCloudGoesUp) {
  const std::string own = "Kiel2026Dec1312345678901.mwd";
  Request.CloudHotFileSize = 9;  // left from an earlier exchange, equal to the local size
  PutLocal("DataWind", own, "local own");
  Request.FileDay = "2026Dec13";
  ListRegion("DataWind", "mwd", "Kiel", own);
  Files.DownloadHotFilesWindCloud(Request);
  Files.UploadHotFileWindCloud(Request);
  EXPECT_EQ(Server.GetFile("/Gybeline/DataWind/" + own), "local own");
}

TEST_F(CTCloudToolsFiles, TracksTravelWithTheirCompanions) {
  for (const char* ext : {".trd", ".txt", ".tbd"}) {
    Server.PutFile(std::string("/Gybeline/DataTracks/Kiel_1") + ext, std::string("cloud") + ext);
  }
  Server.PutFile("/Gybeline/DataTracks/Warn_2.trd", "other region");
  PutLocal("DataTracks", "Kiel_3.trd", "local track");
  PutLocal("DataTracks", "Kiel_3.txt", "local text");  // no ".tbd": that changes nothing
  ListRegion("DataTracks", "trd", "kiel");
  Files.DownloadFilesTrackCloud(Request);
  Files.DeleteInvalidFilesCloud(Request);
  Files.UploadFilesTrackCloud(Request);
  EXPECT_EQ(LocalNames("DataTracks"),
            (TNames{"Kiel_1.tbd", "Kiel_1.trd", "Kiel_1.txt", "Kiel_3.trd", "Kiel_3.txt"}));
  EXPECT_EQ(Local("DataTracks", "Kiel_1.tbd"), "cloud.tbd");
  EXPECT_EQ(CloudNames("DataTracks"), (TNames{"Kiel_1.tbd", "Kiel_1.trd", "Kiel_1.txt",
                                              "Kiel_3.trd", "Kiel_3.txt", "Warn_2.trd"}));
  EXPECT_TRUE(Files.CloudWeb);
}

TEST_F(CTCloudToolsFiles, WatchFileOfTheOwnersDay) {
  struct TCase {
    TCloudFileMode TeamFileMode;
    bool DeletedInCloud;
  };
  for (const TCase& c :
       {TCase{TCloudFileMode::Mirror, true}, TCase{TCloudFileMode::CloudToLocal, false}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.TeamFileMode));
    const std::string wanted = "json-data_John.Doe_2019-03-05.json";
    Server.PutFile("/Gybeline/Garmin/json-data_Ann.Berg_2019-03-05.json", "ann");
    Server.PutFile("/Gybeline/Garmin/json-data_John.Doe_2019-03-06.json", "next day");
    Server.PutFile("/Gybeline/Garmin/" + wanted, "john");
    FetchWatchFile(c.TeamFileMode, "json-data_john.doe_2019-03-05.json");
    EXPECT_TRUE(Request.FileExists);
    EXPECT_EQ(LocalNames("Cloud"), TNames{wanted});
    EXPECT_EQ(Server.Exists("/Gybeline/Garmin/" + wanted), !c.DeletedInCloud);
    DeleteFile(LocalPath("Cloud", wanted));
  }
}

// The watch file's user is found in whatever letter case the service takes for the owner's.
TEST_F(CTCloudToolsFiles, WatchFileUserFoldsAsTheServiceDoes) {
  const std::string wanted = "json-data_Jørgen.Ærø_2019-03-05.json";
  Server.PutFile("/Gybeline/Garmin/" + wanted, "jørgen");
  FetchWatchFile(TCloudFileMode::CloudToLocal, "json-data_JØRGEN.ærø_2019-03-05.json");
  EXPECT_TRUE(Request.FileExists);
  EXPECT_EQ(LocalNames("Cloud"), TNames{wanted});
}

// Names a hostile or broken server may send never become local paths, whichever step meets them.
TEST_F(CTCloudToolsFiles, TraversalNamesAreRefused) {
  for (const char* name : {"../evil.trd", "..", "a\\b.trd", "Kiel/../../x.trd", "Kiel\x01.trd"}) {
    Server.PutRawFile("/Gybeline/DataTracks", name, "evil");
    Server.PutRawFile("/Gybeline/Cloud", name, "evil");
  }
  Server.PutFile("/Gybeline/DataTracks/Kiel_1.trd", "good");
  Ask("DataTracks", "trd", TCloudFileMode::Mirror);
  Request.FileRegion = "";
  FolderDownload();
  Files.DownloadFilesTrackCloud(Request);
  Files.DownloadRegionFilesCloud(Request);
  EXPECT_EQ(LocalNames("DataTracks"), TNames{"Kiel_1.trd"});
  EXPECT_EQ(LocalNames("Cloud"), TNames{"Kiel_1.trd"});
  EXPECT_EQ(GetFiles(Documents.Root()).size(), 1u);  // only the token file in the root
  EXPECT_EQ(GetFiles(Documents.Root() + "..").size(), 0u);
}

TEST_F(CTCloudToolsFiles, NothingHappensWithoutAuthorisation) {
  Server.PutFile("/Gybeline/Maps/a.map", "cloud");
  PutLocal("Maps", "b.map", "local");
  Files.CloudAuth = false;
  Ask("Maps", "map", TCloudFileMode::Mirror);
  FolderDownload();
  EXPECT_EQ(LocalNames("Maps"), TNames{"b.map"});
  EXPECT_EQ(Server.CountRequests("/2/files/list_folder"), 0);
}

TEST_F(CTCloudToolsFiles, AccountFileNames) {
  Data.InterfaceSystem.AccountID = "12345678901";
  Request.FileRegion = "Kiel";
  Request.FileDay = "2026Dec13";
  Request.FileExt = "mwd";
  EXPECT_EQ(Files.GetFileNameWindWithAccount(Request), "Kiel2026Dec1312345678901.mwd");
  Request.FileExt = "msr";
  EXPECT_EQ(Files.GetFileNameCurrentsWithAccount(Request), "Kiel12345678901.msr");
}

// Nothing secret ships: the reference token file is the user's, and only its presence is told.
TEST_F(CTCloudToolsFiles, ReferenceTokenFileIsNeverWritten) {
  EXPECT_FALSE(Files.GetCloudMainIniFromResource());
  EXPECT_FALSE(FileExists(Documents.Root() + "cloudmain.ini"));
  PutLocal(".", "cloudmain.ini", "[TOKENS]\n");
  EXPECT_TRUE(Files.GetCloudMainIniFromResource());
}

}  // namespace
