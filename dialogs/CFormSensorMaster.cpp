/*
 * Builds the controls shared by sensor dialogs: a setup expander on top, a data grid filling the
 * middle, and a message line with the Close button below it. The constructor creates, sizes and
 * wires them once. It fills neither the combos nor the grid and gives the realtime box and the
 * combos no handlers, so that is left to the code building on this class.
 */
#include "dialogs/CFormSensorMaster.h"

#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"

TForm_SensorMaster::TForm_SensorMaster(TFmxObject* owner)
    : TForm_TimedMaster(owner),
      Expander_Setup(
          NewDialogControl<TExpander>(*this, *this, "Expander_Setup", TAlignLayout::Top, "setup")),
      ComboBox_HotFolder(NewCaptionedControl<TComboBox>(*this, *Expander_Setup,
                                                        "ComboBox_HotFolder", "Hot Folder")),
      CheckBox_Activate(NewRowControl<TCheckBox>(*this, *Expander_Setup, "CheckBox_Activate",
                                                 "Realtime measurements")),
      ComboBox_HotFile(
          NewCaptionedControl<TComboBox>(*this, *Expander_Setup, "ComboBox_HotFile", "Hot File")),
      Expander_Data(
          NewDialogControl<TExpander>(*this, *this, "Expander_Data", TAlignLayout::Client, "Data")),
      TMSFMXGrid_Data(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Data, "TMSFMXGrid_Data",
                                                    TAlignLayout::Client)),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetClientWidth(640);
  SetClientHeight(560);
  // Edit_Clock is an inherited member, so it is assigned in the body and not in the initializer
  // list.
  Edit_Clock =
      NewCaptionedControl<TEdit>(*this, *Expander_Setup, "Edit_Clock", "Time to next sync");
  Edit_Clock->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  Edit_Message->SetAlign(TAlignLayout::Bottom);
  Button_Close->SetAlign(TAlignLayout::Bottom);
  // Four rows: hot folder, realtime box, hot file and clock. Another control in this expander
  // needs the factor raised.
  Expander_Setup->SetHeight(TExpander::HeaderHeight + 4 * kDialogRowHeight);
  // The rows are the sensor's readings, shown as read.
  TMSFMXGrid_Data->Options().Editing.Enabled = false;
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// The reading goes on with the dialog closed, until realtime is switched off.
void TForm_SensorMaster::Button_CloseClick(TObject*) {
  // While the UI is locked the click is dropped and the dialog stays open.
  if (GetLockUI()) return;
  Close();
}
