#include "exchange/CTTrackFileReader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "core/CTTypeTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Bytes handed to the XML parser at a time: the file is never held whole.
constexpr size_t kChunkBytes = 256 * 1024;
// Longest time text read: a longer one is no time ("yyyy-mm-ddThh:mm:ss.fffffffff+hh:mm").
constexpr size_t kTimeTextBytes = 64;

constexpr std::string_view kBlanks = " \t\r\n";

// ---- Values of a GPX point ---------------------------------------------------------------------

// Minutes of arc of a GPX coordinate in decimal degrees (always with "."); none for a text that
// is no number (a letter behind the digits, "NaN", "INF", an empty text) or none of a circle.
std::optional<float> CoordinateArcMin(const char* degrees) {
  double value = 0.0;
  if (degrees == nullptr || !TryStrToFloat(degrees, value, TFormatSettings{}) ||
      std::fabs(value) > FullCircleDeg<double>) {
    return std::nullopt;
  }
  return static_cast<float>(value * ArcMinutesPerDegree);
}

// The value of attribute name of an element's attributes (name, value, ..., null); nullptr when
// it has none. With ignoreCase the name's letter case does not count.
const char* AttributeOf(const char** attributes, std::string_view name, bool ignoreCase = false) {
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    if (ignoreCase ? SameText(attributes[i], name) : attributes[i] == name) {
      return attributes[i + 1];
    }
  }
  return nullptr;
}

