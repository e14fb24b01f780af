#pragma once
// The base of the source dialogs' jobs: a dialog job that works on the boat shown when it was
// started, with the sequences these jobs share at their beginning and their end.
#include <cstdint>

#include "data/CTSourceKinds.h"
#include "shell/CTSuperThreadUI.h"

/// A job of a data dialog. Its constructor runs on the UI thread: a subclass reads there every
/// control value it needs, so that Execute reads no control.
class TDialogJob : public TSuperThreadUI {
 public:
  TDialogJob(TControlRegistry* uiCustom, TToolFactory& toolFactory, TPackageFactory& packageFactory,
             TDataFactory& dataFactory, TRoutingFactory& routingFactory);

  /// The boat shown when the job was made (IndexBoat), 0..3.
  const int32_t Boat;

 protected:
  /// The routed and the tracked boats placed at the shown time, then the bowline routing.
  void PlaceBoatsAtShownTime();
  /// The chart named in the settings, its tide table of the shown year and the high-water
  /// times of all its tide tables.
  void LoadChartWithTides();
  /// Every boat's static wind field built and interpolated at the shown time.
  void RebuildTrueWinds();
  /// The track filter marked invalid, the tracks of the shown date loaded and filtered.
  void ReloadTracks();
  /// The chart's course-area and boundary sets listed, their active sets loaded, the boundary
  /// rebuilt.
  void LoadCourseSets();
  /// The boat's wind source (IndexWind), written under the shared-state lock: the routing and
  /// player threads read it.
  void SetIndexWind(TWindSource source);
  /// Enables or disables the listed positions of the dialog's control list.
  void SetCustomEnabled(const TListInteger& positions, bool enabled);
};
