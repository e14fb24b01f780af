#include "measurements/CTPackageCoachBoat.h"

// This file holds the coach-boat list and the loading of the boats' wind and current.
#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "core/CTConstants.h"
#include "core/CTFileLines.h"
#include "core/CTSortTools.h"
#include "core/CTStringTools.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTCurrentFileReader.h"
#include "measurements/CTDataReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

void TPackageCoachBoat::LoadListCoachBoat(TListCoachBoat& list, const TListString& ownerKeys,
                                          const TListString& names) {
  std::vector<uint64_t> keys;
  for (const std::string& key : ownerKeys) keys.push_back(static_cast<uint64_t>(StrToInt64(key)));
  list.Clear();
  for (size_t n = 0; n < keys.size(); ++n) {
    TCoachBoat& boat = list.Add();
    boat.OwnerKey = keys[n];
    boat.OwnerName = n < names.size() ? names[n] : std::string();
  }
  if (list.Count() > 0) return;
  TCoachBoat& boat = list.Add();
  boat.OwnerKey = 0;
  boat.OwnerName = std::string(DefaultOwnerName);
}

void TPackageCoachBoat::LoadAllDataCoachBoats(TDataFactory& dataFactory) {
  LoadListMeasuredWind(dataFactory);
  LoadListMeasuredCurrent(dataFactory);
}

// The bare file name without extension when it is the chart name followed by one of the
// given numbers of characters (letter case ignored); else empty.
static std::string NameBehindChart(const std::string& fileName, const std::string& chartName,
                                   std::initializer_list<size_t> lengths) {
  const std::string name = ExtractFileNameWithoutExt(fileName);
  if (!StartsText(chartName, name)) return {};
  const size_t rest = name.size() - chartName.size();
  if (std::find(lengths.begin(), lengths.end(), rest) == lengths.end()) return {};
  return name.substr(chartName.size());
}

TPackageCoachBoat::TWindDays TPackageCoachBoat::ReadWindFiles(
    const TDataFactory& dataFactory) const {
  const std::string chartName = dataFactory.InterfaceMap.GetChartName();
  const TDateTime shownDay = std::trunc(dataFactory.InterfaceTime.DateTimeLOC);
  TStringTools stringTools;
  const TFileTools& fileTools = *ToolFactory.FileTools;
  const TDataReader reader(ToolFactory);
  TWindDays days;
  struct TDayFiles {
    std::string Day;
    TListMeasuredWind& Merged;
    TListCardinal CheckSums;
  };
  TDayFiles dayFiles[] = {{stringTools.ToDate(shownDay - 1), days.Before, {}},
                          {stringTools.ToDate(shownDay), days.Day, {}},
                          {stringTools.ToDate(shownDay + 1), days.After, {}}};
  for (const std::string& fileName : fileTools.GetListFilesInPath(
           fileTools.GetRootPath(TPackageMeasurement::WindFolder), TDataReader::FileExtension)) {
    // Day files with the owner key behind the day, and the older ones without it.
    const std::string rest =
        NameBehindChart(fileName, chartName, {WindNameLength, WindNameDayLength});
    if (rest.empty()) continue;
    for (TDayFiles& day : dayFiles) {
      if (!SameText(rest.substr(0, WindNameDayLength), day.Day)) continue;
      // The reader leaves out the damaged records (a time of no day would break the sort's
      // order); the rest of the file still shows.
      reader.LoadListMeasured(fileName, day.Merged, day.CheckSums);
    }
  }
  TSortTools::Sort(days.Day);
  return days;
}

// Per owner, the record next to midnight on one side of it: the latest one before it, or the
// earliest one at or after it. The records may come in any order.
using TRecordByOwner = std::map<uint64_t, TMeasuredWind>;
static TRecordByOwner RecordsNextToMidnight(const TListMeasuredWind& records, TDateTime midnight,
                                            bool beforeMidnight) {
  TRecordByOwner next;
  for (const TMeasuredWind& record : records) {
    if ((record.DateTime < midnight) != beforeMidnight) continue;
    const auto [kept, added] = next.emplace(record.Owner, record);
    const bool nearer = beforeMidnight ? record.DateTime > kept->second.DateTime
                                       : record.DateTime < kept->second.DateTime;
    if (!added && nearer) kept->second = record;
  }
  return next;
}

// A moment between the day's last record and midnight lies between two records as much as any
// other: the neighbouring day's record on the far side of midnight closes the gap. A boat
// without wind on the day takes none, and where the neighbouring day has nothing the wind ends
// with the day's own.
static void CarryAcrossMidnight(TCoachBoat& boat, const TRecordByOwner& before,
                                const TRecordByOwner& after) {
  TListMeasuredWind& wind = boat.ListMeasuredWind;
  if (wind.empty()) return;
  const auto last = before.find(boat.OwnerKey);
  if (last != before.end() && last->second.DateTime < wind.front().DateTime) {
    wind.insert(wind.begin(), last->second);
    boat.WindFromDayBefore = true;
  }
  const auto first = after.find(boat.OwnerKey);
  if (first != after.end() && first->second.DateTime > wind.back().DateTime) {
    wind.push_back(first->second);
    boat.WindIntoDayAfter = true;
  }
}

