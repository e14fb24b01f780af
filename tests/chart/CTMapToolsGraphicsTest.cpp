#include "chart/CTMapToolsGraphics.h"

#include <gtest/gtest.h>

#include "chart/CTMapTools.h"

namespace {

// The bow-on-point outline as the boat plans give it, point by point.
const TPolygon kSailingBoat2 = {{0, 0},   {-1, 2},  {-2, 4}, {-3, 7}, {-4, 10}, {-5, 14}, {-6, 19},
                                {-6, 28}, {-5, 32}, {-4, 34}, {4, 34}, {5, 32}, {6, 28},   {6, 19},
                                {5, 14},  {4, 10},  {3, 7},  {2, 4},  {1, 2}};

TEST(CTMapToolsGraphics, OutlinesHaveTheirPlannedPoints) {
  TMapTools chart;  // the whole chain up to the layer level constructs
  EXPECT_EQ(chart.StartBoat.size(), 9u);
  EXPECT_EQ(chart.SailingBoat.size(), 19u);
  EXPECT_EQ(chart.SailingBoat2, kSailingBoat2);
  EXPECT_EQ(chart.RIB.size(), 5u);
  EXPECT_EQ(chart.StartBoat.front(), (TPointF{0, -17}));
  EXPECT_EQ(chart.RIB.back(), (TPointF{-14, -4}));
}

}  // namespace
