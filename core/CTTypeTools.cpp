/*
 * Edits, copies and searches the vectors that hold the core records. Cuts and deletions come down
 * to one erase, or one shrink for trailing cuts, and both check the index before touching the
 * data. Window copies and the two nearest-key searches hand a small key accessor to the same
 * bracketing search, so their lists must already be sorted by that key. Wind measurements may
 * carry check sums in a second list, matched to the first by index alone. Track samples are built
 * from a blank whose values are marked as not available.
 */
#include "core/CTTypeTools.h"

#include <algorithm>

#include "core/CTBinarySearch.h"
#include "core/CTConstants.h"

// Date-times count days, so a span in minutes is divided by this before it is added to one: 720
// minutes become 0.5.
static constexpr long double kMinutesPerDay = 1440.0L;

// Removes elements [first, first + count) of list, clamped to its end; nothing when first is
// outside the array or count <= 0. Callers pass indices they computed from the list itself,
// so an index outside it is a stale one and must not cost data.
template <class T>
static void EraseRun(std::vector<T>& list, int64_t first, int64_t count) {
  // Signed, so that comparing it with a negative index does not turn that index into a huge
  // unsigned one.
  const auto size = static_cast<int64_t>(list.size());
  if (first < 0 || first >= size || count <= 0) return;
  // With 5 elements, first 3 and count 10, last becomes 5 and two elements go.
  const int64_t last = std::min(size, first + count);
  list.erase(list.begin() + first, list.begin() + last);
}

// Keeps elements 0..index; an index at or past the last element keeps all (never grows).
template <class T>
static void KeepThrough(std::vector<T>& list, int64_t index) {
  // A negative index leaves the list whole instead of emptying it. With 5 elements, index 2
  // shrinks the list to 3, while index 4 already names the last element and changes nothing.
  if (index < 0 || index + 1 >= static_cast<int64_t>(list.size())) return;
  list.resize(static_cast<std::size_t>(index + 1));
}

// Removes the first index elements; nothing when index is at or past the length.
template <class T>
static void DropLeading(std::vector<T>& list, int64_t index) {
  // Without this test the clamping in EraseRun would empty the list: index 7 on 5 elements would
  // remove all 5. A zero or negative index passes on as the count, and EraseRun then removes
  // nothing.
  if (index >= static_cast<int64_t>(list.size())) return;
  EraseRun(list, 0, index);
}

void TTypeTools::ClrPolygon(TPolygon& Polygon) { Polygon.clear(); }
void TTypeTools::ClrListRegions(TListRegions& ListRegions) { ListRegions.clear(); }
void TTypeTools::ClrListDateTime(TListDateTime& ListDateTime) { ListDateTime.clear(); }
void TTypeTools::ClrListMinutes(TListMinutes& ListMinutes) { ListMinutes.clear(); }
void TTypeTools::ClrListInteger(TListInteger& ListInteger) { ListInteger.clear(); }
void TTypeTools::ClrListSingle(TListSingle& ListSingle) { ListSingle.clear(); }
void TTypeTools::ClrListString(TListString& ListString) { ListString.clear(); }
void TTypeTools::ClrListPolar(TListPolar& ListPolar) { ListPolar.clear(); }
void TTypeTools::ClrListCVektor(TListCVektor& ListCVektor) { ListCVektor.clear(); }
void TTypeTools::ClrListMeasured(TListMeasured& ListMeasured) { ListMeasured.clear(); }
void TTypeTools::ClrListMeasuredWind(TListMeasuredWind& ListMeasuredWind) {
  ListMeasuredWind.clear();
}
// Both lists go together because entry i of one belongs to entry i of the other.
void TTypeTools::ClrListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                     TListCardinal& ListMeasuredWindCheckSum) {
  ListMeasuredWind.clear();
  ListMeasuredWindCheckSum.clear();
}
void TTypeTools::ClrListTrack(TListTrack& ListTrack) { ListTrack.clear(); }
void TTypeTools::ClrListTrackPoint(TTrack& Track) { Track.ListPoints.clear(); }
void TTypeTools::ClrListLeaderBoard(TListLeaderBoard& ListLeaderBoard) { ListLeaderBoard.clear(); }
void TTypeTools::ClrCartesian(TCartesian& Cartesian) { Cartesian = TCartesian{}; }

