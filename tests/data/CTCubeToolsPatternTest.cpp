/*
 * Checks how a list of wind events changes a uniform base wind at a wanted time, against speeds,
 * directions and active flags worked out by hand. Small builders turn clock times and vocabulary
 * indices into events; a pattern holding them goes to the interpolation together with the time
 * zone, the base wind, the wanted time and the routing start. A table covers single events,
 * including ramps, swings, midnight and New Year. Two further tests cover events that add up and
 * the writing of the result into each position of a cube container.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "data/CTCubeTools.h"
#include "platform/rtl/DateUtils.h"

#include "tests/data/CTCubeTestFixtures.h"

namespace {

using cubetest::Knots;
using cubetest::kPi;

constexpr uint8_t kZoneUK = 0;  // GMT in winter, GMT+1 (BST) from the last Sunday of March

// Vocabulary indices: speed "+4" 14, "+6" 16, "-10" 0; angle "+10" 24, "0" 14;
// amplitude "+/-2" 2, "0" 0.
constexpr int32_t kSpeedPlus4 = 14, kSpeedPlus6 = 16, kSpeedMinus10 = 0;
// The two vocabularies have different zero points: among these constants a speed index is its
// value plus 10, an angle index its value plus 14. So 14 means +4 as a speed but no turn as an
// angle.
constexpr int32_t kAnglePlus10 = 24, kAngleNone = 14;
constexpr int32_t kAmplitude2 = 2, kAmplitudeNone = 0;

// Serial date plus the fraction of the day, in GMT as the wanted and start times need it: 12:30
// adds 750 / 1440.
TDateTime On(int year, int month, int day, int hour, int minute) {
  return EncodeDate(year, month, day) + (hour * 60 + minute) / 1440.0;
}

// A fraction of a day, used for a length, a period and also a time of day: 0:20 gives 20 / 1440.
TTime Duration(int hour, int minute) { return (hour * 60 + minute) / 1440.0; }

// The time base decides which field takes the begin: 0 fills EventBeginTime, a local time of day,
// and otherwise EventBeginStart takes an offset from the routing start, or from the wanted time
// when that start is 0.
TWindEvent Linear(int32_t timeBase, TTime begin, TTime length, int32_t speed, int32_t angle) {
  TWindEvent e;
  e.EventTimeBase = timeBase;
  (timeBase == 0 ? e.EventBeginTime : e.EventBeginStart) = begin;
  e.EventLength = length;
  e.EventType = 0;
  e.EventSpeedLinear = speed;
  e.EventAngleLinear = angle;
  return e;
}

// Leaves EventTimeBase at its default and fills EventBeginTime, so the begin is a time of day
// here.
TWindEvent Periodic(TTime begin, TTime length, TTime period, int32_t speed, int32_t angle) {
  TWindEvent e;
  e.EventBeginTime = begin;
  e.EventLength = length;
  e.EventType = 1;
  e.EventPeriod = period;
  e.EventSpeedPeriodic = speed;
  e.EventAnglePeriodic = angle;
  return e;
}

// Active is checked apart from the wind, because a finished ramp keeps its change until the day
// ends while no longer counting as active. Both the begin and the end of an event still count as
// active.
struct TPatternCase {
  const char* Name;
  TWindEvent Event;
  TDateTime Start;  // routing start, GMT
  TDateTime Wanted;  // GMT
  double BaseKn, BaseDeg;
  double Kn, Deg;
  bool Active;
};

TEST(CTCubeToolsPattern, EventsChangeTheBaseWind) {
  // Halfway, at 12:30, half of +4 and +10 applies: 10 + 2 = 12 knots and 270 + 5 = 275 degrees.
  const TWindEvent ramp = Linear(0, Duration(12, 0), Duration(1, 0), kSpeedPlus4, kAnglePlus10);
  // The swing follows a sine: 5 of 20 minutes is a quarter period, giving 10 + 2 = 12, and 15
  // minutes is three quarters, giving 10 - 2 = 8.
  const TWindEvent swing =
      Periodic(Duration(12, 0), Duration(1, 0), Duration(0, 20), kAmplitude2, kAmplitudeNone);
  const TWindEvent midnight = Linear(0, Duration(23, 30), Duration(1, 0), kSpeedPlus4, kAngleNone);
  const TPatternCase cases[] = {
      {"before the ramp", ramp, 0, On(2026, 3, 10, 11, 59), 10, 270, 10, 270, false},
      {"half the ramp", ramp, 0, On(2026, 3, 10, 12, 30), 10, 270, 12, 275, true},
      {"end of the ramp", ramp, 0, On(2026, 3, 10, 13, 0), 10, 270, 14, 280, true},
      {"later that day", ramp, 0, On(2026, 3, 10, 18, 0), 10, 270, 14, 280, false},
      // In July the UK zone keeps summer time: 12:00 local is 11:00 GMT.
      {"summer time", ramp, 0, On(2026, 7, 1, 11, 30), 10, 270, 12, 275, true},
      {"swing crest", swing, 0, On(2026, 3, 10, 12, 5), 10, 0, 12, 0, true},
      {"swing trough", swing, 0, On(2026, 3, 10, 12, 15), 10, 0, 8, 0, true},
      {"after the swing", swing, 0, On(2026, 3, 10, 13, 30), 10, 0, 10, 0, false},
      {"no negative speed", Linear(0, Duration(12, 0), Duration(1, 0), kSpeedMinus10, kAngleNone),
       0, On(2026, 3, 10, 14, 0), 6, 90, 0, 90, false},
      {"from the wanted time", Linear(1, 0.0, Duration(1, 0), kSpeedPlus4, kAngleNone), 0,
       On(2026, 3, 10, 9, 0), 10, 90, 10, 90, true},
      {"not yet begun", Linear(1, Duration(1, 0), Duration(1, 0), kSpeedPlus4, kAngleNone), 0,
       On(2026, 3, 10, 9, 0), 10, 90, 10, 90, false},
      {"after the routing start",
       Linear(1, Duration(0, 10), Duration(1, 0), kSpeedPlus4, kAngleNone), On(2026, 3, 10, 9, 0),
       On(2026, 3, 10, 9, 40), 10, 90, 12, 90, true},
      {"length 0, linear", Linear(0, Duration(12, 0), 0.0, kSpeedPlus4, kAngleNone), 0,
       On(2026, 3, 10, 12, 1), 10, 90, 14, 90, false},
      {"length 0, periodic",
       Periodic(Duration(12, 0), 0.0, Duration(0, 20), kAmplitude2, kAmplitudeNone), 0,
       On(2026, 3, 10, 12, 5), 10, 90, 10, 90, false},
      // An event from 23:30 to 00:30 runs on past midnight; once ended, the day is the wanted
      // time's own, as for an event within a day.
      {"the day before it", midnight, 0, On(2026, 3, 10, 14, 0), 10, 90, 10, 90, false},
      {"before midnight", midnight, 0, On(2026, 3, 10, 23, 45), 10, 90, 11, 90, true},
      {"past midnight", midnight, 0, On(2026, 3, 11, 0, 0), 10, 90, 12, 90, true},
      {"at its end", midnight, 0, On(2026, 3, 11, 0, 30), 10, 90, 14, 90, true},
      {"after its end", midnight, 0, On(2026, 3, 11, 0, 40), 10, 90, 10, 90, false},
      {"at the next begin", midnight, 0, On(2026, 3, 11, 23, 30), 10, 90, 10, 90, true},
      {"a swing past midnight",
       Periodic(Duration(23, 50), Duration(1, 0), Duration(0, 20), kAmplitude2, kAmplitudeNone), 0,
       On(2026, 3, 11, 0, 15), 10, 0, 12, 0, true},
      // A routing started before New Year: the event runs on into the new year.
      {"across New Year", Linear(1, 0.0, Duration(1, 0), kSpeedPlus6, kAngleNone),
       On(2026, 12, 31, 23, 50), On(2027, 1, 1, 0, 20), 10, 90, 13, 90, true}};
  const TCubeTools tools;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPatternWind pattern;
    pattern.ListEvents = {c.Event};
    // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails.
    bool active = !c.Active;
    const TPolar result =
        tools.IntpPattern(kZoneUK, Knots(c.BaseKn, c.BaseDeg), c.Wanted, c.Start, pattern, active);
    EXPECT_NEAR(static_cast<double>(result.Betrag), c.Kn, 1e-4);
    EXPECT_NEAR(static_cast<double>(result.Winkel) * 180.0 / kPi, c.Deg, 1e-3);
    EXPECT_EQ(active, c.Active);
  }
}

// At 14:30 the first ramp has ended and still gives its full +4, the second is halfway with +2 and
// +5 degrees: 10 + 4 + 2 = 16 knots and 350 + 5 = 355 degrees. One running event is enough for the
// flag.
TEST(CTCubeToolsPattern, EventsAddUpInListOrder) {
  const TCubeTools tools;
  TPatternWind pattern;
  pattern.ListEvents = {Linear(0, Duration(12, 0), Duration(1, 0), kSpeedPlus4, kAngleNone),
                        Linear(0, Duration(14, 0), Duration(1, 0), kSpeedPlus4, kAnglePlus10)};
  bool active = false;
  const TPolar result =
      tools.IntpPattern(kZoneUK, Knots(10, 350), On(2026, 3, 10, 14, 30), 0, pattern, active);
  EXPECT_NEAR(static_cast<double>(result.Betrag), 16.0, 1e-4);
  EXPECT_NEAR(static_cast<double>(result.Winkel) * 180.0 / kPi, 355.0, 1e-3);
  EXPECT_TRUE(active);
  // The cartesian form must agree with the polar one; X points east, so 355 degrees gives a
  // slightly negative value, about -1.39.
  const TCartesian c =
      tools.IntpCubePatterns(On(2026, 3, 10, 14, 30), 0, kZoneUK, Knots(10, 350), pattern);
  EXPECT_NEAR(c.X, 16.0 * std::sin(355.0 * kPi / 180.0), 1e-3);
}

// The cubes get positions but no fields, since the wind comes from the base and the pattern alone.
// They differ in size, 3 and 2 positions, so each has to be filled by its own count.
TEST(CTCubeToolsPattern, UniformFieldAtTheShownTime) {
  const TCubeTools tools;
  TCube2D cube;
  cube.AddCube(1);
  cube.AddPositions(0, 3);
  cube.AddPositions(1, 2);
  TPatternWind pattern;
  pattern.ListEvents = {Linear(0, Duration(12, 0), Duration(1, 0), kSpeedPlus4, kAngleNone)};
  bool active = false;
  tools.IntpCubePatterns(On(2026, 3, 10, 13, 0), 0, kZoneUK, Knots(6, 90), pattern, active, cube);
  EXPECT_TRUE(active);
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t p = 0; p < cube.GetPositionCount(c); ++p) {
      // At 13:00 the ramp is complete: 6 + 4 = 10 knots, and at 90 degrees all of it lies in X.
      // Both stored forms are checked because they are kept separately.
      EXPECT_NEAR(cube.GetICartesian(c, p).X, 10.0, 1e-4);
      EXPECT_NEAR(static_cast<double>(cube.GetIPolar(c, p).Betrag), 10.0, 1e-4);
    }
}

}  // namespace
