#pragma once
// Everything the routing works on and produces: per boat the wind and current sources, their
// gridded fields and settings, the routing methods, the polar tables and the results.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CTConstants.h"
#include "core/CTTypes.h"
#include "data/CTCube2D.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTListPolars.h"
#include "data/CTListWindPatternTime.h"
#include "data/CTSourceKinds.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"

/// One owned field per boat, index 0..3 = "Boat 1".."Boat 4".
using TListBoatCube2D = std::array<std::unique_ptr<TCube2D>, BoatCount>;
/// One owned in-memory byte stream per boat.
using TListBoatOwnedMemoryStream = std::array<std::unique_ptr<TMemoryStream>, BoatCount>;

/// The routing state. Per-boat arrays are indexed 0..3 for "Boat 1".."Boat 4". The run flags
/// are shared by the routing thread, the player and the UI thread, hence atomic.
class TInterfaceRouting {
 public:
  /// The file name shown and stored for a source that has no file loaded.
  static constexpr const char* kNoFile = "not available";
  /// The timed wind pattern name of a boat that has none.
  static constexpr const char* kNoPattern = "none";
  /// The regional wind pattern name of the true wind itself, the one regional choice.
  static constexpr const char* kRegionalTrueWind = "True wind";

  TInterfaceRouting();

