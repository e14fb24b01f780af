// Grid operations: clearing, sizing, cells, colours, update brackets and the getters.
#include "data/CTFormToolsGrid.h"

#include <string>

#include "data/CTFormTools.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Closes the update bracket of a grid also when the change inside raises.
class TEndUpdateOnExit {
 public:
  // The grid is held by reference and must outlive the bracket.
  explicit TEndUpdateOnExit(TTMSFMXGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
  // The destructor also runs while an exception unwinds the stack, so the grid is not left with
  // its updating switched off.
  ~TEndUpdateOnExit() { grid_.EndUpdate(); }
  // A copy would call EndUpdate a second time for a single BeginUpdate.
  TEndUpdateOnExit(const TEndUpdateOnExit&) = delete;
  TEndUpdateOnExit& operator=(const TEndUpdateOnExit&) = delete;

 private:
  TTMSFMXGrid& grid_;
};

}  // namespace

// Runs change between BeginUpdate and EndUpdate. An exception from change reaches the caller after
// the bracket has been closed. The change is called directly, without Run, so the caller must
// already be on the thread that may touch the grid.
void InGridBracket(TTMSFMXGrid& grid, const TProc& change) {
  TEndUpdateOnExit bracket(grid);
  change();
}

// Empties the cells from (col1, row1) to the grid's last column and row.
static void ClearCellsFrom(TTMSFMXGrid& grid, int32_t col1, int32_t row1) {
  InGridBracket(grid, [&] {
    // Starting past the last row or column clears nothing. In a grid of 5 columns and 10 rows, a
    // start at (1, 1) empties columns 1 to 4 of rows 1 to 9. Only texts go; the row count and the
    // colours stay.
    for (int32_t row = row1; row < grid.RowCount(); ++row) {
      for (int32_t col = col1; col < grid.ColumnCount(); ++col) grid.SetCells(col, row, "");
    }
  });
}

void ClrGridDataThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  TTMSFMXGrid* grid = tools.GetGrid(objectList, index);
  if (grid == nullptr) return;
  // The fixed columns and rows are skipped, so headings survive. Their counts are read inside the
  // closure and so match the grid at the moment of clearing.
  tools.Run(TExecutionMode::W,
            [grid] { ClearCellsFrom(*grid, grid->FixedColumns(), grid->FixedRows()); });
}

// The caller picks the first cell, so a start at (0, 0) empties the fixed cells too.
void ClrGridDataThreadSafe(TFormTools& tools, TTMSFMXGrid* grid, int32_t col1, int32_t row1) {
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::C, [grid, col1, row1] { ClearCellsFrom(*grid, col1, row1); });
}

void ClrGridDataThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           int32_t col1, int32_t row1) {
  ClrGridDataThreadSafe(tools, tools.EntryUnlessNil<TTMSFMXGrid>(objectList, index), col1, row1);
}

void AddGridRow(TFormTools& tools, TTMSFMXGrid* grid) {
  if (grid == nullptr) return;
  // The count is read and raised in the same closure, so two calls add two rows even when the
  // closures run later than the calls. The new row is the last one.
  tools.Run(TExecutionMode::W,
            [grid] { InGridBracket(*grid, [grid] { grid->SetRowCount(grid->RowCount() + 1); }); });
}

void SetGridSelectionMode(TFormTools& tools, TTMSFMXGrid* grid, bool select) {
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [grid, select] {
    InGridBracket(*grid, [grid, select] {
      // The return leaves just the inner closure, and the bracket is still closed behind it. When
      // selecting is switched off, the selected row is also put back to 0 so that no earlier
      // choice lingers.
      if (select) {
        grid->SetSelectionMode(TGridSelectionMode::smSingleRow);
        return;
      }
      grid->SetSelectionMode(TGridSelectionMode::smNone);
      grid->SetSelectedRow(0);
    });
  });
}

void SetGridColReadOnly(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        int32_t col, bool readOnly) {
  TTMSFMXGrid* grid = tools.GetGrid(objectList, index);
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [grid, col, readOnly] {
    InGridBracket(*grid, [grid, col, readOnly] { grid->SetColumnReadOnly(col, readOnly); });
  });
}

