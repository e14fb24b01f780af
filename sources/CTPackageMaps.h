#pragma once
// The chart package: the one chart object of the program. It completes the chart class chain
// with loading a chart or an open-water area, the list of chart regions, the twelve default marks
// of an open-water area, the mouse and zoom events of the main window's chart image, and the
// wind and current fields of the four boats: building a source onto the chart grid and making it
// the boat's only active one, and interpolating every applied source at the shown time.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "chart/CTMapToolsGestures.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "sources/CTMapReader.h"

class TGRIB;
class TPackageTides;
class TProgressBar;
class TToolFactory;

/// A wind or current source whose Build operation makes it active for a boat.
enum class TFieldSource {
  TrueWind,  ///< T: static true-wind cube
  GRIBWind,  ///< G: GRIB wind cube
  SimulatorWind,  ///< W: coach-boat wind field
  PatternWind,  ///< P: wind-pattern cube
  ModelCurrent,  ///< M: tidal-model cube
  GRIBCurrent,  ///< C: GRIB current cube
  SimulatorCurrent,  ///< F: coach-boat current field
  TrackCurrent,  ///< K: track current
  SynthCurrent,  ///< S: synthetic current cube
};
inline constexpr size_t kFieldSourceCount = 9;

/// Why a GRIB file just read cannot be applied.
enum class TGRIBFault {
  None,  ///< it can
  Damaged,  ///< the reader left messages out or stopped early (its Report says why)
  NoField,  ///< no complete field of the kind (messages that all lacked their other half)
  OtherKind,  ///< it holds the other kind (wind for current, or current for wind)
  OtherChart,  ///< its region is not the loaded chart
};

/// Mouse event codes of GestureMap.
enum class TGestureCode : int32_t {
  LeftDown = 1,
  RightDown = 2,
  ButtonUp = 3,
  Move = 4,
  DoubleClick = 5
};
/// Zoom codes of GestureZoom.
enum class TZoomCode : int32_t { Home = 0, In = 1, Out = 2, Redraw = 3, Course = 4 };

class TPackageMaps : public TMapToolsGestures {
 public:
  /// Runs the chain's constructor, keeps the three arguments (none owned), creates the chart
  /// reader and sets the text scale.
  TPackageMaps(TToolFactory& toolFactory, TDataFactory& dataFactory, TPackageTides& packageTides);
  ~TPackageMaps();
  TPackageMaps(const TPackageMaps&) = delete;
  TPackageMaps& operator=(const TPackageMaps&) = delete;

  TPackageTides& PackageTides;
  std::unique_ptr<TMapReader> MapReader;
  /// Why the last chart or area loaded holds the shown time at the edge of the valid years
  /// instead of showing the GMT's local time in its zone; empty when it shows it. Job threads
  /// only, one load at a time.
  std::string ShownTimeHeld;

  // ---- Chart ----------------------------------------------------------------------------------

  /// TextScaleP1 (40, 10) and TextScaleP2 (200, 30); with a registered chart image, each X is
  /// the pixel width of the measuring text at the font size in its Y.
  void GetBaseTextScale(TDataFactory& dataFactory);
  void SetOffsetMap(float X, float Y);
  /// Every boat back to static true wind and no current, the settings read, then the chart
  /// (".map") or open-water area (".mop") of MapFileName with its course. MapLoaded tells
  /// whether something was read; any other extension loads nothing. Settings lines that cannot
  /// be read, and settings that cannot be written back, are reported in the routing's message
  /// line; the chart still loads. A chart or area that is not there or is damaged is named in
  /// that line too, and MapLoaded stays false. A zone whose local time of the shown GMT lies
  /// outside the valid years holds the shown time at their edge, said in that line as well.
  void LoadMapFromFile(TDataFactory& dataFactory);
  /// The open-water area of MapFileName into the map and time state (ShownTimeHeld too), with
  /// its twelve marks; false when it was not read.
  bool LoadOpenWaters(TDataFactory& dataFactory);
  /// MapListRegions := the regions of every chart, then of every open-water area.
  void LoadRegions(TInterfaceMap& map);
  /// Back to the default course when one of the first 12 marks lies outside the open-water area.
  void CheckCourseOpenWaters(TDataFactory& dataFactory);
  /// The twelve marks of an open-water area, placed by SetDefaultMarksPositionOpenWaters.
  void SetMarksOpenWaters(TInterfaceMap& map, TInterfaceCourse& course);
  /// The twelve marks around the centre of the open-water area (stored as its PC); way points
  /// emptied.
  void SetDefaultMarksPositionOpenWaters(TInterfaceMap& map, TInterfaceCourse& course);
  /// After the chart image changed size: home zoom, projection, tide bar, redraw.
  void ResizeMap(TDataFactory& dataFactory);
  /// One mouse event of the chart image (codes of TGestureCode; others do nothing).
  void GestureMap(int32_t code, float X, float Y, TDataFactory& dataFactory);
  /// One zoom button (codes of TZoomCode; others do nothing); zoomSpeed is not used.
  void GestureZoom(int32_t code, int32_t zoomSpeed, TDataFactory& dataFactory);
  /// Ends a mark or boundary edit started by a double click and redraws; nothing without one.
  void GestureOff(TDataFactory& dataFactory);

