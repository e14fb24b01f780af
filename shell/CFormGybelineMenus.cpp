#include "shell/CFormGybeline.h"

// This file holds the menus, the chart image's mouse, paint and size handlers, the zoom buttons
// and the debug panel's button.

#include <iostream>
#include <mutex>

#include "cloud/CTPackageCloud.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTToolFactory.h"
#include "exchange/CFormImportTracksGPX.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageCourse.h"
#include "measurements/CTPackageStripCharts.h"
#include "sources/CTPackageMaps.h"

void TForm_Gybeline::MenuItemClick(TObject* sender) {
  const TMenuEntry* entry = FindMenuEntry(dynamic_cast<TFmxObject*>(sender)->Name());
  if (entry == nullptr) return;
  switch (entry->Action) {
    case TMenuAction::ShowDialog:
      ShowDialog(entry->Dialog.value());
      return;
    case TMenuAction::SensorCurrent:
      DataFactory->InterfaceMeasured.SensorCurrent = static_cast<uint8_t>(entry->Value);
      ShowDialog(entry->Dialog.value());
      return;
    case TMenuAction::SensorWind:
      DataFactory->InterfaceMeasured.SensorWind = static_cast<uint8_t>(entry->Value);
      ShowDialog(entry->Dialog.value());
      return;
    case TMenuAction::Provider:
      if (auto* dialog = Dialog<TDialogKind::ImportTracksGPX>()) {
        dialog->SetProvider(std::string(entry->Provider));
        dialog->ShowModal();
      }
      return;
    case TMenuAction::Quit:
      MenuItem_QuitClick(sender);
      return;
    case TMenuAction::Explain:
      ShowMessage(std::string(entry->Note));
      return;
  }
}

void TForm_Gybeline::MenuItem_QuitClick(TObject*) {
  // One quit: asked again while it runs (a signal that comes during its writes) or after it, it
  // is still the same quit.
  if (quitStarted_) return;
  quitStarted_ = true;
  if (PackageCloud != nullptr) {
    for (auto& task : PackageCloud->TasksDropbox) {
      if (task) task->Cancel();
    }
    LogQuit();
  }
  Close();
}

// A full disk or a read-only data folder must not keep the program from quitting.
void TForm_Gybeline::LogQuit() {
  try {
    PackageCloud->WriteLogCloud("Quit Gybeline");
  } catch (const Exception& error) {
    ReportQuitWriteFailure(std::string("Quit not logged: ") + error.what());
  }
}

void TForm_Gybeline::ReportQuitWriteFailure(const std::string& problem) {
  quitWriteFailures_.push_back(problem);
  std::cerr << problem << '\n';
}

bool TForm_Gybeline::QuitFromOutside() {
  if (quitStarted_) return true;
  // As the menu's "Quit Program", and only once it could be chosen: the start-up has loaded
  // the settings that quitting saves (before, it would write the defaults over them) and no job
  // holds the menus.
  const auto* quit = Control<TControl>("MenuItem_Quit");
  if (!StartUpEnded() || !quit->AbsoluteEnabled()) return false;
  MenuItem_QuitClick(nullptr);
  return true;
}

void TForm_Gybeline::Image_MapMouseDown(TObject*, TMouseButton button, TShiftState, float x,
                                        float y) {
  if (GetLockUI()) return;
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  if (button == TMouseButton::mbLeft) {
    maps.GestureMap(static_cast<int32_t>(TGestureCode::LeftDown), x, y, *DataFactory);
    return;
  }
  if (button != TMouseButton::mbRight) return;
  maps.SetMouseRightClick(true);
  maps.GestureMap(static_cast<int32_t>(TGestureCode::RightDown), x, y, *DataFactory);
  StartJobIfSet(TMainJob::ChangeStrip);
}

void TForm_Gybeline::Image_MapMouseUp(TObject*, TMouseButton, TShiftState, float x, float y) {
  if (GetLockUI()) return;
  PackageFactory->PackageMaps->GestureMap(static_cast<int32_t>(TGestureCode::ButtonUp), x, y,
                                          *DataFactory);
}

void TForm_Gybeline::Image_MapMouseMove(TObject* sender, TShiftState, float x, float y) {
  if (GetLockUI() || sender != Control<TObject>("Image_Map")) return;
  PackageFactory->PackageMaps->GestureMap(static_cast<int32_t>(TGestureCode::Move), x, y,
                                          *DataFactory);
}

void TForm_Gybeline::Image_MapMouseLeave(TObject*) {
  if (DataFactory == nullptr) return;
  TFormTools& tools = *ToolFactory->FormTools;
  SetLabel(tools, &DataFactory->UIControls, UIControlsIndex::Label_Wind, "");
  SetLabel(tools, &DataFactory->UIControls, UIControlsIndex::Label_Currents, "");
}

