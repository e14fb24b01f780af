#include "dialogs/CFormEditPolars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/CFormEditPolarsHiR.h"
#include "dialogs/CFormMasterPolars.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

namespace {

using TTexts = std::vector<std::string>;
using namespace dialogtest;

// The values of a polar file's lines after their labels, in order (the title line left out).
std::vector<TTexts> PolarFileValues(const std::string& file, size_t columns) {
  std::vector<TTexts> rows;
  std::istringstream lines(testsupport::ReadAll(file));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    TTexts all;
    for (std::string w; words >> w;) all.push_back(w);
    rows.emplace_back(all.end() - static_cast<std::ptrdiff_t>(columns), all.end());
  }
  return rows;
}

// What the grid shows, without the units of the times.
std::vector<TTexts> PolarGridValues(const TTMSFMXGrid& grid) {
  std::vector<TTexts> rows;
  for (int r = 1; r < grid.RowCount(); ++r) {
    TTexts row;
    for (int c = 1; c < grid.ColumnCount(); ++c) {
      std::string text = grid.Cells(c, r);
      if (text.ends_with(" sec")) text.resize(text.size() - 4);
      row.push_back(text);
    }
    rows.push_back(row);
  }
  return rows;
}

class CFormEditPolars : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Folder());
    Rig.Connect(Orc);
    Rig.Connect(Hir);
  }
  std::string Folder() const { return Rig.Documents.Root() + "Polars/"; }
  std::string Store(const char* fixture, const std::string& stored) {
    const std::string target = Folder() + stored;
    std::filesystem::copy_file(std::string(GYB_FIXTURES_DIR) + "/polars/" + fixture, target);
    return target;
  }
  TPolars& BoatORC() { return Rig.Data.InterfaceRouting.ListPolarsORC[Rig.Data.IndexBoat]; }
  TPolars& BoatHIRS() { return Rig.Data.InterfaceRouting.ListPolarsHIRS[Rig.Data.IndexBoat]; }
  TPolars& BoatHIRP() { return Rig.Data.InterfaceRouting.ListPolarsHIRP[Rig.Data.IndexBoat]; }
  void UseAsBoats(TPolars& boat, const std::string& name, const std::string& owner) {
    boat.AName = name;
    boat.AOwnerKey = owner;
  }
  void Act(TForm& form, const std::function<void()>& act) {
    TDialogRig::ShowAndDo(form, [&] {
      Rig.Steps.Trace.Clear();
      act();
    });
  }
  TTexts Trace() const { return Rig.Steps.Trace.Names(); }

  TDialogRig Rig;
  TForm_EditPolars Orc;
  TForm_EditPolarsHiR Hir;
};

// The steps every store of a polar ends with: the boats' polars are reloaded.
const TTexts kReload = {"ResetRouting", "LoadListOfPolarsORC", "LoadListOfPolarsHIR",
                        "LoadAllPolars", "SaveSettingsMap"};

