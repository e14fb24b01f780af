#include "dialogs/CFormWindMeasurement.h"

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "data/CTDialogGrids.h"
#include "dialogs/CTThreadWindSensorHotFile.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTMainJobs.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kExpeditionExt = "csv";
constexpr const char* kNMEAExt = "nmea";

// The names of folder's files with extension ext; none when the folder cannot be listed.
TListString ListFileNames(const TFileTools& files, const std::string& folder,
                          const std::string& ext) {
  try {
    return files.GetListFileNamesInPath(folder, ext);
  } catch (const EInOutError&) {
    // Only this error becomes an empty list; any other exception goes on to the caller.
    return {};
  }
}

}  // namespace

TForm_WindMeasurement::TForm_WindMeasurement(TFmxObject* owner) : TForm_SensorMaster(owner) {
  // GetHotFile hands the address of this list to the reading job, so the list must stay in place
  // while a job runs.
  CustomUI = {TMSFMXGrid_Data, Edit_Message};
  SetGridTitles(*TMSFMXGrid_Data, {"Time", "Kts", "Deg", "Latitude", "Longitude"});
  SetGridSortableColumns(*TMSFMXGrid_Data, {{0, TSortFormat::ssTime}});
  SetGridLook(*TMSFMXGrid_Data, false);
  OnShow = [this](TObject* s) { FormShow(s); };
  ComboBox_HotFolder->OnChange = [this](TObject* s) { ComboBox_HotFolderChange(s); };
  ComboBox_HotFile->OnChange = [this](TObject* s) { ComboBox_HotFileChange(s); };
  CheckBox_Activate->OnChange = [this](TObject* s) { CheckBox_ActivateChange(s); };
}

// Any sensor other than Expedition counts as NMEA-0183 in all the accessors below.
bool TForm_WindMeasurement::IsExpedition() const {
  return WindSensorOf(DataFactory->InterfaceMeasured.SensorWind) == TWindSensor::Expedition;
}

// The reference is chosen anew at each call from the current sensor, so it should not be kept
// across a change of sensor.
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
  if (GetLockUI()) return;
  const uint8_t sensor = DataFactory->InterfaceMeasured.SensorWind;
  const std::string name(WindSourceNames.at(sensor));
  TMSFMXGrid_Data->SetRowCount(1);
  SetSyncInterval(kFirstSyncMs);
  SetCaption(name + " measurements wind");
  Expander_Setup->SetText(name + " setup");
  SetFormEnabled();
  // The order matters: the file list is read from the stored folder, which SetFormHotFolder may
  // just have replaced, and the reading needs both.
  SetFormHotFolder();
  SetFormHotFiles();
  // A reading is started here even when the box is not ticked, since GetHotFile asks only about
  // the other log and a running job.
  GetHotFile();
  SetFormData();
}

// The log that is followed keeps its folder and file, and the other log cannot be switched on.
void TForm_WindMeasurement::SetFormEnabled() {
  TFormTools& tools = *ToolFactory->FormTools;
  const bool ownOff = !OwnRealTime();
  SetComboBoxEnabled(tools, ComboBox_HotFolder, ownOff);
  SetComboBoxEnabled(tools, ComboBox_HotFile, ownOff);
  SetCheckBoxEnabled(tools, CheckBox_Activate, !OtherRealTime());
}

void TForm_WindMeasurement::SetFormHotFolder() {
  std::string& stored = SensorHotFolder();
  HotFolder = ExcludeTrailingPathDelimiter(stored);
  // An NMEA-0183 log offers just its stored folder; for Expedition this list is replaced by the
  // folders found under PathExpedition.
  HotFolders = {HotFolder};
  if (IsExpedition()) {
    try {
      HotFolders = ToolFactory->FileTools->GetListFolder(
          DataFactory->InterfaceMeasured.PathExpedition, TInterfaceMeasured::kExpeditionLogFolders);
    } catch (const EInOutError&) {
      // The stored folder was put in the list above, so without this a failed listing would still
      // offer it.
      HotFolders.clear();
    }
  }
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_HotFolder, HotFolders, HotFolder);
  // Without a selection the index is below 0 and the stored folder stays as it was.
  if (ComboBox_HotFolder->ItemIndex() >= 0) stored = ComboBox_HotFolder->Text();
}

