// The tide package: loading the tables, the tides of the shown day, the tide list, the time to
// high water and the tide bar, and the high waters of all years.
#include "sources/CTPackageTides.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <span>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTSourceFiles.h"

static constexpr const char* kTidesExt = "tid";
static constexpr size_t kYearSuffixLength = 5;  // "_yyyy"
static constexpr uint8_t kLowWater = 0;
static constexpr uint8_t kHighWater = 1;
static constexpr int32_t kTimeBases[] = {TInterfaceTides::TimeBaseGMT,
                                         TInterfaceTides::TimeBaseLocal};
static constexpr int32_t kTideListDays = 3;
static constexpr size_t kTideListLines = 4;
// A zone is less than a day off GMT: the GMT days that cover the list's local days lie within two
// days of the shown GMT day.
static constexpr int32_t kListReachDays = 2;
// Between the time to high water and a note on a table's bytes, as the chart's title joins its
// parts.
static constexpr const char* kNoteSeparator = " - ";
static constexpr long double kHoursPerDay = 24.0L;
// The tide level where the table gives no tide on either side: no number, so that it is never
// drawn as a height of the sea.
static constexpr float kNoLevel = std::numeric_limits<float>::quiet_NaN();

TPackageTides::TPackageTides(TToolFactory& toolFactory)
    : ToolFactory(toolFactory), TideReader(std::make_unique<TTideReader>(toolFactory)) {}

std::string TPackageTides::GetMapOfTide(const TInterfaceMap& interfaceMap) {
  const std::string ext = LowerCase(ExtractFileExt(interfaceMap.MapFileName));
  if (ext == ChartExt) return interfaceMap.GetChartName();
  if (ext != OpenWatersExt) return "";
  const std::string table = ChangeFileExt(interfaceMap.MapTideTable, "");
  if (table.size() <= kYearSuffixLength) return "";
  return table.substr(0, table.size() - kYearSuffixLength);
}

static std::string TideFileName(const std::string& mapName, int32_t year) {
  return mapName + "_" + std::to_string(year) + "." + kTidesExt;
}

static constexpr const char* kMissingSuffix = " is missing";

static std::string MissingTableNote(const std::string& mapName, int32_t year) {
  return TideFileName(mapName, year) + kMissingSuffix;
}

bool IsTideDayMark(const std::string& row) {
  return row == TideDayIncomplete || row == TideDayNoData || row.ends_with(kMissingSuffix);
}

std::string TPackageTides::MissingTableText(int32_t year) const {
  const auto neighbour = NeighbourTables.find(year);
  if (neighbour == NeighbourTables.end() || neighbour->second) return {};
  return MissingTableNote(MapOfTide, year);
}

// ---- Loading -----------------------------------------------------------------------------------

static int32_t YearOfDate(TDateTime date) {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  return year;
}

std::vector<int32_t> TPackageTides::NeighbourYearsToRead(const std::vector<TDateTime>& daysGMT,
                                                         int32_t year,
                                                         const TNeighbourTables& known) {
  std::vector<int32_t> years;
  for (const TDateTime dayGMT : daysGMT) {
    const int32_t dayYear = YearOfDate(dayGMT);
    if (dayYear == year || known.contains(dayYear) || std::ranges::count(years, dayYear) > 0) {
      continue;
    }
    years.push_back(dayYear);
  }
  return years;
}

bool TPackageTides::LoadTidesFile(TDataFactory& dataFactory) {
  uint16_t year = 0, month = 0, day = 0;
  std::string mapName;
  bool isLoaded = false;
  std::vector<int32_t> neighbours;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    DecodeDate(dataFactory.InterfaceTime.DateTimeLOC, year, month, day);
    mapName = GetMapOfTide(dataFactory.InterfaceMap);
    isLoaded = year == YearOfTide && mapName == MapOfTide;
    neighbours = NeighbourYearsToRead(ShownDaysGMT(dataFactory.InterfaceTime), year,
                                      isLoaded ? NeighbourTables : TNeighbourTables{});
    if (isLoaded && neighbours.empty()) return true;
  }
  // Read before anything changes: a damaged table leaves the loaded one in place.
  std::optional<TTideTable> table;
  if (!isLoaded && !mapName.empty()) table = TideReader->ReadTideFile(TideFileName(mapName, year));
  TNeighbourTables read;
  if (isLoaded || table) {
    for (int32_t neighbour : neighbours) {
      read[neighbour] = TideReader->ReadTideFile(TideFileName(mapName, neighbour));
    }
  }
  std::lock_guard guard(dataFactory.SharedStateLock);
  if (isLoaded) {
    // Another job may have loaded another table meanwhile: these are no neighbours of it.
    if (year == YearOfTide && mapName == MapOfTide) {
      NeighbourTables.merge(read);
      SetTablesHW(dataFactory.InterfaceTides);
    }
    return true;
  }
  YearOfTide = year;
  MapOfTide = mapName;
  NeighbourTables = std::move(read);
  TablesHW.clear();
  if (!table) return false;
  LoadedYear = year;  // the file name's year: a table's own year text is only shown
  LoadedStrayBytes = table->StrayBytes;
  TTideReader::ApplyTideTable(*table, dataFactory.InterfaceTides);
  SetTablesHW(dataFactory.InterfaceTides);
  return true;
}

