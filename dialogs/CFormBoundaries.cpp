#include "dialogs/CFormBoundaries.h"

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
#include "sources/CTPackageMaps.h"

namespace {

constexpr const char* kFolder = "Courses";
constexpr const char* kExt = "crb";
constexpr float kRowHeight = 28;
// The corners shown: the two ends of the boundary line.
constexpr size_t kCorner1 = 0;
constexpr size_t kCorner2 = 3;

}  // namespace

TForm_Boundaries::TForm_Boundaries(TFmxObject* owner)
    : TForm_DataMaster(owner),
      TabControl_AData(NewDialogControl<TTabControl>(*this, *Layout_Custom, "TabControl_AData",
                                                     TAlignLayout::Top)),
      Edit_Width(NewLabelledEdit(*this, *Layout_Custom, "Edit_Width", "Width [m]")),
      CheckBox_LinkCourse(NewDialogControl<TCheckBox>(*this, *Layout_Custom, "CheckBox_LinkCourse",
                                                      TAlignLayout::Top,
                                                      "Link boundaries to course")),
      P1(NewPositionEditor(*this, *Layout_Custom, "P1", "P1", [this] { CornerTyped(); })),
      P2(NewPositionEditor(*this, *Layout_Custom, "P2", "P2", [this] { CornerTyped(); })),
      Button_AAdd(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_AAdd",
                                            TAlignLayout::Top, "Add")),
      Button_ADelete(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_ADelete",
                                               TAlignLayout::Top, "Delete")),
      Button_ACopy(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_ACopy",
                                             TAlignLayout::Top, "Copy")) {
  SetCaption("Boundaries editor");
  for (TControl* row : std::initializer_list<TControl*>{TabControl_AData, CheckBox_LinkCourse,
                                                        Button_AAdd, Button_ADelete,
                                                        Button_ACopy}) {
    row->SetHeight(kRowHeight);
  }
  ListBoundary.Clear();
  ListBoundary.Reset();
  OnShow = [this](TObject* s) { FormShow(s); };
  Edit_Width->OnChange = [this](TObject* s) { FormChangeData(s); };
  Edit_Width->OnKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    FormKeyDownNumber(s, k, c, sh);
  };
  CheckBox_LinkCourse->OnChange = [this](TObject* s) { CheckBox_LinkCourseChange(s); };
  TabControl_AData->OnChange = [this](TObject* s) { TabControl_ADataChange(s); };
  Button_AAdd->OnClick = [this](TObject* s) { Button_AAddClick(s); };
  Button_ACopy->OnClick = [this](TObject* s) { Button_ACopyClick(s); };
  Button_ADelete->OnClick = [this](TObject* s) { Button_ADeleteClick(s); };
}

TListBoundary& TForm_Boundaries::ActiveSet() { return DataFactory->InterfaceMap.MapListBoundary; }

int32_t TForm_Boundaries::CurrentItem() {
  const int32_t tag = ToolFactory->FormTools->GetTabControlTag(TabControl_AData);
  return tag >= 0 && tag < ListBoundary.Count() ? tag : -1;
}

void TForm_Boundaries::FormSetData(int32_t mode) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (tools.GetLockUI()) return;
  tools.Run(TExecutionMode::D,
            [&] { CheckBox_LinkCourse->SetIsChecked(ListBoundary.IsLinkCourse); });
  tools.SetEdit(Edit_Width, ListBoundary.AWidth, 0);
  tools.SetTabControlTabsCommonData(TabControl_AData, &ListBoundary);
  int32_t item = CurrentItem();
  const int32_t last = ListBoundary.Count() - 1;
  if (mode == 4 || (mode == 2 && item < 0)) item = last;
  if (mode == 5) item = last >= 0 ? 0 : -1;
  if ((mode == 4 || mode == 5 || mode == 2) && item >= 0) {
    tools.SetTabControlIndex(TabControl_AData, item);
  }
  if (item < 0) {
    tools.ClrHMSEdit(P1.Edits);
    tools.ClrHMSEdit(P2.Edits);
    return;
  }
  const TBoundary& boundary = ListBoundary[item];
  tools.SetHMSEdit(P1.Edits, boundary.Position[kCorner1]);
  tools.SetHMSEdit(P2.Edits, boundary.Position[kCorner2]);
}

void TForm_Boundaries::FormGetData() {
  TFormTools& tools = *ToolFactory->FormTools;
  if (tools.GetLockUI()) return;
  ListBoundary.IsLinkCourse = CheckBox_LinkCourse->IsChecked();
  tools.GetEdit(Edit_Width, ListBoundary.AWidth);
  const int32_t item = CurrentItem();
  if (item < 0) return;
  TBoundary& boundary = ListBoundary[item];
  boundary.Position[kCorner1] = tools.GetHMSEdit(P1.Edits);
  boundary.Position[kCorner2] = tools.GetHMSEdit(P2.Edits);
  PackageFactory->PackageMaps->GetBoundaryCenter(ListBoundary);
}

