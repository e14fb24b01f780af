#include "sources/CTTideReader.h"

#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTSourceFiles.h"

static constexpr uint8_t kNegativeSign = 1;
static constexpr long double kTenthsPerMetre = 10.0L;
static constexpr int32_t kMinYear = 1;
static constexpr int32_t kMaxYear = 9999;
static constexpr int64_t kMeanRangesBytes = 8;
static constexpr uint8_t kLastTideGauge = 1;  // 0 low water, 1 high water; others are empty
static constexpr uint16_t kHoursPerDay = 24;
static constexpr uint16_t kMinutesPerHour = 60;

int32_t TTideReader::SlotIndex(int32_t month, int32_t day, int32_t slot) {
  return (month - 1) * SlotsPerMonth + (day - 1) * SlotsPerDay + (slot - 1);
}

std::optional<TDateTime> TTideReader::TideTime(const TTides& slot, int32_t year, int32_t month,
                                               int32_t day) {
  TDateTime time = 0.0;
  if (slot.Gauge > kLastTideGauge) return std::nullopt;
  if (!TryEncodeDateTime(year, month, day, slot.Hour, slot.Minute, 0, 0, time)) return std::nullopt;
  return time;
}

static TTides ReadSlot(TStream& stream) {
  TTides tide;
  tide.Gauge = static_cast<uint8_t>(TMapReaderTools::ReadByte(stream) - 1);  // 0 becomes 255
  tide.Hour = TMapReaderTools::ReadByte(stream);
  tide.Minute = TMapReaderTools::ReadByte(stream);
  const bool isNegative = TMapReaderTools::ReadByte(stream) == kNegativeSign;
  tide.Level = TMapReaderTools::ReadByte(stream) / kTenthsPerMetre * (isNegative ? -1 : 1);
  return tide;
}

// Two digits at least, as days, months, hours and minutes are written.
static std::string Format2(int32_t value) { return PadLeft(std::to_string(value), 2, '0'); }

// A tide of the slots whose time is no time of day: left out, it would have the level of the sea
// drawn between its neighbours, a low water to a low water.
static void RequireTimesOfDay(const std::vector<TTides>& slots, const std::string& fileName) {
  for (size_t i = 0; i < slots.size(); ++i) {
    const TTides& tide = slots[i];
    if (tide.Gauge > kLastTideGauge) continue;
    if (tide.Hour < kHoursPerDay && tide.Minute < kMinutesPerHour) continue;
    const int32_t index = static_cast<int32_t>(i);
    const int32_t month = index / TTideReader::SlotsPerMonth + 1;
    const int32_t day = index % TTideReader::SlotsPerMonth / TTideReader::SlotsPerDay + 1;
    const int32_t slot = index % TTideReader::SlotsPerDay + 1;
    throw EFileDamaged(fileName + " is damaged: the tide of " + Format2(day) + "." +
                       Format2(month) + ". (slot " + std::to_string(slot) + ") is at " +
                       Format2(tide.Hour) + ":" + Format2(tide.Minute) + ", no time of day");
  }
}

TTideTable TTideReader::LoadTideFromStream(TStream& stream, const std::string& fileName) {
  TTideTable table;
  table.Year = ReadStringWhole(stream, fileName);
  if (!TryStrToInt(table.Year, table.YearNumber) || table.YearNumber < kMinYear ||
      table.YearNumber > kMaxYear) {
    throw EFileDamaged(fileName + " is damaged: its year \"" + table.Year + "\" is no year");
  }
  table.DateFirst = EncodeDate(table.YearNumber, 1, 2);
  table.DateLast = EncodeDateTime(table.YearNumber, 12, 30, 23, 59, 0, 0);
  table.Port = ReadStringWhole(stream, fileName);
  RequireBytes(stream, kMeanRangesBytes, fileName);
  table.MeanHigh = ReadFloat(stream);
  table.MeanLow = ReadFloat(stream);
  table.Table = ReadSlots(stream);
  RequireTimesOfDay(table.Table, fileName);
  return table;
}

std::vector<TTides> TTideReader::ReadSlots(TStream& stream) {
  std::vector<TTides> slots(static_cast<size_t>((stream.Size() - stream.Position()) / SlotBytes));
  for (TTides& tide : slots) tide = ReadSlot(stream);
  return slots;
}

std::optional<TTideTable> TTideReader::ReadTideFile(const std::string& fileName) const {
  if (!IsValidPathName(fileName)) return std::nullopt;
  const std::string path = ToolFactory.FileTools->GetFileName(TidesFolder, fileName);
  if (!FileExists(path)) return std::nullopt;
  TMemoryStream stream;
  stream.LoadFromFile(path);
  return LoadTideFromStream(stream, fileName);
}

void TTideReader::ApplyTideTable(const TTideTable& table, TInterfaceTides& interfaceTides) {
  interfaceTides.TidesYear = table.Year;
  interfaceTides.TidesDateFirst = table.DateFirst;
  interfaceTides.TidesDateLast = table.DateLast;
  interfaceTides.TidesPort = table.Port;
  interfaceTides.TidesMeanHigh = table.MeanHigh;
  interfaceTides.TidesMeanLow = table.MeanLow;
  interfaceTides.TidesTable = table.Table;
}

bool TTideReader::LoadTideFromFile(const std::string& fileName,
                                   TInterfaceTides& interfaceTides) const {
  const std::optional<TTideTable> table = ReadTideFile(fileName);
  if (!table) return false;
  ApplyTideTable(*table, interfaceTides);
  return true;
}
