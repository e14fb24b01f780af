/*
 * Builds the part the boat-data import dialogs share and resets it at each showing. The
 * constructor lays out the boat and track rows beside the preview grid; a derived constructor then
 * appends its own rows through GroupTitle and ParameterRow. Showing the dialog goes through the
 * virtual FormShow and "Load data" through the virtual StartLoad, so a derived dialog supplies the
 * job and the column combos while the common reset stays here. SharedCustomUI copies control
 * pointers, so it must be called after the controls exist.
 */
#include "exchange/CFormImportBoatData.h"

#include "data/CTFileTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "data/CTDialogGrids.h"
#include "exchange/CTImportJob.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "shell/CTDialogControls.h"
#include "shell/CTShellSteps.h"

namespace {
constexpr float kParameterWidth = 330;
constexpr float kParameterRowHeight = 24;
constexpr float kParameterLabelWidth = 90;
constexpr float kTimeWidth = 70;
constexpr float kPositionWidth = 90;
constexpr float kValueWidth = 60;
constexpr int kBoatDataHeight = 860;
constexpr float kBoatDataFileListHeight = 80;
}  // namespace

// The name given also names the row's parts: for "Edit_SailNo" the layout is "Layout_Edit_SailNo"
// and the label "Label_Edit_SailNo". The control fills what the label leaves, 330 - 90 = 240 wide
// before any margins.
template <class T>
T* TForm_ImportBoatData::ParameterRow(const std::string& name, const std::string& label) {
  auto* row =
      NewDialogControl<TLayout>(*this, *Layout_Parameter, "Layout_" + name, TAlignLayout::Top);
  row->SetHeight(kParameterRowHeight);
  auto* title = NewDialogControl<TLabel>(*this, *row, "Label_" + name, TAlignLayout::Left, label);
  title->SetWidth(kParameterLabelWidth);
  return NewDialogControl<T>(*this, *row, name, TAlignLayout::Client);
}

// The template's body stands in this source file, so the derived dialogs can link only against the
// types instantiated here; a row with another control type needs its own line.
template TComboBox* TForm_ImportBoatData::ParameterRow<TComboBox>(const std::string&,
                                                                  const std::string&);
template TCheckBox* TForm_ImportBoatData::ParameterRow<TCheckBox>(const std::string&,
                                                                  const std::string&);
template TEdit* TForm_ImportBoatData::ParameterRow<TEdit>(const std::string&, const std::string&);
template TLayout* TForm_ImportBoatData::ParameterRow<TLayout>(const std::string&,
                                                              const std::string&);

void TForm_ImportBoatData::GroupTitle(const std::string& text) {
  NewDialogControl<TLabel>(*this, *Layout_Parameter, "Label_Group" + text, TAlignLayout::Top, text)
      ->SetHeight(kParameterRowHeight);
}

TForm_ImportBoatData::TForm_ImportBoatData(TFmxObject* owner)
    : TForm_Import(owner, TImportKind::BoatData),
      Button_Load(FileButton("Button_Load", "Load data")),
      Layout_Parameter(NewDialogControl<TLayout>(*this, *Expander_Data, "Layout_Parameter",
                                                 TAlignLayout::Left)) {
  // Fits a 900-pixel screen: the parameter column of the richest dialog (csv header) still shows
  // every row below the files.
  SetClientHeight(kBoatDataHeight);
  ListBox_ListFiles->SetHeight(kBoatDataFileListHeight);
  Layout_Parameter->SetWidth(kParameterWidth);
  GroupTitle("Boat");
  Edit_SailNo = ParameterRow<TEdit>("Edit_SailNo", "SailNo.");
  // This sets the pointer inherited from the import frame, which starts as nil.
  ComboBox_Owner = ParameterRow<TComboBox>("ComboBox_Owner", "Assign to");
  GroupTitle("Track");
  ComboBox_UTC = ParameterRow<TComboBox>("ComboBox_UTC", "UTC");
  ComboBox_TIME = ParameterRow<TComboBox>("ComboBox_TIME", "Time");
  CheckBox_LOC = ParameterRow<TCheckBox>("CheckBox_LOC", "");
  CheckBox_LOC->SetText("Local time");
  ComboBox_Lat = ParameterRow<TComboBox>("ComboBox_Lat", "Latitude");
  ComboBox_Lon = ParameterRow<TComboBox>("ComboBox_Lon", "Longitude");
  Button_Load->OnClick = [this](TObject* sender) { Button_LoadClick(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TForm_ImportBoatData::SetPreviewHeader(const std::vector<std::string>& texts) {
  SetGridTitles(*Grid, texts);
  for (int col = 0; col < static_cast<int>(texts.size()); ++col) {
    // Column 0 is the time, 1 and 2 the position, the rest values: 13 titles take 70 + 2 * 90 + 10
    // * 60 = 850.
    Grid->SetColumnWidths(col, col == 0 ? kTimeWidth : col <= 2 ? kPositionWidth : kValueWidth);
  }
}

// Jobs find a control by its position, so an entry inserted or moved here shifts what they reach.
// The list covers positions 0 to 10, with Grid at 6 and Edit_Message at 7; a derived dialog
// appends from 11.
TControlRegistry TForm_ImportBoatData::SharedCustomUI() const {
  return {Edit_FileName, Button_Load,      Button_PreView, Button_Import,
          Button_Close,  ProgressBar_Load, Grid,           Edit_Message,
          Edit_SailNo,   ComboBox_Owner,   CheckBox_LOC};
}

void TForm_ImportBoatData::FormShow(TObject*) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  TFormTools& tools = *ToolFactory->FormTools;
  ClrProgressBar(tools, ProgressBar_Load);
  SetGridRowCount(tools, Grid, 1);
  const TInterfaceCloud& owners = DataFactory->InterfaceCloudMain;
  SetComboBoxItems(tools, ComboBox_Owner, owners.OwnerValue, owners.OwnerIndex);
  for (TComboBox* combo : ColumnCombos()) ClrComboBoxItems(tools, combo);
  // The column combos have just been emptied, so there are no columns to preview or import by and
  // both buttons start disabled.
  SetButtonEnabled(tools, Button_PreView, false);
  SetButtonEnabled(tools, Button_Import, false);
  ListFiles(ToolFactory->FileTools->GetRootPath(ImportFolder::BoatData), "csv");
}

void TForm_ImportBoatData::Button_LoadClick(TObject*) { StartLoad(); }
