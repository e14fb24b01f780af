/*
 * Runs the dialog that filters, shows, edits and exchanges measured currents, one tab per boat. A
 * changed control is written to DataFactory->InterfaceCoachBoat under SharedStateLock, and then
 * either the filter job or a plain refresh is started. Filter, delete and save jobs share the
 * handle Job, so they follow one another, and the handlers that take a row for editing first wait
 * for it. Button and timer both exchange files through ProcessSync, and PostProcessSync brings the
 * result back to the tabs. The jobs reach the controls by position in CustomUI.
 */
#include "dialogs/CFormManageCurrent.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "data/CTDialogGrids.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTEditLimit.h"
#include "dialogs/CTThreadDeleteCurrent.h"
#include "dialogs/CTThreadEditFilterMeasurements.h"
#include "dialogs/CTThreadManageCurrent.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobs.h"
#include "shell/CTShellSteps.h"

namespace {

// A position in CustomUI, not a row or column: the grid helpers get the list and this number.
constexpr int32_t kGrid = ManageCurrentIndex::TMSFMXGrid_Filter;
constexpr const char* kExt = "msr";
// These numbers follow the order of the titles in BuildDataPanel; moving a column there means
// changing them here.
constexpr int kSpeedColumn = 3;
constexpr int kDirColumn = 4;
constexpr int kIndexColumn = 9;
// Directions are typed in degrees, in the convention the settings choose; 360 is north, as a
// measured current's direction may be.
const TEditLimit kDirLimit{"Direction", 0, FullCircleDeg<int32_t>, "deg"};

// Entries of the same index in this table and the next bound one band of 5 kts: index 2 runs from
// 10 to 15 kts. The two are chosen separately, so a wider band is possible.
inline constexpr TTextTable<6> kTWSFromNames = {"0 kts",  "5 kts",  "10 kts",
                                                "15 kts", "20 kts", "25 kts"};
inline constexpr TTextTable<6> kTWSToNames = {"5 kts",  "10 kts", "15 kts",
                                              "20 kts", "25 kts", "30 kts"};
/// Speed limits of "Hide currents stronger than", by speed unit.
inline constexpr std::array<TTextTable<5>, 3> kSpeedLimitNames = {
    {{"1,0", "2,0", "3,0", "4,0", "5,0"},
     {"30", "60", "90", "120", "150"},
     {"0,5", "1,0", "1,5", "2,0", "2,5"}}};

// A typed speed of the display unit in knots, the unit of the store.
float SpeedUnitToKts(int32_t unit, float value) {
  // The unit numbers are those that index kSpeedLimitNames: 1 is m/min and 2 is m/s. Any other
  // value is taken as knots and passes unchanged. As an example, 1 m/s gives about 1.94 kts.
  if (unit == 1) return TMathTools::MMinToKts(value);
  if (unit == 2) return TMathTools::MsToKts(value);
  return value;
}

// A row at the top of parent that holds controls side by side.
TLayout* NewRow(TFmxObject& form, TFmxObject& parent, const std::string& name) {
  return NewRowControl<TLayout>(form, parent, "Layout_" + name);
}

}  // namespace

// The order of the steps matters: CustomUI copies pointers, so the controls must exist by then,
// and the handlers come last, so nothing done while building can call them.
TForm_ManageCurrent::TForm_ManageCurrent(TFmxObject* owner) : TForm_TimedMaster(owner) {
  SetCaption("Data management currents");
  SetClientWidth(1000);
  SetClientHeight(720);
  BuildControls();
  // The order is a contract with ManageCurrentIndex: the jobs find a control by its place here,
  // the grid at place 0. A control inserted in the middle would shift those behind it, and a job
  // would then address the wrong one.
  CustomUI = {TMSFMXGrid_Filter,    Label_Count,          CheckBox_Control, CheckBox_DisplayValue,
              CheckBox_DisplayTime, CheckBox_DisplayDate, CheckBox_Max,     ComboBox_Max,
              RadioButton_All,      RadioButton_Day,      RadioButton_Time, RadioButton_HW,
              ComboBox_TimeSpanDay, ComboBox_TimeSpanHW,  CheckBox_TWS,     ComboBox_TWSFrom,
              ComboBox_TWSTo,       CheckBox_TWA,         ComboBox_TWAFrom, ComboBox_TWATo,
              Button_Delete,        Button_Save,          Edit_Speed,       Edit_Dir};
  // Behind the controls the jobs turn off: where they say what they did not save or read.
  CustomUI.push_back(Edit_Sync);
  WireHandlers();
}

// The data panel is aligned to Client and takes the space that the left column and the Close
// button leave.
void TForm_ManageCurrent::BuildControls() {
  auto* left = NewDialogControl<TLayout>(*this, *this, "Layout_Left", TAlignLayout::Left);
  left->SetWidth(340);
  Button_Close = NewRowControl<TButton>(*this, *this, "Button_Close", "Close");
  Button_Close->SetAlign(TAlignLayout::Bottom);
  BuildMeasurementPanels(*left);
  BuildDisplayPanel(*left);
  BuildSyncAndWindPanels(*left);
  BuildDataPanel();
}

