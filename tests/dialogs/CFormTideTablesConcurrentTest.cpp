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
#include "tests/dialogs/CTDialogRig.h"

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
    Rig.Connect(Form);
  }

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

// The reload follows the end of the exchange, also of one that could not connect.
TEST_F(CFormTideTables, SyncEndsInTheReloadOfTheTides) {
  TDialogRig::ShowAndDo(Form, [&] {
    Rig.Steps.Trace.Clear();
    Form.Button_Sync->Click();
    ASSERT_TRUE(Form.PostProcessingTask());
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
  });
  const TInterfaceCloud& request = Rig.Data.InterfaceCloudMain;
  EXPECT_EQ(request.FolderCloud, "Tides");
  EXPECT_EQ(request.FileExt, "tid");
  EXPECT_EQ(request.FileMode, 0);
  TTexts trace = Rig.Steps.Trace.Names();
  trace.resize(trace.size() - shelltest::kJobEnd.size());
  EXPECT_EQ(trace, (TTexts{"GestureOff", "ResetRouting", "LoadTidesFromFile", "LoadAllTides",
                           "RecalcTimeToHW", "LoadAllDataCoachBoats", "SetFilterCurrent"}));
}

}  // namespace
