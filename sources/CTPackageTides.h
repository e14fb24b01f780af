#pragma once
// The tide package: the tide table of the loaded chart for the year of the shown time, the
// tides of the shown day and its neighbours, the time to high water, the tide bar, the high
// waters of every year, and the tidal-atlas times that a tidal-model current is indexed by.
//
// Shared state: the job threads reload the tides while the routing thread and the UI read them.
// Every operation that takes the state hub holds its SharedStateLock while it reads or writes
// the package's lists and the tide state (TInterfaceTides), and only for that: files are read
// and cubes unpacked outside it. SetCube2DIndexing and its two patterns take no state hub:
// their caller holds the lock (GetModelCurrent does).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTSourceTimes.h"
#include "sources/CTTideReader.h"

class TProgressBar;
class TToolFactory;

/// The tide list's rows beside a day the tables give only some of, and under a day they give
/// nothing of. Where what the day lacks lies in a year without a table, the row names that table
/// instead: "<table file> is missing", as the chart's title does.
inline constexpr const char* TideDayIncomplete = "incomplete";
inline constexpr const char* TideDayNoData = "no data";

/// A row of the tide list that marks where a day lacks tides (any of the three above), not a tide.
bool IsTideDayMark(const std::string& row);

class TPackageTides {
 public:
  /// YearOfTide 1899, MapOfTide empty, and a tide reader.
  explicit TPackageTides(TToolFactory& toolFactory);
  TPackageTides(const TPackageTides&) = delete;
  TPackageTides& operator=(const TPackageTides&) = delete;

  /// Lowest and highest height of the shown day's tides, metres (255 and 0 before any).
  float TideLevelMin = 255.0f;
  float TideLevelMax = 0.0f;
  /// Year and map name of the loaded table; 1899 and empty when none.
  uint16_t YearOfTide = kNoYear;
  std::string MapOfTide;
  TToolFactory& ToolFactory;
  /// High-water and low-water times (GMT) of yesterday, today and tomorrow.
  TListDateTime ListTideTimeHW;
  TListDateTime ListTideTimeLW;
  /// The events of the tide list's days (in its time base) as display records, in time order.
  TListTideOfDay ListTideOfDay;
  /// All event times (GMT) of the three days in table order, and their heights in metres.
  TListDateTime ListAllTideTime;
  TListSingle ListAllTideLevel;
  /// Times (GMT) of the tidal-atlas charts around each reference tide, and each one's offset
  /// in minutes from its reference tide.
  TListDateTime ListChartTimes;
  TListInteger ListChartIndizes;
  /// The chart time nearest to the wanted time.
  int32_t ListChartTimeIndex = 0;
  std::unique_ptr<TTideReader> TideReader;

  static constexpr uint16_t kNoYear = 1899;