// The position of a trkpt element; none when "lat" or "lon" is missing, no number, or outside
// the globe (latitude -90..90, longitude -180..180).
std::optional<TMinutes> GpxPosition(const char** attributes) {
  const std::optional<float> lat = CoordinateArcMin(AttributeOf(attributes, "lat"));
  const std::optional<float> lon = CoordinateArcMin(AttributeOf(attributes, "lon"));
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

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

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

// ---- The walks over a file's elements -----------------------------------------------------------

// A fresh track as both formats give it.
TTrack EmptyTrack() {
  TTrack track;
  track.Select = true;
  track.IndexColor = -1;
  track.BoatNo = 0;
  return track;
}

// What a walk over the file's elements found.
struct TWalk {
  XML_Parser Parser = nullptr;
  TTrack Track = EmptyTrack();
  // The day of the first point read; later points' times run on from it.
  std::optional<TDate> Day;

  size_t Line() const { return XML_GetCurrentLineNumber(Parser); }
  // Appends the point of the day (time, position, speed and heading; nothing else measured).
  void AddPoint(TDate day, TTrackPoint point) {
    if (!Day) Day = day;
    Track.Date = *Day;
    point.Time += day - *Day;
    TTypeTools::AddListTrackPoint(Track.ListPoints, point);
  }
};

// The GPX walk: the points of the trkpt elements behind the first trkseg of a gpx element.
struct TGpxWalk : TWalk {
  enum TReason { Untimed, BadPosition, BadTime, Unclosed, ReasonCount };
  enum class TTimeState { None, Reading, Read };

  bool InGpx = false, InSegment = false, InPoint = false;
  // trk elements open: a trkseg counts only inside one.
  size_t TrackDepth = 0;
  size_t PointLine = 0;
  std::optional<TMinutes> Position;
  TTimeState TimeState = TTimeState::None;
  // Elements opened inside the time element: a time holding any is none.
  size_t TimeDepth = 0;
  bool TimeBroken = false;
  std::string TimeText;
  size_t Count = 0;
  std::vector<size_t> LeftOut[ReasonCount];

  void Start(std::string_view name, const char** attributes) {
    if (name == "gpx") InGpx = true;
    if (!InGpx) return;
    if (name == "trk") ++TrackDepth;
    if (name == "trkseg" && TrackDepth > 0) InSegment = true;
    if (name == "trkpt" && InSegment) return StartPoint(attributes);
    if (TimeState == TTimeState::Reading) {
      ++TimeDepth;
      TimeBroken = true;
    } else if (name == "time" && InPoint && TimeState == TTimeState::None) {
      TimeState = TTimeState::Reading;
      TimeDepth = 0;
      TimeBroken = false;
      TimeText.clear();
    }
  }
  void End(std::string_view name) {
    if (TimeState == TTimeState::Reading) {
      if (TimeDepth > 0) {
        --TimeDepth;
        return;
      }
      // "<time/>" holds no time: a later time element of the point may.
      const bool selfClosed = XML_GetCurrentByteCount(Parser) == 0;
      TimeState = selfClosed ? TTimeState::None : TTimeState::Read;
      return;
    }
    if (name == "trkpt" && InPoint) EndPoint();
    if (name == "trk" && TrackDepth > 0) --TrackDepth;
  }
  void Text(std::string_view text) {
    if (TimeState != TTimeState::Reading || TimeDepth > 0) return;
    if (TimeText.size() + text.size() > kTimeTextBytes) {
      TimeBroken = true;
      return;
    }
    TimeText += text;
  }
  void StartPoint(const char** attributes) {
    // A point opened before the last one closed: that one has no closing tag of its own.
    if (InPoint) LeftOut[Unclosed].push_back(PointLine);
    ++Count;
    InPoint = true;
    PointLine = Line();
    Position = GpxPosition(attributes);
    TimeState = TTimeState::None;
  }
  void EndPoint() {
    InPoint = false;
    if (!Position) return LeftOut[BadPosition].push_back(PointLine);
    // Only a time of the point's own: the next point's time lies up to a mile away.
    if (TimeState != TTimeState::Read) return LeftOut[Untimed].push_back(PointLine);
    const std::optional<TGpxTime> utc = TimeBroken ? std::nullopt : GpxTime(Trimmed(TimeText));
    if (!utc) return LeftOut[BadTime].push_back(PointLine);
    TTrackPoint point;
    point.Time = utc->Time;
    point.Minutes = *Position;
    point.SOW = point.HDG = NoValue;
    AddPoint(utc->Day, point);
  }
  // At the end of the file, or where it stops being XML: a point still open has no closing tag;
  // a point tag the file was cut inside counts as one. Whether a point lacks its closing tag.
  bool Finish(bool cutInsidePoint, size_t line) {
    if (InPoint) LeftOut[Unclosed].push_back(PointLine);
    InPoint = false;
    if (cutInsidePoint && InSegment) {
      ++Count;
      LeftOut[Unclosed].push_back(line);
    }
    Track.IsUTC = true;
    return !LeftOut[Unclosed].empty();
  }
  std::string Note(const std::string& fileName) const {
    static constexpr std::string_view kWhy[] = {
        "without a time of their own", "with an unreadable lat or lon", "with an unreadable time",
        "without their closing tag"};
    static_assert(std::size(kWhy) == ReasonCount);
    size_t leftOut = 0;
    std::string reasons;
    for (size_t reason = 0; reason < ReasonCount; ++reason) {
      const std::vector<size_t>& lines = LeftOut[reason];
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
};

// The VCC walk: the trackpoint elements behind the Trackpoints element of a Velocitek root, up to
// the first unreadable one.
struct TVccWalk : TWalk {
  bool InRoot = false, InPoints = false;
  TStringTools StringTools;

  void Start(std::string_view name, const char** attributes) {
    if (!InRoot) {
      InRoot = name.starts_with("Velocitek");
    } else if (!InPoints) {
      InPoints = name == "Trackpoints";
    } else if (SameText(name, "Trackpoint") && !ReadPoint(attributes)) {
      XML_StopParser(Parser, XML_FALSE);
    }
  }
  void End(std::string_view) {}
  void Text(std::string_view) {}
  // The attribute's value, empty when the element has none.
  static std::string Value(const char** attributes, std::string_view name) {
    const char* value = AttributeOf(attributes, name, true);
    return value == nullptr ? std::string() : std::string(value);
  }
  // False for a trackpoint whose date-time, latitude or longitude cannot be read.
  bool ReadPoint(const char** attributes) {
    TDateTime dateTime = 0.0;
    bool isUTC = true;
    TTrackPoint point;
    if (StringTools.ParseAnyDateTime(Value(attributes, "dateTime"), dateTime, isUTC) ||
        StringTools.ParseAnyPosition(Value(attributes, "latitude"), point.Minutes.Lat) ||
        StringTools.ParseAnyPosition(Value(attributes, "longitude"), point.Minutes.Lon)) {
      return false;
    }
    point.HDG = StringTools.ParseAnySingle(Value(attributes, "heading"));
    point.SOW = StringTools.ParseAnySingle(Value(attributes, "speed"));
    // Dates run on across the epoch (29 December 1899 is -1), so the day of a time before it is
    // the next lower whole number and its time of day still counts up from midnight.
    const TDate day = std::floor(dateTime);
    point.Time = dateTime - day;
    Track.IsUTC = isUTC;
    AddPoint(day, point);
    return true;
  }
  bool Finish(bool, size_t) { return false; }
  std::string Note(const std::string&) const { return {}; }
};

// ---- The XML parser -----------------------------------------------------------------------------

constexpr const char* kWindows1252 = "windows-1252";

// Windows-1252 for the parser: each byte the code point the program's own decoding gives it.
int Windows1252Encoding(void*, const XML_Char*, XML_Encoding* info) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(byte)));
    size_t at = 0;
    const std::optional<char32_t> code = NextCodePoint(utf8, at);
    info->map[byte] = code ? static_cast<int>(*code) : -1;
  }
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

