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
    case TCanvasOperation::BeginScene: return "BeginScene";
    case TCanvasOperation::EndScene: return "EndScene";
    case TCanvasOperation::Clear: return "Clear";
    case TCanvasOperation::DrawLine: return "DrawLine";
    case TCanvasOperation::DrawRect: return "DrawRect";
    case TCanvasOperation::FillRect: return "FillRect";
    case TCanvasOperation::DrawEllipse: return "DrawEllipse";
    case TCanvasOperation::FillEllipse: return "FillEllipse";
    case TCanvasOperation::DrawPolygon: return "DrawPolygon";
    case TCanvasOperation::FillPolygon: return "FillPolygon";
    case TCanvasOperation::FillText: return "FillText";
    case TCanvasOperation::DrawBitmap: return "DrawBitmap";
    case TCanvasOperation::SaveState: return "SaveState";
    case TCanvasOperation::RestoreState: return "RestoreState";
    case TCanvasOperation::IntersectClipRect: return "IntersectClipRect";
  }
  return "?";
}

static const char* Name(TStrokeDash dash) {
  switch (dash) {
    case TStrokeDash::Solid: return "Solid";
    case TStrokeDash::Dash: return "Dash";
    case TStrokeDash::Dot: return "Dot";
    case TStrokeDash::DashDot: return "DashDot";
    case TStrokeDash::DashDotDot: return "DashDotDot";
  }
  return "?";
}

static const char* Name(TTextAlign align) {
  switch (align) {
    case TTextAlign::Center: return "Center";
    case TTextAlign::Leading: return "Leading";
    case TTextAlign::Trailing: return "Trailing";
  }
  return "?";
}

static std::string StrokeText(const TRecordedOperation& op) {
  if (op.Stroke.Kind == TBrushKind::None) return " stroke none";
  return " stroke " + Hex(op.Stroke.Color) + " " + Number(op.Stroke.Thickness) + " " + Name(op.Stroke.Dash);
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
  static constexpr const char* kCornerNames[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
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
    case TCanvasOperation::RestoreState: return name;
    case TCanvasOperation::IntersectClipRect: return name + " " + RectText(op.Rect);
    case TCanvasOperation::Clear: return name + " " + Hex(op.Color);
    case TCanvasOperation::DrawLine:
    case TCanvasOperation::DrawPolygon: return name + PointsText(op.Points) + StrokeText(op) + OpacityText(op);
    case TCanvasOperation::FillPolygon: return name + PointsText(op.Points) + FillDescription(op) + OpacityText(op);
    case TCanvasOperation::DrawRect: return name + " " + RectText(op.Rect) + RadiiText(op) + StrokeText(op) + OpacityText(op);
    case TCanvasOperation::FillRect: return name + " " + RectText(op.Rect) + RadiiText(op) + FillDescription(op) + OpacityText(op);
    case TCanvasOperation::DrawEllipse: return name + " " + RectText(op.Rect) + StrokeText(op) + OpacityText(op);
    case TCanvasOperation::FillEllipse: return name + " " + RectText(op.Rect) + FillDescription(op) + OpacityText(op);
    case TCanvasOperation::FillText:
      return name + " " + RectText(op.Rect) + " '" + op.Text + "' " + Name(op.HAlign) + " " +
             Name(op.VAlign) + (op.WordWrap ? " wrap" : " nowrap") + FillDescription(op) + " font " +
             op.Font.Family + " " + Number(op.Font.Size) +
             (op.Font.Style.Contains(TFontStyle::fsBold) ? " bold" : "") + OpacityText(op);
    case TCanvasOperation::DrawBitmap:
      return name + " " + std::to_string(op.BitmapWidth) + "x" + std::to_string(op.BitmapHeight) +
             " from " + RectText(op.SourceRect) + " to " + RectText(op.Rect) + OpacityText(op);
  }
  return name;
}

TRecordingCanvas::TRecordingCanvas(float width, float height, double fontScale)
    : width_(width), height_(height), fontScale_(fontScale) {}

std::vector<std::string> TRecordingCanvas::Log() const {
  std::vector<std::string> lines;
  lines.reserve(operations_.size());
  for (const auto& op : operations_) lines.push_back(Describe(op));
  return lines;
}

