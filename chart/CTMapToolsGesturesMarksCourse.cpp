// The course layouts by course type, the mark sequence and its legs, the start and finish boat
// symbols and turning the course into the wind.
#include "chart/CTMapToolsGesturesMarks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "chart/CTCourseLimits.h"
#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"

// ----- Layouts ---------------------------------------------------------------------------------

// The course marks a course type does not use.
static TListInteger HiddenMarks(int32_t courseType, int32_t host) {
  switch (courseType) {
    case CourseWaypoints:
      return host == 1 ? TListInteger{0, 1, 2, 3, 4, 5, 6, 7} : TListInteger{0, 7};
    case CourseSpecialBeat:
    case CourseSpecialRun:
      return {4, 5, 6, 7, 9, 10, 11};
    case CourseSimpleBeatRun:
      return {1, 2, 3, 4, 5, 6, 7, 9, 10};
    case CourseBeatRun:
      return {7, 9, 10};
    case CourseTriangle:
      return {7, 10};
    default:
      return {};
  }
}

void TMapToolsGesturesMarks::SetHideMovableMarks(const TListInteger& Indices,
                                                 TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  const int32_t count = std::min(CourseMarkCount, static_cast<int32_t>(map.MapListBuoys.size()));
  for (int32_t i = 0; i < count; ++i) map.MapListBuoys[i].Hide = false;
  for (const int32_t index : Indices)
    if (index >= 0 && index < count) map.MapListBuoys[index].Hide = true;
}

bool TMapToolsGesturesMarks::GetCourseBySettings(TDataFactory& DataFactory) {
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  TInterfaceMap& map = DataFactory.InterfaceMap;
  SetHideMovableMarks(HiddenMarks(course.CourseType, DataFactory.Host), DataFactory);
  if (IsSpecialCourse(course.CourseType)) course.CourseIndexBias = SquareBiasIndex;
  if (HasCourseMarks(map)) {
    for (const int32_t i : {1, 2, 3}) map.MapListBuoys[i].Hide = course.CourseHideStartLine;
    for (const int32_t i : {4, 5, 6}) map.MapListBuoys[i].Hide = course.CourseHideFinishLine;
  }
  const bool placed = course.CourseType == CourseWaypoints
                          ? GetWaypointsBySettings(DataFactory)
                          : GetMarkPositionsBySettings(DataFactory);
  SetAngleStartFinishBoat(DataFactory);
  return placed;
}

bool TMapToolsGesturesMarks::GetMarkPositionsBySettings(TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  const TListPointF accepted = ListPosAsPix;
  GetListTempPosMovableMarkAsPix(map);
  if (!HasCourseMarks(map) || ListTempPosAsPix.size() < static_cast<size_t>(CourseMarkCount))
    return RefuseLayout(DataFactory);
  ListPosAsPix = ListTempPosAsPix;
  GetCourseDataAsPix(course);
  GetCourseDataAsRad(course);
  // Marks that already show the settings are not laid out again, yet they need not lie on water:
  // a course read from a file was stored on another chart's coast, or moved there by hand.
  const bool laidOut = IsLayoutOfSettings(map, course, ListTempPosAsPix);
  if ((!laidOut && !PlaceMarksBySettings(course)) || !GetMarksInWater(ListTempPosAsPix, map)) {
    ListPosAsPix = accepted;
    return RefuseLayout(DataFactory);
  }
  if (!laidOut) {
    ListPosAsPix = ListTempPosAsPix;
    GetListPosMovableMarkAsMinutes(map);
  }
  SetAngleStartBoat(ListPosAsPix, map, course);
  SetAngleFinishBoat(ListPosAsPix, map, course);
  course.CourseWayPoints =
      IsSpecialCourse(course.CourseType) ? TListInteger{2, 8} : TListInteger{11, 8};
  if (course.CourseType == CourseTriangle) course.CourseWayPoints.push_back(9);
  if (course.CourseType == CourseTrapezoid)
    course.CourseWayPoints.insert(course.CourseWayPoints.end(), {9, 10});
  SetStartBox(DataFactory);
  SetBoundary(DataFactory);
  return true;
}

