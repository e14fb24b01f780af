/*
 * Brings measured wind and current records into their stored form, using the map region that holds
 * each position. The region supplies the time zone and the magnetic deviation; wind ends in local
 * time, current in GMT. Records are changed in place and their flags are not cleared, so a list
 * must be finalised only once, or the conversions are applied twice. One wind variant works
 * without regions, for a single day and map area, and explains in a message why nothing was found.
 */
#include "measurements/CTPackageMeasurement.h"

// This file holds the construction of the package, the region look-up and the finalising of
// measured wind and current.
#include <cmath>

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"

TPackageMeasurement::TPackageMeasurement(TToolFactory& toolFactory)
    : ToolFactory(toolFactory),
      DataReader(std::make_unique<TDataReader>(toolFactory)),
      RivuletReader(std::make_unique<TRivuletReader>(toolFactory)),
      DrogueReader(std::make_unique<TDrogueReader>(toolFactory)),
      NMEAReader(std::make_unique<TNMEAReader>(nullptr, toolFactory)) {}

// Flags of a measured-wind record.
static constexpr uint32_t kWindFlagUTC = 0;
// Both constants are passed to GetBit as bit numbers, not as masks.
static constexpr uint32_t kWindFlagMagnetic = 1;

// The whole part of a TDateTime is the day and the fraction the time of day, so 45000.75 gives
// 45000.
static int32_t WholeDay(TDateTime dateTime) { return static_cast<int32_t>(std::trunc(dateTime)); }

// The first region in list order that holds the position wins, so where regions overlap their
// order decides the time zone and deviation used.
std::optional<int32_t> TPackageMeasurement::GetRegion(const TListRegions& regions,
                                                      const TMinutes& position) {
  for (size_t n = 0; n < regions.size(); ++n) {
    if (TMathTools::GetInSquare(position, regions[n].P1, regions[n].P2)) {
      return static_cast<int32_t>(n);
    }
  }
  return std::nullopt;
}

// A record of a local day outside the years the program shows would be stored into a day the
// managers list but refuse when chosen: a log in UTC within the years reaches such a day near
// their ends (31.12.2099 23:30 UTC is 01.01.2100 east of Greenwich).
static bool OnShownLocalDay(TDateTime local) { return TDateTools::GetDateTimeValid(local); }

// Removes the records at the ascending indices.
template <typename TRecord>
static void RemoveRecords(std::vector<TRecord>& list, const std::vector<size_t>& indices) {
  // One pass that keeps the order of the rest. With A, B, C, D and indices 1 and 2, A stays, D
  // moves to position 1 and the size becomes 2. Indices out of order would be passed over and
  // their records kept.
  size_t kept = 0;
  for (size_t at = 0, next = 0; at < list.size(); ++at) {
    if (next < indices.size() && indices[next] == at) {
      ++next;
      continue;
    }
    if (kept != at) list[kept] = std::move(list[at]);
    ++kept;
  }
  list.resize(kept);
}

// The returned indices are positions in the list as it was handed in, before the removal, so they
// can be matched with the caller's source records.
std::vector<size_t> TPackageMeasurement::SetFinalizeListMeasuredWind(
    TListMeasuredWind& list, const TInterfaceMap& map) const {
  TDateTools dateTools;
  std::vector<size_t> unshown;
  for (size_t at = 0; at < list.size(); ++at) {
    TMeasuredWind& record = list[at];
    const std::optional<int32_t> region = GetRegion(map.MapListRegions, record.Position);
    if (!region) {
      // Without a region there is no zone or deviation to apply: the record stays in the list with
      // its time and direction as measured.
      record.Region = NoRegion;
      continue;
    }
    const TRegions& found = map.MapListRegions[static_cast<size_t>(*region)];
    record.Region = static_cast<uint32_t>(*region);
    if (TMathTools::GetBit(record.Flags, kWindFlagUTC)) {
      record.DateTime = dateTools.GMTToLocal(found.TimeZone, record.DateTime);
    }
    // Tested after the conversion, because it is the local day that counts.
    if (!OnShownLocalDay(record.DateTime)) {
      unshown.push_back(at);
      continue;
    }
    if (TMathTools::GetBit(record.Flags, kWindFlagMagnetic)) {
      record.Dir = TMathTools::AddDeg(record.Dir, found.Deviation);
    }
  }
  RemoveRecords(list, unshown);
  return unshown;
}

