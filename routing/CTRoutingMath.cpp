/*
 * Answers what the routed boat meets at a place and moment and how fast it can sail there. A
 * look-up picks the boat's wind or current source by its index, and the two vectors added give the
 * wind over the water, from which the polar table yields angles, speeds and tack times.
 * GetSailingTimeRhumbLine builds on these to time a straight leg with the heading corrected for
 * drift. Coach-boat data comes from the snapshot TakeFields copies, once it is set as Fields, or
 * else from shared state under its lock. The leg figures at the end ask the same look-ups at
 * start, middle and finish, so the leg's times must be set first.
 */
#include "routing/CTRoutingMath.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>

#include "core/CTAngles.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceMap.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRoutedBoat.h"
#include "routing/CTRoutingGeometry.h"

namespace {

// Narrowed to float once, so that it compares with the float speeds of the wind vectors without a
// mixed-precision step.
constexpr float kMinWind = static_cast<float>(MinRoutingWindSpeed);
// The drift loop's passes: heading and boat speed settle within a few.
constexpr int32_t kDriftPasses = 10;

}  // namespace

// One leg's copy of the coach-boat data. The two flags say which half was filled: a look-up that
// finds its flag unset goes to the shared state instead. GetWind places the boats inside this copy
// at every look-up, so one snapshot must stay with one routing thread.
struct TRoutingFields {
  bool CoachWind = false;
  TListCoachBoat CoachBoats;
  TDateTime AveragingSpan = 0.0;
  bool CoachCurrent = false;
  TSimulatorField Current;
};

namespace {

// The index into the per-boat arrays of the routing state (sources, cubes, true wind, progress
// bars). It is not range-checked here, so the routed boat has to be set before a look-up.
size_t Boat(const TInterfaceRouting& routing) {
  return static_cast<size_t>(TRoutedBoat::Of(routing));
}

// A wind weaker than the minimum is raised to it in the same direction; (0, 0) points north.
TCartesian AtLeastMinimumWind(const TCartesian& wind) {
  const float speed = TMathTools::BetragOfCartesian(wind);
  if (speed >= kMinWind) return wind;
  // Tested before the scaling below, which would divide zero by zero. Were the minimum 2 knots, a
  // wind of (0.6, 0.8), speed 1, would become (1.2, 1.6), while (0, 0) would become (0, 2).
  if (speed == 0.0f) return TCartesian{0.0f, kMinWind};
  return TCartesian{wind.X * kMinWind / speed, wind.Y * kMinWind / speed};
}

// An angle folded into 0..pi: the wind angle on either side of the heading.
long double FoldAngle(long double angle) { return std::fabs(NormalizeRadPi(angle)); }

TPolar PolarOf(const TCartesian& c) { return TRoutingGeometry::ToPolar(c); }

}  // namespace

TRoutingMath::TRoutingMath(TToolFactory* toolFactory, TPackagePolars* packagePolars,
                           TPackageCoachBoat* packageCoachBoat, TDataFactory* dataFactory)
    : ToolFactory(toolFactory),
      PackagePolars(packagePolars),
      PackageCoachBoat(packageCoachBoat),
      DataFactory(dataFactory),
      DateTools(std::make_unique<TDateTools>()) {}

// Defaulted here and not in the header because DateTools is a unique_ptr to a type the header only
// declares; deleting it needs the full type.
TRoutingMath::~TRoutingMath() = default;

// The caller stores the result in Fields to make the look-ups use it; this method leaves the
// engine unchanged.
std::shared_ptr<TRoutingFields> TRoutingMath::TakeFields(const TInterfaceRouting& routing) const {
  const size_t boat = Boat(routing);
  // Wind needs the coach-boat package too, since GetWind takes no coach-boat wind without it. The
  // current is read from the data factory alone. An index that names no source compares unequal
  // and counts as not used.
  const bool wind =
      WindSourceOf(routing.IndexWind[boat]) == TWindSource::CoachBoats && PackageCoachBoat;
  const bool current = CurrentSourceOf(routing.IndexCurrent[boat]) == TCurrentSource::CoachBoats;
  // Decided before the lock is taken, so a boat with other sources never waits for the shared
  // state.
  if (!DataFactory || (!wind && !current)) return nullptr;
  auto fields = std::make_shared<TRoutingFields>();
  const TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
  // Held until the return, so that wind and current are copied from the same published state.
  std::lock_guard lock(DataFactory->SharedStateLock);
  if (wind) {
    fields->CoachWind = true;
    const TListCoachBoat& boats = coach.ListCoachBoat;
    for (int32_t n = 0; n < boats.Count(); ++n) fields->CoachBoats.Add() = boats[n];
    // The list's time range is copied separately from its boats. WindValueTime is asked of this
    // copy later, so both must belong together.
    fields->CoachBoats.TimeFirst = boats.TimeFirst;
    fields->CoachBoats.TimeLast = boats.TimeLast;
    fields->AveragingSpan = TPackageCoachBoat::AveragingSpan(coach);
  }
  if (current) {
    fields->CoachCurrent = true;
    // Just the routed boat's field is copied, so a snapshot is of no use for the current of
    // another boat.
    fields->Current = coach.ListCurrentField.Items(static_cast<int32_t>(boat));
  }
  return fields;
}

