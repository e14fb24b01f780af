#include "dialogs/CFormCurrentModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/CTCube2D.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "tests/dialogs/CTDialogRig.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormCurrentModelApply : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Rig.Documents.Root() + "Models");
    std::ofstream(Rig.Documents.Root() + "Models/Broken.mdl") << "not a model";
    std::ofstream(Rig.Documents.Root() + "Secret.mdl") << "outside the folder";
    Rig.Data.InterfaceMap.MapFileName = "Havnholm.map";
    Rig.Data.InterfaceRouting.IndexCurrent[0] = 2;
    Rig.Connect(Form);
  }
  static void WaitForJobs() {
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil([] { return TThread::TerminateAndWaitAll(0); }));
  }
  void Act(const std::function<void()>& act) {
    TDialogRig::ShowAndDo(Form, [&] {
      WaitForJobs();
      act();
      WaitForJobs();
    });
  }
  void ApplyFile(const std::string& name) {
    Act([&] {
      Form.Edit_Load->SetText(name);
      Form.Button_Apply->Click();
    });
  }
  TInterfaceRouting& Routing() { return Rig.Data.InterfaceRouting; }

  TDialogRig Rig;
  TForm_CurrentModel Form;
};

struct TModelRefusalCase {
  const char* Name;
  const char* Message;
  const char* StoredName;
};
constexpr TModelRefusalCase kModelRefusalCases[] = {
    {"Missing.mdl", "Invalid model filename", "not available"},
    {"../Secret.mdl", "Invalid model filename", "not available"},
    {"Broken.mdl", "Model loading error", "Broken.mdl"}};

TEST_F(CFormCurrentModelApply, ARefusedFileLeavesTheBoatWithoutCurrent) {
  for (const TModelRefusalCase& c : kModelRefusalCases) {
    SCOPED_TRACE(c.Name);
    Routing().IndexCurrent[0] = 2;
    ApplyFile(c.Name);
    EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
    EXPECT_EQ(Routing().IndexCurrent[0], 0);
    EXPECT_EQ(Routing().ModelCurrentFileName[0], c.StoredName);
    EXPECT_FALSE(Routing().ModelCurrentCube[0]->GetIsApplied());
    EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 5), "Not applied");
    EXPECT_TRUE(Form.Button_Apply->Enabled());
  }
}

TEST_F(CFormCurrentModelApply, OpeningListsTheModelsAndTheBoatsChoices) {
  Routing().ModelCurrentTimeShift[0] = 8;
  Act([] {});
  EXPECT_EQ(Form.ListBox_List->Items(), TTexts{"Broken.mdl"});
  EXPECT_EQ(Form.ComboBox_TimeShift->Text(), "+20 min");
  EXPECT_EQ(Form.ComboBox_SpeedChange->Text(), "0 %");
  EXPECT_EQ(Form.Edit_Load->Text(), "not available");
  EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(0, 4), "Time pattern");
}

TEST_F(CFormCurrentModelApply, ClearingResetsTimeShiftAndSpeedChange) {
  Routing().ModelCurrentTimeShift[0] = 2;
  Routing().ModelCurrentSpeedChange[0] = 15;
  Act([&] { Form.Button_Clear->Click(); });
  EXPECT_EQ(Form.ComboBox_TimeShift->Text(), "0 min");
  EXPECT_EQ(Form.ComboBox_SpeedChange->Text(), "0 %");
  EXPECT_EQ(Form.Edit_Load->Text(), "not available");
  EXPECT_EQ(Routing().IndexCurrent[0], 0);
  EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));  // no routing reset, no rebuild
}

TEST_F(CFormCurrentModelApply, TheDialogRendersToAPicture) {
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "CurrentModel.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
