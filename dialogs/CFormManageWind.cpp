/*
 * Builds the wind data dialog and keeps its controls, the shared coach boat settings and the
 * stored day files in step. Most handlers return at once while GetLockUI() is true. A changed
 * setting goes through GetFormData into DataFactory, and then either the drawing is refreshed or
 * StartManageWind filters the samples again. Choosing another day runs a separate job through the
 * same tracker. Button and realtime timer fill one shared cloud request, and PostProcessSync
 * reloads the day list and the controls once the exchange has succeeded.
 */
#include "dialogs/CFormManageWind.h"

#include <cmath>
#include <mutex>
#include <string>

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "data/CTDialogGrids.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTShownDay.h"
#include "dialogs/CTThreadManageWind.h"
#include "dialogs/CTThreadManageWindDate.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobs.h"

namespace {

// Names the cloud folder and the local one, and is also where the day list looks, so files that a
// sync brings in can show up in "Data available on".
constexpr const char* kFolder = "DataWind";
constexpr const char* kExt = "mwd";
constexpr const char* kCaption = "Data management wind ";
// Shared by the check box and the refusal in GetFormData, so the message names the box as the user
// sees it.
constexpr const char* kDataToCaption = "Display wind data to";
// Owner files of the team are told apart by the region in front of their names.
constexpr int32_t kOwnerByRegion = 1;

// A row of a check box, an edit of the time of day and the button that applies it.
template <class TTimeRow>
void NewTimeRow(TForm& form, TFmxObject& parent, const std::string& name,
                const std::string& caption, TTimeRow& row) {
  auto* layout = NewRowControl<TLayout>(form, parent, "Layout_" + name);
  row.Box =
      NewDialogControl<TCheckBox>(form, *layout, "CheckBox_" + name, TAlignLayout::Left, caption);
  // The three widths add up to 190 + 90 + 60 = 340, which fits the left column of 360. A wider
  // control here needs a wider column in BuildControls.
  row.Box->SetWidth(190);
  row.Edit = NewDialogControl<TTimeEdit>(form, *layout, "TimeEdit_" + name, TAlignLayout::Left);
  row.Edit->SetWidth(90);
  row.Button = NewDialogControl<TSpeedButton>(form, *layout, "SpeedButton_" + name,
                                              TAlignLayout::Left, "Apply");
  row.Button->SetWidth(60);
}

// Only carries the three pointers from NewTimeRow to the form's own fields. NewTimeRow takes the
// row type as a template parameter, which is why this can be declared after it.
struct TTimeRowControls {
  TCheckBox* Box;
  TTimeEdit* Edit;
  TSpeedButton* Button;
};

}  // namespace

TForm_ManageWind::TForm_ManageWind(TFmxObject* owner) : TForm_TimedMaster(owner) {
  SetClientWidth(960);
  SetClientHeight(680);
  BuildControls();
  // The jobs and grid helpers find a control by its position in this list, using ManageWindIndex,
  // so the order here must match those indices. It copies pointers and therefore has to come after
  // BuildControls.
  CustomUI = {
      TMSFMXGrid_Filter, TMSFMXGrid_CoachBoats, ComboBox_Available, CheckBox_Barbs,  CheckBox_Boats,
      CheckBox_DataFrom, TimeEdit_DataFrom,     CheckBox_DataTo,    TimeEdit_DataTo, ComboBox_Avg,
      TabControl_Data,   Label_Count,           CheckBox_HideWind,  Edit_Sync};
  WireHandlers();
}

void TForm_ManageWind::BuildControls() {
  // The column takes 360 of the 960 client width, which leaves about 600 for the data panel that
  // fills the rest.
  auto* left = NewDialogControl<TLayout>(*this, *this, "Layout_Left", TAlignLayout::Left);
  left->SetWidth(360);
  Button_Close = NewRowControl<TButton>(*this, *this, "Button_Close", "Close");
  Button_Close->SetAlign(TAlignLayout::Bottom);
  BuildSyncPanels(*left);
  BuildDisplayPanels(*left);
  BuildDataPanel();
}

