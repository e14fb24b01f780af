// Editing the course marks and the boundaries on the chart: the hit tests of a double click, the
// edit modes, and the drag steps that move a mark or handle while the course keeps its layout.
//
// Notation of the drag steps (view pixels, x right, y down; bearings clockwise from up):
//   phi      the screen bearing of the drag, from `StartPosAsPix` to `PosAsPix`;
//   s(b)     |shift| cos(b - phi), the part of the drag along bearing b;
//   u(b)     the unit vector (sin b, -cos b) of bearing b.
#include "chart/CTMapToolsGesturesMarks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

#include "chart/CTCourseLimits.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTSortTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsListView.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"

/// A hit needs a distance strictly below this, view pixels.
static constexpr float kHitDistancePx = 30.0f;
/// The distance given to a hidden mark, so that it is never hit.
static constexpr float kHiddenMarkDistancePx = 65535.0f;
/// A leg shorter than this, metres, is shown and stored as a length of 0 whole metres.
static constexpr double kShortestLegM = 0.5;
/// The colour of the position read-out while a mark is dragged.
static constexpr TAlphaColor kMoveMarkLabelColor = 0xFFFF0000;

// A bearing of 0 gives (0, -1), straight up on the screen, and a quarter turn gives (1, 0), to the
// right. The minus sign is there because pixel y grows downwards.
static TPointF UnitVector(long double bearing) {
  return {static_cast<float>(std::sin(bearing)), static_cast<float>(-std::cos(bearing))};
}

// ----- Hit tests and edit modes ----------------------------------------------------------------

// Marks the course type or its hidden lines keep out of reach.
static bool IsExcludedMark(int32_t index, const TInterfaceCourse& course) {
  // On a waypoint course GetGestureWaypoints has no case for marks 0 and 7, so a drag of either
  // would move nothing else with it; they cannot be picked.
  if (course.CourseType == CourseWaypoints && (index == 0 || index == 7)) return true;
  if (course.CourseHideStartLine && index >= 1 && index <= 3) return true;
  return course.CourseHideFinishLine && index >= 4 && index <= 6;
}

// Returns the index of the mark under the point, or -1. Distances are taken from ListPosAsPix, so
// the caller has to bring that list up to date first. An empty list is a miss and must leave
// early, because order.front() below needs at least one entry.
int32_t TMapToolsGesturesMarks::GetGestureMarkIndex(const TPointF& Point,
                                                    const TInterfaceMap& InterfaceMap,
                                                    const TInterfaceCourse& InterfaceCourse) {
  if (ListPosAsPix.empty()) return -1;
  TListSingle distances(ListPosAsPix.size());
  for (size_t i = 0; i < ListPosAsPix.size(); ++i) {
    // The two lists may differ in length; a pixel entry without a buoy entry counts as visible.
    const bool hidden = i < InterfaceMap.MapListBuoys.size() && InterfaceMap.MapListBuoys[i].Hide;
    distances[i] =
        hidden ? kHiddenMarkDistancePx : TMathTools::DistanceOfPointF(Point, ListPosAsPix[i]);
  }
  TListInteger order;
  // The order is read as mark indexes, nearest first, while distances is still looked up by mark
  // index afterwards. The lines below rely on Sort leaving distances in its original order.
  TSortTools::Sort(distances, order);
  const int32_t nearest = order.front();
  // Only the nearest mark counts: an excluded one hides a farther one in reach.
  if (!(distances[nearest] < kHitDistancePx)) return -1;
  return IsExcludedMark(nearest, InterfaceCourse) ? -1 : nearest;
}