void TRoutingMath::StepProgress(const TInterfaceMap* map, const TInterfaceRouting& routing,
                                float amount) const {
  // Comes first, so a stop request ends the run by exception before any bar moves. Callers must
  // let ERoutingStopped pass through.
  CheckStop();
  if (map && map->Device == TInterfaceMap::kDevicePrinter) {
    StepProgressBar(*ToolFactory->FormTools, routing.ProgressBarPrinter);
    return;
  }
  TProgressBar* bar = routing.ProgressBar[Boat(routing)];
  // A boat without a bar is routed all the same; the stop request has been asked by then.
  if (!bar) return;
  // Posted, not waited for: a routing thread waiting for the UI thread at every step stood still
  // for as long as the window took to draw a frame. The bars outlive every routing, and what the
  // run posts runs before its end handler, which empties them.
  TThread::Queue(nullptr, [bar, amount] { bar->SetValue(bar->Value() + amount); });
}

void TRoutingMath::CheckStop() const {
  // The empty function is tested first: calling an empty std::function throws an exception of its
  // own.
  if (Stop && Stop()) throw ERoutingStopped("Routing stopped");
}

void TRoutingMath::SetMessage(TInterfaceRouting& routing, const char* message) {
  TRoutedBoat::FillMessage(routing, message);
}

// ----- Wind and current --------------------------------------------------------------------------

TCartesian TRoutingMath::GetWind(const TBogen& position, const TCartesian& fallback, TDateTime base,
                                 float hours, const TInterfaceRouting& routing) {
  // Every path that finds no wind leaves the vector at (0, 0), and the end of the method turns
  // that into the fallback and then into at least the minimum wind. A new source should keep to
  // this and not return early.
  const size_t boat = Boat(routing);
  // Worked out only by the sources that change in time: a static wind is asked at every point.
  const auto moment = [base, hours] { return TDateTools::AddHours(base, hours); };
  const TCubeTools& cubes = *ToolFactory->CubeTools;
  TCartesian wind{};
  // An index that names no known source is treated as None and ends at the fallback.
  switch (WindSourceOf(routing.IndexWind[boat]).value_or(TWindSource::None)) {
    case TWindSource::None:
      break;
    case TWindSource::TrueWind:
      wind = TrueWindVektor(routing.TrueWind[boat]);
      break;
    case TWindSource::GRIB:
      wind = cubes.ValueAt(moment(), position, routing.GRIBWindDataCube[boat].get())
                 .value_or(TCartesian{});
      break;
    case TWindSource::CoachBoats: {
      if (!PackageCoachBoat || !DataFactory) break;
      // The coach boats' times are local, the routing's are GMT, so the moment is converted before
      // the list is asked.
      const TDateTime local = DateTools->GMTToLocal(routing.TimeZone, moment());
      if (Fields && Fields->CoachWind) {
        TListCoachBoat& boats = Fields->CoachBoats;
        // The time at which the list can give a wind for the wanted moment. Without one the coach
        // boats say nothing and the fallback applies.
        const std::optional<TDateTime> at = boats.WindValueTime(local);
        if (!at) break;
        // Placing must come before the interpolation, which reads the boats' positions in the same
        // slot of the same list. No lock is needed because the list is the leg's own copy.
        TPackageCoachBoat::PlaceCoachBoats(TPackageCoachBoat::SlotRouting, boats,
                                           Fields->AveragingSpan, *at);
        wind = cubes.IntpVektorCAtPos(TPackageCoachBoat::SlotRouting, boats, position);
        break;
      }
      TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
      // Placing the boats and reading their wind is one step: another user of the routing's
      // slot (a print job) must not move them in between.
      std::lock_guard lock(DataFactory->SharedStateLock);
      // Asked under the same lock as the placing, so the list cannot change between finding the
      // time and using it.
      const std::optional<TDateTime> at = coach.ListCoachBoat.WindValueTime(local);
      if (!at) break;
      PackageCoachBoat->GetCoachBoatsAtTime(TPackageCoachBoat::SlotRouting, *DataFactory, *at);
      wind = cubes.IntpVektorCAtPos(TPackageCoachBoat::SlotRouting, coach.ListCoachBoat, position);
      break;
    }
    case TWindSource::Pattern:
      // The pattern varies the boat's true wind over time, counted from the routing's start time,
      // so both the true wind and the pattern settings matter here.
      wind = cubes.IntpCubePatterns(moment(), routing.DateTimeGMT, routing.TimeZone,
                                    routing.TrueWind[boat], routing.PatternWind[boat]);
      break;
  }
  // The test is for exactly zero: a faint wind from the source keeps its direction and is raised,
  // and the fallback is raised too if it is weak. With a zero fallback the result is the minimum
  // wind from north.
  if (wind.X == 0.0f && wind.Y == 0.0f) wind = fallback;
  return AtLeastMinimumWind(wind);
}

