/*
 * Checks how a graph description is turned into drawing operations by recording them instead of
 * painting. Most tests fill a TInterfaceGraph, let a TGraph draw it on a TRecordingCanvas and then
 * search the recorded operations for texts, colours and rectangles. Expected pixels come largely
 * from the drawer's own GetX and GetY1, which depend on the scale of the last drawing, so they are
 * asked after DrawOnCanvas. A few fixed pixel values pin that scale down, and the closing tests
 * compare the boxes of the drawn texts to see that labels keep clear of each other.
 */
#include "measurements/CTGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/fmx/Objects.h"
#include "platform/fmx/RecordingCanvas.h"

namespace {

/// A graph with no value axes, an hour of clock time and no series: only what a case sets.
TInterfaceGraph HourGraph() {
  TInterfaceGraph graph;
  graph.UnitAxisX = 1;
  // Times on the axis are seconds, so 0 to 3600 is the hour that comes out labelled 00:00 to
  // 01:00.
  graph.TicLeftX = 0;
  graph.TicRightX = 3600;
  graph.SetAxisY1 = false;
  graph.SetAxisY2 = false;
  return graph;
}

// Keeps the drawing order, so a comparison with a list checks the order of the labels as well as
// their wording.
std::vector<std::string> Texts(const TRecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const TRecordedOperation& op : canvas.Operations()) {
    if (op.Operation == TCanvasOperation::FillText) texts.push_back(op.Text);
  }
  return texts;
}

// The stroke colour is what tells a series, the regression or the time line from the rest of the
// drawing. A test that counts the result needs a colour that no other element of that kind uses.
std::vector<TRecordedOperation> Ops(const TRecordingCanvas& canvas, TCanvasOperation kind,
                                    TAlphaColor strokeColor) {
  std::vector<TRecordedOperation> ops;
  for (const TRecordedOperation& op : canvas.Operations()) {
    if (op.Operation == kind && op.Stroke.Color == strokeColor) ops.push_back(op);
  }
  return ops;
}

TEST(CTGraphTest, ClockAxisOfOneHourOn300PixelsLabelsEveryTenMinutes) {
  TGraph drawer;
  TRecordingCanvas canvas(300, 200);
  drawer.DrawOnCanvas(HourGraph(), canvas);
  EXPECT_EQ(Texts(canvas), (std::vector<std::string>{"00:00", "00:10", "00:20", "00:30", "00:40",
                                                     "00:50", "01:00"}));
  // Time 0 lies at pixel 30, and 600 of 3600 seconds take 40 pixels, so the whole hour takes 240
  // of the 300.
  EXPECT_FLOAT_EQ(drawer.GetX(600), 30 + 40);
  EXPECT_EQ(canvas.Operations().front().Operation, TCanvasOperation::BeginScene);
  EXPECT_EQ(canvas.Operations()[1].Operation, TCanvasOperation::Clear);
  EXPECT_EQ(canvas.Operations()[1].Color, TAlphaColors::White);
}

// Labels are folded into one turn, except that a full turn on the topmost tick reads 360. From 180
// in steps of 90, the ticks 360, 450 and 540 read 0, 90 and 180. From 360, the first tick reads 0
// but the last, 720, reads 360.
TEST(CTGraphTest, DirectionAxisFoldsLabelsAndKeepsATopmost360) {
  struct TCase {
    long double Bottom;
    std::vector<std::string> Labels;
  };
  for (const TCase& c :
       {TCase{180, {"180", "270", "0", "90", "180"}}, TCase{0, {"0", "90", "180", "270", "360"}},
        TCase{360, {"0", "90", "180", "270", "360"}}}) {
    TInterfaceGraph graph = HourGraph();
    graph.TicRightX = 0;  // no time axis: only the value labels and the unit remain
    graph.SetAxisY1 = true;
    graph.UnitAxisY1 = "deg";
    graph.TicCntAxisY1 = 5;
    graph.TicBottomY1 = c.Bottom;
    graph.TicStepY1 = 90;
    graph.TicKommaY1 = 0;
    TGraph drawer;
    TRecordingCanvas canvas(300, 200);
    drawer.DrawOnCanvas(graph, canvas);
    std::vector<std::string> expected = c.Labels;
    // Texts follow in drawing order: the value labels from the bottom up, then the unit, then the
    // title, which is written even when it is empty.
    expected.push_back("deg");
    expected.push_back("");  // the empty title
    EXPECT_EQ(Texts(canvas), expected) << "bottom " << static_cast<double>(c.Bottom);
  }
}

