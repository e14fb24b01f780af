#pragma once
// The polar table as the polar editors show it in a grid: one row per per-speed value or row of
// boat speeds, one column per wind speed of the table (its first and last, the frame speeds,
// are not shown). The ORC and HIR layouts are tables of rows.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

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

/// A value cell of the grid by its titles: its row's label and its column's wind speed.
struct TPolarsCell {
  std::string Row;
  std::string Column;
};

/// Sizes the grid, writes its titles and row labels, then the table's values; a cell without a
/// value stays empty.
void SetPolarsGrid(const TPolarsGridLayout& layout, const TPolars& polars,
                   const TStringTools& strings, TTMSFMXGrid& grid);
/// Reads every value cell back into the table. An empty cell leaves the table without its value
/// (FirstCellWithoutValue names it); one that holds no number or a value no boat has (the polar
/// reader's bounds) keeps the table's value, or its lack of one; gives why the first such cell
/// was not taken, naming it ("Beat speed at 8 kts: \"7.x\" is not a number"), nullopt when
/// every cell was.
std::optional<std::string> GetPolarsGrid(const TPolarsGridLayout& layout, const TTMSFMXGrid& grid,
                                         const TStringTools& strings, TPolars& polars);
/// Takes every value the grid shows out of the table: a table that could not be read has none,
/// and its cells stay empty until the user types each.
void ClearPolarsValues(const TPolarsGridLayout& layout, TPolars& polars);
/// The first cell the grid shows, row by row, whose value the table lacks; nullopt when every
/// shown cell holds one.
std::optional<TPolarsCell> FirstCellWithoutValue(const TPolarsGridLayout& layout,
                                                 const TPolars& polars);
