#pragma once
// The one container of gridded wind or current data: sub-areas ("cubes") with their positions,
// area polygons and per-time fields of vectors, one shared list of field times, the vectors at
// the shown time, the grid description and the tidal-atlas indexing.
//
// Units: positions in minutes of arc (TMinutes) and radians (TBogen), vectors in knots, polar
// directions in radians clockwise from north, times TDateTime (GMT of the data), TimeShift in
// minutes.
//
// Threads: the UI thread, jobs, the player and the routing read and write the same containers.
// Every operation takes the container's own lock (shared for reads, exclusive for writes), so no
// reader meets a list in the middle of a change. A loader that builds a whole new content fills
// a private container and publishes it with TCubeTools::AssignTo, so readers see the old or the
// new content, never a half-built one.
#include <atomic>
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTSourceTimes.h"
#include "platform/rtl/Types.h"

class TCubeTools;

/// One field of one cube: the vectors of one time.
struct TField {
  /// Free text (the synthetic-current loader keeps a description here).
  std::string Text;
  /// Vector per position, cartesian: X east, Y north, knots.
  TListCartesian ListValueC;
  /// The same vectors in polar form: knots, radians clockwise from north. Empty while
  /// PolarFromC holds.
  TListPolar ListValueP;
  /// The polar form is not stored but worked out from the cartesian one where it is read
  /// (TMathTools::CartesianToPolarFast, which gives what a GRIB read stored before): a large
  /// forecast then keeps 8 bytes a point instead of 40.
  bool PolarFromC = false;
  /// Packed-atlas speed per position, knots (a tidal atlas: the rate at spring tides).
  TListSingle ListSpring;
  /// Packed-atlas direction per position, radians.
  TListSingle ListAngle;
  /// Accumulation key per entry.
  TListUInt64 ListKey;
  /// Samples accumulated per entry.
  TListInteger ListCount;
  /// Accumulated position per entry, minutes.
  TListMinutes ListCoordM;
  /// The same in radians.
  TListBogen ListCoordB;
  /// Measured vectors assigned to the field.
  TListCVektor ListCVektor;
  bool operator==(const TField&) const = default;
  /// The polar vector at position p, stored or worked out; (0, 0) outside the lists.
  TPolar PolarAt(int32_t p) const;
  /// Stores the polar form of every position, so that it no longer follows the cartesian one:
  /// every writer of either form calls it first.
  void StorePolar();
};

using TListField = std::vector<TField>;
using TMatrixField = std::vector<TListField>;

/// The node table of a regular grid: per node (nx, ny) the index of its position, -1 for a
/// masked-out node. One block, column after column, so that a long thin grid of 2^24 nodes is one
/// allocation rather than one per column.
class TNodeTable {
 public:
  TNodeTable() = default;
  /// nx x ny nodes of value (a negative count is 0).
  TNodeTable(int32_t nx, int32_t ny, int64_t value);
  /// The table of columns[nx][ny]; EListError when the columns differ in length.
  explicit TNodeTable(const TMatrixInt64& columns);

  int32_t CountX() const { return countX_; }
  /// 0 when the X dimension is 0.
  int32_t CountY() const { return countX_ == 0 ? 0 : countY_; }
  bool Has(int64_t nx, int64_t ny) const {
    return nx >= 0 && nx < countX_ && ny >= 0 && ny < countY_;
  }
  /// The entry of node (nx, ny); the list-index error (naming nx, else ny) outside the table.
  int64_t& At(int64_t nx, int64_t ny);
  int64_t At(int64_t nx, int64_t ny) const;
  bool operator==(const TNodeTable&) const = default;

 private:
  size_t Offset(int64_t nx, int64_t ny) const;

  int32_t countX_ = 0;
  int32_t countY_ = 0;
  TListInt64 values_;
};

/// Gridded wind or current data of one source. Indices are 0-based; operations other than the
/// guarded reads named in their comments take the caller's indices as valid (an index outside
/// the lists is a caller error and is caught by an assert).
class TCube2D {
 public:
  /// Grid types.
  static constexpr int32_t kGridRegular = 1;
  static constexpr int32_t kGridRegularMask = 2;
  static constexpr int32_t kGridNone = 3;

  TCube2D();
  TCube2D(const TCube2D&) = delete;
  TCube2D& operator=(const TCube2D&) = delete;

  /// The field is the source its boat currently uses; interpolation in time skips inactive ones.
  std::atomic<bool> IsActive{false};
  /// Outside the field times the first or the last field is held instead of failing.
  std::atomic<bool> ExtendTime{false};