void TTypeTools::AddPolygon(TPolygon& Polygon, float X, float Y) { Polygon.push_back({X, Y}); }
void TTypeTools::AddPolygon(TPolygon& Polygon, const TPointF& PointF) { Polygon.push_back(PointF); }
void TTypeTools::AddListRegions(TListRegions& ListRegions, const TRegions& Value) {
  ListRegions.push_back(Value);
}
void TTypeTools::AddListDateTime(TListDateTime& ListDateTime, TDateTime Value) {
  ListDateTime.push_back(Value);
}
void TTypeTools::AddListMinutes(TListMinutes& ListMinutes, const TMinutes& Value) {
  ListMinutes.push_back(Value);
}
void TTypeTools::AddListInteger(TListInteger& ListInteger, int32_t Value) {
  ListInteger.push_back(Value);
}
void TTypeTools::AddListSingle(TListSingle& ListSingle, float Value) {
  ListSingle.push_back(Value);
}
void TTypeTools::AddListPolar(TListPolar& ListPolar, const TPolar& Value) {
  ListPolar.push_back(Value);
}
void TTypeTools::AddListCVektor(TListCVektor& ListCVektor, const TCVektor& Value) {
  ListCVektor.push_back(Value);
}
void TTypeTools::AddListString(TListString& ListString, const std::string& Value) {
  ListString.push_back(Value);
}
void TTypeTools::AddListExtended(TListExtended& ListExtended, long double Value) {
  ListExtended.push_back(Value);
}
void TTypeTools::AddListMeasured(TListMeasured& ListMeasured, const TMeasured& Value) {
  ListMeasured.push_back(Value);
}
void TTypeTools::AddListLeaderBoard(TListLeaderBoard& ListLeaderBoard, const TLeaderBoard& Value) {
  ListLeaderBoard.push_back(Value);
}
void TTypeTools::AddListTrack(TListTrack& ListTrack, const TTrack& Value) {
  ListTrack.push_back(Value);
}

// Drops the -1 that IndexOf gives for an absent value, so a search result can be passed straight
// in.
void TTypeTools::AddListIntegerNotNeg(TListInteger& ListInteger, int32_t Value) {
  if (Value < 0) return;
  ListInteger.push_back(Value);
}

void TTypeTools::AddListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                     const TMeasuredWind& MeasuredWind) {
  ListMeasuredWind.push_back(MeasuredWind);
}

void TTypeTools::AddListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                     const TListMeasuredWind& Value) {
  // Value may be ListMeasuredWind itself: reserve first so appending never moves what is read.
  const std::size_t count = Value.size();
  ListMeasuredWind.reserve(ListMeasuredWind.size() + count);
  // The count was taken before the loop, so appending a list to itself ends: 3 elements become 6.
  // Reading the size anew on each pass would chase the growing end.
  for (std::size_t i = 0; i < count; ++i) ListMeasuredWind.push_back(Value[i]);
}

// The only append here that extends both lists. A caller that keeps check sums must use it for
// each measurement, since the overloads without a check sum lengthen the wind list alone and shift
// the pairing.
void TTypeTools::AddListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                     const TMeasuredWind& MeasuredWind,
                                     TListCardinal& ListMeasuredWindCheckSum,
                                     uint32_t MeasuredWindCheckSum) {
  ListMeasuredWind.push_back(MeasuredWind);
  ListMeasuredWindCheckSum.push_back(MeasuredWindCheckSum);
}

// A sample at a time and place that holds no measured value.
static TTrackPoint UnmeasuredTrackPoint(TTime time, const TMinutes& minutes) {
  TTrackPoint point;
  point.Time = time;
  point.Minutes = minutes;
  // A new sample starts with zeros, which would read as real measurements such as a heading of
  // north or no wind, so the ten values are overwritten through their member pointers.
  for (float TTrackPoint::*value : TrackPointValues) point.*value = NoValue;
  // The extra values are not in TrackPointValues and need their own fill.
  point.XVAL.fill(NoValue);
  return point;
}

