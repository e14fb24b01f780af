#include "dialogs/CFormManageCurrent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "measurements/CTPackageCoachBoat.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/DateUtils.h"
#include "tests/dialogs/CTJobDialogTest.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

// The spy steps, except that the measured currents are really loaded and filtered.
class TManageCurrentSteps : public shelltest::TSpySteps {
 public:
  void LoadListMeasuredCurrent(TPackageFactory& p, TDataFactory& d) override {
    Step("LoadListMeasuredCurrent");
    TShellSteps::LoadListMeasuredCurrent(p, d);
  }
  void SetFilterCurrent(TPackageFactory& p, TDataFactory& d) override {
    Step("SetFilterCurrent");
    TShellSteps::SetFilterCurrent(p, d);
  }
};

TMeasured ManageCurrentAt(int minute, float speedKn, const std::string& owner) {
  TMeasured m;
  m.IsUTC = true;
  m.DateTime = EncodeDateTime(2026, 6, 1, 10, minute, 0, 0);
  m.Position.Lat = 3240;
  m.Position.Lon = 600;
  m.Speed = speedKn;
  m.Dir = 90;
  m.TimeToHW = 30;
  m.Owner = owner;
  return m;
}

class CFormManageCurrentData : public TJobDialogTest<TForm_ManageCurrent, TManageCurrentSteps> {
 protected:
  void SetUp() override {
    TJobDialogTest::SetUp();
    TDataFactory& d = Rig.Data;
    d.InterfaceMap.MapFileName = "Havn.map";
    d.InterfaceSystem.AccountID = kUserKey;
    d.InterfaceTime.DateTimeGMT = EncodeDateTime(2026, 6, 1, 12, 0, 0, 0);
    d.InterfaceTime.DateTimeLOC = d.InterfaceTime.DateTimeGMT;
    TPackageCoachBoat::LoadListCoachBoat(d.InterfaceCoachBoat.ListCoachBoat, {kUserKey, kOtherKey},
                                         {kUserName, kOtherName});
    std::filesystem::create_directories(Rig.Documents.Root() + "Measurements");
    WriteCurrents(std::string("Havn") + kUserKey + ".msr",
                  {ManageCurrentAt(0, 1.0f, kUserKey), ManageCurrentAt(10, 2.0f, kUserKey),
                   ManageCurrentAt(20, 3.0f, kUserKey)});
    WriteCurrents(std::string("Havn") + kOtherKey + ".msr", {ManageCurrentAt(5, 0.5f, kOtherKey)});
    // The program loaded them at its start, before any dialog opened.
    Rig.Packages.PackageCoachBoat->LoadListMeasuredCurrent(d);
    Rig.Connect(Form);
  }
  void TearDown() override {
    Form.StopTimers();
    TJobDialogTest::TearDown();
  }
  std::string MeasurementFile(const std::string& name) const {
    return Rig.Documents.Root() + "Measurements/" + name;
  }
  void WriteCurrents(const std::string& name, const std::vector<TMeasured>& list) {
    std::ofstream out(MeasurementFile(name));
    for (const TMeasured& m : list) out << Rig.Tools.FileTools->PackCurrentData(m) << "\n";
  }
  TTexts FileLines(const std::string& name) const {
    std::ifstream in(MeasurementFile(name));
    TTexts lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  TTexts Column(int col) const {
    TTexts texts;
    for (int row = 1; row < Form.TMSFMXGrid_Filter->RowCount(); ++row) {
      texts.push_back(Form.TMSFMXGrid_Filter->Cells(col, row));
    }
    return texts;
  }
  const TCoachBoat& Boat(int i) const { return Rig.Data.InterfaceCoachBoat.ListCoachBoat[i]; }
};

TEST_F(CFormManageCurrentData, OpeningShowsTheFirstCoachBoatsFilteredCurrents) {
  Act([] {});
  EXPECT_EQ(Form.TabControl_Data->TabCount(), 2);
  EXPECT_EQ(Form.Label_Count->Text(), "Count=3");
  TTexts speeds = Column(3);
  std::sort(speeds.begin(), speeds.end());
  EXPECT_EQ(speeds, (TTexts{"1.0", "2.0", "3.0"}));
  EXPECT_EQ(Form.TMSFMXGrid_Filter->Cells(3, 0), "kts");
  EXPECT_TRUE(Form.CheckBox_Control->Enabled());  // the filter job gave the controls back
}

TEST_F(CFormManageCurrentData, SwitchingTabsShowsTheOtherBoatWithItsFirstRowSelected) {
  Act([&] { Form.TabControl_Data->SetTabIndex(1); });
  EXPECT_EQ(Form.Label_Count->Text(), "Count=1");
  EXPECT_EQ(Column(3), TTexts{"0.5"});
  EXPECT_EQ(Form.TMSFMXGrid_Filter->SelectedRow(), 1);
  EXPECT_EQ(Rig.Data.InterfaceCoachBoat.ListCoachBoat.Index, 1);
}

// Speeds typed in the display unit are kept within 0 and 6 knots, held in knots as the record
// stores them to the hundredth: 3.09 m/sec, the limit as that unit shows it, is 6.01 kts. The
// directions as typed, in either convention.
struct TManageCurrentClampCase {
  int32_t Unit;
  int32_t DefAngle;
  const char* Typed;
  const char* Shown;
  int32_t StoredHundredths;
  const char* TypedDir;
  float StoredDir;
};
constexpr TManageCurrentClampCase kManageCurrentClampCases[] = {
    {SpeedUnitKts, DirectionsTo, "7.5", "6.0", 600, "359", 359.0f},
    {SpeedUnitKts, DirectionsFrom, "6.0", "6.0", 600, "90", 270.0f},
    {SpeedUnitKts, DirectionsTo, "2.5", "2.5", 250, "180", 180.0f},
    {SpeedUnitKts, DirectionsFrom, "-1", "0.0", 0, "10", 190.0f},
    {SpeedUnitMPerMin, DirectionsTo, "200", "185.2", 600, "90", 90.0f},
    {SpeedUnitMPerMin, DirectionsFrom, "185.2", "185.2", 600, "0", 180.0f},
    {SpeedUnitMPerMin, DirectionsTo, "-5", "0.0", 0, "45", 45.0f},
    {SpeedUnitMPerMin, DirectionsTo, "20.0", "20.1", 65, "45", 45.0f},
    {SpeedUnitMPerSec, DirectionsTo, "4", "3.09", 600, "0", 0.0f},
    {SpeedUnitMPerSec, DirectionsFrom, "3.5", "3.09", 600, "90", 270.0f},
    {SpeedUnitMPerSec, DirectionsTo, "3.09", "3.09", 600, "200", 200.0f},
    {SpeedUnitMPerSec, DirectionsFrom, "1.03", "1.03", 200, "180", FullCircleDeg<float>},
    {SpeedUnitMPerSec, DirectionsFrom, "-0.5", "0.00", 0, "270", 90.0f}};

TEST_F(CFormManageCurrentData, SavingClampsTheEditedSpeedAndDirection) {
  for (const TManageCurrentClampCase& c : kManageCurrentClampCases) {
    SCOPED_TRACE(testing::Message()
                 << "unit " << c.Unit << " convention " << c.DefAngle << " typed " << c.Typed);
    Rig.Data.InterfaceSystem.IndexUnit = c.Unit;
    Rig.Data.InterfaceSystem.IndexDefAngle = c.DefAngle;
    Act([&] {
      Form.TMSFMXGrid_Filter->ClickCell(0, 2);
      Form.Edit_Speed->SetText(c.Typed);
      Form.Edit_Dir->SetText(c.TypedDir);
      Form.Button_Save->Click();
      EXPECT_EQ(Form.Edit_Speed->Text(), c.Shown);
    });
    const int32_t index = Rig.Data.InterfaceCoachBoat.SelectedCurrentIndex;
    const TMeasured edited = Boat(0).GetCurrentI(index);
    EXPECT_EQ(std::lround(edited.Speed * 100.0f), c.StoredHundredths);  // knots
    EXPECT_NEAR(edited.Dir, c.StoredDir, 1e-3f);  // degrees, "to"
    EXPECT_EQ(Form.TMSFMXGrid_Filter->Cells(3, 2), c.Shown);
  }
  // An edit rewrites its line; it adds none.
  const TTexts lines = FileLines(std::string("Havn") + kUserKey + ".msr");
  ASSERT_EQ(lines.size(), 3u);
}

// After a save each box shows what was stored of it, as the grid's row does: a speed typed past
// its limit shows the limit. The direction is turned from the display convention ("from" with
// convention 1), and shown turned back, north as "000" in either convention (turned back, a
// current from the north read "360").
struct TManageCurrentShownCase {
  int32_t DefAngle;
  std::string Typed;
  const char* Shown;
  std::string TypedDir;
  float StoredDir;
  const char* ShownDir;
};
constexpr float kLimitDir = FullCircleDeg<float>;  // from the south, "deg from" 180
// The "no value" marker typed as a number: a box takes it as a number past its range.
const std::string kNoValueTyped = std::to_string(static_cast<int32_t>(NoValue));
const TManageCurrentShownCase kManageCurrentShownCases[] = {
    {DirectionsTo, kNoValueTyped, "6.0", "359", 359.0f, "359"},
    {DirectionsTo, "7.5", "6.0", "0", 0.0f, "000"},
    {DirectionsTo, "0.7", "0.7", "5", 5.0f, "005"},
    {DirectionsTo, "1.5", "1.5", "45", 45.0f, "045"},
    {DirectionsTo, "1.6", "1.6", "360", kLimitDir, "000"},
    {DirectionsFrom, "2.5", "2.5", "359", 179.0f, "359"},
    {DirectionsFrom, "2.6", "2.6", "180", kLimitDir, "180"},
    {DirectionsFrom, "2.7", "2.7", "90", 270.0f, "090"},
    {DirectionsFrom, "2.8", "2.8", "0", 180.0f, "000"},
    {DirectionsFrom, "2.9", "2.9", "360", 180.0f, "000"}};

TEST_F(CFormManageCurrentData, AfterASaveEachBoxShowsWhatWasStored) {
  for (const TManageCurrentShownCase& c : kManageCurrentShownCases) {
    SCOPED_TRACE(testing::Message()
                 << "convention " << c.DefAngle << " typed " << c.Typed << " " << c.TypedDir);
    Rig.Data.InterfaceSystem.IndexDefAngle = c.DefAngle;
    Act([&] {
      Form.TMSFMXGrid_Filter->ClickCell(0, 2);
      Form.Edit_Speed->SetText(c.Typed);
      Form.Edit_Dir->SetText(c.TypedDir);
      Form.Button_Save->Click();
      EXPECT_EQ(Form.Edit_Speed->Text(), c.Shown);
      EXPECT_EQ(Form.Edit_Dir->Text(), c.ShownDir);
    });
    const TMeasured edited = Boat(0).GetCurrentI(Rig.Data.InterfaceCoachBoat.SelectedCurrentIndex);
    EXPECT_NEAR(edited.Dir, c.StoredDir, 1e-3f);  // degrees, "to"
    EXPECT_EQ(Form.TMSFMXGrid_Filter->Cells(3, 2), c.Shown);
    EXPECT_EQ(Form.TMSFMXGrid_Filter->Cells(4, 2), c.ShownDir);
    EXPECT_EQ(Form.Edit_Dir->Text(), c.ShownDir);
  }
}

// A box emptied (or holding no number) is no speed or direction to save: the measurement, its
// line and the boxes keep what is stored, and a message says which box is empty.
struct TManageCurrentEmptyCase {
  const char* Typed;
  const char* TypedDir;
  const char* Said;
};
constexpr TManageCurrentEmptyCase kManageCurrentEmptyCases[] = {
    {"", "90", "Nothing saved: the speed box holds no number"},
    {"2.5", "", "Nothing saved: the direction box holds no number"},
    {"", "", "Nothing saved: the speed box holds no number"},
    {".", "90", "Nothing saved: the speed box holds no number"}};

TEST_F(CFormManageCurrentData, AnEmptySpeedOrDirectionBoxSavesNothing) {
  const std::string name = std::string("Havn") + kUserKey + ".msr";
  const TTexts stored = FileLines(name);
  for (const TManageCurrentEmptyCase& c : kManageCurrentEmptyCases) {
    SCOPED_TRACE(testing::Message() << "typed '" << c.Typed << "' and '" << c.TypedDir << "'");
    TDialogScript::Clear();
    Act([&] {
      Form.TMSFMXGrid_Filter->ClickCell(0, 2);
      Steps.Trace.Clear();
      Form.Edit_Speed->SetText(c.Typed);
      Form.Edit_Dir->SetText(c.TypedDir);
      Form.Button_Save->Click();
      EXPECT_EQ(Form.Edit_Speed->Text(), Form.TMSFMXGrid_Filter->Cells(3, 2));
      EXPECT_EQ(Form.Edit_Dir->Text(), Form.TMSFMXGrid_Filter->Cells(4, 2));
    });
    EXPECT_EQ(TDialogRig::Questions(), TTexts{c.Said});
    EXPECT_TRUE(Steps.Trace.Names().empty());
    EXPECT_EQ(FileLines(name), stored);
    TTexts speeds = Column(3);
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, (TTexts{"1.0", "2.0", "3.0"}));
    EXPECT_EQ(Column(4), (TTexts{"090", "090", "090"}));
  }
}

