#include "dialogs/CTThreadClearModelCurrent.h"

#include "data/CTCube2D.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormCurrentModel.h"
#include "shell/CTMainJobTools.h"

void DropBoatModelCurrent(TInterfaceRouting& routing, int32_t boat) {
  const auto b = static_cast<size_t>(boat);
  routing.ModelCurrentDataCube[b]->SetIsLoaded(false);
  for (TCube2D* cube : {routing.ModelCurrentDataCube[b].get(), routing.ModelCurrentCube[b].get()}) {
    cube->SetIsApplied(false);
    cube->SetIsActive(false);
  }
  routing.ModelCurrentFileName[b] = TInterfaceRouting::kNoFile;
}

void TThreadClearModelCurrent::Execute() {
  SetRoutingButtonsEnabled(false);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, false);
  TFormTools& tools = *ToolFactory.FormTools;
  ClrGridDataThreadSafe(tools, UICustom, TForm_CurrentModel::PreviewGrid, 1, 0);
  ClrEditThreadSafe(tools, UICustom, TForm_CurrentModel::Load);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  DropBoatModelCurrent(r, Boat);
  SetIndexCurrent(TCurrentSource::None);
  ResetTimeShiftAndSpeed(r.ModelCurrentTimeShift, r.ModelCurrentSpeedChange);
}

void TThreadClearModelCurrent::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  ShowTimeShiftAndSpeed(TForm_CurrentModel::TimeShift, r.ModelCurrentTimeShift,
                        TForm_CurrentModel::SpeedChange, r.ModelCurrentSpeedChange);
  SetEdit(tools, UICustom, TForm_CurrentModel::Load, r.ModelCurrentFileName[b]);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, true);
}