  // ----- Lifetime and clearing ---------------------------------------------------------------
  /// Empties the content (one empty cube, no times) and resets Parameter, TimeShift, SpeedScale
  /// and IsIndexed; the switches, region, area, grid description and atlas indexing stay.
  void Clear();
  /// Empties the positions and vectors at the shown time of cube nCube.
  void ClearPositions(int32_t nCube);
  /// Empties the area polygon of cube nCube.
  void ClearVektorArea(int32_t nCube);

  // ----- Building the structure -------------------------------------------------------------
  /// Grows the cube lists to nCube + 1 cubes when shorter.
  void AddCube(int32_t nCube);
  /// AddCube(nCube), then every cube 0..nCube gets exactly nField fields.
  void AddCubes(int32_t nCube, int32_t nField);
  /// Appends an empty field to cube nCube and returns its number; the time list stays.
  int32_t AddField(int32_t nCube);
  /// The number of the field at exactly DateTime; else appends a field and a time entry.
  int32_t AddField(int32_t nCube, TDateTime DateTime);
  /// Sets the field count of cube nCube to Count.
  void AddFields(int32_t nCube, int32_t Count);
  /// Fields every TimePatternMin minutes (positive) from TimeBeg up to TimeEnd: the field count
  /// of cube nCube and the length of the time list become (whole minutes / pattern) + 1.
  void AddFields(int32_t nCube, TDateTime TimeBeg, TDateTime TimeEnd, int64_t TimePatternMin);
  /// Appends one time entry (time 0).
  void AddTimeField();
  /// Sets the length of the time list.
  void AddTimeFields(int32_t Count);
  /// Appends a zero position to cube 0 (and the nearest-position rows); returns its index.
  int32_t AddPosition();
  /// The same for cube nCube.
  int32_t AddPosition(int32_t nCube);
  /// Appends the position Minutes with its numeric-label switch to cube nCube.
  void AddPosition(int32_t nCube, const TMinutes& Minutes, bool Numeric);
  void AddPosition(const TMinutes& Minutes, bool Numeric);
  /// Sets the position count of cube nCube (and of the nearest-position rows).
  void AddPositions(int32_t nCube, int32_t Count);
  /// Appends every position of Positions (numeric-label switch off) to cube nCube in one step,
  /// so a loader of a large grid takes the lock once instead of once per position.
  void AddPositions(int32_t nCube, const TListMinutes& Positions);
  /// Makes the node table nx x ny (new entries 0, or Default).
  void AddPositionIndices(int32_t nx, int32_t ny);
  void AddPositionIndices(int32_t nx, int32_t ny, int64_t Default);
  /// Sizes the vector lists of a field to the position count + 1 when they are shorter.
  void AddVektors(int32_t nCube, int32_t nField);
  /// Sizes the vector lists of a field to nPos.
  void AddVektors(int32_t nCube, int32_t nField, int32_t nPos);
  void AddCVektor(int32_t nCube, int32_t nField, const TCVektor& CVektor);
  /// Appends one point (X longitude, Y latitude, minutes) to the polygon of cube nCube.
  void AddVektorArea(int32_t nCube, float Lon, float Lat);
  void AddVektorArea(int32_t nCube, const TMinutes& Minutes);
  /// Appends the four corners of MapArea: south-west, north-west, north-east, south-east.
  void AddVektorArea(int32_t nCube, const TMapArea& MapArea);
  void SetVektorArea(int32_t nCube, const TPolygon& Polygon);
  void SetVektorArea(int32_t nCube, const TMapArea& MapArea);
  void SetVektorArea(int32_t nCube, const TListMinutes& ListMinutes);

  // ----- Counts and plain properties --------------------------------------------------------
  int32_t GetCubeCount() const;
  int32_t GetFieldCount(int32_t nCube) const;
  int32_t GetPositionCount(int32_t nCube) const;
  /// Accumulation entries of a field.
  int32_t GetPositionCount(int32_t nCube, int32_t nField) const;
  int32_t GetCVektorCount(int32_t nCube, int32_t nField) const;
  int32_t GetTimeFieldCount() const;
  int32_t GetPositionIndicesCountX() const;
  /// 0 when the X dimension is 0.
  int32_t GetPositionIndicesCountY() const;