// A direction typed past a turn, 0 .. 360 degrees, in either convention, saves nothing: a message
// box names it as the other dialogs name a number past its range, the measurement, its line and
// the boxes keep what is stored. It was held to 360, or turned by the convention into another
// direction ("400" deg from stored as 220 deg to, shown as 040).
struct TManageCurrentOutsideCase {
  int32_t DefAngle;
  std::string TypedDir;
  std::string Said;
};
const TManageCurrentOutsideCase kManageCurrentOutsideCases[] = {
    {DirectionsTo, "400", "Direction 400 is outside 0 .. 360 deg"},
    {DirectionsFrom, "400", "Direction 400 is outside 0 .. 360 deg"},
    {DirectionsTo, "361", "Direction 361 is outside 0 .. 360 deg"},
    {DirectionsFrom, "361", "Direction 361 is outside 0 .. 360 deg"},
    {DirectionsTo, "-10", "Direction -10 is outside 0 .. 360 deg"},
    {DirectionsFrom, "-1", "Direction -1 is outside 0 .. 360 deg"},
    {DirectionsTo, "360.5", "Direction 360.5 is outside 0 .. 360 deg"},
    {DirectionsFrom, kNoValueTyped, "Direction " + kNoValueTyped + " is outside 0 .. 360 deg"}};

