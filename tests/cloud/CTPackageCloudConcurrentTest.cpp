// One exchange from start to end against the local cloud server: its outcome messages, the busy
// guard, the waits that run out, the watchdog, a lost server, and the start-up download.
#include "cloud/CTPackageCloud.h"

#include <gtest/gtest.h>

#include "platform/fmx/Layouts.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/UITypes.h"
#include "tests/cloud/CTPackageCloudFixture.h"
#include "tests/support/TestLoad.h"

namespace {

using cloudtest::TNames;
using testsupport::TCloudFault;

class CTPackageCloud : public cloudtest::TPackageCloudTest {};

TEST_F(CTPackageCloud, FolderDownloadEndsWithSyncDone) {
  Server.PutFile("/Gybeline/Maps/Kiel.map", "kiel");
  Server.PutFile("/Gybeline/Maps/Warn.map", "warn");
  PutLocal("Maps", "Old.map", "gone from the cloud");
  Main.ListBox = &UserList;
  Ask(Main, "Maps", "map", TCloudFileMode::Mirror);
  Cloud.SyncCloudFolderDn(Main);
  WaitForEnd();
  EXPECT_EQ(MainEdit.Text(), "Sync done");
  EXPECT_FALSE(Main.Error);
  EXPECT_FALSE(Cloud.CloudBusy);
  EXPECT_FALSE(Cloud.Timer->Enabled());
  EXPECT_EQ(LocalNames("Maps"), (TNames{"Kiel.map", "Warn.map"}));
  EXPECT_EQ(Local("Maps", "Kiel.map"), "kiel");
  EXPECT_EQ(UserList.Items(), (TNames{"Kiel.map", "Warn.map"}));
}

// Switching accounts loads the other token file; with no valid token in it the exchange ends as
// an invalid account.
TEST_F(CTPackageCloud, AccountSwitchReadsTheOtherTokenFile) {
  Server.PutFile("/Gybeline/GRIBWind/a.grb", "a");
  Ask(User, "GRIBWind", "grb", TCloudFileMode::Synchronise);
  Cloud.SyncCloudFolderDn(User);
  WaitForEnd();
  EXPECT_EQ(UserEdit.Text(), "Sync done");
  EXPECT_EQ(Cloud.CloudServer, 1);
  DeleteFile(Documents.Root() + "cloudmain.ini");
  Ask(Main, "Maps", "map", TCloudFileMode::Mirror);
  Cloud.SyncCloudFolderDn(Main);
  WaitForEnd();
  EXPECT_EQ(Cloud.CloudServer, 0);
  EXPECT_EQ(MainEdit.Text(), "Cloud account invalid");
  EXPECT_TRUE(Main.Error);
}

// While one exchange runs (its tasks wait for the UI thread, which this test holds), every
// other operation on either account is refused and changes nothing.
TEST_F(CTPackageCloud, SecondExchangeIsRefusedWhileOneRuns) {
  Server.PutFile("/Gybeline/GRIBWind/a.grb", "a");
  Server.PutFile("/Gybeline/Maps/Kiel.map", "kiel");
  Ask(User, "GRIBWind", "grb", TCloudFileMode::Synchronise);
  Cloud.SyncCloudFolderDn(User);
  const ITask firstEnd = Cloud.TaskEndCloud;
  ASSERT_TRUE(Cloud.CloudBusy);
  Ask(Main, "Maps", "map", TCloudFileMode::Mirror);
  Cloud.SyncCloudFolderDn(Main);
  EXPECT_EQ(MainEdit.Text(), "Cloud busy - try later");
  EXPECT_EQ(Cloud.TaskEndCloud, firstEnd);
  MainEdit.SetText("");
  Main.FileCloud = "Kiel.map";
  Cloud.SyncCloudDeleteFile(Main);
  EXPECT_EQ(MainEdit.Text(), "Cloud busy - try later");
  WaitForEnd();
  EXPECT_EQ(UserEdit.Text(), "Sync done");
  EXPECT_TRUE(Server.Exists("/Gybeline/Maps/Kiel.map"));
  EXPECT_EQ(LocalNames("Maps"), TNames{});
}

// The waits of an exchange and its watchdog run on a clock the tests move on; the calls to the
// service keep real time (a hung one is given up only by cancelling it).
class CTPackageCloudHung : public CTPackageCloud {
 protected:
  void SetUp() override {
    CTPackageCloud::SetUp();
    // Apart, so that moving the clock past one of them runs out that one alone.
    Cloud.cTIMEOUT = 1000;
    Cloud.cTIMEOUTWATCH = 30000;
    Cloud.cTIMEOUTEND = 60000;
    Cloud.TMSFMXCloudDropBox->Http.LowSpeedTimeS = 60;
    Server.SetHangMs(30000);
  }
  TVirtualClock Clock;
  TScopedClock ScopedClock{Clock};
};

TEST_F(CTPackageCloudHung, HungConnectGivesCloudTimeout) {
  Server.SetFault("/2/users/get_current_account", TCloudFault::Hang);
  Server.PutFile("/Gybeline/GRIBWind/a.grb", "a");
  Ask(User, "GRIBWind", "grb", TCloudFileMode::Synchronise);
  Cloud.SyncCloudFolderDn(User);
  WaitForCall("/2/users/get_current_account");
  RunOutConnectWait(Clock);
  EXPECT_EQ(UserEdit.Text(), "Cloud timeout");
  EXPECT_TRUE(User.Error);
  EXPECT_FALSE(Cloud.CloudBusy);
  EXPECT_EQ(LocalNames("GRIBWind"), TNames{});
  // The connect task was given up with the exchange, not left to write later.
  EXPECT_TRUE(Cloud.TasksDropbox[0]->HasEnded());
}

// A listing that hangs: the watchdog ends the exchange in both request blocks and cancels its
// tasks; the next exchange runs on lists of its own once they have ended.
TEST_F(CTPackageCloudHung, HungListingIsEndedByTheWatchdog) {
  Server.SetFault("/2/files/list_folder", TCloudFault::Hang);
  Server.PutFile("/Gybeline/GRIBWind/a.grb", "a");
  Data.InterfaceMeasured.SyncBusy = true;
  Ask(User, "GRIBWind", "grb", TCloudFileMode::Synchronise);
  Cloud.SyncCloudFolderDn(User);
  const ITask hungWork = Cloud.TasksDropbox[1];
  WaitForCall("/2/files/list_folder");
  Clock.Advance(Cloud.cTIMEOUTWATCH - 1);
  TDispatcher::ProcessMessages();
  EXPECT_TRUE(Cloud.CloudBusy);
  Clock.Advance(1);
  TDispatcher::ProcessMessages();
  ASSERT_FALSE(Cloud.CloudBusy);
  EXPECT_EQ(UserEdit.Text(), "Timeout - Sync failed");
  EXPECT_EQ(MainEdit.Text(), "Timeout - Sync failed");
  EXPECT_FALSE(Data.InterfaceMeasured.SyncBusy);

  Cloud.SyncCloudFolderDn(User);
  WaitForEnd();
  EXPECT_TRUE(hungWork->HasEnded());
  EXPECT_EQ(UserEdit.Text(), "Sync done");
  EXPECT_EQ(LocalNames("GRIBWind"), TNames{"a.grb"});
  EXPECT_EQ(UserList.Items(), TNames{"a.grb"});
}

TEST_F(CTPackageCloud, StoppedServerMeansNoInternet) {
  TText startText;
  TLayout startLayout;
  Data.UIMobile = {&startText, &startLayout};
  PutLocal("Maps", "Kiel.map", "kept");
  Server.Stop();
  Ask(Main, "Maps", "map", TCloudFileMode::Mirror);
  Cloud.SyncCloudFolderDn(Main);
  WaitForEnd();
  EXPECT_EQ(MainEdit.Text(), "No internet");
  EXPECT_TRUE(Main.Error);
  EXPECT_FALSE(Cloud.CloudBusy);
  EXPECT_EQ(startText.Text(), "Error: Internet not found");
  EXPECT_EQ(startText.Color(), TAlphaColors::Red);
  EXPECT_EQ(LocalNames("Maps"), TNames{"Kiel.map"});
}

// An answer too long for what it carries ends the exchange as a failed call does: a listing's
// "not found" too long to read makes no folder, an account answer too long to read is no valid
// token, and nothing here is deleted.
TEST_F(CTPackageCloud, AnswerAboveItsBoundEndsTheExchangeAsFailed) {
  struct TCase {
    const char* Route;
    const char* Message;
  };
  const TCase cases[] = {{"/2/files/list_folder", "No internet"},
                         {"/2/users/get_current_account", "Cloud account invalid"}};
  PutLocal("Tides", "Bay_2026.tid", "kept");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Route);
    Server.SetFault(c.Route, TCloudFault::OversizedBody);
    Ask(Main, "Tides", "tid", TCloudFileMode::Mirror);
    Cloud.SyncCloudFolderDn(Main);
    WaitForEnd();
    EXPECT_EQ(MainEdit.Text(), c.Message);
    EXPECT_TRUE(Main.Error);
    EXPECT_FALSE(Server.Exists("/Gybeline/Tides"));
    EXPECT_EQ(LocalNames("Tides"), TNames{"Bay_2026.tid"});
  }
}

