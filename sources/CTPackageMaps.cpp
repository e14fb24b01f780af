// TPackageMaps: construction, chart and open-water loading, regions, the open-water marks, and
// the mouse and zoom events of the chart image.
#include "sources/CTPackageMaps.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTPackageTides.h"
#include "sources/CTSourceFiles.h"

constexpr int32_t kOpenWatersMarkCount = 12;
constexpr int32_t kFirstMovableMark = 8;
constexpr TAlphaColor kMarkColor = 0xFFFFFFFF;
// The zoom buttons step by the whole zoom step.
constexpr int32_t kZoomButtonDivisor = 1;

// The fixed marks of an open-water area: name, symbol and offset from the area's centre in
// minutes of arc; the four movable marks follow them.
struct TOpenWatersMark {
  const char* Name;
  int32_t Bullit;
  float DLon, DLat;
};
constexpr TOpenWatersMark kOpenWatersMarks[kFirstMovableMark] = {
    {"Course Center", 32, 0.0f, 0.0f},     {"Startline Boat", 28, -0.3f, -0.1f},
    {"Startline Center", 27, -0.3f, 0.0f}, {"Startline Pin", 26, -0.3f, 0.1f},
    {"Finishline Boat", 31, 0.3f, -0.1f},  {"Finishline Center", 30, 0.3f, 0.0f},
    {"Finishline Pin", 29, 0.3f, 0.1f},    {"Outer Center", 33, 0.3f, 0.1f},
};
constexpr const char* kMovableMarkName = "-Movable Mark";
constexpr int32_t kMovableMarkBullit = 13;
// Movable mark n (1..4) lies at the centre's longitude, n x 0.2 - 0.5 minutes north of it.
constexpr float kMovableMarkFirstDLat = -0.5f;
constexpr float kMovableMarkStepDLat = 0.2f;

// Text scale: the text size of each calibration point and the width used without a canvas.
constexpr TPointF kTextScaleP1{40.0f, 10.0f};
constexpr TPointF kTextScaleP2{200.0f, 30.0f};

TPackageMaps::TPackageMaps(TToolFactory& toolFactory, TDataFactory& dataFactory,
                           TPackageTides& packageTides)
    : PackageTides(packageTides), MapReader(std::make_unique<TMapReader>(toolFactory)) {
  ToolFactory = &toolFactory;
  DataFactory = &dataFactory;
  GetBaseTextScale(dataFactory);
}

TPackageMaps::~TPackageMaps() = default;

void TPackageMaps::GetBaseTextScale(TDataFactory& dataFactory) {
  TextScaleP1 = kTextScaleP1;
  TextScaleP2 = kTextScaleP2;
  const TControlRegistry& controls = dataFactory.UIControls;
  if (!HasIndex(controls, UIControlsIndex::Image_Map)) return;
  auto* image = dynamic_cast<TImage*>(controls[UIControlsIndex::Image_Map]);
  if (image == nullptr) return;
  TCanvas& canvas = image->Bitmap().Canvas();
  TextScaleP1.X = GetPixTextWidth(canvas, kTextScaleP1.Y);
  TextScaleP2.X = GetPixTextWidth(canvas, kTextScaleP2.Y);
}

void TPackageMaps::SetOffsetMap(float X, float Y) { OffsetMap = {X, Y}; }

