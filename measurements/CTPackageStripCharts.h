#pragma once
// The four strip charts of the main window (wind, currents, boats, extra panels) and what the
// window, the jobs, the routing and the player ask of them.
#include <cstdint>
#include <memory>

#include "data/CTDataFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTStripChartsCurrent.h"
#include "measurements/CTStripChartsJumbos.h"
#include "measurements/CTStripChartsWind.h"
#include "measurements/CTStripChartsXJumbos.h"
#include "sources/CTPackageTides.h"

class TToolFactory;

/// Owns the four strip charts.
class TPackageStripCharts {
 public:
  /// Position indexes of the strips: the picked position and the centre of the shown leg.
  static constexpr int32_t kPositionPicked = 0;
  static constexpr int32_t kPositionLegCentre = 2;

  explicit TPackageStripCharts(TToolFactory& toolFactory);
  TPackageStripCharts(const TPackageStripCharts&) = delete;
  TPackageStripCharts& operator=(const TPackageStripCharts&) = delete;

  TToolFactory& ToolFactory;
  std::unique_ptr<TStripChartsWind> StripChartsWind;
  std::unique_ptr<TStripChartsCurrent> StripChartsCurrent;
  std::unique_ptr<TStripChartsJumbos> StripChartsJumbos;
  std::unique_ptr<TStripChartsXJumbos> StripChartsXJumbos;

  /// What the 60, 15, 5 and 1 minute choice (index 0..3) moves a strip's start or end by,
  /// seconds; 0 for any other index.
  static uint32_t ToStripTimeAsSec(int32_t index);
  /// A strip taken at the picked position is moved to the leg centre (after a chart is loaded,
  /// the picked point belongs to the old chart).
  static void ResetPosition(TInterfaceAnalytics& analytics);
  /// When the UI is free and the strip active: gather, draw and show the header.
  void RunAndDrawGraphWind(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats);
  void RunAndDrawGraphCurrents(TDataFactory& dataFactory, TPackageTides& tides);
  void RunAndDrawGraphJumbos(TDataFactory& dataFactory);
  void RunAndDrawGraphXJumbos(TDataFactory& dataFactory);
  /// The four above, in this order.
  void RunAndDrawGraphAllJumbos(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats,
                                TPackageTides& tides);
  /// When the UI is free: every strip's time line and line values moved to the shown time,
  /// without gathering; a strip gathered on another day than the shown one is gathered and
  /// drawn anew, as after a job.
  void DrawGraphLineX(TDataFactory& dataFactory, TPackageCoachBoat& coachBoats,
                      TPackageTides& tides);

 private:
  bool GetLockUI() const;
};
