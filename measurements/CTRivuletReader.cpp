/*
 * Reads the buoy's export, from one file or a hot folder, into measurements. Both entry points go
 * through ReadFile, which lets the inherited line parser append the records.
 */
#include "measurements/CTRivuletReader.h"

#include "measurements/CTHotFolder.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/IOUtils.h"

TRivuletReader::TRivuletReader(TToolFactory& toolFactory) : TRivuletReaderTools(toolFactory) {}

bool TRivuletReader::LoadCurrentFile(const std::string& fileName, TListMeasured& listMeasured) {
  SkippedFileLines.clear();
  return ReadFile(fileName, listMeasured);
}

bool TRivuletReader::LoadCurrentHotFolder(const std::string& hotFolder, const std::string& hotFile,
                                          TListMeasured& listMeasured) {
  // Cleared once here and not in ReadFile, so the skipped lines of all files read add up.
  SkippedFileLines.clear();
  return ReadHotFolderFiles(
      hotFolder, FileExtension, hotFile, listMeasured,
      [this](const std::string& file, TListMeasured& list) { return ReadFile(file, list); });
}

bool TRivuletReader::ReadFile(const std::string& fileName, TListMeasured& listMeasured) {
  if (!FileExists(fileName)) return false;
  // Views into the text: a file of millions of empty lines took a list of them.
  TLogLines lines;
  lines.LoadFromFile(fileName);
  for (int64_t i = 0; i < lines.Count(); ++i) {
    std::string line(lines[i]);
    // GetLineValid also trims the line for GetDataSet; a line it refuses, such as a heading, is
    // not counted as skipped.
    if (GetLineValid(line) && !GetDataSet(line, listMeasured))
      SkippedFileLines.push_back(lines.FileLine(i));
  }
  return true;
}
