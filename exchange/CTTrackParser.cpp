#include "exchange/CTTrackParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/CTTypeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Progress steps over the line searches and over the break-up of a one-line file.
constexpr size_t kLineSteps = 25;
constexpr size_t kByteSteps = 250;

// Whether line holds tag, letter case ignored (tag is upper case already).
bool ContainsUpper(std::string_view line, std::string_view upperTag) {
  if (upperTag.size() > line.size()) return false;
  for (size_t at = 0; at + upperTag.size() <= line.size(); ++at) {
    size_t k = 0;
    while (k < upperTag.size() &&
           std::toupper(static_cast<unsigned char>(line[at + k])) == upperTag[k]) {
      ++k;
    }
    if (k == upperTag.size()) return true;
  }
  return false;
}

bool StartsWithText(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Dates run on across the epoch (29 December 1899 is -1), so the day of a time before it is the
// next lower whole number and its time of day still counts up from midnight.
TDate DayOf(TDateTime dateTime) { return std::floor(dateTime); }

// File lines as a short text: "line 12", "lines 12, 20", "lines 300-946", at most three runs of
// consecutive lines and then how many more lines.
std::string LineRuns(const std::vector<size_t>& fileLines) {
  constexpr size_t kShownRuns = 3;
  std::string text = fileLines.size() == 1 ? "line " : "lines ";
  size_t runs = 0;
  for (size_t i = 0; i < fileLines.size();) {
    size_t last = i;
    // Points of one line each, or several on one line: a run goes on while the lines do.
    while (last + 1 < fileLines.size() && fileLines[last + 1] <= fileLines[last] + 1) ++last;
    if (runs == kShownRuns) {
      return text + " and " + std::to_string(fileLines.size() - i) + " more";
    }
    text += (runs == 0 ? "" : ", ") + std::to_string(fileLines[i]);
    if (fileLines[last] != fileLines[i]) text += "-" + std::to_string(fileLines[last]);
    ++runs;
    i = last + 1;
  }
  return text;
}

}  // namespace

void TTrackParser::TGpxPoints::Add(TReason reason, size_t fileLine) {
  Lines[reason].push_back(fileLine);
}

std::string TTrackParser::TGpxPoints::Note(const std::string& fileName) const {
  static constexpr std::string_view kWhy[] = {"without a time of their own",
                                              "without their closing tag", ""};
  size_t leftOut = 0;
  std::string reasons;
  for (size_t reason = 0; reason < std::size(Lines); ++reason) {
    const std::vector<size_t>& lines = Lines[reason];
    if (lines.empty()) continue;
    leftOut += lines.size();
    std::string why(kWhy[reason]);
    if (reason == OtherDay) {
      why = "of " + DateToStr(*OtherDays.begin()) +
            (OtherDays.size() > 1 ? " to " + DateToStr(*OtherDays.rbegin()) : "") +
            " (UTC): a track holds one day";
    }
    reasons += (reasons.empty() ? "" : "; ") + std::to_string(lines.size()) + " " + why + " (" +
               LineRuns(lines) + ")";
  }
  if (leftOut == 0) return {};
  return fileName + ": " + std::to_string(leftOut) + " of " + std::to_string(Count) +
         " points left out: " + reasons;
}

TTrackParser::TTrackParser(TProgressBar* progressBar, TToolFactory& toolFactory)
    : ProgressBar(progressBar), ToolFactory(toolFactory) {
  SetProgressBarMax(*ToolFactory.FormTools, ProgressBar, kLineSteps);
}

// ---- The two readers ---------------------------------------------------------------------------

// The lines of a file's text (UTF-8 when valid, else Windows-1252; CR, LF or CR LF).
static std::vector<std::string> ReadLines(TFileTools& fileTools, const std::string& fullName) {
  std::vector<uint8_t> bytes;
  fileTools.LoadFileInBuffer(fullName, bytes);
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return SplitLines(DecodeText(view));
}

