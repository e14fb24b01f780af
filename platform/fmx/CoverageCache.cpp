#include "platform/fmx/CoverageCache.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

// A shape is blended only while its pixel box is this small: the scratch surface that renders
// its coverage holds this many rows of the bitmap's width, and a longer row is rarely a shape
// drawn again.
constexpr int32_t kMostRows = 256;
constexpr int32_t kMostColumns = 1024;
// Replays a shape may go unused before it is forgotten: the routing updates between two data
// redraws draw the routes but not the tracks.
constexpr uint32_t kKeptReplays = 8;
// An edge that moves less than this across or down is axis-aligned for cairo (1/256 pixel).
constexpr float kSlant = 0.01f;

namespace {
// The pixel box a shape's coverage lies in, within the bitmap.
struct TBox {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};
}  // namespace

static bool IsStroke(TCanvasOperation operation) {
  return operation == TCanvasOperation::DrawLine || operation == TCanvasOperation::DrawPolygon ||
         operation == TCanvasOperation::DrawEllipse;
}

static bool IsOpaque(TAlphaColor color) { return (color >> 24) == 0xFF; }

// Whether some edge of the path runs neither across nor down; cairo fills and strokes paths of
// axis-aligned edges alone as boxes.
static bool HasSlantedEdge(const TPolygon& points, bool closed) {
  const size_t n = points.size();
  for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const TPointF a = points[i], b = points[(i + 1) % n];
    if (std::fabs(b.X - a.X) >= kSlant && std::fabs(b.Y - a.Y) >= kSlant) return true;
  }
  return false;
}

static bool IsFinite(const TPolygon& points) {
  return std::all_of(points.begin(), points.end(),
                     [](TPointF p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

static bool HasBlendableGeometry(const TRecordedOperation& op) {
  switch (op.Operation) {
    case TCanvasOperation::DrawLine:
      return IsFinite(op.Points) && HasSlantedEdge(op.Points, false);
    case TCanvasOperation::DrawPolygon:
    case TCanvasOperation::FillPolygon:
      return IsFinite(op.Points) && HasSlantedEdge(op.Points, true);
    case TCanvasOperation::DrawEllipse:
    case TCanvasOperation::FillEllipse:
      // An ellipse is curves, never boxes; a flat one draws nothing.
      return std::isfinite(op.Rect.Left + op.Rect.Top + op.Rect.Right + op.Rect.Bottom) &&
             std::fabs(op.Rect.Width()) > 0 && std::fabs(op.Rect.Height()) > 0;
    default: return false;
  }
}

bool HasBlendableCoverage(const TRecordedOperation& op) {
  if (op.Opacity != 1.0f || !HasBlendableGeometry(op)) return false;
  if (IsStroke(op.Operation)) {
    return op.Stroke.Kind == TBrushKind::Solid && op.Stroke.Thickness > 0 &&
           std::isfinite(op.Stroke.Thickness) && IsOpaque(op.Stroke.Color);
  }
  return op.Fill.Kind == TBrushKind::Solid && IsOpaque(op.Fill.Color);
}

static TAlphaColor ColorOf(const TRecordedOperation& op) {
  return IsStroke(op.Operation) ? op.Stroke.Color : op.Fill.Color;
}

// What a shape's picture depends on, as words: its kind, pen, colour and geometry.
static void AppendKey(std::vector<uint32_t>& key, const TRecordedOperation& op) {
  const auto word = [&key](float value) { key.push_back(std::bit_cast<uint32_t>(value)); };
  key.push_back(static_cast<uint32_t>(op.Operation));
  key.push_back(static_cast<uint32_t>(op.Stroke.Dash));
  key.push_back(ColorOf(op));
  key.push_back(static_cast<uint32_t>(op.Points.size()));
  word(op.Stroke.Thickness);
  for (const TPointF& p : op.Points) {
    word(p.X);
    word(p.Y);
  }
  for (float v : {op.Rect.Left, op.Rect.Top, op.Rect.Right, op.Rect.Bottom}) word(v);
}

static uint64_t HashKey(const std::vector<uint32_t>& key) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a over words
  for (uint32_t w : key) hash = (hash ^ w) * 1099511628211ull;
  return hash;
}

// The reach in whole pixels with a pixel to spare, cut to the bitmap.
static TBox PixelBox(const TRectF& reach, int32_t width, int32_t height) {
  const auto clamp = [](float v, int32_t high) {
    return static_cast<int32_t>(std::clamp(v, 0.0f, static_cast<float>(high)));
  };
  return {clamp(std::floor(reach.Left) - 1, width), clamp(std::floor(reach.Top) - 1, height),
          clamp(std::ceil(reach.Right) + 2, width), clamp(std::ceil(reach.Bottom) + 2, height)};
}

// ----- Building a coverage ----------------------------------------------------------------------

namespace {
// Rows of the bitmap's stride, zero until a shape is drawn on them and zero again once its
// coverage is read; pages never drawn on are never touched.
struct TScratch {
  unsigned char* Pixels = nullptr;
  int Stride = 0;
  ~TScratch() { std::free(Pixels); }
  unsigned char* Rows(int stride) {
    if (stride != Stride) {
      std::free(Pixels);
      Pixels = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(kMostRows), stride));
      Stride = stride;
    }
    return Pixels;
  }
};
}  // namespace

