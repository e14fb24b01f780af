#include "sources/CTGRIB.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Exceptions.h"
#include "sources/CTMapReader.h"

// Grid rows of column 1 written by the read and the preview.
constexpr int32_t kColumn = 1;
constexpr int32_t kRowRegion = 0;
constexpr int32_t kRowParameter = 1;
constexpr int32_t kRowLongitudes = 2;
constexpr int32_t kRowLatitudes = 3;
constexpr int32_t kRowResolutionLon = 4;
constexpr int32_t kRowResolutionLat = 5;
constexpr int32_t kRowFirstGMT = 6;
constexpr int32_t kRowLastGMT = 7;
constexpr int32_t kRowFirstLocal = 8;
constexpr int32_t kRowLastLocal = 9;
constexpr int32_t kRowTimePattern = 10;
constexpr int32_t kRowPreview = 11;
constexpr const char* kDateTimePattern = "dd.mm.yyyy hh:nn";
constexpr const char* kInvalidFileName = "Invalid GRIB filename";
// About this many progress steps per file.
constexpr int32_t kProgressStepsRead = 50;
constexpr int32_t kProgressStepsPreview = 30;

TGRIB::TGRIB(TToolFactory* toolFactory) : TGRIBReader(toolFactory) {}

std::string TGRIB::GetResolutionLon() const {
  return ToolFactory->StringTools->FormatMeter(GridLonIncrement);
}

std::string TGRIB::GetResolutionLat() const {
  return ToolFactory->StringTools->FormatMeter(GridLatIncrement);
}

std::string TGRIB::GetParameter() const {
  if (Parameter == 1) return "Wind";
  if (Parameter == 2) return "Currents";
  return "not found";
}

void TGRIB::SetInitProgressBar(int32_t divisor) {
  if (InitProgressBar) return;
  ProgressStep = std::max<int64_t>(1, static_cast<int64_t>(CountRecords / divisor));
  InitProgressBar = true;
}

// ----- Region -------------------------------------------------------------------------------

static TMinutes Centre(const TMinutes& a, const TMinutes& b) {
  return {(a.Lon + b.Lon) / 2.0f, (a.Lat + b.Lat) / 2.0f};
}

std::optional<TRegions> TGRIB::MatchRegion(const TListRegions& regions, const TMinutes& P1,
                                           const TMinutes& P2) {
  for (const TRegions& region : regions) {
    if (region.Source != TMapReader::RegionSourceChart) continue;
    if (TMathTools::GetInSquare(Centre(region.P1, region.P2), P1, P2) ||
        TMathTools::GetInSquare(P1, region.P1, region.P2) ||
        TMathTools::GetInSquare(P2, region.P1, region.P2)) {
      return region;
    }
  }
  for (const TRegions& region : regions) {
    if (region.Source != TMapReader::RegionSourceOpenWaters) continue;
    if (TMathTools::GetInSquare(Centre(region.P1, region.P2), P1, P2)) return region;
  }
  return std::nullopt;
}

void TGRIB::GetGRIBRegion() {
  // The headers are read anew for every file: a chart or area added since counts at once.
  TInterfaceMap regions(0);  // only its region list is used
  TMapReader reader(*ToolFactory);
  reader.LoadMapRegions(regions);
  reader.LoadOpenWatersRegions(regions);
  const std::optional<TRegions> region =
      MatchRegion(regions.MapListRegions, GetGRIBAreaP1(), GetGRIBAreaP2());
  RegionName = region ? region->Name : NoRegion;
  TimeZone = region ? region->TimeZone : 0;
}

std::string TGRIB::RegionFileName() const {
  return RegionName == NoRegion ? RegionName : RegionName + ".map";
}

void TGRIB::GetRegionName(const TObjectList* UICustom) {
  if (InitRegion || !GridLoaded) return;
  InitRegion = true;
  GetGRIBRegion();
  TFormTools& form = *ToolFactory->FormTools;
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowRegion, RegionName);
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowParameter, GetParameter());
  SetGridResolution(UICustom);
}

