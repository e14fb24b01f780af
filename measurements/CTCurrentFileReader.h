#pragma once
// The one reading of the stored measured-current files that the chart, the strip charts, the
// coach boats' lists, their manager and the CSV export share: a line whose date, position, speed
// or direction cannot be read gives no record, never one of 0, and is named by its line and why.
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "measurements/CTNMEAReaderSkip.h"

class TFileTools;

/// The records of a measured-current file in file order (deleted ones too) and the lines that
/// gave none.
struct TCurrentFileRead {
  TListMeasured Records;
  std::vector<TSkippedLine> Skipped;
};

/// Reads every line of fileName that holds more than blanks; each record's sFileName is
/// fileName. EFOpenError or EReadError when the file cannot be read.
TCurrentFileRead ReadCurrentFile(const TFileTools& fileTools, const std::string& fileName);

/// The lines left out, counted and named by reason ("1 line skipped: 1 with an unreadable
/// number (line 5)"); empty when none.
std::string CurrentSkippedText(const std::vector<TSkippedLine>& skipped);

/// CurrentSkippedText behind the file's name (without its folder), for a note that may name
/// several files; empty when none was skipped.
std::string CurrentSkippedNote(const std::string& fileName,
                               const std::vector<TSkippedLine>& skipped);
