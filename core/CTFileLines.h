#pragma once
// The lines of a text file as its readers take them: those that hold more than blanks, each with
// its line in the file, or every line of a stretch of it; and the file lines a reader left out
// named in one short text.

#include <cstdint>
#include <memory>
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

/// What a reader says of a file that gave it no line to read, naming the file (without its
/// folder): "<name>: the file has no line" when none of its lines holds more than blanks,
/// "<name>: the file has no data line below its header" when its only such lines are the
/// headerLines it begins with; empty when lines (the count of those lines) exceeds headerLines.
std::string NoDataLineText(const std::string& fileName, int64_t lines, int64_t headerLines);

/// Two notes of one read as one message line: joined by "; " when both say something.
std::string JoinNotes(const std::string& first, const std::string& second);

/// True when the text holds nothing but blanks and tabs.
bool IsBlank(std::string_view text);

/// Where the line that begins at text[begin] ends: at its CR or LF, or at the end of text.
inline std::size_t LineEnd(std::string_view text, std::size_t begin) {
  // A plain loop rather than a search set up anew each call: a file can be millions of empty
  // lines, and this runs once a line.
  std::size_t end = begin;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  return end;
}

/// Where the line after the one that ends at text[end] (see LineEnd) begins: past CR, LF or CR LF.
inline std::size_t PastBreak(std::string_view text, std::size_t end) {
  return end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
}

/// take(line) for each line of text, in order, split as text files are: at CR, LF and CR LF, a
/// line break at the very end ending the last line and starting no new one.
template <class TTake>
void ForEachTextLine(std::string_view text, TTake take) {
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = LineEnd(text, begin);
    take(text.substr(begin, end - begin));
    begin = PastBreak(text, end);
  }
}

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
  /// Whether the last line has no line break behind it: a log being written ends inside the
  /// line it writes.
  bool EndsInsideLine() const;

 private:
  /// take(file line, line) for each line of the text that holds more than blanks, in order.
  template <class TTake>
  void ForEachLine(TTake take) const;

  std::string text_;
  std::vector<std::string_view> lines_;
  std::vector<int64_t> fileLines_;
};

/// Every line of a stretch of text, blank ones too (a blank line is a value where each line is
/// one), held as the text and where every 64th line begins rather than as a string a line: a
/// file of millions of empty or one-letter lines took 32 bytes a line, twice when a part of it
/// was copied. Copies share the text. Read mostly from the front: reading the line after the
/// one read last costs that line alone. Not for use by two threads at once.
class TTextLines {
 public:
  TTextLines() = default;
  /// The lines of text.
  explicit TTextLines(std::string text);
  /// The lines of (*text)[begin, end); begin starts a line, end ends one or the text.
  TTextLines(std::shared_ptr<const std::string> text, std::size_t begin, std::size_t end);

  int32_t Count() const { return count_; }
  /// Line index, 0 <= index < Count(); valid while this object and its text live.
  std::string_view Line(int32_t index) const;
  std::string operator[](int32_t index) const { return std::string(Line(index)); }
  /// The lines, each ended by LF.
  std::string Text() const;
  /// Replaces the lines by those of text.
  void SetText(const std::string& text) { *this = TTextLines(text); }
  void Clear() { *this = TTextLines(); }

 private:
  std::shared_ptr<const std::string> text_;
  std::size_t end_ = 0;
  int32_t count_ = 0;
  /// Where lines 0, 64, 128, ... begin.
  std::vector<std::size_t> marks_;
  /// The line read last and where it begins.
  mutable int32_t cursorLine_ = 0;
  mutable std::size_t cursor_ = 0;
};
