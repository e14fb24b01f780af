/*
 * Formats measurements as comma-separated lines and writes them to a file. Each public write
 * empties the shared DataFile, adds the header and a line per record, then writes it all in one
 * call. Currents and wind differ in their header, in the decimals of the speed and in the time,
 * which for wind is first turned from local to GMT.
 */
#include "exchange/CTCsvWriter.h"

namespace {

// The order of the names must match the order in which ParseLine joins the values.
const std::vector<std::string> CurrentHeader = {"UTC", "Lat", "Lon", "Kts", "Deg true"};
const std::vector<std::string> WindHeader = {"UTC", "Lat", "Lon", "TWS", "TWD"};

constexpr int32_t PositionDigits = 6;
constexpr int32_t CurrentSpeedDigits = 2;
constexpr int32_t WindSpeedDigits = 1;
constexpr int32_t DirectionDigits = 0;

}  // namespace

void TCsvWriter::WriteListMeasured(const std::string& path, const TListMeasured& listMeasured) {
  // DataFile outlives the call, so without this the lines of the previous export would come first
  // in the new file.
  DataFile.Clear();
  DataFile.List.Add(ParseHeader(CurrentHeader));
  for (const TMeasured& measured : listMeasured) DataFile.List.Add(ParseMeasuredCurrent(measured));
  DataFile.Write(path);
}

void TCsvWriter::WriteListMeasuredWind(const std::string& path, const TListRegions& listRegions,
                                       const TListMeasuredWind& listMeasuredWind) {
  DataFile.Clear();
  DataFile.List.Add(ParseHeader(WindHeader));
  for (const TMeasuredWind& measured : listMeasuredWind) {
    DataFile.List.Add(ParseMeasuredWind(listRegions, measured));
  }
  DataFile.Write(path);
}

std::string TCsvWriter::ParseHeader(const std::vector<std::string>& texts) {
  std::string line;
  // Texts are joined without quoting, so none may contain a comma itself.
  for (size_t i = 0; i < texts.size(); ++i) line += (i == 0 ? "" : ",") + texts[i];
  return line;
}

std::string TCsvWriter::ParseMeasuredCurrent(const TMeasured& measured) const {
  return ParseLine(measured.DateTime, measured.Position,
                   StringTools.FormatSingleAsFloat(measured.Speed, CurrentSpeedDigits),
                   StringTools.FormatSingleAsFloat(measured.Dir, DirectionDigits));
}

std::string TCsvWriter::ParseMeasuredWind(const TListRegions& listRegions,
                                          const TMeasuredWind& measured) {
  TDateTime dateTime = measured.DateTime;
  // The region's index is checked before use: with 3 regions, 0 to 2 are converted, while 3 or
  // more keeps the stored time. With an empty list no time is converted.
  if (measured.Region < listRegions.size()) {
    dateTime = DateTools.LocalToGMT(listRegions[measured.Region].TimeZone, dateTime);
  }
  return ParseLine(dateTime, measured.Position,
                   StringTools.FormatSingleAsFloat(measured.Speed, WindSpeedDigits),
                   StringTools.FormatSingleAsFloat(measured.Dir, DirectionDigits));
}

std::string TCsvWriter::ParseLine(TDateTime dateTime, const TMinutes& position,
                                  const std::string& speed, const std::string& direction) const {
  // ParseHeader serves here as the plain joiner, so header and data lines share one separator.
  return ParseHeader({StringTools.FormatDateTimeAsFloat(dateTime),
                      StringTools.FormatSingleAsFloat(position.Lat, PositionDigits),
                      StringTools.FormatSingleAsFloat(position.Lon, PositionDigits), speed,
                      direction});
}
