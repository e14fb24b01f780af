#pragma once
// The main window's controls the chart addresses through the registry: the chart image and the
// leader-board grid at their registry positions, nothing in between.
#include <memory>

#include "data/CTDataFactory.h"
#include "data/CTRegistryIndexes.h"
#include "platform/fmx/Objects.h"
#include "platform/grid/Grid.h"

namespace chartrig {

struct TChartControls {
  TImage Image;
  TTMSFMXGrid LeaderBoard;

  explicit TChartControls(TDataFactory& factory) {
    for (int32_t i = 0; i <= UIControlsIndex::TMSFMXGrid_LeaderBoard; ++i) {
      TFmxObject* control = nullptr;
      if (i == UIControlsIndex::Image_Map) control = &Image;
      if (i == UIControlsIndex::TMSFMXGrid_LeaderBoard) control = &LeaderBoard;
      factory.AddUIControls(control);
    }
  }
};

}  // namespace chartrig
