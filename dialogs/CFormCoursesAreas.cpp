#include "dialogs/CFormCoursesAreas.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTDialogControls.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageCourse.h"

namespace {

constexpr const char* kFolder = "Courses";
constexpr const char* kExt = "car";
constexpr const char* kNoName = "no name";
constexpr float kRowHeight = 28;

}  // namespace

TForm_CourseAreas::TForm_CourseAreas(TFmxObject* owner)
    : TForm_DataMaster(owner),
      TabControl_AData(NewDialogControl<TTabControl>(*this, *Layout_Custom, "TabControl_AData",
                                                     TAlignLayout::Top)),
      Edit_AName(NewLabelledEdit(*this, *Layout_Custom, "Edit_AName", "Name")),
      Edit_ADiameter(NewLabelledEdit(*this, *Layout_Custom, "Edit_ADiameter", "Diameter [m]")),
      P1(NewPositionEditor(*this, *Layout_Custom, "P1", "Centre", [this] { FormGetData(); })),
      Button_AAdd(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_AAdd",
                                            TAlignLayout::Top, "Add")),
      Button_ADelete(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_ADelete",
                                               TAlignLayout::Top, "Delete")),
      Button_ACopy(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_ACopy",
                                             TAlignLayout::Top, "Copy")) {
  SetCaption("Course areas");
  TabControl_AData->SetHeight(kRowHeight);
  for (TControl* row :
       std::initializer_list<TControl*>{Button_AAdd, Button_ADelete, Button_ACopy}) {
    row->SetHeight(kRowHeight);
  }
  ListCourseArea.Clear();
  ListCourseArea.Reset();
  OnShow = [this](TObject* s) { FormShow(s); };
  Edit_AName->OnChange = [this](TObject* s) { FormChangeData(s); };
  Edit_ADiameter->OnChange = [this](TObject* s) { FormChangeData(s); };
  Edit_ADiameter->OnKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    FormKeyDownNumber(s, k, c, sh);
  };
  TabControl_AData->OnChange = [this](TObject* s) { TabControl_ADataChange(s); };
  Button_AAdd->OnClick = [this](TObject* s) { Button_AAddClick(s); };
  Button_ACopy->OnClick = [this](TObject* s) { Button_ACopyClick(s); };
  Button_ADelete->OnClick = [this](TObject* s) { Button_ADeleteClick(s); };
}

TListCourseArea& TForm_CourseAreas::ActiveSet() {
  return DataFactory->InterfaceCourse.ListCourseArea;
}

int32_t TForm_CourseAreas::CurrentItem() {
  const int32_t tag = ToolFactory->FormTools->GetTabControlTag(TabControl_AData);
  return tag >= 0 && tag < ListCourseArea.Count() ? tag : -1;
}

void TForm_CourseAreas::FormSetData(int32_t mode) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (tools.GetLockUI()) return;
  tools.SetTabControlTabsCommonData(TabControl_AData, &ListCourseArea);
  int32_t item = CurrentItem();
  const int32_t last = ListCourseArea.Count() - 1;
  if (mode == 4 || (mode == 2 && item < 0)) {
    item = last;
    if (item >= 0) tools.SetTabControlIndex(TabControl_AData, item);
  }
  if (item < 0) {
    tools.ClrEdit(Edit_AName);
    tools.ClrEdit(Edit_ADiameter);
    tools.ClrHMSEdit(P1.Edits);
    return;
  }
  const TCourseArea& area = ListCourseArea[item];
  tools.SetEdit(Edit_AName, area.AName);
  tools.SetEdit(Edit_ADiameter, area.ADiameter, 0);
  tools.SetHMSEdit(P1.Edits, area.APosition);
}

void TForm_CourseAreas::FormGetData() {
  TFormTools& tools = *ToolFactory->FormTools;
  if (tools.GetLockUI()) return;
  const int32_t item = CurrentItem();
  if (item < 0) return;
  TCourseArea& area = ListCourseArea[item];
  area.AName = tools.GetEdit(Edit_AName);
  tools.GetEdit(Edit_ADiameter, area.ADiameter);
  area.APosition = tools.GetHMSEdit(P1.Edits);
  tools.SetTabControlText(TabControl_AData, area.AName);
}

