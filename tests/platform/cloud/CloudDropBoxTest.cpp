// The storage component against the local test server: tokens, listings over several pages,
// the file calls, and every kind of failure losing nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/CloudDropBox.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/IniFiles.h"
#include "tests/platform/cloud/CloudTestSetup.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::TCloudFault;
using testsupport::TCloudTestServer;

class CloudDropBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    cloudtest::ConnectToTestServer(DropBox, Server);
    cloudtest::GrantTokens(DropBox, Server, TokenFile());
  }
  std::string TokenFile() const { return Temp.File("clouduser.ini"); }
  TCloudItem Folder(const std::string& path) { return {"", TCloudItemType::Folder, 0, path}; }
  TCloudItem File(const std::string& path, int64_t size) {
    return {"", TCloudItemType::File, size, path};
  }

  testsupport::TTempDir Temp;
  TCloudTestServer Server;
  TCloudDropBox DropBox;
};

std::vector<std::string> Names(const TCloudItems& items) {
  std::vector<std::string> names;
  for (const TCloudItem& item : items) names.push_back(item.FileName);
  return names;
}

TEST_F(CloudDropBoxTest, ListingFollowsEveryPage) {
  Server.SetPageSize(2);
  for (const char* name : {"a.map", "b.map", "c.map", "d.map", "e.map"}) {
    Server.PutFile(std::string("/Gybeline/Maps/") + name, name);
  }
  Server.PutFolder("/Gybeline/Maps/Old");
  const TCloudItems items = DropBox.GetFolderList("/Gybeline/Maps");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(Server.CountRequests("/2/files/list_folder/continue"), 2);
  for (const TCloudItem& item : items) {
    SCOPED_TRACE(item.FileName);
    EXPECT_EQ(item.ItemType == TCloudItemType::Folder, item.FileName == "Old");
    EXPECT_EQ(item.Size, item.ItemType == TCloudItemType::File ? 5 : 0);
    EXPECT_EQ(item.Path, "/Gybeline/Maps/" + item.FileName);
  }
}

TEST_F(CloudDropBoxTest, MissingFolderIsAnErrorNotAnEmptyList) {
  try {
    DropBox.GetFolderList("Gybeline/Nothing/");
    FAIL() << "a missing folder listed";
  } catch (const ECloudError& error) {
    EXPECT_EQ(error.StatusCode, 409);
    EXPECT_TRUE(error.ErrorSummary.starts_with("path/not_found")) << error.ErrorSummary;
  }
}

TEST_F(CloudDropBoxTest, CreateUploadDownloadDelete) {
  const TCloudItem folder = DropBox.CreateFolder("Gybeline/GRIBWind");
  EXPECT_EQ(folder.ItemType, TCloudItemType::Folder);
  EXPECT_EQ(folder.Path, "/Gybeline/GRIBWind");
  // A name outside ASCII travels in the argument header as \u escapes (the server refuses
  // anything else) and arrives as UTF-8.
  const std::string name = "K\xC3\xA4rnten.grb";
  testsupport::WriteAll(Temp.File(name), "GRIB-bytes");
  const TCloudItem uploaded = DropBox.Upload(folder, Temp.File(name));
  EXPECT_EQ(uploaded.FileName, name);
  EXPECT_EQ(uploaded.Size, 10);
  EXPECT_EQ(Server.GetFile("/Gybeline/GRIBWind/" + name), "GRIB-bytes");
  EXPECT_NE(Server.Requests().back().Argument.find("\"overwrite\""), std::string::npos);

  DropBox.Download(uploaded, Temp.File("copy.grb"));
  EXPECT_EQ(testsupport::ReadAll(Temp.File("copy.grb")), "GRIB-bytes");

  DropBox.Delete(uploaded);
  EXPECT_FALSE(Server.Exists("/Gybeline/GRIBWind/" + name));
  EXPECT_THROW(DropBox.CreateFolder("/Gybeline/GRIBWind"), ECloudError);  // it exists
}

TEST_F(CloudDropBoxTest, UploadReplacesInOneCall) {
  Server.PutFile("/Gybeline/Courses/Race.crs", "old");
  testsupport::WriteAll(Temp.File("Race.crs"), "new");
  DropBox.Upload(Folder("/Gybeline/Courses"), Temp.File("Race.crs"));
  EXPECT_EQ(Server.GetFile("/Gybeline/Courses/Race.crs"), "new");
  EXPECT_EQ(Server.CountRequests("/2/files/delete_v2"), 0);
}

