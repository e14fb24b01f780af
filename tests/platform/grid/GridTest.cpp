// The grid component: cells, ranges, check boxes, hidden and read-only columns, selection,
// sorting and the user events.
#include "platform/grid/Grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FormatSettingsGuard.h"

namespace {

using TTexts = std::vector<std::string>;

// A grid of the given data rows below one title row; column 0 holds the texts.
void Fill(TTMSFMXGrid& grid, const std::vector<TTexts>& rows) {
  // The extra row is the title row 0, so six data rows make a grid of seven and land in rows 1 to
  // 6. The size is set first because SetCells throws ERangeError outside the grid; the column
  // count is the caller's to set before filling.
  grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      grid.SetCells(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    }
  }
}

// Reading starts at FixedRows, so the title row is left out and entry 0 of the result is the first
// data row.
TTexts Column(const TTMSFMXGrid& grid, int col) {
  TTexts texts;
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) texts.push_back(grid.Cells(col, r));
  return texts;
}

// "dd.mm.yyyy" as the number yyyymmdd, worked out from the digits: a chronological key.
int DateKey(const std::string& text) {
  // "03.01.2024" gives 2024 * 10000 + 1 * 100 + 3 = 20240103. A text of fewer than six characters
  // makes substr throw, so a comparison must keep such texts away from here.
  return std::stoi(text.substr(6, 4)) * 10000 + std::stoi(text.substr(3, 2)) * 100 +
         std::stoi(text.substr(0, 2));
}

// Below zero when a is the earlier date: 28.12.2023 against 03.01.2024 gives 20231228 - 20240103 =
// -8875. It is told no direction, so the same function serves the ascending and the descending
// sort.
void CompareDates(TObject*, int, const std::string& a, const std::string& b, int& res) {
  res = DateKey(a) - DateKey(b);
}

}  // namespace

TEST(Grid, StartsWithTheComponentsDefaults) {
  TTMSFMXGrid grid;
  EXPECT_EQ(grid.ColumnCount(), 5);
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedColumns(), 1);
  EXPECT_TRUE(grid.Options().Editing.Enabled);
}

TEST(Grid, EveryAccessOutsideTheGridRaisesARangeError) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(3);
  grid.SetRowCount(2);
  struct TCellCase {
    int Col, Row;
  };
  // In a grid of 3 columns and 2 rows the valid cells run from (0, 0) to (2, 1). The first four
  // pairs miss by one on one side only, the last on both, so a check left out for either index
  // shows up.
  constexpr TCellCase kOutside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {3, 2}};
  for (const auto& c : kOutside) {
    SCOPED_TRACE(testing::Message() << c.Col << "," << c.Row);
    EXPECT_THROW(grid.Cells(c.Col, c.Row), ERangeError);
    EXPECT_THROW(grid.SetCells(c.Col, c.Row, "x"), ERangeError);
    EXPECT_THROW(grid.SetColors(c.Col, c.Row, 0xFFFFFFFF), ERangeError);
    EXPECT_THROW(grid.FontColors(c.Col, c.Row), ERangeError);
    EXPECT_THROW(grid.AddCheckBox(c.Col, c.Row, true), ERangeError);
    EXPECT_THROW(grid.ClickCell(c.Col, c.Row), ERangeError);
    EXPECT_THROW(grid.CellLayout(c.Col, c.Row), ERangeError);
  }
  EXPECT_THROW(grid.HideColumn(3), ERangeError);
  EXPECT_THROW(grid.SetColumnReadOnly(-1, true), ERangeError);
  EXPECT_THROW(grid.SetSelectedRow(2), ERangeError);
  EXPECT_THROW(grid.Sort(5, TSortDirection::sdAscending), ERangeError);
  EXPECT_NO_THROW(grid.SetCells(2, 1, "last"));
}

TEST(Grid, ResizingKeepsTheCellsThatStayAndEmptiesNewOnes) {
  TTMSFMXGrid grid;
  grid.SetCells(4, 9, "corner");
  grid.SetCells(1, 1, "kept");
  // Shrinking to 2 columns and 3 rows cuts off (4, 9) but not (1, 1). Growing past the old size
  // makes (4, 9) valid again, and it must come back empty rather than with its old text.
  grid.SetRowCount(3);
  grid.SetColumnCount(2);
  grid.SetRowCount(12);
  grid.SetColumnCount(6);
  EXPECT_EQ(grid.Cells(1, 1), "kept");
  EXPECT_EQ(grid.Cells(4, 9), "");
  grid.SetSelectedRow(11);
  grid.SetTopRow(11);
  grid.SetRowCount(4);  // selection and top row follow the shorter grid
  EXPECT_EQ(grid.SelectedRow(), 3);
  EXPECT_EQ(grid.TopRow(), 3);
  grid.SetTopRow(0);  // never into the fixed rows
  EXPECT_EQ(grid.TopRow(), 1);
}