  /// TidesLoaded := LoadTidesFile; then ClearData when false, else TidesLoaded := GetTides. A
  /// table of the shown year, or of a neighbour year the days around the shown day reach, that
  /// cannot be read (damaged, or a read error) loads no tides and puts its refusal in
  /// TidesTimeToHWText; no file is changed. So does the shown year's table when the chart names
  /// one and it is not there ("<table file> is missing"), unless the shown time is unset. Such a
  /// refusal of the shown year's table is also the tide list's one entry, in place of a day.
  void LoadTidesFromFile(TDataFactory& dataFactory);
  /// Loads the table of the shown local year and the chart's map name unless it is loaded
  /// already (true then), and the table of each year before or after it that the shown GMT days
  /// (ShownDaysGMT) reach, once, for the tides across the year's ends. False when there is no
  /// table of the shown year.
  bool LoadTidesFile(TDataFactory& dataFactory);
  /// Forgets the table: YearOfTide 1899, the map name, port and text emptied, the three ranges 0,
  /// TidesNextHW 0, TidesTimeBase 1, TidesTimeToHW -1, TidesList emptied.
  void ClearData(TDataFactory& dataFactory);
  /// The tides of yesterday, today and tomorrow of the shown GMT time and what follows from them
  /// (tide list, time to high water, tide level and bar). False where the tables lack tides the
  /// shown moment needs (a table of the three days cut short or missing, and the tides around
  /// the moment or its nearest high water not there); else true. The tide list shows the shown
  /// day of its time base and the days before and after it, each with the tides of every GMT day
  /// it covers; a day some of whose time the tables do not give (a year without a table, a cut
  /// table) is marked "incomplete" above its tides where it lacks its start and below them where
  /// it lacks its end, one they give nothing of "no data"; a mark whose gap lies in a year without
  /// a table names that table instead ("<table file> is missing"). The title's text gives the
  /// time to high water where the nearest high water is known (NearestKnownHW), with the tables'
  /// notes (TablesNote) after it, and the notes alone where it is not.
  bool GetTides(TDataFactory& dataFactory);
  /// Sets the tide list's time base (0 GMT, 1 local) and lists the tides again in it: those of a
  /// whole table, and the days before the cut of a table cut short. Without a table the list
  /// stays as it is.
  void SetTimeBase(TDataFactory& dataFactory, int32_t timeBase);
  /// Lays out the tide bar in pixels of the chart image; nothing unless tides are loaded. A day
  /// whose highest water is 0 (or has no tides), and a shown moment whose level is not known (no
  /// number: its tides are not all there), get an empty bar.
  void GetTidesBar(TDataFactory& dataFactory);
  /// The time to high water (`TidesNextHW`, `TidesTimeToHW`, `TidesTimeToHWText`) of another
  /// moment than the shown one, from the tables loaded for the shown day, as GetTides gives the
  /// shown moment's: a printed leg that starts later than the print time.
  void SetTimeToHW(TDateTime timeGMT, TDataFactory& dataFactory) const;
  /// TidesListAll := the high waters and the days with tides of every table of the chart
  /// ("Tides"/map name + "_" + year + ".tid"), one entry per table in name order; a table the
  /// reader refuses as damaged gives none.
  void LoadAllTides(TDataFactory& dataFactory);
  /// Sets the cube's atlas indexing for dateTimeGMT (less the cube's TimeShift), unpacks its
  /// vectors for the day's range and interpolates it at that time; nothing without a cube or an
  /// applied cube. The cube's atlas times (TCube2D::SetAtlasTimes) become the window's chart
  /// times that the table's tides place, and its TimeInRange whether they hold that time;
  /// without loaded tides, or for an atlas pattern other than 30 or 60 minutes, it has none.
  void GetModelCurrent(TProgressBar* progressBar, TDateTime dateTimeGMT, TDataFactory& dataFactory,
                       TCube2D* cube2D);

  /// The chart times and offsets around each high water (RefTide 1) or low water (0) every
  /// TimePattern minutes from TimePattern - 420 to 360; a time not later than the last one kept
  /// is left out, so neighbouring windows do not repeat. Empty for a pattern other than 30, 60.
  void SetListChartTimes(const TCube2D& cube2D);
  /// ListChartTimeIndex := the chart time nearest to dateTimeGMT (the first of equal ones).
  void SetChartTimeIndex(TDateTime dateTimeGMT);
  /// SetCube2DIndexing30 or SetCube2DIndexing60 by the cube's TimePattern; nothing for a nil
  /// cube, another pattern or no chart times.
  void SetCube2DIndexing(TCube2D* cube2D) const;
  /// iOffset := the nearest chart's offset div 60 (plus 13 when negative); the 13 fields get the
  /// chart times around the nearest one, -6 to +6. Entries beyond either end of the list take
  /// the time the pattern gives them, so the window never reads outside the list.
  void SetCube2DIndexing60(TCube2D* cube2D) const;
  /// iOffset := -(the nearest chart's offset div 30); OverlapCharts30 by GetOverlapCharts30;
  /// then 25 (with overlap) or 26 fields get the chart times -13 onwards, extended as above.
  void SetCube2DIndexing30(TCube2D* cube2D) const;
  /// False unless the entries iOffset +- 13 around the nearest chart both lie in the list;
  /// then true unless both carry the offset -390.
  bool GetOverlapCharts30(int32_t iOffset) const;

  /// Why the tide table of a year next to the loaded one gives no tides, in the chart title's
  /// words: "<table file> is missing" where it was looked for and is not there; empty for the
  /// loaded year and for one not looked for.
  std::string MissingTableText(int32_t year) const;

  /// The high water nearest to atGMT among those of tables (each year's in time order): the
  /// year's of atGMT, or across the year's ends the last of the year before or the first of the
  /// year after; by whole minutes, the later one of two equally near. None where a time the
  /// tables do not give lies within its distance on either side, as it may hide a nearer one: a
  /// year without a table, a day without tides, what follows the end of a table cut short (a
  /// span ending at midnight does not reach into the day that begins there). The one answer to
  /// which high water a moment belongs to, for the chart's title as for a measurement.
  static std::optional<TDateTime> NearestKnownHW(const TTidesListAll& tables, TDateTime atGMT);
  /// Signed whole minutes from highWaterGMT to atGMT: negative before it, positive after it.
  static int64_t MinutesToHW(TDateTime highWaterGMT, TDateTime atGMT);
  /// The high waters of a table of year (its slots in file order), the days it gives tides on
  /// and, when it is cut short, where its tides end.
  static TTidesAll TidesAllOfTable(const std::vector<TTides>& table, int32_t year);

