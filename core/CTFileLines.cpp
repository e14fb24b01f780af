#include "core/CTFileLines.h"

std::string FileLinesText(const std::vector<int64_t>& fileLines) {
  constexpr size_t kShownRuns = 3;
  if (fileLines.empty()) return {};
  std::string text = fileLines.front() == fileLines.back() ? "line " : "lines ";
  size_t runs = 0;
  for (size_t i = 0; i < fileLines.size();) {
    size_t last = i;
    // Records of one line each, or several on one line: a run goes on while the lines do.
    while (last + 1 < fileLines.size() && fileLines[last + 1] <= fileLines[last] + 1) ++last;
    if (runs == kShownRuns) {
      size_t more = 1;
      for (size_t k = i + 1; k < fileLines.size(); ++k) more += fileLines[k] != fileLines[k - 1];
      return text + " and " + std::to_string(more) + " more";
    }
    // Appended piece by piece: a literal prefixed to a temporary string is an overlapping copy to
    // GCC 12's -Wrestrict in Release builds.
    if (runs > 0) text += ", ";
    text += std::to_string(fileLines[i]);
    if (fileLines[last] != fileLines[i]) {
      text += '-';
      text += std::to_string(fileLines[last]);
    }
    ++runs;
    i = last + 1;
  }
  return text;
}
