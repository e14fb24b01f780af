/*
 * Lays out rows and columns from the grid's size, its counts, TopRow and leftColumn_, computing
 * them afresh on each call instead of storing rectangles. Hit testing and the accessibility
 * listings share that geometry through ShownRows and CellRect. Pointer presses and movement keys
 * end in SelectCell, which also scrolls the cell into view. The editor is just the edit fields
 * plus editing_, and HideInplaceEdit is the way its text reaches EditCell. Committing can run a
 * handler that refills the grid, so a cell found before a commit has to be looked up again after
 * it.
 */
#include "platform/grid/Grid.h"

// The grid's geometry and its own input: the pointer, the wheel, the keys, the scroll bar and
// the in-place editor.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The one-pixel outline the cells lie inside.
constexpr float kOutline = 1;

// The column comes first: column 2, row 5 gives [2,5]. Both accessibility listings use it, so a
// cell's part and its value carry the same name.
std::string CellName(int col, int row) {
  // Built by appending: a literal prefixed to a temporary string is an overlapping copy to GCC 12's
  // -Wrestrict in Release builds.
  std::string name(1, '[');
  name += std::to_string(col);
  name += ',';
  name += std::to_string(row);
  name += ']';
  return name;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

int TTMSFMXGrid::VisibleRowCount() const {
  // Counts only scrolling rows that fit whole. Were RowHeight 20, a grid 107 high with one fixed
  // row would leave 107 - 2 - 20 = 85, so 4 rows. The room goes negative in a very low grid, hence
  // the floor at 0.
  const int fixedShown = std::min(fixedRows_, RowCount());
  const float room = Height() - 2 * kOutline - static_cast<float>(fixedShown) * RowHeight;
  return std::max(0, static_cast<int>(std::floor(room / RowHeight)));
}

int TTMSFMXGrid::MaxTopRow() const {
  // With 10 rows, 1 fixed and 4 visible the last top row is 6, showing 6 to 9. Counting at least
  // one visible row keeps the result at row 9 or less when none fits.
  return std::max(fixedRows_, RowCount() - std::max(VisibleRowCount(), 1));
}

std::vector<int> TTMSFMXGrid::ShownRows() const {
  // Unlike VisibleRowCount this includes a last row that the bottom edge cuts. A row's position in
  // the list times RowHeight is its offset from the outline, which CellAt relies on.
  std::vector<int> rows;
  float top = kOutline;
  const auto fits = [&] { return top < Height() - kOutline; };
  for (int row = 0; row < fixedRows_ && row < RowCount() && fits(); ++row, top += RowHeight)
    rows.push_back(row);
  // Starting no earlier than fixedRows_ keeps a fixed row from being listed twice.
  for (int row = std::max(TopRow(), fixedRows_); row < RowCount() && fits();
       ++row, top += RowHeight)
    rows.push_back(row);
  return rows;
}

bool TTMSFMXGrid::HasScrollBar() const { return RowCount() - fixedRows_ > VisibleRowCount(); }

TRectF TTMSFMXGrid::ScrollArea() const {
  return {kOutline, kOutline, Width() - kOutline, Height() - kOutline};
}

TScrolledControl::TScrollSize TTMSFMXGrid::ScrollSize() const {
  // Measured in rows, not pixels, and without the fixed rows, to match the offset ScrollToRow
  // passes. The page is at least 1 even when no row fits whole.
  return {static_cast<float>(std::max(VisibleRowCount(), 1)),
          static_cast<float>(RowCount() - fixedRows_)};
}

bool TTMSFMXGrid::IsColumnShown(int col) const {
  const bool scrolledAway = col >= fixedColumns_ && col < leftColumn_;
  return !columns_[col].Hidden && !scrolledAway;
}

// Data columns left of LeftColumn are scrolled away; the fixed ones always show.
float TTMSFMXGrid::ColumnLeft(int col) const {
  // A scrolled-away column gets the same left as the first one after the fixed columns: with
  // widths 50, 60, 70, one fixed column and leftColumn_ 2, columns 1 and 2 both give 51. Check
  // IsColumnShown before using the result.
  float left = kOutline;
  for (int c = 0; c < col; ++c)
    if (!columns_[c].Hidden && (c < fixedColumns_ || c >= leftColumn_)) left += columns_[c].Width;
  return left;
}

TRectF TTMSFMXGrid::CellRect(int col, int row) const {
  // An empty rectangle means the cell does not show; callers test IsEmpty instead of repeating the
  // visibility rules.
  CheckCell(col, row);
  const int fixedShown = std::min(fixedRows_, RowCount());
  int index = row;
  if (row >= fixedRows_) {
    if (row < TopRow()) return {};
    // Turns the row into its place on screen: with 1 fixed row and TopRow 6, row 7 gets index 2,
    // the third strip down.
    index = fixedShown + row - TopRow();
  }
  const float top = kOutline + static_cast<float>(index) * RowHeight;
  const float left = ColumnLeft(col);
  const float right = CellsRight();
  const float bottom = Height() - kOutline;
  if (!IsColumnShown(col) || left >= right || top >= bottom) return {};
  return {left, top, std::min(left + columns_[col].Width, right),
          std::min(top + RowHeight, bottom)};
}

bool TTMSFMXGrid::CellAt(TPointF point, int& col, int& row) const {
  // Must come before the cast below: converting a negative float to size_t is undefined.
  if (point.Y < kOutline || point.X < kOutline) return false;
  const std::vector<int> rows = ShownRows();
  const auto index = static_cast<size_t>((point.Y - kOutline) / RowHeight);
  if (index >= rows.size()) return false;
  for (int c = 0; c < ColumnCount(); ++c) {
    const TRectF cell = CellRect(c, rows[index]);
    // The right edge is exclusive, so a point on the border of two cells belongs to the right-hand
    // one.
    if (cell.IsEmpty() || point.X < cell.Left || point.X >= cell.Right) continue;
    col = c;
    row = rows[index];
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Scrolling and selection

void TTMSFMXGrid::ScrollToRow(int row) { ScrollTo(static_cast<float>(row - fixedRows_)); }

// A grid without room shows no rows, so no row can be brought into view.
void TTMSFMXGrid::ScrollRowIntoView(int row) {
  if (row < fixedRows_ || VisibleRowCount() == 0) return;
  // The span is in rows counted from TopRow: with TopRow 6, row 10 becomes 4 to 5.
  const auto top = static_cast<float>(row - TopRow());
  ScrollIntoView(top, top + 1);
}

float TTMSFMXGrid::CellsRight() const {
  return Width() - kOutline - (HasScrollBar() ? ScrollBarWidth : 0);
}

void TTMSFMXGrid::ScrollColumnIntoView(int col) {
  // With no width each column would seem too wide, and the loop below would push col to the left
  // edge for nothing.
  if (col < fixedColumns_ || Width() <= 0) return;
  if (col < leftColumn_) leftColumn_ = col;
  // Drops one column at a time from the left until col shows whole. It stops at col itself, so a
  // column wider than the grid shows from its left edge.
  while (leftColumn_ < col && ColumnLeft(col) + columns_[col].Width > CellsRight()) {
    const int next = NextColumn(leftColumn_, 1);
    if (next < 0 || next > col) break;
    leftColumn_ = next;
  }
  Changed();
}

// Scrolling on stops once the last column shows whole.
void TTMSFMXGrid::ScrollSideways(int steps) {
  // Searching back from one past the end finds the last column that is not hidden, or -1 if there
  // is no such scrolling column.
  const int last = NextColumn(ColumnCount(), -1);
  for (int i = 0; i < std::abs(steps); ++i) {
    if (steps > 0 && last >= 0 && ColumnLeft(last) + columns_[last].Width <= CellsRight()) break;
    const int next = NextColumn(leftColumn_, steps > 0 ? 1 : -1);
    if (next < 0) break;
    leftColumn_ = next;
  }
  Changed();
}

void TTMSFMXGrid::SelectCell(int col, int row) {
  if (selectionMode_ == TGridSelectionMode::smNone) return;
  selectedRow_ = row;
  selectedColumn_ = col;
  ScrollRowIntoView(row);
  ScrollColumnIntoView(col);
  Changed();
}

int TTMSFMXGrid::NextColumn(int col, int step) const {
  // Skips hidden columns and never answers with a fixed one; -1 means nothing is left in that
  // direction.
  for (int c = col + step; c >= fixedColumns_ && c < ColumnCount(); c += step)
    if (!columns_[c].Hidden) return c;
  return -1;
}

bool TTMSFMXGrid::MoveByKey(uint16_t key) {
  const int page = std::max(VisibleRowCount(), 1);
  int rows = 0;
  int cols = 0;
  switch (key) {
    case vkUp:
      rows = -1;
      break;
    case vkDown:
      rows = 1;
      break;
    case vkPrior:
      rows = -page;
      break;
    case vkNext:
      rows = page;
      break;
    case vkLeft:
      cols = -1;
      break;
    case vkRight:
      cols = 1;
      break;
    default:
      return false;
  }
  // Without a selection the vertical keys scroll the rows instead, and Left and Right are reported
  // as not handled.
  if (selectionMode_ == TGridSelectionMode::smNone) {
    ScrollToRow(TopRow() + rows);
    return rows != 0;
  }
  // Has to precede the clamp, whose bounds would be reversed with no scrolling rows. The key still
  // counts as handled.
  if (RowCount() <= fixedRows_) return true;
  // A page of 4 down from row 7 of 10 asks for 11 and lands on 9.
  const int row = std::clamp(selectedRow_ + rows, fixedRows_, RowCount() - 1);
  const int next = cols != 0 ? NextColumn(selectedColumn_, cols) : -1;
  SelectCell(next >= 0 ? next : selectedColumn_, row);
  return true;
}

bool TTMSFMXGrid::MoveToNextCell(bool backwards) {
  const int step = backwards ? -1 : 1;
  const int cells = RowCount() * ColumnCount();
  // Numbers the cells row by row so that a step past a row's end wraps: with 3 columns, row 2
  // column 2 is 8, and 9 is row 3 column 0. With no columns the loop never starts, so nothing
  // divides by zero.
  for (int i = selectedRow_ * ColumnCount() + selectedColumn_ + step; i >= 0 && i < cells;
       i += step) {
    const int col = i % ColumnCount();
    const int row = i / ColumnCount();
    if (columns_[col].Hidden || !IsEditableCell(col, row)) continue;
    SelectCell(col, row);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The in-place editor

bool TTMSFMXGrid::ShowInplaceEdit(int col, int row, const std::string& text, bool selected) {
  if (!TakesInput() || !IsEditableCell(col, row)) return false;
  // Moving to another cell commits the open text first, because the fields below are about to be
  // overwritten.
  if (editing_ && (col != editColumn_ || row != editRow_)) HideInplaceEdit(true);
  SelectCell(col, row);
  editing_ = true;
  editColumn_ = col;
  editRow_ = row;
  editText_ = text;
  editSelected_ = selected;
  Changed();
  return true;
}

// The editor is closed before the cell takes the text: the edit-done handler may refill the grid.
void TTMSFMXGrid::HideInplaceEdit(bool commit) {
  if (!editing_) return;
  editing_ = false;
  Changed();
  if (commit) EditCell(editColumn_, editRow_, editText_);
}

// Setting key to 0 tells the caller that the key was used up.
void TTMSFMXGrid::EditorKey(uint16_t& key, char16_t keyChar, TShiftState shift) {
  switch (key) {
    case vkReturn:
    case vkEscape:
      HideInplaceEdit(key == vkReturn);
      key = 0;
      return;
    case vkTab:
      HideInplaceEdit(true);
      // Tab keeps its value when no editable cell follows, so the caller can still act on it.
      if (MoveToNextCell(shift.Contains(TShiftStateItem::ssShift))) key = 0;
      return;
    case vkUp:
    case vkDown:
      HideInplaceEdit(true);
      MoveByKey(key);
      key = 0;
      return;
    case vkBack:
      // Text is only ever added or removed at its end, so Backspace takes the last character, or
      // all of the text while it is selected.
      editText_ = editSelected_ ? "" : Utf8Left(editText_, Utf8Length(editText_) - 1);
      editSelected_ = false;
      Changed();
      key = 0;
      return;
    default:
      break;
  }
  // Keys that arrive with a code, such as Left and Right, and control characters below the space
  // change nothing.
  if (key != 0 || keyChar < u' ') return;
  // The first character typed into a selected text replaces it.
  if (editSelected_) editText_.clear();
  editSelected_ = false;
  editText_ += Utf16CharToUtf8(keyChar);
  Changed();
}

void TTMSFMXGrid::DoExit() {
  HideInplaceEdit(true);
  TControl::DoExit();
}

void TTMSFMXGrid::PointerPressedElsewhere() { HideInplaceEdit(true); }

// ---------------------------------------------------------------------------------------------
// Pointer, wheel and keys

void TTMSFMXGrid::MousePressed(TMouseButton button, TShiftState shift, float x, float y) {
  // Cleared before any return, so a release cannot pair with an earlier press.
  pressColumn_ = pressRow_ = -1;
  if (button != TMouseButton::mbLeft) return;
  if (ScrollBarRect().Contains({x, y})) {
    TScrolledControl::MousePressed(button, shift, x, y);
    return;
  }
  int col = 0;
  int row = 0;
  const bool onCell = CellAt({x, y}, col, row);
  // The commit may refill the grid, so the cell under the pointer is looked up a second time.
  if (editing_ && (!onCell || col != editColumn_ || row != editRow_)) {
    HideInplaceEdit(true);
    if (!CellAt({x, y}, col, row)) return;
  } else if (!onCell) {
    return;
  }
  pressColumn_ = col;
  pressRow_ = row;
  if (editing_ && editSelected_ && !shift.Contains(TShiftStateItem::ssDouble)) {
    editSelected_ = false;  // a press into the editor puts the caret after its text
    Changed();
  }
  if (!shift.Contains(TShiftStateItem::ssDouble) || editing_) return;
  DblClickCell(col, row);
  // The double-click handler may have refilled the grid under the pointer.
  if (col < ColumnCount() && row < RowCount()) ShowInplaceEdit(col, row, Cells(col, row), true);
}

void TTMSFMXGrid::MouseReleased(TMouseButton button, TShiftState shift, float x, float y) {
  TScrolledControl::MouseReleased(button, shift, x, y);
  // Taking and clearing the press together lets it produce one click at most, and only when the
  // release falls on the same cell.
  const int pressCol = std::exchange(pressColumn_, -1);
  const int pressRow = std::exchange(pressRow_, -1);
  int col = 0;
  int row = 0;
  if (button != TMouseButton::mbLeft || pressCol < 0 || !CellAt({x, y}, col, row)) return;
  if (col != pressCol || row != pressRow) return;
  if (editing_ && col == editColumn_ && row == editRow_) return;  // a click into the editor
  if (row < fixedRows_) ClickColumnHeader(col);
  else ClickCell(col, row);
}

bool TTMSFMXGrid::WheelTurned(TShiftState shift, int wheelDelta) {
  if (!shift.Contains(TShiftStateItem::ssShift))
    return TScrolledControl::WheelTurned(shift, wheelDelta);
  // Turning the wheel by two positive notches gives -2, two columns to the left; less than a whole
  // notch moves nothing.
  ScrollSideways(-wheelDelta / WheelNotch);
  return true;
}

void TTMSFMXGrid::KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) {
  // An open editor gets every key first, so Left and Right do not move the selection while
  // editing.
  if (editing_) {
    EditorKey(key, keyChar, shift);
    return;
  }
  if (key == vkTab) {
    if (selectionMode_ == TGridSelectionMode::smSingleCell &&
        MoveToNextCell(shift.Contains(TShiftStateItem::ssShift)))
      key = 0;
    return;
  }
  if (MoveByKey(key)) {
    key = 0;
    return;
  }
  // Typing on a selected editable cell replaces its text, as in a spreadsheet.
  if (key != 0 || keyChar < u' ' || selectionMode_ == TGridSelectionMode::smNone) return;
  if (selectedColumn_ >= ColumnCount() || selectedRow_ >= RowCount()) return;
  // The character is consumed only if the editor opened; otherwise the caller still sees it.
  if (ShowInplaceEdit(selectedColumn_, selectedRow_, Utf16CharToUtf8(keyChar))) keyChar = 0;
}

// ---------------------------------------------------------------------------------------------
// What the grid shows

void TTMSFMXGrid::AccessibleParts(TAccessibleParts& parts) const {
  const float bottom = kOutline + static_cast<float>(ShownRows().size()) * RowHeight;
  for (int col = 0; col < ColumnCount(); ++col) {
    const float left = ColumnLeft(col);
    if (!IsColumnShown(col) || left >= CellsRight()) continue;
    std::string name = "Columns[";
    name += std::to_string(col);
    name += ']';
    parts.emplace_back(std::move(name), TRectF{left, kOutline, left + columns_[col].Width, bottom});
  }
  float top = kOutline;
  for (int row : ShownRows()) {
    const float rowBottom = std::min(top + RowHeight, Height() - kOutline);
    std::string name = "Rows[";
    name += std::to_string(row);
    name += ']';
    parts.emplace_back(std::move(name), TRectF{kOutline, top, CellsRight(), rowBottom});
    top = rowBottom;
    for (int col = 0; col < ColumnCount(); ++col) {
      const TRectF cell = CellRect(col, row);
      if (!cell.IsEmpty()) parts.emplace_back("Cells" + CellName(col, row), cell);
    }
  }
  if (HasScrollBar()) parts.emplace_back("Thumb", ThumbRect());
}

void TTMSFMXGrid::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("RowCount", std::to_string(RowCount()));
  values.emplace_back("TopRow", std::to_string(TopRow()));
  values.emplace_back("LeftColumn", std::to_string(leftColumn_));
  values.emplace_back("SelectedRow", std::to_string(selectedRow_));
  values.emplace_back("SelectedColumn", std::to_string(selectedColumn_));
  for (int row : ShownRows()) {
    for (int col = 0; col < ColumnCount(); ++col) {
      if (CellRect(col, row).IsEmpty()) continue;
      values.emplace_back("Cells" + CellName(col, row), Cells(col, row));
      if (IsCheckBoxCell(col, row))
        values.emplace_back("Checked" + CellName(col, row), GetCheckBoxState(col, row) ? "1" : "0");
    }
  }
  // The typed text is listed apart from the cell's own value, which does not receive it until the
  // commit.
  if (editing_) values.emplace_back("EditText" + CellName(editColumn_, editRow_), editText_);
  // A negative sortColumn_ means unsorted and ends the list, so values that do not concern sorting
  // belong above this line.
  if (sortColumn_ < 0) return;
  values.emplace_back("SortColumn", std::to_string(sortColumn_));
  values.emplace_back("SortDirection",
                      sortDirection_ == TSortDirection::sdAscending ? "ascending" : "descending");
}
