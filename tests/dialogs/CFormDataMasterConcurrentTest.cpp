/*
 * Runs the cloud sync of the data set dialog against a local test server, from the button to the
 * redrawn list. One set lies in the local folder and another on the server, so a good sync has to
 * move files both ways. SyncAndWait presses the button and waits for the post-processing task,
 * which must end whether or not the sync succeeded.
 */
#include "dialogs/CFormDataMaster.h"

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

/// A data kind whose cloud post-processing records itself (on the task it runs on).
class TSyncedDataForm : public TForm_DataMaster {
 public:
  TSyncedDataForm(shelltest::TStepTrace& trace, std::string region)
      : trace_(trace), region_(std::move(region)) {
    // Shows the form first, then sets header, region and list. The handler keeps this, so a copy
    // of the form would still act on the first one.
    OnShow = [this](TObject* s) {
      FormShow(s);
      MasterSetHeader("fakes");
      MasterSetRegion(region_);
      MasterSetList("Fakes", "fak");
    };
  }

 protected:
  // The empty steps leave nothing in the trace, so only the post-processing shows there.
  void CustomSetKey(const std::string&, const std::string&, const std::string&) override {}
  void CustomLoad() override {}
  void CustomSave() override {}
  void CustomDelete() override {}
  void CustomApply() override {}
  void CustomReset() override {}
  void CustomPostProcessingCloud() override { trace_.Add("CustomPostProcessingCloud"); }

 private:
  shelltest::TStepTrace& trace_;
  std::string region_;
};

class CFormDataMasterSync : public testing::Test {
 protected:
  // A file name is region, set name, eleven digits of owner key and extension.
  void SetUp() override {
    ConnectRigToTestServer(Rig, Server, "clouduser.ini");
    std::filesystem::create_directories(Rig.Documents.Root() + "Fakes");
    std::ofstream(Rig.Documents.Root() + "Fakes/KIELALPHA10000000001.fak") << "mine";
    Server.PutFile("/Gybeline/Fakes/KIELCHARLIE20000000002.fak", "theirs");
  }

  /// Synchronises from the shown dialog and waits for its post-processing to end.
  void SyncAndWait(TForm_DataMaster& form) {
    TDialogRig::ShowAndDo(form, [&] {
      Rig.Steps.Trace.Clear();
      form.Button_Sync->Click();
      // The task has to exist as soon as the click returns; otherwise the assertion leaves the
      // action.
      const ITask post = form.PostProcessingTask();
      ASSERT_TRUE(post);
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil([&] { return post->HasEnded(); }));
    });
  }

  // Declared first, so the server outlives the rig that is connected to it.
  testsupport::TCloudTestServer Server;
  TDialogRig Rig;
};

TEST_F(CFormDataMasterSync, ASyncBringsTheTeamsSetsAndThenRelistsAndRedraws) {
  TSyncedDataForm form(Rig.Steps.Trace, "KIEL");
  Rig.Connect(form);
  SyncAndWait(form);
  const TInterfaceCloud& request = Rig.Data.InterfaceCloudUser;
  EXPECT_EQ(request.OwnerMethod, 1);
  EXPECT_EQ(request.FileOwner, kUserKey);
  EXPECT_EQ(request.FolderCloud, "Fakes");
  EXPECT_EQ(request.FileExt, "fak");
  EXPECT_EQ(request.FileRegion, "KIEL");
  EXPECT_EQ(form.ListBox_List->Items(), (TTexts{"ALPHA", "CHARLIE"}));
  // The local set has gone up, while CHARLIE in the list has come down.
  EXPECT_TRUE(Server.Exists("/Gybeline/Fakes/KIELALPHA10000000001.fak"));
  const TTexts trace = Rig.Steps.Trace.Names();
  // Without two entries, end() - 2 would lie before the start.
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ((TTexts{trace.end() - 2, trace.end()}),
            (TTexts{"CustomPostProcessingCloud", "SyncAllOnDisplay"}));
}

TEST_F(CFormDataMasterSync, TheWaitEndsAfterAFailedSyncToo) {
  // Without a region the name is not split, so the list shows KIELALPHA in full, and the request
  // carries method 2 instead of 1.
  TSyncedDataForm form(Rig.Steps.Trace, TForm_DataMaster::kNoRegion);
  Rig.Connect(form);
  Server.Stop();
  SyncAndWait(form);
  EXPECT_EQ(Rig.Data.InterfaceCloudUser.OwnerMethod, 2);
  EXPECT_TRUE(Rig.Data.InterfaceCloudUser.Error.load());
  EXPECT_TRUE(Rig.Steps.Trace.Has("CustomPostProcessingCloud"));
  EXPECT_EQ(form.ListBox_List->Items(), TTexts{"KIELALPHA"});
}

}  // namespace