// Looks for a boundary handle under the point and returns its number 0 to 2, or -1. The first
// handle in reach wins, not the nearest: with handle 0 at 25 pixels and handle 1 at 5 pixels the
// result is 0. On a hit ListPosAsPix keeps the three handles of that boundary, which
// GetStartMoveBoundary then copies as the start of the drag.
int32_t TMapToolsGesturesMarks::GetGestureBoundaryIndex(const TPointF& Point,
                                                        int32_t& IndexBoundary,
                                                        const TInterfaceMap& InterfaceMap) {
  // Handles 0, 1 and 2 stand for entries 0, 3 and 4 of a boundary's Position list.
  // GetListPosBoundaryAsMinutes writes back by the same mapping, so both have to change together.
  static constexpr int32_t kHandlePositions[] = {0, 3, 4};
  const TListBoundary& boundaries = InterfaceMap.MapListBoundary;
  if (ListPosAsPix.size() < 3) ListPosAsPix.resize(3);
  // The caller's variable is the loop counter itself: it names the boundary on a hit and equals
  // Count() after a miss, not -1.
  for (IndexBoundary = 0; IndexBoundary < boundaries.Count(); ++IndexBoundary) {
    const TBoundary& boundary = boundaries.Items(IndexBoundary);
    for (int32_t handle = 0; handle < 3; ++handle)
      ListPosAsPix[handle] = Minutes_to_OnScreen(boundary.Position[kHandlePositions[handle]]);
    for (int32_t handle = 0; handle < 3; ++handle)
      if (TMathTools::DistanceOfPointF(Point, ListPosAsPix[handle]) < kHitDistancePx) return handle;
  }
  return -1;
}

// One double click starts an edit and the next one ends it. Marks are tried before boundaries, so
// a mark wins where both are in reach, and GestureSource records which was picked: 1 for a mark, 2
// for a boundary, -1 for neither.
void TMapToolsGesturesMarks::GetDoubleClick(const TPointF& Point, TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  if (!MouseDoubleClickOn) {
    GestureSource = -1;
    IndexBoundary = -1;
    // The pixel list is filled anew for each pick, because a boundary search or a boundary drag
    // overwrites its first three entries.
    GetListPosMovableMarkAsPix(map);
    MouseMarkIndex = GetGestureMarkIndex(Point, map, DataFactory.InterfaceCourse);
    if (MouseMarkIndex != -1) {
      GestureSource = 1;
    } else {
      MouseMarkIndex = GetGestureBoundaryIndex(Point, IndexBoundary, map);
      if (MouseMarkIndex != -1) {
        GestureSource = 2;
        map.MapListBoundary.IsLinkCourse = false;  // edited by hand, it no longer follows
      }
    }
  } else if (GestureSource == 1) {
    SetDoubleClickMovableMarkOff(DataFactory);
  } else if (GestureSource == 2) {
    SetDoubleClickBoundaryOff(DataFactory);
  }
  // Both Off methods set MouseMarkIndex to -1, so the double click that ends an edit stops here
  // and does not start another at once.
  if (MouseMarkIndex == -1 || MouseDoubleClickOn) return;
  if (GestureSource == 1) SetDoubleClickMovableMarkOn(DataFactory.InterfaceCourse);
  if (GestureSource == 2) SetDoubleClickBoundaryOn();
}

// Expects MouseMarkIndex and GestureSource to be set already. The course data is read in all three
// forms here, before the first drag step, since the steps work on angles and pixels held in
// members.
void TMapToolsGesturesMarks::SetDoubleClickMovableMarkOn(const TInterfaceCourse& InterfaceCourse) {
  MouseDoubleClickOn = true;
  MoveMapOn = false;
  MoveMovableMarkOn = true;
  MoveBoundaryOn = false;
  GetCourseDataAsRad(InterfaceCourse);
  GetCourseDataAsPix(InterfaceCourse);
  GetCourseDataAsPosition(InterfaceCourse);
}

void TMapToolsGesturesMarks::SetDoubleClickBoundaryOn() {
  MouseDoubleClickOn = true;
  MoveMapOn = false;
  MoveBoundaryOn = true;
  MoveMovableMarkOn = false;
}

void TMapToolsGesturesMarks::SaveCourseSettings(TDataFactory& DataFactory) {
  assert(ToolFactory && "the chart package sets the tool factory before any edit");
  ToolFactory->FileTools->SaveSettingsCourse(DataFactory);
}

// Clears the edit flags and lets the map itself be moved again, without storing anything.
// GestureSource keeps its value, so it alone does not tell whether an edit is running.
void TMapToolsGesturesMarks::LeaveMarksEdit() {
  MouseDoubleClickOn = false;
  MouseMarkIndex = -1;
  MoveMapOn = true;
  MoveMovableMarkOn = false;
  MoveBoundaryOn = false;
}