// A change of the fixed rows, also of a grid scrolled down, never leaves a row between them and
// the top row unshown.
TEST(Grid, AChangeOfTheFixedRowsShowsTheDataRowsFromTheFirst) {
  struct TCase {
    const char* Name;
    int FixedBefore, ScrolledTo, FixedAfter;  // ScrolledTo: the top row before the change
    std::vector<int> Shown;  // the rows a grid of 5 rows' height shows, top to bottom
  };
  const TCase cases[] = {
      {"title row given up after scrolling", 1, 6, 0, {0, 1, 2, 3, 4}},
      {"two fixed rows given up", 2, 2, 0, {0, 1, 2, 3, 4}},
      {"one of two fixed rows given up", 2, 2, 1, {0, 1, 2, 3, 4}},
      {"a second fixed row", 1, 1, 2, {0, 1, 2, 3, 4}},
      {"three fixed rows after scrolling", 1, 6, 3, {0, 1, 2, 3, 4}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTMSFMXGrid grid;
    grid.SetRowCount(20);
    grid.SetHeight(5 * TTMSFMXGrid::RowHeight + 1);
    // The fixed rows are set before scrolling because the top row cannot lie inside them. The
    // ASSERT below makes sure the starting position was really taken, as a scroll that was refused
    // would leave nothing to test.
    grid.SetFixedRows(c.FixedBefore);
    grid.SetTopRow(c.ScrolledTo);
    ASSERT_EQ(grid.TopRow(), c.ScrolledTo);
    // The scroll position is given up: going from 1 fixed row with top row 6 to 3 fixed rows shows
    // rows 0 to 2 as fixed, then 3 and 4. A top row left at 6 would hide rows 3 to 5.
    grid.SetFixedRows(c.FixedAfter);
    EXPECT_EQ(grid.TopRow(), c.FixedAfter);
    EXPECT_EQ(grid.ShownRows(), c.Shown);
  }
}

TEST(Grid, DateColumnSortsChronologicallyAndStablyWithACustomComparison) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(2);
  // Equal dates keep their order (column 1 numbers the rows as they were).
  Fill(grid, {{"03.01.2024", "a"},
              {"28.12.2023", "b"},
              {"03.01.2024", "c"},
              {"15.06.2023", "d"},
              {"01.02.2024", "e"},
              {"28.12.2023", "f"}});
  grid.SetColumnSortFormat(0, TSortFormat::ssCustom);
  grid.OnCustomCompare = CompareDates;
  grid.Sort(0, TSortDirection::sdAscending);
  EXPECT_EQ(Column(grid, 1), (TTexts{"d", "b", "f", "a", "c", "e"}));
  // Stable in this direction too: a stays before c and b before f. Simply reversing the ascending
  // result would give e, c, a, f, b, d.
  grid.Sort(0, TSortDirection::sdDescending);
  EXPECT_EQ(Column(grid, 1), (TTexts{"e", "a", "c", "b", "f", "d"}));
  EXPECT_EQ(grid.Cells(0, 0), "");  // the title row stays
}

TEST(Grid, AlphabeticSortOfDateTextsIsNotChronological) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(1);
  Fill(grid, {{"03.01.2024"}, {"28.12.2023"}, {"15.06.2023"}});
  grid.Sort(0, TSortDirection::sdAscending);
  EXPECT_EQ(Column(grid, 0), (TTexts{"03.01.2024", "15.06.2023", "28.12.2023"}));
}

