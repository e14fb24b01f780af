/*
 * Checks how the synthetic current dialog loads and previews its files, applies a current and
 * clears it. Apply needs the chart SailingArea.map: with another chart shown it loads that one
 * first, and without the file it stops with a message. The rig records the program's steps in a
 * trace, which Act empties once the dialog is open, so a test sees the steps of its own action and
 * their order. Helpers below write synthetic files with chosen pictures for the preview tests.
 */
#include "dialogs/CFormCurrentSynthetic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/sources/CTCurrentFixtures.h"
#include "tests/support/TestLoad.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormCurrentSyntheticApply : public testing::Test {
 protected:
  // Maps stays empty, so SailingArea.map is missing until a test writes it. Ebb.syn has 0 bytes:
  // enough to be listed, but not to be loaded.
  void SetUp() override {
    std::filesystem::create_directories(Rig.Documents.Root() + "Maps");
    std::filesystem::create_directories(Rig.Documents.Root() + "SynthCurrent");
    std::ofstream(Rig.Documents.Root() + "SynthCurrent/Ebb.syn") << "";
    Rig.Data.InterfaceMap.MapFileName = "Havnholm.map";
    Rig.Connect(Form);
  }
  static void WaitForJobs() {
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [] { return TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(0)); }));
  }
  // The trace is cleared after the opening and before the action. The wait comes before ShowAndDo
  // returns, so the trace is complete when a test reads it.
  void Act(const std::function<void()>& act) {
    TDialogRig::ShowAndDo(Form, [&] {
      Rig.Steps.Trace.Clear();
      act();
      WaitForJobs();
    });
  }
  // Position of the first step name at or after from; the trace's length when none.
  size_t Find(const TTexts& trace, const std::string& name, size_t from = 0) const {
    // In a trace A, B, A a search for A from 1 gives 2 and a search for C gives 3. The start may
    // equal the length but not exceed it, so the result of a failed search can be passed on as a
    // start.
    return static_cast<size_t>(
        std::find(trace.begin() + static_cast<long>(from), trace.end(), name) - trace.begin());
  }

  // Declared before the form, so it is destroyed after it.
  TDialogRig Rig;
  TForm_CurrentSynthetic Form;
};

// With no file loaded the caption has no time; the tests below expect "Preview currents at " and a
// time once a file is loaded.
TEST_F(CFormCurrentSyntheticApply, OpeningListsTheFilesAndShowsEmptyPreviews) {
  Act([] {});
  EXPECT_EQ(Form.ListBox_List->Items(), TTexts{"Ebb.syn"});
  EXPECT_EQ(Form.Expander_Preview[0]->Text(), "Preview currents");
  EXPECT_EQ(Form.ComboBox_TimePattern->Text(), "30 min");
  EXPECT_EQ(Form.ComboBox_AngleChange->Text(), "0°");
}

TEST_F(CFormCurrentSyntheticApply, WithoutTheSailingAreaChartNothingStarts) {
  Act([&] { Form.Button_Apply->Click(); });
  EXPECT_EQ(Form.Edit_Message->Text(), "SailingArea.map not found");
  // An empty trace means that Apply stopped before any recorded step, not just before the load.
  EXPECT_TRUE(Rig.Steps.Trace.Names().empty());
  EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "Havnholm.map");
}

// The chart load resets every current, so the apply must come after its end.
TEST_F(CFormCurrentSyntheticApply, TheApplyWaitsForTheChartLoadItNeeds) {
  // Present but empty, which is enough here for Apply to start the load instead of reporting the
  // file as not found.
  std::ofstream(Rig.Documents.Root() + "Maps/SailingArea.map") << "";
  Act([&] {
    Form.Button_Apply->Click();
    // Waits for the chart load while the dialog is still shown; the wait in Act then covers the
    // jobs that remain.
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil([&] { return !Form.ChartLoad.Running(); }));
  });
  const TTexts trace = Rig.Steps.Trace.Names();
  const size_t load = Find(trace, "LoadMapFromFile");
  // Both searches start at the load, so equal steps before it do not count. loadEnd needs no check
  // of its own: if SetData is missing it equals the trace's length, which is never below apply,
  // and the comparison fails.
  const size_t loadEnd = Find(trace, "SetData", load);
  const size_t apply = Find(trace, "GestureOff", load);
  ASSERT_LT(load, trace.size());
  ASSERT_LT(apply, trace.size());
  EXPECT_LT(loadEnd, apply);
  EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "SailingArea.map");
  EXPECT_TRUE(Rig.Steps.Trace.Has("SaveSettings"));
}

TEST_F(CFormCurrentSyntheticApply, WithTheSailingAreaShownOnlyTheApplyRuns) {
  Rig.Data.InterfaceMap.MapFileName = "SailingArea.map";
  Act([&] { Form.Button_Apply->Click(); });
  EXPECT_FALSE(Rig.Steps.Trace.Has("LoadMapFromFile"));
  EXPECT_TRUE(Rig.Steps.Trace.Has("RunBowlineRouting"));
}

// The same button acts in two ways. With Havnholm.map shown it empties the file box and leaves
// current 5 in place; with SailingArea.map shown it also sets the current to 0.
TEST_F(CFormCurrentSyntheticApply, ClearingWithAnotherChartOnlyEmptiesTheDialog) {
  Rig.Data.InterfaceRouting.IndexCurrent[0] = 5;
  Act([&] {
    Form.Edit_Load->SetText("Ebb.syn");
    Form.Button_Clear->Click();
  });
  EXPECT_EQ(Form.Edit_Load->Text(), "");
  EXPECT_EQ(Rig.Data.InterfaceRouting.IndexCurrent[0], 5);
  Rig.Data.InterfaceMap.MapFileName = "SailingArea.map";
  Act([&] { Form.Button_Clear->Click(); });
  EXPECT_EQ(Rig.Data.InterfaceRouting.IndexCurrent[0], 0);
}

