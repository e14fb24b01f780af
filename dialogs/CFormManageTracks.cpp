/*
 * Builds and runs the dialog that chooses which sailed tracks are shown, cuts them to a time
 * window, filters them by a start box and edits their identity texts. The settings live in
 * DataFactory->InterfaceTracks: SetFormData copies them into the controls, GetFormData copies the
 * controls back, and both then start the filter job. FormShow has to fill the fixed choice lists
 * before SetFormData selects entries in them. Handlers that touch a single track or change the day
 * wait for the running job first, because they work on the list and grid it uses. Every event
 * handler returns at once while GetLockUI() is true.
 */
#include "dialogs/CFormManageTracks.h"

#include <algorithm>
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
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "data/CTDialogGrids.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTShownDay.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "measurements/CTPackageTracks.h"
#include "measurements/CTTrackReader.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "shell/CTShownDayData.h"
#include "shell/CTThreadManageFilterTracks.h"
#include "shell/CTThreadManageSetTimeTracks.h"

namespace {

// Used for listing the days on disk and for the cloud request, so both cover the same files.
constexpr const char* kExt = "trd";
// The trailing space separates the text from the day that SetCaptionDate appends.
constexpr const char* kCaption = "Data management tracks ";
// The column numbers follow the title order in BuildTrackGrid; moving a title means changing them
// too. Class, SailNo and Helm must stay adjacent, since loops and offsets run from kClassColumn to
// kHelmColumn.
constexpr int kShowColumn = 0;
constexpr int kClassColumn = 3;
constexpr int kSailNoColumn = 4;
constexpr int kHelmColumn = 5;
constexpr int kIndexColumn = 9;
// Handed over with the item lists in FormShow; SetFormData then selects the stored indexes
// instead.
constexpr int32_t kBowlineDefault = 1;
constexpr int32_t kStartBoxDefault = 3;
constexpr int32_t kCurrentsDefault = 2;

// A text typed into a cell that would break the parameter file's one-value-a-line layout.
bool HasLineBreak(const std::string& text) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count
  // as a control character, but as 195 it passes. Line feed (10) and carriage return (13) are
  // caught, and so is a tab (9). An empty text gives false.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

}  // namespace

// The order is fixed: CustomUI stores pointers, so the controls must exist first, and the handlers
// come last so that nothing set while building can start a job.
TForm_ManageTracks::TForm_ManageTracks(TFmxObject* owner) : TForm_Master(owner) {
  SetClientWidth(1000);
  SetClientHeight(700);
  BuildControls();
  // The jobs receive this list, and GetGridIndex picks the grid out of it through
  // ManageTracksIndex, so the order here must stay in step with that index.
  CustomUI = {TMSFMXGrid_Filter,     ComboBox_Available,
              CheckBox_Control,      RadioButton_All,
              RadioButton_Class,     ComboBox_Class,
              CheckBox_TimeBeg,      SpeedButton_CutTrackBefore,
              CheckBox_TimeEnd,      SpeedButton_CutTrackAfter,
              ComboBox_StartBox,     CheckBox_StartBox,
              CheckBox_SyncStartBox, Button_SetTime,
              CheckBox_Currents,     ComboBox_Currents,
              Button_Close};
  WireHandlers();
}

// The left column is made first because the panels are placed in it. The grid panel is aligned to
// Client and takes whatever space the left column and the bottom button leave.
void TForm_ManageTracks::BuildControls() {
  auto* left = NewDialogControl<TLayout>(*this, *this, "Layout_Left", TAlignLayout::Left);
  left->SetWidth(380);
  Button_Close = NewRowControl<TButton>(*this, *this, "Button_Close", "Close");
  Button_Close->SetAlign(TAlignLayout::Bottom);
  BuildSelectionPanels(*left);
  BuildCuttingPanels(*left);
  BuildTrackGrid();
}