// A steady wind is asked at every grid point: its sine and cosine are the same each time. The
// same wind is the same bits of speed and direction (a zero's sign counts: the vector's zero
// keeps it), compared as bytes: compared as extended numbers, they took a twentieth of the
// routing's time.
TCartesian TRoutingMath::TrueWindVektor(const TPolar& trueWind) {
  // The bytes an extended number's value takes; the rest of its storage is padding.
  constexpr size_t kValueBytes =
      std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
  // Byte equality is stricter than ==, so at worst it causes one more conversion: 0.0 and -0.0
  // differ here, and a NaN equals itself if its bits match.
  const auto same = [](const long double& a, const long double& b) {
    return std::memcmp(&a, &b, kValueBytes) == 0;
  };
  // The flag forces the first conversion; without it a first wind of zero speed and direction
  // would match the empty cache. The cache holds one wind and is written without a lock, so an
  // engine must not be shared between threads.
  if (!trueWindKnown_ || !same(trueWind.Betrag, lastTrueWind_.Betrag) ||
      !same(trueWind.Winkel, lastTrueWind_.Winkel)) {
    lastTrueWind_ = trueWind;
    lastTrueWindVektor_ = TRoutingGeometry::ToCartesian(trueWind);
    trueWindKnown_ = true;
  }
  return lastTrueWindVektor_;
}

bool TRoutingMath::HasWind(const TInterfaceRouting& routing, const TBogen& position,
                           TDateTime moment) const {
  const size_t boat = Boat(routing);
  switch (WindSourceOf(routing.IndexWind[boat]).value_or(TWindSource::None)) {
    case TWindSource::GRIB: {
      const TCube2D& cube = *routing.GRIBWindDataCube[boat];
      // Time first, then place: both must hold. The cube is used without a null test, so a boat
      // set to GRIB wind must have one loaded.
      return cube.HasValueAt(moment) &&
             TCubeTools::HasDataAt(cube, TMathTools::BogenToMinutes(position));
    }
    case TWindSource::CoachBoats: {
      if (!DataFactory) return true;
      const TDateTime local = DateTools->GMTToLocal(routing.TimeZone, moment);
      // Asks the same question of the same list as GetWind does, so the two agree on which moments
      // have a wind.
      if (Fields && Fields->CoachWind) return Fields->CoachBoats.WindValueTime(local).has_value();
      std::lock_guard lock(DataFactory->SharedStateLock);
      return DataFactory->InterfaceCoachBoat.ListCoachBoat.WindValueTime(local).has_value();
    }
    case TWindSource::Pattern: {
      // A pattern that takes the wind to nothing gives no direction to sail by: the minimum
      // wind from north that a calm turns into is nobody's wind.
      const TCartesian wind = ToolFactory->CubeTools->IntpCubePatterns(
          moment, routing.DateTimeGMT, routing.TimeZone, routing.TrueWind[boat],
          routing.PatternWind[boat]);
      // Any wind other than exactly zero counts, even one below the minimum: it has a direction,
      // and GetWind raises its speed.
      return wind.X != 0.0f || wind.Y != 0.0f;
    }
    case TWindSource::None:
    // A true wind holds everywhere and at all times, and no source has no times to miss, so both
    // go on to true.
    case TWindSource::TrueWind:
      break;
  }
  return true;
}

