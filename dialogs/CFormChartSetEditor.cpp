/*
 * Edits a working copy of a chart set and moves it between the controls, its file and the chart's
 * active set. FormShow copies the active set into ChartSet, FormSetData shows it and FormGetData
 * reads the controls back. Saving and applying both pass through SavedFromEditors, and the active
 * set is replaced only after that has written the file. Change handlers, FormSetData and
 * FormGetData do nothing while the UI is locked, so values set by the program under the lock do
 * not count as edits. TChartSetKind supplies what depends on the list type.
 */
#include "dialogs/CFormChartSetEditor.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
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

/// What differs between the kinds of chart sets: their words (the file's in the reasons why none
/// was written), file extension, the active set, the package's file steps and the steps that
/// apply the set.
template <class TList>
struct TChartSetKind;

// The primary template has no definition, so a list type without its own specialization does not
// compile. Course areas are active in InterfaceCourse and are saved by a single job step.
template <>
struct TChartSetKind<TListCourseArea> {
  static constexpr const char* Header = "course areas";
  static constexpr const char* Caption = "Course areas";
  static constexpr const char* FileKind = TListCourseArea::kFileKind;
  static constexpr const char* Ext = TListCourseArea::kFileExt;
  static TListCourseArea& Active(TDataFactory& d) { return d.InterfaceCourse.ListCourseArea; }
  static void Load(TPackageCourse& p, TListCourseArea& set) { p.LoadListCourseArea(set); }
  static TDataSetSaved Save(TPackageCourse& p, const TListCourseArea& set) {
    return p.SaveListCourseArea(set);
  }
  static void Delete(TPackageCourse& p, const TListCourseArea& set) { p.DeleteListCourseArea(set); }
  static void RefillLists(TPackageFactory& p, TDataFactory& d) {
    ShellSteps().LoadListOfListCourseArea(p, d);
  }
  static TDataSetSaved SaveActive(TPackageFactory& p, TDataFactory& d) {
    return JobSteps().SaveListCourseArea(p, d.InterfaceCourse);
  }
};

// The active boundaries belong to InterfaceMap, although their files go through TPackageCourse
// just as those of the course areas do.
template <>
struct TChartSetKind<TListBoundary> {
  static constexpr const char* Header = "boundaries";
  static constexpr const char* Caption = "Boundaries editor";
  static constexpr const char* FileKind = TListBoundary::kFileKind;
  static constexpr const char* Ext = TListBoundary::kFileExt;
  static TListBoundary& Active(TDataFactory& d) { return d.InterfaceMap.MapListBoundary; }
  static void Load(TPackageCourse& p, TListBoundary& set) { p.LoadListBoundary(set); }
  static TDataSetSaved Save(TPackageCourse& p, const TListBoundary& set) {
    return p.SaveListBoundary(set);
  }
  static void Delete(TPackageCourse& p, const TListBoundary& set) { p.DeleteListBoundary(set); }
  static void RefillLists(TPackageFactory& p, TDataFactory& d) {
    ShellSteps().LoadListOfListBoundary(p, d);
  }
  /// The boundaries are laid out on the chart before they are stored.
  static TDataSetSaved SaveActive(TPackageFactory& p, TDataFactory& d) {
    ShellSteps().SetBoundary(p, d);
    return JobSteps().SaveListBoundary(p, d.InterfaceMap);
  }
};

}  // namespace

