#pragma once
// Reader of the tide tables: "Tides"/<chart>_<year>.tid, a year text, the reference port, the
// mean spring and neap ranges, then 12 x 31 x 4 slots of five bytes (month, day, slot order).
#include <optional>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTInterfaceTides.h"
#include "sources/CTMapReaderTools.h"

/// One tide table as read.
struct TTideTable {
  std::string Year;  ///< the year as written
  int32_t YearNumber = 0;  ///< its value
  TDateTime DateFirst = 0.0;  ///< 2 January 00:00 of the year
  TDateTime DateLast = 0.0;  ///< 30 December 23:59 of the year
  std::string Port;  ///< reference port
  float MeanHigh = 0.0f;  ///< mean spring range, metres
  float MeanLow = 0.0f;  ///< mean neap range, metres
  std::vector<TTides> Table;  ///< the slots in file order (Gauge 0 low, 1 high, else empty)
  /// Bytes after the last slot read: a slot cut off by the file's end (1 to 4), or what follows
  /// the year's last slot.
  int64_t StrayBytes = 0;
};

/// Reads tide tables; keeps only the tool factory.
class TTideReader : public TMapReaderTools {
 public:
  explicit TTideReader(TToolFactory& toolFactory) : TMapReaderTools(toolFactory) {}

  /// Slots in a table: 12 months x 31 days x 4.
  static constexpr int32_t SlotsPerDay = 4;
  static constexpr int32_t SlotsPerMonth = TTidesAll::TableDaysPerMonth * SlotsPerDay;
  static constexpr int32_t SlotsPerYear = 12 * SlotsPerMonth;
  /// Bytes of one slot.
  static constexpr int64_t SlotBytes = 5;

  /// The table fileName of "Tides"; nullopt when the name is no valid file name or the file does
  /// not exist. Throws EFileDamaged as LoadTideFromStream does, and the stream errors of the
  /// run-time library (EFOpenError, EReadError) when the file cannot be read.
  std::optional<TTideTable> ReadTideFile(const std::string& fileName) const;
  /// ReadTideFile into the tide state (TidesYear, TidesDateFirst, TidesDateLast, TidesPort,
  /// TidesMeanHigh, TidesMeanLow, TidesTable); false, nothing changed, when there is no file.
  /// Its errors are ReadTideFile's, with the tide state unchanged.
  bool LoadTideFromFile(const std::string& fileName, TInterfaceTides& interfaceTides) const;
  /// Decodes a whole table: (bytes after the header) div 5 slots, at most the year's
  /// SlotsPerYear, so a slot cut off by the end is left out and so is anything after the year's
  /// last slot, their bytes counted in StrayBytes. Throws EFileDamaged, naming fileName, when
  /// the header (year text, port, both mean ranges) ends before its last byte ("n bytes needed at byte b, k bytes left"), its
  /// year text is no year 1 to 9999, or not the year of fileName ("<chart>_<yyyy>.tid"; a name
  /// without a year is not compared), or a tide's time is no time of day ("the tide of dd.mm.
  /// (slot s) is at hh:mm, no time of day", after "from dd.mm. (slot s) on" when the slots read
  /// out of form before it: where bytes were lost); nothing else, whatever the bytes.
  static TTideTable LoadTideFromStream(TStream& stream, const std::string& fileName);
  /// The table's fields into the tide state.
  static void ApplyTideTable(const TTideTable& table, TInterfaceTides& interfaceTides);
  /// The time of a slot of month (1..12) and day (1..31) of year when it gives a tide, a low or
  /// a high water; nullopt for an empty slot, a day the month does not have (30 February) or no
  /// time of day. The one test of which days give tides, for the shown days as for all years.
  static std::optional<TDateTime> TideTime(const TTides& slot, int32_t year, int32_t month,
                                           int32_t day);
  /// Index of slot (1..4) of month (1..12) and day (1..31) in the table.
  static int32_t SlotIndex(int32_t month, int32_t day, int32_t slot);
  /// Month, day and slot (all from 1) of a slot's index: SlotIndex the other way.
  struct TSlotPlace {
    int32_t Month = 0;
    int32_t Day = 0;
    int32_t Slot = 0;
  };
  static TSlotPlace PlaceOfSlot(int32_t index);
};
