#include "routing/CTDynamicRoutingTrack.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "chart/CTMapToolsProjection.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTInterfaceTracks.h"
#include "data/CTJumbo.h"
#include "routing/CTPackagePolars.h"

namespace {

/// One step of the twin: one second, in hours.
constexpr float kStepHours = 1.0f / 3600.0f;

}  // namespace

// An index outside the table moves to the nearer end: with five entries, 7 reads the last and -2
// the first. The table must hold at least one entry, because the clamp needs last to be 0 or more.
int32_t TDynamicRoutingTrack::GetLookAheadSeconds(const TInterfaceTracks& tracks) {
  const int32_t last = static_cast<int32_t>(TrackCurrentSeconds.size()) - 1;
  const int32_t index = std::clamp(tracks.FilterTracksBowLineIndex, 0, last);
  return static_cast<int32_t>(TrackCurrentSeconds[static_cast<size_t>(index)]);
}

bool TDynamicRoutingTrack::GetDynamicGrid(const TTrack& track, TJumbo& jumbo,
                                          const TInterfaceTracks& tracks,
                                          const TMapToolsProjection* chart,
                                          const TInterfaceRouting& routing) {
  DynamicGrid.Reset();
  jumbo.ClrBowline();
  const TBoat& boat = track.Boat;
  // A boat on a reach, or with a code no leg kind has, has no bowline to sail.
  const std::optional<TLegKind> kind = LegKindOf(boat.CourseType);
  if (!kind || *kind == TLegKind::Reach) return false;

  DynamicGrid.TimeDefault = kStepHours;
  WindAtCenter = TCartesian{};
  DynamicGrid.AddLine();
  TGridPoint& start = DynamicGrid.TakePoint(1, 1);
  const TBogen position = TMathTools::MinutesToBogen(boat.Position);
  start.SetPosition(position);
  start.Current = GetCurrent(position, routing, routing.TrackTimeGMT, 0.0f);
  start.Wind = GetWind(position, WindAtCenter, routing.TrackTimeGMT, 0.0f, routing);
  TListMinutes path{boat.Position};

  // Line 1 is the start, so the look-ahead's last second is line look-ahead + 1.
  const int32_t lines = GetLookAheadSeconds(tracks) + 1;
  // With any other tack side no step is sailed: the path holds just the boat's position, and the
  // end read below is the start point itself.
  if (boat.TackSide == TackPort || boat.TackSide == TackStarboard) {
    while (DynamicGrid.GetIndexLine() < lines)
      if (!SailStep(*kind, boat.TackSide, chart, routing, path)) return false;
  }

  const TGridPoint& end = DynamicGrid.GetPointIndexed(DynamicGrid.GetIndexLine(), 1);
  jumbo.BowlinePinEnd = end.Position();
  jumbo.BowlineWind = static_cast<float>(TMathTools::CartesianToPolar(end.Wind).Winkel);
  jumbo.Bowline = std::move(path);
  return true;
}

bool TDynamicRoutingTrack::SailStep(TLegKind courseType, int32_t tackSide,
                                    const TMapToolsProjection* chart,
                                    const TInterfaceRouting& routing, TListMinutes& path) {
  DynamicGrid.AddLine();
  // On port the chain runs through the right predecessor and TimeFromRight, otherwise through the
  // left one and TimeFromLeft; position and time must use the same side.
  const TGridPoint& before =
      tackSide == TackPort ? DynamicGrid.GetPointBeforeRight() : DynamicGrid.GetPointBeforeLeft();
  TGridPoint& point = DynamicGrid.TakePoint(DynamicGrid.GetIndexLine(), 1);

  bool noWay = false;
  WindOnWater = GetWindOnWater(before.Wind, before.Current);
  AngleBoatWindOnWater = GetAngleBoatWindOnWater(courseType, tackSide, WindOnWater, routing);
  const TPolars& polars = TPackagePolars::GetPolarsRouting(tackSide, routing);
  BoatVektorOverGround = GetBoatVektorOverGround(noWay, courseType, WindOnWater, polars,
                                                 before.Current, AngleBoatWindOnWater);
  // The line just added stays in the grid, but the caller stops at once and the next twin resets
  // the grid.
  if (noWay) return false;
  // Knots times hours turn the speed into the way of one step in sea miles: 7.2 knots give 0.002.
  BoatVektorOverGround.Betrag *= DynamicGrid.TimeDefault;

  const TBogen position = TMathTools::GetOrtWegOrt(before.Position(), BoatVektorOverGround);
  point.SetPosition(position);
  // The time adds up along the chain, so step 30 looks up its wind and current 30 seconds after
  // TrackTimeGMT.
  float& time = tackSide == TackPort ? point.TimeFromRight : point.TimeFromLeft;
  time =
      (tackSide == TackPort ? before.TimeFromRight : before.TimeFromLeft) + DynamicGrid.TimeDefault;
  // Kept for the drawing; a twin sails on over land, as the real boat's line is measured anyway.
  point.InWater = chart == nullptr || chart->GetInWater(position);
  point.Current = GetCurrent(position, routing, routing.TrackTimeGMT, time);
  point.Wind = GetWind(position, WindAtCenter, routing.TrackTimeGMT, time, routing);
  path.push_back(TMathTools::BogenToMinutes(position));
  return true;
}
