/*
 * Tests the dialog that defines open water areas, from typed corners through saving, loading and
 * deleting to applying an area as the chart. The fixture types corners into the editors and looks
 * for the .mop file in Openwaters, so each check covers both what the user sees and what reached
 * the disk. Refused input must leave a message, no new file and the editors as typed. Apply is
 * checked through the recorded steps: a refusal must not reach ResetRouting, while a success runs
 * the whole reload and makes the area the map file.
 */
#include "dialogs/CFormOpenWaters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "sources/CTPackageMaps.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/TestSupport.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

/// A corner as typed: latitude and longitude in whole degrees, minutes and thousandths.
struct TOpenWatersCorner {
  // The parts stay separate because each has its own editor: 10, 10, 500, "E" is 10 degrees 10.500
  // minutes east.
  int LatDeg, LatMin, LatDMin;
  const char* LatSign;
  int LonDeg, LonMin, LonDMin;
  const char* LonSign;
};
// The corner most tests start from, 3270 minutes north and 610 minutes east. A top right corner at
// 54:40 N, 10:20 E makes the area exactly 10 by 10 minutes.
constexpr TOpenWatersCorner kOpenWatersSouthWest = {54, 30, 0, "N", 10, 10, 0, "E"};

class CFormOpenWaters : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"Openwaters", "Tides", "Cloud", "Maps"}) {
      std::filesystem::create_directories(Rig.Documents.Root() + folder);
    }
    // An empty file is enough here, since the tests use only its name, which the tide table box
    // offers as item 1.
    std::ofstream(Rig.Documents.Root() + "Tides/KIEL_2024.tid");
    // The chart before any Apply; a refused Apply must leave this name in place.
    Rig.Data.InterfaceMap.MapFileName = "KIEL.map";
    Rig.Connect(Form);
  }
  // Writes the numbers without leading zeros and checks nothing, so a test can enter corners the
  // dialog should refuse and compare the editors with to_string afterwards.
  static void Type(const TPositionEdits& edits, const TOpenWatersCorner& c) {
    edits.LatDeg->SetText(std::to_string(c.LatDeg));
    edits.LatMin->SetText(std::to_string(c.LatMin));
    edits.LatDMin->SetText(std::to_string(c.LatDMin));
    edits.LatSign->SetText(c.LatSign);
    edits.LonDeg->SetText(std::to_string(c.LonDeg));
    edits.LonMin->SetText(std::to_string(c.LonMin));
    edits.LonDMin->SetText(std::to_string(c.LonDMin));
    edits.LonSign->SetText(c.LonSign);
  }
  /// Types the name and the two corners.
  void Enter(const std::string& name, const TOpenWatersCorner& bottomLeft,
             const TOpenWatersCorner& topRight) {
    Form.Edit_Name->SetText(name);
    Type(Form.EditsBL, bottomLeft);
    Type(Form.EditsTR, topRight);
  }
  /// The area "BAY", 10 minutes square, saved and loaded again.
  void StoreAndLoadBay() {
    // Call it while the form is shown. It leaves BAY.mop on disk and the same values in the
    // editors, the starting point for tests that then change one thing.
    Enter("BAY", kOpenWatersSouthWest, {54, 40, 0, "N", 10, 20, 0, "E"});
    Form.Button_SaveLocal->Click();
    Form.Button_LoadLocal->Click();
  }
  bool Stored(const std::string& name) const {
    return std::filesystem::exists(Rig.Documents.Root() + "Openwaters/" + name + ".mop");
  }

  TDialogRig Rig;
  TForm_OpenWaters Form;
};

// NARROW is 5 minutes high and 0.5 wide, HIGH is 12 by 5. BOTH is 0.5 high and 15 wide, so it
// breaks both limits and pins down that "too big" is the message given.
struct TOpenWatersSize {
  const char* Name;
  TOpenWatersCorner TopRight;
  const char* Message;
  bool Stored;
};
// Spans in minutes of arc: 0.5 wide is too small, 12 high too big, exactly 10 x 10 is taken.
const TOpenWatersSize kOpenWatersSizes[] = {
    {"NARROW", {54, 35, 0, "N", 10, 10, 500, "E"}, "Error: Area too small", false},
    {"HIGH", {54, 42, 0, "N", 10, 15, 0, "E"}, "Error: Area too big", false},
    {"BOTH", {54, 30, 500, "N", 10, 25, 0, "E"}, "Error: Area too big", false},
    {"SQUARE", {54, 40, 0, "N", 10, 20, 0, "E"}, "", true}};

