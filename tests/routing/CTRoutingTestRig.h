#pragma once
// What the routing tests share: a state hub with one routed boat, a polar table whose speeds
// follow a formula, small fields, legs and a chart of open water.
#include <cmath>
#include <numbers>

#include "core/CTMathTools.h"
#include "core/CTTypes.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListPolars.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTPackagePolars.h"
#include "tests/data/CTCubeTestFixtures.h"
#include "tests/data/CTTestDocuments.h"

namespace routingtest {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kRad = kPi / 180.0;

/// 2026-06-10 at hh:mm:ss (46183 is that day's serial).
inline TDateTime At(int hour, int minute, int second = 0) {
  return 46183.0 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

/// An ORC table of a boat whose speed depends on the wind angle only: beat angle 42 degrees at
/// 6 knots (beat speed 5), gybe angle 150 (run speed 6), reaching speeds rising from 5.5 at 52
/// degrees to 7.5 at 110 and falling to 6.4 at 150; tack and gybe times 6 seconds.
inline void FillORC(TPolars& p) {
  p.AFormat = 0;
  p.Clear();
  p.IsActive = true;
  const float rows[] = {5.0f, 5.5f, 6.0f, 6.8f, 7.3f, 7.5f, 7.4f, 7.0f, 6.4f, 6.0f};
  for (size_t c = 1; c <= 7; ++c) {
    p.BeatAngle[c] = 42.0f;
    p.GybeAngle[c] = 150.0f;
    p.TackTime[c] = 6.0f;
    p.GybeTime[c] = 6.0f;
    for (size_t r = 0; r < 10; ++r) p.Velocity[r][c] = rows[r];
  }
}

/// A uniform 3 x 3 field around (600, 3000), spacing 10 minutes, with fields at 10:00 and 12:00.
inline void MakeUniformCube(TCube2D& cube, const TPolar& vector) {
  cubetest::MakeGrid(cube, 3, 3, 590, 2990, 10);
  for (const TDateTime time : {At(10, 0), At(12, 0)}) {
    const int32_t f = cube.AddField(0, time);
    cube.AddVektors(0, f, 9);
    for (int32_t p = 0; p < 9; ++p) {
      cube.SetVektorP(0, f, p, vector);
      cube.SetVektorC(0, f, p, TMathTools::PolarToCartesian(vector));
    }
  }
}

/// Tools, hub and packages; boat 0 is routed by static wind without current.
struct TRig {
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TPackagePolars Polars{&Tools};
  TPackageCoachBoat CoachBoat{Tools};
  TInterfaceRouting& Routing = Data.InterfaceRouting;

  TRig() {
    Tools.FormTools->UnlockUI();
    Routing.IndexBoat = 0;
    Routing.IndexWind[0] = 1;
    Routing.IndexCurrent[0] = 0;
    FillORC(Routing.ListPolarsORC.Items(0));
    SetWind(12.0, 0.0);
  }
  /// Static true wind: knots, coming from degrees.
  void SetWind(double knots, double fromDeg) {
    Routing.TrueWind[0] = TPolar{knots, fromDeg * kRad};
  }
  /// A uniform current of the synthetic source: knots, flowing towards degrees (it holds its
  /// last field after 12:00).
  void SetCurrent(double knots, double towardsDeg) {
    Routing.IndexCurrent[0] = 5;
    MakeUniformCube(*Routing.SynthCurrentDataCube[0], TPolar{knots, towardsDeg * kRad});
  }
  /// The speed along the course when the heading holds the course against the current: the
  /// velocity triangle closed by bisection on the heading.
  double SpeedAlongByTriangle(const TCartesian& wind, const TCartesian& current,
                              double course) const {
    const TPolar windOnWater =
        TMathTools::CartesianToPolar(TCartesian{wind.X + current.X, wind.Y + current.Y});
    double along = 0.0;
    // The component of the velocity over ground to the right of the course.
    const auto right = [&](double heading) {
      const double from = static_cast<double>(windOnWater.Winkel);
      const double twa = std::fabs(std::remainder(from - heading, 2.0 * kPi));
      const double speed = PolarSpeed(windOnWater, twa / kRad);
      const double x = speed * std::sin(heading) + current.X;
      const double y = speed * std::cos(heading) + current.Y;
      along = x * std::sin(course) + y * std::cos(course);
      return x * std::cos(course) - y * std::sin(course);
    };
    double low = course - 0.5, high = course + 0.5;
    for (int i = 0; i < 100; ++i) {
      const double middle = (low + high) / 2.0;
      (right(middle) < 0.0 ? low : high) = middle;
    }
    right(low);
    return along;
  }
  /// The polar speed at a true wind angle over the water (degrees).
  float PolarSpeed(const TPolar& windOnWater, double twaDeg) const {
    return TPackagePolars::GetReachSpeed(windOnWater, Routing.ListPolarsORC.Items(0),
                                         static_cast<float>(twaDeg * kRad));
  }
};

/// A position from minutes of arc.
inline TBogen Rad(float lon, float lat) { return TMathTools::MinutesToBogen(TMinutes{lon, lat}); }

/// A vector of knots towards degrees, by components.
inline TCartesian Vec(double knots, double deg) {
  return TMathTools::PolarToCartesian(TPolar{knots, deg * kRad});
}

/// A course leg between two positions in minutes of arc, measured as the course layout does.
inline TCourseLeg Leg(TMinutes start, TMinutes finish) {
  TCourseLeg leg;
  leg.TrackStart = start;
  leg.TrackFinish = finish;
  leg.TrackStartBogen = TMathTools::MinutesToBogen(start);
  leg.TrackFinishBogen = TMathTools::MinutesToBogen(finish);
  leg.TrackAngle = TMathTools::AngleOfMinutesAsDeg(start, finish);
  leg.TrackDistance = static_cast<float>(TMathTools::DistanceOfMinutesAsMeter(start, finish));
  return leg;
}

/// A chart tile of open water between two corners (minutes of arc); the caller may add islands.
inline TTiles WaterTile(TMinutes p1, TMinutes p2) {
  TTiles tile;
  tile.P1 = p1;
  tile.P2 = p2;
  tile.InWaterLines = {{{p1.Lon, p1.Lat}, {p1.Lon, p2.Lat}, {p2.Lon, p2.Lat}, {p2.Lon, p1.Lat},
                        {p1.Lon, p1.Lat}}};
  return tile;
}

}  // namespace routingtest