void TForm_ManageCurrent::BuildMeasurementPanels(TLayout& left) {
  Expander_Cloud = NewDialogControl<TExpander>(*this, left, "Expander_Cloud", TAlignLayout::Top,
                                               "Cloud data storage currents");
  Edit_Sync = NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync");
  Edit_Sync->SetReadOnly(true);
  Button_Sync = NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize");

  Expander_Control = NewDialogControl<TExpander>(*this, left, "Expander_Control", TAlignLayout::Top,
                                                 "Measurements control");
  CheckBox_Control = NewRowControl<TCheckBox>(*this, *Expander_Control, "CheckBox_Control",
                                              "Display measurements");
  CheckBox_DisplayValue = NewRowControl<TCheckBox>(
      *this, *Expander_Control, "CheckBox_DisplayValue", "Display currents numeric data");
  CheckBox_DisplayTime = NewRowControl<TCheckBox>(*this, *Expander_Control, "CheckBox_DisplayTime",
                                                  "Display currents time");
  CheckBox_DisplayDate = NewRowControl<TCheckBox>(*this, *Expander_Control, "CheckBox_DisplayDate",
                                                  "Display currents date");
  TLayout* maxRow = NewRow(*this, *Expander_Control, "Max");
  CheckBox_Max =
      NewLeft<TCheckBox>(*this, *maxRow, "CheckBox_Max", 190, "Hide currents stronger than");
  ComboBox_Max = NewLeft<TComboBox>(*this, *maxRow, "ComboBox_Max", 80);
  Label_Units = NewLeft<TLabel>(*this, *maxRow, "Label_Units", 50);
  // Expander heights are counted by hand as the header plus the rows created above: two here, and
  // five for the controls group with its four check boxes and the limit row. A row added to a
  // group needs its number raised.
  Expander_Cloud->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  Expander_Control->SetHeight(TExpander::HeaderHeight + 5 * kDialogRowHeight);
}

void TForm_ManageCurrent::BuildDisplayPanel(TLayout& left) {
  Expander_Display = NewDialogControl<TExpander>(*this, left, "Expander_Display", TAlignLayout::Top,
                                                 "Display settings");
  RadioButton_All =
      NewRowControl<TRadioButton>(*this, *Expander_Display, "RadioButton_All", "All data");
  RadioButton_Day = NewRowControl<TRadioButton>(*this, *Expander_Display, "RadioButton_Day",
                                                "All data of the day");
  TLayout* timeRow = NewRow(*this, *Expander_Display, "Time");
  RadioButton_Time =
      NewLeft<TRadioButton>(*this, *timeRow, "RadioButton_Time", 200, "All data at time of day");
  ComboBox_TimeSpanDay = NewLeft<TComboBox>(*this, *timeRow, "ComboBox_TimeSpanDay", 120);
  TLayout* hwRow = NewRow(*this, *Expander_Display, "HW");
  RadioButton_HW =
      NewLeft<TRadioButton>(*this, *hwRow, "RadioButton_HW", 200, "All data related to tide time");
  ComboBox_TimeSpanHW = NewLeft<TComboBox>(*this, *hwRow, "ComboBox_TimeSpanHW", 120);
  Expander_Display->SetHeight(TExpander::HeaderHeight + 4 * kDialogRowHeight);
  for (TRadioButton* radio : {RadioButton_All, RadioButton_Day, RadioButton_Time, RadioButton_HW}) {
    // The last two buttons sit in row layouts of their own, so the four have no common parent. The
    // shared group name is what makes them exclude one another.
    radio->SetGroupName("Display");
  }
}

void TForm_ManageCurrent::BuildSyncAndWindPanels(TLayout& left) {
  Expander_Sync = NewDialogControl<TExpander>(*this, left, "Expander_Sync", TAlignLayout::Top,
                                              "Synchronization");
  CheckBox_Realtime =
      NewRowControl<TCheckBox>(*this, *Expander_Sync, "CheckBox_Realtime", "Realtime");
  Edit_Clock = NewCaptionedControl<TEdit>(*this, *Expander_Sync, "Edit_Clock", "Time to next sync");
  Edit_Clock->SetReadOnly(true);

  Expander_Wind = NewDialogControl<TExpander>(*this, left, "Expander_Wind", TAlignLayout::Top,
                                              "Wind correlation");
  TLayout* twsRow = NewRow(*this, *Expander_Wind, "TWS");
  CheckBox_TWS = NewLeft<TCheckBox>(*this, *twsRow, "CheckBox_TWS", 80, "TWS");
  ComboBox_TWSFrom = NewLeft<TComboBox>(*this, *twsRow, "ComboBox_TWSFrom", 110);
  ComboBox_TWSTo = NewLeft<TComboBox>(*this, *twsRow, "ComboBox_TWSTo", 110);
  TLayout* twaRow = NewRow(*this, *Expander_Wind, "TWA");
  CheckBox_TWA = NewLeft<TCheckBox>(*this, *twaRow, "CheckBox_TWA", 80, "TWA");
  ComboBox_TWAFrom = NewLeft<TComboBox>(*this, *twaRow, "ComboBox_TWAFrom", 110);
  ComboBox_TWATo = NewLeft<TComboBox>(*this, *twaRow, "ComboBox_TWATo", 110);
  Expander_Sync->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  Expander_Wind->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
}