void TForm_CourseAreas::ApplyListCourseArea() {
  JobSteps().SaveListCourseArea(*PackageFactory, *DataFactory);
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

void TForm_CourseAreas::RefillListOfSets() {
  ShellSteps().LoadListOfListCourseArea(*PackageFactory, *DataFactory);
}

// ---- Handlers ---------------------------------------------------------------------------------

void TForm_CourseAreas::FormShow(TObject* sender) {
  TForm_DataMaster::FormShow(sender);
  MasterSetHeader("course areas");
  SetCaption("Course areas");
  MasterSetRegion(ChangeFileExt(DataFactory->InterfaceMap.MapFileName, ""));
  MasterSetList(kFolder, kExt);
  ActiveSet().CopyTo(ListCourseArea);
  MasterSetInitialData(ListCourseArea.AName, ListCourseArea.AOwnerKey);
  if (ListCourseArea.Count() == 0) CustomReset();
}

void TForm_CourseAreas::FormChangeData(TObject* sender) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  FormChange(sender);
  FormGetData();
}

void TForm_CourseAreas::TabControl_ADataChange(TObject*) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  FormSetData(0);
}

void TForm_CourseAreas::Button_AAddClick(TObject*) {
  IsEdited = true;
  ListCourseArea.Add().AName = kNoName;
  FormSetData(4);
}

void TForm_CourseAreas::Button_ACopyClick(TObject*) {
  IsEdited = true;
  FormGetData();
  const int32_t item = CurrentItem();
  if (item < 0) return;
  const TCourseArea& source = ListCourseArea[item];
  TCourseArea copy;
  source.CopyTo(copy);
  copy.CopyTo(ListCourseArea.Add());
  FormSetData(4);
}

// The last item stays: a set always keeps one.
void TForm_CourseAreas::Button_ADeleteClick(TObject*) {
  IsEdited = true;
  const int32_t item = CurrentItem();
  if (ListCourseArea.Count() < 2 || item < 0) return;
  ListCourseArea.Delete(item);
  FormSetData(2);
}

// ---- Template steps ---------------------------------------------------------------------------

void TForm_CourseAreas::CustomSetKey(const std::string& region, const std::string& name,
                                     const std::string& ownerKey) {
  ListCourseArea.ARegion = region;
  ListCourseArea.AName = name;
  ListCourseArea.AOwnerKey = ownerKey;
}

// A set without a file name (no active set) has no file: it shows empty. A damaged file is
// reported and leaves the set as it was.
void TForm_CourseAreas::CustomLoad() {
  if (!ListCourseArea.GetFileNameValid()) {
    ListCourseArea.Clear();
  } else {
    try {
      PackageFactory->PackageCourse->LoadListCourseArea(ListCourseArea);
    } catch (const EConvertError& e) {
      ToolFactory->FormTools->SetMessage(Edit_Message, e.what());
    }
  }
  FormSetData(0);
}

void TForm_CourseAreas::CustomSave() {
  FormGetData();
  PackageFactory->PackageCourse->SaveListCourseArea(ListCourseArea);
  RefillListOfSets();
  if (!ListCourseArea.EqualTo(ActiveSet())) return;
  ListCourseArea.CopyTo(ActiveSet());
  ActiveSet().IsActive = true;
  ApplyListCourseArea();
}

void TForm_CourseAreas::CustomDelete() {
  const bool active = ListCourseArea.EqualTo(ActiveSet());
  if (active) {
    ActiveSet().Clear();
    ActiveSet().Reset();
  }
  PackageFactory->PackageCourse->DeleteListCourseArea(ListCourseArea);
  RefillListOfSets();
  MasterSetList(kFolder, kExt);
  if (active) ApplyListCourseArea();
}

void TForm_CourseAreas::CustomApply() {
  FormGetData();
  PackageFactory->PackageCourse->SaveListCourseArea(ListCourseArea);
  ListCourseArea.CopyTo(ActiveSet());
  ActiveSet().IsActive = true;
  RefillListOfSets();
  ApplyListCourseArea();
}

void TForm_CourseAreas::CustomReset() {
  ListCourseArea.Clear();
  ListCourseArea.Reset();
  ListCourseArea.Add().AName = kNoName;
  FormSetData(4);
}

void TForm_CourseAreas::CustomPostProcessingCloud() { RefillListOfSets(); }
