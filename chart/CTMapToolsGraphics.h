#pragma once
// Third level of the chart object: the boat outlines and the drawing operations every chart
// layer is built from (lines, circles, polygons, text, symbols, boats, wind barbs, current
// arrows and the copies between the chart's bitmaps).
#include "chart/CTMapToolsProjection.h"
#include "platform/fmx/Graphics.h"

class TMapToolsGraphics : public TMapToolsProjection {
 public:
  TMapToolsGraphics();
  ~TMapToolsGraphics();

  /// Start boat outline in outline units; y grows towards the stern, (0,-17) is the bow.
  TPolygon StartBoat;
  /// Racing boat outline; the reference point lies amidships.
  TPolygon SailingBoat;
  /// SailingBoat moved by (0,+17) so that the bow lies on the reference point.
  TPolygon SailingBoat2;
  /// Side view of a rigid inflatable, drawn unrotated.
  TPolygon RIB;
};