void TGRIB::SetGridResolution(const TObjectList* UICustom) {
  const TStringTools& text = *ToolFactory->StringTools;
  TFormTools& form = *ToolFactory->FormTools;
  const TMinutes p1 = GetGRIBAreaP1();
  const TMinutes p2 = GetGRIBAreaP2();
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowLongitudes,
                                text.FormatLongitude(p1, p2));
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowLatitudes,
                                text.FormatLatitude(p1, p2));
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowResolutionLon,
                                GetResolutionLon());
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowResolutionLat,
                                GetResolutionLat());
}

// ----- Message loop -------------------------------------------------------------------------

TGRIBStep TGRIB::ReadMessage(const TObjectList* UICustom, TPass pass) {
  if (const TGRIBStep step = GetPDS(); step != TGRIBStep::Go) return step;
  if (const TGRIBStep step = GetGDS(); step != TGRIBStep::Go) return step;
  if (const TGRIBStep step = GetBMS(); step != TGRIBStep::Go) return step;
  if (const TGRIBStep step = GetBDS(); step != TGRIBStep::Go) return step;
  if (const TGRIBStep step = GetES(); step != TGRIBStep::Go) return step;
  // Only a message that passed every check gives the grid of the file.
  GetGRID(pass == TPass::Read);
  if (pass != TPass::Measure) GetRegionName(UICustom);
  return GetDATA(pass == TPass::Read, static_cast<uint64_t>(FileBytes));
}

bool TGRIB::ReadMessages(const TObjectList* UICustom, const std::string& FileName, int32_t Parm,
                         TPass pass) {
  SetUp(Parm);
  InitRegion = false;
  InitProgressBar = false;
  // Every file looks its region up anew: no zone survives from the file before.
  RegionName = NoRegion;
  TimeZone = 0;
  TFormTools& form = *ToolFactory->FormTools;
  std::unique_ptr<TFileStream> stream;
  try {
    stream = std::make_unique<TFileStream>(FileName, fmOpenRead);
  } catch (const EFOpenError&) {
    form.SetMessage(UICustom, EntryMessage, kInvalidFileName, TMessageKind::Refusal);
    return false;
  }
  FileBytes = stream->Size();
  if (stream->Size() > LargeFileBytes) {
    form.SetMessage(UICustom, EntryMessage, "Warning: Large GRIB file");
  }
  const bool read = pass == TPass::Read;
  const int32_t progressEntry = read ? EntryProgressRead : EntryProgressPreview;
  while (GetIS(*stream, read)) {
    SetInitProgressBar(read ? kProgressStepsRead : kProgressStepsPreview);
    TGRIBStep step = TGRIBStep::Stop;
    try {
      step = ReadMessage(UICustom, pass);
    } catch (const EReadError&) {  // the file shrank since its size was taken
      StopRead(kUnreadableMessage);
    }
    if (nRecord % ProgressStep == 0) StepProgressBar(form, UICustom, progressEntry);
    if (step == TGRIBStep::Stop) break;
  }
  FinishDecoding();
  DropIncompleteFields();
  SetTimeRange();
  return true;
}

bool TGRIB::Refused() {
  const std::string refusal = DecodeRefusal(static_cast<uint64_t>(FileBytes));
  if (refusal.empty()) return false;
  AddReport(TGRIBNote::FileRefused, "GRIB file refused: " + refusal);
  return true;
}

void TGRIB::ShowReport(const TObjectList* UICustom, const std::string& tail) const {
  if (Report.empty()) return;
  ToolFactory->FormTools->SetMessage(UICustom, EntryMessage, ReportText() + tail,
                                     TMessageKind::Refusal);
}

// A file of no region has no zone of its own: any local time would be a guess that reads like
// the chart's, so it shows its times in GMT only.
void TGRIB::SetGridTimes(const TObjectList* UICustom, TDateTime first, TDateTime last) {
  TFormTools& form = *ToolFactory->FormTools;
  TDateTools& dates = *ToolFactory->DateTools;
  const struct TCell {
    int32_t Row;
    TDateTime Time;
  } cells[] = {{kRowFirstGMT, first},
               {kRowLastGMT, last},
               {kRowFirstLocal, dates.GMTToLocal(TimeZone, first)},
               {kRowLastLocal, dates.GMTToLocal(TimeZone, last)}};
  const size_t shown = RegionName == NoRegion ? 2 : std::size(cells);
  for (const TCell& cell : std::span(cells, shown)) {
    SetGridCellAsDateTimeThreadSafe(form, UICustom, EntryGrid, kColumn, cell.Row, kDateTimePattern,
                                    cell.Time);
  }
}