bool TTrackParser::ParseGpx(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  LeftOutNote.clear();
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  FileName = fileName;
  TFileTools& fileTools = *ToolFactory.FileTools;
  const std::string fullName = fileTools.GetFileName(filePath, fileName);
  if (!fileTools.GetExistsFile(fullName)) return false;
  TLines lines = ReadLines(fileTools, fullName);
  if (lines.size() == 1) lines = InsertLFGpx(lines.front());
  const size_t step = StepInterval(lines.size(), kLineSteps);
  lines = SerializeGpx(lines, FileLines);

  size_t index = 0;
  if (!ParseTag("<gpx", index, lines, step)) return false;
  TTrack track;
  ResetTrack(track);
  TGpxPoints points;
  if (ParseTag("<trk", index, lines, step) && ParseTag("<trkseg", index, lines, step)) {
    while (ParseTag("<trkpt", index, lines, step)) {
      ParseGpxPoint(index, lines, step, track, points);
    }
  }
  if (points.Unreadable > 0) {
    throw EConvertError(points.FirstUnreadable + " (" + std::to_string(points.Unreadable) + " of " +
                        std::to_string(points.Count) +
                        " points cannot be read: nothing is imported)");
  }
  LeftOutNote = points.Note(fileName);
  track.IsUTC = true;
  FinishTrack(track, listTrack);
  return !listTrack.empty();
}

void TTrackParser::ParseGpxPoint(size_t& index, const TLines& lines, size_t step, TTrack& track,
                                 TGpxPoints& points) {
  const size_t pointLine = index;
  ++points.Count;
  const std::optional<size_t> end = GpxPointEnd(pointLine, lines, step);
  // A whole point on one line behind other tags: the next search starts behind it.
  index = end ? std::max(*end, pointLine + 1) : pointLine + 1;
  if (!end) return points.Add(TGpxPoints::Unclosed, FileLine(pointLine));
  TMinutes position;
  std::optional<TDateTime> dateTime;
  try {
    size_t at = pointLine;
    position = ParseTagHours("<trkpt", at, lines);
    // Only a time of the point's own: the next point's time lies up to a mile away.
    at = pointLine;
    if (ParseTag("<time>", at, lines, 0) && at <= *end) {
      dateTime = ParseTagDateTime("<time>", at, lines);
    }
  } catch (const EConvertError& e) {
    if (points.Unreadable++ == 0) points.FirstUnreadable = e.Message();
    return;
  }
  if (!dateTime) return points.Add(TGpxPoints::Untimed, FileLine(pointLine));
  // The first timed point gives the track's day.
  if (!points.Day) points.Day = DayOf(*dateTime);
  track.Date = *points.Day;
  if (DayOf(*dateTime) != track.Date) {
    points.OtherDays.insert(DayOf(*dateTime));
    return points.Add(TGpxPoints::OtherDay, FileLine(pointLine));
  }
  TTypeTools::AddListTrackPoint(track.ListPoints, *dateTime - DayOf(*dateTime), position);
}

std::optional<size_t> TTrackParser::GpxPointEnd(size_t pointLine, const TLines& lines,
                                                size_t step) {
  const std::string& line = lines[pointLine];
  const size_t open = line.find("<trkpt");
  const size_t tagEnd = line.find('>', open);
  if (tagEnd != std::string::npos && tagEnd > 0 && line[tagEnd - 1] == '/') return pointLine;
  size_t close = pointLine;
  if (!ParseTag("</trkpt", close, lines, step)) return std::nullopt;
  // A later point opened before this one closes: this one has no closing tag of its own.
  size_t next = pointLine + 1;
  if (next <= close && ParseTag("<trkpt", next, lines, 0) && next <= close) return std::nullopt;
  return close;
}

