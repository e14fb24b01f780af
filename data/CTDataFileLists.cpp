// Lists of records stored in a section of a data file: wind events and course areas one record per
// line, computed courses and boats as a count followed by a fixed run of value lines per element.
#include "data/CTDataFile.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// Converts between in-memory lists and the lines of a data file section, in two layouts. Wind
// events and course areas use semicolon-separated records whose number is simply the section's
// line count, while courses and boats store a leading count and then bare value lines. Nothing in
// either layout names a value, so position alone gives it meaning, and each reader must take
// values in the order the file holds them. The readers build a separate list and hand it over at
// the end, so an exception midway leaves the caller's list as it was.
static constexpr int32_t kWindEventFields = 10;
static constexpr int32_t kCourseAreaFields = 4;
static constexpr long double kAreaPositionScale = 1000.0L;
static const char* const kEventTimeFormat = "hh:nn:ss";

// The fields of one record line; a line with fewer than `expected` fields is refused, because the
// values would otherwise be taken from the wrong places.
static TStringList RecordFields(const std::string& line, int32_t expected, const char* what) {
  TStringList fields = SplitStrict(line, ';');
  // Only a shortage is refused; surplus fields pass and are ignored by the parsers. A course area
  // line "1;2;3" gives 3 fields against 4 expected and throws, with the line quoted in the
  // message.
  if (fields.Count() < expected) {
    throw EConvertError(std::string(what) + " line '" + line + "' has " + IntToStr(fields.Count()) +
                        " fields, " + IntToStr(expected) + " expected");
  }
  return fields;
}

// ---- Wind events -------------------------------------------------------------------------------

static std::string EventTimeText(TTime value) { return FormatDateTime(kEventTimeFormat, value); }

void TDataFile::WriteListWindEvent(const TPatternWind& patternWind) {
  for (const TWindEvent& event : patternWind.ListEvents) {
    // The order here is the file format and must match the indexes in ParseWindEvent. An
    // initializer left out would still compile and leave an empty last field. Times are written to
    // the whole second, so fractions are lost on a round trip.
    const std::string fields[kWindEventFields] = {IntToStr(event.EventTimeBase),
                                                  EventTimeText(event.EventBeginTime),
                                                  EventTimeText(event.EventBeginStart),
                                                  EventTimeText(event.EventLength),
                                                  IntToStr(event.EventType),
                                                  IntToStr(event.EventSpeedLinear),
                                                  IntToStr(event.EventAngleLinear),
                                                  EventTimeText(event.EventPeriod),
                                                  IntToStr(event.EventSpeedPeriodic),
                                                  IntToStr(event.EventAnglePeriodic)};
    std::string line = fields[0];
    // The separator goes before every field but the first, so ten fields give nine semicolons and
    // no trailing one.
    for (int32_t i = 1; i < kWindEventFields; ++i) line += ";" + fields[i];
    PutLine(line);
  }
}

static TWindEvent ParseWindEvent(const std::string& line) {
  const TStringList fields = RecordFields(line, kWindEventFields, "wind event");
  TWindEvent event;
  event.EventTimeBase = StrToInt(fields[0]);
  event.EventBeginTime = StrToTime(fields[1]);
  event.EventBeginStart = StrToTime(fields[2]);
  event.EventLength = StrToTime(fields[3]);
  event.EventType = StrToInt(fields[4]);
  event.EventSpeedLinear = StrToInt(fields[5]);
  event.EventAngleLinear = StrToInt(fields[6]);
  event.EventPeriod = StrToTime(fields[7]);
  event.EventSpeedPeriodic = StrToInt(fields[8]);
  event.EventAnglePeriodic = StrToInt(fields[9]);
  return event;
}

void TDataFile::ReadListWindEvent(TPatternWind& patternWind) {
  std::vector<TWindEvent> events;
  // Each line is one record, so the line count is the number of reads, which presumes that the
  // cursor stands at the section's first line. The default "0" is a single field, so RecordFields
  // would reject it rather than let it become an event. An empty section replaces the old events
  // with an empty list.
  const int32_t count = ListSection.Count();
  for (int32_t i = 0; i < count; ++i) events.push_back(ParseWindEvent(ReadSectionString("0")));
  patternWind.ListEvents = std::move(events);
}

