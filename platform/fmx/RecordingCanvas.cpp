#include "platform/fmx/RecordingCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/fmx/CoverageCache.h"

static std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string result(text);
  result.erase(result.find_last_not_of('0') + 1);
  if (result.back() == '.') result.pop_back();
  return result == "-0" ? "0" : result;
}

static std::string Hex(TAlphaColor color) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", color);
  return text;
}

static std::string Point(TPointF p) { return Number(p.X) + "," + Number(p.Y); }

static std::string RectText(const TRectF& r) {
  return Point(r.TopLeft()) + " " + Point({r.Right, r.Bottom});
}

static const char* Name(TCanvasOperation operation) {
  switch (operation) {
    case TCanvasOperation::BeginScene:
      return "BeginScene";
    case TCanvasOperation::EndScene:
      return "EndScene";
    case TCanvasOperation::Clear:
      return "Clear";
    case TCanvasOperation::DrawLine:
      return "DrawLine";
    case TCanvasOperation::DrawRect:
      return "DrawRect";
    case TCanvasOperation::FillRect:
      return "FillRect";
    case TCanvasOperation::DrawEllipse:
      return "DrawEllipse";
    case TCanvasOperation::FillEllipse:
      return "FillEllipse";
    case TCanvasOperation::DrawPolygon:
      return "DrawPolygon";
    case TCanvasOperation::FillPolygon:
      return "FillPolygon";
    case TCanvasOperation::FillText:
      return "FillText";
    case TCanvasOperation::DrawBitmap:
      return "DrawBitmap";
    case TCanvasOperation::SaveState:
      return "SaveState";
    case TCanvasOperation::RestoreState:
      return "RestoreState";
    case TCanvasOperation::IntersectClipRect:
      return "IntersectClipRect";
  }
  return "?";
}

static const char* Name(TStrokeDash dash) {
  switch (dash) {
    case TStrokeDash::Solid:
      return "Solid";
    case TStrokeDash::Dash:
      return "Dash";
    case TStrokeDash::Dot:
      return "Dot";
    case TStrokeDash::DashDot:
      return "DashDot";
    case TStrokeDash::DashDotDot:
      return "DashDotDot";
  }
  return "?";
}

static const char* Name(TTextAlign align) {
  switch (align) {
    case TTextAlign::Center:
      return "Center";
    case TTextAlign::Leading:
      return "Leading";
    case TTextAlign::Trailing:
      return "Trailing";
  }
  return "?";
}

static std::string StrokeText(const TRecordedOperation& op) {
  if (op.Stroke.Kind == TBrushKind::None) return " stroke none";
  return " stroke " + Hex(op.Stroke.Color) + " " + Number(op.Stroke.Thickness) + " " +
         Name(op.Stroke.Dash);
}

static std::string FillDescription(const TRecordedOperation& op) {
  return op.Fill.Kind == TBrushKind::None ? " fill none" : " fill " + Hex(op.Fill.Color);
}

static std::string OpacityText(const TRecordedOperation& op) {
  return op.Opacity == 1.0f ? "" : " opacity " + Number(op.Opacity);
}

static std::string RadiiText(const TRecordedOperation& op) {
  if (op.XRadius == 0 && op.YRadius == 0) return "";
  std::string text = " radii " + Number(op.XRadius) + "," + Number(op.YRadius);
  if (op.Corners == AllCorners) return text;
  static constexpr const char* kCornerNames[] = {"TopLeft", "TopRight", "BottomLeft",
                                                 "BottomRight"};
  for (int i = 0; i < 4; ++i) {
    if (op.Corners.Contains(static_cast<TCorner>(i))) text += std::string(" ") + kCornerNames[i];
  }
  return text;
}

static std::string PointsText(const TPolygon& points) {
  std::string text;
  for (const TPointF& p : points) {
    text += ' ';
    text += Point(p);
  }
  return text;
}

