/*
 * Builds the wind speed and direction graphs for the shown boat's wind source and marks the shown
 * time on them. PrepareData sets the header, the position and the range first, cutting the range
 * to the times the source covers. Each source then has its own way of placing points: two end
 * points for a constant wind, one for each stored GRIB field, and even steps for coach boats and
 * patterns. All of them pass through AddPoint, after which the axes are formatted and the result
 * is published. PrepareLine repeats the lookup for the single shown time.
 */
#include "measurements/CTStripChartsWind.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTCubeTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"

namespace {

constexpr const char* kTitleSpeed = "Wind speed";
constexpr const char* kTitleDir = "Wind dir";
constexpr const char* kUnitSpeed = "kts";
constexpr const char* kWindUnitDir = "deg";
// Used for TrueWind, GRIB and None. None of these loops over even samples, so the value does not
// affect their points.
constexpr uint32_t kStepStaticS = 3600;
constexpr long double kSpeedBottomDef = 6;
constexpr uint16_t kWindSpeedTicsDef = 7;

// A selection that WindSourceOf cannot map is treated as None, which gathers no points.
TWindSource ShownWindSource(const TDataFactory& dataFactory) {
  return WindSourceOf(
             dataFactory.InterfaceRouting.IndexWind[static_cast<size_t>(dataFactory.IndexBoat)])
      .value_or(TWindSource::None);
}

// Borrowed from InterfaceRouting and null while the boat has no GRIB wind, so each caller tests
// it.
const TCube2D* GRIBWindCube(const TDataFactory& dataFactory) {
  return dataFactory.InterfaceRouting.GRIBWindDataCube[static_cast<size_t>(dataFactory.IndexBoat)]
      .get();
}

}  // namespace

void TStripChartsWind::GetData(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats) {
  SetGatheredOnShownDay(dataFactory.InterfaceTime);
  const TWindSource source = ShownWindSource(dataFactory);
  auto gathered = std::make_unique<TGathered>();
  PrepareData(dataFactory, *gathered, source);
  switch (source) {
    case TWindSource::TrueWind:
      GetDataStatic(dataFactory, *gathered);
      break;
    case TWindSource::GRIB:
      GetDataGRIB(dataFactory, *gathered);
      break;
    case TWindSource::CoachBoats:
      GetDataSimulator(dataFactory, coachBoats, *gathered);
      break;
    case TWindSource::Pattern:
      GetDataPattern(dataFactory, *gathered);
      break;
    // None gathers nothing but still goes on to FinalizeData and Publish, so points of the source
    // shown before do not stay on the graphs.
    case TWindSource::None:
      break;
  }
  FinalizeData(dataFactory, *gathered);
  Publish(std::move(gathered), dataFactory.InterfaceStripWindSpeed,
          dataFactory.InterfaceStripWindDir);
}

void TStripChartsWind::DrawGraph(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats) {
  if (!dataFactory.InterfaceAnalytics.StripWindActive) return;
  TInterfaceGraph& speed = dataFactory.InterfaceStripWindSpeed;
  TInterfaceGraph& dir = dataFactory.InterfaceStripWindDir;
  // PrepareLine runs inside the handed-over function, directly before its results are read. The
  // captured references must stay valid until it has run.
  HandOverDrawing(speed, dir, [this, &dataFactory, &coachBoats, &speed, &dir] {
    PrepareLine(dataFactory, coachBoats);
    SetLineAtShownTime(dataFactory, speed, dir, APolar, AValid);
  });
}

