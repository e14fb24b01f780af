// Binary stream readers and writers of the chart, region, tide, current, track and log files,
// and the packers of the two fixed-width record lines: the course record and the
// measured-current record.
#include "data/CTFileTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/CTConstants.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

static constexpr long double kFloatScale = 1000.0L;

// Whether k more bytes are there; a reader that finds them missing leaves the position alone.
static bool HasBytes(TStream& stream, int64_t k) { return stream.Position() + k <= stream.Size(); }

uint8_t TFileTools::ReadByte(TStream& fileStream) {
  if (!HasBytes(fileStream, 1)) return 0;
  return fileStream.ReadValue<uint8_t>();
}

TTextAlign TFileTools::ReadAlign(TStream& fileStream) {
  if (!HasBytes(fileStream, 1)) return TTextAlign::Trailing;
  switch (fileStream.ReadValue<uint8_t>()) {
    case 0:
      return TTextAlign::Center;
    case 1:
      return TTextAlign::Leading;
    default:
      return TTextAlign::Trailing;
  }
}

int32_t TFileTools::ReadInt32(TStream& fileStream) {
  if (!HasBytes(fileStream, 4)) return 0;
  return fileStream.ReadValue<int32_t>();
}

float TFileTools::ReadFloat(TStream& fileStream) {
  return static_cast<float>(ReadInt32(fileStream) / kFloatScale);
}

TPointF TFileTools::ReadPointF(TStream& fileStream) {
  TPointF point;
  point.X = ReadFloat(fileStream);
  point.Y = ReadFloat(fileStream);
  return point;
}

TMinutes TFileTools::ReadMinutes(TStream& fileStream) {
  TMinutes minutes;
  minutes.Lon = ReadFloat(fileStream);
  minutes.Lat = ReadFloat(fileStream);
  return minutes;
}

// The length byte and the character bytes as they stand in the file.
static std::string ReadStringBytes(TStream& fileStream) {
  const int64_t length = TFileTools::ReadByte(fileStream);
  const int64_t present = std::clamp<int64_t>(fileStream.Size() - fileStream.Position(), 0, length);
  std::string bytes = fileStream.ReadBytes(present);
  bytes.resize(static_cast<size_t>(length), '\0');  // a byte beyond the end reads as 0
  return bytes;
}

std::string TFileTools::ReadString(TStream& fileStream) {
  return Windows1252ToUtf8(ReadStringBytes(fileStream));
}

uint16_t TFileTools::ReadWord(TStream& fileStream) {
  if (!HasBytes(fileStream, 2)) return 0;
  return fileStream.ReadValue<uint16_t>();
}

void TFileTools::ReadDataArea(TStream& fileStream, TMapArea& area) {
  area.P1 = ReadMinutes(fileStream);
  area.P2 = ReadMinutes(fileStream);
}

// Any fixed byte works as the key: the scramble only keeps the log's texts from being read at a
// glance, it protects nothing.
static constexpr uint8_t kScrambleKey = 0xA7;

uint8_t TFileTools::ScrambleByte(uint8_t value) { return value ^ kScrambleKey; }

static void ScrambleBytes(std::string& bytes) {
  for (char& byte : bytes) {
    byte = static_cast<char>(TFileTools::ScrambleByte(static_cast<uint8_t>(byte)));
  }
}

std::string TFileTools::ReadStringCrypt(TStream& fileStream) {
  std::string bytes = ReadStringBytes(fileStream);
  ScrambleBytes(bytes);
  return Windows1252ToUtf8(bytes);
}

TDateTime TFileTools::ReadDateTime(TStream& fileStream) {
  uint16_t parts[6];
  for (uint16_t& part : parts) part = ReadWord(fileStream);
  return EncodeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0);
}

void TFileTools::WriteWord(TStream& fileStream, uint16_t value) { fileStream.WriteValue(value); }

void TFileTools::WriteInt32(TStream& fileStream, int32_t value) { fileStream.WriteValue(value); }

