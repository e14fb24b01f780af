/*
 * Derives what the chart shows from the boats' stored lists and changes a stored current on
 * request. Wind is copied from the full list into the filtered one, cut to the time window and
 * then averaged in blocks, while placing a boat and finding the time range read the full list.
 * Currents pass two nested filters: the first alone feeds the high-water lists, both together feed
 * the base lists. Deleting and editing reach a measurement through those index lists, so
 * SetFilterCurrent must have run before. Neither rebuilds the lists or vectors; that takes another
 * SetFilterCurrent.
 */
#include "measurements/CTPackageCoachBoat.h"

// This file holds the display filters of the boats' wind and current, the boats at a time,
// and the deletion and editing of one stored current.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "platform/rtl/ListIndex.h"
#include "measurements/CTMeasuredValues.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/DateUtils.h"

// Whole milliseconds from a to b, so that spans that are whole seconds compare exactly.
static int64_t MSecBetween(TDateTime a, TDateTime b) {
  // Positive when b is the later time. The block averaging relies on the sign; KeepCurrent takes
  // the absolute value.
  return TDateTools::DateTimeToMSec(b) - TDateTools::DateTimeToMSec(a);
}

// Seconds of the averaging choice; 0 for a choice outside the table.
static int32_t AveragingSpanS(const TInterfaceCoachBoat& coach) {
  // With 0, SetFilterWind leaves out the averaging, and PlaceCoachBoats gets a zero span that
  // narrows its mean to the record nearest to the time.
  if (!HasIndex(AveragingSeconds, coach.DisplayWindAvgIndex)) return 0;
  return AveragingSeconds[static_cast<size_t>(coach.DisplayWindAvgIndex)];
}

// ---- Wind ---------------------------------------------------------------------------------------

// The record nearest to dateTime, moved on to the next one when it lies before dateTime: the
// first record at or after dateTime where there is one.
static int32_t FirstAtOrAfter(const TListMeasuredWind& list, TDateTime dateTime) {
  int32_t k = TCoachBoatTools::GetNearestWind(list, dateTime);
  // With records at 10:00 and 10:10, a time of 10:04 finds 10:00 as the nearest and moves on to
  // 10:10; 10:07 finds 10:10 at once. Past the last record there is no next one, so the last is
  // returned although it lies before the time, and callers must check for that.
  if (k >= 0 && dateTime > list[static_cast<size_t>(k)].DateTime && k + 1 < Count(list)) ++k;
  return k;
}

// Needs the list in time order. The window limits are day fractions added to midnight of the shown
// day, so 0.5 means noon.
void TPackageCoachBoat::FilterWindByTime(TListMeasuredWind& list, const TInterfaceCoachBoat& coach,
                                         TDateTime shownDate) {
  const TDateTime from = shownDate + coach.DisplayTimeFrom;
  const TDateTime to = shownDate + coach.DisplayTimeTo;
  if (coach.DisplayWindFrom) {
    const int32_t k = FirstAtOrAfter(list, from);
    if (k > 0) list.erase(list.begin(), list.begin() + k);
  }
  if (coach.DisplayWindTo) {
    const int32_t k = FirstAtOrAfter(list, to);
    // The first record at or after the end stays in the list: with an end at 12:00 and records at
    // 11:55 and 12:05, the 12:05 one is the last kept.
    if (k >= 0) list.resize(static_cast<size_t>(k) + 1);
  }
  if (list.empty()) return;
  // The cuts above always leave one record of a list that had any, even when all lie outside the
  // window. A list wholly before the start is reduced to its last record, one wholly after the end
  // to its first, and this test removes that remainder.
  if ((coach.DisplayWindFrom && list.back().DateTime < from) ||
      (coach.DisplayWindTo && list.front().DateTime > to)) {
    list.clear();
  }
}

// Replaces each run of records by one mean record, in place. Needs time order and a positive span,
// which SetFilterWind checks.
void TPackageCoachBoat::AverageWind(TListMeasuredWind& list, int32_t spanS) {
  const int64_t spanMSec = int64_t{spanS} * 1000;
  size_t kept = 0;
  for (size_t first = 0; first < list.size();) {
    const TDateTime start = list[first].DateTime;
    size_t last = first;
    // A block is measured from its first record and includes one exactly a span later. With 60 s
    // and records at 0, 20, 40, 60 and 80 s, the first block takes the four up to 60 s and the
    // next starts at 80 s. Gaps in the data therefore give no empty blocks.
    while (last + 1 < list.size() && MSecBetween(start, list[last + 1].DateTime) <= spanMSec) {
      ++last;
    }
    const TWindMean mean =
        GetMeanWind(list, static_cast<int32_t>(first), static_cast<int32_t>(last));
    TMeasuredWind block = list[first];
    // The time is the middle of the span, not of the records found: the blocks starting at 0 and
    // 80 s are stamped 30 and 110 s, even though the second holds one record. Fields not set here
    // keep the values of the block's first record.
    block.DateTime = IncMilliSecond(start, spanMSec / 2);
    block.Position = mean.Position;
    block.Speed = mean.SpeedKn;
    block.Dir = mean.DirDeg;
    // kept never exceeds first, so this overwrites only records that have already gone into a
    // mean.
    list[kept++] = block;
    first = last + 1;
  }
  list.resize(kept);
}

