/*
 * Edits a wind pattern as a list of timed events, one tab for each event. The form works on its
 * own ListWindPatternTime, and the set in DataFactory, reached through CurrentSet, changes only on
 * saving or deleting. Each change of a control runs through FormChangeData into the event of the
 * selected tab, and FormSetData takes the opposite way, rebuilding the tabs and showing one event.
 * The Custom steps at the end fill in what TForm_DataMaster leaves to the dialog: key, load, save,
 * delete and reset.
 */
#include "dialogs/CFormWindPatternTime.h"

#include <vector>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/rtl/Exceptions.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTDialogControls.h"
#include "sources/CTPackageWind.h"

namespace {

constexpr const char* kFolder = "Wind";
constexpr const char* kExt = "wtp";
// The words of the pattern's file in the reasons why none was written.
constexpr const char* kPatternFileKind = "wind pattern";

// A radio button of group, one row high.
TRadioButton* NewChoice(TForm_DataMaster& form, TFmxObject& parent, const std::string& name,
                        const std::string& caption, const std::string& group) {
  // All four radio buttons share one parent, so the group name is what keeps the pairs apart:
  // choosing the kind must not clear the choice of the begin.
  auto* button = NewRowControl<TRadioButton>(form, parent, name, caption);
  button->SetGroupName(group);
  return button;
}

}  // namespace

// Expander_Events is the parent of the controls after it and must be initialised first. C++
// initialises members in the order of their declaration in the class, not of this list, so moving
// a declaration can break this.
TForm_WindPatternTime::TForm_WindPatternTime(TFmxObject* owner)
    : TForm_DataMaster(owner),
      Expander_Events(NewDialogControl<TExpander>(*this, *Layout_Custom, "Expander_Events",
                                                  TAlignLayout::Client, "Pattern events")),
      TabControl_AData(NewRowControl<TTabControl>(*this, *Expander_Events, "TabControl_AData")),
      RadioButton_BeginLocalTime(NewChoice(*this, *Expander_Events, "RadioButton_BeginLocalTime",
                                           "Begin at local time", "Begin")),
      TimeEdit_BeginLocalTime(
          NewCaptionedControl<TTimeEdit>(*this, *Expander_Events, "TimeEdit_BeginLocalTime", "")),
      RadioButton_BeginAfterStart(NewChoice(*this, *Expander_Events, "RadioButton_BeginAfterStart",
                                            "Begin after start routing", "Begin")),
      TimeEdit_BeginAfterStart(
          NewCaptionedControl<TTimeEdit>(*this, *Expander_Events, "TimeEdit_BeginAfterStart", "")),
      TimeEdit_Length(NewCaptionedControl<TTimeEdit>(*this, *Expander_Events, "TimeEdit_Length",
                                                     "Duration of event")),
      RadioButton_Periodic(
          NewChoice(*this, *Expander_Events, "RadioButton_Periodic", "Periodic event", "Kind")),
      ComboBox_SpeedPer(NewCaptionedControl<TComboBox>(*this, *Expander_Events, "ComboBox_SpeedPer",
                                                       "Wind speed [kts]")),
      ComboBox_AnglePer(NewCaptionedControl<TComboBox>(*this, *Expander_Events, "ComboBox_AnglePer",
                                                       "Wind angle [deg]")),
      TimeEdit_Period(
          NewCaptionedControl<TTimeEdit>(*this, *Expander_Events, "TimeEdit_Period", "Period")),
      RadioButton_Linear(
          NewChoice(*this, *Expander_Events, "RadioButton_Linear", "Linear event", "Kind")),
      ComboBox_SpeedLin(NewCaptionedControl<TComboBox>(*this, *Expander_Events, "ComboBox_SpeedLin",
                                                       "Wind speed [kts]")),
      ComboBox_AngleLin(NewCaptionedControl<TComboBox>(*this, *Expander_Events, "ComboBox_AngleLin",
                                                       "Wind angle [deg]")),
      Button_AAdd(NewRowControl<TButton>(*this, *Expander_Events, "Button_AAdd", "Add")),
      Button_ADelete(NewRowControl<TButton>(*this, *Expander_Events, "Button_ADelete", "Delete")),
      Button_ACopy(NewRowControl<TButton>(*this, *Expander_Events, "Button_ACopy", "Copy")) {
  SetClientHeight(680);
  ComboBox_SpeedLin->Assign(ToListString(PatternSpeedNames));
  ComboBox_AngleLin->Assign(ToListString(PatternAngleNames));
  ComboBox_SpeedPer->Assign(ToListString(PatternSpeedAmplitudeNames));
  ComboBox_AnglePer->Assign(ToListString(PatternAngleAmplitudeNames));
  ListWindPatternTime.Clear();
  ListWindPatternTime.Reset();
  OnShow = [this](TObject* s) { FormShow(s); };
  // One handler serves all the edits, radio buttons and lists, as each change stores the whole
  // event and not a single field.
  const auto change = [this](TObject* s) { FormChangeData(s); };
  for (TTimeEdit* edit :
       {TimeEdit_BeginLocalTime, TimeEdit_BeginAfterStart, TimeEdit_Length, TimeEdit_Period}) {
    edit->OnChange = change;
  }
  // Switching the event's kind is a change too, like switching its begin.
  for (TRadioButton* button : {RadioButton_BeginLocalTime, RadioButton_BeginAfterStart,
                               RadioButton_Periodic, RadioButton_Linear}) {
    button->OnChange = change;
  }
  for (TComboBox* list :
       {ComboBox_SpeedPer, ComboBox_AnglePer, ComboBox_SpeedLin, ComboBox_AngleLin}) {
    list->OnChange = change;
  }
  TabControl_AData->OnChange = [this](TObject* s) { TabControl_ADataChange(s); };
  Button_AAdd->OnClick = [this](TObject* s) { Button_AAddClick(s); };
  Button_ACopy->OnClick = [this](TObject* s) { Button_ACopyClick(s); };
  Button_ADelete->OnClick = [this](TObject* s) { Button_ADeleteClick(s); };
}

