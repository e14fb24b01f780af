#pragma once
// Seventh level of the chart object: the course layouts (marks placed from the course settings
// by course type, the mark sequence and its legs), the conversions between the settings
// (metres, degrees), the layout (view pixels, radians) and the stored marks (minutes of arc),
// and turning the course into the wind.
//
// Layouts are computed in view pixels, x to the right and y downward; a bearing is in radians
// clockwise from up, and the point at distance r from P in bearing b is P + r (sin b, -cos b).
#include <cstdint>

#include "chart/CTMapToolsCourses.h"
#include "core/CTTypes.h"

/// The message of a refused layout.
inline constexpr const char* MarkAshoreOrInvalid = "Mark ashore or invalid";

/// What turning the course into the wind came to: turned; nothing to turn (the waypoint
/// course); no wind to turn to; or a layout refused (its message in `AMessage`), the course kept.
enum class TWindLink { Turned, Kept, NoWind, Refused };

class TMapToolsGesturesMarks : public TMapToolsCourses {
 public:
  TMapToolsGesturesMarks();
  ~TMapToolsGesturesMarks();

  // ----- Layouts ---------------------------------------------------------------------------
  /// Hides the marks the course type does not use, shows or hides the lines by the settings,
  /// places the marks (`GetWaypointsBySettings` for type 0, else `GetMarkPositionsBySettings`)
  /// and turns the start and finish boats. Returns the placing result.
  bool GetCourseBySettings(TDataFactory& DataFactory);
  /// Clears `Hide` of the course marks, then sets it for each listed index (others ignored).
  void SetHideMovableMarks(const TListInteger& Indices, TDataFactory& DataFactory);
  /// Lays the course of types 1 to 6 out from its settings. False, with `AMessage`
  /// "Mark ashore or invalid" and the stored marks unchanged, when a shown mark would lie
  /// ashore, the outer angles make no triangle or trapezoid, or the course marks are missing.
  /// Marks that already show the settings (`IsLayoutOfSettings`) stay where they are, and are
  /// refused the same way when a shown one lies ashore.
  bool GetMarkPositionsBySettings(TDataFactory& DataFactory);
  /// Stretches the start and finish lines of a waypoint course to their set lengths about
  /// their centres; refused like `GetMarkPositionsBySettings`, kept like it.
  bool GetWaypointsBySettings(TDataFactory& DataFactory);
  /// Whether the marks (minutes of map, and Pixels, the same marks in view pixels) already show
  /// the course settings as far as the course record keeps them: measured as a mark edit
  /// measures them, they give the same whole metres, whole degrees and bias index. A course
  /// edited on the chart is stored as its marks and these measured settings; laid out again
  /// from the rounded settings, and with the pixels per metre of the chart's southern edge, its
  /// marks would move by metres at every load.
  bool IsLayoutOfSettings(const TInterfaceMap& InterfaceMap,
                          const TInterfaceCourse& InterfaceCourse, const TListPointF& Pixels) const;
  /// Builds the mark sequence `CourseMarksPreView` ("S-1-4-1-4-F" and the like) of the course
  /// type and its loops; forces the lines a type cannot have.
  void SetPreViewCourseMarks(TDataFactory& DataFactory);
  /// `CourseMarksPreView` := the short beat-and-run sequence of the printed routing sheet.
  void SetPreViewCourseMarksBeatRun(TDataFactory& DataFactory);
  /// Builds `CourseListLegs` from the mark sequence: one leg per consecutive pair of marks.
  /// No legs for fewer than two marks or for a sequence naming a mark that does not exist.
  void GetCourseTracks(TDataFactory& DataFactory);

