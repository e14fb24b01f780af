#pragma once
// What the measured-wind manager's two jobs share: the manager's controls 2 to 12 off while
// they run, and at their end the samples of the coach boat shown with their count.
#include <cstdint>
#include <string>

#include "dialogs/CTTrackedDialogJob.h"

/// The manager's controls, in the order of its control list.
namespace ManageWindIndex {
enum : int32_t {
  TMSFMXGrid_Filter,
  TMSFMXGrid_CoachBoats,
  ComboBox_Available,
  CheckBox_Barbs,
  CheckBox_Boats,
  CheckBox_DataFrom,
  TimeEdit_DataFrom,
  CheckBox_DataTo,
  TimeEdit_DataTo,
  ComboBox_Avg,
  TabControl_Data,
  Label_Count,
  CheckBox_HideWind,
  /// The message line, which the jobs write and never disable.
  Edit_Sync,
  ControlCount
};
}  // namespace ManageWindIndex

class TManageWindJob : public TTrackedDialogJob {
 public:
  using TTrackedDialogJob::TTrackedDialogJob;

  /// "Count=" and the number of filtered wind samples of the coach boat shown.
  static std::string CountText(const TInterfaceCoachBoat& coach);
  /// The day "Data available on" shows: the shown local day ("dd.mm.yyyy") while wind is
  /// loaded, else "", which selects no day.
  static std::string LoadedDayText(const TDataFactory& dataFactory);

 protected:
  /// The routing buttons and the manager's controls 2..12 off.
  void DisableControls();
  /// The samples of the coach boat shown, their count, what the day's files left out in the
  /// message line (while anything was), and controls 2..12 on again (UI thread).
  void ShowSamplesAndEnable();
};
