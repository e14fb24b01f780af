/*
 * Lets the user pick a stored timed pattern and a grid for the shown boat and hands the choice to
 * a background job. FormShow fills the boxes from the routing settings of the current boat, and
 * Button_ApplyClick turns the selections into a plain TChoice. The handler writes no setting
 * itself; the job gets the choice together with the controls listed in CustomUI.
 */
#include "dialogs/CFormWindPattern.h"

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadApplyPatternWind.h"
#include "platform/fmx/ListBox.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageWind.h"

namespace {
// The trailing blank comes before the boat's number.
constexpr const char* kCaption = "Pattern wind field ";
}  // namespace

TForm_WindPattern::TForm_WindPattern(TFmxObject* owner)
    : TForm_Master(owner),
      ComboBox_Temporal(
          NewCaptionedControl<TComboBox>(*this, *this, "ComboBox_Temporal", "Temporal")),
      ComboBox_Regional(
          NewCaptionedControl<TComboBox>(*this, *this, "ComboBox_Regional", "Regional")),
      ComboBox_Grid(NewCaptionedControl<TComboBox>(*this, *this, "ComboBox_Grid", "Wind grid [m]")),
      Button_Apply(NewRowControl<TButton>(*this, *this, "Button_Apply", "Apply patterns")),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption("Wind pattern");
  SetClientWidth(380);
  SetClientHeight(175);
  Edit_Message->SetReadOnly(true);
  // The regional box has this one fixed entry, so it is filled and selected once here and FormShow
  // leaves it alone.
  ComboBox_Regional->Add(TInterfaceRouting::kRegionalTrueWind);
  ComboBox_Regional->SetItemIndex(0);
  // The empty pointer holds position 1, so that the entries after it keep the numbers of TCustom.
  CustomUI = {Button_Apply,      nullptr,           Button_Close, Edit_Message,
              ComboBox_Temporal, ComboBox_Regional, ComboBox_Grid};
  OnShow = [this](TObject* s) { FormShow(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

void TForm_WindPattern::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  SetFormCaption(tools, this, kCaption, DataFactory->IndexBoat,
                 DataFactory->InterfaceLight.MultiBoat);
  TInterfaceRouting& r = DataFactory->InterfaceRouting;
  // Both stored selections are held per boat, so IndexBoat must be a valid index: a negative one
  // would become a huge size_t.
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  PackageFactory->PackageWind->LoadListOfListWindPatternTime(
      ComboBox_Temporal, r.ListWindPatternTime, r.PatternWindTemporalName[b]);
  SetComboBoxItems(tools, ComboBox_Grid, ToListString(GridSpacingNames), r.PatternWindGrid[b]);
}

// Every choice is read here, on the UI thread: the job reads no control.
void TForm_WindPattern::Button_ApplyClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  TThreadApplyPatternWind::TChoice choice;
  choice.Temporal = GetComboBoxItemIndex(tools, ComboBox_Temporal);
  choice.Regional = GetComboBoxItemIndex(tools, ComboBox_Regional);
  choice.Grid = GetComboBoxItemIndex(tools, ComboBox_Grid);
  const TStringList& owners = DataFactory->InterfaceRouting.ListWindPatternTime.AListOwnerKey;
  // Entry 0 of the box stands before the patterns, so box positions run one ahead of the owner
  // keys. With 5 keys, position 3 takes owners[2] and position 5 takes owners[4], while 0, -1 or 6
  // ends as 0 with no name or key set.
  if (choice.Temporal > 0 && choice.Temporal <= owners.Count()) {
    choice.Name = GetComboBoxItem(tools, ComboBox_Temporal);
    choice.OwnerKey = owners[choice.Temporal - 1];
  } else {
    choice.Temporal = 0;
  }
  // CustomUI goes in by address, so the form has to outlive the job's use of it.
  TThread::Create<TThreadApplyPatternWind>(choice, &CustomUI, *ToolFactory, *PackageFactory,
                                           *DataFactory, *RoutingFactory);
}

void TForm_WindPattern::Button_CloseClick(TObject*) { Close(); }
