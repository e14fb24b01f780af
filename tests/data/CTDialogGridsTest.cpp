// The set-up of the dialogs' data grids: titles over data rows, and position columns wide enough
// for a position with its hemisphere letter.
#include "data/CTDialogGrids.h"

#include <gtest/gtest.h>

#include "platform/grid/Grid.h"

// Liberation Sans (2048 units to the em) gives each digit an advance of 1139 units, ":" and "."
// 569 and "W" 1933: "000:00.000W" is (8 x 1139 + 2 x 569 + 1933) x 12 / 2048 = 71.38 px at 12 px,
// 79.38 px with the cell's insets of 4 px on each side, 80 px in whole pixels.
TEST(CTDialogGrids, PositionColumnsHoldAPositionWithItsHemisphereLetter) {
  EXPECT_EQ(PositionColumnWidth(), 80);
  TTMSFMXGrid grid;
  SetGridTitles(grid, {"Date", "Kts", "  Latitude", "Longitude", "Region"});
  struct TColumnCase {
    int Col;
    float WidthPx;
  };
  constexpr TColumnCase kColumns[] = {{0, TTMSFMXGrid::DefaultColumnWidth},
                                      {1, TTMSFMXGrid::DefaultColumnWidth},
                                      {2, 80},
                                      {3, 80},
                                      {4, TTMSFMXGrid::DefaultColumnWidth}};
  for (const TColumnCase& c : kColumns) {
    SCOPED_TRACE(c.Col);
    EXPECT_EQ(grid.ColumnWidths(c.Col), c.WidthPx);
  }
  EXPECT_EQ(grid.Cells(2, 0), "  Latitude");
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 1);
}
