#include "sources/CTGRIBReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Memory.h"
#include "platform/rtl/SysUtils.h"

// Octets are numbered from 1 in the GRIB edition 1 tables; the offsets below are 0-based.
constexpr size_t kLengthIS = 8;
constexpr size_t kLengthES = 4;
constexpr uint32_t kMinLengthPDS = 28;
constexpr uint32_t kMinLengthGDS = 28;  // a latitude/longitude grid ends with octet 28 (scanning)
constexpr uint32_t kLengthBMSHeader = 6;
constexpr uint32_t kLengthBDSHeader = 11;
constexpr uint32_t kMinLengthRecord = kLengthIS + kMinLengthPDS + kLengthBDSHeader + kLengthES;
constexpr char kMarkerGRIB[] = "GRIB";
constexpr char kMarkerEnd[] = "7777";
constexpr int32_t kMilliDegreesPerTurn = 360000;
constexpr int32_t kMilliDegreesHalfTurn = 180000;
constexpr uint32_t kMissing2 = 0xFFFF;  // an all-ones 2-octet field: not given
constexpr int64_t kSecondsPerDay = 86400;

// Parameter numbers of code table 2 that the reader takes.
constexpr uint8_t kWindU = 33;
constexpr uint8_t kWindV = 34;
constexpr uint8_t kCurrentU = 49;
constexpr uint8_t kCurrentV = 50;
// The kinds a read asks for (its Parm).
constexpr int32_t kParmWind = 1;
constexpr int32_t kParmCurrent = 2;

// Code table 4: the unit of P1 and P2, in seconds.
struct TGRIBTimeUnit {
  uint8_t Code;
  int64_t Seconds;
};
constexpr TGRIBTimeUnit kTimeUnits[] = {
    {0, 60},  // minute
    {1, 3600},  // hour
    {2, 86400},  // day
    {10, 10800},  // 3 hours
    {11, 21600},  // 6 hours
    {12, 43200},  // 12 hours
    {13, 900},  // 15 minutes
    {14, 1800},  // 30 minutes
    {254, 1},  // second
};

// Code table 5: forecast valid at reference time + P1 (0), analysis at the reference time (1),
// forecast with P1 in octets 19-20 (10). Averages and accumulations are not fields of a time.
constexpr uint8_t kTimeRangeForecast = 0;
constexpr uint8_t kTimeRangeAnalysis = 1;
constexpr uint8_t kTimeRangeLongP1 = 10;

// Flags of octet 8 of the product definition, of the grid's scanning mode and of the binary
// data section's octet 4.
constexpr uint8_t kFlagGDS = 0x80;
constexpr uint8_t kFlagBMS = 0x40;
constexpr uint8_t kScanEastToWest = 0x80;
constexpr uint8_t kScanSouthToNorth = 0x40;
constexpr uint8_t kScanJConsecutive = 0x20;
constexpr uint8_t kResolutionIncrementsGiven = 0x80;
constexpr uint8_t kDataSphericalHarmonics = 0x80;
constexpr uint8_t kDataSecondOrder = 0x40;

constexpr float kMinutesPerMilliDegree = 6.0f / 100.0f;
constexpr double kKnotsPerMs = 3600.0 / MetersPerSeaMile;

static bool IsWind(uint8_t parameter) { return parameter == kWindU || parameter == kWindV; }
static bool IsComponentX(uint8_t parameter) {
  return parameter == kWindU || parameter == kCurrentU;
}
static int32_t ParameterKind(uint8_t parameter) {
  if (IsWind(parameter)) return kParmWind;
  if (parameter == kCurrentU || parameter == kCurrentV) return kParmCurrent;
  return 0;
}

// Longitudes east of 180 degrees are read as west longitudes.
static int32_t ReduceLongitude(int32_t milliDegrees) {
  return milliDegrees > kMilliDegreesHalfTurn ? milliDegrees - kMilliDegreesPerTurn : milliDegrees;
}

TGRIBReader::TGRIBReader(TToolFactory* toolFactory) : ToolFactory(toolFactory) {}

TGRIBReader::~TGRIBReader() { EndDecodingTasks(); }

void TGRIBReader::SetUp(int32_t Parm) {
  EndDecodingTasks();  // an earlier read that stopped half-way
  // The message buffer stays for its capacity: it is filled anew for every message.
  static_cast<TGRIBReadState&>(*this) = TGRIBReadState{};
  Parm_ = Parm;
}

void TGRIBReader::AddReport(TGRIBNote note, std::string line) {
  Report.push_back(std::move(line));
  ReportNotes.push_back(note);
}