void TPackageCoachBoat::SetFilterWind(TDataFactory& dataFactory) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
  const TDateTime shownDate = std::trunc(dataFactory.InterfaceTime.DateTimeLOC);
  const int32_t spanS = AveragingSpanS(coach);
  for (int32_t n = 0; n < coach.ListCoachBoat.Count(); ++n) {
    TCoachBoat& boat = coach.ListCoachBoat[n];
    TListMeasuredWind& filtered = boat.ListMeasuredWindFilter;
    // Starts from the full list on every call, so a wider window or a shorter span brings back
    // records that an earlier filter removed.
    filtered = boat.HideWind ? TListMeasuredWind{} : boat.ListMeasuredWind;
    if (coach.DisplayWindFrom || coach.DisplayWindTo) {
      FilterWindByTime(filtered, coach, shownDate);
    }
    // Averaging comes after the cut, so that the first block starts at the first record kept and
    // no mean takes in wind from before it.
    if (spanS > 0) AverageWind(filtered, spanS);
  }
}

void TPackageCoachBoat::GetCoachBoatsAtTime(int32_t slot, TDataFactory& dataFactory,
                                            TDateTime dateTime) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  PlaceCoachBoats(slot, dataFactory.InterfaceCoachBoat.ListCoachBoat,
                  AveragingSpan(dataFactory.InterfaceCoachBoat), dateTime);
}

TDateTime TPackageCoachBoat::AveragingSpan(const TInterfaceCoachBoat& coach) {
  return AveragingSpanS(coach) / double(SecsPerDay);
}

void TPackageCoachBoat::PlaceCoachBoats(int32_t slot, TListCoachBoat& boats, TDateTime span,
                                        TDateTime dateTime) {
  // The sign is tested before the cast, since a negative slot would turn into a huge index.
  if (slot < 0 || static_cast<size_t>(slot) >= TCoachBoat::kUses) return;
  const auto s = static_cast<size_t>(slot);
  for (int32_t n = 0; n < boats.Count(); ++n) {
    TCoachBoat& boat = boats[n];
    const TListMeasuredWind& wind = boat.ListMeasuredWind;
    boat.IsActive[s] =
        !wind.empty() && wind.front().DateTime <= dateTime && dateTime <= wind.back().DateTime;
    // The boat stays marked active when only its wind is hidden; its wind and position in this
    // slot are then left as they were.
    if (!boat.IsActive[s] || boat.HideWind) continue;
    // The mean reaches one span to each side, so 60 s at 12:00:00 averages from the record nearest
    // 11:59:00 to the one nearest 12:01:00. Near the ends the limits are held at the first and
    // last record.
    const int32_t k1 = GetNearestWind(wind, std::max(dateTime - span, wind.front().DateTime));
    const int32_t k2 = GetNearestWind(wind, std::min(dateTime + span, wind.back().DateTime));
    if (k1 < 0 || k2 < 0 || k1 > k2) continue;
    const TWindMean mean = GetMeanWind(wind, k1, k2);
    boat.Wind[s] = GetWindPolar(mean);
    boat.Position[s] = mean.Position;
  }
}

void TPackageCoachBoat::GetCoachBoatsTimeRangeWind(TDataFactory& dataFactory) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  TListCoachBoat& boats = dataFactory.InterfaceCoachBoat.ListCoachBoat;
  boats.TimeFirst = 0.0;
  boats.TimeLast = 0.0;
  for (int32_t n = 0; n < boats.Count(); ++n) {
    const TCoachBoat& boat = boats[n];
    if (boat.HideWind || boat.ListMeasuredWind.empty()) continue;
    const TDateTime first = boat.ListMeasuredWind.front().DateTime;
    const TDateTime last = boat.ListMeasuredWind.back().DateTime;
    // A TimeFirst of 0 stands for none found yet and must be tested apart, because no later time
    // would be smaller. TimeLast can simply grow from 0.
    if (TDateTools::GetDateTimeValid(first) &&
        (boats.TimeFirst == 0.0 || first < boats.TimeFirst)) {
      boats.TimeFirst = first;
    }
    if (TDateTools::GetDateTimeValid(last) && last > boats.TimeLast) boats.TimeLast = last;
  }
}

