/*
 * Takes printers through whole documents and through calls made in the wrong state. A document
 * runs from BeginDoc, which needs FileName to be set, over scenes drawn on Canvas() and NewPage to
 * EndDoc, which leaves the PDF, or to Abort, which drops it. Finished files are read back with
 * poppler's command line tools, so page size, text order, positions and colours are checked as
 * another program sees them. The tests that write files do so in a temporary folder of their own,
 * whose file count also shows whether anything was left behind.
 */
#include "platform/fmx/Printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>

#include "tests/support/TestSupport.h"

using testsupport::ReadAll;
using testsupport::RunTool;
using testsupport::TTempDir;

namespace {

// Writes one text line at (xDots, yDots), its box 1.2 times the text wide, as the page tools do.
void PrintText(TCanvas& c, float xDots, float yDots, const std::string& text, float sizePt,
               bool bold = false) {
  // A failed ASSERT returns from this helper only: the test that called it is marked as failed but
  // runs on.
  ASSERT_TRUE(c.BeginScene());
  c.Fill.Kind = TBrushKind::Solid;
  c.Fill.Color = TAlphaColors::Black;
  c.Font.Size = sizePt;
  c.Font.Style = bold ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
  // Measured after the font is set, since width and height depend on its size and style.
  const float w = 1.2f * c.TextWidth(text), h = c.TextHeight(text);
  // Leading on both axes puts the text's left edge exactly at xDots, which the check of the word's
  // box relies on.
  c.FillText({xDots, yDots, xDots + w, yDots + h}, text, false, 1, TTextAlign::Leading,
             TTextAlign::Leading);
  c.EndScene();
}

// The RGB pixels of page 1 rendered by poppler's pdftoppm at the given resolution.
struct TPagePicture {
  // Both stay 0 if rendering failed.
  int Width = 0, Height = 0;
  // Three bytes a pixel, row after row from the top, with no padding between rows.
  std::string Rgb;
  // Gives the pixel as an opaque 0xFFRRGGBB, comparable with TAlphaColors. The position is not
  // checked, so callers must first make sure of the page size.
  uint32_t At(int x, int y) const {
    // For example, pixel (45, 60) of a page 248 wide starts at byte (60 * 248 + 45) * 3 = 44775.
    const size_t i = (static_cast<size_t>(y) * Width + x) * 3;
    // The casts to uint8_t matter where char is signed: a byte of 0xFF would otherwise become -1
    // and set all the higher bits.
    return 0xFF000000u | static_cast<uint8_t>(Rgb[i]) << 16 |
           static_cast<uint8_t>(Rgb[i + 1]) << 8 | static_cast<uint8_t>(Rgb[i + 2]);
  }
};

TPagePicture RenderFirstPage(const std::string& pdf, int dpi) {
  // Without an output name pdftoppm writes the picture to its standard output, where RunTool picks
  // it up.
  const auto ppm = RunTool("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 " + pdf);
  TPagePicture page;
  if (!ppm) return page;
  std::istringstream in(*ppm);
  std::string magic;
  int maxValue = 0;
  in >> magic >> page.Width >> page.Height >> maxValue;
  // Exactly one whitespace byte stands between the header and the pixels. Skipping more could
  // swallow pixel bytes that happen to look like blanks.
  in.get();
  page.Rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(page.Rgb.size(), static_cast<size_t>(page.Width) * page.Height * 3);
  return page;
}

// Counts the direct entries of the folder without going into subfolders.
int FilesIn(const TTempDir& dir) {
  const auto entries = std::filesystem::directory_iterator(dir.Path());
  return static_cast<int>(
      std::distance(std::filesystem::begin(entries), std::filesystem::end(entries)));
}

// The number of the last attribute name="number" before position at in pdftotext's box listing.
double AttributeBefore(const std::string& html, size_t at, const std::string& name) {
  // Searching backwards finds the nearest attribute, the one in the word's own tag. If there is
  // none the result is -1, which lies off the page and fails the caller's comparison.
  const size_t start = html.rfind(name + "=\"", at);
  if (start == std::string::npos) return -1;
  // The 2 skips the equals sign and the opening quote; stod stops at the closing one.
  return std::stod(html.substr(start + name.size() + 2));
}

}  // namespace