TEST_F(CFormManageCurrentData, ADirectionPastATurnSavesNothingAndIsNamed) {
  const std::string name = std::string("Havn") + kUserKey + ".msr";
  const TTexts stored = FileLines(name);
  for (const TManageCurrentOutsideCase& c : kManageCurrentOutsideCases) {
    SCOPED_TRACE(testing::Message() << "convention " << c.DefAngle << " typed " << c.TypedDir);
    Rig.Data.InterfaceSystem.IndexDefAngle = c.DefAngle;
    TDialogScript::Clear();
    Act([&] {
      Form.TMSFMXGrid_Filter->ClickCell(0, 2);
      Steps.Trace.Clear();
      Form.Edit_Speed->SetText("2.5");
      Form.Edit_Dir->SetText(c.TypedDir);
      Form.Button_Save->Click();
      EXPECT_EQ(Form.Edit_Speed->Text(), Form.TMSFMXGrid_Filter->Cells(3, 2));
      EXPECT_EQ(Form.Edit_Dir->Text(), Form.TMSFMXGrid_Filter->Cells(4, 2));
    });
    EXPECT_EQ(TDialogRig::Questions(), TTexts{c.Said});
    EXPECT_TRUE(Steps.Trace.Names().empty());
    EXPECT_EQ(FileLines(name), stored);
  }
}

