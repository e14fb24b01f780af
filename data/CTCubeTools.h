#pragma once
// Wind and current values from gridded fields, coach boats and measured vectors: neighbour
// searches, inverse-distance weighting, interpolation in time, the building of chart-grid
// fields and tidal atlases, and the timed wind patterns.
//
// Units: positions TMinutes (minutes of arc) or TBogen (radians); vectors TCartesian (knots, X
// east, Y north) or TPolar (knots, radians clockwise from north); distances sea miles;
// times TDateTime.
//
// Threads: the object keeps no scratch state. A search fills a neighbour list that belongs to
// the call (TNeighbours) and the weighting reads that list, so the UI thread, jobs, the player
// and the routing may share one TCubeTools. Interpolation in time computes the vectors of the
// shown time of a cube apart and swaps them in whole, so a reader sees the old or the new
// vectors of a cube, never a mix.
#include <cstdint>
#include <optional>
#include <functional>
#include <mutex>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTCube2D.h"
#include "platform/rtl/Types.h"

class TObject;
class TListCoachBoat;
class TSimulatorField;

/// The neighbours of one search: indices (positions of a cube, coach boats of a list or
/// entries of a vector list) and their distances in sea miles, in the same order.
struct TNeighbours {
  TListInteger ListI;
  TListSingle ListD;
};

/// The field tools; one instance belongs to the tool factory and serves every thread.
/// Scratch result of a regridding, defined where the regridding is.
struct TRegridded;

class TCubeTools {
 public:
  /// Exponent of every inverse-distance weighting of field look-ups.
  static constexpr float InterpolationPower = 2.0f;

  /// One progress step of a bar (its value grows by 1); StepProgressBar runs it on the UI
  /// thread and waits.
  using TProgressStep = std::function<void(TProgressBar* ProgressBar)>;
  /// The progress bar behind a registered control; raises EInvalidCast for a control that is
  /// no progress bar.
  using TProgressBarOf = std::function<TProgressBar*(TObject* Control)>;

  /// Installs how progress reaches the UI. Until then progress steps do nothing and a
  /// registered control counts as no progress bar.
  void SetProgressHandOver(TProgressStep step, TProgressBarOf barOf);
  /// Hands one step of ProgressBar to the UI and waits for it; nothing for a nil bar.
  void StepProgressBar(TProgressBar* ProgressBar) const;

  // ----- Neighbour searches ------------------------------------------------------------------
  /// By the cube's grid type (1 regular, 2 masked, 3 no grid); false for any other type.
  bool GetNearestPoints(const TCube2D& Cube2D, int32_t nCube, const TBogen& Bogen,
                        TNeighbours& Neighbours) const;
  /// The corners of the grid cell; false outside the data area.
  bool GetNearestPointsRegular(const TCube2D& Cube2D, int32_t nCube, const TBogen& Bogen,
                               TNeighbours& Neighbours) const;
  /// The corners of the grid cell that have a position; false outside the data area or the
  /// cube's polygon (true also when no corner has a position).
  bool GetNearestPointsRegularMask(const TCube2D& Cube2D, int32_t nCube, const TBogen& Bogen,
                                   TNeighbours& Neighbours) const;
  /// Every position of the cube, nearest first; false outside the data area.
  bool GetNearestPointsNoGrid(const TCube2D& Cube2D, int32_t nCube, const TBogen& Bogen,
                              TNeighbours& Neighbours) const;
  /// The Count nearest entries by their Position (all of them when Count is -1).
  void GetNearestPointsNoGrid(int32_t Count, const TListCVektor& ListCVektor,
                              const TMinutes& Minutes, TNeighbours& Neighbours) const;
  void GetNearestPointsNoGrid(int32_t Count, const TListPVektor& ListPVektor,
                              const TMinutes& Minutes, TNeighbours& Neighbours) const;
  /// Every coach boat active for use cAPP (0..2), in list order, with its distance.
  void GetNearestPointsCoachBoats(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                                  const TMinutes& Minutes, TNeighbours& Neighbours) const;