std::string Describe(const TRecordedOperation& op) {
  const std::string name = Name(op.Operation);
  switch (op.Operation) {
    case TCanvasOperation::BeginScene:
    case TCanvasOperation::EndScene:
    case TCanvasOperation::SaveState:
    case TCanvasOperation::RestoreState:
      return name;
    case TCanvasOperation::IntersectClipRect:
      return name + " " + RectText(op.Rect);
    case TCanvasOperation::Clear:
      return name + " " + Hex(op.Color);
    case TCanvasOperation::DrawLine:
    case TCanvasOperation::DrawPolygon:
      return name + PointsText(op.Points) + StrokeText(op) + OpacityText(op);
    case TCanvasOperation::FillPolygon:
      return name + PointsText(op.Points) + FillDescription(op) + OpacityText(op);
    case TCanvasOperation::DrawRect:
      return name + " " + RectText(op.Rect) + RadiiText(op) + StrokeText(op) + OpacityText(op);
    case TCanvasOperation::FillRect:
      return name + " " + RectText(op.Rect) + RadiiText(op) + FillDescription(op) + OpacityText(op);
    case TCanvasOperation::DrawEllipse:
      return name + " " + RectText(op.Rect) + StrokeText(op) + OpacityText(op);
    case TCanvasOperation::FillEllipse:
      return name + " " + RectText(op.Rect) + FillDescription(op) + OpacityText(op);
    case TCanvasOperation::FillText:
      return name + " " + RectText(op.Rect) + " '" + op.Text + "' " + Name(op.HAlign) + " " +
             Name(op.VAlign) + (op.WordWrap ? " wrap" : " nowrap") + FillDescription(op) +
             " font " + op.Font.Family + " " + Number(op.Font.Size) +
             (op.Font.Style.Contains(TFontStyle::fsBold) ? " bold" : "") + OpacityText(op);
    case TCanvasOperation::DrawBitmap:
      return name + " " + std::to_string(op.BitmapWidth) + "x" + std::to_string(op.BitmapHeight) +
             " from " + RectText(op.SourceRect) + " to " + RectText(op.Rect) + OpacityText(op);
  }
  return name;
}

TRecordingCanvas::TRecordingCanvas(float width, float height, double fontScale)
    : width_(width), height_(height), fontScale_(fontScale) {}

TRecordingCanvas::TRecordingCanvas(float width, float height, std::vector<TRecordedOperation> spare)
    : width_(width), height_(height), fontScale_(1.0), operations_(std::move(spare)) {}

const std::vector<TRecordedOperation>& TRecordingCanvas::Operations() const {
  // Written only while spare operations are left, so that reading a record writes nothing.
  if (operations_.size() != recorded_) operations_.resize(recorded_);
  return operations_;
}

std::vector<TRecordedOperation> TRecordingCanvas::TakeOperations() {
  operations_.resize(recorded_);
  recorded_ = 0;
  return std::exchange(operations_, {});
}

void TRecordingCanvas::ClearOperations() {
  operations_.clear();
  recorded_ = 0;
}

std::vector<std::string> TRecordingCanvas::Log() const {
  std::vector<std::string> lines;
  lines.reserve(recorded_);
  for (const auto& op : Operations()) lines.push_back(Describe(op));
  return lines;
}

TRecordedOperation& TRecordingCanvas::Record(TCanvasOperation operation, float opacity) {
  if (recorded_ == operations_.size()) {
    operations_.emplace_back();
  } else {
    // A spare operation: every field as new, by a copy, which keeps the memory of its points and
    // texts.
    static const TRecordedOperation blank;
    operations_[recorded_] = blank;
  }
  TRecordedOperation& op = operations_[recorded_++];
  op.Operation = operation;
  op.Opacity = opacity;
  op.Stroke = Stroke;
  op.Fill = Fill;
  op.Font = Font;
  return op;
}

bool TRecordingCanvas::DoBeginScene() {
  if (RefuseScenes) return false;
  Record(TCanvasOperation::BeginScene, 1);
  return true;
}

void TRecordingCanvas::DoEndScene() { Record(TCanvasOperation::EndScene, 1); }

void TRecordingCanvas::Clear(TAlphaColor color) {
  Record(TCanvasOperation::Clear, 1).Color = color;
}

void TRecordingCanvas::DrawLine(TPointF from, TPointF to, float opacity) {
  Record(TCanvasOperation::DrawLine, opacity).Points = {from, to};
}

void TRecordingCanvas::RecordRect(TCanvasOperation operation, const TRectF& rect, float xRadius,
                                  float yRadius, TCorners corners, float opacity) {
  TRecordedOperation& op = Record(operation, opacity);
  op.Rect = rect;
  op.XRadius = xRadius;
  op.YRadius = yRadius;
  op.Corners = corners;
}

void TRecordingCanvas::DrawRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                                float opacity) {
  RecordRect(TCanvasOperation::DrawRect, rect, xRadius, yRadius, corners, opacity);
}

void TRecordingCanvas::FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                                float opacity) {
  RecordRect(TCanvasOperation::FillRect, rect, xRadius, yRadius, corners, opacity);
}

void TRecordingCanvas::DrawEllipse(const TRectF& rect, float opacity) {
  Record(TCanvasOperation::DrawEllipse, opacity).Rect = rect;
}