  /// Progress bars of the four boats' routing on the screen; not owned.
  TListBoatProgressBar ProgressBar{};
  /// Progress bar of routing for printing; not owned.
  TProgressBar* ProgressBarPrinter = nullptr;
  /// Boat being routed.
  int32_t IndexBoat = 0;
  /// Wind source, the code of a TWindSource.
  TListBoatInteger IndexWind{1, 1, 1, 1};
  /// Current source, the code of a TCurrentSource.
  TListBoatInteger IndexCurrent{0, 0, 0, 0};
  /// Point of the routed course where the boat is drawn at the shown time; -1 none.
  TListBoatInteger IndexSmallBoat{-1, -1, -1, -1};
  /// The routing results of all boats, one entry per boat.
  TListBoatRoutingLeg ListBoatRoutingLeg;
  /// Number of legs routed.
  int32_t RoutingLegs = 0;
  /// A routing run is in progress.
  std::atomic<bool> RoutingBusy{false};
  /// Routing results exist.
  std::atomic<bool> RoutingExists{false};
  /// Per boat: the shown time lies within the boat's routed legs.
  std::array<std::atomic<bool>, BoatCount> RoutingInTime{};
  /// Per boat: the boat is to be routed.
  TListBoatBoolean RunRouting{false, false, false, false};
  /// Collected routing problems.
  std::string ErrorMessage;
  /// Start time of the routing.
  TDateTime DateTimeGMT = 0.0;
  /// Time of the routed boats along a track.
  TDateTime TrackTimeGMT = 0.0;
  /// Finish time of the routing.
  TDateTime FinishTimeGMT = 0.0;
  uint8_t TimeZone = 0;
  /// Time step between drawn small boats, index into "15 sec".."10 min" (5 = "3 min").
  int32_t IndexTimeStepBoats = 5;
  /// Routing accuracy, index into "best", ">500 ms".."5000 ms".
  int32_t IndexMethodAccuracy = 0;
  /// Boat whose advantage line is drawn; -1 none.
  int32_t IndexAdvLine = -1;
  /// Wind-shift handling: "none", "<45 deg".
  int32_t IndexMethodWindShift = 0;
  TListBoatBoolean DrawLaylines{true, true, true, true};
  TListBoatBoolean DrawSmallBoats{true, true, true, true};
  TListBoatBoolean DrawFinalTack{true, true, true, true};
  TListBoatBoolean DrawAllLegs{false, false, false, false};
  TListBoatBoolean DrawRouting{true, true, true, true};
  /// Methods for beats and runs: 0 "Dynamic grid".
  TListBoatInteger IndexMethodBeat{0, 0, 0, 0};
  TListBoatInteger IndexMethodRun{0, 0, 0, 0};
  /// Method for reaches: 0 "Rhumbline routing", 1 "Isochrone routing".
  TListBoatInteger IndexMethodReach{0, 0, 0, 0};
  /// The ORC polar table of each boat.
  TListPolars ListPolarsORC{PolarFormatORC};
  /// The HIR polar tables of each boat for port and for starboard tack.
  TListPolars ListPolarsHIRP{PolarFormatHIR};
  TListPolars ListPolarsHIRS{PolarFormatHIR};
  /// True-wind field, switched active.
  TListBoatCube2D TrueWindCube;
  /// The boat's true wind (knots, radians), used to build the true-wind field.
  TListBoatPolar TrueWind{};
  /// True wind speed and direction entered in the true-wind dialog.
  TListBoatSingle TrueWindSpeed{};
  TListBoatSingle TrueWindAngle{};
  /// Grid spacing index ("50".."5000"; 13 = "2000").
  TListBoatInteger TrueWindGrid{13, 13, 13, 13};
  /// GRIB wind on the chart grid and as read.
  TListBoatCube2D GRIBWindCube;
  TListBoatCube2D GRIBWindDataCube;
  TListBoatInteger GRIBWindGrid{13, 13, 13, 13};
  TListBoatString GRIBWindFileName{kNoFile, kNoFile, kNoFile, kNoFile};
  /// Timed wind pattern of the routing.
  TListWindPatternTime ListWindPatternTime;
  /// Wind-pattern field.
  TListBoatCube2D PatternWindCube;
  /// The boat's wind pattern: not loaded, not edited, no events.
  TListBoatPatternWind PatternWind{};
  TListBoatInteger PatternWindGrid{13, 13, 13, 13};
  TListBoatString PatternWindTemporalName{kNoPattern, kNoPattern, kNoPattern, kNoPattern};
  TListBoatString PatternWindRegionalName{kRegionalTrueWind, kRegionalTrueWind, kRegionalTrueWind,
                                          kRegionalTrueWind};
  TListBoatBoolean PatternWindValid{false, false, false, false};
  /// Tidal-model current on the chart grid and as read.
  TListBoatCube2D ModelCurrentCube;
  TListBoatCube2D ModelCurrentDataCube;
  TListBoatString ModelCurrentFileName{kNoFile, kNoFile, kNoFile, kNoFile};
  /// Grid spacing index (4 = "250").
  TListBoatInteger ModelCurrentGrid{4, 4, 4, 4};
  /// Time shift, index into "-60 min".."+60 min" in steps of 10 (6 = "0 min").
  TListBoatInteger ModelCurrentTimeShift{6, 6, 6, 6};
  /// Speed change, index into "-50 %".."+50 %" in steps of 5 (10 = "0 %").
  TListBoatInteger ModelCurrentSpeedChange{10, 10, 10, 10};
  /// GRIB current on the chart grid and as read.
  TListBoatCube2D GRIBCurrentCube;
  TListBoatCube2D GRIBCurrentDataCube;
  TListBoatString GRIBCurrentFileName{kNoFile, kNoFile, kNoFile, kNoFile};
  TListBoatInteger GRIBCurrentGrid{4, 4, 4, 4};
  TListBoatInteger GRIBCurrentTimeShift{6, 6, 6, 6};
  TListBoatInteger GRIBCurrentSpeedChange{10, 10, 10, 10};
  /// Current derived from tracks: applied and active.
  TListBoatTrackCurrent TrackCurrent{};
  /// Averaging step of the track current (5 = "3 min").
  TListBoatInteger TrackCurrentGrid{5, 5, 5, 5};
  /// Synthetic current on the chart grid and as read; both hold their first and last field
  /// outside the field times.
  TListBoatCube2D SynthCurrentCube;
  TListBoatCube2D SynthCurrentDataCube;
  TListBoatString SynthCurrentFileName{kNoFile, kNoFile, kNoFile, kNoFile};
  /// Number of grid points and grid spacing of the synthetic file.
  TListBoatInteger SynthCurrentGridCount{0, 0, 0, 0};
  TListBoatSingle SynthCurrentGridDim{};
  TListBoatInteger SynthCurrentGrid{4, 4, 4, 4};
  /// Time step of the synthetic fields, index into "5 min".."60 min" (3 = "30 min").
  TListBoatInteger SynthCurrentTimePattern{3, 3, 3, 3};
  /// The three packed fields of a synthetic-current file.
  TListBoatMatrixInt32 SynthCurrentField1{};
  TListBoatMatrixInt32 SynthCurrentField2{};
  TListBoatMatrixInt32 SynthCurrentField3{};
  /// Preview images of the three fields, empty at first.
  TListBoatOwnedMemoryStream SynthCurrentPreview1;
  TListBoatOwnedMemoryStream SynthCurrentPreview2;
  TListBoatOwnedMemoryStream SynthCurrentPreview3;
  /// Speed scale index (10 = "0 %").
  TListBoatInteger SynthCurrentScaleSpeed{10, 10, 10, 10};
  /// Angle change, index into "-90°".."+90°" in steps of 5 (18 = "0°").
  TListBoatInteger SynthCurrentScaleAngle{18, 18, 18, 18};
  /// Duration of the last routing run.
  int32_t TimeRouting = 0;
  /// A time-step index kept in the chart settings file.
  int32_t TimeStepIndex = 2;

  /// The ten fields of boat (0..3), in the order true wind, GRIB wind on the grid and as read,
  /// wind pattern, tidal model on the grid and as read, GRIB current on the grid and as read,
  /// synthetic current on the grid and as read.
  std::array<TCube2D*, 10> GetCubes(int32_t boat) const;
};
