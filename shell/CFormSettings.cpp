/*
 * Edits the program's settings and the hot folders of the measurement sources through two tables
 * that tie each control to its field in the shared data. Each show fills the combo boxes, reloads
 * the settings and copies them into the controls. What the user types or picks then stays in the
 * controls until Apply copies it back, reloads the measured currents, starts a TThreadFormData and
 * saves. ChosenFields runs beside this: it collects the fields whose combo boxes the user touched
 * since the last load or Apply.
 */
#include "shell/CFormSettings.h"

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTDialogControls.h"
#include "shell/CTShellSteps.h"
#include "shell/CTThreadFormData.h"

namespace {

// The hot folder of each measurement source and its edit.
struct THotFolder {
  TEdit* TForm_Settings::*Edit;
  std::string TInterfaceMeasured::*Folder;
};
// SetFormData and GetFormData both loop over these rows, so an edit is read back into the same
// folder it was filled from.
const THotFolder kHotFolders[] = {
    {&TForm_Settings::Edit_Drogue, &TInterfaceMeasured::HotFolderDrogue},
    {&TForm_Settings::Edit_Rivulet, &TInterfaceMeasured::HotFolderRivulet},
    {&TForm_Settings::Edit_Expedition, &TInterfaceMeasured::HotFolderExpedition},
    {&TForm_Settings::Edit_NMEA0183, &TInterfaceMeasured::HotFolderNMEA0183},
};

// The setting behind each choice, its line's field in the settings file and the texts it
// offers.
struct TChoice {
  TComboBox* TForm_Settings::*ComboBox;
  int32_t TInterfaceSystem::*Index;
  // Views a string literal, which lasts for the whole run, so the handlers may keep copies of the
  // view.
  std::string_view Field;
  // The position of a text in this list is the number held in the setting, so reordering the texts
  // would change what a stored index means.
  TListString Items;
};
const TChoice kChoices[] = {
    {&TForm_Settings::ComboBox_Units, &TInterfaceSystem::IndexUnit, "IndexUnit",
     TListString(SpeedUnitNames.begin(), SpeedUnitNames.end())},
    {&TForm_Settings::ComboBox_Magnetic, &TInterfaceSystem::IndexMagnetic, "IndexMagnetic",
     TListString(NorthReferenceNames.begin(), NorthReferenceNames.end())},
    {&TForm_Settings::ComboBox_Direction, &TInterfaceSystem::IndexDefAngle, "IndexDefAngle",
     TListString(DirectionConventionNames.begin(), DirectionConventionNames.end())},
};

// A folder ends in the separator; an empty text stays empty, since "/" would make the file
// system's root a hot folder.
std::string AsFolder(const std::string& text) {
  // "/data/hot" becomes "/data/hot/", and a text that already ends in the separator is left as it
  // is.
  return text.empty() ? text : IncludeTrailingPathDelimiter(text);
}

}  // namespace

// The edits and combo boxes are created inside the two panels, so each panel must be declared in
// the class before the controls it holds.
TForm_Settings::TForm_Settings(TFmxObject* owner)
    : TForm_Master(owner),
      Panel_Settings(NewDialogControl<TExpander>(*this, *this, "Panel_Settings", TAlignLayout::Top,
                                                 "Settings")),
      Edit_ID(LabelledEdit(*Panel_Settings, "Edit_ID", "Workstation ID")),
      ComboBox_Units(LabelledComboBox(*Panel_Settings, "ComboBox_Units", "Units of currents")),
      ComboBox_Magnetic(
          LabelledComboBox(*Panel_Settings, "ComboBox_Magnetic", "Angle numeric currents")),
      ComboBox_Direction(
          LabelledComboBox(*Panel_Settings, "ComboBox_Direction", "Direction currents")),
      Button_Apply(NewDialogControl<TButton>(*this, *Panel_Settings, "Button_Apply",
                                             TAlignLayout::Top, "Apply settings")),
      Edit_Path(LabelledEdit(*Panel_Settings, "Edit_Path", "Data directory")),
      Panel_HotFolder(NewDialogControl<TExpander>(*this, *this, "Panel_HotFolder",
                                                  TAlignLayout::Top, "Hot Folder")),
      Edit_Drogue(LabelledEdit(*Panel_HotFolder, "Edit_Drogue", "Drogue")),
      Edit_Rivulet(LabelledEdit(*Panel_HotFolder, "Edit_Rivulet", "Rivulet")),
      Edit_Expedition(LabelledEdit(*Panel_HotFolder, "Edit_Expedition", "Expedition wind")),
      Edit_NMEA0183(LabelledEdit(*Panel_HotFolder, "Edit_NMEA0183", "NMEA-0183 wind")),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")),
      Edit_Message(NewDialogControl<TEdit>(*this, *this, "Edit_Message", TAlignLayout::Bottom)) {
  SetCaption("Settings Gybeline ");
  SetClientWidth(480);
  Edit_Path->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  OnShow = [this](TObject* sender) { FormShow(sender); };
  Edit_ID->OnChangeTracking = [this](TObject* sender) { Edit_IDChangeTracking(sender); };
  Button_Apply->OnClick = [this](TObject* sender) { Button_ApplyClick(sender); };
  Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
  for (const TChoice& choice : kChoices) {
    // Notes only which field was picked; the value is read from the box on Apply. The handler
    // hangs on two events, so one field can stand in the list more than once.
    const auto chosen = [this, field = choice.Field](TObject*) {
      // Filling a box under the UI lock must not count as the user's choice.
      if (!GetLockUI()) ChosenFields.push_back(field);
    };
    (this->*choice.ComboBox)->OnChange = chosen;
    (this->*choice.ComboBox)->OnPickSelected = chosen;
  }
}

