/*
 * Runs three import dialogs for measured wind, which differ in the folder and extension they list
 * and in the thread job they start. Showing one resets the measured preview and then lists its
 * files. The two derived dialogs inherit the realtime refusal of the csv dialog. The Expedition
 * dialog adds a folder combo whose choice is held in Folder and lists the files anew.
 */
#include "exchange/CFormImportWindcsv.h"

#include <algorithm>

#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "exchange/CTThreadImportWind.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "shell/CTDialogControls.h"

TForm_ImportWindcsv::TForm_ImportWindcsv(TFmxObject* owner)
    : TForm_Import(owner, TImportKind::Measured) {
  SetCaption("Import wind csv-Header");
  SetMeasuredCustomUI({Edit_Message, ComboBox_Owner});
  // Stored wind times are local times of their region.
  SetMeasuredHeader("Time");
  OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TForm_ImportWindcsv::FormShow(TObject*) {
  ResetMeasured();
  ListFiles(ToolFactory->FileTools->GetRootPath(ImportFolder::Wind), "csv");
}

// A true result has already shown the refusal, so this is no silent test of the flag.
bool TForm_ImportWindcsv::IsImportBlocked() const {
  if (!DataFactory->InterfaceMeasured.MeasuredWindRealtime) return false;
  ShowRealtimeRefusal();
  return true;
}

void TForm_ImportWindcsv::StartJob(bool preView) {
  TThread::Create<TThreadImportWindCsv>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                        *DataFactory, *RoutingFactory);
}

// The OnShow handler set by the base constructor reaches this class's FormShow, because that call
// is virtual and is made when the dialog is shown, after construction.
TForm_ImportWindNMEA::TForm_ImportWindNMEA(TFmxObject* owner) : TForm_ImportWindcsv(owner) {
  SetCaption("Import wind NMEA-0183");
}

void TForm_ImportWindNMEA::FormShow(TObject*) {
  ResetMeasured();
  ListFiles(ToolFactory->FileTools->GetRootPath(ImportFolder::Wind), "nmea");
}

void TForm_ImportWindNMEA::StartJob(bool preView) {
  TThread::Create<TThreadImportWindNMEA>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                         *DataFactory, *RoutingFactory);
}

TForm_ImportWindExpedition::TForm_ImportWindExpedition(TFmxObject* owner)
    : TForm_ImportWindcsv(owner),
      Expander_DataSource(NewDialogControl<TExpander>(*this, *this, "Expander_DataSource",
                                                      TAlignLayout::Top, "Parameter")) {
  SetCaption("Import wind csv-Expedition");
  NewDialogControl<TLabel>(*this, *Expander_DataSource, "Label_Folder", TAlignLayout::Top,
                           "Data folder");
  ComboBox_Folder = NewDialogControl<TComboBox>(*this, *Expander_DataSource, "ComboBox_Folder",
                                                TAlignLayout::Top);
  ComboBox_Folder->OnChange = [this](TObject* sender) { ComboBox_FolderChange(sender); };
  // Given again in full: the folder combo did not exist yet when the base constructor passed its
  // list.
  SetMeasuredCustomUI({ComboBox_Folder, Edit_Message, ComboBox_Owner});
}

void TForm_ImportWindExpedition::FormShow(TObject*) {
  ResetMeasured();
  const TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  // The trailing delimiter goes because the folder is compared as text below, where "logs/" and
  // "logs" would be two different folders.
  Folder = ExcludeTrailingPathDelimiter(measured.HotFolderExpedition);
  try {
    Folders = ToolFactory->FileTools->GetListFolder(measured.PathExpedition,
                                                    TInterfaceMeasured::kExpeditionLogFolders);
  } catch (const EInOutError&) {
    Folders.clear();  // no log root: no folder to offer
  }
  // The hot folder whose files the list shows is offered too when it is no log folder of the
  // root (the settings give no root): its files were listed, and none could be imported.
  if (!Folder.empty() && std::find(Folders.begin(), Folders.end(), Folder) == Folders.end()) {
    Folders.insert(Folders.begin(), Folder);
  }
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_Folder, Folders, Folder);
  ListFiles(Folder, "csv");
}

void TForm_ImportWindExpedition::ComboBox_FolderChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // The file name and the preview rows belong to the folder just left, so they are dropped before
  // the new folder is listed.
  ClrEdit(tools, Edit_FileName);
  SetGridRowCount(tools, Grid, 1);
  Folder = ComboBox_Folder->Text();
  ListFiles(Folder, "csv");
}

void TForm_ImportWindExpedition::StartJob(bool preView) {
  TThread::Create<TThreadImportWindExpedition>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                               *DataFactory, *RoutingFactory);
}