struct TParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using TParser = std::unique_ptr<XML_ParserStruct, TParserFree>;

// How a walk ended: how far the file was read as XML, and why it stopped there.
struct TWalkEnd {
  XML_Error Error = XML_ERROR_NONE;
  // Bytes read as XML; the whole file when it is XML throughout.
  uint64_t ReadBytes = 0;
  size_t Line = 0;
  // The stop is the end tag of an element around a point left without its closing tag, which the
  // note names already.
  bool ByOpenPoint = false;
};

// Errors of a file cut short: nothing stands behind them to be read.
bool IsCut(XML_Error error) {
  return error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_UNCLOSED_TOKEN ||
         error == XML_ERROR_PARTIAL_CHAR || error == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

// Whether the file was cut inside a trkpt tag: its bytes at the parser's place begin one.
bool CutInsidePointTag(XML_Parser parser) {
  int offset = 0, size = 0;
  const char* context = XML_GetInputContext(parser, &offset, &size);
  if (context == nullptr || offset < 0 || offset > size) return false;
  const std::string_view rest(context + offset, static_cast<size_t>(size - offset));
  constexpr std::string_view kTag = "<trkpt";
  return rest.starts_with(kTag) &&
         (rest.size() == kTag.size() || kBlanks.find(rest[kTag.size()]) != std::string_view::npos ||
          rest[kTag.size()] == '/' || rest[kTag.size()] == '>');
}

template <class TWalkOf>
void XMLCALL OnStart(void* walk, const XML_Char* name, const XML_Char** attributes) {
  static_cast<TWalkOf*>(walk)->Start(name, attributes);
}
template <class TWalkOf>
void XMLCALL OnEnd(void* walk, const XML_Char* name) {
  static_cast<TWalkOf*>(walk)->End(name);
}
template <class TWalkOf>
void XMLCALL OnText(void* walk, const XML_Char* text, int length) {
  static_cast<TWalkOf*>(walk)->Text(std::string_view(text, static_cast<size_t>(length)));
}

// Walks the file from its start with the parser (the file's own encoding, or encoding), chunk by
// chunk; total is the file's size for progress.
template <class TWalkOf>
TWalkEnd Walk(TWalkOf& walk, std::istream& in, const char* encoding, uint64_t total,
              const TTrackReadProgress& progress) {
  const TParser parser(XML_ParserCreate(encoding));
  if (!parser) throw std::bad_alloc();
  if (encoding != nullptr)
    XML_SetUnknownEncodingHandler(parser.get(), Windows1252Encoding, nullptr);
  walk.Parser = parser.get();
  XML_SetUserData(parser.get(), &walk);
  XML_SetElementHandler(parser.get(), OnStart<TWalkOf>, OnEnd<TWalkOf>);
  XML_SetCharacterDataHandler(parser.get(), OnText<TWalkOf>);
  in.clear();
  in.seekg(0);
  TWalkEnd end;
  uint64_t read = 0;
  for (bool last = false; !last;) {
    void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(kChunkBytes));
    if (buffer == nullptr) throw std::bad_alloc();
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(kChunkBytes));
    const auto bytes = static_cast<size_t>(in.gcount());
    last = bytes < kChunkBytes;
    read += bytes;
    const XML_Status status = XML_ParseBuffer(parser.get(), static_cast<int>(bytes), last);
    if (progress) progress(read, total);
    if (status == XML_STATUS_ERROR) {
      end.Error = XML_GetErrorCode(parser.get());
      end.ReadBytes = static_cast<uint64_t>(XML_GetCurrentByteIndex(parser.get()));
      end.Line = XML_GetCurrentLineNumber(parser.get());
      const bool pointUnclosed =
          walk.Finish(IsCut(end.Error) && CutInsidePointTag(parser.get()), end.Line);
      end.ByOpenPoint = pointUnclosed && end.Error == XML_ERROR_TAG_MISMATCH;
      walk.Parser = nullptr;
      return end;
    }
  }
  end.ReadBytes = read;
  walk.Finish(false, 0);
  walk.Parser = nullptr;
  return end;
}