  bool GetIsActive() const { return IsActive.load(); }
  void SetIsActive(bool Value) { IsActive.store(Value); }
  bool GetExtendTime() const { return ExtendTime.load(); }
  void SetExtendTime(bool Value) { ExtendTime.store(Value); }
  bool GetIsApplied() const;
  void SetIsApplied(bool Value);
  bool GetIsLoaded() const;
  void SetIsLoaded(bool Value);
  bool GetIsIndexed() const;
  void SetIsIndexed(bool Value);
  /// Parameter code of the loaded data (GRIB parameter number; 0 when none).
  int32_t GetParameter() const;
  void SetParameter(int32_t Value);
  /// File name (folder and extension included) of the loaded data.
  std::string GetRegion() const;
  void SetRegion(const std::string& Value);
  /// Region without folder and extension.
  std::string GetRegionShort() const;
  TMapArea GetDataArea() const;
  void SetDataArea(const TMapArea& Value);
  /// Sets only the corners P1 (south-west) and P2 (north-east).
  void SetDataArea(const TMinutes& P1, const TMinutes& P2);
  void SetDataArea(float Lon1, float Lat1, float Lon2, float Lat2);
  int32_t GetGridType() const;
  void SetGridType(int32_t Value);
  /// Position of node (0, 0), the south-west node.
  TMinutes GetGridAnchor() const;
  void SetGridAnchor(const TMinutes& Value);
  void SetGridAnchor(float Lon, float Lat);
  /// Node spacing: X minutes of longitude, Y minutes of latitude.
  TPointF GetGridDim() const;
  void SetGridDim(const TPointF& Value);
  void SetGridDim(float X, float Y);
  int32_t GetGridCountX() const;
  int32_t GetGridCountY() const;
  void SetGridCount(int32_t GridCountX, int32_t GridCountY);
  /// h + v x GridCountX.
  int32_t GetGridIndex(int32_t h, int32_t v) const;
  /// 1 high water, 0 low water, -1 neither.
  int32_t GetRefTide() const;
  void SetRefTide(int32_t Value);
  /// "H" 1, "L" 0, anything else -1.
  void SetRefTide(const std::string& Value);
  uint8_t GetTimeZone() const;
  void SetTimeZone(uint8_t Value);
  /// Atlas chart spacing in minutes (30 or 60; anything else: no atlas).
  int32_t GetTimePattern() const;
  void SetTimePattern(int32_t Value);
  int32_t GetiOffset() const;
  void SetiOffset(int32_t Value);
  bool GetOverlapCharts30() const;
  void SetOverlapCharts30(bool Value);
  bool GetNumericData() const;
  void SetNumericData(bool Value);
  /// Minutes; the field is read at the shown time minus the shift.
  int64_t GetTimeShift() const;
  void SetTimeShift(int64_t Value);
  float GetSpeedScale() const;
  void SetSpeedScale(float Value);
  /// The last bracketing look-up held the first or last field.
  bool GetTimeExtended() const { return TimeExtended.load(); }

  // ----- Positions and vectors --------------------------------------------------------------
  TMinutes GetPositionM(int32_t nCube, int32_t nPosition) const;
  /// Radians; (0, 0) when nPosition is outside the cube's positions.
  TBogen GetPositionB(int32_t nCube, int32_t nPosition) const;
  bool GetPositionT(int32_t nCube, int32_t nPosition) const;
  void SetPositionT(int32_t nCube, int32_t nPosition, bool Value);
  /// Stores Minutes and its radian form.
  void SetPosition(int32_t nCube, int32_t nPos, const TMinutes& Minutes);
  /// Low 32 bits of the node's position index (-1 for a masked-out node).
  int32_t GetPositionIndices(int32_t nx, int32_t ny) const;
  void SetPositionIndices(int32_t nx, int32_t ny, int32_t Value);
  /// The whole node table at once: Indices[nx][ny], -1 for a masked-out node; its columns of
  /// one length (EListError otherwise).
  void SetPositionIndices(const TMatrixInt64& Indices);
  TField GetField(int32_t nCube, int32_t nField) const;
  std::string GetText(int32_t nCube, int32_t nField) const;
  void SetText(int32_t nCube, int32_t nField, const std::string& Text);
  TPolar GetVektorP(int32_t nCube, int32_t nField, int32_t nPosition) const;
  /// The polar form only.
  void SetVektorP(int32_t nCube, int32_t nField, int32_t nPosition, const TPolar& ValueP);
  /// (0, 0) for any index outside the cube's fields or the field's vector list.
  TCartesian GetVektorC(int32_t nCube, int32_t nField, int32_t nPosition) const;
  /// The cartesian form only.
  void SetVektorC(int32_t nCube, int32_t nField, int32_t nPosition, const TCartesian& ValueC);
  void SetVektorX(int32_t nCube, int32_t nField, int32_t nPosition, float Value);
  void SetVektorY(int32_t nCube, int32_t nField, int32_t nPosition, float Value);
  /// Field nField of cube nCube takes both vector lists whole (one entry per position), so a
  /// loader sets a field in one step instead of one locked call per position.
  void SetVektors(int32_t nCube, int32_t nField, TListCartesian ValuesC, TListPolar ValuesP);
  /// The same with the polar form worked out from ValuesC where it is read (PolarFromC).
  void SetVektors(int32_t nCube, int32_t nField, TListCartesian ValuesC);
  /// Sets the speed of the polar form and recomputes the cartesian one.
  void SetPolarB(int32_t nCube, int32_t nField, int32_t nPosition, long double Value);
  float GetVektorSpring(int32_t nCube, int32_t nField, int32_t nPos) const;
  float GetVektorAngle(int32_t nCube, int32_t nField, int32_t nPos) const;
  void SetVektorSpring(int32_t nCube, int32_t nField, int32_t nPos, float Value);
  void SetVektorAngle(int32_t nCube, int32_t nField, int32_t nPos, float Value);
  /// Unpacks a packed vector integer: V div 1,000,000 degrees, ((V div 1000) mod 1000) / 100
  /// knots; the last three digits are not used.
  void SetVektor(int32_t nCube, int32_t nField, int32_t nPos, int32_t Value);
  /// Every position of the field gets ValueP (polar and cartesian).
  void SetField(int32_t nCube, int32_t nField, const TPolar& ValueP);
  /// The vector at the shown time; (0, 0) outside the cube's positions.
  TCartesian GetICartesian(int32_t nCube, int32_t nPosition) const;
  void SetICartesian(int32_t nCube, int32_t nPosition, const TCartesian& Cartesian);
  void SetICartesianX(int32_t nCube, int32_t nPosition, float Value);
  void SetICartesianY(int32_t nCube, int32_t nPosition, float Value);
  TPolar GetIPolar(int32_t nCube, int32_t nPosition) const;
  void SetIPolar(int32_t nCube, int32_t nPosition, const TPolar& Polar);
  void SetIPolarB(int32_t nCube, int32_t nPosition, long double Value);
  /// A copy of the cube's polygon.
  TPolygon GetVektorArea(int32_t nCube) const;