  // ----- Inverse-distance weighting over a neighbour list ------------------------------------
  // A neighbour at distance 0 gives its own value (several at distance 0 their mean); entries
  // beyond the list weighted are skipped; no neighbour gives (0, 0).
  TCartesian IntpVektorC_IDW(const TNeighbours& Neighbours, const TCube2D& Cube2D, int32_t nCube,
                             int32_t nField, float Exponent) const;
  TCartesian IntpVektorC_IDW(const TNeighbours& Neighbours, int32_t cAPP,
                             const TListCoachBoat& ListCoachBoat, float Exponent) const;
  TCartesian IntpVektorC_IDW(const TNeighbours& Neighbours, const TListCVektor& ListCVektor,
                             float Exponent) const;
  TCartesian IntpVektorC_IDW(const TNeighbours& Neighbours, const TListPVektor& ListPVektor,
                             float Exponent) const;
  /// Over the vectors at the shown time.
  TCartesian IntpIVektorC_IDW(const TNeighbours& Neighbours, const TCube2D& Cube2D, int32_t nCube,
                              float Exponent) const;
  TCartesian IntpVektorAtPos(const TNeighbours& Neighbours, const TCube2D& Cube2D, int32_t nCube,
                             int32_t nField) const;
  TCartesian IntpIVektorAtPos(const TNeighbours& Neighbours, const TCube2D& Cube2D,
                              int32_t nCube) const;

