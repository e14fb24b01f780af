// The grid under a window's pointer and keyboard (TFormInput, the entry points the display back
// end calls): clicks select, tick and sort, a double click or typing opens the in-place editor,
// Return, Escape, Tab and the arrows end it, the wheel, the arrow keys and the scroll bar bring
// rows below the grid's height into view, and the grid reports what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Rects.h"

namespace gridinputtest {

using TTexts = std::vector<std::string>;

// A grid at (10, 10) of 300 x 122 px on a 500 x 400 form: inside its one-pixel outline the title
// row and (122 - 2 - 24) / 24 = 4 data rows fit; columns are 68 px wide, so cell (c, i), i
// counting the rows shown from the top, has its centre at (11 + 68 c + 34, 11 + 24 i + 12).
// Column 0 is fixed, column 1 holds check boxes, columns 2 and 3 text; the rows are numbered in
// column 2 ("r1" ...). A button and an edit stand below the grid.
// Where the centre of cell (col, i-th shown row) lies in the form.
TPointF At(int col, int shownRow) { return {11.0f + 68 * col + 34, 11.0f + 24 * shownRow + 12}; }

class GridInput : public ::testing::Test {
 protected:
  GridInput() {
    Form.SetClientWidth(500);
    Form.SetClientHeight(400);
    Grid->SetParent(&Form);
    Grid->SetBounds(10, 10, 300, 122);
    Grid->SetColumnCount(4);
    SetRows(6);
    Grid->SetColumnCheckBox(1, true);
    Button->SetParent(&Form);
    Button->SetBounds(10, 200, 80, 30);
    Button->SetDefault(true);
    Button->OnClick = [this](TObject*) { Log.push_back("button"); };
    Edit->SetParent(&Form);
    Edit->SetBounds(120, 200, 100, 24);
    Grid->OnCellClick = [this](TObject*, int c, int r) { Note("click", c, r); };
    Grid->OnCellDblClick = [this](TObject*, int c, int r) { Note("double", c, r); };
    Grid->OnCellEditDone = [this](TObject*, int c, int r) {
      Note("done", c, r);
      Log.back() += " " + Grid->Cells(c, r);
    };
    Grid->OnCheckBoxClick = [this](TObject*, int c, int r, bool on) {
      Note(on ? "ticked" : "unticked", c, r);
    };
    Grid->OnColumnSorted = [this](TObject*, int c, TSortDirection d) {
      Note(d == TSortDirection::sdAscending ? "sorted up" : "sorted down", c, 0);
    };
  }

  void SetRows(int dataRows) {
    Grid->SetRowCount(dataRows + 1);
    for (int r = 1; r <= dataRows; ++r) {
      Grid->SetCells(1, r, Grid->CheckFalse());
      Grid->SetCells(2, r, "r" + std::to_string(r));
    }
  }

  void Note(const std::string& what, int c, int r) {
    Log.push_back(what + " " + std::to_string(c) + "," + std::to_string(r));
  }

  void Click(TPointF p, int clicks = 1) {
    Input.MouseDown(TMouseButton::mbLeft, {}, p, clicks);
    Input.MouseUp(TMouseButton::mbLeft, {}, p);
  }
  void DoubleClick(TPointF p) {
    Click(p);
    Click(p, 2);
  }
  void Key(uint16_t key, TShiftState shift = {}) { Input.KeyDown(key, shift); }

  TTexts Column(int col) const {
    TTexts texts;
    for (int r = 1; r < Grid->RowCount(); ++r) texts.push_back(Grid->Cells(col, r));
    return texts;
  }

  std::string Value(const std::string& property) const {
    TAccessibleValues values;
    Grid->AccessibleValues(values);
    for (const auto& [name, value] : values)
      if (name == property) return value;
    return "(none)";
  }