// Panels are stacked from the top in the order they are made. Each gets a fixed height at the end,
// counted in rows.
void TForm_ManageTracks::BuildSelectionPanels(TLayout& left) {
  Expander_Cloud = NewDialogControl<TExpander>(*this, left, "Expander_Cloud", TAlignLayout::Top,
                                               "Cloud data storage tracks");
  Edit_Sync = NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync");
  Edit_Sync->SetReadOnly(true);
  Button_Sync = NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize");
  Expander_Selection = NewDialogControl<TExpander>(*this, left, "Expander_Selection",
                                                   TAlignLayout::Top, "Selection of tracks");
  RadioButton_All =
      NewRowControl<TRadioButton>(*this, *Expander_Selection, "RadioButton_All", "All tracks");
  auto* classRow = NewRowControl<TLayout>(*this, *Expander_Selection, "Layout_Class");
  RadioButton_Class =
      NewLeft<TRadioButton>(*this, *classRow, "RadioButton_Class", 190, "All tracks of class");
  ComboBox_Class = NewLeft<TComboBox>(*this, *classRow, "ComboBox_Class", 150);
  // The two buttons have different parents, the panel and a row layout, so the shared group name
  // is what makes them exclude each other.
  for (TRadioButton* radio : {RadioButton_All, RadioButton_Class}) radio->SetGroupName("Tracks");
  Expander_Control = NewDialogControl<TExpander>(*this, left, "Expander_Control", TAlignLayout::Top,
                                                 "Track control");
  CheckBox_Control =
      NewRowControl<TCheckBox>(*this, *Expander_Control, "CheckBox_Control", "Display tracks");
  auto* currentsRow = NewRowControl<TLayout>(*this, *Expander_Control, "Layout_Currents");
  CheckBox_Currents = NewLeft<TCheckBox>(*this, *currentsRow, "CheckBox_Currents", 230,
                                         "Display currents on tracks");
  ComboBox_Currents = NewLeft<TComboBox>(*this, *currentsRow, "ComboBox_Currents", 110);
  auto* bowlineRow = NewRowControl<TLayout>(*this, *Expander_Control, "Layout_Bowline");
  CheckBox_Bowline =
      NewLeft<TCheckBox>(*this, *bowlineRow, "CheckBox_Bowline", 230, "Display bowline routing");
  ComboBox_Bowline = NewLeft<TComboBox>(*this, *bowlineRow, "ComboBox_Bowline", 110);
  Expander_Storage = NewDialogControl<TExpander>(*this, left, "Expander_Storage", TAlignLayout::Top,
                                                 "Data storage tracks");
  ComboBox_Available = NewCaptionedControl<TComboBox>(*this, *Expander_Storage,
                                                      "ComboBox_Available", "Data available on");
  // The factor is the number of rows inside the panel: track control has three, for tracks,
  // currents and bowline. A row added above needs a higher factor here or it falls outside the
  // panel.
  Expander_Cloud->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  Expander_Selection->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  Expander_Control->SetHeight(TExpander::HeaderHeight + 3 * kDialogRowHeight);
  Expander_Storage->SetHeight(TExpander::HeaderHeight + kDialogRowHeight);
}