TEST_F(CloudDropBoxTest, LargeUploadGoesThroughASession) {
  DropBox.UploadSingleLimit = 10;
  DropBox.UploadChunkSize = 4;
  const std::string bytes = "abcdefghijklmnopqrstuvw";  // 23 bytes: 4 + 4*4 + 3
  testsupport::WriteAll(Temp.File("Track.trd"), bytes);
  const TCloudItem item = DropBox.Upload(Folder("/Gybeline/DataTracks"), Temp.File("Track.trd"));
  EXPECT_EQ(item.Size, 23);
  EXPECT_EQ(Server.GetFile("/Gybeline/DataTracks/Track.trd"), bytes);
  EXPECT_EQ(Server.CountRequests("/2/files/upload_session/start"), 1);
  EXPECT_EQ(Server.CountRequests("/2/files/upload_session/append_v2"), 4);
  EXPECT_EQ(Server.CountRequests("/2/files/upload_session/finish"), 1);
  EXPECT_EQ(Server.CountRequests("/2/files/upload"), 0);
}

// A download is bounded by the size its listing gave: a file that grew since, or a server that
// sends more than it listed, is given up as the bytes arrive, and nothing is stored.
TEST_F(CloudDropBoxTest, DownloadLargerThanItsListingIsRefused) {
  Server.PutFile("/Gybeline/Maps/a.map", "small");
  const TCloudItems items = DropBox.GetFolderList("/Gybeline/Maps");
  ASSERT_EQ(items.size(), 1u);
  Server.PutFile("/Gybeline/Maps/a.map", std::string(64 * 1024, 'g'));
  testsupport::WriteAll(Temp.File("a.map"), "local");
  EXPECT_THROW(DropBox.Download(items[0], Temp.File("a.map")), ECloudTooLarge);
  EXPECT_TRUE(testsupport::ReadAll(Temp.File("a.map")) == "local");
  EXPECT_EQ(GetFiles(Temp.Path().string()).size(), 2u);  // the token file and a.map, no other
}

// Above the bound of a transfer nothing is asked for or sent, and the refusal names the file.
TEST_F(CloudDropBoxTest, TransferAboveTheBoundIsRefusedBeforeAnythingIsSent) {
  DropBox.MaxTransferSize = 10;
  Server.PutFile("/Gybeline/DataTracks/Big.trd", "eleven byte");
  EXPECT_THROW(DropBox.Download(File("/Gybeline/DataTracks/Big.trd", 11), Temp.File("Big.trd")),
               ECloudTooLarge);
  EXPECT_FALSE(FileExists(Temp.File("Big.trd")));
  testsupport::WriteAll(Temp.File("Track.trd"), "eleven byte");
  try {
    DropBox.Upload(Folder("/Gybeline/DataTracks"), Temp.File("Track.trd"));
    FAIL() << "a file above the bound went up";
  } catch (const ECloudTooLarge& error) {
    EXPECT_NE(std::string(error.what()).find("Track.trd"), std::string::npos) << error.what();
  }
  EXPECT_EQ(Server.CountRequests("/2/files/download"), 0);
  EXPECT_EQ(Server.CountRequests("/2/files/upload"), 0);
  EXPECT_FALSE(Server.Exists("/Gybeline/DataTracks/Track.trd"));
  DropBox.MaxTransferSize = 11;  // a file of the bound itself goes both ways
  DropBox.Upload(Folder("/Gybeline/DataTracks"), Temp.File("Track.trd"));
  DropBox.Download(File("/Gybeline/DataTracks/Big.trd", 11), Temp.File("Big.trd"));
  EXPECT_EQ(testsupport::ReadAll(Temp.File("Big.trd")), "eleven byte");
}

