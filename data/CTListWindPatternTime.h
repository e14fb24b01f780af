#pragma once
// Timed wind patterns: named lists of changes of wind speed and direction over a race.
#include <cstdint>
#include <optional>
#include <string>

#include "data/CTDataSetName.h"
#include "data/CTNamedDataSet.h"
#include "platform/rtl/Types.h"

/// One timed change of the wind. A new change begins at the start and changes nothing.
class TWindPatternTime {
 public:
  /// The change begins relative to the race start; otherwise at `ABeginLocalTime`.
  bool ABeginAtStart = true;
  /// Local time of the begin when not relative to the start (12:00).
  TTime ABeginLocalTime = 0.5;
  /// Begin after the race start.
  TTime ABeginAfterStart = 0.0;
  /// Duration of the change.
  TTime ALength = 0.0;
  /// The change oscillates with `APeriod`.
  bool APeriodic = false;
  TTime APeriod = 0.0;
  /// Linear speed change, index into "-10".."+10" (10 = "0").
  int32_t ASpeedIndexLin = 10;
  /// Linear direction change, index into "-30".."+30" (14 = "0").
  int32_t AAngleIndexLin = 14;
  /// Periodic speed amplitude, index into "0", "+/-1".."+/-10".
  int32_t ASpeedIndexPer = 0;
  /// Periodic direction amplitude, index into "0", "+/-1".."+/-10", "+/-15".
  int32_t AAngleIndexPer = 0;

  /// Copies all ten fields into change.
  void CopyTo(TWindPatternTime& change) const;
};

/// A named timed wind pattern; it has no region.
class TListWindPatternTime : public TNamedDataSet<TWindPatternTime> {
 public:
  /// The empty, inactive pattern; the items stay.
  void Reset();
  /// Makes dest an inactive copy of this pattern: identity and every change.
  void CopyTo(TListWindPatternTime& dest) const;
  /// Same name and owner key (exact); the items are not compared.
  bool EqualTo(const TListWindPatternTime& other) const;
  /// The extension of the set's file.
  static constexpr const char* kFileExt = "wtp";
  /// Why name and owner key make no file name (`GetDataSetNameRefusal`); nullopt
  /// when they make one.
  std::optional<TDataSetSaved> GetFileNameRefusal() const;
  /// No `GetFileNameRefusal`.
  bool GetFileNameValid() const;
  /// `AName` + `AOwnerKey` + ".wtp"; `EArgumentException` when not valid.
  std::string GetFileName() const;
};