// Ends a mark edit and keeps its result. The marks go back into the map before the lengths are
// measured from it, and saving comes last so that it writes the new values.
void TMapToolsGesturesMarks::SetDoubleClickMovableMarkOff(TDataFactory& DataFactory) {
  LeaveMarksEdit();
  GetListPosMovableMarkAsMinutes(DataFactory.InterfaceMap);
  GetCourseDataAsGrad(DataFactory.InterfaceCourse);
  GetCourseDataAsMeter(DataFactory.InterfaceMap, DataFactory.InterfaceCourse);
  SaveCourseSettings(DataFactory);
}

void TMapToolsGesturesMarks::SetDoubleClickBoundaryOff(TDataFactory& DataFactory) {
  MouseDoubleClickOn = false;
  MouseMarkIndex = -1;
  MoveMapOn = true;
  MoveBoundaryOn = false;
  MoveMovableMarkOn = false;
  // IndexBoundary may be cleared only after this call, which returns without writing anything when
  // the index is -1.
  GetListPosBoundaryAsMinutes(DataFactory.InterfaceMap);
  IndexBoundary = -1;
  SetBoundary(DataFactory);
  SaveCourseSettings(DataFactory);
}

// ----- Drags -----------------------------------------------------------------------------------

void TMapToolsGesturesMarks::GetStartMoveMarks(const TPointF& Point) {
  StartPosAsPix = Point;
  // Each drag step is worked out from this copy and the whole shift since the press, not from the
  // step before. Refused steps and rounding therefore do not add up during a long drag.
  ListStartPosAsPix = ListPosAsPix;
  MouseDown = true;
}

void TMapToolsGesturesMarks::GetStartMoveBoundary(const TPointF& Point) {
  StartPosAsPix = Point;
  if (ListPosAsPix.size() < 3) ListPosAsPix.resize(3);
  ListStartPosAsPix.resize(std::max<size_t>(ListStartPosAsPix.size(), 3));
  // Only the first three entries belong to the boundary; the rest of a longer list is left as it
  // is.
  std::copy_n(ListPosAsPix.begin(), 3, ListStartPosAsPix.begin());
  MouseDown = true;
}

// Performs one drag step and returns whether it was accepted. A candidate layout is built in the
// Temp members and tested for its shape, for water under the marks, for legs of no length and for
// a start or finish line that is too short. Only a candidate that passes them all replaces the
// accepted marks and angles.
bool TMapToolsGesturesMarks::GetMoveMark(TDataFactory& DataFactory, const TPointF& Point) {
  if (GestureSource != 1) return false;
  // The layout steps index marks up to 11 directly, so a course without its full set of marks is
  // turned away before any of them run.
  if (!HasCourseMarks(DataFactory.InterfaceMap) ||
      ListStartPosAsPix.size() < static_cast<size_t>(CourseMarkCount))
    return false;
  PosAsPix = Point;
  ShiftAsPix = PosAsPix - StartPosAsPix;
  bool accepted = false;
  const bool shaped = GetGestureCandidate(DataFactory.InterfaceCourse);
  const bool inWater = shaped && GetMarksInWater(ListTempPosAsPix, DataFactory.InterfaceMap);
  // The tests run in order and each one needs the one before, so the message names the first
  // reason found. A layout that cannot be built, or a line that is too short, is refused without a
  // message being set here.
  if (shaped && !inWater) DataFactory.AMessage = MarkAshore;
  const char* noLeg =
      inWater ? CandidateLegOfNoLength(DataFactory.InterfaceCourse.CourseType) : nullptr;
  if (noLeg != nullptr) DataFactory.AMessage = NoLengthRefusal(noLeg);
  if (inWater && noLeg == nullptr && GetStartFinishValid()) {
    // Marks and angles are taken over together, since the boat angles and the next steps are
    // derived from both.
    ListPosAsPix = ListTempPosAsPix;
    CourseAngle = TempCourseAngle;
    CourseOuterAngle1 = TempCourseOuterAngle1;
    CourseOuterAngle4 = TempCourseOuterAngle4;
    StartAngle = TempStartAngle;
    FinishAngle = TempFinishAngle;
    accepted = true;
  }
  ShowMoveMark(DataFactory);
  return accepted;
}

