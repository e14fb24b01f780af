#pragma once
// What the measured-current manager's three jobs share: the grid's scroll position and selection
// taken on the UI thread when the job is made, the manager's controls 2 to 23 off while it runs,
// and at its end the controls on again with the count of the shown coach boat's currents, and in
// the message line the change the job could not save and the stored lines that do not read.
#include <cstdint>
#include <string>

#include "dialogs/CTTrackedDialogJob.h"

/// The manager's controls, in the order of its control list.
namespace ManageCurrentIndex {
enum : int32_t {
  TMSFMXGrid_Filter,
  Label_Count,
  CheckBox_Control,
  CheckBox_DisplayValue,
  CheckBox_DisplayTime,
  CheckBox_DisplayDate,
  CheckBox_Max,
  ComboBox_Max,
  RadioButton_All,
  RadioButton_Day,
  RadioButton_Time,
  RadioButton_HW,
  ComboBox_TimeSpanDay,
  ComboBox_TimeSpanHW,
  CheckBox_TWS,
  ComboBox_TWSFrom,
  ComboBox_TWSTo,
  CheckBox_TWA,
  ComboBox_TWAFrom,
  ComboBox_TWATo,
  Button_Delete,
  Button_Save,
  Edit_Speed,
  Edit_Dir,
  /// Not turned off: the message line, where the jobs say what they left out or did not save.
  Edit_Sync,
  ControlCount
};
}  // namespace ManageCurrentIndex

class TManageCurrentJob : public TTrackedDialogJob {
 public:
  /// Rows of the grid shown at once.
  static constexpr int32_t GridRows = 22;

  /// Takes the grid's top row and selected row (UI thread).
  TManageCurrentJob(std::shared_ptr<const void> token, TControlRegistry* uiCustom,
                    TToolFactory& toolFactory, TPackageFactory& packageFactory,
                    TDataFactory& dataFactory, TRoutingFactory& routingFactory);

  /// "Count=" and the number of current measurements of the coach boat shown.
  static std::string CountText(const TInterfaceCoachBoat& coach);

 protected:
  /// The routing buttons and the manager's controls 2..23 off.
  void DisableControls();
  /// Controls 2..23 on again, the count shown, and NotSaved and the stored lines left out said
  /// in the message line (UI thread).
  void EnableControlsAndCount();
  /// The grid refilled with the filtered currents at the remembered place (UI thread).
  void RefillGrid();

  int32_t TopRow;
  int32_t SelectedRow;
  /// Why the job's change of a stored current was not written; empty when it was, or made none.
  std::string NotSaved;
};
