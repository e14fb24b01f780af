/*
 * Checks when the drogue measurement dialog reads its hot file, and what it lists and stores. Time
 * comes from a test clock moved by Pass, so ten-second intervals run without real waiting. A
 * reading shows as one LoadListMeasuredCurrent step in the trace. Tests therefore clear the trace
 * once the reading made on opening is done, and count from there.
 */
#include "dialogs/CFormCurrentMeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "tests/dialogs/CTTimedDialogTest.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormCurrentMeasurementRhythm : public TTimedDialogTest<TForm_CurrentMeasurement> {
 protected:
  // Builds two buoy folders, one of them empty, and selects Drogue with B.WCT. The form is
  // connected last, when files and settings are in place.
  void SetUp() override {
    namespace fs = std::filesystem;
    Buoys = Rig.Documents.Root() + "Buoys";
    fs::create_directories(Buoys + "/Drogue");
    fs::create_directories(Buoys + "/Spare");
    std::ofstream(Buoys + "/Drogue/A.WCT") << "";
    std::ofstream(Buoys + "/Drogue/B.WCT") << "";
    // A file of another type, which must not turn up in the list of hot files.
    std::ofstream(Buoys + "/Drogue/notes.txt") << "";
    TInterfaceMeasured& measured = Rig.Data.InterfaceMeasured;
    measured.SensorCurrent = 2;
    // Ends in a slash on purpose: opening the dialog stores the folder again in the form of the
    // list's entries, without it.
    measured.HotFolderDrogue = Buoys + "/Drogue/";
    measured.HotFileDrogue = "B.WCT";
    Rig.Connect(Form);
  }

  // Hot-file readings so far: each reading reloads the measured currents once.
  int Readings() const { return TDialogRig::StepCount(Rig.Steps.Trace, "LoadListMeasuredCurrent"); }

  std::string Buoys;
};

TEST_F(CFormCurrentMeasurementRhythm, OpeningListsTheBuoysFoldersAndFilesAndReadsTheHotFolder) {
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.Caption(), "Drogue measurements currents");
    EXPECT_EQ(Form.Expander_Setup->Text(), "Drogue setup");
    EXPECT_EQ(Form.ComboBox_HotFolder->Items(), (TTexts{Buoys + "/Drogue", Buoys + "/Spare"}));
    EXPECT_EQ(Form.ComboBox_HotFolder->Text(), Buoys + "/Drogue");
    EXPECT_EQ(Form.ComboBox_HotFile->Items(), (TTexts{"A.WCT", "B.WCT"}));
    EXPECT_EQ(Form.ComboBox_HotFile->Text(), "B.WCT");
    EXPECT_FALSE(Form.CheckBox_Activate->IsChecked());
    EXPECT_EQ(Form.TMSFMXGrid_Data->Cells(2, 0), "kts");
    Pass(0);
  });
  EXPECT_EQ(Rig.Steps.Trace.Names().front(), "GestureOff");
  // Opening reads once even though the realtime box is not ticked.
  EXPECT_EQ(Readings(), 1);
  EXPECT_EQ(Rig.Data.InterfaceMeasured.HotFolderDrogue, Buoys + "/Drogue");
}

TEST_F(CFormCurrentMeasurementRhythm, RealtimeReadsAfterOneSecondThenEveryTenSeconds) {
  std::vector<int32_t> clock;
  std::vector<int> readings;
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    // Drops the reading made on opening, so the counts below start at 0.
    Rig.Steps.Trace.Clear();
    Form.CheckBox_Activate->SetIsChecked(true);
    Pass(0);
    EXPECT_TRUE(Rig.Data.InterfaceMeasured.MeasuredCurrentSensor.load());
    // Entry n of both vectors is taken after second n + 1: readings[9] belongs to 10 s and
    // readings[10] to 11 s, where the second reading falls.
    for (int second = 1; second <= 22; ++second) {
      Pass(1000);
      clock.push_back(Form.ClockValue);
      readings.push_back(Readings());
    }
  });
  // Reads at 1 s, 11 s and 21 s.
  EXPECT_EQ(readings[0], 1);
  EXPECT_EQ(readings[9], 1);
  EXPECT_EQ(readings[10], 2);
  EXPECT_EQ(readings[19], 2);
  EXPECT_EQ(readings[20], 3);
  // The countdown stands at the seconds it shows next: 10 right after a read, then down by one.
  EXPECT_EQ(clock[0], 9);
  EXPECT_EQ(clock[1], 8);
  EXPECT_EQ(clock[8], 1);
  EXPECT_EQ(clock[10], 9);
  EXPECT_TRUE(Form.Timer_Sync.Enabled());  // closing the dialog leaves the reading on
}

