#include "exchange/CTTrackFileReader.h"

// The system's parser is built with document type declarations, whose entities its header shows
// the bounds of only to a program that says it uses them.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTFileLines.h"
#include "core/CTStringTools.h"
#include "core/CTTypeTools.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Memory.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Bytes read and handed to the XML parser at a time: the file is never held whole. Few, as a page
// of memory first written costs more than parsing a page of the file: the parser's buffer stays
// within a few pages, and the room for the points is made after these few bytes, before their
// list has grown through pages of its own.
constexpr size_t kReadBytes = 32 * 1024;
// What the parser holds is measured against its bounds each time this much more is read, whatever
// the bytes of a read: a file past them is read up to the same place.
constexpr size_t kHeldCheckBytes = 256 * 1024;
static_assert(kHeldCheckBytes % kReadBytes == 0);
// Longest time text read, its blanks around it not counted: a longer one is no time
// ("yyyy-mm-ddThh:mm:ss.fffffffff+hh:mm").
constexpr size_t kTimeTextBytes = 64;

// The bounds of what the parser is given to hold at once, far above what a track file needs: a
// file past them is read up to there. The parser holds every open element, and reads a tag (its
// name and attributes), a comment or a declaration only once it has all of its bytes, again from
// their start with every read; the document type declaration's entities stay until the end.
constexpr size_t kNestedElements = 256;
constexpr uint64_t kMarkupBytes = 1024 * 1024;
constexpr uint64_t kDoctypeBytes = 64 * 1024;
// Entities a file declares may expand to no more than twice the bytes read around them, once
// they come to kExpansionFrom bytes: a track file needs none.
constexpr float kExpansionFactor = 2.0f;
constexpr unsigned long long kExpansionFrom = 1024 * 1024;

// The blanks of XML: space, tab, CR and LF.
bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// ---- Values of a GPX point ---------------------------------------------------------------------

// The digits of numbers in XML: 0 to 9 alone, whatever the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The common form of a coordinate, "-12.345678", read straight from the text; none for any
// other form. Up to 15 digits, both the digits as a whole number and the power of ten behind
// them are exact doubles, and their quotient is rounded to the nearest double, as the C
// library's reading rounds the text; more digits are read by from_chars, which rounds so too.
std::optional<double> PlainDecimal(const char* text) {
  constexpr size_t kExactDigits = 15;
  static constexpr double kPowersOfTen[kExactDigits + 1] = {
      1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = *text == '-';
  const char* at = text + (negative ? 1 : 0);
  // Wraps past 19 digits, when it is not used.
  uint64_t digits = 0;
  size_t count = 0, fractionDigits = 0;
  const auto readDigits = [&] {
    const char* from = at;
    for (; IsDigit(*at); ++at) digits = digits * 10 + static_cast<uint64_t>(*at - '0');
    count += static_cast<size_t>(at - from);
    return static_cast<size_t>(at - from);
  };
  if (readDigits() == 0) return std::nullopt;
  if (*at == '.') {
    ++at;
    fractionDigits = readDigits();
    if (fractionDigits == 0) return std::nullopt;
  }
  if (*at != '\0') return std::nullopt;
  if (count <= kExactDigits) {
    const double value = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
    return negative ? -value : value;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text, at, value);
  if (error != std::errc() || end != at) return std::nullopt;
  return value;
}

// Minutes of arc of a GPX coordinate in decimal degrees (always with "."); none for a text that
// is no number (a letter behind the digits, "NaN", "INF", an empty text) or none of a circle.
std::optional<float> CoordinateArcMin(const char* degrees) {
  if (degrees == nullptr) return std::nullopt;
  // Made once: a point has two coordinates, and the settings carry the month and day names.
  static const TFormatSettings kPointSettings;
  std::optional<double> value = PlainDecimal(degrees);
  if (!value) {
    double read = 0.0;
    if (TryStrToFloat(degrees, read, kPointSettings)) value = read;
  }
  if (!value || std::fabs(*value) > FullCircleDeg<double>) return std::nullopt;
  return static_cast<float>(*value * ArcMinutesPerDegree);
}

// The value of attribute name of an element's attributes (name, value, ..., null); nullptr when
// it has none. With ignoreCase the name's letter case does not count.
const char* AttributeOf(const char** attributes, const char* name, bool ignoreCase = false) {
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    if (ignoreCase ? SameText(attributes[i], name) : std::strcmp(attributes[i], name) == 0) {
      return attributes[i + 1];
    }
  }
  return nullptr;
}

// The position of a point element from its attributes latName and lonName; none when one is
// missing, no number, or outside the globe (latitude -90..90, longitude -180..180).
std::optional<TMinutes> PointPosition(const char** attributes, const char* latName,
                                      const char* lonName, bool ignoreCase = false) {
  const std::optional<float> lat = CoordinateArcMin(AttributeOf(attributes, latName, ignoreCase));
  const std::optional<float> lon = CoordinateArcMin(AttributeOf(attributes, lonName, ignoreCase));
  if (!lat || !lon) return std::nullopt;
  TMinutes position;
  position.Lat = *lat;
  position.Lon = *lon;
  if (!TTypeTools::IsValidMinutes(position)) return std::nullopt;
  return position;
}

