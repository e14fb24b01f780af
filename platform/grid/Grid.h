#pragma once
// The grid component: a table of text cells with fixed (title) rows and columns, per-cell fill
// and font colours, check-box cells, hidden and read-only columns, row selection, stable
// sorting on one or several columns, and the events of user clicks, edits and sorts. Every
// access to a cell or column outside the grid raises ERangeError.
#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"

enum class TSortDirection { sdAscending, sdDescending };
/// How a column's texts compare when sorting: as text, as numbers, or by OnCustomCompare.
enum class TSortFormat { ssAlphabetic, ssNumeric, ssCustom };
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
struct TGridOptions {
  TGridEditingOptions Editing;
};

class TTMSFMXGrid : public TControl {
 public:
  /// Width of a column that was given none.
  static constexpr float DefaultColumnWidth = 68;
  /// Height of every row.
  static constexpr float RowHeight = 24;

  /// A grid of 5 columns and 10 rows with one fixed row and one fixed column.
  explicit TTMSFMXGrid(TFmxObject* owner = nullptr);

  // Size. New rows and columns are empty; removed ones lose their cells.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  void SetRowCount(int count);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  void SetColumnCount(int count);
  int FixedRows() const { return fixedRows_; }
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
  /// The first row shown below the fixed rows.
  int TopRow() const { return topRow_; }
  /// Kept within FixedRows..RowCount-1 (FixedRows for a grid without data rows).
  void SetTopRow(int row);

  // Sorting of the rows below the fixed rows; equal keys keep their order.
  /// Sorts on one column and fires OnColumnSorted.
  void Sort(int col, TSortDirection direction);
  /// The keys of SortIndexed, the first one deciding first.
  std::vector<TSortIndex>& SortIndexes() { return sortIndexes_; }
  /// Sorts on every key of SortIndexes (nothing when there is none).
  void SortIndexed();
  /// Compares two texts of column ACol: Res < 0, 0 or > 0 as Text1 sorts before, with or
  /// after Text2.
  using TCellCompare =
      std::function<int(int ACol, const std::string& Text1, const std::string& Text2)>;
  /// Sorts on every key of keys with compare in place of the columns' sort formats (for a
  /// caller whose texts, dates for instance, do not sort as text).
  void SortIndexed(const std::vector<TSortIndex>& keys, const TCellCompare& compare);

  /// The look of a cell: the fixed cells' grey or white, the cell's own colours, then
  /// OnGetCellLayout.
  TGridCellLayout CellLayout(int col, int row);

  // User actions.
  /// A click on a cell: selects its row (in row selection, below the fixed rows), toggles a
  /// check box (unless its column is read-only) with OnCheckBoxClick, then OnCellClick.
  void ClickCell(int col, int row);
  void DblClickCell(int col, int row);
  /// The user types text into a cell and confirms: done only when editing is enabled and the
  /// cell is an editable data cell (not fixed, not a check box, column not read-only); then
  /// OnCellEditDone. Returns whether the text was taken.
  bool EditCell(int col, int row, const std::string& text);
  /// A click on a column's title: when OnCanSortColumn allows it, sorts ascending, or descending
  /// when the column was the last one sorted ascending.
  void ClickColumnHeader(int col);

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
  int Compare(int col, const std::string& a, const std::string& b);
  /// Compare, by the columns' sort formats.
  TCellCompare ColumnCompare();
  void SortBy(const std::vector<TSortIndex>& keys, const TCellCompare& compare);
  void KeepRowsInRange();

  std::vector<std::vector<TCell>> rows_;
  std::vector<TColumn> columns_;
  int fixedRows_ = 1;
  int fixedColumns_ = 1;
  std::string checkTrue_ = "True";
  std::string checkFalse_ = "False";
  TGridOptions options_;
  TGridSelectionMode selectionMode_ = TGridSelectionMode::smSingleCell;
  int selectedRow_ = 1;
  int topRow_ = 1;
  std::vector<TSortIndex> sortIndexes_;
  int lastSortedColumn_ = -1;
  TSortDirection lastSortDirection_ = TSortDirection::sdAscending;
};
