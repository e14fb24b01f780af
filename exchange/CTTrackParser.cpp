#include "exchange/CTTrackParser.h"

#include <algorithm>
#include <fstream>

#include "core/CTTypeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Progress steps over a file's bytes.
constexpr uint64_t kSteps = 25;

}  // namespace

TTrackParser::TTrackParser(TProgressBar* progressBar, TToolFactory& toolFactory)
    : ProgressBar(progressBar), ToolFactory(toolFactory) {
  SetProgressBarMax(*ToolFactory.FormTools, ProgressBar, kSteps);
}

bool TTrackParser::ParseGpx(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  Forget();
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  return Parse(TTrackFileFormat::Gpx, ToolFactory.FileTools->GetFileName(filePath, fileName),
               fileName, listTrack);
}

bool TTrackParser::ParseVcc(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  Forget();
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  const std::string folder = filePath.empty() || filePath.back() == '/' ? filePath : filePath + "/";
  return Parse(TTrackFileFormat::Vcc, folder + fileName, fileName, listTrack);
}

void TTrackParser::Forget() {
  PointLines.clear();
  IsOfFormat = false;
  LeftOut = {};
}

bool TTrackParser::Parse(TTrackFileFormat format, const std::string& fullName,
                         const std::string& fileName, TListTrack& listTrack) {
  if (!ToolFactory.FileTools->GetExistsFile(fullName)) return false;
  std::ifstream in(fullName, std::ios::binary);
  if (!in) throw EInOutError("cannot read " + fullName);
  uint64_t stepped = 0;
  TFormTools& formTools = *ToolFactory.FormTools;
  const auto progress = [&](uint64_t read, uint64_t total) {
    const uint64_t due = total == 0 ? kSteps : std::min(read, total) * kSteps / total;
    for (; stepped < due; ++stepped) StepProgressBar(formTools, ProgressBar);
  };
  TTrackFileRead read =
      ReadTrackFile(format, in, fileName, ProgressBar ? TTrackReadProgress(progress) : nullptr);
  PointLines = std::move(read.PointLines);
  IsOfFormat = read.IsOfFormat;
  LeftOut = std::move(read.LeftOut);
  listTrack = std::move(read.Tracks);
  return !listTrack.empty();
}