TTexts JoinPolarSteps(TTexts head, const TTexts& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// A store of the ORC or HIR editor: its list, the reload, the chart.
const TTexts kSavedORC =
    JoinPolarSteps({"LoadListOfPolarsORC"}, JoinPolarSteps(kReload, {"SyncAllOnDisplay"}));
const TTexts kSavedHIR =
    JoinPolarSteps({"LoadListOfPolarsHIR"}, JoinPolarSteps(kReload, {"SyncAllOnDisplay"}));

// ---- File to grid to file ---------------------------------------------------------------------

TEST_F(CFormEditPolars, TheOrcTableGoesFromFileToGridAndBackUnchanged) {
  const std::string file = Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  const std::string golden = testsupport::ReadAll(file);
  UseAsBoats(BoatORC(), "GOLDEN", kUserKey);
  Act(Orc, [&] {
    const TTMSFMXGrid& grid = *Orc.TMSFMXGrid_Polars;
    ASSERT_EQ(grid.RowCount(), 14);
    ASSERT_EQ(grid.ColumnCount(), 8);
    EXPECT_EQ(grid.Cells(0, 0), "True wind speed");
    EXPECT_EQ(grid.Cells(1, 0), "6 kts");
    EXPECT_EQ(grid.Cells(7, 0), "20 kts");
    const TTexts labels = {"Beat angle", "Beat speed", "Beat tack time", "52°",  "60°",
                           "75°",        "90°",        "110°",           "120°", "135°",
                           "150°",       "Run speed",  "Gybe angle"};
    for (int r = 1; r < 14; ++r) EXPECT_EQ(grid.Cells(0, r), labels[static_cast<size_t>(r - 1)]);
    EXPECT_EQ(grid.Cells(1, 3), "8.0 sec");
    EXPECT_EQ(PolarGridValues(grid), PolarFileValues(file, 7));
    EXPECT_EQ(Orc.Expander_Polars->Text(), "Polars data GOLDEN");
    // The same value in another notation marks the table edited.
    Orc.TMSFMXGrid_Polars->EditCell(1, 2, "4,80");
    EXPECT_EQ(grid.Cells(1, 2), "4.8");
    Orc.Button_Save->Click();
  });
  EXPECT_EQ(testsupport::ReadAll(file), golden);
}

TEST_F(CFormEditPolars, TheHirTableGoesFromFileToGridAndBackUnchanged) {
  const std::string file = Store("Golden.HIR", "GOLDEN" + std::string(kUserKey) + ".HIR");
  const std::string golden = testsupport::ReadAll(file);
  UseAsBoats(BoatHIRS(), "GOLDEN", kUserKey);
  Hir.FormSetTackSide(1);
  Act(Hir, [&] {
    const TTMSFMXGrid& grid = *Hir.TMSFMXGrid_Polars;
    ASSERT_EQ(grid.RowCount(), 7);
    ASSERT_EQ(grid.ColumnCount(), 21);
    EXPECT_EQ(grid.Cells(20, 0), "25 kts");
    EXPECT_EQ(grid.Cells(0, 6), "Gybe time");
    EXPECT_EQ(PolarGridValues(grid), PolarFileValues(file, 20));
    Hir.TMSFMXGrid_Polars->EditCell(20, 6, "4.1");
    Hir.Button_Save->Click();
  });
  EXPECT_EQ(Hir.AHeader, "hires polars starbord");
  EXPECT_EQ(testsupport::ReadAll(file), golden);
}

// A cell typed in another notation is rewritten in the program's format; a text that gives no
// value (no number, or one no boat has) leaves the cell as it was and the message line names the
// cell and the text. The other cells keep their values, also those the grid once limited (tack
// times above 20 s, speeds above 60 knots).
TEST_F(CFormEditPolars, ATypedCellIsRewrittenInTheProgramsFormatOrRefusedNamingIt) {
  std::string golden = testsupport::ReadAll(std::string(GYB_FIXTURES_DIR) + "/polars/Golden.ORC");
  golden.replace(golden.find("Tack Time 8.0 7.0"), std::string("Tack Time 8.0 7.0").size(),
                 "Tack Time 25.0 31.0");
  golden.replace(golden.find("120° 5.4"), std::string("120° 5.4").size(), "120° 75.0");
  testsupport::WriteAll(Folder() + "GOLDEN" + kUserKey + ".ORC", golden);
  UseAsBoats(BoatORC(), "GOLDEN", kUserKey);
  struct {
    int Col, Row;
    const char* Typed;
    const char* Shown;
    const char* Message;
  } cells[] = {
      {1, 1, "45", "45.0°", ""},
      {2, 2, "5,5", "5.5", ""},
      {3, 3, "7", "7.0 sec", ""},
      {4, 3, "30 sec", "30.0 sec", ""},
      {5, 12, "75", "75.0", ""},
      {3, 2, "7.x", "6.1", "Beat speed at 10 kts: \"7.x\" is not a number"},
      {4, 13, "abc", "155.0°", "Gybe angle at 12 kts: \"abc\" is not a number"},
      {5, 2, "-3", "6.5", "Beat speed at 14 kts: \"-3\" is no boat speed (0.1 to 100 knots)"},
      {4, 12, "0", "6.2", "Run speed at 12 kts: \"0\" is no boat speed (0.1 to 100 knots)"},
      {6, 1, "400", "39.0°",
       "Beat angle at 16 kts: \"400\" is no beat angle (0 or 20 to 90 degrees)"},
      {5, 1, "0.7", "39.5°",
       "Beat angle at 14 kts: \"0.7\" is no beat angle (0 or 20 to 90 degrees)"},
      {6, 13, "45°", "170.0°",
       "Gybe angle at 16 kts: \"45°\" is no gybe angle (0 or 90 to 180 degrees)"},
      {7, 3, "700 sec", "5.0 sec",
       "Beat tack time at 20 kts: \"700 sec\" is no time lost in a manoeuvre (0 to 600 "
       "seconds)"}};
  Act(Orc, [&] {
    TTMSFMXGrid& grid = *Orc.TMSFMXGrid_Polars;
    // Refused alone, an edit leaves the table unchanged: New would not ask to save it.
    for (bool accepted : {false, true}) {
      for (const auto& c : cells) {
        if (accepted != std::string(c.Message).empty()) continue;
        SCOPED_TRACE(c.Typed);
        Orc.Edit_Message->SetText("");
        grid.EditCell(c.Col, c.Row, c.Typed);
        EXPECT_EQ(grid.Cells(c.Col, c.Row), c.Shown);
        EXPECT_EQ(Orc.Edit_Message->Text(), c.Message);
        EXPECT_EQ(grid.Cells(2, 3), "31.0 sec");
        EXPECT_EQ(grid.Cells(1, 9), "75.0");
      }
      EXPECT_EQ(Orc.IsEdited, accepted);
    }
  });
}

// ---- The template steps -----------------------------------------------------------------------

TEST_F(CFormEditPolars, SaveMakesTheTableTheBoatsWithoutMarkingItActive) {
  Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  Act(Orc, [&] {
    Orc.ListBox_List->ClickItem(0);
    Orc.Edit_Name->TypeText("2");
    Rig.Steps.Trace.Clear();
    Orc.Button_Save->Click();
  });
  EXPECT_EQ(Trace(), kSavedORC);
  EXPECT_TRUE(std::filesystem::exists(Folder() + "GOLDEN2" + kUserKey + ".ORC"));
  EXPECT_EQ(BoatORC().AName, "GOLDEN2");
  EXPECT_FALSE(BoatORC().IsActive);
  EXPECT_EQ(Orc.ListBox_List->Items(), (TTexts{"GOLDEN", "GOLDEN2"}));
}

TEST_F(CFormEditPolars, ApplyAlsoMarksItActiveAndClearsTheOtherFormat) {
  Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  UseAsBoats(BoatHIRP(), "PORT", kUserKey);
  UseAsBoats(BoatHIRS(), "STAR", kUserKey);
  Act(Orc, [&] {
    Orc.ListBox_List->ClickItem(0);
    Rig.Steps.Trace.Clear();
    Orc.Button_Apply->Click();
  });
  EXPECT_EQ(Trace(), kSavedORC);
  EXPECT_EQ(BoatORC().AName, "GOLDEN");
  EXPECT_TRUE(BoatORC().IsActive);
  EXPECT_EQ(BoatHIRP().AName, "");
  EXPECT_EQ(BoatHIRS().AName, "");
}

TEST_F(CFormEditPolars, HirApplyClearsTheBoatsOrcTable) {
  Store("Golden.HIR", "GOLDEN" + std::string(kUserKey) + ".HIR");
  UseAsBoats(BoatORC(), "ORCTABLE", kUserKey);
  Hir.FormSetTackSide(-1);
  Act(Hir, [&] {
    Hir.ListBox_List->ClickItem(0);
    Rig.Steps.Trace.Clear();
    Hir.Button_Apply->Click();
  });
  EXPECT_EQ(Hir.AHeader, "hires polars port");
  EXPECT_EQ(Trace(), kSavedHIR);
  EXPECT_EQ(BoatHIRP().AName, "GOLDEN");
  EXPECT_TRUE(BoatHIRP().IsActive);
  EXPECT_EQ(BoatORC().AName, "");
}

TEST_F(CFormEditPolars, DeleteClearsTheBoatsTableOnlyWhenItIsTheDeletedOne) {
  const std::string own = Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  const std::string other = Store("Golden.ORC", "OTHER" + std::string(kOtherKey) + ".ORC");
  UseAsBoats(BoatORC(), "GOLDEN", kUserKey);
  TDialogScript::Answer(mrYes);
  Act(Orc, [&] {
    Orc.ListBox_List->ClickItem(1);
    Rig.Steps.Trace.Clear();
    Orc.Button_Delete->Click();
  });
  EXPECT_EQ(Trace(), kReload);
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_EQ(BoatORC().AName, "GOLDEN");

  TDialogScript::Answer(mrYes);
  Act(Orc, [&] {
    Orc.ListBox_List->ClickItem(0);
    Orc.Button_Delete->Click();
  });
  EXPECT_FALSE(std::filesystem::exists(own));
  EXPECT_EQ(BoatORC().AName, "");
  EXPECT_TRUE(Orc.ListBox_List->Items().empty());
}

// A file that gives no table, wholly or in part, says why, naming its line, and shows no table;
// neither Apply nor Save writes over it or takes anything for the boat, whose polar stays as it was.
TEST_F(CFormEditPolars, AFileReadOnlyInPartSaysWhyAndIsNeverOverwrittenWithZeros) {
  Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  const std::string golden = testsupport::ReadAll(Folder() + "GOLDEN" + kUserKey + ".ORC");
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Why;
  };
  std::string partly = golden;
  partly.replace(partly.find("7.5 7.7"), 3, "seven");  // the 75° row's third cell
  partly.insert(partly.find("Run "), "5,5 6,6 and so on\n");
  const TCase cases[] = {
      {"BROKEN", partly, ": line 7 (\"75°\") value 3 \"seven\" is not a number"},
      {"GARBAGE", "Wind Velocity\nthis is no polar\n1,2;3\n",
       ": line 2 begins with no label of a polar table"},
  };
  UseAsBoats(BoatORC(), "GOLDEN", kUserKey);
  BoatORC().IsActive = true;
  TPolars before;
  BoatORC().CopyTo(before);
  for (const TCase& c : cases) {
    const std::string name = c.Name + std::string(kUserKey) + ".ORC";
    testsupport::WriteAll(Folder() + name, c.Bytes);
    for (TButton* TForm_PolarsEditor::*button :
         {&TForm_PolarsEditor::Button_Apply, &TForm_PolarsEditor::Button_Save}) {
      SCOPED_TRACE(name);
      Act(Orc, [&] {
        const TTexts items = Orc.ListBox_List->Items();
        Orc.ListBox_List->ClickItem(
            static_cast<int>(std::find(items.begin(), items.end(), c.Name) - items.begin()));
        EXPECT_EQ(Orc.Edit_Message->Text(), name + c.Why);
        EXPECT_EQ(Orc.TMSFMXGrid_Polars->Cells(1, 4), "");  // a refused file shows no table
        Orc.FormChange(nullptr);  // Save stores only an edited table
        (Orc.*button)->Click();
        EXPECT_EQ(Orc.Edit_Message->Text(),
                  "No value for Beat angle at 6 kts: no polar file written");
      });
      EXPECT_EQ(testsupport::ReadAll(Folder() + name), c.Bytes);
      EXPECT_EQ(BoatORC().AName, "GOLDEN");
      EXPECT_TRUE(BoatORC().IsActive);
      EXPECT_EQ(BoatORC().Velocity, before.Velocity);
      const TTexts steps = Trace();
      EXPECT_EQ(std::count(steps.begin(), steps.end(), "LoadAllPolars"), 0);
    }
    std::filesystem::remove(Folder() + name);
  }
  // A good file read after it clears the message.
  Act(Orc, [&] {
    Orc.ListBox_List->ClickItem(0);
    EXPECT_EQ(Orc.Edit_Message->Text(), "");
  });
}

