/*
 * Holds a time-dependent vector field: cubes contain fields, one per time, and fields contain
 * vectors that belong to the cube's positions. Builders size the lists first, setters then fill
 * existing slots, and getters hand out copies, so no reference into the data leaves the lock. The
 * shared mutex `Lock` is not recursive: helpers ending in `Locked`, and `FieldAt`, `SizeVektors`,
 * `FieldIndex30` and `FieldIndex60`, expect the caller to hold it, and code that holds it must not
 * call a method that locks. Polar values may be stored or derived from the cartesian ones, and
 * `StorePolar` fixes them before a single value is changed. Field times lie in one list shared by
 * all cubes.
 */
#include "data/CTCube2D.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "platform/rtl/ListIndex.h"
#include "core/CTMathTools.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using TReadLock = std::shared_lock<std::shared_mutex>;
using TWriteLock = std::unique_lock<std::shared_mutex>;

// A single field time counts as bracketing a wanted time within half a second of it: shown
// times are built from parts and may differ from the stored time in the last bits.
constexpr double kSameTimeDays = 0.5 / 86400.0;

// Needs no lock, since no other thread can know the object yet. The call gives the new cube its
// slot 0 in each per-cube list.
TCube2D::TCube2D() { ClearLocked(); }

// ----- Node table ----------------------------------------------------------------------------

TNodeTable::TNodeTable(int32_t nx, int32_t ny, int64_t value)
    : countX_(std::max(nx, 0)), countY_(std::max(ny, 0)) {
  // Negative dimensions have become 0 by now, so such a table is empty and each access to it
  // raises the index error.
  values_.assign(static_cast<size_t>(countX_) * static_cast<size_t>(countY_), value);
}

// Takes the table as a list of columns, `columns[nx][ny]`; the first column sets the height that
// the others must match.
TNodeTable::TNodeTable(const TMatrixInt64& columns)
    : countX_(Count(columns)), countY_(columns.empty() ? 0 : Count(columns.front())) {
  values_.reserve(static_cast<size_t>(countX_) * static_cast<size_t>(countY_));
  for (const TListInt64& column : columns) {
    // A column of another length would shift the nodes of the columns behind it in the flat list,
    // so it is refused.
    if (Count(column) != countY_) {
      throw EListError("Node table columns of " + std::to_string(column.size()) + " and " +
                       std::to_string(countY_) + " nodes");
    }
    values_.insert(values_.end(), column.begin(), column.end());
  }
}

// Nodes lie column after column: in a table of 3 by 2, node (2,1) is at 2 * 2 + 1 = 5. Both axes
// are checked separately because a too large `ny` alone would still hit a valid slot, the one of a
// node in the next column.
size_t TNodeTable::Offset(int64_t nx, int64_t ny) const {
  if (nx < 0 || nx >= countX_) ThrowListIndexError(nx);
  if (ny < 0 || ny >= countY_) ThrowListIndexError(ny);
  return static_cast<size_t>(nx) * static_cast<size_t>(countY_) + static_cast<size_t>(ny);
}

int64_t& TNodeTable::At(int64_t nx, int64_t ny) { return values_[Offset(nx, ny)]; }

int64_t TNodeTable::At(int64_t nx, int64_t ny) const { return values_[Offset(nx, ny)]; }

// ----- Fields --------------------------------------------------------------------------------

TPolar TField::PolarAt(int32_t p) const {
  // While `PolarFromC` is set, `ListValueP` is not the source: the polar is converted on each
  // call. A position outside the list gives a default polar, not an error.
  if (PolarFromC) {
    return HasIndex(ListValueC, p)
               ? TMathTools::CartesianToPolarFast(ListValueC[static_cast<size_t>(p)])
               : TPolar{};
  }
  return HasIndex(ListValueP, p) ? ListValueP[static_cast<size_t>(p)] : TPolar{};
}

// Turns derived polars into stored ones. Call it before changing single entries of either list:
// until then `ListValueP` may be empty, and readers would go on converting from the cartesian
// values. Afterwards the two lists are independent, and a second call does nothing.
void TField::StorePolar() {
  if (!PolarFromC) return;
  ListValueP.resize(ListValueC.size());
  for (size_t p = 0; p < ListValueC.size(); ++p)
    ListValueP[p] = TMathTools::CartesianToPolarFast(ListValueC[p]);
  PolarFromC = false;
}

// ----- Lifetime and clearing -----------------------------------------------------------------

void TCube2D::ClearLocked() {
  // Resets the data and its times, but not the settings beside them: region, data area, grid, time
  // pattern, offset and the node table keep their values.
  Parameter = 0;
  TimeShift = 0;
  SpeedScale = 1.0f;
  IsIndexed = false;
  // Each per-cube list restarts with one empty entry, so cube 0 exists without `AddCube`;
  // `SetTimeFields` relies on that when it takes the front of `ListField`.
  ListField.assign(1, {});
  ListCoordM.assign(1, {});
  ListCoordB.assign(1, {});
  ListCoordT.assign(1, {});
  VektorArea.assign(1, {});
  IListValueC.assign(1, {});
  IListValueP.assign(1, {});
  TimeField.clear();
  AtlasTimes = {};
  PositionField.clear();
  VektorField.clear();
  // There are four rows, one per neighbour rank. The methods for nearest positions index rows 0 to
  // 3 without a check, so the number must stay four.
  ListNearestPositions.assign(4, {});
}

void TCube2D::Clear() {
  TWriteLock lock(Lock);
  ClearLocked();
}

// Drops the positions of one cube together with the two value lists kept per position. The fields
// and the vectors in them stay.
void TCube2D::ClearPositions(int32_t nCube) {
  TWriteLock lock(Lock);
  ItemAt(ListCoordM, nCube).clear();
  ItemAt(ListCoordB, nCube).clear();
  ItemAt(ListCoordT, nCube).clear();
  ItemAt(IListValueC, nCube).clear();
  ItemAt(IListValueP, nCube).clear();
}

void TCube2D::ClearVektorArea(int32_t nCube) {
  TWriteLock lock(Lock);
  ItemAt(VektorArea, nCube).clear();
}

// ----- Building the structure ----------------------------------------------------------------

void TCube2D::AddCubeLocked(int32_t nCube) {
  // `nCube` is an index, not a count: 2 on a fresh container makes three cubes. Existing cubes are
  // never removed here. All per-cube lists must grow together, because other methods check the
  // index against one list and then use it unchecked on the rest.
  if (nCube < Count(ListField)) return;
  const size_t n = static_cast<size_t>(nCube) + 1;
  ListField.resize(n);
  ListCoordM.resize(n);
  ListCoordB.resize(n);
  ListCoordT.resize(n);
  VektorArea.resize(n);
  IListValueC.resize(n);
  IListValueP.resize(n);
}

void TCube2D::AddCube(int32_t nCube) {
  TWriteLock lock(Lock);
  AddCubeLocked(nCube);
}

