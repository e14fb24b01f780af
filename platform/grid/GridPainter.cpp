#include "platform/grid/GridPainter.h"

#include "platform/fmx/FormRenderer.h"
#include "platform/rtl/Rects.h"

constexpr TAlphaColor kGridLineColor = TPlainLook::Header;
// The sort indicator: a triangle this wide and high, this far in from the title's right edge.
constexpr float kSortMarkWidth = 8;
constexpr float kSortMarkHeight = 5;
constexpr float kSortMarkInset = 6;

// The selected row in row selection; the selected cell in cell selection while the grid has the
// keyboard, where typing goes.
static bool IsSelected(const TTMSFMXGrid& grid, int col, int row) {
  if (row < grid.FixedRows() || row != grid.SelectedRow()) return false;
  switch (grid.SelectionMode()) {
    case TGridSelectionMode::smNone:
      return false;
    case TGridSelectionMode::smSingleRow:
      return true;
    case TGridSelectionMode::smSingleCell:
      return col == grid.SelectedColumn() && grid.IsFocused();
  }
  return false;
}

static bool IsEdited(const TTMSFMXGrid& grid, int col, int row) {
  return grid.Editing() && col == grid.EditColumn() && row == grid.EditRow();
}

static void PaintLines(TCanvas& c, const TRectF& cell) {
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = kGridLineColor;
  c.Stroke.Thickness = 1;
  c.Stroke.Dash = TStrokeDash::Solid;
  c.DrawLine({cell.Right - 0.5f, cell.Top}, {cell.Right - 0.5f, cell.Bottom}, 1);
  c.DrawLine({cell.Left, cell.Bottom - 0.5f}, {cell.Right, cell.Bottom - 0.5f}, 1);
}

// The editor: a white box ringed in the focus colour, its text from the left (on the selection's
// colour while selected) and the caret after.
static void PaintEditor(const TTMSFMXGrid& grid, TCanvas& c, const TRectF& cell) {
  DrawPlainBox(c, cell, TPlainLook::Box);
  c.Stroke.Kind = TBrushKind::Solid;
  c.Stroke.Color = TPlainLook::Focus;
  c.Stroke.Thickness = 2;
  c.DrawRect({cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1}, 0, 0, AllCorners, 1);
  const TRectF inside{cell.Left + TPlainLook::TextInset, cell.Top,
                      cell.Right - TPlainLook::TextInset, cell.Bottom};
  const float x = inside.Left + PlainTextWidth(grid.EditText(), kStyleFontSize);
  if (grid.EditTextSelected() && !grid.EditText().empty()) {
    c.Fill.Kind = TBrushKind::Solid;
    c.Fill.Color = TPlainLook::Selection;
    c.FillRect({inside.Left, cell.Top + 4, x, cell.Bottom - 4}, 0, 0, AllCorners, 1);
  }
  DrawPlainText(c, inside, grid.EditText(), TAlphaColors::Black, kStyleFontSize, false,
                TTextAlign::Leading);
  DrawPlainLine(c, {x + 0.5f, cell.Top + 4}, {x + 0.5f, cell.Bottom - 4}, TAlphaColors::Black, 1);
}

// The title of the sorted column: the last fixed row.
static bool IsSortTitle(const TTMSFMXGrid& grid, int col, int row) {
  return col == grid.SortColumn() && row == grid.FixedRows() - 1;
}

// Pointing up for an ascending sort, down for a descending one, at the title's right end.
static void PaintSortMark(const TTMSFMXGrid& grid, TCanvas& c, const TRectF& cell) {
  const float right = cell.Right - kSortMarkInset;
  const float left = right - kSortMarkWidth;
  const float middle = (left + right) / 2;
  const float top = cell.CenterPoint().Y - kSortMarkHeight / 2;
  const float bottom = top + kSortMarkHeight;
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = TPlainLook::Detail;
  if (grid.SortDirection() == TSortDirection::sdAscending) {
    c.FillPolygon({{left, bottom}, {right, bottom}, {middle, top}}, 1);
  } else {
    c.FillPolygon({{left, top}, {right, top}, {middle, bottom}}, 1);
  }
}

static void PaintCell(TTMSFMXGrid& grid, TCanvas& c, const TRectF& cell, int col, int row) {
  if (IsEdited(grid, col, row)) {
    PaintEditor(grid, c, cell);
    return;
  }
  const TGridCellLayout layout = grid.CellLayout(col, row);
  // A selection shows wherever the cell has the plain white fill.
  const bool selected = IsSelected(grid, col, row) && layout.FillColor == TAlphaColors::White;
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = selected ? TPlainLook::Selection : layout.FillColor;
  c.FillRect(cell, 0, 0, AllCorners, 1);
  PaintLines(c, cell);
  if (grid.IsCheckBoxCell(col, row)) {
    const TPointF centre = cell.CenterPoint();
    const float half = TPlainLook::MarkSize / 2;
    DrawPlainCheckBox(c, {centre.X - half, centre.Y - half}, grid.GetCheckBoxState(col, row));
    return;
  }
  TRectF inside{cell.Left + TPlainLook::TextInset, cell.Top, cell.Right - TPlainLook::TextInset,
                cell.Bottom};
  if (IsSortTitle(grid, col, row)) {
    PaintSortMark(grid, c, cell);
    inside.Right -= kSortMarkWidth + kSortMarkInset;
  }
  DrawPlainText(c, inside, grid.Cells(col, row), layout.FontColor, kStyleFontSize,
                layout.FontStyle.Contains(TFontStyle::fsBold), layout.TextAlign);
}

static void PaintGrid(TTMSFMXGrid& grid, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, TPlainLook::Box);
  const TPointF origin{r.Left, r.Top};
  for (int row : grid.ShownRows()) {
    for (int col = 0; col < grid.ColumnCount(); ++col) {
      const TRectF shown = grid.CellRect(col, row);
      if (shown.IsEmpty()) continue;
      // A cell the grid's edge cuts is drawn at its whole size and clipped to the part that
      // shows: its text and tick stay where they would be and nothing reaches over the edge.
      const TRectF whole{shown.Left, shown.Top, shown.Left + grid.ColumnWidths(col),
                         shown.Top + TTMSFMXGrid::RowHeight};
      c.SaveState();
      c.IntersectClipRect(Moved(shown, origin));
      PaintCell(grid, c, Moved(whole, origin), col, row);
      c.RestoreState();
    }
  }
  if (grid.HasScrollBar()) DrawPlainScrollBar(c, origin, grid.ScrollBarRect(), grid.ThumbRect());
}

void RegisterGridPainter() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlPainter<TTMSFMXGrid>([](TControl& control, TCanvas& c, const TRectF& r) {
    PaintGrid(static_cast<TTMSFMXGrid&>(control), c, r);
  });
}
