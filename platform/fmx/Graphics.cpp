#include "platform/fmx/Graphics.h"

#include <cairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <numbers>
#include <span>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/fmx/CairoFileWriter.h"
#include "platform/fmx/Controls.h"
#include "platform/rtl/Tasks.h"

// ---------------------------------------------------------------------------------------------
// Fonts and text measurement

namespace {

struct TFamilyFace {
  std::string_view Family;  // lower case
  const char* Face;
};

// Families the programs name, mapped onto the metric-compatible Liberation faces that
// scripts/deps.sh installs; any other family is drawn as a sans face.
constexpr TFamilyFace kFamilyFaces[] = {
    {"courier new", "Liberation Mono"}, {"courier", "Liberation Mono"},
    {"consolas", "Liberation Mono"},    {"liberation mono", "Liberation Mono"},
    {"monospace", "Liberation Mono"},   {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},      {"liberation serif", "Liberation Serif"},
    {"serif", "Liberation Serif"},
};
constexpr const char* kSansFace = "Liberation Sans";

}  // namespace

static const char* FaceOf(const std::string& family) {
  std::string lower(family);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& entry : kFamilyFaces) {
    if (entry.Family == lower) return entry.Face;
  }
  return kSansFace;
}

// Unhinted outlines and metrics: advances then scale exactly with the size and are the same on
// bitmaps, printer pages and every machine.
static void SetTextOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

static void SelectFont(cairo_t* cr, const TFont& font, double fontScale) {
  const auto slant =
      font.Style.Contains(TFontStyle::fsItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL;
  const auto weight =
      font.Style.Contains(TFontStyle::fsBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL;
  cairo_select_font_face(cr, FaceOf(font.Family), slant, weight);
  const double size = font.Size * fontScale;
  cairo_set_font_size(cr, std::isfinite(size) && size > 0 ? size : 0.0);
}

namespace {
// A scratch context per thread, so measuring text needs no surface and no lock.
struct TMeasureContext {
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* Cr = cairo_create(Surface);
  TMeasureContext() { SetTextOptions(Cr); }
  ~TMeasureContext() {
    cairo_destroy(Cr);
    cairo_surface_destroy(Surface);
  }
};
}  // namespace

static cairo_t* MeasureContext(const TFont& font, double fontScale) {
  thread_local TMeasureContext context;
  SelectFont(context.Cr, font, fontScale);
  return context.Cr;
}

// Length of the valid UTF-8 sequence at text[i], 0 when it is not valid there.
static size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5) length = 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// cairo refuses invalid UTF-8 for good (the context stops drawing), so each invalid byte
// becomes "?" before any text reaches it.
static std::string ValidUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      result += '?';
      ++i;
      continue;
    }
    result.append(text.substr(i, length));
    i += length;
  }
  return result;
}

static double AdvanceOf(cairo_t* cr, const std::string& validText) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, validText.c_str(), &extents);
  return extents.x_advance;
}

float TCanvas::TextWidth(const std::string& text) const {
  return static_cast<float>(AdvanceOf(MeasureContext(Font, FontScale()), ValidUtf8(text)));
}

float TCanvas::TextHeight(const std::string&) const {
  cairo_font_extents_t extents;
  cairo_font_extents(MeasureContext(Font, FontScale()), &extents);
  return static_cast<float>(extents.height);
}

bool TCanvas::BeginScene() {
  if (sceneDepth_ > 0) {
    ++sceneDepth_;
    return true;
  }
  if (!DoBeginScene()) return false;
  sceneDepth_ = 1;
  return true;
}

// A finished scene is the change notice of a picture drawn into (the chart's bitmap), so that a
// screen showing it draws it again.
void TCanvas::EndScene() {
  if (sceneDepth_ == 0) return;
  if (--sceneDepth_ > 0) return;
  DoEndScene();
  NoteUiChange();
}

float OnCanvasGrid(double v) {
  return static_cast<float>(std::nearbyint(v * CanvasGridSteps) / CanvasGridSteps);
}

// ---------------------------------------------------------------------------------------------
// Cairo canvas

