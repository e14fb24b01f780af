#include "measurements/CTImportCurrentReaderTools.h"

#include <algorithm>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "platform/rtl/ListIndex.h"
#include "data/CTInterfaceMeasured.h"
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTNMEAReaderSplit.h"
#include "platform/rtl/DateUtils.h"

namespace {

int32_t Entry(const TListInteger& list, TCurrentLayoutEntry entry) {
  return list[static_cast<std::size_t>(entry)];
}

// Each end of the wind ranges is not measured or a value of its kind: a wind speed of -5 or a
// wind angle of 400 is none measured, and would be stored and filtered as one.
bool HasWindRangesOfTheirKind(const TMeasured& measured) {
  const auto isSpeed = [](int32_t end) { return end == NoWindRange || end >= 0; };
  const auto isAngle = [](int32_t end) {
    return end == NoWindRange || IsCompassDeg(static_cast<double>(end));
  };
  return isSpeed(measured.WindSpeedFrom) && isSpeed(measured.WindSpeedTo) &&
         isAngle(measured.WindAngleFrom) && isAngle(measured.WindAngleTo);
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

bool TImportCurrentReaderTools::ReadLine(const std::string& line,
                                         const TInterfaceMeasured& interfaceMeasured,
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
  // In this order, each only when the ones before have read: a header line fails at the date.
  const bool read =
      StringTools.GetDate(item(E::Date), fmt(E::Date), year, month, day) &&
      StringTools.GetTime(item(E::Time), fmt(E::Time), hour, minute, second) &&
      StringTools.GetPosition(item(E::Latitude), fmt(E::Latitude), measured.Position.Lat) &&
      StringTools.GetPosition(item(E::Longitude), fmt(E::Longitude), measured.Position.Lon) &&
      StringTools.GetSpeed(item(E::Speed), fmt(E::Speed), measured.Speed) &&
      StringTools.GetDir(item(E::Direction), fmt(E::Direction), measured.Dir) &&
      StringTools.GetWind(item(E::WindSpeedRange), fmt(E::WindSpeedRange), measured.WindSpeedFrom,
                          measured.WindSpeedTo) &&
      StringTools.GetWind(item(E::WindAngleRange), fmt(E::WindAngleRange), measured.WindAngleFrom,
                          measured.WindAngleTo);
  return read && IsSoundMeasured(measured) && HasWindRangesOfTheirKind(measured) &&
         TryEncodeDateTime(year, month, day, hour, minute, second, 0, measured.DateTime);
}

bool TImportCurrentReaderTools::GetDataSet(const std::string& line, TListMeasured& listMeasured,
                                           const TInterfaceMeasured& interfaceMeasured,
                                           const std::string& accountID) {
  TMeasured measured;
  bool read = false;
  try {
    read = ReadLine(line, interfaceMeasured, measured);
  } catch (const EConvertError&) {
    read = false;  // a time or position part that is no number: this line only
  }
  if (!read) {
    ++SkippedLines;
    return false;
  }
  measured.IsUTC =
      Entry(interfaceMeasured.MeasuredCurrentDataOrder, TCurrentLayoutEntry::TimeReference) == 0;
  measured.Owner = accountID;
  listMeasured.push_back(measured);
  return true;
}
