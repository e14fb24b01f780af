#pragma once
// The cloud facade in a data root of its own, wired to the local cloud server, with both
// accounts' token files in place and time-outs short enough for tests, yet long enough for what a
// busy machine takes to do one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CTPackageCloud.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/cloud/CTCloudTestFolders.h"
#include "tests/platform/cloud/CloudTestSetup.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/TestLoad.h"
#include "tests/support/TestSupport.h"

namespace cloudtest {

class TPackageCloudTest : public testing::Test, public TCloudTestFolders {
 protected:
  void SetUp() override {
    Tools.FormTools->UnlockUI();
    Cloud.cTIMEOUT = LoadScaled(5000);
    Cloud.cTIMEOUTEND = LoadScaled(20000);
    Cloud.cTIMEOUTWATCH = LoadScaled(5000);
    TCloudDropBox& dropBox = *Cloud.TMSFMXCloudDropBox;
    ConnectToTestServer(dropBox, Server);
    dropBox.Http.MaxRetries = 0;
    GrantTokens(dropBox, Server, Documents.Root() + "cloudmain.ini");
    GrantTokens(dropBox, Server, Documents.Root() + "clouduser.ini");
    dropBox.Logout();
    User.EditSync = &UserEdit;
    User.ListBox = &UserList;
    Main.EditSync = &MainEdit;
  }

  /// Waits for the end task of the last exchange, running the tasks' hand-overs meanwhile.
  void WaitForEnd() {
    const ITask end = Cloud.TaskEndCloud;
    ASSERT_TRUE(end);
    ASSERT_TRUE(end->Wait(testsupport::LoadScaledMs(60000)));
  }
  /// Runs the UI thread's hand-overs until the server has received a call of route (one that
  /// hangs there, say), however slowly the tasks get there.
  void WaitForCall(const std::string& route) {
    while (Server.CountRequests(route) == 0) {
      if (!TDispatcher::ProcessMessages())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  /// Runs out the work task's wait for a connect that hangs, moving clock by the connect
  /// time-out, and waits for the end of the exchange. The work task takes the clock's time for its
  /// deadline when it starts waiting, a moment the test cannot see: a move made before that is
  /// lost, so while the wait has not run out the clock moves on again, short of the watchdog's
  /// time-out (and no further once it has: the message shown then has a timer of its own).
  void RunOutConnectWait(TVirtualClock& clock) {
    using namespace std::chrono;
    constexpr auto kMoveAgainAfter = milliseconds(200);  // real time for the tasks to answer a move
    const ITask end = Cloud.TaskEndCloud;
    ASSERT_TRUE(end);
    int64_t moved = 0;
    steady_clock::time_point lastMove;
    const auto move = [&] {
      clock.Advance(Cloud.cTIMEOUT);
      moved += Cloud.cTIMEOUT;
      lastMove = steady_clock::now();
    };
    move();
    while (!end->HasEnded()) {
      if (!TDispatcher::ProcessMessages()) std::this_thread::sleep_for(milliseconds(1));
      if (!Cloud.CloudTimeout && steady_clock::now() - lastMove > kMoveAgainAfter &&
          moved + Cloud.cTIMEOUT < Cloud.cTIMEOUTWATCH)
        move();
    }
  }
  static uint32_t LoadScaled(int64_t ms) {
    return static_cast<uint32_t>(testsupport::LoadScaledMs(ms));
  }
  /// Points request at a folder of both sides with an extension and a mode.
  static void Ask(TInterfaceCloud& request, const std::string& folder, const std::string& ext,
                  TCloudFileMode fileMode) {
    request.FolderCloud = folder;
    request.FolderLocal = folder;
    request.FileExt = ext;
    request.FileMode = fileMode;
  }
  /// Points request at the course files of region Kiel that owner 12345678901 owns, synchronised.
  static void AskOwnCourses(TInterfaceCloud& request) {
    Ask(request, "Courses", "car", TCloudFileMode::Synchronise);
    request.FileRegion = "Kiel";
    request.FileOwner = "12345678901";
    request.OwnerMethod = 1;
  }
  std::string CloudFile(const std::string& path) const {
    return Server.GetFile(path).value_or("<none>");
  }

  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TEdit UserEdit;
  TEdit MainEdit;
  TListBox UserList;
  TPackageCloud Cloud{Tools, nullptr, Data, nullptr};
  TInterfaceCloud& User = Data.InterfaceCloudUser;
  TInterfaceCloud& Main = Data.InterfaceCloudMain;
};

}  // namespace cloudtest