// The ORC and the starboard HIR editor, each with a polar file cut inside its third line stored
// beside the golden table of its format, which is the boat's.
class CFormEditPolarsCut : public CFormEditPolars {
 protected:
  /// The editor of ext: "ORC", or "HIR" for starboard.
  TForm_PolarsEditor& Editor(const std::string& ext) {
    Hir.FormSetTackSide(1);
    return ext == "ORC" ? static_cast<TForm_PolarsEditor&>(Orc) : Hir;
  }
  TPolars& Boat(const std::string& ext) { return ext == "ORC" ? BoatORC() : BoatHIRS(); }
  /// The golden file and the cut one CUT of ext stored, the golden table the boat's, active;
  /// gives the cut file's path.
  std::string StoreCut(const std::string& ext) {
    const std::string golden = std::string("Golden.") + ext;
    Store(golden.c_str(), "GOLDEN" + std::string(kUserKey) + "." + ext);
    std::string cut = testsupport::ReadAll(std::string(GYB_FIXTURES_DIR) + "/polars/" + golden);
    size_t third = 0;
    for (int line = 0; line < 2; ++line) third = cut.find('\n', third) + 1;
    cut.resize(cut.find(' ', cut.find(' ', third) + 1));  // "Beat 3.5" and no more
    const std::string file = Folder() + "CUT" + kUserKey + "." + ext;
    testsupport::WriteAll(file, cut);
    UseAsBoats(Boat(ext), "GOLDEN", kUserKey);
    Boat(ext).IsActive = true;
    return file;
  }
  static void ChooseListed(TForm_PolarsEditor& editor, const std::string& name) {
    const TTexts items = editor.ListBox_List->Items();
    const auto at = std::find(items.begin(), items.end(), name);
    ASSERT_NE(at, items.end()) << name;
    editor.ListBox_List->ClickItem(static_cast<int>(at - items.begin()));
  }
};

