#include "platform/grid/GridPainter.h"

#include "platform/fmx/FormRenderer.h"

constexpr TAlphaColor kGridLineColor = TPlainLook::Header;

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
  const TRectF inside{cell.Left + TPlainLook::TextInset, cell.Top,
                      cell.Right - TPlainLook::TextInset, cell.Bottom};
  DrawPlainText(c, inside, grid.Cells(col, row), layout.FontColor, kStyleFontSize,
                layout.FontStyle.Contains(TFontStyle::fsBold), layout.TextAlign);
}

// A rectangle of the grid's local coordinates where the grid lies in the picture.
static TRectF Moved(const TRectF& r, TPointF origin) {
  return {r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X, r.Bottom + origin.Y};
}

static void PaintScrollBar(const TTMSFMXGrid& grid, TCanvas& c, TPointF origin) {
  if (!grid.HasScrollBar()) return;
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = TPlainLook::Track;
  c.FillRect(Moved(grid.ScrollBarRect(), origin), 0, 0, AllCorners, 1);
  c.Fill.Color = TPlainLook::Thumb;
  TRectF thumb = Moved(grid.ThumbRect(), origin);
  thumb.Left += 2;
  thumb.Right -= 2;
  c.FillRect(thumb, 3, 3, AllCorners, 1);
}

static void PaintGrid(TTMSFMXGrid& grid, TCanvas& c, const TRectF& r) {
  DrawPlainBox(c, r, TPlainLook::Box);
  const TPointF origin{r.Left, r.Top};
  for (int row : grid.ShownRows()) {
    for (int col = 0; col < grid.ColumnCount(); ++col) {
      const TRectF cell = grid.CellRect(col, row);
      if (cell.IsEmpty()) continue;
      PaintCell(grid, c, Moved(cell, origin), col, row);
    }
  }
  PaintScrollBar(grid, c, origin);
}

void RegisterGridPainter() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlPainter<TTMSFMXGrid>([](TControl& control, TCanvas& c, const TRectF& r) {
    PaintGrid(static_cast<TTMSFMXGrid&>(control), c, r);
  });
}