void SetGridUpdateColumnsThreadSafe(TFormTools& tools, const TObjectList* /*objectList*/,
                                    int32_t /*index*/) {
  tools.Run(TExecutionMode::W, [] {});
}

void SetGridCellAsStringThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                   int32_t col, int32_t row, const std::string& value) {
  // The lookup is part of the closure here, so the list is read, and a wrong entry raises, only
  // when mode C runs it. Most other registry setters find the grid first and hand it to Run.
  tools.Run(TExecutionMode::C, [&] {
    TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
    if (grid == nullptr) return;
    InGridBracket(*grid, [&] { grid->SetCells(col, row, value); });
  });
}

void SetGridCellAsStringThreadSafe(TFormTools& tools, TTMSFMXGrid* grid, int32_t col, int32_t row,
                                   const std::string& value) {
  if (grid == nullptr) return;
  // A single cell is written without a bracket of its own. Callers filling many cells can put
  // SetGridBeginUpdateThreadSafe and SetGridEndUpdateThreadSafe around them.
  tools.Run(TExecutionMode::W, [&] { grid->SetCells(col, row, value); });
}

void SetGridCellAsBooleanThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                    int32_t col, int32_t row, bool value) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [grid, col, row, value] {
    // The cell gets the grid's own texts for ticked and unticked, so it stays right when CheckTrue
    // and CheckFalse are set to other words.
    grid->SetCells(col, row, value ? grid->CheckTrue() : grid->CheckFalse());
  });
}

void SetGridCellAsListIntegerThreadSafe(TFormTools& tools, const TObjectList* objectList,
                                        int32_t index, int32_t col, int32_t row,
                                        const TListInteger* listInteger) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  std::string text;
  // A null list and an empty one both write "", which clears the cell.
  if (listInteger != nullptr) {
    for (const int32_t number : *listInteger) {
      // The comma goes before every number but the first: 3, 7 and 12 give "3,7,12". The text is
      // finished before Run, so the closure never touches the list.
      if (!text.empty()) text += ',';
      text += IntToStr(number);
    }
  }
  tools.Run(TExecutionMode::W, [&] { grid->SetCells(col, row, text); });
}

void SetGridCellAsDateTimeThreadSafe(TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, int32_t col, int32_t row,
                                     const std::string& format, TDateTime value) {
  TTMSFMXGrid* grid = tools.GetGrid(objectList, index);
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [&] { grid->SetCells(col, row, FormatDateTime(format, value)); });
}

// Each call needs a matching SetGridEndUpdateThreadSafe for the same grid. Nothing closes this
// bracket when code in between raises, so a change that fits into one function is better passed to
// InGridBracket.
void SetGridBeginUpdateThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [grid] { grid->BeginUpdate(); });
}

void SetGridEndUpdateThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [grid] { grid->EndUpdate(); });
}

void SetGridRowCountThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               int32_t rowCount) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(tools.EntryByCast(objectList, index));
  if (grid == nullptr) return;
  // The count is set without a bracket, unlike in SetGridRowCount, which brings its own and runs
  // in mode D.
  tools.Run(TExecutionMode::W, [grid, rowCount] { grid->SetRowCount(rowCount); });
}

void SetGridRowCount(TFormTools& tools, TTMSFMXGrid* grid, int32_t rowCount) {
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::D, [grid, rowCount] {
    InGridBracket(*grid, [grid, rowCount] { grid->SetRowCount(rowCount); });
  });
}

void SetGridColCount(TFormTools& tools, TTMSFMXGrid* grid, int32_t colCount) {
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::D, [grid, colCount] {
    InGridBracket(*grid, [grid, colCount] { grid->SetColumnCount(colCount); });
  });
}

// Columns 0 and 1 hold the row's own marks (check box and colour) and keep their colour.
constexpr int32_t kFirstRowColorColumn = 2;

void SetGridRowColorThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               int32_t row, TAlphaColor color) {
  TTMSFMXGrid* grid = tools.EntryUnlessNil<TTMSFMXGrid>(objectList, index);
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [grid, row, color] {
    // A grid of 4 columns gets the colour in columns 2 and 3, and one with 2 columns or fewer is
    // left as it is. This sets the font colour, while SetGridCellColorThreadSafe sets the cell's
    // Colors.
    for (int32_t col = kFirstRowColorColumn; col < grid->ColumnCount(); ++col) {
      grid->SetFontColors(col, row, color);
    }
  });
}

void SetGridCellColorThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                int32_t col, int32_t row, TAlphaColor color) {
  TTMSFMXGrid* grid = tools.GetGrid(objectList, index);
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::W, [grid, col, row, color] {
    InGridBracket(*grid, [grid, col, row, color] { grid->SetColors(col, row, color); });
  });
}

void SetGridEditingEnabled(TFormTools& tools, TTMSFMXGrid* grid, bool enabled) {
  if (grid == nullptr) return;
  tools.Run(TExecutionMode::C, [grid, enabled] { grid->Options().Editing.Enabled = enabled; });
}

// ---------------------------------------------------------------------------------------------
// Getters: while locked they give lockedValue; for a missing grid missingValue.

template <class TValue, class TRead>
static TValue ReadGrid(TFormTools& tools, TTMSFMXGrid* grid, TValue lockedValue,
                       TValue missingValue, const TRead& read) {
  // The result starts as lockedValue and is replaced only when the closure runs, so the lock takes
  // precedence over a missing grid. The null test sits inside the closure for that reason. The
  // result is returned right after Run, so mode D must be finished with the closure by then.
  TValue result = lockedValue;
  tools.Run(TExecutionMode::D, [&] { result = grid != nullptr ? read(*grid) : missingValue; });
  return result;
}

int32_t GetGridRowCount(TFormTools& tools, TTMSFMXGrid* grid) {
  // -1 means locked, while 0 stands for a missing grid as well as for one without rows.
  return ReadGrid(tools, grid, -1, 0, [](const TTMSFMXGrid& g) { return g.RowCount(); });
}

int32_t GetGridRowCount(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  return GetGridRowCount(tools, tools.EntryUnlessNil<TTMSFMXGrid>(objectList, index));
}

int32_t GetGridTopRow(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  return ReadGrid(tools, tools.EntryUnlessNil<TTMSFMXGrid>(objectList, index), -1, 0,
                  [](const TTMSFMXGrid& g) { return g.TopRow(); });
}

int32_t GetGridRowSelected(TFormTools& tools, TTMSFMXGrid* grid) {
  // 0 is also the number of the first row, so a missing grid looks like a selection there; -1 is
  // kept for the lock.
  return ReadGrid(tools, grid, -1, 0, [](const TTMSFMXGrid& g) { return g.SelectedRow(); });
}

int32_t GetGridRowSelected(TFormTools& tools, const TObjectList* objectList, int32_t index) {
  return GetGridRowSelected(tools, tools.EntryUnlessNil<TTMSFMXGrid>(objectList, index));
}

// The last column holds the index of the row's entry as text: with 5 columns it is read from
// column 4. StrToInt raises for a cell that is no integer, so row must be a filled data row. -1
// covers the lock, a missing grid and a grid without columns.
int32_t GetGridIndex(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t row) {
  return ReadGrid(tools, tools.EntryUnlessNil<TTMSFMXGrid>(objectList, index), -1, -1,
                  [row](const TTMSFMXGrid& g) {
                    // Without columns the access below would ask for column -1.
                    if (g.ColumnCount() == 0) return -1;
                    return StrToInt(g.Cells(g.ColumnCount() - 1, row));
                  });
}

// The parameters come as row, col, the reverse of the setters, and are swapped for Cells, which
// takes the column first. Both are int32_t, so mixed-up arguments compile without complaint. The
// empty text can mean locked, missing or an empty cell.
std::string GetGridCellAsString(TFormTools& tools, TTMSFMXGrid* grid, int32_t row, int32_t col) {
  return ReadGrid(tools, grid, std::string(), std::string(),
                  [row, col](const TTMSFMXGrid& g) { return g.Cells(col, row); });
}

std::string GetGridCellAsString(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                int32_t row, int32_t col) {
  return GetGridCellAsString(tools, tools.EntryUnlessNil<TTMSFMXGrid>(objectList, index), row, col);
}