void TForm_ManageTracks::BuildCuttingPanels(TLayout& left) {
  Expander_Cutting = NewDialogControl<TExpander>(*this, left, "Expander_Cutting", TAlignLayout::Top,
                                                 "Cutting of tracks");
  auto* begRow = NewRowControl<TLayout>(*this, *Expander_Cutting, "Layout_TimeBeg");
  CheckBox_TimeBeg =
      NewLeft<TCheckBox>(*this, *begRow, "CheckBox_TimeBeg", 170, "Cut tracks before");
  TimeEdit_TimeBeg = NewLeft<TTimeEdit>(*this, *begRow, "TimeEdit_TimeBeg", 100);
  // The time boxes get no handler in WireHandlers, so a typed time takes effect only when
  // GetFormData next runs. This button gives the user a way to trigger that without changing
  // another control.
  SpeedButton_CutTrackBefore =
      NewLeft<TSpeedButton>(*this, *begRow, "SpeedButton_CutTrackBefore", 60, "Apply");
  auto* endRow = NewRowControl<TLayout>(*this, *Expander_Cutting, "Layout_TimeEnd");
  CheckBox_TimeEnd =
      NewLeft<TCheckBox>(*this, *endRow, "CheckBox_TimeEnd", 170, "Cut tracks after");
  TimeEdit_TimeEnd = NewLeft<TTimeEdit>(*this, *endRow, "TimeEdit_TimeEnd", 100);
  SpeedButton_CutTrackAfter =
      NewLeft<TSpeedButton>(*this, *endRow, "SpeedButton_CutTrackAfter", 60, "Apply");
  Expander_StartBox =
      NewDialogControl<TExpander>(*this, left, "Expander_StartBox", TAlignLayout::Top, "Startbox");
  CheckBox_StartBox = NewRowControl<TCheckBox>(*this, *Expander_StartBox, "CheckBox_StartBox",
                                               "Filter all tracks sailing through startbox");
  CheckBox_SyncStartBox =
      NewRowControl<TCheckBox>(*this, *Expander_StartBox, "CheckBox_SyncStartBox",
                               "Synchronize start times of tracks in startbox");
  ComboBox_StartBox = NewCaptionedControl<TComboBox>(*this, *Expander_StartBox, "ComboBox_StartBox",
                                                     "Dimension startbox");
  Button_SetTime = NewRowControl<TButton>(*this, *Expander_StartBox, "Button_SetTime",
                                          "Set time as start time in startbox");
  // Two rows for the cutting times; four for the start box, made of two check boxes, the captioned
  // choice and the button.
  Expander_Cutting->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  Expander_StartBox->SetHeight(TExpander::HeaderHeight + 4 * kDialogRowHeight);
}

void TForm_ManageTracks::BuildTrackGrid() {
  Expander_Tracks = NewDialogControl<TExpander>(*this, *this, "Expander_Tracks",
                                                TAlignLayout::Client, "Track selection");
  TMSFMXGrid_Filter = NewDialogControl<TTMSFMXGrid>(*this, *Expander_Tracks, "TMSFMXGrid_Filter",
                                                    TAlignLayout::Client);
  SetGridTitles(*TMSFMXGrid_Filter,
                {"Show", "Color", "ID", "Class", "SailNo", "Helm", "From", "To", "Start", ""});
  // This column has an empty title and is of no use to the user, so it is kept out of sight.
  TMSFMXGrid_Filter->HideColumn(kIndexColumn);
  TMSFMXGrid_Filter->SetColumnCheckBox(kShowColumn, true);
  for (int col = 0; col < TMSFMXGrid_Filter->ColumnCount(); ++col) {
    // True for columns 0 to 2 and 6 to 9, which leaves only Class, SailNo and Helm (3 to 5) open
    // for typing.
    TMSFMXGrid_Filter->SetColumnReadOnly(col, col < kClassColumn || col > kHelmColumn);
  }
  // The loop has just locked column 0 as well; it is opened again so that its check boxes can be
  // clicked.
  TMSFMXGrid_Filter->SetColumnReadOnly(kShowColumn, false);
  SetGridSortableColumns(*TMSFMXGrid_Filter, {});
}

