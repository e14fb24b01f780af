#pragma once
// Colours, geometry, brushes, fonts, the drawing canvas and bitmaps. Bitmaps are cairo ARGB32
// surfaces; every canvas operation draws with the stroke, fill and font the canvas holds at that
// moment, as the callers set them before each primitive.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/UITypes.h"

// cairo's types, declared here so that units which only use the value types need no cairo.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

/// A set of enumerators whose values are 0, 1, 2, ... (at most 32).
template <typename TEnum>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<TEnum> items) {
    for (TEnum item : items) bits_ |= Bit(item);
  }
  constexpr bool Contains(TEnum item) const { return (bits_ & Bit(item)) != 0; }
  constexpr bool IsEmpty() const { return bits_ == 0; }
  constexpr void Include(TEnum item) { bits_ |= Bit(item); }
  constexpr void Exclude(TEnum item) { bits_ &= ~Bit(item); }
  friend constexpr bool operator==(const TSet&, const TSet&) = default;

 private:
  static constexpr uint32_t Bit(TEnum item) { return uint32_t{1} << static_cast<uint32_t>(item); }
  uint32_t bits_ = 0;
};

/// How a brush paints: not at all, or in one solid colour.
enum class TBrushKind { None, Solid };
/// Dash pattern of a stroke, in this order: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
enum class TStrokeDash { Solid, Dash, Dot, DashDot, DashDotDot };
enum class TFontStyle { fsBold, fsItalic };
using TFontStyles = TSet<TFontStyle>;
enum class TCorner { TopLeft, TopRight, BottomLeft, BottomRight };
using TCorners = TSet<TCorner>;
inline constexpr TCorners AllCorners{TCorner::TopLeft, TCorner::TopRight, TCorner::BottomLeft,
                                     TCorner::BottomRight};

/// The pen of outlines and lines. Thickness in canvas units; dashes scale with it.
struct TStrokeBrush {
  TBrushKind Kind = TBrushKind::Solid;
  TAlphaColor Color = TAlphaColors::Black;
  float Thickness = 1.0f;
  TStrokeDash Dash = TStrokeDash::Solid;
  friend bool operator==(const TStrokeBrush&, const TStrokeBrush&) = default;
};

/// The paint of filled shapes and of text.
struct TBrush {
  TBrushKind Kind = TBrushKind::Solid;
  TAlphaColor Color = TAlphaColors::Black;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

/// The text font. Size is the em size in canvas units for bitmaps and in points on a printer.
/// "ArialMT", "Arial" and any sans family draw with Liberation Sans (the same metrics), so text
/// measures the same on every machine; serif and mono families use Liberation Serif and Mono.
struct TFont {
  std::string Family = "Liberation Sans";
  float Size = 12.0f;
  TFontStyles Style;
  friend bool operator==(const TFont&, const TFont&) = default;
};

/// Bitmap canvases take the points of fills and solid lines to the nearest of this many steps
/// per pixel (cairo's fixed point).
inline constexpr double CanvasGridSteps = 256;

/// The nearest point of the canvas grid to pixel coordinate v, computed from v exactly: v and v
/// plus a whole number of pixels land on points of the grid as many pixels apart (as floats, up
/// to 32768 pixels from the origin), so that a picture moved by whole pixels is drawn moved.
float OnCanvasGrid(double v);

class TBitmap;

/// A surface to draw on. Drawing belongs between BeginScene and EndScene; scenes nest, and only
/// the outermost pair starts and finishes the work on the surface. Every operation paints with the
/// public Stroke, Fill and Font in force when it is called. Opacity runs from 0 to 1.
class TCanvas {
 public:
  TStrokeBrush Stroke;
  TBrush Fill;
  TFont Font;

  virtual ~TCanvas() = default;

  /// Starts a scene; false when the canvas cannot be drawn on now (no surface, zero size), in which
  /// case the caller draws nothing and does not call EndScene.
  bool BeginScene();
  /// Ends the scene begun by the matching BeginScene; an unmatched call does nothing.
  void EndScene();
  /// Width and height of the drawable area in canvas units.
  virtual float Width() const = 0;
  virtual float Height() const = 0;

