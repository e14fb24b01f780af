#pragma once
// Current files of "ImportCurrent" in the layout the user set in the measurement settings.
#include <cstdint>
#include <string>
#include <vector>

#include "measurements/CTImportCurrentReaderTools.h"

class TProgressBar;

/// Reads user-laid-out current files into current measurements (not yet finalised).
class TImportCurrentReader : public TImportCurrentReaderTools {
 public:
  explicit TImportCurrentReader(TToolFactory& toolFactory);

  /// Empties the list and reads every line of the file with the layout of interfaceMeasured;
  /// lines that do not read (a header line among them) are skipped, counted (GetSkippedLines)
  /// and named (SkippedFileLines), the rest still read. Steps the progress bar (nil allowed)
  /// every (lines div 30) lines, at least every line. True when at least one measurement was
  /// read; false, nothing read, for a missing file or an incomplete layout, and for a file without
  /// a line that holds more than blanks (NoLineMessage). EFOpenError or
  /// EReadError when the file cannot be read (the list is then empty). Its contents never raise,
  /// whatever the bytes.
  bool LoadImportCurrentFile(TProgressBar* progressBar, const std::string& accountID,
                             const std::string& fileName, TListMeasured& listMeasured,
                             const TInterfaceMeasured& interfaceMeasured);

  /// The file lines (from 1) the last LoadImportCurrentFile skipped, in order, each with why.
  std::vector<TSkippedLine> SkippedFileLines;
  /// Why the last LoadImportCurrentFile read no line, naming the file (NoDataLineText); empty when
  /// the file held one.
  std::string NoLineMessage;

  /// What an import says of the last read: NoLineMessage or the lines it skipped; empty when all
  /// was read.
  std::string ReadNote() const;
};
