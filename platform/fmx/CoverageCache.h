#pragma once
// The smoothed coverage of recorded shapes, kept from one replay to the next, so that shapes
// drawn again at the very same place cost a blend of their pixels instead of a trip through
// cairo's stroker and rasteriser for each of them.
//
// A shape qualifies when its picture is its coverage blended over the pixels in one known way:
// a line, outline, filled polygon or ellipse in one opaque colour at full opacity, not made of
// axis-aligned edges alone (cairo draws those as boxes, by other arithmetic), within a few
// hundred pixels. Its coverage is the picture cairo leaves when it draws the shape in opaque
// white on scratch rows that pose as the bitmap (every coordinate cairo computes is the one it
// computes on the bitmap). The blend is the one cairo uses for an opaque colour over a span: a
// fully covered pixel takes the colour, a partly covered one a mix rounded as cairo rounds it.
//
// Shapes are kept by runs: the consecutive qualifying operations of a record. For each pixel a
// run covers it keeps what the run does to that pixel: its final colour where a shape covers
// it fully (what lay below no longer shows), else the partial coverages with their colours in
// drawing order, blended one by one as cairo would. A run is drawn by cairo the first time it
// is seen; from its second replay on it is blended, and runs no replay used for a few replays
// are forgotten, so the memory stays that of the recent drawings.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/fmx/RecordingCanvas.h"

class TCoverageCache {
 public:
  /// The most band layouts (rows top to bottom) the cache keeps runs for.
  static constexpr size_t kBandSlots = 64;

  /// What one run does to the pixels it covers within the rows of one band, in pixel order. Kept
  /// small, since a redraw walks through every kept pixel.
  struct TPixels {
    struct TPixel {
      uint32_t Offset = 0;  ///< bytes from the start of the band's first row
      /// The final colour where Count is 0; else what the partial coverages made of Below.
      uint32_t Result = 0;
      /// The last pixel value the partial coverages were blended over: most redraws find below
      /// a run what the redraw before found.
      uint32_t Below = 0;
      /// The pixel's partial coverages in Partial, following those of the pixels before it; with
      /// kKnown set once Below and Result hold a blend.
      uint32_t Count = 0;
    };
    static constexpr uint32_t kKnown = 0x80000000u;
    struct TPartial {
      uint32_t Color = 0;
      uint32_t Alpha = 0;
    };
    std::vector<TPixel> Pixels;
    std::vector<TPartial> Partial;
  };

  /// A run as one replay finds it: operations First to End of the record.
  class TRun {
   public:
    size_t First = 0;
    size_t End = 0;
    /// The union of the operations' reaches: no pixel outside it changes.
    TRectF Reach;
    /// What the run does to the pixel rows of a band (see BandSlot), built from the operations
    /// once for these rows by the band that draws them. Bands of other slots may call at once.
    TPixels& Pixels(const std::vector<TRecordedOperation>& operations,
                    const std::vector<TRectF>& reaches, size_t slot, int32_t top, int32_t bottom);

   private:
    friend class TCoverageCache;
    // What the run does to the rows of each band slot, made by the band that first needs them.
    // One band draws a slot's rows at a time, and a replay's bands end before the next begins.
    std::array<std::unique_ptr<TPixels>, kBandSlots> rows_;
    std::vector<uint32_t> key_;  // the operations' kinds, pens, colours and geometry
    uint32_t lastReplay_ = 0;
    int32_t bitmapWidth_ = 0;
    int32_t bitmapHeight_ = 0;
  };

  TCoverageCache();
  ~TCoverageCache();
  TCoverageCache(const TCoverageCache&) = delete;
  TCoverageCache& operator=(const TCoverageCache&) = delete;

  /// Begins a replay of operations onto a bitmap of width x height: the kept runs the bands shall
  /// blend, where they start in the record (nullptr elsewhere, and where cairo shall draw). Runs
  /// seen for the first time are kept for the next replay; runs unused for a few replays are
  /// forgotten. Calling thread only, before the bands start.
  std::vector<TRun*> Plan(const std::vector<TRecordedOperation>& operations,
                          const std::vector<TRectF>& reaches, int32_t width, int32_t height);

  /// The slot of the band of rows top to bottom, the same in every replay; kBandSlots when all
  /// slots are taken by other bands (the band then blends nothing). Safe from several bands.
  size_t BandSlot(int32_t top, int32_t bottom);

  /// Blends what the run does to a band's rows onto them: rows points at the band's first row of
  /// a 32-bit premultiplied picture.
  static void Blend(TPixels& run, unsigned char* rows);

  /// Whether a band of rows of stride bytes is small enough to keep runs for.
  static bool KeepsBand(int32_t rows, int stride);

  /// The number of runs kept (for tests of the memory bound).
  size_t Size() const { return runs_.size(); }

 private:
  std::unordered_multimap<uint64_t, std::unique_ptr<TRun>> runs_;
  uint32_t replay_ = 0;
  std::mutex bandsLock_;
  std::vector<std::pair<int32_t, int32_t>> bands_;
};

/// Whether cairo's picture of the operation is its coverage blended in one opaque colour (see
/// TCoverageCache).
bool HasBlendableCoverage(const TRecordedOperation& operation);
