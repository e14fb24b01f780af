/*
 * Binds the common GRIB clearing to the current source. The base's Execute calls SetFallBack on
 * the job's thread, which leaves the boat without a current and resets the stored time shift and
 * speed change; CustomOnTerminate then copies these values into the dialog.
 */
#include "dialogs/CTThreadClearGRIBCurrent.h"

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
  SetIndexCurrent(TCurrentSource::None);
  ResetTimeShiftAndSpeed(r.GRIBCurrentTimeShift, r.GRIBCurrentSpeedChange);
}

void TThreadClearGRIBCurrent::CustomOnTerminate() {
  const TInterfaceRouting& r = DataFactory.InterfaceRouting;
  ShowTimeShiftAndSpeed(TForm_CurrentGRIB::TimeShift, r.GRIBCurrentTimeShift,
                        TForm_CurrentGRIB::SpeedChange, r.GRIBCurrentSpeedChange);
  // The base call re-enables the busy controls, so it comes last, when the reset values are
  // already on show.
  TThreadClearGRIB::CustomOnTerminate();
}
