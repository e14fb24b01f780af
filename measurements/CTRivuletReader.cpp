#include "measurements/CTRivuletReader.h"

#include "measurements/CTHotFolder.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IOUtils.h"

TRivuletReader::TRivuletReader(TToolFactory& toolFactory) : TRivuletReaderTools(toolFactory) {}

bool TRivuletReader::LoadCurrentFile(const std::string& fileName, TListMeasured& listMeasured) {
  SkippedLines = 0;
  return ReadFile(fileName, listMeasured);
}

bool TRivuletReader::LoadCurrentHotFolder(const std::string& hotFolder, const std::string& hotFile,
                                          TListMeasured& listMeasured) {
  SkippedLines = 0;
  return ReadHotFolderFiles(
      hotFolder, FileExtension, hotFile, listMeasured,
      [this](const std::string& file, TListMeasured& list) { return ReadFile(file, list); });
}

bool TRivuletReader::ReadFile(const std::string& fileName, TListMeasured& listMeasured) {
  if (!FileExists(fileName)) return false;
  TStringList lines;
  lines.LoadFromFile(fileName);
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line = lines[i];
    if (GetLineValid(line)) GetDataSet(line, listMeasured);
  }
  return true;
}
