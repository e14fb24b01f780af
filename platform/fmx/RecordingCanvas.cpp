#include "platform/fmx/RecordingCanvas.h"

#include <cstdio>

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
  op.HighSpeed = highSpeed;
}

void TRecordingCanvas::SaveState() { Record(TCanvasOperation::SaveState, 1); }

void TRecordingCanvas::RestoreState() { Record(TCanvasOperation::RestoreState, 1); }

void TRecordingCanvas::IntersectClipRect(const TRectF& rect) {
  Record(TCanvasOperation::IntersectClipRect, 1).Rect = rect;
}
