/*
 * Runs the master polar download against a local test server and checks the request, the renamed
 * file and the reload that follows. The click starts the transfer, and the tests pump until
 * SaveSettingsMap is recorded, the last reload step they look for. That step must come whether the
 * download succeeds or the server is gone.
 */
#include "dialogs/CFormMasterPolars.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/dialogs/CTDialogCloud.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/CloudTestServer.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormMasterPolarsSync : public testing::Test {
 protected:
  void SetUp() override {
    ConnectRigToTestServer(Rig, Server, "cloudmain.ini");
    Rig.Data.InterfaceSystem.AccountID = kUserKey;
    Rig.Connect(Form);
  }

  std::string Local(const std::string& name) const {
    return Rig.Documents.Root() + "Polars/" + name;
  }

  // Declared first, so the server outlives the rig and the form that use it.
  testsupport::TCloudTestServer Server;
  TDialogRig Rig;
  TForm_MasterPolars Form;
};

TEST_F(CFormMasterPolarsSync, TheMasterPolarsComeDownRenamedAndEveryPolarIsReloaded) {
  Server.PutFile("/Gybeline/Polars/Boat.pol", "table");
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Rig.Steps.Trace.Names(), TTexts{"GestureOff"});
    EXPECT_TRUE(Form.ListBox_List->Items().empty());
    Rig.Steps.Trace.Clear();
    Form.Button_Sync->Click();
    ASSERT_TRUE(Form.PostProcessingTask());
    ASSERT_TRUE(
        shelltest::TShellRig::PumpUntil([&] { return Rig.Steps.Trace.Has("SaveSettingsMap"); }));
  });
  const TInterfaceCloud& request = Rig.Data.InterfaceCloudMain;
  EXPECT_EQ(request.FolderCloud, "Polars");
  EXPECT_EQ(request.FileExt, "pol");
  EXPECT_EQ(request.FileMode, TCloudFileMode::CloudToLocal);
  // The local copy carries the account key set in SetUp and the extension ORC, and no file is left
  // under the server's name.
  EXPECT_TRUE(std::filesystem::exists(Local("Boat" + std::string(kUserKey) + ".ORC")));
  EXPECT_FALSE(std::filesystem::exists(Local("Boat.pol")));
  const TTexts trace = Rig.Steps.Trace.Names();
  const TTexts job = {"GestureOff",          "ResetRouting",  "LoadListOfPolarsORC",
                      "LoadListOfPolarsHIR", "LoadAllPolars", "SaveSettingsMap"};
  // Guards the slice below, which would run past the end of a shorter trace. Only the beginning is
  // compared, so later steps may follow.
  ASSERT_GE(trace.size(), job.size());
  EXPECT_EQ(TTexts(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(job.size())), job);
}

TEST_F(CFormMasterPolarsSync, AFailedDownloadStillEndsInTheReload) {
  Server.Stop();
  TDialogRig::ShowAndDo(Form, [&] {
    Form.Button_Sync->Click();
    ASSERT_TRUE(
        shelltest::TShellRig::PumpUntil([&] { return Rig.Steps.Trace.Has("SaveSettingsMap"); }));
  });
  EXPECT_TRUE(Rig.Data.InterfaceCloudMain.Error.load());
}

}  // namespace