void TPackageMaps::ResetSourcesForNewChart(TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  TInterfaceCoachBoat& coachBoat = dataFactory.InterfaceCoachBoat;
  std::lock_guard lock(dataFactory.SharedStateLock);
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    routing.IndexWind[boat] = SourceCode(TWindSource::TrueWind);
    routing.IndexCurrent[boat] = SourceCode(TCurrentSource::None);
    for (TCube2D* cube :
         {routing.GRIBWindCube[boat].get(), routing.ModelCurrentCube[boat].get(),
          routing.GRIBCurrentCube[boat].get(), routing.SynthCurrentCube[boat].get()}) {
      cube->SetIsLoaded(false);
      cube->SetIsApplied(false);
      cube->SetIsActive(false);
    }
    routing.PatternWindCube[boat]->SetIsLoaded(false);
    routing.TrackCurrent[boat].IsApplied = false;
    routing.TrackCurrent[boat].IsActive = false;
    for (TListSimulatorField* fields : {&coachBoat.ListWindField, &coachBoat.ListCurrentField}) {
      TSimulatorField& field = fields->Items(static_cast<int32_t>(boat));
      field.IsActive = false;
      field.IsApplied = false;
    }
  }
}

void TPackageMaps::LoadMapFromFile(TDataFactory& dataFactory) {
  TInterfaceMap& map = dataFactory.InterfaceMap;
  map.MapLoaded = false;
  ResetSourcesForNewChart(dataFactory);
  ShownTimeHeld.clear();
  TFileTools& files = *ToolFactory->FileTools;
  TSettingsLoadResult settings = files.LoadSettings(dataFactory);
  const std::string ext = LowerCase(ExtractFileExt(map.MapFileName));
  bool loaded = false;
  if (ext == OpenWatersExt) {
    loaded = LoadOpenWaters(dataFactory);
    if (!loaded) settings.Problems.push_back(OpenWatersRefusal(dataFactory));
  } else {
    loaded = LoadChartOrRefuse(settings, dataFactory);
    if (loaded) ShownTimeHeld = MapReader->ShownTimeHeld;
  }
  // The time shown is not the one the user left: said with the load's other problems.
  if (loaded && !ShownTimeHeld.empty()) settings.Problems.push_back(ShownTimeHeld);
  if (loaded) {
    LoadCourseOfChart(ext == OpenWatersExt, settings, dataFactory);
  } else {
    ReportSettingsLoad(settings, dataFactory);
  }
  map.MapLoaded = loaded;
}

// Without a word the window showed an empty chart under the name of one that is not there or is
// damaged (at the start the settings name it), with the last chart's zone and declination. Why is
// said with the settings' problems, so that neither hides the other.
bool TPackageMaps::LoadChartOrRefuse(TSettingsLoadResult& settings, TDataFactory& dataFactory) {
  TInterfaceMap& map = dataFactory.InterfaceMap;
  if (map.MapFileName.empty()) return false;  // no chart asked for: nothing to refuse
  try {
    if (LowerCase(ExtractFileExt(map.MapFileName)) == ChartExt &&
        MapReader->LoadMapFromFile(ListTiles, ListTowns, ListPOIs, ListRestricted, ListPosAsPix,
                                   ListTempPosAsPix, ListStartPosAsPix, CountMovableMarks, map,
                                   dataFactory.InterfaceTime)) {
      return true;
    }
    settings.Problems.push_back(MapReader->WhyNotLoadable(map.MapFileName));
  } catch (const EFileDamaged& damage) {
    settings.Problems.push_back(damage.what());
  }
  return false;
}

std::string TPackageMaps::OpenWatersRefusal(const TDataFactory& dataFactory) const {
  const std::string& name = dataFactory.InterfaceMap.MapFileName;
  const std::string damage = MapReader->OpenWatersDamage(name);
  return damage.empty()
             ? name + ": no open-water area of this name in " + TMapReader::kOpenWatersFolder
             : name + " is damaged: " + damage;
}

void TPackageMaps::ReportRefusal(const std::string& text, TDataFactory& dataFactory) {
  ToolFactory->FormTools->SetMessage(&dataFactory.UIControls, UIControlsIndex::Edit_Routing, text,
                                     TMessageKind::Refusal);
}