// Builds the candidate for the dragged mark by course type and returns false when the outer marks
// cannot be placed. Dragging an end of the axis turns or stretches the course, so the lines that
// hang on it are rebuilt.
bool TMapToolsGesturesMarks::GetGestureCandidate(const TInterfaceCourse& InterfaceCourse) {
  const int32_t mark = MouseMarkIndex;
  const int32_t type = InterfaceCourse.CourseType;
  // This comes first: it copies the start layout and gives the dragged mark the full shift. The
  // steps for the course type then move the other marks, or replace the free shift by a locked
  // one.
  GetListTempPosMovableMarkAsPix();
  switch (type) {
    case CourseWaypoints:
      GetGestureWaypoints();
      return true;
    case CourseSpecialBeat:
    case CourseSpecialRun:
      GetGestureMain(InterfaceCourse);
      if (mark == 2 || mark == 8) GetRebuildStartLine(type);
      return true;
    case CourseSimpleBeatRun:
    case CourseBeatRun:
      GetGestureMain(InterfaceCourse);
      if (mark == 8 || mark == 11) {
        GetRebuildStartLine(type);
        GetRebuildFinishLine();
      }
      return true;
    case CourseTriangle:
      GetGestureMain(InterfaceCourse);
      if (mark == 9) GetOuterAnglesTriangle();
      if (mark != 8 && mark != 11) return true;
      GetRebuildStartLine(type);
      GetRebuildFinishLine();
      return GetGybeMarkTriangle();
    case CourseTrapezoid:
      GetGestureMainTrapezoid(InterfaceCourse);
      // Marks 9 and 10 have no case in GetGestureMainTrapezoid. They are locked here, once that
      // method has measured the axis bearing they slide along.
      if (mark == 9) GetMoveLockedLineMark2();
      if (mark == 10) GetMoveLockedLineMark3();
      if (mark != 8 && mark != 11) return true;
      // When the outer marks cannot be placed, neither line is rebuilt and the step is refused.
      if (!GetGybeMarkTrapezoid()) return false;
      GetRebuildStartLine(type);
      GetRebuildFinishLineTrapezoid();
      return true;
    default:
      return true;
  }
}

// Each line moves on its own here. Dragging a centre carries both ends along, while dragging one
// end leaves the other in place and sets the centre halfway: with mark 1 at (100, 200) and mark 3
// dragged from (140, 200) to (160, 200), mark 2 goes to (130, 200).
void TMapToolsGesturesMarks::GetGestureWaypoints() {
  TListPointF& marks = ListTempPosAsPix;
  const TListPointF& start = ListStartPosAsPix;
  switch (MouseMarkIndex) {
    case 2:
      marks[1] = start[1] + ShiftAsPix;
      marks[3] = start[3] + ShiftAsPix;
      break;
    case 1:
    case 3:
      marks[2] = AddPointsHalf(marks[1], marks[3]);
      break;
    case 5:
      marks[4] = start[4] + ShiftAsPix;
      marks[6] = start[6] + ShiftAsPix;
      break;
    case 4:
    case 6:
      marks[5] = AddPointsHalf(marks[4], marks[6]);
      break;
    default:
      break;
  }
  TempStartAngle = TMathTools::AngleOfPointAsRad(marks[1], marks[3]);
  TempFinishAngle = TMathTools::AngleOfPointAsRad(marks[4], marks[6]);
}

