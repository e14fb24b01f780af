#pragma once
// The grid component: a table of text cells with fixed (title) rows and columns, per-cell fill
// and font colours, check-box cells, hidden and read-only columns, row selection, stable
// sorting on one or several columns by each column's sort format, and the events of user clicks,
// edits and sorts. It takes the pointer, the wheel and the keys itself: a click selects and ticks,
// a double click or typing opens an editor in a cell the grid lets the user edit, a title click
// sorts, the wheel, the arrow keys and a scroll bar bring rows below its height into view. Every
// access to a cell or column outside the grid raises ERangeError.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"
#include "platform/fmx/ScrolledControl.h"

enum class TSortDirection { sdAscending, sdDescending };
/// How a column's texts compare when sorting: as text (letter case ignored); as numbers ("." or ","
/// before the fraction); as dates in the short date format of FormatSettings, a time of day
/// after the date counting too; as times of day ("hh:mm:ss", "hh:mm"); or by OnCustomCompare.
/// A text that is no number, date or time sorts before every one that is.
enum class TSortFormat { ssAlphabetic, ssNumeric, ssDate, ssTime, ssCustom };
enum class TGridSelectionMode { smNone, smSingleCell, smSingleRow };

/// One key of an indexed sort.
struct TSortIndex {
  int Column = 0;
  TSortDirection Direction = TSortDirection::sdAscending;
};

/// The look of one cell as drawn: fill and font colour (0: the style's), font style and the
/// text's alignment.
struct TGridCellLayout {
  TAlphaColor FillColor = 0;
  TAlphaColor FontColor = 0;
  TFontStyles FontStyle;
  TTextAlign TextAlign = TTextAlign::Leading;
  TTextAlign VertTextAlign = TTextAlign::Center;
};

/// Editing switches of the grid.
struct TGridEditingOptions {
  bool Enabled = true;
};
/// Whether a click on a column's title sorts the rows (gsmNormal) or not.
enum class TGridSortingMode { gsmNone, gsmNormal };
struct TGridSortingOptions {
  TGridSortingMode Mode = TGridSortingMode::gsmNone;
};
struct TGridOptions {
  TGridEditingOptions Editing;
  TGridSortingOptions Sorting;
};

class TTMSFMXGrid : public TScrolledControl {
 public:
  /// Width of a column that was given none.
  static constexpr float DefaultColumnWidth = 68;
  /// Height of every row.
  static constexpr float RowHeight = 24;
  /// Width of the vertical scroll bar, shown while some data rows do not fit.
  static constexpr float ScrollBarWidth = TVertScrollBar::Width;
  /// Rows one wheel notch scrolls.
  static constexpr int WheelRows = TVertScrollBar::WheelRows;

  /// A grid of 5 columns and 10 rows with one fixed row and one fixed column.
  explicit TTMSFMXGrid(TFmxObject* owner = nullptr);

  // Size. New rows and columns are empty; removed ones lose their cells.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  void SetRowCount(int count);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  void SetColumnCount(int count);
  int FixedRows() const { return fixedRows_; }
  /// The data rows then show from their first one (TopRow := FixedRows).
  void SetFixedRows(int count);
  int FixedColumns() const { return fixedColumns_; }
  void SetFixedColumns(int count);