// The pattern in use, shared through DataFactory; what is edited here is the form's own copy.
TListWindPatternTime& TForm_WindPatternTime::CurrentSet() {
  return DataFactory->InterfaceWind.ListWindPatternTime;
}

// The tag of the selected tab is used as the index into the list. With 3 events the tags 0 to 2
// are valid; anything else, also every tag of an empty list, gives -1, which callers must test
// before indexing.
int32_t TForm_WindPatternTime::CurrentItem() {
  const int32_t tag = GetTabControlTag(*ToolFactory->FormTools, TabControl_AData);
  return tag >= 0 && tag < ListWindPatternTime.Count() ? tag : -1;
}

void TForm_WindPatternTime::ShowEvent(const TWindPatternTime& event) {
  ToolFactory->FormTools->Run(TExecutionMode::D, [&] {
    // Both buttons of a pair are set from the one flag, so that neither keeps its state from the
    // event shown before.
    RadioButton_BeginAfterStart->SetIsChecked(event.ABeginAtStart);
    RadioButton_BeginLocalTime->SetIsChecked(!event.ABeginAtStart);
    TimeEdit_BeginLocalTime->SetTime(event.ABeginLocalTime);
    TimeEdit_BeginAfterStart->SetTime(event.ABeginAfterStart);
    TimeEdit_Length->SetTime(event.ALength);
    RadioButton_Periodic->SetIsChecked(event.APeriodic);
    RadioButton_Linear->SetIsChecked(!event.APeriodic);
    TimeEdit_Period->SetTime(event.APeriod);
    ComboBox_SpeedLin->SetItemIndex(event.ASpeedIndexLin);
    ComboBox_AngleLin->SetItemIndex(event.AAngleIndexLin);
    ComboBox_SpeedPer->SetItemIndex(event.ASpeedIndexPer);
    ComboBox_AnglePer->SetItemIndex(event.AAngleIndexPer);
  });
}

// The mode says which event to show once the tabs are rebuilt: 4 goes to the last one, as after
// Add and Copy; 2 goes there only when the selected tab no longer has an event, as after Delete; 0
// stays on the selected tab.
void TForm_WindPatternTime::FormSetData(int32_t mode) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  SetTabControlTabsCommonData(tools, TabControl_AData, &ListWindPatternTime);
  int32_t item = CurrentItem();
  if (mode == 4 || (mode == 2 && item < 0)) {
    // If the last of 3 events is deleted and the selected tag is still 2, CurrentItem gives -1 and
    // event 1 is chosen. An empty list gives -1 here too, and no tab is selected.
    item = ListWindPatternTime.Count() - 1;
    if (item >= 0) SetTabControlIndex(tools, TabControl_AData, item);
  }
  // Without an event the controls show the values of a default one rather than those left from
  // before.
  ShowEvent(item >= 0 ? ListWindPatternTime[item] : TWindPatternTime{});
}

// Stores the controls in the event of the selected tab. Linear and periodic values are both kept
// whatever the kind, so switching the kind and back loses neither. Under the UI lock or without a
// valid tab nothing is stored.
void TForm_WindPatternTime::FormGetData() {
  if (GetLockUI()) return;
  const int32_t item = CurrentItem();
  if (item < 0) return;
  TWindPatternTime& event = ListWindPatternTime[item];
  event.ABeginAtStart = RadioButton_BeginAfterStart->IsChecked();
  event.ABeginLocalTime = TimeEdit_BeginLocalTime->Time();
  event.ABeginAfterStart = TimeEdit_BeginAfterStart->Time();
  event.ALength = TimeEdit_Length->Time();
  event.APeriodic = RadioButton_Periodic->IsChecked();
  event.ASpeedIndexLin = ComboBox_SpeedLin->ItemIndex();
  event.AAngleIndexLin = ComboBox_AngleLin->ItemIndex();
  event.APeriod = TimeEdit_Period->Time();
  event.ASpeedIndexPer = ComboBox_SpeedPer->ItemIndex();
  event.AAngleIndexPer = ComboBox_AnglePer->ItemIndex();
}