// ---- Course areas ------------------------------------------------------------------------------

static TTCourseArea ParseCourseArea(const std::string& line) {
  const TStringList fields = RecordFields(line, kCourseAreaFields, "course area");
  TTCourseArea area;
  // Positions are stored multiplied by 1000: "54321" becomes 54.321. The division runs in long
  // double and is narrowed to float only afterwards. The diameter is stored unscaled.
  area.Position.Lat = static_cast<float>(StrToFloat(fields[0]) / kAreaPositionScale);
  area.Position.Lon = static_cast<float>(StrToFloat(fields[1]) / kAreaPositionScale);
  area.Diameter = static_cast<float>(StrToFloat(fields[2]));
  area.Name = fields[3];
  return area;
}

void TDataFile::ReadListCourseAreas(TTAreasGroup& areasGroup) {
  std::vector<TTCourseArea> areas;
  const int32_t count = ListSection.Count();
  for (int32_t i = 0; i < count; ++i) areas.push_back(ParseCourseArea(ReadSectionString("0")));
  areasGroup.ListAreas = std::move(areas);
}

// ---- Counted lists -----------------------------------------------------------------------------

// The element count at the cursor. A count beyond the section's line count cannot come from the
// writer and would only make a huge list of zeros.
static size_t ReadElementCount(TDataFile& file, const char* what) {
  const int32_t count = file.ReadSectionInteger(0);
  // The sign must be checked before the cast, since -1 would turn into an enormous size_t. Zero is
  // valid and gives an empty list.
  if (count < 0 || count > file.ListSection.Count()) {
    throw EConvertError(std::string(what) + " count " + IntToStr(count) + " is outside 0.." +
                        IntToStr(file.ListSection.Count()));
  }
  return static_cast<size_t>(count);
}

void TDataFile::WriteBestCourse(const TBestCourse& bestCourse) {
  // The count comes first because ReadBestCourse sizes its list from it before reading any point;
  // an empty course still writes its 0.
  WriteInteger(static_cast<int32_t>(bestCourse.size()));
  for (const TCoursePoint& point : bestCourse) {
    WriteMinutes(point.Position);
    WriteSingle(point.SailingAngle);
    WriteSingle(point.AttackAngle);
    WriteSingle(point.WindAngle);
    WriteInteger(point.TackSide);
    WriteSingle(point.SailingTime);
  }
}

void TDataFile::ReadBestCourse(TBestCourse& bestCourse) {
  // Starting from a copy rather than an empty list lets points that survive the resize keep any
  // member not read below.
  TBestCourse result = bestCourse;
  result.resize(ReadElementCount(*this, "course point"));
  for (TCoursePoint& point : result) {
    point.Position = ReadSectionMinutes();
    point.SailingAngle = ReadSectionSingle(0.0f);
    point.AttackAngle = ReadSectionSingle(0.0f);
    point.WindAngle = ReadSectionSingle(0.0f);
    point.TackSide = ReadSectionInteger(0);
    point.SailingTime = ReadSectionSingle(0.0f);
  }
  bestCourse = std::move(result);
}

void TDataFile::WriteListBoats(const TListBoats& listBoats) {
  WriteInteger(static_cast<int32_t>(listBoats.size()));
  for (const TBoat& boat : listBoats) {
    WriteMinutes(boat.Position);
    WriteSingle(boat.SailingAngle);
    WriteSingle(boat.AttackAngle);
    WriteInteger(boat.TackSide);
  }
}

void TDataFile::ReadListBoats(TListBoats& listBoats) {
  TListBoats result = listBoats;
  // Shrinking drops boats from the end, and growing appends default ones: with 3 boats in memory
  // and a stored count of 5, two are added, then all five are filled from the section.
  result.resize(ReadElementCount(*this, "boat"));
  for (TBoat& boat : result) {
    boat.Position = ReadSectionMinutes();
    boat.SailingAngle = ReadSectionSingle(0.0f);
    boat.AttackAngle = ReadSectionSingle(0.0f);
    boat.TackSide = ReadSectionInteger(0);
  }
  listBoats = std::move(result);
}