// The walk over the file in its own encoding; when that stops at a byte that is no character of
// it, the walk over it as Windows-1252, if that reads further.
template <class TWalkOf>
std::pair<std::unique_ptr<TWalkOf>, TWalkEnd> WalkEncoded(std::istream& in,
                                                          const TTrackReadProgress& progress) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const uint64_t total = size > 0 ? static_cast<uint64_t>(size) : 0;
  auto walk = std::make_unique<TWalkOf>();
  const TWalkEnd end = Walk(*walk, in, nullptr, total, progress);
  if (end.Error != XML_ERROR_INVALID_TOKEN && end.Error != XML_ERROR_PARTIAL_CHAR) {
    return {std::move(walk), end};
  }
  auto windows = std::make_unique<TWalkOf>();
  const TWalkEnd windowsEnd = Walk(*windows, in, kWindows1252, total, progress);
  if (windowsEnd.Error == XML_ERROR_NONE || windowsEnd.ReadBytes > end.ReadBytes) {
    return {std::move(windows), windowsEnd};
  }
  return {std::move(walk), end};
}

// The note's words on where a file that is not XML throughout was read up to; empty for a file
// that is XML, or is only cut short.
std::string StopNote(const TWalkEnd& end) {
  if (end.Error == XML_ERROR_NONE || end.Error == XML_ERROR_ABORTED || IsCut(end.Error) ||
      end.ByOpenPoint) {
    return {};
  }
  return "the rest is no XML: " + std::string(XML_ErrorString(end.Error)) + " (line " +
         std::to_string(end.Line) + ")";
}

template <class TWalkOf>
TTrackFileRead ReadWith(std::istream& in, const std::string& fileName,
                        const TTrackReadProgress& progress) {
  auto [walk, end] = WalkEncoded<TWalkOf>(in, progress);
  TTrackFileRead read;
  read.LeftOutNote = walk->Note(fileName);
  const std::string stop = StopNote(end);
  if (!stop.empty()) {
    read.LeftOutNote += read.LeftOutNote.empty() ? fileName + ": " + stop : "; " + stop;
  }
  TTrack& track = walk->Track;
  if (track.ListPoints.empty()) return read;
  track.TimeBeg = track.ListPoints.front().Time;
  track.TimeEnd = track.ListPoints.back().Time;
  track.TimeBegSec = TDateTools::GetTimeAsSeconds(track.TimeBeg);
  track.TimeEndSec = TDateTools::GetTimeAsSeconds(track.TimeEnd);
  read.Tracks.push_back(std::move(track));
  return read;
}

}  // namespace

TTrackFileRead ReadTrackFile(TTrackFileFormat format, std::istream& in, const std::string& fileName,
                             const TTrackReadProgress& progress) {
  return format == TTrackFileFormat::Gpx ? ReadWith<TGpxWalk>(in, fileName, progress)
                                         : ReadWith<TVccWalk>(in, fileName, progress);
}
