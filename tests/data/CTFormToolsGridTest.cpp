// Grid operations of the UI toolbox: clearing, cells in column-then-row order for setters and
// row-then-column for getters, colours, brackets and the getters' fallback values.
#include <gtest/gtest.h>

#include <string>

#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"

namespace {

// A 4 x 3 grid whose every cell holds "c<col>r<row>".
void FillNamed(TTMSFMXGrid& grid) {
  // The size has to come before the texts: a write outside the grid raises ERangeError.
  grid.SetColumnCount(4);
  grid.SetRowCount(3);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Each text names its own place, "c2r1" for column 2 and row 1, so a cell that was moved or
      // swapped shows up as well as one that was cleared.
      grid.SetCells(col, row, "c" + std::to_string(col) + "r" + std::to_string(row));
    }
  }
}

struct TClearCase {
  const char* Name;
  int32_t Col1, Row1;  // -1: the registry form, which keeps the fixed rows and columns
};

TEST(CTFormToolsGrid, ClearingKeepsWhatLiesBeforeTheFirstColumnAndRow) {
  // On the 4 x 3 grid the registry form clears columns 1 to 3 of rows 1 and 2, six cells. "grid 2
  // 1" clears four, and "grid 0 2" the whole last row.
  const TClearCase cases[] = {{"registry", -1, -1}, {"grid 2 1", 2, 1}, {"grid 0 2", 0, 2}};
  for (const TClearCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormTools tools;
    tools.UnlockUI();
    TTMSFMXGrid grid;
    FillNamed(grid);
    const TObjectList registry{&grid};
    if (c.Col1 < 0) {
      ClrGridDataThreadSafe(tools, &registry, 0);
    } else {
      ClrGridDataThreadSafe(tools, &grid, c.Col1, c.Row1);
    }
    const int32_t col1 = c.Col1 < 0 ? 1 : c.Col1;  // one fixed column and one fixed row
    const int32_t row1 = c.Row1 < 0 ? 1 : c.Row1;
    // Clearing empties the texts but removes no rows.
    EXPECT_EQ(grid.RowCount(), 3);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 4; ++col) {
        // A cell goes only if both its column and its row are in range. For "grid 2 1", c3r0 stays
        // because of its row and c1r2 because of its column.
        const bool cleared = col >= col1 && row >= row1;
        const std::string named = "c" + std::to_string(col) + "r" + std::to_string(row);
        EXPECT_EQ(grid.Cells(col, row), cleared ? "" : named) << col << ' ' << row;
      }
    }
    EXPECT_FALSE(grid.IsUpdating());
  }
}

TEST(CTFormToolsGrid, SettersTakeTheColumnFirstAndGettersTheRowFirst) {
  TFormTools tools;
  tools.UnlockUI();
  TTMSFMXGrid grid;
  // Column 5 needs six columns. Column and row differ in both pairs below, so swapped arguments
  // would miss the cell.
  grid.SetColumnCount(6);
  const TObjectList registry{&grid};
  SetGridCellAsStringThreadSafe(tools, &grid, 5, 0, "five-zero");
  EXPECT_EQ(grid.Cells(5, 0), "five-zero");
  EXPECT_EQ(GetGridCellAsString(tools, &grid, 0, 5), "five-zero");
  SetGridCellAsStringThreadSafe(tools, &registry, 0, 1, 3, "one-three");
  EXPECT_EQ(GetGridCellAsString(tools, &registry, 0, 3, 1), "one-three");
}

