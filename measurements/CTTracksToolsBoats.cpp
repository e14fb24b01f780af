// TTracksTools: the tracked boats at a time, their panels and the bowline gain.
#include "measurements/CTTracksTools.h"

#include <cmath>
#include <numbers>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "platform/rtl/ListIndex.h"
#include "core/CTMathTools.h"

static constexpr long double kPi = std::numbers::pi_v<long double>;
/// Samples on each side of a boat's sample between which its sailing angle is taken.
static constexpr int32_t kAngleHalfWindow = 5;
/// A true wind angle below this is sailed upwind (degrees).
static constexpr float kUpwindLimitDeg = 90.0f;
/// Sails are drawn above this absolute true wind angle (degrees).
static constexpr float kSailsLimitDeg = 5.0f;
/// Reach of the bowline on each side of the pin end, as a multiple of the boat's distance.
static constexpr long double kBowlineReach = 1.75L;
/// Sea miles per radian on the program's sphere (one minute of arc is one sea mile).
static constexpr long double kSmPerRad = 10800.0L / kPi;

static float SailingAngleRad(const TListTrackPoint& points, int32_t k) {
  if (points.empty()) return 0.0f;
  const int32_t lo = std::max(0, k - kAngleHalfWindow);
  const int32_t hi = std::min(Count(points) - 1, k + kAngleHalfWindow);
  return TMathTools::AngleOfMinutesAsRad(points[lo].Minutes, points[hi].Minutes);
}

static TBoat BoatOnSample(const TListTrackPoint& points, int32_t k) {
  const TTrackPoint& point = points[k];
  TBoat boat;
  boat.Valid = true;
  boat.Position = point.Minutes;
  boat.SailingAngle = SailingAngleRad(points, k);
  boat.AttackAngle = 0.0f;
  // Without a true wind angle the boat has no known tack or leg: no sails, and no bowline twin.
  if (point.TWA == NoValue) {
    boat.TackSide = 0;
    boat.DrawSails = false;
    boat.CourseType = LegNotComputed;
    return boat;
  }
  boat.TackSide = point.TWA < 0.0f ? TackStarboard : TackPort;
  boat.DrawSails = std::fabs(point.TWA) > kSailsLimitDeg;
  boat.CourseType =
      LegCode(std::fabs(point.TWA) < kUpwindLimitDeg ? TLegKind::Beat : TLegKind::Run);
  return boat;
}

// The first sample from k on that lies lookAheadS or more after sample k (counted in whole
// milliseconds, so that sums of day fractions do not miss a sample); the last sample otherwise.
static int32_t LookAheadSample(const TListTrackPoint& points, int32_t k, int64_t lookAheadS) {
  const int64_t fromMs = TDateTools::DateTimeToMSec(points[k].Time);
  for (int32_t j = k; j < Count(points); ++j)
    if (TDateTools::DateTimeToMSec(points[j].Time) - fromMs >= lookAheadS * 1000) return j;
  return Count(points) - 1;
}

static void ApplySample(TJumbo& panel, const TBoat& boat, const TTrackPoint& point,
                        const TTrackPoint& lookAhead) {
  panel.IsApplied = true;
  panel.CourseType = boat.CourseType;
  panel.SOW = point.SOW;
  panel.HDG = point.HDG;
  panel.TWA = point.TWA;
  panel.AWA = point.AWA;
  panel.HEEL = point.HEEL;
  panel.RUD = point.RUD;
  panel.BMG = NoValue;  // measured later by the bowline routing
  panel.TrackPinEnd = TMathTools::MinutesToBogen(lookAhead.Minutes);
}

// Whether t lies between the day's first sample and the day before's one beyond midnight, or
// between its last and the next day's: the only times those samples place the boat.
static bool InGapAcrossMidnight(const TTrack& track, TTime t) {
  const TListTrackPoint& points = track.ListPoints;
  return !points.empty() && ((track.SampleFromDayBefore && t < points.front().Time) ||
                             (track.SampleIntoDayAfter && t > points.back().Time));
}

// The day's samples with the neighbouring days' ones beyond midnight, for a time in the gap
// across midnight: copied only then, so that every other time reads the day's samples in place
// and a player tick outside the day's log copies nothing.
static TListTrackPoint SamplesAcrossMidnight(const TTrack& track) {
  TListTrackPoint points;
  if (track.SampleFromDayBefore) points.push_back(*track.SampleFromDayBefore);
  points.insert(points.end(), track.ListPoints.begin(), track.ListPoints.end());
  if (track.SampleIntoDayAfter) points.push_back(*track.SampleIntoDayAfter);
  return points;
}