// Whether text holds layout from at on: a digit where layout has '0', elsewhere its character.
bool FitsLayout(std::string_view text, size_t at, std::string_view layout) {
  if (at + layout.size() > text.size()) return false;
  for (size_t i = 0; i < layout.size(); ++i) {
    const char c = text[at + i];
    if (layout[i] == '0' ? !IsDigit(c) : c != layout[i]) return false;
  }
  return true;
}

// The number of the count digits at text[at] on, where FitsLayout found digits.
int DigitsAt(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (const char c : text.substr(at, count)) value = value * 10 + (c - '0');
  return value;
}

// The seconds of hh, mm and ss at text[at] on ("hh:mm" without ss, as a zone writes them), where
// FitsLayout found their digits; none unless they are a time of day.
std::optional<int64_t> TimeOfDayS(std::string_view text, size_t at, bool withSeconds) {
  constexpr int kHours = 24, kMinutes = 60;
  const int hours = DigitsAt(text, at, 2), minutes = DigitsAt(text, at + 3, 2);
  const int seconds = withSeconds ? DigitsAt(text, at + 6, 2) : 0;
  if (hours >= kHours || minutes >= kMinutes || seconds >= kMinutes) return std::nullopt;
  return (hours * kMinutes + minutes) * kMinutes + seconds;
}

// Seconds of a GPX zone designator ("Z", "+hh:mm", "-hh:mm") to take off a local time for UTC;
// an empty zone is UTC; none for anything else.
std::optional<int64_t> ZoneS(std::string_view zone) {
  if (zone.empty() || zone == "Z") return 0;
  constexpr std::string_view kLayout = "00:00";
  if (zone.size() != kLayout.size() + 1 || (zone[0] != '+' && zone[0] != '-') ||
      !FitsLayout(zone, 1, kLayout)) {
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

// The days of the dates GPX times begin with, "yyyy-mm-dd": the last one is kept, as nearly every
// point of a file has the date of the point before it.
class TGpxDates {
 public:
  static constexpr std::string_view kLayout = "0000-00-00";
  // The day of the date text begins with; none for a text that begins with no date of the
  // calendar.
  std::optional<TDateTime> DayOf(std::string_view text) {
    if (Day && text.starts_with(std::string_view(Date.data(), Date.size()))) return Day;
    TDateTime day = 0.0;
    if (!FitsLayout(text, 0, kLayout) ||
        !TryEncodeDate(DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2), day)) {
      return std::nullopt;
    }
    std::copy_n(text.begin(), Date.size(), Date.begin());
    Day = day;
    return day;
  }

 private:
  std::array<char, kLayout.size()> Date{};
  std::optional<TDateTime> Day;
};

// The UTC day and time of a GPX time, "yyyy-mm-ddThh:mm:ss" with optional fractions of a second
// and zone; the fractions are not kept, as a track keeps whole seconds. Counted in whole seconds,
// so that the time of day is exact. None for a text that is no such time, or has anything behind
// it.
std::optional<TGpxTime> GpxTime(std::string_view text, TGpxDates& dates) {
  constexpr std::string_view kTimeLayout = "T00:00:00";
  const std::optional<TDateTime> date = dates.DayOf(text);
  constexpr size_t kTimeAt = TGpxDates::kLayout.size();
  if (!date || !FitsLayout(text, kTimeAt, kTimeLayout)) return std::nullopt;
  const std::optional<int64_t> timeOfDayS = TimeOfDayS(text, kTimeAt + 1, true);
  size_t zone = kTimeAt + kTimeLayout.size();
  if (zone < text.size() && text[zone] == '.') {
    const size_t fraction = ++zone;
    while (zone < text.size() && IsDigit(text[zone])) ++zone;
    if (zone == fraction) return std::nullopt;
  }
  const std::optional<int64_t> zoneS = ZoneS(text.substr(zone));
  if (!timeOfDayS || !zoneS) return std::nullopt;
  const int64_t utcS = static_cast<int64_t>(*date) * SecsPerDay + *timeOfDayS - *zoneS;
  // Days run on below the epoch (29 December 1899 is -1): the day is the next lower whole one.
  const int64_t utcDay = utcS >= 0 ? utcS / SecsPerDay : -((SecsPerDay - 1 - utcS) / SecsPerDay);
  return TGpxTime{static_cast<TDate>(utcDay),
                  static_cast<double>(utcS - utcDay * SecsPerDay) / SecsPerDay};
}

}  // namespace

// A point is kept only at a date-time the program can show (TDateTools::GetDateTimeValid): a
// track of a day outside those years would be stored and never shown, and before them lies the
// time of a clock never set (the zero of a calendar: 30.12.1899, 1.1.1970). Why the others are
// left out, after the count of points.
const std::string& OutsideShownYears() {
  static const std::string kOutside = "dated " + TDateTools::OutsideValidYears();
  return kOutside;
}