TGRIBStep TGRIBReader::SkipMessage(const std::string& reason) {
  AddReport(TGRIBNote::MessageSkipped,
            "GRIB message " + std::to_string(nMessage) + " skipped: " + reason);
  return TGRIBStep::Skip;
}

TGRIBStep TGRIBReader::StopRead(const std::string& reason) {
  AddReport(TGRIBNote::ReadStopped,
            "GRIB message " + std::to_string(nMessage) + ": " + reason + "; reading stopped");
  return TGRIBStep::Stop;
}

// What n lines of a kind tell, in TGRIBNote order: one, many.
struct TNoteWords {
  const char* One;
  const char* Many;
};
constexpr TNoteWords kNoteWords[] = {
    {"refusal of the file", "refusals of the file"},
    {"message that stopped the read", "messages that stopped the read"},
    {"message skipped", "messages skipped"},
    {"field dropped", "fields dropped"}};
constexpr size_t kNoteKinds = std::size(kNoteWords);
static_assert(kNoteKinds == static_cast<size_t>(TGRIBNote::FieldDropped) + 1);

// The other lines are counted by what they tell: a bare count would not let the user tell a
// skipped message from a dropped field. Where the read stopped comes first, for it says where
// the file's data end.
std::string TGRIBReader::ReportText() const {
  if (Report.empty()) return {};
  const auto headNote = std::min_element(ReportNotes.begin(), ReportNotes.end());
  const auto head = static_cast<size_t>(headNote - ReportNotes.begin());
  std::array<size_t, kNoteKinds> counts{};
  for (size_t line = 0; line < ReportNotes.size(); ++line) {
    if (line != head) ++counts[static_cast<size_t>(ReportNotes[line])];
  }
  std::string others;
  for (size_t kind = 0; kind < kNoteKinds; ++kind) {
    const size_t n = counts[kind];
    if (n == 0) continue;
    const bool more = kind == static_cast<size_t>(*headNote);
    others += (others.empty() ? "" : ", ") + std::to_string(n) + (more ? " more " : " ") +
              (n == 1 ? kNoteWords[kind].One : kNoteWords[kind].Many);
  }
  return others.empty() ? Report[head] : Report[head] + " (and " + others + ")";
}

// ----- Indicator section ------------------------------------------------------------------

// The offset of the next "GRIB" at or after from, or -1. A message that follows the one
// before at once is found without a search; anything else is searched in blocks.
static int64_t FindMarker(TStream& stream, int64_t from, int64_t fileSize) {
  std::array<char, 4> head{};
  stream.Seek(from, soBeginning);
  if (stream.Read(head.data(), 4) == 4 && std::equal(head.begin(), head.end(), kMarkerGRIB)) {
    return from;
  }
  constexpr int64_t kBlock = 1 << 16;
  std::vector<char> block(static_cast<size_t>(kBlock));
  for (int64_t start = from; start + 4 <= fileSize; start += kBlock - 3) {
    stream.Seek(start, soBeginning);
    const int64_t got = stream.Read(block.data(), std::min(kBlock, fileSize - start));
    if (got < 4) return -1;
    const auto end = block.begin() + got;
    const auto hit = std::search(block.begin(), end, kMarkerGRIB, kMarkerGRIB + 4);
    if (hit != end) return start + (hit - block.begin());
  }
  return -1;
}

// The checks walk the sections through these bytes alone, so that a pass that reads no data
// finds every section, and the end marker, where the whole read finds them: there is no second
// walk that could end a message elsewhere. A span past what is held from the start on (the end
// marker behind the packed values) is read on its own.
void TGRIBReader::Hold(size_t from, size_t count) {
  const size_t to = std::min<size_t>(from + count, LengthRecord);
  if (to <= Held_) return;
  const size_t first = from <= Held_ ? Held_ : from;
  Source_->Seek(MessageStart_ + static_cast<int64_t>(first), soBeginning);
  Source_->ReadBuffer(BufferRecord.data() + first, static_cast<int64_t>(to - first));
  Source_->Seek(MessageStart_ + LengthRecord, soBeginning);
  if (first == Held_) Held_ = to;
}

