#include "sources/CTTideReader.h"

#include <algorithm>
#include <array>

#include "core/CTStringTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTSourceFiles.h"

static constexpr uint8_t kLowWaterKind = 1;  // the kind byte: low water + 1, high water + 1
static constexpr uint8_t kHighWaterKind = 2;
static constexpr uint8_t kNegativeSign = 1;
static constexpr long double kTenthsPerMetre = 10.0L;
static constexpr int32_t kMinYear = 1;
static constexpr int32_t kMaxYear = 9999;
static constexpr int64_t kMeanRangesBytes = 8;
static constexpr uint8_t kLastTideGauge = 1;  // 0 low water, 1 high water; others are empty
static constexpr uint8_t kHoursPerDay = 24;
static constexpr uint8_t kMinutesPerHour = 60;

// The five bytes of a slot as written: kind, hour, minute, sign, tenths of a metre.
using TSlotBytes = std::array<uint8_t, TTideReader::SlotBytes>;

int32_t TTideReader::SlotIndex(int32_t month, int32_t day, int32_t slot) {
  return (month - 1) * SlotsPerMonth + (day - 1) * SlotsPerDay + (slot - 1);
}

TTideReader::TSlotPlace TTideReader::PlaceOfSlot(int32_t index) {
  return {index / SlotsPerMonth + 1, index % SlotsPerMonth / SlotsPerDay + 1,
          index % SlotsPerDay + 1};
}

std::optional<TDateTime> TTideReader::TideTime(const TTides& slot, int32_t year, int32_t month,
                                               int32_t day) {
  TDateTime time = 0.0;
  if (slot.Gauge > kLastTideGauge) return std::nullopt;
  if (!TryEncodeDateTime(year, month, day, slot.Hour, slot.Minute, 0, 0, time)) return std::nullopt;
  return time;
}

// The slots of the year only: what follows its last slot is no slot of any day, whatever it holds.
// It is left to StrayBytes and named; read as slots, a tide in it at no time of day refused the
// whole table at a "01.13.".
static std::vector<TSlotBytes> ReadSlotBytes(TStream& stream) {
  std::vector<TSlotBytes> slots(static_cast<size_t>(std::min<int64_t>(
      (stream.Size() - stream.Position()) / TTideReader::SlotBytes, TTideReader::SlotsPerYear)));
  for (TSlotBytes& slot : slots) {
    for (uint8_t& byte : slot) byte = TMapReaderTools::ReadByte(stream);
  }
  return slots;
}

static TTides DecodeSlot(const TSlotBytes& bytes) {
  TTides tide;
  tide.Gauge = static_cast<uint8_t>(bytes[0] - 1);  // 0 becomes 255
  tide.Hour = bytes[1];
  tide.Minute = bytes[2];
  tide.Level = bytes[4] / kTenthsPerMetre * (bytes[3] == kNegativeSign ? -1 : 1);
  return tide;
}

static std::vector<TTides> DecodeSlots(const std::vector<TSlotBytes>& slots) {
  std::vector<TTides> tides(slots.size());
  std::ranges::transform(slots, tides.begin(), DecodeSlot);
  return tides;
}

// Two digits at least, as days, months, hours and minutes are written.
static std::string Format2(int32_t value) { return PadLeft(std::to_string(value), 2, '0'); }

// "dd.mm. (slot s)"
static std::string SlotText(size_t index) {
  const TTideReader::TSlotPlace place = TTideReader::PlaceOfSlot(static_cast<int32_t>(index));
  return Format2(place.Day) + "." + Format2(place.Month) + ". (slot " + std::to_string(place.Slot) +
         ")";
}

static bool IsTide(const TSlotBytes& slot) {
  return slot[0] == kLowWaterKind || slot[0] == kHighWaterKind;
}

static bool IsTideAtNoTimeOfDay(const TSlotBytes& slot) {
  return IsTide(slot) && (slot[1] >= kHoursPerDay || slot[2] >= kMinutesPerHour);
}

// How the slots of an intact table read: a tide at a time of day with a sign of 0 or 1, or an
// empty slot of zeros. A table that lost bytes (its line ends taken out by a text copy) reads its
// slots out of place from there on: a tide's hour as its kind, its height as its sign.
static bool IsInForm(const TSlotBytes& slot) {
  if (IsTide(slot)) return !IsTideAtNoTimeOfDay(slot) && slot[3] <= kNegativeSign;
  return std::ranges::all_of(slot, [](uint8_t byte) { return byte == 0; });
}

// A tide of the slots whose time is no time of day: left out, it would have the level of the sea
// drawn between its neighbours, a low water to a low water. The refusal names where the slots
// first read out of form when that lies before it: there the damage begins, and every tide
// after it, at a time of day or not, is out of place.
static void RequireTimesOfDay(const std::vector<TSlotBytes>& slots, const std::string& fileName) {
  const auto refused = std::ranges::find_if(slots, IsTideAtNoTimeOfDay);
  if (refused == slots.end()) return;
  const auto begins = std::find_if_not(slots.begin(), refused, IsInForm);
  const std::string from =
      begins == refused ? ""
                        : " from " + SlotText(static_cast<size_t>(begins - slots.begin())) + " on";
  throw EFileDamaged(fileName + " is damaged" + from + ": the tide of " +
                     SlotText(static_cast<size_t>(refused - slots.begin())) + " is at " +
                     Format2((*refused)[1]) + ":" + Format2((*refused)[2]) + ", no time of day");
}

TTideTable TTideReader::LoadTideFromStream(TStream& stream, const std::string& fileName) {
  TTideTable table;
  table.Year = ReadStringWhole(stream, fileName);
  if (!TryStrToInt(table.Year, table.YearNumber) || table.YearNumber < kMinYear ||
      table.YearNumber > kMaxYear) {
    throw EFileDamaged(fileName + " is damaged: its year \"" + table.Year + "\" is no year");
  }
  // The tables are found by their names' years: one whose days are of another year would give
  // its tides to the wrong days.
  const std::optional<int32_t> nameYear = TStringTools::GetYearOfFileName(fileName);
  if (nameYear && *nameYear != table.YearNumber) {
    throw EFileDamaged(fileName + " is damaged: its year \"" + table.Year +
                       "\" is not the year of its name");
  }
  table.DateFirst = EncodeDate(table.YearNumber, 1, 2);
  table.DateLast = EncodeDateTime(table.YearNumber, 12, 30, 23, 59, 0, 0);
  table.Port = ReadStringWhole(stream, fileName);
  RequireBytes(stream, kMeanRangesBytes, fileName);
  table.MeanHigh = ReadFloat(stream);
  table.MeanLow = ReadFloat(stream);
  const std::vector<TSlotBytes> slots = ReadSlotBytes(stream);
  RequireTimesOfDay(slots, fileName);
  table.Table = DecodeSlots(slots);
  table.StrayBytes = stream.Size() - stream.Position();
  return table;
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
