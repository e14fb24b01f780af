#pragma once
// A chart of 2 x 2 tiles from 10 E 50 N to 12 E 52 N in an 800 x 600 view, with its state hub and
// tools, for the drawing tests of the chart levels.
#include "chart/CTMapTools.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "tests/data/CTTestDocuments.h"

namespace chartrig {

inline TTiles Tile(float lon1, float lat1, float lon2, float lat2, int32_t nHor, int32_t nVer) {
  TTiles tile;
  tile.P1 = {lon1, lat1};
  tile.P2 = {lon2, lat2};
  tile.nHor = nHor;
  tile.nVer = nVer;
  return tile;
}

struct TChartRig {
  datatest::TTestDocuments documents;  // the tool factory's data folder tree grows there
  TDataFactory factory{0};
  TToolFactory tools{nullptr, nullptr};
  TMapTools chart;
  TInterfaceMap& map = factory.InterfaceMap;

  explicit TChartRig(float width = 800, float height = 600, float zoom = 4) {
    chart.DataFactory = &factory;
    chart.ToolFactory = &tools;
    // The rig's four tiles draw a background of few shapes: kept all the same, so that the tests
    // see the copies and moves of the kept picture.
    chart.KeptBackgroundLeastOperations = 0;
    chart.ListTiles = {Tile(600, 3060, 660, 3120, 1, 1), Tile(660, 3060, 720, 3120, 2, 1),
                       Tile(600, 3000, 660, 3060, 1, 2), Tile(660, 3000, 720, 3060, 2, 2)};
    map.MapCenter = {10801, 5401};
    chart.GetMapGeoDimension(factory.InterfaceMap);
    chart.InitScreenSize(width, height, map);
    map.MapZoom = 1;
    chart.GetZoomeHome(factory.InterfaceMap);
    map.MapZoom = zoom;
    chart.GetDeviceProjection(factory);
  }

  /// The position whose off-screen pixel is (about) p.
  TMinutes AtOffScreen(TPointF p) const {
    const float top = chart.OffScreenHeight - chart.ScreenHeight - chart.ScreenOffset.Y;
    return chart.OnScreen_to_Minutes({p.X - chart.ScreenOffset.X, p.Y - top});
  }
};

}  // namespace chartrig