  // ----- Times ------------------------------------------------------------------------------
  /// 0 outside the time list.
  TDateTime GetTimeField(int32_t nField) const;
  /// Time of day of that time; 0 outside the list.
  TDateTime GetTimeOfField(int32_t nField) const;
  TDateTime GetTimeFirstField() const;
  TDateTime GetTimeLastField() const;
  /// First field time <= DateTime <= last field time.
  bool GetTimeInRange(TDateTime DateTime) const;
  /// The field times as a source's: a container that extends time (and is no tidal atlas)
  /// holds its first and last field; one without fields has no value at any time. An indexed
  /// tidal atlas has the times SetAtlasTimes gave it (none before).
  TSourceTimes GetSourceTimes() const;
  /// The times an indexed tidal atlas has values for: those of its window of charts that the
  /// tide table's tides place. Its other fields' times only continue the charts' pattern past
  /// the last tide the table gives (or before the first), where no tide is known.
  void SetAtlasTimes(const TSourceTimes& Times);
  /// Whether a look-up at DateTime has a value: inside the field times, or held outside them.
  bool HasValueAt(TDateTime DateTime) const;
  /// The stored flag.
  bool GetTimeInRange() const;
  /// Sets the flag for the shown time DateTime (GMT): whether the fields reach the time the
  /// cube is read at, DateTime less the time shift, as the interpolation at DateTime reads it.
  void SetTimeInRange(TDateTime DateTime);
  void SetTimeInRange(bool Value);
  /// Whole minutes between the first two field times; 0 with fewer than two.
  int64_t GetFieldTimePattern() const;
  /// The first field whose time equals DateTime exactly; -1 when none.
  int32_t GetFieldIndex(TDateTime DateTime) const;
  /// The two fields enclosing DateTime (offset indices when IsIndexed): see the .cpp.
  bool GetFieldIndices(TDateTime DateTime, int32_t& iB, int32_t& iA) const;
  void SetTimeField(int32_t nField, TDateTime DateTime);
  /// Field f of cube 0 gets DateTime - 3600 s + f x TimePatternS seconds.
  void SetTimeFields(int32_t TimePatternS, TDateTime DateTime);
  /// Tidal-atlas offset index k mapped to a field number by TimePattern (0 for no atlas).
  int32_t GetFieldIndex(int32_t Index) const;
  int32_t GetFieldIndex30(int32_t Index) const;
  int32_t GetFieldIndex60(int32_t Index) const;
  TDateTime GetTimeFieldByOffset(int32_t Index) const;
  void SetTimeField30Offset(int32_t Index, TDateTime DateTime);
  void SetTimeField60Offset(int32_t Index, TDateTime DateTime);

