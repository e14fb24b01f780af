// GPX and VCC track files; the first byte picks the format. A GPX file must read the same however
// its lines are broken: with every line end written CR LF it gives the same track and the same
// note of the points left out, and written as one line the same track and the same counts (only
// the lines the note names differ), unless it is read as UTF-16. Every point kept lies on the
// globe at a time counted from its track's day (later days run on past 1, earlier ones below 0).
#include <cmath>
#include <regex>
#include <string>

#include "core/CTTypeTools.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTTrackParser.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

struct TGpxRead {
  TListTrack Tracks;
  std::string Note;
};

TGpxRead ReadGpx(std::string_view bytes) {
  fuzz::WriteDataFile(ImportFolder::Tracks, "fuzz.gpx", bytes);
  TTrackParser parser(nullptr, fuzz::Tools());
  TGpxRead read;
  parser.ParseGpx(ImportFolder::Tracks, "fuzz.gpx", read.Tracks);
  read.Note = parser.LeftOutNote();
  return read;
}

// The bytes with every LF that has no CR before it written CR LF.
std::string WithCrLf(std::string_view bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
    text += bytes[i];
  }
  return text;
}

// The bytes on one line as far as LF goes: every LF a blank.
std::string OnOneLine(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

// The note without the lines it names.
std::string Counts(const std::string& note) {
  static const std::regex kLines(R"( \(lines? [^)]*\))");
  return std::regex_replace(note, kLines, "");
}

// Whether the XML reader takes the bytes for UTF-16: by a byte order mark, or by a zero byte in
// the first two, as "<" of a declaration in either byte order. A line end of one byte then falls
// inside a character, so the layouts are not the same text.
bool IsReadAsUtf16(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  return b0 == 0 || b1 == 0 || (b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE);
}

bool IsOnTheGlobeAtATime(const TTrackPoint& point) {
  return TTypeTools::IsValidMinutes(point.Minutes) && std::isfinite(point.Time);
}

void RunGpx(std::string_view bytes) {
  const TGpxRead read = ReadGpx(bytes);
  for (const TTrack& track : read.Tracks) {
    for (const TTrackPoint& point : track.ListPoints) {
      if (!IsOnTheGlobeAtATime(point)) __builtin_trap();
    }
  }
  if (IsReadAsUtf16(bytes)) return;
  const TGpxRead crLf = ReadGpx(WithCrLf(bytes));
  if (crLf.Tracks != read.Tracks || crLf.Note != read.Note) __builtin_trap();
  const TGpxRead oneLine = ReadGpx(OnOneLine(bytes));
  if (oneLine.Tracks != read.Tracks || Counts(oneLine.Note) != Counts(read.Note)) __builtin_trap();
}

void Run(std::string_view bytes) {
  if (fuzz::TakeByte(bytes) % 2 == 0) return RunGpx(bytes);
  fuzz::WriteDataFile(ImportFolder::Tracks, "fuzz.vcc", bytes);
  TTrackParser parser(nullptr, fuzz::Tools());
  TListTrack tracks;
  parser.ParseVcc(fuzz::Tools().FileTools->GetRootPath(ImportFolder::Tracks), "fuzz.vcc", tracks);
}

const bool kRegistered = fuzz::Register("gpx", &Run);

}  // namespace
