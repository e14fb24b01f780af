#include "measurements/CTDataReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_set>
#include <utility>

#include "platform/rtl/ListIndex.h"
#include "core/CTConstants.h"
#include "core/CTFileLines.h"
#include "core/CTSortTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTMeasuredValues.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Fletcher-16 over 8 bytes: both running sums modulo 255, starting at 0.
uint16_t Fletcher16(const std::array<uint8_t, 8>& bytes) {
  uint32_t sum1 = 0, sum2 = 0;
  for (uint8_t byte : bytes) {
    sum1 = (sum1 + byte) % 255;
    sum2 = (sum2 + sum1) % 255;
  }
  return static_cast<uint16_t>(sum1 | (sum2 << 8));
}

// The bytes as the file stores them (little-endian, which is also this machine's order).
std::array<uint8_t, 8> TimeBytes(const TMeasuredWind& record) {
  return std::bit_cast<std::array<uint8_t, 8>>(record.DateTime);
}

std::array<uint8_t, 8> PositionBytes(const TMeasuredWind& record) {
  std::array<uint8_t, 8> bytes{};
  const auto lon = std::bit_cast<std::array<uint8_t, 4>>(record.Position.Lon);
  const auto lat = std::bit_cast<std::array<uint8_t, 4>>(record.Position.Lat);
  std::copy(lon.begin(), lon.end(), bytes.begin());
  std::copy(lat.begin(), lat.end(), bytes.begin() + 4);
  return bytes;
}

static_assert(std::endian::native == std::endian::little, "the file layout is little-endian");

uint32_t ReadUInt32(const std::string& bytes, std::size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

void CheckParallel(const TListMeasuredWind& list, const TListCardinal& checkSums) {
  if (list.size() == checkSums.size()) return;
  throw EArgumentException("measured wind: " + IntToStr(Count(list)) + " records but " +
                           IntToStr(Count(checkSums)) + " check sums");
}

bool IsEmptyRecord(const TMeasuredWind& record) {
  return record.Speed == 0.0f && record.Dir == 0.0f;
}

// The first value of the record no user of measured wind can place or draw, named; empty when
// none. A time of no calendar day (NaN, infinity, 1e60) cannot be sorted or shown either.
std::string DamageOf(const TMeasuredWind& record) {
  if (!IsCalendarDateTime(record.DateTime))
    return "time " + FloatToStr(record.DateTime) + " is no date";
  const std::pair<const char*, float> values[] = {{"longitude", record.Position.Lon},
                                                  {"latitude", record.Position.Lat},
                                                  {"speed", record.Speed},
                                                  {"direction", record.Dir}};
  for (const auto& [name, value] : values) {
    if (!std::isfinite(value)) return std::string(name) + " is no number";
  }
  return {};
}

// The day as the managers show it, and a time with it.
constexpr const char* DayPattern = "dd.mm.yyyy";
constexpr const char* TimePattern = "dd.mm.yyyy hh:nn:ss";

// A sound record of a day file that lies on another day (a stored 0 reads as 30.12.1899) would
// be shown, placed and exported as if measured on the file's day; empty when it lies on day.
std::string OtherDayOf(const TMeasuredWind& record, std::optional<TDate> day) {
  if (!day || std::trunc(record.DateTime) == *day) return {};
  return "time " + FormatDateTime(TimePattern, record.DateTime) + " is not on " +
         FormatDateTime(DayPattern, *day);
}

// Where a file's records lie: Count check sums from byte 0, then the records, of which Whole
// lie in the file to their last byte.
struct TFileLayout {
  std::size_t Count = 0;
  std::size_t Whole = 0;
};

std::size_t WholeRecords(std::size_t fileBytes, std::size_t count) {
  if (fileBytes < 4 * count) return 0;
  return std::min(count, (fileBytes - 4 * count) / MeasuredWindBytes);
}

TMeasuredWind RecordAt(const std::string& bytes, std::size_t offset) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
  return ListMeasuredWindFromBytes(std::span<const uint8_t>(data, MeasuredWindBytes)).front();
}

bool HasStoredCheckSums(const std::string& bytes, const TFileLayout& layout) {
  for (std::size_t i = 0; i < layout.Whole; ++i) {
    const TMeasuredWind record = RecordAt(bytes, 4 * layout.Count + MeasuredWindBytes * i);
    if (ReadUInt32(bytes, 4 * i) != TDataReader::GetCheckSum(record)) return false;
  }
  return true;
}

