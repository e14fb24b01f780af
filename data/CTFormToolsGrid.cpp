// Grid operations: clearing, sizing, cells, colours, update brackets and the getters.
#include <string>

#include "data/CTFormTools.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

TObject* TFormTools::EntryByCast(const TObjectList* objectList, int32_t index) const {
  if (objectList == nullptr) return nullptr;
  if (index < 0 || index >= static_cast<int32_t>(objectList->size())) {
    throw EArgumentOutOfRangeException("Argument out of range");
  }
  return (*objectList)[static_cast<size_t>(index)];
}

namespace {

// Closes the update bracket of a grid also when the change inside raises.
class TEndUpdateOnExit {
 public:
  explicit TEndUpdateOnExit(TTMSFMXGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
  ~TEndUpdateOnExit() { grid_.EndUpdate(); }
  TEndUpdateOnExit(const TEndUpdateOnExit&) = delete;
  TEndUpdateOnExit& operator=(const TEndUpdateOnExit&) = delete;

 private:
  TTMSFMXGrid& grid_;
};

}  // namespace

void TFormTools::InGridBracket(TTMSFMXGrid& grid, const TProc& change) {
  TEndUpdateOnExit bracket(grid);
  change();
}

// Empties the cells from (col1, row1) to the grid's last column and row.
static void ClearCellsFrom(TTMSFMXGrid& grid, int32_t col1, int32_t row1) {
  TFormTools::InGridBracket(grid, [&] {
    for (int32_t row = row1; row < grid.RowCount(); ++row) {
      for (int32_t col = col1; col < grid.ColumnCount(); ++col) grid.SetCells(col, row, "");
    }
  });
}

void TFormTools::ClrGridDataThreadSafe(const TObjectList* objectList, int32_t index) {
  TTMSFMXGrid* grid = GetGrid(objectList, index);
  if (grid == nullptr) return;
  Run(TExecutionMode::W,
      [grid] { ClearCellsFrom(*grid, grid->FixedColumns(), grid->FixedRows()); });
}

void TFormTools::ClrGridDataThreadSafe(TTMSFMXGrid* grid, int32_t col1, int32_t row1) {
  if (grid == nullptr) return;
  Run(TExecutionMode::C, [grid, col1, row1] { ClearCellsFrom(*grid, col1, row1); });
}

void TFormTools::ClrGridDataThreadSafe(const TObjectList* objectList, int32_t index, int32_t col1,
                                       int32_t row1) {
  ClrGridDataThreadSafe(EntryUnlessNil<TTMSFMXGrid>(objectList, index), col1, row1);
}

void TFormTools::AddGridRow(TTMSFMXGrid* grid) {
  if (grid == nullptr) return;
  Run(TExecutionMode::W,
      [grid] { InGridBracket(*grid, [grid] { grid->SetRowCount(grid->RowCount() + 1); }); });
}

void TFormTools::SetGridSelectionMode(TTMSFMXGrid* grid, bool select) {
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid, select] {
    InGridBracket(*grid, [grid, select] {
      if (select) {
        grid->SetSelectionMode(TGridSelectionMode::smSingleRow);
        return;
      }
      grid->SetSelectionMode(TGridSelectionMode::smNone);
      grid->SetSelectedRow(0);
    });
  });
}

void TFormTools::SetGridColReadOnly(const TObjectList* objectList, int32_t index, int32_t col,
                                    bool readOnly) {
  TTMSFMXGrid* grid = GetGrid(objectList, index);
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid, col, readOnly] {
    InGridBracket(*grid, [grid, col, readOnly] { grid->SetColumnReadOnly(col, readOnly); });
  });
}

void TFormTools::SetGridUpdateColumnsThreadSafe(const TObjectList* /*objectList*/,
                                                int32_t /*index*/) {
  Run(TExecutionMode::W, [] {});
}

void TFormTools::SetGridCellAsStringThreadSafe(const TObjectList* objectList, int32_t index,
                                               int32_t col, int32_t row, const std::string& value) {
  Run(TExecutionMode::C, [&] {
    TTMSFMXGrid* grid = As<TTMSFMXGrid>(EntryByCast(objectList, index));
    if (grid == nullptr) return;
    InGridBracket(*grid, [&] { grid->SetCells(col, row, value); });
  });
}

void TFormTools::SetGridCellAsStringThreadSafe(TTMSFMXGrid* grid, int32_t col, int32_t row,
                                               const std::string& value) {
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [&] { grid->SetCells(col, row, value); });
}

void TFormTools::SetGridCellAsBooleanThreadSafe(const TObjectList* objectList, int32_t index,
                                                int32_t col, int32_t row, bool value) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(EntryByCast(objectList, index));
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid, col, row, value] {
    grid->SetCells(col, row, value ? grid->CheckTrue() : grid->CheckFalse());
  });
}

void TFormTools::SetGridCellAsListIntegerThreadSafe(const TObjectList* objectList, int32_t index,
                                                    int32_t col, int32_t row,
                                                    const TListInteger* listInteger) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(EntryByCast(objectList, index));
  if (grid == nullptr) return;
  std::string text;
  if (listInteger != nullptr) {
    for (const int32_t number : *listInteger) {
      if (!text.empty()) text += ',';
      text += IntToStr(number);
    }
  }
  Run(TExecutionMode::W, [&] { grid->SetCells(col, row, text); });
}