bool TRoutingMath::HasCurrent(const TInterfaceRouting& routing, const TBogen& position,
                              TDateTime moment) const {
  const size_t boat = Boat(routing);
  switch (CurrentSourceOf(routing.IndexCurrent[boat]).value_or(TCurrentSource::None)) {
    case TCurrentSource::GRIB:
      return HasValueAt(*routing.GRIBCurrentDataCube[boat], position, moment);
    case TCurrentSource::TidalModel:
      return HasValueAt(*routing.ModelCurrentDataCube[boat], position, moment);
    case TCurrentSource::Synthetic:
      return HasValueAt(*routing.SynthCurrentDataCube[boat], position, moment);
    case TCurrentSource::CoachBoats: {
      // The measured field is the one of the shown time: it covers the routing or not at all.
      if (!DataFactory) return true;
      if (Fields && Fields->CoachCurrent) return Fields->Current.TimeInRange;
      std::lock_guard lock(DataFactory->SharedStateLock);
      return DataFactory->InterfaceCoachBoat.ListCurrentField.Items(static_cast<int32_t>(boat))
          .TimeInRange;
    }
    case TCurrentSource::None:
    case TCurrentSource::Tracks:
      break;
  }
  return true;
}

// A shifted field holds the current of its fields that much later.
bool TRoutingMath::HasValueAt(const TCube2D& cube, const TBogen& position, TDateTime moment) {
  // The shift is in minutes and is taken off the moment: with a shift of 30, a question for 12:00
  // is answered by the field of 11:30. GetCurrent shifts the tidal model and GRIB the same way, so
  // change both together.
  return cube.HasValueAt(IncMinute(moment, -cube.GetTimeShift())) &&
         TCubeTools::HasDataAt(cube, TMathTools::BogenToMinutes(position));
}

TCartesian TRoutingMath::GetWind(const TBogen& position, const TInterfaceRouting& routing,
                                 TDateTime base, float hours) {
  return GetWind(position, TCartesian{}, base, hours, routing);
}

TCartesian TRoutingMath::GetCurrent(const TBogen& position, const TInterfaceRouting& routing,
                                    TDateTime base, float hours) const {
  const size_t boat = Boat(routing);
  // Worked out only by the sources that change in time: no current is asked at every point.
  const auto moment = [base, hours] { return TDateTools::AddHours(base, hours); };
  const TCubeTools& cubes = *ToolFactory->CubeTools;
  // Takes the cube by reference and reads its shift, so the cube must exist whenever the boat's
  // source is set to it.
  const auto shifted = [&moment](const TCube2D& cube) {
    return IncMinute(moment(), -cube.GetTimeShift());
  };
  switch (CurrentSourceOf(routing.IndexCurrent[boat]).value_or(TCurrentSource::None)) {
    case TCurrentSource::None:
    case TCurrentSource::Tracks:
      return {};
    case TCurrentSource::TidalModel: {
      const TCube2D* cube = routing.ModelCurrentDataCube[boat].get();
      return cubes.ValueAt(shifted(*cube), position, cube).value_or(TCartesian{});
    }
    case TCurrentSource::GRIB: {
      const TCube2D* cube = routing.GRIBCurrentDataCube[boat].get();
      const std::optional<TCartesian> value = cubes.ValueAt(shifted(*cube), position, cube);
      if (!value) return {};
      TCartesian current = *value;
      // The speed scale belongs to the GRIB current alone. Both components are scaled, which keeps
      // the direction: 1.5 turns (0.4, 0.2) into (0.6, 0.3).
      const float scale = cube->GetSpeedScale();
      if (scale != 1.0f) current = {current.X * scale, current.Y * scale};
      return current;
    }
    case TCurrentSource::CoachBoats: {
      if (!DataFactory) return {};
      if (Fields && Fields->CoachCurrent) {
        // A field outside its time range may still hold vectors, so the flag is asked before they
        // are interpolated.
        if (!Fields->Current.TimeInRange) return {};
        return cubes.IntpVektorPAtPos(Fields->Current.ListPVektor, position);
      }
      std::lock_guard lock(DataFactory->SharedStateLock);
      // A reference into the shared state, not a copy: the interpolation below has to finish while
      // the lock is held.
      const TSimulatorField& field =
          DataFactory->InterfaceCoachBoat.ListCurrentField.Items(static_cast<int32_t>(boat));
      if (!field.TimeInRange) return {};
      return cubes.IntpVektorPAtPos(field.ListPVektor, position);
    }
    case TCurrentSource::Synthetic:
      return cubes.ValueAt(moment(), position, routing.SynthCurrentDataCube[boat].get())
          .value_or(TCartesian{});
  }
  return {};
}