// Sets the exact number of fields, so a smaller count drops fields from the end and a negative one
// leaves none. The parameter `Count` hides the helper function of that name inside this body.
void TCube2D::AddFieldsLocked(int32_t nCube, int32_t Count) {
  ItemAt(ListField, nCube).resize(static_cast<size_t>(std::max(Count, 0)));
}

// `nCube` is the highest index and `nField` a number of fields: (1, 13) gives cubes 0 and 1
// thirteen fields each. Cubes above `nCube` keep theirs.
void TCube2D::AddCubes(int32_t nCube, int32_t nField) {
  TWriteLock lock(Lock);
  AddCubeLocked(nCube);
  for (int32_t c = 0; c <= nCube; ++c) AddFieldsLocked(c, nField);
}

// Appends a field without a time; `TimeField` does not grow with it.
int32_t TCube2D::AddField(int32_t nCube) {
  TWriteLock lock(Lock);
  auto& fields = ItemAt(ListField, nCube);
  fields.emplace_back();
  return Count(fields) - 1;
}

int32_t TCube2D::AddField(int32_t nCube, TDateTime DateTime) {
  TWriteLock lock(Lock);
  // The time is compared exactly and in the list shared by all cubes, so a known time returns its
  // index whatever `nCube` is, and nothing is added.
  const int32_t existing = GetFieldIndexLocked(DateTime);
  if (existing >= 0) return existing;
  auto& fields = ItemAt(ListField, nCube);
  const int32_t n = Count(fields);
  fields.emplace_back();
  TimeField.push_back(0.0);
  // The time goes to slot `n`, the index of the new field. That is the slot just appended as long
  // as fields and times have grown in step.
  ItemAt(TimeField, n) = DateTime;
  return n;
}

void TCube2D::AddFields(int32_t nCube, int32_t Count) {
  TWriteLock lock(Lock);
  AddFieldsLocked(nCube, Count);
}

void TCube2D::AddFields(int32_t nCube, TDateTime TimeBeg, TDateTime TimeEnd,
                        int64_t TimePatternMin) {
  // Checked before the lock and before any change, so a refused call leaves the container as it
  // was; it also keeps the division below from dividing by zero.
  if (!(TimePatternMin > 0)) throw EArgumentOutOfRangeException("Time pattern must be positive");
  const int64_t minutes =
      (TDateTools::DateTimeToMSec(TimeEnd) - TDateTools::DateTimeToMSec(TimeBeg)) / 60000;
  // Both ends count: six hours at 60 minutes give 360 / 60 + 1 = 7 fields. If the pattern does not
  // divide the span, the last time lies before `TimeEnd`: at 100 minutes there are 4 fields, the
  // last at minute 300. An end before the beginning still gives one field.
  const int32_t n = static_cast<int32_t>(std::max<int64_t>(minutes / TimePatternMin + 1, 1));
  TWriteLock lock(Lock);
  AddFieldsLocked(nCube, n);
  TimeField.resize(static_cast<size_t>(n));
  // Each time is computed from `TimeBeg` instead of from its predecessor, so rounding errors do
  // not add up along the list.
  for (int32_t i = 0; i < n; ++i)
    TimeField[static_cast<size_t>(i)] = TimeBeg + static_cast<double>(i * TimePatternMin) / 1440.0;
}

void TCube2D::AddTimeField() {
  TWriteLock lock(Lock);
  TimeField.push_back(0.0);
}

// Sets the exact number of times; added ones are 0.0 until set, and a smaller count drops times
// from the end.
void TCube2D::AddTimeFields(int32_t Count) {
  TWriteLock lock(Lock);
  TimeField.resize(static_cast<size_t>(std::max(Count, 0)));
}

// Extends all lists kept per position and returns the new index. Only the first access checks
// `nCube`; the others rely on the equal length of the per-cube lists. The vectors in the fields
// are not extended, that is the task of `AddVektors`.
int32_t TCube2D::AddPositionLocked(int32_t nCube) {
  ItemAt(ListCoordM, nCube).emplace_back();
  ListCoordB[static_cast<size_t>(nCube)].emplace_back();
  ListCoordT[static_cast<size_t>(nCube)].push_back(false);
  IListValueC[static_cast<size_t>(nCube)].emplace_back();
  IListValueP[static_cast<size_t>(nCube)].emplace_back();
  const int32_t n = Count(ListCoordM[static_cast<size_t>(nCube)]);
  // New entries get -1, the same mark `SetNearestPositions` writes for a neighbour that does not
  // exist.
  for (auto& row : ListNearestPositions) row.resize(static_cast<size_t>(n), -1);
  return n - 1;
}

int32_t TCube2D::AddPosition() { return AddPosition(0); }

int32_t TCube2D::AddPosition(int32_t nCube) {
  TWriteLock lock(Lock);
  return AddPositionLocked(nCube);
}

// Appends and fills the position under a single lock, so no reader meets it half filled. It uses
// `AddPositionLocked` because the public `AddPosition` would lock again.
void TCube2D::AddPosition(int32_t nCube, const TMinutes& Minutes, bool Numeric) {
  TWriteLock lock(Lock);
  const auto p = static_cast<size_t>(AddPositionLocked(nCube));
  const auto c = static_cast<size_t>(nCube);
  ListCoordM[c][p] = Minutes;
  ListCoordB[c][p] = TMathTools::MinutesToBogen(Minutes);
  ListCoordT[c][p] = Numeric;
}

void TCube2D::AddPosition(const TMinutes& Minutes, bool Numeric) {
  AddPosition(0, Minutes, Numeric);
}

// Sets the number of positions, whereas the overload with a list appends: with 10 positions
// present, a count of 4 leaves 4, a list of 4 makes 14.
void TCube2D::AddPositions(int32_t nCube, int32_t Count) {
  TWriteLock lock(Lock);
  const auto n = static_cast<size_t>(std::max(Count, 0));
  ItemAt(ListCoordM, nCube).resize(n);
  const auto c = static_cast<size_t>(nCube);
  ListCoordB[c].resize(n);
  ListCoordT[c].resize(n);
  IListValueC[c].resize(n);
  IListValueP[c].resize(n);
  for (auto& row : ListNearestPositions) row.resize(n, -1);
}

void TCube2D::AddPositions(int32_t nCube, const TListMinutes& Positions) {
  TWriteLock lock(Lock);
  auto& minutes = ItemAt(ListCoordM, nCube);
  const auto c = static_cast<size_t>(nCube);
  // The new total must be taken before the insert below changes `minutes.size()`; the other lists
  // are brought to this length.
  const size_t n = minutes.size() + Positions.size();
  minutes.insert(minutes.end(), Positions.begin(), Positions.end());
  auto& bogen = ListCoordB[c];
  bogen.reserve(n);
  for (const TMinutes& position : Positions) bogen.push_back(TMathTools::MinutesToBogen(position));
  // Only added positions get the flag false; `resize` leaves the flags of the earlier ones alone.
  ListCoordT[c].resize(n, false);
  IListValueC[c].resize(n);
  IListValueP[c].resize(n);
  for (auto& row : ListNearestPositions) row.resize(n, -1);
}

