/*
 * Stores a table of text cells with its column settings, selection, scroll position and sort
 * state, and carries out clicks, edits and sorts on it. Access by index passes a range check
 * first, so a bad index throws ERangeError before anything is changed. Changes of size or of the
 * fixed part end in KeepRowsInRange, which brings the selection, the scroll and the editor back
 * within the table. The user actions do nothing unless TakesInput allows them; they then work
 * through the same setters and sort as program code and add the events.
 */
#include "platform/grid/Grid.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

// Colours of cells that have none of their own.
static constexpr TAlphaColor kFixedCellFill = 0xFFE8E8E8;
static constexpr TAlphaColor kCellFill = 0xFFFFFFFF;
static constexpr TAlphaColor kCellFont = 0xFF000000;

// Each row holds as many cells as columns_ has entries, so both counts of 5 must agree.
// SetRowCount and SetColumnCount keep this up, and Cell relies on it, checking a column against
// columns_ alone.
TTMSFMXGrid::TTMSFMXGrid(TFmxObject* owner)
    : TScrolledControl(owner), rows_(10, std::vector<TCell>(5)), columns_(5) {
  SetCanFocus(true);
}

// ---------------------------------------------------------------------------------------------
// Range checks

void TTMSFMXGrid::CheckColumn(int col) const {
  if (col >= 0 && col < ColumnCount()) return;
  throw ERangeError("Grid column " + std::to_string(col) + " outside 0.." +
                    std::to_string(ColumnCount() - 1));
}

void TTMSFMXGrid::CheckRow(int row) const {
  if (row >= 0 && row < RowCount()) return;
  throw ERangeError("Grid row " + std::to_string(row) + " outside 0.." +
                    std::to_string(RowCount() - 1));
}

void TTMSFMXGrid::CheckCell(int col, int row) const {
  CheckColumn(col);
  CheckRow(row);
}

const TTMSFMXGrid::TCell& TTMSFMXGrid::Cell(int col, int row) const {
  CheckCell(col, row);
  return rows_[row][col];
}

TTMSFMXGrid::TCell& TTMSFMXGrid::Cell(int col, int row) {
  CheckCell(col, row);
  return rows_[row][col];
}

// ---------------------------------------------------------------------------------------------
// Size

void TTMSFMXGrid::SetRowCount(int count) {
  rows_.resize(std::max(count, 0), std::vector<TCell>(columns_.size()));
  KeepRowsInRange();
  Changed();
}

void TTMSFMXGrid::SetColumnCount(int count) {
  // Limited before resize, which takes an unsigned size and would read a negative count as a huge
  // one.
  count = std::max(count, 0);
  columns_.resize(count);
  for (auto& row : rows_) row.resize(count);
  KeepRowsInRange();
  Changed();
}

void TTMSFMXGrid::SetFixedRows(int count) {
  // Not limited by RowCount: the fixed rows may take up or exceed the whole table, and
  // KeepRowsInRange and SortBy allow for that.
  fixedRows_ = std::max(count, 0);
  SetScrollPosition(0);  // the data rows show from their first one again
  KeepRowsInRange();
  Changed();
}

void TTMSFMXGrid::SetFixedColumns(int count) {
  fixedColumns_ = std::max(count, 0);
  leftColumn_ = fixedColumns_;  // the data columns show from their first one again
  KeepRowsInRange();
  Changed();
}

void TTMSFMXGrid::KeepRowsInRange() {
  const int last = std::max(RowCount() - 1, 0);
  selectedRow_ = std::min(selectedRow_, last);
  selectedColumn_ = std::min(selectedColumn_, std::max(ColumnCount() - 1, 0));
  // The position counts data rows, so fixedRows_ is taken off again. With 1 fixed row and TopRow
  // 16, a cut to 10 rows clamps to 9 and stores 8. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not permit, when there is no data row.
  SetScrollPosition(static_cast<float>(
      std::clamp(TopRow(), fixedRows_, std::max(fixedRows_, last)) - fixedRows_));
  leftColumn_ = std::clamp(leftColumn_, fixedColumns_, std::max(fixedColumns_, ColumnCount() - 1));
  // An editor whose cell went with a refill has nothing left to write into.
  if (editing_ && (editRow_ >= RowCount() || editColumn_ >= ColumnCount())) editing_ = false;
}