void TForm_WindMeasurement::SetFormHotFiles() {
  std::string& stored = SensorHotFile();
  HotFiles = ListFileNames(*ToolFactory->FileTools, SensorHotFolder(),
                           IsExpedition() ? kExpeditionExt : kNMEAExt);
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_HotFile, HotFiles, stored);
  // The selected name is written back, so the setting agrees with what the box shows; with nothing
  // selected the old name is kept.
  if (ComboBox_HotFile->ItemIndex() >= 0) stored = ComboBox_HotFile->Text();
}

void TForm_WindMeasurement::SetFormData() {
  ClrEdit(*ToolFactory->FormTools, Edit_Clock);
  SetCheckBoxChecked(*ToolFactory->FormTools, CheckBox_Activate, OwnRealTime());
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
  SetComboBoxItemIndex(tools, ComboBox_HotFolder, HotFolder);
  SetComboBoxItemIndex(tools, ComboBox_HotFile, SensorHotFile());
}

void TForm_WindMeasurement::ComboBox_HotFolderChange(TObject*) {
  if (GetLockUI() || ComboBox_HotFolder->ItemIndex() < 0) return;
  if (Job.Running()) {
    RefuseChangeWhileReading();
    return;
  }
  // The line reached in the old file means nothing in another one.
  restartAtLine1_ = true;
  SensorHotFolder() = ComboBox_HotFolder->Text();
  SetFormHotFiles();
  // Saved after SetFormHotFiles, because that call may also have stored another file name for the
  // new folder.
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  GetHotFile();
}

void TForm_WindMeasurement::ComboBox_HotFileChange(TObject*) {
  if (GetLockUI() || ComboBox_HotFile->ItemIndex() < 0) return;
  if (Job.Running()) {
    RefuseChangeWhileReading();
    return;
  }
  restartAtLine1_ = true;
  SensorHotFile() = ComboBox_HotFile->Text();
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  GetHotFile();
}

// The handler calls no GetHotFile itself: with the box ticked the first reading comes from
// Timer_Sync.
void TForm_WindMeasurement::CheckBox_ActivateChange(TObject*) {
  if (GetLockUI()) return;
  TInterfaceMeasured& measured = DataFactory->InterfaceMeasured;
  const bool on = CheckBox_Activate->IsChecked();
  measured.MeasuredWindSensor.store(on);
  restartAtLine1_ = true;
  OwnRealTime() = on;
  const int32_t otherMenu = IsExpedition() ? UIControlsIndex::MenuItem_WindNMEAHot
                                           : UIControlsIndex::MenuItem_WindExpeditionHot;
  const TListInteger menu = {otherMenu};
  TFormTools& tools = *ToolFactory->FormTools;
  // With the Expedition log ticked the NMEA-0183 menu item is disabled, and unticking enables it
  // again; the other way round for the NMEA-0183 log.
  tools.SetEnabledThreadSafe(&DataFactory->UIControls, &menu, !on);
  Timer_Sync.SetEnabled(on);
  // Timer_SyncTimer has replaced the interval by the longer one, so each tick of the box has to
  // put the short first wait back.
  SetSyncInterval(kFirstSyncMs);
  SetFormEnabled();
  ClrEdit(tools, Edit_Clock);
  // Switching off before on makes a clock that is already running start afresh along with the sync
  // timer.
  Timer_Clock.SetEnabled(false);
  Timer_Clock.SetEnabled(Timer_Sync.Enabled());
  StartMainJob(TMainJob::FormData, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

// A tick is no user's input: it keeps its rhythm also while a job holds the UI lock.
void TForm_WindMeasurement::Timer_SyncTimer(TObject*) {
  // The first tick moves from the short wait to the regular rhythm; on later ticks this sets the
  // same value again. A tick that meets a running job is simply skipped by GetHotFile.
  SetSyncInterval(kSensorSyncMs);
  GetHotFile();
}

// While the other log is followed its own dialog shows the countdown.
void TForm_WindMeasurement::Timer_ClockTimer(TObject*) {
  if (OtherRealTime()) {
    // The count goes on here without being shown.
    --ClockValue;
    return;
  }
  ShowClock();
}
