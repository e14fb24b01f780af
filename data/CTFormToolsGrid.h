#pragma once
// The toolbox's operations on grids. Each takes the toolbox (data/CTFormTools.h) first and
// reaches its grid in the execution mode it names. Cell setters take the column first and the
// row second; getters the row first. Every change that says "in a bracket" runs between
// BeginUpdate and EndUpdate, and the bracket closes also when the change raises. Nil grids and
// nil registries change nothing.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"
#include "platform/rtl/System.h"

class TFormTools;
class TTMSFMXGrid;

/// Empties every cell outside the fixed rows and columns (mode W; the grid found by GetGrid).
void ClrGridDataThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Empties every cell of column col1 or later and row row1 or later (mode C).
void ClrGridDataThreadSafe(TFormTools& tools, TTMSFMXGrid* grid, int32_t col1, int32_t row1);
void ClrGridDataThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           int32_t col1, int32_t row1);
/// One more row (mode W).
void AddGridRow(TFormTools& tools, TTMSFMXGrid* grid);
/// true: single-row selection; false: no selection and row 0 selected (mode W).
void SetGridSelectionMode(TFormTools& tools, TTMSFMXGrid* grid, bool select);
/// Column col read-only or not (mode W; the grid found by GetGrid).
void SetGridColReadOnly(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        int32_t col, bool readOnly);
/// Changes nothing (mode W): the columns need no update here.
void SetGridUpdateColumnsThreadSafe(TFormTools& tools, const TObjectList* objectList,
                                    int32_t index);
/// Cell (col, row) := value, in a bracket (mode C; the entry is cast on the UI thread).
void SetGridCellAsStringThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                   int32_t col, int32_t row, const std::string& value);
/// Cell (col, row) := value (mode W).
void SetGridCellAsStringThreadSafe(TFormTools& tools, TTMSFMXGrid* grid, int32_t col, int32_t row,
                                   const std::string& value);
/// The grid's CheckTrue or CheckFalse text (mode W).
void SetGridCellAsBooleanThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                    int32_t col, int32_t row, bool value);
/// The numbers joined by "," without blanks; empty for an empty or nil list (mode W).
void SetGridCellAsListIntegerThreadSafe(TFormTools& tools, const TObjectList* objectList,
                                        int32_t index, int32_t col, int32_t row,
                                        const TListInteger* listInteger);
/// value in the date-time pattern format (mode W; the grid found by GetGrid).
void SetGridCellAsDateTimeThreadSafe(TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, int32_t col, int32_t row,
                                     const std::string& format, TDateTime value);
/// Opens / closes an update bracket (mode W); a close without an open does nothing.
void SetGridBeginUpdateThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index);
void SetGridEndUpdateThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Row count (mode W).
void SetGridRowCountThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               int32_t rowCount);
/// Row count / column count, in a bracket (mode D).
void SetGridRowCount(TFormTools& tools, TTMSFMXGrid* grid, int32_t rowCount);
void SetGridColCount(TFormTools& tools, TTMSFMXGrid* grid, int32_t colCount);
/// Font colour of the cells of row from column 2 to the last (mode W).
void SetGridRowColorThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                               int32_t row, TAlphaColor color);
/// Fill colour of cell (col, row), in a bracket (mode W; the grid found by GetGrid).
void SetGridCellColorThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                int32_t col, int32_t row, TAlphaColor color);
/// The grid's editing switch (mode C).
void SetGridEditingEnabled(TFormTools& tools, TTMSFMXGrid* grid, bool enabled);
/// Row count; -1 while locked; 0 for a missing grid (mode D).
int32_t GetGridRowCount(TFormTools& tools, TTMSFMXGrid* grid);
int32_t GetGridRowCount(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// First visible row; -1 while locked; 0 for a missing grid (mode D).
int32_t GetGridTopRow(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Selected row; -1 while locked; 0 for a missing grid (mode D).
int32_t GetGridRowSelected(TFormTools& tools, TTMSFMXGrid* grid);
int32_t GetGridRowSelected(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// The whole number in the last column of row; -1 while locked, for a missing grid and for a
/// grid without columns; EConvertError for a cell that holds no whole number (mode D).
int32_t GetGridIndex(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t row);
/// Runs change between the grid's BeginUpdate and EndUpdate; the bracket closes also when
/// change raises.
void InGridBracket(TTMSFMXGrid& grid, const TProc& change);
/// Text of the cell in column col of row; empty while locked and for a missing grid (mode D).
std::string GetGridCellAsString(TFormTools& tools, TTMSFMXGrid* grid, int32_t row, int32_t col);
std::string GetGridCellAsString(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                int32_t row, int32_t col);
