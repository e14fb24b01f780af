#include "routing/CTRouting.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTListPolars.h"
#include "data/CTSourceKinds.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTDynamicRouting.h"
#include "routing/CTDynamicRoutingTrack.h"
#include "routing/CTIsochronicRouting.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTPolarsReader.h"
#include "routing/CTRhumblineRouting.h"
#include "routing/CTRoutedBoat.h"
#include "sources/CTPackageMaps.h"

TRouting::TRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                   TDataFactory& dataFactory)
    : ToolFactory(toolFactory), Chart(packageFactory.PackageMaps.get()) {
  TPackagePolars* polars = packageFactory.PackagePolars.get();
  TPackageCoachBoat* coachBoat = packageFactory.PackageCoachBoat.get();
  DynamicRouting = std::make_unique<TDynamicRouting>(&toolFactory, polars, coachBoat, &dataFactory);
  DynamicRoutingTrack =
      std::make_unique<TDynamicRoutingTrack>(&toolFactory, polars, coachBoat, &dataFactory);
  IsochronicRouting =
      std::make_unique<TIsochronicRouting>(&toolFactory, polars, coachBoat, &dataFactory);
  RhumblineRouting =
      std::make_unique<TRhumblineRouting>(&toolFactory, polars, coachBoat, &dataFactory);
}

TRouting::~TRouting() {
  DynamicRouting.reset();
  DynamicRoutingTrack.reset();
  RhumblineRouting.reset();
  IsochronicRouting.reset();
}

std::array<TRoutingMath*, 4> TRouting::Engines() const {
  return {DynamicRouting.get(), DynamicRoutingTrack.get(), IsochronicRouting.get(),
          RhumblineRouting.get()};
}

void TRouting::SetStop(const TRoutingStop& stop) {
  for (TRoutingMath* engine : Engines()) engine->Stop = stop;
}

TRouting::TLegFields::TLegFields(TRouting& routing, const TInterfaceRouting& state)
    : routing_(routing) {
  const std::shared_ptr<TRoutingFields> fields = routing.DynamicRouting->TakeFields(state);
  for (TRoutingMath* engine : routing_.Engines()) engine->Fields = fields;
}

TRouting::TLegFields::~TLegFields() {
  for (TRoutingMath* engine : routing_.Engines()) engine->Fields.reset();
}

void TRouting::GetTypeOfCourse(int32_t courseType, const TCourseLeg& courseLeg,
                               TRoutingLeg& routingLeg, TInterfaceRouting& routing) {
  // A leg between two marks at one place has no direction, so it is no beat, run or reach: the
  // laylines laid through its finish made it a run that no grid could sail ("Error: Irregular
  // conditions"). It is not computed and, sailed nowhere, takes no time; it is named as the
  // engines name a leg too short for their grids.
  if (!courseLeg.HasLength()) {
    routingLeg.TypeOfCourse = LegNotComputed;
    routingLeg.Valid = false;
    TRoutedBoat::FillMessage(routing, MessageLegDistanceShort);
    return;
  }
  // Laying the test laylines may leave messages about them; a leg that comes out valid does
  // not carry them.
  std::string& message = TRoutedBoat::Message(routing);
  const std::string before = message;
  TLegKind kind = TLegKind::Reach;
  routingLeg.TypeOfCourse = LegCode(kind);
  if (DynamicRouting->GetFinishInLaylines(TLegKind::Beat, courseLeg, routingLeg, Chart, routing)) {
    kind = TLegKind::Beat;
  } else if (DynamicRouting->GetFinishInLaylines(TLegKind::Run, courseLeg, routingLeg, Chart,
                                                 routing)) {
    kind = TLegKind::Run;
  }
  routingLeg.TypeOfCourse = LegCode(kind);
  if (kind == TLegKind::Reach) routingLeg.Valid = true;
  if (routingLeg.Valid && message != before) message = before;
  if (courseType == CourseSpecialBeat && kind != TLegKind::Beat) {
    routingLeg.Valid = false;
    TRoutedBoat::ReplaceMessage(routing, "Error: Course is not Beat");
  } else if (courseType == CourseSpecialRun && kind != TLegKind::Run) {
    routingLeg.Valid = false;
    TRoutedBoat::ReplaceMessage(routing, "Error: Course is not Run");
  }
}

TRouting::TEngine TRouting::SelectEngine(const TRoutingLeg& routingLeg,
                                         const TInterfaceRouting& routing) {
  const size_t boat = static_cast<size_t>(TRoutedBoat::Of(routing));
  const std::optional<TLegKind> kind = LegKindOf(routingLeg.TypeOfCourse);
  if (!kind) return TEngine::None;
  switch (*kind) {
    case TLegKind::Beat:
      return routing.IndexMethodBeat[boat] == MethodDynamicGrid ? TEngine::Dynamic : TEngine::None;
    case TLegKind::Run:
      return routing.IndexMethodRun[boat] == MethodDynamicGrid ? TEngine::Dynamic : TEngine::None;
    case TLegKind::Reach:
      break;
  }
  if (routing.IndexMethodReach[boat] == MethodRhumbline) return TEngine::Rhumbline;
  if (routing.IndexMethodReach[boat] == MethodIsochrone) return TEngine::Isochrone;
  return TEngine::None;
}

