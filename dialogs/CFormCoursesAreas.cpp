/*
 * Edits a set of named circles on the chart, filling in the steps that the base editor
 * TForm_ChartSetEditor leaves to each kind of item. Name, diameter and centre pass between one
 * area and the controls through ShowItem and ReadItem, while Refusal checks the diameters of the
 * whole set.
 */
#include "dialogs/CFormCoursesAreas.h"

#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTLengthRefusal.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"

namespace {

constexpr const char* kNoName = "no name";
// Shared by the edit and the refusal, so the message names the field as the form shows it.
constexpr const char* kDiameterCaption = "Diameter [m]";

}  // namespace

TForm_CourseAreas::TForm_CourseAreas(TFmxObject* owner)
    : TForm_ChartSetEditor(owner),
      Edit_AName(NewCaptionedControl<TEdit>(*this, *Layout_Item, "Edit_AName", "Name")),
      Edit_ADiameter(
          NewCaptionedControl<TEdit>(*this, *Layout_Item, "Edit_ADiameter", kDiameterCaption)),
      P1(NewPositionEditor(*this, *Layout_Item, "P1", "Centre", [this] { FormGetData(); })) {
  // The handlers are set once the initializers have made the controls.
  Edit_AName->OnChange = [this](TObject* s) { FormChangeData(s); };
  Edit_ADiameter->OnChange = [this](TObject* s) { FormChangeData(s); };
  Edit_ADiameter->OnKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    FormKeyDownNumber(s, k, c, sh);
  };
}

void TForm_CourseAreas::ShowItem(const TCourseArea& area) {
  TFormTools& tools = *ToolFactory->FormTools;
  SetEdit(tools, Edit_AName, area.AName);
  SetEdit(tools, Edit_ADiameter, area.ADiameter, 0);
  SetHMSEdit(tools, P1.Edits, area.APosition);
}

void TForm_CourseAreas::ClearItem() {
  TFormTools& tools = *ToolFactory->FormTools;
  ClrEdit(tools, Edit_AName);
  ClrEdit(tools, Edit_ADiameter);
  ClrHMSEdit(tools, P1.Edits);
}

// The tab shows the area's name as it is typed.
void TForm_CourseAreas::ReadItem(TCourseArea& area) {
  TFormTools& tools = *ToolFactory->FormTools;
  area.AName = GetEdit(tools, Edit_AName);
  // An emptied edit is read as 0 here, which is why Refusal looks at the edit itself.
  GetEdit(tools, Edit_ADiameter, area.ADiameter);
  area.APosition = GetHMSEdit(tools, P1.Edits);
  SetTabControlText(tools, TabControl_AData, area.AName);
}

// Sets just the name; the diameter is left as it comes and must be filled in to pass Refusal.
void TForm_CourseAreas::NewItem(TCourseArea& area) { area.AName = kNoName; }

// The shown area's diameter is judged by its edit: an emptied one has no number to store.
std::optional<TForm_CourseAreas::TRefusal> TForm_CourseAreas::Refusal() {
  const int32_t shown = CurrentItem();
  // Covers areas that are not shown too, using their stored diameters. The index returned tells
  // which area failed, and the first failure ends the search.
  for (int32_t i = 0; i < ChartSet.Count(); ++i) {
    const std::optional<float> diameter =
        i == shown ? GetEditNumber(*ToolFactory->FormTools, Edit_ADiameter)
                   : std::optional<float>(ChartSet[i].ADiameter);
    if (auto refused = RefusedLength(diameter, kDiameterCaption)) return TRefusal{*refused, i};
  }
  return std::nullopt;
}
