/*
 * Turns the current source selected for the shown boat into two graphs over time, speed and
 * direction, and marks the shown time on them. PrepareData comes first because it sets the
 * position, the span and the step the gathering loops work with. One gathering path then fills a
 * private TGathered: cube sources are read at even steps, while measured records stand at their
 * own times. The axes are formatted once the points are in, and Publish hands the result to the
 * shared graphs. DrawGraph looks the current up afresh at the shown time instead of searching the
 * gathered points.
 */
#include "measurements/CTStripChartsCurrent.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTCubeTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The place in this table is the fetch index, so reordering the entries changes the radius an
// index selects, and the size sets the highest index accepted.
constexpr std::array<float, 8> kFetchRadiiM = {50, 100, 200, 300, 500, 1000, 2000, 5000};
// Indexed by IndexUnit, the same index AddPoint passes to PolarAsUnits. The order has to agree
// with that function, or the axis would name another unit than the one plotted.
constexpr std::array<const char*, 3> kSpeedUnits = {"kts", "m/min", "m/sec"};
constexpr const char* kCurrentUnitDir = "deg to";
// Sample steps in seconds. Over a whole day, 300 s makes 288 steps and 60 s makes 1440.
constexpr uint32_t kStepModelS = 300;
constexpr uint32_t kStepMeasuredS = 300;
constexpr uint32_t kStepSyntheticS = 60;
constexpr uint32_t kStepOtherS = 3600;
/// The tidal-model cube is laid out again after this much strip time.
constexpr int64_t kModelRenewS = 5 * 3600;
// Cube time shifts are in minutes while a TDateTime counts days, so a shift of 90 becomes 90 /
// 1440 = 0.0625 day.
constexpr double kMinutesPerDay = 1440;
constexpr float kMinutesPerHour = 60;
constexpr uint16_t kCurrentSpeedTicsDef = 4;
constexpr uint16_t kDirTicsDef = 7;

// A selection that CurrentSourceOf cannot map counts as None, so callers can switch on the result
// without a test of their own. The boat index is not range checked here.
TCurrentSource ShownCurrentSource(const TDataFactory& dataFactory) {
  return CurrentSourceOf(
             dataFactory.InterfaceRouting.IndexCurrent[static_cast<size_t>(dataFactory.IndexBoat)])
      .value_or(TCurrentSource::None);
}

size_t Boat(const TDataFactory& dataFactory) { return static_cast<size_t>(dataFactory.IndexBoat); }

// The pointer is borrowed from InterfaceRouting, which keeps ownership. It is null while the boat
// has no such cube, so callers test it before use.
const TCube2D* GRIBCurrentCube(const TDataFactory& dataFactory) {
  return dataFactory.InterfaceRouting.GRIBCurrentDataCube[Boat(dataFactory)].get();
}

// The cube the strip reads a source's current from; none for a source without one.
const TCube2D* CurrentCube(const TDataFactory& dataFactory, TCurrentSource source) {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  switch (source) {
    case TCurrentSource::TidalModel:
      return routing.ModelCurrentDataCube[Boat(dataFactory)].get();
    case TCurrentSource::GRIB:
      return GRIBCurrentCube(dataFactory);
    case TCurrentSource::Synthetic:
      return routing.SynthCurrentDataCube[Boat(dataFactory)].get();
    // These sources are listed instead of being covered by a default, so a compiler that warns
    // about unhandled enumerators can point here when a source is added.
    case TCurrentSource::None:
    case TCurrentSource::CoachBoats:
    case TCurrentSource::Tracks:
      break;
  }
  return nullptr;
}

// GetData uses this to choose between hours and seconds for x, and FinalizeData uses it to choose
// the x axis. Both have to ask the same question, or points in hours would land on an axis in
// seconds.
bool ByTideTime(const TDataFactory& dataFactory, TCurrentSource source) {
  return source == TCurrentSource::CoachBoats &&
         dataFactory.InterfaceCoachBoat.DisplayCurrentHWTime;
}

}  // namespace

// A radius of 0 for an unknown index still lets GetInFetchRadius accept a record lying exactly on
// the strip position, and no other.
float TStripChartsCurrent::GetFetchRadiusM(int32_t fetchIndex) {
  if (fetchIndex < 0 || static_cast<size_t>(fetchIndex) >= kFetchRadiiM.size()) return 0;
  return kFetchRadiiM[static_cast<size_t>(fetchIndex)];
}

