#pragma once
// The boat strip chart: speed over water and true wind angle of the boats shown in the two
// instrument panels, from their tracks or their routing results.
#include <cstdint>
#include <string>

#include "data/CTJumbo.h"
#include "measurements/CTSuperStripChart.h"

class TRoutingLeg;

/// Left panel (first graph) and right panel (second graph), each SOW on the left axis and TWA
/// on the right.
class TStripChartsJumbos : public TSuperStripChart {
 public:
  using TSuperStripChart::TSuperStripChart;

  /// Gathers both panels' points and sets the axes; the graphs get them on the UI thread.
  void GetData(TDataFactory& dataFactory);
  /// When the strip is active: the line values and both graphs drawn, on the UI thread.
  void DrawGraph(TDataFactory& dataFactory);

  /// A panel title: the combo box's selected text, "none" emptied.
  static std::string PanelTitle(std::string itemText);
  /// The settings of both panels' graphs that the boat and extra-panel strips share.
  static void GetGraphSettings(TGathered& gathered);
  /// The axes of both graphs over from..to.
  static void FinalizeData(uint32_t from, uint32_t to, TGathered& gathered);

 private:
  void PrepareData(TDataFactory& dataFactory, TGathered& gathered);
  /// The panel's routing result for the shown leg, when it shows a boat that is routed.
  static const TRoutingLeg* RoutingLegOf(const TDataFactory& dataFactory, const TJumbo& jumbo);
  /// SOW and TWA of the panel at the sample (either NoValue when not available); false when its
  /// track or course does not cover it.
  bool GetValues(const TDataFactory& dataFactory, const TJumbo& jumbo, const TRoutingLeg* leg,
                 uint32_t t, TPointF& values) const;
  /// The time line and, when the panel has values, its SOW and TWA (each left out when not
  /// available).
  void SetLine(const TDataFactory& dataFactory, const TJumbo& jumbo, TInterfaceGraph& graph) const;
};
