// The start box of the special beat and run and the boundary lines with their boxes and centre
// handles; all on the stored marks in minutes of arc.
#include "chart/CTMapToolsCourses.h"

#include <numbers>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"

/// Depth of a boundary's out-of-bounds box, sea miles.
static constexpr long double kBoundaryBoxSm = 0.5L;

void TMapToolsCourses::SetStartBox(TDataFactory& DataFactory) {
  const int32_t courseType = DataFactory.InterfaceCourse.CourseType;
  if (!IsSpecialCourse(courseType)) return;
  const int32_t sizeIndex = DataFactory.InterfaceTracks.FilterStartBoxIndex;
  if (sizeIndex < 0 || sizeIndex >= static_cast<int32_t>(StartBoxMeters.size())) return;
  if (!HasCourseMarks(DataFactory.InterfaceMap)) return;
  const TListTextItem& marks = DataFactory.InterfaceMap.MapListBuoys;
  const long double depthSm = StartBoxMeters[sizeIndex] * SeaMilesPerMeter / 2.0L;
  const long double downwindRad =
      TMathTools::AddRad(DataFactory.InterfaceCourse.CourseAngle * RadPerDeg<long double>,
                         std::numbers::pi_v<long double>);
  const TMinutes& committeeEnd = marks[1].Position;
  const TMinutes& pinEnd = marks[3].Position;
  DataFactory.InterfaceTracks.FilterPolygon = {
      TMathTools::MinutesToPoint(committeeEnd), TMathTools::MinutesToPoint(pinEnd),
      TMathTools::MinutesToPoint(TMathTools::GetMovePosition(pinEnd, downwindRad, depthSm)),
      TMathTools::MinutesToPoint(TMathTools::GetMovePosition(committeeEnd, downwindRad, depthSm)),
      TMathTools::MinutesToPoint(committeeEnd)};
}

void TMapToolsCourses::SetBoundary(TDataFactory& DataFactory) {
  TListBoundary& boundaries = DataFactory.InterfaceMap.MapListBoundary;
  if (!boundaries.IsActive) return;
  if (boundaries.IsLinkCourse) SetBoundaryLinkCourse(boundaries, DataFactory);
  SetBoundaryBox(DataFactory);
  GetBoundaryCenter(DataFactory);
}

void TMapToolsCourses::SetBoundaryLinkCourse(TListBoundary& ListBoundary,
                                             const TDataFactory& DataFactory) {
  const TInterfaceMap& map = DataFactory.InterfaceMap;
  if (!HasCourseMarks(map)) return;
  const long double axisRad = DataFactory.InterfaceCourse.CourseAngle * RadPerDeg<long double>;
  const long double offsetSm = ListBoundary.AWidth * SeaMilesPerMeter / 2.0L;
  ListBoundary.Clear();
  // Left of the axis first (looking up the course), then right.
  for (const long double side :
       {1.5L * std::numbers::pi_v<long double>, std::numbers::pi_v<long double> / 2.0L}) {
    const float bearingRad = TMathTools::AddRad(axisRad, side);
    TBoundary& boundary = ListBoundary.Add();
    boundary.Position[0] =
        TMathTools::GetMovePosition(map.MapListBuoys[2].Position, bearingRad, offsetSm);
    boundary.Position[3] =
        TMathTools::GetMovePosition(map.MapListBuoys[8].Position, bearingRad, offsetSm);
  }
  // The boundary dialog passes its own list, not the state hub's.
  GetBoundaryCenter(ListBoundary);
}

// The bearing from the line towards its box: square to the line, away from the course centre.
// A centre exactly on the line counts as lying on its right.
static float BoxBearingRad(const TBoundary& boundary, const TMinutes& courseCenter) {
  const TMinutes& from = boundary.Position[0];
  const TMinutes& to = boundary.Position[3];
  const float lineRad = TMathTools::AngleOfMinutesAsRad(from, to);
  // Cross product of (to - from) and (centre - from), north up: positive when the centre lies
  // on the left of the line.
  const bool centreOnLeft = TMathTools::OrientationOfPoint(to, from, courseCenter) > 0.0f;
  return TMathTools::AddRad(lineRad, centreOnLeft ? std::numbers::pi_v<long double> / 2.0L
                                                  : 1.5L * std::numbers::pi_v<long double>);
}

void TMapToolsCourses::SetBoundaryBox(TDataFactory& DataFactory) {
  TInterfaceMap& map = DataFactory.InterfaceMap;
  if (!HasMark(map, 0)) return;
  const TMinutes courseCenter = map.MapListBuoys[0].Position;
  TListBoundary& boundaries = map.MapListBoundary;
  for (int32_t i = 0; i < boundaries.Count(); ++i) {
    TBoundary& boundary = boundaries[i];
    const float boxRad = BoxBearingRad(boundary, courseCenter);
    boundary.Position[1] =
        TMathTools::GetMovePosition(boundary.Position[0], boxRad, kBoundaryBoxSm);
    boundary.Position[2] =
        TMathTools::GetMovePosition(boundary.Position[3], boxRad, kBoundaryBoxSm);
    for (size_t j = 0; j < boundary.Polygon.size(); ++j) {
      const TBogen corner = TMathTools::MinutesToBogen(boundary.Position[j]);
      boundary.Polygon[j] = {static_cast<float>(corner.xRad), static_cast<float>(corner.yRad)};
    }
  }
}

void TMapToolsCourses::GetBoundaryCenter(TDataFactory& DataFactory) {
  GetBoundaryCenter(DataFactory.InterfaceMap.MapListBoundary);
}

void TMapToolsCourses::GetBoundaryCenter(TListBoundary& ListBoundary) const {
  for (int32_t i = 0; i < ListBoundary.Count(); ++i) {
    TBoundary& boundary = ListBoundary[i];
    boundary.Position[4] = OnScreen_to_Minutes(TMathTools::GetCenter(
        Minutes_to_OnScreen(boundary.Position[0]), Minutes_to_OnScreen(boundary.Position[3])));
  }
}