void TStripChartsWind::PrepareData(TDataFactory& dataFactory, TGathered& gathered,
                                   TWindSource source) {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t boat = static_cast<size_t>(dataFactory.IndexBoat);
  std::string& header = dataFactory.InterfaceAnalytics.StripHeaderWind;
  // This refers to the shared header itself, so it is emptied first; otherwise a switch to None
  // would leave the old source's text standing.
  header.clear();
  if (source == TWindSource::TrueWind) header = "Static wind field";
  if (source == TWindSource::GRIB) header = "GRIB file " + routing.GRIBWindFileName[boat];
  if (source == TWindSource::CoachBoats) {
    header = "Coachboat wind field " +
             FormatDateTime("dd.mm.yyyy", dataFactory.InterfaceTime.DateTimeLOC);
  }
  if (source == TWindSource::Pattern)
    header = "Pattern wind field " + routing.PatternWindTemporalName[boat];
  SetStripPositionGraph(dataFactory, dataFactory.InterfaceAnalytics.StripWindPositionIndex);
  GetGraphSettings(gathered, source);
  AStripTime = dataFactory.InterfaceAnalytics.StripWindFrom;
  AStripTimeEnd = dataFactory.InterfaceAnalytics.StripWindTo;
  // Follows the two assignments because it narrows them in place.
  SetValidDateTime(dataFactory, source);
  AStripTimePattern = GetTimePatternAsSec(dataFactory, source);
  // Of the stepped sources just the coach boats can leave samples out, where no boat measured; a
  // pattern gives a wind for every sample.
  if (source == TWindSource::CoachBoats) OpenLinesAtLeftOutSamples(gathered);
}

void TStripChartsWind::GetGraphSettings(TGathered& gathered, TWindSource source) {
  TInterfaceGraph& speed = gathered.First;
  TInterfaceGraph& dir = gathered.Second;
  speed.Title = kTitleSpeed;
  speed.UnitAxisY1 = speed.UnitAxisY2 = kUnitSpeed;
  dir.Title = kTitleDir;
  dir.UnitAxisY1 = dir.UnitAxisY2 = kWindUnitDir;
  // GRIB points are single fields, so they are marked; the other sources show as plain lines.
  speed.MarkY1 = source == TWindSource::GRIB ? 1 : 0;
  speed.DrawRegression = dir.DrawRegression = true;
  speed.TicBottomY1Def = kSpeedBottomDef;
  speed.TicCntAxisY1Def = kWindSpeedTicsDef;
  dir.TicBottomY1Def = 0;
  dir.DrawLR = true;
  dir.MarkY1 = speed.MarkY1;
}

// Trims the range to the times the source has data for. With a strip from 08:00 to 20:00 and coach
// boats measuring from 09:30 to 18:00, the range becomes 34200..64800 s. A constant wind and a
// pattern have no such limits and return unchanged.
void TStripChartsWind::SetValidDateTime(TDataFactory& dataFactory, TWindSource source) {
  TDateTime from = SampleLOC(dataFactory.InterfaceTime, AStripTime);
  TDateTime to = SampleLOC(dataFactory.InterfaceTime, AStripTimeEnd);
  if (source == TWindSource::GRIB) {
    const TCube2D* cube = GRIBWindCube(dataFactory);
    // The range stays as requested here; GetDataGRIB makes its own test for the missing cube and
    // adds nothing.
    if (cube == nullptr) return;
    const uint8_t zone = dataFactory.InterfaceTime.TimeZone;
    from = std::max(from, ToolFactory.DateTools->GMTToLocal(zone, cube->GetTimeFirstField()));
    to = std::min(to, ToolFactory.DateTools->GMTToLocal(zone, cube->GetTimeLastField()));
  } else if (source == TWindSource::CoachBoats) {
    // The coach boats change under the state lock.
    std::lock_guard shared(dataFactory.SharedStateLock);
    const TListCoachBoat& list = dataFactory.InterfaceCoachBoat.ListCoachBoat;
    // TimeFirst and TimeLast are compared as they are with the strip's local times, unlike the
    // cube's GMT times above. The results are copies, so the lock can end with this block.
    from = std::max(from, list.TimeFirst);
    to = std::min(to, list.TimeLast);
  } else {
    return;
  }
  // A range that ended before it began gathers nothing.
  if (to < from) {
    AStripTime = 1;
    AStripTimeEnd = 0;
    return;
  }
  AStripTime = ToolFactory.StringTools->ParseTimeAsSec(from);
  AStripTimeEnd = ToolFactory.StringTools->ParseTimeAsSec(to);
}

