/*
 * Fills the chart-set editor's hooks for boundaries: the width and course link of the whole set,
 * and the two ends of the shown line. Values go from ChartSet to the controls in ShowSet and
 * ShowItem and come back in ReadSet and ReadItem, driven by the base class's FormSetData and
 * FormGetData. Ticking the link lays the set out from the course; typing a corner or changing the
 * list of items unlinks it again. Refusal is asked before the set's file is written.
 */
#include "dialogs/CFormBoundaries.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTLengthRefusal.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTDialogControls.h"
#include "sources/CTPackageMaps.h"

namespace {

// The corners shown: the two ends of the boundary line.
constexpr size_t kCorner1 = 0;
constexpr size_t kCorner2 = 3;

constexpr const char* kWidthCaption = "Width [m]";

// "Error: B-2 has no length: P1 and P2 are one position"; the boundary as its tab names it.
std::string NoLengthText(int32_t item) {
  return "Error: B-" + std::to_string(item + 1) + " has no length: P1 and P2 are one position";
}

// The comparison is exact: ends that differ in either coordinate by any amount count as a line.
bool HasNoLength(const TBoundary& boundary) {
  const TMinutes& a = boundary.Position[kCorner1];
  const TMinutes& b = boundary.Position[kCorner2];
  return a.Lat == b.Lat && a.Lon == b.Lon;
}

}  // namespace

TForm_Boundaries::TForm_Boundaries(TFmxObject* owner)
    : TForm_ChartSetEditor(owner),
      Edit_Width(NewCaptionedControl<TEdit>(*this, *Layout_Item, "Edit_Width", kWidthCaption)),
      CheckBox_LinkCourse(NewDialogControl<TCheckBox>(*this, *Layout_Item, "CheckBox_LinkCourse",
                                                      TAlignLayout::Top,
                                                      "Link boundaries to course")),
      P1(NewPositionEditor(*this, *Layout_Item, "P1", "P1", [this] { CornerTyped(); })),
      P2(NewPositionEditor(*this, *Layout_Item, "P2", "P2", [this] { CornerTyped(); })) {
  CheckBox_LinkCourse->SetHeight(kDialogRowHeight);
  // A changed width keeps the course link, whereas the corner editors call CornerTyped, which ends
  // it.
  Edit_Width->OnChange = [this](TObject* s) { FormChangeData(s); };
  Edit_Width->OnKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    FormKeyDownNumber(s, k, c, sh);
  };
  CheckBox_LinkCourse->OnChange = [this](TObject* s) { CheckBox_LinkCourseChange(s); };
}

void TForm_Boundaries::ShowSet() {
  TFormTools& tools = *ToolFactory->FormTools;
  tools.Run(TExecutionMode::D, [&] { CheckBox_LinkCourse->SetIsChecked(ChartSet.IsLinkCourse); });
  SetEdit(tools, Edit_Width, ChartSet.AWidth, 0);
}

void TForm_Boundaries::ReadSet() {
  ChartSet.IsLinkCourse = CheckBox_LinkCourse->IsChecked();
  GetEdit(*ToolFactory->FormTools, Edit_Width, ChartSet.AWidth);
}

void TForm_Boundaries::ShowItem(const TBoundary& boundary) {
  TFormTools& tools = *ToolFactory->FormTools;
  SetHMSEdit(tools, P1.Edits, boundary.Position[kCorner1]);
  SetHMSEdit(tools, P2.Edits, boundary.Position[kCorner2]);
}

void TForm_Boundaries::ClearItem() {
  TFormTools& tools = *ToolFactory->FormTools;
  ClrHMSEdit(tools, P1.Edits);
  ClrHMSEdit(tools, P2.Edits);
}

void TForm_Boundaries::ReadItem(TBoundary& boundary) {
  TFormTools& tools = *ToolFactory->FormTools;
  boundary.Position[kCorner1] = GetHMSEdit(tools, P1.Edits);
  boundary.Position[kCorner2] = GetHMSEdit(tools, P2.Edits);
  // Runs after both ends are stored, so it sees the new corners; it gets the whole set, not just
  // this boundary.
  PackageFactory->PackageMaps->GetBoundaryCenter(ChartSet);
}

void TForm_Boundaries::ResetLinkCourse() {
  if (!ChartSet.IsLinkCourse) return;
  ChartSet.IsLinkCourse = false;
  ToolFactory->FormTools->Run(TExecutionMode::P, [&] {
    TFormTools& tools = *ToolFactory->FormTools;
    // While the UI is locked CheckBox_LinkCourseChange returns at once, so clearing the switch
    // here is not taken for a user's change. A lock that was already held stays in place
    // afterwards.
    const bool locked = GetLockUI();
    tools.LockUI();
    CheckBox_LinkCourse->SetIsChecked(false);
    if (!locked) tools.UnlockUI();
  });
}

void TForm_Boundaries::CornerTyped() {
  // FormGetData takes IsLinkCourse from the check box, so the unlinking has to come second.
  FormGetData();
  ResetLinkCourse();
}

void TForm_Boundaries::CheckBox_LinkCourseChange(TObject* sender) {
  if (GetLockUI()) return;
  FormChangeData(sender);
  if (!ChartSet.IsLinkCourse) return;
  PackageFactory->PackageMaps->SetBoundaryLinkCourse(ChartSet, *DataFactory);
  // Mode 5 rebuilds the tabs for the new layout and selects the first, whichever was shown before.
  FormSetData(5);
}

// The width counts only for a set that follows the course; the corners of such a set are laid
// out from the course at that width.
std::optional<TForm_Boundaries::TRefusal> TForm_Boundaries::Refusal() {
  if (ChartSet.IsLinkCourse) {
    const auto width =
        RefusedLength(GetEditNumber(*ToolFactory->FormTools, Edit_Width), kWidthCaption);
    if (width) return TRefusal{*width, -1};
  }
  // Linked sets are checked here too. The first match ends the search: with equal ends in item 1
  // the text names B-2, and item 1 is the tab to be chosen.
  for (int32_t i = 0; i < ChartSet.Count(); ++i) {
    if (HasNoLength(ChartSet[i])) return TRefusal{NoLengthText(i), i};
  }
  return std::nullopt;
}
