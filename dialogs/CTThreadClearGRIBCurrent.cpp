#include "dialogs/CTThreadClearGRIBCurrent.h"

#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormCurrentGRIB.h"
#include "dialogs/CTGRIBSource.h"
#include "shell/CTMainJobTools.h"

TThreadClearGRIBCurrent::TThreadClearGRIBCurrent(TControlRegistry* uiCustom,
                                                 TToolFactory& toolFactory,
                                                 TPackageFactory& packageFactory,
                                                 TDataFactory& dataFactory,
                                                 TRoutingFactory& routingFactory)
    : TThreadClearGRIB(GRIBCurrentSource, uiCustom, toolFactory, packageFactory, dataFactory,
                       routingFactory) {}

void TThreadClearGRIBCurrent::SetFallBack() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  SetIndexCurrent(kCurrentNone);
  r.GRIBCurrentTimeShift[b] = kNoTimeShift;
  r.GRIBCurrentSpeedChange[b] = kNoSpeedChange;
}

void TThreadClearGRIBCurrent::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  tools.SetComboBoxItemIndex(UICustom, TForm_CurrentGRIB::TimeShift, r.GRIBCurrentTimeShift[b]);
  tools.SetComboBoxItemIndex(UICustom, TForm_CurrentGRIB::SpeedChange,
                             r.GRIBCurrentSpeedChange[b]);
  TThreadClearGRIB::CustomOnTerminate();
}