TPolar TRoutingMath::GetWindOnWater(const TCartesian& wind, const TCartesian& current) {
  // The wind vector points to where the wind comes from, so a current flowing towards the wind
  // adds to it: 10 knots from north, (0, 10), with 1 knot setting north, (0, 1), gives 11 knots
  // over the water.
  return PolarOf(TMathTools::AddCartesian(wind, current));
}

float TRoutingMath::GetWindShiftByCurrent(const TBogen& position, const TInterfaceRouting& routing,
                                          TDateTime dateTime) {
  const TCartesian wind = GetWind(position, routing, dateTime, 0.0f);
  const TCartesian current = GetCurrent(position, routing, dateTime, 0.0f);
  // The difference of two directions can jump by a full turn: from 359 to 2 degrees it is -357,
  // which the normalising brings back to 3. GetWind's minimum speed ensures that the wind has a
  // direction.
  const double shift =
      (GetWindOnWater(wind, current).Winkel - PolarOf(wind).Winkel) * DegPerRad<double>;
  return static_cast<float>(NormalizeDeg180(shift));
}

// ----- Angles and speeds -------------------------------------------------------------------------

float TRoutingMath::GetAngleCourseWindOnWater(const TPolar& windOnWater, float courseDeg) {
  return TMathTools::AngleRad180(windOnWater.Winkel, courseDeg * RadPerDeg<double>);
}

float TRoutingMath::GetAngleBoatWindOnWater(TLegKind typeOfCourse, int32_t tackSide,
                                            const TPolar& windOnWater,
                                            const TInterfaceRouting& routing) {
  const TPolars& polars = TPackagePolars::GetPolarsRouting(tackSide, routing);
  float degrees = 0.0f;
  if (typeOfCourse == TLegKind::Beat) degrees = TPackagePolars::GetBeatAngle(windOnWater, polars);
  if (typeOfCourse == TLegKind::Run) degrees = TPackagePolars::GetGybeAngle(windOnWater, polars);
  // The sign carries the tack: a beat angle of 40 degrees becomes about -0.70 radians on port and
  // 0.70 on starboard. GetSailingAngle adds it to the wind direction as it is.
  return static_cast<float>(degrees * RadPerDeg<double> * tackSide);
}

float TRoutingMath::GetSailingAngle(const TPolar& windOnWater, float angle) {
  return static_cast<float>(windOnWater.Winkel + angle);
}

float TRoutingMath::GetBoatSpeedOnWater(bool& noWay, TLegKind typeOfCourse,
                                        const TPolar& windOnWater, float sailingAngle,
                                        const TPolars& polars) {
  // The angle counts on a reach alone; beat and run speeds come from the wind by itself. Every leg
  // kind other than beat and run is taken as a reach.
  float speed = 0.0f;
  if (typeOfCourse == TLegKind::Beat) speed = TPackagePolars::GetBeatSpeed(windOnWater, polars);
  else if (typeOfCourse == TLegKind::Run) speed = TPackagePolars::GetRunSpeed(windOnWater, polars);
  else speed = TPackagePolars::GetReachSpeed(windOnWater, polars, sailingAngle);
  // Written as "not greater" so that a NaN speed counts as no way too. The speed is returned even
  // then, so callers must look at noWay.
  if (!(speed > RhumbLineThreshold)) noWay = true;
  return speed;
}

TPolar TRoutingMath::GetBoatVektorOverGround(bool& noWay, TLegKind typeOfCourse,
                                             const TPolar& windOnWater, const TPolars& polars,
                                             const TCartesian& current, float sailingAngle) {
  const float speed = GetBoatSpeedOnWater(noWay, typeOfCourse, windOnWater, sailingAngle, polars);
  // The angle is signed and counted from the wind: with the wind at 30 degrees, an angle of -40
  // gives a heading of -10. The current is added as a vector afterwards, so the result's direction
  // is the track over ground, not the heading.
  const TCartesian boat =
      TRoutingGeometry::ToCartesian(TPolar{speed, GetSailingAngle(windOnWater, sailingAngle)});
  return PolarOf(TMathTools::AddCartesian(boat, current));
}

float TRoutingMath::GetTackTime(TLegKind typeOfCourse, int32_t tackSide, const TPolar& windOnWater,
                                const TInterfaceRouting& routing) {
  const TPolars& polars = TPackagePolars::GetPolarsRouting(tackSide, routing);
  if (typeOfCourse == TLegKind::Beat) return TPackagePolars::GetTackTime(windOnWater, polars);
  if (typeOfCourse == TLegKind::Run) return TPackagePolars::GetGybeTime(windOnWater, polars);
  return 0.0f;
}