namespace {
/// What a chart edit works on (the chart's gesture source).
constexpr int32_t kGestureSourceMarks = 1;
constexpr int32_t kGestureSourceBoundary = 2;
}  // namespace

// A double click starts and ends the edit of the marks or of the boundary on the chart.
void TForm_Gybeline::Image_MapDblClick(TObject*) {
  if (GetLockUI() || ToolFactory->FormTools->GetLockGesture()) return;
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  TDataFactory& d = *DataFactory;
  maps.GestureMap(static_cast<int32_t>(TGestureCode::DoubleClick), 0, 0, d);
  const bool marks = maps.GestureSource == kGestureSourceMarks;
  if (marks) maps.GetCourseTracks(d);
  if (maps.GetMouseDoubleClickOn()) {
    RoutingFactory->ResetRouting();
  } else if (marks) {
    EndMarksEdit();
  } else if (maps.GestureSource == kGestureSourceBoundary) {
    SaveBoundaries();
  }
  StartJobIfSet(TMainJob::FormData);
}

void TForm_Gybeline::EndMarksEdit() {
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  TDataFactory& d = *DataFactory;
  maps.SetStartBox(d);
  maps.SetBoundary(d);
  SaveBoundaries();
  TInterfaceTracks& tracks = d.InterfaceTracks;
  tracks.FilterValid = false;
  if (tracks.FilterShowTracks && tracks.FilterStartBox) StartJobIfSet(TMainJob::ManageFilterTracks);
  const int32_t boat = d.IndexBoat;
  const TSimulatorField& wind = d.InterfaceCoachBoat.ListWindField.Items(boat);
  if (wind.IsActive && wind.CenterArea == 0) maps.IntpSimulatorWind(boat, d);
  const TSimulatorField& current = d.InterfaceCoachBoat.ListCurrentField.Items(boat);
  if (current.IsActive && current.CenterArea == 0) maps.IntpAllSimulatorCurrent(d);
  PackageFactory->PackageStripCharts->RunAndDrawGraphAllJumbos(d, *PackageFactory->PackageCoachBoat,
                                                               *PackageFactory->PackageTides);
}

void TForm_Gybeline::SaveBoundaries() {
  const TListBoundary& set = DataFactory->InterfaceMap.MapListBoundary;
  SayWhyNotSaved(*ToolFactory, *DataFactory, set,
                 PackageFactory->PackageCourse->SaveListBoundary(set));
}

void TForm_Gybeline::Image_MapPaint(TObject*, TCanvas* canvas, const TRectF&) {
  if (DataFactory == nullptr || canvas == nullptr) return;
  if (!DataFactory->InterfaceMap.MapLoaded || GetLockUI()) return;
  if (!Control<TControl>("Image_Map")->Enabled()) return;
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  TThread::Synchronize(nullptr, [&] {
    switch (DataFactory->InterfaceMap.Device) {
      case 2: {
        maps.DrawAllOnCanvas(*canvas, *DataFactory);
        // The zoom the picture was drawn at, told with it to the tests that read the window.
        std::lock_guard guard(DataFactory->SharedStateLock);
        Control<TImage>("Image_Map")->SetShownValues(maps.ZoomValues(DataFactory->InterfaceMap));
        return;
      }
      case 3:
        maps.CopyStoredScreenToCanvas(*canvas);
        return;
      default:
        return;
    }
  });
}

// A resize under the UI lock comes from a panel that a job shows or hides: the chart follows
// once the change is done, or the image would show a part of a chart of another size.
void TForm_Gybeline::Image_MapResize(TObject*) {
  PlaceScaleCurrentButtons();
  if (DataFactory == nullptr || !DataFactory->InterfaceMap.MapLoaded) return;
  if (GetLockUI()) {
    TDispatcher::Post([this] { Image_MapResize(nullptr); }, this);
    return;
  }
  auto* image = Control<TControl>("Image_Map");
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  maps.InitScreenSize(image->Width(), image->Height(), DataFactory->InterfaceMap);
  maps.ResizeMap(*DataFactory);
}

// The chart's screen was set before the window took its size on the screen, and a resize while
// the chart loads finds no chart to fit.
void TForm_Gybeline::FitChartToImage() {
  const auto* image = Control<TControl>("Image_Map");
  const TInterfaceMap& map = DataFactory->InterfaceMap;
  if (map.MapWidth != image->Width() || map.MapHeight != image->Height()) Image_MapResize(nullptr);
}

void TForm_Gybeline::Button_ZoomClick(TObject* sender) {
  if (GetLockUI()) return;
  const std::string& name = dynamic_cast<TFmxObject*>(sender)->Name();
  for (const TZoomButton& zoom : kZoomButtons) {
    if (zoom.Name == name)
      PackageFactory->PackageMaps->GestureZoom(zoom.ZoomEvent, 1, *DataFactory);
  }
}

void TForm_Gybeline::Button_TestClick(TObject*) {
  if (ToolFactory != nullptr) ToolFactory->DebugTask("");
}
