/*
 * Lets the user edit the course's list of waypoints: reorder, add, delete, and choose the mark of
 * each. The rows are built once, and a single combo box moves into the selected row while the
 * others show their mark as a label. Handlers change CourseWayPoints directly, then go through
 * CustomSetDataCourse, which redraws the chart, the list and the course tracks. IndexWaypoints
 * ties the list, the combo box and the buttons together, so it is moved along with each change.
 */
#include "dialogs/CFormWaypoints.h"

#include <utility>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTLegLack.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTDialogControls.h"
#include "shell/CTJobSteps.h"
#include "sources/CTPackageMaps.h"

namespace {

constexpr float kLabelLeft = 40;
constexpr float kButtonWidth = 80;
/// Waypoints are marks from this index on: the chooser's entry k stands for mark k + 8.
constexpr int32_t kFirstWaypointMark = 8;
// Index 7 is left out of the run; the numbers from 8 on lie in the range that the chooser offers
// as waypoints.
constexpr int32_t kWaypointMarks[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};

}  // namespace

TForm_Waypoints::TForm_Waypoints(TFmxObject* owner)
    : TForm_CoursesMaster(owner, CourseWaypoints,
                          TListInteger(std::begin(kWaypointMarks), std::end(kWaypointMarks))) {
  auto* buttons =
      NewDialogControl<TLayout>(*this, *Layout_Custom, "Layout_Waypoints", TAlignLayout::Top);
  buttons->SetHeight(kDialogRowHeight);
  // "-" moves the selected waypoint towards the start of the list, to a lower index; "+" moves it
  // towards the end.
  Button_WaypointUp =
      NewDialogControl<TButton>(*this, *buttons, "Button_WaypointUp", TAlignLayout::Left, "-");
  Button_WaypointDn =
      NewDialogControl<TButton>(*this, *buttons, "Button_WaypointDn", TAlignLayout::Left, "+");
  Button_AddWaypoint =
      NewDialogControl<TButton>(*this, *buttons, "Button_AddWaypoint", TAlignLayout::Left, "Add");
  Button_DeleteWaypoint = NewDialogControl<TButton>(*this, *buttons, "Button_DeleteWaypoint",
                                                    TAlignLayout::Left, "Delete");
  for (TButton* button :
       {Button_WaypointUp, Button_WaypointDn, Button_AddWaypoint, Button_DeleteWaypoint}) {
    button->SetWidth(kButtonWidth);
  }
  ListBox_Waypoints =
      NewDialogControl<TListBox>(*this, *Layout_Custom, "ListBox_Waypoints", TAlignLayout::Client);
  // All rows exist from the start and are later only shown or hidden, so a row's index is also the
  // waypoint's index. The label names count from 1: row 0 holds Label_Waypoint1.
  for (int32_t i = 0; i < kMaxWaypoints; ++i) {
    TListBoxItem* row = ListBox_Waypoints->Add("");
    row->SetHeight(kDialogRowHeight);
    auto* label = NewDialogControl<TLabel>(*this, *row, "Label_Waypoint" + std::to_string(i + 1),
                                           TAlignLayout::Client);
    // Margins are copied, changed on the left and set back, which keeps the other three sides as
    // they were.
    TBounds margins = label->Margins();
    margins.Left = kLabelLeft;
    label->SetMargins(margins);
  }
  // Created with the form as owner but without a row; SetComboBoxParent puts it into the selected
  // one. Its left margin equals that of the labels, so it takes the place of the text it covers.
  ComboBox_Waypoints = new TComboBox(this);
  ComboBox_Waypoints->SetName("ComboBox_Waypoints");
  ComboBox_Waypoints->SetAlign(TAlignLayout::Client);
  ComboBox_Waypoints->SetMargins(TBounds{kLabelLeft, 0, 0, 0});
  ListBox_Waypoints->OnClick = [this](TObject* s) { ListBoxItemClick(s); };
  ComboBox_Waypoints->OnChange = [this](TObject* s) { ComboBox_WaypointsChange(s); };
  Button_WaypointUp->OnClick = [this](TObject* s) { Button_WaypointUpClick(s); };
  Button_WaypointDn->OnClick = [this](TObject* s) { Button_WaypointDnClick(s); };
  Button_AddWaypoint->OnClick = [this](TObject* s) { Button_AddWaypointClick(s); };
  Button_DeleteWaypoint->OnClick = [this](TObject* s) { Button_DeleteWaypointClick(s); };
}