bool TPackageCoachBoat::GetTimeInRange(TDataFactory& dataFactory, TDateTime dateTime) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  return dataFactory.InterfaceCoachBoat.ListCoachBoat.HasWindAt(dateTime);
}

// ---- Current ------------------------------------------------------------------------------------

// Knots per step of the wind-speed filter, degrees per step of the wind-angle filter.
static constexpr int32_t kWindSpeedStepKn = 5;
static constexpr uint32_t kWindAngleStepDeg = 5;

// The speed and wind filters (those the high-water field also takes). A measurement whose wind
// was not measured lies in no chosen wind range.
static bool KeepByWind(const TMeasured& measured, const TInterfaceCoachBoat& coach) {
  // The index counts from 0 and the limit is one higher, so index 0 keeps speeds up to 1. Written
  // as a negated comparison, the test also rejects a speed that is not a number.
  if (coach.DisplayCurrentSpeedLimit &&
      !(measured.Speed <= static_cast<float>(coach.IndexCurrentSpeedLimit + 1))) {
    return false;
  }
  // The measured range must lie wholly inside the chosen one: indices 2 and 3 stand for 10 to 20
  // knots, so 12 to 18 passes and 18 to 22 does not.
  if (coach.DisplayCurrentTWS &&
      !(HasWindSpeedRange(measured) &&
        measured.WindSpeedFrom >= kWindSpeedStepKn * coach.IndexCurrentTWSFrom &&
        measured.WindSpeedTo <= kWindSpeedStepKn * (coach.IndexCurrentTWSTo + 1))) {
    return false;
  }
  if (!coach.DisplayCurrentTWA) return true;
  return HasWindAngleRange(measured) &&
         TCoachBoatTools::GetInWindAngle(
             kWindAngleStepDeg * static_cast<uint32_t>(coach.IndexCurrentTWAFrom),
             kWindAngleStepDeg * static_cast<uint32_t>(coach.IndexCurrentTWATo),
             static_cast<uint32_t>(measured.WindAngleFrom),
             static_cast<uint32_t>(measured.WindAngleTo));
}

// The day, tide-time and time-of-day filters. A window choice outside its table lets nothing
// through.
bool TPackageCoachBoat::KeepCurrent(const TMeasured& measured,
                                    const TDataFactory& dataFactory) const {
  const TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
  const TInterfaceTime& time = dataFactory.InterfaceTime;
  // Measurements are in GMT but days are compared in local time: one taken at 23:30 GMT belongs to
  // the next day in a zone an hour ahead. The time-of-day filter includes this test, so a
  // measurement minutes away but across local midnight is left out.
  if (coach.DisplayCurrentDay || coach.DisplayCurrentDayTime) {
    TDateTools dateTools;
    const TDateTime local = dateTools.GMTToLocal(time.TimeZone, measured.DateTime);
    if (std::trunc(local) != std::trunc(time.DateTimeLOC)) return false;
  }
  if (coach.DisplayCurrentHWTime) {
    const TInterfaceTides& tides = dataFactory.InterfaceTides;
    // Without a high water near the shown time (the table ends, or gives none in three days)
    // its time to high water is no number to compare: nothing is at the same tide time.
    if (!tides.TidesLoaded || !IsSetDateTime(tides.TidesNextHW) ||
        !HasIndex(WindowWideMinutes, coach.IndexCurrentHWTime)) {
      return false;
    }
    // The shown time to high water is in hours, the measured one in minutes: 1.5 hours become 90,
    // and a measurement at 70 passes a window of 30.
    const long double window = WindowWideMinutes[static_cast<size_t>(coach.IndexCurrentHWTime)];
    if (!(std::fabs(tides.TidesTimeToHW * 60.0L - measured.TimeToHW) <= window)) return false;
  }
  if (coach.DisplayCurrentDayTime) {
    if (!HasIndex(WindowMinutes, coach.IndexCurrentDayTime)) return false;
    // Minutes to milliseconds, in 64 bits: 30 minutes are 1800000. The window reaches this far to
    // both sides of the shown time.
    const int64_t windowMSec =
        int64_t{WindowMinutes[static_cast<size_t>(coach.IndexCurrentDayTime)]} * 60000;
    if (std::llabs(MSecBetween(time.DateTimeGMT, measured.DateTime)) > windowMSec) return false;
  }
  return true;
}

static TCVektor CurrentVektor(const TMeasured& measured) {
  TCVektor vektor;
  vektor.DateTime = measured.DateTime;
  vektor.TimeToHW = measured.TimeToHW;
  vektor.Position = measured.Position;
  vektor.Cartesian = TCoachBoatTools::GetCurrentCartesian(measured);
  return vektor;
}