  // ----- Values at a position ----------------------------------------------------------------
  /// The vector at the shown time at Minutes in the lowest cube whose polygon holds it; Fault
  /// when Cube2D is nil or no polygon holds it; (0, 0) when the search in that cube fails.
  TCartesian IntpVektorCAtPos(const TCube2D* Cube2D, const TMinutes& Minutes,
                              const TPolar& Fault) const;
  TCartesian IntpVektorCAtPos(const TCube2D* Cube2D, const TMinutes& Minutes) const;
  TCartesian IntpVektorCAtPos(const TCube2D* Cube2D, const TBogen& Bogen) const;
  TPolar IntpVektorPAtPos(const TCube2D* Cube2D, const TMinutes& Minutes) const;
  /// The weighted wind of every coach boat active for use cAPP.
  TCartesian IntpVektorCAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                              const TBogen& Bogen) const;
  TCartesian IntpVektorCAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                              const TMinutes& Minutes) const;
  TPolar IntpVektorPAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                          const TMinutes& Minutes) const;
  /// The four nearest entries, weighted.
  TPolar IntpVektorPAtPos(const TListCVektor& ListCVektor, const TMinutes& Minutes) const;
  TCartesian IntpVektorCAtPos(const TListCVektor& ListCVektor, const TBogen& Bogen) const;
  TPolar IntpVektorPAtPos(const TListPVektor& ListPVektor, const TMinutes& Minutes) const;
  TCartesian IntpVektorPAtPos(const TListPVektor& ListPVektor, const TBogen& Bogen) const;

  // ----- Interpolation in time ---------------------------------------------------------------
  /// Sets the vector at the shown time of one position from fields iB and iA; TimeB and TimeA
  /// are the whole minutes from field iB to the wanted time and from it to field iA.
  void IntpVektorAtTime(TCube2D& Cube2D, int32_t nCube, int32_t nPosition, int32_t iB, int32_t iA,
                        int64_t TimeB, int64_t TimeA) const;
  /// Every position of every cube of an active container at DateTimeGMT minus its TimeShift;
  /// nothing for an inactive container or a time that is not bracketed. About ten progress
  /// steps per cube.
  void IntpCubeAtTime(TProgressBar* ProgressBar, TCube2D* Cube2D, TDateTime DateTimeGMT) const;
  /// The same with the progress bar of entry Index of a control registry: EListError for an
  /// Index outside the list, EInvalidCast for a control that is no progress bar; an empty
  /// entry interpolates without progress.
  void IntpCubeAtTime(const std::vector<TObject*>& ObjectList, int32_t Index, TCube2D* Cube2D,
                      TDateTime DateTimeGMT) const;
  /// Cube nCube at DateTime (no time shift) and Bogen, in space and time; (0, 0) outside.
  TCartesian IntpAtTimeAtPos(TDateTime DateTime, int32_t nCube, const TBogen& Bogen,
                             const TCube2D* Cube2D) const;
  /// IntpAtTimeAtPos in the lowest cube whose polygon holds the position; (0, 0) when none.
  TCartesian IntpVektor(TDateTime DateTime, const TBogen& Bogen, const TCube2D* Cube2D) const;
  TPolar IntpVektor(TDateTime DateTime, const TMinutes& Minutes, const TCube2D* Cube2D) const;
  /// IntpVektor where the cube has a value at DateTime (TCube2D::HasValueAt) and Bogen; none
  /// elsewhere, so that a time past either end of the fields, a place outside them or a cell
  /// without a node of data (a bit map's gap) is told from a calm.
  std::optional<TCartesian> ValueAt(TDateTime DateTime, const TBogen& Bogen,
                                    const TCube2D* Cube2D) const;
  /// Whether the search in cube nCube finds a node with data around Minutes: false outside the
  /// data and in a masked cell whose nodes are all masked out.
  static bool HasDataAt(const TCube2D& Cube2D, int32_t nCube, const TMinutes& Minutes);
  /// HasDataAt in the lowest cube whose polygon holds Minutes, the cube a look-up there reads
  /// (IntpVektor, ValueAt); false when no polygon holds it.
  static bool HasDataAt(const TCube2D& Cube2D, const TMinutes& Minutes);

  // ----- Simulator fields and measured vectors -----------------------------------------------
  /// Every entry of the field gets the weighted wind of the coach boats active for cAPP.
  void IntpSimulatorFieldPAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                                TSimulatorField& SimulatorField) const;
  /// Every entry of the field gets the weighted value of all measured vectors.
  void IntpSimulatorFieldPAtPos(const TListCVektor& ListCVektor,
                                TSimulatorField& SimulatorField) const;
  /// Every position and field of cube 0 gets the weighted value of the four nearest entries
  /// of that field's measured vectors.
  void IntpCubeListCVektor(TCube2D& Cube2D) const;

  // ----- Field building and conversion -------------------------------------------------------
  /// CubeTrg becomes a copy of CubeSrc (not copied: TimeExtended, the per-field position and
  /// vector lists, the nearest-position rows and the fields' measured and accumulated data).
  void AssignTo(const TCube2D& CubeSrc, TCube2D& CubeTrg) const;
  /// CubeTrg takes the whole content of CubeSrc without a copy (for a loader's private cube of
  /// a large file); CubeSrc is left with CubeTrg's old content. The target's switches of use
  /// (IsActive, ExtendTime, IsApplied) stay, as with Clear. A reader of the target sees the old
  /// or the new content, never a mix.
  void MoveTo(TCube2D& CubeSrc, TCube2D& CubeTrg) const;
  /// Gives the chart-grid field the fields and times of the source and interpolates every
  /// field at every target position (scaled by the target's SpeedScale).
  void IntpCubeAtGrid(TProgressBar* ProgressBar, const TCube2D& SrcCube2D,
                      TCube2D& TrgCube2D) const;
  /// The interpolation step of IntpCubeAtGrid (the target's fields must exist).
  void IntpCubeToCubeAtPos(TProgressBar* ProgressBar, const TCube2D& SrcCube2D,
                           TCube2D& TrgCube2D) const;
  /// Regrids the packed speeds and directions of a tidal atlas onto the chart-grid field.
  void IntpUnpackedCubeAtGrid(TProgressBar* ProgressBar, const TCube2D& SrcCube2D,
                              TCube2D& TrgCube2D) const;
  /// Packed speed and direction of one field weighted over Neighbours with exponent 1.
  TPolar IntpUnpackedVektorAtPos(const TNeighbours& Neighbours, const TCube2D& Cube2D,
                                 int32_t nCube, int32_t nField) const;
  /// Copies the packed values of cube nCube for every position and field of the target's cube.
  void CopyUnpackedCube(const TCube2D& SrcCube2D, TCube2D& TrgCube2D, int32_t nCube) const;
  /// Every vector from its packed spring rate for the day's tidal range MeanTide (MeanSprings
  /// and MeanNeaps the mean ranges, ScaleChart a factor on the spring rates); speeds never go
  /// below 0; with equal spring and neap ranges the spring rate holds.
  void UnpackCube(TCube2D& Cube2D, float MeanTide, float MeanSprings, float MeanNeaps,
                  float ScaleChart) const;
  void UnpackVektor(TCube2D& Cube2D, int32_t nCube, int32_t nField, int32_t nPos, float MeanTide,
                    float MeanSprings, float MeanNeaps, float ScaleChart) const;
  /// Field nField of cube 0 from a GridCount x GridCount matrix of packed vector integers.
  void UnpackField(TCube2D& Cube2D, int32_t nField, int32_t GridCount,
                   const TMatrixInt32& MatrixInt32) const;
  /// Every vector from its packed values: speed x (1 + Speed), direction turned by Angle
  /// degrees.
  void IntpCubeCalibrate(TCube2D& Cube2D, float Speed, float Angle) const;

  // ----- Measured data ----------------------------------------------------------------------
  /// Cube 0 gets one position per measurement and a field at TimeField (a time entry is
  /// appended and the first entry set); each measurement not marked Delete gives its position
  /// and its vector (Speed knots, Dir degrees).
  void IntpCopyToCube(TCube2D& Cube2D, TDateTime TimeField,
                      const TListMeasured& ListMeasured) const;
  /// Appends one position per measurement not marked Delete to cube 0, its vector in field 0.
  void IntpAddToCube(TCube2D& Cube2D, const TListMeasured& ListMeasured) const;
  /// Sorts measured vectors inside ExtDataArea into fields every TimePattern minutes from the
  /// first to the last entry's time (windows of half a pattern either side of a field time);
  /// a field without entries gets the neighbouring fields' nearest entries.
  void CreateCube(TCube2D& Cube2D, const TMapArea& ExtDataArea, const TListCVektor& ListCVektor,
                  int64_t TimePattern) const;
  /// The vectors at the shown time of cube 0 become those of field nField.
  void IntpCopyToIntp(int32_t nField, TCube2D& Cube2D) const;
  /// With DefAngle 1 ("from"), turns the vectors at the shown time of cube 0 by 180 degrees.
  void IntpCubeToDefAngle(int32_t DefAngle, TCube2D& Cube2D) const;

  // ----- Timed wind patterns -----------------------------------------------------------------
  /// The base wind Polar changed by every event of PatternWind at DateTimeGMT (StartRoutingGMT
  /// 0 when no routing runs; TimeZone 0..10 of the local begin times). PatternActive: some
  /// event runs at that time. The speed never goes below 0.
  TPolar IntpPattern(uint8_t TimeZone, const TPolar& Polar, TDateTime DateTimeGMT,
                     TDateTime StartRoutingGMT, const TPatternWind& PatternWind,
                     bool& PatternActive) const;
  TCartesian IntpCubePatterns(TDateTime DateTimeGMT, TDateTime StartRoutingGMT, uint8_t TimeZone,
                              const TPolar& Polar, const TPatternWind& PatternWind) const;
  /// Writes the patterned wind as the vector at the shown time of every position of every cube.
  void IntpCubePatterns(TDateTime DateTimeGMT, TDateTime StartRoutingGMT, uint8_t TimeZone,
                        const TPolar& Polar, const TPatternWind& PatternWind, bool& PatternActive,
                        TCube2D& Cube2D) const;

 private:
  /// The fields before and after a wanted time and the whole minutes to each.
  struct TTimeBracket {
    int32_t iB = 0;
    int32_t iA = 0;
    int64_t TimeB = 0;
    int64_t TimeA = 0;
  };

  // Helpers named ...Locked expect the caller to hold the container's lock.
  static int32_t ProgressInterval(int32_t positionCount);
  static int64_t WholeMinutesBetween(TDateTime from, TDateTime to);
  static const TField* FieldOf(const TCube2D& cube, int32_t nCube, int32_t nField);
  static const TListCartesian* FieldVectors(const TCube2D& cube, int32_t nCube, int32_t nField);
  static TCartesian WeightFieldLocked(const TNeighbours& neighbours, const TCube2D& cube,
                                      int32_t nCube, int32_t nField, float exponent);
  static TCartesian WeightShownLocked(const TNeighbours& neighbours, const TCube2D& cube,
                                      int32_t nCube, float exponent);
  static bool NearestLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                            TNeighbours& neighbours);
  static bool NearestRegularLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                                   TNeighbours& neighbours);
  static bool NearestMaskLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                                TNeighbours& neighbours);
  // Sea miles from one position to every position of a field without a grid, exactly as
  // TMathTools::DistanceOfBogenAsSm gives them, with the trigonometry of the field's latitudes
  // computed once and the longitude differences once per meridian of asked positions. One per
  // thread; the field's positions must outlive it.
  class TDistanceRow {
   public:
    explicit TDistanceRow(const TListBogen& sources);
    void Fill(const TBogen& position, TListSingle& distancesSm);

   private:
    const TListBogen& sources_;
    std::vector<long double> sinY_, cosY_, cosDx_;
    std::optional<long double> rowX_;
  };
  static bool NearestNoGridLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                                  TNeighbours& neighbours, TDistanceRow* row = nullptr);
  // Regrids cube nCube of a source without a grid onto positions, shared out over the task
  // pool; the caller holds the source's read lock.
  static void RegridScatteredLocked(const TCube2D& source, int32_t nCube,
                                    const TListBogen& positions, float speedScale,
                                    TRegridded& result);
  static TPolar Blend(const TCartesian& cB, const TCartesian& cA, const TPolar& pB,
                      const TPolar& pA, int64_t timeB, int64_t timeA);
  static TPolar BlendAtLocked(const TCube2D& cube, int32_t nCube, int32_t nPosition, int32_t iB,
                              int32_t iA, int64_t timeB, int64_t timeA);
  static TPolar UnpackedAtLocked(const TNeighbours& neighbours, const TCube2D& cube, int32_t nCube,
                                 int32_t nField);
  static bool BracketLocked(const TCube2D& cube, TDateTime t, TTimeBracket& bracket);
  static TCartesian AtTimeAtPosLocked(TDateTime dateTime, int32_t nCube, const TBogen& bogen,
                                      const TCube2D& cube);
  static std::optional<TCartesian> ValueAtPosLocked(TDateTime dateTime, int32_t nCube,
                                                    const TBogen& bogen, const TCube2D& cube);
  /// The lowest cube whose polygon holds the position, or -1.
  static int32_t CubeHoldingLocked(const TCube2D& cube, const TMinutes& minutes);
  static bool HasDataAtLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen);
  void IntpOneCubeAtTime(TProgressBar* progressBar, TCube2D& cube, int32_t nCube,
                         const TTimeBracket& bracket) const;
  TProgressBar* ProgressBarOf(TObject* control) const;

  mutable std::mutex ProgressLock;
  TProgressStep ProgressStep;
  TProgressBarOf ProgressBarLookup;
};