void TForm_ManageTracks::WireHandlers() {
  OnShow = [this](TObject* s) { FormShow(s); };
  // One handler serves all filter controls. It passes the sender on because GetFormData needs it
  // to tell which radio button was clicked and whether the bowline settings changed.
  const auto filterChange = [this](TObject* s) {
    if (!GetLockUI()) GetFormData(s);
  };
  for (TCheckBox* box : {CheckBox_Control, CheckBox_Currents, CheckBox_Bowline, CheckBox_TimeBeg,
                         CheckBox_TimeEnd, CheckBox_StartBox, CheckBox_SyncStartBox}) {
    box->OnChange = filterChange;
  }
  for (TComboBox* combo :
       {ComboBox_Class, ComboBox_Currents, ComboBox_Bowline, ComboBox_StartBox}) {
    combo->OnChange = filterChange;
  }
  // OnClick rather than OnChange: choosing one radio button also changes the other, and
  // GetFormData takes the sender as the chosen one, so an event from the button being cleared
  // would store the wrong choice.
  for (TRadioButton* radio : {RadioButton_All, RadioButton_Class}) radio->OnClick = filterChange;
  for (TSpeedButton* button : {SpeedButton_CutTrackBefore, SpeedButton_CutTrackAfter}) {
    button->OnClick = filterChange;
  }
  // The new state is not passed on; the handler reads it from the grid once the running job has
  // ended.
  TMSFMXGrid_Filter->OnCheckBoxClick = [this](TObject*, int col, int row, bool) {
    TMSFMXGrid_FilterCellCheckBoxClick(col, row);
  };
  TMSFMXGrid_Filter->OnCellEditDone = [this](TObject*, int col, int row) {
    TMSFMXGrid_FilterCellEditDone(col, row);
  };
  // Kept apart from the filter handler because it changes the shown day and reloads data instead
  // of just filtering anew.
  ComboBox_Available->OnChange = [this](TObject* s) { ComboBox_AvailableChange(s); };
  Button_SetTime->OnClick = [this](TObject* s) { Button_SetTimeClick(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Two filter jobs never run at once: a change waits for the one that runs.
void TForm_ManageTracks::StartFilterJob() {
  StartTrackedJob<TTracked<TThreadManageFilterTracks>>(Job, *this, &CustomUI);
}

void TForm_ManageTracks::SetCaptionDate() {
  SetCaption(kCaption + ShownDayText(DataFactory->InterfaceTime));
}

void TForm_ManageTracks::FormShow(TObject*) {
  if (GetLockUI()) return;
  SetCaptionDate();
  TFormTools& tools = *ToolFactory->FormTools;
  // These three lists do not depend on the day, so they are filled on showing the form and not in
  // SetFormData. The class list comes from the tracks and is refilled there.
  SetComboBoxItems(tools, ComboBox_Bowline, ToListString(TrackCurrentNames), kBowlineDefault);
  SetComboBoxItems(tools, ComboBox_StartBox, ToListString(StartBoxNames), kStartBoxDefault);
  SetComboBoxItems(tools, ComboBox_Currents, ToListString(TrackFilterNames), kCurrentsDefault);
  SetFormData();
}

// Runs on the UI thread, which owns the controls; the filter job it starts does the slow work.
void TForm_ManageTracks::SetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  {
    // The lock covers only the copying. It is released before StartFilterJob, which may wait for a
    // running job; a job needing this lock could otherwise never end.
    std::lock_guard guard(DataFactory->SharedStateLock);
    const TInterfaceTracks& t = DataFactory->InterfaceTracks;
    // Items before selection: the stored class is selected by its text, which must already be in
    // the list.
    SetComboBoxItems(tools, ComboBox_Class, t.FilterListClass);
    SetComboBoxItemIndex(tools, ComboBox_Class, t.FilterClass);
    SetCheckBoxChecked(tools, CheckBox_Control, t.FilterShowTracks);
    SetCheckBoxChecked(tools, CheckBox_Currents, t.FilterTracksCurrents);
    SetComboBoxItemIndex(tools, ComboBox_Currents, t.FilterTracksCurrentsIndex);
    SetCheckBoxChecked(tools, CheckBox_Bowline, t.FilterTracksBowLine);
    SetComboBoxItemIndex(tools, ComboBox_Bowline, t.FilterTracksBowLineIndex);
    SetRadioButton(tools, RadioButton_All, t.FilterAllTracks);
    SetRadioButton(tools, RadioButton_Class, t.FilterTracksOfClass);
    SetCheckBoxChecked(tools, CheckBox_TimeBeg, t.FilterCutTracksBefore);
    SetTimeEdit(tools, TimeEdit_TimeBeg, t.FilterCutTracksBeforeTime);
    SetCheckBoxChecked(tools, CheckBox_TimeEnd, t.FilterCutTracksAfter);
    SetTimeEdit(tools, TimeEdit_TimeEnd, t.FilterCutTracksAfterTime);
    SetCheckBoxChecked(tools, CheckBox_StartBox, t.FilterStartBox);
    SetCheckBoxChecked(tools, CheckBox_SyncStartBox, t.FilterSyncStartBox);
    SetComboBoxItemIndex(tools, ComboBox_StartBox, t.FilterStartBoxIndex);
    // Setting a start time needs both the start box filter and its synchronisation: with the first
    // on and the second off the button stays disabled.
    Button_SetTime->SetEnabled(t.FilterStartBox && t.FilterSyncStartBox);
  }
  SetFormListTrackFile();
  StartFilterJob();
}

// Offers the days that have track files and selects the shown one. The selection goes by text, so
// it must use the same ShownDayText form as the listed entries.
void TForm_ManageTracks::SetFormListTrackFile() {
  ListDaysWithFiles(*ToolFactory, *DataFactory, TrackFolder, kExt, ListTracksFile);
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_Available, ListTracksFile);
  SetComboBoxItemIndex(*ToolFactory->FormTools, ComboBox_Available,
                       ShownDayText(DataFactory->InterfaceTime));
}

// Stores the whole form whichever control changed, so a setting cannot lag behind the screen. The
// sender matters only for the radio buttons and the bowline routing.
void TForm_ManageTracks::GetFormData(TObject* sender) {
  TFormTools& tools = *ToolFactory->FormTools;
  bool bowline = false;
  {
    std::lock_guard guard(DataFactory->SharedStateLock);
    TInterfaceTracks& t = DataFactory->InterfaceTracks;
    // Marks the present filter result as outdated before the new settings replace those it was
    // made with.
    t.FilterValid = false;
    t.FilterShowTracks = CheckBox_Control->IsChecked();
    t.FilterTracksBowLine = CheckBox_Bowline->IsChecked();
    t.FilterTracksBowLineIndex = GetComboBoxItemIndex(tools, ComboBox_Bowline);
    t.FilterTracksCurrents = CheckBox_Currents->IsChecked();
    t.FilterTracksCurrentsIndex = GetComboBoxItemIndex(tools, ComboBox_Currents);
    // Only noted here; the routing itself runs after the lock is released.
    bowline = sender == CheckBox_Bowline || sender == ComboBox_Bowline;
    // The choice comes from the sender, not from the buttons' state. A click on the class button
    // stores false for all tracks and true for tracks of a class; a change of any other control
    // leaves both as they were.
    if (sender == RadioButton_All || sender == RadioButton_Class) {
      t.FilterAllTracks = sender == RadioButton_All;
      t.FilterTracksOfClass = sender == RadioButton_Class;
    }
    t.FilterStartBox = CheckBox_StartBox->IsChecked();
    t.FilterCutTracksBefore = CheckBox_TimeBeg->IsChecked();
    t.FilterCutTracksAfter = CheckBox_TimeEnd->IsChecked();
    t.FilterSyncStartBox = CheckBox_SyncStartBox->IsChecked();
    t.FilterCutTracksBeforeTime = GetTimeEdit(tools, TimeEdit_TimeBeg);
    t.FilterCutTracksAfterTime = GetTimeEdit(tools, TimeEdit_TimeEnd);
    t.FilterClass = ComboBox_Class->Text();
    t.FilterStartBoxIndex = GetComboBoxItemIndex(tools, ComboBox_StartBox);
  }
  // Runs before the filter job starts, with the new bowline settings already stored.
  if (bowline) ShellSteps().RunBowlineRouting(*RoutingFactory);
  StartFilterJob();
}

void TForm_ManageTracks::TMSFMXGrid_FilterCellCheckBoxClick(int32_t col, int32_t row) {
  if (GetLockUI() || col != kShowColumn) return;
  // Must come before the row is turned into a track index, since a running job may still be
  // working on the rows, and before the lock is taken, so that the job can finish.
  Job.WaitUntilEnded();
  {
    std::lock_guard guard(DataFactory->SharedStateLock);
    TInterfaceTracks& t = DataFactory->InterfaceTracks;
    t.FilterValid = false;
    // The row on screen and the position in the track list are separate numbers, so both are
    // stored.
    t.FilterGridIndex = row;
    t.FilterTrackIndex =
        GetGridIndex(*ToolFactory->FormTools, &CustomUI, ManageTracksIndex::TMSFMXGrid_Filter, row);
    t.FilterTrackSelect = TMSFMXGrid_Filter->GetCheckBoxState(kShowColumn, row);
  }
  // Receives only the data factory, so the track index and the tick must be stored before this
  // call.
  PackageFactory->PackageTracks->SetSelectTrack(*DataFactory);
  StartFilterJob();
}

// The result order is class, sail number, helm: positions 0, 1 and 2. The edit handler relies on
// it when saving and when putting texts back.
TListString TForm_ManageTracks::GetFormEditedData(int32_t row) const {
  return {TMSFMXGrid_Filter->Cells(kClassColumn, row), TMSFMXGrid_Filter->Cells(kSailNoColumn, row),
          TMSFMXGrid_Filter->Cells(kHelmColumn, row)};
}

// Only the three identity lines of the track's parameter file are rewritten. A text with a line
// break would shift the lines behind it, so such an edit is put back and nothing is written.
void TForm_ManageTracks::TMSFMXGrid_FilterCellEditDone(int32_t col, int32_t row) {
  if (GetLockUI()) return;
  Job.WaitUntilEnded();
  const int32_t index =
      GetGridIndex(*ToolFactory->FormTools, &CustomUI, ManageTracksIndex::TMSFMXGrid_Filter, row);
  // A copy, so that the parameter file can be written without holding the lock.
  TTrack track;
  {
    std::lock_guard guard(DataFactory->SharedStateLock);
    TInterfaceTracks& t = DataFactory->InterfaceTracks;
    // Rejects a row that maps to no track, before anything is changed: with five tracks, index 4
    // is accepted while 5 and -1 end the edit here.
    if (index < 0 || index >= static_cast<int32_t>(t.FilterListTrack.size())) return;
    t.FilterValid = false;
    t.FilterTrackIndex = index;
    track = t.FilterListTrack[static_cast<size_t>(index)];
  }
  const TListString edited = GetFormEditedData(row);
  if (std::any_of(edited.begin(), edited.end(), HasLineBreak)) {
    // Same order as GetFormEditedData, so column minus kClassColumn finds the text: column 3 takes
    // the class at 0, column 5 the helm at 2. The class shown in the grid is the track's Polar.
    const TListString stored = {track.Polar, track.SailNo, track.Helm};
    for (int c = kClassColumn; c <= kHelmColumn; ++c) {
      TMSFMXGrid_Filter->SetCells(c, row, stored[static_cast<size_t>(c - kClassColumn)]);
    }
    return;
  }
  // The argument order differs from the grid: sail number first, then class, then helm. All three
  // are written even when one cell changed.
  TTrackReader(*ToolFactory).SaveTrackParameter(track, edited[1], edited[0], edited[2]);
  // Only a class edit can add or remove an entry in the class choice. The refill follows the save
  // because it reads the tracks again.
  if (col == kClassColumn) RefillClasses();
  StartFilterJob();
}

// Rebuilds the class choice from the tracks of the shown day, taking each class once in the order
// it first appears: classes A, B, A give A, B.
void TForm_ManageTracks::RefillClasses() {
  TListTrack tracks;
  // Truncating drops the time of day, as the whole part of a date value is the day: 45000.75
  // becomes 45000. Loading goes into a local list before the lock is taken, so other threads are
  // not held up by it.
  TTrackReader(*ToolFactory)
      .LoadListTrack(tracks, DataFactory->InterfaceMap.GetChartName(),
                     std::trunc(DataFactory->InterfaceTime.DateTimeLOC));
  std::lock_guard guard(DataFactory->SharedStateLock);
  TInterfaceTracks& t = DataFactory->InterfaceTracks;
  t.FilterListClass.Clear();
  for (const TTrack& track : tracks) {
    if (t.FilterListClass.IndexOf(track.Polar) < 0) t.FilterListClass.Add(track.Polar);
  }
  SetComboBoxItems(*ToolFactory->FormTools, ComboBox_Class, t.FilterListClass);
  // Filling the list anew can lose the selection, so the stored class is selected again.
  SetComboBoxItemIndex(*ToolFactory->FormTools, ComboBox_Class, t.FilterClass);
}

// The chosen day becomes the shown day of the whole program (a text that is no date keeps the
// day), with its tracks (the filter back to all of them), measured data and tides, as a move of
// the shown time past midnight brings them.
void TForm_ManageTracks::ComboBox_AvailableChange(TObject*) {
  if (GetLockUI()) return;
  // The running job still works on the old day, so it has to end before the day and its data are
  // replaced.
  Job.WaitUntilEnded();
  if (SetShownDay(*ToolFactory, *DataFactory, ComboBox_Available->Text(), Edit_Sync)) {
    SetCaptionDate();
  }
  // Runs whether or not the day was accepted; a refused text reloads the day already shown. The
  // data must be in place before SetFormData starts a filter job on it.
  LoadShownDayData(*PackageFactory, *DataFactory);
  JobSteps().IntpWind(*PackageFactory, *DataFactory, DataFactory->IndexBoat);
  SetFormData();
}

void TForm_ManageTracks::Button_SetTimeClick(TObject*) {
  if (GetLockUI()) return;
  // Shares Job and the control list with the filter job, so the two kinds of job are tracked
  // together.
  StartTrackedJob<TTracked<TThreadManageSetTimeTracks>>(Job, *this, &CustomUI);
}

void TForm_ManageTracks::Button_SyncClick(TObject*) {
  if (GetLockUI()) return;
  // While realtime measurements are on, no exchange starts; the sync box shows a message instead.
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  // Disabled before the request goes out, so a second click cannot start another exchange
  // meanwhile.
  Button_Sync->SetEnabled(false);
  // A reference to the shared request, not a local copy: the callback below reads its error state
  // after this handler has returned.
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  request.ButtonSync = Button_Sync;
  request.EditSync = Edit_Sync;
  request.FolderCloud = TrackFolder;
  request.FolderLocal = TrackFolder;
  request.FileRegion = DataFactory->InterfaceMap.GetChartName();
  request.FileExt = kExt;
  request.FileOwner = DataFactory->InterfaceSystem.AccountID;
  PackageCloud->WriteLogCloud("Sync tracks");
  PackageCloud->SyncTrackFiles(request);
  // After a failed exchange the form and the filter settings stay as they are. Otherwise the rest
  // is handed to the main thread, because SetFormData works on the controls.
  AfterCloudExchange(*PackageCloud, [this, &request] {
    if (request.Error.load()) return;
    TThread::Synchronize(nullptr, [this] {
      {
        std::lock_guard guard(DataFactory->SharedStateLock);
        DataFactory->InterfaceTracks.FilterValid = false;
        // Switches the track display on even if the user had it off, so that the synchronised
        // tracks can be seen.
        DataFactory->InterfaceTracks.FilterShowTracks = true;
      }
      // Called outside the block above because it takes the same lock itself. It also lists the
      // days anew, so days that arrived with the exchange can be chosen.
      SetFormData();
    });
  });
}

void TForm_ManageTracks::Button_CloseClick(TObject*) {
  if (GetLockUI()) return;
  Close();
}