void TRecordingCanvas::FillEllipse(const TRectF& rect, float opacity) {
  Record(TCanvasOperation::FillEllipse, opacity).Rect = rect;
}

void TRecordingCanvas::DrawPolygon(const TPolygon& points, float opacity) {
  Record(TCanvasOperation::DrawPolygon, opacity).Points = points;
}

void TRecordingCanvas::FillPolygon(const TPolygon& points, float opacity) {
  Record(TCanvasOperation::FillPolygon, opacity).Points = points;
}

void TRecordingCanvas::FillText(const TRectF& rect, const std::string& text, bool wordWrap,
                                float opacity, TTextAlign hAlign, TTextAlign vAlign) {
  TRecordedOperation& op = Record(TCanvasOperation::FillText, opacity);
  op.Rect = rect;
  op.Text = text;
  op.WordWrap = wordWrap;
  op.HAlign = hAlign;
  op.VAlign = vAlign;
}

void TRecordingCanvas::DrawBitmap(const TBitmap& bitmap, const TRectF& source,
                                  const TRectF& destination, float opacity, bool highSpeed) {
  TRecordedOperation& op = Record(TCanvasOperation::DrawBitmap, opacity);
  op.SourceRect = source;
  op.Rect = destination;
  op.BitmapWidth = bitmap.Width();
  op.BitmapHeight = bitmap.Height();
  op.Bitmap = &bitmap;
  op.HighSpeed = highSpeed;
}

void TRecordingCanvas::SaveState() { Record(TCanvasOperation::SaveState, 1); }

void TRecordingCanvas::RestoreState() { Record(TCanvasOperation::RestoreState, 1); }

void TRecordingCanvas::IntersectClipRect(const TRectF& rect) {
  Record(TCanvasOperation::IntersectClipRect, 1).Rect = rect;
}

// ----- Comparing records -----------------------------------------------------------------------

static bool IsOutline(TCanvasOperation operation) {
  return operation == TCanvasOperation::DrawLine || operation == TCanvasOperation::DrawRect ||
         operation == TCanvasOperation::DrawEllipse || operation == TCanvasOperation::DrawPolygon;
}

static bool IsFilled(TCanvasOperation operation) {
  return operation == TCanvasOperation::FillRect || operation == TCanvasOperation::FillEllipse ||
         operation == TCanvasOperation::FillPolygon || operation == TCanvasOperation::FillText;
}

// Whether a and b are of one kind and draw with the same tools, their points and rectangle aside.
// The fields an operation does not set keep their defaults, so they compare equal.
static bool DrawsWithTheSame(const TRecordedOperation& a, const TRecordedOperation& b) {
  if (a.Operation != b.Operation || a.Opacity != b.Opacity || a.Color != b.Color) return false;
  if (IsOutline(a.Operation) && !(a.Stroke == b.Stroke)) return false;
  if (IsFilled(a.Operation) && !(a.Fill == b.Fill)) return false;
  if (a.Operation == TCanvasOperation::FillText && !(a.Font == b.Font)) return false;
  return a.SourceRect == b.SourceRect && a.XRadius == b.XRadius && a.YRadius == b.YRadius &&
         a.Corners == b.Corners && a.Text == b.Text && a.WordWrap == b.WordWrap &&
         a.HAlign == b.HAlign && a.VAlign == b.VAlign && a.BitmapWidth == b.BitmapWidth &&
         a.BitmapHeight == b.BitmapHeight && a.Bitmap == b.Bitmap && a.HighSpeed == b.HighSpeed;
}

bool DrawsAlike(const TRecordedOperation& a, const TRecordedOperation& b) {
  return DrawsWithTheSame(a, b) && a.Points == b.Points && a.Rect == b.Rect;
}

bool DrawsAlike(const std::vector<TRecordedOperation>& a,
                const std::vector<TRecordedOperation>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const TRecordedOperation& x, const TRecordedOperation& y) {
                      return DrawsAlike(x, y);
                    });
}

// ----- Replay ----------------------------------------------------------------------------------