TEST(CTGraphTest, LineModeLeavesGapsOfItsLengthOpenAndZeroSitsOnTheZeroPixel) {
  TInterfaceGraph graph = HourGraph();
  graph.SetAxisY1 = true;
  graph.TicCntAxisY1 = 5;
  graph.TicBottomY1 = -2;
  graph.TicStepY1 = 1;
  // A positive line mode is the limit in seconds for joining neighbours: steps of 10 are joined,
  // while the step from 20 to 65 is not.
  graph.LineY1 = 30;
  graph.MarkY1 = 0;
  graph.LineColorY1 = TAlphaColors::Navy;
  graph.PointsY1 = {{0, 0}, {10, 1}, {20, 2}, {65, 0}, {75, -1}};
  TGraph drawer;
  TRecordingCanvas canvas(300, 200);
  drawer.DrawOnCanvas(graph, canvas);
  const auto lines = Ops(canvas, TCanvasOperation::DrawLine, TAlphaColors::Navy);
  ASSERT_EQ(lines.size(), 3u);  // 0-10, 10-20, 65-75; the 45 s gap stays open
  EXPECT_FLOAT_EQ(lines[2].Points[0].X, drawer.GetX(65));
  // Zero lies two ticks up the axis: 155 px of axis over 4 spacings.
  EXPECT_FLOAT_EQ(drawer.GetY1(0), 180 - std::nearbyint(2 * 155 / 4.0f));
  // Half of 155 is 77.5, which nearbyint rounds to the even 78, so zero sits at pixel 102. The
  // first point has the value 0 and must meet exactly that pixel.
  EXPECT_FLOAT_EQ(lines[0].Points[0].Y, drawer.GetY1(0));
}