  // ----- Start and finish boats ------------------------------------------------------------
  /// The marks into view pixels, then `SetAngleStartBoat` and `SetAngleFinishBoat`.
  void SetAngleStartFinishBoat(TDataFactory& DataFactory);
  /// Mark 1's `Angle` := the bearing from the start line centre to the first waypoint (the
  /// second for types 1 and 2 with two or more), or to the finish centre without waypoints.
  void SetAngleStartBoat(const TListPointF& Pixels, TInterfaceMap& InterfaceMap,
                         const TInterfaceCourse& InterfaceCourse) const;
  /// Mark 4's `Angle` := for type 0 the bearing from the last waypoint (or the start centre) to
  /// the finish centre; for types 4 and 5 the course angle; otherwise the bearing from the
  /// finish centre to the last waypoint (or the start centre).
  void SetAngleFinishBoat(const TListPointF& Pixels, TInterfaceMap& InterfaceMap,
                          const TInterfaceCourse& InterfaceCourse) const;
  static void SetAngleStartBoatLocked(TInterfaceMap& InterfaceMap, float Angle);
  static void SetAngleFinishBoatLocked(TInterfaceMap& InterfaceMap, float Angle);

  // ----- Settings and layout ---------------------------------------------------------------
  /// The chart's seven course lengths := the settings (metres) in view pixels.
  void GetCourseDataAsPix(const TInterfaceCourse& InterfaceCourse);
  /// The chart's course angles := the settings (degrees) in radians, the line bearings from the
  /// pixel marks, each Temp angle := its committed twin, the start-line bias in radians.
  void GetCourseDataAsRad(const TInterfaceCourse& InterfaceCourse);
  /// The three angle settings := the chart's radians in whole degrees.
  void GetCourseDataAsGrad(TInterfaceCourse& InterfaceCourse) const;
  /// The length settings := the distances between the stored marks, whole metres.
  void GetCourseDataAsMeter(const TInterfaceMap& InterfaceMap,
                            TInterfaceCourse& InterfaceCourse) const;
  /// Pixel mark 0 := the middle of the axis, pixel mark 7 := the middle of the outer leg.
  void GetCourseDataAsPosition(const TInterfaceCourse& InterfaceCourse);

  // ----- Mark lists ------------------------------------------------------------------------
  /// `ListPosAsPix` := the stored marks (up to `CountMovableMarks`) in view pixels.
  void GetListPosMovableMarkAsPix(const TInterfaceMap& InterfaceMap);
  /// `ListPosAsPix` := List.
  void GetListPosMovableMarkAsPix(const TListPointF& List, const TInterfaceMap& InterfaceMap);
  /// `ListTempPosAsPix` := the stored marks in view pixels.
  void GetListTempPosMovableMarkAsPix(const TInterfaceMap& InterfaceMap);
  /// The marks' positions := `ListPosAsPix` in minutes of arc.
  void GetListPosMovableMarkAsMinutes(TInterfaceMap& InterfaceMap) const;
  /// True when every mark of List (view pixels) that is not hidden lies on water; tests in
  /// index order and stops at the first mark ashore. A point that is no number is ashore.
  bool GetMarksInWater(const TListPointF& List, const TInterfaceMap& InterfaceMap) const;

  // ----- Points ----------------------------------------------------------------------------
  static TPointF AddPoints(const TPointF& A, const TPointF& B);  ///< A + B
  static TPointF SubPoints(const TPointF& A, const TPointF& B);  ///< A - B
  static TPointF AddPointsHalf(const TPointF& A, const TPointF& B);  ///< (A + B) / 2
  static TPointF AddPointsInvX(const TPointF& A, const TPointF& B);  ///< (B.X - A.X, A.Y + B.Y)
  static TPointF AddPointsInvY(const TPointF& A, const TPointF& B);  ///< (A.X + B.X, B.Y - A.Y)

  // ----- Rebuilding steps on `ListTempPosAsPix` with the Temp angles and pixel lengths -----
  /// Moves candidate marks A and B apart or together about their midpoint until they are
  /// Length pixels apart; when they coincide, A goes Length/2 in bearing AngleDeg (degrees)
  /// and B Length/2 the opposite way.
  void GetStretchLineEnd(int32_t A, int32_t B, float AngleDeg, float Length);
  /// Mark "2" (9) of the triangle on the left of the axis, from the outer angles at marks "1"
  /// and "4". False, and nothing moved, when the angles make no triangle.
  bool GetGybeMarkTriangle();
  /// Marks "2" and "3" (9, 10) and the outer leg's centre (7) of the trapezoid. False, and
  /// nothing moved, when the outer angle at mark "1" makes no trapezoid.
  bool GetGybeMarkTrapezoid();
  /// Start line: for types other than 1 and 2 its centre the start distance below mark "4";
  /// the ends square to the axis turned by the bias, the committee-boat end (1) on the right.
  void GetRebuildStartLine(int32_t CourseType);
  /// Finish line the finish distance above mark "1", square to the axis.
  void GetRebuildFinishLine();
  /// Finish line of the trapezoid below mark "3", square to the outer leg's bearing.
  void GetRebuildFinishLineTrapezoid();