bool TGRIBReader::GetIS(TStream& stream, bool withData) {
  const int64_t fileSize = stream.Size();
  int64_t from = stream.Position();
  for (;;) {
    const int64_t start = FindMarker(stream, from, fileSize);
    if (start < 0) return false;
    ++nMessage;
    std::array<uint8_t, kLengthIS> indicator{};
    stream.Seek(start, soBeginning);
    if (stream.Read(indicator.data(), kLengthIS) != static_cast<int64_t>(kLengthIS)) {
      StopRead("the file ends inside the indicator section");
      return false;
    }
    LengthRecord = ReadCardinal3(indicator, 4);
    VersionGRIB = indicator[7];
    if (VersionGRIB != 1) {
      StopRead("edition " + std::to_string(VersionGRIB) + " is not GRIB edition 1");
      return false;
    }
    if (nMessage == 1) {
      CountRecords = start == 0 && LengthRecord > 0
                         ? static_cast<float>(fileSize) / static_cast<float>(LengthRecord)
                         : 0.0f;
    }
    if (start + static_cast<int64_t>(LengthRecord) > fileSize) {
      StopRead("the file is cut: it ends at byte " + std::to_string(fileSize) +
               ", inside this message of " + std::to_string(LengthRecord) + " bytes from byte " +
               std::to_string(start));
      return false;
    }
    if (LengthRecord < kMinLengthRecord) {
      // No message is that short: the marker is part of something else; search on after it.
      SkipMessage("length " + std::to_string(LengthRecord) + " is too short for a message");
      from = start + 4;
      continue;
    }
    // The length is bounded by the file, so the buffer never grows from a bogus length.
    if (BufferRecord.size() < LengthRecord) BufferRecord.resize(LengthRecord);
    SectionOffset = kLengthIS;
    MessageStart_ = start;
    if (!withData) {
      std::copy(indicator.begin(), indicator.end(), BufferRecord.begin());
      Source_ = &stream;
      Held_ = kLengthIS;
      stream.Seek(start + LengthRecord, soBeginning);
      return true;
    }
    Source_ = nullptr;
    stream.Seek(start, soBeginning);
    if (stream.Read(BufferRecord.data(), LengthRecord) != static_cast<int64_t>(LengthRecord)) {
      StopRead(kUnreadableMessage);
      return false;
    }
    Held_ = LengthRecord;
    return true;
  }
}

uint32_t TGRIBReader::SectionLength(uint32_t minLength) {
  Hold(SectionOffset, 3);
  const uint32_t length = ReadCardinal3(Record(), SectionOffset);
  if (length < minLength) return 0;
  if (SectionOffset + length + kLengthES > LengthRecord) return 0;
  return length;
}

// "section n at byte b is L bytes long, at least m expected" or "... runs past the message".
static std::string SectionFault(int32_t section, size_t offset, uint32_t length,
                                uint32_t minLength) {
  const std::string where = "section " + std::to_string(section) + " at byte " +
                            std::to_string(offset) + " is " + std::to_string(length) +
                            " bytes long, ";
  return length < minLength ? where + "at least " + std::to_string(minLength) + " expected"
                            : where + "beyond the end of the message";
}

// ----- Product definition section -------------------------------------------------------------

std::string TGRIBReader::ValidTime(int64_t& validS) const {
  const TGRIBBytes pds = Record().subspan(SectionOffset, LengthPDS);
  const int32_t century = pds[24];
  const int32_t yearOfCentury = pds[12];
  // Century 0 is written by some producers for the years from 2000.
  const int32_t year = century == 0 ? 2000 + yearOfCentury : (century - 1) * 100 + yearOfCentury;
  const int32_t hour = pds[15];
  const int32_t minute = pds[16];
  TDateTime date = 0.0;
  if (!TryEncodeDate(year, pds[13], pds[14], date) || hour > 23 || minute > 59) {
    return "reference time " + std::to_string(year) + "-" + std::to_string(pds[13]) + "-" +
           std::to_string(pds[14]) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
           " is not a date";
  }
  const uint8_t unit = pds[17];
  const auto* found = std::find_if(std::begin(kTimeUnits), std::end(kTimeUnits),
                                   [unit](const TGRIBTimeUnit& u) { return u.Code == unit; });
  if (found == std::end(kTimeUnits)) {
    return "time unit " + std::to_string(unit) + " is not supported";
  }
  const uint8_t timeRange = pds[20];
  int64_t offset = pds[19];
  if (timeRange == kTimeRangeLongP1) {
    offset = ReadCardinal2(pds, 18);
  } else if (timeRange == kTimeRangeForecast && pds[18] > 0) {
    offset = pds[18];
  }
  validS =
      std::llround(date) * kSecondsPerDay + hour * 3600 + minute * 60 + offset * found->Seconds;
  return {};
}

