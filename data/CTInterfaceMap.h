#pragma once
// The chart view: what is loaded, where the view is, and which layers are drawn.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTListBoundary.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

/// State of the chart view.
class TInterfaceMap {
 public:
  /// Only stores the host kind given to the state hub.
  explicit TInterfaceMap(int32_t host) : Host(host) {}

  /// Host kind given to the hub.
  int32_t Host;
  /// Where the chart is drawn (and which progress bar a routing steps).
  static constexpr int32_t kDeviceScreen = 2;
  static constexpr int32_t kDevicePrinter = 3;
  int32_t Device = kDeviceScreen;
  /// A chart is loaded; drawing does nothing while false.
  bool MapLoaded = false;
  std::string MapFileName;
  /// The chart's file name without folder and extension: the region that chart-bound file names
  /// begin with and that the cloud and the printouts name.
  std::string GetChartName() const { return ExtractFileNameWithoutExt(MapFileName); }
  std::string MapTideTable;
  /// Magnetic deviation of the chart region, degrees.
  float MapDeviation = 0.0f;
  float MapWidth = 0.0f;
  float MapHeight = 0.0f;
  float MapTextWidth = 0.0f;
  float MapTextHeight = 0.0f;
  /// Centre of the view, minutes of arc.
  TMinutes MapCenter{};
  TMapArea MapArea{};
  TMapArea MapAreaOpenWaters{};
  float MapZoom = 1.0f;
  /// Pixels per sea mile of the home zoom.
  float MapPixPerSmHome = 0.0f;
  float MapZoomMax = 0.0f;
  float MapZoomStep = 0.0f;
  uint8_t MapZoomSpeed = 1;
  int32_t MapZoomSpeedIndex = 3;
  /// Scale factor of drawn current arrows, from kMinScaleCurrent to kMaxScaleCurrent.
  float MapScaleCurrent = 1.0f;
  static constexpr float kMinScaleCurrent = 0.5f;
  static constexpr float kMaxScaleCurrent = 10.5f;
  /// Marks of the course and their labels.
  TListTextItem MapListBuoys;
  /// Names of the marks.
  TStringList MapListBuoysNames;
  int32_t MapCountMarks = 0;
  bool MapGPSActive = false;
  /// Last GPS position, minutes of arc.
  TMinutes MapGPSLocation{};
  /// The data regions of the chart.
  TListRegions MapListRegions;
  /// Size indexes of drawn routed boats and track boats.
  int32_t MapBoatSizeRouting = 1;
  int32_t MapBoatSizeTracks = 1;
  /// The active boundary set; starts empty and inactive.
  TListBoundary MapListBoundary;
  /// Scale of the tidal-model current.
  float MapScaleModel = 1.0f;
  bool MapDrawWind = true;
  bool MapDrawGrid = true;
  bool MapDrawPOIs = true;
  bool MapDrawMovableMarks = true;
  bool MapDrawBuoys = true;
  bool MapDrawNumeric = false;
  bool MapDrawAdvantageLine = true;
  bool MapDrawScale = true;
};