// Into an empty data root; the charts come whatever the switches say.
TEST_F(CTPackageCloud, StartUpDownloadFillsAnEmptyDataRoot) {
  struct TCase {
    bool Tides;
    bool Polars;
  };
  for (const TCase& c : {TCase{true, true}, TCase{false, false}}) {
    SCOPED_TRACE(c.Tides);
    Server.PutFile("/Gybeline/Tides/Kiel.tid", "tide");
    Server.PutFile("/Gybeline/Maps/Kiel.map", "map");
    Server.PutFile("/Gybeline/Polars/Dinghy.pol", "polar");
    for (const char* folder : {"Tides", "Maps", "Polars"})
      ForceDirectories(Documents.Root() + folder);
    for (const char* folder : {"Tides", "Maps", "Polars"}) {
      for (const std::string& name : LocalNames(folder)) DeleteFile(LocalPath(folder, name));
    }
    TText startText;
    TLayout startLayout;
    startLayout.SetVisible(false);
    Data.UIMobile = {&startText, &startLayout};
    Cloud.StartUpApp(nullptr, c.Tides, c.Polars);
    ASSERT_TRUE(Cloud.TasksStartUp->Wait(testsupport::LoadScaledMs(60000)));
    EXPECT_TRUE(startLayout.Visible());
    EXPECT_FALSE(Cloud.CloudBusy);
    EXPECT_EQ(LocalNames("Maps"), TNames{"Kiel.map"});
    EXPECT_EQ(LocalNames("Tides"), c.Tides ? TNames{"Kiel.tid"} : TNames{});
    EXPECT_EQ(LocalNames("Polars"), c.Polars ? TNames{"Dinghy.pol"} : TNames{});
    EXPECT_EQ(startText.Text(), c.Polars ? "Loading polars ..." : "Loading maps ...");
    Data.UIMobile.clear();
  }
}