struct TTypedCell {
  int Col, Row;
  const char* Typed;
  /// Under the decimal point "."; the program shows its own decimal separator.
  const char* Shown;
};

// Every case under either decimal separator, stored by Apply and by Save.
template <class TCase, size_t N>
std::vector<std::tuple<const TCase&, char, TButton * TForm_PolarsEditor::*>> CutRuns(
    const TCase (&cases)[N]) {
  std::vector<std::tuple<const TCase&, char, TButton * TForm_PolarsEditor::*>> runs;
  for (const TCase& c : cases) {
    for (const char mark : {'.', ','}) {
      for (TButton* TForm_PolarsEditor::*button :
           {&TForm_PolarsEditor::Button_Apply, &TForm_PolarsEditor::Button_Save}) {
        runs.emplace_back(c, mark, button);
      }
    }
  }
  return runs;
}

// A cell typed over a cut file's empty table is the only one that shows a value: the others stay
// empty, never zeros; Apply and Save name the first empty cell, row by row, and write nothing:
// the cut file and the boat's polar stay as they were.
TEST_F(CFormEditPolarsCut, TypedCellsLeaveTheOthersEmptyAndApplyAndSaveNameTheFirstEmptyOne) {
  struct TCase {
    const char* Ext;
    std::vector<TTypedCell> Cells;
    const char* Refusal;
  };
  std::vector<TTypedCell> hirBeatAngles;
  for (int c = 1; c <= 20; ++c) hirBeatAngles.push_back({c, 1, "40,5", "40.5°"});
  const TCase cases[] = {
      {"ORC", {{1, 4, "5.5", "5.5"}}, "No value for Beat angle at 6 kts: no polar file written"},
      {"ORC", {{1, 1, "44", "44.0°"}}, "No value for Beat angle at 8 kts: no polar file written"},
      {"ORC",
       {{3, 2, "5,5", "5.5"}, {1, 1, "abc", ""}},
       "No value for Beat angle at 6 kts: no polar file written"},
      {"HIR", {{20, 6, "4,1", "4.1"}}, "No value for Beat angle at 6 kts: no polar file written"},
      {"HIR", hirBeatAngles, "No value for Beat speed at 6 kts: no polar file written"},
  };
  for (const auto& [c, mark, button] : CutRuns(cases)) {
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = mark;
    SCOPED_TRACE(std::string(c.Ext) + " " + c.Refusal + " under " + mark);
    const std::string file = StoreCut(c.Ext);
    const std::string cut = testsupport::ReadAll(file);
    TPolars before;
    Boat(c.Ext).CopyTo(before);
    TForm_PolarsEditor& editor = Editor(c.Ext);
    Act(editor, [&] {
      ChooseListed(editor, "CUT");
      TTMSFMXGrid& grid = *editor.TMSFMXGrid_Polars;
      for (const TTypedCell& cell : c.Cells) grid.EditCell(cell.Col, cell.Row, cell.Typed);
      std::vector<TTexts> expected(static_cast<size_t>(grid.RowCount() - 1),
                                   TTexts(static_cast<size_t>(grid.ColumnCount() - 1)));
      for (const TTypedCell& cell : c.Cells) {
        std::string shown = cell.Shown;
        std::replace(shown.begin(), shown.end(), '.', mark);
        expected[static_cast<size_t>(cell.Row - 1)][static_cast<size_t>(cell.Col - 1)] = shown;
      }
      EXPECT_EQ(PolarGridValues(grid), expected);
      Rig.Steps.Trace.Clear();
      (editor.*button)->Click();
      EXPECT_EQ(editor.Edit_Message->Text(), c.Refusal);
      EXPECT_EQ(PolarGridValues(grid), expected);
    });
    EXPECT_EQ(testsupport::ReadAll(file), cut);
    EXPECT_EQ(Boat(c.Ext).AName, "GOLDEN");
    EXPECT_TRUE(Boat(c.Ext).IsActive);
    EXPECT_EQ(Boat(c.Ext).Velocity, before.Velocity);
    const TTexts steps = Trace();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "LoadAllPolars"), 0);
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
  }
}