TGRIBStep TGRIBReader::GetPDS() {
  LengthPDS = SectionLength(kMinLengthPDS);
  if (LengthPDS == 0) {
    return SkipMessage(
        SectionFault(1, SectionOffset, ReadCardinal3(Record(), SectionOffset), kMinLengthPDS));
  }
  Hold(SectionOffset, LengthPDS);
  const TGRIBBytes pds = Record().subspan(SectionOffset, LengthPDS);
  GDSAvailable = (pds[7] & kFlagGDS) != 0;
  BMSAvailable = (pds[7] & kFlagBMS) != 0;
  ParameterAndUnit = pds[8];
  ParameterValid = ParameterKind(ParameterAndUnit) == Parm_ && Parm_ != 0;
  if (!ParameterValid) return TGRIBStep::Skip;  // other parameters are no news
  ++nRecord;
  Parameter = Parm_;
  LevelOfRecord = ReadCardinal3(pds, 9);
  const uint8_t timeRange = pds[20];
  if (timeRange != kTimeRangeForecast && timeRange != kTimeRangeAnalysis &&
      timeRange != kTimeRangeLongP1) {
    return StopRead("time range indicator " + std::to_string(timeRange) + " is not supported");
  }
  DecimalScaleFactor = ReadInteger2(pds, 26);
  const std::string fault = ValidTime(TimeOfRecordS);
  if (!fault.empty()) return SkipMessage(fault);
  TimeOfRecord = static_cast<double>(TimeOfRecordS) / kSecondsPerDay;
  SectionOffset += LengthPDS;
  return TGRIBStep::Go;
}

// ----- Grid description section -------------------------------------------------------------

std::string TGRIBReader::GridMismatch(const TGRIBGrid& grid) const {
  if (!GridLoaded || grid == GridOfFile) return {};
  return "its grid differs from the grid of the first message";
}

TGRIBStep TGRIBReader::GetGDS() {
  if (!GDSAvailable) {
    return SkipMessage("no grid description (predefined grid " +
                       std::to_string(ReadByte(Record(), kLengthIS + 6)) + ")");
  }
  LengthGDS = SectionLength(kMinLengthGDS);
  if (LengthGDS == 0) {
    return SkipMessage(
        SectionFault(2, SectionOffset, ReadCardinal3(Record(), SectionOffset), kMinLengthGDS));
  }
  Hold(SectionOffset, LengthGDS);
  const TGRIBBytes gds = Record().subspan(SectionOffset, LengthGDS);
  if (gds[5] != 0) {
    return SkipMessage("grid type " + std::to_string(gds[5]) +
                       " is not a regular latitude/longitude grid");
  }
  TGRIBGrid grid;
  grid.Ni = ReadCardinal2(gds, 6);
  grid.Nj = ReadCardinal2(gds, 8);
  if (grid.Ni == 0 || grid.Nj == 0 || grid.Ni == kMissing2 || grid.Nj == kMissing2) {
    return SkipMessage("quasi-regular or empty rows are not supported");
  }
  if (static_cast<uint64_t>(grid.Ni) * grid.Nj > MaxGridCount) {
    return SkipMessage("grid of " + std::to_string(grid.Ni) + " x " + std::to_string(grid.Nj) +
                       " points is too large");
  }
  grid.La1 = ReadInteger3(gds, 10);
  grid.Lo1 = ReduceLongitude(ReadInteger3(gds, 13));
  grid.Resolution = gds[16];
  grid.La2 = ReadInteger3(gds, 17);
  grid.Lo2 = ReduceLongitude(ReadInteger3(gds, 20));
  grid.Di = ReadCardinal2(gds, 23);
  grid.Dj = ReadCardinal2(gds, 25);
  grid.ScanMode = gds[27];
  if ((grid.ScanMode & kScanJConsecutive) != 0) {
    return SkipMessage("j-consecutive scanning is not supported");
  }
  const std::string mismatch = GridMismatch(grid);
  if (!mismatch.empty()) return SkipMessage(mismatch);
  GridOfRecord = grid;
  SectionOffset += LengthGDS;
  return TGRIBStep::Go;
}

// ----- Bit-map section ----------------------------------------------------------------------

// The bit-map bytes that cover count points, the unused bits of the last one cleared.
static std::vector<uint8_t> CoveringBytes(TGRIBBytes bits, uint64_t count) {
  std::vector<uint8_t> bytes(bits.begin(), bits.begin() + static_cast<ptrdiff_t>((count + 7) / 8));
  if (count % 8 != 0) bytes.back() &= static_cast<uint8_t>(0xFF00u >> (count % 8));
  return bytes;
}

