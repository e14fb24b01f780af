/*
 * Composes one sheet in two independent halves, its text and its chart picture, each of which
 * first moves the progress bar one step and then hands over to its composer. The composed lines
 * stay in the text composer's list, which GetPressText lends out by reference.
 */
#include "exchange/CTPrePress.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "exchange/CTPrePressText.h"

TPrePress::TPrePress() : PrePressText(std::make_unique<TPrePressText>()) {}

TPrePress::~TPrePress() = default;

void TPrePress::Reset() { PrePressText->Reset(); }

const TListPrintLine& TPrePress::GetPressText() const { return *PrePressText->ListPrintLine; }

// The lock is held for the whole composition, so the sheet cannot mix results from before and
// after an engine write.
void TPrePress::PressText(TProgressBar* progressBar, TToolFactory& toolFactory,
                          TDataFactory& dataFactory, const TSheetNotes& notes) {
  StepProgressBar(*toolFactory.FormTools, progressBar);
  // The routing results are read as the routing engine writes them: under the state hub's lock.
  std::lock_guard guard(dataFactory.SharedStateLock);
  PrePressText->PressSheet(toolFactory, dataFactory, notes);
}

void TPrePress::PressMap(TProgressBar* progressBar, TToolFactory& toolFactory,
                         TPackageFactory& packageFactory, TDataFactory& dataFactory,
                         TRoutingFactory& routingFactory) {
  StepProgressBar(*toolFactory.FormTools, progressBar);
  TPrePressMap::PressMap(toolFactory, packageFactory, dataFactory, routingFactory);
}
