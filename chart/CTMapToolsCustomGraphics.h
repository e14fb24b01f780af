#pragma once
// Fourth level of the chart object: one drawing operation per layer of the chart itself and of
// its environment (water, tiles, restricted areas, text items, fields, coach boats, overlays).
#include "chart/CTMapToolsGraphics.h"

class TMapToolsCustomGraphics : public TMapToolsGraphics {
 public:
  TMapToolsCustomGraphics();
  ~TMapToolsCustomGraphics();
};
