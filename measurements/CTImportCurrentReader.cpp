#include "measurements/CTImportCurrentReader.h"

#include <algorithm>

#include "core/CTFileLines.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Encoding.h"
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
  // The text and a mark every few lines, not a string a line: millions of empty or one-letter
  // lines took 32 bytes each.
  const TTextLines lines(DecodeText(LoadBytes(fileName)));
  const int every = std::max(lines.Count() / 30, 1);
  for (int i = 0; i < lines.Count(); ++i) {
    if ((i + 1) % every == 0) StepProgressBar(*ToolFactory.FormTools, progressBar);
    const std::string_view line = lines.Line(i);
    if (line.empty()) continue;
    GetDataSet(std::string(line), listMeasured, interfaceMeasured, accountID);
  }
  return !listMeasured.empty();
}