  TForm Form;
  TTMSFMXGrid* Grid = new TTMSFMXGrid(&Form);
  TButton* Button = new TButton(&Form);
  TEdit* Edit = new TEdit(&Form);
  TFormInput Input{Form};
  TTexts Log;
};

// ---------------------------------------------------------------------------------------------
// Clicks

struct TClickCase {
  const char* Name;
  TGridSelectionMode Mode;
  TPointF Press, Release;
  int SelectedCol, SelectedRow;  // after the click; the grid starts at (1, 1)
  TTexts Log;
};

const TClickCase kClickCases[] = {
    {"a text cell selects it",
     TGridSelectionMode::smSingleCell,
     At(3, 2),
     At(3, 2),
     3,
     2,
     {"click 3,2"}},
    {"a check box ticks",
     TGridSelectionMode::smSingleCell,
     At(1, 3),
     At(1, 3),
     1,
     3,
     {"ticked 1,3", "click 1,3"}},
    {"row selection takes the row",
     TGridSelectionMode::smSingleRow,
     At(0, 4),
     At(0, 4),
     0,
     4,
     {"click 0,4"}},
    {"the fixed column selects no cell",
     TGridSelectionMode::smSingleCell,
     At(0, 4),
     At(0, 4),
     1,
     1,
     {"click 0,4"}},
    {"no selection", TGridSelectionMode::smNone, At(2, 2), At(2, 2), 1, 1, {"click 2,2"}},
    {"released on another cell", TGridSelectionMode::smSingleCell, At(2, 2), At(2, 3), 1, 1, {}},
    {"on the outline", TGridSelectionMode::smSingleCell, {10.5f, 40}, {10.5f, 40}, 1, 1, {}},
    {"right of the last column", TGridSelectionMode::smSingleCell, {290, 40}, {290, 40}, 1, 1, {}},
};

TEST_F(GridInput, ClicksSelectTickAndReachTheCellClick) {
  for (const TClickCase& c : kClickCases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    Grid->SetSelectedRow(1);
    Grid->SetSelectedColumn(1);
    Grid->SetSelectionMode(c.Mode);
    Input.MouseDown(TMouseButton::mbLeft, {}, c.Press);
    Input.MouseUp(TMouseButton::mbLeft, {}, c.Release);
    EXPECT_EQ(Log, c.Log);
    EXPECT_EQ(Grid->SelectedColumn(), c.SelectedCol);
    EXPECT_EQ(Grid->SelectedRow(), c.SelectedRow);
    EXPECT_TRUE(Grid->IsFocused());
  }
  EXPECT_EQ(Grid->Cells(1, 3), Grid->CheckTrue());
  EXPECT_EQ(Value("Checked[1,3]"), "1");
  EXPECT_EQ(Value("Checked[1,2]"), "0");
}

TEST_F(GridInput, TitleClicksSortWhereSortingIsOnAndTheColumnAllowsIt) {
  Grid->OnCanSortColumn = [](TObject*, int col, bool& allow) { allow = col == 2; };
  Click(At(2, 0));
  EXPECT_EQ(Column(2), (TTexts{"r1", "r2", "r3", "r4", "r5", "r6"}));  // sorting is off
  Grid->Options().Sorting.Mode = TGridSortingMode::gsmNormal;
  Click(At(3, 0));  // not allowed
  Click(At(2, 0));
  Click(At(2, 0));
  EXPECT_EQ(Column(2), (TTexts{"r6", "r5", "r4", "r3", "r2", "r1"}));
  EXPECT_EQ(Log, (TTexts{"sorted up 2,0", "sorted down 2,0"}));
  EXPECT_EQ(Value("Cells[2,1]"), "r6");
}

TEST_F(GridInput, ADisabledGridTakesNoClickAndNoKey) {
  Grid->SetEnabled(false);
  Click(At(1, 2));
  DoubleClick(At(2, 2));
  Input.TypeText("7");
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Grid->Cells(1, 2), Grid->CheckFalse());
  EXPECT_FALSE(Grid->Editing());
}

// ---------------------------------------------------------------------------------------------
// The in-place editor