void TPackageTides::SetTablesHW(const TInterfaceTides& tides) {
  TablesHW = {TidesAllOfTable(tides.TidesTable, LoadedYear)};
  for (const auto& [year, table] : NeighbourTables) {
    if (table) TablesHW.push_back(TidesAllOfTable(table->Table, year));
  }
}

void TPackageTides::LoadTidesFromFile(TDataFactory& dataFactory) {
  // A table that cannot be read is named where the tides are shown, the chart's title: thrown on
  // it reached no window. The tides of the table loaded before are of another year or chart.
  std::string refusal;
  bool isLoaded = false;
  try {
    isLoaded = LoadTidesFile(dataFactory);
  } catch (const EInOutError& refused) {
    refusal = refused.Message();
  }
  std::lock_guard guard(dataFactory.SharedStateLock);
  TInterfaceTides& tides = dataFactory.InterfaceTides;
  tides.TidesLoaded = isLoaded;
  if (!isLoaded) {
    // A table looked for and not there is named as a damaged one is: without it the title would
    // only lack the time to high water, and a model current would end without a word why.
    if (refusal.empty() && !MapOfTide.empty() &&
        IsSetDateTime(dataFactory.InterfaceTime.DateTimeLOC)) {
      refusal = MissingTableNote(MapOfTide, YearOfTide);
    }
    ClearDataLocked(tides);
    tides.TidesTimeToHWText = refusal;
    // An empty tide list looked like a table without tides: it says why it lists none.
    if (!refusal.empty()) tides.TidesList = {TDayTides{refusal, {}, {}}};
    return;
  }
  tides.TidesLoaded = GetTides(dataFactory);
}

void TPackageTides::ClearData(TDataFactory& dataFactory) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  ClearDataLocked(dataFactory.InterfaceTides);
}

void TPackageTides::ClearDataLocked(TInterfaceTides& tides) {
  YearOfTide = kNoYear;
  MapOfTide.clear();
  KnownFrom = KnownTo = 0.0;
  NeighbourTables.clear();
  TablesHW.clear();
  tides.TidesPort.clear();
  tides.TidesTimeToHWText.clear();
  tides.TidesMean = 0.0f;
  tides.TidesMeanHigh = 0.0f;
  tides.TidesMeanLow = 0.0f;
  tides.TidesNextHW = 0.0;
  tides.TidesTimeBase = TInterfaceTides::TimeBaseLocal;
  tides.TidesTimeToHW = -1.0L;
  tides.TidesList.clear();
}

// ---- The tides of three days -------------------------------------------------------------------

const std::vector<TTides>* TPackageTides::TableOfYear(int32_t year,
                                                      const TInterfaceTides& tides) const {
  if (year == LoadedYear) return &tides.TidesTable;
  const auto neighbour = NeighbourTables.find(year);
  if (neighbour == NeighbourTables.end() || !neighbour->second) return nullptr;
  return &neighbour->second->Table;
}

std::string TPackageTides::LocalHHNN(const TInterfaceTime& time, TDateTime timeGMT) const {
  return FormatDateTime("hh:nn", ToolFactory.DateTools->GMTToLocal(time.TimeZone, timeGMT));
}

TDateTime TPackageTides::InTimeBase(TDateTime timeGMT, int32_t timeBase,
                                    const TInterfaceTime& time) const {
  if (timeBase != TInterfaceTides::TimeBaseLocal) return timeGMT;
  return ToolFactory.DateTools->GMTToLocal(time.TimeZone, timeGMT);
}

TDateTime TPackageTides::InListTimeBase(TDateTime timeGMT, const TInterfaceTides& tides,
                                        const TInterfaceTime& time) const {
  return InTimeBase(timeGMT, tides.TidesTimeBase, time);
}

TDateTime TPackageTides::FirstListDay(int32_t timeBase, const TInterfaceTime& time) const {
  return std::floor(InTimeBase(time.DateTimeGMT, timeBase, time)) - 1.0;
}

std::vector<TDateTime> TPackageTides::DaysGMT(const TInterfaceTime& time,
                                              std::span<const int32_t> timeBases) const {
  const auto coversListDay = [&](TDateTime dayGMT, int32_t timeBase) {
    const TDateTime first = FirstListDay(timeBase, time);
    return InTimeBase(dayGMT + 1.0, timeBase, time) > first &&
           InTimeBase(dayGMT, timeBase, time) < first + kTideListDays;
  };
  std::vector<TDateTime> days;
  const TDateTime today = std::floor(time.DateTimeGMT);
  for (int32_t dayOffset = -kListReachDays; dayOffset <= kListReachDays; ++dayOffset) {
    const TDateTime dayGMT = today + dayOffset;
    if (std::ranges::any_of(timeBases, [&](int32_t base) { return coversListDay(dayGMT, base); })) {
      days.push_back(dayGMT);
    }
  }
  return days;
}

