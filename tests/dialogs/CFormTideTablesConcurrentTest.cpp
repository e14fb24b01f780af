#include "dialogs/CFormTideTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"
#include "tests/dialogs/CTDialogCloud.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/TestLoad.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormTideTables : public testing::Test {
 protected:
  void SetUp() override {
    const std::string tides = Rig.Documents.Root() + "Tides/";
    std::filesystem::create_directories(tides);
    for (const char* table : {"KIEL_2024.tid", "KIEL_2025.tid"}) std::ofstream(tides + table);
    std::ofstream(tides + "notes.txt");
    ConnectRigToTestServer(Rig, Server, "cloudmain.ini");
    Rig.Connect(Form);
  }
  /// Presses Synchronize, waits for the end of the exchange and what follows it, then until
  /// the trace has step (none: nothing more).
  void Sync(const char* step) {
    TDialogRig::ShowAndDo(Form, [&] {
      Rig.Steps.Trace.Clear();
      Form.Button_Sync->Click();
      ASSERT_TRUE(Form.PostProcessingTask());
      Form.PostProcessingTask()->Wait();
      TDispatcher::ProcessMessages();
      if (step == nullptr) {
        // A job started by the exchange's end runs to its end before the trace is read.
        ASSERT_TRUE(TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(20000)));
        return;
      }
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil([&] { return Rig.Steps.Trace.Has(step); }));
    });
  }

  testsupport::TCloudTestServer Server;
  TDialogRig Rig;
  TForm_TideTables Form;
};

TEST_F(CFormTideTables, OpeningListsTheTideTables) {
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.ListBox_List->Items(), (TTexts{"KIEL_2024.tid", "KIEL_2025.tid"}));
    EXPECT_EQ(Form.Edit_Sync->Text(), "");
    const char* out = std::getenv("GYB_DIALOG_PICTURES");
    const std::string folder = out != nullptr ? out : Rig.Documents.Home.Path().string();
    Form.Realign();
    SaveFormPicture(Form, folder + "/TideTables.png");
  });
  EXPECT_EQ(Form.Caption(), "Tide tables");
  EXPECT_EQ(Rig.Steps.Trace.Names(), TTexts{"GestureOff"});
}

// The reload follows the end of the exchange.
TEST_F(CFormTideTables, SyncEndsInTheReloadOfTheTides) {
  Server.PutFile("/Gybeline/Tides/KIEL_2026.tid", "table");
  Sync("RunAndDrawGraphAllJumbos");
  const TInterfaceCloud& request = Rig.Data.InterfaceCloudMain;
  EXPECT_FALSE(request.Error.load());
  EXPECT_EQ(request.FolderCloud, "Tides");
  EXPECT_EQ(request.FileExt, "tid");
  EXPECT_EQ(request.FileMode, TCloudFileMode::Mirror);
  TTexts trace = Rig.Steps.Trace.Names();
  ASSERT_GE(trace.size(), shelltest::kJobEnd.size());
  trace.resize(trace.size() - shelltest::kJobEnd.size());
  EXPECT_EQ(trace, (TTexts{"GestureOff", "ResetRouting", "LoadTidesFromFile", "LoadAllTides",
                           "RecalcTimeToHW", "LoadAllDataCoachBoats", "SetFilterCurrent"}));
}

// An exchange that could not connect changed no tide file: the tides are not read again and
// the routes stay.
TEST_F(CFormTideTables, AFailedSyncLeavesTheTidesAndTheRoutes) {
  Server.Stop();
  Sync(nullptr);
  EXPECT_TRUE(Rig.Data.InterfaceCloudMain.Error.load());
  EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));
  EXPECT_FALSE(Rig.Steps.Trace.Has("LoadTidesFromFile"));
}

}  // namespace