bool TMapToolsGesturesMarks::PlaceMarksBySettings(const TInterfaceCourse& course) {
  TListPointF& marks = ListTempPosAsPix;
  const int32_t lowerEnd = AxisLowerMark(course.CourseType);
  marks[0] = AddPointsHalf(marks[8], marks[lowerEnd]);
  marks[8] = TMathTools::RotatePoint(marks[0], marks[8], CourseAngle);
  marks[lowerEnd] = TMathTools::RotatePoint(marks[0], marks[lowerEnd],
                                            CourseAngle + std::numbers::pi_v<long double>);
  GetStretchLineEnd(8, lowerEnd, course.CourseAngle, CourseLength);
  bool shaped = true;
  if (course.CourseType == CourseTriangle) shaped = GetGybeMarkTriangle();
  if (course.CourseType == CourseTrapezoid) shaped = GetGybeMarkTrapezoid();
  GetRebuildStartLine(course.CourseType);
  if (course.CourseType == CourseTrapezoid) {
    GetRebuildFinishLineTrapezoid();
  } else {
    GetRebuildFinishLine();
  }
  return shaped;
}

bool TMapToolsGesturesMarks::GetWaypointsBySettings(TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  GetListTempPosMovableMarkAsPix(map);
  if (!HasCourseMarks(map) || ListTempPosAsPix.size() < static_cast<size_t>(CourseMarkCount))
    return RefuseLayout(DataFactory);
  // As for the other layouts: marks that already show the settings are looked at all the same.
  const bool laidOut = IsLayoutOfSettings(map, DataFactory.InterfaceCourse, ListTempPosAsPix);
  if (!laidOut) {
    GetCourseDataAsPix(DataFactory.InterfaceCourse);
    GetStretchLineEnd(1, 3, 0.0f, CourseStartLength);
    GetStretchLineEnd(4, 6, 0.0f, CourseFinishLength);
  }
  if (!GetMarksInWater(ListTempPosAsPix, map)) return RefuseLayout(DataFactory);
  ListPosAsPix = ListTempPosAsPix;
  if (!laidOut) GetListPosMovableMarkAsMinutes(map);
  return true;
}

// ----- Marks that already show their settings ---------------------------------------------------

// What a layout of the course's type places the marks from, as the course record keeps it: the
// lengths in whole metres, the angles in whole degrees and the start line's bias index. A
// waypoint course only stretches its lines. The record also keeps the settings of the other
// types (the outer leg of a trapezoid laid out before a simple beat/run, say), which the marks of
// this type need not show: compared as well, they had the course laid out anew at every chart
// load, its marks moved by the pixels of the zoom it was loaded at.
static std::vector<long> LayoutSettings(const TInterfaceCourse& course) {
  const auto whole = [](float value) { return std::lround(value); };
  if (course.CourseType == CourseWaypoints)
    return {whole(course.CourseStartLength), whole(course.CourseFinishLength)};
  // A bearing of 359.6 degrees is kept as 360, one of 0.4 degrees as 0: the same axis.
  std::vector<long> settings{
      whole(course.CourseLength),       NormalizeDeg360(whole(course.CourseAngle)),
      whole(course.CourseStartLength),  whole(course.CourseFinishDistance),
      whole(course.CourseFinishLength), course.CourseIndexBias};
  // The start line of a special course is the axis's lower end, not a distance below mark "4".
  if (!IsSpecialCourse(course.CourseType)) settings.push_back(whole(course.CourseStartDistance));
  if (course.CourseType == CourseTriangle)
    settings.insert(settings.end(),
                    {whole(course.CourseOuterAngle1), whole(course.CourseOuterAngle4)});
  if (course.CourseType == CourseTrapezoid)
    settings.insert(settings.end(), {whole(course.CourseParallel), whole(course.CourseOuterLength),
                                     whole(course.CourseOuterAngle1)});
  return settings;
}

// The settings as a mark edit measures them from the marks (view pixels p): the axis bearing and
// the outer angles the drag steps take, the distances `GetCourseDataAsMeter` takes, and the
// start line's turn from square to the axis.
void TMapToolsGesturesMarks::MeasureLayoutSettings(const TInterfaceMap& map,
                                                   const TInterfaceCourse& course,
                                                   const TListPointF& p,
                                                   TInterfaceCourse& measured) const {
  measured.CourseType = course.CourseType;
  GetCourseDataAsMeter(map, measured);
  const int32_t lowerEnd = AxisLowerMark(course.CourseType);
  const long double axisRad = TMathTools::AngleOfPointAsRad(p[lowerEnd], p[8]);
  const long double outer1Rad = TMathTools::GetAngle(p[11], p[8], p[9]);
  const bool triangle = course.CourseType == CourseTriangle;
  const bool trapezoid = course.CourseType == CourseTrapezoid;
  measured.CourseAngle = static_cast<float>(axisRad * DegPerRad<long double>);
  measured.CourseOuterAngle1 = triangle || trapezoid
                                   ? static_cast<float>(outer1Rad * DegPerRad<long double>)
                                   : course.CourseOuterAngle1;
  measured.CourseOuterAngle4 = triangle ? TMathTools::GetAngle(p[9], p[11], p[8]) * DegPerRad<float>
                                        : course.CourseOuterAngle4;
  // The offset of mark "2" is measured with the outer angle the edit had, not its whole degrees.
  if (triangle || trapezoid) {
    measured.CourseParallel = static_cast<float>(TMathTools::ParallelOfMinutesAsMeter(
        outer1Rad, map.MapListBuoys[8].Position, map.MapListBuoys[9].Position));
  }
  // The start line's bearing from its pin end to its committee-boat end is the axis turned by
  // a right angle and the bias.
  const long double biasRad = NormalizeRadPi(TMathTools::AngleOfPointAsRad(p[3], p[1]) -
                                             std::numbers::pi_v<long double> / 2 - axisRad);
  measured.CourseIndexBias =
      SquareBiasIndex + static_cast<int32_t>(std::lround(biasRad * DegPerRad<long double>));
}