void Replay(const TRecordedOperation& op, TCanvas& canvas) {
  canvas.Stroke = op.Stroke;
  canvas.Fill = op.Fill;
  canvas.Font = op.Font;
  switch (op.Operation) {
    case TCanvasOperation::BeginScene:
      canvas.BeginScene();
      return;
    case TCanvasOperation::EndScene:
      canvas.EndScene();
      return;
    case TCanvasOperation::Clear:
      canvas.Clear(op.Color);
      return;
    case TCanvasOperation::DrawLine:
      canvas.DrawLine(op.Points[0], op.Points[1], op.Opacity);
      return;
    case TCanvasOperation::DrawRect:
      canvas.DrawRect(op.Rect, op.XRadius, op.YRadius, op.Corners, op.Opacity);
      return;
    case TCanvasOperation::FillRect:
      canvas.FillRect(op.Rect, op.XRadius, op.YRadius, op.Corners, op.Opacity);
      return;
    case TCanvasOperation::DrawEllipse:
      canvas.DrawEllipse(op.Rect, op.Opacity);
      return;
    case TCanvasOperation::FillEllipse:
      canvas.FillEllipse(op.Rect, op.Opacity);
      return;
    case TCanvasOperation::DrawPolygon:
      canvas.DrawPolygon(op.Points, op.Opacity);
      return;
    case TCanvasOperation::FillPolygon:
      canvas.FillPolygon(op.Points, op.Opacity);
      return;
    case TCanvasOperation::FillText:
      canvas.FillText(op.Rect, op.Text, op.WordWrap, op.Opacity, op.HAlign, op.VAlign);
      return;
    case TCanvasOperation::DrawBitmap:
      if (op.Bitmap)
        canvas.DrawBitmap(*op.Bitmap, op.SourceRect, op.Rect, op.Opacity, op.HighSpeed);
      return;
    case TCanvasOperation::SaveState:
      canvas.SaveState();
      return;
    case TCanvasOperation::RestoreState:
      canvas.RestoreState();
      return;
    case TCanvasOperation::IntersectClipRect:
      canvas.IntersectClipRect(op.Rect);
      return;
  }
}

// How far a stroke may reach beyond its path: half its width across a line, five widths at a
// miter join (cairo's limit of 10), and a pixel of smoothing.
static float LineReach(const TStrokeBrush& stroke) { return stroke.Thickness / 2 + 2; }
static float OutlineReach(const TStrokeBrush& stroke) { return 5 * stroke.Thickness + 2; }
constexpr float kFillReach = 2;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr TRectF kEverywhere{-kInfinity, -kInfinity, kInfinity, kInfinity};

static TRectF Grown(const TRectF& box, float dx, float dy) {
  const TRectF grown{box.Left - dx, box.Top - dy, box.Right + dx, box.Bottom + dy};
  // A bound that is not a number reaches everywhere.
  if (std::isnan(grown.Left + grown.Top + grown.Right + grown.Bottom)) return kEverywhere;
  return grown;
}

static TRectF PointsBox(const TPolygon& points) {
  TRectF box{kInfinity, kInfinity, -kInfinity, -kInfinity};
  for (const TPointF& p : points) {
    if (std::isnan(p.X) || std::isnan(p.Y)) return kEverywhere;
    box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X),
           std::max(box.Bottom, p.Y)};
  }
  return box;
}

static TRectF Ordered(const TRectF& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}

// A generous bound of the pixels the operation may change.
static TRectF Reach(const TRecordedOperation& op) {
  switch (op.Operation) {
    case TCanvasOperation::DrawLine: {
      const float r = LineReach(op.Stroke);
      return Grown(PointsBox(op.Points), r, r);
    }
    case TCanvasOperation::DrawPolygon: {
      const float r = OutlineReach(op.Stroke);
      return Grown(PointsBox(op.Points), r, r);
    }
    case TCanvasOperation::FillPolygon:
      return Grown(PointsBox(op.Points), kFillReach, kFillReach);
    case TCanvasOperation::DrawRect:
    case TCanvasOperation::DrawEllipse: {
      const float r = OutlineReach(op.Stroke);
      return Grown(Ordered(op.Rect), r, r);
    }
    case TCanvasOperation::FillRect:
    case TCanvasOperation::FillEllipse:
      return Grown(Ordered(op.Rect), kFillReach, kFillReach);
    case TCanvasOperation::FillText: {
      // A line may run past the box sideways. Lines are centred on the box or set from one of
      // its edges, each about 1.2 sizes high, and glyphs stand out of their line a little: two
      // sizes a line beyond the box, up and down, is ample.
      if (op.WordWrap) return kEverywhere;
      const auto lines = static_cast<float>(std::count(op.Text.begin(), op.Text.end(), '\n') + 1);
      const TRectF box = Grown(Ordered(op.Rect), 0, 2 * (lines + 1) * op.Font.Size + kFillReach);
      return {-kInfinity, box.Top, kInfinity, box.Bottom};
    }
    default:
      return kEverywhere;  // scenes, clears, bitmaps and the clip state
  }
}

static bool Overlap(const TRectF& a, const TRectF& b) {
  return !(a.Right < b.Left || a.Left > b.Right || a.Bottom < b.Top || a.Top > b.Bottom);
}