TEST(Grid, IndexedSortUsesTheKeysInOrderAndMovesColoursWithTheirRows) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(3);
  Fill(grid, {{"14.06.2023", "10:00:00", "1"},
              {"15.06.2023", "09:00:00", "2"},
              {"14.06.2023", "12:30:00", "3"},
              {"15.06.2023", "11:00:00", "4"},
              {"12", "", "5"}});
  grid.SetColors(2, 3, 0xFFFF0000);  // row of "3"
  grid.SetColumnSortFormat(0, TSortFormat::ssCustom);
  grid.OnCustomCompare = [](TObject* s, int col, const std::string& a, const std::string& b,
                            int& res) {
    // DateKey cannot read "12", so res is left as the grid passed it unless both texts have ten
    // characters.
    if (a.size() == 10 && b.size() == 10) CompareDates(s, col, a, b, res);
  };
  grid.SortIndexes() = {{0, TSortDirection::sdDescending}, {1, TSortDirection::sdDescending}};
  grid.SortIndexed();
  // The dates decide first: both rows of 15.06 come before those of 14.06. Within a date the later
  // time leads, 11:00 before 09:00 and 12:30 before 10:00, and the row without a date ends up
  // last.
  EXPECT_EQ(Column(grid, 2), (TTexts{"4", "2", "3", "1", "5"}));
  EXPECT_EQ(grid.Colors(2, 3), 0xFFFF0000u);  // "3" is now the third data row
}

// Each format compares the values the texts stand for, worked out by hand below; a text that
// stands for none sorts first, and equal values keep their order. Numbers are read in either
// notation, so the table gives the same order whichever decimal separator the program uses.
struct TSortFormatCase {
  const char* Name;
  TSortFormat Format;
  TTexts Texts;
  TTexts Ascending;
};

// In the first case "9,9" stands for 9.9 and falls between 9.5 and 10.0. Among the times 9:30:00
// comes before 10:05:00, which text order would turn round, and 10:05 equals 10:05:00, so those
// two stay in the order they were given.
const TSortFormatCase kSortFormatCases[] = {
    {"speeds in knots",
     TSortFormat::ssNumeric,
     {"14.5", "9.5", "10.0", "-2", "none", "9,9", "0.5"},
     {"none", "-2", "0.5", "9.5", "9,9", "10.0", "14.5"}},
    {"dates across the turn of a month and of the year",
     TSortFormat::ssDate,
     {"13.06.2024", "01.07.2024", "28.12.2023", "", "03.01.2024", "15.06.2024 10:30", "15.06.2024"},
     {"", "28.12.2023", "03.01.2024", "13.06.2024", "15.06.2024", "15.06.2024 10:30",
      "01.07.2024"}},
    {"times of day",
     TSortFormat::ssTime,
     {"10:05:00", "9:30:00", "23:59:59", "00:00:01", "-", "10:05"},
     {"-", "00:00:01", "9:30:00", "10:05:00", "10:05", "23:59:59"}},
    {"text", TSortFormat::ssAlphabetic, {"14.5", "9.5", "10.0"}, {"10.0", "14.5", "9.5"}},
};

TEST(Grid, EachSortFormatOrdersByTheValueUnderEitherDecimalSeparator) {
  // FormatSettings outlives this test and the loop below writes to it, so the guard is set up
  // before the first write and stays until the test ends.
  testsupport::TFormatSettingsGuard guard;
  for (char separator : {'.', ','}) {
    FormatSettings.DecimalSeparator = separator;
    for (const TSortFormatCase& c : kSortFormatCases) {
      SCOPED_TRACE(testing::Message() << c.Name << " with " << separator);
      TTMSFMXGrid grid;
      grid.SetColumnCount(1);
      std::vector<TTexts> rows;
      for (const std::string& text : c.Texts) rows.push_back({text});
      Fill(grid, rows);
      grid.SetColumnSortFormat(0, c.Format);
      grid.Sort(0, TSortDirection::sdAscending);
      EXPECT_EQ(Column(grid, 0), c.Ascending);
    }
  }
}

