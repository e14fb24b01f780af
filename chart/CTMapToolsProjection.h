#pragma once
// Second level of the chart object: places the Mercator chart into four pixel spaces (sea chart,
// off-screen bitmap, on-screen view, printer bitmap), keeps zoom and drawing sizes, and answers
// which tile lies under a position and whether it is on water.
#include <atomic>
#include <memory>
#include <mutex>

#include "chart/CTMapData.h"
#include "chart/CTMercatorTools.h"
#include "core/CTLogging.h"
#include "platform/fmx/Controls.h"
#include "platform/fmx/Graphics.h"

class TCube2D;
class TInterfaceMap;
class TInterfaceTime;
class TProgressBar;
class TSimulatorField;
class TWaterIndex;

class TMapToolsProjection : public TMapData {
 public:
  TMapToolsProjection();
  /// Virtual with the operations the chart package's mouse and zoom codes lead to: a test can
  /// record those calls on the chain.
  virtual ~TMapToolsProjection();

  TPointF MoveMapOffset{};
  bool ValidDragRight = false;
  bool ValidDragLeft = false;
  bool ValidDragUp = false;
  bool ValidDragDown = false;
  std::unique_ptr<TLogging> Logging;
  std::unique_ptr<TMercatorTools> MercatorTools;
  TPoint OffScreenOffset{};
  TPointF OffScreenCenter{};
  TMinutes OffScreenCenterGeo{};
  float OffScreenWidth = 0.0f;
  float OffScreenHeight = 0.0f;
  TMinutes OffScreenP1{};
  TMinutes OffScreenP2{};
  TPoint ScreenOffset{};
  TPointF ScreenCenter{};
  TMinutes ScreenCenterGeo{};
  float ScreenWidth = 0.0f;
  float ScreenHeight = 0.0f;
  float SeaMapPixPerSmMin = 0.0f;
  float SeaMapPixPerSmMax = 0.0f;
  float SeaMapPixPerSm = 0.0f;
  float ScaleGestureMoveMark = 0.0f;
  float ScaleArrowCurrent = 0.0f;
  float ScaleArrowWind = 0.0f;
  float ScaleArrowWindRIB = 0.0f;
  float ScaleGPSLocation = 0.0f;
  float ScaleGPSLocationRadius = 0.0f;
  float ScaleLineRouting = 0.0f;
  float ScaleLineRoutingTrack = 0.0f;
  float ScaleLineTracking = 0.0f;
  float ScaleMarkBoundary = 0.0f;
  float ScaleBoatsRouting = 0.0f;
  float ScaleBoatsRIB = 0.0f;
  float ScaleBoatsTracking = 0.0f;
  float ScaleBoatsFinalTack = 0.0f;
  float ScaleTextLarge = 0.0f;
  float ScaleTextMedium = 0.0f;
  float ScaleTextSmall = 0.0f;
  bool MoveMapOn = true;
  bool MoveMovableMarkOn = false;
  bool MoveBoundaryOn = false;
  bool MouseDown = false;
  bool MouseDoubleClickOn = false;
  TPointF MouseDoubleClickPoint{};
  int32_t MouseMarkIndex = 0;
  int32_t IndexBoundary = -1;
  std::unique_ptr<TBitmap> OffScreen;
  std::unique_ptr<TBitmap> PrinterScreen;
  std::unique_ptr<TBitmap> StoredScreen;
  /// The screen's off-screen bitmap while the sheets of a print are drawn, taken back after.
  std::unique_ptr<TBitmap> SpareOffScreen;

