/*
 * Sets up a grid's titles and column widths, its sortable columns and its cell look. Titles take
 * effect at once, while sorting and look leave handlers that the grid calls later. Data rows must
 * be filled after the titles, which cut the grid to one row.
 */
#include "data/CTDialogGrids.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/fmx/Controls.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UITypes.h"

namespace {

// The widest position text the grids show: every digit of Liberation Sans is equally wide, and
// "W" is the widest hemisphere letter.
constexpr std::string_view kWidestPosition = "000:00.000W";

bool IsPositionTitle(const std::string& title) {
  const std::string name = Trim(title);
  return name == "Latitude" || name == "Longitude";
}

}  // namespace

float PositionColumnWidth() {
  const float text = PlainTextWidth(std::string(kWidestPosition), kStyleFontSize);
  // Rounding up keeps a fraction from clipping the text: a width of 70.2 with insets of 2 would
  // give 75.
  return std::ceil(text + 2 * TPlainLook::TextInset);
}

void SetGridTitles(TTMSFMXGrid& grid, const std::vector<std::string>& titles) {
  grid.SetColumnCount(static_cast<int>(titles.size()));
  grid.SetRowCount(1);
  grid.SetFixedRows(1);
  grid.SetFixedColumns(0);
  for (size_t col = 0; col < titles.size(); ++col) {
    grid.SetCells(static_cast<int>(col), 0, titles[col]);
    if (IsPositionTitle(titles[col])) {
      grid.SetColumnWidths(static_cast<int>(col), PositionColumnWidth());
    }
  }
}

void SetGridSortableColumns(TTMSFMXGrid& grid, const std::map<int, TSortFormat>& columns) {
  grid.Options().Sorting.Mode = TGridSortingMode::gsmNormal;
  for (const auto& [col, format] : columns) grid.SetColumnSortFormat(col, format);
  // The map is captured by copy because the handler outlives this call.
  grid.OnCanSortColumn = [columns](TObject*, int col, bool& allow) {
    allow = columns.contains(col);
  };
}

void SetGridLook(TTMSFMXGrid& grid, bool keepSelection, std::set<int> centredColumns) {
  grid.OnGetCellLayout = [&grid, keepSelection, centred = std::move(centredColumns)](
                             TObject*, int col, int row, TGridCellLayout& layout) {
    // Stands before the early return so that header and even rows are centred too.
    if (centred.contains(col)) layout.TextAlign = TTextAlign::Center;
    if (row < grid.FixedRows() || row % 2 == 0) return;
    // Read at each layout call, so the uncoloured row follows the selection.
    const bool selected = keepSelection && row == grid.SelectedRow() &&
                          grid.SelectionMode() != TGridSelectionMode::smNone;
    if (!selected) layout.FillColor = TAlphaColors::Beige;
  };
}