// A value that no line of its series reaches would not show at all: it is marked as a marked
// series marks every point, whatever the series' own mark mode.
TEST(CTGraphTest, AValueNoLineReachesIsMarked) {
  struct TCase {
    const char* Name;
    int32_t Line;
    uint16_t Mark;
    TPolygon Points;
    std::vector<float> Marked;  // the times of the marks drawn
  };
  // Line mode 0 joins even points 600 seconds apart, and -1 draws no lines. With a limit of 30,
  // the value at 100 has gaps of 90 and 100 seconds beside it and stands alone. In the next case
  // 100 and 110 join, which leaves 0 and 200 alone. Without lines the series' own mark mode
  // decides, so the last case stays unmarked.
  const std::vector<TCase> cases = {
      {"the one value of a line", 0, 0, {{1200, 1}}, {1200}},
      {"two values joined", 0, 0, {{1200, 1}, {1800, 2}}, {}},
      {"a value between two gaps", 30, 0, {{0, 1}, {10, 1}, {100, 2}, {200, 1}, {210, 1}}, {100}},
      {"gaps at both ends", 30, 0, {{0, 1}, {100, 2}, {110, 2}, {200, 1}}, {0, 200}},
      {"a marked series", 0, 1, {{1200, 1}, {1800, 2}}, {1200, 1800}},
      {"no lines and no marks", -1, 0, {{1200, 1}}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TInterfaceGraph graph = HourGraph();
    graph.SetAxisY1 = true;
    graph.TicCntAxisY1 = 3;
    graph.TicStepY1 = 1;
    graph.LineY1 = c.Line;
    graph.MarkY1 = c.Mark;
    graph.PointsY1 = c.Points;
    TGraph drawer;
    TRecordingCanvas canvas(300, 200);
    drawer.DrawOnCanvas(graph, canvas);
    std::vector<float> marked;
    for (const TRecordedOperation& op : canvas.Operations()) {
      if (op.Operation == TCanvasOperation::FillRect && op.Fill.Color == graph.MarkColorY1) {
        // The middle of a mark's rectangle gives back the time pixel. The lists are compared
        // exactly, without a float tolerance, so a mark must be centred on its point.
        marked.push_back((op.Rect.Left + op.Rect.Right) / 2);
      }
    }
    std::vector<float> expected;
    // GetX needs the scale that the drawing above has set, so the expected pixels cannot be worked
    // out earlier.
    for (float t : c.Marked) expected.push_back(drawer.GetX(t));
    EXPECT_EQ(marked, expected);
  }
}

TEST(CTGraphTest, MarksRegressionAndHighWater) {
  TInterfaceGraph graph = HourGraph();
  graph.SetAxisY1 = true;
  graph.TicCntAxisY1 = 3;
  graph.TicStepY1 = 5;
  // With the series' lines off, the marks and the regression are what remains of the three points.
  graph.LineY1 = -1;
  graph.MarkY1 = 1;
  graph.DrawRegression = true;
  graph.DrawHW = true;
  graph.PointsY1 = {{600, 2}, {1800, 6}, {3000, 8}};
  TGraph drawer;
  TRecordingCanvas canvas(300, 200);
  drawer.DrawOnCanvas(graph, canvas);
  int marks = 0;
  for (const TRecordedOperation& op : canvas.Operations()) {
    if (op.Operation == TCanvasOperation::FillRect && op.Fill.Color == graph.MarkColorY1) {
      ++marks;
      EXPECT_FLOAT_EQ(op.Rect.Right - op.Rect.Left, 4);
    }
  }
  EXPECT_EQ(marks, 3);
  const auto red = Ops(canvas, TCanvasOperation::DrawLine, TAlphaColors::Red);
  // The regression is a single dotted line from the time of the first point to that of the last,
  // not one piece for each pair of points.
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].Stroke.Dash, TStrokeDash::Dot);
  EXPECT_FLOAT_EQ(red[0].Points[0].X, drawer.GetX(600));
  EXPECT_FLOAT_EQ(red[0].Points[1].X, drawer.GetX(3000));
  const auto texts = Texts(canvas);
  EXPECT_EQ(texts.front(), "HW");
  // The high-water line: vertical at time 0 over the whole value range.
  bool hw = false;
  // Looks for one match among all black lines, since other parts of the graph may be black too.
  // Pixel 30 is time 0, and 180 to 25 is the 155 pixel height of the value axis.
  for (const auto& op : Ops(canvas, TCanvasOperation::DrawLine, TAlphaColors::Black)) {
    hw = hw || (op.Points[0] == TPointF{30, 180} && op.Points[1] == TPointF{30, 25});
  }
  EXPECT_TRUE(hw);
}

TEST(CTGraphTest, TimeLineHasOneOrTwoValueBoxesAndNothingOutsideTheRange) {
  struct TCase {
    uint32_t LineX;
    std::string Y2;
    size_t Boxes;
  };
  // An empty second value gives one box instead of two. 4000 lies past the right bound of 3600, so
  // the line is left out together with its boxes, although both values are set.
  for (const TCase& c : {TCase{1800, "", 1}, TCase{1800, "45.0", 2}, TCase{4000, "45.0", 0}}) {
    TInterfaceGraph graph = HourGraph();
    graph.DrawLineX = true;
    graph.LineX = c.LineX;
    graph.ValueY1 = "12.5";
    graph.ValueY2 = c.Y2;
    TGraph drawer;
    TRecordingCanvas canvas(300, 200);
    drawer.DrawOnCanvas(graph, canvas);
    const auto green = Ops(canvas, TCanvasOperation::DrawLine, TAlphaColors::Green);
    const auto boxes = Ops(canvas, TCanvasOperation::DrawRect, TAlphaColors::Green);
    EXPECT_EQ(green.size(), c.Boxes == 0 ? 0u : 1u);
    ASSERT_EQ(boxes.size(), c.Boxes);
    if (c.Boxes == 2) {
      // Two boxes stand on either side of the time line, each 2 pixels away from it, so neither
      // covers it.
      EXPECT_FLOAT_EQ(boxes[0].Rect.Right, drawer.GetX(1800) - 2);
      EXPECT_FLOAT_EQ(boxes[1].Rect.Left, drawer.GetX(1800) + 2);
    }
  }
}

