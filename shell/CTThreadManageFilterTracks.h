#pragma once
// The job that applies the track filter: reloads the filtered tracks, places the boats and
// tracks at the shown time, reruns the bowline routing and refreshes the track manager's filter
// controls.
#include <cstdint>

#include "shell/CTSuperThreadUI.h"

/// The track manager's controls, in the order of its control list.
namespace ManageTracksIndex {
enum : int32_t {
  TMSFMXGrid_Filter,
  ComboBox_Available,
  CheckBox_Control,
  RadioButton_All,
  RadioButton_Class,
  ComboBox_Class,
  CheckBox_TimeBeg,
  SpeedButton_CutTrackBefore,
  CheckBox_TimeEnd,
  SpeedButton_CutTrackAfter,
  ComboBox_StartBox,
  CheckBox_StartBox,
  CheckBox_SyncStartBox,
  Button_SetTime,
  CheckBox_Currents,
  ComboBox_Currents,
  Button_Close,
  ControlCount
};
}  // namespace ManageTracksIndex

/// Every entry of the track manager's control list, in list order.
TListInteger ManageTracksControls();
/// What a track-manager job gives back at its end: every control but "Set time", which only a
/// synchronised start box enables, and the track grid refilled from the filtered tracks.
void ShowManageTracksAtEnd(TSuperThreadUI& job);

/// Started by the track manager with its control list, and without one by the course-layout
/// dialogs and the chart's double-click (then it changes no dialog control).
class TThreadManageFilterTracks : public TSuperThreadUI {
 public:
  using TSuperThreadUI::TSuperThreadUI;

 protected:
  /// Disables the manager's controls, resets the routing, ends chart edits, lays out the start
  /// box, reloads the filtered tracks, places the routed and tracked boats at the shown time and
  /// reruns the bowline routing.
  void Execute() override;
  /// Enables the controls again (the start-box box only for the two tracking courses, the
  /// set-time button only with a synchronised start box) and shows the classes and tracks.
  void CustomOnTerminate() override;
};