void TCube2D::AddPositionIndices(int32_t nx, int32_t ny) { AddPositionIndices(nx, ny, 0); }

// Replaces the whole node table, whatever its former size, with each node set to `Default`.
void TCube2D::AddPositionIndices(int32_t nx, int32_t ny, int64_t Default) {
  TWriteLock lock(Lock);
  PositionIndices = TNodeTable(nx, ny, Default);
}

// Brings all lists of the field that run parallel per position to length `n`, cutting them if they
// are longer. `GetIndexKey` and `UnCumField` use one index across these lists and depend on their
// equal length. `ListCVektor` is not among them.
void TCube2D::SizeVektors(TField& field, size_t n) {
  field.StorePolar();
  field.ListValueC.resize(n);
  field.ListValueP.resize(n);
  field.ListSpring.resize(n);
  field.ListAngle.resize(n);
  field.ListKey.resize(n);
  field.ListCount.resize(n);
  field.ListCoordM.resize(n);
  field.ListCoordB.resize(n);
}

// Makes room for one entry more than the cube has positions, for example 13 for 12 positions, and
// never shrinks a field.
void TCube2D::AddVektors(int32_t nCube, int32_t nField) {
  TWriteLock lock(Lock);
  // Must come before the direct indexing of `ListCoordM` below, as it is the step that checks
  // `nCube`.
  auto& field = FieldAt(nCube, nField);
  const size_t n = ListCoordM[static_cast<size_t>(nCube)].size() + 1;
  if (field.ListValueC.size() < n) SizeVektors(field, n);
}

// `nPos` is the number of entries wanted, not an index; a smaller number than before cuts the
// field.
void TCube2D::AddVektors(int32_t nCube, int32_t nField, int32_t nPos) {
  TWriteLock lock(Lock);
  SizeVektors(FieldAt(nCube, nField), static_cast<size_t>(std::max(nPos, 0)));
}

void TCube2D::AddCVektor(int32_t nCube, int32_t nField, const TCVektor& CVektor) {
  TWriteLock lock(Lock);
  FieldAt(nCube, nField).ListCVektor.push_back(CVektor);
}

void TCube2D::AddVektorArea(int32_t nCube, float Lon, float Lat) {
  TWriteLock lock(Lock);
  ItemAt(VektorArea, nCube).push_back(TPointF{Lon, Lat});
}

void TCube2D::AddVektorArea(int32_t nCube, const TMinutes& Minutes) {
  AddVektorArea(nCube, Minutes.Lon, Minutes.Lat);
}

// Walks round the rectangle so that its edges do not cross: P1 (0,0) and P2 (10,5) give (0,0),
// (0,5), (10,5), (10,0).
static TPolygon CornersOf(const TMapArea& area) {
  return {TPointF{area.P1.Lon, area.P1.Lat}, TPointF{area.P1.Lon, area.P2.Lat},
          TPointF{area.P2.Lon, area.P2.Lat}, TPointF{area.P2.Lon, area.P1.Lat}};
}

// Appends the four corners to the polygon already there, while `SetVektorArea` replaces it. One
// lock covers all four, so no reader sees part of the rectangle.
void TCube2D::AddVektorArea(int32_t nCube, const TMapArea& MapArea) {
  TWriteLock lock(Lock);
  auto& polygon = ItemAt(VektorArea, nCube);
  for (const auto& point : CornersOf(MapArea)) polygon.push_back(point);
}

void TCube2D::SetVektorArea(int32_t nCube, const TPolygon& Polygon) {
  TWriteLock lock(Lock);
  ItemAt(VektorArea, nCube) = Polygon;
}

void TCube2D::SetVektorArea(int32_t nCube, const TMapArea& MapArea) {
  SetVektorArea(nCube, CornersOf(MapArea));
}

void TCube2D::SetVektorArea(int32_t nCube, const TListMinutes& ListMinutes) {
  TPolygon polygon;
  TMathTools::CopyPolygon(polygon, ListMinutes);
  // The polygon is built without the lock; the call takes it only for the assignment.
  SetVektorArea(nCube, polygon);
}

// ----- Counts and plain properties -----------------------------------------------------------

int32_t TCube2D::GetCubeCount() const {
  TReadLock lock(Lock);
  return Count(ListField);
}

int32_t TCube2D::GetFieldCount(int32_t nCube) const {
  TReadLock lock(Lock);
  return Count(ItemAt(ListField, nCube));
}

int32_t TCube2D::GetPositionCount(int32_t nCube) const {
  TReadLock lock(Lock);
  return Count(ItemAt(ListCoordM, nCube));
}

// Counts the field's own coordinates, which `SizeVektors` sizes, not the positions of the cube
// that the overload without `nField` counts.
int32_t TCube2D::GetPositionCount(int32_t nCube, int32_t nField) const {
  TReadLock lock(Lock);
  return Count(FieldAt(nCube, nField).ListCoordM);
}

int32_t TCube2D::GetCVektorCount(int32_t nCube, int32_t nField) const {
  TReadLock lock(Lock);
  return Count(FieldAt(nCube, nField).ListCVektor);
}

int32_t TCube2D::GetTimeFieldCount() const {
  TReadLock lock(Lock);
  return Count(TimeField);
}

int32_t TCube2D::GetPositionIndicesCountX() const {
  TReadLock lock(Lock);
  return PositionIndices.CountX();
}

int32_t TCube2D::GetPositionIndicesCountY() const {
  TReadLock lock(Lock);
  return PositionIndices.CountY();
}

// Plain fields read and written under the lock; one macro-free pair per field keeps each
// accessor a line of its own.
template <class T>
static T ReadField(std::shared_mutex& lock, const T& field) {
  // The result is copied before the guard is released, which matters for types such as the region
  // string that cannot be read in one step.
  TReadLock guard(lock);
  return field;
}

template <class T>
static void WriteField(std::shared_mutex& lock, T& field, const T& value) {
  TWriteLock guard(lock);
  field = value;
}

