/*
 * Fills in times to high water and merges new measurements into the files already on disk. Records
 * must be finalised first, because their Region and DateTime decide which file and which high
 * water they get. The region saves group record positions by region, then read, merge and write
 * back one file at a time. Current lines are matched by the key at their start, wind records by
 * check sums. The current path works in the shared DataFile member, so one file has to be written
 * before the next is read, with the package lock held throughout.
 */
#include "measurements/CTPackageMeasurement.h"

// This file holds the times to high water and the storing of current and wind measurements.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTPackageTides.h"

// ---- Time to high water -----------------------------------------------------------------------

float TPackageMeasurement::GetTimeToHW(const TTidesListAll& tidesListAll, TDateTime dateTimeGMT) {
  const std::optional<TDateTime> nearest = TPackageTides::NearestKnownHW(tidesListAll, dateTimeGMT);
  if (!nearest) return NoValue;
  // The sign follows the header's rule: for a high water at 12:00, a moment of 11:30 gives -30 and
  // one of 12:45 gives 45.
  return static_cast<float>(TPackageTides::MinutesToHW(*nearest, dateTimeGMT));
}

// The record's DateTime must already be GMT, since it is compared with GMT high waters as it
// stands.
void TPackageMeasurement::GetCurrentTimeToHW(TMeasured& record, TDataFactory& dataFactory) const {
  std::lock_guard guard(dataFactory.SharedStateLock);
  record.TimeToHW = GetTimeToHW(dataFactory.InterfaceTides.TidesListAll, record.DateTime);
}

// Overwrites whatever time a record had, also with NoValue when no high water is known. The lock
// is taken once for the whole list, so all its records are measured against the same tide state.
// The buoy reads call DEP_SetRegionsInListMeasured before this, which turns local times into GMT.
void TPackageMeasurement::SetTimeToHWInListMeasured(TListMeasured& list,
                                                    TDataFactory& dataFactory) const {
  std::lock_guard guard(dataFactory.SharedStateLock);
  for (TMeasured& record : list) {
    record.TimeToHW = GetTimeToHW(dataFactory.InterfaceTides.TidesListAll, record.DateTime);
  }
}

void TPackageMeasurement::RecalcTimeToHW(TDataFactory& dataFactory) {
  std::lock_guard lock(Lock);
  // A private copy lets the hub's lock go before any file is touched, and measures every file
  // against the same high waters even if the tide state changes meanwhile.
  TTidesListAll tides;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    tides = dataFactory.InterfaceTides.TidesListAll;
  }
  const TFileTools& fileTools = *ToolFactory.FileTools;
  const std::string folder = fileTools.GetRootPath(CurrentFolder);
  for (const std::string& fileName : fileTools.GetListFilesInPath(folder, CurrentFileExtension)) {
    DataFile.ValidateMeasuredData(fileName);
    // Ends the whole run: files handled earlier stay updated and later ones are not reached. A
    // repeated run is harmless, as times already filled in are skipped.
    if (!DataFile.Read(fileName)) throw EReadError(fileName + " cannot be read");
    bool changed = false;
    for (int32_t n = 0; n < DataFile.GetCountList(); ++n) {
      TMeasured record;
      if (!fileTools.UnpackCurrentData(DataFile.GetListValue(n), record)) continue;
      // A known time is kept even if the tide list would now give another one; only NoValue is
      // filled in.
      if (record.TimeToHW != NoValue) continue;
      record.TimeToHW = GetTimeToHW(tides, record.DateTime);
      // Still unknown, so the line keeps its text and does not count as a change.
      if (record.TimeToHW == NoValue) continue;
      // The packed record has no deletion mark: a deleted line stays deleted.
      const std::string packed = fileTools.PackCurrentData(record);
      DataFile.Replace(n, record.Delete ? std::string(DeletedMark) + packed : packed);
      changed = true;
    }
    if (!changed) continue;
    DataFile.Write(fileName);
    dataFactory.InterfaceMeasured.MeasuredCurrentChanged = true;
  }
}

// ---- Current files ------------------------------------------------------------------------------

std::string TPackageMeasurement::GetFileNameMeasuredCurrents(const std::string& regionName,
                                                             const TInterfaceSystem& system) const {
  const std::string extension = std::string(".") + CurrentFileExtension;
  const std::string name = regionName + system.AccountID + extension;
  const std::string oldName = regionName + extension;
  // The older name wins only while the account's own file does not exist. With region "Bay" and
  // account "7", "Bay.msr" is used if it is there and "Bay7.msr" is not; once "Bay7.msr" exists,
  // "Bay.msr" is no longer chosen. With an empty AccountID both names are the same.
  if (!FileExists(CurrentFileName(name)) && FileExists(CurrentFileName(oldName))) return oldName;
  return name;
}

std::string TPackageMeasurement::CurrentFileName(const std::string& bareName) const {
  return ToolFactory.FileTools->GetFileName(CurrentFolder, bareName);
}

