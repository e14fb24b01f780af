#pragma once
// What a program's windows show, written for the tests that drive the windows from outside.
#include <cstdint>
#include <string>

/// Writes what a window shows, for tests that drive the windows from outside, into the folder
/// named by GYB_DISPLAY_LAYOUT_DIR (nothing is written while the variable is unset), each file
/// written whole (temporary file, then rename) and only when it changed. A window's files are
/// named after the window's name, or its caption when it has none; they are there while the
/// window is shown (a changed caption renames them):
/// - "<window>.layout": one "<name> <left> <top> <right> <bottom> <1|0>" line per control (client
///   pixels; 1: takes input);
/// - "<window>.values": one "<name>\t<property>\t<value>" line per value a control shows (its
///   text, check mark, chosen item), with "\\", tab and line end in the value written "\\",
///   "\t" and "\n";
/// - "program.state": "events <n>", "moves <m>" and "idle <1|0>" lines: how many input events
///   (presses, releases, wheel turns, keys, typed text, close requests) and pointer moves the
///   program has taken from the window system, and whether it has handled them all, shown every
///   changed picture and runs no work (no job thread, task or hand-over waiting). A test that
///   waits for a higher count with idle 1 knows that its input was taken and everything it
///   started is done.
class TLayoutFiles {
 public:
  /// What one window shows: its files' name without extension, and their contents.
  struct TWindowReport {
    std::string Stem;
    std::string Layout;
    std::string Values;
  };
  /// The input a program has taken from the window system.
  struct TInputCounts {
    /// Presses, releases, wheel turns, keys, typed text and close requests.
    uint64_t Events = 0;
    /// Pointer moves.
    uint64_t Moves = 0;
  };

  TLayoutFiles();
  bool Enabled() const { return !folder_.empty(); }
  /// The name of the files of the window named name (its caption, letters and digits kept,
  /// when name is empty).
  static std::string Stem(const std::string& name, const std::string& caption);
  /// Writes report as a window's files, those that differ from last (the files written
  /// before, which go when the stem changed); last then takes report.
  void Write(TWindowReport report, TWindowReport& last) const;
  /// Removes the files of last (a window no longer shown), which is then empty.
  void Remove(TWindowReport& last) const;
  /// Writes the program's input state when it differs from the last one written.
  void WriteState(const TInputCounts& counts, bool idle);
  /// One layout line.
  static std::string Line(const std::string& name, float left, float top, float right, float bottom,
                          bool enabled);
  /// One values line.
  static std::string ValueLine(const std::string& name, const std::string& property,
                               const std::string& value);

 private:
  std::string folder_;
  std::string state_;
};