bool TCube2D::GetIsApplied() const { return ReadField(Lock, IsApplied); }
void TCube2D::SetIsApplied(bool Value) { WriteField(Lock, IsApplied, Value); }
bool TCube2D::GetIsLoaded() const { return ReadField(Lock, IsLoaded); }
void TCube2D::SetIsLoaded(bool Value) { WriteField(Lock, IsLoaded, Value); }
bool TCube2D::GetIsIndexed() const { return ReadField(Lock, IsIndexed); }
void TCube2D::SetIsIndexed(bool Value) { WriteField(Lock, IsIndexed, Value); }
int32_t TCube2D::GetParameter() const { return ReadField(Lock, Parameter); }
void TCube2D::SetParameter(int32_t Value) { WriteField(Lock, Parameter, Value); }
std::string TCube2D::GetRegion() const { return ReadField(Lock, Region); }
void TCube2D::SetRegion(const std::string& Value) { WriteField(Lock, Region, Value); }
TMapArea TCube2D::GetDataArea() const { return ReadField(Lock, DataArea); }
void TCube2D::SetDataArea(const TMapArea& Value) { WriteField(Lock, DataArea, Value); }
int32_t TCube2D::GetGridType() const { return ReadField(Lock, GridType); }
void TCube2D::SetGridType(int32_t Value) { WriteField(Lock, GridType, Value); }
TMinutes TCube2D::GetGridAnchor() const { return ReadField(Lock, GridAnchor); }
void TCube2D::SetGridAnchor(const TMinutes& Value) { WriteField(Lock, GridAnchor, Value); }
void TCube2D::SetGridAnchor(float Lon, float Lat) { SetGridAnchor(TMinutes{Lon, Lat}); }
TPointF TCube2D::GetGridDim() const { return ReadField(Lock, GridDim); }
void TCube2D::SetGridDim(const TPointF& Value) { WriteField(Lock, GridDim, Value); }
void TCube2D::SetGridDim(float X, float Y) { SetGridDim(TPointF{X, Y}); }
int32_t TCube2D::GetGridCountX() const { return ReadField(Lock, GridCountX); }
int32_t TCube2D::GetGridCountY() const { return ReadField(Lock, GridCountY); }
int32_t TCube2D::GetRefTide() const { return ReadField(Lock, RefTide); }
void TCube2D::SetRefTide(int32_t Value) { WriteField(Lock, RefTide, Value); }
uint8_t TCube2D::GetTimeZone() const { return ReadField(Lock, TimeZone); }
void TCube2D::SetTimeZone(uint8_t Value) { WriteField(Lock, TimeZone, Value); }
int32_t TCube2D::GetTimePattern() const { return ReadField(Lock, TimePattern); }
void TCube2D::SetTimePattern(int32_t Value) { WriteField(Lock, TimePattern, Value); }
int32_t TCube2D::GetiOffset() const { return ReadField(Lock, iOffset); }
void TCube2D::SetiOffset(int32_t Value) { WriteField(Lock, iOffset, Value); }
bool TCube2D::GetOverlapCharts30() const { return ReadField(Lock, OverlapCharts30); }
void TCube2D::SetOverlapCharts30(bool Value) { WriteField(Lock, OverlapCharts30, Value); }
bool TCube2D::GetNumericData() const { return ReadField(Lock, NumericData); }
void TCube2D::SetNumericData(bool Value) { WriteField(Lock, NumericData, Value); }
int64_t TCube2D::GetTimeShift() const { return ReadField(Lock, TimeShift); }
void TCube2D::SetTimeShift(int64_t Value) { WriteField(Lock, TimeShift, Value); }
float TCube2D::GetSpeedScale() const { return ReadField(Lock, SpeedScale); }
void TCube2D::SetSpeedScale(float Value) { WriteField(Lock, SpeedScale, Value); }
// Returns the flag last stored. The overload with a time computes its answer from the field times
// instead.
bool TCube2D::GetTimeInRange() const { return ReadField(Lock, TimeInRange); }
void TCube2D::SetTimeInRange(bool Value) { WriteField(Lock, TimeInRange, Value); }

std::string TCube2D::GetRegionShort() const { return ExtractFileNameWithoutExt(GetRegion()); }

// Sets both corners under one lock, so a reader cannot combine a new corner with an old one.
void TCube2D::SetDataArea(const TMinutes& P1, const TMinutes& P2) {
  TWriteLock lock(Lock);
  DataArea.P1 = P1;
  DataArea.P2 = P2;
}

void TCube2D::SetDataArea(float Lon1, float Lat1, float Lon2, float Lat2) {
  SetDataArea(TMinutes{Lon1, Lat1}, TMinutes{Lon2, Lat2});
}

void TCube2D::SetGridCount(int32_t CountX, int32_t CountY) {
  TWriteLock lock(Lock);
  GridCountX = CountX;
  GridCountY = CountY;
}

// Counts row by row: with 20 columns, h = 3 and v = 2 give 3 + 2 * 20 = 43. `TNodeTable` runs
// column by column, so the two indices are not interchangeable. No range is checked.
int32_t TCube2D::GetGridIndex(int32_t h, int32_t v) const { return h + v * GetGridCountX(); }

void TCube2D::SetRefTide(const std::string& Value) {
  // The comparison is case-sensitive; text other than "H" or "L", the empty one included, gives
  // -1.
  SetRefTide(Value == "H" ? 1 : Value == "L" ? 0 : -1);
}

// ----- Positions and vectors -----------------------------------------------------------------

TField& TCube2D::FieldAt(int32_t nCube, int32_t nField) {
  // The reference is good only while the caller holds the lock, and only until the list of fields
  // is resized.
  return ItemAt(ItemAt(ListField, nCube), nField);
}

const TField& TCube2D::FieldAt(int32_t nCube, int32_t nField) const {
  return ItemAt(ItemAt(ListField, nCube), nField);
}

TMinutes TCube2D::GetPositionM(int32_t nCube, int32_t nPosition) const {
  TReadLock lock(Lock);
  return ItemAt(ItemAt(ListCoordM, nCube), nPosition);
}

TBogen TCube2D::GetPositionB(int32_t nCube, int32_t nPosition) const {
  TReadLock lock(Lock);
  // Unlike `GetPositionM`, this returns a default value for an unknown cube or position.
  if (!HasIndex(ListCoordB, nCube) || !HasIndex(ListCoordB[static_cast<size_t>(nCube)], nPosition))
    return {};
  return ListCoordB[static_cast<size_t>(nCube)][static_cast<size_t>(nPosition)];
}

bool TCube2D::GetPositionT(int32_t nCube, int32_t nPosition) const {
  TReadLock lock(Lock);
  return ItemAt(ItemAt(ListCoordT, nCube), nPosition);
}

void TCube2D::SetPositionT(int32_t nCube, int32_t nPosition, bool Value) {
  TWriteLock lock(Lock);
  ItemAt(ItemAt(ListCoordT, nCube), nPosition) = Value;
}

// Writes both forms of the coordinate; changing only one would make `GetPositionM` and
// `GetPositionB` disagree.
void TCube2D::SetPosition(int32_t nCube, int32_t nPos, const TMinutes& Minutes) {
  TWriteLock lock(Lock);
  ItemAt(ItemAt(ListCoordM, nCube), nPos) = Minutes;
  ItemAt(ItemAt(ListCoordB, nCube), nPos) = TMathTools::MinutesToBogen(Minutes);
}

int32_t TCube2D::GetPositionIndices(int32_t nx, int32_t ny) const {
  TReadLock lock(Lock);
  // Nodes are stored with 64 bits and narrowed here, so only values within 32 bits come back
  // unchanged.
  return static_cast<int32_t>(PositionIndices.At(nx, ny));
}

void TCube2D::SetPositionIndices(int32_t nx, int32_t ny, int32_t Value) {
  TWriteLock lock(Lock);
  PositionIndices.At(nx, ny) = Value;
}