// "Save before close?" or "Save before new?" answered Yes over a table that Save refuses (a cell
// without a value): the editor stays open with the refusal and the typed cell, and the cut file
// stays as it was; pressed again, the button asks again, and answered No closes or resets.
TEST_F(CFormEditPolarsCut, ARefusedSaveBeforeCloseOrNewKeepsTheTypedTable) {
  const std::string file = StoreCut("ORC");
  const std::string cut = testsupport::ReadAll(file);
  for (TButton* TForm_PolarsEditor::*button :
       {&TForm_PolarsEditor::Button_Close, &TForm_PolarsEditor::Button_New}) {
    const bool close = button == &TForm_PolarsEditor::Button_Close;
    SCOPED_TRACE(close ? "Close" : "New");
    TDialogScript::Clear();
    TDialogScript::Answer(mrYes);
    TDialogScript::Answer(mrNo);
    Act(Orc, [&] {
      ChooseListed(Orc, "CUT");
      Orc.TMSFMXGrid_Polars->EditCell(1, 4, "5.5");
      (Orc.*button)->Click();
      EXPECT_TRUE(Orc.Visible());
      EXPECT_EQ(Orc.Edit_Message->Text(),
                "No value for Beat angle at 6 kts: no polar file written");
      EXPECT_EQ(Orc.TMSFMXGrid_Polars->Cells(1, 4), "5.5");
      (Orc.*button)->Click();
      EXPECT_EQ(Orc.Visible(), !close);
      EXPECT_EQ(Orc.TMSFMXGrid_Polars->Cells(1, 4), close ? "5.5" : "");
    });
    const char* question = close ? "Save before close?" : "Save before new?";
    EXPECT_EQ(TDialogRig::Questions(), (TTexts{question, question}));
    EXPECT_EQ(testsupport::ReadAll(file), cut);
  }
}