// At most one gathering path runs, since the conditions exclude each other. None and Tracks run
// none of them and publish graphs that have axes and a header but no points.
void TStripChartsCurrent::GetData(TDataFactory& dataFactory, TPackageTides& tides) {
  SetGatheredOnShownDay(dataFactory.InterfaceTime);
  const TCurrentSource source = ShownCurrentSource(dataFactory);
  auto gathered = std::make_unique<TGathered>();
  PrepareData(dataFactory, *gathered, source);
  if (source == TCurrentSource::TidalModel) GetDataModel(dataFactory, tides, *gathered);
  if (source == TCurrentSource::GRIB || source == TCurrentSource::Synthetic) {
    GetDataOther(dataFactory, source, *gathered);
  }
  if (source == TCurrentSource::CoachBoats && !ByTideTime(dataFactory, source)) {
    GetDataMeasuredAll(dataFactory, *gathered);
  }
  if (ByTideTime(dataFactory, source)) GetDataMeasuredTide(dataFactory, *gathered);
  FinalizeData(dataFactory, *gathered, source);
  // Ownership moves to Publish, so nothing may touch the gathered data after this call. It comes
  // last because the points and the axes have to be complete by then.
  Publish(std::move(gathered), dataFactory.InterfaceStripCurrentsSpeed,
          dataFactory.InterfaceStripCurrentsDir);
}

void TStripChartsCurrent::DrawGraph(TDataFactory& dataFactory) {
  if (!dataFactory.InterfaceAnalytics.StripCurrentsActive) return;
  TInterfaceGraph& speed = dataFactory.InterfaceStripCurrentsSpeed;
  TInterfaceGraph& dir = dataFactory.InterfaceStripCurrentsDir;
  // The line values are worked out inside the handed-over function, so APolar and AValid are
  // written right where SetLineAtShownTime reads them. The function holds references, so the data
  // factory and this object must outlive it.
  HandOverDrawing(speed, dir, [this, &dataFactory, &speed, &dir] {
    PrepareLine(dataFactory);
    SetLineAtShownTime(dataFactory, speed, dir, APolar, AValid);
  });
}

// Most sources return straight from the switch; CoachBoats leaves it for the display flags below.
// Those are tested in turn and a later one overwrites an earlier one: with both DisplayCurrentAll
// and DisplayCurrentHWTime set, the high water text wins. With no flag set the header stays empty.
std::string TStripChartsCurrent::Header(const TDataFactory& dataFactory, TCurrentSource source) {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t boat = Boat(dataFactory);
  switch (source) {
    case TCurrentSource::None:
      return "No currents source selected";
    case TCurrentSource::TidalModel:
      return "Model of " + dataFactory.InterfaceMap.GetChartName();
    case TCurrentSource::GRIB:
      return "GRIB file " + routing.GRIBCurrentFileName[boat];
    case TCurrentSource::Synthetic:
      return "Synthetic currents \"" +
             ExtractFileNameWithoutExt(routing.SynthCurrentFileName[boat]) + "\"";
    case TCurrentSource::CoachBoats:
      break;
    case TCurrentSource::Tracks:
      return "";
  }
  const TInterfaceCoachBoat& coach = dataFactory.InterfaceCoachBoat;
  const TDateTime local = dataFactory.InterfaceTime.DateTimeLOC;
  std::string header;
  if (coach.DisplayCurrentAll) header = "Measured currents all data";
  if (coach.DisplayCurrentDay)
    header = "Currents measured  at " + FormatDateTime("dd.mm.yyyy", local);
  if (coach.DisplayCurrentDayTime) {
    header = "Currents measured at " + FormatDateTime("dd.mm.yyyy hh:nn", local);
  }
  if (coach.DisplayCurrentHWTime) header = "All currents measurements related to highwater";
  return header;
}

void TStripChartsCurrent::PrepareData(TDataFactory& dataFactory, TGathered& gathered,
                                      TCurrentSource source) {
  dataFactory.InterfaceAnalytics.StripHeaderCurrents = Header(dataFactory, source);
  // Both the cube lookups and the fetch radius test measure from StripPositionGraph, so the
  // position is settled before any gathering starts.
  SetStripPositionGraph(dataFactory, dataFactory.InterfaceAnalytics.StripCurrentsPositionIndex);
  GetGraphSettings(dataFactory.InterfaceSystem, gathered, source);
  AStripTime = dataFactory.InterfaceAnalytics.StripCurrentsFrom;
  AStripTimeEnd = dataFactory.InterfaceAnalytics.StripCurrentsTo;
  // Narrows AStripTime and AStripTimeEnd in place, so it has to follow the two assignments above;
  // called earlier, its result would be overwritten.
  SetValidDateTime(dataFactory, source);
  AStripTimePattern = GetTimePatternAsSec(dataFactory, source);
}