void TCube2D::SetPositionIndices(const TMatrixInt64& Indices) {
  // Built before locking: columns of unequal length raise their error while the old table is still
  // in place, and the lock covers just the move.
  TNodeTable table(Indices);
  TWriteLock lock(Lock);
  PositionIndices = std::move(table);
}

TField TCube2D::GetField(int32_t nCube, int32_t nField) const {
  TField field;
  {
    TReadLock lock(Lock);
    field = FieldAt(nCube, nField);
  }
  // Works on the copy, so the conversion does not hold up writers and the stored field stays in
  // its derived state.
  field.StorePolar();
  return field;
}

std::string TCube2D::GetText(int32_t nCube, int32_t nField) const {
  TReadLock lock(Lock);
  return FieldAt(nCube, nField).Text;
}

void TCube2D::SetText(int32_t nCube, int32_t nField, const std::string& Text) {
  TWriteLock lock(Lock);
  FieldAt(nCube, nField).Text = Text;
}

TPolar TCube2D::GetVektorP(int32_t nCube, int32_t nField, int32_t nPosition) const {
  TReadLock lock(Lock);
  const TField& field = FieldAt(nCube, nField);
  // A derived polar is converted anew on each read. Storing it here would be a write under a
  // shared lock, beside other readers.
  if (!field.PolarFromC) return ItemAt(field.ListValueP, nPosition);
  return TMathTools::CartesianToPolarFast(ItemAt(field.ListValueC, nPosition));
}

void TCube2D::SetVektorP(int32_t nCube, int32_t nField, int32_t nPosition, const TPolar& ValueP) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  // With derived polars `ListValueP` may be empty, so it has to be filled before an entry can be
  // replaced. The cartesian value of the position is not changed.
  field.StorePolar();
  ItemAt(field.ListValueP, nPosition) = ValueP;
}

// Returns a default vector if cube, field or position does not exist, so callers may probe without
// checking the counts first.
TCartesian TCube2D::VektorCLocked(int32_t nCube, int32_t nField, int32_t nPosition) const {
  if (!HasIndex(ListField, nCube)) return {};
  const auto& fields = ListField[static_cast<size_t>(nCube)];
  if (!HasIndex(fields, nField)) return {};
  const auto& values = fields[static_cast<size_t>(nField)].ListValueC;
  if (!HasIndex(values, nPosition)) return {};
  return values[static_cast<size_t>(nPosition)];
}

TCartesian TCube2D::GetVektorC(int32_t nCube, int32_t nField, int32_t nPosition) const {
  TReadLock lock(Lock);
  return VektorCLocked(nCube, nField, nPosition);
}

void TCube2D::SetVektorC(int32_t nCube, int32_t nField, int32_t nPosition,
                         const TCartesian& ValueC) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  // Fixes the polars from the old vectors first. The polar of this position therefore keeps its
  // former value; only `ValueC` is taken over.
  field.StorePolar();
  ItemAt(field.ListValueC, nPosition) = ValueC;
}

void TCube2D::SetVektorX(int32_t nCube, int32_t nField, int32_t nPosition, float Value) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  field.StorePolar();
  ItemAt(field.ListValueC, nPosition).X = Value;
}

// Takes both lists as given and does not compare their lengths; the caller has to pass matching
// ones.
void TCube2D::SetVektors(int32_t nCube, int32_t nField, TListCartesian ValuesC,
                         TListPolar ValuesP) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  field.ListValueC = std::move(ValuesC);
  field.ListValueP = std::move(ValuesP);
  field.PolarFromC = false;
}

void TCube2D::SetVektors(int32_t nCube, int32_t nField, TListCartesian ValuesC) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  field.ListValueC = std::move(ValuesC);
  field.ListValueP = {};
  // From here on polars are derived from the new vectors, until a method that changes single
  // entries calls `StorePolar`.
  field.PolarFromC = true;
}

void TCube2D::SetVektorY(int32_t nCube, int32_t nField, int32_t nPosition, float Value) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  field.StorePolar();
  ItemAt(field.ListValueC, nPosition).Y = Value;
}

void TCube2D::SetPolarB(int32_t nCube, int32_t nField, int32_t nPosition, long double Value) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  field.StorePolar();
  auto& polar = ItemAt(field.ListValueP, nPosition);
  polar.Betrag = Value;
  // Rebuilds the cartesian value from the changed polar, so both forms agree after this call,
  // unlike after `SetVektorP` or `SetVektorC`.
  ItemAt(field.ListValueC, nPosition) = TMathTools::PolarToCartesian(polar);
}

float TCube2D::GetVektorSpring(int32_t nCube, int32_t nField, int32_t nPos) const {
  TReadLock lock(Lock);
  return ItemAt(FieldAt(nCube, nField).ListSpring, nPos);
}

float TCube2D::GetVektorAngle(int32_t nCube, int32_t nField, int32_t nPos) const {
  TReadLock lock(Lock);
  return ItemAt(FieldAt(nCube, nField).ListAngle, nPos);
}

void TCube2D::SetVektorSpring(int32_t nCube, int32_t nField, int32_t nPos, float Value) {
  TWriteLock lock(Lock);
  ItemAt(FieldAt(nCube, nField).ListSpring, nPos) = Value;
}

void TCube2D::SetVektorAngle(int32_t nCube, int32_t nField, int32_t nPos, float Value) {
  TWriteLock lock(Lock);
  ItemAt(FieldAt(nCube, nField).ListAngle, nPos) = Value;
}

void TCube2D::UnpackInto(TField& field, size_t nPos, int32_t Value) {
  const int32_t degrees = Value / 1000000;
  const float knots = static_cast<float>((Value / 1000) % 1000) / 100.0f;
  const auto index = static_cast<int32_t>(nPos);
  ItemAt(field.ListAngle, index) =
      static_cast<float>(degrees) * static_cast<float>(RadPerDeg<double>);
  ItemAt(field.ListSpring, index) = knots;
}

void TCube2D::SetVektor(int32_t nCube, int32_t nField, int32_t nPos, int32_t Value) {
  TWriteLock lock(Lock);
  // A negative position has to be caught before the cast to an unsigned type; the upper bound is
  // checked in `UnpackInto`.
  if (nPos < 0) ThrowListIndexError(nPos);
  UnpackInto(FieldAt(nCube, nField), static_cast<size_t>(nPos), Value);
}

// Gives each existing entry of the field the same vector; it adds none, so an unsized field stays
// empty. The conversion is done once, before the lock is taken.
void TCube2D::SetField(int32_t nCube, int32_t nField, const TPolar& ValueP) {
  const TCartesian valueC = TMathTools::PolarToCartesian(ValueP);
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  field.StorePolar();
  for (auto& polar : field.ListValueP) polar = ValueP;
  for (auto& cartesian : field.ListValueC) cartesian = valueC;
}

