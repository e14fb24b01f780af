/*
 * Lists the local tide tables and fetches new ones from the cloud. A press of Synchronize fills
 * the shared cloud request, starts the download and then sets up a task that reloads the tides
 * when the exchange has ended without an error. The request lives in DataFactory, so the task can
 * read its outcome later.
 */
#include "dialogs/CFormTideTables.h"

#include "cloud/CTPackageCloud.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadLoadTides.h"
#include "platform/fmx/ListBox.h"
#include "shell/CTShellSteps.h"

namespace {
constexpr const char* kCaption = "Tide tables";
}  // namespace

// The cloud group sits at the top, the message and Close at the bottom; the list is aligned to
// Client and takes the height left between them.
TForm_TideTables::TForm_TideTables(TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Cloud(NewDialogControl<TExpander>(*this, *this, "Expander_Cloud", TAlignLayout::Top,
                                                 "Cloud storage tide tables")),
      Edit_Sync(NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync")),
      Button_Sync(NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize")),
      Expander_List(NewDialogControl<TExpander>(*this, *this, "Expander_List", TAlignLayout::Client,
                                                "Available tide tables")),
      ListBox_List(
          NewDialogControl<TListBox>(*this, *Expander_List, "ListBox_List", TAlignLayout::Client)),
      Edit_Message(NewDialogControl<TEdit>(*this, *this, "Edit_Message", TAlignLayout::Bottom)),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")) {
  SetCaption(kCaption);
  SetClientWidth(360);
  SetClientHeight(420);
  Expander_Cloud->SetHeight(85);
  Edit_Message->SetHeight(kDialogRowHeight);
  Button_Close->SetHeight(kDialogRowHeight);
  Edit_Sync->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  OnShow = [this](TObject* s) { FormShow(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

void TForm_TideTables::FormShow(TObject*) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  ClrEdit(*ToolFactory->FormTools, Edit_Sync);
  // Read again at each show, so files that arrived while the dialog was closed are listed.
  ToolFactory->FileTools->GetListFile(kFolder, ListBox_List, kExt);
}

void TForm_TideTables::Button_SyncClick(TObject*) {
  TInterfaceCloud& request = DataFactory->InterfaceCloudMain;
  // The request must be complete before SyncCloudFolderDn gets it, and the waiting task is set up
  // only after the exchange has been started.
  SetCloudRequest(request, {Button_Sync, nullptr, Button_Close, Edit_Sync, ListBox_List},
                  {kFolder, kFolder, kExt, TCloudFileMode::Mirror, {}});
  PackageCloud->SyncCloudFolderDn(request);
  PostProcessingTides();
}

// Reading the tides again resets every routing: after an exchange that failed or was refused
// ("No internet") the tide files are as they were, and so must the routes be.
void TForm_TideTables::PostProcessingTides() {
  // The task is kept in the member so that PostProcessingTask can hand it out; a further sync
  // replaces it. The lambda captures this, so the form has to outlive the task.
  postProcessing_ = AfterCloudExchange(*PackageCloud, [this] {
    // Error is read inside the callback, after the exchange, when its outcome is known; read any
    // earlier it could still be unset.
    if (DataFactory->InterfaceCloudMain.Error.load()) return;
    ToolFactory->FormTools->Run(TExecutionMode::U, [this] {
      TThread::Create<TThreadLoadTides>(nullptr, *ToolFactory, *PackageFactory, *DataFactory,
                                        *RoutingFactory);
    });
  });
}

void TForm_TideTables::Button_CloseClick(TObject*) { Close(); }
