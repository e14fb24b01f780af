#include "dialogs/CTManageWindJob.h"

#include <mutex>

#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTShownDay.h"

namespace {

using namespace ManageWindIndex;

TListInteger ManagedControls() {
  TListInteger indexes;
  for (int32_t index = ComboBox_Available; index < ControlCount; ++index) indexes.push_back(index);
  return indexes;
}

}  // namespace

std::string TManageWindJob::CountText(const TInterfaceCoachBoat& coach) {
  const TListCoachBoat& boats = coach.ListCoachBoat;
  return "Count=" + std::to_string(boats.GetCountDataI(TListCoachBoat::kSourceWind, boats.Index));
}

std::string TManageWindJob::LoadedDayText(const TDataFactory& dataFactory) {
  return dataFactory.InterfaceCoachBoat.IsLoadedWind ? ShownDayText(dataFactory.InterfaceTime)
                                                     : std::string();
}

void TManageWindJob::DisableControls() {
  SetRoutingButtonsEnabled(false);
  SetCustomEnabled(ManagedControls(), false);
}

void TManageWindJob::ShowSamplesAndEnable() {
  TFormTools& tools = *ToolFactory.FormTools;
  {
    std::lock_guard guard(DataFactory.SharedStateLock);
    SetGridListFilterWind(tools, UICustom, TMSFMXGrid_Filter,
                          DataFactory.InterfaceCoachBoat.ListCoachBoat);
    SetLabel(tools, UICustom, Label_Count, CountText(DataFactory.InterfaceCoachBoat));
  }
  SetCustomEnabled(ManagedControls(), true);
}