TEST_F(CFormOpenWaters, SaveChecksTheSizeOfTheArea) {
  for (const TOpenWatersSize& c : kOpenWatersSizes) {
    SCOPED_TRACE(c.Name);
    TDialogRig::ShowAndDo(Form, [&] {
      Enter(c.Name, kOpenWatersSouthWest, c.TopRight);
      Form.Button_SaveLocal->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
      // Cleared for the next case: SQUARE expects an empty line, and the text of the case before
      // it would fail that check.
      Form.Edit_Message->SetText("");
    });
    EXPECT_EQ(Stored(c.Name), c.Stored);
  }
}

TEST_F(CFormOpenWaters, CornersInTheWrongOrderAreSwappedAndShownOrdered) {
  TDialogRig::ShowAndDo(Form, [&] {
    // The north-east corner goes into the bottom left editors and the south-west one into the top
    // right, so both latitude and longitude have to be swapped.
    Enter("SWAP", {54, 40, 0, "N", 10, 20, 0, "E"}, kOpenWatersSouthWest);
    Form.Button_SaveLocal->Click();
    EXPECT_EQ(Form.EditsBL.LatMin->Text(), "30");
    EXPECT_EQ(Form.EditsTR.LatMin->Text(), "40");
    EXPECT_EQ(Form.EditsBL.LonMin->Text(), "10");
    EXPECT_EQ(Form.EditsTR.LonMin->Text(), "20");
    EXPECT_EQ(Form.ListBox_ListLocal->Items(), TTexts{"SWAP.mop"});
  });
  // Reads the file back through the map reader, because the editors could show the right order
  // while the file kept the wrong one. The name is given without its extension.
  TOpenWaters stored;
  stored.FileName = "SWAP";
  Rig.Packages.PackageMaps->MapReader->LoadOpenWaters(stored);
  ASSERT_TRUE(stored.Loaded);
  EXPECT_FLOAT_EQ(stored.P1.Lat, 54 * 60 + 30);  // minutes of arc
  EXPECT_FLOAT_EQ(stored.P2.Lat, 54 * 60 + 40);
  EXPECT_FLOAT_EQ(stored.P1.Lon, 10 * 60 + 10);
  EXPECT_FLOAT_EQ(stored.P2.Lon, 10 * 60 + 20);
}

// ACROSS runs from 179:56 E to 179:56 W, which is 4 + 4 = 8 minutes over the date line. Ordered by
// plain number, the same corners would span 2 x 10796 = 21592 minutes. WEST is also 8 minutes
// wide, from 179:50 E to 179:58 E, and shows that nearness to the line alone is no reason to
// refuse.
struct TOpenWatersNearDateLine {
  const char* Name;
  TOpenWatersCorner BottomLeft, TopRight;
  const char* Message;
  bool Stored;
};
// Eight minutes wide: across the date line (the corners were swapped into an area round the rest
// of the world and refused as too big), and the same width just west of it.
const TOpenWatersNearDateLine kOpenWatersNearDateLine[] = {
    {"ACROSS",
     {36, 8, 0, "S", 179, 56, 0, "E"},
     {36, 0, 0, "S", 179, 56, 0, "W"},
     "Error saving: the area crosses the date line",
     false},
    {"WEST", {36, 8, 0, "S", 179, 50, 0, "E"}, {36, 0, 0, "S", 179, 58, 0, "E"}, "", true}};

TEST_F(CFormOpenWaters, AnAreaAcrossTheDateLineIsRefusedByNameAndKeptAsTyped) {
  for (const TOpenWatersNearDateLine& c : kOpenWatersNearDateLine) {
    SCOPED_TRACE(c.Name);
    TDialogRig::ShowAndDo(Form, [&] {
      Enter(c.Name, c.BottomLeft, c.TopRight);
      Form.Button_SaveLocal->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
      // Hemisphere and minutes together show that the corners were not exchanged: a swap would
      // turn the bottom left sign from E to W.
      EXPECT_EQ(Form.EditsBL.LonSign->Text(), c.BottomLeft.LonSign);
      EXPECT_EQ(Form.EditsTR.LonSign->Text(), c.TopRight.LonSign);
      EXPECT_EQ(Form.EditsBL.LonMin->Text(), std::to_string(c.BottomLeft.LonMin));
      EXPECT_EQ(Form.EditsTR.LonMin->Text(), std::to_string(c.TopRight.LonMin));
      Form.Edit_Message->SetText("");
    });
    EXPECT_EQ(Stored(c.Name), c.Stored);
  }
}