// Moves the dragged mark's line or the whole course, then measures the axis again. Marks 8, 9, 10
// and 11 have no case: they already carry the free shift, and GetGestureCandidate finishes them.
void TMapToolsGesturesMarks::GetGestureMain(const TInterfaceCourse& InterfaceCourse) {
  const long double a = TempCourseAngle;
  const long double bias = TempCourseBiasStart;
  switch (MouseMarkIndex) {
    case 0:
      GetMoveEntireCourse();
      break;
    case 1:
      GetMoveLockedLineEndPoints(1, 3, a + bias);
      break;
    case 2:
      // On a special course mark 2 is the lower end of the axis and moves freely.
      if (!IsSpecialCourse(InterfaceCourse.CourseType)) GetMoveLockedLineCenter(1, 2, 3, a);
      break;
    case 3:
      // The added half turn reverses both u(b) and s(b), so their product, the step, is the same
      // as without it. What differs from case 1 is that mark 3 follows the pointer and mark 1
      // mirrors it.
      GetMoveLockedLineEndPoints(3, 1, std::numbers::pi_v<long double> + a + bias);
      break;
    case 4:
      GetMoveLockedLineEndPoints(4, 6, a);
      break;
    case 5:
      GetMoveLockedLineCenter(4, 5, 6, a);
      break;
    case 6:
      GetMoveLockedLineEndPoints(6, 4, std::numbers::pi_v<long double> + a);
      break;
    default:
      break;
  }
  GetCourseDataAfterMove(InterfaceCourse);
}

void TMapToolsGesturesMarks::GetGestureMainTrapezoid(const TInterfaceCourse& InterfaceCourse) {
  const long double a = TempCourseAngle;
  const long double bias = TempCourseBiasStart;
  // The trapezoid's finish line lies square to the outer leg, not to the axis.
  const long double finish = a - TempCourseOuterAngle1;
  switch (MouseMarkIndex) {
    case 0:
      GetMoveEntireCourse();
      break;
    case 1:
      GetMoveLockedLineEndPoints(1, 3, a + bias);
      break;
    case 2:
      GetMoveLockedLineCenter(1, 2, 3, a);
      break;
    case 3:
      GetMoveLockedLineEndPoints(3, 1, std::numbers::pi_v<long double> + a + bias);
      break;
    case 4:
      GetMoveLockedLineEndPoints(4, 6, finish);
      break;
    case 5:
      GetMoveLockedLineCenter(4, 5, 6, finish);
      break;
    case 6:
      GetMoveLockedLineEndPoints(6, 4, std::numbers::pi_v<long double> + finish);
      break;
    case 7:
      GetMoveOuterCourse();
      break;
    default:
      break;
  }
  GetCourseDataAfterMove(InterfaceCourse);
}

// After every step, accepted or refused: the line boats, the picture, the stored marks, the
// read-out and the legs show the accepted state.
void TMapToolsGesturesMarks::ShowMoveMark(TDataFactory& DataFactory) {
  SetBoatAnglesAfterMove(DataFactory);
  RepaintChartImage(DataFactory);
  // The marks are stored before the read-out is written, because GetMoveMarkLabel prints the
  // position held in MapListBuoys.
  GetListPosMovableMarkAsMinutes(DataFactory.InterfaceMap);
  GetMoveMarkLabel(DataFactory);
  GetCourseTracks(DataFactory);
  SetListViewCourseThreadSafe(*ToolFactory->FormTools, &DataFactory.UIControls,
                              UIControlsIndex::ListView_Routing, DataFactory);
}

void TMapToolsGesturesMarks::RepaintChartImage(TDataFactory& DataFactory) const {
  assert(ToolFactory && "the chart package sets the tool factory before any edit");
  RepaintImage(*ToolFactory->FormTools, &DataFactory.UIControls, UIControlsIndex::Image_Map);
}

// Uses the accepted marks and angles, not the candidate's. Waypoint lines have directions of their
// own; on the other courses the boats follow the axis, and the trapezoid's finish boat is turned
// by the outer angle in the same way as its finish line.
void TMapToolsGesturesMarks::SetBoatAnglesAfterMove(TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  const TInterfaceCourse& course = DataFactory.InterfaceCourse;
  if (course.CourseType == CourseWaypoints) {
    SetAngleStartBoat(ListPosAsPix, map, course);
    SetAngleFinishBoat(ListPosAsPix, map, course);
    return;
  }
  SetAngleStartBoatLocked(map, CourseAngle);
  const float finishAngle =
      course.CourseType == CourseTrapezoid ? CourseAngle - CourseOuterAngle1 : CourseAngle;
  SetAngleFinishBoatLocked(map, finishAngle);
}