void TForm_ManageCurrent::BuildDataPanel() {
  Expander_Data = NewDialogControl<TExpander>(*this, *this, "Expander_Data", TAlignLayout::Client,
                                              "Measured currents data");
  TabControl_Data = NewRowControl<TTabControl>(*this, *Expander_Data, "TabControl_Data");
  TLayout* editRow = NewRow(*this, *Expander_Data, "Edit");
  // NewRow places a row at the top; this one is moved below the grid, which then fills the space
  // between the tabs and the row.
  editRow->SetAlign(TAlignLayout::Bottom);
  Label_Count = NewLeft<TLabel>(*this, *editRow, "Label_Count", 110, "Count=");
  Button_Delete = NewLeft<TButton>(*this, *editRow, "Button_Delete", 90, "Delete row");
  Edit_Speed = NewLeft<TEdit>(*this, *editRow, "Edit_Speed", 70);
  Edit_Dir = NewLeft<TEdit>(*this, *editRow, "Edit_Dir", 70);
  NewLeft<TLabel>(*this, *editRow, "Label_Edit", 70, "Edit data");
  Button_Save = NewLeft<TButton>(*this, *editRow, "Button_Save", 90, "Save data");
  CheckBox_HideCurrent =
      NewLeft<TCheckBox>(*this, *editRow, "CheckBox_HideCurrent", 110, "Hide  data");
  TMSFMXGrid_Filter = NewDialogControl<TTMSFMXGrid>(*this, *Expander_Data, "TMSFMXGrid_Filter",
                                                    TAlignLayout::Client);
  // Ten titles for the columns 0 to 9. The empty one at 3 is the speed column, whose title
  // FormShow sets to the unit in use; the empty one at 9 belongs to the hidden index column.
  SetGridTitles(*TMSFMXGrid_Filter,
                {"Date", "Time", "HW", "", "deg", "TWS", "TWA", "Latitude", "Longitude", ""});
  TMSFMXGrid_Filter->HideColumn(kIndexColumn);
  TMSFMXGrid_Filter->SetSelectionMode(TGridSelectionMode::smSingleRow);
  // The speed and direction are edited in their own boxes below the grid.
  TMSFMXGrid_Filter->Options().Editing.Enabled = false;
  // Sorting moves the rows, so a row number does not identify a measurement. Delete, save and
  // double click therefore ask GetGridIndex for the index that belongs to the row.
  SetGridSortableColumns(*TMSFMXGrid_Filter, {{0, TSortFormat::ssDate},
                                              {1, TSortFormat::ssTime},
                                              {2, TSortFormat::ssNumeric},
                                              {3, TSortFormat::ssNumeric},
                                              {4, TSortFormat::ssNumeric}});
  SetGridLook(*TMSFMXGrid_Filter, true);
}

