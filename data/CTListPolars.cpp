/*
 * Builds, copies and names polar tables whose layout follows from their format. A list stamps its
 * format on each table it adds; Reset then chooses the default wind axes and sizes the per-speed
 * lists and the speed matrix to them. The format also gives the file extension, so it must be set
 * before either is asked for.
 */
#include "data/CTListPolars.h"

#include <algorithm>

#include "core/CTConstants.h"
#include "data/CTDataSetName.h"
#include "platform/rtl/Exceptions.h"

// Written with one decimal, a smaller speed stands as 0.0: the file would show no speed.
constexpr float kLeastWrittenSpeedKn = 0.05f;

// The ORC layout: the wind speeds and angles of the published ORC polar tables.
static void SetDefaultAxesORC(TPolars& polars) {
  polars.ACols = 9;
  polars.ARows = 10;
  polars.WindSpeed = {0, 6, 8, 10, 12, 14, 16, 20, 50};
  polars.WindAngle = {0, 52, 60, 75, 90, 110, 120, 135, 150, 180};
}

// The HIR layout: every knot from 6 to 25, framed by 0 and 50, upwind and downwind only.
static void SetDefaultAxesHIR(TPolars& polars) {
  // 20 speeds from 6 to 25 plus the two framing ones make 22; this count must match the list built
  // below, since Reset sizes the matrix by it.
  polars.ACols = 22;
  polars.ARows = 2;
  polars.WindSpeed = {0};
  for (int knots = 6; knots <= 25; ++knots) polars.WindSpeed.push_back(static_cast<float>(knots));
  polars.WindSpeed.push_back(50);
  polars.WindAngle = {0, 180};
}

void TPolars::Clear() {
  IsActive = false;
  AName.clear();
  AOwnerKey.clear();
  Refusal.clear();
  Reset();
}

void TPolars::Reset() {
  GybeAngleMax = 175.0f;
  for (TListSingle* list : {&WindSpeed, &BeatAngle, &TackTime, &GybeAngle, &WindAngle, &GybeTime}) {
    list->clear();
  }
  Velocity.clear();
  if (AFormat == PolarFormatORC) SetDefaultAxesORC(*this);
  if (AFormat == PolarFormatHIR) SetDefaultAxesHIR(*this);
  // Without default axes the old counts say nothing about the emptied lists, so nothing is sized
  // from them.
  if (AFormat != PolarFormatORC && AFormat != PolarFormatHIR) return;
  const size_t cols = static_cast<size_t>(ACols);
  for (TListSingle* list : {&BeatAngle, &TackTime, &GybeAngle, &GybeTime}) list->assign(cols, 0.0f);
  Velocity.assign(static_cast<size_t>(ARows), TListSingle(cols, 0.0f));
}

void TPolars::CopyTo(TPolars& polars) const {
  polars.IsActive = IsActive;
  polars.AFormat = AFormat;
  polars.AName = AName;
  polars.AOwnerKey = AOwnerKey;
  polars.ACols = ACols;
  polars.ARows = ARows;
  polars.GybeAngleMax = GybeAngleMax;
  polars.WindSpeed = WindSpeed;
  polars.WindAngle = WindAngle;
  polars.BeatAngle = BeatAngle;
  polars.TackTime = TackTime;
  polars.GybeAngle = GybeAngle;
  polars.GybeTime = GybeTime;
  polars.Velocity = Velocity;
  polars.Refusal = Refusal;
}

bool TPolars::HasBoatSpeeds() const {
  // A table without rows gives false; 0.04 alone does not count, 0.05 does.
  return std::ranges::any_of(Velocity, [](const TListSingle& row) {
    return std::ranges::any_of(row, [](float speedKn) { return speedKn >= kLeastWrittenSpeedKn; });
  });
}

bool TPolars::GetFileNameValid() const {
  return GetDataSetNameValid(std::nullopt, AName, AOwnerKey);
}

std::string_view TPolars::FileExt() const {
  // The check also guards the array access below, as the format is used directly as index.
  if (AFormat != PolarFormatORC && AFormat != PolarFormatHIR) {
    throw ERangeError("Polar format " + std::to_string(AFormat) + " has no file extension");
  }
  return PolarFormatNames[AFormat];
}

std::optional<TDataSetSaved> TPolars::GetFileNameRefusal() const {
  // The extension is worked out before the name is examined, so an unknown format throws even when
  // the name would be refused.
  return GetDataSetNameRefusal(std::nullopt, AName, AOwnerKey, FileExt());
}

std::string TPolars::GetFileName() const {
  return GetDataSetFileName(std::nullopt, AName, AOwnerKey, FileExt());
}

TPolars& TListPolars::Add() {
  TPolars& polars = TCollection<TPolars>::Add();
  polars.AFormat = AFormat;
  return polars;
}