  // ----- Wind link -------------------------------------------------------------------------
  /// Turns the course axis into the wind of the shown boat at the course centre (the last
  /// active of true wind, GRIB wind, coach-boat wind and wind pattern), rounded to whole
  /// degrees (downwind for type 2), and lays it out anew; a refused layout puts the settings
  /// back. Then saves the course settings of the chart and rebuilds the legs. Nothing at all,
  /// the chart's settings file included, for course type 0, when the boat has no active wind
  /// source or when the wind found at the course centre is zero: then it gives NoWind, so that
  /// the click is answered.
  TWindLink SetLinkCourseToWind(TDataFactory& DataFactory);

 private:
  /// `AMessage` := "Mark ashore or invalid"; false.
  static bool RefuseLayout(TDataFactory& DataFactory);
  /// Pixels of one metre where a course of CourseType lies, the middle of its axis in
  /// `ListPosAsPix` (the chart's scale when the list holds no course).
  float CourseMeter_to_OnScreen(int32_t CourseType) const;
  /// Places the marks of `ListTempPosAsPix` from the chart's settings in pixels and radians: the
  /// axis about its centre, the gybe marks, then both lines. False when the outer angles make
  /// no triangle or trapezoid.
  bool PlaceMarksBySettings(const TInterfaceCourse& InterfaceCourse);
  /// Measured := the settings of a course of the type of InterfaceCourse as a mark edit
  /// measures them from the marks (minutes of InterfaceMap, view pixels Pixels).
  void MeasureLayoutSettings(const TInterfaceMap& InterfaceMap,
                             const TInterfaceCourse& InterfaceCourse, const TListPointF& Pixels,
                             TInterfaceCourse& Measured) const;

