#pragma once
// The lines of a text file as its readers take them: those that hold more than blanks, each with
// its line in the file, and the file lines a reader left out named in one short text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// File lines as a short text: "line 12", "lines 12, 20", "lines 300-946", at most three runs of
/// consecutive lines and then how many more lines, so that a log of thousands stays one message
/// line. fileLines run in file order, from 1; a line named several times (several records on
/// one line) is named once. Empty when fileLines is.
std::string FileLinesText(const std::vector<int64_t>& fileLines);

/// What a reader says of the file lines it left out: "1 line skipped (line 4)", "3 lines skipped
/// (lines 4, 9-10)", counting each line once; empty when none.
std::string SkippedLinesText(const std::vector<int64_t>& fileLines);

/// True when the text holds nothing but blanks and tabs.
bool IsBlank(std::string_view text);

/// The lines of a text file that hold more than blanks, read once by the text policy (UTF-8 when
/// valid, else Windows-1252; CR, LF or CR LF) and kept as views into the text: a million-line log
/// is not copied line by line. Neither copied nor moved, so the views stay valid.
class TLogLines {
 public:
  TLogLines() = default;
  TLogLines(const TLogLines&) = delete;
  TLogLines& operator=(const TLogLines&) = delete;

  /// Replaces the lines by those of the file; false, and no lines, when it does not exist.
  /// EFOpenError or EReadError when it cannot be read.
  bool LoadFromFile(const std::string& fileName);
  int64_t Count() const { return static_cast<int64_t>(lines_.size()); }
  std::string_view operator[](int64_t index) const { return lines_[static_cast<size_t>(index)]; }
  /// The line number in the file (from 1, blank lines counted) of the line of that index.
  int64_t FileLine(int64_t index) const { return fileLines_[static_cast<size_t>(index)]; }

 private:
  /// take(file line, line) for each line of the text that holds more than blanks, in order.
  template <class TTake>
  void ForEachLine(TTake take) const;

  std::string text_;
  std::vector<std::string_view> lines_;
  std::vector<int64_t> fileLines_;
};