namespace {

// A display switch and what a change of it starts: the filter job, or only the refresh.
struct TSwitchField {
  TCheckBox* TForm_ManageCurrent::*Box;
  bool TInterfaceCoachBoat::*Field;
  bool Filters;
};
// The table is used in both directions: WireFilterHandlers writes the box into the field,
// SetFormData the field into the box. A new switch added here gets both.
constexpr TSwitchField kSwitches[] = {
    {&TForm_ManageCurrent::CheckBox_Control, &TInterfaceCoachBoat::DisplayCurrentVektors, false},
    {&TForm_ManageCurrent::CheckBox_DisplayValue, &TInterfaceCoachBoat::DisplayCurrentValue, false},
    {&TForm_ManageCurrent::CheckBox_DisplayTime, &TInterfaceCoachBoat::DisplayCurrentTime, false},
    {&TForm_ManageCurrent::CheckBox_DisplayDate, &TInterfaceCoachBoat::DisplayCurrentDate, false},
    {&TForm_ManageCurrent::CheckBox_Max, &TInterfaceCoachBoat::DisplayCurrentSpeedLimit, true},
    {&TForm_ManageCurrent::CheckBox_TWS, &TInterfaceCoachBoat::DisplayCurrentTWS, true},
    {&TForm_ManageCurrent::CheckBox_TWA, &TInterfaceCoachBoat::DisplayCurrentTWA, true}};

// A choice list and the switch or mode that makes a new choice filter again.
struct TChoiceField {
  TComboBox* TForm_ManageCurrent::*Combo;
  int32_t TInterfaceCoachBoat::*Index;
  bool TInterfaceCoachBoat::*InForce;
};
// Several lists may depend on one flag: both TWS lists count only while DisplayCurrentTWS is set.
// The two time span lists depend on a selection mode of kModes instead of a check box.
constexpr TChoiceField kChoices[] = {
    {&TForm_ManageCurrent::ComboBox_Max, &TInterfaceCoachBoat::IndexCurrentSpeedLimit,
     &TInterfaceCoachBoat::DisplayCurrentSpeedLimit},
    {&TForm_ManageCurrent::ComboBox_TimeSpanDay, &TInterfaceCoachBoat::IndexCurrentDayTime,
     &TInterfaceCoachBoat::DisplayCurrentDayTime},
    {&TForm_ManageCurrent::ComboBox_TimeSpanHW, &TInterfaceCoachBoat::IndexCurrentHWTime,
     &TInterfaceCoachBoat::DisplayCurrentHWTime},
    {&TForm_ManageCurrent::ComboBox_TWSFrom, &TInterfaceCoachBoat::IndexCurrentTWSFrom,
     &TInterfaceCoachBoat::DisplayCurrentTWS},
    {&TForm_ManageCurrent::ComboBox_TWSTo, &TInterfaceCoachBoat::IndexCurrentTWSTo,
     &TInterfaceCoachBoat::DisplayCurrentTWS},
    {&TForm_ManageCurrent::ComboBox_TWAFrom, &TInterfaceCoachBoat::IndexCurrentTWAFrom,
     &TInterfaceCoachBoat::DisplayCurrentTWA},
    {&TForm_ManageCurrent::ComboBox_TWATo, &TInterfaceCoachBoat::IndexCurrentTWATo,
     &TInterfaceCoachBoat::DisplayCurrentTWA}};

// The four exclusive selection modes.
struct TModeField {
  TRadioButton* TForm_ManageCurrent::*Radio;
  bool TInterfaceCoachBoat::*Mode;
};
constexpr TModeField kModes[] = {
    {&TForm_ManageCurrent::RadioButton_All, &TInterfaceCoachBoat::DisplayCurrentAll},
    {&TForm_ManageCurrent::RadioButton_Day, &TInterfaceCoachBoat::DisplayCurrentDay},
    {&TForm_ManageCurrent::RadioButton_Time, &TInterfaceCoachBoat::DisplayCurrentDayTime},
    {&TForm_ManageCurrent::RadioButton_HW, &TInterfaceCoachBoat::DisplayCurrentHWTime}};

}  // namespace