void TStripChartsCurrent::GetGraphSettings(const TInterfaceSystem& system, TGathered& gathered,
                                           TCurrentSource source) {
  TInterfaceGraph& speed = gathered.First;
  TInterfaceGraph& dir = gathered.Second;
  const int32_t unit = system.IndexUnit;
  // An index outside the table gives an empty unit text instead of a read past the end.
  const char* unitText = unit >= 0 && static_cast<size_t>(unit) < kSpeedUnits.size()
                             ? kSpeedUnits[static_cast<size_t>(unit)]
                             : "";
  speed.Title = "Currents speed";
  speed.UnitAxisY1 = speed.UnitAxisY2 = unitText;
  dir.Title = "Currents dir";
  dir.UnitAxisY1 = dir.UnitAxisY2 = kCurrentUnitDir;
  // Measured currents are separate records in list order, not a series along the time axis, so
  // they are set to show as squares. The sampled sources use 0 for both settings.
  const bool squares = source == TCurrentSource::CoachBoats;
  speed.MarkY1 = squares ? 1 : 0;
  speed.LineY1 = squares ? -1 : 0;
  speed.TicBottomY1Def = 0;
  speed.TicCntAxisY1Def = kCurrentSpeedTicsDef;
  dir.TicBottomY1Def = 0;
  dir.TicCntAxisY1Def = kDirTicsDef;
  dir.MarkY1 = speed.MarkY1;
  dir.LineY1 = speed.LineY1;
}

// Cuts a GRIB strip down to the time its cube covers, so no sample is asked for outside the
// fields. For example, with no zone offset, fields from 06:00 to 18:00 and a shift of 60 minutes
// cover 07:00 to 19:00, and a strip over the whole day shrinks to 25200..68400 s. Other sources
// keep the requested span, and so does GRIB without a cube.
void TStripChartsCurrent::SetValidDateTime(TDataFactory& dataFactory, TCurrentSource source) {
  if (source != TCurrentSource::GRIB) return;
  const TCube2D* cube = GRIBCurrentCube(dataFactory);
  if (cube == nullptr) return;
  // A field shifted by the cube's time shift stands for the current that much later.
  const uint8_t zone = dataFactory.InterfaceTime.TimeZone;
  // The shift is added here and subtracted in GetCurrent. The two signs belong together: changing
  // one alone would cut the strip at times the lookup does not match.
  const auto shown = [&](TDateTime fieldTime) {
    return ToolFactory.DateTools->GMTToLocal(
        zone, fieldTime + static_cast<double>(cube->GetTimeShift()) / kMinutesPerDay);
  };
  const TDateTime from =
      std::max(SampleLOC(dataFactory.InterfaceTime, AStripTime), shown(cube->GetTimeFirstField()));
  const TDateTime to = std::min(SampleLOC(dataFactory.InterfaceTime, AStripTimeEnd),
                                shown(cube->GetTimeLastField()));
  // A start after the end stands for an empty range. Setting both to 0 would not do, because that
  // range still holds the sample at second 0.
  if (to < from) {
    AStripTime = 1;
    AStripTimeEnd = 0;
    return;
  }
  AStripTime = ToolFactory.StringTools->ParseTimeAsSec(from);
  AStripTimeEnd = ToolFactory.StringTools->ParseTimeAsSec(to);
}