// The editor opens on the cell's text selected: typed text replaces it, as a user who double
// clicks a value to change it expects; a press into the editor puts the caret after the text.
TEST_F(GridInput, ADoubleClickOpensTheEditorOnTheCellsTextSelectedAndReturnCommits) {
  struct TCase {
    const char* Name;
    bool PressIntoEditor;
    const char* Typed;
    int Backs;
    const char* Expected;
  };
  const TCase cases[] = {
      {"typing replaces", false, "5.5", 0, "5.5"},
      {"back clears, then typing", false, "ä9", 1, "ä9"},
      {"a press keeps the text", true, "x", 0, "r3x"},
      {"a press, then back", true, "ä9", 1, "rä9"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetCells(2, 3, "r3");
    Log.clear();
    DoubleClick(At(2, 3));
    ASSERT_TRUE(Grid->Editing());
    EXPECT_EQ(Value("EditText[2,3]"), "r3");
    EXPECT_TRUE(Grid->EditTextSelected());
    if (c.PressIntoEditor) Click(At(2, 3));
    EXPECT_EQ(Grid->EditTextSelected(), !c.PressIntoEditor);
    for (int i = 0; i < c.Backs; ++i) Key(vkBack);
    Input.TypeText(c.Typed);
    Key(vkReturn);
    EXPECT_FALSE(Grid->Editing());
    EXPECT_EQ(Grid->Cells(2, 3), c.Expected);
    // The second release of the double click falls into the editor: no second click.
    EXPECT_EQ(Log.front(), "click 2,3");
    EXPECT_EQ(Log.back(), std::string("done 2,3 ") + c.Expected);
  }
}

TEST_F(GridInput, ADoubleClickOnACellThatTakesNoTextOpensNoEditor) {
  Grid->SetColumnReadOnly(3, true);
  DoubleClick(At(3, 1));
  DoubleClick(At(0, 1));
  EXPECT_FALSE(Grid->Editing());
  EXPECT_EQ(Log, (TTexts{"click 3,1", "double 3,1", "click 3,1", "click 0,1", "double 0,1",
                         "click 0,1"}));
}

// Where the program edits its data through other controls, the grid lets nothing be typed that it
// would then drop: no editor opens, by a double click or by typing, and the cell keeps its text.
// Where the user may edit, either way of opening the editor replaces the cell's "1.3" with what
// is typed.
TEST_F(GridInput, ACellTheUserMayNotEditOpensNoEditorAndAnEditableOneTakesTheTypedText) {
  struct TCase {
    const char* Name;
    bool EditingEnabled;
    bool ReadOnlyColumn;
    bool DoubleClick;
    const char* Cell;  // afterwards
  };
  const TCase cases[] = {
      {"editing switched off, a double click", false, false, true, "1.3"},
      {"editing switched off, typing", false, false, false, "1.3"},
      {"a read-only column, a double click", true, true, true, "1.3"},
      {"a read-only column, typing", true, true, false, "1.3"},
      {"an editable cell, a double click", true, false, true, "2.5"},
      {"an editable cell, typing", true, false, false, "2.5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->Options().Editing.Enabled = c.EditingEnabled;
    Grid->SetColumnReadOnly(2, c.ReadOnlyColumn);
    Grid->SetCells(2, 2, "1.3");
    Log.clear();
    if (c.DoubleClick) DoubleClick(At(2, 2));
    else Click(At(2, 2));
    const bool editable = std::string(c.Cell) != "1.3";
    EXPECT_EQ(Grid->Editing(), editable && c.DoubleClick);
    Input.TypeText("2.5");
    EXPECT_EQ(Value("EditText[2,2]"), editable ? "2.5" : "(none)");
    Key(vkReturn);
    EXPECT_FALSE(Grid->Editing());
    EXPECT_EQ(Grid->Cells(2, 2), c.Cell);
    EXPECT_EQ(Log.back() == "done 2,2 2.5", editable);
  }
}

struct TTypingCase {
  const char* Name;
  std::vector<uint16_t> Keys;  // after typing "5.5" on cell (2, 2)
  TTexts Cells;  // column 2 afterwards, rows 1 to 3
  int SelectedCol, SelectedRow;
  bool Editing;
  bool ButtonClicked;
};

const TTypingCase kTypingCases[] = {
    {"Return commits", {vkReturn}, {"r1", "5.5", "r3"}, 2, 2, false, false},
    {"Escape drops the text", {vkEscape}, {"r1", "r2", "r3"}, 2, 2, false, false},
    {"Tab commits and moves on", {vkTab}, {"r1", "5.5", "r3"}, 3, 2, false, false},
    {"Down commits and moves down", {vkDown}, {"r1", "5.5", "r3"}, 2, 3, false, false},
    {"Up commits and moves up", {vkUp}, {"r1", "5.5", "r3"}, 2, 1, false, false},
    {"Left stays in the editor", {vkLeft}, {"r1", "r2", "r3"}, 2, 2, true, false},
    {"Return then Return reaches the form",
     {vkReturn, vkReturn},
     {"r1", "5.5", "r3"},
     2,
     2,
     false,
     true},
};

TEST_F(GridInput, TypingOnTheSelectedCellReplacesItsTextUntilAKeyEndsTheEditor) {
  for (const TTypingCase& c : kTypingCases) {
    SCOPED_TRACE(c.Name);
    SetRows(6);
    Log.clear();
    Click(At(2, 2));
    Input.TypeText("5.5");
    EXPECT_EQ(Value("EditText[2,2]"), "5.5");
    EXPECT_EQ(Grid->Cells(2, 2), "r2");  // nothing reaches the cell before the editor ends
    for (uint16_t key : c.Keys) Key(key);
    EXPECT_EQ(Column(2), (TTexts{c.Cells[0], c.Cells[1], c.Cells[2], "r4", "r5", "r6"}));
    EXPECT_EQ(Grid->SelectedColumn(), c.SelectedCol);
    EXPECT_EQ(Grid->SelectedRow(), c.SelectedRow);
    EXPECT_EQ(Grid->Editing(), c.Editing);
    EXPECT_EQ(std::find(Log.begin(), Log.end(), "button") != Log.end(), c.ButtonClicked);
    Grid->HideInplaceEdit(false);
  }
}

TEST_F(GridInput, TabWalksTheEditableCellsAndLeavesTheGridAtItsEnd) {
  Grid->SetColumnReadOnly(3, true);
  Click(At(2, 4));
  Key(vkTab);  // (3, 4) is read-only, (0, 5) fixed, (1, 5) a check box
  EXPECT_EQ(Grid->SelectedRow(), 5);
  EXPECT_EQ(Grid->SelectedColumn(), 2);
  EXPECT_EQ(Grid->TopRow(), 2);  // row 5 brought into view
  Key(vkTab);
  EXPECT_EQ(Grid->SelectedRow(), 6);
  EXPECT_EQ(Grid->TopRow(), 3);
  Key(vkTab);  // no editable cell after the last one: the form moves the focus on
  EXPECT_FALSE(Grid->IsFocused());
  Grid->SetFocus();
  Key(vkTab, TShiftState{TShiftStateItem::ssShift});
  EXPECT_EQ(Grid->SelectedRow(), 5);
}

TEST_F(GridInput, TheKeyFilterAndReadOnlyCellsKeepTypingOut) {
  Grid->OnKeyDown = [](TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
    if (keyChar < u'0' || keyChar > u'9') keyChar = 0;
  };
  Click(At(2, 1));
  Input.TypeText("a1b2");
  EXPECT_EQ(Value("EditText[2,1]"), "12");
  Key(vkReturn);
  Grid->SetColumnReadOnly(3, true);
  Click(At(3, 1));
  Input.TypeText("3");
  Click(At(1, 1));
  Input.TypeText("4");
  EXPECT_FALSE(Grid->Editing());
  EXPECT_EQ(Grid->Cells(3, 1), "");
  EXPECT_EQ(Grid->Cells(2, 1), "12");
}

// Every way of leaving a cell typed into without Return hands the typed text to the program
// before what the leaving does runs (a button's click, the close box's Close); Escape alone drops
// it. The ways: a press on a button, on an edit, on another cell, the window's close box, and the
// focus moved away by the program.
TEST_F(GridInput, EveryWayOfLeavingTheCellButEscapeHandsTheTypedTextOverFirst) {
  struct TCase {
    const char* Name;
    std::function<void()> Leave;
    const char* Cell;  // (2, 2) afterwards
    TTexts Log;  // after the click that selected (2, 2)
  };
  const TCase cases[] = {
      {"a press on a button",
       [this] {
         Click({50, 215});
       },
       "5.5",
       {"done 2,2 5.5", "button"}},
      {"a press on an edit",
       [this] {
         Click({170, 212});
       },
       "5.5",
       {"done 2,2 5.5"}},
      {"a press on another cell",
       [this] { Click(At(3, 3)); },
       "5.5",
       {"done 2,2 5.5", "click 3,3"}},
      {"the close box", [this] { Form.CloseBox(); }, "5.5", {"done 2,2 5.5", "button"}},
      {"the focus moved away", [this] { Edit->SetFocus(); }, "5.5", {"done 2,2 5.5"}},
      {"Escape", [this] { Key(vkEscape); }, "r2", {}},
  };
  Button->SetCancel(true);  // the button the close box presses
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->HideInplaceEdit(false);  // a way that failed leaves the next one its own editor
    SetRows(6);
    Click(At(2, 2));
    Input.TypeText("5.5");
    Log.clear();
    c.Leave();
    EXPECT_FALSE(Grid->Editing());
    EXPECT_EQ(Grid->Cells(2, 2), c.Cell);
    EXPECT_EQ(Log, c.Log);
  }
  EXPECT_TRUE(Edit->Text().empty());
}

// A control the grid holds (a button over its cells, which takes no focus) is part of the grid:
// a press on it is no press elsewhere, so the open editor neither ends nor commits its text.
TEST_F(GridInput, APressOnAControlInsideTheGridLeavesTheEditorOpenAndCommitsNothing) {
  auto* inside = new TSpeedButton(&Form);
  inside->SetParent(Grid);
  inside->SetBounds(230, 90, 40, 20);  // over cell (3, 3), at (240, 100) in the form
  inside->OnClick = [this](TObject*) { Log.push_back("inside"); };
  Click(At(2, 1));
  Input.TypeText("7");
  Click({255, 110});
  EXPECT_TRUE(Grid->Editing());
  EXPECT_EQ(Value("EditText[2,1]"), "7");
  EXPECT_EQ(Grid->Cells(2, 1), "r1");
  EXPECT_EQ(Log, (TTexts{"click 2,1", "inside"}));
}

// ---------------------------------------------------------------------------------------------
// Scrolling

TEST_F(GridInput, TheWheelScrollsThreeRowsANotchWithinTheRows) {
  SetRows(20);  // 17 is the top row that shows row 20 at the bottom
  struct TWheelCase {
    int Notches, TopRow;
  };
  for (const TWheelCase& c : {TWheelCase{-1, 4}, {-2, 10}, {-9, 17}, {1, 14}, {9, 1}}) {
    SCOPED_TRACE(c.Notches);
    Input.MouseWheel({}, At(2, 2), c.Notches);
    EXPECT_EQ(Grid->TopRow(), c.TopRow);
  }
  Input.MouseWheel({}, At(2, 2), -1);
  Click(At(2, 1));  // the first row shown is now row 4
  EXPECT_EQ(Log, (TTexts{"click 2,4"}));
  EXPECT_EQ(Value("Cells[2,4]"), "r4");
  EXPECT_EQ(Value("Cells[2,3]"), "(none)");  // scrolled out of sight
  EXPECT_EQ(Value("Cells[2,0]"), "");  // the title row stays
}

TEST_F(GridInput, AGridWhoseRowsFitLeavesTheWheelToItsParent) {
  auto* box = new TVertScrollBox(&Form);
  box->SetParent(&Form);
  box->SetBounds(0, 0, 400, 150);
  Grid->SetParent(box);
  auto* filler = new TLayout(&Form);
  filler->SetParent(box);
  filler->SetBounds(0, 400, 10, 10);
  box->Realign();
  SetRows(3);
  Input.MouseWheel({}, At(2, 1), -1);
  EXPECT_EQ(Grid->TopRow(), 1);
  EXPECT_GT(box->ViewportPosition().Y, 0);
}

// The bar of a 20-row grid: its track is the 120 px inside the outline, right of x = 287 (300
// less the outline and the bar's 12 px); the thumb is 120 x 4 / 20 = 24 px and travels 96 px
// for the 16 rows the top row can move (1 to 17).
TEST_F(GridInput, TheScrollBarPagesAndItsThumbFollowsADrag) {
  SetRows(20);
  ASSERT_TRUE(Grid->HasScrollBar());
  const float barX = 10 + 287 + 6;
  Click({barX, 120});  // below the thumb: a page of four rows
  EXPECT_EQ(Grid->TopRow(), 5);
  Click({barX, 15});  // above it
  EXPECT_EQ(Grid->TopRow(), 1);
  Input.MouseDown(TMouseButton::mbLeft, {}, {barX, 11 + 5});
  Input.MouseMove({}, {barX, 11 + 5 + 48});  // half the travel
  EXPECT_EQ(Grid->TopRow(), 9);
  Input.MouseMove({}, {barX, 390});  // beyond the bar: still the grid's
  EXPECT_EQ(Grid->TopRow(), 17);
  Input.MouseUp(TMouseButton::mbLeft, {}, {barX, 390});
  Input.MouseMove({}, {barX, 11 + 5});
  EXPECT_EQ(Grid->TopRow(), 17);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Value("Cells[2,20]"), "r20");
}