// The display window: the times of day of the earliest first and the latest last wind record
// of every boat, the first boat's too; unchanged when no boat has wind.
void TPackageCoachBoat::SetDisplayWindow(TInterfaceCoachBoat& coach) {
  const TListCoachBoat& boats = coach.ListCoachBoat;
  bool found = false;
  TDateTime first = 0, last = 0;
  for (int32_t n = 0; n < boats.Count(); ++n) {
    const std::span<const TMeasuredWind> wind = boats[n].DayWind();
    if (wind.empty()) continue;
    first = found ? std::min(first, wind.front().DateTime) : wind.front().DateTime;
    last = found ? std::max(last, wind.back().DateTime) : wind.back().DateTime;
    found = true;
  }
  if (!found) return;
  coach.DisplayTimeFrom = first - std::trunc(first);
  coach.DisplayTimeTo = last - std::trunc(last);
}

void TPackageCoachBoat::LoadListMeasuredWind(TDataFactory& dataFactory) {
  const TWindDays days = ReadWindFiles(dataFactory);
  const TDateTime shownDay = std::trunc(dataFactory.InterfaceTime.DateTimeLOC);
  const TRecordByOwner before = RecordsNextToMidnight(days.Before, shownDay, true);
  const TRecordByOwner after = RecordsNextToMidnight(days.After, shownDay + 1, false);
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
    TListCoachBoat& boats = coach.ListCoachBoat;
    coach.IsLoadedWind = false;
    for (int32_t n = 0; n < boats.Count(); ++n) {
      boats[n].ListMeasuredWind.clear();
      boats[n].WindFromDayBefore = boats[n].WindIntoDayAfter = false;
    }
    for (const TMeasuredWind& record : days.Day) {
      TCoachBoat* boat = boats.GetCoachBoat(record.Owner);
      if (boat != nullptr) boat->ListMeasuredWind.push_back(record);
    }
    for (int32_t n = 0; n < boats.Count(); ++n) {
      if (!boats[n].ListMeasuredWind.empty()) coach.IsLoadedWind = true;
      CarryAcrossMidnight(boats[n], before, after);
    }
    SetDisplayWindow(coach);
  }
  SetFilterWind(dataFactory);
  GetCoachBoatsAtTime(SlotShownTime, dataFactory, dataFactory.InterfaceTime.DateTimeLOC);
  GetCoachBoatsTimeRangeWind(dataFactory);
}

TPackageCoachBoat::TCurrentFiles TPackageCoachBoat::ReadCurrentFiles(
    const TInterfaceMap& map) const {
  const std::string chartName = map.GetChartName();
  const TFileTools& fileTools = *ToolFactory.FileTools;
  TCurrentFiles files;
  for (const std::string& fileName :
       fileTools.GetListFilesInPath(fileTools.GetRootPath(TPackageMeasurement::CurrentFolder),
                                    TPackageMeasurement::CurrentFileExtension)) {
    const std::string fileOwner = NameBehindChart(fileName, chartName, {CurrentNameLength});
    if (fileOwner.empty()) continue;
    TCurrentFileRead read = ReadCurrentFile(fileTools, fileName);
    files.Skipped = JoinNotes(files.Skipped, CurrentSkippedNote(fileName, read.Skipped));
    for (TMeasured& measured : read.Records) {
      if (measured.Delete) continue;
      if (measured.Owner.empty()) measured.Owner = fileOwner;
      int64_t ownerKey = 0;
      // An owner that is no number belongs to no boat; the other records still load.
      if (!TryStrToInt64(measured.Owner, ownerKey) || ownerKey < 0) continue;
      files.Currents.push_back({static_cast<uint64_t>(ownerKey), std::move(measured)});
    }
  }
  return files;
}

void TPackageCoachBoat::LoadListMeasuredCurrent(TDataFactory& dataFactory) {
  TCurrentFiles files = ReadCurrentFiles(dataFactory.InterfaceMap);
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    SkippedCurrent = std::move(files.Skipped);
    TListCoachBoat& boats = dataFactory.InterfaceCoachBoat.ListCoachBoat;
    for (int32_t n = 0; n < boats.Count(); ++n) boats[n].ClrListCurrent();
    for (TOwnedCurrent& current : files.Currents) {
      TCoachBoat* boat = boats.GetCoachBoat(current.OwnerKey);
      if (boat != nullptr) boat->ListCurrent.push_back(std::move(current.Measured));
    }
  }
  SetFilterCurrent(dataFactory);
}

std::string TPackageCoachBoat::SkippedCurrentLines(TDataFactory& dataFactory) const {
  std::lock_guard guard(dataFactory.SharedStateLock);
  return SkippedCurrent;
}
