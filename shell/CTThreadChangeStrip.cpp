/*
 * Carries three combo-box choices from the window into the analytics data. The constructor copies
 * them into the job's own fields, Execute publishes them while the strip buttons are disabled, and
 * the end handler saves the settings and enables the buttons. Because of the early copy, Execute
 * needs no access to the combo boxes, and a later selection does not alter a job already created.
 */
#include "shell/CTThreadChangeStrip.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

namespace {
const TListInteger kStripTimeButtons = {
    UIControlsIndex::Button_StripWindTimeFromL, UIControlsIndex::Button_StripWindTimeFromR,
    UIControlsIndex::Button_StripCurrentsTimeFromL, UIControlsIndex::Button_StripCurrentsTimeFromR};
}  // namespace

// One switch for both groups of buttons, so that the end handler enables just what Execute
// disabled.
void TThreadChangeStrip::SetStripButtonsEnabled(bool enabled) {
  SetRoutingButtonsEnabled(enabled);
  ToolFactory.FormTools->SetEnabledThreadSafe(&DataFactory.UIControls, &kStripTimeButtons, enabled);
}

TThreadChangeStrip::TThreadChangeStrip(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                       TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TSuperThread(toolFactory, packageFactory, dataFactory, routingFactory) {
  TFormTools& tools = *toolFactory.FormTools;
  const TControlRegistry* controls = &dataFactory.UIControls;
  WindPosition = GetComboBoxItemIndex(tools, controls, UIControlsIndex::ComboBox_StripWindPosition);
  CurrentsPosition =
      GetComboBoxItemIndex(tools, controls, UIControlsIndex::ComboBox_StripCurrentsPosition);
  CurrentsFetch =
      GetComboBoxItemIndex(tools, controls, UIControlsIndex::ComboBox_StripCurrentsFetch);
}

void TThreadChangeStrip::Execute() {
  SetStripButtonsEnabled(false);
  ShellSteps().GestureOff(PackageFactory, DataFactory);
  TInterfaceAnalytics& analytics = DataFactory.InterfaceAnalytics;
  analytics.StripWindPositionIndex = WindPosition;
  analytics.StripCurrentsPositionIndex = CurrentsPosition;
  analytics.StripCurrentsFetchIndex = CurrentsFetch;
}

void TThreadChangeStrip::CustomOnTerminate() {
  // Saved here because Execute has stored the new indexes by now; an earlier save would write the
  // former ones.
  ShellSteps().SaveSettings(ToolFactory, DataFactory);
  SetStripButtonsEnabled(true);
  JobSteps().SetMouseRightClick(PackageFactory, false);
}
