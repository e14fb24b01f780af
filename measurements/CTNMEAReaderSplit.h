#pragma once
// The splits of log lines: data lines are cut at every delimiter, as fast as a million-line log
// needs (views into the line, no copies); header lines keep double-quoted cells together.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

/// fields := the parts of line between delimiters, in order, the first most of them only (a
/// reader that takes a few columns keeps no list of a line's millions of others); consecutive
/// delimiters give empty parts, a line without delimiter one part, an empty line none. Views into
/// line.
void SplitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields,
                 std::size_t most = std::numeric_limits<std::size_t>::max());
/// The cells of a header line: split at delimiter, except inside double quotes; the quotes of a
/// quoted cell are removed and two double quotes inside it stand for one. A delimiter at the very
/// end gives a last empty cell; an empty line gives none.
std::vector<std::string> SplitQuoted(std::string_view line, char delimiter);
/// True when the text holds nothing but blanks and tabs.
bool IsBlank(std::string_view text);

/// The lines of a log file that hold more than blanks, read once by the text policy (UTF-8 when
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