// The title of the column sorted last shows its direction: a title click, the grid's own sort or
// an indexed sort (its first key) moves it.
TEST(Grid, TheSortedColumnAndItsDirectionFollowTheLastSort) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(3);
  Fill(grid, {{"b", "2"}, {"a", "1"}});
  const auto sorted = [&grid] {
    TAccessibleValues values;
    grid.AccessibleValues(values);
    std::string shown;
    for (const auto& [name, value] : values)
      if (name == "SortColumn" || name == "SortDirection") shown += name + "=" + value + " ";
    return shown;
  };
  EXPECT_EQ(grid.SortColumn(), -1);
  EXPECT_EQ(sorted(), "");
  grid.Options().Sorting.Mode = TGridSortingMode::gsmNormal;
  grid.ClickColumnHeader(1);
  EXPECT_EQ(sorted(), "SortColumn=1 SortDirection=ascending ");
  grid.ClickColumnHeader(1);
  EXPECT_EQ(sorted(), "SortColumn=1 SortDirection=descending ");
  grid.SortIndexes() = {{0, TSortDirection::sdDescending}, {1, TSortDirection::sdAscending}};
  grid.SortIndexed();
  EXPECT_EQ(sorted(), "SortColumn=0 SortDirection=descending ");
  grid.ClickColumnHeader(0);  // sorted descending before: ascending now
  EXPECT_EQ(grid.SortDirection(), TSortDirection::sdAscending);
  EXPECT_EQ(Column(grid, 0), (TTexts{"a", "b"}));
}

TEST(Grid, NumericSortPutsTextBeforeNumbers) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(1);
  Fill(grid, {{"10"}, {"9.5"}, {"none"}, {"-2"}});
  grid.SetColumnSortFormat(0, TSortFormat::ssNumeric);
  grid.Sort(0, TSortDirection::sdAscending);
  EXPECT_EQ(Column(grid, 0), (TTexts{"none", "-2", "9.5", "10"}));
}

TEST(Grid, CheckBoxCellsToggleThroughTheEventUnlessTheColumnIsReadOnly) {
  TTMSFMXGrid grid;
  grid.SetCheckTrue("1");
  grid.SetCheckFalse("0");
  grid.SetRowCount(3);
  // Two kinds of check box meet here: cell (0, 1) has its own, switched on, while (0, 2) is one
  // through the column setting and keeps its state as the text "0" or "1". Column 0 is a fixed
  // column of a new grid, and its boxes still react to clicks.
  grid.AddCheckBox(0, 1, true);
  grid.SetColumnCheckBox(0, true);
  grid.SetCells(0, 2, grid.CheckFalse());
  std::vector<std::string> log;
  grid.OnCheckBoxClick = [&](TObject*, int col, int row, bool state) {
    log.push_back(std::to_string(col) + "," + std::to_string(row) + (state ? " on" : " off"));
  };
  grid.OnCellClick = [&](TObject*, int col, int row) {
    log.push_back("click " + std::to_string(col) + "," + std::to_string(row));
  };
  grid.ClickCell(0, 1);
  grid.ClickCell(0, 2);
  EXPECT_FALSE(grid.GetCheckBoxState(0, 1));
  EXPECT_EQ(grid.Cells(0, 2), "1");
  EXPECT_FALSE(grid.IsCheckBoxCell(0, 0));  // the title row is no check box
  grid.SetColumnReadOnly(0, true);
  grid.ClickCell(0, 2);
  EXPECT_TRUE(grid.GetCheckBoxState(0, 2));
  // Each toggle is logged ahead of its cell click. The third click falls on a read-only column, so
  // it logs no toggle and (0, 2) stays on, but the click itself is still reported.
  EXPECT_EQ(log, (TTexts{"0,1 off", "click 0,1", "0,2 on", "click 0,2", "click 0,2"}));
}

TEST(Grid, HiddenColumnKeepsItsValuesAndSortsWithTheRows) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(2);
  Fill(grid, {{"B", "0"}, {"A", "1"}});
  grid.HideColumn(1);
  EXPECT_TRUE(grid.IsHiddenColumn(1));
  // Row 1 is still "B" here, so the 7 belongs to B and moves with it to the second data row when A
  // is sorted ahead.
  grid.SetCells(1, 1, "7");
  grid.Sort(0, TSortDirection::sdAscending);
  EXPECT_EQ(Column(grid, 1), (TTexts{"1", "7"}));
  grid.UnHideColumn(1);
  EXPECT_FALSE(grid.IsHiddenColumn(1));
}

// Accepted is used three times over: as the result expected from EditCell, for whether the text is
// stored, and for whether OnCellEditDone is called once or not at all.
struct TEditCase {
  const char* Name;
  int Col, Row;
  bool EditingEnabled, ReadOnlyColumn, Accepted;
};

// Each refused case differs from the first in one condition only, so a failure names the rule that
// was broken.
constexpr TEditCase kEditCases[] = {
    {"data cell", 1, 1, true, false, true},
    {"editing switched off", 1, 1, false, false, false},
    {"read-only column", 1, 1, true, true, false},
    {"title row", 1, 0, true, false, false},
    {"fixed column", 0, 1, true, false, false},
};