// A box left as the grid shows it keeps the stored value: the grid shows a speed to a tenth,
// the store keeps hundredths, and a save of a new direction alone must not round the speed.
TEST_F(CFormManageCurrentData, ABoxLeftAsShownKeepsTheStoredValue) {
  const std::string name = std::string("Havn") + kUserKey + ".msr";
  WriteCurrents(name, {ManageCurrentAt(0, 1.04f, kUserKey), ManageCurrentAt(10, 2.04f, kUserKey),
                       ManageCurrentAt(20, 3.04f, kUserKey)});
  Rig.Packages.PackageCoachBoat->LoadListMeasuredCurrent(Rig.Data);
  Act([&] {
    Form.TMSFMXGrid_Filter->ClickCell(0, 2);
    Form.Edit_Dir->SetText("120");
    Form.Button_Save->Click();
  });
  const TMeasured edited = Boat(0).GetCurrentI(Rig.Data.InterfaceCoachBoat.SelectedCurrentIndex);
  EXPECT_FLOAT_EQ(edited.Dir, 120.0f);
  EXPECT_NEAR(edited.Speed - std::floor(edited.Speed), 0.04f, 1e-4f) << edited.Speed;
  const TTexts lines = FileLines(name);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), Rig.Tools.FileTools->PackCurrentData(edited)),
            1);
}

