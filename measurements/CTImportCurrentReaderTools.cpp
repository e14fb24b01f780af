#include "measurements/CTImportCurrentReaderTools.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTFileLines.h"
#include "core/CTTypeTools.h"
#include "platform/rtl/ListIndex.h"
#include "data/CTInterfaceMeasured.h"
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/DateUtils.h"

namespace {

int32_t Entry(const TListInteger& list, TCurrentLayoutEntry entry) {
  return list[static_cast<std::size_t>(entry)];
}

// Why the wind ranges are none of their kind, nullopt when each end is not measured or a value
// of its kind: a wind speed of -5 or a wind angle of 400 is none measured, and would be stored and
// filtered as one.
std::optional<TSkipReason> UnsoundWindRanges(const TMeasured& measured) {
  const auto isSpeed = [](int32_t end) { return end == NoWindRange || end >= 0; };
  const auto isAngle = [](int32_t end) {
    return end == NoWindRange || IsCompassDeg(static_cast<double>(end));
  };
  if (!isSpeed(measured.WindSpeedFrom) || !isSpeed(measured.WindSpeedTo)) {
    return TSkipReason::SpeedOutOfRange;
  }
  if (!isAngle(measured.WindAngleFrom) || !isAngle(measured.WindAngleTo)) {
    return TSkipReason::DirectionOutOfRange;
  }
  return std::nullopt;
}

// Why a measurement read is not sound (IsSoundMeasured): a place off the earth, a number beyond
// single precision, or a speed below 0 or past what the record holds.
TSkipReason UnsoundReason(const TMeasured& measured) {
  if (!TTypeTools::IsValidMinutes(measured.Position)) return TSkipReason::PositionOutOfRange;
  if (!HasFiniteValues(measured)) return TSkipReason::UnreadableNumber;
  return TSkipReason::SpeedOutOfRange;
}

// Why the item of a layout entry was not read: it gives no value (a blank item, or a column the
// line lacks), or one its reader cannot take; a direction that is a number is one out of range.
TSkipReason NotReadReason(const TStringTools& tools, TCurrentLayoutEntry entry,
                          const std::string& item) {
  using E = TCurrentLayoutEntry;
  const bool blank = IsBlank(item);
  switch (entry) {
    case E::Date:
    case E::Time:
      return blank ? TSkipReason::MissingDateTime : TSkipReason::UnreadableDateTime;
    case E::Latitude:
    case E::Longitude:
      return blank ? TSkipReason::MissingPosition : TSkipReason::UnreadablePosition;
    case E::Direction:
      if (tools.ReadNumberCell(item)) return TSkipReason::DirectionOutOfRange;
      break;
    case E::Separator:
    case E::TimeReference:
    case E::Speed:
    case E::WindSpeedRange:
    case E::WindAngleRange:
      break;
  }
  return blank ? TSkipReason::MissingNumber : TSkipReason::UnreadableNumber;
}

// One item read with its reader; false for text the reader refuses or cannot read (a time or
// position part that is no number throws).
bool ReadsItem(const std::function<bool(const std::string&)>& read, const std::string& item) {
  try {
    return read(item);
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

TImportCurrentReaderTools::TImportCurrentReaderTools(TToolFactory& toolFactory)
    : ToolFactory(toolFactory) {}

bool TImportCurrentReaderTools::HasLayout(const TInterfaceMeasured& interfaceMeasured) {
  const TListInteger& order = interfaceMeasured.MeasuredCurrentDataOrder;
  return order.size() >= CurrentLayoutEntries &&
         interfaceMeasured.MeasuredCurrentDataFormat.size() >= CurrentLayoutEntries &&
         HasIndex(SeparatorChars, Entry(order, TCurrentLayoutEntry::Separator));
}

std::optional<TSkipReason> TImportCurrentReaderTools::ReadLine(
    const std::string& line, const TInterfaceMeasured& interfaceMeasured,
    TMeasured& measured) const {
  const TListInteger& order = interfaceMeasured.MeasuredCurrentDataOrder;
  const TListInteger& format = interfaceMeasured.MeasuredCurrentDataFormat;
  const int32_t separator = Entry(order, TCurrentLayoutEntry::Separator);
  // Split only as far as the last column the layout reads.
  int32_t lastColumn = -1;
  for (auto entry = static_cast<int32_t>(TCurrentLayoutEntry::Date);
       entry <= static_cast<int32_t>(TCurrentLayoutEntry::WindAngleRange); ++entry) {
    lastColumn = std::max(lastColumn, Entry(order, static_cast<TCurrentLayoutEntry>(entry)));
  }
  std::vector<std::string_view> fields;
  SplitFields(line, SeparatorChars[static_cast<std::size_t>(separator)], fields,
              static_cast<std::size_t>(lastColumn) + 1);
  const auto item = [&](TCurrentLayoutEntry entry) {
    const int32_t column = Entry(order, entry);
    return HasIndex(fields, column) ? std::string(fields[static_cast<std::size_t>(column)])
                                    : std::string();
  };
  const auto fmt = [&](TCurrentLayoutEntry entry) { return Entry(format, entry); };
  using E = TCurrentLayoutEntry;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  using TRead = std::function<bool(const std::string&)>;
  // In this order, each only when the ones before have read: a header line fails at the date.
  const std::pair<E, TRead> reads[] = {
      {E::Date,
       [&](const std::string& t) {
         return StringTools.GetDate(t, fmt(E::Date), year, month, day);
       }},
      {E::Time,
       [&](const std::string& t) {
         return StringTools.GetTime(t, fmt(E::Time), hour, minute, second);
       }},
      {E::Latitude,
       [&](const std::string& t) {
         return StringTools.GetPosition(t, fmt(E::Latitude), measured.Position.Lat);
       }},
      {E::Longitude,
       [&](const std::string& t) {
         return StringTools.GetPosition(t, fmt(E::Longitude), measured.Position.Lon);
       }},
      {E::Speed,
       [&](const std::string& t) {
         return StringTools.GetSpeed(t, fmt(E::Speed), measured.Speed);
       }},
      {E::Direction,
       [&](const std::string& t) {
         return StringTools.GetDir(t, fmt(E::Direction), measured.Dir);
       }},
      {E::WindSpeedRange,
       [&](const std::string& t) {
         return StringTools.GetWind(t, fmt(E::WindSpeedRange), measured.WindSpeedFrom,
                                    measured.WindSpeedTo);
       }},
      {E::WindAngleRange,
       [&](const std::string& t) {
         return StringTools.GetWind(t, fmt(E::WindAngleRange), measured.WindAngleFrom,
                                    measured.WindAngleTo);
       }},
  };
  for (const auto& [entry, read] : reads) {
    const std::string text = item(entry);
    if (!ReadsItem(read, text)) return NotReadReason(StringTools, entry, text);
  }
  if (!TryEncodeDateTime(year, month, day, hour, minute, second, 0, measured.DateTime)) {
    return TSkipReason::UnreadableDateTime;
  }
  if (!IsSoundMeasured(measured)) return UnsoundReason(measured);
  return UnsoundWindRanges(measured);
}

std::optional<TSkipReason> TImportCurrentReaderTools::GetDataSet(
    const std::string& line, TListMeasured& listMeasured,
    const TInterfaceMeasured& interfaceMeasured, const std::string& accountID) {
  TMeasured measured;
  if (const std::optional<TSkipReason> refused = ReadLine(line, interfaceMeasured, measured)) {
    ++SkippedLines;
    return refused;
  }
  measured.IsUTC =
      Entry(interfaceMeasured.MeasuredCurrentDataOrder, TCurrentLayoutEntry::TimeReference) == 0;
  measured.Owner = accountID;
  listMeasured.push_back(measured);
  return std::nullopt;
}
