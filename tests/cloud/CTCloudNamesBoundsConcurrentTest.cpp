// Whole exchanges through the facade at the edges of names and sizes: charts no file here can
// hold, names the service folds, local names that are not UTF-8, and listings past their bounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/cloud/CTPackageCloudFixture.h"

namespace {

using cloudtest::TNames;
using testsupport::TCloudFault;

class CTCloudNamesBounds : public cloudtest::TPackageCloudTest {
 protected:
  /// Runs one exchange of request to its end and gives its end message.
  std::string Exchange(void (TPackageCloud::*operation)(TInterfaceCloud&), TInterfaceCloud& request,
                       const TEdit& edit) {
    (Cloud.*operation)(request);
    WaitForEnd();
    return edit.Text();
  }
  /// The newest entry of the current chart's cloud log.
  std::string NewestLogEntry() {
    TStringList log;
    Cloud.ReadLogCloud(log);
    return log.Count() > 0 ? log[0] : std::string();
  }
};

// A mirror whose cloud folder holds no chart that could come down here keeps the local charts and
// says so: the only chart has a name too long for a file here (230 bytes) or is above the
// transfer bound, or the folder holds a folder named like a chart. The charts left out are
// logged.
TEST_F(CTCloudNamesBounds, MirrorKeepsTheLocalFilesWhenNoCloudFileCanComeDown) {
  struct TCase {
    const char* Folder;
    const char* Ext;
    std::function<void(const std::string& folder)> PutInCloud;
    const char* Logged;  // the start of the log entry; nullptr: none
  };
  Cloud.TMSFMXCloudDropBox->MaxTransferSize = 16;
  Data.InterfaceMap.MapFileName = "Kiel.map";
  const TCase cases[] = {
      {"Maps", "map",
       [this](const std::string& folder) {
         Server.PutFile(folder + "Kiel" + std::string(222, 'L') + ".map", "long");  // 230 bytes
       },
       "Not stored, name not usable here: KielLLLL"},
      {"Tides", "tid",
       [this](const std::string& folder) {
         Server.PutFile(folder + "Big.tid", std::string(17, 'b'));
       },
       "Not stored, too large: Big.tid"},
      {"Models", "mdl", [this](const std::string& folder) { Server.PutFolder(folder + "Old.mdl"); },
       nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Folder);
    const std::string cloudFolder = std::string("/Gybeline/") + c.Folder + "/";
    c.PutInCloud(cloudFolder);
    const TNames cloudBefore = CloudNames(c.Folder);
    const std::string local = std::string("Bay.") + c.Ext;
    PutLocal(c.Folder, local, "the user's");
    Ask(Main, c.Folder, c.Ext, TCloudFileMode::Mirror);
    EXPECT_EQ(Exchange(&TPackageCloud::SyncCloudFolderDn, Main, MainEdit),
              std::string("No ") + c.Ext + " files in cloud - local files kept");
    EXPECT_FALSE(Main.Error);
    EXPECT_EQ(LocalNames(c.Folder), TNames{local});
    EXPECT_EQ(Local(c.Folder, local), "the user's");
    EXPECT_EQ(CloudNames(c.Folder), cloudBefore);
    const std::string entry = NewestLogEntry();
    if (c.Logged) {
      EXPECT_NE(entry.find(c.Logged), std::string::npos) << entry;
    }
  }
}

// The service takes "ÆRØ.map" and "ærø.map" for one file: the two-way synchronisation neither
// sends the chart here over the team's nor brings the team's beside it.
TEST_F(CTCloudNamesBounds, TwoWaySyncTakesTheTeamsFileInOtherLetterCaseForTheOwn) {
  Server.PutFile("/Gybeline/Maps/ærø.map", "team chart");
  PutLocal("Maps", "ÆRØ.map", "my chart");
  Ask(User, "Maps", "map", TCloudFileMode::Synchronise);
  EXPECT_EQ(Exchange(&TPackageCloud::SyncCloudFolderUpDn, User, UserEdit), "Sync done");
  EXPECT_EQ(CloudNames("Maps"), TNames{"ærø.map"});
  EXPECT_EQ(CloudFile("/Gybeline/Maps/ærø.map"), "team chart");
  EXPECT_EQ(LocalNames("Maps"), TNames{"ÆRØ.map"});
  EXPECT_EQ(Local("Maps", "ÆRØ.map"), "my chart");
}

// A local name that is not UTF-8 (another system's code page) is no name the service takes: the
// file stays here, the log names it as that code page reads, and the others go up as the
// connection works.
TEST_F(CTCloudNamesBounds, LocalNameNotUtf8IsLeftOutAndLogged) {
  struct TCase {
    const char* Folder;
    const char* Ext;
    void (TPackageCloud::*Operation)(TInterfaceCloud&);
    TNames Good;
    std::string Bad;
    const char* Logged;
  };
  const TCase cases[] = {
      {"Courses",
       "crb",
       &TPackageCloud::SyncCloudFolderUpDn,
       {"Good.crb"},
       "\xC6R\xD8.crb",
       "Not sent, name not UTF-8: ÆRØ.crb"},
      {"DataTracks",
       "trd",
       &TPackageCloud::SyncTrackFiles,
       {"Kiel_1.trd", "Kiel_1.txt"},
       "Kiel_\xE6.trd",
       "Not sent, name not UTF-8: Kiel_æ.trd"},
  };
  Data.InterfaceMap.MapFileName = "Kiel.map";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Folder);
    for (const std::string& name : c.Good) PutLocal(c.Folder, name, name);
    PutLocal(c.Folder, c.Bad, "kept here");
    Ask(User, c.Folder, c.Ext, TCloudFileMode::Synchronise);
    User.FileRegion = "Kiel";
    EXPECT_EQ(Exchange(c.Operation, User, UserEdit), "Sync done");
    EXPECT_EQ(CloudNames(c.Folder), c.Good);
    EXPECT_EQ(Local(c.Folder, c.Bad), "kept here");
    const std::string entry = NewestLogEntry();
    EXPECT_NE(entry.find(c.Logged), std::string::npos) << entry;
  }
}

