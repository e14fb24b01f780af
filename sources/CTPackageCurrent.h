#pragma once
// The current package: the GRIB reader of GRIB currents, the tidal-model and synthetic-current
// readers, the switch-off of every boat's current sources and the times of the synthetic fields.
#include <cstdint>
#include <memory>
#include <string>

class TDataFactory;
class TGRIB;
class TInterfaceCoachBoat;
class TInterfaceRouting;
class TInterfaceTime;
class TModelCurrentReader;
class TSynthCurrentReader;
class TToolFactory;

/// One per program, made by the package factory.
class TPackageCurrent {
 public:
  /// Minutes between the synthetic fields, by SynthCurrentTimePattern.
  static constexpr int32_t SynthTimePatternMin[] = {5, 10, 15, 30, 45, 60};

  /// Creates the GRIB, synthetic and tidal-model readers.
  explicit TPackageCurrent(TToolFactory* toolFactory);
  ~TPackageCurrent();
  TPackageCurrent(const TPackageCurrent&) = delete;
  TPackageCurrent& operator=(const TPackageCurrent&) = delete;

  std::unique_ptr<TSynthCurrentReader> SynthCurrentReader;
  TToolFactory* ToolFactory;
  std::unique_ptr<TGRIB> GRIB;
  std::unique_ptr<TModelCurrentReader> ModelCurrentReader;

  /// For every boat the tidal-model, GRIB and synthetic current fields and the coach-boat
  /// current field are neither applied nor active.
  void ResetCubes(TInterfaceRouting& routing, TInterfaceCoachBoat& coachBoat);
  /// Empties the shown boat's synthetic data cube (not loaded), then reads the file of
  /// "SynthCurrent" when FileName is a valid file name and the file exists. EFileDamaged (the
  /// cube left empty) for a damaged file.
  void LoadSynthCurrent(const std::string& FileName, TDataFactory& DataFactory);
  /// When the boat's synthetic data cube holds exactly three fields: the times shown GMT, + S
  /// and + 2S, S in minutes by the boat's SynthCurrentTimePattern.
  void SetSynthCurrentTimeField(int32_t boat, TInterfaceRouting& routing,
                                const TInterfaceTime& time);
};