std::vector<TDateTime> TPackageTides::ShownDaysGMT(const TInterfaceTime& time) const {
  return DaysGMT(time, kTimeBases);
}

void TPackageTides::AddEvent(const TTides& tide, TDateTime timeGMT, bool isToday, TDaySums& sums) {
  const bool isHigh = tide.Gauge == kHighWater;
  (isHigh ? ListTideTimeHW : ListTideTimeLW).push_back(timeGMT);
  ListAllTideTime.push_back(timeGMT);
  ListAllTideLevel.push_back(static_cast<float>(tide.Level));
  if (!isToday) return;
  TideLevelMax = std::max(TideLevelMax, static_cast<float>(tide.Level));
  TideLevelMin = std::min(TideLevelMin, static_cast<float>(tide.Level));
  (isHigh ? sums.High : sums.Low) += tide.Level;
  ++(isHigh ? sums.CountHigh : sums.CountLow);
}

TPackageTides::TDayRead TPackageTides::ReadDay(TDateTime dayGMT,
                                               const TInterfaceTides& tides) const {
  return ReadTableDay(TableOfYear(YearOfDate(dayGMT), tides), dayGMT);
}

TPackageTides::TDayRead TPackageTides::ReadTableDay(const std::vector<TTides>* table,
                                                    TDateTime dayGMT) {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(dayGMT, year, month, day);
  if (table == nullptr) return {TDayResult::Absent, {}};
  TDayRead read{TDayResult::Added, {}};
  for (int32_t slot = 1; slot <= TTideReader::SlotsPerDay; ++slot) {
    const size_t index = static_cast<size_t>(TTideReader::SlotIndex(month, day, slot));
    if (index >= table->size()) {
      read.Result = TDayResult::Failed;
      break;
    }
    const TTides& tide = (*table)[index];
    const std::optional<TDateTime> timeGMT = TTideReader::TideTime(tide, year, month, day);
    if (timeGMT) read.Tides.push_back(TTideAt{tide, *timeGMT});
  }
  return read;
}

TPackageTides::TDayResult TPackageTides::AddDayTides(int32_t dayOffset, TInterfaceTides& tides,
                                                     const TInterfaceTime& time, TDaySums& sums) {
  const TDayRead read = ReadDay(IncDay(time.DateTimeGMT, dayOffset), tides);
  for (const TTideAt& tide : read.Tides) AddEvent(tide.Tide, tide.TimeGMT, dayOffset == 0, sums);
  if (dayOffset != 0 || read.Result != TDayResult::Added) return read.Result;
  // A single high (or low) water of the day stands for both of a semi-diurnal day.
  if (sums.CountHigh == 1) sums.High *= 2;
  if (sums.CountLow == 1) sums.Low *= 2;
  tides.TidesMean = static_cast<float>((sums.High - sums.Low) / 2);
  return TDayResult::Added;
}

bool TPackageTides::GetTides(TDataFactory& dataFactory) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  ListTideTimeHW.clear();
  ListTideTimeLW.clear();
  ListTideOfDay.clear();
  ListAllTideTime.clear();
  ListAllTideLevel.clear();
  TideLevelMin = 255.0f;
  TideLevelMax = 0.0f;
  TInterfaceTides& tides = dataFactory.InterfaceTides;
  const TInterfaceTime& time = dataFactory.InterfaceTime;
  TDaySums sums;
  std::optional<TDateTime> cutDay;
  std::array<TDayResult, 3> results{};  // yesterday, today, tomorrow
  std::array<TDateTime, 3> knownEnds{};
  for (int32_t dayOffset = -1; dayOffset <= 1 && !cutDay; ++dayOffset) {
    const size_t before = ListAllTideTime.size();
    const size_t shownDay = static_cast<size_t>(dayOffset + 1);
    const TDateTime dayGMT = IncDay(time.DateTimeGMT, dayOffset);
    results[shownDay] = AddDayTides(dayOffset, tides, time, sums);
    if (results[shownDay] == TDayResult::Failed) cutDay = dayGMT;
    knownEnds[shownDay] =
        KnownEndOfDay(results[shownDay], ListAllTideTime.size() > before, dayGMT, tides);
  }
  SetKnownDays(knownEnds, time.DateTimeGMT);
  GetTidesList(tides, time);
  GetTimeToHW(tides, time, time.DateTimeGMT);
  GetTidesBarData(tides, time);
  GetTidesBar(dataFactory);
  // A table cut short or missing fails only a shown moment whose tides it lacks: beside a cut, a
  // moment between two tides the tables give has its level and time to high water.
  const bool isTableShort = cutDay || std::ranges::count(results, TDayResult::Absent) > 0;
  return !isTableShort || HasTidesAt(time.DateTimeGMT);
}

TPackageTides::TTableCut TPackageTides::CutOfTable(TDateTime dayGMT,
                                                   const TInterfaceTides& tides) const {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(dayGMT, year, month, day);
  const std::vector<TTides>* table = TableOfYear(year, tides);
  if (table == nullptr) return {year, 0, 0};
  const int32_t slots = static_cast<int32_t>(table->size());
  if (year == LoadedYear) return {year, slots, LoadedStrayBytes};
  return {year, slots, NeighbourTables.at(year)->StrayBytes};
}