  // ----- Conversions ---------------------------------------------------------------------
  float Longitude_to_xSeaChart(float Lon) const;
  float Latitude_to_ySeaChart(float Lat) const;
  float xSeaChart_to_Longitude(float x) const;
  float ySeaChart_to_Latitude(float y) const;
  float Longitude_to_xOffScreen(float Lon) const;
  float Latitude_to_yOffScreen(float Lat) const;
  float Longitude_to_xOnScreen(float Lon) const;
  float Latitude_to_yOnScreen(float Lat) const;
  float xOnScreen_to_Longitude(float x) const;
  float yOnScreen_to_Latitude(float y) const;
  TPointF Minutes_to_OffScreen(const TMinutes& Minutes) const;
  void Minutes_to_OffScreen(const TMinutes& Minutes, TPointF& P) const;
  TPointF Bogen_to_OffScreen(const TBogen& Bogen) const;
  TPointF Minutes_to_OnScreen(const TMinutes& Minutes) const;
  TMinutes OnScreen_to_Minutes(const TPointF& P) const;
  float Meter_to_OnScreen(float Meter) const;
  /// Meter in pixels at latitude Lat (minutes): the Mercator scale grows with the secant of the
  /// latitude, and `Meter_to_OnScreen` keeps the chart's scale at its south edge.
  float Meter_to_OnScreenAt(float Meter, float Lat) const;
  float OnScreen_To_Meter(const TPointF& P1, const TPointF& P2) const;
  /// Converts each position into the off-screen space; Polygon has the list's length already.
  void ScaleToPix(const TListMinutes& ListMinutes, TPolygon& Polygon) const;
  bool GetOnOffScreen(const TMinutes& Minutes) const;
  TMinutes GetScreenCenter() const { return ScreenCenterGeo; }

  // ----- Screen set-up -------------------------------------------------------------------
  void InitScreenSize(float Width, float Height, TInterfaceMap& InterfaceMap);
  void InitOnScreen(const TInterfaceMap& InterfaceMap);
  void InitMapScreen();
  void InitOffScreen(TInterfaceMap& InterfaceMap);
  void InitPrinterScreen();
  void SetScreenPosition();
  void GetOffScreenOffset();
  void SetOffScreenIntoSeaMap();
  void SetCenterOffScreen();
  void GetOnScreenOffset();
  void SetOnScreenIntoOffScreen();
  void SetCenterOnScreen();
  virtual void GetDeviceProjection(TDataFactory& DataFactory);
  void GetDevicePan(TInterfaceMap& InterfaceMap);
  void GetZoomeHome(TInterfaceMap& map);
  void GetZoomSettings(TInterfaceMap& InterfaceMap);

  // ----- Zoom and scales -----------------------------------------------------------------
  float GetZoomMapStep(const TInterfaceMap& InterfaceMap) const;
  /// What the chart shows of its zoom, for the report of the window's values: "Zoom",
  /// "ZoomStep" (the zoom buttons' step from here), "ZoomMax", "ZoomStepWidth" (sea-chart pixels
  /// of width a zoom of 1 adds), "HomeWidth" (the sea chart's width at the home zoom) and
  /// "MercatorConstant" (of the meridional parts the projection uses).
  TAccessibleValues ZoomValues(const TInterfaceMap& InterfaceMap) const;
  bool GetZoomLevelMobile(float Delta, TInterfaceMap& InterfaceMap, bool IsIPad = false);
  float SetScaleGraphicsText(float Factor) const;
  void SetScaleGraphics(TInterfaceMap& InterfaceMap);
  void SetScaleMap(const TInterfaceMap& InterfaceMap);
  void SetScaleCurrent(float Delta, TInterfaceMap& InterfaceMap);
  void GetScaleBarMap();
  void GetScaleBarCurrent();

  // ----- Dragging the chart --------------------------------------------------------------
  void SetMoveMapOffset(float X, float Y);
  void SetOnScreenOffset(float X, float Y);
  void SetValidDragDirections();
  bool GetMoveOffScreen(float X, float Y);
  void MoveOffScreenToOnScreenCenter(float X, float Y);
  bool GetDragValid() const;
  void SetOffsetsNotDragValid(float X, float Y);