// Typed whole, the cut file's table is a table like any other: Apply writes it over the cut file
// and makes it the boat's.
TEST_F(CFormEditPolarsCut, ATableTypedWholeIsAppliedAndWritten) {
  for (const auto& [ext, columns] : {std::pair<std::string, size_t>{"ORC", 7}, {"HIR", 20}}) {
    SCOPED_TRACE(ext);
    const std::string file = StoreCut(ext);
    const std::string golden = Folder() + "GOLDEN" + kUserKey + "." + ext;
    const std::vector<TTexts> values = PolarFileValues(golden, columns);
    TForm_PolarsEditor& editor = Editor(ext);
    Act(editor, [&] {
      ChooseListed(editor, "CUT");
      for (size_t r = 0; r < values.size(); ++r) {
        for (size_t c = 0; c < columns; ++c) {
          std::string typed = values[r][c];
          if (typed.ends_with("°")) typed.resize(typed.size() - std::string("°").size());
          editor.TMSFMXGrid_Polars->EditCell(static_cast<int>(c + 1), static_cast<int>(r + 1),
                                             typed);
        }
      }
      editor.Button_Apply->Click();
      EXPECT_EQ(editor.Edit_Message->Text(), "");
    });
    EXPECT_EQ(testsupport::ReadAll(file), testsupport::ReadAll(golden));
    EXPECT_EQ(Boat(ext).AName, "CUT");
    EXPECT_TRUE(Boat(ext).IsActive);
  }
}