bool TTrackParser::ParseVcc(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  FileName = fileName;
  FileLines.clear();
  TFileTools& fileTools = *ToolFactory.FileTools;
  const std::string folder = filePath.empty() || filePath.back() == '/' ? filePath : filePath + "/";
  const std::string fullName = folder + fileName;
  if (!fileTools.GetExistsFile(fullName)) return false;
  const TLines lines = ReadLines(fileTools, fullName);
  const size_t step = StepInterval(lines.size(), kLineSteps);

  size_t index = 0;
  if (!ParseTag("<Velocitek", index, lines, step)) return false;
  if (!ParseTag("<Trackpoints>", index, lines, step)) return false;
  ++index;
  TTrack track;
  ResetTrack(track);
  bool firstPoint = true;
  TDate date = 0.0;
  TTrackPoint point;
  bool isUTC = true;
  while (ParseTagTrackPoint("<Trackpoint", index, step, lines, date, point, isUTC)) {
    track.IsUTC = isUTC;
    if (firstPoint) track.Date = date;
    firstPoint = false;
    if (date == track.Date) TTypeTools::AddListTrackPoint(track.ListPoints, point);
    ++index;
  }
  FinishTrack(track, listTrack);
  return !listTrack.empty();
}

// ---- Steps -------------------------------------------------------------------------------------

void TTrackParser::ResetTrack(TTrack& track) const {
  track.Select = true;
  track.Date = 0.0;
  track.Source.clear();
  track.Helm.clear();
  track.Polar.clear();
  track.TimeBeg = 0.0;
  track.TimeEnd = 0.0;
  track.IndexColor = -1;
  track.BoatNo = 0;
  TTypeTools::ClrListTrackPoint(track);
}

void TTrackParser::FinishTrack(TTrack& track, TListTrack& listTrack) const {
  if (track.ListPoints.empty()) return;
  track.TimeBeg = track.ListPoints.front().Time;
  track.TimeEnd = track.ListPoints.back().Time;
  track.TimeBegSec = StringTools.ParseTimeAsSec(track.TimeBeg);
  track.TimeEndSec = StringTools.ParseTimeAsSec(track.TimeEnd);
  TTypeTools::AddListTrack(listTrack, track);
}

bool TTrackParser::ParseTag(const std::string& tag, size_t& index, const TLines& lines,
                            size_t step) {
  const size_t entry = index;
  while (index < lines.size()) {
    const bool found = lines[index].find(tag) != std::string::npos;
    if (!found) ++index;
    StepProgress(index, step);
    if (found) return true;
  }
  index = entry;
  return false;
}

std::string TTrackParser::ParseTagString(const std::string& tag, size_t& index,
                                         const TLines& lines) {
  if (!ParseTag(tag, index, lines, 0)) return "";
  std::string part = lines[index].substr(lines[index].find(tag));
  // An opening tag ends at its first ">", an element behind its closing tag; what follows on
  // the line (more elements, the point's closing tag) is no part of it.
  const size_t end = tag.back() == '>' ? part.find('>', part.find("</")) : part.find('>');
  if (end != std::string::npos) part.erase(end + 1);
  return StringTools.ParseXML(tag, part);
}

TMinutes TTrackParser::ParseTagHours(const std::string& tag, size_t& index, const TLines& lines) {
  const std::string attributes = ParseTagString(tag, index, lines);
  try {
    return StringTools.ParseXMLMinutes(attributes);
  } catch (const EConvertError& e) {
    throw EConvertError(FileName + ": line " + std::to_string(FileLine(index)) +
                        ": no readable lat and lon: " + e.Message());
  }
}

TDateTime TTrackParser::ParseTagDateTime(const std::string& tag, size_t& index,
                                         const TLines& lines) {
  const size_t entry = index;
  std::string text = ParseTagString(tag, index, lines);
  if (text.empty()) {
    throw EConvertError(FileName + ": line " + std::to_string(FileLine(entry)) + ": no " + tag +
                        " at or behind the point");
  }
  TDateTime dateTime = 0.0;
  bool isUTC = true;
  // Any zone offset is taken off, so the time is UTC.
  if (StringTools.ParseAnyDateTime(text, dateTime, isUTC)) {
    throw EConvertError(FileName + ": line " + std::to_string(FileLine(index)) + ": \"" + text +
                        "\" is no date and time");
  }
  return dateTime;
}