bool TMapToolsGesturesMarks::IsLayoutOfSettings(const TInterfaceMap& map,
                                                const TInterfaceCourse& course,
                                                const TListPointF& pixels) const {
  TInterfaceCourse measured;
  MeasureLayoutSettings(map, course, pixels, measured);
  return LayoutSettings(measured) == LayoutSettings(course);
}

// ----- Mark sequence and legs ------------------------------------------------------------------

// The loops of the windward-leeward, triangle and trapezoid courses.
static std::string LoopSequence(const TInterfaceCourse& course) {
  std::string text;
  switch (course.CourseType) {
    case CourseBeatRun:
      for (int32_t loop = 0; loop < course.CourseInnerLoops; ++loop)
        text += loop == 0 ? "1-4" : "-1-4";
      return text;
    case CourseTriangle:
      switch (course.CourseInnerLoops) {
        case 1:
          return "1-2-4-1-4";
        case 2:
          return "1-2-4-1-4-1-2-4";
        case 3:
          return "1-4-1-2-4";
        case 4:
          return "1-4-1-2-4-1-4";
        default:
          return "";
      }
    case CourseTrapezoid:
      text = "1-";
      for (int32_t loop = 0; loop < course.CourseInnerLoops; ++loop) text += "4-1-";
      text += "2-3";
      for (int32_t loop = 0; loop < course.CourseOuterLoops; ++loop) text += "-2-3";
      return text;
    default:
      return "";
  }
}

void TMapToolsGesturesMarks::SetPreViewCourseMarks(TDataFactory& DataFactory) {
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  if (course.CourseType == CourseWaypoints) {
    course.CourseMarksPreView = "See waypoints";
    return;
  }
  std::string text;
  if (course.CourseType == CourseSimpleBeatRun) {
    course.CourseHideStartLine = true;
    course.CourseHideFinishLine = true;
    course.CourseFinishWindward = false;
    text += "4-1-4";
  }
  if (!course.CourseHideStartLine) text += "S-";
  if (IsSpecialCourse(course.CourseType)) {
    course.CourseHideStartLine = false;
    course.CourseHideFinishLine = true;
    course.CourseFinishWindward = false;
    text += "1";
  }
  text += LoopSequence(course);
  if (course.CourseFinishWindward && course.CourseType != CourseTrapezoid) text += "-1";
  if (!course.CourseHideFinishLine) text += "-F";
  course.CourseMarksPreView = text;
}

void TMapToolsGesturesMarks::SetPreViewCourseMarksBeatRun(TDataFactory& DataFactory) {
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  switch (course.CourseType) {
    case CourseWaypoints:
      course.CourseMarksPreView = "";
      return;
    case CourseSpecialBeat:
    case CourseSpecialRun:
      course.CourseMarksPreView = "S-1-S";
      return;
    case CourseSimpleBeatRun:
      course.CourseMarksPreView = "4-1-4";
      return;
    default:
      course.CourseMarksPreView = course.CourseHideStartLine ? "4-1-4" : "S-1-4";
      return;
  }
}

// The mark index of one name of a mark sequence: "S" the start line centre, "F" the finish
// line centre, "1" to "4" the marks 8 to 11; 0 for anything else.
static int32_t MarkIndexOfName(const std::string& name) {
  if (name == "S") return 2;
  if (name == "F") return 5;
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '4') return 8 + (name[0] - '1');
  return 0;
}

static TListInteger SequenceOfPreView(const std::string& preView) {
  TListInteger sequence;
  size_t begin = 0;
  for (;;) {
    const size_t end = preView.find('-', begin);
    sequence.push_back(MarkIndexOfName(preView.substr(begin, end - begin)));
    if (end == std::string::npos) return sequence;
    begin = end + 1;
  }
}

