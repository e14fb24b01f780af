#pragma once
// The Drogue buoy's export files ("WCT"), read one at a time or as a hot folder that the buoy's
// software keeps writing.
#include <string>

#include "measurements/CTDrogueReaderTools.h"

/// Reads Drogue export files into current measurements (not yet finalised: no owner, region or
/// time to high water).
class TDrogueReader : public TDrogueReaderTools {
 public:
  /// Extension of the export files, without its dot.
  static constexpr const char* FileExtension = "WCT";

  explicit TDrogueReader(TToolFactory& toolFactory);

  /// Appends the measurements of every complete block of the file (the list is not emptied); a
  /// block that cannot be read is skipped and counted (GetSkippedLines) and the rest still read.
  /// False, nothing read, when the file does not exist; EFOpenError or EReadError, the list
  /// unchanged, when it cannot be read. Its contents never raise, whatever the bytes.
  bool LoadCurrentFile(const std::string& fileName, TListMeasured& listMeasured);
  /// Empties the list, then reads every "WCT" file of the folder except the one named hotFile,
  /// which the buoy may still be writing. True when at least one file was read. EFOpenError or
  /// EReadError when a file cannot be read; the list then holds what the files before it gave.
  bool LoadCurrentHotFolder(const std::string& hotFolder, const std::string& hotFile,
                            TListMeasured& listMeasured);

 private:
  bool ReadFile(const std::string& fileName, TListMeasured& listMeasured);
};