static bool IsFinite(const TRectF& r) {
  return IsFinite(r.TopLeft()) && IsFinite(TPointF{r.Right, r.Bottom});
}

TCairoCanvas::~TCairoCanvas() { Bind(nullptr, 0, 0, 1.0, 1.0); }

void TCairoCanvas::Bind(cairo_surface_t* surface, float width, float height, double unitScale,
                        double fontScale) {
  if (cr_ != nullptr) cairo_destroy(cr_);
  cr_ = nullptr;
  savedStates_ = 0;
  width_ = surface != nullptr ? width : 0;
  height_ = surface != nullptr ? height : 0;
  fontScale_ = fontScale;
  if (surface == nullptr) {
    ForgetScenes();
    return;
  }
  cr_ = cairo_create(surface);
  cairo_scale(cr_, unitScale, unitScale);
  SetTextOptions(cr_);
}

bool TCairoCanvas::DoBeginScene() {
  return cr_ != nullptr && width_ > 0 && height_ > 0 && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void TCairoCanvas::DoEndScene() { cairo_surface_flush(cairo_get_target(cr_)); }

bool TCairoCanvas::CanStroke() const {
  return cr_ != nullptr && Stroke.Kind == TBrushKind::Solid && Stroke.Thickness > 0;
}

bool TCairoCanvas::CanFill() const { return cr_ != nullptr && Fill.Kind == TBrushKind::Solid; }

void TCairoCanvas::ApplyColor(TAlphaColor color, float opacity) {
  const double alpha = ((color >> 24) & 0xFF) / 255.0 * std::clamp(opacity, 0.0f, 1.0f);
  cairo_set_source_rgba(cr_, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        (color & 0xFF) / 255.0, alpha);
}

void TCairoCanvas::ApplyStroke(float opacity) {
  // Dash lengths in multiples of the thickness, so a pattern keeps its look at any width.
  static constexpr std::array<double, 2> kDash{3, 1};
  static constexpr std::array<double, 2> kDot{1, 1};
  static constexpr std::array<double, 4> kDashDot{3, 1, 1, 1};
  static constexpr std::array<double, 6> kDashDotDot{3, 1, 1, 1, 1, 1};
  std::span<const double> pattern;
  switch (Stroke.Dash) {
    case TStrokeDash::Solid:
      break;
    case TStrokeDash::Dash:
      pattern = kDash;
      break;
    case TStrokeDash::Dot:
      pattern = kDot;
      break;
    case TStrokeDash::DashDot:
      pattern = kDashDot;
      break;
    case TStrokeDash::DashDotDot:
      pattern = kDashDotDot;
      break;
  }
  std::array<double, 6> scaled{};
  std::transform(pattern.begin(), pattern.end(), scaled.begin(),
                 [this](double unit) { return unit * Stroke.Thickness; });
  cairo_set_dash(cr_, scaled.data(), static_cast<int>(pattern.size()), 0);
  cairo_set_line_width(cr_, Stroke.Thickness);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  ApplyColor(Stroke.Color, opacity);
}

void TCairoCanvas::Clear(TAlphaColor color) {
  if (cr_ == nullptr) return;
  cairo_save(cr_);
  cairo_reset_clip(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  ApplyColor(color, 1.0f);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void TCairoCanvas::DrawLine(TPointF from, TPointF to, float opacity) {
  if (!CanStroke() || !IsFinite(from) || !IsFinite(to)) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, from.X, from.Y);
  cairo_line_to(cr_, to.X, to.Y);
  ApplyStroke(opacity);
  cairo_stroke(cr_);
}

// A quarter of the ellipse with radii rx, ry around (cx, cy), from angle a1 to a2 (radians,
// clockwise on screen from the x axis).
static void CornerArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a1,
                      double a2) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, a1, a2);
  cairo_restore(cr);
}

