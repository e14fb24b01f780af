/*
 * Checks how the strip charts choose an axis for a series: a bottom value, a step and a tick count
 * that enclose the plotted points. The tests set fields of a TInterfaceGraph, run the static
 * formatters on it and read the ticks back from the same graph, which is input and output at once.
 * The top of an axis is not stored; it follows as bottom + step * (count - 1).
 */
#include "measurements/CTSuperStripChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The time is advanced before it is used, so the first point lies at 60 and not at 0.
TPolygon Series(const std::vector<float>& values) {
  TPolygon points;
  float t = 0;
  for (float v : values) points.push_back(TPointF{t += 60, v});
  return points;
}

struct TAxisCase {
  std::vector<float> Values;
  int Bottom;
  int Step;
  int Count;
};

TEST(CTSuperStripChartTest, SpeedAxis) {
  // Ticks 2 to 8 enclose 3.2 to 7.8, and 0 to 28 in steps of 4 enclose 0.4 to 25.3. A flat series
  // at 0 still gets two ticks, so the axis has a height.
  for (const TAxisCase& c : {TAxisCase{{3.2f, 7.8f}, 2, 1, 7}, TAxisCase{{0, 0, 0}, 0, 1, 2},
                             TAxisCase{{0.4f, 25.3f}, 0, 4, 8}}) {
    TInterfaceGraph graph;
    graph.PointsY1 = Series(c.Values);
    TSuperStripChart::FormatAxisY1Y2AsKts(graph);
    EXPECT_EQ(graph.TicBottomY1, c.Bottom) << c.Values.back();
    EXPECT_EQ(graph.TicStepY1, c.Step) << c.Values.back();
    EXPECT_EQ(graph.TicCntAxisY1, c.Count) << c.Values.back();
    EXPECT_EQ(graph.TicBottomY2, graph.TicBottomY1);
    EXPECT_EQ(graph.TicStepY2, graph.TicStepY1);
    EXPECT_EQ(graph.TicCntAxisY2, graph.TicCntAxisY1);
    EXPECT_EQ(graph.TicKommaY1, 0);
    EXPECT_EQ(graph.TicKommaY2, 0);
  }
}

TEST(CTSuperStripChartTest, DirectionAxisUnwrapsThroughNorth) {
  struct TCase {
    std::vector<float> Values;
    std::vector<float> Unwrapped;
    int Bottom;
    int Step;
    int Count;
  };
  // A jump through north is undone by adding 360 on the lower side, which may be the start of the
  // series: 10, 5, 355, 350 becomes 370, 365, 355, 350. The formatter changes the points
  // themselves.
  for (const TCase& c :
       {TCase{{350, 355, 5, 10}, {350, 355, 365, 370}, 350, 5, 5},
        TCase{{10, 5, 355, 350}, {370, 365, 355, 350}, 350, 5, 5}, TCase{{90}, {90}, 85, 5, 3}}) {
    TInterfaceGraph graph;
    graph.PointsY1 = Series(c.Values);
    TSuperStripChart::FormatAxisY1Y2AsDeg(graph);
    std::vector<float> unwrapped;
    for (const TPointF& p : graph.PointsY1) unwrapped.push_back(p.Y);
    EXPECT_EQ(unwrapped, c.Unwrapped);
    EXPECT_EQ(graph.TicBottomY1, c.Bottom);
    EXPECT_EQ(graph.TicStepY1, c.Step);
    EXPECT_EQ(graph.TicCntAxisY1, c.Count);
    EXPECT_EQ(graph.TicBottomY2, c.Bottom);
    EXPECT_EQ(graph.TicCntAxisY2, c.Count);
  }
}