// A boundary step has no acceptance test: each one is taken over and written to the map at once.
// Saving waits for the closing double click.
void TMapToolsGesturesMarks::GetMoveBoundary(TDataFactory& DataFactory, const TPointF& Point) {
  if (GestureSource != 2) return;
  PosAsPix = Point;
  ShiftAsPix = PosAsPix - StartPosAsPix;
  GetListTempPosBoundaryAsPix();
  GetListPosBoundaryAsPix(ListTempPosAsPix);
  RepaintChartImage(DataFactory);
  GetListPosBoundaryAsMinutes(DataFactory.InterfaceMap);
}

// Plays an entered position as a single drag, from the mark's present pixel to the pixel of the
// position, so it meets the same tests as a drag by hand. Returns false for an unknown index or a
// refused position.
bool TMapToolsGesturesMarks::GetSettingsByMarkPositions(int32_t Index, const TMinutes& Position,
                                                        TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  GetListPosMovableMarkAsPix(map);
  if (!HasIndex(ListPosAsPix, Index) || Index >= CourseMarkCount) return false;
  GestureSource = 1;
  MouseMarkIndex = Index;
  SetDoubleClickMovableMarkOn(DataFactory.InterfaceCourse);
  GetStartMoveMarks(ListPosAsPix[Index]);
  // The copy is needed because ShowMoveMark writes the marks back through pixels even after a
  // refused step, which would shift them slightly.
  const TListTextItem marks = map.MapListBuoys;
  const bool moved = GetMoveMark(DataFactory, Minutes_to_OnScreen(Position));
  MouseDown = false;
  if (moved) {
    SetDoubleClickMovableMarkOff(DataFactory);
    return true;
  }
  // A refused position is no edit. Ended as one, the marks (gone through pixels and back) were
  // measured into the course settings and saved: a triangle's parallel offset and outer length
  // became the distances between its marks.
  LeaveMarksEdit();
  map.MapListBuoys = marks;
  return false;
}

// ----- Pixel lists -----------------------------------------------------------------------------

void TMapToolsGesturesMarks::GetListTempPosMovableMarkAsPix() {
  ListTempPosAsPix = ListStartPosAsPix;
  if (HasIndex(ListTempPosAsPix, MouseMarkIndex))
    ListTempPosAsPix[MouseMarkIndex] = ListStartPosAsPix[MouseMarkIndex] + ShiftAsPix;
}

void TMapToolsGesturesMarks::GetListTempPosBoundaryAsPix() {
  if (ListStartPosAsPix.size() < 3) return;
  const TListPointF& start = ListStartPosAsPix;
  ListTempPosAsPix.resize(std::max<size_t>(ListTempPosAsPix.size(), 3));
  TListPointF& handles = ListTempPosAsPix;
  handles[0] = start[0];
  handles[1] = start[1];
  switch (MouseMarkIndex) {
    case 0:
    case 1:
      handles[MouseMarkIndex] = start[MouseMarkIndex] + ShiftAsPix;
      handles[2] = AddPointsHalf(start[0], start[1]);
      return;
    case 2:
      // Handle 2 carries the whole boundary: all three handles take the same shift, so its length
      // and direction stay.
      for (int32_t i = 0; i < 3; ++i) handles[i] = start[i] + ShiftAsPix;
      return;
    default:
      return;
  }
}

void TMapToolsGesturesMarks::GetListPosBoundaryAsPix(const TListPointF& List) {
  if (List.size() < 3) return;
  if (ListPosAsPix.size() < 3) ListPosAsPix.resize(3);
  std::copy_n(List.begin(), 3, ListPosAsPix.begin());
}