namespace {
// One pixel a shape covers: where, in which shape of the run, how much and in which colour.
struct TCover {
  int64_t Pixel;  // row x bitmap width + column
  uint32_t Shape;
  uint32_t Color;
  uint32_t Alpha;
};
}  // namespace

// Draws the shape in opaque white on the scratch rows, posing as a surface of the bitmap's size
// whose rows from box.Top on are the scratch's: every coordinate cairo computes is then the one
// it computes on the bitmap, and where it covers a pixel by alpha a it leaves a in every channel.
static void Render(const TRecordedOperation& op, const TBox& box, int32_t width, uint32_t shape,
                   std::vector<TCover>& covers) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  thread_local TScratch scratch;
  unsigned char* rows = scratch.Rows(stride);
  if (rows == nullptr) throw std::bad_alloc();
  // The surface's row 0 lies box.Top rows before the scratch; cairo draws only inside the clip.
  auto* origin = reinterpret_cast<unsigned char*>(reinterpret_cast<uintptr_t>(rows) -
                                                  static_cast<uintptr_t>(box.Top) * stride);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(origin, CAIRO_FORMAT_ARGB32, width, box.Bottom, stride);
  {
    TCairoCanvas canvas;
    canvas.Bind(surface, static_cast<float>(width), static_cast<float>(box.Bottom), 1.0, 1.0);
    cairo_surface_destroy(surface);
    if (canvas.Context() == nullptr) throw std::bad_alloc();
    cairo_rectangle(canvas.Context(), box.Left, box.Top, box.Width(), box.Height());
    cairo_clip(canvas.Context());
    TRecordedOperation white = op;
    white.Stroke.Color = white.Fill.Color = TAlphaColors::White;
    Replay(white, canvas);
    cairo_surface_flush(cairo_get_target(canvas.Context()));
  }
  const TAlphaColor color = ColorOf(op);
  for (int32_t r = 0; r < box.Height(); ++r) {
    auto* row = reinterpret_cast<uint32_t*>(rows + static_cast<ptrdiff_t>(r) * stride);
    for (int32_t x = box.Left; x < box.Right; ++x) {
      if (row[x] == 0) continue;
      covers.push_back({int64_t{box.Top + r} * width + x, shape, color, row[x] >> 24});
      row[x] = 0;
    }
  }
}

// ----- Blending ---------------------------------------------------------------------------------

// a x b / 255 on the two channels at bits 0 and 16, rounded as cairo rounds its span blends.
static uint32_t MultiplyPair(uint32_t channels, uint32_t b) {
  const uint32_t t = (channels & 0x00FF00FFu) * b + 0x007F007Fu;
  return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The sum of two channel pairs, each held at 255.
static uint32_t AddPair(uint32_t a, uint32_t b) {
  uint32_t t = a + b;
  t |= 0x01000100u - ((t >> 8) & 0x00FF00FFu);
  return t & 0x00FF00FFu;
}

// An opaque colour at alpha a over the pixel, as cairo blends a span's pixel.
static uint32_t Mix(uint32_t color, uint32_t a, uint32_t pixel) {
  if (a == 0xFF) return color;
  const uint32_t rest = 255 - a;
  return AddPair(MultiplyPair(color, a), MultiplyPair(pixel, rest)) |
         AddPair(MultiplyPair(color >> 8, a), MultiplyPair(pixel >> 8, rest)) << 8;
}

void TCoverageCache::Blend(const TPixels& run, unsigned char* pixels, int stride, int32_t top,
                           int32_t bottom) {
  auto pixel = std::lower_bound(run.Pixels.begin(), run.Pixels.end(), top,
                                [](const TPixels::TPixel& p, int32_t y) { return p.Y < y; });
  for (; pixel != run.Pixels.end() && pixel->Y < bottom; ++pixel) {
    auto& target = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(pixel->Y) * stride)[pixel->X];
    if (pixel->Count == 0) {
      target = pixel->Color;
      continue;
    }
    uint32_t value = target;
    for (uint32_t k = pixel->First; k < pixel->First + pixel->Count; ++k) {
      value = Mix(run.Partial[k].Color, run.Partial[k].Alpha, value);
    }
    target = value;
  }
}

