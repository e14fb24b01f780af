#pragma once
// A canvas that draws nothing and keeps every operation with the stroke, fill and font in force,
// so that tests can assert the geometry, colours and order of a drawing, and so that a drawing
// can be played later onto a bitmap, also in bands on several threads at once.
#include <string>
#include <utility>
#include <vector>

#include "platform/fmx/Graphics.h"

/// The canvas operations, as recorded.
enum class TCanvasOperation {
  BeginScene,
  EndScene,
  Clear,
  DrawLine,
  DrawRect,
  FillRect,
  DrawEllipse,
  FillEllipse,
  DrawPolygon,
  FillPolygon,
  FillText,
  DrawBitmap,
  SaveState,
  RestoreState,
  IntersectClipRect
};

/// One recorded operation. Only the fields the operation has are set; the rest keep their defaults.
struct TRecordedOperation {
  TCanvasOperation Operation = TCanvasOperation::BeginScene;
  TPolygon Points;  ///< DrawLine: from and to; polygons: their points
  TRectF Rect;  ///< rectangles, ellipses, the text box, a bitmap's destination, a clip
  TRectF SourceRect;  ///< DrawBitmap: the source rectangle in bitmap pixels
  float XRadius = 0;  ///< rectangle corner radii and the rounded corners
  float YRadius = 0;
  TCorners Corners;
  float Opacity = 1;
  TAlphaColor Color = TAlphaColors::Null;  ///< Clear: the colour
  std::string Text;  ///< FillText
  bool WordWrap = false;
  TTextAlign HAlign = TTextAlign::Center;
  TTextAlign VAlign = TTextAlign::Center;
  int32_t BitmapWidth = 0;  ///< DrawBitmap: size of the drawn bitmap
  int32_t BitmapHeight = 0;
  const TBitmap* Bitmap = nullptr;  ///< DrawBitmap: the bitmap drawn, for a replay while it lives
  bool HighSpeed = false;
  TStrokeBrush Stroke;  ///< the canvas's stroke, fill and font at the call
  TBrush Fill;
  TFont Font;
  friend bool operator==(const TRecordedOperation&, const TRecordedOperation&) = default;
};

/// One line of text per operation with what that operation uses, numbers with up to 2 decimals:
///   "DrawLine 0,0 10,5 stroke FF000000 1 Solid"
///   "FillRect 0,0 10,5 radii 0,0 fill FFFF0000 opacity 1" (corners listed when radii are set)
///   "FillText 0,0 100,20 'Text' Leading Center nowrap fill FF000000 font ArialMT 12"
/// plus " bold" for a bold font, "DrawBitmap 4x4 from 0,0 4,4 to 0,0 8,8 opacity 0.5",
/// "Clear FFFFFFFF", "BeginScene", "EndScene", "SaveState", "RestoreState",
/// "IntersectClipRect 0,0 10,5", polygons as their points.
std::string Describe(const TRecordedOperation& operation);

/// Whether the operations leave the same pixels wherever they are played: the same kind, geometry
/// and what that kind draws with (the pen of outlines, the fill of shapes and text, the font of
/// text). The rest of the canvas state they were recorded with does not count.
bool DrawsAlike(const TRecordedOperation& a, const TRecordedOperation& b);
/// The same for every operation of two records, in order.
bool DrawsAlike(const std::vector<TRecordedOperation>& a, const std::vector<TRecordedOperation>& b);

/// Performs the operation on canvas with the stroke, fill and font it was recorded with (they
/// stay on the canvas). A DrawBitmap draws the recorded bitmap, which must still live.
void Replay(const TRecordedOperation& operation, TCanvas& canvas);

/// False only when the operation surely leaves every pixel of area (canvas units) as it is: a
/// generous bound around its geometry, its stroke and its text.
bool MayTouch(const TRecordedOperation& operation, const TRectF& area);

class TCoverageCache;