// A file cut inside a record was written with more records than its size holds whole, and its
// records lie behind all their check sums: its count is the one, from what the size holds on,
// whose whole records all match the check sums stored for them (the size's own count for a file
// of whole records with bytes behind them). Where none does before no record is whole, none is
// read: records read from the wrong place would be shown as measured.
TFileLayout LayoutOf(const std::string& bytes) {
  const std::size_t sizeCount = bytes.size() / TDataReader::FileBytesPerRecord;
  if (bytes.size() % TDataReader::FileBytesPerRecord == 0) return {sizeCount, sizeCount};
  for (std::size_t count = sizeCount;; ++count) {
    const TFileLayout cut{count, WholeRecords(bytes.size(), count)};
    // A larger count puts the records later still: none of them whole either.
    if (cut.Whole == 0 || HasStoredCheckSums(bytes, cut)) return cut;
  }
}

std::string CutNote(const std::string& fileName, std::size_t fileBytes, std::size_t whole) {
  return ExtractFileName(fileName) + ": damaged: its " + IntToStr(static_cast<int64_t>(fileBytes)) +
         " bytes end inside a record (" +
         IntToStr(static_cast<int32_t>(TDataReader::FileBytesPerRecord)) + " bytes each); " +
         IntToStr(static_cast<int64_t>(whole)) + " whole records before the cut read";
}

// What makes two records duplicates: their time and position, bit for bit.
struct TRecordKey {
  std::array<uint8_t, 8> Time, Position;
  bool operator==(const TRecordKey&) const = default;
};

struct TRecordKeyHash {
  std::size_t operator()(const TRecordKey& key) const {
    const auto time = std::bit_cast<uint64_t>(key.Time);
    const auto position = std::bit_cast<uint64_t>(key.Position);
    return std::hash<uint64_t>{}(time ^ (position * 0x9E3779B97F4A7C15u));
  }
};

TRecordKey KeyOf(const TMeasuredWind& record) { return {TimeBytes(record), PositionBytes(record)}; }

// The list as it was before a merge, searchable by check sum.
class TCheckSumIndex {
 public:
  TCheckSumIndex(const TListMeasuredWind& list, const TListCardinal& checkSums)
      : list_(list), checkSums_(checkSums) {
    TSortTools::Sort(checkSums, sorted_);
  }

  // A record of the indexed list with this check sum and the same time and position.
  bool HasDuplicate(uint32_t checkSum, const TMeasuredWind& record) const {
    const auto [first, last] =
        std::equal_range(sorted_.begin(), sorted_.end(), checkSum, Less{checkSums_});
    return std::any_of(
        first, last, [&](int32_t index) { return TDataReader::HasSameKey(list_[index], record); });
  }

 private:
  struct Less {
    const TListCardinal& CheckSums;
    bool operator()(int32_t index, uint32_t value) const { return CheckSums[index] < value; }
    bool operator()(uint32_t value, int32_t index) const { return value < CheckSums[index]; }
  };
  const TListMeasuredWind& list_;
  const TListCardinal& checkSums_;
  TListInteger sorted_;
};

}  // namespace

TDataReader::TDataReader(TToolFactory& toolFactory) : ToolFactory(toolFactory) {}

uint32_t TDataReader::GetCheckSum(const TMeasuredWind& record) {
  return Fletcher16(TimeBytes(record)) | (uint32_t{Fletcher16(PositionBytes(record))} << 16);
}

void TDataReader::GetListCheckSum(const TListMeasuredWind& list, TListCardinal& checkSums) {
  checkSums.resize(list.size());
  std::transform(list.begin(), list.end(), checkSums.begin(), GetCheckSum);
}

bool TDataReader::HasSameKey(const TMeasuredWind& a, const TMeasuredWind& b) {
  return TimeBytes(a) == TimeBytes(b) && PositionBytes(a) == PositionBytes(b);
}