void TMapToolsGesturesMarks::GetListPosBoundaryAsMinutes(TInterfaceMap& InterfaceMap) const {
  TListBoundary& boundaries = InterfaceMap.MapListBoundary;
  // Also covers the index left by a search without a hit, which equals Count().
  if (IndexBoundary < 0 || IndexBoundary >= boundaries.Count() || ListPosAsPix.size() < 3) return;
  TListMinutes& position = boundaries.Items(IndexBoundary).Position;
  position[0] = OnScreen_to_Minutes(ListPosAsPix[0]);
  position[3] = OnScreen_to_Minutes(ListPosAsPix[1]);
  position[4] = OnScreen_to_Minutes(ListPosAsPix[2]);
}

void TMapToolsGesturesMarks::GetMoveMarkLabel(TDataFactory& DataFactory) const {
  const TListTextItem& marks = DataFactory.InterfaceMap.MapListBuoys;
  if (MouseMarkIndex < 0 || MouseMarkIndex >= static_cast<int32_t>(marks.size())) return;
  assert(ToolFactory && "the chart package sets the tool factory before any edit");
  const std::string text = ToolFactory->StringTools->Format(marks[MouseMarkIndex].Position, 1);
  SetLabel(*ToolFactory->FormTools, &DataFactory.UIControls, UIControlsIndex::Label_Map,
           kMoveMarkLabelColor, text);
}

// ----- Moves that keep the layout --------------------------------------------------------------

void TMapToolsGesturesMarks::GetMoveEntireCourse() {
  for (size_t i = 0; i < ListTempPosAsPix.size(); ++i)
    if (static_cast<int32_t>(i) != MouseMarkIndex)
      ListTempPosAsPix[i] = ListStartPosAsPix[i] + ShiftAsPix;
}

// s(b): the part of the drag along bearing b, pixels.
static float DragAlong(const TPointF& shift, const TPointF& start, const TPointF& now,
                       long double bearing) {
  // For a drag of (30, -40) the length is 50 and phi about 36.9 degrees, so 40 pixels lie along
  // bearing 0 and 30 along a quarter turn.
  const long double phi = TMathTools::AngleOfPointAsRad(start, now);
  return static_cast<float>(std::hypot(shift.X, shift.Y) * std::cos(bearing - phi));
}

// Slides a whole line along the given bearing and drops the sideways part of the drag. With
// bearing 0 and a drag of (30, -40) all three marks move by (0, -40), which also replaces the free
// shift of the dragged one.
void TMapToolsGesturesMarks::GetMoveLockedLineCenter(int32_t A, int32_t B, int32_t C, float Angle) {
  const TPointF step = UnitVector(Angle) * DragAlong(ShiftAsPix, StartPosAsPix, PosAsPix, Angle);
  for (const int32_t mark : {A, B, C}) ListTempPosAsPix[mark] = ListStartPosAsPix[mark] + step;
}

// Stretches or shrinks a line about its centre. The ends move at right angles to Angle by opposite
// steps: with Angle 0 and a drag of (30, -40), A moves 30 pixels to the right and B 30 to the
// left, so the centre stays.
void TMapToolsGesturesMarks::GetMoveLockedLineEndPoints(int32_t A, int32_t B, float Angle) {
  const long double b = TMathTools::AddRad(Angle, std::numbers::pi_v<long double> / 2.0L);
  const TPointF step = UnitVector(b) * DragAlong(ShiftAsPix, StartPosAsPix, PosAsPix, b);
  ListTempPosAsPix[A] = ListStartPosAsPix[A] + step;
  ListTempPosAsPix[B] = ListStartPosAsPix[B] - step;
}

void TMapToolsGesturesMarks::GetMoveLockedLinePoint(int32_t A, float Angle) {
  const TPointF step = UnitVector(Angle) * DragAlong(ShiftAsPix, StartPosAsPix, PosAsPix, Angle);
  ListTempPosAsPix[A] = ListStartPosAsPix[A] + step;
}

void TMapToolsGesturesMarks::GetMoveOuterCourse() {
  ListTempPosAsPix[9] = ListStartPosAsPix[9] + ShiftAsPix;
  ListTempPosAsPix[10] = ListStartPosAsPix[10] + ShiftAsPix;
  ListTempPosAsPix[7] = AddPointsHalf(ListTempPosAsPix[9], ListTempPosAsPix[10]);
  // The direction of the finish line is derived from outer angle 1, so the angle is measured
  // before that line is rebuilt.
  GetOuterAnglesTrapezoid();
  GetRebuildFinishLineTrapezoid();
}