// A cell emptied (its text deleted, or blanks typed) takes its value out of the table: the cell
// stays empty and the table is edited (the cell showed its old value again without a word);
// Save and Apply name the cell and write nothing, and the boat's polar stays as it was.
TEST_F(CFormEditPolarsCut, AnEmptiedCellStaysEmptyAndSaveAndApplyNameIt) {
  struct TCase {
    const char* Ext;
    int Col, Row;
    const char* Typed;
    const char* Refusal;
  };
  const TCase cases[] = {
      {"ORC", 7, 2, "", "No value for Beat speed at 20 kts: no polar file written"},
      {"ORC", 1, 1, "   ", "No value for Beat angle at 6 kts: no polar file written"},
      {"ORC", 3, 13, "", "No value for Gybe angle at 10 kts: no polar file written"},
      {"HIR", 20, 6, "", "No value for Gybe time at 25 kts: no polar file written"},
      {"HIR", 1, 3, "", "No value for Beat tack time at 6 kts: no polar file written"},
  };
  for (const auto& [c, mark, button] : CutRuns(cases)) {
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = mark;
    SCOPED_TRACE(std::string(c.Ext) + " " + c.Refusal + " under " + mark);
    StoreCut(c.Ext);
    const std::string file = Folder() + "GOLDEN" + kUserKey + "." + c.Ext;
    const std::string golden = testsupport::ReadAll(file);
    TPolars before;
    Boat(c.Ext).CopyTo(before);
    TForm_PolarsEditor& editor = Editor(c.Ext);
    Act(editor, [&] {
      ChooseListed(editor, "GOLDEN");
      TTMSFMXGrid& grid = *editor.TMSFMXGrid_Polars;
      ASSERT_NE(grid.Cells(c.Col, c.Row), "");
      grid.EditCell(c.Col, c.Row, c.Typed);
      EXPECT_EQ(grid.Cells(c.Col, c.Row), "");
      EXPECT_TRUE(editor.IsEdited);
      (editor.*button)->Click();
      EXPECT_EQ(editor.Edit_Message->Text(), c.Refusal);
      EXPECT_EQ(grid.Cells(c.Col, c.Row), "");
    });
    EXPECT_EQ(testsupport::ReadAll(file), golden);
    EXPECT_EQ(Boat(c.Ext).Velocity, before.Velocity);
    EXPECT_EQ(Boat(c.Ext).BeatAngle, before.BeatAngle);
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
  }
}