void TFileTools::WriteFloat(TStream& fileStream, float value) {
  // nearbyint rounds exact halves to the even neighbour in the default rounding mode.
  const double scaled =
      std::nearbyint(static_cast<double>(value) * static_cast<double>(kFloatScale));
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (std::isnan(scaled)) return WriteInt32(fileStream, 0);
  WriteInt32(fileStream, static_cast<int32_t>(std::clamp(scaled, kLow, kHigh)));
}

void TFileTools::WriteMinutes(TStream& fileStream, const TMinutes& minutes) {
  WriteFloat(fileStream, minutes.Lon);
  WriteFloat(fileStream, minutes.Lat);
}

static constexpr size_t kMaxStringLength = 255;

// The length byte and at most 255 character bytes, in one block.
static std::string StringBlock(const std::string& text, bool isScrambled) {
  std::string bytes = Utf8ToWindows1252(text);
  if (bytes.size() > kMaxStringLength) bytes.resize(kMaxStringLength);
  if (isScrambled) ScrambleBytes(bytes);
  return static_cast<char>(bytes.size()) + bytes;
}

void TFileTools::WriteString(TStream& fileStream, const std::string& text) {
  const std::string block = StringBlock(text, false);
  fileStream.WriteBuffer(block.data(), static_cast<int64_t>(block.size()));
}

void TFileTools::WriteStringCrypt(TStream& fileStream, const std::string& text) {
  const std::string block = StringBlock(text, true);
  fileStream.WriteBuffer(block.data(), static_cast<int64_t>(block.size()));
}

void TFileTools::WriteDateTime(TStream& fileStream, TDateTime value) {
  uint16_t year, month, day, hour, minute, second, milliSecond;
  DecodeDateTime(value, year, month, day, hour, minute, second, milliSecond);
  for (uint16_t part : {year, month, day, hour, minute, second}) WriteWord(fileStream, part);
}

void TFileTools::ReadStream(TMemoryStream& stream, TStream& fileStream) {
  const int32_t length = ReadInt32(fileStream);
  stream.Clear();
  if (length <= 0 || !HasBytes(fileStream, length)) return;
  stream.CopyFrom(fileStream, length);
  stream.SetPosition(0);
}

// ---- Course record -----------------------------------------------------------------------------

namespace {

enum class TPackKind { Bool, Integer, Number, NumberLong };

// One field of the course record: its packing in the current layout and in the older 54-character
// one, and the member it holds (exactly one of the three pointers is set, matching the kind).
struct TCourseField {
  TPackKind Kind;
  TPackKind OldKind;
  bool TInterfaceCourse::*Flag = nullptr;
  int32_t TInterfaceCourse::*Integer = nullptr;
  float TInterfaceCourse::*Number = nullptr;
};

}  // namespace

// Notation: C is the course state, K the packing of a field.
using C = TInterfaceCourse;
using K = TPackKind;
constexpr TCourseField kCourseRecord[] = {
    {K::Bool, K::Bool, &C::CourseHideStartLine},
    {K::Bool, K::Bool, &C::CourseHideFinishLine},
    {K::NumberLong, K::NumberLong, nullptr, nullptr, &C::CourseLength},
    {K::NumberLong, K::Number, nullptr, nullptr, &C::CourseParallel},
    {K::NumberLong, K::Number, nullptr, nullptr, &C::CourseOuterLength},
    {K::Integer, K::Integer, nullptr, &C::CourseInnerLoops},
    {K::Integer, K::Integer, nullptr, &C::CourseOuterLoops},
    {K::Bool, K::Bool, &C::CourseFinishWindward},
    {K::NumberLong, K::Number, nullptr, nullptr, &C::CourseStartDistance},
    {K::NumberLong, K::Number, nullptr, nullptr, &C::CourseFinishDistance},
    {K::NumberLong, K::Number, nullptr, nullptr, &C::CourseStartLength},
    {K::NumberLong, K::Number, nullptr, nullptr, &C::CourseFinishLength},
    {K::Number, K::Number, nullptr, nullptr, &C::CourseAngle},
    {K::Number, K::Number, nullptr, nullptr, &C::CourseOuterAngle1},
    {K::Number, K::Number, nullptr, nullptr, &C::CourseOuterAngle4},
    {K::Integer, K::Integer, nullptr, &C::CourseIndexBias},
};

