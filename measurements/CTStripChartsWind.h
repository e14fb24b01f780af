#pragma once
// The wind strip chart: speed and direction of the shown boat's wind source at the strip
// position over the strip's span of the shown day.
#include <cstdint>

#include "core/CTTypes.h"
#include "data/CTSourceKinds.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTSuperStripChart.h"

/// Wind speed (first graph) and direction (second graph).
class TStripChartsWind : public TSuperStripChart {
 public:
  using TSuperStripChart::TSuperStripChart;

  /// The wind at the shown time: knots and, once prepared, degrees.
  TPolar APolar{};
  /// APolar holds a value.
  bool AValid = false;

  /// Gathers the points of the shown boat's wind source and sets the axes; the graphs get them
  /// on the UI thread.
  void GetData(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats);
  /// When the strip is active: the line values and both graphs drawn, on the UI thread.
  void DrawGraph(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats);

 private:
  void PrepareData(TDataFactory& dataFactory, TGathered& gathered, TWindSource source);
  static void GetGraphSettings(TGathered& gathered, TWindSource source);
  void SetValidDateTime(TDataFactory& dataFactory, TWindSource source);
  uint32_t GetTimePatternAsSec(TDataFactory& dataFactory, TWindSource source) const;
  void GetDataStatic(const TDataFactory& dataFactory, TGathered& gathered);
  void GetDataGRIB(const TDataFactory& dataFactory, TGathered& gathered);
  void GetDataSimulator(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats,
                        TGathered& gathered);
  void GetDataPattern(const TDataFactory& dataFactory, TGathered& gathered);
  static void FinalizeData(const TDataFactory& dataFactory, TGathered& gathered);
  void PrepareLine(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats);
  /// The pattern wind at a GMT, from the routing start (or from fallback when that is 0).
  TPolar PatternWindAt(const TDataFactory& dataFactory, TDateTime gmt, TDateTime origin) const;
  static void AddPoint(TGathered& gathered, uint32_t t, const TPolar& polar);
};