TEST(CTSuperStripChartTest, RelativeAngleAxis) {
  TInterfaceGraph graph;
  graph.PointsY2 = Series({-40, -37, -35});
  TSuperStripChart::FormatAxisY2AsDirRel(graph);
  // Four ticks from -45 in steps of 5 end at -30, which leaves room on both sides of -40 to -35.
  EXPECT_EQ(graph.TicBottomY2, -45);
  EXPECT_EQ(graph.TicStepY2, 5);
  EXPECT_EQ(graph.TicCntAxisY2, 4);

  graph.PointsY2 = Series({-150, 20, 170});
  TSuperStripChart::FormatAxisY2AsDirRel(graph);
  EXPECT_EQ(graph.TicBottomY2, -160);
  EXPECT_EQ(graph.TicStepY2, 40);
  EXPECT_EQ(graph.TicCntAxisY2, 10);  // -160..200: the last tick reaches 180
}

TEST(CTSuperStripChartTest, RelativeAngleAxisReachesAnglesCountedRoundTheTurn) {
  // A log may count a true wind angle round the whole turn (up to 360 either way): the axis
  // reaches out to it; from -180 and 180 it had no tick and drew the series off its scale.
  for (const TAxisCase& c :
       {TAxisCase{{200, 235, 270}, 190, 10, 9}, TAxisCase{{-270, -235, -200}, -270, 10, 9},
        TAxisCase{{-350, 350}, -350, 80, 10}, TAxisCase{{183}, 175, 5, 4}}) {
    TInterfaceGraph graph;
    graph.PointsY2 = Series(c.Values);
    TSuperStripChart::FormatAxisY2AsDirRel(graph);
    // The last tick covers the largest value: 190 + 8 * 10 = 270, and -350 + 9 * 80 = 370 for a
    // series up to 350.
    EXPECT_EQ(graph.TicBottomY2, c.Bottom) << c.Values.front();
    EXPECT_EQ(graph.TicStepY2, c.Step) << c.Values.front();
    EXPECT_EQ(graph.TicCntAxisY2, c.Count) << c.Values.front();
  }
}

TEST(CTSuperStripChartTest, EmptySeriesGetTheDefaults) {
  TInterfaceGraph graph;
  graph.TicBottomY1Def = 6;
  graph.TicCntAxisY1Def = 7;
  graph.TicBottomY2Def = 0;
  graph.TicCntAxisY2Def = 5;
  TSuperStripChart::FormatAxisY1AsKts(graph);
  EXPECT_EQ(graph.TicBottomY1, 6);
  EXPECT_EQ(graph.TicCntAxisY1, 7);
  EXPECT_EQ(graph.TicStepY1, 1);
  TSuperStripChart::FormatAxisY2AsDirRel(graph);
  EXPECT_EQ(graph.TicBottomY2, 0);
  EXPECT_EQ(graph.TicStepY2, 10);
  EXPECT_EQ(graph.TicCntAxisY2, 5);
  TSuperStripChart::FormatAxisY1Y2AsDeg(graph);
  EXPECT_EQ(graph.TicBottomY1, 6);
  EXPECT_EQ(graph.TicStepY1, 60);
  // The second axis takes the first one's default count of 7 here, not its own 5.
  EXPECT_EQ(graph.TicCntAxisY2, 7);
}

TEST(CTSuperStripChartTest, TimeAxes) {
  TInterfaceGraph graph;
  // Seconds of the day: 10:00 to 14:00. The tidal format then has to replace each of these values
  // on the same graph.
  TSuperStripChart::FormatAxisXAsHours(36000, 50400, graph);
  EXPECT_EQ(graph.UnitAxisX, 1);
  EXPECT_EQ(graph.TicLeftX, 36000u);
  EXPECT_EQ(graph.TicRightX, 50400u);
  TSuperStripChart::FormatAxisXAsTidalHours(graph);
  EXPECT_EQ(graph.UnitAxisX, 0);
  EXPECT_EQ(graph.TicKommaX, 1);
  EXPECT_EQ(graph.TicLeftX, 0u);
  EXPECT_EQ(graph.TicRightX, 15u);
  EXPECT_TRUE(graph.DrawHW);
}

}  // namespace
