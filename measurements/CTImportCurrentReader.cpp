#include "measurements/CTImportCurrentReader.h"

#include <algorithm>

#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "core/CTFileLines.h"
#include "platform/rtl/IOUtils.h"

TImportCurrentReader::TImportCurrentReader(TToolFactory& toolFactory)
    : TImportCurrentReaderTools(toolFactory) {}

bool TImportCurrentReader::LoadImportCurrentFile(TProgressBar* progressBar,
                                                 const std::string& accountID,
                                                 const std::string& fileName,
                                                 TListMeasured& listMeasured,
                                                 const TInterfaceMeasured& interfaceMeasured) {
  SkippedLines = 0;
  SkippedFileLines.clear();
  listMeasured.clear();
  if (!HasLayout(interfaceMeasured) || !FileExists(fileName)) return false;
  TLogLines lines;
  lines.LoadFromFile(fileName);
  const int64_t every = std::max<int64_t>(lines.Count() / 30, 1);
  for (int64_t i = 0; i < lines.Count(); ++i) {
    if ((i + 1) % every == 0) StepProgressBar(*ToolFactory.FormTools, progressBar);
    if (!GetDataSet(std::string(lines[i]), listMeasured, interfaceMeasured, accountID)) {
      SkippedFileLines.push_back(lines.FileLine(i));
    }
  }
  return !listMeasured.empty();
}
