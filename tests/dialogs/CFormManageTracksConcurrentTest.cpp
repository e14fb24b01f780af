/*
 * Drives the track management dialog against real track files and checks what the grid, the boxes
 * and the files hold afterwards. The fixture stores two tracks on one day and a third on the next,
 * then connects the form. A test passes its clicks and edits to Act, which runs them on the opened
 * dialog, and compares file lines, captions or the recorded step names. The steps are spies that
 * note their names, but the filtered track load also does its real work, so an edit travels from
 * the grid to the file and back into the grid.
 */
#include "dialogs/CFormManageTracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "measurements/CTTrackReader.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "tests/dialogs/CTJobDialogTest.h"
#include "tests/measurements/CTTrackFixture.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

// The spy steps, except that the filtered tracks are really loaded.
class TManageTracksSteps : public shelltest::TSpySteps {
 public:
  void LoadFilteredListTracks(TPackageFactory& p, TDataFactory& d) override {
    // The name is noted before the real load runs. The qualified call below goes straight to the
    // shell's own version, past the spy's.
    Step("LoadFilteredListTracks");
    TShellSteps::LoadFilteredListTracks(p, d);
  }
};

class CFormManageTracksDay : public TJobDialogTest<TForm_ManageTracks, TManageTracksSteps> {
 protected:
  // The base set-up comes first, since the lines after it fill the rig. Local and GMT time are
  // made equal, so no zone offset enters the expected days, and the shown time is 30 seconds after
  // the first stored sample. The tracks are written before the form is connected, so they are on
  // disk when a test opens the dialog.
  void SetUp() override {
    TJobDialogTest::SetUp();
    TDataFactory& d = Rig.Data;
    d.InterfaceMap.MapFileName = "Bay.map";
    d.InterfaceSystem.AccountID = kUserKey;
    d.InterfaceTime.DateTimeLOC = trackstest::kDay + trackstest::At(10, 0, 30);
    d.InterfaceTime.DateTimeGMT = d.InterfaceTime.DateTimeLOC;
    d.InterfaceCourse.CourseType = 1;
    std::filesystem::create_directories(Rig.Documents.Root() + "DataTracks");
    Store("Bay2019Mar05A", "J70", "GER 1");
    Store("Bay2019Mar05B", "ILCA", "DEN 7");
    Store("Bay2019Mar06C", "J70", "GER 2");
    Rig.Connect(Form);
  }
  // Writes one track as a pair of files with the same base name, parameters in .txt and samples in
  // .trd. The date comes from the name: "Bay2019Mar06C" contains "Mar06" and gets kDay + 1, while
  // a name without it gets kDay. A base for a further day would need its own case here.
  void Store(const std::string& base, const std::string& polar, const std::string& sailNo) {
    TTrackReader reader(Rig.Tools);
    TTrack track;
    track.Date = trackstest::kDay + (base.find("Mar06") != std::string::npos ? 1 : 0);
    track.FileNameParm = ParameterFile(base);
    track.FileNameData = Rig.Documents.Root() + "DataTracks/" + base + ".trd";
    track.ListPoints = trackstest::Samples(20, trackstest::At(10, 0, 0));
    // Begin and end are taken from the samples, so the list must be filled first and must not be
    // empty.
    track.TimeBeg = track.ListPoints.front().Time;
    track.TimeEnd = track.ListPoints.back().Time;
    track.SailNo = sailNo;
    track.Polar = polar;
    track.Helm = "Anna";
    track.Select = true;
    reader.SaveTrackParameter(track);
    reader.SaveTrackData(track);
  }
  std::string ParameterFile(const std::string& base) const {
    return Rig.Documents.Root() + "DataTracks/" + base + ".txt";
  }
  TTexts Lines(const std::string& base) const {
    // A file that cannot be opened gives an empty list, not an error.
    std::ifstream in(ParameterFile(base));
    TTexts lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines that differ between two versions of a file of equal length.
  static std::vector<size_t> ChangedLines(const TTexts& before, const TTexts& after) {
    std::vector<size_t> changed;
    // Compares up to the shorter length, so added or dropped lines go uncounted; a caller to whom
    // that matters compares the sizes as well. The indices returned start at 0.
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
      if (before[i] != after[i]) changed.push_back(i);
    }
    return changed;
  }
  // The grid row of the track whose sail number is sailNo; 0 when none.
  int RowOf(const std::string& sailNo) const {
    // Row 0 holds the headings, which is why the search starts at 1 and 0 can stand for "not
    // found". The first match wins, so the stored sail numbers must differ.
    for (int row = 1; row < Form.TMSFMXGrid_Filter->RowCount(); ++row) {
      if (Form.TMSFMXGrid_Filter->Cells(4, row) == sailNo) return row;
    }
    return 0;
  }
};