TEST(CTGraphTest, EqualTimeBoundsKeepThePreviousScale) {
  TGraph drawer;
  TRecordingCanvas canvas(300, 200);
  drawer.DrawOnCanvas(HourGraph(), canvas);
  const float x = drawer.GetX(900);
  TInterfaceGraph flat = HourGraph();
  // Equal bounds leave a span of zero, which no scale can be divided by. The same drawer is used
  // again so that its earlier scale can be seen to survive.
  flat.TicRightX = flat.TicLeftX;
  // Without this the labels of the first drawing would still be recorded and the check for no
  // texts would fail.
  canvas.ClearOperations();
  drawer.DrawOnCanvas(flat, canvas);
  EXPECT_FLOAT_EQ(drawer.GetX(900), x);
  EXPECT_TRUE(Texts(canvas).empty());
}

TEST(CTGraphTest, OneTickAndTinyBitmapsNeitherLoopNorDivideByZero) {
  TInterfaceGraph graph = HourGraph();
  graph.SetAxisY1 = true;
  // A single tick has no spacing above it, so a scale worked out from the ticks less one would
  // divide by zero.
  graph.TicCntAxisY1 = 1;
  graph.TicStepY1 = 2;
  graph.PointsY1 = {{0, 1}, {3600, 2}};
  // The smallest width is less than the 30 pixels left of time 0 on a 300 pixel canvas, and a
  // height of 40 is less than the 45 pixels that a 200 pixel canvas keeps outside its value axis.
  // The room for the axes can thus shrink to nothing or below.
  for (float width : {300.0f, 60.0f, 10.0f}) {
    TGraph drawer;
    TRecordingCanvas canvas(width, 40);
    drawer.DrawOnCanvas(graph, canvas);
    EXPECT_TRUE(std::isfinite(drawer.GetY1(2)));
    EXPECT_TRUE(std::isfinite(drawer.GetX(3600)));
  }
}

TEST(CTGraphTest, RefusedCanvasDrawsNothing) {
  TGraph drawer;
  TRecordingCanvas canvas(300, 200);
  canvas.RefuseScenes = true;
  drawer.DrawOnCanvas(HourGraph(), canvas);
  // Not even the start of the scene or the clearing may be recorded once the canvas has refused.
  EXPECT_TRUE(canvas.Operations().empty());
}

TEST(CTGraphTest, OffScreenTakesTheImageSizeAndIsCopiedOnPaint) {
  TInterfaceGraph graph = HourGraph();
  TImage image;
  image.SetSize(320, 140);
  // The off-screen bitmap takes its size from the connected image, so this has to come before the
  // drawing.
  graph.Connect(&image);
  TGraph drawer;
  drawer.DrawOnOffScreen(graph);
  EXPECT_EQ(graph.OffScreen->Width(), 320);
  EXPECT_EQ(graph.OffScreen->Height(), 140);
  EXPECT_EQ(graph.OffScreen->GetPixel(5, 5), TAlphaColors::White);
  TRecordingCanvas display(320, 140);
  drawer.DrawOnDisplay(graph, display);
  // Painting copies the finished bitmap within one scene and does not draw the graph again. The
  // pointer comparison shows that it is the graph's own bitmap.
  ASSERT_EQ(display.Operations().size(), 3u);
  EXPECT_EQ(display.Operations()[1].Operation, TCanvasOperation::DrawBitmap);
  EXPECT_EQ(display.Operations()[1].Bitmap, graph.OffScreen.get());
}

}  // namespace