struct TArrowCase {
  const char* Name;
  TGridSelectionMode Mode;
  uint16_t Key;
  int Times;
  int SelectedCol, SelectedRow, TopRow;  // from cell (2, 1) of a 20-row grid
};

const TArrowCase kArrowCases[] = {
    {"down within the rows shown", TGridSelectionMode::smSingleCell, vkDown, 3, 2, 4, 1},
    {"down past the bottom scrolls", TGridSelectionMode::smSingleCell, vkDown, 6, 2, 7, 4},
    {"down stops at the last row", TGridSelectionMode::smSingleCell, vkDown, 30, 2, 20, 17},
    {"a page down", TGridSelectionMode::smSingleCell, vkNext, 2, 2, 9, 6},
    {"up stops at the first data row", TGridSelectionMode::smSingleCell, vkUp, 3, 2, 1, 1},
    {"right skips the hidden column", TGridSelectionMode::smSingleCell, vkRight, 1, 4, 1, 1},
    {"left stops at the fixed column", TGridSelectionMode::smSingleCell, vkLeft, 5, 1, 1, 1},
    {"row selection moves the row", TGridSelectionMode::smSingleRow, vkDown, 2, 2, 3, 1},
    {"without selection the rows scroll", TGridSelectionMode::smNone, vkDown, 2, 2, 1, 3},
};