TListString TDataReader::LoadListMeasured(const std::string& fileName, TListMeasuredWind& list,
                                          TListCardinal& checkSums,
                                          std::optional<TDate> day) const {
  CheckParallel(list, checkSums);
  if (!FileExists(fileName)) {
    if (!list.empty()) SaveBytes(fileName, "");
    return {};
  }
  const std::string bytes = LoadBytes(fileName);
  const TFileLayout layout = LayoutOf(bytes);
  const TCheckSumIndex before(list, checkSums);
  TListMeasuredWind newRecords;
  TListCardinal newCheckSums;
  TListString leftOut;
  if (bytes.size() % FileBytesPerRecord != 0) {
    leftOut.push_back(CutNote(fileName, bytes.size(), layout.Whole));
  }
  const auto* recordBytes = reinterpret_cast<const uint8_t*>(bytes.data()) + 4 * layout.Count;
  const TListMeasuredWind records = ListMeasuredWindFromBytes(
      std::span<const uint8_t>(recordBytes, MeasuredWindBytes * layout.Whole));
  for (std::size_t i = 0; i < layout.Whole; ++i) {
    const uint32_t checkSum = ReadUInt32(bytes, 4 * i);
    const TMeasuredWind& record = records[i];
    if (IsEmptyRecord(record) || before.HasDuplicate(checkSum, record)) continue;
    std::string fault = DamageOf(record);
    if (fault.empty()) fault = OtherDayOf(record, day);
    if (!fault.empty()) {
      leftOut.push_back(ExtractFileName(fileName) + ": record " +
                        IntToStr(static_cast<int32_t>(i + 1)) + " left out: " + fault);
      continue;
    }
    newRecords.push_back(record);
    newCheckSums.push_back(checkSum);
  }
  list.insert(list.end(), newRecords.begin(), newRecords.end());
  checkSums.insert(checkSums.end(), newCheckSums.begin(), newCheckSums.end());
  return leftOut;
}

std::optional<TDate> TDataReader::GetFileDay(const std::string& fileName) const {
  // "2021Mar04", before the owner key where the name ends in one.
  constexpr std::size_t dayLength = 9;
  std::string name = ExtractFileNameWithoutExt(ExtractFileName(fileName));
  const std::size_t keyLength = DefaultOwnerKey.size();
  if (name.size() >= dayLength + keyLength &&
      std::all_of(name.end() - static_cast<std::ptrdiff_t>(keyLength), name.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    name.resize(name.size() - keyLength);
  }
  if (name.size() < dayLength) return std::nullopt;
  const TDate day = StringTools.ParseAnyDate(name.substr(name.size() - dayLength));
  if (day == 0) return std::nullopt;
  return day;
}

std::string TDataReader::LeftOutText(const TListString& notes) {
  std::string text;
  for (const std::string& note : notes) text = JoinNotes(text, note);
  return text;
}

void TDataReader::JoinParts(const std::vector<TListMeasuredWind>& parts, TListMeasuredWind& list,
                            TListCardinal& checkSums) {
  list.clear();
  checkSums.clear();
  // The keys of the parts stored after the one at hand: each of them replaced its records.
  std::unordered_set<TRecordKey, TRecordKeyHash> later;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    // The last part is written as it is; every earlier one was read back from the file since.
    const bool readBack = part != parts.rbegin();
    for (const TMeasuredWind& record : *part) {
      if (readBack &&
          (IsEmptyRecord(record) || !DamageOf(record).empty() || later.contains(KeyOf(record)))) {
        continue;
      }
      list.push_back(record);
      checkSums.push_back(GetCheckSum(record));
    }
    for (const TMeasuredWind& record : *part) later.insert(KeyOf(record));
  }
}

void TDataReader::SaveListMeasuredWind(const std::string& fileName, const TListMeasuredWind& list,
                                       const TListCardinal& checkSums) const {
  CheckParallel(list, checkSums);
  if (list.empty()) return;
  std::string bytes(4 * checkSums.size(), '\0');
  std::memcpy(bytes.data(), checkSums.data(), bytes.size());
  const std::vector<uint8_t> records = ListMeasuredWindToBytes(list);
  bytes.append(records.begin(), records.end());
  SaveBytes(fileName, bytes);
}

std::string TDataReader::GetFileNameDay(const std::string& prefix, TDateTime dateTime,
                                        const std::string& accountID) const {
  return prefix + StringTools.ToDate(dateTime) + accountID + "." + FileExtension;
}

std::string TDataReader::GetFileNameDayOld(const std::string& prefix, TDateTime dateTime) const {
  // ToDate always writes the English month abbreviations, so the older name no longer depends
  // on the settings of the machine that wrote it.
  return GetFileNameDay(prefix, dateTime, "");
}

std::string TDataReader::GetFileNameDayInFolder(const std::string& folder,
                                                const std::string& prefix, TDateTime dateTime,
                                                const std::string& accountID) const {
  const std::string name = GetFileNameDay(prefix, dateTime, accountID);
  const std::string oldName = GetFileNameDayOld(prefix, dateTime);
  if (FileExists(CombinePath(folder, name))) return name;
  return FileExists(CombinePath(folder, oldName)) ? oldName : name;
}