void TCairoCanvas::RectPath(const TRectF& rect, float xRadius, float yRadius, TCorners corners) {
  const double left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
  const double top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
  const double rx = std::min<double>(xRadius, (right - left) / 2);
  const double ry = std::min<double>(yRadius, (bottom - top) / 2);
  const bool round = rx > 0 && ry > 0;
  const auto rounded = [&](TCorner corner) { return round && corners.Contains(corner); };
  constexpr double kPi = std::numbers::pi;
  cairo_new_path(cr_);
  if (rounded(TCorner::TopLeft)) CornerArc(cr_, left + rx, top + ry, rx, ry, kPi, 1.5 * kPi);
  else cairo_move_to(cr_, left, top);
  if (rounded(TCorner::TopRight)) CornerArc(cr_, right - rx, top + ry, rx, ry, 1.5 * kPi, 2 * kPi);
  else cairo_line_to(cr_, right, top);
  if (rounded(TCorner::BottomRight)) CornerArc(cr_, right - rx, bottom - ry, rx, ry, 0, 0.5 * kPi);
  else cairo_line_to(cr_, right, bottom);
  if (rounded(TCorner::BottomLeft)) CornerArc(cr_, left + rx, bottom - ry, rx, ry, 0.5 * kPi, kPi);
  else cairo_line_to(cr_, left, bottom);
  cairo_close_path(cr_);
}

void TCairoCanvas::DrawRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                            float opacity) {
  if (!CanStroke() || !IsFinite(rect)) return;
  RectPath(rect, xRadius, yRadius, corners);
  ApplyStroke(opacity);
  cairo_stroke(cr_);
}

void TCairoCanvas::FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                            float opacity) {
  if (!CanFill() || !IsFinite(rect)) return;
  RectPath(rect, xRadius, yRadius, corners);
  ApplyColor(Fill.Color, opacity);
  cairo_fill(cr_);
}

void TCairoCanvas::EllipsePath(const TRectF& rect) {
  cairo_new_path(cr_);
  const double rx = std::abs(rect.Width()) / 2, ry = std::abs(rect.Height()) / 2;
  // A zero radius would make the scaling singular, which stops the cairo context for good.
  if (!(rx > 0 && ry > 0)) return;
  const TPointF centre = rect.CenterPoint();
  CornerArc(cr_, centre.X, centre.Y, rx, ry, 0, 2 * std::numbers::pi);
  cairo_close_path(cr_);
}

void TCairoCanvas::DrawEllipse(const TRectF& rect, float opacity) {
  if (!CanStroke() || !IsFinite(rect)) return;
  EllipsePath(rect);
  ApplyStroke(opacity);
  cairo_stroke(cr_);
}

void TCairoCanvas::FillEllipse(const TRectF& rect, float opacity) {
  if (!CanFill() || !IsFinite(rect)) return;
  EllipsePath(rect);
  ApplyColor(Fill.Color, opacity);
  cairo_fill(cr_);
}

void TCairoCanvas::PolygonPath(const TPolygon& points) {
  cairo_new_path(cr_);
  for (const TPointF& p : points) cairo_line_to(cr_, p.X, p.Y);
  if (!points.empty()) cairo_close_path(cr_);
}

void TCairoCanvas::DrawPolygon(const TPolygon& points, float opacity) {
  if (!CanStroke() || points.empty() || !IsFinite(points)) return;
  PolygonPath(points);
  ApplyStroke(opacity);
  cairo_stroke(cr_);
}

void TCairoCanvas::FillPolygon(const TPolygon& points, float opacity) {
  if (!CanFill() || points.empty() || !IsFinite(points)) return;
  PolygonPath(points);
  ApplyColor(Fill.Color, opacity);
  cairo_fill(cr_);
}

// The lines of a text: split at line ends always, and with wrapping also between words so that
// each line fits maxWidth (a single word wider than that stays on its own line).
static std::vector<std::string> TextLines(cairo_t* cr, const std::string& text, bool wordWrap,
                                          double maxWidth) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::erase(paragraph, '\r');
    if (!wordWrap) {
      lines.push_back(paragraph);
      continue;
    }
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      const std::string candidate = line.empty() ? word : line + ' ' + word;
      if (line.empty() || AdvanceOf(cr, candidate) <= maxWidth) {
        line = candidate;
        continue;
      }
      lines.push_back(line);
      line = word;
    }
    lines.push_back(line);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::vector<std::string> TCanvas::WrapLines(const std::string& text, bool wordWrap,
                                            float maxWidth) const {
  return TextLines(MeasureContext(Font, FontScale()), ValidUtf8(text), wordWrap, maxWidth);
}

