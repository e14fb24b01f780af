#include "core/CTFileLines.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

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

std::string SkippedLinesText(const std::vector<int64_t>& fileLines) {
  if (fileLines.empty()) return {};
  // A line of several records is one line skipped.
  int64_t lines = 1;
  for (size_t i = 1; i < fileLines.size(); ++i) lines += fileLines[i] != fileLines[i - 1];
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " skipped (" +
         FileLinesText(fileLines) + ")";
}

std::string NoDataLineText(const std::string& fileName, int64_t lines, int64_t headerLines) {
  if (lines > headerLines) return {};
  const std::string head = ExtractFileName(fileName) + ": the file has no ";
  return head + (lines == 0 ? "line" : "data line below its header");
}

std::string JoinNotes(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  return first + "; " + second;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

template <class TTake>
void TLogLines::ForEachLine(TTake take) const {
  int64_t fileLine = 0;
  ForEachTextLine(text_, [&](std::string_view line) {
    ++fileLine;
    if (!IsBlank(line)) take(fileLine, line);
  });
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

bool TLogLines::EndsInsideLine() const {
  if (lines_.empty()) return false;
  const std::string_view last = lines_.back();
  return last.data() + last.size() == text_.data() + text_.size();
}

// A mark every so many lines bounds the walk to a line read out of order; the marks cost an
// eighth of a byte a line.
static constexpr int32_t kMarkEvery = 64;

TTextLines::TTextLines(std::string text) {
  const std::size_t size = text.size();
  *this = TTextLines(std::make_shared<const std::string>(std::move(text)), 0, size);
}

TTextLines::TTextLines(std::shared_ptr<const std::string> text, std::size_t begin, std::size_t end)
    : text_(std::move(text)), end_(end), cursor_(begin) {
  const std::string_view stretch = std::string_view(*text_).substr(0, end_);
  for (std::size_t at = begin; at < end_; at = PastBreak(stretch, LineEnd(stretch, at))) {
    if (count_ % kMarkEvery == 0) marks_.push_back(at);
    ++count_;
  }
}

std::string_view TTextLines::Line(int32_t index) const {
  const std::string_view stretch = std::string_view(*text_).substr(0, end_);
  int32_t line = index - index % kMarkEvery;
  std::size_t at = marks_[static_cast<std::size_t>(line / kMarkEvery)];
  if (cursorLine_ <= index && cursorLine_ > line) {
    line = cursorLine_;
    at = cursor_;
  }
  for (; line < index; ++line) at = PastBreak(stretch, LineEnd(stretch, at));
  cursorLine_ = index;
  cursor_ = at;
  return stretch.substr(at, LineEnd(stretch, at) - at);
}

std::string TTextLines::Text() const {
  std::string text;
  for (int32_t i = 0; i < count_; ++i) {
    text += Line(i);
    text += '\n';
  }
  return text;
}