namespace {

std::atomic<int64_t> gridRoutings{0};

}  // namespace

int64_t TRouting::GridRoutings() { return gridRoutings.load(); }

void TRouting::GetGridRouting(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                              const TInterfaceMap& map, TInterfaceRouting& routing) {
  if (!routingLeg.Valid) return;
  ++gridRoutings;
  switch (SelectEngine(routingLeg, routing)) {
    case TEngine::Dynamic:
      // Only a beat or a run comes here, so the code names a kind.
      DynamicRouting->GetDynamicGrid(LegKindOf(routingLeg.TypeOfCourse).value(), courseLeg,
                                     routingLeg, map, Chart, routing);
      break;
    case TEngine::Rhumbline:
      RhumblineRouting->GetRhumblineGrid(courseLeg, routingLeg, map, Chart, routing);
      break;
    case TEngine::Isochrone:
      IsochronicRouting->GetIsochronicGrid(courseLeg, routingLeg, map, Chart, routing);
      break;
    case TEngine::None:
      break;
  }
}

void TRouting::GetBestCourse(const TCourseLeg& courseLeg, TRoutingLeg& routingLeg,
                             TInterfaceRouting& routing) {
  if (!routingLeg.Valid) return;
  switch (SelectEngine(routingLeg, routing)) {
    case TEngine::Dynamic:
      DynamicRouting->GetBestCourse(courseLeg, routingLeg, routing);
      break;
    case TEngine::Rhumbline:
      RhumblineRouting->GetBestCourse(courseLeg, routingLeg, routing);
      break;
    case TEngine::Isochrone:
      IsochronicRouting->GetBestCourse(courseLeg, routingLeg, routing);
      break;
    case TEngine::None:
      break;
  }
}

bool TRouting::GetWindValid(float windShiftDeg, TRoutingLeg& routingLeg) {
  if (!(windShiftDeg > 0.0f)) return true;
  // The turn either way, through north the short way round (350 to 10 degrees is 20).
  const float shift = TMathTools::AngleRad180(static_cast<float>(routingLeg.WindStart.Winkel),
                                              static_cast<float>(routingLeg.WindFinish.Winkel));
  // A NaN direction compares false both ways: it counts as passed.
  if (!(shift >= windShiftDeg * RadPerDeg<float>)) return true;
  routingLeg.Valid = false;
  routingLeg.BestCourse.clear();
  return false;
}

bool TRouting::HasWindOver(const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                           const TInterfaceRouting& routing) const {
  return DynamicRouting->HasWind(routing, courseLeg.TrackStartBogen, routingLeg.StartTimeGMT) &&
         DynamicRouting->HasWind(routing, courseLeg.TrackFinishBogen, routingLeg.FinishTimeGMT);
}

bool TRouting::HasCurrentOver(const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                              const TInterfaceRouting& routing) const {
  return DynamicRouting->HasCurrent(routing, courseLeg.TrackStartBogen, routingLeg.StartTimeGMT) &&
         DynamicRouting->HasCurrent(routing, courseLeg.TrackFinishBogen, routingLeg.FinishTimeGMT);
}

TLegLack TRouting::LackOver(const TCourseLeg& courseLeg, const TRoutingLeg& routingLeg,
                            const TInterfaceRouting& routing) const {
  if (!HasWindOver(courseLeg, routingLeg, routing)) return TLegLack::Wind;
  if (!HasCurrentOver(courseLeg, routingLeg, routing)) return TLegLack::Current;
  return TLegLack::None;
}

// A GRIB wind that holds no field at the start would be routed in the minimum wind from north,
// a wind nobody forecast: such a boat has no wind, as one whose coach boats are out of time.
bool TRouting::GetWindAvailable(TDataFactory& dataFactory, int32_t boat) {
  std::lock_guard lock(dataFactory.SharedStateLock);
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t b = static_cast<size_t>(boat);
  if (WindSourceOf(routing.IndexWind[b]) == TWindSource::GRIB &&
      !routing.GRIBWindDataCube[b]->HasValueAt(routing.DateTimeGMT))
    return false;
  const TListSimulatorField& fields = dataFactory.InterfaceCoachBoat.ListWindField;
  if (boat >= fields.Count()) return true;
  const TSimulatorField& field = fields.Items(boat);
  return !field.IsActive || field.TimeInRange;
}

namespace {

std::array<const TListPolars*, 3> PolarLists(const TInterfaceRouting& routing) {
  return {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS};
}

}  // namespace

bool TRouting::HasPolarToSail(const TInterfaceRouting& routing, int32_t boat) {
  return std::ranges::any_of(PolarLists(routing), [boat](const TListPolars* list) {
    return list->SailedItem(boat) != nullptr;
  });
}

