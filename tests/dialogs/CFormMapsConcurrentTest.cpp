/*
 * Drives the chart dialog through its own controls and checks which job steps run, in what order,
 * and what the shared data and the message line hold afterwards. The fixture writes two charts to
 * disk and connects the form to the rig. Load names a chart, presses the button and waits for the
 * job, and JobTrace then cuts the common refresh off the recorded steps. A refused name leaves two
 * steps in that list, an accepted chart the full chain, so comparing the list tells the outcomes
 * apart.
 */
#include "dialogs/CFormMaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "sources/CTPackageMaps.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/sources/CTSourceFixtures.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

class CFormMaps : public testing::Test {
 protected:
  // KIEL.map is set as the loaded chart and SKERRY.map is the one to change to. Both files hold
  // the same bytes, so the tests tell them apart by name alone.
  void SetUp() override {
    const std::string maps = Rig.Documents.Root() + "Maps/";
    std::filesystem::create_directories(maps);
    for (const char* chart : {"KIEL.map", "SKERRY.map"}) {
      std::ofstream(maps + chart, std::ios::binary)
          << sourcefixtures::ChartBytes(sourcefixtures::HavnholmChart());
    }
    // This file lies beside the charts but is none: the list must leave it out, and loading it by
    // name must be refused.
    std::ofstream(maps + "KIEL.mst") << "settings";
    Rig.Data.InterfaceMap.MapFileName = "KIEL.map";
    Rig.Data.InterfaceMap.MapDeviation = 2.5f;
    Rig.Data.InterfaceTime.TimeZone = 1;
    // Local time is two hours ahead of GMT, one hour for zone 1 and one for summer time in June.
    // The opening test shows these as GMT+01:00 and GMT+02:00.
    Rig.Data.InterfaceTime.DateTimeLOC = EncodeDateTime(2024, 6, 15, 14, 0, 0, 0);
    Rig.Data.InterfaceTime.DateTimeGMT = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
    Rig.Connect(Form);
  }
  /// Names the chart, presses Load and waits for the job's end.
  void Load(const std::string& chart) {
    // A failed ASSERT inside the lambda returns from the lambda only, so the calling test still
    // goes on to its own checks.
    TDialogRig::ShowAndDo(Form, [&] {
      Form.Edit_Load->SetText(chart);
      // The trace is cleared before the click, or a step left by an earlier Load in the same test
      // would end the wait at once.
      Rig.Steps.Trace.Clear();
      Form.Button_Load->Click();
      ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
          [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
    });
  }
  /// The job's own steps, without the common refresh at its end.
  TTexts JobTrace() const {
    TTexts trace = Rig.Steps.Trace.Names();
    // Needs the trace of a finished job: with fewer names than kJobEnd the unsigned difference
    // would wrap round and resize would throw.
    trace.resize(trace.size() - shelltest::kJobEnd.size());
    return trace;
  }
  // Moves the switches away from what a change of chart gives them, so that finding them reset
  // afterwards proves the job did it.
  void ChangeDisplaySwitches() {
    TInterfaceCoachBoat& coach = Rig.Data.InterfaceCoachBoat;
    coach.DisplayCurrentAll = false;
    coach.DisplayCurrentDay = true;
    coach.DisplayCurrentHWTime = true;
    Rig.Data.InterfaceMeasured.MeasuredWindLine = 40;
  }

  // Declared before the form so that it is destroyed after it, because the form is connected to
  // this rig.
  TDialogRig Rig;
  TForm_Maps Form;
};

TEST_F(CFormMaps, OpeningListsTheChartsAndShowsTheLoadedOnesSettings) {
  TDialogRig::ShowAndDo(Form, [&] {
    EXPECT_EQ(Form.ListBox_List->Items(), (TTexts{"KIEL.map", "SKERRY.map"}));
    EXPECT_EQ(Form.Edit_Load->Text(), "KIEL.map");
    EXPECT_EQ(Form.Edit_TimeZone->Text(), "Central European Time (CET)");
    EXPECT_EQ(Form.Edit_StandardTime->Text(), "GMT+01:00 Hours");
    EXPECT_EQ(Form.Edit_CurrentTime->Text(), "GMT+02:00 Hours (DST)");
    EXPECT_EQ(Form.Edit_Deviation->Text(), "2.5 deg  EAST");
  });
  EXPECT_EQ(Form.Caption(), "Maps");
}

TEST_F(CFormMaps, AnOpenWaterAreaShowsNoChartSettings) {
  // Only the name differs from SetUp. Zone, times and deviation are still set, so the empty fields
  // follow from the .mop name and not from missing settings.
  Rig.Data.InterfaceMap.MapFileName = "OPEN.mop";
  TDialogRig::ShowAndDo(Form, [&] {
    for (const TEdit* edit : {Form.Edit_Load, Form.Edit_TimeZone, Form.Edit_StandardTime,
                              Form.Edit_CurrentTime, Form.Edit_Deviation}) {
      EXPECT_EQ(edit->Text(), "") << edit->Name();
    }
  });
}

// Load without a chart still leaves the old chart as the program would on a change of chart.
TEST_F(CFormMaps, LoadWithoutAChartResetsButLoadsNothing) {
  ChangeDisplaySwitches();
  Load("");
  // ResetRouting and SaveSettingsMap run even without a name, while the steps that read a chart
  // and its data must be absent.
  EXPECT_EQ(JobTrace(), (TTexts{"ResetRouting", "SaveSettingsMap"}));
  const TInterfaceCoachBoat& coach = Rig.Data.InterfaceCoachBoat;
  EXPECT_TRUE(coach.DisplayCurrentAll);
  EXPECT_FALSE(coach.DisplayCurrentDay || coach.DisplayCurrentDayTime ||
               coach.DisplayCurrentHWTime);
  EXPECT_EQ(Rig.Data.InterfaceMeasured.MeasuredWindLine, 1);
  EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "KIEL.map");
}

