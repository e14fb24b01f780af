#pragma once
// Second level of the chart object: places the Mercator chart into four pixel spaces (sea chart,
// off-screen bitmap, on-screen view, printer bitmap), keeps zoom and drawing sizes, and answers
// which tile lies under a position and whether it is on water.
#include <memory>

#include "chart/CTMapData.h"
#include "chart/CTMercatorTools.h"
#include "core/CTLogging.h"
#include "platform/fmx/Graphics.h"

class TInterfaceMap;

class TMapToolsProjection : public TMapData {
 public:
  TMapToolsProjection();
  ~TMapToolsProjection();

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
  void GetDeviceProjection(TDataFactory& DataFactory);
  void GetDevicePan(TDataFactory& DataFactory);
  void GetZoomeHome(TDataFactory& DataFactory);
  void GetZoomSettings(TInterfaceMap& InterfaceMap);

  // ----- Zoom and scales -----------------------------------------------------------------
  float GetZoomMapStep(const TInterfaceMap& InterfaceMap) const;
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
  bool GetInWater(const TMinutes& Minutes) const;
  bool GetInWater(const TBogen& Bogen) const;
  void SetTilesOnOffScreen();
  void GetMapGeoDimension(TDataFactory& DataFactory);

 private:
  TPointF SeaChartPoint(const TMinutes& Minutes) const;
  TMinutes SeaChartPosition(float x, float y) const;
  const TTiles* TileAt(float Lon, float Lat, float Tolerance) const;
  void SetScaleBoats(const TInterfaceMap& InterfaceMap);
};