  /// Replaces every pixel with the colour (transparency included).
  virtual void Clear(TAlphaColor color) = 0;
  virtual void DrawLine(TPointF from, TPointF to, float opacity) = 0;
  /// Outline of a rectangle whose chosen corners are rounded with radii xRadius across and yRadius
  /// up or down (0 gives square corners).
  virtual void DrawRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                        float opacity) = 0;
  virtual void FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                        float opacity) = 0;
  /// The ellipse inscribed in rect.
  virtual void DrawEllipse(const TRectF& rect, float opacity) = 0;
  virtual void FillEllipse(const TRectF& rect, float opacity) = 0;
  /// Closed outline through the points; nothing for an empty polygon.
  virtual void DrawPolygon(const TPolygon& points, float opacity) = 0;
  virtual void FillPolygon(const TPolygon& points, float opacity) = 0;
  /// Text in the fill colour inside rect, aligned horizontally by hAlign and vertically by vAlign.
  /// With wordWrap, lines break at spaces to fit the width; without it the text is one line and may
  /// run past the rectangle.
  virtual void FillText(const TRectF& rect, const std::string& text, bool wordWrap, float opacity,
                        TTextAlign hAlign, TTextAlign vAlign = TTextAlign::Center) = 0;
  /// Copies the source rectangle of bitmap (bitmap pixels) scaled into the destination rectangle.
  /// highSpeed picks the nearest pixel instead of smoothing.
  virtual void DrawBitmap(const TBitmap& bitmap, const TRectF& source, const TRectF& destination,
                          float opacity, bool highSpeed = false) = 0;

  /// Remembers the clip region; the matching RestoreState brings it back (pairs nest).
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;
  /// Limits drawing to rect within the current clip region (Clear is not limited).
  virtual void IntersectClipRect(const TRectF& rect) = 0;

  /// Advance width of text (one line) in the current font, in canvas units.
  float TextWidth(const std::string& text) const;
  /// The lines FillText draws of text in the current font within maxWidth canvas units.
  std::vector<std::string> WrapLines(const std::string& text, bool wordWrap, float maxWidth) const;
  /// Line height of the current font in canvas units (ascent, descent and line gap; the same for
  /// every one-line text, empty included).
  float TextHeight(const std::string& text) const;

 protected:
  /// Font size in canvas units per unit of Font.Size (1 on bitmaps; dots per point on a printer).
  virtual double FontScale() const { return 1.0; }
  virtual bool DoBeginScene() = 0;
  virtual void DoEndScene() = 0;
  /// Drops the count of open scenes, for a canvas whose surface has gone.
  void ForgetScenes() { sceneDepth_ = 0; }

 private:
  int sceneDepth_ = 0;
};

/// Canvas over a cairo surface: a bitmap's or a printer page's. Coordinates are scaled by
/// unitScale surface units per canvas unit (1 for bitmaps, 72/300 for a 300 dpi page in points).
class TCairoCanvas : public TCanvas {
 public:
  TCairoCanvas() = default;
  ~TCairoCanvas() override;
  TCairoCanvas(const TCairoCanvas&) = delete;
  TCairoCanvas& operator=(const TCairoCanvas&) = delete;

  /// Draws from now on onto surface (not owned; nullptr unbinds) whose drawable size is width x
  /// height canvas units; fontScale as FontScale. An open scene stays open, so a bitmap may be
  /// resized between BeginScene and EndScene; unbinding forgets open scenes.
  void Bind(cairo_surface_t* surface, float width, float height, double unitScale,
            double fontScale);
  /// The cairo context of the bound surface, nullptr when unbound (for the owner's page breaks).
  cairo_t* Context() const { return cr_; }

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
  bool CanStroke() const;
  bool CanFill() const;
  void ApplyStroke(float opacity);
  void ApplyColor(TAlphaColor color, float opacity);
  void RectPath(const TRectF& rect, float xRadius, float yRadius, TCorners corners);
  void EllipsePath(const TRectF& rect);
  void PolygonPath(const TPolygon& points);

  cairo_t* cr_ = nullptr;
  int savedStates_ = 0;  // SaveState calls not yet restored, so that extra restores are harmless
  float width_ = 0;
  float height_ = 0;
  double fontScale_ = 1.0;
};