TEST_F(CFormOpenWaters, NamesThatAreNoPlainFileNameAreRefused) {
  TDialogRig::ShowAndDo(Form, [&] {
    // One name is empty and the other climbs out of the Openwaters folder. Save and Delete must
    // both refuse them, each with its own message, so the second check cannot pass on the text
    // left by the first.
    for (const char* name : {"", "../../EVIL"}) {
      Enter(name, kOpenWatersSouthWest, {54, 40, 0, "N", 10, 20, 0, "E"});
      Form.Button_SaveLocal->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), "Error saving") << name;
      Form.Button_Delete->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), "Error deleting") << name;
    }
  });
  EXPECT_TRUE(std::filesystem::is_empty(Rig.Documents.Root() + "Openwaters"));
}

// As on a full disk: the area's file stays as it was stored, and the dialog says so.
TEST_F(CFormOpenWaters, ASaveWhoseWriteFailsSaysSoAndLeavesTheStoredArea) {
  const std::string file = Rig.Documents.Root() + "Openwaters/BAY.mop";
  TDialogRig::ShowAndDo(Form, [&] {
    StoreAndLoadBay();
    const std::string stored = testsupport::ReadAll(file);
    // The new area is 8 by 10 minutes, still a size that is accepted, so only the failing write
    // can stop the save. It also differs from the stored area, so an overwritten file would show
    // in the byte comparison.
    Form.EditsTR.LatMin->SetText("38");
    // Created after the first save, which has to succeed, and in force until the lambda ends.
    datatest::TFailingWrites failing("BAY.mop");
    Form.Button_SaveLocal->Click();
    EXPECT_EQ(Form.Edit_Message->Text(), "Error saving");
    EXPECT_EQ(testsupport::ReadAll(file), stored);
  });
}

TEST_F(CFormOpenWaters, LoadShowsAStoredAreaAndDeleteRemovesIt) {
  TDialogRig::ShowAndDo(Form, [&] {
    Enter("BAY", kOpenWatersSouthWest, {54, 40, 0, "N", 10, 20, 0, "E"});
    // Zone, tide table and deviation get values other than those of a fresh form, so that finding
    // them again after Clear shows they came from the file.
    Form.ComboBox_TimeZone->ChooseItem(1);
    Form.ComboBox_TideTable->ChooseItem(1);
    Form.Edit_Deviation->SetText("-2.5");
    Form.Button_SaveLocal->Click();
    Form.Button_Clear->Click();
    // Confirms that the editors really were reset; without this the checks after the load could
    // pass on values that had merely stayed in place.
    EXPECT_EQ(Form.EditsTR.LatDeg->Text(), "0");
    Form.ListBox_ListLocal->ClickItem(0);
    Form.Button_LoadLocal->Click();
    EXPECT_EQ(Form.EditsTR.LatMin->Text(), "40");
    EXPECT_EQ(Form.ComboBox_TimeZone->ItemIndex(), 1);
    EXPECT_EQ(Form.ComboBox_TideTable->Text(), "KIEL_2024.tid");
    EXPECT_EQ(Form.Edit_Deviation->Text(), "-2.5");
    EXPECT_EQ(Form.Edit_StandardTime->Text(), "GMT+01:00 Hours");
    // A load without a name must report the error and leave the area just loaded in the editors,
    // hence the second check for 40 minutes.
    Form.Edit_Name->SetText("");
    Form.Button_LoadLocal->Click();
    EXPECT_EQ(Form.Edit_Message->Text(), "Error loading: no area name given");
    EXPECT_EQ(Form.EditsTR.LatMin->Text(), "40");
    // The name was emptied above, so the list entry is chosen again to tell Delete which area is
    // meant.
    Form.ListBox_ListLocal->ClickItem(0);
    Form.Button_Delete->Click();
    EXPECT_TRUE(Form.ListBox_ListLocal->Items().empty());
  });
  EXPECT_FALSE(Stored("BAY"));
}

