/*
 * Builds a sheet's chart picture by running four print steps in a fixed order.
 */
#include "exchange/CTPrePressMap.h"

#include "exchange/CTPrintSteps.h"

void TPrePressMap::PressMap(TToolFactory&, TPackageFactory& packageFactory,
                            TDataFactory& dataFactory, TRoutingFactory&) {
  TPrintSteps& steps = PrintSteps();
  steps.ZoomCourse(packageFactory, dataFactory);
  steps.GetDeviceProjection(packageFactory, dataFactory);
  steps.DrawAllOnOffScreen(packageFactory, dataFactory);
  // Must come last, as it copies what the draw before it left off screen.
  steps.CopyOffScreenToPrinterScreen(packageFactory);
}
