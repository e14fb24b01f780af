#pragma once
// What the routing tests share: a state hub with one routed boat, a polar table whose speeds
// follow a formula, small fields, legs, a chart of open water, and a whole routing set-up with
// the main window's routing controls registered.
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/CTMathTools.h"
#include "core/CTTypes.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTListPolars.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "data/CTRegistryIndexes.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRoutingFactory.h"
#include "sources/CTPackageMaps.h"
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
/// degrees to 7.5 at 110 and falling to 6.4 at 150; tacks of 6 seconds and gybes of 20, apart so
/// that a gybe charged a tack's time shows in a run's result.
inline void FillORC(TPolars& p) {
  p.AFormat = 0;
  p.Clear();
  p.IsActive = true;
  const float rows[] = {5.0f, 5.5f, 6.0f, 6.8f, 7.3f, 7.5f, 7.4f, 7.0f, 6.4f, 6.0f};
  for (size_t c = 1; c <= 7; ++c) {
    p.BeatAngle[c] = 42.0f;
    p.GybeAngle[c] = 150.0f;
    p.TackTime[c] = 6.0f;
    p.GybeTime[c] = 20.0f;
    for (size_t r = 0; r < 10; ++r) p.Velocity[r][c] = rows[r];
  }
}

/// A 3 x 3 field around (600, 3000), spacing 10 minutes, uniform at each of its times.
inline void MakeTimedCube(TCube2D& cube, const std::vector<std::pair<TDateTime, TPolar>>& fields) {
  cubetest::MakeGrid(cube, 3, 3, 590, 2990, 10);
  for (const auto& [time, vector] : fields) {
    const int32_t f = cube.AddField(0, time);
    cube.AddVektors(0, f, 9);
    for (int32_t p = 0; p < 9; ++p) {
      cube.SetVektorP(0, f, p, vector);
      cube.SetVektorC(0, f, p, TMathTools::PolarToCartesian(vector));
    }
  }
}

/// The same with one vector at 10:00 and 12:00.
inline void MakeUniformCube(TCube2D& cube, const TPolar& vector) {
  MakeTimedCube(cube, {{At(10, 0), vector}, {At(12, 0), vector}});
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
  tile.InWaterLines = {
      {{p1.Lon, p1.Lat}, {p1.Lon, p2.Lat}, {p2.Lon, p2.Lat}, {p2.Lon, p1.Lat}, {p1.Lon, p1.Lat}}};
  return tile;
}

/// The main window's controls a routing run addresses, registered at their positions (the
/// others stay nil).
struct TRoutingControls {
  TEdit EditRouting;
  TLabel LabelTimeOnLeg;
  TImage ImageRouting;
  std::array<TProgressBar, BoatCount> Bars;
  TExpander Jumbos;
  TExpander XJumbos;

  explicit TRoutingControls(TDataFactory& data) {
    namespace C = UIControlsIndex;
    namespace E = UIExpanderIndex;
    data.UIControls.assign(C::ListView_Routing + 1, nullptr);
    data.UIControls[C::Edit_Routing] = &EditRouting;
    data.UIControls[C::Label_TimeOnLeg] = &LabelTimeOnLeg;
    data.UIControls[C::Image_Routing] = &ImageRouting;
    for (size_t b = 0; b < BoatCount; ++b)
      data.UIControls[C::ProgressBar_RoutingBoat1 + b] = &Bars[b];
    data.UIExpander.assign(E::Expander_XJumbos + 1, nullptr);
    data.UIExpander[E::Expander_Jumbos] = &Jumbos;
    data.UIExpander[E::Expander_XJumbos] = &XJumbos;
  }
};

/// A whole routing set-up: the packages, the routing factory over the registered controls, all
/// four boats by static wind of 12 knots from north with the formula polar, open water around
/// (600, 3000), shown at 12:00.
struct TRunRig {
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TRoutingControls Controls{Data};
  TPackageFactory Packages{Tools, Data};
  TInterfaceRouting& Routing = Data.InterfaceRouting;
  TRoutingFactory Factory{Tools, Packages, Data};

  TRunRig() {
    Tools.FormTools->UnlockUI();
    Packages.PackageMaps->ListTiles = {WaterTile({590, 2990}, {610, 3010})};
    Data.InterfaceCourse.CourseType = 0;
    Data.InterfaceTime.DateTimeGMT = At(12, 0);
    for (size_t b = 0; b < BoatCount; ++b) {
      Routing.IndexWind[b] = 1;
      Routing.IndexCurrent[b] = 0;
      Routing.TrueWind[b] = TPolar{12.0, 0.0};
      FillORC(Routing.ListPolarsORC.Items(static_cast<int32_t>(b)));
    }
  }
  /// The course: one leg per pair of start and finish.
  void SetCourse(const std::vector<std::pair<TMinutes, TMinutes>>& legs) {
    TCourseListLegs& course = Data.InterfaceCourse.CourseListLegs;
    course.clear();
    for (const auto& [start, finish] : legs) course.push_back(Leg(start, finish));
  }
  /// A short beat north, the run back and a reach east.
  void SetThreeLegs() {
    const TMinutes a{600.0f, 3000.0f}, b{600.0f, 3000.3f}, c{600.45f, 3000.0f};
    SetCourse({{a, b}, {b, a}, {a, c}});
  }
};

}  // namespace routingtest
