#pragma once
// The routes the window shows, kept when a print begins. The print routes the printed boat, and
// after it the screen again, from the shown time over the course it shows; a leg to route that
// starts where a kept leg started, on the same course leg, at the same accuracy and course
// layout, would be routed into that very leg: it is taken instead. Nothing else that the routing
// reads changes while a print runs (the main window's jobs are locked), and every job that
// changes it resets the routing before a print can keep it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTListBoatRoutingLeg.h"

class TDataFactory;

class TKeptRoutes {
 public:
  /// Every boat's routed legs with the course and the accuracy, from the state hub; nothing
  /// while no routing exists or one is running. Takes the state hub's lock.
  void Keep(TDataFactory& dataFactory);
  /// The kept leg index of boat that routing courseLeg from startGMT would give now; nullptr
  /// when there is none.
  const TRoutingLeg* Find(int32_t boat, int32_t index, const TCourseLeg& courseLeg,
                          TDateTime startGMT, const TDataFactory& dataFactory) const;
  /// The routing's message when the routes were kept: what a run shows that took every leg.
  const std::string& Message() const { return message_; }

 private:
  std::vector<std::vector<TRoutingLeg>> legs_;
  TCourseListLegs course_;
  int32_t courseType_ = 0;
  int32_t accuracy_ = 0;
  std::string message_;
};
