/*
 * Shapes and fills a grid of labels and values. SetPreviewColumns comes first, as the other
 * functions write into rows and columns they take as given. Those writes go through the
 * thread-safe form tools, addressing the grid by pointer or by its position in a control list.
 */
#include "dialogs/CTPreviewGrid.h"

#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/grid/Grid.h"

namespace {

constexpr int32_t kLabelColumn = 0;
// Below the last row, so that no scroll bar appears.
constexpr float kPreviewMargin = 6;

}  // namespace

// Works on the grid directly, not through the thread-safe tools, so it belongs on the UI thread.
// The columns are created before their widths are set.
void SetPreviewColumns(TTMSFMXGrid& grid, int32_t rowCount, float labelWidth, float valueWidth) {
  grid.SetColumnCount(2);
  grid.SetRowCount(rowCount);
  grid.Options().Editing.Enabled = false;  // the values come from the source's file
  grid.SetColumnWidths(kLabelColumn, labelWidth);
  grid.SetColumnWidths(kPreviewValueColumn, valueWidth);
}

float PreviewExpanderHeight(int32_t rowCount) {
  return rowCount * TTMSFMXGrid::RowHeight + TExpander::HeaderHeight + kPreviewMargin;
}

void SetPreviewLabels(TFormTools& tools, TTMSFMXGrid* grid, std::span<const char* const> labels) {
  int32_t row = 0;
  for (const char* label : labels)
    SetGridCellAsStringThreadSafe(tools, grid, kLabelColumn, row++, label);
}

// grid and gridPosition must mean the same control: the update bracket goes by position, the
// clearing and labels by pointer. Clearing from column 0 takes the labels too, hence their
// rewriting.
void ResetPreview(TFormTools& tools, const TControlRegistry* list, int32_t gridPosition,
                  TTMSFMXGrid* grid, std::span<const char* const> labels) {
  SetGridBeginUpdateThreadSafe(tools, list, gridPosition);
  ClrGridDataThreadSafe(tools, grid, 0, 0);
  SetPreviewLabels(tools, grid, labels);
  SetGridEndUpdateThreadSafe(tools, list, gridPosition);
}

// Rows past the last value keep their text: three values write rows 0 to 2 only. A caller with
// fewer values than before clears the column first.
void SetPreviewValues(TFormTools& tools, const TControlRegistry* list, int32_t gridPosition,
                      const std::vector<std::string>& values) {
  for (size_t row = 0; row < values.size(); ++row) {
    SetGridCellAsStringThreadSafe(tools, list, gridPosition, kPreviewValueColumn,
                                  static_cast<int32_t>(row), values[row]);
  }
}

void ShowPreviewApplied(TToolFactory& toolFactory, const TControlRegistry* list,
                        int32_t gridPosition, int32_t row, bool applied) {
  SetGridCellAsStringThreadSafe(*toolFactory.FormTools, list, gridPosition, kPreviewValueColumn,
                                row, toolFactory.StringTools->FormatApplied(applied));
}
