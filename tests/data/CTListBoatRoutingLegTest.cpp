/*
 * Checks the store of routing results, which holds a list of legs for each boat, both numbered
 * from 0. Lookups through the store answer a bad boat or leg with nullptr, whereas Items raises an
 * error, so callers must choose between testing a pointer and catching an exception. The last test
 * covers which figures a single leg offers.
 */
#include "data/CTListBoatRoutingLeg.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

// Four boats as the routing state holds them; boat 1 has five routed legs, the others none.
class CTListBoatRoutingLeg : public testing::Test {
 protected:
  void SetUp() override {
    // The boats must exist first, because AddRoutingLegs ignores a boat number that is not in the
    // store.
    for (int boat = 0; boat < 4; ++boat) store.Add();
    store.AddRoutingLegs(1, 5);
  }
  TListBoatRoutingLeg store;
};

struct TLookUpCase {
  int32_t Boat;
  int32_t Leg;
  bool Found;
};

const TLookUpCase kLookUpCases[] = {
    {1, 0, true},   {1, 4, true},  {1, 5, false},  // the count of legs is one past the last
    {1, -1, false}, {0, 0, false}, {4, 0, false}, {-1, 0, false}};

TEST_F(CTListBoatRoutingLeg, GetRoutingLegBoundsTable) {
  for (const auto& c : kLookUpCases) {
    SCOPED_TRACE(testing::Message() << "boat " << c.Boat << " leg " << c.Leg);
    TRoutingLeg* leg = store.GetRoutingLeg(c.Boat, c.Leg);
    EXPECT_EQ(leg != nullptr, c.Found);
    if (c.Found) {
      // The pointer leads to the stored leg itself and not to a copy, so writing through it
      // changes the store.
      EXPECT_EQ(leg, &store.Items(c.Boat).ListRoutingLeg.Items(c.Leg));
    }
  }
}

TEST_F(CTListBoatRoutingLeg, FinalRoutingLegIsTheLastOrNone) {
  EXPECT_EQ(store.GetFinalRoutingLeg(1), &store.Items(1).ListRoutingLeg.Items(4));
  EXPECT_EQ(store.GetFinalRoutingLeg(0), nullptr);  // no legs
  EXPECT_EQ(store.GetFinalRoutingLeg(4), nullptr);
  EXPECT_EQ(store.GetFinalRoutingLeg(-1), nullptr);
}

TEST_F(CTListBoatRoutingLeg, AddRoutingLegsReplacesTheLegsOfOneBoat) {
  // Marks the old leg in three fields, so that any leftover shows after the replacement. The
  // pointer is not used after the next AddRoutingLegs, which replaces the leg it refers to; the
  // results are read afresh from the store.
  TRoutingLeg* old = store.GetRoutingLeg(1, 0);
  old->Valid = true;
  old->TypeOfCourse = 2;
  old->BestCourse.resize(12);
  store.AddRoutingLegs(1, 3);
  const TListRoutingLeg& legs = store.Items(1).ListRoutingLeg;
  ASSERT_EQ(legs.Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(legs.Items(i).Valid);
    EXPECT_EQ(legs.Items(i).TypeOfCourse, 0);
    EXPECT_TRUE(legs.Items(i).BestCourse.empty());
  }
  EXPECT_EQ(store.Items(0).ListRoutingLeg.Count(), 0);
}

TEST_F(CTListBoatRoutingLeg, AddRoutingLegsWithNoLegsOrAnInvalidBoat) {
  // Boat 1 had five legs, so a count of 0 acts as a way to clear them. A negative count also
  // leaves the list empty.
  store.AddRoutingLegs(1, 0);
  EXPECT_EQ(store.Items(1).ListRoutingLeg.Count(), 0);
  store.AddRoutingLegs(2, -3);
  EXPECT_EQ(store.Items(2).ListRoutingLeg.Count(), 0);
  store.AddRoutingLegs(4, 2);  // nothing happens
  store.AddRoutingLegs(-1, 2);
  // The ignored calls must not create boats: number 4 is one past the end, and the count stays at
  // 4.
  EXPECT_EQ(store.Count(), 4);
}

TEST_F(CTListBoatRoutingLeg, ANewLegIsEmpty) {
  store.AddRoutingLegs(3, 1);
  const TRoutingLeg& leg = *store.GetRoutingLeg(3, 0);
  EXPECT_FALSE(leg.Valid);
  EXPECT_EQ(leg.TypeOfCourse, 0);
  EXPECT_EQ(leg.StartTimeGMT, 0.0);
  EXPECT_EQ(leg.TimeBestCourse, 0.0f);
  EXPECT_TRUE(leg.LayLineLeft.empty());
  EXPECT_TRUE(leg.ListBoats.empty());
  EXPECT_EQ(leg.FinalPoint.Lat, 0.0f);
  EXPECT_EQ(leg.WindCenter.Betrag, 0.0L);
  EXPECT_EQ(leg.CurrentWindShiftFinish, 0.0f);
}

// With four boats and five legs the highest valid numbers are 3 and 4, so each call goes one too
// far.
TEST_F(CTListBoatRoutingLeg, ItemsOutsideRaiseAListError) {
  EXPECT_THROW(store.Items(4), EListError);
  EXPECT_THROW(store.Items(1).ListRoutingLeg.Items(5), EListError);
}

// Which figures of a result are computed: the laylines of a routed beat or run, the final tack
// of a routed beat; nothing of a result not routed or of a kind no code names.
struct TComputedCase {
  bool Valid;
  int32_t Type;
  bool Laylines;
  bool FinalTack;
};

// Type 2 is the beat and 1 the run. An unrouted result yields neither figure whatever its type,
// and the types 0, -1 and 3 yield neither even when routed.
const TComputedCase kComputedCases[] = {{true, 2, true, true},   {true, 1, true, false},
                                        {true, 0, false, false}, {true, -1, false, false},
                                        {true, 3, false, false}, {false, 2, false, false},
                                        {false, 1, false, false}};

TEST(CTRoutingLeg, LaylinesAndFinalTackComputedTable) {
  for (const auto& c : kComputedCases) {
    SCOPED_TRACE(testing::Message() << "valid " << c.Valid << " type " << c.Type);
    TRoutingLeg leg;
    leg.Valid = c.Valid;
    leg.TypeOfCourse = c.Type;
    EXPECT_EQ(leg.LaylinesComputed(), c.Laylines);
    EXPECT_EQ(leg.FinalTackComputed(), c.FinalTack);
  }
}

}  // namespace
