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
  listMeasured.clear();
  bool anyRead = false;
  for (const std::string& file : GetHotFolderFiles(hotFolder, FileExtension, hotFile)) {
    anyRead = ReadFile(file, listMeasured) || anyRead;
  }
  return anyRead;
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