  // Cells, column first and row second.
  const std::string& Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);
  /// Fill colour of a cell (0: none).
  TAlphaColor Colors(int col, int row) const;
  void SetColors(int col, int row, TAlphaColor color);
  /// Font colour of a cell (0: the style's).
  TAlphaColor FontColors(int col, int row) const;
  void SetFontColors(int col, int row, TAlphaColor color);

  // Check boxes: a check-box cell holds CheckTrue or CheckFalse as its text.
  const std::string& CheckTrue() const { return checkTrue_; }
  const std::string& CheckFalse() const { return checkFalse_; }
  void SetCheckTrue(const std::string& text);
  void SetCheckFalse(const std::string& text);
  /// Makes the cell a check box in the given state.
  void AddCheckBox(int col, int row, bool state);
  /// Makes every cell of the column below the fixed rows a check box (its text is kept).
  void SetColumnCheckBox(int col, bool checkBox);
  bool IsCheckBoxCell(int col, int row) const;
  /// Whether the cell's text is CheckTrue.
  bool GetCheckBoxState(int col, int row) const;
  void SetCheckBoxState(int col, int row, bool state);

  // Columns.
  float ColumnWidths(int col) const;
  void SetColumnWidths(int col, float width);
  /// A hidden column keeps its cells; it is only not shown.
  void HideColumn(int col);
  void UnHideColumn(int col);
  bool IsHiddenColumn(int col) const;
  bool ColumnReadOnly(int col) const;
  void SetColumnReadOnly(int col, bool readOnly);
  TSortFormat ColumnSortFormat(int col) const;
  void SetColumnSortFormat(int col, TSortFormat format);

  /// The options, for changing them (records the change).
  TGridOptions& Options();
  const TGridOptions& Options() const { return options_; }

  // Selection and scrolling.
  TGridSelectionMode SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(TGridSelectionMode mode);
  int SelectedRow() const { return selectedRow_; }
  /// ERangeError for a row outside 0..RowCount-1.
  void SetSelectedRow(int row);
  /// The column of the selected cell (single-cell selection).
  int SelectedColumn() const { return selectedColumn_; }
  /// ERangeError for a column outside 0..ColumnCount-1.
  void SetSelectedColumn(int col);
  /// The first row shown below the fixed rows.
  int TopRow() const;
  /// Kept within FixedRows..RowCount-1 (FixedRows for a grid without data rows).
  void SetTopRow(int row);
  /// The first column shown right of the fixed columns: columns wider than the grid scroll
  /// sideways as the selection moves (arrow keys, Tab) or the wheel turns with Shift held.
  int LeftColumn() const { return leftColumn_; }

  // Where things lie, in the grid's local coordinates (inside its one-pixel outline).
  /// The data rows the height shows whole below the fixed rows (0 for a grid without room).
  int VisibleRowCount() const;
  /// The top row that shows the last row at the bottom: how far the user can scroll.
  int MaxTopRow() const;
  /// The rows shown, in order: the fixed rows, then the rows from TopRow down while the height
  /// shows any part of them.
  std::vector<int> ShownRows() const;
  /// Whether the vertical scroll bar shows: some data rows do not fit. (ScrollBarRect and
  /// ThumbRect give the scroll bar's track and its thumb, empty without a scroll bar.)
  bool HasScrollBar() const override;
  /// Where the cell is drawn; empty when it is not shown (scrolled away, hidden column, past the
  /// right edge).
  TRectF CellRect(int col, int row) const;
  /// The cell under point; false where there is none.
  bool CellAt(TPointF point, int& col, int& row) const;

  // The inline editor.
  /// Whether the user may type into the cell: editing enabled, a data cell (not fixed, not a
  /// check box) of a column that is not read-only.
  bool IsEditableCell(int col, int row) const;
  bool Editing() const { return editing_; }
  int EditColumn() const { return editColumn_; }
  int EditRow() const { return editRow_; }
  /// The text the editor holds.
  const std::string& EditText() const { return editText_; }
  /// Whether the editor's whole text is selected, so that typing replaces it.
  bool EditTextSelected() const { return editSelected_; }
  /// Opens the editor on an editable cell with text, selected with selected (a double click
  /// opens the cell's text selected, as a platform's cell editor does); false for a cell that is
  /// not editable.
  bool ShowInplaceEdit(int col, int row, const std::string& text, bool selected = false);
  /// Ends the editor: its text goes into the cell as EditCell does (commit) or is dropped.
  void HideInplaceEdit(bool commit);

  // Sorting of the rows below the fixed rows; equal keys keep their order.
  /// Sorts on one column and fires OnColumnSorted.
  void Sort(int col, TSortDirection direction);
  /// The keys of SortIndexed, the first one deciding first.
  std::vector<TSortIndex>& SortIndexes() { return sortIndexes_; }
  /// Sorts on every key of SortIndexes (nothing when there is none); the first key's column
  /// becomes the sorted column.
  void SortIndexed();
  /// The column the rows were last sorted on (its title shows the direction); -1 before any sort.
  int SortColumn() const { return sortColumn_; }
  TSortDirection SortDirection() const { return sortDirection_; }

  /// The look of a cell: the fixed cells' grey or white, the cell's own colours, then
  /// OnGetCellLayout.
  TGridCellLayout CellLayout(int col, int row);

  // User actions.
  /// A click on a cell: selects it (a data row in row selection, a data cell in cell selection,
  /// nothing without selection) and scrolls its row into view, toggles a check box (unless its
  /// column is read-only) with OnCheckBoxClick, then OnCellClick.
  void ClickCell(int col, int row);
  void DblClickCell(int col, int row);
  /// The user types text into a cell and confirms: done only for an editable cell
  /// (IsEditableCell); then OnCellEditDone. Returns whether the text was taken.
  bool EditCell(int col, int row, const std::string& text);
  /// A click on a column's title: when the sorting mode is gsmNormal and OnCanSortColumn allows
  /// it, sorts ascending, or descending when the column was the last one sorted ascending.
  void ClickColumnHeader(int col);

  /// The selection and the cells shown: "SelectedRow", "SelectedColumn", "TopRow", "RowCount",
  /// "Cells[c,r]" of the shown cells of visible columns, "Checked[c,r]" (1 or 0) of their check
  /// boxes, while the editor is open "EditText[c,r]", and once sorted "SortColumn" and
  /// "SortDirection" ("ascending" or "descending").
  void AccessibleValues(TAccessibleValues& values) const override;
  /// "Columns[c]": each column that shows, its whole width (also where the grid's edge cuts it)
  /// over the rows shown, so that a test sees whether the texts fit their columns; "Rows[r]":
  /// each row shown, across the cells; "Cells[c,r]": each cell shown, where a click takes it;
  /// "Thumb": the scroll bar's thumb, while the grid has one.
  void AccessibleParts(TAccessibleParts& parts) const override;

  using TCellEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
  TCellEvent OnCellClick;
  TCellEvent OnCellDblClick;
  TCellEvent OnCellEditDone;
  std::function<void(TObject* Sender, int ACol, int ARow, bool State)> OnCheckBoxClick;
  std::function<void(TObject* Sender, int ACol, bool& Allow)> OnCanSortColumn;
  std::function<void(TObject* Sender, int ACol, TSortDirection Direction)> OnColumnSorted;
  std::function<void(TObject* Sender, int ACol, int ARow, TGridCellLayout& Layout)> OnGetCellLayout;
  /// The comparison of ssCustom columns: Res < 0, 0 or > 0 as Text1 sorts before, with or
  /// after Text2.
  std::function<void(TObject* Sender, int ACol, const std::string& Text1, const std::string& Text2,
                     int& Res)>
      OnCustomCompare;

 protected:
  void MousePressed(TMouseButton button, TShiftState shift, float x, float y) override;
  void MouseReleased(TMouseButton button, TShiftState shift, float x, float y) override;
  /// With Shift held, the wheel scrolls the columns sideways.
  bool WheelTurned(TShiftState shift, int wheelDelta) override;
  void KeyPressed(uint16_t& key, char16_t& keyChar, TShiftState shift) override;
  /// Leaving the grid commits the editor, as leaving an edit confirms it.
  void DoExit() override;
  /// A press on a button, which takes no focus, commits the editor as well.
  void PointerPressedElsewhere() override;

 private:
  struct TCell {
    std::string Text;
    TAlphaColor Color = 0;
    TAlphaColor FontColor = 0;
    bool CheckBox = false;
  };
  struct TColumn {
    float Width = DefaultColumnWidth;
    bool Hidden = false;
    bool ReadOnly = false;
    bool CheckBox = false;
    TSortFormat SortFormat = TSortFormat::ssAlphabetic;
  };

  void CheckCell(int col, int row) const;
  void CheckColumn(int col) const;
  void CheckRow(int row) const;
  const TCell& Cell(int col, int row) const;
  TCell& Cell(int col, int row);
  /// < 0, 0 or > 0 as a sorts before, with or after b in column col.
  int Compare(int col, const std::string& a, const std::string& b);
  void SortBy(const std::vector<TSortIndex>& keys);
  void KeepRowsInRange();
  /// TopRow := row, kept within FixedRows..MaxTopRow.
  void ScrollToRow(int row);
  /// Scrolls the least that shows row whole.
  void ScrollRowIntoView(int row);
  /// Scrolls sideways the least that shows col whole (its left part when it is too wide).
  void ScrollColumnIntoView(int col);
  /// LeftColumn := the visible data column steps columns on from it, within the grid.
  void ScrollSideways(int steps);
  /// Selects the cell (as the mode allows) and shows its row.
  void SelectCell(int col, int row);
  /// The next (step 1) or previous (-1) visible data column from col; -1 when there is none.
  int NextColumn(int col, int step) const;
  /// The selected cell moved by a key; whether the key was one that moves it.
  bool MoveByKey(uint16_t key);
  /// Tab: the next (or previous) editable cell; false at the grid's end.
  bool MoveToNextCell(bool backwards);
  /// A key while the editor is open.
  void EditorKey(uint16_t& key, char16_t keyChar, TShiftState shift);
  /// The data rows as the scroll bar counts them (its position: how many lie above TopRow).
  TScrollSize ScrollSize() const override;
  /// Inside the outline.
  TRectF ScrollArea() const override;
  float ScrollPerNotch() const override { return WheelRows; }
  /// The grid scrolls by whole rows.
  float SnapPosition(float position) const override { return std::round(position); }
  /// Whether column col is neither hidden nor scrolled away to the left.
  bool IsColumnShown(int col) const;
  /// Where column col starts when it is shown.
  float ColumnLeft(int col) const;
  /// Where the cells end on the right: inside the outline, left of the scroll bar.
  float CellsRight() const;

  std::vector<std::vector<TCell>> rows_;
  std::vector<TColumn> columns_;
  int fixedRows_ = 1;
  int fixedColumns_ = 1;
  std::string checkTrue_ = "True";
  std::string checkFalse_ = "False";
  TGridOptions options_;
  TGridSelectionMode selectionMode_ = TGridSelectionMode::smSingleCell;
  int selectedRow_ = 1;
  int selectedColumn_ = 1;
  int leftColumn_ = 1;
  bool editing_ = false;
  int editColumn_ = -1;
  int editRow_ = -1;
  std::string editText_;
  bool editSelected_ = false;
  /// The cell a left press fell on (-1: none, or the scroll bar), for the click on release.
  int pressColumn_ = -1;
  int pressRow_ = -1;
  std::vector<TSortIndex> sortIndexes_;
  int sortColumn_ = -1;
  TSortDirection sortDirection_ = TSortDirection::sdAscending;
};
