/*
 * Lists the csv files of the current folder when the dialog is shown and leaves a preview or an
 * import to a thread job, unless measured currents are set to realtime, which refuses the import.
 */
#include "exchange/CFormImportCurrentCsv.h"

#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTThreadImportCurrentCsv.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Threads.h"

TForm_ImportCurrentCsv::TForm_ImportCurrentCsv(TFmxObject* owner)
    : TForm_Import(owner, TImportKind::Measured) {
  SetCaption("Import current csv-Header");
  SetMeasuredCustomUI({Edit_Message, ComboBox_Owner});
  SetMeasuredHeader("GMT");
  OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TForm_ImportCurrentCsv::FormShow(TObject*) {
  ResetMeasured();
  ListFiles(ToolFactory->FileTools->GetRootPath(ImportFolder::Current), "csv");
}

// More than a query: when it returns true, the refusal has already been shown to the user.
bool TForm_ImportCurrentCsv::IsImportBlocked() const {
  if (!DataFactory->InterfaceMeasured.MeasuredCurrentRealtime) return false;
  ShowRealtimeRefusal();
  return true;
}

void TForm_ImportCurrentCsv::StartJob(bool preView) {
  TThread::Create<TThreadImportCurrentCsv>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                           *DataFactory, *RoutingFactory);
}
