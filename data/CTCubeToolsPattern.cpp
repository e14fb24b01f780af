// Timed wind patterns: a base wind changed by timed linear and periodic events.
#include <cmath>
#include <numbers>
#include <shared_mutex>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"
#include "platform/rtl/DateUtils.h"

// Times are compared as whole seconds since the date-time origin: the original counted the
// seconds of each time's calendar year, which parts an event from a wanted time across New
// Year. The ramps are computed on second counts relative to the begin, as single-precision
// numbers.

constexpr long double kSmallChange = 1e-7L;

static int64_t WholeSeconds(TDateTime dateTime) {
  return TDateTools::DateTimeToMSec(dateTime) / 1000;
}

static int64_t DurationSeconds(TTime time) {
  return static_cast<int64_t>(TDateTools::GetTimeAsSeconds(time));
}

// The number behind a vocabulary index; an index outside the vocabulary changes nothing.
template <class TNumberOf>
static long double ChangeOf(int32_t index, size_t entries, TNumberOf numberOf) {
  if (index < 0 || static_cast<size_t>(index) >= entries) return 0.0L;
  return static_cast<long double>(numberOf(static_cast<size_t>(index)));
}

static long double SpeedChangeKn(int32_t index) {
  return ChangeOf(index, PatternSpeedNames.size(),
                  [](size_t i) { return PatternSpeedKn(static_cast<int32_t>(i)); });
}

static long double AngleChangeRad(int32_t index) {
  return RadPerDeg<long double> * ChangeOf(index, PatternAngleDegrees.size(),
                                           [](size_t i) { return PatternAngleDegrees[i]; });
}

// Of the amplitude texts ("+/-2") only the digits count: index i is i knots.
static long double SpeedAmplitudeKn(int32_t index) {
  return ChangeOf(index, PatternSpeedAmplitudeNames.size(), [](size_t i) { return i; });
}

static long double AngleAmplitudeRad(int32_t index) {
  return RadPerDeg<long double> *
         ChangeOf(index, PatternAngleAmplitudeDegrees.size(),
                  [](size_t i) { return PatternAngleAmplitudeDegrees[i]; });
}

// Begin of an event in whole seconds; keep is the begin of the event before. A begin at a time of
// day falls on the wanted time's own local day; an event that runs past local midnight, though,
// is still the one begun the day before while it runs, so that its change does not stop at
// midnight. Once it has ended the day is the wanted time's own, as for any event.
static int64_t EventBegin(const TWindEvent& event, uint8_t timeZone, TDateTime dateTimeGMT,
                          TDateTime startRoutingGMT, int64_t keep) {
  if (event.EventTimeBase == 0) {
    TDateTools dateTools;
    const TDateTime local = dateTools.GMTToLocal(timeZone, dateTimeGMT);
    TDateTime beginLocal = TDateTools::SetDateTime(std::trunc(local), event.EventBeginTime);
    const TDateTime dayBefore = beginLocal - 1.0;
    const bool runsFromTheDayBefore =
        local < beginLocal &&
        DurationSeconds(event.EventBeginTime) + DurationSeconds(event.EventLength) > SecsPerDay &&
        WholeSeconds(local) - WholeSeconds(dayBefore) <= DurationSeconds(event.EventLength);
    if (runsFromTheDayBefore) beginLocal = dayBefore;
    return WholeSeconds(dateTools.LocalToGMT(timeZone, beginLocal));
  }
  if (event.EventTimeBase == 1) {
    const TDateTime start = startRoutingGMT == 0.0 ? dateTimeGMT : startRoutingGMT;
    return WholeSeconds(start) + DurationSeconds(event.EventBeginStart);
  }
  return keep;
}

TPolar TCubeTools::IntpPattern(uint8_t TimeZone, const TPolar& Polar, TDateTime DateTimeGMT,
                               TDateTime StartRoutingGMT, const TPatternWind& PatternWind,
                               bool& PatternActive) const {
  PatternActive = false;
  TPolar result = Polar;
  const int64_t now = WholeSeconds(DateTimeGMT);
  int64_t begin = 0;
  for (const TWindEvent& event : PatternWind.ListEvents) {
    begin = EventBegin(event, TimeZone, DateTimeGMT, StartRoutingGMT, begin);
    const int64_t length = DurationSeconds(event.EventLength);
    const int64_t end = begin + length;
    const int64_t period = DurationSeconds(event.EventPeriod);
    if (!PatternActive) PatternActive = begin <= now && now <= end;
    if (now < begin) continue;
    const bool running = length > 0 && now <= end;
    const auto elapsed = static_cast<float>(now - begin);
    const auto span = static_cast<float>(length);
    if (event.EventType == 0) {
      const auto ramp = [&](long double change) -> long double {
        return running ? TMathTools::GetLinearExpression(elapsed, 0.0f, 0.0f, span,
                                                         static_cast<float>(change))
                       : change;
      };
      const long double dS = SpeedChangeKn(event.EventSpeedLinear);
      if (std::abs(dS) > kSmallChange) result.Betrag += ramp(dS);
      const long double dA = AngleChangeRad(event.EventAngleLinear);
      if (std::abs(dA) > kSmallChange) result.Winkel = TMathTools::AddRad(result.Winkel, ramp(dA));
    } else if (event.EventType == 1) {
      const auto swing = [&](long double amplitude) -> long double {
        if (!running) return 0.0L;
        return TMathTools::GetCircularExpression(elapsed, static_cast<float>(amplitude),
                                                 static_cast<float>(period));
      };
      const long double a = SpeedAmplitudeKn(event.EventSpeedPeriodic);
      if (std::abs(a) > kSmallChange) result.Betrag += swing(a);
      const long double b = AngleAmplitudeRad(event.EventAnglePeriodic);
      if (std::abs(b) > kSmallChange) result.Winkel = TMathTools::AddRad(result.Winkel, swing(b));
    }
  }
  if (result.Betrag < 0.0L) result.Betrag = 0.0L;
  return result;
}

TCartesian TCubeTools::IntpCubePatterns(TDateTime DateTimeGMT, TDateTime StartRoutingGMT,
                                        uint8_t TimeZone, const TPolar& Polar,
                                        const TPatternWind& PatternWind) const {
  bool active = false;
  return TMathTools::PolarToCartesian(
      IntpPattern(TimeZone, Polar, DateTimeGMT, StartRoutingGMT, PatternWind, active));
}

void TCubeTools::IntpCubePatterns(TDateTime DateTimeGMT, TDateTime StartRoutingGMT,
                                  uint8_t TimeZone, const TPolar& Polar,
                                  const TPatternWind& PatternWind, bool& PatternActive,
                                  TCube2D& Cube2D) const {
  const TPolar polar =
      IntpPattern(TimeZone, Polar, DateTimeGMT, StartRoutingGMT, PatternWind, PatternActive);
  const TCartesian cartesian = TMathTools::PolarToCartesian(polar);
  std::unique_lock lock(Cube2D.Lock);
  for (auto& values : Cube2D.IListValueP) values.assign(values.size(), polar);
  for (auto& values : Cube2D.IListValueC) values.assign(values.size(), cartesian);
}