  // ----- Tiles and water -----------------------------------------------------------------
  bool GetTiles(const TMinutes& Minutes, TTiles& Tile) const;
  /// False off every tile and on a tile of Typ 1; else true exactly when the position lies in
  /// one of the tile's InWaterLines and in none of its InversInWaterLines. The first call after
  /// the tiles changed indexes them; later calls from any number of threads only read.
  bool GetInWater(const TMinutes& Minutes) const;
  bool GetInWater(const TBogen& Bogen) const;
  /// Drops the in-water index; whoever changes ListTiles or a tile's polygons calls this (a
  /// list replaced by one in new storage is noticed without it), never while a thread is
  /// still asking GetInWater.
  void InvalidateTiles();
  void SetTilesOnOffScreen();
  /// Also marks the tiles as changed: it runs after every chart load.
  void GetMapGeoDimension(TInterfaceMap& InterfaceMap);
  /// Replaces the tiles by 5 x 5 water tiles over MapAreaOpenWaters, row 1 at the north, and
  /// empties the towns and points of interest; the area's east and south edges become those of
  /// the last tile.
  void GetTilesOpenWaters(TInterfaceMap& InterfaceMap);

  // ----- Field grids ---------------------------------------------------------------------
  // Grid spacing: GridIndex into GridSpacingMeters (an index outside 0..15 is taken as the
  // nearest one); dy = metres / 1852 minutes of latitude, dx = dy x LatLonRatio minutes of
  // longitude (dy when the ratio is not positive). Progress steps reach the UI through the tool
  // factory's form tools (none without a tool factory or a bar).

  /// One field of positions over the cube's data area, i (longitude) outer and j inner, grid
  /// type 1; GridIndex is coarsened until the grid holds fewer than 20000 points or is "5000".
  void SetGridRegular(TProgressBar* ProgressBar, int32_t& GridIndex, TCube2D& Cube2D) const;
  /// The same grid (counts cut off instead of rounded) restricted to the polygon of source cube
  /// 0 and, unless KeepLand, to water, and for a masked source (grid type 2) to the cells with
  /// a node of data, with a node table (-1 for nodes left out), grid type 2; source cubes 1
  /// onwards are copied.
  void SetGridRegularMask(TProgressBar* ProgressBar, int32_t& GridIndex, const TCube2D& SourceCube,
                          TCube2D& TargetCube, bool KeepLand) const;
  /// Count x Count positions over a square of Size minutes (of latitude) from (0, 0), grid
  /// type 2 with the area (0, 0)..(3, 3); a Count below 1 leaves the cube as it is.
  void SetGridRegularSquare(int32_t Count, TCube2D& Cube2D, float Size) const;
  /// The field's ListPVektor becomes its grid points over DataArea at spacing GridArea (counts
  /// rounded), i outer, with zero vectors; Extended adds a point each way and starts half a step
  /// west and south of the area, so that the points surround it.
  void SetGridSimulatorField(bool Extended, TSimulatorField& SimulatorField) const;
  /// Sets cube 0 to 7200 / TimePattern fields (seconds; at least one, also for a pattern of 0
  /// or one over 7200 s) with as many times, from DateTimeGMT - 1 h on, TimePattern apart.
  void SetTimeFieldsWind(int64_t TimePattern, TCube2D& Cube2D,
                         const TInterfaceTime& InterfaceTime) const;
  /// Every field of cube 0 gets one vector per position, all Polar.
  void SetPolarWind(TCube2D& Cube2D, const TPolar& Polar) const;

 private:
  TPointF SeaChartPoint(const TMinutes& Minutes) const;
  TMinutes SeaChartPosition(float x, float y) const;
  const TTiles* TileAt(float Lon, float Lat, float Tolerance) const;
  void SetScaleBoats(const TInterfaceMap& InterfaceMap);
  const TWaterIndex& WaterIndexOfTiles() const;
  void StepProgress(TProgressBar* ProgressBar) const;

  // The in-water index: built under the lock, published through the atomic pointer that the
  // test reads without locking.
  mutable std::mutex WaterIndexLock;
  mutable std::unique_ptr<const TWaterIndex> WaterIndexOwned;
  mutable std::atomic<const TWaterIndex*> WaterIndex{nullptr};
};
