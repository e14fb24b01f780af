#include "dialogs/CTThreadApplyGRIBWind.h"

#include <mutex>

#include "core/CTDateTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBWind.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageWind.h"

namespace {
const TListInteger kBusyControls = {TForm_GRIBWind::Preview, TForm_GRIBWind::ClearPreview,
                                    TForm_GRIBWind::Apply,   TForm_GRIBWind::Clear,
                                    TForm_GRIBWind::CloseButton, TForm_GRIBWind::Upload};
// Progress of reading, building, and the two interpolations.
constexpr float kApplySteps[] = {50, 20, 10, 10};
constexpr int32_t kWindParameter = 1;
constexpr int32_t kAppliedRow = 11;
}  // namespace

TThreadApplyGRIBWind::TThreadApplyGRIBWind(std::string fileName, bool linkDateTime,
                                           TControlRegistry* uiCustom, TToolFactory& toolFactory,
                                           TPackageFactory& packageFactory,
                                           TDataFactory& dataFactory,
                                           TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      FileName(std::move(fileName)),
      LinkDateTime(linkDateTime) {}

void TThreadApplyGRIBWind::Execute() {
  std::lock_guard guard(ThreadCS);
  SetRoutingButtonsEnabled(false);
  TFormTools& tools = *ToolFactory.FormTools;
  SetCustomEnabled(kBusyControls, false);
  tools.ClrGridDataThreadSafe(UICustom, TForm_GRIBWind::PreviewGrid, 1, 0);
  tools.ClrProgressBar(UICustom, TForm_GRIBWind::ProgressApply);
  for (float steps : kApplySteps) {
    tools.AddProgressBarMax(UICustom, TForm_GRIBWind::ProgressApply, steps);
  }
  JobSteps().ResetRouting(RoutingFactory);
  TCube2D& data = *DataFactory.InterfaceRouting.GRIBWindDataCube[static_cast<size_t>(Boat)];
  data.SetIsLoaded(false);
  const std::string refusal = ReadFile();
  if (!refusal.empty()) {
    data.SetIsLoaded(false);
    tools.SetMessage(UICustom, TForm_GRIBWind::Message, refusal);
  }
  if (data.GetIsLoaded()) {
    LinkTimeToFile(data);
    ApplyGRIBWind();
  } else {
    FallBackToStaticWind();
  }
  if (LinkDateTime) JobSteps().IntpAllCubes(PackageFactory, DataFactory);
  PlaceBoatsAtShownTime();
}

// Only a plain name of the folder is read: a name with a path could reach any file.
std::string TThreadApplyGRIBWind::ReadFile() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  const std::string path =
      IsValidPathName(FileName)
          ? ToolFactory.FileTools->GetFileName(TForm_GRIBWind::kFolder, FileName)
          : std::string();
  if (path.empty() || !FileExists(path)) {
    r.GRIBWindFileName[b] = TForm_GRIBWind::kNoFile;
    return kInvalidFileName;
  }
  r.GRIBWindFileName[b] = FileName;
  TCube2D& data = *r.GRIBWindDataCube[b];
  PackageFactory.PackageWind->GRIB->ReadGRIBFile(UICustom, path, data, kWindParameter);
  // A file of wind messages that all lacked their other half has no field to apply.
  if (!data.GetIsLoaded() ||
      (data.GetParameter() == kWindParameter && data.GetTimeFieldCount() == 0)) {
    return kLoadingError;
  }
  if (data.GetParameter() != kWindParameter) return kNoWind;
  if (data.GetRegion() != DataFactory.InterfaceMap.MapFileName) return kInvalidRegion;
  return {};
}

void TThreadApplyGRIBWind::LinkTimeToFile(const TCube2D& data) {
  if (!LinkDateTime) return;
  TInterfaceTime& time = DataFactory.InterfaceTime;
  const TDateTime first = data.GetTimeFirstField();
  if (time.DateTimeGMT >= first && time.DateTimeGMT <= data.GetTimeLastField()) return;
  TDateTools dates;  // its scratch state is this thread's own
  time.DateTimeGMT = first;
  time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, first);
  ShellSteps().SaveSettings(ToolFactory, DataFactory);
}

void TThreadApplyGRIBWind::ApplyGRIBWind() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  TFormTools& tools = *ToolFactory.FormTools;
  TProgressBar* progress = tools.GetProgressBar(UICustom, TForm_GRIBWind::ProgressApply);
  if (!PackageFactory.PackageMaps->BuildGRIBWindCube(progress, DataFactory)) {
    tools.SetMessage(UICustom, TForm_GRIBWind::Message, kLoadingError);
    FallBackToStaticWind();
    return;
  }
  const TDateTime shownGMT = DataFactory.InterfaceTime.DateTimeGMT;
  r.GRIBWindCube[b]->SetTimeInRange(shownGMT);
  if (LinkDateTime) {
    ShellSteps().LoadAllDataCoachBoats(PackageFactory, DataFactory);
  } else {
    ToolFactory.CubeTools->IntpCubeAtTime(*UICustom, TForm_GRIBWind::ProgressApply,
                                          r.GRIBWindCube[b].get(), shownGMT);
  }
  SetIndexWind(kWindGRIB);
}

void TThreadApplyGRIBWind::FallBackToStaticWind() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  r.GRIBWindDataCube[b]->SetParameter(0);
  r.GRIBWindCube[b]->SetIsApplied(false);
  r.GRIBWindCube[b]->SetIsActive(false);
  PackageFactory.PackageMaps->BuildTrueWindCube(Boat, DataFactory);
  if (!LinkDateTime) {
    ToolFactory.CubeTools->IntpCubeAtTime(nullptr, r.TrueWindCube[b].get(),
                                          DataFactory.InterfaceTime.DateTimeGMT);
  }
  SetIndexWind(kWindStatic);
}

void TThreadApplyGRIBWind::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  const TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  tools.SetGridCellAsStringThreadSafe(UICustom, TForm_GRIBWind::PreviewGrid, 1, kAppliedRow,
                                      r.GRIBWindCube[b]->GetIsApplied() ? "Applied"
                                                                        : "Not applied");
  tools.SetComboBoxItemIndex(UICustom, TForm_GRIBWind::Grid, r.GRIBWindGrid[b]);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  tools.ClrProgressBar(UICustom, TForm_GRIBWind::ProgressApply);
  SetCustomEnabled(kBusyControls, true);
}
