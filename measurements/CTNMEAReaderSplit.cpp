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

bool IsOtherDelimited(std::string_view line, char delimiter, std::size_t headerCells) {
  if (line.find(delimiter) != std::string_view::npos) return false;
  const char other = delimiter == ',' ? ';' : ',';
  const auto others = static_cast<std::size_t>(std::count(line.begin(), line.end(), other));
  return others > 0 && others + 1 >= headerCells;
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
