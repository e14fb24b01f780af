#include "measurements/CTImportCurrentReader.h"

#include <algorithm>

#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "core/CTFileLines.h"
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
  SkippedFileLines.clear();
  NoLineMessage.clear();
  listMeasured.clear();
  if (!HasLayout(interfaceMeasured) || !FileExists(fileName)) return false;
  // The text and a mark every few lines, not a view a line: millions of one-letter lines took
  // 24 bytes each.
  const TTextLines lines(DecodeText(LoadBytes(fileName)));
  const int32_t every = std::max(lines.Count() / 30, 1);
  int64_t filled = 0;
  for (int32_t i = 0; i < lines.Count(); ++i) {
    if ((i + 1) % every == 0) StepProgressBar(*ToolFactory.FormTools, progressBar);
    const std::string_view line = lines.Line(i);
    if (IsBlank(line)) continue;
    ++filled;
    if (const std::optional<TSkipReason> refused =
            GetDataSet(std::string(line), listMeasured, interfaceMeasured, accountID)) {
      SkippedFileLines.push_back({int64_t{i} + 1, *refused});  // every line is held, blank ones too
    }
  }
  // The laid-out file has no header: each line that holds more than blanks is one to read.
  NoLineMessage = NoDataLineText(fileName, filled, 0);
  return !listMeasured.empty();
}

std::string TImportCurrentReader::ReadNote() const {
  // No line of a laid-out file is refused for its delimiter: any one names none.
  return JoinNotes(NoLineMessage, SkippedLinesNote(SkippedFileLines, ','));
}