  /// The map name the tide tables are named by: a chart's file name without extension; for an
  /// open-water area its tide table's name without extension and year ("_yyyy"); else empty
  /// (also for a tide-table name too short to carry a year).
  static std::string GetMapOfTide(const TInterfaceMap& interfaceMap);

 private:
  // Tables of the loaded year's neighbours that the days around a shown day reached, by year;
  // nullopt where there is no such table. A year not in it was not looked for yet.
  using TNeighbourTables = std::map<int32_t, std::optional<TTideTable>>;
  TNeighbourTables NeighbourTables;
  // The high waters and days with tides of the loaded table and of its neighbours there are.
  TTidesListAll TablesHW;
  int32_t LoadedYear = 0;
  int64_t LoadedStrayBytes = 0;  // of the table of LoadedYear
  // The time (GMT) around the shown day that the tables give the tides of, in one run with it:
  // whole days, up to where a table cut short stops giving tides. What lies outside it is not
  // known. Empty (From = To) when the shown day gives none.
  TDateTime KnownFrom = 0.0;
  TDateTime KnownTo = 0.0;

  enum class TDayResult { Added, Failed, Absent };
  struct TTideAt {
    TTides Tide;
    TDateTime TimeGMT = 0.0;
  };
  /// A GMT day's tides in its table: Added for a whole day, Failed for a day the table ends
  /// before or inside (with the tides of its slots before the end), Absent without a table.
  struct TDayRead {
    TDayResult Result = TDayResult::Absent;
    std::vector<TTideAt> Tides;
  };
  TDayRead ReadDay(TDateTime dayGMT, const TInterfaceTides& tides) const;
  /// The same of a table (nullptr: none) of dayGMT's year.
  static TDayRead ReadTableDay(const std::vector<TTides>* table, TDateTime dayGMT);
  /// TablesHW from the loaded table and the neighbour tables.
  void SetTablesHW(const TInterfaceTides& tides);
  struct TDaySums {
    long double High = 0.0L;
    long double Low = 0.0L;
    int32_t CountHigh = 0;
    int32_t CountLow = 0;
  };
  /// The years of daysGMT that the table of year does not hold and that were not looked for in
  /// known, each once.
  static std::vector<int32_t> NeighbourYearsToRead(const std::vector<TDateTime>& daysGMT,
                                                   int32_t year, const TNeighbourTables& known);
  /// The first day of the tide list in timeBase: the day before the shown one in that base.
  TDateTime FirstListDay(int32_t timeBase, const TInterfaceTime& time) const;
  /// The GMT days (their starts, in order) that cover some of the tide list's days in any of
  /// timeBases.
  std::vector<TDateTime> DaysGMT(const TInterfaceTime& time,
                                 std::span<const int32_t> timeBases) const;
  /// The GMT days the tides are read for: those of the list in either time base, yesterday to
  /// tomorrow of the shown GMT day among them, so that the list changes its base without a load.
  std::vector<TDateTime> ShownDaysGMT(const TInterfaceTime& time) const;
  const std::vector<TTides>* TableOfYear(int32_t year, const TInterfaceTides& tides) const;
  TDayResult AddDayTides(int32_t dayOffset, TInterfaceTides& tides, const TInterfaceTime& time,
                         TDaySums& sums);
  void AddEvent(const TTides& tide, TDateTime timeGMT, bool isToday, TDaySums& sums);
  /// Where the tides of the shown day dayGMT are known to end: the next day's start for a day
  /// with tides, TableEnd for one a cut table fails, the day's own start (none) for others.
  TDateTime KnownEndOfDay(TDayResult result, bool withTides, TDateTime dayGMT,
                          const TInterfaceTides& tides) const;
  /// KnownFrom and KnownTo from where the tides of yesterday, today and tomorrow are known to end.
  void SetKnownDays(const std::array<TDateTime, 3>& knownEnds, TDateTime shownGMT);
  /// The known time holds every moment from fromGMT to toGMT.
  bool IsKnownBetween(TDateTime fromGMT, TDateTime toGMT) const;
  /// i of the two tides (i, i + 1) of ListAllTideTime that atGMT lies between, from the first
  /// on; none where either lies outside the known time.
  std::optional<size_t> TidesAround(TDateTime atGMT) const;
  /// NearestKnownHW of the loaded tables.
  std::optional<TDateTime> NearestHW(TDateTime atGMT) const;
  /// The tides a moment's level and time to high water need are there: TidesAround and NearestHW.
  bool HasTidesAt(TDateTime atGMT) const;
  /// The time of dayGMT (GMT) that the tables give the tides of: the whole day, or a cut day up
  /// to where its table ends (EndsInside: the end itself lies inside that day, after some of its
  /// slots); none for a day without a table or after its table's end.
  struct TKnownSpan {
    TDateTime From = 0.0;
    TDateTime To = 0.0;
    bool EndsInside = false;
  };
  std::optional<TKnownSpan> KnownSpanOfDay(const TDayRead& read, TDateTime dayGMT,
                                           const TInterfaceTides& tides) const;
  /// A GMT day of the tide list without a table of its year, in the list's time base.
  struct TTablelessSpan {
    TDateTime From = 0.0;
    TDateTime To = 0.0;
    int32_t Year = 0;
  };
  /// The rows above and below a list day's tides (empty: no row): "no data" below where no known
  /// span (in time order, of the list's time base) reaches into the day; "incomplete" above
  /// where they leave out the day's start, below where they leave out its end (or a part after
  /// its start); neither where they hold all of it. Each row is GapRow of where its gap starts.
  struct TDayMarks {
    std::string Top;
    std::string Bottom;
  };
  TDayMarks DayMarks(const std::vector<TKnownSpan>& known,
                     const std::vector<TTablelessSpan>& tableless, TDateTime day) const;
  /// The row of a gap in the tides from gapStart on: MissingTableText of the year without a
  /// table that gapStart lies in, else mark.
  std::string GapRow(const char* mark, TDateTime gapStart,
                     const std::vector<TTablelessSpan>& tableless) const;
  /// ListTideOfDay and TidesList: the tide list's three days with their tides and marks.
  void GetTidesList(TInterfaceTides& tides, const TInterfaceTime& time);
  void GetTimeToHW(TInterfaceTides& tides, const TInterfaceTime& time, TDateTime atGMT) const;
  /// The year of dayGMT, how many whole slots its table holds (0 without one) and how many bytes
  /// follow its last whole slot.
  struct TTableCut {
    int32_t Year = 0;
    int32_t Slots = 0;
    int64_t StrayBytes = 0;
  };
  TTableCut CutOfTable(TDateTime dayGMT, const TInterfaceTides& tides) const;
  /// With isCutShown, "<table file> cut after dd.mm." (the day of its last slot; "cut: no tides"
  /// without one; "cut: dd.mm. incomplete" when the cut leaves a day some of its slots), followed
  /// by " (n stray bytes after the last whole slot)" ("after the header", without one) when the
  /// table ends inside a slot: why the table of cut's year gives no tides for a shown day. Else
  /// "<table file>: n stray bytes after the last whole slot" ("after the year's last slot" for
  /// whole slots beyond the year's): the bytes of a table whose whole slots give the shown days,
  /// not read.
  std::string TableNote(const TTableCut& cut, bool isCutShown) const;
  /// The TableNoteOfDay of each table of the shown GMT days (ShownDaysGMT), in their order,
  /// joined by " - "; empty when none has one: a day of the tide list that a table leaves
  /// incomplete has its reason in the title.
  std::string TablesNote(const TInterfaceTides& tides, const TInterfaceTime& time) const;
  /// "<table file> is missing" for dayGMT's year without a table; the TableNote of its table when
  /// it is cut short before dayGMT's end (cut shown) or ends inside a slot; else empty.
  std::string TableNoteOfDay(TDateTime dayGMT, const TInterfaceTides& tides) const;
  /// Where a table cut short in dayGMT's year stops giving tides (GMT): from a day's start when
  /// the cut lies there (the next month's first when it lies on a day its month does not have:
  /// the table is whole up to it), else after the last tide of the day it cuts (InsideDay).
  struct TTableEnd {
    TDateTime From = 0.0;
    bool InsideDay = false;
  };
  TTableEnd TableEnd(TDateTime dayGMT, const TInterfaceTides& tides) const;
  /// The same of a table of year cut short.
  static TTableEnd TableEndOf(const std::vector<TTides>& table, int32_t year);
  /// timeGMT in timeBase (local time or GMT), and in the tide list's time base.
  TDateTime InTimeBase(TDateTime timeGMT, int32_t timeBase, const TInterfaceTime& time) const;
  TDateTime InListTimeBase(TDateTime timeGMT, const TInterfaceTides& tides,
                           const TInterfaceTime& time) const;
  void GetTidesBarData(TInterfaceTides& tides, const TInterfaceTime& time) const;
  void ClearDataLocked(TInterfaceTides& tides);
  TDateTime ChartTimeAt(int32_t index, int32_t timePattern) const;
  TSourceTimes AtlasTimes(const TCube2D& cube2D) const;
  std::string LocalHHNN(const TInterfaceTime& time, TDateTime timeGMT) const;
};