void TLeftOutPoints::Add(const std::string& why, int64_t line) {
  auto reason = std::find_if(Reasons.begin(), Reasons.end(),
                             [&](const auto& named) { return named.first == why; });
  if (reason == Reasons.end()) reason = Reasons.insert(Reasons.end(), {why, {}});
  std::vector<int64_t>& lines = reason->second;
  lines.insert(std::upper_bound(lines.begin(), lines.end(), line), line);
}

std::string TLeftOutPoints::Note() const {
  size_t leftOut = 0;
  std::string reasons;
  for (const auto& [why, lines] : Reasons) {
    if (lines.empty()) continue;
    leftOut += lines.size();
    if (!reasons.empty()) reasons += "; ";
    reasons += std::to_string(lines.size()) + " " + why + " (" + FileLinesText(lines) + ")";
  }
  const std::string counted = leftOut == 0
                                  ? std::string()
                                  : std::to_string(leftOut) + " of " + std::to_string(Count) +
                                        " points left out: " + reasons;
  const std::string note = JoinNotes(counted, Stop);
  return note.empty() ? note : FileName + ": " + note;
}

namespace {

// ---- The walks over a file's elements -----------------------------------------------------------

// A fresh track as both formats give it.
TTrack EmptyTrack() {
  TTrack track;
  track.Select = true;
  track.IndexColor = -1;
  track.BoatNo = 0;
  return track;
}

// Why a walk stopped reading a file that is XML up to there: a bound of what the parser holds.
enum class TRefusal { None, Nesting, Markup, Doctype, Expansion };

// The most points room is made for before the file shows them: a guess from the first read of a
// large file must not ask for more memory than a track file needs.
constexpr uint64_t kMostReservedPoints = uint64_t{1} << 21;

// What a walk over the file's elements found.
struct TWalk {
  XML_Parser Parser = nullptr;
  TTrack Track = EmptyTrack();
  // The day of the first point read; later points' times run on from it.
  std::optional<TDate> Day;
  // Elements open; where the document type declaration began, while it is open.
  size_t Depth = 0;
  std::optional<uint64_t> DoctypeFrom;
  TRefusal Refusal = TRefusal::None;

  size_t Line() const { return XML_GetCurrentLineNumber(Parser); }
  // The file line of each point of the track.
  std::vector<int64_t> PointLines;
  // Appends the point of the day (time, position, speed and heading; nothing else measured) that
  // the file writes at line.
  void AddPoint(TDate day, TTrackPoint point, size_t line) {
    if (!Day) Day = day;
    Track.Date = *Day;
    point.Time += day - *Day;
    TTypeTools::AddListTrackPoint(Track.ListPoints, point);
    PointLines.push_back(static_cast<int64_t>(line));
  }
  // Room for the points of the whole file at the rate of points of its first read bytes, so that
  // the list is not copied again and again as it grows.
  void ExpectPoints(uint64_t points, uint64_t read, uint64_t total) {
    if (read == 0 || total <= read) return;
    const uint64_t expected = std::min(points * total / read * 17 / 16, kMostReservedPoints);
    Track.ListPoints.reserve(LargePageRoom(expected * sizeof(TTrackPoint)) / sizeof(TTrackPoint));
    PointLines.reserve(expected);
  }
  // The list's room backed by large pages, again whenever it has grown: first writing fresh
  // memory a page of 4 KiB at a time costs more than reading the points.
  const TTrackPoint* AdvisedRoom = nullptr;
  void PrepareRoom() {
    TListTrackPoint& points = Track.ListPoints;
    if (points.data() == AdvisedRoom) return;
    AdvisedRoom = points.data();
    AdviseLargePages(points.data(), points.capacity() * sizeof(TTrackPoint));
  }
  // The parser's handler of texts, handed texts only while the walk reads one: most of a file's
  // texts (blanks between elements, elevations, names) are no concern of a walk.
  XML_CharacterDataHandler TextHandler = nullptr;
  void ListenToText(bool listen) const {
    XML_SetCharacterDataHandler(Parser, listen ? TextHandler : nullptr);
  }
  // Stops the parser where a bound is passed: the rest of the file is not read.
  void Refuse(TRefusal why) {
    Refusal = why;
    XML_StopParser(Parser, XML_FALSE);
  }
};

// The namespaces of the GPX versions ("http://www.topografix.com/GPX/1/1"); the parser hands an
// element of a namespace on as its namespace, kNamespaceEnd and its local name. The mark is no
// character of XML, so that no namespace can hold it.
constexpr std::string_view kGpxNamespace = "http://www.topografix.com/GPX/";
constexpr char kNamespaceEnd = '\x01';

// The GPX elements a walk looks for.
enum class TGpxElement { Other, Gpx, Trk, Trkseg, Trkpt, Time };

// The GPX element of a local name (no namespace or prefix in front); Other for any other name.
TGpxElement LocalElementOf(const char* local) {
  static constexpr std::pair<std::string_view, TGpxElement> kElements[] = {
      {"trkpt", TGpxElement::Trkpt},
      {"time", TGpxElement::Time},
      {"trkseg", TGpxElement::Trkseg},
      {"trk", TGpxElement::Trk},
      {"gpx", TGpxElement::Gpx}};
  for (const auto& [name, element] : kElements) {
    size_t at = 0;
    while (at < name.size() && local[at] == name[at]) ++at;
    if (at == name.size() && local[at] == '\0') return element;
  }
  return TGpxElement::Other;
}

// The marks behind a namespace (as the parser hands it on) or a prefix (as written): the local
// name follows the last of them.
constexpr const char kFrontEnds[] = {kNamespaceEnd, ':', '\0'};

// Whether the elements behind front (a name up to its local name) are GPX ones: those of a GPX
// namespace, or of none (as a file without a namespace declaration writes them); read without
// namespaces (a file using a prefix it never declares), a prefix is dropped.
bool IsGpxFront(std::string_view front) {
  if (front.empty()) return true;
  if (front.back() == kNamespaceEnd) return front.starts_with(kGpxNamespace);
  return front.find(kNamespaceEnd) == std::string_view::npos;
}

// Tells the GPX elements by their names as the parser hands them on. Nearly every element of a
// file has the same namespace or prefix as the one before it, the same long text: when it has,
// only its local name is told.
class TGpxNames {
 public:
  TGpxElement ElementOf(const char* name) {
    if (std::strncmp(name, Front.c_str(), Front.size()) == 0) {
      const char* local = name + Front.size();
      const TGpxElement element = LocalElementOf(local);
      if (element != TGpxElement::Other) return IsGpx ? element : TGpxElement::Other;
      if (std::strpbrk(local, kFrontEnds) == nullptr) return TGpxElement::Other;
    }
    const std::string_view full(name);
    const size_t end = full.find_last_of(kFrontEnds);
    Front = full.substr(0, end == std::string_view::npos ? 0 : end + 1);
    IsGpx = IsGpxFront(Front);
    return IsGpx ? LocalElementOf(name + Front.size()) : TGpxElement::Other;
  }