TGRIBStep TGRIBReader::GetBMS() {
  const uint64_t gridCount = static_cast<uint64_t>(GridOfRecord.Ni) * GridOfRecord.Nj;
  BitMapOfRecord.clear();
  nDataOfRecord = gridCount;
  if (!BMSAvailable) {
    if (GridLoaded && !BitMapOfFile.empty()) {
      return SkipMessage("it has no bit map, the first message has one");
    }
    return TGRIBStep::Go;
  }
  LengthBMS = SectionLength(kLengthBMSHeader);
  if (LengthBMS == 0) {
    return SkipMessage(
        SectionFault(3, SectionOffset, ReadCardinal3(Record(), SectionOffset), kLengthBMSHeader));
  }
  Hold(SectionOffset, LengthBMS);
  const uint32_t table = ReadCardinal2(Record(), SectionOffset + 4);
  if (table != 0) {
    return SkipMessage("predefined bit map " + std::to_string(table) + " is not supported");
  }
  LengthBitMap = LengthBMS - kLengthBMSHeader;
  if (LengthBitMap < (gridCount + 7) / 8) {
    return SkipMessage("bit map of " + std::to_string(LengthBitMap) + " bytes is too short for " +
                       std::to_string(gridCount) + " points");
  }
  BitMapOfRecord =
      CoveringBytes(Record().subspan(SectionOffset + kLengthBMSHeader, LengthBitMap), gridCount);
  if (GridLoaded) {
    if (BitMapOfFile.empty()) return SkipMessage("it has a bit map, the first message has none");
    if (BitMapOfRecord != BitMapOfFile) {
      return SkipMessage("its bit map differs from the bit map of the first message");
    }
  }
  nDataOfRecord = 0;
  for (const uint8_t byte : BitMapOfRecord) nDataOfRecord += std::popcount(byte);
  SectionOffset += LengthBMS;
  return TGRIBStep::Go;
}

// ----- Grid ---------------------------------------------------------------------------------

void TGRIBReader::TakeGrid() {
  GridOfFile = GridOfRecord;
  BitMapOfFile = BitMapOfRecord;
  const TGRIBGrid& g = GridOfFile;
  GridCountX = static_cast<int32_t>(g.Ni);
  GridCountY = static_cast<int32_t>(g.Nj);
  GridCount = g.Ni * g.Nj;
  GridLat1 = g.La1;
  GridLon1 = g.Lo1;
  GridLat2 = g.La2;
  GridLon2 = g.Lo2;
  GridResolution = g.Resolution;
  GridScanWE = (g.ScanMode & kScanEastToWest) == 0;
  GridScanNS = (g.ScanMode & kScanSouthToNorth) == 0;
  BitMapLoaded = !BitMapOfFile.empty();
  BitMap.assign(GridCount, true);
  nData = GridCount;
  if (BitMapLoaded) {
    nData = 0;
    for (uint32_t k = 0; k < GridCount; ++k) {
      BitMap[k] = (BitMapOfFile[k / 8] & (0x80u >> (k % 8))) != 0;
      nData += BitMap[k] ? 1 : 0;
    }
  }
}

// Signed spacing in millidegrees along one axis of count points from first to last, running
// towards growing values when forward. A longitude span that is negative crosses 180 degrees
// (or 0 after the reduction) and is taken modulo 360. Given increments are used when they fit
// between the corners; one point has only the given increment (or none).
static double AxisSpacing(int32_t first, int32_t last, uint32_t count, uint32_t increment,
                          bool incrementGiven, bool forward, bool wraps) {
  int64_t span = forward ? int64_t{last} - first : int64_t{first} - last;
  if (wraps && span < 0) span += kMilliDegreesPerTurn;
  const double sign = forward ? 1.0 : -1.0;
  if (incrementGiven && (count <= 1 || int64_t{count - 1} * increment <= span)) {
    return sign * increment;
  }
  if (count <= 1) return 0.0;
  return sign * static_cast<double>(span) / static_cast<double>(count - 1);
}

void TGRIBReader::GetGRID(bool withPositions) {
  if (GridLoaded) return;
  TakeGrid();
  const TGRIBGrid& g = GridOfFile;
  DirectionIncrementsGiven =
      (g.Resolution & kResolutionIncrementsGiven) != 0 && g.Di != kMissing2 && g.Dj != kMissing2;
  const double dx =
      AxisSpacing(g.Lo1, g.Lo2, g.Ni, g.Di, DirectionIncrementsGiven, GridScanWE, true);
  const double dy =
      AxisSpacing(g.La1, g.La2, g.Nj, g.Dj, DirectionIncrementsGiven, !GridScanNS, false);
  GridDim = {static_cast<float>(dx * kMinutesPerMilliDegree),
             static_cast<float>(dy * kMinutesPerMilliDegree)};
  GridLonIncrement = std::fabs(GridDim.X * MetersPerSeaMile);
  GridLatIncrement = std::fabs(GridDim.Y * MetersPerSeaMile);
  GridAnchor = {static_cast<float>(g.Lo1) * kMinutesPerMilliDegree,
                static_cast<float>(g.La1) * kMinutesPerMilliDegree};
  GridLoaded = true;
  if (!withPositions) return;
  GridPositions.reserve(nData);
  GridIndices.assign(g.Ni, std::vector<int64_t>(g.Nj, -1));
  uint32_t k = 0;
  for (uint32_t j = 0; j < g.Nj; ++j) {
    for (uint32_t i = 0; i < g.Ni; ++i, ++k) {
      if (!BitMap[k]) continue;
      GridIndices[i][j] = static_cast<int64_t>(GridPositions.size());
      GridPositions.push_back({GridAnchor.Lon + static_cast<float>(i) * GridDim.X,
                               GridAnchor.Lat + static_cast<float>(j) * GridDim.Y});
    }
  }
}