TEST_F(CFormManageTracksDay, OpeningListsTheDaysAndTheTracksOfTheShownDay) {
  Act([] {});
  EXPECT_EQ(Form.Caption(), "Data management tracks 05.03.2019");
  EXPECT_EQ(Form.ComboBox_Available->Items(), (TTexts{"05.03.2019", "06.03.2019"}));
  EXPECT_EQ(Form.ComboBox_Available->Text(), "05.03.2019");
  // The heading row plus the two tracks of 05.03.2019; GER 2 belongs to the next day.
  EXPECT_EQ(Form.TMSFMXGrid_Filter->RowCount(), 3);
  EXPECT_NE(RowOf("GER 1"), 0);
  EXPECT_NE(RowOf("DEN 7"), 0);
  EXPECT_EQ(Form.ComboBox_Class->Items(), (TTexts{"J70", "ILCA"}));
  EXPECT_EQ(Form.ComboBox_Bowline->Text(), "60 sec");
  EXPECT_EQ(Form.ComboBox_StartBox->Text(), "100 m");
  EXPECT_EQ(Form.ComboBox_Currents->Text(), "1 min");
}

TEST_F(CFormManageTracksDay, EditingTheSailNumberRewritesOnlyItsLine) {
  const TTexts before = Lines("Bay2019Mar05A");
  const TTexts otherBefore = Lines("Bay2019Mar05B");
  // The row is looked up while the dialog is open, so the test does not depend on the order in
  // which the grid lists the tracks.
  Act([&] { EXPECT_TRUE(Form.TMSFMXGrid_Filter->EditCell(4, RowOf("GER 1"), "GER 99")); });
  const TTexts after = Lines("Bay2019Mar05A");
  ASSERT_EQ(after.size(), before.size());
  const std::vector<size_t> changed = ChangedLines(before, after);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_NE(after[changed[0]].find("GER 99"), std::string::npos);
  EXPECT_EQ(Lines("Bay2019Mar05B"), otherBefore);
  EXPECT_NE(RowOf("GER 99"), 0);  // the filter job showed the edited track again
}

TEST_F(CFormManageTracksDay, AnEditedClassJoinsTheClassListAtOnce) {
  Act([&] { Form.TMSFMXGrid_Filter->EditCell(3, RowOf("DEN 7"), "470"); });
  // DEN 7 was the one ILCA track of the day, so its old class leaves the list as the new one
  // enters.
  EXPECT_EQ(Form.ComboBox_Class->Items(), (TTexts{"J70", "470"}));
}

TEST_F(CFormManageTracksDay, ALineBreakInAHelmIsRefusedAndNothingIsWritten) {
  const TTexts before = Lines("Bay2019Mar05A");
  int row = 0;
  Act([&] {
    row = RowOf("GER 1");
    // Drops the steps traced up to here, so a load found later must come from the edit.
    Steps.Trace.Clear();
    Form.TMSFMXGrid_Filter->EditCell(5, row, "Anna\nB");
  });
  EXPECT_EQ(Lines("Bay2019Mar05A"), before);
  EXPECT_EQ(Form.TMSFMXGrid_Filter->Cells(5, row), "Anna");
  EXPECT_FALSE(Steps.Trace.Has("LoadFilteredListTracks"));
}

TEST_F(CFormManageTracksDay, TheShowColumnChangesOnlyThatTracksSelection) {
  const TTexts otherBefore = Lines("Bay2019Mar05B");
  const TTexts before = Lines("Bay2019Mar05A");
  Act([&] {
    Steps.Trace.Clear();
    Form.TMSFMXGrid_Filter->ClickCell(2, RowOf("GER 1"));  // another column: nothing
    // Lets a job started by the click finish; without the wait, a load still pending would escape
    // the check below.
    WaitForJobs();
    EXPECT_FALSE(Steps.Trace.Has("LoadFilteredListTracks"));
    Form.TMSFMXGrid_Filter->ClickCell(0, RowOf("GER 1"));
  });
  EXPECT_EQ(ChangedLines(before, Lines("Bay2019Mar05A")).size(), 1u);
  EXPECT_EQ(Lines("Bay2019Mar05B"), otherBefore);
  // The track was stored with Select true, so one click on column 0 clears the tick. The row is
  // searched again because the load may have refilled the grid.
  EXPECT_FALSE(Form.TMSFMXGrid_Filter->GetCheckBoxState(0, RowOf("GER 1")));
}

