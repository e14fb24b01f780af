/*
 * Reads the coach boats' measurements and answers which wind time applies at a given moment.
 * Current measurements stay in one list, and two lists of positions select from it, so filtering
 * copies no measurements. The time queries take the front and back of each wind list as its span,
 * which holds only while the list is in time order. WindValueTime builds on HasWindAt and looks
 * for a substitute time only when that finds none.
 */
#include "data/CTListCoachBoat.h"

#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ListIndex.h"

template <class TList>
static int32_t LengthOf(const TList& list) {
  return static_cast<int32_t>(list.size());
}

void TCoachBoat::ClrListCurrent() { ListCurrent.clear(); }

int32_t TCoachBoat::GetCountCurrent() const { return LengthOf(ListCurrent); }

int32_t TCoachBoat::GetCountCurrentI() const { return LengthOf(ListCurrentIndices); }

TMeasured TCoachBoat::GetCurrent(int32_t n) const { return ItemAt(ListCurrent, n); }

TMeasured TCoachBoat::GetCurrentI(int32_t n) const {
  // Two steps: with positions {2, 5}, n = 1 reads measurement 5. The positions must be rebuilt
  // whenever ListCurrent changes, since ClrListCurrent leaves them standing.
  return GetCurrent(ItemAt(ListCurrentIndices, n));
}

TMeasured TCoachBoat::GetCurrentIHW(int32_t n) const {
  return GetCurrent(ItemAt(ListCurrentIndicesHW, n));
}

void TListCoachBoat::Clear() {
  // The selection goes back to 0 along with the boats, so it cannot keep pointing at a position
  // from the old list.
  Index = 0;
  TCollection<TCoachBoat>::Clear();
}

bool TListCoachBoat::GetIndexValid(int32_t nCoachBoat) const {
  return nCoachBoat >= 0 && nCoachBoat < Count();
}

TCoachBoat* TListCoachBoat::GetCoachBoat(uint64_t ownerKey) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (Items(i).OwnerKey == ownerKey) return &Items(i);
  }
  return nullptr;
}

int32_t TListCoachBoat::GetCountData(int32_t cSRC, int32_t nCoachBoat) const {
  if (!GetIndexValid(nCoachBoat)) return 0;
  const TCoachBoat& boat = Items(nCoachBoat);
  if (cSRC == kSourceWind) return LengthOf(boat.ListMeasuredWind);
  if (cSRC == kSourceCurrent) return LengthOf(boat.ListCurrent);
  return 0;
}

int32_t TListCoachBoat::GetCountDataI(int32_t cSRC, int32_t nCoachBoat) const {
  if (!GetIndexValid(nCoachBoat)) return 0;
  const TCoachBoat& boat = Items(nCoachBoat);
  if (cSRC == kSourceWind) return LengthOf(boat.ListMeasuredWindFilter);
  if (cSRC == kSourceCurrent) return LengthOf(boat.ListCurrentIndices);
  return 0;
}

int32_t TListCoachBoat::GetCountDataIHW(int32_t nCoachBoat) const {
  if (!GetIndexValid(nCoachBoat)) return 0;
  return LengthOf(Items(nCoachBoat).ListCurrentIndicesHW);
}

TDateTime TListCoachBoat::GetTimeFirst(int32_t nBoat) const {
  if (!GetIndexValid(nBoat) || Items(nBoat).ListMeasuredWind.empty()) return 0.0;
  return Items(nBoat).ListMeasuredWind.front().DateTime;
}

TDateTime TListCoachBoat::GetTimeLast(int32_t nBoat) const {
  if (!GetIndexValid(nBoat) || Items(nBoat).ListMeasuredWind.empty()) return 0.0;
  return Items(nBoat).ListMeasuredWind.back().DateTime;
}

// A boat whose wind counts: shown and measured.
static bool ShowsWind(const TCoachBoat& boat) {
  return !boat.HideWind && !boat.ListMeasuredWind.empty();
}

bool TListCoachBoat::HasWindAt(TDateTime at) const {
  for (int32_t n = 0; n < Count(); ++n) {
    const TCoachBoat& boat = Items(n);
    // Both ends count as measured, and so does a pause inside one boat's span; only the first and
    // last times are compared.
    if (ShowsWind(boat) && boat.ListMeasuredWind.front().DateTime <= at &&
        at <= boat.ListMeasuredWind.back().DateTime)
      return true;
  }
  return false;
}

std::optional<TDateTime> TListCoachBoat::WindValueTime(TDateTime at) const {
  if (HasWindAt(at)) return at;
  // Both stay empty when no boat shows wind, and the result is then nullopt.
  std::optional<TDateTime> first;
  std::optional<TDateTime> lastBefore;
  for (int32_t n = 0; n < Count(); ++n) {
    const TCoachBoat& boat = Items(n);
    if (!ShowsWind(boat)) continue;
    const TDateTime front = boat.ListMeasuredWind.front().DateTime;
    const TDateTime back = boat.ListMeasuredWind.back().DateTime;
    if (!first || front < *first) first = front;
    // A span that ends after the asked time is skipped here; as no span contains that time, such a
    // span lies wholly later.
    if (back < at && (!lastBefore || back > *lastBefore)) lastBefore = back;
  }
  // With spans 10 to 11 and 13 to 14 o'clock, 12 gives 11, 15 gives 14, and 9 gives 10 because
  // nothing ended before it.
  return lastBefore ? lastBefore : first;
}

bool TListCoachBoat::GetHideWind(int32_t nCoachBoat) const {
  return GetIndexValid(nCoachBoat) && Items(nCoachBoat).HideWind;
}

bool TListCoachBoat::GetHideCurrent(int32_t nCoachBoat) const {
  return GetIndexValid(nCoachBoat) && Items(nCoachBoat).HideCurrent;
}

void TListCoachBoat::SetHideWind(int32_t nCoachBoat, bool value) {
  if (GetIndexValid(nCoachBoat)) Items(nCoachBoat).HideWind = value;
}

void TListCoachBoat::SetHideCurrent(int32_t nCoachBoat, bool value) {
  if (GetIndexValid(nCoachBoat)) Items(nCoachBoat).HideCurrent = value;
}
