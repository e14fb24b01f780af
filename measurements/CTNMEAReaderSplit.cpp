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
  if (line.empty()) return cells;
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
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells.push_back(cell);
  return cells;
}
