/*
 * Extends the shared GRIB source dialog by a check box and two combos for currents, and starts the
 * jobs that apply and clear the shown boat's current. Showing the dialog fills both combos from
 * the boat's routing settings, and a choice is written back and saved at once. The state of the
 * check box is not stored here: it goes to the apply job as an argument.
 */
#include "dialogs/CFormCurrentGRIB.h"

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadApplyGRIBCurrent.h"
#include "dialogs/CTThreadClearGRIBCurrent.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTJobSteps.h"

// The base class is built first, so Expander_Handle exists when the three rows are placed in it.
// They are created in the order the header declares them, whatever the order of this list.
TForm_CurrentGRIB::TForm_CurrentGRIB(TFmxObject* owner)
    : TForm_GRIBSource(GRIBCurrentSource, owner),
      CheckBox_NumericCurrents(NewRowControl<TCheckBox>(
          *this, *Expander_Handle, "CheckBox_NumericCurrents", "Show numeric currents")),
      ComboBox_TimeShift(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_TimeShift", "Currents time shift")),
      ComboBox_SpeedChange(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_SpeedChange", "Currents speed change")) {
  // The pairs tie the positions of TCurrentCustom to their controls; Button_Upload comes from the
  // base dialog and takes the position after the three own rows.
  AddCustom({{NumericCurrents, CheckBox_NumericCurrents},
             {TimeShift, ComboBox_TimeShift},
             {SpeedChange, ComboBox_SpeedChange},
             {Upload, Button_Upload}});
  ComboBox_TimeShift->OnChange = [this](TObject* s) { ComboBox_TimeShiftChange(s); };
  ComboBox_SpeedChange->OnChange = [this](TObject* s) { ComboBox_SpeedChangeChange(s); };
}

void TForm_CurrentGRIB::FormShow(TObject* sender) {
  TForm_GRIBSource::FormShow(sender);
  TFormTools& tools = *ToolFactory->FormTools;
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  SetComboBoxItems(tools, ComboBox_TimeShift, ToListString(TimeShiftNames),
                   r.GRIBCurrentTimeShift[b]);
  SetComboBoxItems(tools, ComboBox_SpeedChange, ToListString(SpeedScaleNames),
                   r.GRIBCurrentSpeedChange[b]);
}

void TForm_CurrentGRIB::ComboBox_TimeShiftChange(TObject*) {
  StoreIndex(ComboBox_TimeShift, DataFactory->InterfaceRouting.GRIBCurrentTimeShift);
}

void TForm_CurrentGRIB::ComboBox_SpeedChangeChange(TObject*) {
  StoreIndex(ComboBox_SpeedChange, DataFactory->InterfaceRouting.GRIBCurrentSpeedChange);
}

// Both combo handlers end here and differ only in the field they pass. With boat index 1 and the
// third entry chosen, field[1] becomes 2 and the other boats keep their values.
void TForm_CurrentGRIB::StoreIndex(TComboBox* combo, TListBoatInteger& field) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  const int32_t index = GetComboBoxItemIndex(tools, combo);
  // A negative index means that no entry is selected; it must not reach the settings, where the
  // value serves as a list index at the next showing.
  if (index < 0) return;
  field[static_cast<size_t>(DataFactory->IndexBoat)] = index;
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

// The file name and both ticks are read here, when the job is created, while CustomUI goes by
// address and so has to outlive the job.
void TForm_CurrentGRIB::StartApply() {
  TThread::Create<TThreadApplyGRIBCurrent>(
      Edit_Load->Text(), CheckBox_LinkDateTime->IsChecked(), CheckBox_NumericCurrents->IsChecked(),
      &CustomUI, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_CurrentGRIB::StartClear() {
  TThread::Create<TThreadClearGRIBCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                           *RoutingFactory);
}