TEST(Printer, TwoPageDocumentIsA4WithTheTextsInOrder) {
  TTempDir dir;
  TPrinter printer;
  printer.FileName = dir.File("sheets.pdf");
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  EXPECT_EQ(printer.PageNumber(), 1);
  PrintText(printer.Canvas(), 42, 40, "Routing sheet", 24, true);
  PrintText(printer.Canvas(), 42, 800, "Best Beat", 14, true);
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  PrintText(printer.Canvas(), 42, 40, "Leg 2", 14);
  PrintText(printer.Canvas(), 42, 850, "Losses left side", 11);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(FilesIn(dir), 1);  // no temporary file left beside it

  const auto info = RunTool("pdfinfo " + printer.FileName);
  ASSERT_TRUE(info);
  EXPECT_NE(info->find("Pages:           2"), std::string::npos) << *info;
  EXPECT_NE(info->find(" x 841.89 pts (A4)"), std::string::npos) << *info;

  // The final "-" sends the text to standard output, where pdftotext ends each page with a form
  // feed.
  const auto text = RunTool("pdftotext -layout " + printer.FileName + " -");
  ASSERT_TRUE(text);
  const size_t sheet = text->find("Routing sheet"), best = text->find("Best Beat");
  const size_t pageBreak = text->find('\f'), leg = text->find("Leg 2"),
               losses = text->find("Losses left side");
  // Only the last text needs this check. A missing earlier one is npos, the greatest value, and
  // fails the comparison with its successor, but a missing last one would pass it.
  ASSERT_NE(losses, std::string::npos) << *text;
  EXPECT_LT(sheet, best);
  EXPECT_LT(best, pageBreak);
  EXPECT_LT(pageBreak, leg);
  EXPECT_LT(leg, losses);
}

TEST(Printer, DotsAndPointsMapOntoThePage) {
  TTempDir dir;
  TPrinter printer;
  printer.FileName = dir.File("scale.pdf");
  printer.BeginDoc();
  // Rounded to the nearest dot: the width comes to 2480.3 and the height to 3507.9.
  EXPECT_EQ(printer.PageWidth(), 2480);  // 210 mm / 25.4 * 300
  EXPECT_EQ(printer.PageHeight(), 3508);  // 297 mm / 25.4 * 300
  // 14 points are 58.33 dots: "wwww" advances 4 * 1479/2048 em = 2.889 em = 168.5 dots.
  printer.Canvas().Font.Size = 14;
  EXPECT_NEAR(printer.Canvas().TextWidth("wwww"), 4 * 1479.0 / 2048 * 14 * 300 / 72, 0.01);
  PrintText(printer.Canvas(), 300, 600, "wwww", 14);
  printer.EndDoc();
  // pdftotext gives the word box in points: x from 300 dots = 72 pt, 2.889 em of 14 pt = 40.44 pt.
  const auto boxes = RunTool("pdftotext -bbox " + printer.FileName + " -");
  ASSERT_TRUE(boxes);
  const size_t word = boxes->find(">wwww<");
  ASSERT_NE(word, std::string::npos) << *boxes;
  EXPECT_NEAR(AttributeBefore(*boxes, word, "xMin"), 72.0, 0.1);
  EXPECT_NEAR(AttributeBefore(*boxes, word, "xMax"), 72.0 + 4 * 1479.0 / 2048 * 14, 0.1);
}