void TForm_ManageWind::BuildSyncPanels(TLayout& left) {
  Expander_Realtime = NewDialogControl<TExpander>(*this, left, "Expander_Realtime",
                                                  TAlignLayout::Top, "Synchronization hot files");
  CheckBox_Realtime =
      NewRowControl<TCheckBox>(*this, *Expander_Realtime, "CheckBox_Realtime", "Realtime");
  Edit_Clock =
      NewCaptionedControl<TEdit>(*this, *Expander_Realtime, "Edit_Clock", "Time to next sync");
  Edit_Clock->SetReadOnly(true);
  Expander_Cloud = NewDialogControl<TExpander>(*this, left, "Expander_Cloud", TAlignLayout::Top,
                                               "Cloud data storage wind");
  // Besides the sync, this line shows the dialog's refusals: a window that ends before it begins,
  // a day that could not be set, or an own file name that could not be formed.
  Edit_Sync = NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync");
  Edit_Sync->SetReadOnly(true);
  Button_Sync = NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize");
  // A panel's height is its header plus one row height per row in it, here two each. A row added
  // to a panel needs its factor raised as well.
  Expander_Realtime->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  Expander_Cloud->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
}

void TForm_ManageWind::BuildDisplayPanels(TLayout& left) {
  Expander_Display = NewDialogControl<TExpander>(*this, left, "Expander_Display", TAlignLayout::Top,
                                                 "Display settings");
  CheckBox_Barbs =
      NewRowControl<TCheckBox>(*this, *Expander_Display, "CheckBox_Barbs", "Display wind barbs");
  CheckBox_Boats =
      NewRowControl<TCheckBox>(*this, *Expander_Display, "CheckBox_Boats", "Display coachboats");
  TTimeRowControls from{};
  NewTimeRow(*this, *Expander_Display, "DataFrom", "Display wind data from", from);
  CheckBox_DataFrom = from.Box;
  TimeEdit_DataFrom = from.Edit;
  SpeedButton_DataFrom = from.Button;
  TTimeRowControls to{};
  NewTimeRow(*this, *Expander_Display, "DataTo", kDataToCaption, to);
  CheckBox_DataTo = to.Box;
  TimeEdit_DataTo = to.Edit;
  SpeedButton_DataTo = to.Button;
  ComboBox_Avg = NewCaptionedControl<TComboBox>(*this, *Expander_Display, "ComboBox_Avg",
                                                "Time span averaging data");
  Expander_Storage = NewDialogControl<TExpander>(*this, left, "Expander_Storage", TAlignLayout::Top,
                                                 "Data storage wind");
  ComboBox_Available = NewCaptionedControl<TComboBox>(*this, *Expander_Storage,
                                                      "ComboBox_Available", "Data available on");
  Expander_CoachBoats = NewDialogControl<TExpander>(*this, left, "Expander_CoachBoats",
                                                    TAlignLayout::Client, "Coachboats");
  TMSFMXGrid_CoachBoats = NewDialogControl<TTMSFMXGrid>(
      *this, *Expander_CoachBoats, "TMSFMXGrid_CoachBoats", TAlignLayout::Client);
  // Five rows: barbs, boats, from, to and the averaging span. The coachboat panel has no fixed
  // height because it fills what the other panels leave.
  Expander_Display->SetHeight(TExpander::HeaderHeight + 5 * kDialogRowHeight);
  Expander_Storage->SetHeight(TExpander::HeaderHeight + kDialogRowHeight);
  SetGridTitles(*TMSFMXGrid_CoachBoats, {"Name", "Begin", "End"});
  TMSFMXGrid_CoachBoats->Options().Editing.Enabled = false;
  SetGridLook(*TMSFMXGrid_CoachBoats, false);
}

void TForm_ManageWind::BuildDataPanel() {
  Expander_Data = NewDialogControl<TExpander>(*this, *this, "Expander_Data", TAlignLayout::Client,
                                              "Measured wind data");
  TabControl_Data = NewRowControl<TTabControl>(*this, *Expander_Data, "TabControl_Data");
  auto* countRow = NewRowControl<TLayout>(*this, *Expander_Data, "Layout_Count");
  countRow->SetAlign(TAlignLayout::Bottom);
  Label_Count =
      NewDialogControl<TLabel>(*this, *countRow, "Label_Count", TAlignLayout::Left, "Count=");
  Label_Count->SetWidth(140);
  CheckBox_HideWind = NewDialogControl<TCheckBox>(*this, *countRow, "CheckBox_HideWind",
                                                  TAlignLayout::Left, "Hide wind data");
  CheckBox_HideWind->SetWidth(160);
  TMSFMXGrid_Filter = NewDialogControl<TTMSFMXGrid>(*this, *Expander_Data, "TMSFMXGrid_Filter",
                                                    TAlignLayout::Client);
  SetGridTitles(*TMSFMXGrid_Filter, {"Time", "Kts", "Deg", "Latitude", "Longitude"});
  TMSFMXGrid_Filter->Options().Editing.Enabled = false;
  // Without a format of their own, numbers could sort as text, with "10" before "9". Latitude and
  // longitude are not given a sort format.
  SetGridSortableColumns(
      *TMSFMXGrid_Filter,
      {{0, TSortFormat::ssTime}, {1, TSortFormat::ssNumeric}, {2, TSortFormat::ssNumeric}});
  SetGridLook(*TMSFMXGrid_Filter, false);
}

