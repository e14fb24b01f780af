#pragma once
// The dynamic grid: the triangular lattice in which the routing of beats and runs lays out the
// positions a boat can reach. Line 1 holds the start, line n holds n points; point p of line n
// is reached from its left predecessor (n - 1, p - 1) on starboard and from its right
// predecessor (n - 1, p) on port (the edges have one predecessor), so every path through the
// lattice is a sequence of tacks or gybes. The grid also finds the lattice cell that holds the
// finish and the best last point before it.
//
// Memory: a leg's grid can hold millions of points. A point keeps its position in doubles and
// everything else in floats, and the lines' storage stays with the grid across legs (Reset
// only forgets the lines), so a routing run allocates for its largest leg once, its pages
// provided in one step per line rather than one fault a page. A new line's points are not
// written by AddLine: the engine writes each point whole once it is worked out (SetPoint), or
// takes it cleared to write it in place (TakePoint), so that a line is written once instead of
// cleared and then overwritten.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CTTypes.h"

/// What the wind and the current at a lattice point alone decide: points of the same wind and
/// current share them. BBB is port tack, STB starboard.
struct TGridPointWind {
  float TackTime_BBB = 0.0f;
  float TackTime_STB = 0.0f;
  /// Heading (radians) on the leg from each predecessor.
  float SailingAngleLeft = 0.0f;
  float SailingAngleRight = 0.0f;
  float VMG_STB = 0.0f;
  float VMG_BBB = 0.0f;
  /// Direction of the wind over the water, radians.
  float AngleWindOnWater = 0.0f;
  float TWS_BBB = 0.0f;
  float TWS_STB = 0.0f;
  /// Wind angles over the water, radians.
  float TWA_BBB = 0.0f;
  float TWA_STB = 0.0f;
};

/// One lattice point. BBB is port tack, STB starboard; Left and Right name the predecessor and
/// the tack that leads from it. Times are hours after the leg's start.
struct TGridPoint : TGridPointWind {
  /// Position in radians.
  double Lon = 0.0;
  double Lat = 0.0;
  /// Current and wind at the point at its arrival time.
  TCartesian Current{};
  TCartesian Wind{};
  float TimeFromLeft = 0.0f;
  float TimeFromRight = 0.0f;
  float TimeFromBeforeLeft = 0.0f;
  float TimeFromBeforeRight = 0.0f;
  /// Velocity over ground on the leg from each predecessor: knots and radians.
  float SailingSpeedLeft = 0.0f;
  float SailingDirLeft = 0.0f;
  float SailingSpeedRight = 0.0f;
  float SailingDirRight = 0.0f;
  float SOW_BBB = 0.0f;
  float SOW_STB = 0.0f;
  /// Headings in degrees.
  float HDG_BBB = 0.0f;
  float HDG_STB = 0.0f;
  bool BeforeLeftExists = false;
  bool BeforeRightExists = false;
  bool FromLeftWithTack = false;
  bool FromRightWithTack = false;
  /// In water on the chart and outside every boundary.
  bool InWater = false;

  TBogen Position() const { return TBogen{Lon, Lat}; }
  void SetPosition(const TBogen& p) {
    Lon = static_cast<double>(p.xRad);
    Lat = static_cast<double>(p.yRad);
  }
  TPolar SailingVektorLeft() const { return TPolar{SailingSpeedLeft, SailingDirLeft}; }
  TPolar SailingVektorRight() const { return TPolar{SailingSpeedRight, SailingDirRight}; }
  void SetSailingVektorLeft(const TPolar& v) {
    SailingSpeedLeft = static_cast<float>(v.Betrag);
    SailingDirLeft = static_cast<float>(v.Winkel);
  }
  void SetSailingVektorRight(const TPolar& v) {
    SailingSpeedRight = static_cast<float>(v.Betrag);
    SailingDirRight = static_cast<float>(v.Winkel);
  }
};

static_assert(std::is_trivially_copyable_v<TGridPoint> &&
              std::is_trivially_destructible_v<TGridPoint>);

