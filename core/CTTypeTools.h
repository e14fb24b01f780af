#pragma once
// Clearing, appending, cutting, copying and searching the dynamic arrays of the core types.
// Every operation changes the array it is given in place; new elements start zeroed.
// Indices count from 0. An index outside the array makes a cut or delete change nothing.
#include <cstdint>

#include "core/CTTypes.h"

/// The array utilities. Stateless: any thread may use any instance (or the static calls).
class TTypeTools {
 public:
  // Clearing: the array's length becomes 0.
  static void ClrPolygon(TPolygon& Polygon);
  static void ClrListRegions(TListRegions& ListRegions);
  static void ClrListDateTime(TListDateTime& ListDateTime);
  static void ClrListMinutes(TListMinutes& ListMinutes);
  static void ClrListInteger(TListInteger& ListInteger);
  static void ClrListSingle(TListSingle& ListSingle);
  static void ClrListString(TListString& ListString);
  static void ClrListPolar(TListPolar& ListPolar);
  static void ClrListCVektor(TListCVektor& ListCVektor);
  static void ClrListMeasured(TListMeasured& ListMeasured);
  static void ClrListMeasuredWind(TListMeasuredWind& ListMeasuredWind);
  /// Clears the wind list and its parallel list of check sums.
  static void ClrListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                  TListCardinal& ListMeasuredWindCheckSum);
  static void ClrListTrack(TListTrack& ListTrack);
  /// Clears the samples (`ListPoints`) of Track.
  static void ClrListTrackPoint(TTrack& Track);
  static void ClrListLeaderBoard(TListLeaderBoard& ListLeaderBoard);
  /// Sets X and Y to 0.
  static void ClrCartesian(TCartesian& Cartesian);

  // Appending one element at the end (records copied whole).
  static void AddPolygon(TPolygon& Polygon, float X, float Y);
  static void AddPolygon(TPolygon& Polygon, const TPointF& PointF);
  static void AddListRegions(TListRegions& ListRegions, const TRegions& Value);
  static void AddListDateTime(TListDateTime& ListDateTime, TDateTime Value);
  static void AddListMinutes(TListMinutes& ListMinutes, const TMinutes& Value);
  static void AddListInteger(TListInteger& ListInteger, int32_t Value);
  static void AddListSingle(TListSingle& ListSingle, float Value);
  static void AddListPolar(TListPolar& ListPolar, const TPolar& Value);
  static void AddListCVektor(TListCVektor& ListCVektor, const TCVektor& Value);
  static void AddListString(TListString& ListString, const std::string& Value);
  static void AddListExtended(TListExtended& ListExtended, long double Value);
  static void AddListMeasured(TListMeasured& ListMeasured, const TMeasured& Value);
  static void AddListLeaderBoard(TListLeaderBoard& ListLeaderBoard, const TLeaderBoard& Value);
  static void AddListTrack(TListTrack& ListTrack, const TTrack& Value);
  /// Appends Value only when it is 0 or more; a negative value leaves the list unchanged.
  static void AddListIntegerNotNeg(TListInteger& ListInteger, int32_t Value);
  static void AddListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                  const TMeasuredWind& MeasuredWind);
  /// Appends every element of Value in order (Value may be the list itself).
  static void AddListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                  const TListMeasuredWind& Value);
  /// Appends the measurement and its check sum to the two parallel lists.
  static void AddListMeasuredWind(TListMeasuredWind& ListMeasuredWind,
                                  const TMeasuredWind& MeasuredWind,
                                  TListCardinal& ListMeasuredWindCheckSum,
                                  uint32_t MeasuredWindCheckSum);
  /// Appends a sample with Time and Minutes set and every other value not available (NoValue):
  /// a track file that gives only times and places measured nothing else.
  static void AddListTrackPoint(TListTrackPoint& ListTrackPoint, TTime ATime,
                                const TMinutes& AMinutes);
  /// Appends a sample with the Time, Minutes, SOW and HDG of ATrackPoint; all else NoValue.
  static void AddListTrackPoint(TListTrackPoint& ListTrackPoint, const TTrackPoint& ATrackPoint);
  /// Appends a track with only Select, IndexColor, TimeBeg, TimeEnd, SailNo, Polar, Helm and
  /// Boat copied from Value (the older track layout).
  static void DEP_AddListTrackParm(TListTrack& ListTrack, const TTrack& Value);
  /// Adds ACartesian to Cartesian component by component.
  static void AddCartesian(TCartesian& Cartesian, const TCartesian& ACartesian);

  // Cutting and deleting.
  /// Removes the first Index elements; nothing when Index is not in 1..length - 1.
  static void RemoveLeadingListMeasuredWind(int64_t Index, TListMeasuredWind& ListMeasuredWind);
  /// Keeps elements 0..Index; nothing when Index is negative or at or past the last element.
  static void RemoveTrailingListMeasuredWind(int64_t Index, TListMeasuredWind& ListMeasuredWind);
  /// Removes Count elements from Index on (fewer when the array ends first), closing the gap;
  /// nothing when Count <= 0 or Index is outside the array.
  static void RemoveListMeasuredWind(int64_t Index, int64_t Count,
                                     TListMeasuredWind& ListMeasuredWind);
  /// Removes the first Index samples; nothing when Index >= length.
  static void RemoveLeadingListTrackPoint(uint32_t Index, TListTrackPoint& ListTrackPoint);
  /// Keeps samples 0..Index; nothing when Index is at or past the last sample.
  static void RemoveTrailingListTrackPoint(uint32_t Index, TListTrackPoint& ListTrackPoint);
  /// Removes the entry at Index; nothing when Index >= length.
  static void DeleteListSyncGarmin(uint32_t Index, TListSyncGarmin& ListSyncGarmin);
  /// Removes the element at Index; nothing when Index >= length.
  static void DeleteListMeasuredWind(uint32_t Index, TListMeasuredWind& ListMeasuredWind);

  // Copying: the target takes the source's length and contents.
  static void CopyListInteger(const TListInteger& ListSrc, TListInteger& ListTrg);
  static void CopyListSingle(const TListSingle& ListSrc, TListSingle& ListTrg);
  static void CopyListString(const TListString& ListSrc, TListString& ListTrg);
  static void CopyListMeasuredWind(const TListMeasuredWind& ListMeasuredSrc,
                                   TListMeasuredWind& ListMeasuredTrg);
  static void CopyListMeasuredCurrent(const TListMeasured& ListMeasuredSrc,
                                      TListMeasured& ListMeasuredTrg);
  /// TimeField becomes the run of BaseField (sorted by DateTime) from the element nearest to
  /// DateTime - TimeSpan minutes (the first when the window starts at or before it) to the
  /// element nearest to DateTime + TimeSpan minutes (the last when the window ends at or after
  /// it); empty when the window misses the keys. TimeField may be BaseField itself.
  static void CopyListCVektorByDateTime(TDateTime DateTime, int64_t TimeSpan,
                                        TListCVektor& TimeField, const TListCVektor& BaseField);
  /// The same by TimeToHW (minutes), BaseField sorted by TimeToHW.
  static void CopyListCVektorByTimeToHW(float TimeToHW, int64_t TimeSpan, TListCVektor& TimeField,
                                        const TListCVektor& BaseField);

  // Searching and testing.
  /// Index of the first element equal to Value; -1 when absent.
  static int32_t IndexOf(const TListInteger& ListInteger, int32_t Value);
  /// Of the two elements whose DateTime brackets Value, the nearer (the later on a tie);
  /// -1 outside the keys and for fewer than two elements. List sorted by DateTime.
  static int32_t GetSearchBinaryByDateTime(TDateTime Value, const TListCVektor& List);
  /// The same by TimeToHW (minutes).
  static int32_t GetSearchBinaryByTimeToHW(float Value, const TListCVektor& List);
  /// True when -10800 <= Lon <= 10800 and -5400 <= Lat <= 5400.
  static bool IsValidMinutes(const TMinutes& Minutes);
};