  // ----- Area tests -------------------------------------------------------------------------
  bool GetInVektorArea(int32_t nCube, const TMinutes& Minutes) const;
  bool GetInVektorArea(const TMinutes& Minutes) const;
  /// The lowest cube whose polygon holds the position; -1 when none.
  int32_t GetCubeNumber(const TMinutes& Minutes) const;

  // ----- Accumulation and per-field extras --------------------------------------------------
  /// The entry with that key; appends one (count 0) when none and returns its index.
  int32_t GetIndexKey(int32_t nCube, int32_t nField, uint64_t Key);
  void SetVektorKey(int32_t nCube, int32_t nField, int32_t nPos, uint64_t Value);
  void SetVektorCount(int32_t nCube, int32_t nField, int32_t nPos, int32_t Value);
  void AddVektorCount(int32_t nCube, int32_t nField, int32_t nPos);
  void CumVektorCoordM(int32_t nCube, int32_t nField, int32_t nPos, const TMinutes& Minutes);
  void CumVektorC(int32_t nCube, int32_t nField, int32_t nPos, const TCartesian& Cartesian);
  /// Every entry with a count c > 0: position and vector divided by c, forms recomputed.
  void UnCumField(int32_t nCube, int32_t nField);
  /// First and last measured vector of the field; false (CVektor untouched) when none.
  bool GetFirstCVektor(int32_t nCube, int32_t nField, TCVektor& CVektor) const;
  bool GetLastCVektor(int32_t nCube, int32_t nField, TCVektor& CVektor) const;
  /// Up to four indices into the nearest-position rows at nPos, -1 in the rows not covered.
  void SetNearestPositions(int32_t nPos, const TListInteger& ListI);
  /// "(a,b,c,d)"; empty when nPos is outside the rows.
  std::string GetNearestPositions(int32_t nPos) const;
  void SetPositionField(int32_t nField, const TMinutes& Minutes);
  void SetVektorField(int32_t nField, long double Speed, long double Angle);

 private:
  friend class TCubeTools;

  /// Exchanges the whole content with other (the caller holds this container's lock; other
  /// is private to the caller).
  void SwapContent(TCube2D& other);
  /// Sizes the eight vector lists of a field.
  static void SizeVektors(TField& field, size_t n);
  /// Unpacks a packed vector integer into the packed lists of a field at nPos.
  static void UnpackInto(TField& field, size_t nPos, int32_t Value);
  void ClearLocked();
  void AddCubeLocked(int32_t nCube);
  void AddFieldsLocked(int32_t nCube, int32_t Count);
  int32_t AddPositionLocked(int32_t nCube);
  int32_t GetFieldIndexLocked(TDateTime DateTime) const;
  int32_t FieldIndex30(int32_t Index) const;
  int32_t FieldIndex60(int32_t Index) const;
  TDateTime TimeFieldLocked(int32_t nField) const;
  TDateTime TimeFieldByOffsetLocked(int32_t Index) const;
  bool FieldIndicesLocked(TDateTime DateTime, int32_t& iB, int32_t& iA) const;
  TCartesian VektorCLocked(int32_t nCube, int32_t nField, int32_t nPosition) const;
  TField& FieldAt(int32_t nCube, int32_t nField);
  const TField& FieldAt(int32_t nCube, int32_t nField) const;

  mutable std::shared_mutex Lock;

  bool IsApplied = false;
  bool IsLoaded = false;
  bool IsIndexed = false;
  int32_t Parameter = 0;
  std::string Region;
  TMapArea DataArea;
  int32_t GridType = 0;
  TMinutes GridAnchor;
  TPointF GridDim;
  int32_t GridCountX = 0;
  int32_t GridCountY = 0;
  TMatrixField ListField;
  TMatrixMinutes ListCoordM;
  TMatrixBogen ListCoordB;
  TMatrixBoolean ListCoordT;
  TMatrixInteger ListNearestPositions;
  TListPolygon VektorArea;
  TMatrixCartesian IListValueC;
  TMatrixPolar IListValueP;
  TNodeTable PositionIndices;
  int32_t RefTide = 0;
  uint8_t TimeZone = 0;
  int32_t TimePattern = 0;
  TListDateTime TimeField;
  TSourceTimes AtlasTimes;
  bool TimeInRange = true;
  TListMinutes PositionField;
  TListPolar VektorField;
  int32_t iOffset = 0;
  bool OverlapCharts30 = false;
  bool NumericData = false;
  int64_t TimeShift = 0;
  float SpeedScale = 1.0f;
  mutable std::atomic<bool> TimeExtended{false};
};
