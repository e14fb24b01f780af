/*
 * Filters the measured wind again and shows the samples of the chosen coach boat. The constructor
 * empties the grid, Execute works on the data with the controls disabled, and CustomOnTerminate
 * shows the samples and selects the loaded day.
 */
#include "dialogs/CTThreadManageWind.h"

#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

TThreadManageWind::TThreadManageWind(std::shared_ptr<const void> token, TControlRegistry* uiCustom,
                                     TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                     TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TManageWindJob(std::move(token), uiCustom, toolFactory, packageFactory, dataFactory,
                     routingFactory) {
  SetGridRowCountThreadSafe(*toolFactory.FormTools, uiCustom, ManageWindIndex::TMSFMXGrid_Filter,
                            1);
}

void TThreadManageWind::Execute() {
  DisableControls();
  TShellSteps& steps = ShellSteps();
  steps.GestureOff(PackageFactory, DataFactory);
  steps.ResetRouting(RoutingFactory);
  TPackageCoachBoat& coach = *PackageFactory.PackageCoachBoat;
  // Filtering comes first: the coach boats' places, the interpolated wind and the time ranges are
  // all worked out after it.
  coach.SetFilterWind(DataFactory);
  // SlotShownTime goes with the local shown time, DateTimeLOC, not with the GMT value.
  steps.GetCoachBoatsAtTime(PackageFactory, DataFactory, TPackageCoachBoat::SlotShownTime,
                            DataFactory.InterfaceTime.DateTimeLOC);
  JobSteps().IntpWind(PackageFactory, DataFactory, Boat);
  coach.GetCoachBoatsTimeRangeWind(DataFactory);
}

void TThreadManageWind::CustomOnTerminate() {
  ShowSamplesAndEnable();
  // By its text: the index form would select the list's first day when none is loaded.
  SetComboBoxItemIndex(*ToolFactory.FormTools, UICustom, ManageWindIndex::ComboBox_Available,
                       LoadedDayText(DataFactory));
}