TEST(Grid, EditsReachOnlyEditableDataCells) {
  for (const auto& c : kEditCases) {
    SCOPED_TRACE(c.Name);
    TTMSFMXGrid grid;
    grid.Options().Editing.Enabled = c.EditingEnabled;
    grid.SetColumnReadOnly(c.Col, c.ReadOnlyColumn);
    int done = 0;
    grid.OnCellEditDone = [&](TObject*, int, int) { ++done; };
    EXPECT_EQ(grid.EditCell(c.Col, c.Row, "12.5"), c.Accepted);
    EXPECT_EQ(grid.Cells(c.Col, c.Row), c.Accepted ? "12.5" : "");
    EXPECT_EQ(done, c.Accepted ? 1 : 0);
  }
}

TEST(Grid, RowSelectionHeaderSortsAndDisabledGridsIgnoreClicks) {
  TTMSFMXGrid grid;
  grid.SetColumnCount(1);
  Fill(grid, {{"b"}, {"c"}, {"a"}});
  grid.SetSelectionMode(TGridSelectionMode::smSingleRow);
  grid.ClickCell(0, 2);
  EXPECT_EQ(grid.SelectedRow(), 2);
  grid.ClickCell(0, 0);  // a title click selects nothing
  EXPECT_EQ(grid.SelectedRow(), 2);
  std::vector<TSortDirection> sorted;
  grid.ClickColumnHeader(0);  // title clicks sort only where sorting is switched on
  EXPECT_EQ(Column(grid, 0), (TTexts{"b", "c", "a"}));
  grid.Options().Sorting.Mode = TGridSortingMode::gsmNormal;
  bool allow = false;
  grid.OnCanSortColumn = [&](TObject*, int, bool& a) { a = allow; };
  grid.OnColumnSorted = [&](TObject*, int, TSortDirection d) { sorted.push_back(d); };
  grid.ClickColumnHeader(0);
  EXPECT_EQ(Column(grid, 0), (TTexts{"b", "c", "a"}));
  allow = true;
  grid.ClickColumnHeader(0);
  grid.ClickColumnHeader(0);
  EXPECT_EQ(Column(grid, 0), (TTexts{"c", "b", "a"}));
  // The vetoed click left no trace: it is not reported, and the next click still starts with
  // ascending.
  EXPECT_EQ(sorted, (std::vector<TSortDirection>{TSortDirection::sdAscending,
                                                 TSortDirection::sdDescending}));
  int dbl = 0;
  grid.OnCellDblClick = [&](TObject*, int, int) { ++dbl; };
  grid.DblClickCell(0, 1);
  grid.SetEnabled(false);
  grid.DblClickCell(0, 1);
  grid.ClickCell(0, 3);
  EXPECT_EQ(dbl, 1);
  // The selection is a row number and does not follow the text: row 2 held "c" when clicked, "c"
  // is in row 1 after the descending sort, and 2 is still selected. The click on row 3 of the
  // disabled grid changes nothing either.
  EXPECT_EQ(grid.SelectedRow(), 2);
}

TEST(Grid, CellLayoutStartsFromTheCellsColoursAndTheEventHasTheLastWord) {
  TTMSFMXGrid grid;
  grid.SetColors(2, 3, 0xFF7CFC00);
  grid.SetFontColors(2, 3, 0xFFFF0000);
  // The leader board: centred text except in columns 1 and 2.
  grid.OnGetCellLayout = [](TObject*, int col, int, TGridCellLayout& layout) {
    if (col != 1 && col != 2) layout.TextAlign = TTextAlign::Center;
  };
  // The event skips column 2, so its layout keeps the Leading alignment it came with, next to the
  // two colours set above; column 3 is centred by the event.
  const TGridCellLayout coloured = grid.CellLayout(2, 3);
  EXPECT_EQ(coloured.FillColor, 0xFF7CFC00u);
  EXPECT_EQ(coloured.FontColor, 0xFFFF0000u);
  EXPECT_EQ(coloured.TextAlign, TTextAlign::Leading);
  EXPECT_EQ(grid.CellLayout(3, 3).TextAlign, TTextAlign::Center);
  EXPECT_NE(grid.CellLayout(0, 0).FillColor, grid.CellLayout(3, 3).FillColor);  // fixed cell
}
