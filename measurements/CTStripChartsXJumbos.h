#pragma once
// The extra-panel strip chart: the titles of the two extra instrument panels, the default axes
// and the time line. It gathers no points.
#include "measurements/CTSuperStripChart.h"

/// Left extra panel (first graph) and right extra panel (second graph).
class TStripChartsXJumbos : public TSuperStripChart {
 public:
  using TSuperStripChart::TSuperStripChart;

  /// Titles, settings and default axes; the graphs get them on the UI thread.
  void GetData(TDataFactory& dataFactory);
  /// When the strip is active: the time line and both graphs drawn, on the UI thread, then
  /// "DrawGraph X-Jumbo" in the debug memo.
  void DrawGraph(TDataFactory& dataFactory);
};
