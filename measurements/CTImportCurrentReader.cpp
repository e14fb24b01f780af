#include "measurements/CTImportCurrentReader.h"

#include <algorithm>

#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IOUtils.h"

TImportCurrentReader::TImportCurrentReader(TToolFactory& toolFactory)
    : TImportCurrentReaderTools(toolFactory) {}

bool TImportCurrentReader::LoadImportCurrentFile(TProgressBar* progressBar,
                                                 const std::string& accountID,
                                                 const std::string& fileName,
                                                 TListMeasured& listMeasured,
                                                 const TInterfaceMeasured& interfaceMeasured) {
  SkippedLines = 0;
  listMeasured.clear();
  if (!HasLayout(interfaceMeasured) || !FileExists(fileName)) return false;
  TStringList lines;
  lines.LoadFromFile(fileName);
  const int every = std::max(lines.Count() / 30, 1);
  for (int i = 0; i < lines.Count(); ++i) {
    if ((i + 1) % every == 0) StepProgressBar(*ToolFactory.FormTools, progressBar);
    if (lines[i].empty()) continue;
    GetDataSet(lines[i], listMeasured, interfaceMeasured, accountID);
  }
  return !listMeasured.empty();
}