void TFormTools::SetGridCellAsDateTimeThreadSafe(const TObjectList* objectList, int32_t index,
                                                 int32_t col, int32_t row,
                                                 const std::string& format, TDateTime value) {
  TTMSFMXGrid* grid = GetGrid(objectList, index);
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [&] { grid->SetCells(col, row, FormatDateTime(format, value)); });
}

void TFormTools::SetGridBeginUpdateThreadSafe(const TObjectList* objectList, int32_t index) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(EntryByCast(objectList, index));
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid] { grid->BeginUpdate(); });
}

void TFormTools::SetGridEndUpdateThreadSafe(const TObjectList* objectList, int32_t index) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(EntryByCast(objectList, index));
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid] { grid->EndUpdate(); });
}

void TFormTools::SetGridRowCountThreadSafe(const TObjectList* objectList, int32_t index,
                                           int32_t rowCount) {
  TTMSFMXGrid* grid = As<TTMSFMXGrid>(EntryByCast(objectList, index));
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid, rowCount] { grid->SetRowCount(rowCount); });
}

void TFormTools::SetGridRowCount(TTMSFMXGrid* grid, int32_t rowCount) {
  if (grid == nullptr) return;
  Run(TExecutionMode::D, [grid, rowCount] {
    InGridBracket(*grid, [grid, rowCount] { grid->SetRowCount(rowCount); });
  });
}

void TFormTools::SetGridColCount(TTMSFMXGrid* grid, int32_t colCount) {
  if (grid == nullptr) return;
  Run(TExecutionMode::D, [grid, colCount] {
    InGridBracket(*grid, [grid, colCount] { grid->SetColumnCount(colCount); });
  });
}

// Columns 0 and 1 hold the row's own marks (check box and colour) and keep their colour.
constexpr int32_t kFirstRowColorColumn = 2;

void TFormTools::SetGridRowColorThreadSafe(const TObjectList* objectList, int32_t index,
                                           int32_t row, TAlphaColor color) {
  TTMSFMXGrid* grid = EntryUnlessNil<TTMSFMXGrid>(objectList, index);
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid, row, color] {
    for (int32_t col = kFirstRowColorColumn; col < grid->ColumnCount(); ++col) {
      grid->SetFontColors(col, row, color);
    }
  });
}

void TFormTools::SetGridCellColorThreadSafe(const TObjectList* objectList, int32_t index,
                                            int32_t col, int32_t row, TAlphaColor color) {
  TTMSFMXGrid* grid = GetGrid(objectList, index);
  if (grid == nullptr) return;
  Run(TExecutionMode::W, [grid, col, row, color] {
    InGridBracket(*grid, [grid, col, row, color] { grid->SetColors(col, row, color); });
  });
}

void TFormTools::SetGridEditingEnabled(TTMSFMXGrid* grid, bool enabled) {
  if (grid == nullptr) return;
  Run(TExecutionMode::C, [grid, enabled] { grid->Options().Editing.Enabled = enabled; });
}

// ---------------------------------------------------------------------------------------------
// Getters: while locked they give lockedValue; for a missing grid missingValue.

template <class TValue, class TRead>
static TValue ReadGrid(TFormTools& tools, TTMSFMXGrid* grid, TValue lockedValue,
                       TValue missingValue, const TRead& read) {
  TValue result = lockedValue;
  tools.Run(TExecutionMode::D, [&] { result = grid != nullptr ? read(*grid) : missingValue; });
  return result;
}

int32_t TFormTools::GetGridRowCount(TTMSFMXGrid* grid) {
  return ReadGrid(*this, grid, -1, 0, [](const TTMSFMXGrid& g) { return g.RowCount(); });
}

int32_t TFormTools::GetGridRowCount(const TObjectList* objectList, int32_t index) {
  return GetGridRowCount(EntryUnlessNil<TTMSFMXGrid>(objectList, index));
}

int32_t TFormTools::GetGridTopRow(const TObjectList* objectList, int32_t index) {
  return ReadGrid(*this, EntryUnlessNil<TTMSFMXGrid>(objectList, index), -1, 0,
                  [](const TTMSFMXGrid& g) { return g.TopRow(); });
}

int32_t TFormTools::GetGridRowSelected(TTMSFMXGrid* grid) {
  return ReadGrid(*this, grid, -1, 0, [](const TTMSFMXGrid& g) { return g.SelectedRow(); });
}

int32_t TFormTools::GetGridRowSelected(const TObjectList* objectList, int32_t index) {
  return GetGridRowSelected(EntryUnlessNil<TTMSFMXGrid>(objectList, index));
}

int32_t TFormTools::GetGridIndex(const TObjectList* objectList, int32_t index, int32_t row) {
  return ReadGrid(*this, EntryUnlessNil<TTMSFMXGrid>(objectList, index), -1, -1,
                  [row](const TTMSFMXGrid& g) {
                    if (g.ColumnCount() == 0) return -1;
                    return StrToInt(g.Cells(g.ColumnCount() - 1, row));
                  });
}

std::string TFormTools::GetGridCellAsString(TTMSFMXGrid* grid, int32_t row, int32_t col) {
  return ReadGrid(*this, grid, std::string(), std::string(),
                  [row, col](const TTMSFMXGrid& g) { return g.Cells(col, row); });
}

std::string TFormTools::GetGridCellAsString(const TObjectList* objectList, int32_t index,
                                            int32_t row, int32_t col) {
  return GetGridCellAsString(EntryUnlessNil<TTMSFMXGrid>(objectList, index), row, col);
}
