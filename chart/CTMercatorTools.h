#pragma once
// The Mercator projection between minutes of arc and sea-chart pixels. Sea-chart pixels count
// from the chart's south-west corner, x eastward and y northward.
#include "core/CTTypes.h"

class TInterfaceMap;

class TMercatorTools {
 public:
  /// Meridional parts per unit of log10(tan), in minutes of arc.
  static constexpr double MercatorConstant = 7915.7;
  /// The latitude of the north pole in minutes of arc; the south pole's is its negative.
  static constexpr float PoleMinutes = 5400.0f;

  long double Lon = 0.0L;  ///< longitude extent of the chart, minutes
  long double Lat = 0.0L;  ///< latitude extent of the chart, minutes
  float ScaleLat = 0.0f;  ///< Mercator units per pixel northward
  float ScaleLon = 0.0f;  ///< minutes of longitude per pixel
  float MINtoP1Lon = 0.0f;
  float MINtoP1Lat = 0.0f;
  float MINtoP2Lon = 0.0f;
  float MINtoP2Lat = 0.0f;
  float MINLonHome = 0.0f;  ///< longitude extent / LatLonRatio, about the width in sea miles
  float LatDivLon = 0.0f;  ///< latitude extent / longitude extent
  float P1ExtendedLat = 0.0f;  ///< Mercator value of the south edge
  float LatLonRatio = 0.0f;  ///< Mercator units per minute of latitude across the chart
  float PixPerSm = 0.0f;  ///< pixels per sea mile at the south edge
  float MapPixHome = 0.0f;  ///< chart width in pixels at home zoom
  float MapSmHome = 0.0f;  ///< view width in sea miles at home zoom

  /// Meridional parts of latitude M (minutes); 0 at the equator. Within EpsilonEqual (as the
  /// Mercator angle) of a pole, or past it, the value there: the largest the projection gives,
  /// positive in the north and negative in the south, never infinite.
  static float MtoExtM(float M);
  static float ExtMtoM(float E);

  void GetPanelUrsprung(const TMapArea& MapArea);
  void InitMercator(const TMapArea& MapArea);
  void GetMercator(const TInterfaceMap& InterfaceMap, TMapArea& MapArea, float Width, float Height);
  void GetMapPixDimension(const TInterfaceMap& InterfaceMap, TMapArea& MapArea, float Width,
                          float Height);
  void GetScaleLon(const TMapArea& MapArea);
  void GetScaleLat(const TMapArea& MapArea);
  void GetExtendLon(TMapArea& MapArea);
  void GetPixPerSm();
  void SetMapPixHome(const TMapArea& MapArea);

  float GetLonToPix(float M) const;
  /// Sea-chart pixel row of latitude M; a pole's is the chart's edge on the pole's side.
  float GetLatToPix(float M) const;
  float GetPixToLon(float x) const;
  float GetPixToLat(float y) const;

 private:
  /// M, or for a pole (or past one) the latitude of the chart's edge on its side: north stays
  /// north and south south.
  float OnChartLatitude(float M) const;
};
