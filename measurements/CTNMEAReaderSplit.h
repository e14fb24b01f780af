#pragma once
// The splits of log lines: data lines are cut at every delimiter, as fast as a million-line log
// needs (views into the line, no copies); header lines keep double-quoted cells together.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CTFileLines.h"
#include "measurements/CTNMEAReaderConst.h"

/// fields := the parts of line between delimiters, in order, the first most of them only (a
/// reader that takes a few columns keeps no list of a line's millions of others); consecutive
/// delimiters give empty parts, a line without delimiter one part, an empty line none. Views into
/// line.
void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields,
                 std::size_t most = std::numeric_limits<std::size_t>::max());
/// True when line holds nothing but blanks and the delimiters of either kind ("," and ";"): a
/// line of empty cells, whichever delimiter its writer used.
bool HoldsNoValue(std::string_view line);
/// How many cells SplitFields cuts line into: none for an empty line.
std::size_t CellCount(std::string_view line, char delimiter);
/// True when line holds a value (anything but delimiters and blanks) past its first cells cells,
/// as SplitFields cuts it: a line of more values than its header names.
bool HasValuePast(std::string_view line, char delimiter, std::size_t cells);
/// True when line, of a log whose delimiter is delimiter, holds fewer cells than its header
/// (headerCells) but, cut at the other delimiter a log may have ("," and ";") as well, as many or
/// more: a line written with the other delimiter, all of whose values would stand in the first
/// column, or one with the other delimiter between two of its cells, whose values would stand a
/// column off. In a ";" log a cell of one number with a decimal comma ("54,5") holds no ",":
/// a line of fewer cells than that is not told apart from one of values with decimal commas.
bool IsOtherDelimited(std::string_view line, char delimiter, std::size_t headerCells);
/// The cells of a header line: split at delimiter, except inside double quotes; the quotes of a
/// quoted cell are removed and two double quotes inside it stand for one. A delimiter at the very
/// end gives a last empty cell; an empty line gives none.
std::vector<std::string> SplitQuoted(std::string_view line, char delimiter);

/// take(cell) for each cell of line in order, split as SplitQuoted splits it, holding one cell at
/// a time: a header of millions of cells costs no string a cell.
template <class TTake>
void ForEachQuotedCell(std::string_view line, char delimiter, TTake take) {
  if (line.empty()) return;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        cell += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == delimiter) {
      take(std::as_const(cell));
      cell.clear();
    } else {
      cell += c;
    }
  }
  take(std::as_const(cell));
}

/// A header cell as the readers compare it: upper-cased and without blanks, so that "Wind Speed
/// (kts)" and "WINDSPEED(KTS)" name the same column.
std::string HeaderKey(std::string_view text);

/// The first column of each word of CsvHeaderWords a header line has, found in one pass that keeps
/// no cell: a header of millions of cells cost a key a cell.
class THeaderColumns {
 public:
  THeaderColumns(std::string_view firstLine, char delimiter);
  /// word's column, -1 when the header has none; EArgumentException when word is none of
  /// CsvHeaderWords.
  int32_t ColumnOf(std::string_view word) const;
  bool Has(std::string_view word) const { return ColumnOf(word) >= 0; }
  /// How many cells the header line has.
  std::size_t Cells() const { return cells_; }

 private:
  std::size_t cells_ = 0;
  std::array<int32_t, std::size(CsvHeaderWords)> first_;
};
