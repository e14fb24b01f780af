// The page tools on a recording canvas: the two dot scales, fonts and colours by code (and the
// codes that keep the previous ones), skipped line kinds, the logo's and the chart's rectangles.
#include "exchange/CTPostPressTools.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/CTPrintLine.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Printer.h"
#include "platform/fmx/RecordingCanvas.h"
#include "platform/fmx/Resources.h"
#include "platform/fmx/StdCtrls.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"
#include "tests/shell/CTShellSpies.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr float kDotsPerPoint = TPrinter::DotsPerInch / 72.0f;

TPrintLine PrintTextLine(int32_t row, int32_t col, int32_t font, int32_t color,
                         const std::string& text, int32_t typ = TPrintLine::kText) {
  TPrintLine line;
  line.Typ = typ;
  line.Row = row;
  line.Col = col;
  line.TextFont = font;
  line.TextColor = color;
  line.Text = text;
  return line;
}

// Page tools on an A4 page with a recording canvas of the page's size in dots.
struct CTPostPressToolsPage : testing::Test {
  CTPostPressToolsPage() { Tools.SetScalePaper(Printer()); }

  std::vector<TRecordedOperation> FillTexts() const {
    std::vector<TRecordedOperation> texts;
    for (const TRecordedOperation& op : Canvas.Operations()) {
      if (op.Operation == TCanvasOperation::FillText) texts.push_back(op);
    }
    return texts;
  }

  TPostPressTools Tools;
  TRecordingCanvas Canvas{2480, 3508, kDotsPerPoint};
};

TEST_F(CTPostPressToolsPage, TheScalesFollowEachSideOfThePage) {
  EXPECT_FLOAT_EQ(Tools.DotsPerMmHor, 2480.0f / 1900);
  EXPECT_FLOAT_EQ(Tools.DotsPerMmVer, 3508.0f / 2770);
  EXPECT_FLOAT_EQ(Tools.GetMmToDotsHor(1900), 2480);
  EXPECT_FLOAT_EQ(Tools.GetMmToDotsVer(2770), 3508);
  TPostPressTools tall;
  tall.SetScalePaper(1000, 2000);
  EXPECT_FLOAT_EQ(tall.GetMmToDotsVer(1) / tall.GetMmToDotsHor(1), 2.0f * 1900 / 2770);
}

TEST_F(CTPostPressToolsPage, ATextLineIsFilledAtItsRowAndColumnLeftAndTopAligned) {
  Tools.PostPressString(Canvas, PrintTextLine(0, 0, 3, 2, "Best Beat"));
  Tools.PostPressString(Canvas, PrintTextLine(277, 1900, 0, 0, "right edge"));
  const auto texts = FillTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Rect.Left, 0);
  EXPECT_EQ(texts[0].Rect.Top, 0);
  EXPECT_EQ(texts[0].HAlign, TTextAlign::Leading);
  EXPECT_EQ(texts[0].VAlign, TTextAlign::Leading);
  EXPECT_FALSE(texts[0].WordWrap);
  EXPECT_EQ(texts[0].Fill.Color, TAlphaColors::Red);
  EXPECT_EQ(texts[0].Stroke.Color, TAlphaColors::Red);
  EXPECT_EQ(texts[0].Font.Size, 14);
  EXPECT_TRUE(texts[0].Font.Style.Contains(TFontStyle::fsBold));
  Canvas.Font = texts[0].Font;
  EXPECT_FLOAT_EQ(texts[0].Rect.Width(), 1.2f * Canvas.TextWidth("Best Beat"));
  EXPECT_FLOAT_EQ(texts[0].Rect.Height(), Canvas.TextHeight("Best Beat"));
  EXPECT_FLOAT_EQ(texts[1].Rect.Left, 2480);
  EXPECT_FLOAT_EQ(texts[1].Rect.Top, 277 * 3508.0f / 2770);
}

