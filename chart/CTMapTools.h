#pragma once
// Fifth level of the chart object: the layer order, redraws and hand-over to the UI thread.
//
// The chart background and the data layers are drawn into `OffScreen`; the overlays (the dragged
// mark or boundary, the scale bars, the tide bar, the GPS position) are drawn on every paint over
// a copy of the view window; a routing run draws only its layers over the existing bitmap.
//
// Every drawing runs on the UI thread: the operations below hand their work over
// (`TThread::Synchronize`, the caller waits) or queue it (`TThread::Queue`, the caller goes on),
// and on the UI thread both run at once. The data and routing redraws read the routing results
// and tracks under `SharedStateLock` of the state hub, which a worker that writes them holds and
// lends to the UI thread while it waits in a hand-over.
//
// The player redraws the whole off-screen bitmap every shown-time step, and the bitmap is many
// times the view, so the redraws into it are quick by two means that keep every pixel as the
// layers drawn one by one onto the bitmap would leave it. The layers are first recorded, then
// the record is played onto the bitmap in horizontal bands at once on the task pool. And the
// chart background (water, tiles, fixed items) of many shapes is kept with the record it came
// from: a background whose record draws alike (the same chart, zoom and off-screen offset) is copied
// instead of drawn, and after a re-centring the part still on the bitmap is moved and only the
// rest drawn (ReplayMoved): the off-screen conversions put points on the canvas grid, exactly,
// so that a re-centring moves every shape by whole pixels. The routes, tracks and boats that
// the data and routing redraws draw again at the same place are blended from their kept
// coverage (TCoverageCache), and the latitudes each kind of redraw converts are answered from
// the last redraw's (TMeridionalMemo). The record carries the canvas's stroke, fill and font in
// and out, since some layers measure text with the font the previous layer left; each redraw
// records into the memory of its last record.
#include <memory>
#include <vector>

#include "chart/CTMapToolsCustomGraphics.h"
#include "chart/CTMeridionalMemo.h"
#include "platform/fmx/CoverageCache.h"
#include "platform/fmx/RecordingCanvas.h"

class TMapTools : public TMapToolsCustomGraphics {
 public:
  TMapTools();
  ~TMapTools();

  /// When a chart is loaded: water, tiles and the chart's fixed items into `OffScreen`, which
  /// they replace. Handed over; nothing when the bitmap's canvas refuses the scene.
  void DrawMapOnOffScreen(TDataFactory& DataFactory);
  /// When a chart is loaded: the data layers into `OffScreen` in their fixed order
  /// (`DrawDataLayers`), over what the bitmap holds. Handed over.
  void DrawDataOnOffScreen(TDataFactory& DataFactory);
  /// `DrawMapOnOffScreen`, then `DrawDataOnOffScreen`: two hand-overs from a worker.
  virtual void DrawAllOnOffScreen(TDataFactory& DataFactory);
  /// The routing layers over `OffScreen` without clearing it, whether a chart is loaded or not.
  /// Handed over.
  void DrawRoutingOnOffScreen(TDataFactory& DataFactory);
  /// The view window's part of `OffScreen` and the overlays on Canvas, in a scene of its own.
  /// Handed over.
  void DrawAllOnCanvas(TCanvas& Canvas, TDataFactory& DataFactory);
  /// Asks the main window's chart image (`Image_Map` of `UIControls`) to repaint; nothing when it
  /// is not registered. Handed over.
  virtual void CopyOffScreenToDisplay(TDataFactory& DataFactory);
  /// `DrawAllOnCanvas` with the chart's state hub on the canvas of `PrinterScreen`, in a scene
  /// begun on the caller's thread; nothing when that canvas refuses the scene.
  void CopyOffScreenToPrinterScreen();
  /// `DrawAllOnOffScreen` and `CopyOffScreenToDisplay`, queued to the UI thread: returns at once
  /// and draws with the state the UI thread finds then. Runs even when the calling thread has
  /// ended before the UI thread gets to it; on the UI thread it draws at once.
  void QueueAllOnDisplay(TDataFactory& DataFactory);
  /// The same, handed over: returns after the drawing.
  void SyncAllOnDisplay(TDataFactory& DataFactory);
  /// `DrawRoutingOnOffScreen` and `CopyOffScreenToDisplay`, handed over: the caller waits,
  /// whatever the name says.
  void QueueRoutingOnDisplay(TDataFactory& DataFactory);

  /// The 26 data layers in their fixed order on Canvas, within the scene the caller opened;
  /// later layers cover earlier ones. UI thread only, with `SharedStateLock` held.
  void DrawDataLayers(TCanvas& Canvas, TDataFactory& DataFactory);
  /// Final tacks, laylines, best courses, the boats along the routes and the single boats on
  /// Canvas, within the caller's scene. UI thread only, with `SharedStateLock` held.
  void DrawRoutingLayers(TCanvas& Canvas, TDataFactory& DataFactory);

  /// A screen background of fewer recorded operations is drawn at every redraw, not kept: a few
  /// hundred shapes draw in about the time a copy of the bitmap takes, while the copy's fresh
  /// pixel memory, many times the view, costs a page fault per page the first time, as long as
  /// tens of such draws. A chart of many tiles takes a hundred times as long to draw.
  static constexpr size_t kKeptBackgroundLeastOperations = 2000;
  size_t KeptBackgroundLeastOperations = kKeptBackgroundLeastOperations;

 private:
  /// The screen's background with its record set aside while the sheets of a print are drawn
  /// (printer), and taken back after them: the screen's redraw after a print copies it.
  void KeepScreenBackground(bool printer);
  /// Water, tiles and the chart's fixed items on Canvas in a scene of its own.
  void DrawChartBackground(TCanvas& Canvas, TDataFactory& DataFactory) const;
  /// Records what layers draws on the off-screen canvas, converting latitudes through the memo
  /// of these layers, and plays it onto the bitmap in bands.
  template <class TLayers>
  void DrawOffScreenInBands(TLayers layers, TMeridionalMemo& latitudes);

  // The chart background's record as last played, the picture it gave and the off-screen
  // offset it was drawn at.
  std::vector<TRecordedOperation> BackgroundOperations;
  std::unique_ptr<TBitmap> Background;
  TPoint BackgroundOffset;
  // The screen's background while a print draws its sheets.
  std::vector<TRecordedOperation> ScreenBackgroundOperations;
  std::unique_ptr<TBitmap> ScreenBackground;
  TPoint ScreenBackgroundOffset;
  bool ScreenBackgroundKept = false;
  // The records last played, kept for their memory: the next record is written into it.
  std::vector<TRecordedOperation> SpareBackgroundOperations;
  std::vector<TRecordedOperation> SpareDataOperations;
  // The shapes of the data and routing redraws.
  TCoverageCache Coverages;
  // The latitudes each kind of redraw converted last time.
  TMeridionalMemo BackgroundLatitudes;
  TMeridionalMemo DataLatitudes;
  TMeridionalMemo RoutingLatitudes;
};
