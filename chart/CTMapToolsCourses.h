#pragma once
// Sixth level of the chart object: the course settings' defaults, the routed boats at the shown
// time, the start box, the boundary lines and the centre and extent of the course.
//
// Course marks are the first twelve items of `MapListBuoys`: 0 course centre, 1 to 3 start line
// (committee-boat end, centre, pin), 4 to 6 finish line (same order), 7 centre of the
// trapezoid's outer leg, 8 to 11 the marks "1" to "4". Positions are minutes of arc.
#include <cstdint>

#include "chart/CTMapTools.h"
#include "core/CTTypes.h"

class TDataFactory;
class TInterfaceCourse;
class TInterfaceMap;
class TListBoundary;

/// Number of course marks every layout needs in `MapListBuoys`.
inline constexpr int32_t CourseMarkCount = 12;

class TMapToolsCourses : public TMapTools {
 public:
  TMapToolsCourses();
  ~TMapToolsCourses();

  // ----- Course settings -------------------------------------------------------------------
  /// The course settings of `InterfaceCourse` back to their defaults (lengths in metres, angles
  /// in degrees), the waypoints emptied and the line ends pulled apart (`CheckStartFinishLine`).
  void ResetCourseData(TDataFactory& DataFactory);
  /// Moves mark 1 by 0.002 minutes of longitude east when marks 1 and 3 lie less than 20 m
  /// apart, and mark 4 the same against mark 6, so that no line has zero length. Nothing for a
  /// mark list shorter than the course marks.
  void CheckStartFinishLine(TDataFactory& DataFactory);

  // ----- Routed boats at the shown time ----------------------------------------------------
  /// For every routed boat: `IndexSmallBoat` := the point of its best course on the shown leg
  /// at the shown time (-1 for none), and the left and right instrument panels that follow it
  /// take that point's values. Every panel first loses `IsApplied`.
  void SetBoatRoutingAtTime(TDataFactory& DataFactory);
  /// Lays a chain of small boats, one per time step, along every valid leg of every routed
  /// boat into the leg's `ListBoats`. Nothing for course types 1 and 2 or an unknown step.
  void SetListBoatRoutingAtTime(TDataFactory& DataFactory);

  // ----- Start box and boundaries ----------------------------------------------------------
  /// For course types 1 and 2: `FilterPolygon` := the box from the start line reaching half the
  /// chosen start-box size downwind, closed (five points, X longitude, Y latitude, minutes).
  /// Other types, an unknown size index or missing marks leave it unchanged.
  void SetStartBox(TDataFactory& DataFactory);
  /// When the boundary set is active: the linked lines (when linked to the course), then the
  /// boxes and the centre handles.
  void SetBoundary(TDataFactory& DataFactory);
  /// Replaces the boundaries of ListBoundary by two lines `AWidth` metres apart, parallel to the
  /// course axis from the level of the start line centre (mark 2) to that of mark "1" (mark 8):
  /// the left one first. Nothing when the course marks are missing.
  void SetBoundaryLinkCourse(TListBoundary& ListBoundary, const TDataFactory& DataFactory);
  /// For every boundary: the 0.5-sea-mile box on the side of the line away from the course
  /// centre (positions 1 and 2) and the box in radians (`Polygon`).
  void SetBoundaryBox(TDataFactory& DataFactory);
  /// For every boundary: the centre handle (position 4) := the midpoint of the line's ends,
  /// taken in view pixels.
  void GetBoundaryCenter(TDataFactory& DataFactory);
  /// The same for the boundaries of ListBoundary.
  void GetBoundaryCenter(TListBoundary& ListBoundary) const;

  // ----- Centre and extent of the course ---------------------------------------------------
  /// Mean of the shown leg's ends; `MapCenter` when `IndexLeg` names no leg.
  TMinutes GetLegCenter(const TDataFactory& DataFactory) const;
  /// Length of the shown leg in sea miles; 0 when `IndexLeg` names no leg.
  float GetLegDimension(const TDataFactory& DataFactory) const;
  /// Mean of the waypoint marks (a mark listed twice counts twice) and the shown lines' ends;
  /// `MapCenter` when there is none.
  TMinutes GetCourseCenter(const TInterfaceMap& InterfaceMap,
                           const TInterfaceCourse& InterfaceCourse) const;
  /// Twice the largest distance in sea miles from `MapCenter` to the marks of
  /// `GetCourseCenter`; 0 when there is none.
  float GetCourseDimension(const TInterfaceMap& InterfaceMap,
                           const TInterfaceCourse& InterfaceCourse) const;

 protected:
  /// Mark Index exists in the mark list.
  static bool HasMark(const TInterfaceMap& InterfaceMap, int32_t Index);
  /// Every course mark exists in the mark list.
  static bool HasCourseMarks(const TInterfaceMap& InterfaceMap);
  /// The marks counted by `GetCourseCenter`: the waypoints that exist, then the ends of the
  /// shown lines.
  static TListMinutes GetCourseMarkPositions(const TInterfaceMap& InterfaceMap,
                                             const TInterfaceCourse& InterfaceCourse);
};