void TPackageCoachBoat::SetFilterCurrent(TDataFactory& dataFactory) {
  std::lock_guard guard(dataFactory.SharedStateLock);
  TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
  coach.ListCurrentBaseField.clear();
  coach.ListCurrentHWField.clear();
  for (int32_t b = 0; b < coach.ListCoachBoat.Count(); ++b) {
    TCoachBoat& boat = coach.ListCoachBoat[b];
    boat.ListCurrentIndices.clear();
    boat.ListCurrentIndicesHW.clear();
    // The index lists are cleared before this test, so a hidden boat keeps no old selection and
    // adds nothing to the fields.
    if (boat.HideCurrent) continue;
    for (int32_t n = 0; n < Count(boat.ListCurrent); ++n) {
      const TMeasured& measured = boat.ListCurrent[static_cast<size_t>(n)];
      if (!KeepByWind(measured, coach)) continue;
      // Indices are positions in ListCurrent and hold only until that list is loaded anew; each is
      // added together with its vector.
      boat.ListCurrentIndicesHW.push_back(n);
      coach.ListCurrentHWField.push_back(CurrentVektor(measured));
      if (!KeepCurrent(measured, dataFactory)) continue;
      boat.ListCurrentIndices.push_back(n);
      coach.ListCurrentBaseField.push_back(CurrentVektor(measured));
    }
  }
}

// Resolves two steps, checking each: SelectedCurrentIndex is a position in the index list, whose
// entry is a position in ListCurrent. With indices 0, 4, 7 and a selected index of 2, the result
// is ListCurrent[7]. The pointer may be used only while the lock is held.
TMeasured* TPackageCoachBoat::GetSelectedCurrent(int32_t mode, TDataFactory& dataFactory) {
  TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
  TListCoachBoat& boats = coach.ListCoachBoat;
  if (!boats.GetIndexValid(boats.Index)) return nullptr;
  TCoachBoat& boat = boats[boats.Index];
  const TListInteger& selection =
      mode == 0 ? boat.ListCurrentIndices : coach.ListCurrentDeleteIndices;
  if (!HasIndex(selection, coach.SelectedCurrentIndex)) return nullptr;
  const int32_t k = selection[static_cast<size_t>(coach.SelectedCurrentIndex)];
  if (!HasIndex(boat.ListCurrent, k)) return nullptr;
  return &boat.ListCurrent[static_cast<size_t>(k)];
}

// The file first, then the list: a change the file did not take is not shown as made.
std::string TPackageCoachBoat::SetDeleteSelectedCurrent(int32_t mode, TDataFactory& dataFactory) {
  TMeasured measured;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    const TMeasured* selected = GetSelectedCurrent(mode, dataFactory);
    if (selected == nullptr) return {};
    // Working on a copy lets the file be written without the lock, so that drawing does not wait
    // for the disk.
    measured = *selected;
  }
  const std::string notSaved = SetCurrentLine(measured, true);
  if (!notSaved.empty()) return notSaved;
  std::lock_guard guard(dataFactory.SharedStateLock);
  TMeasured* selected = GetSelectedCurrent(mode, dataFactory);
  // The measurement is marked and not erased, since erasing would shift the positions held in the
  // index lists.
  if (selected != nullptr) selected->Delete = true;
  return {};
}

std::string TPackageCoachBoat::SetEditSelectedCurrent(TDataFactory& dataFactory) {
  TMeasured edited;
  {
    std::lock_guard guard(dataFactory.SharedStateLock);
    const TMeasured* selected = GetSelectedCurrent(0, dataFactory);
    if (selected == nullptr) return {};
    // NoValue keeps what is stored.
    const TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
    edited = *selected;
    if (coach.SelectedCurrentSpeed != NoValue) edited.Speed = coach.SelectedCurrentSpeed;
    if (coach.SelectedCurrentDir != NoValue) edited.Dir = coach.SelectedCurrentDir;
  }
  const std::string notSaved = SetCurrentLine(edited, false);
  std::lock_guard guard(dataFactory.SharedStateLock);
  TMeasured* selected = GetSelectedCurrent(0, dataFactory);
  if (selected == nullptr) return notSaved;
  // After a refused write the stored values stay and the selection is set back to them: 2.0
  // entered over a stored 1.5 returns to 1.5.
  if (notSaved.empty()) *selected = edited;
  // The selection then holds what the measurement keeps.
  TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
  coach.SelectedCurrentSpeed = selected->Speed;
  coach.SelectedCurrentDir = selected->Dir;
  return notSaved;
}