void TForm_Waypoints::CustomActivate() {
  // The entries are loaded once only. A second pass without this guard would do the filling and
  // cutting again for nothing.
  if (!UILoaded) {
    TFormTools& tools = *ToolFactory->FormTools;
    SetComboBoxItems(tools, ComboBox_Waypoints, DataFactory->InterfaceMap.MapListBuoysNames);
    // Deletes entry 0 eight times, as the rest moves up after each deletion. The name of mark 8
    // ends up as entry 0, which the offset kFirstWaypointMark relies on.
    for (int32_t i = 0; i < kFirstWaypointMark; ++i) DelComboBoxItems(tools, ComboBox_Waypoints, 0);
    UILoaded = true;
  }
  IndexWaypoints = 0;
}

// Moves the selection and the combo box but refreshes no texts; the handlers follow it with
// CustomSetDataCourse, directly or through WaypointsChanged.
void TForm_Waypoints::SelectRow(int32_t row) {
  IndexWaypoints = row;
  SetComboBoxParent(*ToolFactory->FormTools, ComboBox_Waypoints, ListBox_Waypoints, row);
}

void TForm_Waypoints::SetDataWaypoints() {
  const TListInteger& waypoints = DataFactory->InterfaceCourse.CourseWayPoints;
  const int32_t names = DataFactory->InterfaceMap.MapListBuoysNames.Count();
  bool valid = true;
  // One mark out of range hides the whole list: with {8, 9, 3} the 3 is no waypoint mark, so count
  // becomes 0. This also keeps the name lookup below inside MapListBuoysNames.
  for (int32_t mark : waypoints) valid = valid && mark >= kFirstWaypointMark && mark < names;
  const int32_t count = valid ? Count(waypoints) : 0;
  // A selection left over from a longer list falls back to the first row.
  if (count > 0 && !HasIndex(waypoints, IndexWaypoints)) IndexWaypoints = 0;
  TFormTools& tools = *ToolFactory->FormTools;
  if (count > 0) SetComboBoxParent(tools, ComboBox_Waypoints, ListBox_Waypoints, IndexWaypoints);
  for (int32_t row = 0; row < kMaxWaypoints; ++row) {
    const bool shown = row < count;
    SetListBoxItemVisible(tools, ListBox_Waypoints, row, shown);
    SetListBoxItemText(tools, ListBox_Waypoints, row, shown ? std::to_string(row + 1) : "");
    // The selected row's label is emptied because the combo box lies over it and shows the name
    // itself.
    if (!shown || row == IndexWaypoints) {
      ClrListBoxLabelText(tools, ListBox_Waypoints, row);
    } else {
      SetListBoxLabelText(tools, ListBox_Waypoints, row,
                          DataFactory->InterfaceMap.MapListBuoysNames[waypoints[row]]);
    }
  }
  ComboBox_Waypoints->SetVisible(count > 0);
  if (count > 0) {
    // Turns a mark into the chooser's entry: mark 10 is entry 2. ComboBox_WaypointsChange adds the
    // same offset back.
    SetComboBoxItemIndex(tools, ComboBox_Waypoints, waypoints[IndexWaypoints] - kFirstWaypointMark);
  }
}

// ---- Layout steps -----------------------------------------------------------------------------

// Opening the list always counts as an edit: the routing is reset on close.
void TForm_Waypoints::CustomSetDataCourse() {
  IsEdited = true;
  RedrawChart();
  SetDataMovableMark();
  SetDataWaypoints();
  // The tracks are fetched before SayNoLeg looks at the list of legs, so the notice fits the
  // course as it is now.
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
  SayNoLeg();
  SetMasterFormData();
}

void TForm_Waypoints::CustomHideLines() {
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
  SayNoLeg();
}

void TForm_Waypoints::SayNoLeg() {
  // Speaks up only when the course has no leg at all; otherwise the message line is left alone.
  if (!DataFactory->InterfaceCourse.CourseListLegs.empty()) return;
  ToolFactory->FormTools->SetMessage(Edit_Message, NoCourseLeg, TMessageKind::Notice);
}