// The first tick of the box reads after one second. Ticked again in the same showing, it starts a
// full interval: nothing after 9 s, one reading after 10 s.
TEST_F(CFormCurrentMeasurementRhythm, TickingAgainWithoutClosingWaitsTheFullTenSeconds) {
  std::vector<int> readings;
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    Form.CheckBox_Activate->SetIsChecked(true);
    Pass(1000);
    Form.CheckBox_Activate->SetIsChecked(false);
    Pass(0);
    EXPECT_FALSE(Form.Timer_Sync.Enabled());
    Rig.Steps.Trace.Clear();
    Form.CheckBox_Activate->SetIsChecked(true);
    Pass(9000);
    readings.push_back(Readings());
    Pass(1000);
    readings.push_back(Readings());
  });
  EXPECT_EQ(readings, (std::vector<int>{0, 1}));
}

// The switch is looked at when the timer fires, not when the box is ticked. The first tick then
// turns the timer off without reading.
TEST_F(CFormCurrentMeasurementRhythm, WithCurrentMeasurementsSwitchedOffTheFirstTickStopsTheTimer) {
  Rig.Data.InterfaceLight.CurrentsMeasurements = false;
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    Rig.Steps.Trace.Clear();
    Form.CheckBox_Activate->SetIsChecked(true);
    Pass(1000);
  });
  EXPECT_FALSE(Form.Timer_Sync.Enabled());
  EXPECT_EQ(Readings(), 0);
}

// A tick while the previous reading still runs starts no second one.
TEST_F(CFormCurrentMeasurementRhythm, ATickWhileAReadingRunsIsSkipped) {
  std::vector<int> readings;
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    Form.CheckBox_Activate->SetIsChecked(true);
    Pass(0);
    Rig.Steps.Trace.Clear();
    // The test holds this mutex, and the observer makes the reading wait for it. That keeps the
    // job running for as long as the test needs.
    std::mutex gate;
    std::unique_lock held(gate);
    Rig.Steps.Observe = [&](const std::string& name) {
      if (name == "LoadListMeasuredCurrent") std::lock_guard wait(gate);
    };
    // Clock and messages are moved by hand here, because the reading cannot end while the gate is
    // held and nothing may wait for it.
    Clock.Advance(1000);
    TDispatcher::ProcessMessages();
    ASSERT_TRUE(Form.Job.Running());
    Clock.Advance(10000);
    TDispatcher::ProcessMessages();
    // The gate has to open before the wait below, or the job would never finish.
    held.unlock();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil([&] { return !Form.Job.Running(); }));
    // The observer refers to the local gate, so it is removed before the gate goes out of scope.
    Rig.Steps.Observe = nullptr;
    readings.push_back(Readings());
    Pass(10000);
    readings.push_back(Readings());
  });
  // The skipped tick is not made up for. One reading stands after the job ends, and the second
  // comes ten seconds later.
  EXPECT_EQ(readings, (std::vector<int>{1, 2}));
}

TEST_F(CFormCurrentMeasurementRhythm, AnotherHotFileIsStoredAndRead) {
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    Rig.Steps.Trace.Clear();
    // Item 0 is A.WCT. The choice alone has to store the name, save the settings and read the new
    // file, with the realtime box left unticked.
    Form.ComboBox_HotFile->ChooseItem(0);
    Pass(0);
  });
  EXPECT_EQ(Rig.Data.InterfaceMeasured.HotFileDrogue, "A.WCT");
  EXPECT_TRUE(Rig.Steps.Trace.Has("SaveSettings"));
  EXPECT_EQ(Readings(), 1);
}

TEST_F(CFormCurrentMeasurementRhythm, TheDialogRendersToAPicture) {
  std::string picture;
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    picture = Rig.SaveDialogPicture(Form, "CurrentMeasurement.png");
  });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