// Every answer is read only up to the bound of what it carries: a longer one is a failed call,
// whatever its status, and one that was not read whole is not acted on (a "not found" too long to
// read makes no folder, a file is not taken for too large to move). The server adds 1 MiB: past
// the default bounds of one item's answer and of an error, and past a listing page's bound here.
TEST_F(CloudDropBoxTest, AnswersAboveTheirBoundAreFailedCalls) {
  struct TCase {
    const char* Route;
    const char* Call;
    std::function<void()> Run;
    int32_t Status;
  };
  DropBox.Http.MaxRetries = 0;
  DropBox.Http.MaxListingPageBytes = 64 * 1024;
  Server.PutFile("/Gybeline/Maps/a.map", "cloud a");
  testsupport::WriteAll(Temp.File("a.map"), "local");
  testsupport::WriteAll(Temp.File("b.map"), "local b");
  const TCase cases[] = {
      {"/2/files/list_folder", "listing", [&] { DropBox.GetFolderList("/Gybeline/Maps"); }, 200},
      {"/2/files/list_folder", "listing of a missing folder",
       [&] { DropBox.GetFolderList("/Gybeline/Nothing"); }, 409},
      {"/2/files/create_folder_v2", "create folder", [&] { DropBox.CreateFolder("/Gybeline/New"); },
       200},
      {"/2/files/upload", "upload",
       [&] { DropBox.Upload(Folder("/Gybeline/Maps"), Temp.File("b.map")); }, 200},
      {"/2/files/delete_v2", "delete of a missing file",
       [&] { DropBox.Delete(File("/Gybeline/Maps/none.map", 0)); }, 409},
      {"/2/files/download", "download of a missing file",
       [&] { DropBox.Download(File("/Gybeline/Maps/none.map", 7), Temp.File("a.map")); }, 409},
      {"/2/users/get_current_account", "token test", [&] { DropBox.TestTokens(); }, 200},
      {"/oauth2/token", "refresh", [&] { DropBox.RefreshAccess(); }, 200},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Call);
    Server.SetFault(c.Route, TCloudFault::OversizedBody);
    try {
      c.Run();
      ADD_FAILURE() << "an answer above its bound was read";
    } catch (const ECloudTooLarge& error) {
      ADD_FAILURE() << "taken for a file too large: " << error.what();
    } catch (const ECloudError& error) {
      EXPECT_EQ(error.StatusCode, c.Status) << error.what();
      EXPECT_EQ(error.ErrorSummary, "") << error.what();
    }
  }
  EXPECT_EQ(testsupport::ReadAll(Temp.File("a.map")), "local");
  EXPECT_FALSE(Server.Exists("/Gybeline/Nothing"));
  EXPECT_TRUE(DropBox.TestTokens());  // the refused refresh answer left the tokens alone
  // The same answers grown by less than their bounds are read.
  Server.SetOversizeBytes(16 * 1024);
  Server.SetFault("/2/files/list_folder", TCloudFault::OversizedBody);
  EXPECT_EQ(Names(DropBox.GetFolderList("/Gybeline/Maps")),
            (std::vector<std::string>{"a.map", "b.map"}));
  Server.SetFault("/2/files/download", TCloudFault::OversizedBody);
  try {
    DropBox.Download(File("/Gybeline/Maps/none.map", 7), Temp.File("a.map"));
    ADD_FAILURE() << "a missing file came down";
  } catch (const ECloudError& error) {
    EXPECT_TRUE(error.ErrorSummary.starts_with("path/not_found")) << error.what();
  }
}

// The pages of one listing add up to a bound of entries: a server that keeps sending pages is
// given up at the page that passes it, and a page of nested brackets within its byte bound at
// the depth no answer of the service has; both as an answer too large.
TEST_F(CloudDropBoxTest, ListingIsBoundedInEntriesAndNesting) {
  DropBox.Http.MaxRetries = 0;
  DropBox.Http.MaxListingEntries = 5;
  Server.SetPageSize(2);
  for (const char* name : {"a.map", "b.map", "c.map", "d.map", "e.map"}) {
    Server.PutFile(std::string("/Gybeline/Maps/") + name, name);
  }
  EXPECT_EQ(DropBox.GetFolderList("/Gybeline/Maps").size(), 5u);
  Server.PutFile("/Gybeline/Maps/f.map", "f");
  const int continuations = Server.CountRequests("/2/files/list_folder/continue");
  struct TCase {
    const char* Why;
    std::function<void()> Arrange;
    const char* Message;
    int Continuations;
  };
  const TCase cases[] = {
      {"six entries over three pages", [] {},
       "Cloud call files/list_folder/continue: the listing has more than 5 entries", 2},
      {"a page of 4 MiB brackets each way",
       [this] {
         Server.SetOversizeBytes(4 * 1024 * 1024);
         Server.SetFault("/2/files/list_folder", TCloudFault::NestedBody);
       },
       "Cloud call files/list_folder: the answer nests deeper than 32 levels", 0},
  };
  int before = continuations;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    c.Arrange();
    try {
      DropBox.GetFolderList("/Gybeline/Maps");
      ADD_FAILURE() << "the listing was taken";
    } catch (const ECloudAnswerTooLarge& error) {
      EXPECT_STREQ(error.what(), c.Message);
      EXPECT_EQ(error.StatusCode, 200);
    }
    const int after = Server.CountRequests("/2/files/list_folder/continue");
    EXPECT_EQ(after - before, c.Continuations);
    before = after;
  }
}