TEST(Printer, ShapesAndPicturesLandAtTheirDots) {
  TTempDir dir;
  TPrinter printer;
  printer.FileName = dir.File("shapes.pdf");
  printer.BeginDoc();
  TCanvas& c = printer.Canvas();
  ASSERT_TRUE(c.BeginScene());
  c.Fill.Color = TAlphaColors::Red;
  // At 30 dots per inch this covers pixels 30 to 60 across and 30 to 90 down, so the probes at x
  // 25 and 65 lie five pixels outside.
  c.FillRect({300, 300, 600, 900}, 0, 0, AllCorners, 1);
  TBitmap picture(2, 1);
  picture.Clear(TAlphaColors::Blue);
  picture.Canvas().Fill.Color = TAlphaColors::Lime;
  picture.Canvas().FillRect({1, 0, 2, 1}, 0, 0, AllCorners, 1);
  // Each of the two source pixels is stretched to 300 dots, giving blue from pixel 120 to 150 and
  // lime from 150 to 180. The probes sit in the middle of each, away from any blending at the
  // seam.
  c.DrawBitmap(picture, {0, 0, 2, 1}, {1200, 300, 1800, 600}, 1, true);
  c.EndScene();
  printer.EndDoc();
  // At 30 dots per inch a printer dot is a tenth of a pixel.
  const TPagePicture page = RenderFirstPage(printer.FileName, 30);
  // ASSERTs, because At() must not be called on a page that is empty or too small.
  ASSERT_NEAR(page.Width, 248, 1);  // 8.27 inches; pdftoppm rounds up
  ASSERT_NEAR(page.Height, 351, 1);
  EXPECT_EQ(page.At(45, 60), TAlphaColors::Red);
  EXPECT_EQ(page.At(25, 60), TAlphaColors::White);
  EXPECT_EQ(page.At(65, 60), TAlphaColors::White);
  EXPECT_EQ(page.At(135, 45), TAlphaColors::Blue);
  EXPECT_EQ(page.At(165, 45), TAlphaColors::Lime);
  EXPECT_EQ(page.At(150, 70), TAlphaColors::White);
}

TEST(Printer, StateErrorsAreReported) {
  TTempDir dir;
  TPrinter printer;
  EXPECT_THROW(printer.NewPage(), EPrinter);
  EXPECT_THROW(printer.EndDoc(), EPrinter);
  EXPECT_THROW(printer.BeginDoc(), EPrinter);  // no file chosen
  printer.FileName = dir.File("no/such/folder/x.pdf");
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
  // A BeginDoc that failed leaves the printer idle, so the next one, with a usable path, can
  // start.
  EXPECT_FALSE(printer.Printing());
  printer.FileName = dir.File("x.pdf");
  printer.BeginDoc();
  // The refused second BeginDoc does not disturb the open document, which EndDoc still writes.
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
  printer.EndDoc();
  EXPECT_TRUE(std::filesystem::exists(printer.FileName));
}

TEST(Printer, CanvasRefusesScenesOutsideADocument) {
  TTempDir dir;
  TPrinter printer;
  // Canvas() can be asked for at any time; what it refuses without a document is the scene.
  EXPECT_FALSE(printer.Canvas().BeginScene());
  printer.FileName = dir.File("s.pdf");
  printer.BeginDoc();
  EXPECT_TRUE(printer.Canvas().BeginScene());
  // The page number goes back to 0 as well.
  printer.Abort();  // with the scene still open
  EXPECT_FALSE(printer.Canvas().BeginScene());
  EXPECT_EQ(printer.PageNumber(), 0);
}

TEST(Printer, AbortWritesNothingAndKeepsAnEarlierFile) {
  TTempDir dir;
  const std::string file = dir.File("kept.pdf");
  testsupport::WriteAll(file, "earlier");
  TPrinter printer;
  printer.FileName = file;
  printer.BeginDoc();
  PrintText(printer.Canvas(), 0, 0, "dropped", 12);
  printer.Abort();
  EXPECT_FALSE(printer.Printing());
  // The earlier file must survive both BeginDoc on its name and the drawing, up to the Abort.
  EXPECT_EQ(ReadAll(file), "earlier");
  EXPECT_EQ(FilesIn(dir), 1);
  printer.Abort();  // harmless when idle
}

// Compares addresses, so two separate printers would fail even if they were alike.
TEST(Printer, TheProgramHasOnePrinter) { EXPECT_EQ(&Printer(), &Printer()); }