template <class TList>
TForm_ChartSetEditor<TList>::TForm_ChartSetEditor(TFmxObject* owner)
    : TForm_DataMaster(owner),
      TabControl_AData(NewDialogControl<TTabControl>(*this, *Layout_Custom, "TabControl_AData",
                                                     TAlignLayout::Top)),
      Layout_Item(
          NewDialogControl<TLayout>(*this, *Layout_Custom, "Layout_Item", TAlignLayout::Top)),
      Button_AAdd(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_AAdd", TAlignLayout::Top,
                                            "Add")),
      Button_ADelete(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_ADelete",
                                               TAlignLayout::Top, "Delete")),
      Button_ACopy(NewDialogControl<TButton>(*this, *Layout_Custom, "Button_ACopy",
                                             TAlignLayout::Top, "Copy")) {
  SetCaption(TChartSetKind<TList>::Caption);
  // Layout_Item is left out because its height depends on rows the subclass has yet to create;
  // FormShow sets it.
  for (TControl* row : std::initializer_list<TControl*>{TabControl_AData, Button_AAdd,
                                                        Button_ADelete, Button_ACopy}) {
    row->SetHeight(kDialogRowHeight);
  }
  ChartSet.Clear();
  ChartSet.Reset();
  // Nothing is shown from this constructor: ShowItem and ClearItem are pure virtual and the
  // subclass does not exist yet. The first showing waits for OnShow.
  OnShow = [this](TObject* s) { FormShow(s); };
  TabControl_AData->OnChange = [this](TObject* s) { TabControl_ADataChange(s); };
  Button_AAdd->OnClick = [this](TObject* s) { Button_AAddClick(s); };
  Button_ACopy->OnClick = [this](TObject* s) { Button_ACopyClick(s); };
  Button_ADelete->OnClick = [this](TObject* s) { Button_ADeleteClick(s); };
}

// Returns a reference into DataFactory, not a copy, so CopyTo, Clear or IsActive applied to it
// change the chart's data at once.
template <class TList>
TList& TForm_ChartSetEditor<TList>::ActiveSet() {
  return TChartSetKind<TList>::Active(*DataFactory);
}

template <class TList>
int32_t TForm_ChartSetEditor<TList>::CurrentItem() {
  const int32_t tag = GetTabControlTag(*ToolFactory->FormTools, TabControl_AData);
  // A tab's tag is used as the item's index. It is checked against the count because the tabs can
  // lag behind the set: tag 2 with two items left gives -1.
  return tag >= 0 && tag < ChartSet.Count() ? tag : -1;
}

template <class TList>
void TForm_ChartSetEditor<TList>::FormSetData(int32_t mode) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  ShowSet();
  // The tabs are rebuilt before CurrentItem is asked, so that its answer refers to the present
  // items.
  SetTabControlTabsCommonData(tools, TabControl_AData, &ChartSet);
  int32_t item = CurrentItem();
  const int32_t last = ChartSet.Count() - 1;
  // For three items last is 2, which mode 4 always takes and mode 2 takes only when the current
  // tab has no item. For an empty set last is -1, so every mode ends in ClearItem.
  if (mode == 4 || (mode == 2 && item < 0)) item = last;
  if (mode == 5) item = last >= 0 ? 0 : -1;
  if ((mode == 2 || mode == 4 || mode == 5) && item >= 0) {
    SetTabControlIndex(tools, TabControl_AData, item);
  }
  if (item < 0) {
    ClearItem();
    return;
  }
  ShowItem(ChartSet[item]);
}

template <class TList>
void TForm_ChartSetEditor<TList>::FormGetData() {
  if (GetLockUI()) return;
  ReadSet();
  const int32_t item = CurrentItem();
  // Without a current item only the set-wide values are read.
  if (item >= 0) ReadItem(ChartSet[item]);
}

