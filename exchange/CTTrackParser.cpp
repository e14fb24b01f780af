#include "exchange/CTTrackParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "core/CTConstants.h"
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
    // Appended piece by piece: a literal prefixed to a temporary string is an overlapping copy to
    // GCC 12's -Wrestrict in Release builds.
    if (runs > 0) text += ", ";
    text += std::to_string(fileLines[i]);
    if (fileLines[last] != fileLines[i]) text += '-' + std::to_string(fileLines[last]);
    ++runs;
    i = last + 1;
  }
  return text;
}

// ---- Values of a GPX point ---------------------------------------------------------------------

constexpr std::string_view kBlanks = " \t\r\n";

// The value of the attribute name of an opening tag, quoted with " or '; none when the tag has no
// such attribute or its value has no closing quote.
std::optional<std::string_view> AttributeOf(std::string_view tag, std::string_view name) {
  // Behind the element's name, attribute after attribute: name, "=", quoted value.
  size_t at = tag.find_first_of(kBlanks);
  while (at != std::string_view::npos) {
    at = tag.find_first_not_of(kBlanks, at);
    const size_t equals = tag.find('=', at);
    if (at == std::string_view::npos || equals == std::string_view::npos) return std::nullopt;
    std::string_view attribute = tag.substr(at, equals - at);
    attribute = attribute.substr(0, attribute.find_last_not_of(kBlanks) + 1);
    const size_t open = tag.find_first_not_of(kBlanks, equals + 1);
    if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) {
      return std::nullopt;
    }
    const size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    if (attribute == name) return tag.substr(open + 1, close - open - 1);
    at = close + 1;
  }
  return std::nullopt;
}

// Minutes of arc of a GPX coordinate in decimal degrees (always with "."); none for a text that
// is no number (a letter behind the digits, "NaN", "INF", an empty text) or none of a circle.
std::optional<float> CoordinateArcMin(std::optional<std::string_view> degrees) {
  double value = 0.0;
  if (!degrees || !TryStrToFloat(std::string(*degrees), value, TFormatSettings{}) ||
      std::fabs(value) > FullCircleDeg<double>) {
    return std::nullopt;
  }
  return static_cast<float>(value * ArcMinutesPerDegree);
}

// The position of a trkpt tag; none when "lat" or "lon" is missing, no number, or outside the
// globe (latitude -90..90, longitude -180..180).
std::optional<TMinutes> GpxPosition(std::string_view tag) {
  const std::optional<float> lat = CoordinateArcMin(AttributeOf(tag, "lat"));
  const std::optional<float> lon = CoordinateArcMin(AttributeOf(tag, "lon"));
  if (!lat || !lon) return std::nullopt;
  TMinutes position;
  position.Lat = *lat;
  position.Lon = *lon;
  if (!TTypeTools::IsValidMinutes(position)) return std::nullopt;
  return position;
}

// The number of the count digits at text[at] on; none unless all count are digits there.
std::optional<int> FixedDigits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  const std::string_view digits = text.substr(at, count);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The seconds of hh, mm and ss at text[at] on ("hh:mm" without ss, as a zone writes them);
// none unless those are digits of a time of day.
std::optional<int64_t> TimeOfDayS(std::string_view text, size_t at, bool withSeconds) {
  constexpr int kHours = 24, kMinutes = 60;
  const std::optional<int> hours = FixedDigits(text, at, 2), minutes = FixedDigits(text, at + 3, 2);
  const std::optional<int> seconds = withSeconds ? FixedDigits(text, at + 6, 2) : 0;
  if (!hours || !minutes || !seconds || *hours >= kHours || *minutes >= kMinutes ||
      *seconds >= kMinutes) {
    return std::nullopt;
  }
  return (*hours * kMinutes + *minutes) * kMinutes + *seconds;
}

// Seconds of a GPX zone designator ("Z", "+hh:mm", "-hh:mm") to take off a local time for UTC;
// an empty zone is UTC; none for anything else.
std::optional<int64_t> ZoneS(std::string_view zone) {
  if (zone.empty() || zone == "Z") return 0;
  constexpr std::string_view kLayout = "+00:00";
  if (zone.size() != kLayout.size() || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') {
    return std::nullopt;
  }
  const std::optional<int64_t> offset = TimeOfDayS(zone, 1, false);
  if (!offset) return std::nullopt;
  return zone[0] == '-' ? -*offset : *offset;
}