// A damaged chart settings file opens the chart at defaults the user did not choose (its view,
// switches, course): its problems are said with those of the main settings.
void TPackageMaps::LoadCourseOfChart(bool openWaters, TSettingsLoadResult& settings,
                                     TDataFactory& dataFactory) {
  TFileTools& files = *ToolFactory->FileTools;
  settings.Add(files.LoadSettingsMap(dataFactory));
  settings.Add(files.LoadSettingsCourseType(dataFactory));
  ResetCourseData(dataFactory);
  settings.Add(files.LoadSettingsCourse(dataFactory));
  // Said before the saves below, whose own failure then stands in the message line.
  ReportSettingsLoad(settings, dataFactory);
  CheckStartFinishLine(dataFactory);
  if (openWaters) CheckCourseOpenWaters(dataFactory);
  GetMapGeoDimension(dataFactory.InterfaceMap);
  GetZoomeHome(dataFactory.InterfaceMap);
  const float storedZoom = dataFactory.InterfaceMap.MapZoom;
  if (RefuseStoredZoom(settings, dataFactory)) ReportSettingsLoad(settings, dataFactory);
  GetDeviceProjection(dataFactory);
  GetCourseBySettings(dataFactory);
  SetPreViewCourseMarks(dataFactory);
  GetCourseTracks(dataFactory);
  // The view opened where the stored one could not be (home for the 0 stored for home or a zoom
  // the chart cannot show, the chart's middle) and the marks laid out by the course's parameters
  // are no change of the user's.
  files.KeepChartAsShown(dataFactory, dataFactory.InterfaceMap.MapZoom != storedZoom);
  SaveSettingsOrReport(&TFileTools::SaveSettingsCourse, dataFactory);
}

// A wheel step may leave the zoom a little past the chart's largest; no use of the chart leaves
// twice that behind.
constexpr float kStoredZoomPastLargest = 2.0f;
// The zoom of the whole chart in the view, the smallest there is.
constexpr float kHomeZoom = 1.0f;

// A stored zoom far past the chart's largest laid out a sea chart of billions of pixels, and the
// start never ended; one below home showed the chart at home while the first zoom steps changed
// nothing seen. 0 is what the program stores for "at home" (a course moved into open waters): it
// opens at home without a word, at the zoom "Home" shows, so that the first step in is home's.
// Without a view (no size yet) the largest zoom is not known, and only a zoom below home is none.
bool TPackageMaps::RefuseStoredZoom(TSettingsLoadResult& settings, TDataFactory& dataFactory) {
  TInterfaceMap& map = dataFactory.InterfaceMap;
  if (map.MapZoom == 0.0f) {
    map.MapZoom = kHomeZoom;
    return false;
  }
  const bool largestKnown = map.MapZoomMax > 0.0f;
  if (map.MapZoom >= kHomeZoom &&
      (!largestKnown || map.MapZoom <= kStoredZoomPastLargest * map.MapZoomMax)) {
    return false;
  }
  TFileTools& files = *ToolFactory->FileTools;
  const std::string path =
      files.GetFileNameMapSettings(files.GetMapPath(dataFactory), map.MapFileName);
  const auto text = [](float value) { return FloatToStrF(value, ffFixed, 18, 1); };
  // Said in the file's order with the problems its load found.
  settings.Insert(ExtractFileName(path) + " [MAP] line 1 (MapZoom): " + text(map.MapZoom) +
                      " is no zoom of the chart (1.0 to " + text(map.MapZoomMax) +
                      "); the chart opens at home, and the line stays as stored until the zoom "
                      "is changed",
                  files.SettingsPlace(path, "MAP", 1));
  map.MapZoom = kHomeZoom;
  return true;
}

// The chart is shown whether or not its settings could be kept: a full disk or a read-only data
// folder is said in the routing's message line, and the settings stay in memory.
void TPackageMaps::SaveSettingsOrReport(TFileTools::TSettingsWriter save,
                                        TDataFactory& dataFactory) {
  const std::string problem = ToolFactory->FileTools->SaveSettingsOrReport(save, dataFactory);
  if (!problem.empty()) ReportRefusal(problem, dataFactory);
}