float TRoutingMath::GetVMG(bool& noWay, TLegKind typeOfCourse, int32_t tackSide,
                           const TCartesian& wind, const TCartesian& current,
                           const TCourseLeg& courseLeg, const TInterfaceRouting& routing) {
  const TPolar windOnWater = GetWindOnWater(wind, current);
  const float angle = GetAngleBoatWindOnWater(typeOfCourse, tackSide, windOnWater, routing);
  const TPolar overGround =
      GetBoatVektorOverGround(noWay, typeOfCourse, windOnWater,
                              TPackagePolars::GetPolarsRouting(tackSide, routing), current, angle);
  // TrackAngle is in degrees and is converted in the overload. The result is negative when the
  // current carries the boat back along the leg.
  return GetVMG(overGround, courseLeg.TrackAngle);
}

float TRoutingMath::GetVMG(const TPolar& vektor, float angleDeg) {
  return TRoutingGeometry::Projection(vektor, angleDeg * RadPerDeg<double>);
}

bool TRoutingMath::IsFaster(float timeA, float timeB, float timeC) {
  // All times are in hours. Because of the margin a tie counts as faster: 0.5 against 0.3 + 0.2 is
  // true.
  return timeA < timeB + timeC + FasterMargin;
}

// ----- Straight legs -----------------------------------------------------------------------------

float TRoutingMath::GetSailingTimeRhumbLine(bool& noWay, TLegKind typeOfCourse, const TBogen& from,
                                            const TBogen& to, const TCartesian& wind,
                                            const TCartesian& current, bool& limit, float& drift,
                                            int32_t& tackSide, float& boatSpeed, float& speedLine,
                                            const TInterfaceRouting& routing) {
  const TPolar windOnWater = GetWindOnWater(wind, current);
  const long double distance = TMathTools::DistanceOfBogenAsSm(from, to);
  const float course = TMathTools::AngleOfBogenAsRad(from, to);
  // With the wind from 0 and a course of 90 degrees the difference wraps to 270, more than 180, so
  // the tack is starboard. A wind from dead ahead gives 0 and falls to port.
  tackSide = NormalizeRad2Pi(windOnWater.Winkel - course) > std::numbers::pi_v<long double>
                 ? TackStarboard
                 : TackPort;
  const TPolars& polars = TPackagePolars::GetPolarsRouting(tackSide, routing);
  // Both angles stay unsigned here because they limit the folded wind angle, which has no side
  // either.
  const float beatAngle =
      static_cast<float>(TPackagePolars::GetBeatAngle(windOnWater, polars) * RadPerDeg<double>);
  const float gybeAngle =
      static_cast<float>(TPackagePolars::GetGybeAngle(windOnWater, polars) * RadPerDeg<double>);
  const float currentAlong = TMathTools::GetProjection(current, course);
  const float currentAcross = TMathTools::GetSquareProjection(current, course);
  const float windAngle = TMathTools::AngleRad180(windOnWater.Winkel, course);
  // The boat heads into the cross current: for a current to the left of the course it turns
  // clockwise, which opens the wind angle on starboard tack and closes it on port tack.
  drift = 0.0f;
  boatSpeed = 0.0f;
  // Boat speed depends on the heading and the heading on the drift, so both are worked out in
  // turn, starting from no drift. A noWay the caller passes in as true skips the loop, leaves the
  // speeds at 0 and makes the result 0.
  for (int32_t pass = 0; pass < kDriftPasses && !noWay; ++pass) {
    // Folding matters close to the wind: on port, a wind angle of 0.05 with a drift of 0.1 gives
    // -0.05, which is 0.05 on the other side.
    float angle = static_cast<float>(FoldAngle(windAngle + tackSide * drift));
    // std::clamp needs its lower bound not above the upper one. Should the beat angle exceed the
    // gybe angle, the smaller is taken as the lower bound and the angle becomes the gybe angle.
    if (limit) angle = std::clamp(angle, std::min(beatAngle, gybeAngle), gybeAngle);
    boatSpeed = GetBoatSpeedOnWater(noWay, typeOfCourse, windOnWater, angle, polars);
    // A cross current the boat cannot hold leaves the step unsailable.
    if (!(boatSpeed > std::fabs(currentAcross))) {
      noWay = true;
      break;
    }
    // A cross current of 1 knot at a boat speed of 6 gives asin(1/6), about 0.167 radians or 9.6
    // degrees.
    drift = static_cast<float>(std::asin(currentAcross / boatSpeed));
  }
  speedLine = 0.0f;
  if (!noWay && windOnWater.Betrag >= RhumbLineThreshold) {
    // Going on from that example, the cosine leaves 5.92 knots along the line, and a current of
    // 0.5 knots along the course makes it 6.42.
    speedLine = std::cos(drift) * boatSpeed + currentAlong;
  }
  // 0 stands for "not sailable", not for "no time". It can come back without noWay: a boat making
  // 3 knots against 4 knots of current has a line speed of -1. Callers must test the time as well
  // as the flag.
  return speedLine > 0.0f ? static_cast<float>(distance / speedLine) : 0.0f;
}

