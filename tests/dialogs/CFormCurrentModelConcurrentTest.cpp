/*
 * Drives the dialog that previews and applies a tidal model file, and checks what each action
 * leaves in the routing data at index 0, in the message box and in the preview grid. The fixture
 * writes the files, then connects the form to the rig. Each test acts through Act, which shows the
 * dialog, lets background jobs end, runs the steps and waits again, so checks made after it see
 * finished work. A test that needs the grid while the dialog is open waits for the jobs itself and
 * copies the cells inside the action.
 */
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
#include "tests/dialogs/CTDialogSample.h"
#include "tests/sources/CTCurrentFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestLoad.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormCurrentModelApply : public testing::Test {
 protected:
  // Secret.mdl lies one level above Models, so "../Secret.mdl" names a file that really exists and
  // its refusal cannot come from a missing file. IndexCurrent starts at 2, a current other than
  // the model's 1, so that an unwanted apply would show.
  void SetUp() override {
    std::filesystem::create_directories(Rig.Documents.Root() + "Models");
    std::ofstream(Rig.Documents.Root() + "Models/Broken.mdl") << "not a model";
    std::ofstream(Rig.Documents.Root() + "Secret.mdl") << "outside the folder";
    Rig.Data.InterfaceMap.MapFileName = "Havnholm.map";
    Rig.Data.InterfaceRouting.IndexCurrent[0] = 2;
    Rig.Connect(Form);
  }
  // A failed ASSERT_TRUE leaves only this function, so the caller goes on after a timeout and
  // later checks may fail as well.
  static void WaitForJobs() {
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [] { return TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(0)); }));
  }
  // The first wait ends what the opening started, so the action begins from a settled state. The
  // second ends what the action started. Results read inside the action need their own WaitForJobs
  // before them.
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

  // Members are destroyed in reverse order, so the form goes before the rig it was connected to.
  TDialogRig Rig;
  TForm_CurrentModel Form;
};

// A tidal atlas over the sample chart, named for it: a grid of 5 x 5 points 10' apart east and
// 5' north, one field an hour.
std::string HavnholmModelBytes() {
  currentfixtures::TModelFile model;
  model.P1 = {600.0f, 3300.0f};
  model.P2 = {640.0f, 3320.0f};
  model.Anchor = model.P1;
  // Five points span four steps: 4 x 10' leads from 600 to 640 and 4 x 5' from 3300 to 3320, which
  // are the corners P1 and P2.
  model.Spacing = {10.0f, 5.0f};
  model.CountX = 5;
  model.CountY = 5;
  currentfixtures::TModelSubArea area;
  // Points and Cells grow together, so entry i * 5 + j of both is the same grid point: i = 1, j =
  // 2 is entry 7, at (610, 3310).
  for (int32_t i = 0; i < 5; ++i) {
    for (int32_t j = 0; j < 5; ++j) {
      area.Points.push_back(
          {600.0f + 10.0f * static_cast<float>(i), 3300.0f + 5.0f * static_cast<float>(j)});
      area.Cells.push_back({i, j});
    }
  }
  // 13 fields of 25 points give 325 values, field after field, so field f starts at f * 25. The
  // value depends on the field alone.
  for (int32_t f = 0; f < 13; ++f) {
    for (int32_t p = 0; p < 25; ++p) area.Values.push_back(currentfixtures::Packed(f * 10, 100));
  }
  area.Outline = {model.P1, {600.0f, 3320.0f}, model.P2, {640.0f, 3300.0f}};
  model.Areas.push_back(area);
  return currentfixtures::ModelBytes(model);
}

struct TModelRefusalCase {
  const char* Name;
  const char* Message;
};
// A missing file and an existing one outside the folder get the same message. Skerry.mdl is
// written with the same bytes as Havnholm.mdl, so only its name can make its region invalid.
constexpr TModelRefusalCase kModelRefusalCases[] = {
    {"Missing.mdl", "Invalid model filename"},
    {"../Secret.mdl", "Invalid model filename"},
    {"Broken.mdl", "Model loading error"},
    {"Skerry.mdl", "Invalid region"}};  // a whole atlas, of another chart

