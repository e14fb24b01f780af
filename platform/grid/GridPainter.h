#pragma once
// The grid's picture in rendered forms: its cells with their fill and font colours, check boxes,
// fixed rows and columns, the selected row or cell, the open editor, the sorted column's direction
// in its title and the scroll bar; every cell is clipped to the part of it the grid shows.
#include "platform/grid/Grid.h"

/// Makes the form renderer draw every TTMSFMXGrid: each cell where CellRect puts it (the fixed
/// rows, then the rows from TopRow down), and the scroll bar while rows do not fit. Call once
/// before rendering forms that hold grids; a later call adds nothing. UI thread only.
void RegisterGridPainter();