// A chart that cannot be shown is refused by its name before anything of the loaded chart
// changes: the settings would name it at the next start, and the window showed an empty chart
// under its name with the last chart's zone and declination, without a word.
TEST_F(CFormMaps, AChartThatCannotBeShownIsRefusedByNameAndChangesNothing) {
  using sourcefixtures::ChartBytes;
  using sourcefixtures::HavnholmChart;
  using sourcefixtures::WithInt32At;
  const std::string whole = ChartBytes(HavnholmChart());
  // Byte offsets of the north edge, first of the chart and then of its first tile, whose edges
  // begin at byte 33. Edges are stored in thousandths of a minute: 3290000 is 3290 minutes, or
  // 54:50 north, which lies south of the chart's south edge at 55:00. In the same way 5460000 is
  // 91 degrees, beyond the pole, and 10740000 is 179 degrees.
  constexpr size_t kNorthAt = 12, kFirstTileNorthAt = 33 + 12;
  sourcefixtures::TChartFile noTiles = HavnholmChart();
  noTiles.Tiles.clear();
  const struct {
    const char* File;
    std::string Bytes;  ///< none: the file is not there
    // Separates a file written with no bytes from one not written at all, since Bytes is empty in
    // both cases.
    bool Written;
    // Only the start of the message; CUT.map and POLE.map leave out the details that follow.
    std::string Said;
  } cases[] = {
      {"EMPTY.map", "", true, "EMPTY.map is damaged: 29 bytes needed at byte 0, 0 bytes left"},
      {"CUT.map", whole.substr(0, whole.size() / 2), true, "CUT.map is damaged: "},
      {"UPSIDE.map", WithInt32At(whole, kNorthAt, 3290000), true,
       "UPSIDE.map is damaged: its north edge 054:50.000N is not north of its south edge "
       "055:00.000N"},
      {"FLAT.map", WithInt32At(whole, 8, 600000), true,
       "FLAT.map is damaged: its east edge 010:00.000E is not east of its west edge 010:00.000E"},
      {"DATELINE.map", WithInt32At(WithInt32At(whole, 0, 10740000), 8, -10740000), true,
       "DATELINE.map is damaged: its east edge 179:00.000W is not east of its west edge "
       "179:00.000E"},
      {"POLE.map", WithInt32At(whole, kNorthAt, 5460000), true,
       "POLE.map is damaged: its corners "},
      {"NOTILES.map", ChartBytes(noTiles), true, "NOTILES.map is damaged: it holds no tile"},
      {"TILE.map", WithInt32At(whole, kFirstTileNorthAt, 3290000), true,
       "TILE.map is damaged: tile 1: its north edge 054:50.000N is not north of its south edge "
       "055:00.000N"},
      {"GONE.map", "", false, "GONE.map: no chart of this name in Maps"},
      {"KIEL.mst", "", false, "KIEL.mst: no chart of this name in Maps"},
      {"../KIEL.map", "", false, "../KIEL.map: no chart of this name in Maps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    if (c.Written) {
      std::ofstream(Rig.Documents.Root() + "Maps/" + c.File, std::ios::binary) << c.Bytes;
    }
    Load(c.File);
    EXPECT_EQ(JobTrace(), (TTexts{"ResetRouting", "SaveSettingsMap"}));
    EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "KIEL.map");
    const std::string said = Form.Edit_Message->Text();
    // The message is cut to the expected length before comparing; a shorter one compares unequal,
    // and the whole text is printed on failure.
    EXPECT_EQ(said.substr(0, c.Said.size()), c.Said) << said;
  }
}