// A refused model file changes nothing: a boat on another current keeps it, and a boat with a
// model current keeps that current, its file and its routes. The "Model data" row says what is
// applied, by its file; the refused file stays in the file box beside it.
TEST_F(CFormCurrentModelApply, ARefusedFileLeavesTheCurrentAppliedBeforeWithItsMessage) {
  LoadSampleChart(Rig);
  ASSERT_TRUE(Rig.Data.InterfaceMap.MapLoaded);
  // Set after the chart load, because a chart load resets the currents and the value from SetUp
  // cannot be relied on here.
  Routing().IndexCurrent[0] = 2;  // a GRIB current
  const std::string models = Rig.Documents.Root() + "Models/";
  testsupport::WriteAll(models + "Havnholm.mdl", HavnholmModelBytes());
  testsupport::WriteAll(models + "Skerry.mdl", HavnholmModelBytes());
  std::vector<std::string> preview;
  // Must run while the dialog shows the finished result, hence the WaitForJobs before it in the
  // actions below. It clears first, so every call replaces the rows of the last one.
  const auto look = [&] {
    preview.clear();
    for (int32_t row = 0; row < 6; ++row) preview.push_back(Form.TMSFMXGrid_PreView->Cells(1, row));
  };

  ApplyFile("Broken.mdl");
  EXPECT_EQ(Form.Edit_Message->Text(), "Model loading error");
  EXPECT_EQ(Routing().IndexCurrent[0], 2);  // the GRIB current it had
  EXPECT_EQ(Routing().ModelCurrentFileName[0], "not available");
  EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(1, 5), "Not applied");

  Act([&] {
    Form.Edit_Load->SetText("Havnholm.mdl");
    Form.Button_Apply->Click();
    WaitForJobs();
    look();
  });
  EXPECT_EQ(Form.Edit_Message->Text(), "");
  EXPECT_EQ(Routing().IndexCurrent[0], 1);
  ASSERT_TRUE(Routing().ModelCurrentCube[0]->GetIsApplied());
  // 5 x 1852 m = 9260 m. The 10' between columns would be some 10.6 km at 55 degrees north, so the
  // row gives the finer of the two spacings.
  EXPECT_EQ(preview[3], "9260 m");  // 5' of latitude
  EXPECT_EQ(preview[4], "60 min");
  EXPECT_EQ(preview[5], "Applied: Havnholm.mdl");
  // A copy, since each later look overwrites preview.
  const std::vector<std::string> applied = preview;
  for (const TModelRefusalCase& c : kModelRefusalCases) {
    SCOPED_TRACE(c.Name);
    // Forgets the steps of the apply before, so that a ResetRouting found below could only come
    // from this refusal.
    Rig.Steps.Trace.Clear();
    Act([&] {
      Form.Edit_Load->SetText(c.Name);
      Form.Button_Apply->Click();
      WaitForJobs();
      look();
    });
    EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
    EXPECT_EQ(Routing().IndexCurrent[0], 1);
    EXPECT_EQ(Routing().ModelCurrentFileName[0], "Havnholm.mdl");
    EXPECT_TRUE(Routing().ModelCurrentDataCube[0]->GetIsLoaded());
    EXPECT_TRUE(Routing().ModelCurrentCube[0]->GetIsApplied());
    EXPECT_EQ(preview, applied);  // the applied model's rows, not the refused file's
    EXPECT_EQ(Form.Edit_Load->Text(), c.Name);
    EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));  // the routes stay
    EXPECT_TRUE(Form.Button_Apply->Enabled());
  }
  Act([&] { look(); });  // opened again, the dialog names the same file
  EXPECT_EQ(preview, applied);
}

// "Preview model file" shows the file's header in the preview's column of values, under the
// row labels, and applies nothing.
TEST_F(CFormCurrentModelApply, PreviewShowsTheFileWithoutApplyingIt) {
  testsupport::WriteAll(Rig.Documents.Root() + "Models/Havnholm.mdl", HavnholmModelBytes());
  std::vector<std::string> labels;
  std::vector<std::string> values;
  Act([&] {
    Form.Edit_Load->SetText("Havnholm.mdl");
    Form.Button_Preview->Click();
    WaitForJobs();
    for (int32_t row = 0; row < 6; ++row) {
      labels.push_back(Form.TMSFMXGrid_PreView->Cells(0, row));
      values.push_back(Form.TMSFMXGrid_PreView->Cells(1, row));
    }
  });
  EXPECT_EQ(labels, (TTexts{"Region", "Region Lon", "Region Lat", "Resolution", "Time pattern",
                            "Model data"}));
  EXPECT_EQ(values[0], "Havnholm");
  EXPECT_EQ(values[3], "9260 m");  // 5' of latitude
  EXPECT_EQ(values[4], "60 min");
  EXPECT_EQ(values[5], "Preview");
  // Still the value from SetUp.
  EXPECT_EQ(Routing().IndexCurrent[0], 2);
  EXPECT_FALSE(Routing().ModelCurrentCube[0]->GetIsApplied());
}

// The list goes by the files in the folder and not by their content: Broken.mdl appears although
// it is no model. The time shift is stored as the number of a choice and not in minutes, as 8
// shows "+20 min".
TEST_F(CFormCurrentModelApply, OpeningListsTheModelsAndTheBoatsChoices) {
  Routing().ModelCurrentTimeShift[0] = 8;
  Act([] {});
  EXPECT_EQ(Form.ListBox_List->Items(), TTexts{"Broken.mdl"});
  EXPECT_EQ(Form.ComboBox_TimeShift->Text(), "+20 min");
  EXPECT_EQ(Form.ComboBox_SpeedChange->Text(), "0 %");
  EXPECT_EQ(Form.Edit_Load->Text(), "not available");
  EXPECT_EQ(Form.TMSFMXGrid_PreView->Cells(0, 4), "Time pattern");
}

// Both values start away from their defaults so that the reset can be seen. This fixture's Act
// does not clear the trace, so the missing ResetRouting holds for the opening as well.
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
  // The picture is taken inside the action, while the dialog is shown. The test checks only that
  // the file exists, not its pixels.
  Act([&] { picture = Rig.SaveDialogPicture(Form, "CurrentModel.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