void TTracksTools::SetBoatsAtTime(TInterfaceTracks& tracks, TTime t) {
  if (!tracks.FilterShowTracks) return;
  const int64_t lookAheadS = TableValue(TrackCurrentSeconds, tracks.FilterTracksBowLineIndex);
  TJumbo* const panels[] = {&tracks.JumboLft, &tracks.JumboRgt};
  TJumbo* const extraPanels[] = {&tracks.JumboXLft, &tracks.JumboXRgt};
  for (int32_t i = 0; i < Count(tracks.FilterListTrack); ++i) {
    TTrack& track = tracks.FilterListTrack[i];
    track.Boat.Valid = false;
    if (!track.Select) continue;
    TListTrackPoint acrossMidnight;
    const TListTrackPoint* samples = &track.ListPoints;
    int32_t k = GetSampleAtTime(*samples, t);
    if (k < 0 && InGapAcrossMidnight(track, t)) {
      acrossMidnight = SamplesAcrossMidnight(track);
      samples = &acrossMidnight;
      k = GetSampleAtTime(*samples, t);
    }
    const TListTrackPoint& points = *samples;
    if (k < 0) {
      for (TJumbo* panel : panels)
        if (panel->GetIndexTrack() == i) panel->IsApplied = false;
      for (TJumbo* panel : extraPanels)
        if (panel->GetIndexTrackX() == i) panel->IsApplied = false;
      continue;
    }
    track.Boat = BoatOnSample(points, k);
    const TTrackPoint& lookAhead = points[LookAheadSample(points, k, lookAheadS)];
    for (TJumbo* panel : panels)
      if (panel->GetIndexTrack() == i) ApplySample(*panel, track.Boat, points[k], lookAhead);
    for (TJumbo* panel : extraPanels) {
      if (panel->GetIndexTrackX() != i) continue;
      panel->IsApplied = true;
      panel->XVAL = points[k].XVAL;
    }
  }
}

// Course from the bowline towards which the leg leads: into the wind on a beat, away from it
// on a run, across it otherwise.
static long double LegSideRad(int32_t courseType, long double windRad) {
  switch (LegKindOf(courseType).value_or(TLegKind::Reach)) {
    case TLegKind::Run:
      return TMathTools::AddRad(windRad, kPi);
    case TLegKind::Beat:
      return windRad;
    case TLegKind::Reach:
      break;
  }
  return TMathTools::AddRad(windRad, 1.5L * kPi);
}

void TTracksTools::GetBowlineMetrics(TJumbo& jumbo) {
  const TBogen& pinEnd = jumbo.BowlinePinEnd;
  const TBogen& boat = jumbo.TrackPinEnd;
  const long double reachSm = kBowlineReach * TMathTools::DistanceOfBogenAsSm(pinEnd, boat);
  const long double windRad = jumbo.BowlineWind;
  jumbo.AttackP1 =
      TMathTools::GetOrtWegOrt(pinEnd, {reachSm, TMathTools::AddRad(windRad, kPi / 2.0L)});
  jumbo.AttackP2 =
      TMathTools::GetOrtWegOrt(pinEnd, {reachSm, TMathTools::AddRad(windRad, 1.5L * kPi)});
  // Measured in a plane whose longitudes are shortened by the cosine of the pin end's latitude:
  // in plain radian coordinates a bowline running north-south would count one radian of
  // longitude as a whole radian of arc, overstating the gain away from the equator.
  const long double cosLat = std::cos(pinEnd.yRad);
  const auto local = [cosLat](const TBogen& p) { return TBogen{p.xRad * cosLat, p.yRad}; };
  const long double gainRad =
      TMathTools::GetAbstandPunktGerade(local(boat), local(jumbo.AttackP1), local(jumbo.AttackP2));
  const long double gainM = gainRad * kSmPerRad * MetersPerSeaMile;
  const long double sideRad = LegSideRad(jumbo.CourseType, windRad);
  const TBogen q1 = TMathTools::GetOrtWegOrt(jumbo.AttackP1, {reachSm, sideRad});
  const TBogen q2 = TMathTools::GetOrtWegOrt(jumbo.AttackP2, {reachSm, sideRad});
  const auto point = [](const TBogen& p) {
    return TPointF{static_cast<float>(p.xRad), static_cast<float>(p.yRad)};
  };
  const TPolygon towardsLeg = {point(jumbo.AttackP1), point(q1), point(q2), point(jumbo.AttackP2)};
  const bool ahead = TMathTools::GetInPolygon(boat, towardsLeg);
  jumbo.BMG = static_cast<float>(ahead || gainM == 0.0L ? gainM : -gainM);
}
