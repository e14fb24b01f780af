#pragma once
// The work of the "Export currents" and "Export wind" dialogs behind their "Export data" button:
// one stored measurement file of "Measurements" or "DataWind" becomes a CSV file of the same
// name in "ExportCsv". Runs on the UI thread; every outcome is a message for the message line.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "exchange/CTCsvWriter.h"
#include "measurements/CTNMEAReaderSkip.h"

class TToolFactory;

/// Texts the export shows in its dialog's message line.
namespace ExportMessage {
inline constexpr const char* InvalidFileName = "Invalid filename";
inline constexpr const char* FileNotFound = "file not found";
inline constexpr const char* Failed = "Export failed";
inline constexpr const char* Ready = "Export ready";
/// Follows the folder's name when the dialog lists no file to export.
inline constexpr const char* NothingStored = "Nothing to export: no file in ";
}  // namespace ExportMessage

inline constexpr const char* ExportFolder = "ExportCsv";

class TCsvExport {
 public:
  explicit TCsvExport(TToolFactory& toolFactory);

  /// Exports fileName of "Measurements" to "<name>_currents.csv". A name that is no file there
  /// creates nothing; a read or write error leaves no partial file. Returns the message ("Export
  /// ready", naming a file without a record, whose CSV file holds the header only, and the lines
  /// left out that are no record, with why).
  std::string ExportCurrent(const std::string& fileName);
  /// Exports fileName of "DataWind" to "<name>_wind.csv", the regions giving the time zones.
  /// Returns the message: "Export ready" (naming a file without a record, as for currents),
  /// then what the file left out, a damaged file and each record damaged or not on the day its
  /// name holds (TDataReader::LoadListMeasured), joined by "; ".
  std::string ExportWind(const std::string& fileName, const TListRegions& listRegions);

  /// The measurements of the last export.
  TListMeasured ListMeasured;
  TListMeasuredWind ListMeasuredWind;

 private:
  /// The source's full path, or "" with message set when the name is empty, unsafe or no file.
  std::string GetSourcePath(const std::string& folder, const std::string& fileName,
                            std::string& message) const;
  std::string GetTargetPath(const std::string& fileName, const std::string& suffix) const;
  /// ListMeasured := the records of path, the lines that give none in skippedLines_. EFOpenError
  /// or EReadError when it cannot be read.
  void LoadListMeasuredCurrent(const std::string& path);

  TToolFactory& ToolFactory;
  TCsvWriter CsvWriter;
  std::vector<TSkippedLine> skippedLines_;
};