bool MayTouch(const TRecordedOperation& op, const TRectF& area) { return Overlap(Reach(op), area); }

namespace {
struct TArea {
  int32_t Left, Top, Right, Bottom;
};
}  // namespace

// A coordinate as cairo takes it for fills and solid lines: a whole number of grid steps, the
// nearest.
static int64_t Fixed(float value) {
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(value) * CanvasGridSteps));
}

// Whether every edge of the closed polygon runs across or down as cairo takes it, so that cairo
// fills it as boxes, by other arithmetic than slanted polygons.
static bool IsRectilinear(const TPolygon& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const TPointF a = points[i], b = points[(i + 1) % points.size()];
    if (Fixed(a.X) != Fixed(b.X) && Fixed(a.Y) != Fixed(b.Y)) return false;
  }
  return true;
}

// Corners this far above or below the rows drawn count as outside them.
constexpr float kCullMargin = 2;

// The fill's points for the rows from top to bottom alone, into culled: a run of corners all
// above or all below those rows keeps its first and last corner. Cairo fills a row from the
// edges that cross it alone and drops the edges outside the rows it draws, so the edges that
// go (and the one edge that replaces them, outside too) change no pixel of those rows; the fill
// is kept whole when it would turn into one cairo fills by other means (boxes). False when
// nothing goes.
static bool CullToRows(const TPolygon& points, float top, float bottom, TPolygon& culled) {
  // A corner that is not finite stays, so that a fill cairo refuses stays refused.
  const auto side = [&](TPointF p) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return 0;
    return p.Y < top - kCullMargin ? -1 : p.Y > bottom + kCullMargin ? 1 : 0;
  };
  const size_t n = points.size();
  culled.clear();
  for (size_t i = 0; i < n; ++i) {
    const int here = side(points[i]);
    const bool inner = here != 0 && i > 0 && i + 1 < n && side(points[i - 1]) == here &&
                       side(points[i + 1]) == here;
    if (!inner) culled.push_back(points[i]);
  }
  return culled.size() < n && culled.size() >= 3 &&
         !(IsRectilinear(culled) && !IsRectilinear(points));
}

// Replays the operations onto the area of the bitmap in bands; kept runs of coverages (only
// for areas of whole rows) are blended.
static void ReplayInArea(const std::vector<TRecordedOperation>& operations,
                         const std::vector<TRectF>& reaches, TBitmap& bitmap,
                         TCoverageCache* coverages, TArea area) {
  const std::vector<TCoverageCache::TRun*> runs =
      coverages != nullptr ? coverages->Plan(operations, reaches, bitmap.Width(), bitmap.Height())
                           : std::vector<TCoverageCache::TRun*>(operations.size());
  if (bitmap.Surface() == nullptr) return;
  // The kept runs in order, with what each band asks of them at hand, so that a band passes the
  // runs it does not reach without a look at the runs themselves.
  struct TPlannedRun {
    size_t First, End;
    TRectF Reach;
    TCoverageCache::TRun* Run;
  };
  std::vector<TPlannedRun> planned;
  for (TCoverageCache::TRun* run : runs) {
    if (run != nullptr) planned.push_back({run->First, run->End, run->Reach, run});
  }
  unsigned char* pixels = cairo_image_surface_get_data(bitmap.Surface());
  const int stride = cairo_image_surface_get_stride(bitmap.Surface());
  const auto draw = [&](TCanvas& canvas, float top, float bottom) {
    const TRectF band{static_cast<float>(area.Left), top, static_cast<float>(area.Right), bottom};
    cairo_surface_t* surface = cairo_get_target(dynamic_cast<TCairoCanvas&>(canvas).Context());
    // Whether each saved clip state, and the one in force, limits drawing: a kept run knows
    // nothing of clips, so it is blended only while none does.
    std::vector<bool> clipped{false};
    const auto rowTop = static_cast<int32_t>(top), rowBottom = static_cast<int32_t>(bottom);
    const size_t slot =
        coverages != nullptr && TCoverageCache::KeepsBand(rowBottom - rowTop, stride)
            ? coverages->BandSlot(rowTop, rowBottom)
            : TCoverageCache::kBandSlots;
    // Whether the pixels were written past cairo since it last drew: consecutive blends need
    // cairo's work finished once before them and its caches dropped once after them.
    bool blended = false;
    TRecordedOperation culled;
    culled.Operation = TCanvasOperation::FillPolygon;
    auto next = planned.begin();
    for (size_t i = 0; i < operations.size(); ++i) {
      const TRecordedOperation& op = operations[i];
      const bool runStarts = next != planned.end() && next->First == i;
      if (runStarts && !clipped.back() && slot < TCoverageCache::kBandSlots) {
        const TPlannedRun& kept = *next++;
        i = kept.End - 1;
        if (!Overlap(kept.Reach, band)) continue;
        TCoverageCache::TPixels& run =
            kept.Run->Pixels(operations, reaches, slot, rowTop, rowBottom);
        if (!blended) cairo_surface_flush(surface);
        blended = true;
        TCoverageCache::Blend(run, pixels + static_cast<ptrdiff_t>(rowTop) * stride);
        continue;
      }
      if (runStarts) ++next;
      if (!Overlap(reaches[i], band)) continue;
      if (blended) cairo_surface_mark_dirty(surface);
      blended = false;
      if (op.Operation == TCanvasOperation::SaveState) clipped.push_back(clipped.back());
      if (op.Operation == TCanvasOperation::RestoreState && clipped.size() > 1) clipped.pop_back();
      if (op.Operation == TCanvasOperation::IntersectClipRect) clipped.back() = true;
      const bool fill = op.Operation == TCanvasOperation::FillPolygon;
      if (fill && CullToRows(op.Points, top, bottom, culled.Points)) {
        culled.Opacity = op.Opacity;
        culled.Stroke = op.Stroke;
        culled.Fill = op.Fill;
        culled.Font = op.Font;
        Replay(culled, canvas);
      } else {
        Replay(op, canvas);
      }
    }
    if (blended) cairo_surface_mark_dirty(surface);
  };
  bitmap.DrawInBands(draw, area.Left, area.Top, area.Right, area.Bottom);
}

