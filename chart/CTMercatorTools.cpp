#include "chart/CTMercatorTools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/CTMeridionalMemo.h"
#include "core/CTConstants.h"
#include "data/CTInterfaceMap.h"

// The meridional parts as computed, without a memo. At a pole the tangent is infinite (and past
// one it turns negative), so the angle stops EpsilonEqual short of it: a pole, which is a valid
// position, gets the largest parts of its side, never the equator's 0 or an undefined number.
static float ComputeMtoExtM(float M) {
  const double x = std::clamp((M / 120.0 + 45.0) * RadPerDeg<double>, double{EpsilonEqual},
                              std::numbers::pi / 2 - EpsilonEqual);
  return static_cast<float>(TMercatorTools::MercatorConstant * std::log10(std::tan(x)));
}

float TMercatorTools::MtoExtM(float M) {
  TMeridionalMemo* memo = TMeridionalMemo::Active();
  return memo != nullptr ? memo->Parts(M, ComputeMtoExtM) : ComputeMtoExtM(M);
}

float TMercatorTools::ExtMtoM(float E) {
  return static_cast<float>(
      (std::atan(std::pow(10.0, E / MercatorConstant)) / RadPerDeg<double> - 45.0) * 120.0);
}

void TMercatorTools::GetPanelUrsprung(const TMapArea& MapArea) {
  MINtoP1Lon = MapArea.P1.Lon;
  MINtoP1Lat = MapArea.P1.Lat;
  MINtoP2Lon = MapArea.P2.Lon;
  MINtoP2Lat = MapArea.P2.Lat;
}

void TMercatorTools::InitMercator(const TMapArea& MapArea) {
  GetPanelUrsprung(MapArea);
  const float dLat = MapArea.P2.Lat - MapArea.P1.Lat;
  LatLonRatio = std::fabs(dLat) > EpsilonEqual
                    ? (MtoExtM(MapArea.P2.Lat) - MtoExtM(MapArea.P1.Lat)) / dLat
                    : 0.0f;
  // A chart without latitude extent has no ratio; its home width stays 0 instead of infinite.
  MINLonHome = LatLonRatio != 0 ? std::fabs(MapArea.P2.Lon - MapArea.P1.Lon) / LatLonRatio : 0.0f;
  Lon = std::fabs(MapArea.P1.Lon - MapArea.P2.Lon);
  Lat = std::fabs(MapArea.P1.Lat - MapArea.P2.Lat);
  LatDivLon = Lon > 0 ? static_cast<float>(Lat / Lon) : 0.0f;
}

void TMercatorTools::GetMercator(const TInterfaceMap& InterfaceMap, TMapArea& MapArea, float Width,
                                 float Height) {
  GetMapPixDimension(InterfaceMap, MapArea, Width, Height);
  GetScaleLon(MapArea);
  GetScaleLat(MapArea);
  GetExtendLon(MapArea);
  GetPixPerSm();
  P1ExtendedLat = MtoExtM(MINtoP1Lat);
}

void TMercatorTools::GetMapPixDimension(const TInterfaceMap& InterfaceMap, TMapArea& MapArea,
                                        float Width, float Height) {
  if (InterfaceMap.MapZoom != 0)
    MapArea.Width = (InterfaceMap.MapZoom - 1) * InterfaceMap.MapZoomStep + MapPixHome;
  MapArea.Width = std::max(MapArea.Width, Width);
  MapArea.Height = std::trunc(MapArea.Width * LatDivLon * LatLonRatio);
  MapArea.Height = std::max(MapArea.Height, Height);
}

void TMercatorTools::GetScaleLon(const TMapArea& MapArea) {
  ScaleLon = MapArea.Width > 1 ? (MINtoP2Lon - MINtoP1Lon) / (MapArea.Width - 1) : 1.0f;
}

void TMercatorTools::GetScaleLat(const TMapArea& MapArea) {
  ScaleLat = MapArea.Height > 1 ? (MtoExtM(MINtoP2Lat) - MtoExtM(MINtoP1Lat)) / (MapArea.Height - 1)
                                : 1.0f;
}

void TMercatorTools::GetExtendLon(TMapArea& MapArea) {
  if (std::fabs(ScaleLon) >= std::fabs(ScaleLat)) return;
  const TMinutes p1 = MapArea.P1;
  const TMinutes p2 = MapArea.P2;
  const float e = (std::fabs(ScaleLat) - std::fabs(ScaleLon)) * MapArea.Width / 120.0f;
  MapArea.P1.Lon -= e;
  MapArea.P2.Lon += e;
  GetPanelUrsprung(MapArea);
  GetScaleLon(MapArea);
  MapArea.P1 = p1;
  MapArea.P2 = p2;
}

void TMercatorTools::GetPixPerSm() {
  PixPerSm = std::fabs(GetLatToPix(MINtoP1Lat + 1) - GetLatToPix(MINtoP1Lat));
}

void TMercatorTools::SetMapPixHome(const TMapArea& MapArea) {
  MapPixHome = MINLonHome * PixPerSm;
  MapSmHome = PixPerSm != 0 ? MapArea.Width / PixPerSm : 0.0f;
}

float TMercatorTools::GetLonToPix(float M) const {
  return ScaleLon != 0 ? (M - MINtoP1Lon) / ScaleLon : 0.0f;
}

float TMercatorTools::GetLatToPix(float M) const {
  return ScaleLat != 0 ? (MtoExtM(OnChartLatitude(M)) - P1ExtendedLat) / ScaleLat : 0.0f;
}

float TMercatorTools::OnChartLatitude(float M) const {
  // The pole's own meridional parts lie tens of millions of pixels off a zoomed chart, beyond the
  // coordinates a drawing surface takes (a line to it would be drawn as stray strokes); on the
  // chart's edge a way to the pole still heads north, or south.
  if (M >= PoleMinutes) return std::max(MINtoP1Lat, MINtoP2Lat);
  if (M <= -PoleMinutes) return std::min(MINtoP1Lat, MINtoP2Lat);
  return M;
}

float TMercatorTools::GetPixToLon(float x) const { return x * ScaleLon + MINtoP1Lon; }

float TMercatorTools::GetPixToLat(float y) const { return ExtMtoM(y * ScaleLat + P1ExtendedLat); }