TMinutes TGRIBReader::GetGRIBAreaP1() const {
  const float lastLon =
      GridAnchor.Lon + static_cast<float>(std::max(GridCountX - 1, 0)) * GridDim.X;
  const float lastLat =
      GridAnchor.Lat + static_cast<float>(std::max(GridCountY - 1, 0)) * GridDim.Y;
  return {std::min(GridAnchor.Lon, lastLon), std::min(GridAnchor.Lat, lastLat)};
}

TMinutes TGRIBReader::GetGRIBAreaP2() const {
  const float lastLon =
      GridAnchor.Lon + static_cast<float>(std::max(GridCountX - 1, 0)) * GridDim.X;
  const float lastLat =
      GridAnchor.Lat + static_cast<float>(std::max(GridCountY - 1, 0)) * GridDim.Y;
  return {std::max(GridAnchor.Lon, lastLon), std::max(GridAnchor.Lat, lastLat)};
}

// ----- Binary data section and end section ------------------------------------------------------

static std::string ShortNumber(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.6g", value);
  return text.data();
}

// Values are kept as floats: a rule whose largest value does not fit one (or is not a number)
// would put infinite or undefined vectors into the fields.
static std::string ScaleFault(const TGRIBPacked& packing, int32_t E, int32_t D, double R) {
  const double largestX = packing.Bits == 0 ? 0.0 : std::ldexp(1.0, packing.Bits) - 1.0;
  const double largest = std::fabs(packing.Offset) + largestX * std::fabs(packing.Scale);
  if (std::isfinite(packing.Scale) && largest <= std::numeric_limits<float>::max()) return {};
  return "binary scale factor " + std::to_string(E) + ", decimal scale factor " +
         std::to_string(D) + " and reference value " + ShortNumber(R) +
         " give values beyond the range of numbers";
}

TGRIBPacked TGRIBReader::PackingOfRecord() const {
  // Wind vectors point to where the wind comes from; currents to where they set.
  const double knots = (IsWind(ParameterAndUnit) ? -1.0 : 1.0) * kKnotsPerMs;
  const TUnpackScale scale = GetUnpackScale(DecimalScaleFactor, BinaryScaleFactor);
  TGRIBPacked packed;
  packed.Bits = NumberOfBits;
  packed.Scale = scale.Scale2 * scale.Scale10 * knots;
  packed.Offset = ReferenceValue * scale.Scale10 * knots;
  return packed;
}

TGRIBStep TGRIBReader::GetBDS() {
  LengthBDS = SectionLength(kLengthBDSHeader);
  if (LengthBDS == 0) {
    return SkipMessage(
        SectionFault(4, SectionOffset, ReadCardinal3(Record(), SectionOffset), kLengthBDSHeader));
  }
  Hold(SectionOffset, kLengthBDSHeader);  // the packed values are read by a decoding read only
  const TGRIBBytes bds = Record().subspan(SectionOffset, LengthBDS);
  BDS4 = bds[3];
  if ((BDS4 & kDataSphericalHarmonics) != 0) {
    return SkipMessage("spherical harmonics are not supported");
  }
  if ((BDS4 & kDataSecondOrder) != 0) {
    return SkipMessage("second-order packing is not supported");
  }
  BinaryScaleFactor = ReadInteger2(bds, 4);
  ReferenceValue = ReadSingle(bds, 6);
  NumberOfBits = bds[10];
  if (NumberOfBits > MaxBitsPerValue) {
    return SkipMessage(std::to_string(NumberOfBits) + " bits per value are not supported");
  }
  if (const std::string fault =
          ScaleFault(PackingOfRecord(), BinaryScaleFactor, DecimalScaleFactor, ReferenceValue);
      !fault.empty()) {
    return SkipMessage(fault);
  }
  LengthData = LengthBDS - kLengthBDSHeader;
  const uint64_t points = nDataOfRecord;
  const uint64_t needed = (points * NumberOfBits + 7) / 8;
  if (LengthData < needed) {
    return SkipMessage("data of " + std::to_string(LengthData) + " bytes are too short for " +
                       std::to_string(points) + " values of " + std::to_string(NumberOfBits) +
                       " bits");
  }
  DataOfRecord = bds.subspan(kLengthBDSHeader, LengthData);
  SectionOffset += LengthBDS;
  return TGRIBStep::Go;
}