TEdit* TForm_Settings::LabelledEdit(TExpander& panel, const std::string& name,
                                    const std::string& caption) {
  // The label takes its name from the underscore on: "Edit_Drogue" gives "Label_Drogue". The name
  // must contain an underscore, since substr throws when find returns npos.
  NewDialogControl<TLabel>(*this, panel, "Label" + name.substr(name.find('_')), TAlignLayout::Top,
                           caption);
  return NewDialogControl<TEdit>(*this, panel, name, TAlignLayout::Top);
}

TComboBox* TForm_Settings::LabelledComboBox(TExpander& panel, const std::string& name,
                                            const std::string& caption) {
  // Same naming rule as in LabelledEdit: "ComboBox_Units" gives "Label_Units".
  NewDialogControl<TLabel>(*this, panel, "Label" + name.substr(name.find('_')), TAlignLayout::Top,
                           caption);
  return NewDialogControl<TComboBox>(*this, panel, name, TAlignLayout::Top);
}

void TForm_Settings::FormShow(TObject*) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  TFormTools& tools = *ToolFactory->FormTools;
  for (const TChoice& choice : kChoices) {
    // The texts go in first, with -1 for no selection, because SetFormData then selects by index
    // and needs the items to be there.
    SetComboBoxItems(tools, this->*choice.ComboBox, choice.Items, -1);
  }
  SetFormData();
}

void TForm_Settings::SetFormData() {
  // Picks left from an opening that was closed without Apply are dropped, as the boxes are about
  // to show the loaded settings again.
  ChosenFields.clear();
  // The dialog shows no time: the time shown in the window stays the program's.
  const TSettingsLoadResult loaded =
      ToolFactory->FileTools->LoadSettingsKeepingShownTime(*DataFactory);
  TFormTools& tools = *ToolFactory->FormTools;
  // The dialog shows what stands in for a damaged line: it says which line, and why.
  if (!loaded.IsClean()) tools.SetMessage(Edit_Message, loaded.Text(), TMessageKind::Refusal);
  const TInterfaceSystem& system = DataFactory->InterfaceSystem;
  SetEdit(tools, Edit_ID, system.UserID);
  for (const THotFolder& hot : kHotFolders) {
    SetEdit(tools, this->*hot.Edit, DataFactory->InterfaceMeasured.*hot.Folder);
  }
  for (const TChoice& choice : kChoices) {
    SetComboBoxItemIndex(tools, this->*choice.ComboBox, system.*choice.Index);
  }
  // Shown only: the edit is read-only and GetFormData does not read it back.
  SetEdit(tools, Edit_Path, ToolFactory->FileTools->GetRootPath());
}

// The reverse of SetFormData. It overwrites the shared settings directly, so closing the dialog
// without Apply leaves them as they were loaded.
void TForm_Settings::GetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceSystem& system = DataFactory->InterfaceSystem;
  system.UserID = GetEdit(tools, Edit_ID);
  for (const THotFolder& hot : kHotFolders) {
    DataFactory->InterfaceMeasured.*hot.Folder = AsFolder(GetEdit(tools, this->*hot.Edit));
  }
  for (const TChoice& choice : kChoices) {
    system.*choice.Index = GetComboBoxItemIndex(tools, this->*choice.ComboBox);
  }
}

void TForm_Settings::Edit_IDChangeTracking(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  // Setting the text below is itself a change of the edit; one made under the UI lock ends here
  // instead of being handled again.
  if (GetLockUI()) return;
  SetEdit(tools, Edit_ID, UpperCase(Edit_ID->Text()));
}

void TForm_Settings::Button_ApplyClick(TObject*) {
  // Comes first, because the steps below work on the shared data and not on the controls.
  GetFormData();
  TShellSteps& steps = ShellSteps();
  steps.LoadListMeasuredCurrent(*PackageFactory, *DataFactory);
  steps.IntpCurrent(*PackageFactory, *DataFactory);
  TThread::Create<TThreadFormData>(*ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
  // Only the picked fields are named, and before SaveSettings runs. The index of an untouched box
  // is stored by GetFormData too, but is not reported as a choice. The list is then emptied, so a
  // second Apply does not report the same picks again.
  for (std::string_view field : ChosenFields) ToolFactory->FileTools->TakeSettingsChoice(field);
  ChosenFields.clear();
  steps.SaveSettings(*ToolFactory, *DataFactory);
}

void TForm_Settings::Button_CloseClick(TObject*) { Close(); }
