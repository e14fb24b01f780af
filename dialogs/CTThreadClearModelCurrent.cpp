/*
 * Takes the tidal-model current from the shown boat by clearing flags, file name and source index,
 * while the cubes themselves stay allocated. Execute changes the stored state on the job's thread;
 * CustomOnTerminate reads that state back into the dialog and re-enables its controls.
 */
#include "dialogs/CTThreadClearModelCurrent.h"

#include "data/CTCube2D.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormCurrentModel.h"
#include "shell/CTMainJobTools.h"

void TThreadClearModelCurrent::Execute() {
  SetRoutingButtonsEnabled(false);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, false);
  TFormTools& tools = *ToolFactory.FormTools;
  ClrGridDataThreadSafe(tools, UICustom, TForm_CurrentModel::PreviewGrid, 1, 0);
  ClrEditThreadSafe(tools, UICustom, TForm_CurrentModel::Load);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  r.ModelCurrentDataCube[b]->SetIsLoaded(false);
  // Both the data cube and the cube derived for the boat carry the applied and active flags, so
  // both are cleared; the loaded flag is cleared on the data cube alone.
  for (TCube2D* cube : {r.ModelCurrentDataCube[b].get(), r.ModelCurrentCube[b].get()}) {
    cube->SetIsApplied(false);
    cube->SetIsActive(false);
  }
  r.ModelCurrentFileName[b] = TInterfaceRouting::kNoFile;
  SetIndexCurrent(TCurrentSource::None);
  ResetTimeShiftAndSpeed(r.ModelCurrentTimeShift, r.ModelCurrentSpeedChange);
}

void TThreadClearModelCurrent::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  ShowTimeShiftAndSpeed(TForm_CurrentModel::TimeShift, r.ModelCurrentTimeShift,
                        TForm_CurrentModel::SpeedChange, r.ModelCurrentSpeedChange);
  // Execute only emptied this edit; here it gets the stored name, which is now kNoFile.
  SetEdit(tools, UICustom, TForm_CurrentModel::Load, r.ModelCurrentFileName[b]);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, true);
}
