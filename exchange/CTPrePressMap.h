#pragma once
// The chart picture of a routing sheet: the chart object zoomed onto the course and drawn for the
// printer, with the legs, marks and routing that the print state shows.
class TDataFactory;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

class TPrePressMap {
 public:
  /// Centres and zooms the chart onto the course (the shown leg on a waypoint course), projects
  /// it for the printer, draws chart and data layers off screen and copies them onto the chart
  /// object's printer picture. UI thread only.
  static void PressMap(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                       TDataFactory& dataFactory, TRoutingFactory& routingFactory);
};