// Tide tables, then charts, in one exchange: a failed tide transfer leaves the connection in
// doubt, so the chart folder is not listed; the tide listing still held must neither judge which
// charts to delete nor bring anything into the chart folder.
TEST_F(CTPackageCloud, StartUpDownloadAfterAFailedTransferKeepsTheLocalCharts) {
  Server.PutFile("/Gybeline/Tides/Kiel.tid", "tide");
  Server.PutFile("/Gybeline/Maps/Kiel.map", "map");
  PutLocal("Maps", "b.map", "the user's own chart");
  Server.SetFault("/2/files/download", TCloudFault::ServerError);
  Cloud.StartUpApp(nullptr, true, false);
  ASSERT_TRUE(Cloud.TasksStartUp->Wait(testsupport::LoadScaledMs(60000)));
  EXPECT_FALSE(Cloud.CloudBusy);
  EXPECT_FALSE(Cloud.CloudWeb);
  EXPECT_EQ(LocalNames("Maps"), TNames{"b.map"});
  EXPECT_EQ(LocalNames("Tides"), TNames{});
}

// A server that answers nothing holds the start up only for the bounded waits.
TEST_F(CTPackageCloudHung, StartUpDownloadGivesUpOnAHungServer) {
  Cloud.cTIMEOUTEND = 20000;
  Server.SetFault("/2/files/list_folder", TCloudFault::Hang, 3);
  Server.PutFile("/Gybeline/Maps/Kiel.map", "map");
  Cloud.StartUpApp(nullptr, true, true);
  WaitForCall("/2/files/list_folder");
  Clock.Advance(Cloud.cTIMEOUTEND);
  ASSERT_TRUE(Cloud.TasksStartUp->Wait(testsupport::LoadScaledMs(60000)));
  EXPECT_FALSE(Cloud.CloudBusy);
  EXPECT_TRUE(Cloud.CloudTimeout);
  EXPECT_EQ(LocalNames("Maps"), TNames{});
}

TEST_F(CTPackageCloud, LogFollowsTheShownChart) {
  Data.InterfaceMap.MapFileName = "Kiel.map";
  Cloud.WriteLogCloud("Sync courses");
  Data.InterfaceMap.MapFileName = "Warn.map";
  Cloud.WriteLogCloud("Sync tracks");
  TStringList list;
  Cloud.ReadLogCloud(list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_NE(list[0].find("Sync tracks"), std::string::npos);
  EXPECT_TRUE(FileExists(Documents.Root() + "Log/KielCloud.log"));
}

}  // namespace