// Offset of a run of the given extent inside a span, by alignment.
static double AlignedOffset(TTextAlign align, double span, double extent) {
  switch (align) {
    case TTextAlign::Center:
      return (span - extent) / 2;
    case TTextAlign::Leading:
      return 0;
    case TTextAlign::Trailing:
      return span - extent;
  }
  return 0;
}

void TCairoCanvas::FillText(const TRectF& rect, const std::string& text, bool wordWrap,
                            float opacity, TTextAlign hAlign, TTextAlign vAlign) {
  if (!CanFill() || !IsFinite(rect) || text.empty()) return;
  SelectFont(cr_, Font, fontScale_);
  const std::vector<std::string> lines = TextLines(cr_, ValidUtf8(text), wordWrap, rect.Width());
  cairo_font_extents_t font;
  cairo_font_extents(cr_, &font);
  double top = rect.Top + AlignedOffset(vAlign, rect.Height(), font.height * lines.size());
  ApplyColor(Fill.Color, opacity);
  for (const std::string& line : lines) {
    const double left = rect.Left + AlignedOffset(hAlign, rect.Width(), AdvanceOf(cr_, line));
    cairo_move_to(cr_, left, top + font.ascent);
    cairo_show_text(cr_, line.c_str());
    top += font.height;
  }
  cairo_new_path(cr_);
}

// The part of source that lies on the bitmap, and the matching part of destination.
static std::pair<TRectF, TRectF> VisiblePart(const TBitmap& bitmap, const TRectF& source,
                                             const TRectF& destination) {
  const TRectF inside{std::max(source.Left, 0.0f), std::max(source.Top, 0.0f),
                      std::min<float>(source.Right, bitmap.Width()),
                      std::min<float>(source.Bottom, bitmap.Height())};
  const float kx = destination.Width() / source.Width(),
              ky = destination.Height() / source.Height();
  const TRectF target{destination.Left + (inside.Left - source.Left) * kx,
                      destination.Top + (inside.Top - source.Top) * ky,
                      destination.Right - (source.Right - inside.Right) * kx,
                      destination.Bottom - (source.Bottom - inside.Bottom) * ky};
  return {inside, target};
}

void TCairoCanvas::DrawBitmap(const TBitmap& bitmap, const TRectF& wholeSource,
                              const TRectF& wholeDestination, float opacity, bool highSpeed) {
  if (cr_ == nullptr || bitmap.Surface() == nullptr || !IsFinite(wholeSource) ||
      !IsFinite(wholeDestination))
    return;
  if (wholeSource.IsEmpty() || wholeDestination.IsEmpty()) return;
  // Only the part of the source on the bitmap is drawn; padding past the picture's edge would
  // smear its border pixels over the rest of the destination.
  const auto [source, destination] = VisiblePart(bitmap, wholeSource, wholeDestination);
  if (source.IsEmpty() || destination.IsEmpty()) return;
  cairo_surface_flush(bitmap.Surface());
  cairo_save(cr_);
  cairo_new_path(cr_);
  cairo_rectangle(cr_, destination.Left, destination.Top, destination.Width(),
                  destination.Height());
  cairo_clip(cr_);
  cairo_translate(cr_, destination.Left, destination.Top);
  cairo_scale(cr_, destination.Width() / source.Width(), destination.Height() / source.Height());
  cairo_set_source_surface(cr_, bitmap.Surface(), -source.Left, -source.Top);
  cairo_pattern_t* pattern = cairo_get_source(cr_);
  // Padding keeps the edge pixels opaque where smoothing reaches past the picture.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, highSpeed ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr_, std::clamp(opacity, 0.0f, 1.0f));
  cairo_restore(cr_);
}

