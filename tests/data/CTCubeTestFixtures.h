#pragma once
// Small fields shared by the field-container tests.
#include <numbers>

#include "data/CTCube2D.h"

namespace cubetest {

inline constexpr double kPi = std::numbers::pi;

/// A vector of speed knots towards degrees.
inline TPolar Knots(double speed, double degrees) { return TPolar{speed, degrees * kPi / 180.0}; }

inline double Degrees(long double rad) { return static_cast<double>(rad) * 180.0 / kPi; }

/// A regular grid of nx x ny nodes from (lon0, lat0) with spacing d minutes, positions ordered
/// longitude fastest, data area and polygon the grid's extent, no fields yet.
inline void MakeGrid(TCube2D& cube, int32_t nx, int32_t ny, float lon0, float lat0, float d,
                     int32_t gridType = TCube2D::kGridRegular) {
  cube.SetGridType(gridType);
  cube.SetGridAnchor(lon0, lat0);
  cube.SetGridDim(d, d);
  cube.SetGridCount(nx, ny);
  cube.SetDataArea(lon0, lat0, lon0 + d * (nx - 1), lat0 + d * (ny - 1));
  cube.SetVektorArea(0, cube.GetDataArea());
  cube.AddPositionIndices(nx, ny, -1);
  for (int32_t y = 0; y < ny; ++y)
    for (int32_t x = 0; x < nx; ++x) {
      cube.AddPosition(0, TMinutes{lon0 + d * x, lat0 + d * y}, false);
      cube.SetPositionIndices(x, y, x + y * nx);
    }
}

}  // namespace cubetest