// Positions in list of the records of each region, in list order; records of no region (or of
// a region the list does not hold) are left out.
template <class TList>
static std::vector<TListInteger> IndicesByRegion(const TList& list, size_t regionCount,
                                                 int64_t noRegion) {
  // Example with 3 regions: records with Region 2, -1, 0, 2, 255 give {2}, {} and {0, 3}; the
  // positions 1 and 4 are dropped.
  std::vector<TListInteger> byRegion(regionCount);
  for (size_t n = 0; n < list.size(); ++n) {
    const int64_t region = list[n].Region;
    if (region < 0 || region == noRegion || static_cast<size_t>(region) >= regionCount) continue;
    byRegion[static_cast<size_t>(region)].push_back(static_cast<int32_t>(n));
  }
  return byRegion;
}

void TPackageMeasurement::SaveListCurrentInRegionFiles(const TListMeasured& list,
                                                       std::atomic<bool>& changed,
                                                       TDataFactory& dataFactory) {
  // The mutex is not recursive, so code that already holds it, such as the sensor reads, has to
  // call SaveCurrentLocked instead.
  std::lock_guard lock(Lock);
  SaveCurrentLocked(list, changed, dataFactory);
}

void TPackageMeasurement::SaveCurrentLocked(const TListMeasured& list, std::atomic<bool>& changed,
                                            TDataFactory& dataFactory) {
  const TListRegions& regions = dataFactory.InterfaceMap.MapListRegions;
  const std::vector<TListInteger> byRegion = IndicesByRegion(list, regions.size(), NoRegion);
  for (size_t region = 0; region < regions.size(); ++region) {
    if (byRegion[region].empty()) continue;
    const std::string fileName = CurrentFileName(
        GetFileNameMeasuredCurrents(regions[region].Name, dataFactory.InterfaceSystem));
    // The flag is only ever raised here, never cleared, and records that merely replaced a stored
    // line leave it alone.
    if (SaveRegionFile(fileName, list, byRegion[region])) changed = true;
  }
}

bool TPackageMeasurement::SaveRegionFile(const std::string& fileName, const TListMeasured& list,
                                         const TListInteger& indices) {
  // Thrown before anything is written, so an unreadable file is not replaced by one holding just
  // the new records.
  if (!DataFile.Read(fileName)) throw EReadError(fileName + " cannot be read");
  // The stored lines by their key; a deleted line begins with its mark, so no key matches it.
  std::unordered_map<std::string, int32_t> lineOfKey;
  for (int32_t n = 0; n < DataFile.GetCountList(); ++n) {
    const std::string& line = DataFile.List.Strings(n);
    // Too short to hold a key: the line is not matched against, but stays in the file.
    if (static_cast<int32_t>(line.size()) < CurrentKeyLength) continue;
    // When several stored lines share a key, the first is kept in the map, so a new record
    // replaces that one and the others remain.
    lineOfKey.try_emplace(line.substr(0, CurrentKeyLength), n);
  }
  bool added = false;
  for (int32_t index : indices) {
    const std::string packed =
        ToolFactory.FileTools->PackCurrentData(list[static_cast<size_t>(index)]);
    const auto [found, isNew] =
        lineOfKey.try_emplace(packed.substr(0, CurrentKeyLength), DataFile.GetCountList());
    if (isNew) {
      DataFile.List.Add(packed);
      added = true;
    } else {
      DataFile.Replace(found->second, packed);
    }
  }
  DataFile.Write(fileName);
  return added;
}

// ---- Wind day files -----------------------------------------------------------------------------

std::string TPackageMeasurement::GetFileNameMeasuredWind(const std::string& prefix,
                                                         TDateTime dateTime,
                                                         const TInterfaceSystem& system) const {
  return DataReader->GetFileNameDayInFolder(ToolFactory.FileTools->GetRootPath(WindFolder), prefix,
                                            dateTime, system.AccountID);
}

void TPackageMeasurement::FlushWindDay(const std::string& fileName, TListMeasuredWind& list,
                                       TListCardinal& checkSums) const {
  // The list and its check sums run in parallel, one sum per record, and loading extends both with
  // the file's records that are not in the list yet. The caller's list therefore grows.
  DataReader->LoadListMeasured(fileName, list, checkSums);
  DataReader->SaveListMeasuredWind(fileName, list, checkSums);
}