float TRoutingMath::GetSailingTimeRhumbLine(bool& noWay, TLegKind typeOfCourse, const TBogen& from,
                                            const TBogen& to, const TCartesian& wind,
                                            const TCartesian& current,
                                            const TInterfaceRouting& routing) {
  // This short form always keeps the wind angle within the beat and gybe limits and drops drift,
  // tack side and speeds.
  bool limit = true;
  float drift = 0.0f, boatSpeed = 0.0f, speedLine = 0.0f;
  int32_t tackSide = 0;
  return GetSailingTimeRhumbLine(noWay, typeOfCourse, from, to, wind, current, limit, drift,
                                 tackSide, boatSpeed, speedLine, routing);
}

// ----- Geometry ----------------------------------------------------------------------------------

void TRoutingMath::SetLimitSailingVektorLeft(TLegKind typeOfCourse, const TBogen& a,
                                             const TBogen& b, TPolar& vektor) {
  SetLimitSailingVektorLeft(typeOfCourse, TRoutingGeometry::CourseAsRad(a, b), vektor);
}

// Only the direction is changed, the vector's length stays. Beat and run compare in opposite
// order, and on other legs the vector is left alone.
void TRoutingMath::SetLimitSailingVektorLeft(TLegKind typeOfCourse, float course, TPolar& vektor) {
  if (typeOfCourse == TLegKind::Beat && TMathTools::GetAngleBigger(vektor.Winkel, course)) {
    vektor.Winkel = course;
  }
  if (typeOfCourse == TLegKind::Run && TMathTools::GetAngleBigger(course, vektor.Winkel)) {
    vektor.Winkel = course;
  }
}

void TRoutingMath::SetLimitSailingVektorRight(TLegKind typeOfCourse, const TBogen& a,
                                              const TBogen& b, TPolar& vektor) {
  // The course runs from B to A because the right-hand vector starts at B.
  SetLimitSailingVektorRight(typeOfCourse, TRoutingGeometry::CourseAsRad(b, a), vektor);
}

// Both comparisons are the reverse of the left-hand version, so a change to one side needs its
// mirror on the other.
void TRoutingMath::SetLimitSailingVektorRight(TLegKind typeOfCourse, float course, TPolar& vektor) {
  if (typeOfCourse == TLegKind::Beat && TMathTools::GetAngleBigger(course, vektor.Winkel)) {
    vektor.Winkel = course;
  }
  if (typeOfCourse == TLegKind::Run && TMathTools::GetAngleBigger(vektor.Winkel, course)) {
    vektor.Winkel = course;
  }
}

void TRoutingMath::GetWakeTriangle(const TPolar& vektor, TPolygon& triangle, float halfAngle) {
  // Point 0 must be set by the caller: resizing keeps it and makes room for the two corners that
  // are written below.
  triangle.resize(3);
  const TBogen apex{triangle[0].X, triangle[0].Y};
  // More than a right angle, so the corners lie behind the apex: for a vector towards 0 degrees
  // and a half angle of 10 they are at 100 and 260 degrees.
  const long double side = std::numbers::pi_v<long double> / 2.0L + halfAngle;
  const auto corner = [&](long double direction) {
    const TBogen p = TMathTools::GetOrtWegOrt(
        apex, TPolar{vektor.Betrag, TMathTools::AddRad(vektor.Winkel, direction)});
    return TPointF{static_cast<float>(p.xRad), static_cast<float>(p.yRad)};
  };
  triangle[1] = corner(side);
  triangle[2] = corner(-side);
}

bool TRoutingMath::GetInBoundary(const TInterfaceMap& map, const TBogen& position) {
  const TListBoundary& boundaries = map.MapListBoundary;
  // An inactive set forbids nothing, whatever polygons it holds.
  if (!boundaries.IsActive) return true;
  for (int32_t i = 0; i < boundaries.Count(); ++i) {
    // The polygons mark forbidden water, so lying in one of them is enough to refuse the position.
    if (TMathTools::GetInPolygon(position, boundaries.Items(i).Polygon)) return false;
  }
  return true;
}