// ----- Building a run ---------------------------------------------------------------------------

// What the shapes do to each pixel, in drawing order: after the last shape that covers it fully
// the pixel no longer depends on what lay below, so its final colour is kept; before that shape
// nothing counts.
static std::unique_ptr<TCoverageCache::TPixels> Collect(std::vector<TCover>& covers, int32_t width) {
  std::stable_sort(covers.begin(), covers.end(),
                   [](const TCover& a, const TCover& b) { return a.Pixel < b.Pixel; });
  auto run = std::make_unique<TCoverageCache::TPixels>();
  for (size_t i = 0; i < covers.size();) {
    size_t end = i;
    size_t full = covers.size();  // the last full cover of this pixel, if any
    for (; end < covers.size() && covers[end].Pixel == covers[i].Pixel; ++end) {
      if (covers[end].Alpha == 0xFF) full = end;
    }
    TCoverageCache::TPixels::TPixel pixel;
    pixel.Y = static_cast<int32_t>(covers[i].Pixel / width);
    pixel.X = static_cast<int32_t>(covers[i].Pixel % width);
    if (full != covers.size()) {
      pixel.Color = covers[full].Color;
      for (size_t k = full + 1; k < end; ++k) pixel.Color = Mix(covers[k].Color, covers[k].Alpha, pixel.Color);
    } else {
      pixel.First = static_cast<uint32_t>(run->Partial.size());
      pixel.Count = static_cast<uint32_t>(end - i);
      for (size_t k = i; k < end; ++k) run->Partial.push_back({covers[k].Color, covers[k].Alpha});
    }
    run->Pixels.push_back(pixel);
    i = end;
  }
  return run;
}

const TCoverageCache::TPixels& TCoverageCache::TRun::Pixels(
    const std::vector<TRecordedOperation>& operations, const std::vector<TRectF>& reaches) {
  std::call_once(built_, [&] {
    std::vector<TCover> covers;
    for (size_t i = First; i < End; ++i) {
      const TBox box = PixelBox(reaches[i], bitmapWidth_, bitmapHeight_);
      if (box.Width() > 0 && box.Height() > 0)
        Render(operations[i], box, bitmapWidth_, static_cast<uint32_t>(i - First), covers);
    }
    pixels_ = Collect(covers, bitmapWidth_);
  });
  return *pixels_;
}

// ----- Keeping runs -----------------------------------------------------------------------------

TCoverageCache::TCoverageCache() = default;

TCoverageCache::~TCoverageCache() = default;

// A shape that may join a run: blendable, and on the bitmap within the scratch's bounds or off
// it altogether (then it draws nothing).
static bool JoinsRun(const TRecordedOperation& op, const TRectF& reach, int32_t width,
                     int32_t height) {
  const TBox box = PixelBox(reach, width, height);
  const bool off = box.Width() <= 0 || box.Height() <= 0;
  return (off || (box.Width() <= kMostColumns && box.Height() <= kMostRows)) &&
         HasBlendableCoverage(op);
}

std::vector<TCoverageCache::TRun*> TCoverageCache::Plan(
    const std::vector<TRecordedOperation>& operations, const std::vector<TRectF>& reaches,
    int32_t width, int32_t height) {
  ++replay_;
  std::erase_if(runs_, [this](const auto& entry) { return replay_ - entry.second->lastReplay_ > kKeptReplays; });
  std::vector<TRun*> plan(operations.size(), nullptr);
  std::vector<uint32_t> key;
  for (size_t first = 0; first < operations.size();) {
    size_t end = first;
    key.clear();
    for (; end < operations.size() && JoinsRun(operations[end], reaches[end], width, height); ++end) {
      AppendKey(key, operations[end]);
    }
    if (end == first) {
      ++first;
      continue;
    }
    const uint64_t hash = HashKey(key);
    TRun* run = nullptr;
    for (auto [it, last] = runs_.equal_range(hash); it != last && run == nullptr; ++it) {
      TRun& kept = *it->second;
      if (kept.bitmapWidth_ == width && kept.bitmapHeight_ == height && kept.key_ == key &&
          kept.lastReplay_ != replay_) {
        run = &kept;
      }
    }
    if (run == nullptr) {
      // Drawn by cairo this time: most runs are drawn once only.
      auto added = std::make_unique<TRun>();
      added->key_ = key;
      added->bitmapWidth_ = width;
      added->bitmapHeight_ = height;
      run = runs_.emplace(hash, std::move(added))->second.get();
    } else {
      plan[first] = run;
    }
    run->First = first;
    run->End = end;
    run->lastReplay_ = replay_;
    first = end;
  }
  return plan;
}
