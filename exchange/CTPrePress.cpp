#include "exchange/CTPrePress.h"

#include <mutex>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTPrePressText.h"

TPrePress::TPrePress() : PrePressText(std::make_unique<TPrePressText>()) {}

TPrePress::~TPrePress() = default;

void TPrePress::Reset() { PrePressText->Reset(); }

const TListPrintLine& TPrePress::GetPressText() const { return *PrePressText->ListPrintLine; }

void TPrePress::PressText(TProgressBar* progressBar, TToolFactory& toolFactory,
                          TDataFactory& dataFactory) {
  toolFactory.FormTools->StepProgressBar(progressBar);
  // The routing results are read as the routing engine writes them: under the state hub's lock.
  std::lock_guard guard(dataFactory.SharedStateLock);
  PrePressText->PressSheet(toolFactory, dataFactory);
}

void TPrePress::PressMap(TProgressBar* progressBar, TToolFactory& toolFactory,
                         TPackageFactory& packageFactory, TDataFactory& dataFactory,
                         TRoutingFactory& routingFactory) {
  toolFactory.FormTools->StepProgressBar(progressBar);
  TPrePressMap::PressMap(toolFactory, packageFactory, dataFactory, routingFactory);
}