  // ----- Mark and boundary editing on the chart (CTMapToolsGesturesMarksEdit.cpp) ------------
 public:
  /// The message of a refused mark drag step.
  static constexpr const char* MarkAshore = "Mark ashore";
  /// The nearest entry of `ListPosAsPix` to Point (view pixels) when it lies less than 30 pixels
  /// away and the course shows it (not hidden, not mark 0 or 7 of a waypoint course, not on a
  /// hidden start or finish line); else -1.
  int32_t GetGestureMarkIndex(const TPointF& Point, const TInterfaceMap& InterfaceMap,
                              const TInterfaceCourse& InterfaceCourse);
  /// Searches the boundaries in list order for a handle less than 30 pixels from Point: 0 the
  /// line end `Position`[0], 1 the end `Position`[3], 2 the centre `Position`[4]. IndexBoundary
  /// := that boundary (the number of boundaries without a hit). `ListPosAsPix`[0..2] hold the
  /// handles of the last boundary tested. -1 without a hit.
  int32_t GetGestureBoundaryIndex(const TPointF& Point, int32_t& IndexBoundary,
                                  const TInterfaceMap& InterfaceMap);
  /// The double click at Point: without an edit mode, selects the mark or boundary handle under
  /// it and starts its edit (a boundary then no longer follows the course); during an edit,
  /// ends it and saves.
  void GetDoubleClick(const TPointF& Point, TDataFactory& DataFactory);
  bool GetMouseDoubleClickOn() const { return MouseDoubleClickOn; }
  /// Enters the marks edit; the chart's course geometry := the settings.
  void SetDoubleClickMovableMarkOn(const TInterfaceCourse& InterfaceCourse);
  void SetDoubleClickBoundaryOn();
  /// Ends the marks edit: the accepted pixels become the marks and the settings, then the
  /// chart's settings file is saved.
  virtual void SetDoubleClickMovableMarkOff(TDataFactory& DataFactory);
  /// Ends the boundary edit: the handles become the boundary's positions, the boundaries are
  /// rebuilt and the chart's settings file is saved.
  virtual void SetDoubleClickBoundaryOff(TDataFactory& DataFactory);
  /// The press of a drag at Point: the accepted marks (or the first three, the boundary
  /// handles) become the start of the drag.
  void GetStartMoveMarks(const TPointF& Point);
  void GetStartMoveBoundary(const TPointF& Point);
  /// One drag step of the selected mark to Point, the course following by its type. True when
  /// accepted; refused with `AMessage` "Mark ashore" when a shown mark would lie ashore, with
  /// the refusal of a leg of no length (`NoLengthRefusal`) when a leg would have none, and
  /// silently when a start or finish line would become shorter than 20 m or the course cannot
  /// be shaped. Nothing, and false, outside a marks edit.
  bool GetMoveMark(TDataFactory& DataFactory, const TPointF& Point);
  /// One drag step of the selected boundary handle to Point; never refused. Nothing outside a
  /// boundary edit.
  void GetMoveBoundary(TDataFactory& DataFactory, const TPointF& Point);
  /// Moves mark Index to Position (minutes) as a drag would and saves. The drag step's result;
  /// false, and nothing changed (the marks, the settings and the chart's settings file as they
  /// were), when the step is refused or Index names no course mark.
  bool GetSettingsByMarkPositions(int32_t Index, const TMinutes& Position,
                                  TDataFactory& DataFactory);
  /// `ListTempPosAsPix` := the drag start, the selected mark moved by `ShiftAsPix`.
  void GetListTempPosMovableMarkAsPix();
  /// The candidate handles of a boundary drag step.
  void GetListTempPosBoundaryAsPix();
  /// `ListPosAsPix`[0..2] := List[0..2].
  void GetListPosBoundaryAsPix(const TListPointF& List);
  /// The edited boundary's ends and centre := the positions of `ListPosAsPix`[0..2].
  void GetListPosBoundaryAsMinutes(TInterfaceMap& InterfaceMap) const;
  /// The selected mark's position in red in the main window's position read-out label.
  void GetMoveMarkLabel(TDataFactory& DataFactory) const;
  /// Asks the main window's chart image to repaint (the off-screen picture and the edit
  /// overlays); nothing when it is not registered.
  void RepaintChartImage(TDataFactory& DataFactory) const;

  // Moves that keep the layout, on `ListTempPosAsPix`; Angle is a screen bearing, radians.
  void GetMoveEntireCourse();
  void GetMoveLockedLineCenter(int32_t A, int32_t B, int32_t C, float Angle);
  void GetMoveLockedLineEndPoints(int32_t A, int32_t B, float Angle);
  void GetMoveLockedLinePoint(int32_t A, float Angle);
  void GetMoveOuterCourse();
  void GetMoveLockedLineMark2();
  void GetMoveLockedLineMark3();
  void GetOuterAnglesTriangle();
  void GetOuterAnglesTrapezoid();
  /// The axis after a move: `TempCourseAngle`, the chart's `CourseLength` and marks 0 and 7.
  void GetCourseDataAfterMove(const TInterfaceCourse& InterfaceCourse);
  /// False when the dragged end of the start or finish line comes within 20 m of the other.
  bool GetStartFinishValid() const;
  /// The caption of the length of a leg of the candidate (the course distance, the trapezoid's
  /// outer distance) that would be shown and stored as 0 whole metres; nullptr when there is
  /// none, and for the waypoint course, which has no lengths of its own.
  const char* CandidateLegOfNoLength(int32_t CourseType) const;

 private:
  void GetGestureWaypoints();
  void GetGestureMain(const TInterfaceCourse& InterfaceCourse);
  void GetGestureMainTrapezoid(const TInterfaceCourse& InterfaceCourse);
  /// The candidate of a drag step by course type; false when the course cannot be shaped.
  bool GetGestureCandidate(const TInterfaceCourse& InterfaceCourse);
  void SetBoatAnglesAfterMove(TDataFactory& DataFactory);
  /// Metres between candidate marks A and B.
  double CandidateDistanceM(int32_t A, int32_t B) const;
  /// The flags of the marks edit back to idle; the marks and settings as they are.
  void LeaveMarksEdit();
  void ShowMoveMark(TDataFactory& DataFactory);
  void SaveCourseSettings(TDataFactory& DataFactory);
};
