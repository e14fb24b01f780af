#include "measurements/CTNMEAReaderSplit.h"

#include <algorithm>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"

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

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

template <class TTake>
void TLogLines::ForEachLine(TTake take) const {
  const std::string_view text = text_;
  std::size_t begin = 0;
  for (int64_t fileLine = 1; begin < text.size(); ++fileLine) {
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(begin, end - begin);
    if (!IsBlank(line)) take(fileLine, line);
    begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

bool TLogLines::LoadFromFile(const std::string& fileName) {
  lines_.clear();
  fileLines_.clear();
  text_.clear();
  if (!FileExists(fileName)) return false;
  text_ = DecodeText(LoadBytes(fileName));
  // Counted first: growing the lists moved them again and again, and a log of millions of short
  // lines peaked at half again their size.
  std::size_t count = 0;
  ForEachLine([&](int64_t, std::string_view) { ++count; });
  lines_.reserve(count);
  fileLines_.reserve(count);
  ForEachLine([&](int64_t fileLine, std::string_view line) {
    lines_.push_back(line);
    fileLines_.push_back(fileLine);
  });
  return true;
}