void TMapToolsGesturesMarks::GetMoveLockedLineMark2() {
  GetMoveLockedLinePoint(9, TempCourseAngle);
  ListTempPosAsPix[7] = AddPointsHalf(ListTempPosAsPix[9], ListTempPosAsPix[10]);
  GetOuterAnglesTrapezoid();
  GetRebuildFinishLineTrapezoid();
}

// Unlike mark 9, mark 10 takes no part in outer angle 1, which is formed from marks 11, 8 and 9.
// The angle is therefore not measured again.
void TMapToolsGesturesMarks::GetMoveLockedLineMark3() {
  GetMoveLockedLinePoint(10, TempCourseAngle);
  ListTempPosAsPix[7] = AddPointsHalf(ListTempPosAsPix[9], ListTempPosAsPix[10]);
  GetRebuildFinishLineTrapezoid();
}

void TMapToolsGesturesMarks::GetOuterAnglesTriangle() {
  const TListPointF& m = ListTempPosAsPix;
  TempCourseOuterAngle1 = TMathTools::GetAngle(m[11], m[8], m[9]);
  TempCourseOuterAngle4 = TMathTools::GetAngle(m[9], m[11], m[8]);
}

void TMapToolsGesturesMarks::GetOuterAnglesTrapezoid() {
  const TListPointF& m = ListTempPosAsPix;
  TempCourseOuterAngle1 = TMathTools::GetAngle(m[11], m[8], m[9]);
}

// Derives the axis from its two ends in pixels. With the lower end at (100, 300) and mark 8 at
// (100, 100) the bearing is 0, the length 200 and mark 0 goes to (100, 200). Mark 7 is centred
// between 9 and 10 only where the axis ends at mark 11.
void TMapToolsGesturesMarks::GetCourseDataAfterMove(const TInterfaceCourse& InterfaceCourse) {
  TListPointF& m = ListTempPosAsPix;
  const int32_t lowerEnd = AxisLowerMark(InterfaceCourse.CourseType);
  TempCourseAngle = TMathTools::AngleOfPointAsRad(m[lowerEnd], m[8]);
  CourseLength = TMathTools::DistanceOfPointF(m[lowerEnd], m[8]);
  m[0] = AddPointsHalf(m[lowerEnd], m[8]);
  if (lowerEnd == 11) m[7] = AddPointsHalf(m[9], m[10]);
}

// Measured on the chart positions rather than in pixels, so the limits in metres hold at any zoom.
double TMapToolsGesturesMarks::CandidateDistanceM(int32_t A, int32_t B) const {
  return TMathTools::DistanceOfMinutesAsMeter(OnScreen_to_Minutes(ListTempPosAsPix[A]),
                                              OnScreen_to_Minutes(ListTempPosAsPix[B]));
}

// Returns the caption of the first leg that would be stored as 0 metres, or nullptr when there is
// none. A waypoint course is not tested, and only the trapezoid has its outer leg from mark 9 to
// mark 10 tested as well.
const char* TMapToolsGesturesMarks::CandidateLegOfNoLength(int32_t CourseType) const {
  if (CourseType == CourseWaypoints) return nullptr;
  if (CandidateDistanceM(AxisLowerMark(CourseType), 8) < kShortestLegM)
    return CourseDistanceCaptionOf(CourseType);
  if (CourseType == CourseTrapezoid && CandidateDistanceM(9, 10) < kShortestLegM)
    return TrapezoidOuterDistanceCaption;
  return nullptr;
}

// Only the line whose end is being dragged is measured. Other drags pass, whatever length the
// lines have.
bool TMapToolsGesturesMarks::GetStartFinishValid() const {
  const auto isShortLine = [this](int32_t a, int32_t b) {
    return CandidateDistanceM(a, b) < MinCourseLineLengthM;
  };
  switch (MouseMarkIndex) {
    case 1:
    case 3:
      return !isShortLine(1, 3);
    case 4:
    case 6:
      return !isShortLine(4, 6);
    default:
      return true;
  }
}