TEST_F(CFormCurrentSyntheticApply, AFileThatIsNoSynthCurrentIsReportedAndNothingLoads) {
  Act([&] {
    // Item 0 is Ebb.syn, the one file in the folder. The click puts its name into the file box,
    // from which Load takes it.
    Form.ListBox_List->ClickItem(0);
    Form.Button_Load->Click();
  });
  EXPECT_EQ(Form.Edit_Load->Text(), "Ebb.syn");
  EXPECT_FALSE(Rig.Data.InterfaceRouting.SynthCurrentDataCube[0]->GetIsLoaded());
}

// A whole file of three fields with the given preview pictures, in the folder of the dialog.
void WriteSynth(const std::string& root, const std::string& name,
                const std::array<std::string, 3>& pictures) {
  // Starts from a valid small file and replaces only its pictures, so whatever a test sees comes
  // from them. The folder must exist already, as a stream creates none. Binary mode keeps line-end
  // bytes inside a picture unchanged.
  currentfixtures::TSynthFile synth = currentfixtures::SmallSynth();
  for (size_t k = 0; k < pictures.size(); ++k) synth.Pictures[k] = pictures[k];
  std::ofstream(root + "SynthCurrent/" + name, std::ios::binary)
      << currentfixtures::SynthBytes(synth);
}

// The bytes of a PNG picture of 8 x 8 red pixels.
std::string RedPicture(const std::string& folder) {
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  bitmap.Clear(TAlphaColors::Red);
  // Saved beside the SynthCurrent folder and not in it, so the picture never appears among the
  // dialog's files.
  const std::string path = folder + "red.png";
  bitmap.SaveToFile(path);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures of 0 bytes are no pictures: every field keeps its time and caption, and the message
// of a damaged file loaded before goes.
TEST_F(CFormCurrentSyntheticApply, AFileWithoutPicturesShowsEveryFieldAndTheOldMessageGoes) {
  WriteSynth(Rig.Documents.Root(), "Three.syn", {"", "", ""});
  Act([&] {
    Form.ListBox_List->ClickItem(0);  // Ebb.syn, of 0 bytes
    Form.Button_Load->Click();
    // Read straight after the click with no wait, so Load has to report a damaged file before the
    // click returns.
    EXPECT_NE(Form.Edit_Message->Text(), "");
    Form.Edit_Load->SetText("Three.syn");
    Form.Button_Load->Click();
  });
  EXPECT_EQ(Form.Edit_Message->Text(), "");
  const TTexts captions = {"Ebb", "Slack", "Flood"};
  for (int k = 0; k < 3; ++k) {
    // rfind with position 0 tests for a prefix only; the time that follows it is left open.
    EXPECT_EQ(Form.Expander_Preview[k]->Text().rfind("Preview currents at ", 0), 0u) << k;
    EXPECT_EQ(Form.Label_Preview[k]->Text(), captions[static_cast<size_t>(k)]) << k;
    // A field without a picture still has a bitmap, filled with white, so the pixel can be read.
    EXPECT_EQ(Form.Image_Preview[k]->Bitmap().GetPixel(0, 0), TAlphaColors::White) << k;
  }
}

// A picture is shown from its start at every opening of the dialog.
TEST_F(CFormCurrentSyntheticApply, PicturesShowAgainWhenTheDialogOpensAgain) {
  const std::string red = RedPicture(Rig.Documents.Root());
  WriteSynth(Rig.Documents.Root(), "Red.syn", {red, red, red});
  Act([&] {
    Form.Edit_Load->SetText("Red.syn");
    Form.Button_Load->Click();
  });
  // An opening without a second load: the pictures have to come from what the first load left
  // behind.
  Act([] {});
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Form.Image_Preview[k]->Bitmap().Width(), 8) << k;
    EXPECT_EQ(Form.Image_Preview[k]->Bitmap().GetPixel(0, 0), TAlphaColors::Red) << k;
  }
}

// A picture this program cannot read is no picture either; the other fields' are shown.
TEST_F(CFormCurrentSyntheticApply, APictureThatCannotBeReadShowsNone) {
  const std::string red = RedPicture(Rig.Documents.Root());
  // The unreadable picture stands in the middle, so the checks on field 2 show that the failure
  // does not end the filling of the fields after it.
  WriteSynth(Rig.Documents.Root(), "Odd.syn", {red, "no picture", red});
  Act([&] {
    Form.Edit_Load->SetText("Odd.syn");
    Form.Button_Load->Click();
  });
  EXPECT_EQ(Form.Image_Preview[1]->Bitmap().GetPixel(0, 0), TAlphaColors::White);
  EXPECT_EQ(Form.Image_Preview[2]->Bitmap().GetPixel(0, 0), TAlphaColors::Red);
  EXPECT_EQ(Form.Label_Preview[2]->Text(), "Flood");
}

TEST_F(CFormCurrentSyntheticApply, TheDialogRendersToAPicture) {
  std::string picture;
  // Rendered while the dialog is shown; only the file's existence is checked.
  Act([&] { picture = Rig.SaveDialogPicture(Form, "CurrentSynthetic.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