uint32_t TStripChartsWind::GetTimePatternAsSec(TDataFactory& dataFactory,
                                               TWindSource source) const {
  // A GRIB wind is not stepped through: its points stand at its own field times.
  if (source == TWindSource::CoachBoats || source == TWindSource::Pattern)
    return GetStepBySpan(dataFactory.InterfaceStripWindSpeed);
  return kStepStaticS;
}

// The speed is plotted as it comes, without a change of unit, and the angle is turned from radians
// into degrees. A wind without a direction gives a speed point alone, so the two lists can differ
// in length.
void TStripChartsWind::AddPoint(TGathered& gathered, uint32_t t, const TPolar& polar) {
  const float x = static_cast<float>(t);
  gathered.First.PointsY1.push_back(TPointF{x, static_cast<float>(polar.Betrag)});
  if (!HasDirection(polar)) return;
  gathered.Second.PointsY1.push_back(
      TPointF{x, static_cast<float>(polar.Winkel * DegPerRad<long double>)});
}

void TStripChartsWind::GetDataStatic(const TDataFactory& dataFactory, TGathered& gathered) {
  const TPolar& wind =
      dataFactory.InterfaceRouting.TrueWind[static_cast<size_t>(dataFactory.IndexBoat)];
  // A constant wind needs just its two end points, since the line between them is level.
  AddPoint(gathered, AStripTime, wind);
  AddPoint(gathered, AStripTimeEnd, wind);
}

void TStripChartsWind::GetDataGRIB(const TDataFactory& dataFactory, TGathered& gathered) {
  const TCube2D* cube = GRIBWindCube(dataFactory);
  if (cube == nullptr) return;
  const TBogen position = dataFactory.InterfaceAnalytics.StripPositionGraph;
  // A point, drawn as a square, at each time the file holds a field, not at steps of its first
  // interval from the strip's start: a field the file leaves out, a forecast whose steps grow,
  // or a strip starting between fields would mark a time interpolated between two fields as a
  // field of its own.
  for (int32_t f = 0; f < cube->GetTimeFieldCount(); ++f) {
    const TDateTime gmt = cube->GetTimeField(f);
    // Empty when the field does not fall on the shown day, which matters because a GRIB file can
    // span several days and the axis holds only one.
    const std::optional<uint32_t> t = SecondsOnShownDay(dataFactory, gmt);
    // Both ends count. With fields at every third hour from 0 and a range of 7200..36000 s, the
    // points stand at 10800, 21600 and 32400.
    if (!t || *t < AStripTime || *t > AStripTimeEnd) continue;
    // Where the file has no data (outside its grid, a bit map's gap) there is no point: a 0 kts
    // square would be a calm nobody forecast.
    const std::optional<TCartesian> wind = ToolFactory.CubeTools->ValueAt(gmt, position, cube);
    if (wind) AddPoint(gathered, *t, TMathTools::CartesianToPolar(*wind));
  }
}

// Steps through the range and interpolates between the boats at the strip position. Returning from
// the inner function skips one sample, not the rest of the loop.
void TStripChartsWind::GetDataSimulator(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats,
                                        TGathered& gathered) {
  const TBogen position = dataFactory.InterfaceAnalytics.StripPositionGraph;
  ForEachSample([&](uint32_t t) {
    const TDateTime local = SampleLOC(dataFactory.InterfaceTime, t);
    // A time no coach boat measured (between two boats' spans) has no point: a 0 kts point
    // would be a calm nobody measured.
    if (!coachBoats.GetTimeInRange(dataFactory, local)) return;
    // Has to come before the interpolation and use the same slot, because the interpolation reads
    // the boats' state for that slot. Left out, a sample would be worked out from the state of
    // another time.
    coachBoats.GetCoachBoatsAtTime(TPackageCoachBoat::SlotStripChart, dataFactory, local);
    AddPoint(gathered, t,
             TMathTools::CartesianToPolar(ToolFactory.CubeTools->IntpVektorCAtPos(
                 TPackageCoachBoat::SlotStripChart, dataFactory.InterfaceCoachBoat.ListCoachBoat,
                 position)));
  });
}

