#include "dialogs/CFormCurrentMeasurement.h"

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "data/CTDialogGrids.h"
#include "dialogs/CTThreadCurrentSensorHotFile.h"
#include "dialogs/CTThreadCurrentSensorHotFolder.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTMainJobs.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kDrogueExt = "WCT";
// Column of the speed title, which follows the speed unit.
constexpr int kSpeedColumn = 2;

}  // namespace

TForm_CurrentMeasurement::TForm_CurrentMeasurement(TFmxObject* owner) : TForm_SensorMaster(owner) {
  // The message line says what the reading of the hot file found, as in the wind dialog.
  CustomUI = {TMSFMXGrid_Data, Edit_Message};
  SetGridTitles(*TMSFMXGrid_Data, {"Date", "GMT", "", "deg", "Latitude", "Longitude", "Region"});
  SetGridSortableColumns(*TMSFMXGrid_Data, {{0, TSortFormat::ssDate}, {1, TSortFormat::ssTime}});
  SetGridLook(*TMSFMXGrid_Data, false, {2, 3});
  OnShow = [this](TObject* s) { FormShow(s); };
  ComboBox_HotFolder->OnChange = [this](TObject* s) { ComboBox_HotFolderChange(s); };
  ComboBox_HotFile->OnClick = [this](TObject* s) { ComboBox_HotFileClick(s); };
  ComboBox_HotFile->OnChange = [this](TObject* s) { ComboBox_HotFileChange(s); };
  CheckBox_Activate->OnChange = [this](TObject* s) { CheckBox_ActivateChange(s); };
}

std::string* TForm_CurrentMeasurement::SensorHotFolder() {
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  switch (CurrentSensorOf(measured.SensorCurrent).value_or(TCurrentSensor::None)) {
    case TCurrentSensor::Rivulet:
      return &measured.HotFolderRivulet;
    case TCurrentSensor::Drogue:
      return &measured.HotFolderDrogue;
    case TCurrentSensor::None:
      return nullptr;
  }
  return nullptr;
}

std::string* TForm_CurrentMeasurement::SensorHotFile() {
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  switch (CurrentSensorOf(measured.SensorCurrent).value_or(TCurrentSensor::None)) {
    case TCurrentSensor::Rivulet:
      return &measured.HotFileRivulet;
    case TCurrentSensor::Drogue:
      return &measured.HotFileDrogue;
    case TCurrentSensor::None:
      return nullptr;
  }
  return nullptr;
}

// A tick or a change that comes while the previous reading still runs is skipped: the next tick
// reads what it would have read.
void TForm_CurrentMeasurement::StartHotFileJob() {
  StartTrackedJobUnlessRunning<TThreadCurrentSensorHotFile>(Job, *this, &CustomUI);
}

// The reading job reads the hot folder and file, so they change only between two readings: a
// choice made while one runs is put back.
void TForm_CurrentMeasurement::RefuseChangeWhileReading() {
  TFormTools& tools = *ToolFactory->FormTools;
  SetComboBoxItemIndex(tools, ComboBox_HotFolder, HotFolder);
  if (const std::string* file = SensorHotFile())
    SetComboBoxItemIndex(tools, ComboBox_HotFile, *file);
}

void TForm_CurrentMeasurement::FormShow(TObject*) {
  if (GetLockUI()) return;
  const TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  const std::string sensor(BuoySourceNames.at(measured.SensorCurrent));
  TMSFMXGrid_Data->SetCells(kSpeedColumn, 0,
                            std::string(SpeedUnitNames.at(DataFactory->InterfaceSystem.IndexUnit)));
  TMSFMXGrid_Data->SetRowCount(1);
  SetSyncInterval(kFirstSyncMs);
  SetCaption(sensor + " measurements currents");
  Expander_Setup->SetText(sensor + " setup");
  SetFormHotFolder();
  SetFormHotFiles();
  StartTrackedJobUnlessRunning<TThreadCurrentSensorHotFolder>(Job, *this, &CustomUI);
  SetFormData();
}

