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
// A run ends after a shape whose own hash has these bits zero: runs of 256 shapes on average.
constexpr uint64_t kRunCut = 0xFF;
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
    default:
      return false;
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

// FNV-1a over words.
constexpr uint64_t kHashBasis = 1469598103934665603ull;
static uint64_t HashWord(uint64_t hash, uint32_t word) { return (hash ^ word) * 1099511628211ull; }

// Appends what a shape's picture depends on, as words: its kind, pen, colour and geometry. Returns
// the hash of its own words and carries runHash on over them.
static uint64_t AppendKey(std::vector<uint32_t>& key, const TRecordedOperation& op,
                          uint64_t& runHash) {
  uint64_t hash = kHashBasis;
  const auto word = [&](uint32_t w) {
    key.push_back(w);
    hash = HashWord(hash, w);
    runHash = HashWord(runHash, w);
  };
  word(static_cast<uint32_t>(op.Operation));
  word(static_cast<uint32_t>(op.Stroke.Dash));
  word(ColorOf(op));
  word(static_cast<uint32_t>(op.Points.size()));
  word(std::bit_cast<uint32_t>(op.Stroke.Thickness));
  for (const TPointF& p : op.Points) {
    word(std::bit_cast<uint32_t>(p.X));
    word(std::bit_cast<uint32_t>(p.Y));
  }
  for (float v : {op.Rect.Left, op.Rect.Top, op.Rect.Right, op.Rect.Bottom})
    word(std::bit_cast<uint32_t>(v));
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
// coverage is read; pages never drawn on are never touched. They pose as rows Top on of a
// surface of the bitmap's size, so that every coordinate cairo computes is the one it computes
// on the bitmap; cairo draws only inside the shape's clip. The canvas stays while the shapes
// drawn fall within the rows.
class TScratch {
 public:
  ~TScratch() {
    canvas_.Bind(nullptr, 0, 0, 1.0, 1.0);
    std::free(pixels_);
  }
  // The canvas for a shape in box on a bitmap of width x height.
  TCairoCanvas& Canvas(const TBox& box, int32_t width, int32_t height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const bool inside = box.Top >= top_ && box.Bottom <= top_ + kMostRows;
    if (canvas_.Context() != nullptr && inside && width == width_ && height == height_)
      return canvas_;
    if (stride != stride_) {
      canvas_.Bind(nullptr, 0, 0, 1.0, 1.0);
      std::free(pixels_);
      pixels_ = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(kMostRows), stride));
      if (pixels_ == nullptr) throw std::bad_alloc();
      stride_ = stride;
    }
    width_ = width;
    height_ = height;
    top_ = std::max(0, box.Top - (kMostRows - box.Height()) / 2);
    const int32_t bottom = std::min(height, top_ + kMostRows);
    auto* origin = reinterpret_cast<unsigned char*>(reinterpret_cast<uintptr_t>(pixels_) -
                                                    static_cast<uintptr_t>(top_) * stride);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(origin, CAIRO_FORMAT_ARGB32, width, bottom, stride);
    canvas_.Bind(surface, static_cast<float>(width), static_cast<float>(bottom), 1.0, 1.0);
    cairo_surface_destroy(surface);
    if (canvas_.Context() == nullptr || cairo_status(canvas_.Context()) != CAIRO_STATUS_SUCCESS)
      throw std::bad_alloc();
    return canvas_;
  }
  // Pixel row y of the bitmap, within the rows.
  uint32_t* Row(int32_t y) const {
    return reinterpret_cast<uint32_t*>(pixels_ + static_cast<ptrdiff_t>(y - top_) * stride_);
  }

 private:
  unsigned char* pixels_ = nullptr;
  int stride_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t top_ = 0;
  TCairoCanvas canvas_;
};

// One pixel a shape covers: where, in which shape of the run, how much and in which colour.
struct TCover {
  int64_t Pixel;  // row x bitmap width + column
  uint32_t Shape;
  uint32_t Color;
  uint32_t Alpha;
};
}  // namespace

// Draws the shape in opaque white on the scratch rows, clipped to its box: where cairo covers a
// pixel by alpha a it leaves a in every channel.
static void Render(const TRecordedOperation& op, const TBox& box, int32_t width, int32_t height,
                   uint32_t shape, std::vector<TCover>& covers) {
  thread_local TScratch scratch;
  TCairoCanvas& canvas = scratch.Canvas(box, width, height);
  cairo_t* cr = canvas.Context();
  cairo_save(cr);
  cairo_rectangle(cr, box.Left, box.Top, box.Width(), box.Height());
  cairo_clip(cr);
  TRecordedOperation white = op;
  white.Stroke.Color = white.Fill.Color = TAlphaColors::White;
  Replay(white, canvas);
  cairo_restore(cr);
  cairo_surface_flush(cairo_get_target(cr));
  const TAlphaColor color = ColorOf(op);
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    uint32_t* row = scratch.Row(y);
    for (int32_t x = box.Left; x < box.Right; ++x) {
      if (row[x] == 0) continue;
      covers.push_back({int64_t{y} * width + x, shape, color, row[x] >> 24});
      row[x] = 0;
    }
  }
  cairo_surface_mark_dirty(cairo_get_target(cr));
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