TEST_F(CloudDropBoxTest, ExpiredAccessIsRefreshedOnceAndStays) {
  Server.PutFile("/Gybeline/Tides/a.tid", "x");
  Server.ExpireAccessTokens();
  EXPECT_EQ(Names(DropBox.GetFolderList("/Gybeline/Tides")), std::vector<std::string>{"a.tid"});
  EXPECT_EQ(Names(DropBox.GetFolderList("/Gybeline/Tides")), std::vector<std::string>{"a.tid"});
  EXPECT_EQ(Server.CountRequests("/oauth2/token"), 1);
}

TEST_F(CloudDropBoxTest, RefusedTokenWithoutRefreshGivesAnErrorWithoutTheToken) {
  const std::string secretToken = "access-not-issued-7f3a";
  TIniFile ini(TokenFile(), TIniFile::TAccess::OwnerOnly);
  ini.WriteString("TOKENS", "ACCESS_TOKEN", secretToken);
  ini.WriteString("TOKENS", "REFRESH_TOKEN", "refresh-not-issued-9c1d");
  ini.UpdateFile();
  DropBox.LoadTokens();
  EXPECT_FALSE(DropBox.TestTokens());
  EXPECT_FALSE(DropBox.RefreshAccess());
  try {
    DropBox.GetFolderList("/");
    FAIL() << "a refused token listed";
  } catch (const ECloudError& error) {
    EXPECT_EQ(error.StatusCode, 401);
    EXPECT_EQ(error.Message().find(secretToken), std::string::npos) << error.Message();
    EXPECT_EQ(error.Message().find("refresh-not-issued"), std::string::npos) << error.Message();
  }
}

TEST_F(CloudDropBoxTest, TokensTestAndLogOut) {
  EXPECT_TRUE(DropBox.TestTokens());
  DropBox.Logout();
  EXPECT_FALSE(DropBox.HasAccessToken());
  EXPECT_FALSE(DropBox.TestTokens());
  DropBox.LoadTokens();  // log-out left the file alone
  EXPECT_TRUE(DropBox.TestTokens());
}