TEST_F(CTPostPressToolsPage, FontAndColourCodesSetTheCanvasAndUnknownCodesKeepThePrevious) {
  struct TCase {
    int32_t Font, Color;
    float Size;
    bool Bold;
    TAlphaColor Fill;
  };
  // Each line after the first keeps what an unknown code does not set.
  const TCase cases[] = {
      {0, 0, 14, false, TAlphaColors::Black}, {1, 1, 11, false, TAlphaColors::Blue},
      {5, 3, 11, false, TAlphaColors::Blue},  {2, 2, 24, true, TAlphaColors::Red},
      {-1, 9, 24, true, TAlphaColors::Red},   {4, 0, 13, true, TAlphaColors::Black},
      {3, -2, 14, true, TAlphaColors::Black}};
  for (const TCase& c : cases)
    Tools.PostPressString(Canvas, PrintTextLine(100, 100, c.Font, c.Color, "x"));
  const auto texts = FillTexts();
  ASSERT_EQ(texts.size(), std::size(cases));
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].Font.Size, cases[i].Size);
    EXPECT_EQ(texts[i].Font.Style.Contains(TFontStyle::fsBold), cases[i].Bold);
    EXPECT_EQ(texts[i].Fill.Color, cases[i].Fill);
    EXPECT_EQ(texts[i].Fill.Kind, TBrushKind::Solid);
    EXPECT_EQ(texts[i].Stroke.Kind, TBrushKind::Solid);
    EXPECT_EQ(texts[i].Font.Family, TFont().Family);
  }
}

TEST_F(CTPostPressToolsPage, OnlyTextAndLogoLinesAreDrawnAndAnEmptyTextDrawsAnEmptyBox) {
  TListPrintLine list;
  list.Add() = PrintTextLine(10, 10, 0, 0, "kept");
  list.Add() = PrintTextLine(20, 10, 0, 0, "kind one", 1);
  list.Add() = PrintTextLine(30, 10, 0, 0, "kind seven", 7);
  list.Add() = PrintTextLine(40, 10, 0, 0, "");
  TProgressBar bar;
  bar.SetMax(10);
  shelltest::TShellRig rig;
  Tools.PostPressText(&bar, Canvas, list, rig.Tools);
  const auto texts = FillTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "kept");
  EXPECT_EQ(texts[1].Text, "");
  EXPECT_EQ(texts[1].Rect.Width(), 0);
  EXPECT_EQ(bar.Value(), 1);
}

// "Topmark approach" in 14 point runs past the 360 units to its value's column: the value then
// begins 20 units after the label's end. Texts that fit keep their columns, and a text of
// another row is not moved by one that was long.
TEST_F(CTPostPressToolsPage, ATextRunningIntoTheNextOfItsRowPushesItOnByAGap) {
  TListPrintLine list;
  list.Add() = PrintTextLine(510, 42, 0, 0, "Tack time losses");
  list.Add() = PrintTextLine(510, 402, 0, 0, "6 sec P");
  list.Add() = PrintTextLine(510, 1142, 0, 0, "Topmark approach with a long label");
  list.Add() = PrintTextLine(510, 1502, 0, 0, "310 deg");
  list.Add() = PrintTextLine(590, 1502, 0, 0, "next row");
  TProgressBar bar;
  shelltest::TShellRig rig;
  Tools.PostPressText(&bar, Canvas, list, rig.Tools);
  const auto texts = FillTexts();
  ASSERT_EQ(texts.size(), 5u);
  const float dotsPerUnit = 2480.0f / 1900;
  Canvas.Font = texts[2].Font;
  const float labelEnd = 1142 * dotsPerUnit + Canvas.TextWidth(texts[2].Text);
  ASSERT_GT(labelEnd, 1502 * dotsPerUnit);  // the label does run into the column
  EXPECT_FLOAT_EQ(texts[0].Rect.Left, 42 * dotsPerUnit);
  EXPECT_FLOAT_EQ(texts[1].Rect.Left, 402 * dotsPerUnit);
  EXPECT_FLOAT_EQ(texts[2].Rect.Left, 1142 * dotsPerUnit);
  EXPECT_FLOAT_EQ(texts[3].Rect.Left, labelEnd + 20 * dotsPerUnit);
  EXPECT_FLOAT_EQ(texts[4].Rect.Left, 1502 * dotsPerUnit);
}