void TPackageMeasurement::StoreWindDay(const std::string& fileName,
                                       const std::vector<TListMeasuredWind>& parts) const {
  // The file's records that no new record replaces: merged into every new record, the earlier
  // parts' too, as each part's own merge would have met them.
  TListMeasuredWind all;
  for (const TListMeasuredWind& part : parts) all.insert(all.end(), part.begin(), part.end());
  TListCardinal allCheckSums;
  TDataReader::GetListCheckSum(all, allCheckSums);
  // Marks where the file's own records begin in both lists. With 5 new records and a file of 4,
  // one of them already among the new, loading leaves 8 entries and the 3 from index 5 on are the
  // file's remainder.
  const std::size_t newCount = all.size();
  DataReader->LoadListMeasured(fileName, all, allCheckSums);
  TListMeasuredWind day;
  TListCardinal checkSums;
  TDataReader::JoinParts(parts, day, checkSums);
  // Only the file's remainder is taken from the combined list; the new records come from
  // JoinParts, which settles their order and duplicates. The check sums must be extended by the
  // same range to stay parallel.
  day.insert(day.end(), all.begin() + static_cast<std::ptrdiff_t>(newCount), all.end());
  checkSums.insert(checkSums.end(), allCheckSums.begin() + static_cast<std::ptrdiff_t>(newCount),
                   allCheckSums.end());
  DataReader->SaveListMeasuredWind(fileName, day, checkSums);
}

namespace {

// One day file's share of a region's records: the runs of them the list gives as it switches
// between days, in order.
struct TWindDay {
  std::string FileName;
  // A new part begins at each switch of day, so no part is empty.
  std::vector<TListMeasuredWind> Parts;
};

// The records at indices of list gathered by day, the days in the order they first come;
// fileNameOf names a day's file from its first record.
template <class FileNameOf>
std::vector<TWindDay> WindDays(const TListMeasuredWind& list, const TListInteger& indices,
                               FileNameOf fileNameOf) {
  std::vector<TWindDay> days;
  std::unordered_map<int64_t, std::size_t> dayOfNumber;
  TListMeasuredWind* part = nullptr;
  int64_t dayNumber = 0;
  for (int32_t index : indices) {
    const TMeasuredWind& record = list[static_cast<size_t>(index)];
    // The whole part of the date-time is the day: 45000.25 and 45000.75 both give 45000.
    const auto recordDay = static_cast<int64_t>(std::trunc(record.DateTime));
    // The null test is needed for the first record, whose day could equal the initial 0. Days
    // 45000, 45000, 45001, 45000 give two entries, the first with parts of 2 and 1 records, the
    // second with one part.
    if (part == nullptr || recordDay != dayNumber) {
      dayNumber = recordDay;
      const auto [found, isNew] = dayOfNumber.try_emplace(recordDay, days.size());
      if (isNew) days.push_back({fileNameOf(record), {}});
      // The push_back above may move the entries of days, so the pointer is set anew after it and
      // is not used across such a move.
      part = &days[found->second].Parts.emplace_back();
    }
    part->push_back(record);
  }
  return days;
}

}  // namespace

// Leaves the caller's list as it is, unlike SaveListWindNoRegion.
void TPackageMeasurement::SaveListWind(const TListMeasuredWind& list, TDataFactory& dataFactory) {
  std::lock_guard lock(Lock);
  const TListRegions& regions = dataFactory.InterfaceMap.MapListRegions;
  const std::vector<TListInteger> byRegion = IndicesByRegion(list, regions.size(), NoRegion);
  const TFileTools& fileTools = *ToolFactory.FileTools;
  for (size_t region = 0; region < regions.size(); ++region) {
    const auto fileNameOf = [&](const TMeasuredWind& record) {
      return fileTools.GetFileName(WindFolder,
                                   GetFileNameMeasuredWind(regions[region].Name, record.DateTime,
                                                           dataFactory.InterfaceSystem));
    };
    // A day the records switch to again and again is read and written once, not at every switch.
    for (const TWindDay& day : WindDays(list, byRegion[region], fileNameOf)) {
      StoreWindDay(day.FileName, day.Parts);
    }
  }
}

void TPackageMeasurement::SaveListWindNoRegion(TListMeasuredWind& list, TDataFactory& dataFactory) {
  std::lock_guard lock(Lock);
  SaveWindNoRegionLocked(list, dataFactory);
}

// Neither Region nor the records' own days are checked: the whole list goes into one file, so it
// must already be limited to the shown chart and day. ReadHotFileWind does that through
// SetFinalizeListMeasuredWind, and fills its grid before this call adds the file's records to the
// list.
void TPackageMeasurement::SaveWindNoRegionLocked(TListMeasuredWind& list,
                                                 TDataFactory& dataFactory) {
  const std::string prefix = dataFactory.InterfaceMap.GetChartName();
  const std::string fileName = ToolFactory.FileTools->GetFileName(
      WindFolder, GetFileNameMeasuredWind(prefix, dataFactory.InterfaceTime.DateTimeLOC,
                                          dataFactory.InterfaceSystem));
  TListCardinal checkSums;
  // Has to come before the merge, which uses these sums to tell which of the file's records the
  // list already has.
  TDataReader::GetListCheckSum(list, checkSums);
  FlushWindDay(fileName, list, checkSums);
}