void TCairoCanvas::SaveState() {
  if (cr_ == nullptr) return;
  cairo_save(cr_);
  ++savedStates_;
}

void TCairoCanvas::RestoreState() {
  if (cr_ == nullptr || savedStates_ == 0) return;
  cairo_restore(cr_);
  --savedStates_;
}

void TCairoCanvas::IntersectClipRect(const TRectF& rect) {
  if (cr_ == nullptr || !IsFinite(rect)) return;
  cairo_new_path(cr_);
  cairo_rectangle(cr_, rect.Left, rect.Top, std::max(0.0f, rect.Width()),
                  std::max(0.0f, rect.Height()));
  cairo_clip(cr_);
}

// ---------------------------------------------------------------------------------------------
// Bitmap

// cairo's own limit for image surfaces.
constexpr int32_t kMaxBitmapSide = 32767;

static void CheckSize(int32_t width, int32_t height) {
  if (width >= 0 && height >= 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide) return;
  throw EArgumentOutOfRangeException("bitmap size " + std::to_string(width) + " x " +
                                     std::to_string(height) + " is outside 0..32767 per side");
}

// Pixel memory of a huge page or more is mapped on huge pages: a chart's off-screen bitmap is
// tens of megabytes, and touched for the first time in pages of 4 KB it costs a page fault each
// that takes longer than painting the page.
constexpr size_t kHugePageBytes = size_t{2} << 20;

namespace {
// Pixel memory mapped for a surface, whole huge pages from a huge page boundary, given back with
// it.
struct TMappedPixels {
  void* Address;
  size_t Bytes;
};
const cairo_user_data_key_t kMappedPixelsKey{};

// The pixel memory of the last surface that went, kept for the next one of the same length: a
// window's chart is drawn onto a picture of its own made and dropped at every frame, and fresh
// memory costs the kernel's zeroing of each huge page, a fault for each and, when unmapped, the
// flush of every core's address cache, where clearing kept memory costs one pass over it. A
// printed page's memory is not kept: it would stay taken long after the print.
class TSparePixels {
 public:
  static constexpr size_t MaxBytes = size_t{16} << 20;

  /// Kept memory of bytes (a whole number of huge pages), its first used bytes cleared; nullptr
  /// when none of that length is kept.
  void* Take(size_t bytes, size_t used) {
    void* pixels = nullptr;
    {
      const std::lock_guard<std::mutex> held(lock_);
      if (spare_.Address == nullptr || spare_.Bytes != bytes) return nullptr;
      pixels = std::exchange(spare_.Address, nullptr);
    }
    std::memset(pixels, 0, used);
    return pixels;
  }
  /// Keeps mapped for the next surface of its length; the memory kept before goes.
  void Keep(TMappedPixels mapped) {
    if (mapped.Bytes > MaxBytes) {
      ::munmap(mapped.Address, mapped.Bytes);
      return;
    }
    {
      const std::lock_guard<std::mutex> held(lock_);
      std::swap(mapped, spare_);
    }
    if (mapped.Address != nullptr) ::munmap(mapped.Address, mapped.Bytes);
  }

 private:
  std::mutex lock_;
  TMappedPixels spare_{nullptr, 0};
};

// Never destroyed: surfaces of static bitmaps go after every static object.
TSparePixels& SparePixels() {
  static auto* spare = new TSparePixels;
  return *spare;
}
}  // namespace

static void GiveBackPixels(void* pixels) {
  const auto* mapped = static_cast<TMappedPixels*>(pixels);
  SparePixels().Keep(*mapped);
  delete mapped;
}