 private:
  std::string Front;
  bool IsGpx = true;
};

// The GPX walk: the points of the trkpt elements behind the first trkseg of a gpx element.
struct TGpxWalk : TWalk {
  static constexpr std::string_view kPointName = "trkpt";
  static constexpr bool kNamespaces = true;
  enum TReason { Untimed, Unnamed, BadPosition, BadTime, Unclosed, ReasonCount };
  enum class TTimeState { None, Reading, Read };

  bool InGpx = false, InSegment = false, InPoint = false;
  // trk elements open: a trkseg counts only inside one.
  size_t TrackDepth = 0;
  size_t PointLine = 0;
  std::optional<TMinutes> Position;
  TTimeState TimeState = TTimeState::None;
  // Elements opened inside the time element: a time holding any is none.
  size_t TimeDepth = 0;
  // The time text has ended (blanks behind it); anything more breaks it.
  bool TimeEnded = false;
  bool TimeBroken = false;
  std::string TimeText;
  size_t Count = 0;
  std::vector<int64_t> LeftOut[ReasonCount];

  TGpxNames Names;
  TGpxDates Dates;
  // The element open at each depth (1 the root), told as it opened, for its end.
  std::array<TGpxElement, kNestedElements + 1> Open{};

  size_t PointsSeen() const { return Count; }
  void Start(const char* name, const char** attributes) {
    const TGpxElement element = Names.ElementOf(name);
    Open[Depth] = element;
    if (element == TGpxElement::Gpx) InGpx = true;
    if (!InGpx) return;
    if (element == TGpxElement::Trk) ++TrackDepth;
    if (element == TGpxElement::Trkseg && TrackDepth > 0) InSegment = true;
    if (element == TGpxElement::Trkpt && InSegment) return StartPoint(attributes);
    if (TimeState == TTimeState::Reading) {
      ++TimeDepth;
      TimeBroken = true;
    } else if (element == TGpxElement::Time && InPoint && TimeState == TTimeState::None) {
      TimeState = TTimeState::Reading;
      TimeDepth = 0;
      TimeEnded = TimeBroken = false;
      TimeText.clear();
      ListenToText(true);
    }
  }
  void End(const char*) {
    if (TimeState == TTimeState::Reading) {
      if (TimeDepth > 0) {
        --TimeDepth;
        return;
      }
      // "<time/>" holds no time: a later time element of the point may.
      const bool selfClosed = XML_GetCurrentByteCount(Parser) == 0;
      TimeState = selfClosed ? TTimeState::None : TTimeState::Read;
      ListenToText(false);
      return;
    }
    // An empty element past the nesting bound ends right after its refused start.
    const TGpxElement element = Depth < kNestedElements ? Open[Depth + 1] : TGpxElement::Other;
    if (element == TGpxElement::Trkpt && InPoint) EndPoint();
    if (element == TGpxElement::Trk && TrackDepth > 0) --TrackDepth;
  }
  // The time's text comes in pieces (around line breaks, references, character-data sections);
  // the blanks around it are no part of it, and it holds no blank.
  void Text(std::string_view text) {
    if (TimeState != TTimeState::Reading || TimeDepth > 0) return;
    const auto blankFrom = [&](size_t at, bool blank) {
      while (at < text.size() && IsXmlBlank(text[at]) != blank) ++at;
      return at;
    };
    for (size_t at = 0; at < text.size() && !TimeBroken;) {
      const size_t word = blankFrom(at, false);
      if (word != at && !TimeText.empty()) TimeEnded = true;
      if (word == text.size()) return;
      const size_t end = blankFrom(word, true);
      if (TimeEnded || TimeText.size() + (end - word) > kTimeTextBytes) {
        TimeBroken = true;
        return;
      }
      TimeText.append(text.substr(word, end - word));
      at = end;
    }
  }
  void StartPoint(const char** attributes) {
    // A point opened before the last one closed: that one has no closing tag of its own.
    if (InPoint) LeftOut[Unclosed].push_back(PointLine);
    ++Count;
    InPoint = true;
    PointLine = Line();
    Position = PointPosition(attributes, "lat", "lon");
    TimeState = TTimeState::None;
  }
  void EndPoint() {
    InPoint = false;
    if (!Position) return LeftOut[BadPosition].push_back(PointLine);
    // Only a time of the point's own: the next point's time lies up to a mile away.
    if (TimeState != TTimeState::Read) return LeftOut[Untimed].push_back(PointLine);
    const std::optional<TGpxTime> utc = TimeBroken ? std::nullopt : GpxTime(TimeText, Dates);
    if (!utc) return LeftOut[BadTime].push_back(PointLine);
    if (!TDateTools::GetDateTimeValid(utc->Day + utc->Time)) {
      return LeftOut[Unnamed].push_back(PointLine);
    }
    TTrackPoint point;
    point.Time = utc->Time;
    point.Minutes = *Position;
    point.SOW = point.HDG = NoValue;
    AddPoint(utc->Day, point, PointLine);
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
  bool IsOfFormat() const { return InGpx; }
  // Every reason, named or not: one the import adds keeps its place among them.
  TLeftOutPoints LeftOutPoints(const std::string& fileName) const {
    static const std::string kWhy[] = {"without a time of their own", OutsideShownYears(),
                                       "with an unreadable lat or lon", "with an unreadable time",
                                       "without their closing tag"};
    static_assert(std::size(kWhy) == ReasonCount);
    TLeftOutPoints points{fileName, Count, {}, {}};
    for (size_t reason = 0; reason < ReasonCount; ++reason) {
      points.Reasons.emplace_back(kWhy[reason], LeftOut[reason]);
    }
    return points;
  }
};

// The VCC walk: the trackpoint elements behind the Trackpoints element of a Velocitek root, up to
// the first unreadable one. Names are read as written, without namespaces.
struct TVccWalk : TWalk {
  static constexpr bool kNamespaces = false;
  static constexpr std::string_view kPointName = "Trackpoint";
  bool InRoot = false, InPoints = false;
  TStringTools StringTools;
  // Where the walk stopped before the file's end, and why: the points from there on are left
  // out, and the note says so.
  int64_t StopLine = 0;
  std::string_view StopWhy;