TEST_F(GridInput, ArrowKeysMoveTheSelectionAndKeepItInView) {
  Grid->SetColumnCount(5);
  Grid->HideColumn(3);
  SetRows(20);
  for (const TArrowCase& c : kArrowCases) {
    SCOPED_TRACE(c.Name);
    Grid->SetSelectionMode(TGridSelectionMode::smSingleCell);
    Grid->SetTopRow(1);
    Click(At(2, 1));
    Grid->SetSelectionMode(c.Mode);
    for (int i = 0; i < c.Times; ++i) Key(c.Key);
    EXPECT_EQ(Grid->SelectedColumn(), c.SelectedCol);
    EXPECT_EQ(Grid->SelectedRow(), c.SelectedRow);
    EXPECT_EQ(Grid->TopRow(), c.TopRow);
  }
}

TEST_F(GridInput, TheValuesNameTheShownCellsOfVisibleColumnsOnly) {
  Grid->HideColumn(3);
  Grid->SetCells(0, 0, "Title");
  const TAccessibleValues expected = {
      {"RowCount", "7"},       {"TopRow", "1"},         {"LeftColumn", "1"},
      {"SelectedRow", "1"},    {"SelectedColumn", "1"}, {"Cells[0,0]", "Title"},
      {"Cells[1,0]", ""},      {"Cells[2,0]", ""},      {"Cells[0,1]", ""},
      {"Cells[1,1]", "False"}, {"Checked[1,1]", "0"},   {"Cells[2,1]", "r1"},
      {"Cells[0,2]", ""},      {"Cells[1,2]", "False"}, {"Checked[1,2]", "0"},
      {"Cells[2,2]", "r2"},    {"Cells[0,3]", ""},      {"Cells[1,3]", "False"},
      {"Checked[1,3]", "0"},   {"Cells[2,3]", "r3"},    {"Cells[0,4]", ""},
      {"Cells[1,4]", "False"}, {"Checked[1,4]", "0"},   {"Cells[2,4]", "r4"}};
  TAccessibleValues values;
  Grid->AccessibleValues(values);
  EXPECT_EQ(values, expected);
}

