#pragma once
// Polar tables: a boat's speed through the water by true wind speed and angle, in the ORC
// (format 0) or the HIR (format 1) layout, and the list that holds the tables of one format.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/CTTypes.h"
#include "data/CTCollection.h"
#include "data/CTDataSetName.h"
#include "platform/rtl/Classes.h"

/// One polar table. A table added to a list has no wind speeds or angles until `Reset`.
class TPolars {
 public:
  /// The table holds a loaded or edited polar.
  bool IsActive = false;
  /// 0 ORC, 1 HIR; set by `TListPolars::Add`.
  int32_t AFormat = 0;
  std::string AName;
  /// Owner key, 11 digits.
  std::string AOwnerKey;
  /// Number of wind speeds (columns of `Velocity`).
  int32_t ACols = 0;
  /// Number of wind angles (rows of `Velocity`).
  int32_t ARows = 0;
  /// The `ACols` true wind speeds, knots.
  TListSingle WindSpeed;
  /// The `ARows` true wind angles, degrees.
  TListSingle WindAngle;
  /// Per wind speed: optimal beat angle, degrees.
  TListSingle BeatAngle;
  /// Per wind speed: time lost in a tack.
  TListSingle TackTime;
  /// Per wind speed: optimal gybe angle, degrees.
  TListSingle GybeAngle;
  /// Per wind speed: time lost in a gybe.
  TListSingle GybeTime;
  /// Boat speed in knots: `ARows` rows (wind angle) of `ACols` columns (wind speed).
  TMatrixSingle Velocity;
  /// Largest gybe angle, degrees.
  float GybeAngleMax = 0.0f;
  /// Why the table's file gave no table when it was last read (the reader's reason, beginning
  /// with the file's name); empty when it gave one. Such a table stays active and named, so
  /// that the chart's settings keep naming the user's choice, but holds no boat speed.
  std::string Refusal;

  /// Inactive, unnamed, without owner or refusal, then `Reset`; the format stays.
  void Clear();
  /// The empty table of the format: its default wind speeds and angles, every per-speed value
  /// and every speed zero, `GybeAngleMax` 175. A format other than 0 and 1 gets empty lists
  /// and keeps `ACols` and `ARows`.
  void Reset();
  /// Copies every field of this table into polars.
  void CopyTo(TPolars& polars) const;
  /// The table holds at least one boat speed that its file shows: 0.05 knot or more (a smaller
  /// one is written as 0.0).
  bool HasBoatSpeeds() const;
  /// A name and an owner key of exactly 11 characters, both safe to become part of a file name.
  bool GetFileNameValid() const;
  /// Why name and owner key make no file name (`GetDataSetNameRefusal`); nullopt when they
  /// make one. `ERangeError` for a format other than 0 and 1.
  std::optional<TDataSetSaved> GetFileNameRefusal() const;
  /// `AName` + `AOwnerKey` + "." + "ORC" or "HIR" by format. Raises `EArgumentException` when
  /// not `GetFileNameValid`, `ERangeError` for a format other than 0 and 1.
  std::string GetFileName() const;

 private:
  /// "ORC" or "HIR" by format; `ERangeError` for another format.
  std::string_view FileExt() const;
};

/// The polar tables of one format.
class TListPolars : public TCollection<TPolars> {
 public:
  explicit TListPolars(int32_t format) : AFormat(format) {}

  /// Format of every table of the list.
  int32_t AFormat;
  /// Names of the stored polar tables of this format offered for choice.
  TStringList AListFiles;
  /// The owner key of each of them, same order.
  TStringList AListOwnerKey;

  /// Appends a new table of the list's format; the table is not reset.
  TPolars& Add();
  /// The boat's table when it is a polar the boat sails by: active and holding a boat speed.
  /// nil otherwise, also for a table whose file was refused: it stays active and empty, so that
  /// the chart's settings keep naming the user's choice, but the boat has no polar.
  const TPolars* SailedItem(int32_t boat) const {
    if (boat < 0 || boat >= Count()) return nullptr;
    const TPolars& polars = Items(boat);
    return polars.IsActive && polars.HasBoatSpeeds() ? &polars : nullptr;
  }
  /// The name of the polar the boat sails by (SailedItem); empty when it sails by none of this
  /// list, also when the table it chose was refused.
  std::string SailedName(int32_t boat) const {
    const TPolars* polars = SailedItem(boat);
    return polars != nullptr ? polars->AName : std::string();
  }
  /// The boat's table when it chose one (active) whose file was refused: no polar to sail by
  /// (SailedItem), and a `Refusal` saying why. nil otherwise.
  const TPolars* RefusedItem(int32_t boat) const {
    if (boat < 0 || boat >= Count() || SailedItem(boat) != nullptr) return nullptr;
    const TPolars& polars = Items(boat);
    return polars.IsActive && !polars.Refusal.empty() ? &polars : nullptr;
  }
};
