#pragma once
// The current strip chart: speed and direction of the shown boat's current source at the strip
// position over the strip's span, or the measured currents near it by time of day or by hours
// after high water.
#include <cstdint>
#include <optional>

#include "core/CTTypes.h"
#include "data/CTSourceKinds.h"
#include "measurements/CTSuperStripChart.h"
#include "sources/CTPackageTides.h"

/// Current speed (first graph) and direction (second graph).
class TStripChartsCurrent : public TSuperStripChart {
 public:
  using TSuperStripChart::TSuperStripChart;

  /// The current at the shown time: speed in knots and, once prepared, direction in degrees.
  TPolar APolar{};
  bool AValid = false;

  /// Fetch radius of measured currents by StripCurrentsFetchIndex, metres (0 outside 0..7).
  static float GetFetchRadiusM(int32_t fetchIndex);

  /// Gathers the points of the shown boat's current source and sets the axes; the graphs get
  /// them on the UI thread.
  void GetData(TDataFactory& dataFactory, TPackageTides& tides);
  /// When the strip is active: the line values and both graphs drawn, on the UI thread.
  void DrawGraph(TDataFactory& dataFactory);

 private:
  void PrepareData(TDataFactory& dataFactory, TGathered& gathered, TCurrentSource source);
  static std::string Header(const TDataFactory& dataFactory, TCurrentSource source);
  static void GetGraphSettings(const TInterfaceSystem& system, TGathered& gathered,
                               TCurrentSource source);
  void SetValidDateTime(TDataFactory& dataFactory, TCurrentSource source);
  uint32_t GetTimePatternAsSec(TDataFactory& dataFactory, TCurrentSource source) const;
  /// The current of the source's cube at a place and GMT; none where the cube has no value
  /// there then (its times' rule, its area) and for sources without a cube: the strip leaves a
  /// gap, never a slack of 0 that no source gave.
  std::optional<TPolar> GetCurrent(const TDataFactory& dataFactory, TCurrentSource source,
                                   const TBogen& position, TDateTime gmt) const;
  void GetDataModel(TDataFactory& dataFactory, TPackageTides& tides, TGathered& gathered);
  void GetDataOther(const TDataFactory& dataFactory, TCurrentSource source, TGathered& gathered);
  void GetDataMeasuredAll(const TDataFactory& dataFactory, TGathered& gathered) const;
  void GetDataMeasuredTide(const TDataFactory& dataFactory, TGathered& gathered) const;
  static bool GetInFetchRadius(const TInterfaceAnalytics& analytics, const TCVektor& record);
  static void FinalizeData(const TDataFactory& dataFactory, TGathered& gathered,
                           TCurrentSource source);
  void PrepareLine(const TDataFactory& dataFactory);
  void AddPoint(const TDataFactory& dataFactory, TGathered& gathered, float x,
                const std::optional<TPolar>& current) const;
};