// Where the whole slots of a table cut short end: "cut: no tides", "cut: dd.mm. incomplete" or
// "cut after dd.mm.".
static std::string WhereSlotsEnd(int32_t year, int32_t slots) {
  if (slots == 0) return "cut: no tides";
  // The first slot missing: past a day's first slot its day has some tides and lacks the rest.
  const TTideReader::TSlotPlace cut = TTideReader::PlaceOfSlot(slots);
  TDateTime end = 0.0;
  if (cut.Slot > 1 && TryEncodeDate(year, cut.Month, cut.Day, end)) {
    return "cut: " + FormatDateTime("dd.mm.", end) + " incomplete";
  }
  // Else the day of the last slot left ends the table; the table's days run 31 to a month, so one
  // a month does not have (30 February) is a day of the month's last before it.
  const TTideReader::TSlotPlace last = TTideReader::PlaceOfSlot(slots - 1);
  int32_t lastDay = last.Day;
  while (!TryEncodeDate(year, last.Month, lastDay, end)) --lastDay;
  return "cut after " + FormatDateTime("dd.mm.", end);
}

// The bytes of a slot the end of the file cut off, or of anything after the year's last slot:
// read as nothing, they are named, so that a table that lost its end in a copy is not taken for
// one written short, nor one with more behind its year's slots for a whole one.
static std::string StrayBytesText(int32_t slots, int64_t strayBytes) {
  const char* const where = slots == 0                             ? " after the header"
                            : strayBytes >= TTideReader::SlotBytes ? " after the year's last slot"
                                                                   : " after the last whole slot";
  return std::to_string(strayBytes) + (strayBytes == 1 ? " stray byte" : " stray bytes") + where;
}

std::string TPackageTides::TableNote(const TTableCut& cut, bool isCutShown) const {
  // Short: it stands in the chart's title, between the shown time and the pointer's position.
  const std::string file = TideFileName(MapOfTide, cut.Year);
  if (!isCutShown) return file + ": " + StrayBytesText(cut.Slots, cut.StrayBytes);
  const std::string note = file + " " + WhereSlotsEnd(cut.Year, cut.Slots);
  if (cut.StrayBytes == 0) return note;
  return note + " (" + StrayBytesText(cut.Slots, cut.StrayBytes) + ")";
}

std::string TPackageTides::TableNoteOfDay(TDateTime dayGMT, const TInterfaceTides& tides) const {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(dayGMT, year, month, day);
  if (TableOfYear(year, tides) == nullptr) return MissingTableNote(MapOfTide, year);
  const TTableCut cut = CutOfTable(dayGMT, tides);
  const bool isCutShown = TTideReader::SlotIndex(month, day, TTideReader::SlotsPerDay) >= cut.Slots;
  if (!isCutShown && cut.StrayBytes == 0) return "";
  return TableNote(cut, isCutShown);
}

std::string TPackageTides::TablesNote(const TInterfaceTides& tides,
                                      const TInterfaceTime& time) const {
  std::string note;
  const std::vector<TDateTime> days = ShownDaysGMT(time);
  for (size_t i = 0; i < days.size(); ++i) {
    const TDateTime dayGMT = days[i];
    // A table is named once, at the last shown day of its year: a cut before an earlier one lies
    // before that one as well.
    if (i + 1 < days.size() && YearOfDate(days[i + 1]) == YearOfDate(dayGMT)) continue;
    const std::string tableNote = TableNoteOfDay(dayGMT, tides);
    if (!tableNote.empty()) note += (note.empty() ? "" : kNoteSeparator) + tableNote;
  }
  return note;
}

TPackageTides::TTableEnd TPackageTides::TableEnd(TDateTime dayGMT,
                                                 const TInterfaceTides& tides) const {
  const int32_t year = YearOfDate(dayGMT);
  return TableEndOf(*TableOfYear(year, tides), year);
}

TPackageTides::TTableEnd TPackageTides::TableEndOf(const std::vector<TTides>& table, int32_t year) {
  const TTideReader::TSlotPlace place =
      TTideReader::PlaceOfSlot(static_cast<int32_t>(table.size()));
  TDateTime cutDay = 0.0;
  // A day a month does not have (31 April) ends a table that is whole up to the month's end; only
  // months before December lack days.
  if (!TryEncodeDate(year, place.Month, place.Day, cutDay)) {
    return {EncodeDate(year, place.Month + 1, 1), false};
  }
  if (place.Slot == 1) return {cutDay, false};
  // The slots the cut left the day are in time order: what follows the last of their tides is
  // not known.
  const TDayRead read = ReadTableDay(&table, cutDay);
  const TDateTime lastTide = read.Tides.empty() ? cutDay : read.Tides.back().TimeGMT;
  return {std::max(cutDay, lastTide), true};
}

TDateTime TPackageTides::KnownEndOfDay(TDayResult result, bool withTides, TDateTime dayGMT,
                                       const TInterfaceTides& tides) const {
  // A cut day's tides before the cut are known: a moment between two of them has its level.
  if (result == TDayResult::Failed) return TableEnd(dayGMT, tides).From;
  const TDateTime day = std::floor(dayGMT);
  return result == TDayResult::Added && withTides ? day + 1.0 : day;
}