TEST_F(CFormManageTracksDay, SetTimeIsOfferedOnlyWithBothStartBoxBoxesTicked) {
  TInterfaceTracks& tracks = Rig.Data.InterfaceTracks;
  tracks.FilterStartBox = true;
  tracks.FilterSyncStartBox = false;
  Act([] {});
  EXPECT_FALSE(Form.Button_SetTime->Enabled());
  // The flag is changed between two openings, so the second Act shows the button as the form sets
  // it up from the new value.
  tracks.FilterSyncStartBox = true;
  Act([] {});
  EXPECT_TRUE(Form.Button_SetTime->Enabled());
}

TEST_F(CFormManageTracksDay, SetTimeTakesEverythingAgainAtTheShownTime) {
  TInterfaceTracks& tracks = Rig.Data.InterfaceTracks;
  // Both flags are set before opening because the button is enabled with the two together.
  tracks.FilterStartBox = true;
  tracks.FilterSyncStartBox = true;
  Act([&] {
    Steps.Trace.Clear();
    Form.Button_SetTime->Click();
  });
  EXPECT_TRUE(Steps.Trace.Has("LoadTidesFromFile"));
  EXPECT_TRUE(Steps.Trace.Has("LoadFilteredListTracks"));
}

// The chosen day's tracks, measured data and tides at once: its tide text in the chart's title
// before anything else is chosen.
TEST_F(CFormManageTracksDay, AnotherDayResetsTheFilterAndBringsTheDaysTracksDataAndTides) {
  // Set beforehand so that the reset by the new day can be seen.
  Rig.Data.InterfaceTracks.FilterCutTracksBefore = true;
  Act([&] {
    Steps.Trace.Clear();
    Form.ComboBox_Available->ChooseItem(1);
  });
  EXPECT_EQ(Form.Caption(), "Data management tracks 06.03.2019");
  EXPECT_FALSE(Rig.Data.InterfaceTracks.FilterCutTracksBefore);
  EXPECT_TRUE(Rig.Data.InterfaceTracks.FilterAllTracks);
  EXPECT_NE(RowOf("GER 2"), 0);
  for (const char* step : {"LoadAllDataCoachBoats", "LoadTidesFromFile", "SetData"})
    EXPECT_TRUE(Steps.Trace.Has(step)) << step;
  const std::vector<std::string> steps = Steps.Trace.Names();
  // Compares the first occurrence of each step. A missing tide load gives the end position and
  // fails here; a missing SetData would pass here, but the loop above reports it.
  EXPECT_LT(std::find(steps.begin(), steps.end(), "LoadTidesFromFile"),
            std::find(steps.begin(), steps.end(), "SetData"))
      << "the title is written after the day's tides are in";
}

// A day outside the valid years chosen from the list is refused by name in the message line, the
// shown day kept (the choice reset the filter and said nothing of the day it did not take).
TEST_F(CFormManageTracksDay, ADayOutsideTheValidYearsIsRefusedByName) {
  const TDateTime shown = Rig.Data.InterfaceTime.DateTimeLOC;
  // The nearest days on either side of the valid range, 1991 to 2099.
  for (const char* day : {"31.12.1990", "01.01.2100"}) {
    SCOPED_TRACE(day);
    std::string said;
    Act([&] {
      Form.ComboBox_Available->Add(day);
      // Index 2 is the added entry, behind the two stored days. The second round relies on opening
      // to rebuild the list: if the first added day were still there, index 2 would pick
      // 31.12.1990 again.
      Form.ComboBox_Available->ChooseItem(2);
      said = Form.Edit_Sync->Text();
    });
    EXPECT_EQ(said, std::string("Error: ") + day + " local is outside the years 1991 to 2099");
    EXPECT_DOUBLE_EQ(Rig.Data.InterfaceTime.DateTimeLOC, shown);
    EXPECT_EQ(Form.Caption(), "Data management tracks 05.03.2019");
  }
}

// The box shows the day whose tracks are shown: after a refused day the shown day again.
TEST_F(CFormManageTracksDay, ARefusedDayLeavesTheBoxOnTheShownDay) {
  std::string shown;
  Act([&] {
    Form.ComboBox_Available->Add("31.12.1990");
    Form.ComboBox_Available->ChooseItem(2);
    // Read inside the action, so it is the box's text right after the refusal.
    shown = Form.ComboBox_Available->Text();
  });
  EXPECT_EQ(shown, "05.03.2019");
}

TEST_F(CFormManageTracksDay, TheDialogRendersToAPicture) {
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "ManageTracks.png"); });
  // Checks that a file was written, not what the picture shows.
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