// Fresh zeroed memory of bytes (a whole number of huge pages) on a huge page boundary, advised
// onto huge pages; nullptr when it cannot be had.
static void* MapHugePages(size_t bytes) {
  // Mapped a huge page longer and cut to the boundary: the kernel aligns only some lengths.
  void* wide = ::mmap(nullptr, bytes + kHugePageBytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (wide == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<uintptr_t>(wide);
  const uintptr_t aligned = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  if (aligned > begin) ::munmap(wide, aligned - begin);
  ::munmap(reinterpret_cast<void*>(aligned + bytes), begin + kHugePageBytes - aligned);
  void* pixels = reinterpret_cast<void*>(aligned);
  ::madvise(pixels, bytes, MADV_HUGEPAGE);
  return pixels;
}

// Zeroed (transparent) pixel memory of bytes on huge pages, for an image surface of width x
// height; nullptr when it cannot be had.
static cairo_surface_t* NewHugePageSurface(int32_t width, int32_t height, int stride,
                                           size_t bytes) {
  // Whole huge pages: the last one is taken whole anyway, and a length in them matches more
  // pictures to the memory kept.
  const size_t mappedBytes = (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  void* pixels = SparePixels().Take(mappedBytes, bytes);
  if (pixels == nullptr) pixels = MapHugePages(mappedBytes);
  if (pixels == nullptr) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height, stride);
  auto* mapped = new TMappedPixels{pixels, mappedBytes};
  if (cairo_surface_set_user_data(surface, &kMappedPixelsKey, mapped, GiveBackPixels) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    GiveBackPixels(mapped);
    return nullptr;
  }
  return surface;
}

static cairo_surface_t* NewSurface(int32_t width, int32_t height) {
  if (width == 0 || height == 0) return nullptr;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  cairo_surface_t* surface =
      bytes >= kHugePageBytes ? NewHugePageSurface(width, height, stride, bytes) : nullptr;
  if (surface == nullptr) surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  throw EArgumentOutOfRangeException("bitmap of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels cannot be allocated");
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int32_t width, int32_t height) { SetSize(width, height); }

// A bitmap that goes shows nothing any more (a measuring one never did): no change to note.
TBitmap::~TBitmap() {
  const TUnnotedUiChanges going;
  Adopt(nullptr);
}

// Rebinding the canvas straight to the new surface keeps a scene open across SetSize.
void TBitmap::Adopt(cairo_surface_t* surface) {
  width_ = surface != nullptr ? cairo_image_surface_get_width(surface) : 0;
  height_ = surface != nullptr ? cairo_image_surface_get_height(surface) : 0;
  canvas_.Bind(surface, static_cast<float>(width_), static_cast<float>(height_), 1.0, 1.0);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = surface;
  NoteUiChange();
}

void TBitmap::SetSize(int32_t width, int32_t height) {
  CheckSize(width, height);
  Adopt(NewSurface(width, height));
}

void TBitmap::Clear(TAlphaColor color) {
  canvas_.Clear(color);
  NoteUiChange();
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  if (source.width_ != width_ || source.height_ != height_)
    SetSize(source.Width(), source.Height());
  if (source.IsEmpty()) return;
  cairo_surface_flush(source.surface_);
  cairo_t* cr = cairo_create(surface_);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, source.surface_, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  NoteUiChange();
}

// Bands of fewer rows than this are not worth a task of their own. Drawings seldom spread
// evenly over the rows, so there are more bands than cores: whoever is free takes the next.
constexpr int32_t kLeastBandRows = 128;
constexpr int32_t kBandsPerCore = 2;

namespace {
// The bands still to draw and those done, shared with pool tasks that may start late.
struct TBandWork {
  std::atomic<int32_t> Next{0};
  std::mutex Lock;
  std::condition_variable Done;
  int32_t Finished = 0;
  std::exception_ptr Error;
};
}  // namespace

// The canvas of one band: its own image surface over all the bitmap's pixels (so that bands
// share no cairo state and every operation meets the very coordinates and surface it would on
// the bitmap's canvas, which keeps the smoothing of edges the same), clipped to the band's part
// of the area drawn. Clear, which no clip limits, paints a second surface over that part alone.
namespace {
struct TBandArea {
  int32_t Left, Top, Right, Bottom;
};

class TBandCanvas final : public TCairoCanvas {
 public:
  TBandCanvas(unsigned char* pixels, int stride, int32_t width, int32_t height, TBandArea area) {
    Bind(Adopted(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height,
                                                     stride)),
         static_cast<float>(width), static_cast<float>(height), 1.0, 1.0);
    const int32_t w = area.Right - area.Left, h = area.Bottom - area.Top;
    rows_.Bind(Adopted(cairo_image_surface_create_for_data(
                   pixels + static_cast<ptrdiff_t>(area.Top) * stride +
                       static_cast<ptrdiff_t>(area.Left) * 4,
                   CAIRO_FORMAT_ARGB32, w, h, stride)),
               static_cast<float>(w), static_cast<float>(h), 1.0, 1.0);
    if (Context() == nullptr) return;
    cairo_rectangle(Context(), area.Left, area.Top, w, h);
    cairo_clip(Context());
  }
  void Clear(TAlphaColor color) override {
    if (Context() == nullptr || rows_.Context() == nullptr) return;
    cairo_surface_flush(cairo_get_target(Context()));
    rows_.Clear(color);
    cairo_surface_flush(cairo_get_target(rows_.Context()));
    cairo_surface_mark_dirty(cairo_get_target(Context()));
  }

 private:
  // The surface for Bind, whose context then holds the only reference.
  struct TAdopted {
    cairo_surface_t* Surface;
    ~TAdopted() { cairo_surface_destroy(Surface); }
    operator cairo_surface_t*() const { return Surface; }
  };
  static TAdopted Adopted(cairo_surface_t* surface) { return {surface}; }

  TCairoCanvas rows_;
};
}  // namespace

void TBitmap::DrawInBands(const TBandDraw& draw) { DrawInBands(draw, 0, 0, width_, height_); }

void TBitmap::DrawInBands(const TBandDraw& draw, int32_t left, int32_t top, int32_t right,
                          int32_t bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (surface_ == nullptr || right <= left || bottom <= top) return;
  const auto cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  const int32_t bands = std::clamp((bottom - top) / kLeastBandRows, 1, kBandsPerCore * cores);
  cairo_surface_flush(surface_);
  unsigned char* pixels = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const int32_t width = width_, height = height_, rows = bottom - top;
  auto work = std::make_shared<TBandWork>();
  // A task that starts after every band was taken touches nothing but the shared counters.
  const auto drawBands = [work, &draw, pixels, stride, width, height, bands, left, top, right,
                          rows] {
    for (int32_t b; (b = work->Next.fetch_add(1)) < bands;) {
      std::exception_ptr error;
      try {
        const int32_t first = top + rows * b / bands, end = top + rows * (b + 1) / bands;
        TBandCanvas canvas(pixels, stride, width, height, {left, first, right, end});
        if (canvas.BeginScene()) {
          draw(canvas, static_cast<float>(first), static_cast<float>(end));
          canvas.EndScene();
        }
      } catch (...) {
        error = std::current_exception();
      }
      std::lock_guard lock(work->Lock);
      // Moved, not copied: the band's thread must keep no share of an exception the caller
      // rethrows.
      if (error && !work->Error) work->Error = std::move(error);
      if (++work->Finished == bands) work->Done.notify_all();
    }
  };
  for (int32_t b = 1; b < bands; ++b) TTask::Run(drawBands);
  drawBands();
  {
    // Not a pumping wait: a hand-over run meanwhile could draw into this very bitmap.
    std::unique_lock lock(work->Lock);
    work->Done.wait(lock, [&] { return work->Finished == bands; });
  }
  cairo_surface_mark_dirty(surface_);
  NoteUiChange();
  if (work->Error) std::rethrow_exception(work->Error);
}

void TBitmap::CopyMoved(const TBitmap& source, int32_t dx, int32_t dy) {
  if (surface_ == nullptr || source.surface_ == nullptr) return;
  const int32_t left = std::max(0, dx), right = std::min(width_, source.width_ + dx);
  const int32_t top = std::max(0, dy), bottom = std::min(height_, source.height_ + dy);
  if (right <= left || bottom <= top) return;
  cairo_surface_flush(source.surface_);
  cairo_surface_flush(surface_);
  const unsigned char* from = cairo_image_surface_get_data(source.surface_);
  unsigned char* to = cairo_image_surface_get_data(surface_);
  const int fromStride = cairo_image_surface_get_stride(source.surface_);
  const int toStride = cairo_image_surface_get_stride(surface_);
  for (int32_t y = top; y < bottom; ++y) {
    std::memmove(
        to + static_cast<ptrdiff_t>(y) * toStride + static_cast<ptrdiff_t>(left) * 4,
        from + static_cast<ptrdiff_t>(y - dy) * fromStride + static_cast<ptrdiff_t>(left - dx) * 4,
        static_cast<size_t>(right - left) * 4);
  }
  cairo_surface_mark_dirty(surface_);
  NoteUiChange();
}

namespace {
struct TPngReader {
  const std::string& Bytes;
  size_t Offset = 0;
};
}  // namespace

static cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<TPngReader*>(closure);
  if (reader->Bytes.size() - reader->Offset < length) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->Bytes.data() + reader->Offset, length, data);
  reader->Offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// A PNG decoded into a new ARGB32 surface (cairo gives opaque PNGs as RGB24), or nullptr.