void TForm_ManageWind::WireHandlers() {
  OnShow = [this](TObject* s) { FormShow(s); };
  // Barbs and boats only change the drawing; the others change what is filtered.
  for (TCheckBox* box : {CheckBox_Barbs, CheckBox_Boats}) {
    // No filter job is needed, only the main job that works from the form data. The result of
    // GetFormData can be ignored because the two display flags are stored even when the window is
    // refused.
    box->OnChange = [this](TObject*) {
      if (GetLockUI()) return;
      GetFormData();
      StartMainJob(TMainJob::FormData, *ToolFactory, *PackageFactory, *DataFactory,
                   *RoutingFactory);
    };
  }
  // A refused window leaves the samples as they are filtered.
  for (TCheckBox* box : {CheckBox_DataFrom, CheckBox_DataTo}) {
    box->OnChange = [this](TObject*) {
      if (GetLockUI()) return;
      if (GetFormData()) StartManageWind();
    };
  }
  // Filters again even if GetFormData refuses the window, because the hide flag and the averaging
  // span have been stored by then and the samples depend on them.
  CheckBox_HideWind->OnChange = [this](TObject*) {
    if (GetLockUI()) return;
    GetFormData();
    StartManageWind();
  };
  // Copies the handler assigned just above, so this line must stay below that assignment.
  ComboBox_Avg->OnChange = CheckBox_HideWind->OnChange;
  // An edited time takes effect with its button, and only while its box is ticked.
  const std::pair<TSpeedButton*, bool TInterfaceCoachBoat::*> applies[] = {
      {SpeedButton_DataFrom, &TInterfaceCoachBoat::DisplayWindFrom},
      {SpeedButton_DataTo, &TInterfaceCoachBoat::DisplayWindTo}};
  for (const auto& [button, inForce] : applies) {
    // The order of the condition matters: GetFormData first stores the box and the time, and only
    // then is the flag read. With the box clear, the new time is stored but no job starts.
    button->OnClick = [this, inForce](TObject*) {
      if (GetLockUI()) return;
      if (GetFormData() && DataFactory->InterfaceCoachBoat.*inForce) StartManageWind();
    };
  }
  TabControl_Data->OnChange = [this](TObject* s) { TabControl_DataChange(s); };
  ComboBox_Available->OnChange = [this](TObject* s) { ComboBox_AvailableChange(s); };
  CheckBox_Realtime->OnChange = [this](TObject* s) { CheckBox_RealtimeChange(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Two jobs of the dialog never run at once: a change waits for the job that runs.
void TForm_ManageWind::StartManageWind() {
  StartTrackedJob<TThreadManageWind>(Job, *this, &CustomUI);
}

void TForm_ManageWind::SetCaptionDate() {
  SetCaption(kCaption + ShownDayText(DataFactory->InterfaceTime));
}

void TForm_ManageWind::FormShow(TObject*) {
  if (GetLockUI()) return;
  SetCaptionDate();
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_Avg, ToListString(WindWindowNames),
                   DataFactory->InterfaceCoachBoat.DisplayWindAvgIndex);
  // Starts with the short first interval; Timer_SyncTimer switches to the regular one at its first
  // tick.
  SetSyncInterval(kFirstSyncMs);
  SetFormListWindFile();
  SetFormData();
  SyncEnabled.store(true);
}

void TForm_ManageWind::SetFormListWindFile() {
  ListDaysWithFiles(*ToolFactory, *DataFactory, kFolder, kExt, ListWindFile);
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_Available, ListWindFile);
}

void TForm_ManageWind::SetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  {
    // The block ends before StartManageWind is called, so the wait for a running job never happens
    // with this lock held.
    std::lock_guard guard(DataFactory->SharedStateLock);
    TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
    TListCoachBoat& boats = coach.ListCoachBoat;
    // The order counts: the tabs are made from the boat list, the selected tab then gives the
    // current boat, and the hide box below is read for that boat.
    SetTabControlTabsWind(tools, TabControl_Data, boats);
    boats.Index = GetTabControlTag(tools, TabControl_Data);
    SetGridListFilterCoachBoat(tools, &CustomUI, ManageWindIndex::TMSFMXGrid_CoachBoats, boats);
    SetCheckBoxChecked(tools, CheckBox_Barbs, coach.DisplayWindBarbs);
    SetCheckBoxChecked(tools, CheckBox_Boats, coach.DisplayCoachBoats);
    SetDisplayWindow(coach);
    SetComboBoxItemIndex(tools, ComboBox_Avg, coach.DisplayWindAvgIndex);
    SetCheckBoxChecked(tools, CheckBox_HideWind, boats.GetHideWind(boats.Index));
    SetCheckBoxChecked(tools, CheckBox_Realtime,
                       DataFactory->InterfaceMeasured.MeasuredWindRealtime.load());
  }
  StartManageWind();
}