/// Storage whose new elements stay unwritten: a point is written when the engine takes it.
template <class T>
struct TUnwrittenAllocator : std::allocator<T> {
  TUnwrittenAllocator() = default;
  template <class U>
  explicit TUnwrittenAllocator(const TUnwrittenAllocator<U>&) {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... TArgs>
  void construct(U* p, TArgs&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
  }
};

/// One line of the lattice.
struct TGridLine {
  /// Position of the line's sailable point nearest to the straight course line.
  TBogen NearestToCourse{};
  std::vector<TGridPoint, TUnwrittenAllocator<TGridPoint>> ListGridPoint;
};

class TDynamicGrid {
 public:
  /// Upper bound of lines, set by the engine.
  int32_t MaxCountLines = 0;
  /// Lines built (the engine's count).
  int32_t CountLines = 0;
  /// Time step of one line, hours.
  float TimeDefault = 0.0f;
  /// Current line and point, counted from 1.
  int32_t IndexLine = 1;
  int32_t IndexPoint = 1;
  /// The best last point; -1 when none was found.
  int32_t IndexBestLine = -1;
  int32_t IndexBestPoint = -1;
  TMinutes StartPoint{};
  TBogen StartPointBogen{};
  TMinutes FinishPoint{};
  TBogen FinishPointBogen{};
  /// Sailing time from the best point to the finish, set by the engine.
  float TimeToFinish = 0.0f;

  /// IndexLine := 1, IndexPoint := 1, no lines (their storage is kept for the next leg).
  void Reset();
  /// Appends line number of lines + 1 with as many points, unwritten until taken; it becomes
  /// the current line with IndexPoint 1. A new line's NearestToCourse is the previous line's
  /// (the start for line 1), so a line without a sailable point never looks far ahead.
  void AddLine();
  /// Point (nLine, nPoint) cleared, for the engine to write: every point of a line is taken
  /// before anything reads it.
  TGridPoint& TakePoint(int32_t nLine, int32_t nPoint);
  /// Point (nLine, nPoint) := point, written whole in one go.
  void SetPoint(int32_t nLine, int32_t nPoint, const TGridPoint& point) {
    GetPointIndexed(nLine, nPoint) = point;
  }
  int32_t GetCountLines() const { return countLines_; }

  void SetIndexPointFirst() { IndexPoint = 1; }
  void SetIndexPointLast() { IndexPoint = IndexLine; }
  void SetIndexPointBeforeLast() { IndexPoint = IndexLine - 1; }
  void SetIndexPointBefore() { --IndexPoint; }
  int32_t GetIndexLine() const { return IndexLine; }
  bool GetIsInnerPoint() const { return IndexPoint > 1; }

  /// Line nLine (from 1); nullptr when it does not exist.
  TGridLine* GetGridLine(int32_t nLine);
  /// Point (nLine, nPoint); the line's last point when nPoint exceeds nLine.
  TGridPoint& GetPointIndexed(int32_t nLine, int32_t nPoint);
  TGridPoint& GetPoint() { return GetPointIndexed(IndexLine, IndexPoint); }
  TGridPoint& GetPointLeft() { return GetPointIndexed(IndexLine, 1); }
  TGridPoint& GetPointRight() { return GetPointIndexed(IndexLine, IndexLine); }
  /// (IndexLine - 1, max(IndexPoint - 1, 1)).
  TGridPoint& GetPointBeforeLeft();
  /// (IndexLine - 1, min(IndexPoint, IndexLine - 1)).
  TGridPoint& GetPointBeforeRight();

  /// The current line's sailable point nearest to the straight line start-finish becomes its
  /// NearestToCourse (the lowest index on equal distances); unchanged without such a point.
  void SetNearestToCourseLine();
  /// True when line IndexLine - additionalLines + 1 reaches farther from the start than the
  /// finish; false when additionalLines is not below IndexLine.
  bool GetIsFinish(int32_t additionalLines) const;
  /// The angle (0..pi) at the point between the course to the finish and the course back to its
  /// faster predecessor; near pi the finish lies straight ahead. 0 off the water or without a
  /// predecessor.
  float GetBestCourseAngleToFinish(int32_t nLine, int32_t nPoint);
  /// The lattice cell that holds the finish, searched from the outermost strip inwards, and of
  /// its inner line the point whose angle to the finish is the largest (the lowest index on a
  /// tie); sets IndexBestLine and IndexBestPoint (-1 when no cell holds it).
  bool GetBestToFinishPoint();
  /// True when the finish lies in the strip between lines 1 and 2, which GetBestToFinishPoint
  /// does not search: within one time step of the start.
  bool GetFinishInFirstStrip() const;

 private:
  /// Whether the finish lies in the triangle of three sailable points.
  bool HoldsFinish(const TGridPoint& a, const TGridPoint& b, const TGridPoint& c) const;
  std::vector<TGridLine> lines_;
  int32_t countLines_ = 0;
  /// Scratch of SetNearestToCourseLine: each point's offset from the course line.
  std::vector<TBogen> offsets_;
};