void TPackageMeasurement::SetFinalizeListMeasuredWind(TListMeasuredWind& list, std::string& message,
                                                      TDateTime dateTime, const TMapArea& mapArea,
                                                      uint8_t timeZone, float deviation) const {
  TDateTools dateTools;
  message.clear();
  bool daySeen = false;
  // The day of the first record not dropped so far, before its conversion: when every record
  // is dropped, the last one's day.
  TDateTime recordDay = 0.0;
  size_t kept = 0;
  // Each record is a copy, and list[kept] never lies ahead of the one being read, so the list can
  // be compacted while it is walked.
  for (TMeasuredWind record : list) {
    if (kept == 0) recordDay = WholeDay(record.DateTime);
    if (TMathTools::GetBit(record.Flags, kWindFlagUTC)) {
      record.DateTime = dateTools.GMTToLocal(timeZone, record.DateTime);
    }
    // Both sides are local days: a UTC record late in the evening may count for the following day.
    if (WholeDay(record.DateTime) != WholeDay(dateTime)) continue;
    // Set before the area test, so that records of the right day in the wrong place are reported
    // as out of the area and not as a missing day.
    daySeen = true;
    if (!TMathTools::GetInSquare(record.Position, mapArea.P1, mapArea.P2)) {
      // The message is set even when other records are kept, so a message does not mean an empty
      // list.
      if (message.empty()) message = MessageOutOfMapArea;
      continue;
    }
    if (TMathTools::GetBit(record.Flags, kWindFlagMagnetic)) {
      record.Dir = TMathTools::AddDeg(record.Dir, deviation);
    }
    list[kept++] = record;
  }
  list.resize(kept);
  if (daySeen || !message.empty()) return;
  // Reached only when no record fell on the wanted day. The message then names the day the records
  // do have; an empty list leaves recordDay at 0 and gets the plain not-found text.
  message = recordDay > 0.0 ? MessageHotfileRecorded + DateToStr(recordDay) : MessageDateNotFound;
}

// The steps both current finalisations share, for a record inside region.
static void FinalizeCurrent(TMeasured& record, const TRegions& region, TDateTools& dateTools) {
  // The stored time is GMT, the reverse of the wind records, so only local times are converted.
  if (!record.IsUTC) record.DateTime = dateTools.LocalToGMT(region.TimeZone, record.DateTime);
  if (record.IsMAG) record.Dir = TMathTools::AddDeg(record.Dir, region.Deviation);
}

std::vector<size_t> TPackageMeasurement::SetFinalizeListMeasuredCurrent(
    TListMeasured& list, const TInterfaceMap& map) const {
  TDateTools dateTools;
  std::vector<size_t> unshown;
  for (size_t at = 0; at < list.size(); ++at) {
    TMeasured& record = list[at];
    const std::optional<int32_t> region = GetRegion(map.MapListRegions, record.Position);
    if (!region) {
      record.Region = NoRegion;
      continue;
    }
    const TRegions& found = map.MapListRegions[static_cast<size_t>(*region)];
    // Stored in UTC, but listed by the local day of its region.
    const TDateTime local =
        record.IsUTC ? dateTools.GMTToLocal(found.TimeZone, record.DateTime) : record.DateTime;
    // The local time serves this test only and is not stored. A refused record is left
    // unconverted, as it is removed below.
    if (!OnShownLocalDay(local)) {
      unshown.push_back(at);
      continue;
    }
    record.Region = *region;
    FinalizeCurrent(record, found, dateTools);
    // Turns the direction a current comes from into the one it flows to: from 30 becomes 210.
    if (record.IsFROM) record.Dir = TMathTools::AddDeg(record.Dir, 180.0f);
    // North is stored as 0 only, so that equal directions compare equal.
    if (record.Dir == 360.0f) record.Dir = 0.0f;
  }
  RemoveRecords(list, unshown);
  return unshown;
}

// Unlike SetFinalizeListMeasuredCurrent, this drops no record, does not turn directions given as
// coming from, leaves 360 as it is and marks a missing region with NoRegionBuoy.
void TPackageMeasurement::DEP_SetRegionsInListMeasured(TListMeasured& list,
                                                       const TInterfaceMap& map) const {
  TDateTools dateTools;
  for (TMeasured& record : list) {
    const std::optional<int32_t> region = GetRegion(map.MapListRegions, record.Position);
    record.Region = region.value_or(NoRegionBuoy);
    if (region)
      FinalizeCurrent(record, map.MapListRegions[static_cast<size_t>(*region)], dateTools);
  }
}

void TPackageMeasurement::DEP_SetOwnerInListMeasured(TListMeasured& list,
                                                     const TInterfaceSystem& system) {
  for (TMeasured& record : list) record.Owner = system.AccountID;
}

// The first point alone decides, even if the track later enters another region.
int32_t TPackageMeasurement::GetRegionInTrack(const TTrack& track, const TInterfaceMap& map) {
  if (track.ListPoints.empty()) return NoRegionBuoy;
  return GetRegion(map.MapListRegions, track.ListPoints.front().Minutes).value_or(NoRegionBuoy);
}

// One source switched on, current or wind, realtime or sensor, is enough for false.
bool TPackageMeasurement::GetRealtimeMeasurementsOff(const TInterfaceMeasured& measured) {
  return !measured.MeasuredCurrentRealtime && !measured.MeasuredWindRealtime &&
         !measured.MeasuredCurrentSensor && !measured.MeasuredWindSensor;
}