bool TTrackParser::ParseTagTrackPoint(const std::string& tag, size_t& index, size_t step,
                                      const TLines& lines, TDate& date, TTrackPoint& point,
                                      bool& isUTC) {
  const std::string upperTag = UpperCase(tag);
  while (index < lines.size() && !ContainsUpper(lines[index], upperTag)) {
    ++index;
    StepProgress(index, step);
  }
  if (index >= lines.size()) return false;
  StepProgress(index, step);
  const std::string& line = lines[index];
  TDateTime dateTime = 0.0;
  if (StringTools.ParseAnyDateTime(StringTools.ParseXMLTag("dateTime", line), dateTime, isUTC)) {
    return false;
  }
  point = TTrackPoint{};
  if (StringTools.ParseAnyPosition(StringTools.ParseXMLTag("latitude", line), point.Minutes.Lat)) {
    return false;
  }
  if (StringTools.ParseAnyPosition(StringTools.ParseXMLTag("longitude", line), point.Minutes.Lon)) {
    return false;
  }
  point.HDG = StringTools.ParseAnySingle(StringTools.ParseXMLTag("heading", line));
  point.SOW = StringTools.ParseAnySingle(StringTools.ParseXMLTag("speed", line));
  date = DayOf(dateTime);
  point.Time = dateTime - date;
  return true;
}

TTrackParser::TLines TTrackParser::SerializeGpx(const TLines& lines,
                                                std::vector<size_t>& fileLines) {
  static constexpr std::string_view kOpen = "<trkpt";
  static constexpr std::string_view kClose = "</trkpt>";
  TLines result;
  result.reserve(lines.size());
  fileLines.clear();
  fileLines.reserve(lines.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string text = TrimLeft(line);
    const bool wholePoint = StartsWithText(text, kOpen) && text.ends_with(kClose);
    if (!wholePoint || text.find("><") == std::string::npos) {
      result.push_back(line);
      fileLines.push_back(n + 1);
      continue;
    }
    size_t from = 0;
    for (size_t at = text.find("><"); at != std::string::npos; at = text.find("><", from)) {
      result.push_back(text.substr(from, at + 1 - from));
      fileLines.push_back(n + 1);
      from = at + 1;
    }
    result.emplace_back(kClose);
    fileLines.push_back(n + 1);
  }
  return result;
}

size_t TTrackParser::FileLine(size_t index) const {
  return index < FileLines.size() ? FileLines[index] : index + 1;
}

TTrackParser::TLines TTrackParser::InsertLFGpx(const std::string& text) {
  TFormTools& formTools = *ToolFactory.FormTools;
  SetProgressBarMax(formTools, ProgressBar, kByteSteps);
  const size_t step = StepInterval(text.size(), kByteSteps);
  TLines lines;
  size_t lineStart = 0;
  for (size_t position = 0; position + 2 < text.size(); ++position) {
    if (text[position] == '<' && text[position + 1] == '/') {
      const size_t close = text.find('>', position);
      position = close == std::string::npos ? text.size() - 1 : close;
      if (position + 1 < text.size()) {
        lines.push_back(text.substr(lineStart, position + 1 - lineStart));
        lineStart = position + 1;
      }
    }
    StepProgress(position, step);
  }
  if (lineStart < text.size()) lines.push_back(text.substr(lineStart));
  SetProgressBarMax(formTools, ProgressBar, kLineSteps);
  return lines;
}

void TTrackParser::StepProgress(size_t index, size_t step) {
  if (step == 0 || ProgressBar == nullptr || index % step != 0) return;
  StepProgressBar(*ToolFactory.FormTools, ProgressBar);
}

size_t TTrackParser::StepInterval(size_t count, size_t steps) {
  return std::max<size_t>(count / steps, 1);
}
