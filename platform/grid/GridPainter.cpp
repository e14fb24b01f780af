#include "platform/grid/GridPainter.h"

#include <algorithm>
#include <vector>

#include "platform/fmx/FormRenderer.h"

constexpr TAlphaColor kGridLineColor = TPlainLook::Header;

// The rows a grid shows, in order: the fixed rows, then the rows from the top row on.
static std::vector<int> ShownRows(const TTMSFMXGrid& grid) {
  std::vector<int> rows;
  for (int row = 0; row < grid.FixedRows() && row < grid.RowCount(); ++row) rows.push_back(row);
  for (int row = std::max(grid.TopRow(), grid.FixedRows()); row < grid.RowCount(); ++row)
    rows.push_back(row);
  return rows;
}

static bool IsSelectedRow(const TTMSFMXGrid& grid, int row) {
  return grid.SelectionMode() == TGridSelectionMode::smSingleRow && row >= grid.FixedRows() &&
         row == grid.SelectedRow();
}

static void PaintCell(TTMSFMXGrid& grid, TCanvas& c, const TRectF& cell, int col, int row) {
  const TGridCellLayout layout = grid.CellLayout(col, row);
  // A selected row shows its selection wherever the cell has the plain white fill.
  const bool selected = IsSelectedRow(grid, row) && layout.FillColor == TAlphaColors::White;
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = selected ? TPlainLook::Selection : layout.FillColor;
  c.FillRect(cell, 0, 0, AllCorners, 1);
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = kGridLineColor;
  c.Stroke.Thickness = 1;
  c.Stroke.Dash = TStrokeDash::Solid;
  c.DrawLine({cell.Right - 0.5f, cell.Top}, {cell.Right - 0.5f, cell.Bottom}, 1);
  c.DrawLine({cell.Left, cell.Bottom - 0.5f}, {cell.Right, cell.Bottom - 0.5f}, 1);
  if (grid.IsCheckBoxCell(col, row)) {
    const TPointF centre = cell.CenterPoint();
    const float half = TPlainLook::MarkSize / 2;
    DrawPlainCheckBox(c, {centre.X - half, centre.Y - half}, grid.GetCheckBoxState(col, row));
    return;
  }
  const TRectF inside{cell.Left + TPlainLook::TextInset, cell.Top,
                      cell.Right - TPlainLook::TextInset, cell.Bottom};
  DrawPlainText(c, inside, grid.Cells(col, row), layout.FontColor, kStyleFontSize,
                layout.FontStyle.Contains(TFontStyle::fsBold), layout.TextAlign);
}

static void PaintGrid(TTMSFMXGrid& grid, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, TPlainLook::Box);
  float top = r.Top + 1;
  for (int row : ShownRows(grid)) {
    if (top >= r.Bottom) return;
    float left = r.Left + 1;
    for (int col = 0; col < grid.ColumnCount() && left < r.Right; ++col) {
      if (grid.IsHiddenColumn(col)) continue;
      const float width = grid.ColumnWidths(col);
      PaintCell(grid, c, {left, top, left + width, top + TTMSFMXGrid::RowHeight}, col, row);
      left += width;
    }
    top += TTMSFMXGrid::RowHeight;
  }
}

void RegisterGridPainter() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlPainter<TTMSFMXGrid>([](TControl& control, TCanvas& c, const TRectF& r) {
    PaintGrid(static_cast<TTMSFMXGrid&>(control), c, r);
  });
}