// Saving under a new name tells why no file was written: without an owner list the user has no
// owner key to name the file with (the table is full); the owner label is left as it stood.
TEST_F(CFormEditPolars, SaveUnderANewNameWithoutAnOwnerKeySaysSo) {
  Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  TInterfaceCloud& team = Rig.Data.InterfaceCloudMain;
  team.OwnerKey.clear();
  team.OwnerValue.clear();
  Act(Orc, [&] {
    Orc.ListBox_List->ClickItem(0);
    Orc.Edit_Name->TypeText("X");
    const std::string label = Orc.Label_Owner->Text();
    Rig.Steps.Trace.Clear();
    Orc.Button_Save->Click();
    EXPECT_EQ(Orc.Edit_Message->Text(), "No owner key for the file name: no polar file written");
    EXPECT_EQ(Orc.Label_Owner->Text(), label);
    EXPECT_EQ(Orc.Edit_Name->Text(), "GOLDENX");
  });
  EXPECT_EQ(Trace(), TTexts{"SyncAllOnDisplay"});
  EXPECT_EQ(Orc.ListBox_List->Items(), (TTexts{"GOLDEN"}));
}

TEST_F(CFormEditPolars, NewShowsTheEmptyTableAndCloseWithoutChangesStoresNothing) {
  Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  UseAsBoats(BoatORC(), "GOLDEN", kUserKey);
  Act(Orc, [&] {
    Orc.Button_New->Click();
    // A new table has no values: its cells are empty, not zeros.
    EXPECT_EQ(PolarGridValues(*Orc.TMSFMXGrid_Polars), std::vector<TTexts>(13, TTexts(7, "")));
    EXPECT_EQ(Orc.Expander_Polars->Text(), "Polars data");
    Orc.Button_Close->Click();
  });
  EXPECT_TRUE(Trace().empty());
  EXPECT_TRUE(TDialogRig::Questions().empty());
  EXPECT_EQ(BoatORC().AName, "GOLDEN");
  // Neither has the table of a boat without a polar of the format.
  Act(Hir, [&] {
    EXPECT_EQ(PolarGridValues(*Hir.TMSFMXGrid_Polars), std::vector<TTexts>(6, TTexts(20, "")));
    Hir.Button_Close->Click();
  });
}

TEST_F(CFormEditPolars, TheEditorsRenderToPictures) {
  Store("Golden.ORC", "GOLDEN" + std::string(kUserKey) + ".ORC");
  Store("Golden.HIR", "GOLDEN" + std::string(kUserKey) + ".HIR");
  UseAsBoats(BoatORC(), "GOLDEN", kUserKey);
  UseAsBoats(BoatHIRP(), "GOLDEN", kUserKey);
  const char* out = std::getenv("GYB_DIALOG_PICTURES");
  const std::string folder = out != nullptr ? out : Rig.Documents.Home.Path().string();
  RegisterGridPainter();
  Act(Orc, [&] {
    Orc.Realign();
    SaveFormPicture(Orc, folder + "/EditPolars.png");
  });
  Act(Hir, [&] {
    Hir.Realign();
    SaveFormPicture(Hir, folder + "/EditPolarsHiR.png");
  });
  EXPECT_TRUE(std::filesystem::exists(folder + "/EditPolars.png"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/EditPolarsHiR.png"));
}

}  // namespace

namespace {

TEST(CFormMasterPolars, SetPositionCentresInTheGivenAreaRoundingHalvesTowardsZero) {
  TForm_MasterPolars form;
  struct {
    int Width, Height, Left, Top;
  } cases[] = {{1000, 800, 340, 200}, {321, 401, 0, 0}, {100, 100, -110, -150}};
  for (const auto& c : cases) {
    form.SetPosition(c.Width, c.Height);
    EXPECT_EQ(form.Left(), c.Left) << c.Width;
    EXPECT_EQ(form.Top(), c.Top) << c.Height;
  }
}

}  // namespace
