#pragma once
// Turns stored current and wind measurements into CSV files for use outside the program: a
// header line, then one line per measurement of day number, latitude and longitude in minutes
// of arc, speed and direction. The numbers always use "." whatever the locale, every line ends
// in LF, and the file is replaced atomically (a failed write leaves no partial file).
#include <string>
#include <vector>

#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "core/CTTypes.h"
#include "data/CTDataFile.h"

class TCsvWriter {
 public:
  /// Writes the current header and one line per measurement, in list order, to path. Throws
  /// EFOpenError or EWriteError; path is then as it was.
  void WriteListMeasured(const std::string& path, const TListMeasured& listMeasured);
  /// The same for wind; the regions give each record's time zone.
  void WriteListMeasuredWind(const std::string& path, const TListRegions& listRegions,
                             const TListMeasuredWind& listMeasuredWind);

  /// The texts joined by ",".
  static std::string ParseHeader(const std::vector<std::string>& texts);
  /// "UTC,Lat,Lon,Kts,Deg true" line of one current measurement (time as stored, GMT).
  std::string ParseMeasuredCurrent(const TMeasured& measured) const;
  /// "UTC,Lat,Lon,TWS,TWD" line of one wind measurement; the stored local time of a record
  /// inside a region becomes GMT, one outside every region keeps its time.
  std::string ParseMeasuredWind(const TListRegions& listRegions, const TMeasuredWind& measured);

 private:
  std::string ParseLine(TDateTime dateTime, const TMinutes& position, const std::string& speed,
                        const std::string& direction) const;

  TDataFile DataFile;
  TStringTools StringTools;
  TDateTools DateTools;
};