void TGRIB::PreviewGRIBFile(const TObjectList* UICustom, const std::string& FileName,
                            int32_t Parm) {
  if (!ReadMessages(UICustom, FileName, Parm, TPass::Preview)) return;
  Refused();  // the read's own check on the same headers: the preview says what the read will
  TFormTools& form = *ToolFactory->FormTools;
  StepProgressBar(form, UICustom, EntryProgressPreview);
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowPreview, "Preview");
  // The times of a file that Apply refuses would offer what the user cannot have: the user
  // learns it now, in the words Apply uses, and sees no time.
  if (IsPartial()) {
    ShowReport(UICustom, NotApplicable);
    return;
  }
  // Without a field there is no time to show (a time of 0 would read 30.12.1899).
  if (TimeFields.empty()) {
    form.SetMessage(UICustom, EntryMessage, NoFieldReason(FileName), TMessageKind::Refusal);
    return;
  }
  SetGridTimes(UICustom, TimeFirstField, TimeLastField);
  SetGridCellAsStringThreadSafe(form, UICustom, EntryGrid, kColumn, kRowTimePattern,
                                ToolFactory->StringTools->FormatMinute(FieldTimePattern));
}

void TGRIB::SetCubeProperties(TCube2D& cube) const {
  const bool hasData = GridLoaded && cube.GetTimeFieldCount() > 0;
  cube.SetIsLoaded(true);
  cube.SetParameter(Parameter);
  cube.SetRegion(RegionFileName());
  if (!hasData) {
    cube.SetGridType(TCube2D::kGridNone);
    return;
  }
  cube.SetGridType(BitMapLoaded ? TCube2D::kGridRegularMask : TCube2D::kGridRegular);
  cube.SetGridAnchor(GridAnchor);
  cube.SetGridDim(GridDim);
  cube.SetGridCount(GridCountX, GridCountY);
  cube.SetTimeZone(TimeZone);
}

bool TGRIB::ReadGRIBFile(const TObjectList* UICustom, const std::string& FileName, TCube2D& Cube2D,
                         int32_t Parm) {
  // The headers first (shown nowhere), so that a file whose fields would not fit costs no
  // decoding and no memory: it is refused before anything is unpacked.
  if (!ReadMessages(nullptr, FileName, Parm, TPass::Measure)) {
    ToolFactory->FormTools->SetMessage(UICustom, EntryMessage, kInvalidFileName,
                                       TMessageKind::Refusal);
    return false;
  }
  if (Refused()) {
    ShowReport(UICustom);
    return false;
  }
  // The read stops at the first field beyond the limits, should the file have grown since.
  if (!ReadMessages(UICustom, FileName, Parm, TPass::Read)) return false;
  const bool refused = Refused();
  ShowReport(UICustom);
  if (refused) return false;
  // Filled apart and handed over whole: no reader of Cube2D meets a half-read file.
  TCube2D cube;
  if (GridLoaded) GetFINALIZEDATA(cube);
  StepProgressBar(*ToolFactory->FormTools, UICustom, EntryProgressRead);
  SetCubeProperties(cube);
  TToolFactory& tools = *ToolFactory;
  tools.DebugDateTime("3-Beg UTC", TimeFirstField);
  tools.DebugDateTime("4-End UTC", TimeLastField);
  tools.DebugInteger("5-Timezone", TimeZone);
  tools.DebugDateTime("6-Beg LOC", tools.DateTools->GMTToLocal(TimeZone, TimeFirstField));
  tools.DebugDateTime("7-End LOC", tools.DateTools->GMTToLocal(TimeZone, TimeLastField));
  SetGridTimes(UICustom, TimeFirstField, TimeLastField);
  SetGridCellAsStringThreadSafe(
      *tools.FormTools, UICustom, EntryGrid, kColumn, kRowTimePattern,
      tools.StringTools->FormatMinute(static_cast<float>(cube.GetFieldTimePattern())));
  tools.CubeTools->MoveTo(cube, Cube2D);
  return true;
}