TGRIBStep TGRIBReader::GetES() {
  Hold(SectionOffset, kLengthES);
  if (ReadString(Record(), kLengthES, SectionOffset) != kMarkerEnd) {
    return StopRead("no end section \"7777\" at byte " + std::to_string(SectionOffset));
  }
  return TGRIBStep::Go;
}

// ----- Data ---------------------------------------------------------------------------------

TGRIBStep TGRIBReader::GetDATA(bool decode, uint64_t fileBytes) {
  TGRIBTimeField& field = TimeFields[TimeOfRecordS];
  const bool isX = IsComponentX(ParameterAndUnit);
  bool& has = isX ? field.HasX : field.HasY;
  if (has) return TGRIBStep::Go;  // another level of the same time: the first one stays
  has = true;
  if (!decode) return TGRIBStep::Go;
  TGRIBPacked& packed = isX ? field.PackedX : field.PackedY;
  packed = PackingOfRecord();
  // Only the bytes the values take: the rest of the section is padding.
  const uint64_t bytes = (nDataOfRecord * NumberOfBits + 7) / 8;
  packed.Data.assign(DataOfRecord.begin(), DataOfRecord.begin() + static_cast<ptrdiff_t>(bytes));
  if (!field.HasX || !field.HasY) return TGRIBStep::Go;
  // Held to the limits the headers were measured against before the read: a file written anew
  // between the two cannot take more memory than they allow.
  if (!DecodeRefusal(fileBytes).empty()) return TGRIBStep::Stop;
  QueueField(field);
  return TGRIBStep::Go;
}

// Values of a component in knots; every value of a constant field (0 bits) is the offset.
static float Knots(const TGRIBPacked& packed, uint32_t x) {
  return static_cast<float>(x * packed.Scale + packed.Offset);
}

// Both components of a time into its vectors, a block of values at a time so that the packed
// integers stay in the cache. Touching fresh memory is most of a large file's reading time:
// the list's pages are asked for at once, and the list is written once, front to back, by the
// thread that decodes it.
static void DecodeField(TGRIBTimeField& field, uint64_t count) {
  constexpr uint64_t kBlock = 2048;
  std::array<uint32_t, kBlock> xs{}, ys{};
  std::array<TCartesian, kBlock> block{};
  TListCartesian values;
  values.reserve(count);
  PrefaultForWriting(values.data(), count * sizeof(TCartesian));
  for (uint64_t first = 0; first < count; first += kBlock) {
    const size_t n = std::min(kBlock, count - first);
    TGRIBReaderTools::UnpackRun(field.PackedX.Data, field.PackedX.Bits, first, {xs.data(), n});
    TGRIBReaderTools::UnpackRun(field.PackedY.Data, field.PackedY.Bits, first, {ys.data(), n});
    for (size_t k = 0; k < n; ++k)
      block[k] = {Knots(field.PackedX, xs[k]), Knots(field.PackedY, ys[k])};
    values.insert(values.end(), block.begin(), block.begin() + static_cast<ptrdiff_t>(n));
  }
  field.Values = std::move(values);
  field.PackedX = {};
  field.PackedY = {};
}

void TGRIBReader::QueueField(TGRIBTimeField& field) {
  FieldJobs_.push_back(std::make_unique<TFieldJob>(&field, nData));
  TFieldJob* job = FieldJobs_.back().get();
  FieldTasks_.push_back(TTask::Run([job] { RunFieldJob(*job); }));
}

void TGRIBReader::RunFieldJob(TFieldJob& job) {
  if (job.Claimed.exchange(true)) return;
  DecodeField(*job.Field, job.Count);
}

void TGRIBReader::FinishDecoding() {
  // The read may itself run on the pool, whose threads might all be busy: what no pool thread
  // has started is decoded here, the latest first.
  std::exception_ptr failure;
  try {
    for (auto job = FieldJobs_.rbegin(); job != FieldJobs_.rend(); ++job) RunFieldJob(**job);
  } catch (...) {
    failure = std::current_exception();
  }
  const std::exception_ptr taskFailure = EndDecodingTasks();
  if (failure) std::rethrow_exception(failure);
  if (taskFailure) std::rethrow_exception(taskFailure);
}

