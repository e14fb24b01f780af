// TPackageMaps: the coach-boat wind and current fields of the boats, laid over a square area
// around the course, the data or the coach boats, and filled by inverse-distance weighting.
#include "sources/CTPackageMaps.h"

#include <array>
#include <mutex>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/ListIndex.h"

// Side of the field's area by its DimensionArea, metres.
constexpr std::array<float, 11> kFieldExtentM = {1000, 1500, 2000, 2500, 3000, 3500,
                                                 4000, 4500, 5000, 7500, 10000};
// Centre of a field's area (CenterArea).
constexpr int32_t kCentreCourse = 0;
constexpr int32_t kCentreData = 1;
constexpr int32_t kCentreCoachBoats = 2;
// The coach boats placed at the shown time fill slot 0.
constexpr int32_t kCoachBoatsAtShownTime = 0;
// The current field's extended area reaches 10 % beyond its area.
constexpr float kExtendedAreaPercent = 10.0f;

// DimensionArea is an index into the table of sides and must lie in 0..10: index 0 gives 1000 m,
// index 4 gives 3000 m and index 10 gives 10000 m. The steps are uneven at the end, so a side
// cannot be computed from its index.
static float ExtentM(const TSimulatorField& field) {
  return ItemAt(kFieldExtentM, field.DimensionArea);
}

TMapArea TPackageMaps::AreaAround(const TMinutes& centre, float extentM) const {
  // One sea mile is one minute of latitude, so metres divided by metres per mile are minutes. At
  // 1852 m per mile, a side of 3704 m is 2 minutes, and the area reaches 1 minute north and south
  // of the centre.
  const float halfHeight = extentM / MetersPerSeaMile / 2.0f;  // minutes of latitude
  // A minute of longitude covers less ground than one of latitude away from the equator, so the
  // width in minutes is stretched by the chart's ratio. With a ratio of 2, a half height of 1
  // minute gives a half width of 2 minutes. The result thus depends on the chart now loaded.
  const float halfWidth = halfHeight * MercatorTools->LatLonRatio;
  TMapArea area;
  area.P1 = {centre.Lon - halfWidth, centre.Lat - halfHeight};
  area.P2 = {centre.Lon + halfWidth, centre.Lat + halfHeight};
  area.PC = centre;
  return area;
}

TMapArea TPackageMaps::GetDataAreaCourse(float extentM, int32_t indexLeg,
                                         const TInterfaceCourse& course) const {
  return AreaAround(ItemAt(course.CourseListLegs, indexLeg).TrackCenter, extentM);
}

TMapArea TPackageMaps::GetDataAreaData(const TListMinutes& positions, float extentM) const {
  return AreaAround(TMathTools::GetCenter(positions), extentM);
}

TMapArea TPackageMaps::GetDataAreaCoachBoats(float extentM,
                                             const TInterfaceCoachBoat& coachBoat) const {
  return AreaAround(TMathTools::GetCenter(kCoachBoatsAtShownTime, coachBoat.ListCoachBoat),
                    extentM);
}

TMapArea TPackageMaps::DataAreaOf(const TSimulatorField& field, const TListMinutes& positions,
                                  const TDataFactory& dataFactory) const {
  // The positions matter for the data-centred area alone, so callers leave the list empty for the
  // other centres. A CenterArea that is neither data nor coach boats ends at the current leg of
  // the course.
  const float extentM = ExtentM(field);
  if (field.CenterArea == kCentreData) return GetDataAreaData(positions, extentM);
  if (field.CenterArea == kCentreCoachBoats) {
    return GetDataAreaCoachBoats(extentM, dataFactory.InterfaceCoachBoat);
  }
  return GetDataAreaCourse(extentM, dataFactory.IndexLeg, dataFactory.InterfaceCourse);
}

// The chart draws the fields while a job or the player fills them: each field is filled as a
// copy and published whole under the shared-state lock.
static void Publish(TSimulatorField& target, const TSimulatorField& filled,
                    TDataFactory& dataFactory) {
  // The lock is held for the copy alone; the slow grid and weighting steps have already run on the
  // caller's private field, so drawing does not wait for them.
  std::lock_guard lock(dataFactory.SharedStateLock);
  target.CopyFrom(filled);
}

