/*
 * Turns one track file into the caller's list and keeps the facts about that read in the object's
 * fields. Both public entry points clear the list and those fields, check the name, build the path
 * and end in the shared Parse, which opens the file, runs ReadTrackFile and moves its result out.
 * The GPX path has a step in between that may rewrite the file on disk, so it has to finish before
 * Parse opens it. The progress bar's maximum is shared: the rewrite changes it for its own pass
 * and puts it back for the read.
 */
#include "exchange/CTTrackParser.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "core/CTTypeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Progress steps over a file's bytes, and over the bytes of a one-line file broken into lines.
constexpr uint64_t kSteps = 25;
constexpr uint64_t kBreakSteps = 250;
// Bytes looked at a time for the first line end of a file.
constexpr size_t kScanBytes = 64 * 1024;

bool IsLineEnd(uint8_t byte) { return byte == '\n' || byte == '\r'; }

// Whether the file is one line of text: no line end, or one that ends the file. Read up to its
// first line end only: most files have many lines.
bool IsOneLine(const std::string& fullName) {
  std::ifstream in(fullName, std::ios::binary);
  if (!in) throw EInOutError("cannot read " + fullName);
  std::string chunk(kScanBytes, '\0');
  std::streamoff lineEnd = 0;
  for (;;) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) return true;
    const size_t end = std::string_view(chunk.data(), got).find_first_of("\r\n");
    lineEnd += static_cast<std::streamoff>(end == std::string_view::npos ? got : end);
    if (end != std::string_view::npos) break;
  }
  // A last read shorter than the chunk leaves the stream in a failed state, in which the seek
  // would do nothing. Three bytes are enough to decide: "<gpx/>\r\n" gives "\r\n" from offset 6
  // and counts as one line, while "a\nb" gives "\nb" and does not. An empty file has already
  // returned true above.
  in.clear();
  in.seekg(lineEnd);
  std::string rest(3, '\0');
  in.read(rest.data(), static_cast<std::streamsize>(rest.size()));
  rest.resize(static_cast<size_t>(in.gcount()));
  return rest == "\n" || rest == "\r" || rest == "\r\n";
}

}  // namespace

std::vector<uint8_t> TTrackParser::InsertLFGpx(const std::vector<uint8_t>& bytes) const {
  // The line end that may close the file is no content: the tag before it is the final one.
  size_t end = bytes.size();
  while (end > 0 && IsLineEnd(bytes[end - 1])) --end;
  // At least 1, since a file under 250 bytes would otherwise make the loop divide by zero.
  const size_t step = std::max<size_t>(bytes.size() / kBreakSteps, 1);
  size_t stepped = 0;
  std::vector<uint8_t> broken;
  broken.reserve(bytes.size() + bytes.size() / 8);
  for (size_t at = 0; at < bytes.size(); ++at) {
    // Catches up in a loop because the index jumps over whole closing tags and can pass several
    // steps at once.
    for (; stepped < at / step; ++stepped) StepProgressBar(*ToolFactory.FormTools, ProgressBar);
    broken.push_back(bytes[at]);
    if (bytes[at] != '<' || at + 1 >= end || bytes[at + 1] != '/') continue;
    const auto close = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                 bytes.begin() + static_cast<std::ptrdiff_t>(end), '>');
    const auto closeAt = static_cast<size_t>(close - bytes.begin());
    // Covers the final tag and also a tag without '>', where the search returns the end. Nothing
    // is skipped then, and the bytes are copied one by one. In "<a><b></b></a>" the tag closing at
    // 9 gets a line feed, and the one closing at 13 of 14 bytes does not.
    if (closeAt + 1 >= end) continue;
    broken.insert(broken.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1, close + 1);
    broken.push_back('\n');
    at = closeAt;
  }
  return broken;
}

void TTrackParser::BreakOneLineGpx(const std::string& fullName) const {
  TFileTools& fileTools = *ToolFactory.FileTools;
  if (!fileTools.GetExistsFile(fullName) || !IsOneLine(fullName)) return;
  std::vector<uint8_t> bytes;
  fileTools.LoadFileInBuffer(fullName, bytes);
  // Characters of two or four bytes (UTF-16, UTF-32) hold zero bytes: a line feed of one byte
  // would split them.
  if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end()) return;
  TFormTools& formTools = *ToolFactory.FormTools;
  SetProgressBarMax(formTools, ProgressBar, kBreakSteps);
  const std::vector<uint8_t> broken = InsertLFGpx(bytes);
  // Bytes are only ever inserted, so an equal size means nothing changed and the file is left
  // untouched.
  if (broken.size() != bytes.size()) fileTools.SaveFileInBuffer(fullName, broken);
  SetProgressBarMax(formTools, ProgressBar, kSteps);
}

TTrackParser::TTrackParser(TProgressBar* progressBar, TToolFactory& toolFactory)
    : ProgressBar(progressBar), ToolFactory(toolFactory) {
  SetProgressBarMax(*ToolFactory.FormTools, ProgressBar, kSteps);
}

bool TTrackParser::ParseGpx(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  // Cleared before the name check, so that a throw or a missing file leaves no points or note of
  // the previous file behind.
  Forget();
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  const std::string fullName = ToolFactory.FileTools->GetFileName(filePath, fileName);
  // The line numbers in PointLines and the note count lines of the file as it stands after this
  // step.
  BreakOneLineGpx(fullName);
  return Parse(TTrackFileFormat::Gpx, fullName, fileName, listTrack);
}

bool TTrackParser::ParseVcc(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  Forget();
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  // An empty folder stays empty instead of becoming "/", which would point at the root directory.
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
    // With 500 of 1000 bytes read, 12 steps are due. The cap on the bytes read keeps the total at
    // 25, and an unknown size uses up all steps at the first call.
    const uint64_t due = total == 0 ? kSteps : std::min(read, total) * kSteps / total;
    for (; stepped < due; ++stepped) StepProgressBar(formTools, ProgressBar);
  };
  TTrackFileRead read =
      ReadTrackFile(format, in, fileName, ProgressBar ? TTrackReadProgress(progress) : nullptr);
  // Handed over even when no track results, so that the caller can still ask for the note after a
  // false.
  PointLines = std::move(read.PointLines);
  IsOfFormat = read.IsOfFormat;
  LeftOut = std::move(read.LeftOut);
  listTrack = std::move(read.Tracks);
  return !listTrack.empty();
}