void TForm_Boundaries::ApplyBoundaries() {
  ShellSteps().SetBoundary(*PackageFactory, *DataFactory);
  JobSteps().SaveListBoundary(*PackageFactory, *DataFactory);
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

void TForm_Boundaries::ResetLinkCourse() {
  if (!ListBoundary.IsLinkCourse) return;
  ListBoundary.IsLinkCourse = false;
  ToolFactory->FormTools->Run(TExecutionMode::P, [&] {
    TFormTools& tools = *ToolFactory->FormTools;
    const bool locked = tools.GetLockUI();
    tools.LockUI();
    CheckBox_LinkCourse->SetIsChecked(false);
    if (!locked) tools.UnlockUI();
  });
}

void TForm_Boundaries::RefillListOfSets() {
  ShellSteps().LoadListOfListBoundary(*PackageFactory, *DataFactory);
}

void TForm_Boundaries::CornerTyped() {
  FormGetData();
  ResetLinkCourse();
}

// ---- Handlers ---------------------------------------------------------------------------------

void TForm_Boundaries::FormShow(TObject* sender) {
  TForm_DataMaster::FormShow(sender);
  MasterSetHeader("boundaries");
  SetCaption("Boundaries editor");
  MasterSetRegion(ChangeFileExt(DataFactory->InterfaceMap.MapFileName, ""));
  MasterSetList(kFolder, kExt);
  ActiveSet().CopyTo(ListBoundary);
  MasterSetInitialData(ListBoundary.AName, ListBoundary.AOwnerKey);
  if (ListBoundary.Count() == 0) CustomReset();
}

void TForm_Boundaries::FormChangeData(TObject* sender) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  FormChange(sender);
  FormGetData();
}

void TForm_Boundaries::TabControl_ADataChange(TObject*) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  FormSetData(0);
}

void TForm_Boundaries::CheckBox_LinkCourseChange(TObject* sender) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  FormChangeData(sender);
  if (!ListBoundary.IsLinkCourse) return;
  PackageFactory->PackageMaps->SetBoundaryLinkCourse(ListBoundary, *DataFactory);
  FormSetData(5);
}

void TForm_Boundaries::Button_AAddClick(TObject*) {
  IsEdited = true;
  ResetLinkCourse();
  ListBoundary.Add();
  FormSetData(4);
}

void TForm_Boundaries::Button_ACopyClick(TObject*) {
  IsEdited = true;
  FormGetData();
  const int32_t item = CurrentItem();
  if (item < 0) return;
  ResetLinkCourse();
  TBoundary copy;
  ListBoundary[item].CopyTo(copy);
  copy.CopyTo(ListBoundary.Add());
  FormSetData(4);
}

// The last boundary stays: a set always keeps one.
void TForm_Boundaries::Button_ADeleteClick(TObject*) {
  IsEdited = true;
  const int32_t item = CurrentItem();
  if (ListBoundary.Count() < 2 || item < 0) return;
  ResetLinkCourse();
  ListBoundary.Delete(item);
  FormSetData(2);
}

// ---- Template steps ---------------------------------------------------------------------------

void TForm_Boundaries::CustomSetKey(const std::string& region, const std::string& name,
                                    const std::string& ownerKey) {
  ListBoundary.ARegion = region;
  ListBoundary.AName = name;
  ListBoundary.AOwnerKey = ownerKey;
}

// A set without a file name (no active set) has no file: it shows empty. A damaged file is
// reported and leaves the set as it was.
void TForm_Boundaries::CustomLoad() {
  if (!ListBoundary.GetFileNameValid()) {
    ListBoundary.Clear();
  } else {
    try {
      PackageFactory->PackageCourse->LoadListBoundary(ListBoundary);
    } catch (const EConvertError& e) {
      ToolFactory->FormTools->SetMessage(Edit_Message, e.what());
    }
  }
  FormSetData(0);
}

void TForm_Boundaries::CustomSave() {
  FormGetData();
  PackageFactory->PackageCourse->SaveListBoundary(ListBoundary);
  RefillListOfSets();
  if (!ListBoundary.EqualTo(ActiveSet())) return;
  ListBoundary.CopyTo(ActiveSet());
  ActiveSet().IsActive = true;
  ApplyBoundaries();
}

void TForm_Boundaries::CustomDelete() {
  const bool active = ListBoundary.EqualTo(ActiveSet());
  if (active) {
    ActiveSet().Clear();
    ActiveSet().Reset();
  }
  PackageFactory->PackageCourse->DeleteListBoundary(ListBoundary);
  RefillListOfSets();
  MasterSetList(kFolder, kExt);
  if (active) ApplyBoundaries();
}

void TForm_Boundaries::CustomApply() {
  FormGetData();
  PackageFactory->PackageCourse->SaveListBoundary(ListBoundary);
  ListBoundary.CopyTo(ActiveSet());
  ActiveSet().IsActive = true;
  RefillListOfSets();
  ApplyBoundaries();
}

void TForm_Boundaries::CustomReset() {
  ListBoundary.Clear();
  ListBoundary.Reset();
  ListBoundary.Add();
  FormSetData(0);
}

void TForm_Boundaries::CustomPostProcessingCloud() { RefillListOfSets(); }
