/*
 * Lets a current dialog's job select, clear and show settings kept per boat. The methods index
 * those lists with Boat, which is fixed when the job is made, so showing another boat while the
 * job runs does not redirect its writes.
 */
#include "dialogs/CTCurrentJob.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"

void TCurrentJob::SetIndexCurrent(TCurrentSource source) {
  std::lock_guard guard(DataFactory.SharedStateLock);
  DataFactory.InterfaceRouting.IndexCurrent[static_cast<size_t>(Boat)] = SourceCode(source);
}

void TCurrentJob::ResetTimeShiftAndSpeed(TListBoatInteger& timeShift,
                                         TListBoatInteger& speedChange) {
  // The lists are changed in place without taking a lock here, and the other boats' entries stay
  // as they are.
  timeShift[static_cast<size_t>(Boat)] = kNoTimeShift;
  speedChange[static_cast<size_t>(Boat)] = kNoSpeedChange;
}

void TCurrentJob::ShowTimeShiftAndSpeed(int32_t timeShiftPosition,
                                        const TListBoatInteger& timeShift,
                                        int32_t speedChangePosition,
                                        const TListBoatInteger& speedChange) {
  TFormTools& tools = *ToolFactory.FormTools;
  SetComboBoxItemIndex(tools, UICustom, timeShiftPosition, timeShift[static_cast<size_t>(Boat)]);
  SetComboBoxItemIndex(tools, UICustom, speedChangePosition,
                       speedChange[static_cast<size_t>(Boat)]);
}