static constexpr float kMinLineLength = 20.0f;
static constexpr int32_t kMinInnerLoops = 1;
static constexpr int32_t kMaxInnerLoops = 4;

std::string TFileTools::PackCourseData(const TInterfaceCourse& interfaceCourse) const {
  std::string record;
  for (const TCourseField& field : kCourseRecord) {
    switch (field.Kind) {
      case K::Bool:
        record += StringTools.PackBool(interfaceCourse.*field.Flag);
        break;
      case K::Integer:
        record += StringTools.PackInteger(interfaceCourse.*field.Integer);
        break;
      case K::Number:
        record += StringTools.PackNumber(interfaceCourse.*field.Number);
        break;
      case K::NumberLong:
        record += StringTools.PackNumberLong(interfaceCourse.*field.Number);
        break;
    }
  }
  return record;
}

static void UnpackCourseField(const TStringTools& tools, const TCourseField& field, TPackKind kind,
                              TInterfaceCourse& course, std::string& rest) {
  switch (kind) {
    case K::Bool:
      course.*field.Flag = tools.UnpackBool(rest);
      return;
    case K::Integer:
      course.*field.Integer = tools.UnpackInteger(rest);
      return;
    case K::Number:
      course.*field.Number = tools.UnpackNumber(rest);
      return;
    case K::NumberLong:
      course.*field.Number = tools.UnpackNumberLong(rest);
      return;
  }
}

// The outer angles, in degrees, that the triangle and the trapezoid can draw; other layouts take
// them as they are.
namespace {
struct TOuterAngleBounds {
  int32_t CourseType;
  float Low;
  float High;
};
}  // namespace
constexpr TOuterAngleBounds kOuterAngleBounds[] = {{CourseTriangle, 10.0f, 80.0f},
                                                   {CourseTrapezoid, 20.0f, 90.0f}};

static void HoldOuterAngles(TInterfaceCourse& course) {
  for (const TOuterAngleBounds& bounds : kOuterAngleBounds) {
    if (course.CourseType != bounds.CourseType) continue;
    course.CourseOuterAngle1 = std::clamp(course.CourseOuterAngle1, bounds.Low, bounds.High);
    course.CourseOuterAngle4 = std::clamp(course.CourseOuterAngle4, bounds.Low, bounds.High);
  }
}

// The characters a field of kind takes in the record.
static size_t FieldWidth(const TStringTools& tools, TPackKind kind) {
  switch (kind) {
    case K::Bool:
      return tools.PackBool(false).size();
    case K::Integer:
      return tools.PackInteger(0).size();
    case K::Number:
      return tools.PackNumber(0.0f).size();
    case K::NumberLong:
      return tools.PackNumberLong(0.0f).size();
  }
  return 0;
}

// Whether text is what packing writes for kind: "1" or "0" for a switch.
static bool IsPackedField(const std::string& text, TPackKind kind) {
  if (kind == K::Bool) return text == "1" || text == "0";
  return IsPackedForm(text);
}

// The field readers take a field of letters or blanks for 0 and any switch but "1" for off: a
// damaged record would lay out a course of no length, due north, without loops. A number in a
// form packing never writes ("2e222") would be read as another value than the one written.
static void RequirePackedFields(const TStringTools& tools, const std::string& value, bool isOld) {
  size_t at = 0;
  int32_t number = 1;
  for (const TCourseField& field : kCourseRecord) {
    const TPackKind kind = isOld ? field.OldKind : field.Kind;
    const std::string text = value.substr(std::min(at, value.size()), FieldWidth(tools, kind));
    at += FieldWidth(tools, kind);
    if (text.size() < FieldWidth(tools, kind)) return;  // an empty record: no course stored
    if (!IsPackedField(text, kind)) {
      throw PackedFieldError(number, TFileTools::CourseRecord, text,
                             kind == K::Bool ? TPackedValue::Switch : TPackedValue::Number);
    }
    ++number;
  }
}