// The bounds once for all bands, so that a polygon's points are walked once.
static std::vector<TRectF> Reaches(const std::vector<TRecordedOperation>& operations) {
  std::vector<TRectF> reaches;
  reaches.reserve(operations.size());
  for (const TRecordedOperation& op : operations) reaches.push_back(Reach(op));
  return reaches;
}

void ReplayInBands(const std::vector<TRecordedOperation>& operations, TBitmap& bitmap,
                   TCoverageCache* coverages) {
  ReplayInArea(operations, Reaches(operations), bitmap, coverages,
               {0, 0, bitmap.Width(), bitmap.Height()});
}

// ----- Replaying over a moved picture ----------------------------------------------------------

// Whether cairo's picture of the operation moved by whole pixels is its own picture moved: fills
// of straight edges and solid single lines are computed from their points in fixed point alone
// (1/256 pixel), so a move that keeps those numbers moves the picture exactly.
// (A join's miter, a dash's ends, a curve and a text's glyph positions are computed from the
// coordinates in floating point, where a move may round differently.)
static bool MovesExactly(const TRecordedOperation& op) {
  switch (op.Operation) {
    case TCanvasOperation::BeginScene:
    case TCanvasOperation::EndScene:
    case TCanvasOperation::Clear:
    case TCanvasOperation::FillPolygon:
      return true;
    case TCanvasOperation::FillRect:
      return op.XRadius <= 0 || op.YRadius <= 0;
    case TCanvasOperation::DrawLine:
      return op.Stroke.Dash == TStrokeDash::Solid;
    default:
      return false;
  }
}

static bool IsMovedCoordinate(float now, float then, int32_t by) {
  const auto steps = static_cast<int64_t>(CanvasGridSteps);
  return std::isfinite(now) && std::isfinite(then) &&
         Fixed(now) == Fixed(then) + int64_t{by} * steps;
}

// Whether op, alike to earlier but for its geometry, has as many points.
static bool IsAlike(const TRecordedOperation& op, const TRecordedOperation& earlier) {
  return op.Points.size() == earlier.Points.size() && DrawsWithTheSame(op, earlier);
}

static bool IsMovedPoint(TPointF now, TPointF then, TPoint shift) {
  return IsMovedCoordinate(now.X, then.X, shift.X) && IsMovedCoordinate(now.Y, then.Y, shift.Y);
}

// Whether op, alike to earlier, is earlier moved by shift, every coordinate exactly as cairo
// takes it.
static bool IsMoved(const TRecordedOperation& op, const TRecordedOperation& earlier, TPoint shift) {
  for (size_t i = 0; i < op.Points.size(); ++i) {
    if (!IsMovedPoint(op.Points[i], earlier.Points[i], shift)) return false;
  }
  // Polygons and lines have points, the rest a rectangle or no geometry.
  const bool hasRect = op.Points.empty() && op.Operation != TCanvasOperation::Clear &&
                       op.Operation != TCanvasOperation::BeginScene &&
                       op.Operation != TCanvasOperation::EndScene;
  return !hasRect || (IsMovedPoint(op.Rect.TopLeft(), earlier.Rect.TopLeft(), shift) &&
                      IsMovedPoint({op.Rect.Right, op.Rect.Bottom},
                                   {earlier.Rect.Right, earlier.Rect.Bottom}, shift));
}