// An area typed over the chart and applied before it was saved: the load Apply begins with says
// which area it could not read and why, and the editors keep all the user typed.
TEST_F(CFormOpenWaters, ApplyWithoutAStoredAreaSaysWhyAndKeepsWhatWasTyped) {
  // Three bytes, fewer than the 28 the reader asks for first, which gives the numbers in the
  // expected message.
  std::ofstream(Rig.Documents.Root() + "Openwaters/DAMAGED.mop") << "MOP";
  const struct {
    const char* Name;
    const char* Message;
  } cases[] = {{"", "Error loading: no area name given"},
               {"NEWBAY", "Error loading NEWBAY.mop: no area of this name saved"},
               {"DAMAGED",
                "Error loading DAMAGED.mop: the file is damaged: 28 bytes needed at byte 0, 3 "
                "bytes left"},
               {"../BAY", "Error loading \"../BAY\": no file name"}};
  const TOpenWatersCorner northEast = {54, 40, 0, "N", 10, 20, 0, "E"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialogRig::ShowAndDo(Form, [&] {
      Enter(c.Name, kOpenWatersSouthWest, northEast);
      Form.ComboBox_TimeZone->ChooseItem(4);  // Pacific Standard Time
      Form.ComboBox_TideTable->ChooseItem(1);
      Form.Edit_Deviation->SetText("-2.5");
      // Emptied just before Apply, so that the absence of ResetRouting below speaks for this click
      // alone.
      Rig.Steps.Trace.Clear();
      Form.Button_Apply->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), c.Message);
      EXPECT_EQ(Form.Edit_Name->Text(), c.Name);
      // Pairs each corner's editors with what was typed into them, so one loop checks both
      // corners. Pointers are used so that neither side is copied into the pair.
      for (const auto& [edits, corner] : {std::pair{&Form.EditsBL, &kOpenWatersSouthWest},
                                          std::pair{&Form.EditsTR, &northEast}}) {
        EXPECT_EQ(edits->LatDeg->Text(), std::to_string(corner->LatDeg));
        EXPECT_EQ(edits->LatMin->Text(), std::to_string(corner->LatMin));
        EXPECT_EQ(edits->LonMin->Text(), std::to_string(corner->LonMin));
      }
      EXPECT_EQ(Form.ComboBox_TimeZone->ItemIndex(), 4);
      EXPECT_EQ(Form.ComboBox_TideTable->Text(), "KIEL_2024.tid");
      EXPECT_EQ(Form.Edit_Deviation->Text(), "-2.5");
    });
    EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "KIEL.map");
    EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));
  }
}

// The stored area once was loaded although the editors showed a refused one.
TEST_F(CFormOpenWaters, ApplyStopsWhenTheSaveIsRefused) {
  TDialogRig::ShowAndDo(Form, [&] {
    StoreAndLoadBay();
    // The area becomes 20 minutes high while the name stays BAY, which is stored. A load by name
    // would therefore succeed, and only the refused size can stop Apply.
    Type(Form.EditsTR, {54, 50, 0, "N", 10, 20, 0, "E"});
    Rig.Steps.Trace.Clear();
    Form.Button_Apply->Click();
    EXPECT_EQ(Form.Edit_Message->Text(), "Error: Area too big");
  });
  EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "KIEL.map");
  EXPECT_FALSE(Rig.Steps.Trace.Has("ResetRouting"));
}