// The folders beside the configured one are offered, so the list works wherever the data root
// lies. A folder that cannot be listed offers nothing and keeps the stored choice.
void TForm_CurrentMeasurement::SetFormHotFolder() {
  std::string* stored = SensorHotFolder();
  if (stored == nullptr) return;
  HotFolder = ExcludeTrailingPathDelimiter(*stored);
  try {
    HotFolders = ToolFactory->FileTools->GetListFolder(ExtractFilePath(HotFolder), "*");
  } catch (const EInOutError&) {
    HotFolders.clear();
  }
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_HotFolder, HotFolders, HotFolder);
  if (ComboBox_HotFolder->ItemIndex() >= 0) *stored = ComboBox_HotFolder->Text();
}

void TForm_CurrentMeasurement::SetFormHotFiles() {
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  if (CurrentSensorOf(measured.SensorCurrent) == TCurrentSensor::Rivulet) {
    HotFiles = {measured.HotFileRivulet};
    SetComboBoxItems(tools, ComboBox_HotFile, HotFiles, measured.HotFileRivulet);
    return;
  }
  if (CurrentSensorOf(measured.SensorCurrent) != TCurrentSensor::Drogue) return;
  try {
    HotFiles = ToolFactory->FileTools->GetListFileNamesInPath(measured.HotFolderDrogue, kDrogueExt);
  } catch (const EInOutError&) {
    HotFiles.clear();
  }
  SetComboBoxItems(tools, ComboBox_HotFile, HotFiles, measured.HotFileDrogue);
  if (ComboBox_HotFile->ItemIndex() >= 0) measured.HotFileDrogue = ComboBox_HotFile->Text();
}

void TForm_CurrentMeasurement::SetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  ClrEdit(tools, Edit_Clock);
  SetCheckBoxChecked(tools, CheckBox_Activate, Timer_Sync.Enabled());
}

void TForm_CurrentMeasurement::ComboBox_HotFolderChange(TObject*) {
  std::string* stored = SensorHotFolder();
  if (GetLockUI() || stored == nullptr || ComboBox_HotFolder->ItemIndex() < 0) return;
  if (Job.Running()) {
    RefuseChangeWhileReading();
    return;
  }
  *stored = ComboBox_HotFolder->Text();
  SetFormHotFiles();
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  StartHotFileJob();
}

void TForm_CurrentMeasurement::ComboBox_HotFileClick(TObject*) {
  if (GetLockUI()) return;
  SetFormHotFiles();
}

void TForm_CurrentMeasurement::ComboBox_HotFileChange(TObject*) {
  std::string* stored = SensorHotFile();
  if (GetLockUI() || stored == nullptr || ComboBox_HotFile->ItemIndex() < 0) return;
  if (Job.Running()) {
    RefuseChangeWhileReading();
    return;
  }
  *stored = ComboBox_HotFile->Text();
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  StartHotFileJob();
}

// The sync interval is left as it is: after an earlier tick the first read comes after 10 s.
void TForm_CurrentMeasurement::CheckBox_ActivateChange(TObject*) {
  if (GetLockUI()) return;
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  measured.MeasuredCurrentSensor.store(CheckBox_Activate->IsChecked());
  Timer_Sync.SetEnabled(measured.MeasuredCurrentSensor.load());
  ClrEdit(*ToolFactory->FormTools, Edit_Clock);
  Timer_Clock.SetEnabled(Timer_Sync.Enabled());
  StartMainJob(TMainJob::FormData, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

// A tick is no user's input: it keeps its rhythm also while a job holds the UI lock.
void TForm_CurrentMeasurement::Timer_SyncTimer(TObject*) {
  SetSyncInterval(kSensorSyncMs);
  if (!DataFactory->InterfaceLight.CurrentsMeasurements) {
    Timer_Sync.SetEnabled(false);
    return;
  }
  StartHotFileJob();
}