void TPackageMaps::IntpSimulatorWind(int32_t boat, TDataFactory& dataFactory) {
  const TListCoachBoat& coachBoats = dataFactory.InterfaceCoachBoat.ListCoachBoat;
  TSimulatorField& shared = dataFactory.InterfaceCoachBoat.ListWindField.Items(boat);
  TSimulatorField field = shared;
  // The copy brings along the settings, which are wanted, and the vectors of the previous fill,
  // which belong to an area that may since have moved with the course or the boats.
  field.ListPVektor.clear();
  TListMinutes positions;
  if (field.CenterArea == kCentreData) {
    for (int32_t c = 0; c < coachBoats.Count(); ++c) {
      for (const TMeasuredWind& wind : coachBoats.Items(c).ListMeasuredWindFilter) {
        positions.push_back(wind.Position);
      }
    }
  }
  // The order is fixed: the area first, then the grid for it, then the values at the grid's
  // points. Each step works on what the one before left in the field.
  field.DataArea = DataAreaOf(field, positions, dataFactory);
  SetGridSimulatorField(false, field);
  field.IsApplied = true;
  ToolFactory->CubeTools->IntpSimulatorFieldPAtPos(kCoachBoatsAtShownTime, coachBoats, field);
  const TDateTime shownLocal = dataFactory.InterfaceTime.DateTimeLOC;
  // The measurements are compared with the shown local time, not GMT. The field is filled in
  // either case; this switch alone tells whether its values belong to the shown time.
  field.TimeInRange = coachBoats.HasWindAt(shownLocal);
  Publish(shared, field, dataFactory);
}

void TPackageMaps::SetDataAreaSimulator(const TListCVektor& measured, TSimulatorField& field,
                                        const TDataFactory& dataFactory) const {
  TListMinutes positions;
  if (field.CenterArea == kCentreData) {
    for (const TCVektor& vector : measured) positions.push_back(vector.Position);
  }
  // The extended area is derived from DataArea, so it has to be computed second and again whenever
  // DataArea changes.
  field.DataArea = DataAreaOf(field, positions, dataFactory);
  field.DataAreaExt = TMathTools::GetExtendDataArea(field.DataArea, kExtendedAreaPercent);
}

TListCVektor TPackageMaps::SetListDataInGridSimulator(const TListCVektor& measured,
                                                      const TSimulatorField& field) const {
  TListCVektor inside;
  for (const TCVektor& vector : measured) {
    if (TMathTools::GetInSquare(field.DataArea, vector.Position)) inside.push_back(vector);
  }
  return inside;
}

void TPackageMaps::IntpSimulatorCurrent(int32_t boat, TDataFactory& dataFactory) {
  const TListCVektor& measured = dataFactory.InterfaceCoachBoat.ListCurrentBaseField;
  TSimulatorField& shared = dataFactory.InterfaceCoachBoat.ListCurrentField.Items(boat);
  TSimulatorField field = shared;
  field.ListPVektor.clear();
  // The area is laid from all measured currents, and just those inside it are then weighted onto
  // the grid. With the data as centre, a far-off measurement therefore still shifts the centre
  // even if it ends up outside the area and adds nothing to the values.
  SetDataAreaSimulator(measured, field, dataFactory);
  SetGridSimulatorField(false, field);
  ToolFactory->CubeTools->IntpSimulatorFieldPAtPos(SetListDataInGridSimulator(measured, field),
                                                   field);
  // Unlike the wind field, the measured currents are not compared with the shown time here, so the
  // field counts as in range at whatever time is shown.
  field.TimeInRange = true;
  field.IsApplied = true;
  Publish(shared, field, dataFactory);
}

void TPackageMaps::IntpAllSimulatorCurrent(TDataFactory& dataFactory) {
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    // The boat's chosen source index decides here, not the field's IsActive or IsApplied switch,
    // so a field that was filled earlier is left alone once its boat has moved to another current
    // source.
    if (CurrentSourceOf(dataFactory.InterfaceRouting.IndexCurrent[static_cast<size_t>(boat)]) !=
        TCurrentSource::CoachBoats)
      continue;
    IntpSimulatorCurrent(boat, dataFactory);
  }
}