// Without it a damaged line of the settings file reached only the debug memo, which no user sees,
// and the user learnt of a lost date only from the date shown.
void TPackageMaps::ReportSettingsLoad(const TSettingsLoadResult& result,
                                      TDataFactory& dataFactory) {
  if (result.IsClean()) return;
  ReportRefusal(result.Text(), dataFactory);
}

bool TPackageMaps::LoadOpenWaters(TDataFactory& dataFactory) {
  TInterfaceMap& map = dataFactory.InterfaceMap;
  TInterfaceTime& time = dataFactory.InterfaceTime;
  map.MapDeviation = 0.0f;
  TOpenWaters openWaters;
  openWaters.FileName = map.MapFileName;
  MapReader->LoadOpenWaters(openWaters);
  if (!openWaters.Loaded) return false;
  TDateTools dateTools;  // its scratch bounds are this thread's own
  const uint8_t zone = static_cast<uint8_t>(openWaters.TimeZone);  // 0..10, checked by the reader
  ShownTimeHeld = ShowTimeInZone(dateTools, time, zone);
  map.MapDeviation = openWaters.Deviation;
  map.MapArea.P1 = openWaters.P1;
  map.MapArea.P2 = openWaters.P2;
  map.MapAreaOpenWaters.P1 = openWaters.P1;
  map.MapAreaOpenWaters.P2 = openWaters.P2;
  map.MapTideTable = openWaters.TideTable;
  GetTilesOpenWaters(dataFactory.InterfaceMap);
  SetMarksOpenWaters(map, dataFactory.InterfaceCourse);
  return true;
}

void TPackageMaps::LoadRegions(TInterfaceMap& map) {
  map.MapListRegions.clear();
  MapReader->LoadMapRegions(map);
  MapReader->LoadOpenWatersRegions(map);
}

void TPackageMaps::SetMarksOpenWaters(TInterfaceMap& map, TInterfaceCourse& course) {
  CountMovableMarks = kOpenWatersMarkCount;
  map.MapListBuoys.assign(kOpenWatersMarkCount, TTextItem{});
  map.MapListBuoysNames.Clear();
  for (int32_t i = 0; i < kOpenWatersMarkCount; ++i) {
    TTextItem& mark = map.MapListBuoys[static_cast<size_t>(i)];
    const bool fixed = i < kFirstMovableMark;
    mark.Name = fixed ? std::string(kOpenWatersMarks[i].Name)
                      : IntToStr(i - kFirstMovableMark + 1) + kMovableMarkName;
    mark.Bullit = fixed ? kOpenWatersMarks[i].Bullit : kMovableMarkBullit;
    mark.Align = TTextAlign::Center;
    mark.Color = kMarkColor;
    mark.Hide = false;
    map.MapListBuoysNames.Add(mark.Name);
  }
  SetDefaultMarksPositionOpenWaters(map, course);
  ListPosAsPix.assign(kOpenWatersMarkCount, TPointF{});
  ListTempPosAsPix.assign(kOpenWatersMarkCount, TPointF{});
  ListStartPosAsPix.assign(kOpenWatersMarkCount, TPointF{});
  map.MapCountMarks = kOpenWatersMarkCount;
}

void TPackageMaps::SetDefaultMarksPositionOpenWaters(TInterfaceMap& map, TInterfaceCourse& course) {
  course.CourseWayPoints.clear();
  TMapArea& area = map.MapAreaOpenWaters;
  area.PC = {(area.P1.Lon + area.P2.Lon) / 2.0f, (area.P1.Lat + area.P2.Lat) / 2.0f};
  const TMinutes c = area.PC;
  for (int32_t i = 0; i < Count(map.MapListBuoys); ++i) {
    TTextItem& mark = map.MapListBuoys[static_cast<size_t>(i)];
    if (i < kFirstMovableMark) {
      mark.Position = {c.Lon + kOpenWatersMarks[i].DLon, c.Lat + kOpenWatersMarks[i].DLat};
      continue;
    }
    const int32_t n = i - kFirstMovableMark + 1;
    mark.Position = {c.Lon, c.Lat + kMovableMarkFirstDLat + kMovableMarkStepDLat * n};
  }
}