static void UnpackCourseFields(const TStringTools& tools, const std::string& value, bool isOld,
                               TInterfaceCourse& course) {
  std::string rest = value;
  for (const TCourseField& field : kCourseRecord) {
    UnpackCourseField(tools, field, isOld ? field.OldKind : field.Kind, course, rest);
  }
}

void TFileTools::UnpackCourseData(TInterfaceCourse& interfaceCourse,
                                  const std::string& value) const {
  const bool isOld = value.size() == OldCourseRecordLength;
  // Every field is checked before any is read, so that a refused field changes nothing.
  RequirePackedFields(StringTools, value, isOld);
  UnpackCourseFields(StringTools, value, isOld, interfaceCourse);
  interfaceCourse.CourseStartLength = std::max(interfaceCourse.CourseStartLength, kMinLineLength);
  interfaceCourse.CourseFinishLength = std::max(interfaceCourse.CourseFinishLength, kMinLineLength);
  interfaceCourse.CourseInnerLoops =
      std::clamp(interfaceCourse.CourseInnerLoops, kMinInnerLoops, kMaxInnerLoops);
  HoldOuterAngles(interfaceCourse);
}

// ---- Measured-current record -------------------------------------------------------------------

static constexpr char kDeletedFlag = 'X';
// The fields every measured-current record holds: date-time 14, longitude and latitude 10 each,
// minutes to high water 5, speed 3 and direction 3 characters. The wind ranges and the owner
// behind them came later and may be missing.
static constexpr size_t kCurrentFixedWidth = 14 + 2 * 10 + 5 + 3 + 3;
// The whole record: the fixed fields, the hide mark, the four wind ranges of 3 characters each and
// the owner's 11 digits.
static constexpr size_t kCurrentWindWidth = kCurrentFixedWidth + 1 + 4 * 3;
static constexpr size_t kCurrentRecordWidth = kCurrentWindWidth + 11;

// A line ends where a record of one of the three ages ends: after its direction, its wind ranges
// or its owner. One that ends between was cut while written: its wind ranges or owner key read as
// a fragment, and the record went to no boat, or to another one, without a word.
static bool EndsWhereARecordEnds(size_t width) {
  return width == kCurrentFixedWidth || width == kCurrentWindWidth || width == kCurrentRecordWidth;
}

std::string TFileTools::PackCurrentData(const TMeasured& measured) const {
  return StringTools.PackDateTime(measured.DateTime) + StringTools.PackMinutes(measured.Position) +
         StringTools.PackMinute(measured.TimeToHW) + StringTools.PackSpeedCurrent(measured.Speed) +
         StringTools.PackDir(measured.Dir) + StringTools.PackBool(false) +
         StringTools.PackInteger(measured.WindSpeedFrom) +
         StringTools.PackInteger(measured.WindSpeedTo) +
         StringTools.PackInteger(measured.WindAngleFrom) +
         StringTools.PackInteger(measured.WindAngleTo) + measured.Owner;
}

namespace {

// A field no current record is without, where it lies behind the deletion mark, and how its
// failure is named: blanks are the field missing, any other text but a packed number unreadable.
struct TNeededField {
  size_t Start;
  size_t Width;
  TCurrentLineFault Missing;
  TCurrentLineFault Unreadable;
};
constexpr size_t kCurrentDateTimeWidth = 14;
constexpr TNeededField kNeededCurrentFields[] = {
    {14, 10, TCurrentLineFault::MissingPosition, TCurrentLineFault::UnreadablePosition},
    {24, 10, TCurrentLineFault::MissingPosition, TCurrentLineFault::UnreadablePosition},
    {39, 3, TCurrentLineFault::MissingNumber, TCurrentLineFault::UnreadableNumber},
    {42, 3, TCurrentLineFault::MissingNumber, TCurrentLineFault::UnreadableNumber}};

}  // namespace

