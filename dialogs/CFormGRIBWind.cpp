/*
 * Adds the wind jobs to the shared GRIB dialog and registers the upload button at the first
 * position after the shared ones.
 */
#include "dialogs/CFormGRIBWind.h"

#include "data/CTToolFactory.h"
#include "dialogs/CTThreadApplyGRIBWind.h"
#include "dialogs/CTThreadClearGRIBWind.h"
#include "platform/fmx/StdCtrls.h"

TForm_GRIBWind::TForm_GRIBWind(TFmxObject* owner) : TForm_GRIBSource(GRIBWindSource, owner) {
  AddCustom({{Upload, Button_Upload}});
}

void TForm_GRIBWind::StartApply() {
  // File name and link box are read once, at the start; later changes do not reach the job.
  TThread::Create<TThreadApplyGRIBWind>(Edit_Load->Text(), CheckBox_LinkDateTime->IsChecked(),
                                        &CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                        *RoutingFactory);
}

void TForm_GRIBWind::StartClear() {
  TThread::Create<TThreadClearGRIBWind>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                        *RoutingFactory);
}
