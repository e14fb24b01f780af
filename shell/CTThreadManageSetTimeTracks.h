#pragma once
// The track manager's time job: the shown time was set from the synchronised start box, so the
// tides, the coach boats, the filtered tracks and every field are taken again at that time and
// the boats placed there.
#include "shell/CTSuperThreadUI.h"

/// Started by the track manager's "Set time" with its control list (CTThreadManageFilterTracks.h
/// names the entries); without one it changes no dialog control.
class TThreadManageSetTimeTracks : public TSuperThreadUI {
 public:
  using TSuperThreadUI::TSuperThreadUI;

 protected:
  /// Disables the manager's controls, ends chart edits, reads the tides, places the coach boats,
  /// reloads the filtered tracks, interpolates every field and places the routed and tracked
  /// boats at the shown time, then reruns the bowline routing.
  void Execute() override;
  /// Gives the manager's controls back and shows the filtered tracks.
  void CustomOnTerminate() override;
};