// Cut at the paper's edge, a long file name lost its end; set smaller to end there, it printed
// at a fifth of the sheet's size: a text that would run past the chart's right edge (42 units
// inside the page's) is broken into lines in its own size, each ending there, that read back as
// the text; only a character wider than the room is set smaller. The next line takes its own
// size again, and a text that begins past the edge keeps its size.
TEST_F(CTPostPressToolsPage, ATextRunningPastTheRightEdgeIsBrokenInItsOwnSize) {
  const float dotsPerUnit = 2480.0f / 1900;
  const float rightEdge = 2480 - 42 * dotsPerUnit;
  const std::string longName =
      "Havnholm_20240615_" + std::string(40, 'x') +
      "_ecmwf_hres_0p1deg_run00z_extended_range_with_a_very_long_suffix_v2_final.grb";
  struct TCase {
    const char* Name;
    int32_t Col;
    int32_t Font;
    std::string Text;
    bool Broken;
    float Size;  // 0: smaller than the font's 14
  };
  const TCase cases[] = {
      {"a long file name", 1142, 3, longName, true, 14},
      {"a shorter one", 1142, 3, "Havnholm_20240615_ecmwf_hres_0p1deg_run00z_extended_range.grb",
       true, 14},
      {"a short one", 1142, 3, "Havnholm_20240615.grb", false, 14},
      {"the next line, with the font kept", 1142, 5, "Havnholm_20240615.grb", false, 14},
      {"characters wider than the room", 1855, 3, "WW", true, 0},
      {"a text that begins past the edge", 1900, 3, "right edge", false, 14},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Canvas.ClearOperations();
    Tools.PostPressString(Canvas, PrintTextLine(970, c.Col, c.Font, 0, c.Text));
    const auto texts = FillTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.size() > 1, c.Broken) << texts.size();
    std::string joined;
    for (const TRecordedOperation& text : texts) {
      SCOPED_TRACE(text.Text);
      joined += text.Text;
      EXPECT_FLOAT_EQ(text.Rect.Left, c.Col * dotsPerUnit);
      if (c.Size > 0) {
        EXPECT_EQ(text.Font.Size, c.Size);
      } else {
        EXPECT_LT(text.Font.Size, 14);
      }
      const auto kept = Canvas.Font;  // what the next line starts from
      Canvas.Font = text.Font;
      const float end = text.Rect.Left + Canvas.TextWidth(text.Text);
      if (c.Col * dotsPerUnit < rightEdge) {
        EXPECT_LE(end, rightEdge + 1);
      }
      Canvas.Font = kept;
    }
    EXPECT_EQ(joined, c.Text);
  }
}

// A long message beside the start time was set smaller to end at the chart's right edge, its
// glyphs a third of the sheet's size: it is broken at its blanks into lines in its own size, one
// below the other, and the rows below move down by the lines it added; the texts of its own row
// and of the rows above stay where they were.
TEST_F(CTPostPressToolsPage, ALongMessageIsBrokenIntoLinesInItsOwnSize) {
  const float dotsPerUnit = 2480.0f / 1900;
  const float rightEdge = 2480 - 42 * dotsPerUnit;
  const std::string message =
      "Time Havnholm_2025.tid is damaged from 05.01. (slot 2) on: the tide of 05.01. (slot 3) is "
      "at 24:33, no time of day";
  TListPrintLine list;
  list.Add() = PrintTextLine(200, 42, 3, 0, "Polars");
  list.Add() = PrintTextLine(280, 42, 3, 0, "Start Time");
  list.Add() = PrintTextLine(280, 1142, 3, 0, message);
  list.Add() = PrintTextLine(360, 42, 3, 0, "True Wind (C)");
  list.Add() = PrintTextLine(410, 42, 0, 0, "Beat speed");
  TProgressBar bar;
  shelltest::TShellRig rig;
  Tools.PostPressText(&bar, Canvas, list, rig.Tools);
  const auto texts = FillTexts();
  ASSERT_GT(texts.size(), 5u);
  const size_t lines = texts.size() - 4;
  std::string joined;
  for (size_t i = 2; i < 2 + lines; ++i) {
    SCOPED_TRACE(texts[i].Text);
    EXPECT_EQ(texts[i].Font.Size, 14);
    EXPECT_FLOAT_EQ(texts[i].Rect.Left, 1142 * dotsPerUnit);
    EXPECT_FLOAT_EQ(texts[i].Rect.Top, 280 * 3508.0f / 2770 + (i - 2) * texts[2].Rect.Height());
    Canvas.Font = texts[i].Font;
    EXPECT_LE(texts[i].Rect.Left + Canvas.TextWidth(texts[i].Text), rightEdge);
    joined += (joined.empty() ? "" : " ") + texts[i].Text;
  }
  EXPECT_EQ(joined, message);
  const float added = (lines - 1) * texts[2].Rect.Height();
  EXPECT_FLOAT_EQ(texts[0].Rect.Top, 200 * 3508.0f / 2770);
  EXPECT_FLOAT_EQ(texts[1].Rect.Top, 280 * 3508.0f / 2770);
  EXPECT_FLOAT_EQ(texts[2 + lines].Rect.Top, 360 * 3508.0f / 2770 + added);
  EXPECT_FLOAT_EQ(texts[3 + lines].Rect.Top, 410 * 3508.0f / 2770 + added);
}