void TPackageTides::SetKnownDays(const std::array<TDateTime, 3>& knownEnds, TDateTime shownGMT) {
  const TDateTime today = std::floor(shownGMT);
  const TDateTime tomorrow = today + 1.0;
  KnownFrom = KnownTo = today;
  if (knownEnds[1] <= today) return;
  KnownFrom = knownEnds[0] == today ? today - 1.0 : today;
  KnownTo = knownEnds[1] == tomorrow ? std::max(knownEnds[2], tomorrow) : knownEnds[1];
}

bool TPackageTides::IsKnownBetween(TDateTime fromGMT, TDateTime toGMT) const {
  return KnownFrom < KnownTo && fromGMT >= KnownFrom && toGMT <= KnownTo;
}

std::optional<size_t> TPackageTides::TidesAround(TDateTime atGMT) const {
  for (size_t i = 0; i + 1 < ListAllTideTime.size(); ++i) {
    const TDateTime t1 = ListAllTideTime[i], t2 = ListAllTideTime[i + 1];
    if (t1 <= atGMT && atGMT < t2) {
      return IsKnownBetween(t1, t2) ? std::optional<size_t>(i) : std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<TDateTime> TPackageTides::NearestHW(TDateTime atGMT) const {
  return NearestKnownHW(TablesHW, atGMT);
}

// ---- The nearest high water --------------------------------------------------------------------

static const TTidesAll* FindYear(const TTidesListAll& tables, int32_t year) {
  const auto found = std::ranges::find(tables, year, &TTidesAll::Year);
  return found == tables.end() ? nullptr : &*found;
}

// Whole minutes between the two moments, without sign (counted in whole milliseconds, so that
// an exact hour is 60 minutes and not 59).
static int64_t WholeMinutesBetween(TDateTime a, TDateTime b) {
  return std::llabs(TDateTools::GetSecondsBetween(a, b)) / 60;
}

static bool IsDayWithTides(const TTidesListAll& tables, TDateTime moment) {
  uint16_t year = 0, month = 0, day = 0;
  DecodeDate(moment, year, month, day);
  const TTidesAll* tides = FindYear(tables, year);
  return tides != nullptr && tides->IsDayWithTides(month, day);
}

// Whether the tables give tides all the time from reachMs before the time to reachMs after it:
// on every day it touches (a span that ends at midnight needs no tides of the day that begins
// there), and not past where a table cut short stops giving them.
static bool IsKnownAround(const TTidesListAll& tables, TDateTime time, int64_t reachMs) {
  const int64_t toMs = TDateTools::DateTimeToMSec(time) + reachMs;
  const TDateTime lastDay = std::floor(IncMilliSecond(time, std::max<int64_t>(reachMs - 1, 0)));
  for (TDateTime day = std::floor(IncMilliSecond(time, -reachMs)); day <= lastDay; day += 1.0) {
    if (!IsDayWithTides(tables, day)) return false;
    const TTidesAll& tides = *FindYear(tables, YearOfDate(day));
    if (tides.TidesEnd && toMs > TDateTools::DateTimeToMSec(*tides.TidesEnd)) return false;
  }
  return true;
}

std::optional<TDateTime> TPackageTides::NearestKnownHW(const TTidesListAll& tables,
                                                       TDateTime atGMT) {
  const TTidesAll* own = FindYear(tables, YearOfDate(atGMT));
  if (own == nullptr) return std::nullopt;
  const TTidesAll* previous = FindYear(tables, own->Year - 1);
  const TTidesAll* next = FindYear(tables, own->Year + 1);
  const TListDateTime& waters = own->HighWater;
  const auto later = std::lower_bound(waters.begin(), waters.end(), atGMT);
  // The high water at or after the time, and the one before it, reaching into the neighbour
  // years across the year's ends.
  std::optional<TDateTime> atOrAfter;
  if (later != waters.end()) {
    atOrAfter = *later;
  } else if (next != nullptr && !next->HighWater.empty()) {
    atOrAfter = next->HighWater.front();
  }
  std::optional<TDateTime> before;
  if (later != waters.begin()) {
    before = *(later - 1);
  } else if (previous != nullptr && !previous->HighWater.empty()) {
    before = previous->HighWater.back();
  }
  if (!atOrAfter && !before) return std::nullopt;
  // Whole minutes, as both the title and a measurement give the time; the later one of two
  // equally near, so that a measurement stored between two high waters keeps its value.
  const bool isLater = atOrAfter && (!before || WholeMinutesBetween(atGMT, *atOrAfter) <=
                                                    WholeMinutesBetween(*before, atGMT));
  const TDateTime nearest = isLater ? *atOrAfter : *before;
  // A time not known within the high water's distance on either side may hide a nearer one.
  const int64_t reachMs =
      std::llabs(TDateTools::DateTimeToMSec(nearest) - TDateTools::DateTimeToMSec(atGMT));
  if (!IsKnownAround(tables, atGMT, reachMs)) return std::nullopt;
  return nearest;
}

int64_t TPackageTides::MinutesToHW(TDateTime highWaterGMT, TDateTime atGMT) {
  const int64_t minutes = WholeMinutesBetween(highWaterGMT, atGMT);
  return highWaterGMT > atGMT ? -minutes : minutes;
}

TTidesAll TPackageTides::TidesAllOfTable(const std::vector<TTides>& table, int32_t year) {
  TTidesAll tides{static_cast<uint16_t>(year), {}, {}, {}};
  for (size_t i = 0; i < table.size(); ++i) {
    const TTideReader::TSlotPlace place = TTideReader::PlaceOfSlot(static_cast<int32_t>(i));
    const std::optional<TDateTime> time =
        TTideReader::TideTime(table[i], year, place.Month, place.Day);
    if (!time) continue;
    tides.SetDayWithTides(place.Month, place.Day);
    if (table[i].Gauge == kHighWater) tides.HighWater.push_back(*time);
  }
  if (table.size() < static_cast<size_t>(TTideReader::SlotsPerYear)) {
    tides.TidesEnd = TableEndOf(table, year).From;
  }
  return tides;
}

bool TPackageTides::HasTidesAt(TDateTime atGMT) const {
  return TidesAround(atGMT) && NearestHW(atGMT);
}

void TPackageTides::SetTimeBase(TDataFactory& dataFactory, int32_t timeBase) {
  bool hasTable = false;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    dataFactory.InterfaceTides.TidesTimeBase = timeBase;
    hasTable = YearOfTide != kNoYear;
  }
  // A cut table that lacks the shown moment's tides is not loaded, yet lists the days before its
  // cut: they must not keep the old base. Without a table the list says why it has no day, in
  // either base.
  if (hasTable) GetTides(dataFactory);
}

std::optional<TPackageTides::TKnownSpan> TPackageTides::KnownSpanOfDay(
    const TDayRead& read, TDateTime dayGMT, const TInterfaceTides& tides) const {
  if (read.Result == TDayResult::Absent) return std::nullopt;
  if (read.Result == TDayResult::Added) return TKnownSpan{dayGMT, dayGMT + 1.0, false};
  const TTableEnd end = TableEnd(dayGMT, tides);
  if (end.From < dayGMT) return std::nullopt;  // the table ended on a day before
  return TKnownSpan{dayGMT, end.From, end.InsideDay};
}

TPackageTides::TDayMarks TPackageTides::DayMarks(const std::vector<TKnownSpan>& known,
                                                 const std::vector<TTablelessSpan>& tableless,
                                                 TDateTime day) const {
  const TDateTime end = day + 1.0;
  bool isTouched = false;
  bool isStartKnown = false;
  TDateTime reached = day;  // known without a gap from the day's start
  TDateTime lastKnown = day;  // where the day's last known time ends
  for (const TKnownSpan& span : known) {
    const bool isInDay =
        (span.From < end && span.To > day) || (span.EndsInside && span.To >= day && span.To < end);
    isTouched = isTouched || isInDay;
    if (isInDay) lastKnown = std::max(lastKnown, span.To);
    // A cut at the day's very start leaves it its start: what it lacks is its end.
    isStartKnown = isStartKnown ||
                   (span.From <= day && (span.To > day || (span.EndsInside && span.To == day)));
    if (span.From <= reached && span.To > reached) reached = span.To;
  }
  if (!isTouched) return {"", GapRow(TideDayNoData, day, tableless)};
  if (reached >= end) return {};
  const bool isEndKnown = std::ranges::any_of(
      known, [&](const TKnownSpan& span) { return span.From < end && span.To >= end; });
  // Where the day's known time stops short of its end, before a gap or at a table's end.
  const bool isEndShort = isStartKnown || !isEndKnown;
  const TDateTime gapAfterStart = isStartKnown ? reached : lastKnown;
  return {isStartKnown ? "" : GapRow(TideDayIncomplete, day, tableless),
          isEndShort ? GapRow(TideDayIncomplete, gapAfterStart, tableless) : ""};
}

std::string TPackageTides::GapRow(const char* mark, TDateTime gapStart,
                                  const std::vector<TTablelessSpan>& tableless) const {
  // A row that only said "no data" or "incomplete" left the user to find in the title that it
  // was a table that is not there, and which.
  const auto in = std::ranges::find_if(tableless, [&](const TTablelessSpan& span) {
    return span.From <= gapStart && gapStart < span.To;
  });
  const std::string missing = in != tableless.end() ? MissingTableText(in->Year) : "";
  return missing.empty() ? mark : missing;
}

void TPackageTides::GetTidesList(TInterfaceTides& tides, const TInterfaceTime& time) {
  // Each day of the list takes its tides from every GMT day it covers: in local time the first
  // and the last day reach into GMT days beside the three of the shown moment.
  const TDateTime first = FirstListDay(tides.TidesTimeBase, time);
  const TDateTime end = first + kTideListDays;
  ListTideOfDay.clear();
  std::vector<TKnownSpan> known;  // in the list's time base, in time order
  std::vector<TTablelessSpan> tableless;
  for (const TDateTime dayGMT : DaysGMT(time, std::span(&tides.TidesTimeBase, 1))) {
    const TDayRead read = ReadDay(dayGMT, tides);
    if (read.Result == TDayResult::Absent) {
      tableless.push_back(TTablelessSpan{InListTimeBase(dayGMT, tides, time),
                                         InListTimeBase(dayGMT + 1.0, tides, time),
                                         YearOfDate(dayGMT)});
    }
    for (const TTideAt& tide : read.Tides) {
      const TDateTime shown = InListTimeBase(tide.TimeGMT, tides, time);
      if (shown < first || shown >= end) continue;
      ListTideOfDay.push_back(TTideOfDay{shown, FormatDateTime("hh:nn", shown),
                                         std::string(TideMarks[tide.Tide.Gauge]),
                                         FloatToStrF(tide.Tide.Level, ffFixed, 15, 1)});
    }
    if (const std::optional<TKnownSpan> span = KnownSpanOfDay(read, dayGMT, tides)) {
      known.push_back(TKnownSpan{InListTimeBase(span->From, tides, time),
                                 InListTimeBase(span->To, tides, time), span->EndsInside});
    }
  }
  TListDayTides& list = tides.TidesList;
  list.clear();
  for (TDateTime day = first; day < end; day += 1.0) {
    TDayTides listed{FormatDateTime("dd.mm.yyyy", day), {}, {}};
    for (const TTideOfDay& tide : ListTideOfDay) {
      if (std::floor(tide.DateTime) != day || listed.Tides.size() == kTideListLines) continue;
      listed.Tides.push_back(tide.Gauge + "   " + tide.Times + "    " + tide.Level + "m");
    }
    // The mark stands where the day's gap is: above its tides where it lacks its start, below
    // them where it lacks its end; a day without tides takes one.
    const TDayMarks marks = DayMarks(known, tableless, day);
    if (!marks.Top.empty()) listed.Tides.insert(listed.Tides.begin(), marks.Top);
    const bool isMarked = !marks.Top.empty() && listed.Tides.size() == 1;
    if (!marks.Bottom.empty() && !isMarked) listed.Tides.push_back(marks.Bottom);
    // A day the tables give whole without a tide is left out, as the table has none to list.
    if (!listed.Tides.empty()) list.push_back(std::move(listed));
  }
}

void TPackageTides::SetTimeToHW(TDateTime timeGMT, TDataFactory& dataFactory) const {
  std::lock_guard guard(dataFactory.SharedStateLock);
  GetTimeToHW(dataFactory.InterfaceTides, dataFactory.InterfaceTime, timeGMT);
}

void TPackageTides::GetTimeToHW(TInterfaceTides& tides, const TInterfaceTime& time,
                                TDateTime atGMT) const {
  const TDateTime shown = atGMT;
  // A table missing, cut short or with bytes it was not read from is named beside the tides, and
  // alone where it lacks the moment's: the title says why there is no time to high water.
  const std::string note = TablesNote(tides, time);
  // No high water in the tables, or one that a high water of a time not known could be nearer
  // than: nothing stale stays shown. The tides around the moment need not be known: a high water
  // known nearer than any time not known is the one a measurement of the moment is stored with.
  const std::optional<TDateTime> nearest = NearestHW(shown);
  if (!nearest) {
    tides.TidesNextHW = 0.0;
    tides.TidesTimeToHW = -1.0L;
    tides.TidesTimeToHWText = note;
    return;
  }
  tides.TidesNextHW = *nearest;
  tides.TidesTimeToHW = (shown - *nearest) * kHoursPerDay;
  const int64_t minutes = std::llabs(MinutesToHW(*nearest, shown));
  std::string text = "HW at ";
  if (minutes >= 1) {
    text = ToolFactory.StringTools->MinutesToString(minutes) +
           (shown < *nearest ? " before HW at " : " after HW at ");
  }
  text += " " + LocalHHNN(time, *nearest);
  tides.TidesTimeToHWText = note.empty() ? text : text + kNoteSeparator + note;
}

void TPackageTides::GetTidesBarData(TInterfaceTides& tides, const TInterfaceTime& time) const {
  TTidesBar& bar = tides.TidesBar;
  bar.TideTimeH.clear();
  bar.TideTimeL.clear();
  bar.TideLevel = kNoLevel;
  const TDateTime shown = time.DateTimeGMT;
  // Two tides of the known time around the shown time; across a day without tides, or a table's
  // end, the level between them is not known. The bar stands with the title's time to high
  // water: a level without it would be drawn beside a title that says the tides end.
  if (!HasTidesAt(shown)) return;
  const size_t i = *TidesAround(shown);
  const TDateTime t1 = ListAllTideTime[i], t2 = ListAllTideTime[i + 1];
  const float l1 = ListAllTideLevel[i], l2 = ListAllTideLevel[i + 1];
  const bool isRising = l1 < l2;
  (isRising ? bar.TideTimeL : bar.TideTimeH) = LocalHHNN(time, t1);
  (isRising ? bar.TideTimeH : bar.TideTimeL) = LocalHHNN(time, t2);
  const float level = static_cast<float>(l1 + (shown - t1) * (l2 - l1) / (t2 - t1));
  bar.TideLevel = isRising ? level : -level;
}

// ---- The tide bar ------------------------------------------------------------------------------

static constexpr float kBarScalePerStep = 18.0f;
static constexpr int32_t kBarMaxSteps = 5;
static constexpr float kBarMaxHeight = 150.0f;
static constexpr float kBarRightMargin = 36.0f;
static constexpr float kBarWidth = 16.0f;
static constexpr float kBarBottomMargin = 75.0f;
static constexpr float kBarFillInset = 2.0f;
static constexpr float kBarMarkInset = 1.0f;
static constexpr float kArrowTip = 3.0f;

void TPackageTides::GetTidesBar(TDataFactory& dataFactory) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  TInterfaceTides& tides = dataFactory.InterfaceTides;
  if (!tides.TidesLoaded) return;
  TTidesBar& bar = tides.TidesBar;
  // No tide today, or a shown moment whose tides are not there: no bar, nor its marks and texts
  // of the last day.
  if (TideLevelMax == 0.0f || std::isnan(bar.TideLevel)) {
    bar = TTidesBar{};
    bar.TideLevel = kNoLevel;
    return;
  }
  const TInterfaceMap& map = dataFactory.InterfaceMap;
  const float metres = std::trunc(TideLevelMax) + 1.0f;  // scale steps above 0
  float scale = 0.0f, height = 0.0f;
  for (int32_t n = kBarMaxSteps; n >= 1; --n) {
    scale = kBarScalePerStep * static_cast<float>(n) / TideLevelMax;
    height = scale / 2.0f + metres * scale;
    if (height < kBarMaxHeight) break;
  }
  bar.TidesBarRect.Left = map.MapWidth - kBarRightMargin;
  bar.TidesBarRect.Right = bar.TidesBarRect.Left + kBarWidth;
  bar.TidesBarRect.Bottom = map.MapHeight - kBarBottomMargin;
  bar.TidesBarRect.Top = bar.TidesBarRect.Bottom - height;
  const float left = bar.TidesBarRect.Left, right = bar.TidesBarRect.Right;
  const float bottom = bar.TidesBarRect.Bottom, centre = (left + right) / 2.0f;
  bar.TidesBarFill = TRectF{left + kBarFillInset, bottom - std::fabs(bar.TideLevel) * scale,
                            right - kBarFillInset, bottom - TideLevelMin * scale};
  // The ticks point the way the tide goes.
  const float tip = bar.TideLevel >= 0.0f ? -kArrowTip : kArrowTip;
  bar.TidesBarArrow.clear();
  for (int32_t k = 0; k <= static_cast<int32_t>(metres); ++k) {
    const float y = bottom - static_cast<float>(k) * scale;
    bar.TidesBarArrow.push_back(
        {{left, y}, {centre, y + tip}, {right, y}, {right + map.MapTextWidth / 2.0f, y}});
  }
  bar.TideLevelHL = {left + kBarMarkInset, bottom - TideLevelMax * scale};
  bar.TideLevelHR = {right - kBarMarkInset, bottom - TideLevelMax * scale};
  bar.TideLevelLL = {left + kBarMarkInset, bottom - TideLevelMin * scale};
  bar.TideLevelLR = {right - kBarMarkInset, bottom - TideLevelMin * scale};
  // The level's text stands above the bar: at the level itself it would sit on the scale's
  // ticks, which cross the bar at every metre.
  bar.TideCurrent = {centre, bar.TidesBarRect.Top - map.MapTextHeight};
}

// ---- High waters of all years ------------------------------------------------------------------

// The high waters of one table and the days that give tides, its slots counted in month, day and
// slot order; the year comes from the file name. None for a table the reader refuses, as the
// shown days' tides do: the times to high water it gave would be stored with the measurements.
static std::optional<TTidesAll> TidesOfYear(const std::string& bytes, const std::string& name,
                                            int32_t year) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  std::vector<TTides> slots;
  try {
    slots = TTideReader::LoadTideFromStream(stream, name).Table;
  } catch (const EFileDamaged&) {
    return std::nullopt;
  }
  return TPackageTides::TidesAllOfTable(slots, year);
}

void TPackageTides::LoadAllTides(TDataFactory& dataFactory) {
  std::string mapName;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    mapName = GetMapOfTide(dataFactory.InterfaceMap);
  }
  TTidesListAll all;
  const std::string prefix = mapName + "_";
  for (const std::string& path : ToolFactory.FileTools->GetListFile(TidesFolder, kTidesExt)) {
    const std::string name = ExtractFileName(path);
    if (mapName.empty() || !name.starts_with(prefix)) continue;
    const std::optional<int32_t> year = TStringTools::GetYearOfFileName(name);
    if (!year || *year < 1 || *year > 9999) continue;
    std::optional<TTidesAll> tides = TidesOfYear(LoadBytes(path), name, *year);
    if (tides) all.push_back(std::move(*tides));
  }
  std::lock_guard guard(dataFactory.SharedStateLock);
  dataFactory.InterfaceTides.TidesListAll = std::move(all);
}