TEST_F(CFormMaps, ANameWithAPathLoadsNothing) {
  // The last part of this name is a chart that exists in Maps, so a load that merely dropped the
  // path would find it and run the whole chain.
  Load("../KIEL.map");
  EXPECT_EQ(JobTrace(), (TTexts{"ResetRouting", "SaveSettingsMap"}));
  EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "KIEL.map");
}

TEST_F(CFormMaps, LoadingAChartLoadsAllThatBelongsToItInOrder) {
  TDialogRig::ShowAndDo(Form, [&] { Form.ListBox_List->ClickItem(1); });
  EXPECT_EQ(Form.Edit_Load->Text(), "SKERRY.map");
  // Made active beforehand, so that finding it inactive after the load shows that the job switched
  // it off.
  Rig.Data.InterfaceRouting.GRIBWindCube[1]->SetIsActive(true);
  Load("SKERRY.map");
  EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "SKERRY.map");
  // The whole list is compared, so a missing, added or moved step fails. The chart is read before
  // the tides and the coach boats' data.
  EXPECT_EQ(JobTrace(), (TTexts{"ResetRouting",
                                "SaveSettingsMap",
                                "SaveSettings",
                                "LoadMapFromFile",
                                "LoadTidesFromFile",
                                "LoadAllTides",
                                "LoadAllDataCoachBoats",
                                "RecalcTimeToHW",
                                "SetStartBox",
                                "LoadFilteredListTracks",
                                "BuildTrueWindCubeAllBoats",
                                "IntpWindAllBoats",
                                "SetBoatTracksAtTime",
                                "RunBowlineRouting",
                                "LoadListOfListCourseArea",
                                "LoadListCourseArea",
                                "LoadListOfListBoundary",
                                "LoadListBoundary",
                                "SetBoundary",
                                "LoadAllPolars"}));
  EXPECT_FALSE(Rig.Data.InterfaceRouting.GRIBWindCube[1]->GetIsActive());
  EXPECT_FALSE(Rig.Data.InterfaceTracks.FilterValid);
}

// A chart whose zone holds the shown time at the edge of the years (the chart package says why):
// the dialog the chart was loaded from says so in its own message line.
TEST_F(CFormMaps, AShownTimeHeldAtTheEdgeOfTheYearsIsSaidInTheDialog) {
  const std::string held = "Error: 01.01.2100 local is outside the years 1991 to 2099";
  // The observer sets the package's text at the moment the chart is loaded, which lets the test
  // choose the outcome without needing a time at the edge of the years.
  Rig.Steps.Observe = [&](const std::string& step) {
    if (step == "LoadMapFromFile") Rig.Packages.PackageMaps->ShownTimeHeld = held;
  };
  Load("SKERRY.map");
  EXPECT_EQ(Form.Edit_Message->Text(), held);
  Rig.Steps.Observe = [&](const std::string& step) {
    if (step == "LoadMapFromFile") Rig.Packages.PackageMaps->ShownTimeHeld.clear();
  };
  // Emptied by hand, so that an empty line after the second load means that load reported nothing,
  // not that the old text was overwritten.
  Form.Edit_Message->SetText("");
  Load("KIEL.map");
  EXPECT_EQ(Form.Edit_Message->Text(), "");
}

TEST_F(CFormMaps, TheDialogRendersToAPicture) {
  std::string picture;
  TDialogRig::ShowAndDo(Form, [&] { picture = Rig.SaveDialogPicture(Form, "Maps.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