TEST(CTFormToolsGrid, ListIntegerCellJoinsWithCommas) {
  struct TCase {
    TListInteger Numbers;
    const char* Text;
  };
  const TCase cases[] = {{{3, 5, 7}, "3,5,7"}, {{}, ""}, {{-1}, "-1"}, {{12, 0}, "12,0"}};
  TFormTools tools;
  tools.UnlockUI();
  TTMSFMXGrid grid;
  const TObjectList registry{&grid};
  for (const TCase& c : cases) {
    // Filled again for each case, so that the empty list shows an empty text being written rather
    // than the cell being skipped.
    grid.SetCells(2, 1, "old");
    SetGridCellAsListIntegerThreadSafe(tools, &registry, 0, 2, 1, &c.Numbers);
    EXPECT_EQ(grid.Cells(2, 1), c.Text);
  }
  // The cell still holds "12,0" from the last case, so a null list is seen to clear it just as an
  // empty one does.
  SetGridCellAsListIntegerThreadSafe(tools, &registry, 0, 2, 1, nullptr);
  EXPECT_EQ(grid.Cells(2, 1), "");
  SetGridCellAsListIntegerThreadSafe(tools, nullptr, 0, 2, 1, nullptr);  // nothing
}

TEST(CTFormToolsGrid, RowColourLeavesTheFirstTwoColumns) {
  TFormTools tools;
  tools.UnlockUI();
  TTMSFMXGrid grid;
  const TObjectList registry{&grid};
  SetGridRowColorThreadSafe(tools, &registry, 0, 2, 0xFFFF0000);
  for (int col = 0; col < 5; ++col) {
    EXPECT_EQ(grid.FontColors(col, 2), col >= 2 ? 0xFFFF0000u : 0u) << col;
  }
  EXPECT_EQ(grid.FontColors(2, 1), 0u);
  // With two columns the coloured range, which starts at column 2, is empty; columns 0 and 1 must
  // not be coloured in its place.
  grid.SetColumnCount(2);  // nothing left to colour
  SetGridRowColorThreadSafe(tools, &registry, 0, 3, 0xFF00FF00);
  EXPECT_EQ(grid.FontColors(0, 3), 0u);
  EXPECT_EQ(grid.FontColors(1, 3), 0u);
}

TEST(CTFormToolsGrid, GettersGiveTheirFallbacksWhileLockedAndForMissingGrids) {
  TFormTools tools;
  TTMSFMXGrid grid;
  grid.SetRowCount(7);
  grid.SetSelectedRow(4);
  // Three columns make column 2 the last one, where GetGridIndex looks for its number. The text
  // beside it would raise if the wrong column were read.
  grid.SetColumnCount(3);
  grid.SetCells(2, 4, "12");
  grid.SetCells(1, 4, "text");
  const TObjectList registry{&grid, nullptr};
  // Locked, Missing and Value are the answers expected under the lock, without a grid, and from
  // the real grid. Only the index getter uses -1 for a missing grid too, as 0 could be a real
  // index.
  struct TCase {
    const char* Name;
    int32_t Locked, Missing, Value;
    int32_t (*Get)(TFormTools&, const TObjectList*, int32_t);
  };
  const TCase cases[] = {
      {"RowCount", -1, 0, 7,
       [](TFormTools& t, const TObjectList* l, int32_t i) { return GetGridRowCount(t, l, i); }},
      {"TopRow", -1, 0, 1,
       [](TFormTools& t, const TObjectList* l, int32_t i) { return GetGridTopRow(t, l, i); }},
      {"RowSelected", -1, 0, 4,
       [](TFormTools& t, const TObjectList* l, int32_t i) { return GetGridRowSelected(t, l, i); }},
      {"Index", -1, -1, 12,
       [](TFormTools& t, const TObjectList* l, int32_t i) { return GetGridIndex(t, l, i, 4); }}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The case before left the toolbox unlocked, so each one locks it again.
    tools.LockUI();
    EXPECT_EQ(c.Get(tools, &registry, 0), c.Locked);
    tools.UnlockUI();
    EXPECT_EQ(c.Get(tools, &registry, 1), c.Missing);
    EXPECT_EQ(c.Get(tools, nullptr, 0), c.Missing);
    EXPECT_EQ(c.Get(tools, &registry, 0), c.Value);
  }
  EXPECT_EQ(GetGridCellAsString(tools, &registry, 1, 4, 1), "");
  EXPECT_EQ(GetGridCellAsString(tools, &registry, 0, 4, 1), "text");
  tools.LockUI();
  // Cell (1, 4) holds "text", so the empty answer can only come from the lock. The string getter
  // uses the same fallback for a missing grid.
  EXPECT_EQ(GetGridCellAsString(tools, &grid, 4, 1), "");
}