std::exception_ptr TGRIBReader::EndDecodingTasks() {
  for (const ITask& task : FieldTasks_) task->Cancel();
  TTask::WaitForAll(FieldTasks_);
  std::exception_ptr failure;
  for (const ITask& task : FieldTasks_) {
    if (!failure) failure = task->FatalException();
  }
  FieldTasks_.clear();
  FieldJobs_.clear();
  return failure;
}

void TGRIBReader::DropIncompleteFields() {
  for (auto it = TimeFields.begin(); it != TimeFields.end();) {
    if (it->second.HasX && it->second.HasY) {
      ++it;
      continue;
    }
    const TDateTime time = static_cast<double>(it->first) / kSecondsPerDay;
    AddReport(TGRIBNote::FieldDropped,
              "GRIB field of " + FormatDateTime("dd.mm.yyyy hh:nn:ss", time) +
                  " GMT dropped: its " + (it->second.HasX ? "v" : "u") + " component is missing");
    it = TimeFields.erase(it);
  }
}

std::string TGRIBReader::NoFieldReason(const std::string& fileName) const {
  if (!TimeFields.empty() || nRecord > 0) return {};
  const std::string name = ExtractFileName(fileName);
  if (nMessage == 0) return name + " holds no GRIB message";
  const char* kind = Parm_ == kParmCurrent ? "current" : "wind";
  return name + ": none of its " + std::to_string(nMessage) + " GRIB messages holds " + kind;
}

void TGRIBReader::SetTimeRange() {
  TimeFirstField = 0.0;
  TimeLastField = 0.0;
  FieldTimePattern = 0.0f;
  if (TimeFields.empty()) return;
  const int64_t first = TimeFields.begin()->first;
  TimeFirstField = static_cast<double>(first) / kSecondsPerDay;
  // One valid time is a range of its own: first and last are that time.
  TimeLastField = static_cast<double>(TimeFields.rbegin()->first) / kSecondsPerDay;
  if (TimeFields.size() < 2) return;
  FieldTimePattern = static_cast<float>(std::next(TimeFields.begin())->first - first) / 60.0f;
}

// Bytes a grid position takes in a cube: its two forms, the vector at the shown time in two
// forms, four nearest-position entries and its node.
constexpr uint64_t kBytesPerPosition = sizeof(TMinutes) + sizeof(TBogen) + sizeof(TCartesian) +
                                       sizeof(TPolar) + 4 * sizeof(int32_t) + sizeof(int64_t);

uint64_t TGRIBReader::FieldBytes() const {
  const auto times = static_cast<uint64_t>(
      std::count_if(TimeFields.begin(), TimeFields.end(),
                    [](const auto& entry) { return entry.second.HasX && entry.second.HasY; }));
  return times * nData * sizeof(TCartesian);
}

uint64_t TGRIBReader::DecodedBytes() const {
  return FieldBytes() + uint64_t{GridCount} * kBytesPerPosition;
}

static std::string MegaBytes(uint64_t bytes) {
  return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// The grid's own share is bounded by the largest grid taken; only the fields grow with the
// number of times, so only they are held against what the file carries.
std::string TGRIBReader::DecodeRefusal(uint64_t fileBytes) const {
  const auto needs = [](uint64_t bytes) {
    return "its fields would take " + MegaBytes(bytes) + " of memory, ";
  };
  if (const uint64_t fields = FieldBytes();
      fields > fileBytes * MaxDecodedBytesPerFileByte + ConstantFieldsBytes)
    return needs(fields) + "more than a file of " + std::to_string(fileBytes) + " bytes can carry";
  if (const uint64_t bytes = DecodedBytes(); bytes > MemoryBudgetBytes)
    return needs(bytes) + "more than the memory budget of " + MegaBytes(MemoryBudgetBytes);
  return {};
}

uint64_t TGRIBReader::DefaultMemoryBudgetBytes() {
  const uint64_t physical = PhysicalMemoryBytes();
  return physical > 0 ? physical / 2 : uint64_t{4} << 30;
}

void TGRIBReader::GetFINALIZEDATA(TCube2D& Cube2D) {
  Cube2D.SetPositionIndices(std::move(GridIndices));
  GridIndices.clear();
  Cube2D.AddPositions(0, GridPositions);
  for (auto& [timeS, field] : TimeFields) {
    const int32_t nField = Cube2D.AddField(0, static_cast<double>(timeS) / kSecondsPerDay);
    Cube2D.SetVektors(0, nField, std::move(field.Values));
  }
  TimeFields.clear();
  TMapArea area;
  area.P1 = GetGRIBAreaP1();
  area.P2 = GetGRIBAreaP2();
  Cube2D.SetDataArea(area.P1, area.P2);
  Cube2D.AddVektorArea(0, area);
}