// A time of a GPX point: its UTC day and time of day.
struct TGpxTime {
  TDate Day;
  TTime Time;
};

// The UTC day and time of a GPX time, "yyyy-mm-ddThh:mm:ss" with optional fractions of a second
// and zone; the fractions are not kept, as a track keeps whole seconds. Counted in whole seconds,
// so that the time of day is exact. None for a text that is no such time, or has anything behind
// it.
std::optional<TGpxTime> GpxTime(std::string_view text) {
  constexpr std::string_view kLayout = "0000-00-00T00:00:00";
  if (text.size() < kLayout.size()) return std::nullopt;
  for (size_t i = 0; i < kLayout.size(); ++i) {
    if (kLayout[i] != '0' && text[i] != kLayout[i]) return std::nullopt;
  }
  const std::optional<int> year = FixedDigits(text, 0, 4), month = FixedDigits(text, 5, 2),
                           day = FixedDigits(text, 8, 2);
  const std::optional<int64_t> timeOfDayS = TimeOfDayS(text, 11, true);
  size_t zone = kLayout.size();
  if (zone < text.size() && text[zone] == '.') {
    const size_t fraction = zone + 1;
    zone = std::min(text.find_first_not_of("0123456789", fraction), text.size());
    if (zone == fraction) return std::nullopt;
  }
  const std::optional<int64_t> zoneS = ZoneS(text.substr(zone));
  TDateTime date = 0.0;
  if (!year || !month || !day || !timeOfDayS || !zoneS ||
      !TryEncodeDate(*year, *month, *day, date)) {
    return std::nullopt;
  }
  const int64_t utcS = static_cast<int64_t>(date) * SecsPerDay + *timeOfDayS - *zoneS;
  // Days run on below the epoch (29 December 1899 is -1): the day is the next lower whole one.
  const int64_t utcDay = utcS >= 0 ? utcS / SecsPerDay : -((SecsPerDay - 1 - utcS) / SecsPerDay);
  return TGpxTime{static_cast<TDate>(utcDay),
                  static_cast<double>(utcS - utcDay * SecsPerDay) / SecsPerDay};
}

// The text of a one-line element "<time>...</time>"; empty for a line that is not one.
std::string_view ElementText(std::string_view line) {
  const size_t open = line.find('>');
  const size_t close = line.rfind("</");
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return {};
  return line.substr(open + 1, close - open - 1);
}

}  // namespace

void TTrackParser::TGpxPoints::Add(TReason reason, size_t fileLine) {
  Lines[reason].push_back(fileLine);
}