// Reads the cartesian list kept per cube and position, apart from the fields. A missing entry
// gives a default vector, whereas `GetIPolar` uses checked access.
TCartesian TCube2D::GetICartesian(int32_t nCube, int32_t nPosition) const {
  TReadLock lock(Lock);
  if (!HasIndex(IListValueC, nCube)) return {};
  const auto& values = IListValueC[static_cast<size_t>(nCube)];
  return HasIndex(values, nPosition) ? values[static_cast<size_t>(nPosition)] : TCartesian{};
}

void TCube2D::SetICartesian(int32_t nCube, int32_t nPosition, const TCartesian& Cartesian) {
  TWriteLock lock(Lock);
  ItemAt(ItemAt(IListValueC, nCube), nPosition) = Cartesian;
}

void TCube2D::SetICartesianX(int32_t nCube, int32_t nPosition, float Value) {
  TWriteLock lock(Lock);
  ItemAt(ItemAt(IListValueC, nCube), nPosition).X = Value;
}

void TCube2D::SetICartesianY(int32_t nCube, int32_t nPosition, float Value) {
  TWriteLock lock(Lock);
  ItemAt(ItemAt(IListValueC, nCube), nPosition).Y = Value;
}

TPolar TCube2D::GetIPolar(int32_t nCube, int32_t nPosition) const {
  TReadLock lock(Lock);
  return ItemAt(ItemAt(IListValueP, nCube), nPosition);
}

void TCube2D::SetIPolar(int32_t nCube, int32_t nPosition, const TPolar& Polar) {
  TWriteLock lock(Lock);
  ItemAt(ItemAt(IListValueP, nCube), nPosition) = Polar;
}

// Changes only the polar entry; the cartesian value at the same position is not recomputed, as
// `SetPolarB` would do for a field.
void TCube2D::SetIPolarB(int32_t nCube, int32_t nPosition, long double Value) {
  TWriteLock lock(Lock);
  ItemAt(ItemAt(IListValueP, nCube), nPosition).Betrag = Value;
}

TPolygon TCube2D::GetVektorArea(int32_t nCube) const {
  TReadLock lock(Lock);
  return ItemAt(VektorArea, nCube);
}

// ----- Times ---------------------------------------------------------------------------------

TDateTime TCube2D::TimeFieldLocked(int32_t nField) const {
  // A missing field gives 0.0, which also covers index -1, the "last" field of an empty container.
  return HasIndex(TimeField, nField) ? TimeField[static_cast<size_t>(nField)] : 0.0;
}

TDateTime TCube2D::GetTimeField(int32_t nField) const {
  TReadLock lock(Lock);
  return TimeFieldLocked(nField);
}

// Keeps the fraction of the day: 45000.75 gives 0.75, which is 18:00.
TDateTime TCube2D::GetTimeOfField(int32_t nField) const {
  const TDateTime time = GetTimeField(nField);
  return time - std::trunc(time);
}

TDateTime TCube2D::GetTimeFirstField() const { return GetTimeField(0); }

TDateTime TCube2D::GetTimeLastField() const {
  TReadLock lock(Lock);
  return TimeFieldLocked(Count(TimeField) - 1);
}

// Takes the first and last slot as the limits, so the times must ascend. Without field times both
// limits are 0.0.
bool TCube2D::GetTimeInRange(TDateTime DateTime) const {
  TReadLock lock(Lock);
  return TimeFieldLocked(0) <= DateTime && DateTime <= TimeFieldLocked(Count(TimeField) - 1);
}

// A shifted cube holds the current of its fields that much later: tested at the unshifted time,
// its edges showed the values of the last time read as the current before and after them.
void TCube2D::SetTimeInRange(TDateTime DateTime) {
  // The shift is in minutes: with 30, a wanted 12:00 is tested as 11:30. The three calls lock one
  // after another, so the lock must not be held here.
  SetTimeInRange(GetTimeInRange(DateTime - static_cast<double>(GetTimeShift()) / 1440.0));
}

TSourceTimes TCube2D::GetSourceTimes() const {
  TReadLock lock(Lock);
  // An atlas's fields are in chart order, not in time order: its first and last field are
  // no ends of its times.
  if (IsIndexed) return AtlasTimes;
  const int32_t n = Count(TimeField);
  if (n == 0) return {};
  // The limits and the extension flag travel together, so `HasValueAt` can decide on this copy
  // after the lock is released.
  return {TimeFieldLocked(0), TimeFieldLocked(n - 1), ExtendTime.load()};
}

void TCube2D::SetAtlasTimes(const TSourceTimes& Times) {
  TWriteLock lock(Lock);
  AtlasTimes = Times;
}

bool TCube2D::HasValueAt(TDateTime DateTime) const { return GetSourceTimes().HasValue(DateTime); }

// The distance of the first two times in whole minutes, or 0 with fewer than two. It stands for
// the whole list only if the times are evenly spaced.
int64_t TCube2D::GetFieldTimePattern() const {
  TReadLock lock(Lock);
  if (TimeField.size() < 2) return 0;
  return (TDateTools::DateTimeToMSec(TimeField[1]) - TDateTools::DateTimeToMSec(TimeField[0])) /
         60000;
}

// Looks for exactly the same time, without tolerance; of equal times the first index is returned,
// and -1 if there is none.
int32_t TCube2D::GetFieldIndexLocked(TDateTime DateTime) const {
  for (int32_t f = 0; f < Count(TimeField); ++f)
    if (TimeField[static_cast<size_t>(f)] == DateTime) return f;
  return -1;
}

int32_t TCube2D::GetFieldIndex(TDateTime DateTime) const {
  TReadLock lock(Lock);
  return GetFieldIndexLocked(DateTime);
}

// The walk over neighbouring pairs. A container with one field time has no pair: it brackets
// that very time (so a forecast file of one time shows at its time) and, with ExtendTime, holds
// the field at any other time.
bool TCube2D::FieldIndicesLocked(TDateTime DateTime, int32_t& iB, int32_t& iA) const {
  const int32_t n = Count(TimeField);
  // `last` is the highest index that may take part in a pair. With `OverlapCharts30` the final
  // field is left out, unless the container is indexed.
  const int32_t last = (OverlapCharts30 && !IsIndexed) ? n - 2 : n - 1;
  // Cleared on each query, so the flag describes only the latest one, whichever thread made it.
  TimeExtended.store(false);
  if (n == 1 && !IsIndexed) {
    iB = iA = 0;
    if (std::abs(DateTime - TimeField[0]) <= kSameTimeDays) return true;
    TimeExtended.store(ExtendTime.load());
    return ExtendTime.load();
  }
  // For an indexed container `k` is an offset in time order, which is mapped to the slot holding
  // that field. The indices returned are then such offsets too, not slots.
  const auto timeAt = [this](int32_t k) {
    return IsIndexed ? TimeFieldByOffsetLocked(k) : TimeFieldLocked(k);
  };
  int32_t i = 0;
  for (; i < last; ++i) {
    // Both ends belong to the pair and the first match wins: with times 0, 1 and 2, a wanted 1
    // returns the pair 0 and 1.
    if (timeAt(i) <= DateTime && DateTime <= timeAt(i + 1)) {
      iB = i;
      iA = i + 1;
      return true;
    }
  }
  // Set even if the answer is false, and then `iA` may lie past the end: five times give 4 and 5.
  // Use the indices only after a true result.
  iB = std::max(last, 0);
  iA = iB + 1;
  if (IsIndexed || !ExtendTime.load() || last <= 0) return false;
  // Outside the times both indices name the same end field, so its values are held instead of
  // being blended with another field's.
  if (DateTime < TimeFieldLocked(0)) {
    iB = iA = 0;
  } else if (DateTime > TimeFieldLocked(last)) {
    iB = iA = last;
  } else {
    return false;  // times out of order: nothing to hold
  }
  TimeExtended.store(true);
  return true;
}

