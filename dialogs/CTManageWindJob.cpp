/*
 * Frames the measured-wind manager's jobs: the controls go off at the start, and at the end the
 * samples, their count and a note of what was left out are shown before the controls come back.
 * CountText and LoadedDayText only build texts from the data passed in and touch no control.
 */
#include "dialogs/CTManageWindJob.h"

#include <mutex>

#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTShownDay.h"
#include "measurements/CTDataReader.h"

namespace {

using namespace ManageWindIndex;

// The loop relies on the enum's order: the controls from ComboBox_Available to CheckBox_HideWind,
// both included, are switched together.
TListInteger ManagedControls() {
  TListInteger indexes;
  for (int32_t index = ComboBox_Available; index <= CheckBox_HideWind; ++index) {
    indexes.push_back(index);
  }
  return indexes;
}

}  // namespace

// Counts for the boat at boats.Index and takes no lock; ShowSamplesAndEnable calls it under
// SharedStateLock.
std::string TManageWindJob::CountText(const TInterfaceCoachBoat& coach) {
  const TListCoachBoat& boats = coach.ListCoachBoat;
  return "Count=" + std::to_string(boats.GetCountDataI(TListCoachBoat::kSourceWind, boats.Index));
}

// The text is empty while IsLoadedWind is false, so no day is named before its wind is loaded.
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
    // leftOut refers into the shared data, so the lock is held until its message is built. The
    // controls are enabled only after the lock is released.
    std::lock_guard guard(DataFactory.SharedStateLock);
    SetGridListFilterWind(tools, UICustom, TMSFMXGrid_Filter,
                          DataFactory.InterfaceCoachBoat.ListCoachBoat);
    SetLabel(tools, UICustom, Label_Count, CountText(DataFactory.InterfaceCoachBoat));
    // A record or a file left out of the day would otherwise pass for wind never measured.
    const TListString& leftOut = DataFactory.InterfaceCoachBoat.ListWindLeftOut;
    if (!leftOut.empty()) {
      tools.SetMessage(UICustom, Edit_Sync, TDataReader::LeftOutText(leftOut),
                       TMessageKind::Refusal);
    }
  }
  SetCustomEnabled(ManagedControls(), true);
}