void TTypeTools::AddListTrackPoint(TListTrackPoint& ListTrackPoint, TTime ATime,
                                   const TMinutes& AMinutes) {
  ListTrackPoint.push_back(UnmeasuredTrackPoint(ATime, AMinutes));
}

void TTypeTools::AddListTrackPoint(TListTrackPoint& ListTrackPoint,
                                   const TTrackPoint& ATrackPoint) {
  // Starting from the blank sample drops the wind, current, heel, rudder and extra values of
  // ATrackPoint, even where it holds them. SOW and HDG are then copied as they are.
  TTrackPoint point = UnmeasuredTrackPoint(ATrackPoint.Time, ATrackPoint.Minutes);
  point.SOW = ATrackPoint.SOW;
  point.HDG = ATrackPoint.HDG;
  ListTrackPoint.push_back(point);
}

// Fields not assigned below keep their defaults, so the new track has no samples, no column names
// and no source, whatever Value holds.
void TTypeTools::DEP_AddListTrackParm(TListTrack& ListTrack, const TTrack& Value) {
  TTrack track;
  track.Select = Value.Select;
  track.IndexColor = Value.IndexColor;
  track.TimeBeg = Value.TimeBeg;
  track.TimeEnd = Value.TimeEnd;
  track.SailNo = Value.SailNo;
  track.Polar = Value.Polar;
  track.Helm = Value.Helm;
  track.Boat = Value.Boat;
  ListTrack.push_back(std::move(track));
}

// Adds in place: (1, 2) plus (3, -1) leaves (4, 1) in Cartesian.
void TTypeTools::AddCartesian(TCartesian& Cartesian, const TCartesian& ACartesian) {
  Cartesian.X += ACartesian.X;
  Cartesian.Y += ACartesian.Y;
}

void TTypeTools::RemoveLeadingListMeasuredWind(int64_t Index, TListMeasuredWind& ListMeasuredWind) {
  DropLeading(ListMeasuredWind, Index);
}

void TTypeTools::RemoveTrailingListMeasuredWind(int64_t Index,
                                                TListMeasuredWind& ListMeasuredWind) {
  KeepThrough(ListMeasuredWind, Index);
}

// Touches the wind list only; a parallel check sum list has to be cut by the caller at the same
// indices.
void TTypeTools::RemoveListMeasuredWind(int64_t Index, int64_t Count,
                                        TListMeasuredWind& ListMeasuredWind) {
  EraseRun(ListMeasuredWind, Index, Count);
}

void TTypeTools::RemoveLeadingListTrackPoint(uint32_t Index, TListTrackPoint& ListTrackPoint) {
  DropLeading(ListTrackPoint, Index);
}

void TTypeTools::RemoveTrailingListTrackPoint(uint32_t Index, TListTrackPoint& ListTrackPoint) {
  KeepThrough(ListTrackPoint, Index);
}

// The unsigned index widens to 64 bits without changing sign, so 4294967295 stays a large index
// outside the list and does not become -1.
void TTypeTools::DeleteListSyncGarmin(uint32_t Index, TListSyncGarmin& ListSyncGarmin) {
  EraseRun(ListSyncGarmin, Index, 1);
}

void TTypeTools::DeleteListMeasuredWind(uint32_t Index, TListMeasuredWind& ListMeasuredWind) {
  EraseRun(ListMeasuredWind, Index, 1);
}

void TTypeTools::CopyListInteger(const TListInteger& ListSrc, TListInteger& ListTrg) {
  ListTrg = ListSrc;
}
void TTypeTools::CopyListSingle(const TListSingle& ListSrc, TListSingle& ListTrg) {
  ListTrg = ListSrc;
}
void TTypeTools::CopyListString(const TListString& ListSrc, TListString& ListTrg) {
  ListTrg = ListSrc;
}
void TTypeTools::CopyListMeasuredWind(const TListMeasuredWind& ListMeasuredSrc,
                                      TListMeasuredWind& ListMeasuredTrg) {
  ListMeasuredTrg = ListMeasuredSrc;
}
void TTypeTools::CopyListMeasuredCurrent(const TListMeasured& ListMeasuredSrc,
                                         TListMeasured& ListMeasuredTrg) {
  ListMeasuredTrg = ListMeasuredSrc;
}