bool TCube2D::GetFieldIndices(TDateTime DateTime, int32_t& iB, int32_t& iA) const {
  TReadLock lock(Lock);
  return FieldIndicesLocked(DateTime, iB, iA);
}

void TCube2D::SetTimeField(int32_t nField, TDateTime DateTime) {
  TWriteLock lock(Lock);
  ItemAt(TimeField, nField) = DateTime;
}

void TCube2D::SetTimeFields(int32_t TimePatternS, TDateTime DateTime) {
  TWriteLock lock(Lock);
  // The number of fields in cube 0 decides how many times are written; `TimeField` must already
  // have that many slots. The pattern is in seconds and the first time lies one hour before
  // `DateTime`: 1800 and 12:00 give 11:00, 11:30, 12:00 and so on.
  const int32_t fields = Count(ListField.front());
  for (int32_t f = 0; f < fields; ++f)
    ItemAt(TimeField, f) = DateTime + (static_cast<double>(f) * TimePatternS - 3600.0) / 86400.0;
}

// Treats slots 0 to 12 as a ring: index 10 with offset 5 gives 15, which becomes 2. It wraps once
// and only at the top, so the sum has to lie between 0 and 25.
int32_t TCube2D::FieldIndex60(int32_t Index) const {
  int32_t i = Index + iOffset;
  if (i > 12) i -= 13;
  return i;
}

// Subtracts the offset, where `FieldIndex60` adds it. With overlapping charts the ring is 1 to 25,
// so 3 - 5 = -2 becomes 23 and 0 becomes 25; otherwise it is 0 to 25, and -2 becomes 24. Each
// direction wraps once.
int32_t TCube2D::FieldIndex30(int32_t Index) const {
  int32_t i = Index - iOffset;
  if (OverlapCharts30) {
    if (i <= 0) i += 25;
    if (i > 25) i -= 25;
    return i;
  }
  if (i < 0) i += 26;
  if (i > 25) i -= 26;
  return i;
}

int32_t TCube2D::GetFieldIndex30(int32_t Index) const {
  TReadLock lock(Lock);
  return FieldIndex30(Index);
}

int32_t TCube2D::GetFieldIndex60(int32_t Index) const {
  TReadLock lock(Lock);
  return FieldIndex60(Index);
}

// An integer argument selects this mapping of an offset, a `TDateTime` the search by time.
// Patterns other than 30 and 60 give slot 0.
int32_t TCube2D::GetFieldIndex(int32_t Index) const {
  TReadLock lock(Lock);
  if (TimePattern == 30) return FieldIndex30(Index);
  if (TimePattern == 60) return FieldIndex60(Index);
  return 0;
}

TDateTime TCube2D::TimeFieldByOffsetLocked(int32_t Index) const {
  if (TimePattern == 30) return TimeFieldLocked(FieldIndex30(Index));
  if (TimePattern == 60) return TimeFieldLocked(FieldIndex60(Index));
  // Other patterns have no mapping, and 0.0 is also what a missing slot yields.
  return 0.0;
}

TDateTime TCube2D::GetTimeFieldByOffset(int32_t Index) const {
  TReadLock lock(Lock);
  return TimeFieldByOffsetLocked(Index);
}

// The mapped slot must exist already: the 30-minute ring reaches slot 25, so the list needs 26
// times.
void TCube2D::SetTimeField30Offset(int32_t Index, TDateTime DateTime) {
  TWriteLock lock(Lock);
  ItemAt(TimeField, FieldIndex30(Index)) = DateTime;
}

void TCube2D::SetTimeField60Offset(int32_t Index, TDateTime DateTime) {
  TWriteLock lock(Lock);
  ItemAt(TimeField, FieldIndex60(Index)) = DateTime;
}

// ----- Area tests ----------------------------------------------------------------------------

bool TCube2D::GetInVektorArea(int32_t nCube, const TMinutes& Minutes) const {
  TReadLock lock(Lock);
  return TMathTools::GetInPolygon(Minutes, ItemAt(VektorArea, nCube));
}

bool TCube2D::GetInVektorArea(const TMinutes& Minutes) const { return GetInVektorArea(0, Minutes); }

// Tests the areas in cube order; where areas overlap the lowest cube wins, and -1 means that the
// point lies in none.
int32_t TCube2D::GetCubeNumber(const TMinutes& Minutes) const {
  TReadLock lock(Lock);
  for (int32_t c = 0; c < Count(VektorArea); ++c)
    if (TMathTools::GetInPolygon(Minutes, VektorArea[static_cast<size_t>(c)])) return c;
  return -1;
}

// ----- Accumulation and per-field extras -----------------------------------------------------

int32_t TCube2D::GetIndexKey(int32_t nCube, int32_t nField, uint64_t Key) {
  // An exclusive lock from the start, because the search may end in an append; two threads with
  // the same new key could otherwise both add it.
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  // Finds the entry that collects the values of `Key`. Entries made by `SizeVektors` carry key 0
  // until one is set, so a search for 0 finds those as well.
  for (int32_t k = 0; k < Count(field.ListKey); ++k)
    if (field.ListKey[static_cast<size_t>(k)] == Key) return k;
  const size_t n = field.ListCoordM.size();
  // Lengthens all parallel lists by the one new entry, so the returned index can be used at once
  // for the sums and the count.
  SizeVektors(field, n + 1);
  field.ListKey[n] = Key;
  field.ListCount[n] = 0;
  return static_cast<int32_t>(n);
}

void TCube2D::SetVektorKey(int32_t nCube, int32_t nField, int32_t nPos, uint64_t Value) {
  TWriteLock lock(Lock);
  ItemAt(FieldAt(nCube, nField).ListKey, nPos) = Value;
}

void TCube2D::SetVektorCount(int32_t nCube, int32_t nField, int32_t nPos, int32_t Value) {
  TWriteLock lock(Lock);
  ItemAt(FieldAt(nCube, nField).ListCount, nPos) = Value;
}

void TCube2D::AddVektorCount(int32_t nCube, int32_t nField, int32_t nPos) {
  TWriteLock lock(Lock);
  ++ItemAt(FieldAt(nCube, nField).ListCount, nPos);
}

