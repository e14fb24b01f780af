#include "core/CTPolygonRules.h"

#include <gtest/gtest.h>

// Expected values are hand calculations written beside each row; the tolerance of the corner and
// edge rules is 1e-7 on each axis.

namespace {

struct TPolygonPointCase {
  long double X, Y;
  bool OnPoint;
};

TEST(CTPolygonRules, APositionWithinTheToleranceOnBothAxesLiesOnAPoint) {
  const TPointF p{1, 2};
  const TPolygonPointCase cases[] = {{1, 2, true},           {1.00000005L, 2, true},
                                     {1, 1.99999995L, true}, {1.0000002L, 2, false},
                                     {1, 2.0000002L, false}, {1.00000005L, 2.0000002L, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.X) << ' ' << static_cast<double>(c.Y));
    EXPECT_EQ(IsOnPolygonPoint(c.X, c.Y, p), c.OnPoint);
  }
}

TEST(CTPolygonRules, ALastPointOnTheFirstIsNoCorner) {
  EXPECT_EQ(PolygonCorners({{0, 0}, {1, 0}, {1, 1}, {0, 0}}), 3);
  EXPECT_EQ(PolygonCorners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 4);
  EXPECT_EQ(PolygonCorners({{0, 0}, {1, 0}, {1, 1}, {5e-8f, 0}}), 3);  // within the tolerance
  EXPECT_EQ(PolygonCorners({{0, 0}, {1, 0}, {1, 1}, {1e-6f, 0}}), 4);
  // The edge scan stops two points before the end, or at the corners when fewer.
  EXPECT_EQ(PolygonAxisTestedEdges(3, 4), 2);
  EXPECT_EQ(PolygonAxisTestedEdges(4, 4), 2);
  EXPECT_EQ(PolygonAxisTestedEdges(3, 8), 3);
}

struct TAxisEdgeCase {
  TPointF A, B;
  long double X, Y;
  bool OnEdge;
};

TEST(CTPolygonRules, AxisParallelEdgesHoldTheirPositionsPastTheFirstEnd) {
  const TAxisEdgeCase cases[] = {
      {{0, 0}, {2, 0}, 1, 0, true},      {{0, 0}, {2, 0}, 2, 0, true},  // up to b
      {{0, 0}, {2, 0}, 0, 0, false},     {{0, 0}, {2, 0}, 2.5L, 0, false},  // past a only
      {{2, 0}, {0, 0}, 1, 0, true},      {{0, 0}, {2, 0}, 1, 5e-8L, true},
      {{0, 0}, {2, 0}, 1, 2e-7L, false}, {{0, 0}, {0, 2}, 0, 1, true},
      {{0, 0}, {0, 2}, 0, 0, false},     {{0, 0}, {0, 2}, 0, 2, true},
      {{0, 0}, {2, 2}, 1, 1, false},  // on a slanted edge: the crossing rule decides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.A.X << ',' << c.A.Y << " to " << c.B.X << ',' << c.B.Y << " at "
                 << static_cast<double>(c.X) << ',' << static_cast<double>(c.Y));
    EXPECT_EQ(IsOnPolygonAxisEdge(c.X, c.Y, c.A, c.B), c.OnEdge);
  }
}

struct TCrossingCase {
  TPointF I, J;
  long double X, Y;
  bool Spans, Crosses;
};

TEST(CTPolygonRules, AnEdgeCountsWhereItSpansTheLatitudeWestOfThePosition) {
  // The edge (1, 0)-(3, 4) runs through x = 1 + y / 2: x = 2 at y = 2, x = 3 at y = 4.
  const TCrossingCase cases[] = {
      {{1, 0}, {3, 4}, 2.5L, 2, true, true}, {{1, 0}, {3, 4}, 1.5L, 2, true, false},
      {{3, 4}, {1, 0}, 2.5L, 2, true, true}, {{1, 0}, {3, 4}, 3.5L, 4, true, true},  // top end
      {{1, 0}, {3, 4}, 5, 0, false, false},  // the lower end is left out
      {{1, 0}, {3, 4}, 5, 5, false, false},  {{1, 3}, {5, 3}, 9, 3, false, false},  // flat
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.I.X << ',' << c.I.Y << " from " << c.J.X << ',' << c.J.Y << " at "
                 << static_cast<double>(c.X) << ',' << static_cast<double>(c.Y));
    EXPECT_EQ(SpansPolygonEdge(c.Y, c.I, c.J), c.Spans);
    EXPECT_EQ(CrossesPolygonEdge(c.X, c.Y, c.I, c.J), c.Crosses);
  }
  // Slope 2 / 4 and offset 1 - 0 x 3 / 4 + 0 x 1 / 4; a flat edge keeps its corner's longitude.
  const TPolygonCrossing slanted = TPolygonCrossing::Of({1, 0}, {3, 4});
  EXPECT_EQ(slanted.Multiple, 0.5L);
  EXPECT_EQ(slanted.Constant, 1.0L);
  const TPolygonCrossing flat = TPolygonCrossing::Of({1, 3}, {5, 3});
  EXPECT_EQ(flat.Multiple, 0.0L);
  EXPECT_EQ(flat.Constant, 1.0L);
}

}  // namespace