/// The file cairo writes a PNG or PDF into, through a TAtomicFile: the target changes only when
/// Commit succeeds. Pass Write and the writer itself to cairo's stream functions.
class TCairoFileWriter {
 public:
  /// Throws EFOpenError when the temporary file beside target cannot be created.
  explicit TCairoFileWriter(const std::string& target) : file_(target) {}
  /// The work of cairo's write function (whose result type is cairo's status, returned here as
  /// an int): a failed write is kept, since an exception must not cross cairo, and reported as
  /// cairo's write error.
  static int Write(void* writer, const unsigned char* data, unsigned int length);
  /// Puts the file in place; EWriteError when a write failed before or the rename fails.
  void Commit();

 private:
  TAtomicFile file_;
  std::string failure_;
};

/// A bitmap loaded from a stream or file that is not a readable PNG.
class EBitmapLoadingFailed : public Exception {
  using Exception::Exception;
};

/// An off-screen picture of Width x Height pixels in 32-bit ARGB with its own canvas. A new bitmap
/// is fully transparent. The canvas object stays the same for the bitmap's life, also across
/// SetSize.
class TBitmap {
 public:
  TBitmap();
  /// A transparent bitmap of width x height pixels; EArgumentOutOfRangeException for a negative
  /// side or a side above 32767.
  TBitmap(int32_t width, int32_t height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  /// New size; the picture becomes fully transparent. Limits as for the constructor.
  void SetSize(int32_t width, int32_t height);
  TCanvas& Canvas() { return canvas_; }
  /// Fills the whole bitmap with the colour.
  void Clear(TAlphaColor color);
  /// Makes this bitmap a copy of source (size and pixels). A bitmap of the source's size keeps
  /// its pixel memory and its canvas, so that copying between two equal bitmaps allocates nothing.
  void Assign(const TBitmap& source);

  /// Draws onto the bitmap in horizontal bands at once: tasks on the task pool and the calling
  /// thread take the bands one by one. draw(canvas, top, bottom) runs once per band with a
  /// canvas of its own (in a scene, with a fresh stroke, fill and font) whose coordinates are
  /// the bitmap's and which changes only the pixel rows from top to bottom; what it draws comes
  /// out pixel for pixel as on the bitmap's canvas. Returns when every band is done, raising a
  /// band's exception then. The calling thread waits only for bands others have begun, without
  /// running hand-overs meanwhile; draw must not wait for the calling thread.
  using TBandDraw = std::function<void(TCanvas& canvas, float top, float bottom)>;
  void DrawInBands(const TBandDraw& draw);
  /// The same within the pixels left to right and top to bottom alone: each band's canvas
  /// changes only those columns of its rows (Clear included).
  void DrawInBands(const TBandDraw& draw, int32_t left, int32_t top, int32_t right, int32_t bottom);
  /// Copies every pixel (x, y) of source to (x + dx, y + dy) where both lie on the bitmaps; the
  /// pixels no source pixel reaches stay as they were.
  void CopyMoved(const TBitmap& source, int32_t dx, int32_t dy);

  /// Replaces size and picture with a PNG read from the stream's position to its end; on failure
  /// (not a PNG, cut short) throws EBitmapLoadingFailed and keeps the bitmap as it was.
  void LoadFromStream(TStream& stream);
  /// As LoadFromStream; EBitmapLoadingFailed also when the file cannot be read.
  void LoadFromFile(const std::string& fileName);
  /// Writes the picture as a PNG through a temporary file beside it renamed into place; throws
  /// EFOpenError or EWriteError when it cannot be written (an older file then stays), and
  /// EWriteError for an empty bitmap.
  void SaveToFile(const std::string& fileName) const;

  /// The colour of one pixel, not premultiplied; ERangeError outside the bitmap.
  TAlphaColor GetPixel(int32_t x, int32_t y) const;
  /// The cairo surface (nullptr while empty), for canvases that copy from it.
  cairo_surface_t* Surface() const { return surface_; }

 private:
  void Adopt(cairo_surface_t* surface);

  cairo_surface_t* surface_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  TCairoCanvas canvas_;
};