// Broken in the sheet's size, a GRIB file name of 195 letters pushed the tide lines below it
// across the chart's top: the broken texts are set smaller, all alike, so that every text ends
// above the chart and the name still reads back whole. A sheet whose texts end above the chart,
// its name of 61 letters broken too, prints as it does without a chart to keep clear of.
TEST_F(CTPostPressToolsPage, TheTextsEndAboveTheChartTheLongNameSetSmallerToFit) {
  const float mapTop = 3508 - (2480 - 2 * 42 * 2480.0f / 1900) * 0.75f - 42 * 3508.0f / 2770;
  struct TCase {
    const char* Name;
    std::string GribName;
    size_t Length;
    bool Smaller;
  };
  const TCase cases[] = {
      {"195 letters",
       "Havnholm_20240615_" + std::string(124, 'x') +
           "_ecmwf_hres_0p1deg_run00z_extended_range_v2_final.grb",
       195, true},
      {"61 letters", "Havnholm_20240615_ecmwf_hres_0p1deg_run00z_extended_range.grb", 61, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(c.GribName.size(), c.Length);
    TListPrintLine list;
    list.Add() = PrintTextLine(280, 42, 3, 0, "Start Time");
    list.Add() = PrintTextLine(280, 1142, 3, 0, "Time HW -1:20");
    list.Add() = PrintTextLine(360, 42, 3, 0, "Wind GRIB (C)");
    list.Add() = PrintTextLine(360, 1142, 3, 0, c.GribName);
    list.Add() = PrintTextLine(410, 42, 0, 0, "Beat speed");
    list.Add() = PrintTextLine(970, 42, 3, 0, "Model field calibration");
    list.Add() = PrintTextLine(970, 1142, 3, 0, "Tides Havnholm");
    list.Add() = PrintTextLine(1020, 1142, 0, 0, "L 04:02 0.5 m");
    list.Add() = PrintTextLine(1060, 1142, 0, 0, "H 10:14 2.1 m");
    list.Add() = PrintTextLine(1100, 1142, 0, 0, "L 16:30 0.4 m");
    list.Add() = PrintTextLine(1140, 1142, 0, 0, "H 22:41 2.0 m");
    TProgressBar bar;
    shelltest::TShellRig rig;
    Canvas.ClearOperations();
    TPostPressTools withoutChart;
    withoutChart.SetScalePaper(2480, 3508);
    withoutChart.PostPressText(&bar, Canvas, list, rig.Tools);
    const auto unfitted = FillTexts();
    Canvas.ClearOperations();
    Tools.SetSizeOfMap(1200, 900, rig.Packages, rig.Data.InterfaceMap);
    Tools.PostPressText(&bar, Canvas, list, rig.Tools);
    const auto texts = FillTexts();
    ASSERT_GT(texts.size(), list.Count());
    const size_t nameLines = texts.size() - static_cast<size_t>(list.Count()) + 1;
    ASSERT_GT(nameLines, 1u);
    std::string name;
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(texts[i].Text);
      EXPECT_LE(texts[i].Rect.Bottom, mapTop);
      const bool ofName = i >= 3 && i < 3 + nameLines;
      EXPECT_EQ(texts[i].Font.Size < 14, ofName && c.Smaller) << texts[i].Font.Size;
      if (ofName) {
        name += texts[i].Text;
        EXPECT_EQ(texts[i].Font.Size, texts[3].Font.Size);
      }
    }
    EXPECT_EQ(name, c.GribName);
    ASSERT_EQ(texts.size() == unfitted.size(), !c.Smaller);
    if (c.Smaller) {
      ASSERT_GT(unfitted.back().Rect.Bottom, mapTop);  // broken in full size, it reached the chart
      continue;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].Text, unfitted[i].Text);
      EXPECT_EQ(texts[i].Rect, unfitted[i].Rect);
      EXPECT_EQ(texts[i].Font.Size, unfitted[i].Font.Size);
    }
  }
}

