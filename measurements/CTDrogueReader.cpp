/*
 * Reads one export file or a folder of them through the same private step, which passes the lines
 * to the inherited block parser.
 */
#include "measurements/CTDrogueReader.h"

#include "measurements/CTHotFolder.h"
#include "platform/rtl/IOUtils.h"

TDrogueReader::TDrogueReader(TToolFactory& toolFactory) : TDrogueReaderTools(toolFactory) {}

bool TDrogueReader::LoadCurrentFile(const std::string& fileName, TListMeasured& listMeasured) {
  SkippedFileLines.clear();
  return ReadFile(fileName, listMeasured);
}

bool TDrogueReader::LoadCurrentHotFolder(const std::string& hotFolder, const std::string& hotFile,
                                         TListMeasured& listMeasured) {
  // Cleared once per folder, not in ReadFile, so the skipped lines of all its files add up; their
  // numbers do not tell which file they came from.
  SkippedFileLines.clear();
  return ReadHotFolderFiles(
      hotFolder, FileExtension, hotFile, listMeasured,
      [this](const std::string& file, TListMeasured& list) { return ReadFile(file, list); });
}

bool TDrogueReader::ReadFile(const std::string& fileName, TListMeasured& listMeasured) {
  if (!FileExists(fileName)) return false;
  TLogLines lines;
  lines.LoadFromFile(fileName);
  GetDataSet(lines, listMeasured);
  // True even when no block gave a measurement.
  return true;
}