// A listing page of nested brackets within its byte bound, and pages that add up past the
// listing's bound of entries, are refused as an answer too large is: nothing stored here changes,
// and the failure shows.
TEST_F(CTCloudNamesBounds, ListingPastItsBoundsChangesNothing) {
  struct TCase {
    const char* Why;
    std::function<void()> Arrange;
  };
  const TCase cases[] = {
      {"nested brackets",
       [this] { Server.SetFault("/2/files/list_folder", TCloudFault::NestedBody); }},
      {"more entries than the bound",
       [this] {
         Server.SetPageSize(1);
         Cloud.TMSFMXCloudDropBox->Http.MaxListingEntries = 2;
       }},
  };
  for (const char* name : {"a.map", "b.map", "c.map"}) {
    Server.PutFile(std::string("/Gybeline/Maps/") + name, "team chart");
  }
  PutLocal("Maps", "a.map", "old chart");
  PutLocal("Maps", "Bay.map", "the user's");
  PutLocal("Cloud", "Bay.map", "its cloud copy");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    c.Arrange();
    Ask(Main, "Maps", "map", TCloudFileMode::Mirror);
    EXPECT_EQ(Exchange(&TPackageCloud::SyncCloudFolderDn, Main, MainEdit), "No internet");
    EXPECT_TRUE(Main.Error);
    EXPECT_EQ(LocalNames("Maps"), (TNames{"Bay.map", "a.map"}));
    EXPECT_EQ(Local("Maps", "a.map"), "old chart");
    EXPECT_EQ(Local("Cloud", "Bay.map"), "its cloud copy");
    EXPECT_EQ(CloudNames("Maps"), (TNames{"a.map", "b.map", "c.map"}));
  }
}

}  // namespace
