// A click on a column's title in an import dialog's preview sorts the rows by the first two
// columns (date and time) only; the value columns keep the file's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/CFormImportWindcsv.h"
#include "exchange/CTImportJob.h"
#include "tests/exchange/CTImportDialogRig.h"

using namespace exchangetest;

namespace importgridsorttest {

// Three winds in UTC over two days; the preview shows them in the region's local time (UTC+9),
// newest first.
const char* const kSortWindLog =
    "DATETIMEUTC,TWS,TWD,LAT,LON\n"
    "01/06/2026 10:00:00,10,180,54.5,-10.25\n"
    "01/06/2026 10:05:00,12,200,54.5,-10.27\n"
    "02/06/2026 09:00:10,11,190,54.5,-10.26\n";

std::vector<std::vector<std::string>> GridRows(const TTMSFMXGrid& grid) {
  std::vector<std::vector<std::string>> rows;
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int col = 0; col < grid.ColumnCount(); ++col) cells.push_back(grid.Cells(col, row));
  }
  return rows;
}

TEST(CFormImportGridSort, OnlyTheDateAndTimeTitlesSortThePreview) {
  TDialogRig rig;
  rig.Write(ImportFolder::Wind, "wind.csv", kSortWindLog);
  auto dialog = rig.Dialog<TForm_ImportWindcsv>();
  dialog->Show();
  Choose(*dialog, "wind.csv");
  Press(dialog->Button_PreView);
  TTMSFMXGrid& grid = *dialog->Grid;
  ASSERT_EQ(grid.RowCount() - grid.FixedRows(), 3);
  const auto shown = GridRows(grid);
  for (int col = 2; col < grid.ColumnCount(); ++col) {
    SCOPED_TRACE(col);
    grid.ClickColumnHeader(col);
    EXPECT_EQ(GridRows(grid), shown);
  }
  // By time the later day's row comes first; by date it goes last.
  for (int col : {1, 0}) {
    SCOPED_TRACE(col);
    const std::vector<std::string> before = Column(grid, col);
    ASSERT_FALSE(std::is_sorted(before.begin(), before.end()));
    grid.ClickColumnHeader(col);
    const std::vector<std::string> after = Column(grid, col);
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end())) << after.front();
  }
}

}  // namespace importgridsorttest