void TForm_ManageCurrent::WireHandlers() {
  OnShow = [this](TObject* s) { FormShow(s); };
  WireFilterHandlers();
  TMSFMXGrid_Filter->OnCellClick = [this](TObject*, int, int row) {
    if (GetLockUI()) return;
    SetFormDataSelected(row);
  };
  // After sorting, the selected row may hold another measurement, so the edit boxes are filled
  // again. Otherwise a save would compare the old texts with the new row and take them for edits.
  TMSFMXGrid_Filter->OnColumnSorted = [this](TObject*, int, TSortDirection) {
    if (GetLockUI()) return;
    SetFormDataSelected(TMSFMXGrid_Filter->SelectedRow());
  };
  TMSFMXGrid_Filter->OnCellDblClick = [this](TObject* s, int, int) {
    TMSFMXGrid_FilterDblClick(s);
  };
  // The two key handlers pass on one character at a time and cannot judge the whole text. An empty
  // box and a direction beyond 360 are left to Button_SaveClick.
  Edit_Speed->OnKeyDown = [this](TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
    SetFormatPureFloatPositive(*ToolFactory->FormTools, keyChar);
  };
  Edit_Dir->OnKeyDown = [this](TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
    SetFormatPureNumber(*ToolFactory->FormTools, keyChar);
  };
  TabControl_Data->OnChange = [this](TObject* s) { TabControl_DataChange(s); };
  Button_Delete->OnClick = [this](TObject* s) { Button_DeleteClick(s); };
  Button_Save->OnClick = [this](TObject* s) { Button_SaveClick(s); };
  CheckBox_Realtime->OnChange = [this](TObject* s) { CheckBox_RealtimeChange(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// The filters read the selection under the shared-state lock, so it changes under it too.
void TForm_ManageCurrent::WireFilterHandlers() {
  for (const TSwitchField& f : kSwitches) {
    TCheckBox* box = this->*f.Box;
    // The box pointer and the table entry are captured by value, because the loop's variables are
    // gone when the handler runs.
    box->OnChange = [this, box, f](TObject*) {
      if (GetLockUI()) return;
      {
        std::lock_guard guard(DataFactory->SharedStateLock);
        DataFactory->InterfaceCoachBoat.*f.Field = box->IsChecked();
      }
      // Started after the lock is released. StartManageCurrent waits for a running job, and that
      // job's filters need the same lock, so starting inside the block could leave each waiting
      // for the other.
      f.Filters ? StartManageCurrent() : StartFormData();
    };
  }
  for (const TChoiceField& f : kChoices) {
    TComboBox* combo = this->*f.Combo;
    combo->OnChange = [this, combo, f](TObject*) {
      if (GetLockUI()) return;
      TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
      {
        std::lock_guard guard(DataFactory->SharedStateLock);
        coach.*f.Index = combo->ItemIndex();
      }
      // The choice is stored even while its switch is off, and takes effect when the switch is
      // turned on. Until then it changes nothing in the selection, so no job is started.
      if (coach.*f.InForce) StartManageCurrent();
    };
  }
  for (const TModeField& f : kModes) {
    TRadioButton* radio = this->*f.Radio;
    // A click comes from the chosen button alone, whereas a change would also be reported by the
    // button that loses its mark.
    radio->OnClick = [this, f](TObject*) {
      if (GetLockUI()) return;
      {
        std::lock_guard guard(DataFactory->SharedStateLock);
        // Clearing and setting happen under one lock, so a filter that reads the modes under it
        // finds exactly one set.
        for (const TModeField& other : kModes) DataFactory->InterfaceCoachBoat.*other.Mode = false;
        DataFactory->InterfaceCoachBoat.*f.Mode = true;
      }
      StartManageCurrent();
    };
  }
  CheckBox_HideCurrent->OnChange = [this](TObject*) {
    if (GetLockUI()) return;
    {
      std::lock_guard guard(DataFactory->SharedStateLock);
      TListCoachBoat& boats = DataFactory->InterfaceCoachBoat.ListCoachBoat;
      // The flag belongs to the boat of the open tab, not to the dialog, which is why SetFormData
      // and ShowBoat read it again for their boat.
      boats.SetHideCurrent(boats.Index, CheckBox_HideCurrent->IsChecked());
    }
    StartManageCurrent();
  };
}

// Two jobs of the dialog never run at once: a change waits for the job that runs.
void TForm_ManageCurrent::StartManageCurrent() {
  StartTrackedJob<TThreadManageCurrent>(Job, *this, &CustomUI);
}

void TForm_ManageCurrent::StartFormData() {
  // This job is not tracked by Job, so Job.WaitUntilEnded does not wait for it.
  StartMainJob(TMainJob::FormData, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

int32_t TForm_ManageCurrent::SelectedDataRow() {
  const int32_t row = GetGridRowSelected(*ToolFactory->FormTools, TMSFMXGrid_Filter);
  // Row 0 holds the titles and thus serves as "no data row", which the callers test for. With 5
  // rows, a selected 4 is returned as it is, while -1 and 5 both give 0.
  return row > 0 && row < TMSFMXGrid_Filter->RowCount() ? row : 0;
}

void TForm_ManageCurrent::FormShow(TObject*) {
  if (GetLockUI()) return;
  SyncEnabled.store(true);
  LockGrid = false;
  // The timer begins with the first interval each time the dialog is shown; Timer_SyncTimer
  // changes it at the first tick.
  SetSyncInterval(kFirstSyncMs);
  TFormTools& tools = *ToolFactory->FormTools;
  const int32_t unit = DataFactory->InterfaceSystem.IndexUnit;
  const std::string unitName(SpeedUnitNames.at(unit));
  TMSFMXGrid_Filter->SetCells(kSpeedColumn, 0, unitName);
  SetComboBoxItems(tools, ComboBox_TimeSpanDay, ToListString(WindowNames), 0);
  SetComboBoxItems(tools, ComboBox_TimeSpanHW, ToListString(WindowWideNames), 0);
  // The names depend on the unit, so they are filled in at each showing. Only the index is kept,
  // and it means about the same speed in each unit: index 2 is 3,0 kts, 90 m/min or 1,5 m/s.
  SetComboBoxItems(tools, ComboBox_Max, ToListString(kSpeedLimitNames.at(unit)), -1);
  SetComboBoxItems(tools, ComboBox_TWSFrom, ToListString(kTWSFromNames), 0);
  SetComboBoxItems(tools, ComboBox_TWSTo, ToListString(kTWSToNames), 0);
  SetLabel(tools, Label_Units, unitName);
  SetComboBoxAngles(tools, ComboBox_TWAFrom);
  SetComboBoxAngles(tools, ComboBox_TWATo);
  // Comes after the lists are filled, since it selects entries in them by index.
  SetFormData();
}

void TForm_ManageCurrent::SetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  {
    std::lock_guard guard(DataFactory->SharedStateLock);
    TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
    // The tabs are built first, then the open tab's tag gives the boat's index, and the hide box
    // below is read for that index. In another order it could show the flag of a boat whose tab is
    // not open.
    SetTabControlTabsCurrent(tools, TabControl_Data, coach.ListCoachBoat);
    coach.ListCoachBoat.Index = GetTabControlTag(tools, TabControl_Data);
    for (const TSwitchField& f : kSwitches) SetCheckBoxChecked(tools, this->*f.Box, coach.*f.Field);
    for (const TChoiceField& f : kChoices) {
      SetComboBoxItemIndex(tools, this->*f.Combo, coach.*f.Index);
    }
    for (const TModeField& f : kModes) SetRadioButton(tools, this->*f.Radio, coach.*f.Mode);
    SetCheckBoxChecked(tools, CheckBox_HideCurrent,
                       coach.ListCoachBoat.GetHideCurrent(coach.ListCoachBoat.Index));
    SetCheckBoxChecked(tools, CheckBox_Realtime,
                       DataFactory->InterfaceMeasured.MeasuredCurrentRealtime.load());
  }
  // The measurements are loaded before the filter job is started, so that the job works on the
  // loaded list. Both calls stand outside the lock.
  ShellSteps().LoadListMeasuredCurrent(*PackageFactory, *DataFactory);
  StartManageCurrent();
}

void TForm_ManageCurrent::SetFormDataSelected(int32_t row) {
  // Rows outside the data, such as the title row or a missing selection, leave the boxes as they
  // are. So does LockGrid, which keeps the boxes still while Button_SaveClick reads them.
  if (LockGrid || row <= 0 || row >= TMSFMXGrid_Filter->RowCount()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  // The texts are copied from the cells unchanged. Button_SaveClick relies on this: it takes a box
  // for edited when its text differs from the cell.
  SetEdit(tools, Edit_Speed, TMSFMXGrid_Filter->Cells(kSpeedColumn, row));
  SetEdit(tools, Edit_Dir, TMSFMXGrid_Filter->Cells(kDirColumn, row));
}

// Redraws grid, hide box and count for the boat at ListCoachBoat.Index. A change of tab alters no
// filter, so it needs this and no new job.
void TForm_ManageCurrent::ShowBoat() {
  TFormTools& tools = *ToolFactory->FormTools;
  std::lock_guard guard(DataFactory->SharedStateLock);
  TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
  const TInterfaceSystem& system = DataFactory->InterfaceSystem;
  SetGridListFilterCurrent(tools, &CustomUI, kGrid, TManageCurrentJob::GridRows, 1, 1,
                           DataFactory->InterfaceTime.TimeZone, system.IndexUnit,
                           system.IndexDefAngle, coach.ListCoachBoat);
  SetCheckBoxChecked(tools, CheckBox_HideCurrent,
                     coach.ListCoachBoat.GetHideCurrent(coach.ListCoachBoat.Index));
  SetLabel(tools, Label_Count, TManageCurrentJob::CountText(DataFactory->InterfaceCoachBoat));
}

void TForm_ManageCurrent::TabControl_DataChange(TObject*) {
  if (GetLockUI()) return;
  // Waits before taking the lock, because the job may need that lock to end. The index then
  // changes only when no tracked job is working with it.
  Job.WaitUntilEnded();
  {
    std::lock_guard guard(DataFactory->SharedStateLock);
    DataFactory->InterfaceCoachBoat.ListCoachBoat.Index =
        GetTabControlTag(*ToolFactory->FormTools, TabControl_Data);
  }
  ShowBoat();
}

void TForm_ManageCurrent::Button_DeleteClick(TObject*) {
  if (GetLockUI()) return;
  // The job has the grid in its list of controls and may refill it, so the selected row is read
  // after its end. Read earlier, the row could stand for another measurement.
  Job.WaitUntilEnded();
  const int32_t row = SelectedDataRow();
  if (row == 0) return;
  // The job takes no index as an argument; it is handed over in the shared state, which has to be
  // set before the start.
  DataFactory->InterfaceCoachBoat.SelectedCurrentIndex =
      GetGridIndex(*ToolFactory->FormTools, &CustomUI, kGrid, row);
  StartTrackedJob<TThreadDeleteCurrent>(Job, *this, &CustomUI);
}

// Speeds are typed in the display unit and kept within 0 and the unit's largest current; the
// store keeps knots. Each box edited then shows what was stored of it.
void TForm_ManageCurrent::Button_SaveClick(TObject*) {
  if (GetLockUI()) return;
  Job.WaitUntilEnded();
  const int32_t row = SelectedDataRow();
  if (row == 0) return;
  TFormTools& tools = *ToolFactory->FormTools;
  // Both boxes are read before anything is stored, so a refusal of one leaves the whole
  // measurement as it was.
  const std::optional<float> speed = GetEditNumber(tools, Edit_Speed);
  const std::optional<float> dir = GetEditNumber(tools, Edit_Dir);
  // An emptied box is no value measured: read as 0 it would overwrite the stored measurement
  // with a slack current, or one flowing north.
  if (!speed || !dir) {
    // The row's values replace what was typed in both boxes. If both are empty, the message names
    // the speed.
    SetFormDataSelected(row);
    ShowMessage(!speed ? MessageNoSpeedToSave : MessageNoDirToSave);
    return;
  }
  // A box left as the grid shows it keeps the stored value (NoValue): the grid shows a speed to
  // a tenth, the store keeps hundredths, and 0.52 kts became 0.50 when only the direction was
  // edited.
  const auto isEdited = [&](const TEdit* edit, int column) {
    return edit->Text() != TMSFMXGrid_Filter->Cells(column, row);
  };
  // Checked before LockGrid is set, because RefusedDirOutside refills the boxes through
  // SetFormDataSelected, which does nothing while LockGrid is true. A direction left untouched is
  // not checked.
  if (isEdited(Edit_Dir, kDirColumn) && RefusedDirOutside(row)) return;
  LockGrid = true;
  const TInterfaceSystem& system = DataFactory->InterfaceSystem;
  TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
  const int32_t unit = system.IndexUnit;
  const int32_t defAngle = system.IndexDefAngle;
  const TStringTools& texts = *ToolFactory->StringTools;
  // NoValue stands until an edit replaces it and tells the job to leave the stored speed alone.
  coach.SelectedCurrentSpeed = NoValue;
  if (isEdited(Edit_Speed, kSpeedColumn)) {
    // The first function turns the typed number into the value to store, the second turns that
    // value into the text for the box. For 1,0 typed in m/s the conversion gives 1.944 kts, and
    // packing and unpacking leave 1.94. The limit is applied in knots, after the conversion, so
    // one limit serves each unit.
    coach.SelectedCurrentSpeed =
        GetEditKept(
            tools, Edit_Speed,
            [unit, &texts](float typed) {
              // Held in knots, the unit the record keeps: the limit of 3.09 m/sec is 6.01 kts.
              // Kept to the record's hundredth, so that the boxes show what is stored (20.0 m/min
              // typed is 0.65 kts, 20.1 m/min).
              std::string kept = texts.PackSpeedCurrent(
                  std::clamp(SpeedUnitToKts(unit, typed), 0.0f, MaxCurrentSpeeds[SpeedUnitKts]));
              return texts.UnpackSpeedCurrent(kept);
            },
            [&texts, unit](float speedKn) { return texts.FormatSpeed(speedKn, unit); })
            .value_or(NoValue);
  }
  coach.SelectedCurrentDir = NoValue;
  if (isEdited(Edit_Dir, kDirColumn)) {
    // The range was checked above, so this step applies only the angle convention and the box is
    // written back in the same convention. Without a number the result falls back to NoValue.
    coach.SelectedCurrentDir =
        GetEditKept(
            tools, Edit_Dir,
            [defAngle](float typed) { return TMathTools::GetDefAngleAsDeg(typed, defAngle); },
            [&texts, defAngle](float dirDeg) {
              return texts.FormatDirByConvention(dirDeg, defAngle);
            })
            .value_or(NoValue);
  }
  coach.SelectedCurrentIndex = GetGridIndex(tools, &CustomUI, kGrid, row);
  // Index, speed and direction are set in the shared state by now, which is how the job gets them.
  StartTrackedJob<TThreadEditFilterMeasurements>(Job, *this, &CustomUI);
  // The lock of the boxes covers reading them and starting the job, not the job's run.
  LockGrid = false;
}

// A direction past a turn is no direction typed: turned by the convention or held to the circle
// it would be stored as another one ("400" deg from as 040). The boxes show the row's stored
// values again, as after an emptied box.
bool TForm_ManageCurrent::RefusedDirOutside(int32_t row) {
  TEditLimitNotes outside;
  // Only the notes are of interest here, not the number returned. No note means that the direction
  // lies within kDirLimit: 360 passes, 361 is refused.
  GetEditLimited(*ToolFactory->FormTools, *ToolFactory->StringTools, Edit_Dir, kDirLimit, outside);
  if (outside.Empty()) return false;
  SetFormDataSelected(row);
  ShowMessage(outside.Outside());
  return true;
}

// Makes the time of the chosen measurement the shown time of the whole program. Both clocks are
// set from its GMT, and the time shown before is kept for the case that the new one is refused.
void TForm_ManageCurrent::TMSFMXGrid_FilterDblClick(TObject*) {
  if (GetLockUI()) return;
  const int32_t row = SelectedDataRow();
  if (row == 0) return;
  const int32_t index = GetGridIndex(*ToolFactory->FormTools, &CustomUI, kGrid, row);
  TInterfaceTime& time = DataFactory->InterfaceTime;
  const TShownMoment before = ShownMoment(time);
  {
    std::lock_guard guard(DataFactory->SharedStateLock);
    const TListCoachBoat& boats = DataFactory->InterfaceCoachBoat.ListCoachBoat;
    time.DateTimeGMT = boats[boats.Index].GetCurrentI(index).DateTime;
    time.DateTimeLOC = ToolFactory->DateTools->GMTToLocal(time.TimeZone, time.DateTimeGMT);
  }
  // A measurement dated outside the valid years gives no time the program can show.
  if (RefuseShownTimeOutsideYears(*ToolFactory->FormTools, *DataFactory, before, Edit_Sync)) return;
  {
    std::lock_guard guard(DataFactory->SharedStateLock);
    // The track filter was made for the former time, so it is marked invalid before the boats'
    // data is loaded for the new one.
    DataFactory->InterfaceTracks.FilterValid = false;
  }
  ShellSteps().LoadAllDataCoachBoats(*PackageFactory, *DataFactory);
  StartMainJob(TMainJob::ChangeTime, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_ManageCurrent::CheckBox_RealtimeChange(TObject*) {
  if (GetLockUI()) return;
  const bool on = CheckBox_Realtime->IsChecked();
  DataFactory->InterfaceMeasured.MeasuredCurrentRealtime.store(on);
  if (on) PackageCloud->WriteLogCloud("Realtime sync measured currents");
  // Switching on starts with the first interval, as after FormShow. The countdown box is emptied
  // and its timer follows the sync timer, so no old countdown stays when the sync is switched off.
  Timer_Sync.SetEnabled(on);
  SetSyncInterval(kFirstSyncMs);
  ClrEdit(*ToolFactory->FormTools, Edit_Clock);
  Timer_Clock.SetEnabled(Timer_Sync.Enabled());
  StartFormData();
}

void TForm_ManageCurrent::Button_SyncClick(TObject*) {
  if (GetLockUI()) return;
  // A sync by hand is refused while realtime measurements are on, since the timer's exchanges fill
  // the same InterfaceCloudUser request.
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  // While this flag is false, a timer tick starts no exchange. It is set again at the end of the
  // exchange, or at once in ProcessSync if the file name is refused.
  SyncEnabled.store(false);
  PackageCloud->WriteLogCloud("Sync measured currents");
  ProcessSync();
}

void TForm_ManageCurrent::Timer_SyncTimer(TObject*) {
  SetSyncInterval(kAccountSyncMs);
  // Without CurrentsMeasurements the flag is cleared, so this tick and later ones exchange nothing
  // until it is set again, as FormShow does.
  if (!DataFactory->InterfaceLight.CurrentsMeasurements) SyncEnabled.store(false);
  if (SyncEnabled.load()) ProcessSync();
}

// The user's own current file is the one that goes up; a name that cannot be a file name is
// reported and nothing is exchanged.
void TForm_ManageCurrent::ProcessSync() {
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  const std::string region = DataFactory->InterfaceMap.GetChartName();
  std::string ownFile;
  try {
    // The name is made before the request and the button are touched, so a refused name leaves
    // both as they were.
    ownFile = PackageFactory->PackageMeasurement->GetFileNameMeasuredCurrents(
        region, DataFactory->InterfaceSystem);
  } catch (const EArgumentException& e) {
    ToolFactory->FormTools->SetMessage(Edit_Sync, e.what(), TMessageKind::Refusal);
    // Undoes the clearing by Button_SyncClick; without it, no later tick would start an exchange.
    SyncEnabled.store(true);
    return;
  }
  // The dialog does not enable the button again itself; the request takes it along, together with
  // the message box.
  Button_Sync->SetEnabled(false);
  request.ButtonSync = Button_Sync;
  request.EditSync = Edit_Sync;
  request.FolderCloud = TPackageMeasurement::CurrentFolder;
  request.FolderLocal = TPackageMeasurement::CurrentFolder;
  request.FileRegion = region;
  request.FileExt = kExt;
  request.FileCloud = ownFile;
  PackageCloud->SyncCurrentMeasurements(request);
  PostProcessSync();
}

// The refresh after the exchange runs on the UI thread, where the tabs are and jobs start.
void TForm_ManageCurrent::PostProcessSync() {
  // A reference to the shared request, not a copy: the function below runs after the exchange and
  // has to see the error state of that moment.
  const TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  AfterCloudExchange(*PackageCloud, [this, &request] {
    if (!request.Error.load()) {
      // Synchronize returns after the UI thread has run the block, so SyncEnabled is set again
      // only once the tabs are rebuilt and the filter job is started.
      TThread::Synchronize(nullptr, [this] {
        {
          std::lock_guard guard(DataFactory->SharedStateLock);
          TListCoachBoat& boats = DataFactory->InterfaceCoachBoat.ListCoachBoat;
          // The exchange may have changed the list of boats. The tabs are rebuilt first and the
          // index is then taken from the open tab, as in SetFormData.
          SetTabControlTabsCurrent(*ToolFactory->FormTools, TabControl_Data, boats);
          boats.Index = GetTabControlTag(*ToolFactory->FormTools, TabControl_Data);
        }
        StartManageCurrent();
      });
    }
    // Set after a failed exchange too, where tabs and filter stay as they are, so that one error
    // does not end the timed syncs.
    SyncEnabled.store(true);
  });
}

void TForm_ManageCurrent::Button_CloseClick(TObject*) {
  if (GetLockUI()) return;
  // Nothing is put back on closing: the handlers have already written each switch and choice to
  // the shared state when it was made.
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
  Close();
}