// The first needed field of a line (behind its mark, long enough) that fails, in line order:
// read as 0, a speed "ab" or blanks made a slack current towards north, a blank position one
// at 0 N 0 E, shown, used and exported as measured.
static TCurrentLineFault NeededFieldFault(const TStringTools& tools, const std::string& rest) {
  std::string dateTime = rest.substr(0, kCurrentDateTimeWidth);
  if (Trim(dateTime).empty()) return TCurrentLineFault::MissingDateTime;
  if (!tools.UnpackDateTime(dateTime)) return TCurrentLineFault::UnreadableDateTime;
  for (const TNeededField& field : kNeededCurrentFields) {
    const std::string text = rest.substr(field.Start, field.Width);
    if (Trim(text).empty()) return field.Missing;
    if (!IsPackedForm(text)) return field.Unreadable;
  }
  return TCurrentLineFault::None;
}

// The fields of a measured-current line into measured: a line that ends before its direction
// (a file cut while it was written) read as 0 kts towards 0 degrees at 0 N 0 E, or took the
// digits of its position for its speed.
static TCurrentLineFault UnpackCurrentFields(const TStringTools& tools, const std::string& value,
                                             TMeasured& measured) {
  std::string rest = value;
  const bool isDeleted = tools.UnpackFlag(rest, kDeletedFlag);
  if (rest.size() > kCurrentRecordWidth) return TCurrentLineFault::TooLong;
  if (!EndsWhereARecordEnds(rest.size())) return TCurrentLineFault::CutShort;
  const TCurrentLineFault fault = NeededFieldFault(tools, rest);
  if (fault != TCurrentLineFault::None) return fault;
  measured.Delete = isDeleted;
  measured.DateTime = *tools.UnpackDateTime(rest);
  measured.Position = tools.UnpackMinutes(rest);
  measured.TimeToHW = tools.UnpackMinute(rest);
  measured.Speed = tools.UnpackSpeedCurrent(rest);
  measured.Dir = tools.UnpackDir(rest);
  // Numbers packing never writes for a current: shown as an empty cell or "040", exported as
  // measured.
  if (measured.Speed < 0.0f) return TCurrentLineFault::SpeedOutOfRange;
  if (measured.Dir < 0.0f || measured.Dir > FullCircleDeg<float>) {
    return TCurrentLineFault::DirectionOutOfRange;
  }
  tools.UnpackBool(rest);  // the hide mark is the cloud's, not the record's
  // A line that ends before its wind ranges holds no wind speed.
  measured.WindSpeedFrom = tools.UnpackInteger(rest, NoWindRange);
  measured.WindSpeedTo = tools.UnpackInteger(rest, NoWindRange);
  measured.WindAngleFrom = tools.UnpackInteger(rest, 0);
  measured.WindAngleTo = tools.UnpackInteger(rest, 0);
  measured.Owner = rest;
  return TCurrentLineFault::None;
}

TCurrentLineFault TFileTools::UnpackCurrentLine(const std::string& value,
                                                TMeasured& measured) const {
  TMeasured read = measured;
  try {
    const TCurrentLineFault fault = UnpackCurrentFields(StringTools, value, read);
    if (fault != TCurrentLineFault::None) return fault;
  } catch (const EConvertError&) {
    // The time to high water in a form packing never writes: a damaged record.
    return TCurrentLineFault::UnreadableNumber;
  }
  measured = std::move(read);
  return TCurrentLineFault::None;
}

bool TFileTools::UnpackCurrentData(const std::string& value, TMeasured& measured) const {
  return UnpackCurrentLine(value, measured) == TCurrentLineFault::None;
}