uint32_t TStripChartsCurrent::GetTimePatternAsSec(TDataFactory& dataFactory,
                                                  TCurrentSource source) const {
  switch (source) {
    case TCurrentSource::TidalModel:
      return kStepModelS;
    case TCurrentSource::GRIB: {
      const TCube2D* cube = GRIBCurrentCube(dataFactory);
      // The field interval is in minutes, so 180 gives a step of 10800 s. A missing cube counts as
      // interval 0 and takes the fallback below.
      const int64_t patternS = cube == nullptr ? 0 : cube->GetFieldTimePattern() * 60;
      // A cube without a field interval is sampled about once per pixel instead.
      return patternS > 0 ? static_cast<uint32_t>(patternS)
                          : GetStepBySpan(dataFactory.InterfaceStripCurrentsSpeed);
    }
    case TCurrentSource::CoachBoats:
      return kStepMeasuredS;
    case TCurrentSource::Synthetic:
      return kStepSyntheticS;
    case TCurrentSource::None:
    case TCurrentSource::Tracks:
      return kStepOtherS;
  }
  // Reached just for a value outside the enumerators; it keeps every path returning a step.
  return kStepOtherS;
}

// A missing cube and a missing value both come back as nullopt, so callers need a single test.
// With a shift of 30 minutes, a request for 12:00 reads the cube at 11:30. The angle of the result
// is in radians; callers convert it.
std::optional<TPolar> TStripChartsCurrent::GetCurrent(const TDataFactory& dataFactory,
                                                      TCurrentSource source, const TBogen& position,
                                                      TDateTime gmt) const {
  const TCube2D* cube = CurrentCube(dataFactory, source);
  if (cube == nullptr) return std::nullopt;
  // A shifted field holds the current that much later.
  const TDateTime shifted = gmt - static_cast<double>(cube->GetTimeShift()) / kMinutesPerDay;
  const std::optional<TCartesian> vector = ToolFactory.CubeTools->ValueAt(shifted, position, cube);
  if (!vector) return std::nullopt;
  return TMathTools::CartesianToPolar(*vector);
}

void TStripChartsCurrent::AddPoint(const TDataFactory& dataFactory, TGathered& gathered, float x,
                                   const std::optional<TPolar>& current) const {
  // A time the source has no current for is left out: a gap, not a slack.
  if (!current) return;
  const TPolar& polar = *current;
  gathered.First.PointsY1.push_back(TPointF{
      x, ToolFactory.StringTools->PolarAsUnits(polar, dataFactory.InterfaceSystem.IndexUnit)});
  // A current without a direction keeps its speed point but adds none here, so the direction list
  // can be shorter than the speed list. Never pair the two by index; match them by x.
  if (!HasDirection(polar)) return;
  // The angle is in radians up to this point, so a quarter turn is plotted as 90.
  gathered.Second.PointsY1.push_back(
      TPointF{x, static_cast<float>(polar.Winkel * DegPerRad<long double>)});
}

// The model cube holds currents laid out for a limited stretch of time, so it is refilled as the
// samples move on. GetCurrent reads that same cube, which is why each lay-out has to come before
// the lookup of its sample.
void TStripChartsCurrent::GetDataModel(TDataFactory& dataFactory, TPackageTides& tides,
                                       TGathered& gathered) {
  TCube2D* cube = dataFactory.InterfaceRouting.ModelCurrentDataCube[Boat(dataFactory)].get();
  const TBogen position = dataFactory.InterfaceAnalytics.StripPositionGraph;
  TDateTime laidOut = SampleGMT(dataFactory, AStripTime);
  tides.GetModelCurrent(nullptr, laidOut, dataFactory, cube);
  ForEachSample([&](uint32_t t) {
    const TDateTime gmt = SampleGMT(dataFactory, t);
    // With samples every 300 s from 0, the cube is renewed at 18000, 36000, 54000 and 72000 s,
    // which makes five lay-outs for a whole day including the first. The second condition limits
    // renewal to samples later than the last lay-out.
    if (TDateTools::GetSecondsBetween(gmt, laidOut) >= kModelRenewS && gmt > laidOut) {
      laidOut = gmt;
      tides.GetModelCurrent(nullptr, laidOut, dataFactory, cube);
    }
    AddPoint(dataFactory, gathered, static_cast<float>(t),
             GetCurrent(dataFactory, TCurrentSource::TidalModel, position, gmt));
  });
}

// These cubes are read as they stand, with no lay-out between samples, so the data factory can
// stay const here.
void TStripChartsCurrent::GetDataOther(const TDataFactory& dataFactory, TCurrentSource source,
                                       TGathered& gathered) {
  const TBogen position = dataFactory.InterfaceAnalytics.StripPositionGraph;
  ForEachSample([&](uint32_t t) {
    AddPoint(dataFactory, gathered, static_cast<float>(t),
             GetCurrent(dataFactory, source, position, SampleGMT(dataFactory, t)));
  });
}