TEST(CTFormToolsGrid, AnIndexCellWithoutAWholeNumberRaisesAndReleasesTheLock) {
  TFormTools tools;
  tools.UnlockUI();
  TTMSFMXGrid grid;
  const TObjectList registry{&grid};
  // 2.5 is a number but not a whole one, and the conversion raises instead of rounding.
  grid.SetCells(4, 2, "2.5");
  EXPECT_THROW(GetGridIndex(tools, &registry, 0, 2), EConvertError);
  // The error leaves GetGridIndex, yet the lock must be free again, or later getters would return
  // their fallbacks.
  EXPECT_FALSE(tools.GetLockUI());
  // Without columns there is no index cell to read, so the answer is -1 and nothing is raised.
  grid.SetColumnCount(0);
  EXPECT_EQ(GetGridIndex(tools, &registry, 0, 2), -1);
}

TEST(CTFormToolsGrid, ABracketClosesWhenTheCellWriteRaises) {
  TFormTools tools;
  tools.UnlockUI();
  TTMSFMXGrid grid;
  TLabel label;
  const TObjectList registry{&grid, &label};
  // Column 9 is outside the grid, so the error comes from the write itself, inside the update.
  // Both the update and the lock must be undone on the way out.
  EXPECT_THROW(SetGridCellAsStringThreadSafe(tools, &registry, 0, 9, 1, "x"), ERangeError);
  EXPECT_FALSE(grid.IsUpdating());
  EXPECT_FALSE(tools.GetLockUI());
  EXPECT_THROW(SetGridCellAsStringThreadSafe(tools, &registry, 2, 0, 1, "x"),
               EArgumentOutOfRangeException);
  EXPECT_THROW(SetGridCellAsStringThreadSafe(tools, &registry, 1, 0, 1, "x"), EInvalidCast);
  SetGridEndUpdateThreadSafe(tools, &registry, 0);  // a close without an open: nothing
  EXPECT_FALSE(grid.IsUpdating());
}

TEST(CTFormToolsGrid, SelectionModeOffSelectsRowZero) {
  TFormTools tools;
  tools.UnlockUI();
  TTMSFMXGrid grid;
  // Row 3 is chosen first to show the difference: switching the mode on keeps the selection,
  // switching it off resets it to 0.
  grid.SetSelectedRow(3);
  SetGridSelectionMode(tools, &grid, true);
  EXPECT_EQ(grid.SelectionMode(), TGridSelectionMode::smSingleRow);
  EXPECT_EQ(grid.SelectedRow(), 3);
  SetGridSelectionMode(tools, &grid, false);
  EXPECT_EQ(grid.SelectionMode(), TGridSelectionMode::smNone);
  EXPECT_EQ(grid.SelectedRow(), 0);
}

TEST(CTFormToolsGrid, DateTimeAndBooleanCellsUseTheGridsTexts) {
  TFormTools tools;
  tools.UnlockUI();
  TTMSFMXGrid grid;
  // Only the text for true is replaced, so the false cell below still gets the default "False".
  grid.SetCheckTrue("yes");
  const TObjectList registry{&grid};
  SetGridCellAsBooleanThreadSafe(tools, &registry, 0, 1, 1, true);
  SetGridCellAsBooleanThreadSafe(tools, &registry, 0, 1, 2, false);
  EXPECT_EQ(grid.Cells(1, 1), "yes");
  EXPECT_EQ(grid.Cells(1, 2), "False");
  // 45091.75 is 14 June 2023 18:00 (days since 30 December 1899, counted by hand).
  SetGridCellAsDateTimeThreadSafe(tools, &registry, 0, 2, 1, "dd.mm.yyyy hh:nn", 45091.75);
  EXPECT_EQ(grid.Cells(2, 1), "14.06.2023 18:00");
}

}  // namespace