static TListInteger MarkSequence(const TInterfaceCourse& course) {
  if (course.CourseType != CourseWaypoints) return SequenceOfPreView(course.CourseMarksPreView);
  TListInteger sequence;
  if (!course.CourseHideStartLine) sequence.push_back(2);
  sequence.insert(sequence.end(), course.CourseWayPoints.begin(), course.CourseWayPoints.end());
  if (!course.CourseHideFinishLine) sequence.push_back(5);
  return sequence;
}

static void SetLegEnds(TCourseLeg& leg, const TTextItem& start, int32_t startIndex,
                       const TTextItem& finish, int32_t finishIndex) {
  leg.TrackMarkStartIndex = startIndex;
  leg.TrackMarkFinishIndex = finishIndex;
  leg.TrackMarkStart = start.Name;
  leg.TrackMarkFinish = finish.Name;
  leg.TrackStart = start.Position;
  leg.TrackFinish = finish.Position;
  leg.TrackCenter = TMathTools::GetCenter(start.Position, finish.Position);
  leg.TrackStartBogen = TMathTools::MinutesToBogen(leg.TrackStart);
  leg.TrackCenterBogen = TMathTools::MinutesToBogen(leg.TrackCenter);
  leg.TrackFinishBogen = TMathTools::MinutesToBogen(leg.TrackFinish);
  leg.TrackAngle = TMathTools::AngleOfMinutesAsDeg(leg.TrackStart, leg.TrackFinish);
  leg.TrackDistance =
      static_cast<float>(TMathTools::DistanceOfMinutesAsMeter(leg.TrackStart, leg.TrackFinish));
}

void TMapToolsGesturesMarks::GetCourseTracks(TDataFactory& DataFactory) {
  const TInterfaceMap& map = DataFactory.InterfaceMap;
  TCourseListLegs& legs = DataFactory.InterfaceCourse.CourseListLegs;
  const TListInteger sequence = MarkSequence(DataFactory.InterfaceCourse);
  const bool marksExist = std::all_of(sequence.begin(), sequence.end(),
                                      [&map](int32_t index) { return HasMark(map, index); });
  // The leg buttons of the main window stop at the count, so it must follow every rebuild.
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  if (sequence.size() < 2 || !marksExist) {
    legs.clear();
  } else {
    legs.resize(sequence.size() - 1);
    for (size_t i = 0; i + 1 < sequence.size(); ++i)
      SetLegEnds(legs[i], map.MapListBuoys[sequence[i]], sequence[i],
                 map.MapListBuoys[sequence[i + 1]], sequence[i + 1]);
  }
  course.CourseCountLegs = static_cast<int32_t>(legs.size());
  // A course of fewer legs than before would leave the shown leg past its last one: a leg the
  // window names, routes and prints although the course has none there.
  DataFactory.IndexLeg =
      std::clamp(DataFactory.IndexLeg, 0, std::max(course.CourseCountLegs - 1, 0));
}

// ----- Start and finish boats ------------------------------------------------------------------

void TMapToolsGesturesMarks::SetAngleStartFinishBoat(TDataFactory& DataFactory) {
  GetListPosMovableMarkAsPix(DataFactory.InterfaceMap);
  SetAngleStartBoat(ListPosAsPix, DataFactory.InterfaceMap, DataFactory.InterfaceCourse);
  SetAngleFinishBoat(ListPosAsPix, DataFactory.InterfaceMap, DataFactory.InterfaceCourse);
}

static bool HasPixel(const TListPointF& pixels, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(pixels.size());
}

void TMapToolsGesturesMarks::SetAngleStartBoat(const TListPointF& Pixels,
                                               TInterfaceMap& InterfaceMap,
                                               const TInterfaceCourse& InterfaceCourse) const {
  const TListInteger& waypoints = InterfaceCourse.CourseWayPoints;
  int32_t target = 5;
  if (!waypoints.empty())
    target = IsSpecialCourse(InterfaceCourse.CourseType) && waypoints.size() >= 2 ? waypoints[1]
                                                                                  : waypoints[0];
  if (!HasCourseMarks(InterfaceMap) || !HasPixel(Pixels, 5) || !HasPixel(Pixels, target)) return;
  SetAngleStartBoatLocked(InterfaceMap, TMathTools::AngleOfPointAsRad(Pixels[2], Pixels[target]));
}