// Rows to draw anew this close together are drawn as one run with the rows between.
constexpr int32_t kJoinedRowsGap = 16;

namespace {
// Pixel rows of a bitmap that must be drawn anew.
class TDirtyRows {
 public:
  explicit TDirtyRows(int32_t height) : rows_(static_cast<size_t>(height), false) {}
  // The rows from top to bottom (bitmap units), widened to whole rows; everywhere for bounds
  // that are not numbers.
  void Mark(float top, float bottom) {
    const auto height = static_cast<float>(rows_.size());
    if (!(top <= bottom)) top = 0, bottom = height;
    MarkRows(static_cast<int32_t>(std::clamp(std::floor(top), 0.0f, height)),
             static_cast<int32_t>(std::clamp(std::ceil(bottom) + 1, 0.0f, height)));
  }
  void MarkRows(int32_t first, int32_t end) {
    for (int32_t y = first; y < end; ++y) rows_[static_cast<size_t>(y)] = true;
  }
  void Mark(const TRectF& reach, float dy) { Mark(reach.Top + dy, reach.Bottom + dy); }
  // The marked rows as runs from top to bottom; runs fewer than gap rows apart join, since each
  // run costs a walk through every operation.
  std::vector<std::pair<int32_t, int32_t>> Runs(int32_t gap) const {
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int32_t y = 0; y < static_cast<int32_t>(rows_.size()); ++y) {
      if (!rows_[static_cast<size_t>(y)]) continue;
      if (!runs.empty() && y - runs.back().second < gap) {
        runs.back().second = y + 1;
      } else {
        runs.emplace_back(y, y + 1);
      }
    }
    return runs;
  }
  // The rows between those runs, as runs.
  std::vector<std::pair<int32_t, int32_t>> Gaps(int32_t gap) const {
    std::vector<std::pair<int32_t, int32_t>> gaps;
    int32_t from = 0;
    for (const auto& [top, bottom] : Runs(gap)) {
      if (top > from) gaps.emplace_back(from, top);
      from = bottom;
    }
    const auto end = static_cast<int32_t>(rows_.size());
    if (from < end) gaps.emplace_back(from, end);
    return gaps;
  }

 private:
  std::vector<bool> rows_;
};
}  // namespace

// Marks the rows where op's picture is not earlier's picture moved by shift: for a slanted fill
// the rows of its edges that did not move exactly (a fill's pixel row depends on the edges that
// cross it alone), for the rest every row either one reaches.
static void MarkUnmoved(const TRecordedOperation& op, const TRecordedOperation& earlier,
                        const TRectF& reach, const TRectF& earlierReach, TPoint shift,
                        TDirtyRows& dirty) {
  const auto dy = static_cast<float>(shift.Y);
  const bool slantedFill = op.Operation == TCanvasOperation::FillPolygon &&
                           !IsRectilinear(op.Points) && !IsRectilinear(earlier.Points);
  if (!slantedFill) {
    if (IsMoved(op, earlier, shift)) return;
    dirty.Mark(reach, 0);
    dirty.Mark(earlierReach, dy);
    return;
  }
  const TPolygon& now = op.Points;
  const TPolygon& then = earlier.Points;
  const size_t n = now.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    if (IsMovedPoint(now[i], then[i], shift) && IsMovedPoint(now[j], then[j], shift)) continue;
    dirty.Mark(std::min(now[i].Y, now[j].Y) - kFillReach,
               std::max(now[i].Y, now[j].Y) + kFillReach);
    dirty.Mark(std::min(then[i].Y, then[j].Y) + dy - kFillReach,
               std::max(then[i].Y, then[j].Y) + dy + kFillReach);
  }
}