  // ---- Wind and current fields per boat ---------------------------------------------------

  /// The Build operations' switch table: per operation, which of the boat's nine sources
  /// (TFieldSource order) becomes active (1), inactive (0) or stays (-1).
  static const std::array<int8_t, kFieldSourceCount>& SwitchesOf(TFieldSource source);
  /// Sets the boat's IsActive switches as SwitchesOf(source) says.
  void SetSourceActive(TFieldSource source, int32_t boat, TDataFactory& dataFactory) const;

  void BuildTrueWindCube(int32_t boat, TDataFactory& dataFactory);
  void BuildTrueWindCubeAllBoats(TDataFactory& dataFactory);
  /// The shown boat's true wind and grid to the three other boats, made active there.
  void CopyTrueWindCube(TDataFactory& dataFactory);
  /// The boat's GRIB wind onto the chart grid, made active. A data cube without positions
  /// (grid type other than regular or masked) is refused: false, and the boat keeps its source.
  bool BuildGRIBWindCube(TProgressBar* progressBar, int32_t boat, TDataFactory& dataFactory);
  /// Of read, just read by reader from a GRIB file, as parameter (1 wind, 2 current) for the
  /// chart mapFileName: why it cannot be applied, None when it can.
  static TGRIBFault CheckGRIBRead(const TGRIB& reader, const TCube2D& read, int32_t parameter,
                                  const std::string& mapFileName);
  /// The same checks on what reader's preview of a file (as parameter) found in its headers:
  /// why Apply will refuse the file for the chart mapFileName, None when it will not.
  static TGRIBFault CheckGRIBPreview(const TGRIB& reader, int32_t parameter,
                                     const std::string& mapFileName);
  /// At start: every boat whose GRIBWindFileName names a file (the chart settings keep the GRIB
  /// wind applied at the last quit) gets it applied again as its wind, interpolated at the shown
  /// time (IndexWind 2). A file that is gone or refused leaves the boat on its static wind and
  /// its name "not available".
  void ApplyStoredGRIBWind(TGRIB& reader, TDataFactory& dataFactory);
  void BuildSimulatorWindCube(TDataFactory& dataFactory);
  void BuildPatternWindCube(int32_t boat, TDataFactory& dataFactory);
  /// The boat's GRIB current onto the chart grid, with its time shift and speed change, drawn
  /// inside the file's area, made active.
  void BuildGRIBCurrentCube(TProgressBar* progressBar, int32_t boat, TDataFactory& dataFactory);
  /// At start: every boat whose GRIBCurrentFileName names a file (the chart settings keep the
  /// GRIB current applied at the last quit, with its time shift and speed change) gets it
  /// applied again as its current, interpolated at the shown time (IndexCurrent 2). A file that
  /// is gone or refused leaves the boat's current as it was and its name "not available".
  void ApplyStoredGRIBCurrent(TGRIB& reader, TDataFactory& dataFactory);
  void BuildModelCurrentCube(TProgressBar* progressBar, TDataFactory& dataFactory);
  void BuildSimulatorCurrentCube(int32_t boat, TDataFactory& dataFactory);
  void BuildTrackCurrentCube(int32_t boat, TDataFactory& dataFactory);
  /// The boat's three synthetic fields onto their square grid.
  void BuildSynthCurrentDataCube(int32_t boat, TInterfaceRouting& routing);
  void BuildSynthCurrentCube(TDataFactory& dataFactory);
  /// Speed factor change of the boat's synthetic current, -0.5..0.5 (index 10 gives 0).
  float GetSynthSpeedScale(int32_t boat, const TInterfaceRouting& routing) const;
  /// Turn of the boat's synthetic current, degrees -90..90 (index 18 gives 0).
  float GetSynthAngleScale(int32_t boat, const TInterfaceRouting& routing) const;

