/*
 * Sails a virtual twin for each panel whose track is selected and applied. RunRouting claims the
 * busy flag and calls SailTwins, which copies time, zone and boat index into the routing state,
 * clears both panels and then matches tracks to panels. SailTwin stores the outcome in the panel
 * itself.
 */
#include "routing/CTBowlineRouting.h"

#include <mutex>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "measurements/CTPackageTracks.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingBusy.h"
#include "routing/CTRouting.h"

TBowlineRouting::TBowlineRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                 TDataFactory& dataFactory)
    : Routing(std::make_unique<TRouting>(toolFactory, packageFactory, dataFactory)),
      ToolFactory(toolFactory),
      DataFactory(dataFactory),
      PackageFactory(packageFactory) {}

TBowlineRouting::~TBowlineRouting() = default;

bool TBowlineRouting::RunRouting() {
  // The claim lasts until this function returns, so it covers the whole sailing.
  const TRoutingBusyClaim busy(DataFactory.InterfaceRouting.RoutingBusy);
  if (!busy.Held()) return false;
  SailTwins();
  return true;
}

void TBowlineRouting::SailTwins() {
  std::lock_guard lock(DataFactory.SharedStateLock);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  TInterfaceTracks& tracks = DataFactory.InterfaceTracks;
  routing.TrackTimeGMT = DataFactory.InterfaceTime.DateTimeGMT;
  routing.TimeZone = DataFactory.InterfaceTime.TimeZone;
  routing.IndexBoat = DataFactory.IndexBoat;
  // Cleared before the loop, so a panel that matches no selected track keeps no bowline from an
  // earlier run.
  tracks.JumboLft.ClrBowline();
  tracks.JumboRgt.ClrBowline();
  for (int32_t i = 0; i < Count(tracks.FilterListTrack); ++i) {
    const TTrack& track = tracks.FilterListTrack[static_cast<size_t>(i)];
    // Skipped tracks still count in i: with only the second track selected, SailTwin gets 1, the
    // index panels refer to.
    if (!track.Select) continue;
    SailTwin(track, i, tracks.JumboLft);
    SailTwin(track, i, tracks.JumboRgt);
  }
}

void TBowlineRouting::SailTwin(const TTrack& track, int32_t trackIndex, TJumbo& jumbo) {
  if (jumbo.GetIndexTrack() != trackIndex || !jumbo.IsApplied) return;
  // Without a twin (no course, or no way) the pin end is not the look-ahead's.
  if (!Routing->GetBowlineRouting(track, jumbo, DataFactory)) {
    jumbo.BMG = NoValue;
    return;
  }
  TPackageTracks::GetBowlineMetrics(jumbo);
}