// Marks the rows where op, its geometry moved by by, may reach beyond the columns from left to
// right: cairo cuts shapes at the sides of what it draws on (the bitmap's, which moved with a
// sideways move), and a cut changes how it smooths the rest of the rows the cut edges pass.
// For a fill, the rows of its edges that do; for a line or a box, the rows it reaches.
static void MarkCut(const TRecordedOperation& op, const TRectF& reach, TPointF by, float left,
                    float right, TDirtyRows& dirty) {
  const auto beyond = [&](float from, float to) {
    return !(from >= left + kFillReach && to <= right - kFillReach);
  };
  if (op.Operation != TCanvasOperation::FillPolygon) {
    const bool drawn =
        op.Operation == TCanvasOperation::DrawLine || op.Operation == TCanvasOperation::FillRect;
    if (drawn && beyond(reach.Left + by.X, reach.Right + by.X)) dirty.Mark(reach, by.Y);
    return;
  }
  const TPolygon& points = op.Points;
  for (size_t i = 0; i < points.size(); ++i) {
    const TPointF a = points[i] + by, b = points[(i + 1) % points.size()] + by;
    if (!beyond(std::min(a.X, b.X), std::max(a.X, b.X))) continue;
    dirty.Mark(std::min(a.Y, b.Y) - kFillReach, std::max(a.Y, b.Y) + kFillReach);
  }
}

// The operations that may touch the area, in order.
static std::vector<size_t> Touching(const std::vector<TRectF>& reaches, const TRectF& area) {
  std::vector<size_t> touching;
  for (size_t i = 0; i < reaches.size(); ++i) {
    if (Overlap(reaches[i], area)) touching.push_back(i);
  }
  return touching;
}

bool ReplayMoved(const std::vector<TRecordedOperation>& operations,
                 const std::vector<TRecordedOperation>& earlier, const TBitmap& earlierPicture,
                 TPoint shift, TBitmap& bitmap) {
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  if (shift == TPoint{} || earlierPicture.Width() != w || earlierPicture.Height() != h)
    return false;
  // The pixels the earlier picture still covers.
  const TArea kept{std::max(0, shift.X), std::max(0, shift.Y), std::min(w, w + shift.X),
                   std::min(h, h + shift.Y)};
  if (kept.Right <= kept.Left || kept.Bottom <= kept.Top) return false;
  const auto rect = [](TArea a, TPoint by) {
    return TRectF{static_cast<float>(a.Left - by.X), static_cast<float>(a.Top - by.Y),
                  static_cast<float>(a.Right - by.X), static_cast<float>(a.Bottom - by.Y)};
  };
  // What draws on the kept pixels now must be what drew on them then, moved; the rows where it
  // did not move exactly, and after a sideways move the rows where it meets the sides of either
  // picture, are drawn anew with the rows the earlier picture does not cover.
  const std::vector<TRectF> reaches = Reaches(operations);
  const std::vector<TRectF> earlierReaches = Reaches(earlier);
  const std::vector<size_t> now = Touching(reaches, rect(kept, {}));
  const std::vector<size_t> then = Touching(earlierReaches, rect(kept, shift));
  if (now.size() != then.size()) return false;
  TDirtyRows dirty(h);
  const auto keptLeft = static_cast<float>(kept.Left), keptRight = static_cast<float>(kept.Right);
  const TPointF by{static_cast<float>(shift.X), static_cast<float>(shift.Y)};
  for (size_t k = 0; k < now.size(); ++k) {
    const TRecordedOperation& op = operations[now[k]];
    const TRecordedOperation& before = earlier[then[k]];
    if (!MovesExactly(op) || !IsAlike(op, before)) return false;
    MarkUnmoved(op, before, reaches[now[k]], earlierReaches[then[k]], shift, dirty);
    if (shift.X == 0) continue;
    MarkCut(op, reaches[now[k]], {}, keptLeft, keptRight, dirty);
    MarkCut(before, earlierReaches[then[k]], by, keptLeft, keptRight, dirty);
  }
  dirty.MarkRows(0, kept.Top);
  dirty.MarkRows(kept.Bottom, h);
  if (shift.X != 0) {
    // The columns the earlier picture does not cover, on the other rows: every shape that may
    // reach them drawn whole (so cut at the bitmap's sides alone, as in one replay), then the
    // earlier picture copied over the rest of those rows.
    std::vector<TRectF> uncovered = reaches;
    constexpr TRectF kNowhere{kInfinity, kInfinity, -kInfinity, -kInfinity};
    for (TRectF& reach : uncovered) {
      if (reach.Left >= keptLeft && reach.Right <= keptRight) reach = kNowhere;
    }
    for (const auto& [top, bottom] : dirty.Gaps(kJoinedRowsGap))
      ReplayInArea(operations, uncovered, bitmap, nullptr, {0, top, w, bottom});
  }
  bitmap.CopyMoved(earlierPicture, shift.X, shift.Y);
  for (const auto& [top, bottom] : dirty.Runs(kJoinedRowsGap))
    ReplayInArea(operations, reaches, bitmap, nullptr, {0, top, w, bottom});
  return true;
}
