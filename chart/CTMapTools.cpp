#include "chart/CTMapTools.h"

#include <cassert>
#include <mutex>
#include <utility>

#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormToolsControls.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Forms.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"

TMapTools::TMapTools() = default;

TMapTools::~TMapTools() = default;

// ----- Drawing into the off-screen bitmap ----------------------------------------------------

// Once the main window has closed nothing the chart draws is seen: a redraw still queued or
// asked for by a step of the start-up that runs on to its end is left out of the quit.
static bool ProgramEnding() { return Application != nullptr && Application->Terminated(); }

// The record, as the off-screen canvas would have drawn it, with that canvas's stroke, fill and
// font going in and coming out, in the memory of the spare record.
template <class TLayers>
static std::vector<TRecordedOperation> Record(TBitmap& bitmap, TLayers layers,
                                              std::vector<TRecordedOperation>& spare) {
  TCanvas& canvas = bitmap.Canvas();
  TRecordingCanvas recording(static_cast<float>(bitmap.Width()),
                             static_cast<float>(bitmap.Height()), std::move(spare));
  recording.Stroke = canvas.Stroke;
  recording.Fill = canvas.Fill;
  recording.Font = canvas.Font;
  layers(static_cast<TCanvas&>(recording));
  canvas.Stroke = recording.Stroke;
  canvas.Fill = recording.Fill;
  canvas.Font = recording.Font;
  return recording.TakeOperations();
}

template <class TLayers>
void TMapTools::DrawOffScreenInBands(TLayers layers, TMeridionalMemo& latitudes) {
  TCanvas& canvas = OffScreen->Canvas();
  if (!BeginScene(canvas)) return;
  {
    TMeridionalMemo::TScope scope(latitudes);
    SpareDataOperations = Record(*OffScreen, layers, SpareDataOperations);
  }
  ReplayInBands(SpareDataOperations, *OffScreen, &Coverages);
  EndScene(canvas);
}

void TMapTools::DrawChartBackground(TCanvas& Canvas, TDataFactory& DataFactory) const {
  if (!BeginScene(Canvas)) return;
  DrawWater(Canvas);
  DrawMap(Canvas, DataFactory.InterfaceMap.MapDrawGrid);
  DrawSpecialItems(Canvas, DataFactory.InterfaceMap);
  EndScene(Canvas);
}

void TMapTools::KeepScreenBackground(bool printer) {
  if (printer == ScreenBackgroundKept) return;
  std::swap(Background, ScreenBackground);
  std::swap(BackgroundOperations, ScreenBackgroundOperations);
  std::swap(BackgroundOffset, ScreenBackgroundOffset);
  ScreenBackgroundKept = printer;
  if (printer) return;
  // Back on the screen: the sheets' background is not drawn again.
  ScreenBackground.reset();
  ScreenBackgroundOperations.clear();
}

void TMapTools::DrawMapOnOffScreen(TDataFactory& DataFactory) {
  TThread::Synchronize(nullptr, [this, &DataFactory] {
    if (!DataFactory.InterfaceMap.MapLoaded || !OffScreen || ProgramEnding()) return;
    const bool printer = DataFactory.InterfaceMap.Device == TInterfaceMap::kDevicePrinter;
    KeepScreenBackground(printer);
    TCanvas& canvas = OffScreen->Canvas();
    if (!BeginScene(canvas)) return;
    std::vector<TRecordedOperation> operations;
    {
      TMeridionalMemo::TScope scope(BackgroundLatitudes);
      operations = Record(
          *OffScreen, [&](TCanvas& recording) { DrawChartBackground(recording, DataFactory); },
          SpareBackgroundOperations);
    }
    // The background begins by clearing the whole bitmap, so its picture depends on its record
    // alone.
    const bool sameSize = Background && Background->Width() == OffScreen->Width() &&
                          Background->Height() == OffScreen->Height();
    // A re-centring moves the chart by whole pixels: x by the change of the offset, y against it.
    const TPoint shift{BackgroundOffset.X - OffScreenOffset.X,
                       OffScreenOffset.Y - BackgroundOffset.Y};
    if (sameSize && DrawsAlike(operations, BackgroundOperations)) {
      OffScreen->Assign(*Background);
      SpareBackgroundOperations = std::move(operations);
    } else {
      if (!sameSize ||
          !ReplayMoved(operations, BackgroundOperations, *Background, shift, *OffScreen))
        ReplayInBands(operations, *OffScreen);
      // A sheet's background is drawn anew, not copied: a print's sheets seldom share one (each
      // leg has its own view), and the copy of a fresh bitmap costs more than the drawing. So is
      // a screen background of few shapes.
      if (printer || operations.size() < KeptBackgroundLeastOperations) {
        Background.reset();
      } else {
        if (!Background) Background = std::make_unique<TBitmap>();
        Background->Assign(*OffScreen);
      }
      SpareBackgroundOperations = std::exchange(BackgroundOperations, std::move(operations));
      BackgroundOffset = OffScreenOffset;
    }
    EndScene(canvas);
  });
}