// ---------------------------------------------------------------------------------------------
// Cells

const std::string& TTMSFMXGrid::Cells(int col, int row) const { return Cell(col, row).Text; }

void TTMSFMXGrid::SetCells(int col, int row, const std::string& text) {
  Cell(col, row).Text = text;
  Changed();
}

TAlphaColor TTMSFMXGrid::Colors(int col, int row) const { return Cell(col, row).Color; }

void TTMSFMXGrid::SetColors(int col, int row, TAlphaColor color) {
  Cell(col, row).Color = color;
  Changed();
}

TAlphaColor TTMSFMXGrid::FontColors(int col, int row) const { return Cell(col, row).FontColor; }

void TTMSFMXGrid::SetFontColors(int col, int row, TAlphaColor color) {
  Cell(col, row).FontColor = color;
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Check boxes

void TTMSFMXGrid::SetCheckTrue(const std::string& text) {
  // Cells already filled keep their text: once "True" is replaced by "Y", a cell holding "True"
  // reads as unticked. Set this before filling the boxes.
  checkTrue_ = text;
  Changed();
}

void TTMSFMXGrid::SetCheckFalse(const std::string& text) {
  checkFalse_ = text;
  Changed();
}

void TTMSFMXGrid::AddCheckBox(int col, int row, bool state) {
  TCell& cell = Cell(col, row);
  cell.CheckBox = true;
  cell.Text = state ? checkTrue_ : checkFalse_;
  Changed();
}

void TTMSFMXGrid::SetColumnCheckBox(int col, bool checkBox) {
  CheckColumn(col);
  columns_[col].CheckBox = checkBox;
  Changed();
}

bool TTMSFMXGrid::IsCheckBoxCell(int col, int row) const {
  const TCell& cell = Cell(col, row);
  // The column's setting leaves the fixed rows out, so titles stay text; a cell marked by
  // AddCheckBox counts in any row.
  return cell.CheckBox || (columns_[col].CheckBox && row >= fixedRows_);
}

bool TTMSFMXGrid::GetCheckBoxState(int col, int row) const { return Cells(col, row) == checkTrue_; }

void TTMSFMXGrid::SetCheckBoxState(int col, int row, bool state) {
  SetCells(col, row, state ? checkTrue_ : checkFalse_);
}

// ---------------------------------------------------------------------------------------------
// Columns

float TTMSFMXGrid::ColumnWidths(int col) const {
  CheckColumn(col);
  return columns_[col].Width;
}

void TTMSFMXGrid::SetColumnWidths(int col, float width) {
  CheckColumn(col);
  columns_[col].Width = std::max(width, 0.0f);
  Changed();
}

void TTMSFMXGrid::HideColumn(int col) {
  CheckColumn(col);
  columns_[col].Hidden = true;
  Changed();
}

void TTMSFMXGrid::UnHideColumn(int col) {
  CheckColumn(col);
  columns_[col].Hidden = false;
  Changed();
}

bool TTMSFMXGrid::IsHiddenColumn(int col) const {
  CheckColumn(col);
  return columns_[col].Hidden;
}

bool TTMSFMXGrid::ColumnReadOnly(int col) const {
  CheckColumn(col);
  return columns_[col].ReadOnly;
}

void TTMSFMXGrid::SetColumnReadOnly(int col, bool readOnly) {
  CheckColumn(col);
  columns_[col].ReadOnly = readOnly;
  Changed();
}

TSortFormat TTMSFMXGrid::ColumnSortFormat(int col) const {
  CheckColumn(col);
  return columns_[col].SortFormat;
}

void TTMSFMXGrid::SetColumnSortFormat(int col, TSortFormat format) {
  CheckColumn(col);
  columns_[col].SortFormat = format;
  Changed();
}

TGridOptions& TTMSFMXGrid::Options() {
  // The change is recorded before the caller makes it through the reference. Call Options again
  // for each change, since one made later through a kept reference is not recorded.
  Changed();
  return options_;
}

// ---------------------------------------------------------------------------------------------
// Selection

void TTMSFMXGrid::SetSelectionMode(TGridSelectionMode mode) {
  selectionMode_ = mode;
  Changed();
}

void TTMSFMXGrid::SetSelectedRow(int row) {
  CheckRow(row);
  selectedRow_ = row;
  Changed();
}

void TTMSFMXGrid::SetSelectedColumn(int col) {
  CheckColumn(col);
  selectedColumn_ = col;
  Changed();
}

int TTMSFMXGrid::TopRow() const {
  return fixedRows_ + static_cast<int>(std::lround(ScrollPosition()));
}

void TTMSFMXGrid::SetTopRow(int row) {
  // An out-of-range row is put right by the next call: with 1 fixed row, row 0 ends as TopRow 1.
  SetScrollPosition(static_cast<float>(row - fixedRows_));
  KeepRowsInRange();
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Sorting

// The number, date or time a text of the format stands for; nothing for text that is none.
static std::optional<double> SortValue(TSortFormat format, const std::string& text) {
  double value = 0;
  switch (format) {
    case TSortFormat::ssNumeric: {
      // A number written in the other notation ("9,5" beside "9.5") sorts with the rest.
      const char own = FormatSettings.DecimalSeparator;
      std::string number = text;
      // Only the decimal separator is expected: where that is a point, "9,5" becomes "9.5", and
      // "1,234" counts as 1.234, not as a thousand.
      std::replace(number.begin(), number.end(), own == '.' ? ',' : '.', own);
      if (TryStrToFloat(number, value)) return value;
      break;
    }
    case TSortFormat::ssDate:
      if (TryStrToDateTime(text, value)) return value;
      break;
    case TSortFormat::ssTime:
      if (TryStrToTime(text, value)) return value;
      break;
    case TSortFormat::ssAlphabetic:
    case TSortFormat::ssCustom:
      break;
  }
  return std::nullopt;
}

// Texts that stand for no value sort before every value and among themselves as text.
static int CompareValues(TSortFormat format, const std::string& a, const std::string& b) {
  const std::optional<double> x = SortValue(format, a);
  const std::optional<double> y = SortValue(format, b);
  // A value against none is decided here, so "n/a" comes before "10" in a numeric column. SortBy
  // reverses the result for a descending key, which puts such texts last.
  if (x.has_value() != y.has_value()) return x.has_value() ? 1 : -1;
  if (!x.has_value()) return CompareText(a, b);
  // Compared, not subtracted: a difference such as 0.5 would be cut to 0 in the int result.
  return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

int TTMSFMXGrid::Compare(int col, const std::string& a, const std::string& b) {
  const TSortFormat format = columns_[col].SortFormat;
  switch (format) {
    case TSortFormat::ssAlphabetic:
      return CompareText(a, b);
    case TSortFormat::ssCustom: {
      int result = CompareText(a, b);
      // The handler starts from the text comparison and may leave it. It runs inside the sort, so
      // it must not change rows or columns, and must answer alike for the same two texts.
      if (OnCustomCompare) OnCustomCompare(this, col, a, b, result);
      return result;
    }
    case TSortFormat::ssNumeric:
    case TSortFormat::ssDate:
    case TSortFormat::ssTime:
      return CompareValues(format, a, b);
  }
  return 0;
}

// The first key's column shows the direction in its title.
void TTMSFMXGrid::SortBy(const std::vector<TSortIndex>& keys) {
  // All keys are checked before the sort state changes; Compare then indexes columns_ without a
  // check.
  for (const TSortIndex& key : keys) CheckColumn(key.Column);
  if (keys.empty()) return;
  sortColumn_ = keys.front().Column;
  sortDirection_ = keys.front().Direction;
  Changed();
  // With no data row there is nothing to order, and begin() + fixedRows_ could pass the end. The
  // sorted column is recorded all the same.
  if (fixedRows_ >= RowCount()) return;
  auto first = rows_.begin() + fixedRows_;
  // Whole rows move, so colours and check boxes go with their texts. The first key that tells two
  // rows apart decides; rows equal on all keys keep their order. The selected row is a position
  // and does not move along.
  std::stable_sort(first, rows_.end(), [&](const auto& rowA, const auto& rowB) {
    for (const TSortIndex& key : keys) {
      const int result = Compare(key.Column, rowA[key.Column].Text, rowB[key.Column].Text);
      if (result == 0) continue;
      // Equal rows must give false in both directions, as stable_sort requires, so descending
      // tests result > 0 instead of negating the ascending test.
      return key.Direction == TSortDirection::sdAscending ? result < 0 : result > 0;
    }
    return false;
  });
}

void TTMSFMXGrid::Sort(int col, TSortDirection direction) {
  SortBy({{col, direction}});
  // Fires once the rows are in order. SortIndexed calls SortBy directly and so fires nothing.
  if (OnColumnSorted) OnColumnSorted(this, col, direction);
}

void TTMSFMXGrid::SortIndexed() { SortBy(sortIndexes_); }

// ---------------------------------------------------------------------------------------------
// Look

TGridCellLayout TTMSFMXGrid::CellLayout(int col, int row) {
  const TCell& cell = Cell(col, row);
  const bool fixed = row < fixedRows_ || col < fixedColumns_;
  TGridCellLayout layout;
  // 0 means that the cell has no colour of its own. OnGetCellLayout runs last and can override
  // whatever was chosen here.
  layout.FillColor = cell.Color != 0 ? cell.Color : (fixed ? kFixedCellFill : kCellFill);
  layout.FontColor = cell.FontColor != 0 ? cell.FontColor : kCellFont;
  if (OnGetCellLayout) OnGetCellLayout(this, col, row, layout);
  return layout;
}

// ---------------------------------------------------------------------------------------------
// User actions

void TTMSFMXGrid::ClickCell(int col, int row) {
  CheckCell(col, row);
  if (!TakesInput()) return;
  // In row selection a click in a fixed column selects too: with 1 fixed row and column, a click
  // on column 0, row 3 selects row 3, while in cell selection it selects nothing.
  const bool selects = row >= fixedRows_ &&
                       (selectionMode_ == TGridSelectionMode::smSingleRow || col >= fixedColumns_);
  if (selects) SelectCell(col, row);
  if (IsCheckBoxCell(col, row) && !columns_[col].ReadOnly) {
    // Toggled before OnCellClick, so that handler reads the new state. OnCheckBoxClick comes from
    // here, not from SetCheckBoxState.
    const bool state = !GetCheckBoxState(col, row);
    SetCheckBoxState(col, row, state);
    if (OnCheckBoxClick) OnCheckBoxClick(this, col, row, state);
  }
  if (OnCellClick) OnCellClick(this, col, row);
}

void TTMSFMXGrid::DblClickCell(int col, int row) {
  CheckCell(col, row);
  if (!TakesInput()) return;
  if (OnCellDblClick) OnCellDblClick(this, col, row);
}

bool TTMSFMXGrid::IsEditableCell(int col, int row) const {
  CheckCell(col, row);
  return options_.Editing.Enabled && !columns_[col].ReadOnly && row >= fixedRows_ &&
         col >= fixedColumns_ && !IsCheckBoxCell(col, row);
}

bool TTMSFMXGrid::EditCell(int col, int row, const std::string& text) {
  if (!IsEditableCell(col, row) || !TakesInput()) return false;
  SetCells(col, row, text);
  if (OnCellEditDone) OnCellEditDone(this, col, row);
  return true;
}

void TTMSFMXGrid::ClickColumnHeader(int col) {
  CheckColumn(col);
  if (!TakesInput() || options_.Sorting.Mode == TGridSortingMode::gsmNone) return;
  bool allow = true;
  if (OnCanSortColumn) OnCanSortColumn(this, col, allow);
  if (!allow) return;
  // Read before Sort overwrites both fields. Repeated clicks on one title give ascending,
  // descending, ascending; another column starts ascending. A sort made by the program counts as
  // well.
  const bool wasAscending = sortColumn_ == col && sortDirection_ == TSortDirection::sdAscending;
  Sort(col, wasAscending ? TSortDirection::sdDescending : TSortDirection::sdAscending);
}
