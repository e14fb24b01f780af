#pragma once
// Coach boats: the measuring boats of the user's team with their wind and current measurements.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "data/CTCollection.h"
#include "platform/rtl/Types.h"

/// One coach boat. A new one has every field zero, empty or false.
class TCoachBoat {
 public:
  /// Uses of the per-use slots: 0 the chart at the shown time, 1 the routing, 2 the wind strip
  /// chart.
  static constexpr size_t kUses = 3;
  /// The use "chart at the shown time".
  static constexpr int32_t UseChart = 0;

  /// The owner key as a number; identifies the boat.
  uint64_t OwnerKey = 0;
  /// Display name.
  std::string OwnerName;
  /// Wind measurements of the shown day as loaded, in time order.
  TListMeasuredWind ListMeasuredWind;
  /// Wind measurements after the display filters.
  TListMeasuredWind ListMeasuredWindFilter;
  /// Current measurements.
  TListMeasured ListCurrent;
  /// Positions in `ListCurrent` of the measurements that pass the current filters.
  TListInteger ListCurrentIndices;
  /// Positions in `ListCurrent` selected by time to high water.
  TListInteger ListCurrentIndicesHW;
  /// Per use: the boat has wind data at the requested time.
  std::array<bool, kUses> IsActive{};
  /// Per use: the boat's averaged wind at that time (knots, radians).
  std::array<TPolar, kUses> Wind{};
  /// Per use: the boat's averaged position at that time, minutes of arc.
  std::array<TMinutes, kUses> Position{};
  bool HideWind = false;
  bool HideCurrent = false;

  /// Empties `ListCurrent`; the index lists stay.
  void ClrListCurrent();
  int32_t GetCountCurrent() const;
  int32_t GetCountCurrentI() const;
  /// Copy of `ListCurrent`[n]; n must be below `GetCountCurrent`.
  TMeasured GetCurrent(int32_t n) const;
  /// Copy of `ListCurrent`[`ListCurrentIndices`[n]]; n must be below `GetCountCurrentI`.
  TMeasured GetCurrentI(int32_t n) const;
  /// Copy of `ListCurrent`[`ListCurrentIndicesHW`[n]]; n must be below that list's length.
  TMeasured GetCurrentIHW(int32_t n) const;
};

/// All coach boats known at the shown time. Operations taking a boat position answer an
/// invalid one with 0, false or no change.
class TListCoachBoat : public TCollection<TCoachBoat> {
 public:
  /// Measurement sources of the counting operations.
  static constexpr int32_t kSourceWind = 1;
  static constexpr int32_t kSourceCurrent = 2;

  /// Selected coach boat (the one whose current measurements are edited).
  int32_t Index = 0;
  /// Earliest wind measurement over all coach boats.
  TDateTime TimeFirst = 0.0;
  /// Latest wind measurement over all coach boats.
  TDateTime TimeLast = 0.0;

  /// Whether a boat whose wind shows measured at `at` (local): `at` lies between that boat's own
  /// first and last wind time. Between two boats' spans nobody measured: that is no wind, not
  /// a calm.
  bool HasWindAt(TDateTime at) const;
  /// The time whose measured wind a routing sails in at `at` (local): `at` itself where a boat
  /// measured, the first time before any, and elsewhere (past the last, in a gap between two
  /// boats' spans) the last time measured before `at`, as a crew sails on in the last wind it
  /// measured. None without wind.
  std::optional<TDateTime> WindValueTime(TDateTime at) const;
  /// `Index` := 0 and every coach boat freed; `TimeFirst` and `TimeLast` stay.
  void Clear();
  /// 0 <= nCoachBoat < Count.
  bool GetIndexValid(int32_t nCoachBoat) const;
  /// The first coach boat of that key in list order; nullptr when none.
  TCoachBoat* GetCoachBoat(uint64_t ownerKey) const;
  /// Measurements of the boat: cSRC 1 wind (the shown day's), 2 current; 0 for any other source.
  int32_t GetCountData(int32_t cSRC, int32_t nCoachBoat) const;
  /// Selected measurements: cSRC 1 filtered wind, 2 filtered current; 0 for any other source.
  int32_t GetCountDataI(int32_t cSRC, int32_t nCoachBoat) const;
  /// Length of the boat's `ListCurrentIndicesHW`.
  int32_t GetCountDataIHW(int32_t nCoachBoat) const;
  /// Time of the boat's first wind measurement of the shown day; 0 when it has none.
  TDateTime GetTimeFirst(int32_t nBoat) const;
  /// Time of the boat's last wind measurement of the shown day; 0 when it has none.
  TDateTime GetTimeLast(int32_t nBoat) const;
  bool GetHideWind(int32_t nCoachBoat) const;
  bool GetHideCurrent(int32_t nCoachBoat) const;
  void SetHideWind(int32_t nCoachBoat, bool value);
  void SetHideCurrent(int32_t nCoachBoat, bool value);
};