// ---- Handlers ---------------------------------------------------------------------------------

void TForm_WindPatternTime::FormShow(TObject* sender) {
  TForm_DataMaster::FormShow(sender);
  MasterSetHideApply();
  MasterSetHeader("wind patterns");
  MasterSetRegion(kNoRegion);
  MasterSetList(kFolder, kExt);
  // Editing starts on a copy, so closing without saving leaves the current pattern untouched.
  CurrentSet().CopyTo(ListWindPatternTime);
  MasterSetInitialData(ListWindPatternTime.AName, ListWindPatternTime.AOwnerKey);
  // A set without events would leave no tab to edit, so it starts with one default event.
  if (ListWindPatternTime.Count() == 0) CustomReset();
}

void TForm_WindPatternTime::FormChangeData(TObject* sender) {
  if (GetLockUI()) return;
  FormChange(sender);
  FormGetData();
}

void TForm_WindPatternTime::TabControl_ADataChange(TObject*) {
  if (GetLockUI()) return;
  // The controls must not be read back here: the new tab is already selected, so FormGetData would
  // write the old event's values over the new one. Edits were stored when they were made.
  FormSetData(0);
}

void TForm_WindPatternTime::Button_AAddClick(TObject* sender) {
  FormChange(sender);
  ListWindPatternTime.Add();
  FormSetData(4);
}

void TForm_WindPatternTime::Button_ACopyClick(TObject* sender) {
  FormChange(sender);
  // Takes in what the controls show, so the copy carries the latest values.
  FormGetData();
  const int32_t item = CurrentItem();
  if (item < 0) return;
  // The detour over a local copy avoids holding a reference into the list while Add makes it grow.
  TWindPatternTime copy;
  ListWindPatternTime[item].CopyTo(copy);
  copy.CopyTo(ListWindPatternTime.Add());
  FormSetData(4);
}

// The last event stays: a pattern always keeps one.
void TForm_WindPatternTime::Button_ADeleteClick(TObject* sender) {
  // Tested before FormChange, so a refused delete is not reported as a change.
  if (ListWindPatternTime.Count() < 2) return;
  FormChange(sender);
  const int32_t item = CurrentItem();
  if (item < 0) return;
  ListWindPatternTime.Delete(item);
  FormSetData(2);
}

// ---- Template steps ---------------------------------------------------------------------------

void TForm_WindPatternTime::CustomSetKey(const std::string&, const std::string& name,
                                         const std::string& ownerKey) {
  // Only the key changes here; the events stay those of the former pattern until CustomLoad reads
  // the file for the new key.
  ListWindPatternTime.AName = name;
  ListWindPatternTime.AOwnerKey = ownerKey;
}

// A pattern without a file name (no current pattern) has no file: it shows without events.
void TForm_WindPatternTime::CustomLoad() {
  if (!ListWindPatternTime.GetFileNameValid()) {
    ListWindPatternTime.Clear();
  } else {
    try {
      PackageFactory->PackageWind->LoadListWindPatternTime(ListWindPatternTime);
    } catch (const EConvertError& e) {
      // Returning here skips both the clearing of the message, which would wipe out the reason,
      // and the refresh of the tabs.
      RefuseLoad(e.what());
      return;
    }
    // A refusal of the file chosen before no longer stands beside a set read whole.
    Edit_Message->SetText("");
  }
  FormSetData(0);
}

// A pattern not written leaves the current pattern as it was.
void TForm_WindPatternTime::CustomSave() {
  FormGetData();
  if (!Written(PackageFactory->PackageWind->SaveListWindPatternTime(ListWindPatternTime),
               kPatternFileKind)) {
    return;
  }
  // Saving a pattern other than the current one writes its file but does not put it in use.
  if (!ListWindPatternTime.EqualTo(CurrentSet())) return;
  ListWindPatternTime.CopyTo(CurrentSet());
  // Set after the copy, so the current set ends up active whatever CopyTo brings along.
  CurrentSet().IsActive = true;
}

void TForm_WindPatternTime::CustomDelete() {
  // When the deleted pattern is the one in use, the current set is emptied too, so that it does
  // not go on without its file.
  if (ListWindPatternTime.EqualTo(CurrentSet())) {
    CurrentSet().Clear();
    CurrentSet().Reset();
  }
  PackageFactory->PackageWind->DeleteListWindPatternTime(ListWindPatternTime);
  // The list is filled again after the deletion, so that it no longer offers the deleted file.
  MasterSetList(kFolder, kExt);
}

// There is nothing to apply: saving already puts an edited current pattern in use.
void TForm_WindPatternTime::CustomApply() {}

// Starts over with a single default event. FormShow uses it as well when the current set has none.
void TForm_WindPatternTime::CustomReset() {
  ListWindPatternTime.Clear();
  ListWindPatternTime.Reset();
  ListWindPatternTime.Add();
  FormSetData(0);
}

void TForm_WindPatternTime::CustomPostProcessingCloud() {}
