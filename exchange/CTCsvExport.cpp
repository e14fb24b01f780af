/*
 * Exports one stored measurement file, of currents or of wind, as a CSV file and answers with a
 * message text. Both exports take the same path: GetSourcePath checks the name, a reader fills the
 * list of records, CsvWriter writes them under the name from GetTargetPath, and the message joins
 * the outcome with notes on what was left out. The lists are members, so the records can still be
 * read after the call.
 */
#include "exchange/CTCsvExport.h"

#include "core/CTFileLines.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTCurrentFileReader.h"
#include "measurements/CTDataReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* CurrentSuffix = "_currents.csv";
constexpr const char* WindSuffix = "_wind.csv";

}  // namespace

TCsvExport::TCsvExport(TToolFactory& toolFactory) : ToolFactory(toolFactory) {}

// A file without a record still gives its CSV file (the header), but "Export ready" alone would
// pass for data exported.
static std::string ReadyMessage(const std::string& fileName, size_t records, const char* kind,
                                const char* suffix) {
  // For a wind file "a.txt" without a record the text is "Export ready: a.txt holds no wind
  // record, a_wind.csv holds the header only".
  if (records > 0) return ExportMessage::Ready;
  return std::string(ExportMessage::Ready) + ": " + fileName + " holds no " + kind + " record, " +
         ChangeFileExt(fileName, "") + suffix + " holds the header only";
}

std::string TCsvExport::ExportCurrent(const std::string& fileName) {
  std::string message;
  const std::string source = GetSourcePath(TPackageMeasurement::CurrentFolder, fileName, message);
  // An empty path is the sign of refusal, and message then already holds the reason.
  if (source.empty()) return message;
  try {
    LoadListMeasuredCurrent(source);
    CsvWriter.WriteListMeasured(GetTargetPath(fileName, CurrentSuffix), ListMeasured);
  } catch (const Exception&) {
    return ExportMessage::Failed;
  }
  // A line that is no record was left out of the CSV file: said with its line and why, not
  // passed over.
  return JoinNotes(ReadyMessage(fileName, ListMeasured.size(), "current", CurrentSuffix),
                   CurrentSkippedText(skippedLines_));
}

std::string TCsvExport::ExportWind(const std::string& fileName, const TListRegions& listRegions) {
  std::string message;
  const std::string source = GetSourcePath(TPackageMeasurement::WindFolder, fileName, message);
  if (source.empty()) return message;
  TListString leftOut;
  try {
    // Emptied before reading, so that a file that fails to open does not leave the records of an
    // earlier export in the list.
    ListMeasuredWind.clear();
    TListCardinal checkSums;
    const TDataReader reader(ToolFactory);
    // A day file's records of another day are no wind of its day: left out, as everywhere.
    leftOut =
        reader.LoadListMeasured(source, ListMeasuredWind, checkSums, reader.GetFileDay(fileName));
    CsvWriter.WriteListMeasuredWind(GetTargetPath(fileName, WindSuffix), listRegions,
                                    ListMeasuredWind);
  } catch (const Exception&) {
    return ExportMessage::Failed;
  }
  return JoinNotes(ReadyMessage(fileName, ListMeasuredWind.size(), "wind", WindSuffix),
                   TDataReader::LeftOutText(leftOut));
}

std::string TCsvExport::GetSourcePath(const std::string& folder, const std::string& fileName,
                                      std::string& message) const {
  // The name is checked before it is joined to the folder, so a refused one never becomes a path.
  if (fileName.empty() || !IsValidPathName(fileName)) {
    message = ExportMessage::InvalidFileName;
    return "";
  }
  const std::string path = ToolFactory.FileTools->GetFileName(folder, fileName);
  if (!FileExists(path)) {
    message = ExportMessage::FileNotFound;
    return "";
  }
  return path;
}

std::string TCsvExport::GetTargetPath(const std::string& fileName,
                                      const std::string& suffix) const {
  // The extension is dropped before the suffix is added: "a.txt" and "a.csv" of one folder both
  // lead to "a_wind.csv", and the later export replaces the earlier. The two suffixes keep a
  // current and a wind file of the same name apart.
  return ToolFactory.FileTools->GetFileName(ExportFolder, ChangeFileExt(fileName, "") + suffix);
}

void TCsvExport::LoadListMeasuredCurrent(const std::string& path) {
  // Both members are set only once the read has returned, so the records and the skipped lines
  // belong to the same file.
  TCurrentFileRead read = ReadCurrentFile(*ToolFactory.FileTools, path);
  ListMeasured = std::move(read.Records);
  skippedLines_ = std::move(read.Skipped);
}