/// Replays the operations onto the bitmap in horizontal bands at once (TBitmap::DrawInBands),
/// each band only the operations that may touch it; the pixels come out as one replay onto the
/// bitmap's canvas would leave them. The bitmap's own canvas keeps its stroke, fill and font.
/// With coverages, shapes drawn in an earlier replay with that cache are blended from their kept
/// coverage instead of drawn (see TCoverageCache).
void ReplayInBands(const std::vector<TRecordedOperation>& operations, TBitmap& bitmap,
                   TCoverageCache* coverages = nullptr);

/// When operations draw what the earlier record drew, moved by shift whole pixels (x to the
/// right, y down), wherever the earlier picture (the earlier record replayed) still lies on the
/// bitmap after that move, and every operation drawing there is one whose picture moves with it
/// exactly: copies the earlier picture moved onto the bitmap and draws the rest in bands (the
/// rows where shapes did not move exactly or meet the sides of either picture, and the columns
/// the earlier picture does not cover), so that every pixel comes out as one replay of
/// operations would leave it. Otherwise false, with the bitmap as it was.
bool ReplayMoved(const std::vector<TRecordedOperation>& operations,
                 const std::vector<TRecordedOperation>& earlier, const TBitmap& earlierPicture,
                 TPoint shift, TBitmap& bitmap);

/// Records instead of drawing. Text is measured exactly as on a bitmap (or, with fontScale, as on
/// a printer page), so text boxes that callers compute from TextWidth come out the same.
class TRecordingCanvas : public TCanvas {
 public:
  /// A canvas of width x height canvas units; fontScale canvas units per unit of Font.Size.
  TRecordingCanvas(float width, float height, double fontScale = 1.0);
  /// The same, recording into the memory of spare, a record no longer wanted (its operations are
  /// overwritten), so that a drawing recorded again and again asks for no memory each time.
  TRecordingCanvas(float width, float height, std::vector<TRecordedOperation> spare);

  /// When set, BeginScene fails, as a canvas that cannot be drawn on does.
  bool RefuseScenes = false;

  const std::vector<TRecordedOperation>& Operations() const;
  /// Hands the recorded operations over and starts an empty record.
  std::vector<TRecordedOperation> TakeOperations();
  /// Describe of every operation, in order.
  std::vector<std::string> Log() const;
  void ClearOperations();

  float Width() const override { return width_; }
  float Height() const override { return height_; }
  void Clear(TAlphaColor color) override;
  void DrawLine(TPointF from, TPointF to, float opacity) override;
  void DrawRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                float opacity) override;
  void FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                float opacity) override;
  void DrawEllipse(const TRectF& rect, float opacity) override;
  void FillEllipse(const TRectF& rect, float opacity) override;
  void DrawPolygon(const TPolygon& points, float opacity) override;
  void FillPolygon(const TPolygon& points, float opacity) override;
  void FillText(const TRectF& rect, const std::string& text, bool wordWrap, float opacity,
                TTextAlign hAlign, TTextAlign vAlign = TTextAlign::Center) override;
  void DrawBitmap(const TBitmap& bitmap, const TRectF& source, const TRectF& destination,
                  float opacity, bool highSpeed = false) override;
  void SaveState() override;
  void RestoreState() override;
  void IntersectClipRect(const TRectF& rect) override;

 protected:
  double FontScale() const override { return fontScale_; }
  bool DoBeginScene() override;
  void DoEndScene() override;

 private:
  /// A new record of the operation with the canvas state filled in.
  TRecordedOperation& Record(TCanvasOperation operation, float opacity);
  void RecordRect(TCanvasOperation operation, const TRectF& rect, float xRadius, float yRadius,
                  TCorners corners, float opacity);

  float width_;
  float height_;
  double fontScale_;
  // The operations recorded, the first recorded_ of operations_; those after them are the spare
  // record's, to be overwritten, and are dropped when the record is looked at.
  mutable std::vector<TRecordedOperation> operations_;
  size_t recorded_ = 0;
};
