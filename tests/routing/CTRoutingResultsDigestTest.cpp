// The routed results, bit for bit: four boats in four winds over a beat, a run and a reach at the
// "best" accuracy, each boat routed by the printer's run, and every number of every leg's result
// folded into one digest. The digest was taken from the routing before its grid stopped clearing
// points the engine then writes, and taken anew, the routing unchanged, when the rig's gybes
// came to take longer than its tacks, and again when the beats' and runs' VMG average became the
// mean of the walked points; a change of any result bit changes it. A deliberate change
// of the routing's results takes a new digest (the failure prints it).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/CTListBoatRoutingLeg.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

// FNV-1a over the values' bits: field by field, so that no padding byte takes part.
class TDigest {
 public:
  void Add(uint64_t bits) {
    for (int byte = 0; byte < 8; ++byte) {
      value_ ^= (bits >> (8 * byte)) & 0xffu;
      value_ *= 0x100000001b3ull;
    }
  }
  void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
  void Add(int32_t v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
  void Add(bool v) { Add(static_cast<uint64_t>(v)); }
  void Add(const TMinutes& m) {
    Add(m.Lon);
    Add(m.Lat);
  }
  void Add(const TPolar& p) {
    Add(static_cast<double>(p.Betrag));
    Add(static_cast<double>(p.Winkel));
  }
  void Add(const TBestCourse& course) {
    Add(static_cast<int32_t>(course.size()));
    for (const TCoursePoint& p : course) {
      Add(p.Position);
      for (const float v : {p.SailingAngle, p.AttackAngle, p.WindAngle, p.SailingTime, p.SOW, p.HDG,
                            p.TWS, p.TWA, p.AWA})
        Add(v);
      Add(p.TackSide);
      Add(p.Tacked);
    }
  }
  void Add(const TRoutingLeg& leg) {
    Add(leg.Valid);
    Add(leg.TypeOfCourse);
    Add(leg.FinishTimeGMT);
    for (const float v :
         {leg.Accuracy, leg.TimeBestCourse, leg.TimeLayLineLeft, leg.TimeLayLineRight,
          leg.FinalTackCourse, leg.VMGAvg, leg.VMGMin, leg.VMGMax, leg.MeanBoatSpeedOnWater,
          leg.CurrentWindShiftStart, leg.CurrentWindShiftCenter, leg.CurrentWindShiftFinish})
      Add(v);
    Add(leg.BestCourse);
    Add(leg.LayLineLeft);
    Add(leg.LayLineRight);
    Add(static_cast<int32_t>(leg.ListBoats.size()));
    Add(leg.FinalPoint);
    Add(leg.FinalTackPoint);
    for (const TPolar& p : {leg.WindStart, leg.WindCenter, leg.WindFinish, leg.CurrentStart,
                            leg.CurrentCenter, leg.CurrentFinish})
      Add(p);
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

std::string Hex(uint64_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

TEST(CTRoutingResults, FourBoatsAtBestAccuracyRouteBitForBitAsBefore) {
  TRunRig r;
  r.SetThreeLegs();
  for (TCourseLeg& leg : r.Data.InterfaceCourse.CourseListLegs) leg.Routing = true;
  r.Routing.IndexMethodAccuracy = 0;
  // Four winds, so that the boats' grids differ: speeds 8 to 14 knots, from 350 to 020 degrees.
  const TPolar winds[] = {
      {8.0, -10.0 * kRad}, {10.0, 0.0}, {12.0, 10.0 * kRad}, {14.0, 20.0 * kRad}};
  TDigest digest;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    SCOPED_TRACE(boat);
    r.Routing.TrueWind[static_cast<size_t>(boat)] = winds[boat];
    r.Routing.IndexBoat = boat;
    r.Data.InterfacePrinter.IndexBoat = boat;
    ASSERT_TRUE(r.Factory.RunRoutingPrinter());
    const int32_t legs = static_cast<int32_t>(r.Data.InterfaceCourse.CourseListLegs.size());
    for (int32_t i = 0; i < legs; ++i) {
      const TRoutingLeg* leg = r.Routing.ListBoatRoutingLeg.GetRoutingLeg(boat, i);
      ASSERT_NE(leg, nullptr);
      EXPECT_TRUE(leg->Valid) << "leg " << i;
      digest.Add(*leg);
    }
  }
  EXPECT_EQ(Hex(digest.Value()), "0x751b6745001681be");
}
