#include "dialogs/CFormWindMeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "tests/dialogs/CTTimedDialogTest.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormWindMeasurementRhythm : public TTimedDialogTest<TForm_WindMeasurement> {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    Logs = Rig.Documents.Root() + "Expedition";
    // "/Other" lies beside the two log folders so that the opening test can show it is left out of
    // the folder list. A later test uses it as the NMEA folder.
    for (const char* folder : {"/Log1", "/Log2", "/Other"}) fs::create_directories(Logs + folder);
    std::ofstream(Logs + "/Log2/day1.csv") << "";
    std::ofstream(Logs + "/Log2/day2.csv") << "";
    TInterfaceMeasured& measured = Rig.Data.InterfaceMeasured;
    measured.SensorWind = 1;
    measured.PathExpedition = Logs;
    // The stored folder ends in a slash, while the combo box is expected to show the same folder
    // without one.
    measured.HotFolderExpedition = Logs + "/Log2/";
    measured.HotFileExpedition = "day2.csv";
    // Any value but 1 would serve: a reading from 40 shows that the file is continued, one from 1
    // that it is started again.
    measured.MeasuredWindLine = 40;
    Rig.Connect(Form);
    // The line a reading starts from, seen by the job just before it reads.
    Rig.Steps.Observe = [this](const std::string& name) {
      // Notes the line at the same step that Readings() counts. Clearing the trace sets the count
      // back to zero but leaves LinesAtReading as it is, so the two can differ within a test.
      if (name != "ResetRouting") return;
      LinesAtReading.push_back(Rig.Data.InterfaceMeasured.MeasuredWindLine);
    };
  }

  // Readings so far: each reading begins with a routing reset.
  int Readings() const { return TDialogRig::StepCount(Rig.Steps.Trace, "ResetRouting"); }
  bool MenuEnabled(int32_t index) { return Rig.Controls.Control<TMenuItem>(index).Enabled(); }

  std::string Logs;
  std::vector<int64_t> LinesAtReading;
};

TEST_F(CFormWindMeasurementRhythm, OpeningOffersTheLogFoldersAndReadsTheHotFileOnce) {
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.Caption(), "Expedition csv measurements wind");
    EXPECT_EQ(Form.ComboBox_HotFolder->Items(), (TTexts{Logs + "/Log1", Logs + "/Log2"}));
    EXPECT_EQ(Form.ComboBox_HotFolder->Text(), Logs + "/Log2");
    EXPECT_EQ(Form.ComboBox_HotFile->Items(), (TTexts{"day1.csv", "day2.csv"}));
    EXPECT_EQ(Form.ComboBox_HotFile->Text(), "day2.csv");
    Pass(0);
  });
  EXPECT_EQ(Readings(), 1);
  EXPECT_EQ(LinesAtReading, (std::vector<int64_t>{40}));  // opening continues the file
}

TEST_F(CFormWindMeasurementRhythm, TickingRestartsAtOneSecondThenReadsEveryTenSeconds) {
  std::vector<int> readings;
  std::vector<int32_t> clock;
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    Form.CheckBox_Activate->SetIsChecked(true);
    Pass(1000);
    Form.CheckBox_Activate->SetIsChecked(false);
    Pass(0);
    // Drops the readings made by opening and by the first activation, so that the counts below
    // start at the second activation.
    Rig.Steps.Trace.Clear();
    Form.CheckBox_Activate->SetIsChecked(true);  // the wind dialog starts again at 1 s
    for (int second = 1; second <= 11; ++second) {
      Pass(1000);
      readings.push_back(Readings());
      clock.push_back(Form.ClockValue);
    }
  });
  EXPECT_EQ(readings.front(), 1);
  // Entry n is taken after second n + 1. The reading at second 1 is followed by one ten seconds
  // later, so entry 9 (second 10) still counts 1 and entry 10 (second 11) counts 2.
  EXPECT_EQ(readings[9], 1);
  EXPECT_EQ(readings[10], 2);
  EXPECT_EQ(clock[1], 8);  // the seconds the countdown shows next
  EXPECT_EQ(LinesAtReading.at(2), 1);
}

TEST_F(CFormWindMeasurementRhythm, FollowingTheExpeditionLogLocksTheNMEALogOut) {
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    Form.CheckBox_Activate->SetIsChecked(true);
    Pass(0);
    EXPECT_FALSE(Form.ComboBox_HotFolder->Enabled());
    EXPECT_FALSE(Form.ComboBox_HotFile->Enabled());
  });
  EXPECT_TRUE(Rig.Data.InterfaceMeasured.HotFileExpeditionRealTime);
  EXPECT_FALSE(MenuEnabled(UIControlsIndex::MenuItem_WindNMEAHot));
  // The first showing ends with the box still ticked. The timers stop before the trace is cleared,
  // so that a late tick cannot count as a reading of the second showing.
  Form.StopTimers();
  Rig.Data.InterfaceMeasured.SensorWind = 2;
  Rig.Data.InterfaceMeasured.HotFolderNMEA0183 = Logs + "/Other";
  Rig.Steps.Trace.Clear();
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    EXPECT_EQ(Form.Caption(), "NMEA-0183 measurements wind");
    EXPECT_FALSE(Form.CheckBox_Activate->Enabled());
    EXPECT_TRUE(Form.ComboBox_HotFile->Enabled());
  });
  EXPECT_EQ(Readings(), 0);  // no reading of the NMEA log while the Expedition log is followed
}

TEST_F(CFormWindMeasurementRhythm, AnotherHotFileRestartsAtItsFirstLine) {
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    Rig.Steps.Trace.Clear();
    Form.ComboBox_HotFile->ChooseItem(0);
    Pass(0);
  });
  EXPECT_EQ(Rig.Data.InterfaceMeasured.HotFileExpedition, "day1.csv");
  // The 40 comes from opening, before the trace was cleared, and the 1 from choosing day1.csv.
  // That is why Readings() gives 1 while two lines are listed.
  EXPECT_EQ(LinesAtReading, (std::vector<int64_t>{40, 1}));
  EXPECT_EQ(Readings(), 1);
}

TEST_F(CFormWindMeasurementRhythm, TheDialogRendersToAPicture) {
  std::string picture;
  TDialogRig::ShowAndDo(Form, [&] {
    Pass(0);
    picture = Rig.SaveDialogPicture(Form, "WindMeasurement.png");
  });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