// Adds to a running sum. The entry is a real coordinate only after `UnCumField` has divided it by
// the count, so pair each addition with one `AddVektorCount`.
void TCube2D::CumVektorCoordM(int32_t nCube, int32_t nField, int32_t nPos,
                              const TMinutes& Minutes) {
  TWriteLock lock(Lock);
  auto& position = ItemAt(FieldAt(nCube, nField).ListCoordM, nPos);
  position.Lon += Minutes.Lon;
  position.Lat += Minutes.Lat;
}

void TCube2D::CumVektorC(int32_t nCube, int32_t nField, int32_t nPos, const TCartesian& Cartesian) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  // The polars are fixed before the sum changes and do not follow it; `UnCumField` computes them
  // from the finished mean.
  field.StorePolar();
  auto& vektor = ItemAt(field.ListValueC, nPos);
  vektor.X += Cartesian.X;
  vektor.Y += Cartesian.Y;
}

// Turns the sums into means: X values 1 and 3 add up to 4, and with a count of 2 the result is 2.
// The counts are not reset, so a second call would divide again; call it once, after the last
// addition.
void TCube2D::UnCumField(int32_t nCube, int32_t nField) {
  TWriteLock lock(Lock);
  auto& field = FieldAt(nCube, nField);
  field.StorePolar();
  for (size_t k = 0; k < field.ListCount.size(); ++k) {
    const auto count = static_cast<float>(field.ListCount[k]);
    // Entries without a contribution are skipped, which avoids dividing by zero and leaves their
    // values unchanged.
    if (!(count > 0.0f)) continue;
    auto& position = field.ListCoordM[k];
    position = {position.Lon / count, position.Lat / count};
    field.ListCoordB[k] = TMathTools::MinutesToBogen(position);
    auto& vektor = field.ListValueC[k];
    vektor = {vektor.X / count, vektor.Y / count};
    // Taken from the mean vector, not from a mean of angles: averaging 350 and 10 degrees would
    // give 180 instead of 0.
    field.ListValueP[k] = TMathTools::CartesianToPolar(vektor);
  }
}

bool TCube2D::GetFirstCVektor(int32_t nCube, int32_t nField, TCVektor& CVektor) const {
  TReadLock lock(Lock);
  const auto& list = FieldAt(nCube, nField).ListCVektor;
  // With no entry the result is false and the caller's `CVektor` stays as it was.
  if (list.empty()) return false;
  CVektor = list.front();
  return true;
}

bool TCube2D::GetLastCVektor(int32_t nCube, int32_t nField, TCVektor& CVektor) const {
  TReadLock lock(Lock);
  const auto& list = FieldAt(nCube, nField).ListCVektor;
  if (list.empty()) return false;
  CVektor = list.back();
  return true;
}

// Fills all four ranks, so nothing of an earlier list remains: {7, 3} is stored as 7, 3, -1, -1.
// The position must have been added before.
void TCube2D::SetNearestPositions(int32_t nPos, const TListInteger& ListI) {
  if (ListI.size() > 4) throw EListError("At most four nearest positions");
  TWriteLock lock(Lock);
  for (size_t row = 0; row < 4; ++row)
    ItemAt(ListNearestPositions[row], nPos) = row < ListI.size() ? ListI[row] : -1;
}

std::string TCube2D::GetNearestPositions(int32_t nPos) const {
  TReadLock lock(Lock);
  // Checking the first row is enough, because the four rows are always resized together. An
  // unknown position gives an empty text, a known one for example "(7,3,-1,-1)".
  if (!HasIndex(ListNearestPositions[0], nPos)) return {};
  std::string text = "(";
  for (size_t row = 0; row < 4; ++row) {
    if (row > 0) text += ",";
    text += std::to_string(ListNearestPositions[row][static_cast<size_t>(nPos)]);
  }
  return text + ")";
}

void TCube2D::SetPositionField(int32_t nField, const TMinutes& Minutes) {
  TWriteLock lock(Lock);
  // Grows the list on demand and fills the gap with default positions. A negative index does not
  // reach the resize and is left to the checked access below.
  if (Count(PositionField) <= nField) PositionField.resize(static_cast<size_t>(nField) + 1);
  ItemAt(PositionField, nField) = Minutes;
}

void TCube2D::SetVektorField(int32_t nField, long double Speed, long double Angle) {
  TWriteLock lock(Lock);
  if (Count(VektorField) <= nField) VektorField.resize(static_cast<size_t>(nField) + 1);
  ItemAt(VektorField, nField) = TPolar{Speed, Angle};
}

// Exchanges the contents of two containers without copying the lists. It takes neither lock, so
// the caller must make sure that no other thread uses either object meanwhile. The mutexes stay
// with their objects.
void TCube2D::SwapContent(TCube2D& other) {
  // `std::swap` cannot move atomics, so the other object receives this value and its former one is
  // stored here.
  IsActive.store(other.IsActive.exchange(IsActive.load()));
  ExtendTime.store(other.ExtendTime.exchange(ExtendTime.load()));
  TimeExtended.store(other.TimeExtended.exchange(TimeExtended.load()));
  // A data member added to the class needs its own line in this list, or it would stay behind with
  // the old object.
  std::swap(IsApplied, other.IsApplied);
  std::swap(IsLoaded, other.IsLoaded);
  std::swap(IsIndexed, other.IsIndexed);
  std::swap(Parameter, other.Parameter);
  std::swap(Region, other.Region);
  std::swap(DataArea, other.DataArea);
  std::swap(GridType, other.GridType);
  std::swap(GridAnchor, other.GridAnchor);
  std::swap(GridDim, other.GridDim);
  std::swap(GridCountX, other.GridCountX);
  std::swap(GridCountY, other.GridCountY);
  std::swap(ListField, other.ListField);
  std::swap(ListCoordM, other.ListCoordM);
  std::swap(ListCoordB, other.ListCoordB);
  std::swap(ListCoordT, other.ListCoordT);
  std::swap(ListNearestPositions, other.ListNearestPositions);
  std::swap(VektorArea, other.VektorArea);
  std::swap(IListValueC, other.IListValueC);
  std::swap(IListValueP, other.IListValueP);
  std::swap(PositionIndices, other.PositionIndices);
  std::swap(RefTide, other.RefTide);
  std::swap(TimeZone, other.TimeZone);
  std::swap(TimePattern, other.TimePattern);
  std::swap(TimeField, other.TimeField);
  std::swap(AtlasTimes, other.AtlasTimes);
  std::swap(TimeInRange, other.TimeInRange);
  std::swap(PositionField, other.PositionField);
  std::swap(VektorField, other.VektorField);
  std::swap(iOffset, other.iOffset);
  std::swap(OverlapCharts30, other.OverlapCharts30);
  std::swap(NumericData, other.NumericData);
  std::swap(TimeShift, other.TimeShift);
  std::swap(SpeedScale, other.SpeedScale);
}