void TForm_Waypoints::CustomApplySettings() {
  // A box without a number ends the attempt before the course is touched, and the stored values
  // are put back into the form.
  if (RefusedWithoutNumber(LineEdits())) {
    SetMasterFormData();
    return;
  }
  // Must come before GetMasterFormData, which takes the form's values over: this copy is what
  // RestoreCourse goes back to when the waypoints can't be placed.
  DataFactory->StoreCourse();
  GetMasterFormData();
  const bool placed = PackageFactory->PackageMaps->GetWaypointsBySettings(*DataFactory);
  ShowPlacement(placed);
  if (placed) {
    RedrawChart();
    SetDataMovableMark();
    // Saved only after a successful placement, so refused settings don't reach the stored ones.
    JobSteps().SaveSettingsCourse(*ToolFactory, *DataFactory);
  } else {
    DataFactory->RestoreCourse();
  }
  // Done in both cases, since the course is either newly placed or restored; the form is then
  // filled from whichever holds.
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
  SetMasterFormData();
}

// ---- Handlers ---------------------------------------------------------------------------------

void TForm_Waypoints::WaypointsChanged() {
  // Comes before the refresh, so that the chart and the form are drawn with the updated course.
  PackageFactory->PackageMaps->SetAngleStartFinishBoat(*DataFactory);
  CustomSetDataCourse();
}

void TForm_Waypoints::ListBoxItemClick(TObject*) {
  const int32_t row = ListBox_Waypoints->ItemIndex();
  // A click that hits no waypoint, such as index -1 with nothing selected, changes nothing.
  if (!HasIndex(DataFactory->InterfaceCourse.CourseWayPoints, row)) return;
  SelectRow(row);
  CustomSetDataCourse();
}

void TForm_Waypoints::ComboBox_WaypointsChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  TListInteger& waypoints = DataFactory->InterfaceCourse.CourseWayPoints;
  // An empty list or an outdated selection has no waypoint to assign to.
  if (!HasIndex(waypoints, IndexWaypoints)) return;
  IsEdited = true;
  waypoints[IndexWaypoints] = GetComboBoxItemIndex(tools, ComboBox_Waypoints) + kFirstWaypointMark;
  WaypointsChanged();
}

void TForm_Waypoints::Button_WaypointUpClick(TObject*) {
  TListInteger& waypoints = DataFactory->InterfaceCourse.CourseWayPoints;
  // The first waypoint has none before it to swap with.
  if (IndexWaypoints <= 0 || !HasIndex(waypoints, IndexWaypoints)) return;
  IsEdited = true;
  std::swap(waypoints[IndexWaypoints], waypoints[IndexWaypoints - 1]);
  // The selection goes along with the moved waypoint, so repeated presses carry the same one
  // further up.
  SelectRow(IndexWaypoints - 1);
  CustomSetDataCourse();
}

void TForm_Waypoints::Button_WaypointDnClick(TObject*) {
  TListInteger& waypoints = DataFactory->InterfaceCourse.CourseWayPoints;
  // Tests the neighbour below: the last waypoint has none, and in an empty list index 1 doesn't
  // exist either.
  if (!HasIndex(waypoints, IndexWaypoints + 1)) return;
  IsEdited = true;
  std::swap(waypoints[IndexWaypoints], waypoints[IndexWaypoints + 1]);
  SelectRow(IndexWaypoints + 1);
  CustomSetDataCourse();
}

void TForm_Waypoints::Button_AddWaypointClick(TObject*) {
  TListInteger& waypoints = DataFactory->InterfaceCourse.CourseWayPoints;
  // The list box has exactly kMaxWaypoints rows, so a longer list couldn't be shown.
  if (Count(waypoints) >= kMaxWaypoints) return;
  IsEdited = true;
  // A new waypoint starts as the chooser's first entry, even if that mark is already in the list;
  // the user then picks another in the selected row.
  waypoints.push_back(kFirstWaypointMark);
  SelectRow(Count(waypoints) - 1);
  WaypointsChanged();
}

void TForm_Waypoints::Button_DeleteWaypointClick(TObject*) {
  TListInteger& waypoints = DataFactory->InterfaceCourse.CourseWayPoints;
  if (waypoints.empty()) return;
  IsEdited = true;
  // If the selection doesn't point at a waypoint, the last one is deleted.
  const int32_t row = HasIndex(waypoints, IndexWaypoints) ? IndexWaypoints : Count(waypoints) - 1;
  waypoints.erase(waypoints.begin() + row);
  // The next waypoint moves up into the selected row. Deleting row 2 of three leaves two, so the
  // selection drops to min(2, 1) = 1; deleting the only one gives 0, never -1.
  SelectRow(std::min(row, std::max(Count(waypoints) - 1, 0)));
  WaypointsChanged();
}