// Record positions are kept in minutes and converted before the distance is taken. The limit is
// inclusive: at index 2 a record 200 m away counts and one 201 m away does not.
bool TStripChartsCurrent::GetInFetchRadius(const TInterfaceAnalytics& analytics,
                                           const TCVektor& record) {
  return TMathTools::DistanceOfBogenAsMeter(TMathTools::MinutesToBogen(record.Position),
                                            analytics.StripPositionGraph) <=
         GetFetchRadiusM(analytics.StripCurrentsFetchIndex);
}

void TStripChartsCurrent::GetDataMeasuredAll(const TDataFactory& dataFactory,
                                             TGathered& gathered) const {
  const TInterfaceAnalytics& analytics = dataFactory.InterfaceAnalytics;
  for (const TCVektor& record : dataFactory.InterfaceCoachBoat.ListCurrentBaseField) {
    if (!GetInFetchRadius(dataFactory.InterfaceAnalytics, record)) continue;
    // The strip's limits are local times of day, so the record's GMT is converted first; compared
    // as GMT it would be off by the zone's offset.
    const TDateTime local =
        ToolFactory.DateTools->GMTToLocal(dataFactory.InterfaceTime.TimeZone, record.DateTime);
    // The date is dropped here, so records of different days share one axis: any record at 14:30
    // local stands at 52200. Both limits of the span are inclusive.
    const uint32_t seconds = TDateTools::GetTimeAsSeconds(local);
    if (seconds < analytics.StripCurrentsFrom || seconds > analytics.StripCurrentsTo) continue;
    AddPoint(dataFactory, gathered, static_cast<float>(seconds),
             TMathTools::CartesianToPolar(record.Cartesian));
  }
}

// There is no test against StripCurrentsFrom and StripCurrentsTo, since those are seconds of the
// day and say nothing about hours around high water.
void TStripChartsCurrent::GetDataMeasuredTide(const TDataFactory& dataFactory,
                                              TGathered& gathered) const {
  for (const TCVektor& record : dataFactory.InterfaceCoachBoat.ListCurrentHWField) {
    if (!GetInFetchRadius(dataFactory.InterfaceAnalytics, record)) continue;
    // A measurement without a known high water has no place on the tidal hours: its marker
    // would stand 1,667 hours out, off the axis, and its speed would still size the speed axis.
    if (record.TimeToHW == NoValue) continue;
    // TimeToHW is in minutes and the axis in hours, so 90 is plotted at 1.5.
    AddPoint(dataFactory, gathered, record.TimeToHW / kMinutesPerHour,
             TMathTools::CartesianToPolar(record.Cartesian));
  }
}

void TStripChartsCurrent::FinalizeData(const TDataFactory& dataFactory, TGathered& gathered,
                                       TCurrentSource source) {
  const TInterfaceAnalytics& analytics = dataFactory.InterfaceAnalytics;
  for (TInterfaceGraph* graph : {&gathered.First, &gathered.Second}) {
    if (ByTideTime(dataFactory, source)) {
      FormatAxisXAsTidalHours(*graph);
    } else {
      // The axis spans the requested times, not the narrowed AStripTime range, so a GRIB cube
      // covering part of the day leaves the rest of the axis blank instead of stretching.
      FormatAxisXAsHours(analytics.StripCurrentsFrom, analytics.StripCurrentsTo, *graph);
    }
  }
  FormatAxisY1Y2AsKts(gathered.First);
  FormatAxisY1Y2AsDeg(gathered.Second);
}

void TStripChartsCurrent::PrepareLine(const TDataFactory& dataFactory) {
  const TCurrentSource source = ShownCurrentSource(dataFactory);
  // Cleared first, so every early return below leaves the values marked as not valid. APolar then
  // still holds its earlier content and must not be read.
  AValid = false;
  if (source != TCurrentSource::TidalModel && source != TCurrentSource::GRIB) return;
  const std::optional<TPolar> current =
      GetCurrent(dataFactory, source, dataFactory.InterfaceAnalytics.StripPositionGraph,
                 dataFactory.InterfaceTime.DateTimeGMT);
  if (!current) return;
  AValid = true;
  APolar = *current;
  // Converts to degrees in place. This works because APolar was freshly assigned in radians just
  // above; converting a kept value would scale it twice.
  APolar.Winkel *= DegPerRad<long double>;
}
