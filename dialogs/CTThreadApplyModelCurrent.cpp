/*
 * Reads a tidal-model file into a cube of its own and hands it to the shown boat only once it has
 * passed the checks. Execute runs on the job's thread: it reads, resets the routing, moves the
 * data to the boat, then builds, shifts, scales and interpolates the field and places the boats. A
 * refusal ends Execute before the first change to the boat. The end handler brings the dialog back
 * in line with what the boat holds on both paths.
 */
#include "dialogs/CTThreadApplyModelCurrent.h"

#include <utility>

#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormCurrentModel.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTMapReaderTools.h"
#include "sources/CTModelCurrentReader.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"

namespace {
// Progress of reading and of building.
constexpr float kApplySteps[] = {15, 10};
constexpr const char* kInvalidFileName = "Invalid model filename";
constexpr const char* kLoadingError = "Model loading error";
}  // namespace

TThreadApplyModelCurrent::TThreadApplyModelCurrent(
    std::string fileName, bool numeric, TControlRegistry* uiCustom, TToolFactory& toolFactory,
    TPackageFactory& packageFactory, TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TCurrentJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      FileName(std::move(fileName)),
      Numeric(numeric) {}

void TThreadApplyModelCurrent::Execute() {
  SetRoutingButtonsEnabled(false);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, false);
  TFormTools& tools = *ToolFactory.FormTools;
  ClrEditThreadSafe(tools, UICustom, TForm_CurrentModel::Message);
  ClrProgressBar(tools, UICustom, TForm_CurrentModel::ProgressApply);
  // The maximum grows by each share in turn, 15 for reading and then 10 for building, so the bar
  // runs to 25 in all.
  for (float steps : kApplySteps) {
    AddProgressBarMax(tools, UICustom, TForm_CurrentModel::ProgressApply, steps);
  }
  // Read apart: a refused file must leave the boat's current, its model file and the routes
  // exactly as they were.
  TCube2D read;
  const std::string refusal = ReadFile(read);
  if (!refusal.empty()) {
    tools.SetMessage(UICustom, TForm_CurrentModel::Message, refusal, TMessageKind::Refusal);
    // CustomOnTerminate gives the controls back, so this early return need not do so.
    return;
  }
  // Routes rest on the current that is about to be replaced, so they are reset only now that the
  // new file is accepted.
  JobSteps().ResetRouting(RoutingFactory);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  r.ModelCurrentFileName[b] = FileName;
  TCube2D& data = *r.ModelCurrentDataCube[b];
  ToolFactory.CubeTools->MoveTo(read, data);
  // The flag is set on the boat's own cube after the move, so it is the dialog's choice that
  // counts and not what came with the data.
  data.SetNumericData(Numeric);
  ApplyModelCurrent();
  PlaceBoatsAtShownTime();
}

// Only a plain name of the folder is read: a name with a path could reach any file.
std::string TThreadApplyModelCurrent::ReadFile(TCube2D& read) {
  // The name is checked before the path is put together, and the && keeps a name that fails from
  // reaching the disk at all.
  const bool exists = IsValidPathName(FileName) && FileExists(ToolFactory.FileTools->GetFileName(
                                                       TForm_CurrentModel::kFolder, FileName));
  if (!exists) return kInvalidFileName;
  TFormTools& tools = *ToolFactory.FormTools;
  try {
    PackageFactory.PackageCurrent->ModelCurrentReader->ReadModelFile(
        tools.GetProgressBar(UICustom, TForm_CurrentModel::ProgressApply),
        tools.GetGrid(UICustom, TForm_CurrentModel::PreviewGrid), FileName, read);
  } catch (const EReadError&) {
    return kLoadingError;
  }
  // A read can also end without an exception and still leave nothing loaded, which gets the same
  // message as a damaged file.
  if (!read.GetIsLoaded()) return kLoadingError;
  // The region stored in the file must equal the name of the loaded chart exactly; a field of
  // other waters would not fit this chart's grid.
  if (read.GetRegion() != DataFactory.InterfaceMap.MapFileName) return kInvalidRegion;
  return {};
}

void TThreadApplyModelCurrent::ApplyModelCurrent() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  TFormTools& tools = *ToolFactory.FormTools;
  TProgressBar* progress = tools.GetProgressBar(UICustom, TForm_CurrentModel::ProgressApply);
  PackageFactory.PackageMaps->BuildModelCurrentCube(progress, DataFactory);
  // Data cube and chart-grid cube get the same shift and scale; if only one had them, the two
  // would disagree on when and how fast the current runs. This comes before the interpolation,
  // which works on the chart-grid cube.
  for (TCube2D* cube : {r.ModelCurrentDataCube[b].get(), r.ModelCurrentCube[b].get()}) {
    cube->SetTimeShift(TMathTools::GetTimeShift(r.ModelCurrentTimeShift[b]));
    cube->SetSpeedScale(TMathTools::GetSpeedScale(r.ModelCurrentSpeedChange[b]));
  }
  // A cube that the build left inactive has nothing to interpolate; the source is still set to the
  // model below.
  if (r.ModelCurrentCube[b]->GetIsActive()) {
    PackageFactory.PackageTides->GetModelCurrent(progress, DataFactory.InterfaceTime.DateTimeGMT,
                                                 DataFactory, r.ModelCurrentCube[b].get());
  }
  SetIndexCurrent(TCurrentSource::TidalModel);
}

void TThreadApplyModelCurrent::CustomOnTerminate() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  TFormTools& tools = *ToolFactory.FormTools;
  // Shows the boat's stored state and not the dialog's choices, so after a refusal the earlier
  // file appears again.
  TForm_CurrentModel::ShowApplied(UICustom, ToolFactory, r, b);
  SetComboBoxItemIndex(tools, UICustom, TForm_CurrentModel::Grid, r.ModelCurrentGrid[b]);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  ClrProgressBar(tools, UICustom, TForm_CurrentModel::ProgressApply);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, true);
}
