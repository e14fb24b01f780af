// The coach-boat current dialog and the track current dialog: the shown boat's current source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/CFormCurrentTracks.h"
#include "dialogs/CFormSimulatorCurrent.h"
#include "measurements/CTPackageCoachBoat.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/TestLoad.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

// Holds both dialogs on one rig, because they write the same value: the current source of the
// shown boat. Each test sets up its data before ShowAndDo and reads the result once the dialog has
// closed.
class CFormCurrentFieldSources : public testing::Test {
 protected:
  void SetUp() override {
    // This index picks the boat's entry in the lists the tests read, such as IndexCurrent[2] and
    // Items(2) of the current fields.
    Rig.Data.IndexBoat = 2;
    TPackageCoachBoat::LoadListCoachBoat(Rig.Data.InterfaceCoachBoat.ListCoachBoat, {}, {});
    // Centred on the measurements: the test chart has no course to centre on.
    Rig.Data.InterfaceCoachBoat.ListCurrentField.Items(2).CenterArea = 1;
    Rig.Connect(Simulator);
    Rig.Connect(Tracks);
  }
  // Keeps the message loop turning while it asks, with a base wait of 0 ms, whether the threads
  // have ended. One long blocking wait would hold up jobs that need the main thread. The ASSERT
  // leaves only this helper, so the calling test goes on after a failure.
  static void WaitForJobs() {
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [] { return TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(0)); }));
  }
  // Reads one column from top to bottom. Cells takes the column first, then the row.
  TTexts PreviewColumn(const TForm_CurrentField& form, int col) const {
    TTexts texts;
    for (int row = 0; row < form.TMSFMXGrid_PreView->RowCount(); ++row) {
      texts.push_back(form.TMSFMXGrid_PreView->Cells(col, row));
    }
    return texts;
  }
  // The tests meet 0 after a clear, 3 for the coach-boat field and 4 for the track currents.
  int32_t Source() const { return Rig.Data.InterfaceRouting.IndexCurrent[2]; }

  TDialogRig Rig;
  TForm_SimulatorCurrent Simulator;
  TForm_CurrentTracks Tracks;
};

TEST_F(CFormCurrentFieldSources, TheCoachBoatFieldShowsTheManagersSelection) {
  TInterfaceCoachBoat& coach = Rig.Data.InterfaceCoachBoat;
  coach.DisplayCurrentAll = false;
  coach.DisplayCurrentHWTime = true;
  coach.IndexCurrentHWTime = 2;
  // Seven empty entries are enough, as the preview shows only their count. The "+/- 45 min" comes
  // from index 2 above.
  coach.ListCurrentHWField.resize(7);
  TDialogRig::ShowAndDo(Simulator, [] {});
  EXPECT_EQ(PreviewColumn(Simulator, 0), (TTexts{"Date", "Time", "Time pattern", "Count of data",
                                                 "Interpolation", "Simulation data"}));
  EXPECT_EQ(PreviewColumn(Simulator, 1), (TTexts{"All days", "Time to highwater", "+/- 45 min", "7",
                                                 "Static field", "Not applied"}));
  EXPECT_EQ(Simulator.Caption().find("Measured currents field"), 0u);
}

TEST_F(CFormCurrentFieldSources, ApplyingTheCoachBoatFieldSelectsItEvenWithoutMeasurements) {
  TDialogRig::ShowAndDo(Simulator, [&] {
    Simulator.Button_Apply->Click();
    // Waits while the dialog is still open, so the job's end can enable the Apply button again,
    // which is checked below.
    WaitForJobs();
  });
  EXPECT_EQ(Source(), 3);
  EXPECT_TRUE(Rig.Steps.Trace.Has("GestureOff"));
  EXPECT_TRUE(Rig.Steps.Trace.Has("RunBowlineRouting"));
  EXPECT_TRUE(Simulator.Button_Apply->Enabled());
  TDialogRig::ShowAndDo(Simulator, [&] {
    Simulator.Button_Clear->Click();
    WaitForJobs();
  });
  EXPECT_EQ(Source(), 0);
  // Row 5 is the "Simulation data" row.
  EXPECT_EQ(Simulator.TMSFMXGrid_PreView->Cells(1, 5), "Not applied");
}

TEST_F(CFormCurrentFieldSources, AChoiceOfAreaIsStoredForTheShownBoat) {
  TDialogRig::ShowAndDo(Simulator, [&] {
    Simulator.ComboBox_Dimension->ChooseItem(3);
    Simulator.ComboBox_Grid->ChooseItem(5);
  });
  const TSimulatorField& field = Rig.Data.InterfaceCoachBoat.ListCurrentField.Items(2);
  EXPECT_EQ(field.DimensionArea, 3);
  EXPECT_EQ(field.GridArea, 5);
}

TEST_F(CFormCurrentFieldSources, TrackCurrentsApplyAndTheirClearChangesNothing) {
  // Source 1 belongs to neither dialog here. Clear in the track dialog must leave it in force,
  // while the grid choice is stored all the same.
  Rig.Data.InterfaceRouting.IndexCurrent[2] = 1;
  TDialogRig::ShowAndDo(Tracks, [&] {
    EXPECT_EQ(Tracks.ComboBox_Grid->Text(), "3 min");
    Tracks.ComboBox_Grid->ChooseItem(0);
    Tracks.Button_Clear->Click();
    WaitForJobs();
  });
  EXPECT_EQ(Source(), 1);
  EXPECT_EQ(Rig.Data.InterfaceRouting.TrackCurrentGrid[2], 0);
  TDialogRig::ShowAndDo(Tracks, [&] {
    Tracks.Button_Apply->Click();
    WaitForJobs();
  });
  EXPECT_EQ(Source(), 4);
}

TEST_F(CFormCurrentFieldSources, TheDialogsRenderToPictures) {
  // Pictures go to the folder named by the environment variable if it is set, otherwise to the
  // rig's own home folder.
  const char* out = std::getenv("GYB_DIALOG_PICTURES");
  const std::string folder = out != nullptr ? out : Rig.Documents.Home.Path().string();
  RegisterGridPainter();
  for (auto [form, name] :
       {std::pair<TForm_CurrentField*, const char*>{&Simulator, "SimulatorCurrent"},
        {&Tracks, "CurrentTracks"}}) {
    // Before C++20 a lambda cannot capture structured bindings directly, so form and name are
    // copied into captures of their own.
    TDialogRig::ShowAndDo(*form, [&, form = form, name = name] {
      form->Realign();
      SaveFormPicture(*form, folder + "/" + name + ".png");
    });
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name + ".png"));
  }
}

}  // namespace
