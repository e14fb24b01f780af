/*
 * Downloads the reference account's polars, renames them to the program's own format and reloads
 * the polars in a job. Button_SyncClick fills the shared InterfaceCloudMain request and starts the
 * exchange, then PostProcessingCloud registers the steps that follow it. Those steps depend on
 * their order: the files are renamed before the job that reads them starts. The task that waits is
 * kept in postProcessing_, so that a caller can follow it through PostProcessingTask.
 */
#include "dialogs/CFormMasterPolars.h"

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudExchange.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadLoadAllPolars.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackagePolars.h"
#include "shell/CTDialogControls.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kFolder = TPackagePolars::kFolderPolars;
// The reference account's polars carry the older extension; they become ORC tables.
constexpr const char* kReferenceExt = TPackageCloud::kReferencePolarExt;

}  // namespace

TForm_MasterPolars::TForm_MasterPolars(TFmxObject* owner)
    : TForm_Master(owner),
      ListBox_List(NewDialogControl<TListBox>(*this, *this, "ListBox_List", TAlignLayout::Client)),
      Edit_Sync(NewDialogControl<TEdit>(*this, *this, "Edit_Sync", TAlignLayout::Bottom)),
      Button_Sync(NewDialogControl<TButton>(*this, *this, "Button_Sync", TAlignLayout::Bottom,
                                            "Synchronize")),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")) {
  SetCaption("Master polars");
  SetClientWidth(320);
  SetClientHeight(400);
  Edit_Sync->SetReadOnly(true);
  // The element type is spelled out because the list mixes TEdit and TButton pointers, from which
  // no common type would be deduced.
  for (TControl* row : std::initializer_list<TControl*>{Edit_Sync, Button_Sync, Button_Close}) {
    row->SetHeight(kDialogRowHeight);
  }
  OnShow = [this](TObject* s) { FormShow(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// A dialog 320 wide in an area of 801 gets Left 240, from 481 / 2. In an area narrower than the
// dialog the result is negative: 301 gives -19 / 2, so -9.
void TForm_MasterPolars::SetPosition(int width, int height) {
  SetLeft((width - Width()) / 2);
  SetTop((height - Height()) / 2);
}

void TForm_MasterPolars::FormShow(TObject*) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  // A running exchange keeps its text in Edit_Sync when the dialog is shown again; otherwise the
  // text of an earlier one is removed.
  if (!ExchangeRunning(PackageCloud, DataFactory->InterfaceCloudMain)) Edit_Sync->SetText("");
  ListReferencePolars();
}

// The file names only: the list shows what came down.
void TForm_MasterPolars::ListReferencePolars() {
  TFileTools& files = *ToolFactory->FileTools;
  TListString names;
  // Before a first download the folder may not exist. The names then stay empty, and assigning
  // them empties the list box.
  if (DirectoryExists(files.GetRootPath(kFolder))) {
    for (const std::string& file : files.GetListFile(kFolder, kReferenceExt)) {
      names.push_back(ExtractFileName(file));
    }
  }
  // The lambda refers to the local names, so this Run has to be finished before the method
  // returns; a mode that only queues the work would leave it with a dangling reference.
  ToolFactory->FormTools->Run(TExecutionMode::K, [&] { ListBox_List->Assign(names); });
}

void TForm_MasterPolars::Button_SyncClick(TObject*) {
  TInterfaceCloud& request = DataFactory->InterfaceCloudMain;
  // The files keep the reference extension on their way down; the renaming waits until the
  // exchange has ended.
  SetCloudRequest(request, {Button_Sync, nullptr, Button_Close, Edit_Sync, ListBox_List},
                  {kFolder, kFolder, kReferenceExt, TCloudFileMode::CloudToLocal, {}});
  PackageCloud->SyncCloudFolderDn(request);
  PostProcessingCloud();
}

// Waits for the end of the download (also a failed one), renames what came down and reloads
// every polar in a job.
void TForm_MasterPolars::PostProcessingCloud() {
  // The job is created last, through Run, once the renaming is done, so that it finds the files
  // under their new names. The lambda holds this, so the form must still exist when the exchange
  // ends.
  postProcessing_ = AfterCloudExchange(*PackageCloud, [this] {
    ToolFactory->FileTools->UpgradeFileNames(kFolder, kReferenceExt,
                                             std::string(PolarFormatNames[0]),
                                             DataFactory->InterfaceSystem.AccountID);
    ListReferencePolars();
    ToolFactory->FormTools->Run(TExecutionMode::U, [this] {
      TThread::Create<TThreadLoadAllPolars>(*ToolFactory, *PackageFactory, *DataFactory,
                                            *RoutingFactory);
    });
  });
}

void TForm_MasterPolars::Button_CloseClick(TObject*) { Close(); }