bool TForm_ManageWind::GetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  // Reads all settings at once, whichever control fired, so a time edited but not yet applied is
  // stored along with them. The caller must not hold SharedStateLock already.
  std::lock_guard guard(DataFactory->SharedStateLock);
  TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
  coach.DisplayWindBarbs = CheckBox_Barbs->IsChecked();
  coach.DisplayCoachBoats = CheckBox_Boats->IsChecked();
  coach.DisplayWindAvgIndex = GetComboBoxItemIndex(tools, ComboBox_Avg);
  // The hide flag belongs to one boat, the one whose tab is selected, not to the whole list.
  coach.ListCoachBoat.SetHideWind(coach.ListCoachBoat.Index, CheckBox_HideWind->IsChecked());
  // The window is gathered in locals and stored only after the check, so a refusal leaves all four
  // stored values untouched. With both boxes ticked, from 14:00 to 13:00 is refused, while 14:00
  // to 14:00 passes. With only one box ticked the order of the times does not matter.
  const bool fromInForce = CheckBox_DataFrom->IsChecked();
  const bool toInForce = CheckBox_DataTo->IsChecked();
  const TTime from = GetTimeEdit(tools, TimeEdit_DataFrom);
  const TTime to = GetTimeEdit(tools, TimeEdit_DataTo);
  // A window that ends before it begins holds no sample: the boat's data would read "Count=0"
  // as if nothing had been measured.
  if (fromInForce && toInForce && to < from) {
    tools.SetMessage(Edit_Sync,
                     std::string(kDataToCaption) + " " + TimeEdit_DataTo->Text() +
                         " is before from " + TimeEdit_DataFrom->Text() + ": not applied",
                     TMessageKind::Refusal);
    SetDisplayWindow(coach);
    return false;
  }
  coach.DisplayWindFrom = fromInForce;
  coach.DisplayWindTo = toInForce;
  coach.DisplayTimeFrom = from;
  coach.DisplayTimeTo = to;
  return true;
}

void TForm_ManageWind::SetDisplayWindow(const TInterfaceCoachBoat& coach) {
  TFormTools& tools = *ToolFactory->FormTools;
  SetCheckBoxChecked(tools, CheckBox_DataFrom, coach.DisplayWindFrom);
  SetTimeEdit(tools, TimeEdit_DataFrom, coach.DisplayTimeFrom);
  SetCheckBoxChecked(tools, CheckBox_DataTo, coach.DisplayWindTo);
  SetTimeEdit(tools, TimeEdit_DataTo, coach.DisplayTimeTo);
}

void TForm_ManageWind::TabControl_DataChange(TObject*) {
  if (GetLockUI()) return;
  // Waits before taking the lock, so that the lists shown below are those of a finished filter
  // run. No new job is needed: changing the tab only shows another boat's samples.
  Job.WaitUntilEnded();
  TFormTools& tools = *ToolFactory->FormTools;
  std::lock_guard guard(DataFactory->SharedStateLock);
  TListCoachBoat& boats = DataFactory->InterfaceCoachBoat.ListCoachBoat;
  boats.Index = GetTabControlTag(tools, TabControl_Data);
  SetGridListFilterWind(tools, &CustomUI, ManageWindIndex::TMSFMXGrid_Filter, boats);
  SetCheckBoxChecked(tools, CheckBox_HideWind, boats.GetHideWind(boats.Index));
  SetLabel(tools, Label_Count, TManageWindJob::CountText(DataFactory->InterfaceCoachBoat));
}

// The chosen day becomes the shown day of the whole program; the time of day stays.
void TForm_ManageWind::ComboBox_AvailableChange(TObject*) {
  if (GetLockUI()) return;
  // The running job must end before the shown day changes, or it would go on working while the day
  // is replaced under it.
  Job.WaitUntilEnded();
  if (!SetShownDay(*ToolFactory, *DataFactory, ComboBox_Available->Text(), Edit_Sync)) {
    // A day left in the box would read as chosen.
    SetComboBoxItemIndex(*ToolFactory->FormTools, ComboBox_Available,
                         TManageWindJob::LoadedDayText(*DataFactory));
    return;
  }
  SetCaptionDate();
  StartTrackedJob<TThreadManageWindDate>(Job, *this, &CustomUI);
}