TEST_F(CloudDropBoxTest, TokenFileIsOwnerOnlyAndClearable) {
  ::chmod(TokenFile().c_str(), 0644);
  DropBox.SaveTokens();
  struct stat info {};
  ASSERT_EQ(::stat(TokenFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  DropBox.ClearTokens();
  EXPECT_FALSE(DropBox.HasAccessToken());
  EXPECT_FALSE(TIniFile(TokenFile()).SectionExists("TOKENS"));
}

TEST_F(CloudDropBoxTest, BusyAnswersAreRetriedABoundedNumberOfTimes) {
  Server.PutFile("/Gybeline/Maps/a.map", "x");
  Server.SetFault("/2/files/list_folder", TCloudFault::TooManyRequests, 2);
  EXPECT_EQ(DropBox.GetFolderList("/Gybeline/Maps").size(), 1u);
  Server.SetFault("/2/files/list_folder", TCloudFault::ServerError, 5);
  DropBox.Http.MaxRetries = 3;
  try {
    DropBox.GetFolderList("/Gybeline/Maps");
    FAIL() << "five failures in a row passed";
  } catch (const ECloudError& error) {
    EXPECT_EQ(error.StatusCode, 503);
  }
  EXPECT_EQ(Server.CountRequests("/2/files/list_folder"), 1 + 2 + 4);
}

// Each fault of a download leaves the local file as it was; of an upload, the cloud file.
TEST_F(CloudDropBoxTest, FaultsLoseNoFile) {
  struct TCase {
    TCloudFault Fault;
    const char* Name;
    int Count;  // a refused token is refreshed and the call made once more
  };
  const TCase cases[] = {{TCloudFault::Hang, "hang", 1},
                         {TCloudFault::Unauthorized, "401", 2},
                         {TCloudFault::Conflict, "409", 1},
                         {TCloudFault::TooManyRequests, "429", 1},
                         {TCloudFault::ServerError, "5xx", 1},
                         {TCloudFault::TruncatedBody, "truncated", 1},
                         {TCloudFault::DroppedConnection, "dropped", 1},
                         {TCloudFault::ShortBody, "short body", 1}};
  DropBox.Http.MaxRetries = 0;
  Server.SetHangMs(4000);
  const std::string cloudBytes(4000, 'c');
  Server.PutFile("/Gybeline/Maps/a.map", cloudBytes);
  testsupport::WriteAll(Temp.File("a.map"), "local");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Server.SetFault("/2/files/download", c.Fault, c.Count);
    EXPECT_THROW(DropBox.Download(File("/Gybeline/Maps/a.map", 4000), Temp.File("a.map")),
                 ECloudError);
    EXPECT_EQ(testsupport::ReadAll(Temp.File("a.map")), "local");
    if (c.Fault == TCloudFault::TruncatedBody || c.Fault == TCloudFault::DroppedConnection ||
        c.Fault == TCloudFault::ShortBody) {
      continue;
    }
    Server.SetFault("/2/files/upload", c.Fault, c.Count);
    EXPECT_THROW(DropBox.Upload(Folder("/Gybeline/Maps"), Temp.File("a.map")), ECloudError);
    EXPECT_EQ(Server.GetFile("/Gybeline/Maps/a.map"), cloudBytes);
  }
  EXPECT_EQ(GetFiles(Temp.Path().string()).size(), 2u);  // no temporary file left behind
}

TEST_F(CloudDropBoxTest, CancelledCallsGiveUpUntilResumed) {
  DropBox.CancelRequests();
  EXPECT_THROW(DropBox.GetFolderList("/"), ECloudError);
  EXPECT_EQ(Server.CountRequests("/2/files/list_folder"), 0);
  DropBox.ResumeRequests();
  EXPECT_NO_THROW(DropBox.GetFolderList("/"));
}

TEST_F(CloudDropBoxTest, StoppedServerIsAnError) {
  Server.Stop();
  try {
    DropBox.GetFolderList("/");
    FAIL() << "a stopped server listed";
  } catch (const ECloudError& error) {
    EXPECT_EQ(error.StatusCode, 0);
  }
}

// The official Python client runs the same scenario against the test server: what it sees and
// leaves behind is what the component sees, so the server speaks the service's protocol and not
// only our own reading of it.
TEST_F(CloudDropBoxTest, IndependentClientAgreesWithTheComponent) {
  Server.SetPageSize(2);
  for (const char* name : {"a.map", "b.map", "c.map"}) {
    Server.PutFile(std::string("/Gybeline/Maps/") + name, std::string("bytes of ") + name);
  }
  const std::string token = Server.Grant().AccessToken;
  const std::optional<std::string> output = testsupport::RunTool(
      "/usr/bin/python3 '" + testsupport::FixturePath("cloud/dropbox_scenario.py") + "' '" +
      Server.BaseURL() + "' '" + token + "'");
  ASSERT_TRUE(output) << "the Python client failed (is python3-dropbox installed?)";
  const std::string name = "K\xC3\xA4rnten.grb";
  EXPECT_EQ(*output, "uploaded " + name +
                         " 12\nlisted a.map b.map c.map\ndownloaded bytes of a.map\n"
                         "deleted b.map\n");
  // The component reads what the client wrote, and lists what the client left.
  const TCloudItems py = DropBox.GetFolderList("/Gybeline/Py");
  ASSERT_EQ(Names(py), std::vector<std::string>{name});
  DropBox.Download(py[0], Temp.File("py.grb"));
  EXPECT_EQ(testsupport::ReadAll(Temp.File("py.grb")), "python bytes");
  EXPECT_EQ(Names(DropBox.GetFolderList("/Gybeline/Maps")),
            (std::vector<std::string>{"a.map", "c.map"}));
}

// The busy test probes the service while an exchange runs: the probe must leave the tokens
// alone and send none.
TEST_F(CloudDropBoxTest, ReachabilityProbeChangesNothing) {
  ASSERT_TRUE(DropBox.HasAccessToken());
  EXPECT_TRUE(DropBox.IsReachable());
  EXPECT_TRUE(DropBox.HasAccessToken());
  for (const testsupport::TCloudRequestRecord& record : Server.Requests()) {
    EXPECT_TRUE(record.Authorization.empty()) << record.Route;
  }
  DropBox.CancelRequests();
  EXPECT_FALSE(DropBox.IsReachable());
  DropBox.ResumeRequests();
  Server.Stop();
  EXPECT_FALSE(DropBox.IsReachable());
  EXPECT_TRUE(DropBox.HasAccessToken());
}

}  // namespace
