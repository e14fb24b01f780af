#pragma once
// Tide data of the loaded tide table.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "platform/rtl/Types.h"

/// The loaded tide table and the tide bar drawn on the chart.
class TInterfaceTides {
 public:
  bool TidesLoaded = false;
  std::string TidesYear;
  TDateTime TidesDateFirst = 0.0;
  TDateTime TidesDateLast = 0.0;
  std::string TidesPort;
  /// Tides per day, each day "dd.mm.yyyy". Without a table of the shown year the one entry's
  /// day text says why (the table's refusal, "Havnholm_2031.tid is missing"), with no tides; a
  /// day whose tides run into a year without a table names it in a row the same way.
  TListDayTides TidesList;
  /// Mean level, mean high water, mean low water.
  float TidesMean = 0.0f;
  float TidesMeanHigh = 0.0f;
  float TidesMeanLow = 0.0f;
  /// Next high water after the shown time.
  TDateTime TidesNextHW = 0.0;
  /// Time base of the shown tides: their times and days in GMT or in the chart's local time.
  static constexpr int32_t TimeBaseGMT = 0;
  static constexpr int32_t TimeBaseLocal = 1;
  int32_t TidesTimeBase = TimeBaseLocal;
  /// Time to the next high water; -1 none.
  long double TidesTimeToHW = -1.0L;
  std::string TidesTimeToHWText;
  /// Geometry of the tide bar, filled by the tide package.
  TTidesBar TidesBar{};
  /// High-water times of all years.
  TTidesListAll TidesListAll;
  /// The single tides of the table.
  std::vector<TTides> TidesTable;
};
