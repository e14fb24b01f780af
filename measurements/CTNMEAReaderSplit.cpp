#include "measurements/CTNMEAReaderSplit.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/Exceptions.h"

void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields,
                 std::size_t most) {
  fields.clear();
  if (line.empty()) return;
  std::size_t begin = 0;
  while (fields.size() < most) {
    const std::size_t end = line.find(delimiter, begin);
    if (end == std::string_view::npos) {
      fields.push_back(line.substr(begin));
      return;
    }
    fields.push_back(line.substr(begin, end - begin));
    begin = end + 1;
  }
}

bool HasValuePast(std::string_view line, char delimiter, std::size_t cells) {
  std::size_t begin = 0;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    begin = line.find(delimiter, begin);
    if (begin == std::string_view::npos) return false;
    ++begin;
  }
  const char notValues[] = {delimiter, ' ', '\t'};
  return line.find_first_not_of(std::string_view(notValues, std::size(notValues)), begin) !=
         std::string_view::npos;
}

bool HoldsNoValue(std::string_view line) {
  return line.find_first_not_of(" \t,;") == std::string_view::npos;
}

std::size_t CellCount(std::string_view line, char delimiter) {
  return line.empty() ? 0 : static_cast<std::size_t>(std::ranges::count(line, delimiter)) + 1;
}

namespace {

// A cell of a ";" log written with a decimal comma: digits, a sign and blanks about one ",",
// with a digit on either side of it.
bool IsDecimalCommaNumber(std::string_view cell) {
  const std::size_t comma = cell.find(',');
  if (comma == cell.npos || comma == 0 || comma + 1 == cell.size()) return false;
  if (cell.find(',', comma + 1) != cell.npos) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return digit(cell[comma - 1]) && digit(cell[comma + 1]) &&
         cell.find_first_not_of("0123456789+-, \t") == cell.npos;
}

// The cells the other delimiter cuts a cell of the log into beside its first.
std::size_t OtherCuts(std::string_view cell, char other) {
  if (other == ',' && IsDecimalCommaNumber(cell)) return 0;
  return static_cast<std::size_t>(std::ranges::count(cell, other));
}

}  // namespace

bool IsOtherDelimited(std::string_view line, char delimiter, std::size_t headerCells) {
  const char other = delimiter == ',' ? ';' : ',';
  if (line.find(other) == std::string_view::npos) return false;
  std::size_t cells = 0;
  std::size_t cuts = 0;
  for (std::size_t begin = 0;;) {
    // A line of the header's cells is cut as its header is: its values stand in their columns.
    if (++cells >= headerCells) return false;
    const std::size_t end = line.find(delimiter, begin);
    cuts += OtherCuts(line.substr(begin, end == std::string_view::npos ? end : end - begin), other);
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return cuts > 0 && cells + cuts >= headerCells;
}

std::vector<std::string> SplitQuoted(std::string_view line, char delimiter) {
  std::vector<std::string> cells;
  ForEachQuotedCell(line, delimiter, [&](const std::string& cell) { cells.push_back(cell); });
  return cells;
}

std::string HeaderKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    if (c != ' ') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

namespace {

const std::array<std::string, std::size(CsvHeaderWords)>& WordKeys() {
  static const auto keys = [] {
    std::array<std::string, std::size(CsvHeaderWords)> all;
    for (std::size_t w = 0; w < all.size(); ++w) all[w] = HeaderKey(CsvHeaderWords[w].Word);
    return all;
  }();
  return keys;
}

}  // namespace

THeaderColumns::THeaderColumns(std::string_view firstLine, char delimiter) {
  first_.fill(-1);
  int32_t column = 0;
  ForEachQuotedCell(firstLine, delimiter, [&](const std::string& cell) {
    // Most cells of a long header are empty, and no word is.
    if (!cell.empty()) {
      const std::string key = HeaderKey(cell);
      for (std::size_t w = 0; w < first_.size(); ++w) {
        if (first_[w] < 0 && WordKeys()[w] == key) first_[w] = column;
      }
    }
    ++column;
  });
  cells_ = static_cast<std::size_t>(column);
}

int32_t THeaderColumns::ColumnOf(std::string_view word) const {
  const std::string key = HeaderKey(word);
  for (std::size_t w = 0; w < first_.size(); ++w) {
    if (WordKeys()[w] == key) return first_[w];
  }
  throw EArgumentException("no header word \"" + std::string(word) + "\"");
}
