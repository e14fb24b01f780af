#include "dialogs/CFormWindMeasurement.h"

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogGrids.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadWindSensorHotFile.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTMainJobs.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr int32_t kFirstSyncMs = 1000;
constexpr int32_t kSyncMs = 10000;
constexpr int32_t kSensorExpedition = 1;
constexpr const char* kExpeditionFolders = "Log*";
constexpr const char* kExpeditionExt = "csv";
constexpr const char* kNMEAExt = "nmea";

// The names of folder's files with extension ext; none when the folder cannot be listed.
TListString ListFileNames(const TFileTools& files, const std::string& folder,
                          const std::string& ext) {
  try {
    return files.GetListFileNamesInPath(folder, ext);
  } catch (const EInOutError&) {
    return {};
  }
}

}  // namespace

TForm_WindMeasurement::TForm_WindMeasurement(TFmxObject* owner)
    : TForm_TimedMaster(owner),
      Expander_Setup(NewDialogControl<TExpander>(*this, *this, "Expander_Setup",
                                                 TAlignLayout::Top, "setup")),
      ComboBox_HotFolder(NewCaptionedControl<TComboBox>(*this, *Expander_Setup,
                                                        "ComboBox_HotFolder", "Hot Folder")),
      CheckBox_Activate(NewRowControl<TCheckBox>(*this, *Expander_Setup, "CheckBox_Activate",
                                                 "Realtime measurements")),
      ComboBox_HotFile(NewCaptionedControl<TComboBox>(*this, *Expander_Setup, "ComboBox_HotFile",
                                                      "Hot File")),
      Expander_Data(NewDialogControl<TExpander>(*this, *this, "Expander_Data",
                                                TAlignLayout::Client, "Data")),
      TMSFMXGrid_Data(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Data, "TMSFMXGrid_Data",
                                                    TAlignLayout::Client)),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetClientWidth(560);
  SetClientHeight(560);
  Edit_Clock = NewCaptionedControl<TEdit>(*this, *Expander_Setup, "Edit_Clock",
                                          "Time to next sync");
  Edit_Clock->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  Edit_Message->SetAlign(TAlignLayout::Bottom);
  Button_Close->SetAlign(TAlignLayout::Bottom);
  Expander_Setup->SetHeight(TExpander::HeaderHeight + 4 * kDialogRowHeight);
  CustomUI = {TMSFMXGrid_Data, Edit_Message};
  SetGridTitles(*TMSFMXGrid_Data, {"Time", "Kts", "Deg", "Latitude", "Longitude"});
  SetGridSortableColumns(*TMSFMXGrid_Data, {0});
  SetGridLook(*TMSFMXGrid_Data, false);
  OnShow = [this](TObject* s) { FormShow(s); };
  ComboBox_HotFolder->OnChange = [this](TObject* s) { ComboBox_HotFolderChange(s); };
  ComboBox_HotFile->OnChange = [this](TObject* s) { ComboBox_HotFileChange(s); };
  CheckBox_Activate->OnChange = [this](TObject* s) { CheckBox_ActivateChange(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

bool TForm_WindMeasurement::Locked() const { return ToolFactory->FormTools->GetLockUI(); }

bool TForm_WindMeasurement::IsExpedition() const {
  return DataFactory->InterfaceMeasured.SensorWind == kSensorExpedition;
}

bool& TForm_WindMeasurement::OwnRealTime() {
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  return IsExpedition() ? measured.HotFileExpeditionRealTime : measured.HotFileNMEA0183RealTime;
}

bool TForm_WindMeasurement::OtherRealTime() const {
  const TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  return IsExpedition() ? measured.HotFileNMEA0183RealTime : measured.HotFileExpeditionRealTime;
}

std::string& TForm_WindMeasurement::SensorHotFolder() {
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  return IsExpedition() ? measured.HotFolderExpedition : measured.HotFolderNMEA0183;
}

std::string& TForm_WindMeasurement::SensorHotFile() {
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  return IsExpedition() ? measured.HotFileExpedition : measured.HotFileNMEA0183;
}

void TForm_WindMeasurement::FormShow(TObject*) {
  if (Locked()) return;
  const uint8_t sensor = DataFactory->InterfaceMeasured.SensorWind;
  const std::string name(WindSourceNames.at(sensor));
  TMSFMXGrid_Data->SetRowCount(1);
  SetSyncInterval(kFirstSyncMs);
  SetCaption(name + " measurements wind");
  Expander_Setup->SetText(name + " setup");
  SetFormEnabled();
  SetFormHotFolder();
  SetFormHotFiles();
  GetHotFile();
  SetFormData();
}

// The log that is followed keeps its folder and file, and the other log cannot be switched on.
void TForm_WindMeasurement::SetFormEnabled() {
  TFormTools& tools = *ToolFactory->FormTools;
  const bool ownOff = !OwnRealTime();
  tools.SetComboBoxEnabled(ComboBox_HotFolder, ownOff);
  tools.SetComboBoxEnabled(ComboBox_HotFile, ownOff);
  tools.SetCheckBoxEnabled(CheckBox_Activate, !OtherRealTime());
}

void TForm_WindMeasurement::SetFormHotFolder() {
  std::string& stored = SensorHotFolder();
  HotFolder = ExcludeTrailingPathDelimiter(stored);
  HotFolders = {HotFolder};
  if (IsExpedition()) {
    try {
      HotFolders = ToolFactory->FileTools->GetListFolder(
          DataFactory->InterfaceMeasured.PathExpedition, kExpeditionFolders);
    } catch (const EInOutError&) {
      HotFolders.clear();
    }
  }
  ToolFactory->FormTools->SetComboBoxItems(ComboBox_HotFolder, HotFolders, HotFolder);
  if (ComboBox_HotFolder->ItemIndex() >= 0) stored = ComboBox_HotFolder->Text();
}

void TForm_WindMeasurement::SetFormHotFiles() {
  std::string& stored = SensorHotFile();
  HotFiles = ListFileNames(*ToolFactory->FileTools, SensorHotFolder(),
                           IsExpedition() ? kExpeditionExt : kNMEAExt);
  ToolFactory->FormTools->SetComboBoxItems(ComboBox_HotFile, HotFiles, stored);
  if (ComboBox_HotFile->ItemIndex() >= 0) stored = ComboBox_HotFile->Text();
}

void TForm_WindMeasurement::SetFormData() {
  ToolFactory->FormTools->ClrEdit(Edit_Clock);
  ToolFactory->FormTools->SetCheckBoxChecked(CheckBox_Activate, OwnRealTime());
}

void TForm_WindMeasurement::GetHotFile() {
  if (OtherRealTime() || Job.Running()) return;
  if (restartAtLine1_) DataFactory->InterfaceMeasured.MeasuredWindLine = 1;
  restartAtLine1_ = false;
  StartTrackedJobUnlessRunning<TThreadWindSensorHotFile>(Job, *this, &CustomUI);
}

// The reading job reads the hot folder and file, so they change only between two readings: a
// choice made while one runs is put back.
void TForm_WindMeasurement::RefuseChangeWhileReading() {
  TFormTools& tools = *ToolFactory->FormTools;
  tools.SetComboBoxItemIndex(ComboBox_HotFolder, HotFolder);
  tools.SetComboBoxItemIndex(ComboBox_HotFile, SensorHotFile());
}

void TForm_WindMeasurement::ComboBox_HotFolderChange(TObject*) {
  if (Locked() || ComboBox_HotFolder->ItemIndex() < 0) return;
  if (Job.Running()) {
    RefuseChangeWhileReading();
    return;
  }
  restartAtLine1_ = true;
  SensorHotFolder() = ComboBox_HotFolder->Text();
  SetFormHotFiles();
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  GetHotFile();
}

void TForm_WindMeasurement::ComboBox_HotFileChange(TObject*) {
  if (Locked() || ComboBox_HotFile->ItemIndex() < 0) return;
  if (Job.Running()) {
    RefuseChangeWhileReading();
    return;
  }
  restartAtLine1_ = true;
  SensorHotFile() = ComboBox_HotFile->Text();
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  GetHotFile();
}

void TForm_WindMeasurement::CheckBox_ActivateChange(TObject*) {
  if (Locked()) return;
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  const bool on = CheckBox_Activate->IsChecked();
  measured.MeasuredWindSensor.store(on);
  restartAtLine1_ = true;
  OwnRealTime() = on;
  const int32_t otherMenu = IsExpedition() ? UIControlsIndex::MenuItem_WindNMEAHot
                                           : UIControlsIndex::MenuItem_WindExpeditionHot;
  const TListInteger menu = {otherMenu};
  TFormTools& tools = *ToolFactory->FormTools;
  tools.SetEnabledThreadSafe(&DataFactory->UIControls, &menu, !on);
  Timer_Sync.SetEnabled(on);
  SetSyncInterval(kFirstSyncMs);
  SetFormEnabled();
  tools.ClrEdit(Edit_Clock);
  Timer_Clock.SetEnabled(false);
  Timer_Clock.SetEnabled(Timer_Sync.Enabled());
  StartMainJob(TMainJob::FormData, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_WindMeasurement::Timer_SyncTimer(TObject*) {
  if (Locked()) return;
  SetSyncInterval(kSyncMs);
  GetHotFile();
}

// While the other log is followed its own dialog shows the countdown.
void TForm_WindMeasurement::Timer_ClockTimer(TObject*) {
  if (Locked()) return;
  if (OtherRealTime()) {
    --ClockValue;
    return;
  }
  ShowClock();
}

void TForm_WindMeasurement::Button_CloseClick(TObject*) {
  if (Locked()) return;
  Close();
}