std::string TTrackParser::TGpxPoints::Note(const std::string& fileName) const {
  static constexpr std::string_view kWhy[] = {
      "without a time of their own", "with an unreadable lat or lon", "with an unreadable time",
      "without their closing tag"};
  static_assert(std::size(kWhy) == ReasonCount);
  size_t leftOut = 0;
  std::string reasons;
  for (size_t reason = 0; reason < std::size(Lines); ++reason) {
    const std::vector<size_t>& lines = Lines[reason];
    if (lines.empty()) continue;
    leftOut += lines.size();
    if (!reasons.empty()) reasons += "; ";
    reasons += std::to_string(lines.size()) + " " + std::string(kWhy[reason]) + " (" +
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

// ---- The GPX text one tag a line ----------------------------------------------------------------

namespace {

// One tag, or one text between tags, with the file line it starts on.
struct TGpxPiece {
  std::string Text;
  size_t Line;
};

// The end of the tag opening at text[at]: behind its ">", or at the "<" of the next tag where a
// broken one has none. Comments and character data end at their own closing marks.
size_t TagEnd(std::string_view text, size_t at) {
  constexpr std::pair<std::string_view, std::string_view> kMarked[] = {{"<!--", "-->"},
                                                                       {"<![CDATA[", "]]>"}};
  for (const auto& [open, close] : kMarked) {
    if (!text.substr(at).starts_with(open)) continue;
    const size_t end = text.find(close, at + open.size());
    return end == std::string_view::npos ? text.size() : end + close.size();
  }
  const size_t end = text.find_first_of("<>", at + 1);
  if (end == std::string_view::npos) return text.size();
  return text[end] == '>' ? end + 1 : end;
}

// The file lines that text[from, to) ends: LF, CR LF, or CR alone.
size_t LineBreaks(std::string_view text, size_t from, size_t to) {
  size_t breaks = 0;
  for (size_t i = from; i < to; ++i) {
    const bool crAlone = text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n');
    if (text[i] == '\n' || crAlone) ++breaks;
  }
  return breaks;
}

// The piece without blanks around it, its line breaks and tabs made blanks: a parsed line holds
// none.
std::string Blanked(std::string_view piece) {
  const size_t first = piece.find_first_not_of(kBlanks);
  std::string text(piece.substr(first, piece.find_last_not_of(kBlanks) + 1 - first));
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  return text;
}

// The name of the element a tag opens or self-closes ("<time>" gives "time"); empty for a closing
// tag, a comment, a declaration or a text.
std::string_view ElementName(std::string_view tag) {
  const bool named =
      tag.size() >= 2 && tag[0] == '<' && std::isalpha(static_cast<unsigned char>(tag[1]));
  return named ? tag.substr(1, tag.find_first_of(" />", 1) - 1) : std::string_view();
}

// The name of the element a tag opens; empty for a self-closed one and what ElementName leaves
// empty.
std::string_view OpenedElement(std::string_view tag) {
  return tag.ends_with("/>") ? std::string_view() : ElementName(tag);
}

// Whether the piece closes the element name ("</time>").
bool ClosesElement(std::string_view piece, std::string_view name) {
  return piece.starts_with("</") && piece.substr(2).starts_with(name) &&
         piece.find_first_of(" >", 2) == 2 + name.size();
}

// Whether the element opened by pieces[i] holds only text ("<time>...</time>"), which then stays
// on the line of its opening tag.
bool IsTextElement(const std::vector<TGpxPiece>& pieces, size_t i) {
  const std::string_view name = OpenedElement(pieces[i].Text);
  return !name.empty() && i + 2 < pieces.size() && pieces[i + 1].Text[0] != '<' &&
         ClosesElement(pieces[i + 2].Text, name);
}

// The tags and texts of a GPX text in order, comments left out; read(end) is told how far the
// walk has come.
std::vector<TGpxPiece> GpxPieces(std::string_view text, const std::function<void(size_t)>& read) {
  std::vector<TGpxPiece> pieces;
  size_t line = 1;
  for (size_t at = 0; at < text.size();) {
    const size_t end =
        text[at] == '<' ? TagEnd(text, at) : std::min(text.find('<', at), text.size());
    const std::string_view piece = text.substr(at, end - at);
    const size_t first = piece.find_first_not_of(kBlanks);
    if (first != std::string_view::npos && !piece.starts_with("<!--")) {
      pieces.push_back({Blanked(piece), line + LineBreaks(text, at, at + first)});
    }
    line += LineBreaks(text, at, end);
    read(end);
    at = end;
  }
  return pieces;
}

}  // namespace

// ---- The two readers ---------------------------------------------------------------------------

// A file's text (UTF-8 when valid, else Windows-1252).
static std::string ReadText(TFileTools& fileTools, const std::string& fullName) {
  std::vector<uint8_t> bytes;
  fileTools.LoadFileInBuffer(fullName, bytes);
  return DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool TTrackParser::ParseGpx(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  LeftOutNote.clear();
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  TFileTools& fileTools = *ToolFactory.FileTools;
  const std::string fullName = fileTools.GetFileName(filePath, fileName);
  if (!fileTools.GetExistsFile(fullName)) return false;
  const TLines lines = SerializeGpx(ReadText(fileTools, fullName), FileLines);
  const size_t step = StepInterval(lines.size(), kLineSteps);

  size_t index = 0;
  if (!ParseTag("<gpx", index, lines, step)) return false;
  TTrack track;
  ResetTrack(track);
  TGpxPoints points;
  if (ParseTag("<trk", index, lines, step) && ParseTag("<trkseg", index, lines, step)) {
    while (ParseTag("<trkpt", index, lines, step)) {
      ParseGpxPoint(index, lines, track, points);
    }
  }
  LeftOutNote = points.Note(fileName);
  track.IsUTC = true;
  FinishTrack(track, listTrack);
  return !listTrack.empty();
}

void TTrackParser::ParseGpxPoint(size_t& index, const TLines& lines, TTrack& track,
                                 TGpxPoints& points) {
  const size_t pointLine = index;
  const size_t fileLine = FileLine(pointLine);
  ++points.Count;
  const std::optional<size_t> end = GpxPointEnd(pointLine, lines);
  index = end.value_or(pointLine) + 1;
  if (!end) return points.Add(TGpxPoints::Unclosed, fileLine);
  const std::optional<TMinutes> position = GpxPosition(lines[pointLine]);
  if (!position) return points.Add(TGpxPoints::BadPosition, fileLine);
  // Only a time of the point's own: the next point's time lies up to a mile away.
  size_t time = pointLine;
  while (time <= *end && OpenedElement(lines[time]) != "time") ++time;
  if (time > *end) return points.Add(TGpxPoints::Untimed, fileLine);
  const std::optional<TGpxTime> utc = GpxTime(ElementText(lines[time]));
  if (!utc) return points.Add(TGpxPoints::BadTime, fileLine);
  // The first timed point gives the track's day; later days' times run on from it.
  if (!points.Day) points.Day = utc->Day;
  track.Date = *points.Day;
  TTypeTools::AddListTrackPoint(track.ListPoints, utc->Day - track.Date + utc->Time, *position);
}

std::optional<size_t> TTrackParser::GpxPointEnd(size_t pointLine, const TLines& lines) {
  if (lines[pointLine].ends_with("/>")) return pointLine;
  for (size_t at = pointLine + 1; at < lines.size(); ++at) {
    if (ClosesElement(lines[at], "trkpt")) return at;
    // A later point opened before this one closes: this one has no closing tag of its own.
    if (ElementName(lines[at]) == "trkpt") return std::nullopt;
  }
  return std::nullopt;
}

bool TTrackParser::ParseVcc(const std::string& filePath, const std::string& fileName,
                            TListTrack& listTrack) {
  TTypeTools::ClrListTrack(listTrack);
  if (!IsValidPathName(fileName)) throw EArgumentException("\"" + fileName + "\" is no file name");
  FileLines.clear();
  TFileTools& fileTools = *ToolFactory.FileTools;
  const std::string folder = filePath.empty() || filePath.back() == '/' ? filePath : filePath + "/";
  const std::string fullName = folder + fileName;
  if (!fileTools.GetExistsFile(fullName)) return false;
  const TLines lines = SplitLines(ReadText(fileTools, fullName));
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
    // Later days' times run on from the first point's day.
    point.Time += date - track.Date;
    TTypeTools::AddListTrackPoint(track.ListPoints, point);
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

TTrackParser::TLines TTrackParser::SerializeGpx(std::string_view text,
                                                std::vector<size_t>& fileLines) {
  TFormTools& formTools = *ToolFactory.FormTools;
  SetProgressBarMax(formTools, ProgressBar, kByteSteps);
  const size_t step = StepInterval(text.size(), kByteSteps);
  size_t progress = 0;
  const std::vector<TGpxPiece> pieces = GpxPieces(text, [&](size_t end) {
    for (; progress < end; progress += step) StepProgress(progress, step);
  });
  SetProgressBarMax(formTools, ProgressBar, kLineSteps);
  TLines lines;
  fileLines.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    fileLines.push_back(pieces[i].Line);
    if (!IsTextElement(pieces, i)) {
      lines.push_back(pieces[i].Text);
      continue;
    }
    lines.push_back(pieces[i].Text + pieces[i + 1].Text + pieces[i + 2].Text);
    i += 2;
  }
  return lines;
}

size_t TTrackParser::FileLine(size_t index) const {
  return index < FileLines.size() ? FileLines[index] : index + 1;
}

void TTrackParser::StepProgress(size_t index, size_t step) {
  if (step == 0 || ProgressBar == nullptr || index % step != 0) return;
  StepProgressBar(*ToolFactory.FormTools, ProgressBar);
}

size_t TTrackParser::StepInterval(size_t count, size_t steps) {
  return std::max<size_t>(count / steps, 1);
}