void TPackageMaps::CheckCourseOpenWaters(TDataFactory& dataFactory) {
  TInterfaceMap& map = dataFactory.InterfaceMap;
  const TMapArea& area = map.MapAreaOpenWaters;
  const int32_t count = std::min(Count(map.MapListBuoys), kOpenWatersMarkCount);
  bool outside = false;
  for (int32_t i = 0; i < count && !outside; ++i) {
    outside = !TMathTools::GetInSquare(map.MapListBuoys[static_cast<size_t>(i)].Position, area.P1,
                                       area.P2);
  }
  if (!outside) return;
  ResetCourseData(dataFactory);
  SetDefaultMarksPositionOpenWaters(map, dataFactory.InterfaceCourse);
  SaveSettingsOrReport(&TFileTools::SaveSettingsCourse, dataFactory);
  map.MapZoom = 0.0f;
  map.MapCenter = area.PC;
  SaveSettingsOrReport(&TFileTools::SaveSettingsMap, dataFactory);
}

void TPackageMaps::RedrawAll(TDataFactory& dataFactory) {
  DrawAllOnOffScreen(dataFactory);
  CopyOffScreenToDisplay(dataFactory);
}

void TPackageMaps::ResizeMap(TDataFactory& dataFactory) {
  GetZoomeHome(dataFactory.InterfaceMap);
  GetDeviceProjection(dataFactory);
  PackageTides.GetTidesBar(dataFactory);
  RedrawAll(dataFactory);
}

void TPackageMaps::GestureMap(int32_t code, float X, float Y, TDataFactory& dataFactory) {
  switch (static_cast<TGestureCode>(code)) {
    case TGestureCode::LeftDown:
      return MouseSingleClickLeft(dataFactory, X, Y);
    case TGestureCode::RightDown:
      return MouseSingleClickRight(dataFactory, X, Y);
    case TGestureCode::ButtonUp:
      return MouseUp();
    case TGestureCode::Move: {
      // The system sends a move right after a double click; it must not start a drag.
      const bool afterDoubleClick = GestureDblClick;
      GestureDblClick = false;
      if (!afterDoubleClick) MouseMove(dataFactory, X, Y);
      return;
    }
    case TGestureCode::DoubleClick:
      MouseDoubleClick(dataFactory);
      GestureDblClick = true;
      return;
  }
}

void TPackageMaps::GestureZoom(int32_t code, int32_t /*zoomSpeed*/, TDataFactory& dataFactory) {
  bool changed = false;
  switch (static_cast<TZoomCode>(code)) {
    case TZoomCode::Home:
      changed = ZoomHome(dataFactory);
      break;
    case TZoomCode::In:
      changed = ZoomIn(kZoomButtonDivisor, dataFactory);
      break;
    case TZoomCode::Out:
      changed = ZoomOut(kZoomButtonDivisor, dataFactory);
      break;
    case TZoomCode::Redraw:
      changed = true;
      break;
    case TZoomCode::Course:
      changed = ZoomCourse(dataFactory);
      break;
  }
  if (!changed) return;
  GestureOff(dataFactory);
  GetDeviceProjection(dataFactory);
  RedrawAll(dataFactory);
}

void TPackageMaps::GestureOff(TDataFactory& dataFactory) {
  if (!MouseDoubleClickOn) return;
  if (GestureSource == 1) SetDoubleClickMovableMarkOff(dataFactory);
  if (GestureSource == 2) SetDoubleClickBoundaryOff(dataFactory);
  RedrawAll(dataFactory);
}
