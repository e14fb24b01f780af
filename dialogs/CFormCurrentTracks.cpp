/*
 * Ties the time pattern box to the shown boat's slot in TrackCurrentGrid and hands the apply work
 * to a thread job. FormShow fills the box from that slot, a change writes the new index back, and
 * Button_ApplyClick starts the job without passing the choice itself. Each handler returns at once
 * while the UI is locked.
 */
#include "dialogs/CFormCurrentTracks.h"

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadApplyTrackCurrent.h"
#include "platform/fmx/ListBox.h"

TForm_CurrentTracks::TForm_CurrentTracks(TFmxObject* owner)
    : TForm_CurrentField(owner, "Handle currents on track", "Currents time pattern") {
  Expander_Handle->SetHeight(3 * kDialogRowHeight + TExpander::HeaderHeight);
  OnShow = [this](TObject* s) { FormShow(s); };
  ComboBox_Grid->OnChange = [this](TObject* s) { ComboBox_DataChange(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
}

void TForm_CurrentTracks::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  BeginShow("Track currents");
  // Read from the same slot that ComboBox_DataChange writes, so each boat gets its own last choice
  // back.
  SetComboBoxItems(tools, ComboBox_Grid, ToListString(TimeStepNames),
                   DataFactory->InterfaceRouting.TrackCurrentGrid[DataFactory->IndexBoat]);
}

void TForm_CurrentTracks::ComboBox_DataChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  DataFactory->InterfaceRouting.TrackCurrentGrid[DataFactory->IndexBoat] =
      GetComboBoxItemIndex(tools, ComboBox_Grid);
}

void TForm_CurrentTracks::Button_ApplyClick(TObject*) {
  if (GetLockUI()) return;
  TThread::Create<TThreadApplyTrackCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                            *RoutingFactory);
}