void TMapTools::DrawDataOnOffScreen(TDataFactory& DataFactory) {
  TThread::Synchronize(nullptr, [this, &DataFactory] {
    if (!DataFactory.InterfaceMap.MapLoaded || !OffScreen || ProgramEnding()) return;
    // Taken before the scene: waiting for it may run other hand-overs that draw.
    std::lock_guard guard(DataFactory.SharedStateLock);
    DrawOffScreenInBands([&](TCanvas& canvas) { DrawDataLayers(canvas, DataFactory); },
                         DataLatitudes);
  });
}

void TMapTools::DrawAllOnOffScreen(TDataFactory& DataFactory) {
  DrawMapOnOffScreen(DataFactory);
  DrawDataOnOffScreen(DataFactory);
}

void TMapTools::DrawRoutingOnOffScreen(TDataFactory& DataFactory) {
  TThread::Synchronize(nullptr, [this, &DataFactory] {
    if (!OffScreen || ProgramEnding()) return;
    // Taken before the scene: waiting for it may run other hand-overs that draw.
    std::lock_guard guard(DataFactory.SharedStateLock);
    DrawOffScreenInBands([&](TCanvas& canvas) { DrawRoutingLayers(canvas, DataFactory); },
                         RoutingLatitudes);
  });
}

// ----- The layers in their order --------------------------------------------------------------

// A field of the shown boat; the state hub makes all of them, but a missing one draws nothing.
static const TCube2D* BoatCube(const TListBoatCube2D& cubes, int32_t boat) {
  if (boat < 0 || static_cast<size_t>(boat) >= cubes.size()) return nullptr;
  return cubes[static_cast<size_t>(boat)].get();
}

static const TSimulatorField* BoatField(const TListSimulatorField& fields, int32_t boat) {
  if (boat < 0 || boat >= fields.Count()) return nullptr;
  return &fields[boat];
}

void TMapTools::DrawDataLayers(TCanvas& Canvas, TDataFactory& DataFactory) {
  assert(TDispatcher::IsMainThread() && "chart layers are drawn on the UI thread");
  const int32_t b = DataFactory.IndexBoat;
  const TInterfaceMap& map = DataFactory.InterfaceMap;
  const TInterfaceCourse& course = DataFactory.InterfaceCourse;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const TInterfaceCoachBoat& coach = DataFactory.InterfaceCoachBoat;
  const auto current = [&](const TCube2D* cube) {
    if (cube) DrawCurrentField(Canvas, *cube);
  };
  const auto wind = [&](const TCube2D* cube) {
    if (cube && map.MapDrawWind) DrawWindField(Canvas, *cube);
  };
  if (DataFactory.InterfaceTides.TidesLoaded) current(BoatCube(routing.ModelCurrentCube, b));
  current(BoatCube(routing.GRIBCurrentCube, b));
  if (const TSimulatorField* field = BoatField(coach.ListCurrentField, b))
    DrawCurrentField(Canvas, *field);
  current(BoatCube(routing.SynthCurrentCube, b));
  DrawMeasuredCurrent(Canvas, DataFactory);
  DrawListTextItem(Canvas, course.CourseType, ListTowns);
  if (map.MapDrawPOIs) DrawListTextItem(Canvas, course.CourseType, ListPOIs);
  DrawMeasuredWind(Canvas, coach);
  DrawCourseAreas(Canvas, DataFactory);
  DrawCourseLine(Canvas, DataFactory);
  DrawBoundaries(Canvas, DataFactory);
  DrawFinalTack(Canvas, DataFactory);
  DrawLaylines(Canvas, course, routing);
  DrawRouting(Canvas, DataFactory);
  DrawListTracks(Canvas, DataFactory);
  if (map.MapDrawBuoys) DrawListTextItemLimited(Canvas, course.CourseType, map.MapListBuoys);
  wind(BoatCube(routing.TrueWindCube, b));
  wind(BoatCube(routing.GRIBWindCube, b));
  if (const TSimulatorField* field = BoatField(coach.ListWindField, b); field && map.MapDrawWind)
    DrawWindField(Canvas, *field);
  wind(BoatCube(routing.PatternWindCube, b));
  DrawStripPosition(Canvas, DataFactory.InterfaceAnalytics);
  // Before the boats, so that the boat it picks carries the advantage line in this pass.
  GetAdvantageLine(Canvas, DataFactory);
  DrawListBoatsTracking(Canvas, DataFactory);
  DrawSingleBoats(Canvas, course, routing);
  DrawListBoatsRouting(Canvas, DataFactory);
  DrawListCoachBoats(Canvas, coach);
}

