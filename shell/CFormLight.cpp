/*
 * Builds a dialog of feature check boxes from one table and keeps the boxes, the switches in
 * InterfaceLight and the stored feature file in step. The constructor, the fill and the change
 * handler loop over the same kSwitches rows, so a box cannot be tied to one switch when shown and
 * to another when stored. Showing the dialog loads the file and ticks the boxes; a change runs the
 * other way, from the boxes to the switches, the file and TPackageLight. Connect must have set the
 * shared objects before the first show.
 */
#include "shell/CFormLight.h"

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"
#include "shell/CTPackageLight.h"
#include "shell/CTThreadFormData.h"

namespace {

// One feature switch: its box, the box's caption and the group the box is shown in.
struct TLightSwitch {
  // A pointer to member, not to a box: the constant table exists before any dialog does, and
  // this->* applies a row to the dialog at hand.
  TCheckBox* TForm_Light::*Box;
  const char* Name;
  bool TInterfaceLight::*Switch;
  const char* Caption;
  // Title and lookup key of the group in one: rows share an expander only when this text is
  // exactly equal.
  const char* Group;
};

// Row order is creation order, for the boxes and for the groups, which appear at their first use:
// Routing, Boats, Currents, Wind, Maps, Other.
const TLightSwitch kSwitches[] = {
    {&TForm_Light::CheckBox_MultiBoat, "CheckBox_MultiBoat", &TInterfaceLight::MultiBoat,
     "Routing up to 4 boats", "Routing"},
    {&TForm_Light::CheckBox_EditPolars, "CheckBox_EditPolars", &TInterfaceLight::EditPolars,
     "Boat polars editor", "Boats"},
    {&TForm_Light::CheckBox_Tracking, "CheckBox_Tracking", &TInterfaceLight::Tracking,
     "Boat tracking", "Boats"},
    {&TForm_Light::CheckBox_CurrentsMeasurements, "CheckBox_CurrentsMeasurements",
     &TInterfaceLight::CurrentsMeasurements, "Currents measurements", "Currents"},
    {&TForm_Light::CheckBox_WindMeasurements, "CheckBox_WindMeasurements",
     &TInterfaceLight::WindMeasurements, "Wind measurements", "Wind"},
    {&TForm_Light::CheckBox_GRIBWind, "CheckBox_GRIBWind", &TInterfaceLight::GRIBWind, "GRIB wind",
     "Wind"},
    {&TForm_Light::CheckBox_WindPatterns, "CheckBox_WindPatterns", &TInterfaceLight::WindPatterns,
     "Wind patterns", "Wind"},
    {&TForm_Light::CheckBox_GRIBCurrents, "CheckBox_GRIBCurrents", &TInterfaceLight::GRIBCurrents,
     "GRIB currents", "Currents"},
    {&TForm_Light::CheckBox_ModelCurrents, "CheckBox_ModelCurrents",
     &TInterfaceLight::ModelCurrents, "Model currents", "Currents"},
    {&TForm_Light::CheckBox_SynthCurrents, "CheckBox_SynthCurrents",
     &TInterfaceLight::SynthCurrents, "Synthetic currents", "Currents"},
    {&TForm_Light::CheckBox_RoutingMethod, "CheckBox_RoutingMethod",
     &TInterfaceLight::RoutingMethod, "Routing methods", "Routing"},
    {&TForm_Light::CheckBox_MapSettings, "CheckBox_MapSettings", &TInterfaceLight::MapSettings,
     "Map settings", "Maps"},
    {&TForm_Light::CheckBox_StripCharts, "CheckBox_StripCharts", &TInterfaceLight::StripCharts,
     "Strip charts", "Other"},
    {&TForm_Light::CheckBox_TideTables, "CheckBox_TideTables", &TInterfaceLight::TideTables,
     "Tide tables", "Other"},
};

}  // namespace

TForm_Light::TForm_Light(TFmxObject* owner)
    : TForm_Master(owner),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")) {
  SetCaption("Gybeline light");
  SetClientWidth(300);
  for (const TLightSwitch& s : kSwitches) {
    TCheckBox* box =
        NewDialogControl<TCheckBox>(*this, *Group(s.Group), s.Name, TAlignLayout::Top, s.Caption);
    box->OnChange = [this](TObject* sender) { CheckBox_Change(sender); };
    this->*s.Box = box;
  }
  // The boxes are filled on show and not here, because ToolFactory and DataFactory are still null
  // while the constructor runs.
  OnShow = [this](TObject* sender) { FormShow(sender); };
  Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
}

// Returns the expander already made with this title, or makes and remembers a new one. "Wind" is
// created for the wind measurements row and found again for the two GRIB wind and wind patterns
// rows.
TExpander* TForm_Light::Group(const std::string& title) {
  for (TExpander* group : groups_) {
    if (group->Text() == title) return group;
  }
  groups_.push_back(
      NewDialogControl<TExpander>(*this, *this, "GroupBox_" + title, TAlignLayout::Top, title));
  return groups_.back();
}

void TForm_Light::FormShow(TObject*) { SetFormData(); }

void TForm_Light::SetFormData() {
  ToolFactory->FileTools->LoadLight(*DataFactory);
  TFormTools& tools = *ToolFactory->FormTools;
  for (const TLightSwitch& s : kSwitches) {
    SetCheckBoxChecked(tools, this->*s.Box, DataFactory->InterfaceLight.*s.Switch);
  }
}

void TForm_Light::CheckBox_Change(TObject* sender) {
  TFormTools& tools = *ToolFactory->FormTools;
  // A box that is set under the UI lock must not come back as a user's change and rewrite the
  // file.
  if (GetLockUI()) return;
  TPackageLight light(*ToolFactory, *DataFactory);
  // Reads every box, not just the sender's, so the boxes must already agree with the switches;
  // SetFormData sees to that on each show.
  for (const TLightSwitch& s : kSwitches) {
    DataFactory->InterfaceLight.*s.Switch = GetCheckBoxChecked(tools, this->*s.Box);
  }
  ToolFactory->FileTools->SaveLight(*DataFactory);
  light.SetupLight();
  // These two boxes belong to UIControls, not to this dialog. They are set after SetupLight, so
  // they show the strip states as that call leaves them.
  if (sender == CheckBox_StripCharts) {
    SetCheckBoxChecked(tools, &DataFactory->UIControls, UIControlsIndex::CheckBox_StripWind,
                       DataFactory->InterfaceAnalytics.StripWindActive);
    SetCheckBoxChecked(tools, &DataFactory->UIControls, UIControlsIndex::CheckBox_StripCurrents,
                       DataFactory->InterfaceAnalytics.StripCurrentsActive);
  }
  // Started last, so that the job begins with the switches already stored and applied.
  TThread::Create<TThreadFormData>(*ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_Light::Button_CloseClick(TObject*) { Close(); }