  size_t PointsSeen() const { return Track.ListPoints.size(); }
  void Start(std::string_view name, const char** attributes) {
    if (!InRoot) {
      InRoot = name.starts_with("Velocitek");
    } else if (!InPoints) {
      InPoints = name == "Trackpoints";
    } else if (SameText(name, kPointName) && !ReadPoint(attributes)) {
      XML_StopParser(Parser, XML_FALSE);
    }
  }
  void End(std::string_view) {}
  void Text(std::string_view) {}
  // The attribute's value, empty when the element has none.
  static std::string Value(const char** attributes, const char* name) {
    const char* value = AttributeOf(attributes, name, true);
    return value == nullptr ? std::string() : std::string(value);
  }
  // The walk stops at this trackpoint's line for why.
  bool Stop(std::string_view why) {
    StopLine = static_cast<int64_t>(Line());
    StopWhy = why;
    return false;
  }
  // False for a trackpoint whose date-time, latitude or longitude cannot be read (a latitude of
  // 91, or "55.1x", is none), or whose time the program cannot keep.
  bool ReadPoint(const char** attributes) {
    TDateTime dateTime = 0.0;
    bool isUTC = true;
    TTrackPoint point;
    if (StringTools.ParseAnyDateTime(Value(attributes, "dateTime"), dateTime, isUTC)) {
      return Stop("the trackpoint there has an unreadable time");
    }
    const std::optional<TMinutes> position =
        PointPosition(attributes, "latitude", "longitude", true);
    if (!position) return Stop("the trackpoint there has an unreadable lat or lon");
    if (!TDateTools::GetDateTimeValid(dateTime)) {
      static const std::string kWhy = "the trackpoint there is " + OutsideShownYears();
      return Stop(kWhy);
    }
    point.Minutes = *position;
    const TDate day = std::floor(dateTime);
    point.HDG = StringTools.ParseAnySingle(Value(attributes, "heading"));
    point.SOW = StringTools.ParseAnySingle(Value(attributes, "speed"));
    point.Time = dateTime - day;
    Track.IsUTC = isUTC;
    AddPoint(day, point, Line());
    return true;
  }
  bool Finish(bool cutInsidePoint, size_t line) {
    if (cutInsidePoint && InPoints && StopLine == 0) {
      StopLine = static_cast<int64_t>(line);
      StopWhy = "the file is cut inside the trackpoint there";
    }
    return false;
  }
  bool IsOfFormat() const { return InRoot; }
  TLeftOutPoints LeftOutPoints(const std::string& fileName) const {
    TLeftOutPoints points{fileName, PointsSeen(), {}, {}};
    if (StopLine != 0) {
      points.Stop = "the points from line " + std::to_string(StopLine) +
                    " on left out: " + std::string(StopWhy);
    }
    return points;
  }
};

// ---- The XML parser -----------------------------------------------------------------------------

constexpr const char* kWindows1252 = "windows-1252";
constexpr const char* kUtf8 = "UTF-8";

// The single-byte encodings old track files declare that the parser does not know itself (it
// knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII by these names), by their names in small letters
// and digits alone, so that "Windows-1252", "CP1252" and "ISO_8859-15" are found.
enum class TByteEncoding { Windows1252, Latin1, Latin9 };
constexpr std::pair<std::string_view, TByteEncoding> kByteEncodings[] = {
    {"windows1252", TByteEncoding::Windows1252},
    {"cp1252", TByteEncoding::Windows1252},
    {"xcp1252", TByteEncoding::Windows1252},
    {"iso88591", TByteEncoding::Latin1},
    {"latin1", TByteEncoding::Latin1},
    {"l1", TByteEncoding::Latin1},
    {"iso885915", TByteEncoding::Latin9},
    {"latin9", TByteEncoding::Latin9},
    {"l9", TByteEncoding::Latin9}};
// UTF-8 by another spelling ("UTF8", "utf_8"): read again as UTF-8.
constexpr std::string_view kUtf8Spelling = "utf8";

// An encoding's name in small letters and digits alone.
std::string EncodingSpelling(std::string_view name) {
  std::string spelling;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      spelling += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return spelling;
}

// The code point of a byte of encoding: Windows-1252 as the program's own decoding gives it;
// ISO-8859-15 is ISO-8859-1 but for eight bytes.
int CodePointOf(TByteEncoding encoding, int byte) {
  static constexpr std::pair<int, int> kLatin9[] = {{0xA4, 0x20AC}, {0xA6, 0x160}, {0xA8, 0x161},
                                                    {0xB4, 0x17D},  {0xB8, 0x17E}, {0xBC, 0x152},
                                                    {0xBD, 0x153},  {0xBE, 0x178}};
  if (encoding == TByteEncoding::Windows1252) {
    const std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(byte)));
    size_t at = 0;
    const std::optional<char32_t> code = NextCodePoint(utf8, at);
    return code ? static_cast<int>(*code) : -1;
  }
  if (encoding == TByteEncoding::Latin9) {
    for (const auto& [from, to] : kLatin9) {
      if (from == byte) return to;
    }
  }
  return byte;
}