// The run of base whose key (keyAt) lies in centre +- span, widened to the nearest elements
// at both ends as the bracketing search finds them.
template <class KeyAt>
static TListCVektor CopyWindow(const TListCVektor& base, const KeyAt& keyAt, long double centre,
                               long double span) {
  const auto count = static_cast<int32_t>(base.size());
  // Must come first, because the tests below read the first and last key.
  if (count == 0) return {};
  // Example with keys 10, 20, 30, 40, centre 25 and span 8: start 17 is nearest to 20 and end 33
  // to 30, so elements 1 and 2 are copied. With centre 22 and span 1 both ends fall on 20, which
  // is copied although it lies outside 21..23.
  const long double start = centre - span;
  const long double end = centre + span;
  // At the first key itself the window starts there too: the bracketing search would miss an
  // only element, so the test includes equality.
  const int32_t first = start <= keyAt(0) ? 0 : SearchNearestOfBracket(count, keyAt, start);
  // Mirrors the rule for the start: a window that reaches the last key or beyond ends at the last
  // element, where the search alone would give -1 past the keys.
  const int32_t last =
      end >= keyAt(count - 1) ? count - 1 : SearchNearestOfBracket(count, keyAt, end);
  // A window wholly past the keys gives first = -1, one wholly before them gives last = -1. A
  // negative span can put first after last. Each case yields an empty list.
  if (first < 0 || last < 0 || first > last) return {};
  // The end iterator is exclusive, hence the extra 1.
  return TListCVektor(base.begin() + first, base.begin() + last + 1);
}

void TTypeTools::CopyListCVektorByDateTime(TDateTime DateTime, int64_t TimeSpan,
                                           TListCVektor& TimeField, const TListCVektor& BaseField) {
  const auto keyAt = [&BaseField](int32_t i) -> long double { return BaseField[i].DateTime; };
  // The divisor is a long double, so short spans are not cut to zero: 90 minutes give 0.0625 days.
  // CopyWindow finishes a separate list before the assignment, which is why TimeField may alias
  // BaseField.
  TimeField = CopyWindow(BaseField, keyAt, DateTime, TimeSpan / kMinutesPerDay);
}

void TTypeTools::CopyListCVektorByTimeToHW(float TimeToHW, int64_t TimeSpan,
                                           TListCVektor& TimeField, const TListCVektor& BaseField) {
  const auto keyAt = [&BaseField](int32_t i) -> long double { return BaseField[i].TimeToHW; };
  // Keys and span are both in minutes here, so nothing is converted.
  TimeField = CopyWindow(BaseField, keyAt, TimeToHW, static_cast<long double>(TimeSpan));
}

int32_t TTypeTools::IndexOf(const TListInteger& ListInteger, int32_t Value) {
  // Scans from the front, so the list needs no order and the first of several equal values wins: 3
  // in 7, 3, 3 gives 1.
  const auto found = std::find(ListInteger.begin(), ListInteger.end(), Value);
  if (found == ListInteger.end()) return -1;
  return static_cast<int32_t>(found - ListInteger.begin());
}

int32_t TTypeTools::GetSearchBinaryByDateTime(TDateTime Value, const TListCVektor& List) {
  const auto keyAt = [&List](int32_t i) -> long double { return List[i].DateTime; };
  // Unlike CopyWindow, this does not fall back to the first or last element, so callers must test
  // for -1 before using the result as an index.
  return SearchNearestOfBracket(static_cast<int32_t>(List.size()), keyAt, Value);
}

int32_t TTypeTools::GetSearchBinaryByTimeToHW(float Value, const TListCVektor& List) {
  const auto keyAt = [&List](int32_t i) -> long double { return List[i].TimeToHW; };
  return SearchNearestOfBracket(static_cast<int32_t>(List.size()), keyAt, Value);
}

bool TTypeTools::IsValidMinutes(const TMinutes& Minutes) {
  // The limits are 180 and 90 degrees times 60, both ends included. A NaN coordinate fails its
  // comparisons and makes the position invalid.
  return Minutes.Lon >= -10800.0f && Minutes.Lon <= 10800.0f && Minutes.Lat >= -5400.0f &&
         Minutes.Lat <= 5400.0f;
}