// Eight 68 px columns in 300 px: with the bar's 12 px the cells end at x = 287, so columns 0 to 3
// show whole; Tab and the arrow keys scroll the columns right of them into view, and the wheel
// with Shift held scrolls them back.
TEST_F(GridInput, ColumnsBeyondTheWidthScrollIntoViewWithTheSelection) {
  Grid->SetColumnCount(8);
  Click(At(3, 1));
  Key(vkRight);  // column 4: the first data column scrolls away
  EXPECT_EQ(Grid->LeftColumn(), 2);
  Key(vkTab);
  Key(vkTab);  // column 6 shows whole from column 4 on: 1 + 68 + 2 x 68 = 205 to 273
  EXPECT_EQ(Grid->SelectedColumn(), 6);
  EXPECT_EQ(Grid->LeftColumn(), 4);
  Input.TypeText("7");
  Key(vkReturn);
  EXPECT_EQ(Grid->Cells(6, 1), "7");
  Click(At(2, 1));  // column 5 now stands where column 2 stood
  EXPECT_EQ(Grid->SelectedColumn(), 5);
  Input.MouseWheel(TShiftState{TShiftStateItem::ssShift}, At(2, 1), 2);
  EXPECT_EQ(Grid->LeftColumn(), 2);
  Input.MouseWheel(TShiftState{TShiftStateItem::ssShift}, At(2, 1), -9);
  EXPECT_EQ(Grid->LeftColumn(), 5);  // columns 5 to 7 then show whole
  EXPECT_EQ(Value("Cells[0,1]"), "");  // the fixed column stays
  EXPECT_EQ(Value("Cells[1,1]"), "(none)");
  Grid->SetFixedColumns(0);  // a grid without fixed columns shows its first column again
  EXPECT_EQ(Grid->LeftColumn(), 0);
  EXPECT_EQ(Value("Cells[0,1]"), "");
}