// A set cleared by its deletion has no file to write.
template <class TList>
void TForm_ChartSetEditor<TList>::ApplyChartSet() {
  // The save step runs for a cleared set as well; only its outcome then goes unreported.
  const TDataSetSaved saved = TChartSetKind<TList>::SaveActive(*PackageFactory, *DataFactory);
  if (ActiveSet().IsActive) Written(saved, TChartSetKind<TList>::FileKind);
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

template <class TList>
void TForm_ChartSetEditor<TList>::RefillListOfSets() {
  TChartSetKind<TList>::RefillLists(*PackageFactory, *DataFactory);
}

template <class TList>
void TForm_ChartSetEditor<TList>::ShowRefusedItem(int32_t item) {
  // Leaving the current tab loses nothing, since SavedFromEditors has already read its item into
  // the working copy.
  if (item < 0 || item == CurrentItem()) return;
  SetTabControlIndex(*ToolFactory->FormTools, TabControl_AData, item);
  FormSetData(0);
}

// ---- Handlers ---------------------------------------------------------------------------------

// The subclass's rows stack at the top of their layout, which is as high as they are.
template <class TList>
void TForm_ChartSetEditor<TList>::FormShow(TObject* sender) {
  float height = 0;
  // Children that are not controls have no height and are passed over. The sum starts from 0 at
  // each showing, so reopening the form does not add to it.
  for (TFmxObject* child : Layout_Item->Children()) {
    if (const auto* row = dynamic_cast<const TControl*>(child)) height += row->Height();
  }
  Layout_Item->SetHeight(height);
  TForm_DataMaster::FormShow(sender);
  MasterSetHeader(TChartSetKind<TList>::Header);
  SetCaption(TChartSetKind<TList>::Caption);
  MasterSetRegion(DataFactory->InterfaceMap.GetChartName());
  MasterSetList(TPackageCourse::kFolderCourses, TChartSetKind<TList>::Ext);
  ActiveSet().CopyTo(ChartSet);
  MasterSetInitialData(ChartSet.AName, ChartSet.AOwnerKey);
  // An empty set is given one item, so there is a tab to edit from the start.
  if (ChartSet.Count() == 0) CustomReset();
}

template <class TList>
void TForm_ChartSetEditor<TList>::FormChangeData(TObject* sender) {
  if (GetLockUI()) return;
  FormChange(sender);
  FormGetData();
}

template <class TList>
void TForm_ChartSetEditor<TList>::TabControl_ADataChange(TObject*) {
  // The item being left is not read here, so its editors must have passed on each change as it was
  // typed.
  if (GetLockUI()) return;
  FormSetData(0);
}

template <class TList>
void TForm_ChartSetEditor<TList>::Button_AAddClick(TObject*) {
  IsEdited = true;
  // Comes before the list changes, so a linked boundary set is already unlinked when the new item
  // arrives.
  BeforeItemsChange();
  NewItem(ChartSet.Add());
  FormSetData(4);
}

template <class TList>
void TForm_ChartSetEditor<TList>::Button_ACopyClick(TObject*) {
  IsEdited = true;
  // Reads the editors first so that the copy contains what was just typed. It also precedes
  // BeforeItemsChange, because reading the set takes the course link from its check box again.
  FormGetData();
  const int32_t item = CurrentItem();
  if (item < 0) return;
  BeforeItemsChange();
  // The local copy means no reference to the source is held across Add, whether or not Add moves
  // the items. The copy goes to the end: copying item 0 of three makes item 3, which mode 4
  // selects.
  TItem copy;
  ChartSet[item].CopyTo(copy);
  copy.CopyTo(ChartSet.Add());
  FormSetData(4);
}

// The last item stays: a set always keeps one.
template <class TList>
void TForm_ChartSetEditor<TList>::Button_ADeleteClick(TObject*) {
  IsEdited = true;
  const int32_t item = CurrentItem();
  if (ChartSet.Count() < 2 || item < 0) return;
  BeforeItemsChange();
  ChartSet.Delete(item);
  // Mode 2 falls back to the last item when the current tab no longer has one, as can happen after
  // deleting the last.
  FormSetData(2);
}

// ---- Template steps ---------------------------------------------------------------------------

template <class TList>
void TForm_ChartSetEditor<TList>::CustomSetKey(const std::string& region, const std::string& name,
                                               const std::string& ownerKey) {
  // Only the key changes; the items stay until CustomLoad replaces them.
  ChartSet.ARegion = region;
  ChartSet.AName = name;
  ChartSet.AOwnerKey = ownerKey;
}

// A set without a file name (no active set) has no file: it shows empty.
template <class TList>
void TForm_ChartSetEditor<TList>::CustomLoad() {
  if (!ChartSet.GetFileNameValid()) {
    ChartSet.Clear();
  } else {
    try {
      TChartSetKind<TList>::Load(*PackageFactory->PackageCourse, ChartSet);
    } catch (const EConvertError& e) {
      // Returning before FormSetData leaves the editors showing what they had. Exceptions other
      // than EConvertError pass on to the caller.
      RefuseLoad(e.what());
      return;
    }
    // A refusal of the file chosen before no longer stands beside a set read whole.
    Edit_Message->SetText("");
  }
  FormSetData(0);
}

// The editors then show what the file gets: a part of a position typed past its limit (75
// minutes) is kept as the limit, and thousandths typed short as their leading digits.
template <class TList>
bool TForm_ChartSetEditor<TList>::SavedFromEditors() {
  FormGetData();
  // The check uses the values just read and comes before the write, so a refused set leaves its
  // existing file untouched.
  if (const std::optional<TRefusal> refusal = Refusal()) {
    ShowRefusedItem(refusal->Item);
    RefuseSave(refusal->Text);
    return false;
  }
  FormSetData(0);
  return Written(TChartSetKind<TList>::Save(*PackageFactory->PackageCourse, ChartSet),
                 TChartSetKind<TList>::FileKind);
}

template <class TList>
void TForm_ChartSetEditor<TList>::CustomSave() {
  if (!SavedFromEditors()) return;
  RefillListOfSets();
  // Saving a set that does not match the active one ends here and leaves the chart alone. A match
  // is copied over and applied, so the chart follows the saved edits.
  if (!ChartSet.EqualTo(ActiveSet())) return;
  ChartSet.CopyTo(ActiveSet());
  // Set after the copy, so it holds whatever flag CopyTo brought along.
  ActiveSet().IsActive = true;
  ApplyChartSet();
}

template <class TList>
void TForm_ChartSetEditor<TList>::CustomDelete() {
  // Compared before the active set is cleared, as the result is needed again at the end to store
  // the emptied set.
  const bool active = ChartSet.EqualTo(ActiveSet());
  if (active) {
    ActiveSet().Clear();
    ActiveSet().Reset();
  }
  // The file goes first, so that the lists refilled next are built without it.
  TChartSetKind<TList>::Delete(*PackageFactory->PackageCourse, ChartSet);
  RefillListOfSets();
  MasterSetList(TPackageCourse::kFolderCourses, TChartSetKind<TList>::Ext);
  if (active) ApplyChartSet();
}

// A set not written leaves the chart's active set and its settings as they were.
template <class TList>
void TForm_ChartSetEditor<TList>::CustomApply() {
  if (!SavedFromEditors()) return;
  // Unlike CustomSave this makes no comparison: any set that was written becomes the active one.
  // ApplyChartSet then saves the active set in its own step, for boundaries after SetBoundary has
  // run.
  ChartSet.CopyTo(ActiveSet());
  ActiveSet().IsActive = true;
  RefillListOfSets();
  ApplyChartSet();
}

template <class TList>
void TForm_ChartSetEditor<TList>::CustomReset() {
  ChartSet.Clear();
  ChartSet.Reset();
  // Only the working copy starts afresh; the active set and the files are not touched. The added
  // item is the last, so mode 4 shows it.
  NewItem(ChartSet.Add());
  FormSetData(4);
}

template <class TList>
void TForm_ChartSetEditor<TList>::CustomPostProcessingCloud() {
  RefillListOfSets();
}

// The member definitions are in this file alone, so each list type must be instantiated here,
// matching the extern declarations in the header. A further type needs both lines and a
// TChartSetKind.
template class TForm_ChartSetEditor<TListCourseArea>;
template class TForm_ChartSetEditor<TListBoundary>;