// A polar the user chose whose file was refused at its reading is named with its file: "not
// found" sent the user looking for a file that is there. The reason in full was said then.
std::string TRouting::NoPolarMessage(const TInterfaceRouting& routing, int32_t boat) {
  const std::string number = std::to_string(boat + 1);
  for (const TListPolars* list : PolarLists(routing)) {
    if (const TPolars* refused = list->RefusedItem(boat)) {
      return "Polars refused boat " + number + ": " +
             TPolarsReader::ShortRefusal(refused->GetFileName(), refused->Refusal);
    }
  }
  return "Polars not found boat " + number;
}

namespace {

// A wind the texts show as an end's speed, to a tenth of a knot, is at that end: a static wind
// of 20 knots reaches a leg's centre a few millionths of a knot off.
constexpr float kShownWindHalfStepKn = 0.05f;

// The wind speeds of a table's first and last data column; columns 0 and C - 1 are the edges at
// 0 and 50 knots that no file fills.
struct TWindRangeKn {
  float FirstKn;
  float LastKn;
};

std::optional<TWindRangeKn> DataWindRange(const TPolars& polars) {
  const int32_t last = polars.ACols - 2;
  if (!polars.IsActive || last < 1 || !HasIndex(polars.WindSpeed, last)) return std::nullopt;
  return TWindRangeKn{polars.WindSpeed[1], polars.WindSpeed[static_cast<size_t>(last)]};
}

}  // namespace

std::optional<std::string> TRouting::PolarRangeMessage(const TInterfaceRouting& routing,
                                                       const TRoutingLeg& routingLeg,
                                                       const TStringTools& tools) {
  std::vector<float> windsKn;
  for (const TPolar* wind : {&routingLeg.WindStart, &routingLeg.WindCenter, &routingLeg.WindFinish})
    if (routingLeg.VectorComputed(*wind)) windsKn.push_back(static_cast<float>(wind->Betrag));
  const std::string boat = " boat " + std::to_string(TRoutedBoat::Of(routing) + 1);
  // The port and the starboard table: one and the same where the boat sails by an ORC table.
  for (const int32_t tack : {TackPort, TackStarboard}) {
    const std::optional<TWindRangeKn> range =
        DataWindRange(TPackagePolars::GetPolarsRouting(tack, routing));
    if (!range) continue;
    // Short enough for the routing line to show whole; the layouts' columns are whole knots.
    const std::string words = ": range " + std::to_string(std::lround(range->FirstKn)) + " to " +
                              tools.ToSpeed(range->LastKn, 0);
    if (std::ranges::any_of(windsKn,
                            [&](float w) { return w > range->LastKn + kShownWindHalfStepKn; }))
      return "Wind past polar" + boat + words;
    if (std::ranges::any_of(windsKn,
                            [&](float w) { return w < range->FirstKn - kShownWindHalfStepKn; }))
      return "Wind below polar" + boat + words;
  }
  return std::nullopt;
}

void TRouting::SetNoWind(TRoutingLeg& routingLeg) {
  TRoutingLeg unrouted;
  unrouted.TypeOfCourse = LegNotComputed;
  unrouted.FinalTackCourse = -1.0f;
  unrouted.StartTimeGMT = routingLeg.StartTimeGMT;
  unrouted.StartTimeLOC = routingLeg.StartTimeLOC;
  unrouted.FinishTimeGMT = routingLeg.StartTimeGMT;
  routingLeg = std::move(unrouted);
}

void TRouting::GetLaylines(TRoutingLeg& routingLeg, const TInterfaceMap& map) {
  if (!routingLeg.Valid) return;
  const std::optional<TLegKind> kind = LegKindOf(routingLeg.TypeOfCourse);
  if (kind != TLegKind::Beat && kind != TLegKind::Run) return;
  DynamicRouting->GetLaylineLeft(routingLeg, map);
  DynamicRouting->GetLaylineRight(routingLeg, map);
}

void TRouting::GetFinalTack(TRoutingLeg& routingLeg) {
  if (!routingLeg.Valid || LegKindOf(routingLeg.TypeOfCourse) != TLegKind::Beat) return;
  DynamicRouting->GetFinalTack(routingLeg);
}

void TRouting::GetTimeRouting(TDataFactory& dataFactory) {
  if (dataFactory.InterfaceCourse.CourseListLegs.empty()) return;
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  // The results are drawn on the UI thread while the routing thread ends its run.
  std::lock_guard lock(dataFactory.SharedStateLock);
  float shortest = 0.0f;
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    const TRoutingLeg* first =
        routing.ListBoatRoutingLeg.GetRoutingLeg(static_cast<int32_t>(boat), 0);
    if (routing.RunRouting[boat] && first && first->TimeBestCourse > 0.0f &&
        (shortest == 0.0f || shortest > first->TimeBestCourse)) {
      shortest = first->TimeBestCourse;
    }
    routing.RoutingInTime[boat] = true;
  }
  routing.TimeRouting = static_cast<int32_t>(ToolFactory.StringTools->ToTimesInt(shortest));
}

bool TRouting::GetBowlineRouting(const TTrack& track, TJumbo& jumbo, TDataFactory& dataFactory) {
  return DynamicRoutingTrack->GetDynamicGrid(track, jumbo, dataFactory.InterfaceTracks, Chart,
                                             dataFactory.InterfaceRouting);
}
