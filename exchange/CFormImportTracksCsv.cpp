#include "exchange/CFormImportTracksCsv.h"

#include "data/CTFileTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTThreadImportTracksCsv.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Threads.h"
#include "shell/CTShellSteps.h"

TForm_ImportTracksCsv::TForm_ImportTracksCsv(TFmxObject* owner)
    : TForm_Import(owner, TImportKind::Tracks) {
  SetCaption("Import tracks - Kelpmark csv");
  CustomUI = {Edit_FileName,    Button_PreView, Button_Import, Button_Close,
              ProgressBar_Load, Grid,           Edit_Message};
  OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TForm_ImportTracksCsv::ResetForShow(const std::vector<std::string>& labels) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  ResetTrackPreview(labels);
}

void TForm_ImportTracksCsv::FormShow(TObject*) {
  ResetForShow({"Folder", "Region", "Date", "Boats"});
  ListFiles(ToolFactory->FileTools->GetRootPath(ImportFolder::Tracks), "csv");
}

// Each read shows its own result: a file that gave no track left the regions, dates and boats of
// the file read before it standing beside its own message.
void TForm_ImportTracksCsv::StartJob(bool preView) {
  ClrGridDataThreadSafe(*ToolFactory->FormTools, Grid, TrackValueColumn, TracksCsvRow::Region);
  TThread::Create<TThreadImportTracksCsv>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                          *DataFactory, *RoutingFactory);
}