namespace {

/// The boxes of the texts of a recorded drawing, by text.
std::vector<std::pair<std::string, TRectF>> TextBoxes(const TRecordingCanvas& canvas) {
  // A list of pairs and not a map, because the same text can be drawn twice, such as the unit of
  // two axes.
  std::vector<std::pair<std::string, TRectF>> boxes;
  for (const TRecordedOperation& op : canvas.Operations()) {
    if (op.Operation == TCanvasOperation::FillText) boxes.emplace_back(op.Text, op.Rect);
  }
  return boxes;
}

bool BoxesOverlap(const TRectF& a, const TRectF& b) {
  // The comparisons are strict, so boxes that merely share an edge do not overlap: a right edge at
  // 50 and a left edge at 50 give false.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

// The wind strip's speed graph with the time line over the middle of the axis, at the widths of
// a strip half on a 1100 and a 1440 px wide window and a wider one: the title stands whole clear of the value box
// and of the unit texts, or, where no place between them holds it, is left out; the value box
// always stands where the time line is.
TEST(CTGraphTest, TitleMakesWayForTheValueBoxOrIsLeftOut) {
  for (const float width : {177.0f, 348.0f, 600.0f}) {
    TInterfaceGraph graph = HourGraph();
    graph.Title = "Wind speed";
    graph.SetAxisY1 = graph.SetAxisY2 = true;
    graph.UnitAxisY1 = graph.UnitAxisY2 = "kts";
    graph.TicCntAxisY1 = graph.TicCntAxisY2 = 3;
    graph.TicStepY1 = graph.TicStepY2 = 1;
    graph.DrawLineX = true;
    // 1800 is the middle of the hour, where the value box competes with the title for room.
    graph.LineX = 1800;
    graph.ValueY1 = "12.5 kts";
    TGraph drawer;
    TRecordingCanvas canvas(width, 142);
    drawer.DrawOnCanvas(graph, canvas);
    const auto boxes = TextBoxes(canvas);
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [](const auto& b) { return b.first == "12.5 kts"; });
    ASSERT_NE(box, boxes.end()) << width;
    EXPECT_FLOAT_EQ(box->second.CenterPoint().X, drawer.GetX(1800)) << width;
    for (const auto& [text, rect] : boxes) {
      // The value box would overlap itself, so it is left out of the comparison.
      if (text == "12.5 kts") continue;
      EXPECT_FALSE(BoxesOverlap(rect, box->second)) << width << " " << text;
      EXPECT_GE(rect.Left, 0) << width << " " << text;
      EXPECT_LE(rect.Right, width) << width << " " << text;
    }
    const bool titled = std::any_of(boxes.begin(), boxes.end(),
                                    [](const auto& b) { return b.first == "Wind speed"; });
    // The title has to appear at 348 and 600 and be missing at 177, so leaving it out everywhere
    // would not pass.
    EXPECT_EQ(titled, width >= 348) << width;
  }
}

// Time labels, measured as drawn, never touch: over spans of one to ten hours on widths from a
// narrow strip half to a wide one, neighbouring labels stand at least their box and a gap apart
// and every label lies inside the graph.
TEST(CTGraphTest, TimeLabelsStandApartAtEveryWidthAndSpan) {
  for (const float width : {150.0f, 177.0f, 200.0f, 260.0f, 348.0f, 500.0f}) {
    for (const uint32_t hours : {1u, 2u, 4u, 6u, 10u}) {
      TInterfaceGraph graph = HourGraph();
      // Starting at 11:00, even the longest span ends at 21:00, so no axis runs past midnight.
      graph.TicLeftX = 11 * 3600;
      graph.TicRightX = (11 + hours) * 3600;
      TGraph drawer;
      TRecordingCanvas canvas(width, 142);
      drawer.DrawOnCanvas(graph, canvas);
      const auto boxes = TextBoxes(canvas);
      ASSERT_FALSE(boxes.empty()) << width << " px, " << hours << " h";
      for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].second.Left, 0) << boxes[i].first;
        EXPECT_LE(boxes[i].second.Right, width) << boxes[i].first;
        if (i == 0) continue;
        // Without value axes the recorded texts are the time labels from left to right, so each
        // box is compared with its left neighbour. At least 4 pixels must stay free between them,
        // which also fails labels drawn out of order.
        EXPECT_GE(boxes[i].second.Left - boxes[i - 1].second.Right, 4)
            << width << " px, " << hours << " h: " << boxes[i - 1].first << " " << boxes[i].first;
      }
    }
  }
}
