#pragma once
// The routing results: per boat a list of leg results, one per routed leg.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/CTTypes.h"
#include "data/CTCollection.h"
#include "platform/rtl/Types.h"

/// What every results text (panel, window, sheet) says for a figure a result does not hold.
inline constexpr std::string_view NotComputedText = "not computed";

/// The routing result of one leg for one boat. A new leg has every field zero, empty or false.
class TRoutingLeg {
 public:
  /// The leg was routed and the values below hold.
  bool Valid = false;
  /// -1 not computed, 0 reach, 1 run, 2 beat; the course-type names are indexed with it + 1.
  int32_t TypeOfCourse = 0;
  float Accuracy = 0.0f;
  TDateTime StartTimeGMT = 0.0;
  TDateTime StartTimeLOC = 0.0;
  TDateTime FinishTimeGMT = 0.0;
  /// Sailing time of the best course, hours.
  float TimeBestCourse = 0.0f;
  /// Sailing time along the left and the right layline, hours.
  float TimeLayLineLeft = 0.0f;
  float TimeLayLineRight = 0.0f;
  /// The points of the best course, in sailing order.
  TBestCourse BestCourse;
  TBestCourse LayLineLeft;
  TBestCourse LayLineRight;
  /// The small boats drawn along the best course.
  TListBoats ListBoats;
  /// End point of the routed course, minutes of arc.
  TMinutes FinalPoint{};
  /// Point of the final tack, minutes of arc.
  TMinutes FinalTackPoint{};
  /// Course sailed after the final tack.
  float FinalTackCourse = 0.0f;
  /// Velocity made good on the leg: average, smallest, largest.
  float VMGAvg = 0.0f;
  float VMGMin = 0.0f;
  float VMGMax = 0.0f;
  /// Mean speed through the water.
  float MeanBoatSpeedOnWater = 0.0f;
  TPolar WindStart{};
  TPolar WindCenter{};
  TPolar WindFinish{};
  TPolar CurrentStart{};
  TPolar CurrentCenter{};
  TPolar CurrentFinish{};
  /// Wind shift caused by the current at start, centre and finish.
  float CurrentWindShiftStart = 0.0f;
  float CurrentWindShiftCenter = 0.0f;
  float CurrentWindShiftFinish = 0.0f;
  /// The course's leg as it lay when this result was published: the course may change before
  /// the routing is reset (the course dialogs reset it on their Close), and these figures
  /// belong to this leg, not to the changed one. None before the result is published.
  std::optional<TCourseLeg> RoutedLeg;

  /// Whether the losses along the laylines are figures of this result: a routed beat or run
  /// (a reach has no laylines). Every text of the losses (results panel, window and sheet) asks
  /// this, so that they never disagree.
  bool LaylinesComputed() const;
  /// Whether the final tack's course is a figure of this result: a routed beat.
  bool FinalTackComputed() const;
  /// Whether a wind or current vector of this result (WindStart ... CurrentFinish) is a figure:
  /// one a routed leg met, with some speed; a vector of no speed was not met on the leg (a
  /// current source without a value there, a leg not routed). Every text of the vectors (results
  /// panel, window and sheet) asks this.
  bool VectorComputed(const TPolar& vector) const;
};

/// The leg results of one boat; position = routed leg counted from 0.
class TListRoutingLeg : public TCollection<TRoutingLeg> {};

/// One boat's entry in the results of all boats.
class TBoatRoutingLeg {
 public:
  TListRoutingLeg ListRoutingLeg;
};

/// The routing results of all boats; position = boat index.
class TListBoatRoutingLeg : public TCollection<TBoatRoutingLeg> {
 public:
  /// The result of leg nLeg of boat nBoat; nullptr when either is out of range.
  TRoutingLeg* GetRoutingLeg(int32_t nBoat, int32_t nLeg) const;
  /// The last leg result of boat nBoat; nullptr for an invalid boat or one without legs.
  TRoutingLeg* GetFinalRoutingLeg(int32_t nBoat) const;
  /// Replaces the legs of boat nBoat by countLegs new, empty ones (none when countLegs <= 0);
  /// nothing for an invalid boat.
  void AddRoutingLegs(int32_t nBoat, int32_t countLegs);

 private:
  bool IsBoatValid(int32_t nBoat) const { return nBoat >= 0 && nBoat < Count(); }
};