void TCoverageCache::Blend(TPixels& run, unsigned char* rows) {
  const TPixels::TPartial* partial = run.Partial.data();
  for (TPixels::TPixel& pixel : run.Pixels) {
    auto& target = *reinterpret_cast<uint32_t*>(rows + pixel.Offset);
    const uint32_t count = pixel.Count & ~TPixels::kKnown;
    if (count != 0 && (pixel.Count != (count | TPixels::kKnown) || pixel.Below != target)) {
      uint32_t value = target;
      for (uint32_t k = 0; k < count; ++k) value = Mix(partial[k].Color, partial[k].Alpha, value);
      pixel.Below = target;
      pixel.Result = value;
      pixel.Count = count | TPixels::kKnown;
    }
    partial += count;
    target = pixel.Result;
  }
}

bool TCoverageCache::KeepsBand(int32_t rows, int stride) {
  return static_cast<int64_t>(rows) * stride <= int64_t{UINT32_MAX};
}

// ----- Building a run ---------------------------------------------------------------------------

// What the shapes do to each pixel, in drawing order: after the last shape that covers it fully
// the pixel no longer depends on what lay below, so its final colour is kept; before that shape
// nothing counts.
static std::unique_ptr<TCoverageCache::TPixels> Collect(std::vector<TCover>& covers, int32_t width,
                                                        int32_t top) {
  const auto stride =
      static_cast<int64_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width));
  std::sort(covers.begin(), covers.end(), [](const TCover& a, const TCover& b) {
    return a.Pixel != b.Pixel ? a.Pixel < b.Pixel : a.Shape < b.Shape;
  });
  auto run = std::make_unique<TCoverageCache::TPixels>();
  for (size_t i = 0; i < covers.size();) {
    size_t end = i;
    size_t full = covers.size();  // the last full cover of this pixel, if any
    for (; end < covers.size() && covers[end].Pixel == covers[i].Pixel; ++end) {
      if (covers[end].Alpha == 0xFF) full = end;
    }
    TCoverageCache::TPixels::TPixel pixel;
    const int64_t y = covers[i].Pixel / width, x = covers[i].Pixel % width;
    pixel.Offset = static_cast<uint32_t>((y - top) * stride + x * 4);
    if (full != covers.size()) {
      pixel.Result = covers[full].Color;
      for (size_t k = full + 1; k < end; ++k)
        pixel.Result = Mix(covers[k].Color, covers[k].Alpha, pixel.Result);
    } else {
      pixel.Count = static_cast<uint32_t>(end - i);
      for (size_t k = i; k < end; ++k) run->Partial.push_back({covers[k].Color, covers[k].Alpha});
    }
    run->Pixels.push_back(pixel);
    i = end;
  }
  return run;
}

TCoverageCache::TPixels& TCoverageCache::TRun::Pixels(
    const std::vector<TRecordedOperation>& operations, const std::vector<TRectF>& reaches,
    size_t slot, int32_t top, int32_t bottom) {
  std::unique_ptr<TPixels>& rows = rows_[slot];
  if (rows == nullptr) {
    // Kept by the thread, so that its memory is not asked for anew at every run.
    thread_local std::vector<TCover> covers;
    covers.clear();
    for (size_t i = First; i < End; ++i) {
      TBox box = PixelBox(reaches[i], bitmapWidth_, bitmapHeight_);
      box.Top = std::max(box.Top, top);
      box.Bottom = std::min(box.Bottom, bottom);
      if (box.Width() > 0 && box.Height() > 0)
        Render(operations[i], box, bitmapWidth_, bitmapHeight_, static_cast<uint32_t>(i - First),
               covers);
    }
    rows = Collect(covers, bitmapWidth_, top);
  }
  return *rows;
}

size_t TCoverageCache::BandSlot(int32_t top, int32_t bottom) {
  std::lock_guard lock(bandsLock_);
  const auto band = std::make_pair(top, bottom);
  const auto found = std::find(bands_.begin(), bands_.end(), band);
  if (found != bands_.end()) return static_cast<size_t>(found - bands_.begin());
  if (bands_.size() == kBandSlots) return kBandSlots;
  bands_.push_back(band);
  return bands_.size() - 1;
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
  std::erase_if(runs_, [this](const auto& entry) {
    return replay_ - entry.second->lastReplay_ > kKeptReplays;
  });
  std::vector<TRun*> plan(operations.size(), nullptr);
  std::vector<uint32_t> key;
  for (size_t first = 0; first < operations.size();) {
    size_t end = first;
    key.clear();
    uint64_t hash = kHashBasis;
    while (end < operations.size() && JoinsRun(operations[end], reaches[end], width, height)) {
      // Runs end after shapes picked by their own content, so that a change in one place of a
      // long chain leaves the runs before and after it as they were.
      if ((AppendKey(key, operations[end++], hash) & kRunCut) == 0) break;
    }
    if (end == first) {
      ++first;
      continue;
    }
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
    run->Reach = reaches[first];
    for (size_t i = first + 1; i < end; ++i) {
      const TRectF& r = reaches[i];
      run->Reach = {std::min(run->Reach.Left, r.Left), std::min(run->Reach.Top, r.Top),
                    std::max(run->Reach.Right, r.Right), std::max(run->Reach.Bottom, r.Bottom)};
    }
    run->lastReplay_ = replay_;
    first = end;
  }
  return plan;
}