// Takes the boat's constant wind as the base and applies its pattern, with origin as the time the
// pattern is counted from. The returned angle is in radians.
TPolar TStripChartsWind::PatternWindAt(const TDataFactory& dataFactory, TDateTime gmt,
                                       TDateTime origin) const {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t boat = static_cast<size_t>(dataFactory.IndexBoat);
  return TMathTools::CartesianToPolar(
      ToolFactory.CubeTools->IntpCubePatterns(gmt, origin, dataFactory.InterfaceTime.TimeZone,
                                              routing.TrueWind[boat], routing.PatternWind[boat]));
}

void TStripChartsWind::GetDataPattern(const TDataFactory& dataFactory, TGathered& gathered) {
  TDateTime origin = dataFactory.InterfaceRouting.DateTimeGMT;
  // A routing start of 0 means none is set, so the shown time serves as the origin instead.
  if (origin == 0) origin = dataFactory.InterfaceTime.DateTimeGMT;
  ForEachSample([&](uint32_t t) {
    AddPoint(gathered, t, PatternWindAt(dataFactory, SampleGMT(dataFactory, t), origin));
  });
}

// Uses the requested span, not the trimmed one, so the axis keeps its length when the source
// covers only part of it.
void TStripChartsWind::FinalizeData(const TDataFactory& dataFactory, TGathered& gathered) {
  const TInterfaceAnalytics& analytics = dataFactory.InterfaceAnalytics;
  FormatAxisXAsHours(analytics.StripWindFrom, analytics.StripWindTo, gathered.First);
  FormatAxisXAsHours(analytics.StripWindFrom, analytics.StripWindTo, gathered.Second);
  FormatAxisY1Y2AsKts(gathered.First);
  FormatAxisY1Y2AsDeg(gathered.Second);
}

void TStripChartsWind::PrepareLine(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats) {
  // Reset first, so TrueWind, None and a lookup without a result all end with no valid value.
  AValid = false;
  const TWindSource source = ShownWindSource(dataFactory);
  const TDateTime gmt = dataFactory.InterfaceTime.DateTimeGMT;
  const TBogen position = dataFactory.InterfaceAnalytics.StripPositionGraph;
  if (source == TWindSource::GRIB) {
    const TCube2D* cube = GRIBWindCube(dataFactory);
    const std::optional<TCartesian> wind =
        cube == nullptr ? std::nullopt : ToolFactory.CubeTools->ValueAt(gmt, position, cube);
    if (wind) {
      APolar = TMathTools::CartesianToPolar(*wind);
      AValid = true;
    }
  }
  if (source == TWindSource::CoachBoats) {
    const TDateTime local = dataFactory.InterfaceTime.DateTimeLOC;
    if (coachBoats.GetTimeInRange(dataFactory, local)) {
      // Fills the same strip slot as GetDataSimulator, for the shown time now, so neither may rely
      // on what the other left in it.
      coachBoats.GetCoachBoatsAtTime(TPackageCoachBoat::SlotStripChart, dataFactory, local);
      APolar = TMathTools::CartesianToPolar(ToolFactory.CubeTools->IntpVektorCAtPos(
          TPackageCoachBoat::SlotStripChart, dataFactory.InterfaceCoachBoat.ListCoachBoat,
          position));
      AValid = true;
    }
  }
  if (source == TWindSource::Pattern) {
    APolar = PatternWindAt(dataFactory, gmt, dataFactory.InterfaceRouting.DateTimeGMT);
    AValid = true;
  }
  // One conversion to degrees for all sources, done only when APolar was set in this call. Without
  // the test, a kept 90 would be scaled again to about 5157.
  if (AValid) APolar.Winkel *= DegPerRad<long double>;
}