// An empty or mistyped field was read as 0 or as its limit (minutes "75" as 59, an empty
// deviation as 0) and stored without a word. Now the save names it, stores nothing and leaves
// every field as typed; a zone chosen meanwhile does not write over them either.
TEST_F(CFormOpenWaters, AFieldThatIsNoValueIsRefusedByNameAndKeptAsTyped) {
  const struct {
    const char* Name;
    // A pointer to member picks the editor within whichever corner TopRight selects, so one table
    // covers both corners.
    TEdit* TPositionEdits::*Part;  ///< of the bottom-left corner, or none: the deviation
    bool TopRight;
    const char* Typed;
    const char* Said;  ///< after "Error saving: "
  } cases[] = {
      {"MINUTES", &TPositionEdits::LatMin, false, "75",
       "bottom left latitude minutes \"75\" is not a whole number from 0 to 59"},
      {"NODEGREES", &TPositionEdits::LonDeg, true, "",
       "top right longitude degrees \"\" is not a whole number from 0 to 179"},
      {"POLE", &TPositionEdits::LatDeg, true, "95",
       "top right latitude degrees \"95\" is not a whole number from 0 to 89"},
      {"THOUSANDTHS", &TPositionEdits::LatDMin, false, "1234",
       "bottom left latitude thousandths \"1234\" is not a whole number from 0 to 999"},
      {"SIGN", &TPositionEdits::LatSign, false, "",
       "bottom left latitude hemisphere \"\" is neither N nor S"},
      {"LETTERS", nullptr, false, "abc",
       "deviation \"abc\" is not a number of degrees from -180 to 180"},
      {"NODEVIATION", nullptr, false, "",
       "deviation \"\" is not a number of degrees from -180 to 180"},
      {"WIDE", nullptr, false, "200",
       "deviation \"200\" is not a number of degrees from -180 to 180"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialogRig::ShowAndDo(Form, [&] {
      Enter(c.Name, kOpenWatersSouthWest, {54, 40, 0, "N", 10, 20, 0, "E"});
      const TPositionEdits& corner = c.TopRight ? Form.EditsTR : Form.EditsBL;
      // Without a Part the case is about the deviation, which belongs to neither corner, and
      // TopRight has no effect.
      TEdit* edit = c.Part != nullptr ? corner.*(c.Part) : Form.Edit_Deviation;
      // Only this one field is spoiled after a valid area was entered, so the message has to name
      // it and no other.
      edit->SetText(c.Typed);
      Form.Button_SaveLocal->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), std::string("Error saving: ") + c.Said);
      // Choosing a zone refreshes the standard time, checked below as GMT-08:00. The spoiled field
      // and an untouched one are read afterwards to show that this refresh leaves the editors
      // alone.
      Form.ComboBox_TimeZone->SetItemIndex(4);
      EXPECT_EQ(edit->Text(), c.Typed);
      EXPECT_EQ(Form.EditsTR.LatMin->Text(), "40");
      EXPECT_EQ(Form.Edit_StandardTime->Text(), "GMT-08:00 Hours");
      Form.Edit_Message->SetText("");
    });
    EXPECT_FALSE(Stored(c.Name));
  }
}

TEST_F(CFormOpenWaters, ApplyMakesTheAreaTheChartAndReloadsWhatDependsOnIt) {
  TDialogRig::ShowAndDo(Form, [&] {
    StoreAndLoadBay();
    // Saving and loading the area come before this, so the list below starts with the first step
    // of Apply.
    Rig.Steps.Trace.Clear();
    Form.Button_Apply->Click();
    ASSERT_TRUE(shelltest::TShellRig::PumpUntil(
        [&] { return Rig.Steps.Trace.Has("RunAndDrawGraphAllJumbos"); }));
  });
  EXPECT_EQ(Rig.Data.InterfaceMap.MapFileName, "BAY.mop");
  TTexts trace = Rig.Steps.Trace.Names();
  // Takes off the refresh common to the jobs. The wait above has to succeed first, since a trace
  // shorter than kJobEnd would make the unsigned difference wrap.
  trace.resize(trace.size() - shelltest::kJobEnd.size());
  // LoadRegions is expected twice, once before the routing is reset and once after the settings
  // are saved. Unlike the load of a chart, the times to high water come before the coach boats'
  // data here, and no polars are loaded.
  EXPECT_EQ(trace, (TTexts{"LoadRegions",
                           "ResetRouting",
                           "SaveSettingsMap",
                           "SaveSettings",
                           "LoadRegions",
                           "LoadMapFromFile",
                           "LoadTidesFromFile",
                           "LoadAllTides",
                           "RecalcTimeToHW",
                           "LoadAllDataCoachBoats",
                           "SetStartBox",
                           "LoadFilteredListTracks",
                           "BuildTrueWindCubeAllBoats",
                           "IntpWindAllBoats",
                           "SetBoatRoutingAtTime",
                           "SetBoatTracksAtTime",
                           "RunBowlineRouting",
                           "LoadListOfListCourseArea",
                           "LoadListCourseArea",
                           "LoadListOfListBoundary",
                           "LoadListBoundary",
                           "SetBoundary"}));
}

