#include "measurements/CTNMEAReaderSplit.h"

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

std::vector<std::string> SplitQuoted(std::string_view line, char delimiter) {
  std::vector<std::string> cells;
  ForEachQuotedCell(line, delimiter, [&](const std::string& cell) { cells.push_back(cell); });
  return cells;
}