// The encodings the parser does not know: a single-byte one of kByteEncodings, mapped byte by
// byte; UTF-8 by another spelling is marked in declaredUtf8 (a bool) and refused, to be read
// again as UTF-8.
int XMLCALL OnUnknownEncoding(void* declaredUtf8, const XML_Char* name, XML_Encoding* info) {
  const std::string spelling = EncodingSpelling(name);
  if (spelling == kUtf8Spelling) {
    *static_cast<bool*>(declaredUtf8) = true;
    return XML_STATUS_ERROR;
  }
  const auto* known = std::find_if(std::begin(kByteEncodings), std::end(kByteEncodings),
                                   [&](const auto& entry) { return entry.first == spelling; });
  if (known == std::end(kByteEncodings)) return XML_STATUS_ERROR;
  for (int byte = 0; byte < 256; ++byte) info->map[byte] = CodePointOf(known->second, byte);
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

struct TParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using TParser = std::unique_ptr<XML_ParserStruct, TParserFree>;

// How a walk reads the file: in the encoding it declares (nullptr) or in the one named, and with
// names by namespace or as written.
struct TParserMode {
  const char* Encoding = nullptr;
  bool Namespaces = false;
};

// How a walk ended: how far the file was read as XML, and why it stopped there.
struct TWalkEnd {
  XML_Error Error = XML_ERROR_NONE;
  TRefusal Refusal = TRefusal::None;
  // Bytes read as XML; the whole file when it is XML throughout.
  uint64_t ReadBytes = 0;
  size_t Line = 0;
  // The stop is the end tag of an element around a point left without its closing tag, which the
  // note names already.
  bool ByOpenPoint = false;
  // The file declares UTF-8 by a spelling the parser does not know.
  bool DeclaredUtf8 = false;
};

// Errors of a file cut short: nothing stands behind them to be read.
bool IsCut(XML_Error error) {
  return error == XML_ERROR_NO_ELEMENTS || error == XML_ERROR_UNCLOSED_TOKEN ||
         error == XML_ERROR_PARTIAL_CHAR || error == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

// Whether the file was cut inside a point tag (pointName, letter case ignored when ignoreCase):
// its bytes at the parser's place begin one, with or without a namespace prefix.
bool CutInsidePointTag(XML_Parser parser, std::string_view pointName, bool ignoreCase) {
  int offset = 0, size = 0;
  const char* context = XML_GetInputContext(parser, &offset, &size);
  if (context == nullptr || offset < 0 || offset > size) return false;
  const std::string_view rest(context + offset, static_cast<size_t>(size - offset));
  if (!rest.starts_with('<')) return false;
  const std::string_view name = rest.substr(1, rest.find_first_of(" \t\r\n/>") - 1);
  const std::string_view local = name.substr(name.find(':') + 1);
  return ignoreCase ? SameText(std::string(local), std::string(pointName)) : local == pointName;
}

template <class TWalkOf>
void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& walk = *static_cast<TWalkOf*>(data);
  if (++walk.Depth > kNestedElements) return walk.Refuse(TRefusal::Nesting);
  walk.Start(name, attributes);
}
template <class TWalkOf>
void XMLCALL OnEnd(void* data, const XML_Char* name) {
  auto& walk = *static_cast<TWalkOf*>(data);
  --walk.Depth;
  walk.End(name);
}
template <class TWalkOf>
void XMLCALL OnText(void* walk, const XML_Char* text, int length) {
  static_cast<TWalkOf*>(walk)->Text(std::string_view(text, static_cast<size_t>(length)));
}
template <class TWalkOf>
void XMLCALL OnDoctypeStart(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& walk = *static_cast<TWalkOf*>(data);
  walk.DoctypeFrom =
      static_cast<uint64_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(walk.Parser), 0));
}
template <class TWalkOf>
void XMLCALL OnDoctypeEnd(void* data) {
  static_cast<TWalkOf*>(data)->DoctypeFrom.reset();
}
// The parser keeps every entity declared to the end: the declaration holding them is bounded as
// each comes, within a read too.
template <class TWalkOf>
void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                      const XML_Char*, const XML_Char*, const XML_Char*) {
  auto& walk = *static_cast<TWalkOf*>(data);
  const auto at =
      static_cast<uint64_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(walk.Parser), 0));
  if (walk.DoctypeFrom && at - *walk.DoctypeFrom > kDoctypeBytes) walk.Refuse(TRefusal::Doctype);
}

