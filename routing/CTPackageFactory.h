#pragma once
// The package factory: creates, holds and frees the eleven long-lived data packages, one per data
// domain. Everybody else reaches a package through a field of the one factory the main window
// makes; nobody else creates or frees one.
//
// Threads: the fields are set once in the constructor and never reassigned, so any thread may
// read them; what a package allows under concurrent use is the package's own rule.
#include <memory>

class TDataFactory;
class TPackageCoachBoat;
class TPackageCourse;
class TPackageCurrent;
class TPackageMaps;
class TPackageMeasurement;
class TPackagePolars;
class TPackageStripCharts;
class TPackageTides;
class TPackageTime;
class TPackageTracks;
class TPackageWind;
class TToolFactory;

class TPackageFactory {
 public:
  /// Creates the packages in a fixed order: wind, current, course, time, tides, measurement,
  /// maps (the only one given the data factory and another package, the tides, hence after it),
  /// polars, tracks, coach boat, strip charts. The wind and current GRIB readers take the memory
  /// budget of the settings (TInterfaceSystem::GRIBMemoryBudgetMB) as the data factory holds it
  /// now. A failing constructor propagates; the packages made before it are freed.
  TPackageFactory(TToolFactory& toolFactory, TDataFactory& dataFactory);
  /// Frees the packages in the order they were created; the chart package goes after the tide
  /// package it refers to, so no package's destructor may use another package.
  ~TPackageFactory();
  TPackageFactory(const TPackageFactory&) = delete;
  TPackageFactory& operator=(const TPackageFactory&) = delete;

  // Declaration order is the domain order; the creation order is the constructor's.
  std::unique_ptr<TPackageMaps> PackageMaps;
  std::unique_ptr<TPackageWind> PackageWind;
  std::unique_ptr<TPackageCurrent> PackageCurrent;
  std::unique_ptr<TPackageCourse> PackageCourse;
  std::unique_ptr<TPackageTime> PackageTime;
  std::unique_ptr<TPackageTides> PackageTides;
  std::unique_ptr<TPackageMeasurement> PackageMeasurement;
  std::unique_ptr<TPackagePolars> PackagePolars;
  std::unique_ptr<TPackageStripCharts> PackageStripCharts;
  std::unique_ptr<TPackageTracks> PackageTracks;
  std::unique_ptr<TPackageCoachBoat> PackageCoachBoat;
};