// A label-and-value grid set up without a title row after it was made (a grid starts with one)
// shows its first row: that row was left above the rows shown before.
TEST_F(GridInput, AGridGivenNoFixedRowsShowsItsFirstRow) {
  Grid->SetCells(2, 0, "first");
  Grid->SetFixedRows(0);
  EXPECT_EQ(Grid->TopRow(), 0);
  EXPECT_EQ(Value("Cells[2,0]"), "first");
}

// Six 68 px columns from x = 1, column 2 hidden; the scroll bar (six data rows, four shown)
// ends the cells at 300 - 1 - 12 = 287, so column 5 (273 to 341) shows in part and is given
// whole. The title and four data rows end at 1 + 5 x 24 = 121.
// The grid's parts whose names start with prefix.
TAccessibleParts PartsNamed(const TTMSFMXGrid& grid, const std::string& prefix) {
  TAccessibleParts parts;
  grid.AccessibleParts(parts);
  std::erase_if(parts, [&](const auto& part) { return !part.first.starts_with(prefix); });
  return parts;
}

TEST_F(GridInput, ThePartsAreTheShownColumnsAtTheirWholeWidth) {
  Grid->SetColumnCount(6);
  Grid->HideColumn(2);
  const TAccessibleParts expected = {{"Columns[0]", {1, 1, 69, 121}},
                                     {"Columns[1]", {69, 1, 137, 121}},
                                     {"Columns[3]", {137, 1, 205, 121}},
                                     {"Columns[4]", {205, 1, 273, 121}},
                                     {"Columns[5]", {273, 1, 341, 121}}};
  EXPECT_EQ(PartsNamed(*Grid, "Columns["), expected);
}

// Scrolled down to row 3, the title row and rows 3 to 6 show, each 24 px high, across the cells
// up to the 12 px scroll bar inside the right outline (300 - 1 - 12 = 287). The thumb is 4 of
// the 6 data rows of the 120 px track, 80 px, at the end of its 40 px way (top row 3 of 1 to 3).
TEST_F(GridInput, ThePartsAreTheShownRowsAndCellsWhereAClickTakesThem) {
  Grid->SetTopRow(3);
  EXPECT_EQ(PartsNamed(*Grid, "Thumb"), (TAccessibleParts{{"Thumb", {287, 41, 299, 121}}}));
  const TAccessibleParts rows = {{"Rows[0]", {1, 1, 287, 25}},
                                 {"Rows[3]", {1, 25, 287, 49}},
                                 {"Rows[4]", {1, 49, 287, 73}},
                                 {"Rows[5]", {1, 73, 287, 97}},
                                 {"Rows[6]", {1, 97, 287, 121}}};
  EXPECT_EQ(PartsNamed(*Grid, "Rows["), rows);
  const TAccessibleParts cells = PartsNamed(*Grid, "Cells[");
  EXPECT_EQ(cells.size(), 5u * 4);
  for (const auto& [name, place] : cells) {
    if (name.ends_with(",0]")) continue;  // a click on a title sorts
    Log.clear();
    Click(Moved(place, Grid->Position()).CenterPoint());
    const std::string cell = " " + name.substr(6, name.size() - 7);  // " c,r"
    EXPECT_TRUE(std::ranges::any_of(Log, [&](const std::string& e) { return e.ends_with(cell); }))
        << name;
  }
}

}  // namespace gridinputtest
