#pragma once
// Fifth level of the chart object: the layer order, redraws and hand-over to the UI thread.
#include "chart/CTMapToolsCustomGraphics.h"

class TMapTools : public TMapToolsCustomGraphics {
 public:
  TMapTools();
  ~TMapTools();
};
