#pragma once
// The page tools of a printed routing sheet: page layout units to printer dots, fonts and
// colours by code, the sheet's text lines and logo, and the chart picture with its frame.
//
// Layout units: the printable page is 1900 units wide and 2770 high, each side scaled to the
// printer's page on its own, so a horizontal and a vertical unit differ in size unless the page
// stands in the ratio 1900 : 2770. Rows count down from the top, columns right from the left.
//
// UI thread only, within a print run.
#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
class TInterfaceMap;
class TListPrintLine;
class TPackageFactory;
class TPrinter;
class TPrintLine;
class TProgressBar;
struct TRectF;
class TToolFactory;

/// text broken at its blanks into lines, each as wide as room or less in the canvas's font, their
/// blanks at the breaks left out; a word wider than room is broken between its (UTF-8)
/// characters after the last one that fits, a piece at least one character. A text that fits, or
/// without room, stays one line.
std::vector<std::string> BreakIntoLines(TCanvas& canvas, const std::string& text, float room);

class TPostPressTools {
 public:
  static constexpr float kPageUnitsWide = 1900.0f;
  static constexpr float kPageUnitsHigh = 2770.0f;

  /// Printer dots per horizontal and per vertical layout unit.
  float DotsPerMmHor = 0.0f;
  float DotsPerMmVer = 0.0f;
  /// The printer page in dots, as the scales were set from it.
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  /// Size in pixels of the chart object's printer picture.
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;

  /// The dot scales from the printer's page.
  void SetScalePaper(const TPrinter& printer);
  /// The same from a page of width x height dots.
  void SetScalePaper(int32_t pageWidth, int32_t pageHeight);
  /// Keeps the size of the printer picture and prepares the chart for it: the present screen view
  /// kept as the stored screen (which the main window shows meanwhile), the chart's screen made
  /// width x height pixels and the printer picture created.
  void SetSizeOfMap(int32_t width, int32_t height, TPackageFactory& packageFactory,
                    TInterfaceMap& map);
  float GetMmToDotsHor(float value) const { return DotsPerMmHor * value; }
  float GetMmToDotsVer(float value) const { return DotsPerMmVer * value; }

  /// Solid fill and stroke in the line's colour, and the line's font size and style; an unknown
  /// colour or font code leaves that part of the canvas as it is.
  static void PostPressFont(TCanvas& canvas, const TPrintLine& line);
  /// Where a drawn text line ended: the right end of its longest line, how far (dots) the
  /// lines it was broken into reach below its first, and the bottom of its last line.
  struct TPressedText {
    float Right = 0.0f;
    float Below = 0.0f;
    float Bottom = 0.0f;
  };
  /// One text line at its row, down dots lower, and its column, or at minLeft (dots) when its
  /// column lies left of that. A text that would run past the chart's right edge is broken into
  /// lines one below the other (BreakIntoLines), in its own size; only a single character that is
  /// wider than the room is set smaller to end there. Nothing when the canvas refuses the scene.
  TPressedText PostPressString(TCanvas& canvas, const TPrintLine& line, float minLeft = 0.0f,
                               float down = 0.0f) const;
  /// The logo of a logo line at the page's top right; nothing when the canvas refuses the scene
  /// or the picture resource does not exist (the sheet prints without it).
  void PostPressLogo(TCanvas& canvas, const TPrintLine& line) const;
  /// One progress step, then every line of the list in order (other kinds than text and logo
  /// are skipped). A text that would begin inside the text before it on the same row begins a
  /// gap after it: a label too wide for its column must not run into its value. The rows below
  /// a text broken into several lines move down by the lines it added; where that would take a
  /// text into the chart (PostPressMap's, from the chart's size), the broken texts are set
  /// smaller, all by one factor, so that every text ends above the chart's top.
  void PostPressText(TProgressBar* progressBar, TCanvas& canvas, const TListPrintLine& list,
                     TToolFactory& toolFactory) const;
  /// One progress step, then the chart's printer picture across the page above its bottom margin,
  /// framed in black.
  void PostPressMap(TProgressBar* progressBar, TCanvas& canvas, TToolFactory& toolFactory,
                    TPackageFactory& packageFactory) const;

 private:
  /// Where PostPressString lays a text out: minLeft and down as there, the size of a text that is
  /// broken into lines multiplied by BrokenScale, and drawn only with Draw.
  struct TTextPlace {
    float MinLeft = 0.0f;
    float Down = 0.0f;
    float BrokenScale = 1.0f;
    bool Draw = true;
  };
  /// PostPressString at place; the canvas's font size is kept for the next line.
  TPressedText LayOutString(TCanvas& canvas, const TPrintLine& line, const TTextPlace& place) const;
  /// The lines of PostPressText laid out with the broken texts' sizes multiplied by brokenScale,
  /// drawn only with draw; the bottom (dots) of the lowest text.
  float LayOutText(TCanvas& canvas, const TListPrintLine& list, float brokenScale, bool draw) const;
  /// The chart picture's rectangle on the page (dots), from its size.
  TRectF MapRect() const;
  /// The room (dots) from left to the chart's right edge.
  float RoomToRightEdge(float left) const;
  /// The width of text beginning at left (dots) in the canvas's font, made smaller when the text
  /// would run past the chart's right edge; a text that begins past it keeps its size.
  float FitToRightEdge(TCanvas& canvas, const std::string& text, float left) const;
};