// The parser's own refusal of entities expanding past their bound, as a bound passed.
TRefusal RefusalOf(XML_Error error) {
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
  if (error == XML_ERROR_AMPLIFICATION_LIMIT_BREACH) return TRefusal::Expansion;
#endif
  (void)error;
  return TRefusal::None;
}

// Where the parser stands after a read: the start of the markup it holds unfinished, parsed again
// from there once the next bytes are read.
uint64_t ParsedTo(XML_Parser parser) {
  return static_cast<uint64_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(parser), 0));
}

// Refuses the rest of a file whose unfinished markup or document type declaration is past its
// bound after read bytes.
void RefuseHeld(TWalk& walk, uint64_t read) {
  if (read - ParsedTo(walk.Parser) > kMarkupBytes) walk.Refusal = TRefusal::Markup;
  if (walk.DoctypeFrom && read - *walk.DoctypeFrom > kDoctypeBytes)
    walk.Refusal = TRefusal::Doctype;
}

// A parser for the walk in mode, its bounds set.
template <class TWalkOf>
TParser NewParser(TWalkOf& walk, TParserMode mode, bool& declaredUtf8) {
  TParser parser(mode.Namespaces ? XML_ParserCreateNS(mode.Encoding, kNamespaceEnd)
                                 : XML_ParserCreate(mode.Encoding));
  if (!parser) throw std::bad_alloc();
  XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, &declaredUtf8);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
  XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser.get(), kExpansionFactor);
  XML_SetBillionLaughsAttackProtectionActivationThreshold(parser.get(), kExpansionFrom);
#endif
  walk.Parser = parser.get();
  XML_SetUserData(parser.get(), &walk);
  XML_SetElementHandler(parser.get(), OnStart<TWalkOf>, OnEnd<TWalkOf>);
  walk.TextHandler = OnText<TWalkOf>;
  XML_SetDoctypeDeclHandler(parser.get(), OnDoctypeStart<TWalkOf>, OnDoctypeEnd<TWalkOf>);
  XML_SetEntityDeclHandler(parser.get(), OnEntity<TWalkOf>);
  return parser;
}