// ----- Figures of a leg's result -----------------------------------------------------------------

namespace {

TBogen Middle(const TBogen& a, const TBogen& b) {
  return TBogen{(a.xRad + b.xRad) / 2.0L, (a.yRad + b.yRad) / 2.0L};
}

}  // namespace

void TRoutingMath::GetWindOnLeg(const TInterfaceRouting& routing, const TCourseLeg& courseLeg,
                                TRoutingLeg& routingLeg) {
  // Half way in time, paired below with the middle of the track: a leg from 06:00 to 18:00 is
  // asked at 12:00. Start and finish time must already be in the leg's result.
  const TDateTime middle = (routingLeg.StartTimeGMT + routingLeg.FinishTimeGMT) / 2.0;
  // The offset is 0 hours because the leg's times are exact moments. These figures pass through
  // GetWind, so they too never show less than the minimum wind.
  routingLeg.WindStart =
      PolarOf(GetWind(courseLeg.TrackStartBogen, routing, routingLeg.StartTimeGMT, 0.0f));
  routingLeg.WindCenter = PolarOf(GetWind(
      Middle(courseLeg.TrackStartBogen, courseLeg.TrackFinishBogen), routing, middle, 0.0f));
  routingLeg.WindFinish =
      PolarOf(GetWind(courseLeg.TrackFinishBogen, routing, routingLeg.FinishTimeGMT, 0.0f));
}

void TRoutingMath::GetCurrentOnLeg(const TInterfaceRouting& routing, const TCourseLeg& courseLeg,
                                   TRoutingLeg& routingLeg) {
  const TDateTime middle = (routingLeg.StartTimeGMT + routingLeg.FinishTimeGMT) / 2.0;
  const TBogen center = Middle(courseLeg.TrackStartBogen, courseLeg.TrackFinishBogen);
  // The shift is taken at the same place and time as the current, so that each pair of figures in
  // the result belongs together.
  const auto at = [&](const TBogen& p, TDateTime t, TPolar& current, float& shift) {
    current = PolarOf(GetCurrent(p, routing, t, 0.0f));
    shift = GetWindShiftByCurrent(p, routing, t);
  };
  at(courseLeg.TrackStartBogen, routingLeg.StartTimeGMT, routingLeg.CurrentStart,
     routingLeg.CurrentWindShiftStart);
  at(center, middle, routingLeg.CurrentCenter, routingLeg.CurrentWindShiftCenter);
  at(courseLeg.TrackFinishBogen, routingLeg.FinishTimeGMT, routingLeg.CurrentFinish,
     routingLeg.CurrentWindShiftFinish);
}

void TRoutingMath::GetMeanBoatSpeedOnWater(TRoutingLeg& routingLeg) {
  double sum = 0.0;
  int32_t count = 0;
  for (const TCoursePoint& point : routingLeg.BestCourse) {
    // Points without speed are left out of both the sum and the count: 5, 0 and 7 knots average 6,
    // not 4.
    if (point.SOW <= 0.0f) continue;
    sum += point.SOW;
    ++count;
  }
  routingLeg.MeanBoatSpeedOnWater = count > 0 ? static_cast<float>(sum / count) : 0.0f;
}

float TRoutingMath::GetAWA(float boatSpeed, float trueWindSpeed, float trueWindAngleDeg) {
  // Also keeps the division below from meeting zero by zero when neither wind nor boat moves.
  if (trueWindSpeed <= 0.0f) return 0.0f;
  const double twa = trueWindAngleDeg * RadPerDeg<double>;
  const double tws = trueWindSpeed;
  const double sow = boatSpeed;
  // The length of the true wind plus the boat's own headwind. With 10 knots at 90 degrees and a
  // boat speed of 5 it is 11.18 knots, and the angle is acos(5 / 11.18), about 63.4 degrees.
  const double apparent = std::sqrt(tws * tws + sow * sow + 2.0 * tws * sow * std::cos(twa));
  const double awa =
      TMathTools::SecureArcCos((tws * std::cos(twa) + sow) / apparent) * DegPerRad<double>;
  // The arc cosine yields 0 to 180 degrees and loses the side, so it is taken from the true wind
  // angle: -90 in that example gives -63.4.
  return static_cast<float>(trueWindAngleDeg < 0.0f ? -awa : awa);
}