  /// Every applied source of every boat at the shown GMT.
  void IntpAllCubes(TDataFactory& dataFactory);
  /// The four true-wind cubes at the shown GMT.
  void IntpWindAllBoats(TInterfaceRouting& routing, const TInterfaceTime& time);
  /// The wind sources of the boat at the shown GMT.
  void IntpWind(int32_t boat, TDataFactory& dataFactory);
  /// The current sources of the shown boat at the shown GMT.
  void IntpCurrent(TDataFactory& dataFactory);
  void IntpTrackCurrent(int32_t boat, TDataFactory& dataFactory);
  /// Fills the boat's coach-boat wind field from the coach boats' filtered wind around the
  /// field's centre (course, data or coach boats); TimeInRange when the shown local time lies
  /// within the coach boats' measurements.
  void IntpSimulatorWind(int32_t boat, TDataFactory& dataFactory);
  /// Fills the boat's coach-boat current field from the measured currents inside its area.
  void IntpSimulatorCurrent(int32_t boat, TDataFactory& dataFactory);
  /// Rebuilds the current field of every boat whose current source is the coach boats (3).
  void IntpAllSimulatorCurrent(TDataFactory& dataFactory);

  /// A square area of extentM metres a side (its width scaled by the chart's LatLonRatio) around
  /// the centre of leg indexLeg, the positions' centre, or the coach boats' centre; PC the
  /// centre. EListError for a leg that is not.
  TMapArea GetDataAreaCourse(float extentM, int32_t indexLeg, const TInterfaceCourse& course) const;
  TMapArea GetDataAreaData(const TListMinutes& positions, float extentM) const;
  TMapArea GetDataAreaCoachBoats(float extentM, const TInterfaceCoachBoat& coachBoat) const;
  /// The current field's DataArea by its centre and extent, and DataAreaExt 10 % wider.
  void SetDataAreaSimulator(const TListCVektor& measured, TSimulatorField& field,
                            const TDataFactory& dataFactory) const;
  /// The measured currents that lie inside the field's DataArea.
  TListCVektor SetListDataInGridSimulator(const TListCVektor& measured,
                                          const TSimulatorField& field) const;
  /// No current for any boat; the wind stays.
  void ClearAllCurrent(TDataFactory& dataFactory);

 private:
  void ResetSourcesForNewChart(TDataFactory& dataFactory);
  // settings holds what the main settings' load met; the chart's own loads add theirs.
  void LoadCourseOfChart(bool openWaters, TSettingsLoadResult& settings, TDataFactory& dataFactory);
  void SaveSettingsOrReport(TFileTools::TSettingsWriter save, TDataFactory& dataFactory);
  void ReportSettingsLoad(const TSettingsLoadResult& result, TDataFactory& dataFactory);
  // True (and the zoom home, the problem added to settings) when the stored zoom is none of the
  // chart's; the chart's largest zoom must be known.
  bool RefuseStoredZoom(TSettingsLoadResult& settings, TDataFactory& dataFactory);
  /// The chart of MapFileName read by the reader; false, with why added to settings, when it is
  /// not there or is damaged.
  bool LoadChartOrRefuse(TSettingsLoadResult& settings, TDataFactory& dataFactory);
  /// Why the open-water area of MapFileName was not read.
  std::string OpenWatersRefusal(const TDataFactory& dataFactory) const;
  void ReportRefusal(const std::string& text, TDataFactory& dataFactory);
  void RedrawAll(TDataFactory& dataFactory);
  // The true-wind cube of the boat over the sea chart, at its grid, filled around the shown time.
  void FillTrueWindCube(int32_t boat, TInterfaceRouting& routing, const TInterfaceTime& time);
  void IntpPattern(int32_t boat, TInterfaceRouting& routing, const TInterfaceTime& time);
  TMapArea AreaAround(const TMinutes& centre, float extentM) const;
  // DataArea of a field by its CenterArea; positions serve the data-centred one.
  TMapArea DataAreaOf(const TSimulatorField& field, const TListMinutes& positions,
                      const TDataFactory& dataFactory) const;
};