// Walks the file from its start with a parser in mode, a read at a time; total is the file's size
// for progress.
template <class TWalkOf>
TWalkEnd Walk(TWalkOf& walk, std::istream& in, TParserMode mode, uint64_t total,
              const TTrackReadProgress& progress) {
  TWalkEnd end;
  const TParser parser = NewParser(walk, mode, end.DeclaredUtf8);
  in.clear();
  in.seekg(0);
  uint64_t read = 0;
  for (bool last = false; !last;) {
    void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(kReadBytes));
    if (buffer == nullptr) throw std::bad_alloc();
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(kReadBytes));
    const auto bytes = static_cast<size_t>(in.gcount());
    last = bytes < kReadBytes;
    read += bytes;
    const XML_Status status = XML_ParseBuffer(parser.get(), static_cast<int>(bytes), last);
    if (progress) progress(read, total);
    if (status == XML_STATUS_OK && !last) {
      if (read == bytes) walk.ExpectPoints(walk.PointsSeen(), read, total);
      walk.PrepareRoom();
      if (read % kHeldCheckBytes == 0) RefuseHeld(walk, read);
    }
    if (status == XML_STATUS_ERROR || walk.Refusal != TRefusal::None) {
      end.Error = status == XML_STATUS_ERROR ? XML_GetErrorCode(parser.get()) : XML_ERROR_ABORTED;
      end.Refusal = walk.Refusal != TRefusal::None ? walk.Refusal : RefusalOf(end.Error);
      end.ReadBytes = ParsedTo(parser.get());
      end.Line = XML_GetCurrentLineNumber(parser.get());
      const bool cut = IsCut(end.Error) &&
                       CutInsidePointTag(parser.get(), TWalkOf::kPointName, !TWalkOf::kNamespaces);
      const bool pointUnclosed = walk.Finish(cut, end.Line);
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

// The mode to read the file again in after a walk in mode ended so; none when no other reads
// further. UTF-8 declared by another spelling is read as UTF-8; a byte that is no character of
// the file's encoding, as Windows-1252; a namespace prefix never declared, with names as written.
std::optional<TParserMode> RetryMode(TParserMode mode, const TWalkEnd& end) {
  if (end.Error == XML_ERROR_UNKNOWN_ENCODING && end.DeclaredUtf8 && mode.Encoding == nullptr) {
    return TParserMode{kUtf8, mode.Namespaces};
  }
  if ((end.Error == XML_ERROR_INVALID_TOKEN || end.Error == XML_ERROR_PARTIAL_CHAR) &&
      mode.Encoding != kWindows1252) {
    return TParserMode{kWindows1252, mode.Namespaces};
  }
  if (end.Error == XML_ERROR_UNBOUND_PREFIX && mode.Namespaces) {
    return TParserMode{mode.Encoding, false};
  }
  return std::nullopt;
}

// The walk over the file in the encoding it declares, and then in the modes RetryMode gives while
// it has one: the walk that reads furthest.
template <class TWalkOf>
std::pair<std::unique_ptr<TWalkOf>, TWalkEnd> WalkEncoded(std::istream& in,
                                                          const TTrackReadProgress& progress) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const uint64_t total = size > 0 ? static_cast<uint64_t>(size) : 0;
  TParserMode mode{nullptr, TWalkOf::kNamespaces};
  auto walk = std::make_unique<TWalkOf>();
  TWalkEnd end = Walk(*walk, in, mode, total, progress);
  TWalkEnd lastEnd = end;
  for (std::optional<TParserMode> next; (next = RetryMode(mode, lastEnd));) {
    mode = *next;
    auto other = std::make_unique<TWalkOf>();
    lastEnd = Walk(*other, in, mode, total, progress);
    if (lastEnd.Error == XML_ERROR_NONE || lastEnd.ReadBytes > end.ReadBytes) {
      walk = std::move(other);
      end = lastEnd;
    }
  }
  return {std::move(walk), end};
}

// What passed a bound, as the note says it.
std::string RefusalText(TRefusal refusal) {
  switch (refusal) {
    case TRefusal::Nesting:
      return "elements nested more than " + std::to_string(kNestedElements) + " deep";
    case TRefusal::Markup:
      return "a tag or comment over " + std::to_string(kMarkupBytes / 1024) + " KiB";
    case TRefusal::Doctype:
      return "a document type declaration over " + std::to_string(kDoctypeBytes / 1024) + " KiB";
    case TRefusal::Expansion:
      return "entities expanding to more than " +
             std::to_string(static_cast<int>(kExpansionFactor)) + " times the bytes around them";
    case TRefusal::None:
      break;
  }
  return {};
}

// The note's words on where a file that is not read throughout was read up to; empty for a file
// that is XML, or is only cut short.
std::string StopNote(const TWalkEnd& end) {
  const std::string line = " (line " + std::to_string(end.Line) + ")";
  if (end.Refusal != TRefusal::None)
    return "the rest is not read: " + RefusalText(end.Refusal) + line;
  if (end.Error == XML_ERROR_NONE || end.Error == XML_ERROR_ABORTED || IsCut(end.Error) ||
      end.ByOpenPoint) {
    return {};
  }
  return "the rest is no XML: " + std::string(XML_ErrorString(end.Error)) + line;
}

template <class TWalkOf>
TTrackFileRead ReadWith(std::istream& in, const std::string& fileName,
                        const TTrackReadProgress& progress) {
  auto [walk, end] = WalkEncoded<TWalkOf>(in, progress);
  TTrackFileRead read;
  read.IsOfFormat = walk->IsOfFormat();
  read.LeftOut = walk->LeftOutPoints(fileName);
  read.LeftOut.Stop = JoinNotes(read.LeftOut.Stop, StopNote(end));
  TTrack& track = walk->Track;
  if (track.ListPoints.empty()) return read;
  read.PointLines = std::move(walk->PointLines);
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
