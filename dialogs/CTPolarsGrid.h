#pragma once
// The polar table as the polar editors show it in a grid: one row per per-speed value or row of
// boat speeds, one column per wind speed of the table (its first and last, the frame speeds,
// are not shown). The ORC and HIR layouts are tables of rows.
#include <cstdint>
#include <span>

#include "data/CTListPolars.h"

class TStringTools;
class TTMSFMXGrid;

/// How a cell's value is written and read.
enum class TPolarsCellKind { Angle, Speed, Time };

/// One row of the grid below the title row: a per-speed list of the table, or (List nil) row
/// VelocityRow of the boat speeds.
struct TPolarsGridRow {
  const char* Label;
  TListSingle TPolars::*List;
  int32_t VelocityRow;
  TPolarsCellKind Kind;
};

struct TPolarsGridLayout {
  std::span<const TPolarsGridRow> Rows;
  /// The wind speeds of the title row, knots.
  std::span<const int32_t> Knots;
};

/// 14 rows by 8 columns.
const TPolarsGridLayout& PolarsGridLayoutORC();
/// 7 rows by 21 columns.
const TPolarsGridLayout& PolarsGridLayoutHIR();

/// Sizes the grid, writes its titles and row labels, then the table's values; for no table
/// (nullptr) the value cells stay empty.
void SetPolarsGrid(const TPolarsGridLayout& layout, const TPolars* polars,
                   const TStringTools& strings, TTMSFMXGrid& grid);
/// Reads every value cell back into the table; a cell that holds no number keeps the table's
/// value.
void GetPolarsGrid(const TPolarsGridLayout& layout, const TTMSFMXGrid& grid,
                   const TStringTools& strings, TPolars& polars);