static cairo_surface_t* DecodePng(const std::string& bytes) {
  TPngReader reader{bytes};
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader);
  if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(decoded);
    return nullptr;
  }
  const int width = cairo_image_surface_get_width(decoded);
  const int height = cairo_image_surface_get_height(decoded);
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(argb);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, decoded, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(decoded);
  cairo_surface_flush(argb);
  if (cairo_surface_status(argb) == CAIRO_STATUS_SUCCESS) return argb;
  cairo_surface_destroy(argb);
  return nullptr;
}

void TBitmap::LoadFromStream(TStream& stream) {
  const std::string bytes = stream.ReadBytes(stream.Size() - stream.Position());
  cairo_surface_t* surface = DecodePng(bytes);
  if (surface == nullptr) {
    throw EBitmapLoadingFailed("picture of " + std::to_string(bytes.size()) +
                               " bytes is not a readable PNG");
  }
  Adopt(surface);
}

void TBitmap::LoadFromFile(const std::string& fileName) {
  TMemoryStream stream;
  try {
    stream.LoadFromFile(fileName);
    LoadFromStream(stream);
  } catch (const Exception& e) {
    throw EBitmapLoadingFailed(fileName + ": " + e.Message());
  }
}

int TCairoFileWriter::Write(void* writer, const unsigned char* data, unsigned int length) {
  auto* self = static_cast<TCairoFileWriter*>(writer);
  if (!self->failure_.empty()) return CAIRO_STATUS_WRITE_ERROR;
  try {
    self->file_.Write(data, length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const Exception& e) {
    self->failure_ = e.Message();
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

void TCairoFileWriter::Commit() {
  if (!failure_.empty()) throw EWriteError(file_.Target() + ": " + failure_);
  file_.Commit();
}

void TBitmap::SaveToFile(const std::string& fileName) const {
  if (surface_ == nullptr) throw EWriteError(fileName + ": an empty bitmap cannot be saved as PNG");
  cairo_surface_flush(surface_);
  TCairoFileWriter writer(fileName);
  const cairo_status_t status =
      cairo_surface_write_to_png_stream(surface_, WriteToCairoFile, &writer);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw EWriteError(fileName + ": PNG cannot be written (" + cairo_status_to_string(status) +
                      ")");
  }
  writer.Commit();
}

TAlphaColor TBitmap::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw ERangeError("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") is outside the bitmap of " + std::to_string(width_) + " x " +
                      std::to_string(height_));
  }
  cairo_surface_flush(surface_);
  const unsigned char* row =
      cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  const uint32_t premultiplied = reinterpret_cast<const uint32_t*>(row)[x];
  const uint32_t alpha = premultiplied >> 24;
  if (alpha == 0) return TAlphaColors::Null;
  const auto channel = [&](int shift) {
    const uint32_t value = (premultiplied >> shift) & 0xFF;
    return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha) << shift;
  };
  return (alpha << 24) | channel(16) | channel(8) | channel(0);
}