void TForm_ManageWind::CheckBox_RealtimeChange(TObject*) {
  if (GetLockUI()) return;
  const bool on = CheckBox_Realtime->IsChecked();
  DataFactory->InterfaceMeasured.MeasuredWindRealtime.store(on);
  if (on) PackageCloud->WriteLogCloud("Realtime sync measured wind");
  Timer_Sync.SetEnabled(on);
  SetSyncInterval(kFirstSyncMs);
  ClrEdit(*ToolFactory->FormTools, Edit_Clock);
  // Switched off and on again so that the countdown starts afresh together with the sync timer.
  // With realtime off, both stay off.
  Timer_Clock.SetEnabled(false);
  Timer_Clock.SetEnabled(Timer_Sync.Enabled());
  StartMainJob(TMainJob::FormData, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

// Fills the part common to both syncs in the one shared request block and returns a reference to
// it, not a copy. The caller adds its own fields before starting the exchange: owner method and
// owner for the button, day and file name for the timer.
TInterfaceCloud& TForm_ManageWind::PrepareRequest() {
  Button_Sync->SetEnabled(false);
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  request.ButtonSync = Button_Sync;
  request.EditSync = Edit_Sync;
  request.FolderCloud = kFolder;
  request.FolderLocal = kFolder;
  request.FileRegion = DataFactory->InterfaceMap.GetChartName();
  request.FileExt = kExt;
  return request;
}

void TForm_ManageWind::Button_SyncClick(TObject*) {
  if (GetLockUI()) return;
  // A manual sync is refused while realtime measurement is on, and the message line says so.
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  // Cleared before the shared request is filled, so a timer tick cannot overwrite it during the
  // exchange. PostProcessSync sets it again.
  SyncEnabled.store(false);
  TInterfaceCloud& request = PrepareRequest();
  request.OwnerMethod = kOwnerByRegion;
  request.FileOwner = DataFactory->InterfaceSystem.AccountID;
  PackageCloud->WriteLogCloud("Sync measured wind");
  PackageCloud->SyncOwnerFiles(request);
  PostProcessSync();
}

// The user's own day file is the one that goes up; a name that cannot be a file name is
// reported and nothing is exchanged.
void TForm_ManageWind::Timer_SyncTimer(TObject*) {
  // Set before the check below, so even a skipped tick moves on from the first interval to the
  // regular one.
  SetSyncInterval(kAccountSyncMs);
  if (!SyncEnabled.load()) return;
  // Taken once, so the file name and the request's day come from the same moment.
  const TDateTime shown = DataFactory->InterfaceTime.DateTimeLOC;
  const std::string region = DataFactory->InterfaceMap.GetChartName();
  std::string ownFile;
  try {
    // Done before PrepareRequest because that disables the sync button: a failure here returns
    // with the button as it was, and the next tick tries again.
    ownFile = PackageFactory->PackageMeasurement->GetFileNameMeasuredWind(
        region, shown, DataFactory->InterfaceSystem);
  } catch (const Exception& e) {
    ToolFactory->FormTools->SetMessage(Edit_Sync, e.what(), TMessageKind::Refusal);
    return;
  }
  TInterfaceCloud& request = PrepareRequest();
  request.FileDay = ToolFactory->StringTools->ToDate(shown);
  request.FileCloud = ownFile;
  PackageCloud->WriteLogCloud("Sync wind hotfiles");
  PackageCloud->SyncWindHotFiles(request);
  PostProcessSync();
}

void TForm_ManageWind::PostProcessSync() {
  // Refers to the block held by DataFactory, not to a local copy, so the callback can still read
  // it after this method has returned.
  const TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  AfterCloudExchange(*PackageCloud, [this, &request] {
    if (!request.Error.load()) {
      // The lists and controls may only be touched on the main thread, and the callback can run on
      // another. After an error this is skipped and the dialog keeps showing what it had.
      TThread::Synchronize(nullptr, [this] {
        SetFormListWindFile();
        SetFormData();
      });
    }
    // Reached after success and error alike, otherwise one failed exchange would stop the realtime
    // sync until the dialog is shown again. Synchronize returns only when the refresh is done, so
    // the timer is released after it.
    SyncEnabled.store(true);
  });
}

void TForm_ManageWind::Button_CloseClick(TObject*) {
  if (GetLockUI()) return;
  Close();
}