// A name typed in lower case is stored, listed and found again in upper case (it was stored as
// typed: "zero.mop").
TEST_F(CFormOpenWaters, ATypedNameIsStoredInUpperCase) {
  const struct {
    const char* Typed;
    const char* Stored;
  } cases[] = {{"zero", "ZERO.mop"}, {"Bay_2", "BAY_2.mop"}, {"NORTH", "NORTH.mop"}};
  const TOpenWatersCorner northEast = {54, 40, 0, "N", 10, 20, 0, "E"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    TDialogRig::ShowAndDo(Form, [&] {
      // Only the corners are wanted from Enter; the name is left empty so that the text typed next
      // is the whole name.
      Enter("", kOpenWatersSouthWest, northEast);
      Form.Edit_Name->SetFocus();
      // Typed into the focused field as a user would, not set with SetText as in the other tests,
      // because the case of typed letters is what is tested.
      Form.Edit_Name->TypeText(c.Typed);
      Form.Button_SaveLocal->Click();
      EXPECT_EQ(Form.ListBox_ListLocal->Items(), TTexts{c.Stored});
      Form.Button_Clear->Click();
      Form.Edit_Name->SetFocus();
      // The name is typed again in its original case, so the load has to find the upper-case file
      // from it.
      Form.Edit_Name->TypeText(c.Typed);
      Form.Button_LoadLocal->Click();
      EXPECT_EQ(Form.Edit_Message->Text(), "");
      EXPECT_EQ(Form.EditsTR.LatMin->Text(), "40");
      // Removes the area so that the next case again finds a list with exactly one entry.
      Form.Button_Delete->Click();
    });
    EXPECT_TRUE(std::filesystem::is_empty(Rig.Documents.Root() + "Openwaters"));
  }
}

// An area an earlier version stored under a lower-case name still loads and deletes when chosen
// from the list.
TEST_F(CFormOpenWaters, AnAreaStoredInLowerCaseIsFoundByItsListEntry) {
  TOpenWaters old;
  old.FileName = "old";
  old.TideTable = "none";
  // Longitude comes first, then latitude, both in minutes of arc: 610 east and 3270 north.
  old.P1 = {10 * 60 + 10, 54 * 60 + 30};
  old.P2 = {10 * 60 + 20, 54 * 60 + 40};
  // Written through the map reader because the dialog would store the name in upper case, and
  // before the form is shown, so that the list has it on opening.
  Rig.Packages.PackageMaps->MapReader->SaveOpenWaters(old);
  TDialogRig::ShowAndDo(Form, [&] {
    // An ASSERT, since the clicks below rely on entry 0 being this area.
    ASSERT_EQ(Form.ListBox_ListLocal->Items(), TTexts{"old.mop"});
    Form.ListBox_ListLocal->ClickItem(0);
    Form.Button_LoadLocal->Click();
    EXPECT_EQ(Form.Edit_Message->Text(), "");
    EXPECT_EQ(Form.EditsTR.LatMin->Text(), "40");
    Form.ListBox_ListLocal->ClickItem(0);
    Form.Button_Delete->Click();
  });
  EXPECT_FALSE(Stored("old"));
}

TEST_F(CFormOpenWaters, TheDialogRendersToAPicture) {
  const char* out = std::getenv("GYB_DIALOG_PICTURES");
  // The pictures go to the folder named by the environment variable if it is set, otherwise to the
  // home folder of the rig's documents.
  const std::string folder = out != nullptr ? out : Rig.Documents.Home.Path().string();
  TDialogRig::ShowAndDo(Form, [&] {
    Enter("BAY", kOpenWatersSouthWest, {54, 40, 0, "N", 10, 20, 0, "E"});
    Form.Button_SaveLocal->Click();
    // The layout is brought up to date before drawing. The test then checks only that the file
    // exists, not what the picture shows.
    Form.Realign();
    SaveFormPicture(Form, folder + "/OpenWaters.png");
  });
  EXPECT_TRUE(std::filesystem::exists(folder + "/OpenWaters.png"));
}

}  // namespace
