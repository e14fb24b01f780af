#pragma once
// The grid's picture in rendered forms: its cells with their fill and font colours, check boxes,
// fixed rows and columns, and the selected row.
#include "platform/grid/Grid.h"

/// Makes the form renderer draw every TTMSFMXGrid: the fixed rows, then the rows from TopRow
/// down as far as the grid's height allows, each row the visible columns from the left. Call once
/// before rendering forms that hold grids; a later call adds nothing. UI thread only.
void RegisterGridPainter();
