/*
 * Refills the polar lists and then loads the boats' polars. The combo boxes belong to the main
 * window's control list, DataFactory.UIControls, not to a dialog. The settings are saved only in
 * CustomOnTerminate, after the loading is done.
 */
#include "dialogs/CTThreadLoadAllPolars.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

void TThreadLoadAllPolars::Execute() {
  BeginFieldChange();
  TFormTools& tools = *ToolFactory.FormTools;
  TControlRegistry* controls = &DataFactory.UIControls;
  ShellSteps().LoadListOfPolarsORC(
      PackageFactory, DataFactory.InterfaceRouting, DataFactory.IndexBoat,
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsORC));
  // One call fills two combo boxes, ComboBox_PolarsHIRP and ComboBox_PolarsHIRS, whereas the ORC
  // list has one.
  ShellSteps().LoadListOfPolarsHIR(
      PackageFactory, DataFactory.InterfaceRouting, DataFactory.IndexBoat,
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRP),
      tools.GetComboBox(controls, UIControlsIndex::ComboBox_PolarsHIRS));
  ShellSteps().LoadAllPolars(PackageFactory, DataFactory);
}

void TThreadLoadAllPolars::CustomOnTerminate() {
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
}