TEST_F(CFormManageCurrentData, DeletingARowMarksItsLineAndShowsTheRest) {
  Act([&] {
    Form.TMSFMXGrid_Filter->ClickCell(0, 1);
    Form.Button_Delete->Click();
  });
  EXPECT_EQ(Form.Label_Count->Text(), "Count=2");
  EXPECT_EQ(Column(3).size(), 2u);
  const TTexts lines = FileLines(std::string("Havn") + kUserKey + ".msr");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("X"); }),
            1);
}

// The file renamed away: a save and a delete each say in the message line that the change was
// not saved and why, and the grid keeps what is stored. The save showed the new speed, and the
// delete emptied the grid, without a word.
TEST_F(CFormManageCurrentData, AChangeTheFileDoesNotTakeIsSaidAndTheGridKeepsTheStored) {
  const std::string file = MeasurementFile(std::string("Havn") + kUserKey + ".msr");
  const std::string said =
      std::string("Change not saved: Havn") + kUserKey + ".msr is not in Measurements";
  std::string savedSaid;
  TTexts savedSpeeds;
  Act([&] {
    std::filesystem::rename(file, file + ".away");
    Form.TMSFMXGrid_Filter->ClickCell(0, 2);
    Form.Edit_Speed->SetText("2.5");
    Form.Button_Save->Click();
    WaitForJobs();
    savedSaid = Form.Edit_Sync->Text();
    savedSpeeds = Column(3);
    Form.TMSFMXGrid_Filter->ClickCell(0, 1);
    Form.Button_Delete->Click();
  });
  EXPECT_EQ(savedSaid, said);
  std::sort(savedSpeeds.begin(), savedSpeeds.end());
  EXPECT_EQ(savedSpeeds, (TTexts{"1.0", "2.0", "3.0"}));
  EXPECT_EQ(Form.Edit_Sync->Text(), said);
  EXPECT_EQ(Form.Label_Count->Text(), "Count=3");
  EXPECT_EQ(Column(3).size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Lines of a stored file that do not read are left out of the grid and named on opening.
TEST_F(CFormManageCurrentData, OpeningNamesTheStoredLinesThatDoNotRead) {
  const std::string name = std::string("Havn") + kUserKey + ".msr";
  TTexts lines = FileLines(name);
  lines[1].replace(39, 3, " ab");
  std::ofstream(MeasurementFile(name)) << lines[0] << "\n" << lines[1] << "\n" << lines[2] << "\n";
  Act([] {});
  EXPECT_EQ(Form.Edit_Sync->Text(),
            name + ": 1 line skipped: 1 with an unreadable number (line 2)");
  EXPECT_EQ(Form.Label_Count->Text(), "Count=2");
}

TEST_F(CFormManageCurrentData, WithoutASelectedRowDeleteAndSaveDoNothing) {
  Act([&] {
    Form.TMSFMXGrid_Filter->SetSelectedRow(0);
    Steps.Trace.Clear();
    Form.Button_Delete->Click();
    Form.Button_Save->Click();
  });
  EXPECT_TRUE(Steps.Trace.Names().empty());
  EXPECT_EQ(Form.Label_Count->Text(), "Count=3");
}

TEST_F(CFormManageCurrentData, ATimeSpanChangeFiltersOnlyInItsMode) {
  Act([&] {
    Steps.Trace.Clear();
    Form.ComboBox_TimeSpanDay->ChooseItem(3);
    WaitForJobs();
    EXPECT_FALSE(Steps.Trace.Has("SetFilterCurrent"));
    EXPECT_EQ(Rig.Data.InterfaceCoachBoat.IndexCurrentDayTime, 3);
    Form.RadioButton_Time->Click();
    WaitForJobs();
    EXPECT_TRUE(Steps.Trace.Has("SetFilterCurrent"));
  });
  EXPECT_TRUE(Rig.Data.InterfaceCoachBoat.DisplayCurrentDayTime);
  EXPECT_FALSE(Rig.Data.InterfaceCoachBoat.DisplayCurrentAll);
}

TEST_F(CFormManageCurrentData, SyncIsRefusedWhileASensorRuns) {
  Rig.Data.InterfaceMeasured.MeasuredCurrentSensor = true;
  Act([&] { Form.Button_Sync->Click(); });
  EXPECT_EQ(Form.Edit_Sync->Text(), "Disabled when realtime on");
  EXPECT_TRUE(Form.SyncEnabled.load());
}

// A measurement double-clicked gives the shown time its time; one dated outside the valid years
// is refused by its day in the message line, the shown time and the loaded data kept (it became
// the shown time, the chart's title lost its date and the quit stored it). The years' own edges
// are taken.
TEST_F(CFormManageCurrentData, AMeasurementOutsideTheValidYearsDoesNotBecomeTheShownTime) {
  const std::string outside = " is outside the years 1991 to 2099";
  const struct {
    const char* Why;
    TDateTime At;  // GMT, the shown time's zone
    std::string Said;  // empty: taken
  } cases[] = {
      {"31.12.1990 23:59", EncodeDateTime(1990, 12, 31, 23, 59, 0, 0),
       "Error: 31.12.1990 local" + outside},
      {"01.01.1991 00:00", EncodeDateTime(1991, 1, 1, 0, 0, 0, 0), ""},
      {"31.12.2099 23:59", EncodeDateTime(2099, 12, 31, 23, 59, 0, 0), ""},
      {"01.01.2100 00:00", EncodeDateTime(2100, 1, 1, 0, 0, 0, 0),
       "Error: 01.01.2100 local" + outside},
  };
  TInterfaceTime& time = Rig.Data.InterfaceTime;
  time.TimeZone = 0;
  const TDateTime shown = time.DateTimeGMT;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    TMeasured measured = ManageCurrentAt(0, 1.0f, kUserKey);
    measured.DateTime = c.At;
    WriteCurrents(std::string("Havn") + kUserKey + ".msr", {measured});
    time.DateTimeGMT = shown;
    time.DateTimeLOC = shown;
    std::string said;
    Act([&] {
      Form.Edit_Sync->SetText("");
      Steps.Trace.Clear();
      Form.TMSFMXGrid_Filter->ClickCell(0, 1);  // a double click clicks first
      Form.TMSFMXGrid_Filter->DblClickCell(0, 1);
      said = Form.Edit_Sync->Text();
    });
    EXPECT_EQ(said, c.Said);
    const TDateTime expected = c.Said.empty() ? c.At : shown;
    EXPECT_EQ(time.DateTimeGMT, expected);
    EXPECT_EQ(time.DateTimeLOC, expected);
    EXPECT_EQ(Steps.Trace.Has("LoadAllDataCoachBoats"), c.Said.empty());
  }
}

TEST_F(CFormManageCurrentData, TheDialogRendersToAPicture) {
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "ManageCurrent.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
