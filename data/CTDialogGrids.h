#pragma once
// The set-up the data grids of the sensor dialogs and the measurement and track managers share:
// a header row of titles over data rows without fixed columns, the columns the user may sort and
// how each sorts, the centred columns and the beige odd data rows.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/grid/Grid.h"

/// Width in px of a grid column of positions: the widest position text ("000:00.000W", degrees,
/// minutes and thousandths with the hemisphere letter) in the grid's font between the cell's
/// insets.
float PositionColumnWidth();
/// One fixed header row holding titles and no fixed column; the grid is cut to that row. A
/// column titled "Latitude" or "Longitude" (blanks around the title aside) shows positions and
/// is made PositionColumnWidth wide.
void SetGridTitles(TTMSFMXGrid& grid, const std::vector<std::string>& titles);
/// Only the columns listed may be sorted by a click on their title, each by its sort format (the
/// job that fills the grid sorts by the same formats).
void SetGridSortableColumns(TTMSFMXGrid& grid, const std::map<int, TSortFormat>& columns);
/// Every odd data row is painted beige, except the selected row when keepSelection is set and
/// the grid selects at all; the listed columns are centred.
void SetGridLook(TTMSFMXGrid& grid, bool keepSelection, std::set<int> centredColumns = {});