// Measured before it is drawn against the chart, a sheet still starts from the canvas's own font
// and colour: a first line of unknown codes keeps them, not those of the sheet's last line.
TEST_F(CTPostPressToolsPage, MeasuringTheSheetLeavesTheFontAndColourAsDrawingFindsThem) {
  shelltest::TShellRig rig;
  Tools.SetSizeOfMap(1200, 900, rig.Packages, rig.Data.InterfaceMap);
  Canvas.Font.Size = 20;
  Canvas.Stroke.Color = TAlphaColors::Red;
  TListPrintLine list;
  list.Add() = PrintTextLine(100, 42, 9, 9, "kept");
  list.Add() = PrintTextLine(200, 42, 1, 1, "blue");
  TProgressBar bar;
  Tools.PostPressText(&bar, Canvas, list, rig.Tools);
  const auto texts = FillTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Font.Size, 20);
  EXPECT_EQ(texts[0].Fill.Color, TAlphaColors::Red);
  EXPECT_EQ(texts[1].Font.Size, 11);
  EXPECT_EQ(texts[1].Fill.Color, TAlphaColors::Blue);
}

// Where a text too wide for its room is broken: at blanks, the longest head that fits; a word
// wider than the room after its last character that fits, never inside a UTF-8 character, and
// at least one character a line; blanks inside a line kept, those at a break left out.
TEST_F(CTPostPressToolsPage, ATextIsBrokenAtTheBlanksWhereItStopsFitting) {
  Canvas.Font.Size = 14;
  const float word = Canvas.TextWidth("abcd");
  const float blank = Canvas.TextWidth("abcd abcd") - 2 * word;
  struct TCase {
    const char* Name;
    std::string Text;
    float Room;
    std::vector<std::string> Lines;
  };
  const TCase cases[] = {
      {"a text that fits", "abcd abcd", 2 * word + blank, {"abcd abcd"}},
      {"two words a line",
       "abcd abcd abcd abcd abcd",
       2 * word + blank + 1,
       {"abcd abcd", "abcd abcd", "abcd"}},
      {"a word wider than the room",
       "abcdabcdabcd abcd",
       Canvas.TextWidth("abcdabcd"),
       {"abcdabcd", "abcd", "abcd"}},
      {"one word", "abcdabcdabcd", word, {"abcd", "abcd", "abcd"}},
      {"a long word after a short one", "ab abcdabcdabcd", word, {"ab", "abcd", "abcd", "abcd"}},
      {"a word of two-byte characters",
       "\u00f8\u00f8\u00f8\u00f8\u00f8",
       Canvas.TextWidth("\u00f8\u00f8\u00f8") - 1,
       {"\u00f8\u00f8", "\u00f8\u00f8", "\u00f8"}},
      {"a word of three- and four-byte characters",
       "\u20ac\U0001F30A\u20ac\U0001F30A\u20ac\U0001F30A",
       Canvas.TextWidth("\u20ac\U0001F30A\u20ac\U0001F30A") - 1,
       {"\u20ac\U0001F30A\u20ac", "\U0001F30A\u20ac\U0001F30A"}},
      {"a character wider than the room", "abc", 1.0f, {"a", "b", "c"}},
      {"blanks at the break", "abcd   abcd", word + blank, {"abcd", "abcd"}},
      {"a double blank inside a line",
       "HW at  08:00 abcd",
       Canvas.TextWidth("HW at  08:00") + 1,
       {"HW at  08:00", "abcd"}},
      {"blanks leading the text",
       "  abcd abcd",
       Canvas.TextWidth("  abcd") + 1,
       {"  abcd", "abcd"}},
      {"no room", "abcd abcd", 0.0f, {"abcd abcd"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(BreakIntoLines(Canvas, c.Text, c.Room), c.Lines);
  }
}

TEST_F(CTPostPressToolsPage, TheLogoStandsAtTheTopRightKeepingItsAspect) {
  TPrintLine logo = PrintTextLine(0, 0, 0, 0, "");
  logo.Typ = TPrintLine::kLogo;
  logo.Bitmap = "Logo";
  Tools.PostPressLogo(Canvas, logo);
  ASSERT_EQ(Canvas.Operations().size(), 3u);  // BeginScene, DrawBitmap, EndScene
  const TRecordedOperation& op = Canvas.Operations()[1];
  ASSERT_EQ(op.Operation, TCanvasOperation::DrawBitmap);
  TBitmap picture;
  LoadBitmapFromResource(picture, "Logo");
  const float w = 2480 / 4.5f;
  EXPECT_FLOAT_EQ(op.Rect.Right, 2480 - 50 * 2480.0f / 1900);
  EXPECT_FLOAT_EQ(op.Rect.Width(), w);
  EXPECT_FLOAT_EQ(op.Rect.Top, 40 * 3508.0f / 2770);
  EXPECT_FLOAT_EQ(op.Rect.Height(), picture.Height() * w / picture.Width());
  EXPECT_EQ(op.SourceRect, (TRectF{0, 0, float(picture.Width()), float(picture.Height())}));
  EXPECT_EQ(op.Opacity, 1);
}

TEST_F(CTPostPressToolsPage, AMissingLogoOrARefusedSceneDrawsNothing) {
  TPrintLine logo;
  logo.Typ = TPrintLine::kLogo;
  logo.Bitmap = "Logo";
  testsupport::TTempDir empty;
  SetResourceFolder(empty.Path().string());
  Tools.PostPressLogo(Canvas, logo);
  SetResourceFolder("");
  for (const char* name : {"", "../resources/Logo", "Log*"}) {
    logo.Bitmap = name;
    Tools.PostPressLogo(Canvas, logo);
  }
  EXPECT_TRUE(Canvas.Operations().empty());
  Canvas.RefuseScenes = true;
  logo.Bitmap = "Logo";
  Tools.PostPressLogo(Canvas, logo);
  Tools.PostPressString(Canvas, PrintTextLine(0, 0, 0, 0, "x"));
  EXPECT_TRUE(Canvas.Operations().empty());
}

TEST_F(CTPostPressToolsPage, TheChartSpansThePageWidthLessMarginsAboveTheBottomMarginFramed) {
  shelltest::TShellRig rig;
  Tools.SetSizeOfMap(1200, 900, rig.Packages, rig.Data.InterfaceMap);
  EXPECT_EQ(Tools.MapWidth, 1200);
  EXPECT_EQ(rig.Data.InterfaceMap.MapWidth, 1200);
  EXPECT_EQ(rig.Data.InterfaceMap.MapHeight, 900);
  ASSERT_NE(rig.Packages.PackageMaps->PrinterScreen, nullptr);
  EXPECT_EQ(rig.Packages.PackageMaps->PrinterScreen->Width(), 1200);
  Tools.PostPressMap(nullptr, Canvas, rig.Tools, rig.Packages);
  const float margin = 42 * 2480.0f / 1900;
  const float w = 2480 - 2 * margin;
  const TRectF expected{margin, 3508 - w * 0.75f - 42 * 3508.0f / 2770, margin + w,
                        3508 - 42 * 3508.0f / 2770};
  const TRecordedOperation* bitmap = nullptr;
  const TRecordedOperation* frame = nullptr;
  for (const TRecordedOperation& op : Canvas.Operations()) {
    if (op.Operation == TCanvasOperation::DrawBitmap) bitmap = &op;
    if (op.Operation == TCanvasOperation::DrawRect) frame = &op;
  }
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(frame, nullptr);
  for (const TRectF& rect : {bitmap->Rect, frame->Rect}) {
    EXPECT_NEAR(rect.Left, expected.Left, 1e-3);
    EXPECT_NEAR(rect.Top, expected.Top, 1e-2);
    EXPECT_NEAR(rect.Right, expected.Right, 1e-3);
    EXPECT_NEAR(rect.Bottom, expected.Bottom, 1e-2);
  }
  EXPECT_EQ(frame->Stroke.Color, TAlphaColors::Black);
  EXPECT_EQ(frame->Stroke.Thickness, 0.5f);
}

}  // namespace