void TMapToolsGesturesMarks::SetAngleFinishBoat(const TListPointF& Pixels,
                                                TInterfaceMap& InterfaceMap,
                                                const TInterfaceCourse& InterfaceCourse) const {
  const TListInteger& waypoints = InterfaceCourse.CourseWayPoints;
  const int32_t last = waypoints.empty() ? 2 : waypoints.back();
  if (!HasCourseMarks(InterfaceMap) || !HasPixel(Pixels, 5) || !HasPixel(Pixels, last)) return;
  switch (InterfaceCourse.CourseType) {
    case CourseWaypoints:
      SetAngleFinishBoatLocked(InterfaceMap,
                               TMathTools::AngleOfPointAsRad(Pixels[last], Pixels[5]));
      return;
    case CourseBeatRun:
    case CourseTriangle:
      SetAngleFinishBoatLocked(InterfaceMap, CourseAngle);
      return;
    default:
      SetAngleFinishBoatLocked(InterfaceMap,
                               TMathTools::AngleOfPointAsRad(Pixels[5], Pixels[last]));
      return;
  }
}

void TMapToolsGesturesMarks::SetAngleStartBoatLocked(TInterfaceMap& InterfaceMap, float Angle) {
  if (HasMark(InterfaceMap, 1)) InterfaceMap.MapListBuoys[1].Angle = Angle;
}

void TMapToolsGesturesMarks::SetAngleFinishBoatLocked(TInterfaceMap& InterfaceMap, float Angle) {
  if (HasMark(InterfaceMap, 4)) InterfaceMap.MapListBuoys[4].Angle = Angle;
}

// ----- Wind link -------------------------------------------------------------------------------

// The wind of boat at position, from the last of its active sources in the order true wind,
// GRIB wind, coach-boat wind, wind pattern; nothing when none is active.
static std::optional<TCartesian> WindAtCourse(const TDataFactory& DataFactory,
                                              const TCubeTools& cubeTools, int32_t boat,
                                              const TMinutes& position) {
  const TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const auto isActive = [](const std::unique_ptr<TCube2D>& cube) {
    return cube && cube->GetIsActive();
  };
  std::optional<TCartesian> wind;
  if (isActive(routing.TrueWindCube[boat]))
    wind = TMathTools::PolarToCartesian(routing.TrueWind[boat]);
  if (isActive(routing.GRIBWindCube[boat]))
    wind = cubeTools.IntpVektor(DataFactory.InterfaceTime.DateTimeGMT,
                                TMathTools::MinutesToBogen(position),
                                routing.GRIBWindDataCube[boat].get());
  if (WindSourceOf(routing.IndexWind[boat]) == TWindSource::CoachBoats)
    wind = cubeTools.IntpVektorCAtPos(TCoachBoat::UseChart,
                                      DataFactory.InterfaceCoachBoat.ListCoachBoat, position);
  if (isActive(routing.PatternWindCube[boat]))
    wind = cubeTools.IntpVektorCAtPos(routing.PatternWindCube[boat].get(), position,
                                      routing.TrueWind[boat]);
  return wind;
}

TWindLink TMapToolsGesturesMarks::SetLinkCourseToWind(TDataFactory& DataFactory) {
  TInterfaceCourse& course = DataFactory.InterfaceCourse;
  const int32_t boat = DataFactory.IndexBoat;
  if (course.CourseType == CourseWaypoints || !HasCourseMarks(DataFactory.InterfaceMap))
    return TWindLink::Kept;
  if (boat < 0 || boat >= static_cast<int32_t>(BoatCount)) return TWindLink::Kept;
  assert(ToolFactory && "the chart package sets the tool factory before any course operation");
  const std::optional<TCartesian> wind =
      WindAtCourse(DataFactory, *ToolFactory->CubeTools, boat,
                   DataFactory.InterfaceMap.MapListBuoys[0].Position);
  // Without a wind, or where the field holds none, the course would swing to 90 degrees, the
  // direction the zero vector is given.
  if (!wind || (wind->X == 0.0f && wind->Y == 0.0f)) return TWindLink::NoWind;
  DataFactory.StoreCourse();
  const long double windDeg = TMathTools::CartesianToPolar(*wind).Winkel * DegPerRad<long double>;
  course.CourseAngle = static_cast<float>(std::nearbyint(windDeg));
  if (course.CourseType == CourseSpecialRun)
    course.CourseAngle = TMathTools::AddDeg(180.0f, course.CourseAngle);
  const bool laidOut = GetMarkPositionsBySettings(DataFactory);
  if (!laidOut) DataFactory.RestoreCourse();
  ToolFactory->FileTools->SaveSettingsCourse(DataFactory);
  GetCourseTracks(DataFactory);
  return laidOut ? TWindLink::Turned : TWindLink::Refused;
}
