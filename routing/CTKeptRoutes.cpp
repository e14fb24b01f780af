/*
 * Copies each boat's routed legs out of the shared state, together with the course, layout and
 * accuracy they were routed for, and hands a copied leg back when the same leg is about to be
 * routed again. Find only sees what the last Keep stored.
 */
#include "routing/CTKeptRoutes.h"

#include <mutex>

#include "data/CTDataFactory.h"

namespace {

bool SameTrack(const TCourseLeg& a, const TCourseLeg& b) {
  return a.TrackStartBogen == b.TrackStartBogen && a.TrackFinishBogen == b.TrackFinishBogen &&
         a.TrackStart == b.TrackStart && a.TrackFinish == b.TrackFinish &&
         a.TrackAngle == b.TrackAngle && a.TrackDistance == b.TrackDistance;
}

}  // namespace

void TKeptRoutes::Keep(TDataFactory& dataFactory) {
  // Emptied before the early return below, so that a Keep that finds nothing to copy leaves no
  // older legs for Find to return.
  legs_.clear();
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  std::lock_guard lock(dataFactory.SharedStateLock);
  if (!routing.RoutingExists || routing.RoutingBusy) return;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    // A boat without legs still gets its empty list: the position in legs_ is the boat number.
    std::vector<TRoutingLeg>& legs = legs_.emplace_back();
    for (int32_t i = 0; const TRoutingLeg* leg = routing.ListBoatRoutingLeg.GetRoutingLeg(boat, i);
         ++i)
      legs.push_back(*leg);
  }
  course_ = dataFactory.InterfaceCourse.CourseListLegs;
  courseType_ = dataFactory.InterfaceCourse.CourseType;
  accuracy_ = routing.IndexMethodAccuracy;
  message_ = routing.ErrorMessage;
}

const TRoutingLeg* TKeptRoutes::Find(int32_t boat, int32_t index, const TCourseLeg& courseLeg,
                                     TDateTime startGMT, const TDataFactory& dataFactory) const {
  if (boat < 0 || static_cast<size_t>(boat) >= legs_.size() || index < 0) return nullptr;
  const std::vector<TRoutingLeg>& legs = legs_[static_cast<size_t>(boat)];
  const auto i = static_cast<size_t>(index);
  if (i >= legs.size() || i >= course_.size()) return nullptr;
  const TRoutingLeg& leg = legs[i];
  const bool same = leg.Valid && leg.StartTimeGMT == startGMT && SameTrack(course_[i], courseLeg) &&
                    courseType_ == dataFactory.InterfaceCourse.CourseType &&
                    accuracy_ == dataFactory.InterfaceRouting.IndexMethodAccuracy;
  // Points into legs_, so the next Keep ends its validity.
  return same ? &leg : nullptr;
}