TRecordedOperation& TRecordingCanvas::Record(TCanvasOperation operation, float opacity) {
  TRecordedOperation& op = operations_.emplace_back();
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

void TRecordingCanvas::Clear(TAlphaColor color) { Record(TCanvasOperation::Clear, 1).Color = color; }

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

// ----- Replay ----------------------------------------------------------------------------------

void Replay(const TRecordedOperation& op, TCanvas& canvas) {
  canvas.Stroke = op.Stroke;
  canvas.Fill = op.Fill;
  canvas.Font = op.Font;
  switch (op.Operation) {
    case TCanvasOperation::BeginScene: canvas.BeginScene(); return;
    case TCanvasOperation::EndScene: canvas.EndScene(); return;
    case TCanvasOperation::Clear: canvas.Clear(op.Color); return;
    case TCanvasOperation::DrawLine: canvas.DrawLine(op.Points[0], op.Points[1], op.Opacity); return;
    case TCanvasOperation::DrawRect:
      canvas.DrawRect(op.Rect, op.XRadius, op.YRadius, op.Corners, op.Opacity);
      return;
    case TCanvasOperation::FillRect:
      canvas.FillRect(op.Rect, op.XRadius, op.YRadius, op.Corners, op.Opacity);
      return;
    case TCanvasOperation::DrawEllipse: canvas.DrawEllipse(op.Rect, op.Opacity); return;
    case TCanvasOperation::FillEllipse: canvas.FillEllipse(op.Rect, op.Opacity); return;
    case TCanvasOperation::DrawPolygon: canvas.DrawPolygon(op.Points, op.Opacity); return;
    case TCanvasOperation::FillPolygon: canvas.FillPolygon(op.Points, op.Opacity); return;
    case TCanvasOperation::FillText:
      canvas.FillText(op.Rect, op.Text, op.WordWrap, op.Opacity, op.HAlign, op.VAlign);
      return;
    case TCanvasOperation::DrawBitmap:
      if (op.Bitmap) canvas.DrawBitmap(*op.Bitmap, op.SourceRect, op.Rect, op.Opacity, op.HighSpeed);
      return;
    case TCanvasOperation::SaveState: canvas.SaveState(); return;
    case TCanvasOperation::RestoreState: canvas.RestoreState(); return;
    case TCanvasOperation::IntersectClipRect: canvas.IntersectClipRect(op.Rect); return;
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
    case TCanvasOperation::FillPolygon: return Grown(PointsBox(op.Points), kFillReach, kFillReach);
    case TCanvasOperation::DrawRect:
    case TCanvasOperation::DrawEllipse: {
      const float r = OutlineReach(op.Stroke);
      return Grown(Ordered(op.Rect), r, r);
    }
    case TCanvasOperation::FillRect:
    case TCanvasOperation::FillEllipse: return Grown(Ordered(op.Rect), kFillReach, kFillReach);
    case TCanvasOperation::FillText: {
      // A line may run past the box sideways. Lines are centred on the box or set from one of
      // its edges, each about 1.2 sizes high, and glyphs stand out of their line a little: two
      // sizes a line beyond the box, up and down, is ample.
      if (op.WordWrap) return kEverywhere;
      const auto lines = static_cast<float>(std::count(op.Text.begin(), op.Text.end(), '\n') + 1);
      const TRectF box = Grown(Ordered(op.Rect), 0, 2 * (lines + 1) * op.Font.Size + kFillReach);
      return {-kInfinity, box.Top, kInfinity, box.Bottom};
    }
    default: return kEverywhere;  // scenes, clears, bitmaps and the clip state
  }
}

static bool Overlap(const TRectF& a, const TRectF& b) {
  return !(a.Right < b.Left || a.Left > b.Right || a.Bottom < b.Top || a.Top > b.Bottom);
}

bool MayTouch(const TRecordedOperation& op, const TRectF& area) { return Overlap(Reach(op), area); }

void ReplayInBands(const std::vector<TRecordedOperation>& operations, TBitmap& bitmap,
                   TCoverageCache* coverages) {
  // The bounds once for all bands, so that a polygon's points are walked once; what lies off
  // the bitmap altogether is left out of every band.
  const auto width = static_cast<float>(bitmap.Width());
  std::vector<TRectF> reaches;
  reaches.reserve(operations.size());
  for (const TRecordedOperation& op : operations) reaches.push_back(Reach(op));
  const std::vector<TCoverageCache::TRun*> runs =
      coverages != nullptr ? coverages->Plan(operations, reaches, bitmap.Width(), bitmap.Height())
                           : std::vector<TCoverageCache::TRun*>(operations.size());
  if (bitmap.Surface() == nullptr) return;
  unsigned char* pixels = cairo_image_surface_get_data(bitmap.Surface());
  const int stride = cairo_image_surface_get_stride(bitmap.Surface());
  bitmap.DrawInBands([&](TCanvas& canvas, float top, float bottom) {
    const TRectF band{0, top, width, bottom};
    cairo_surface_t* surface = cairo_get_target(dynamic_cast<TCairoCanvas&>(canvas).Context());
    // Whether each saved clip state, and the one in force, limits drawing: a kept run knows
    // nothing of clips, so it is blended only while none does.
    std::vector<bool> clipped{false};
    const auto rowTop = static_cast<int32_t>(top), rowBottom = static_cast<int32_t>(bottom);
    const size_t slot = coverages != nullptr ? coverages->BandSlot(rowTop, rowBottom) : 0;
    for (size_t i = 0; i < operations.size(); ++i) {
      const TRecordedOperation& op = operations[i];
      if (runs[i] != nullptr && !clipped.back() && slot < TCoverageCache::kBandSlots) {
        TCoverageCache::TPixels& run = runs[i]->Pixels(operations, reaches, slot, rowTop, rowBottom);
        cairo_surface_flush(surface);
        TCoverageCache::Blend(run, pixels, stride, rowTop, rowBottom);
        cairo_surface_mark_dirty(surface);
        i = runs[i]->End - 1;
        continue;
      }
      if (!Overlap(reaches[i], band)) continue;
      if (op.Operation == TCanvasOperation::SaveState) clipped.push_back(clipped.back());
      if (op.Operation == TCanvasOperation::RestoreState && clipped.size() > 1) clipped.pop_back();
      if (op.Operation == TCanvasOperation::IntersectClipRect) clipped.back() = true;
      Replay(op, canvas);
    }
  });
}