void TMapTools::DrawRoutingLayers(TCanvas& Canvas, TDataFactory& DataFactory) {
  assert(TDispatcher::IsMainThread() && "chart layers are drawn on the UI thread");
  DrawFinalTack(Canvas, DataFactory);
  DrawLaylines(Canvas, DataFactory.InterfaceCourse, DataFactory.InterfaceRouting);
  DrawRouting(Canvas, DataFactory);
  DrawListBoatsRouting(Canvas, DataFactory);
  DrawSingleBoats(Canvas, DataFactory.InterfaceCourse, DataFactory.InterfaceRouting);
}

// ----- The view, the display and the printer --------------------------------------------------

void TMapTools::DrawAllOnCanvas(TCanvas& Canvas, TDataFactory& DataFactory) {
  TThread::Synchronize(nullptr, [this, &Canvas, &DataFactory] {
    // The tide bar is rewritten by the jobs that reload the tides. Taken before the scene:
    // waiting for it may run other hand-overs that draw.
    std::lock_guard guard(DataFactory.SharedStateLock);
    if (!BeginScene(Canvas)) return;
    CopyOffScreenToCanvas(Canvas);
    DrawGestureMovableMark(Canvas, DataFactory);
    DrawGestureBoundary(Canvas, DataFactory);
    DrawScaleMap(Canvas);
    DrawScaleCurrent(Canvas, DataFactory);
    DrawTidesBar(Canvas, DataFactory);
    DrawGPSLocation(Canvas, DataFactory.InterfaceMap);
    EndScene(Canvas);
  });
}

void TMapTools::CopyOffScreenToDisplay(TDataFactory& DataFactory) {
  TThread::Synchronize(nullptr, [this, &DataFactory] {
    RepaintImage(*ToolFactory->FormTools, &DataFactory.UIControls, UIControlsIndex::Image_Map);
  });
}

void TMapTools::CopyOffScreenToPrinterScreen() {
  if (!PrinterScreen) return;
  TCanvas& canvas = PrinterScreen->Canvas();
  if (!BeginScene(canvas)) return;
  DrawAllOnCanvas(canvas, *DataFactory);
  EndScene(canvas);
}

// ----- Redraw requests ------------------------------------------------------------------------

void TMapTools::QueueAllOnDisplay(TDataFactory& DataFactory) {
  // Queued without an owning thread: a redraw asked for by a worker that ends before the UI
  // thread gets to it still runs.
  TThread::Queue(nullptr, [this, &DataFactory] {
    DrawAllOnOffScreen(DataFactory);
    CopyOffScreenToDisplay(DataFactory);
  });
}

void TMapTools::SyncAllOnDisplay(TDataFactory& DataFactory) {
  TThread::Synchronize(nullptr, [this, &DataFactory] {
    DrawAllOnOffScreen(DataFactory);
    CopyOffScreenToDisplay(DataFactory);
  });
}

void TMapTools::QueueRoutingOnDisplay(TDataFactory& DataFactory) {
  TThread::Synchronize(nullptr, [this, &DataFactory] {
    DrawRoutingOnOffScreen(DataFactory);
    CopyOffScreenToDisplay(DataFactory);
  });
}
