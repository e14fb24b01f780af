#include "dialogs/CTThreadApplyModelCurrent.h"

#include <utility>

#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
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
  ClrProgressBar(tools, UICustom, TForm_CurrentModel::ProgressApply);
  for (float steps : kApplySteps) {
    AddProgressBarMax(tools, UICustom, TForm_CurrentModel::ProgressApply, steps);
  }
  JobSteps().ResetRouting(RoutingFactory);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  TCube2D& data = *r.ModelCurrentDataCube[static_cast<size_t>(Boat)];
  data.SetIsLoaded(false);
  data.SetNumericData(Numeric);
  const std::string refusal = ReadFile();
  if (!refusal.empty()) {
    data.SetIsLoaded(false);
    tools.SetMessage(UICustom, TForm_CurrentModel::Message, refusal);
  }
  if (data.GetIsLoaded()) {
    ApplyModelCurrent();
  } else {
    TCube2D& grid = *r.ModelCurrentCube[static_cast<size_t>(Boat)];
    for (TCube2D* cube : {&data, &grid}) {
      cube->SetIsApplied(false);
      cube->SetIsActive(false);
    }
    SetIndexCurrent(TCurrentSource::None);
  }
  PlaceBoatsAtShownTime();
}

// Only a plain name of the folder is read: a name with a path could reach any file.
std::string TThreadApplyModelCurrent::ReadFile() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  const bool exists = IsValidPathName(FileName) && FileExists(ToolFactory.FileTools->GetFileName(
                                                       TForm_CurrentModel::kFolder, FileName));
  if (!exists) {
    r.ModelCurrentFileName[b] = TInterfaceRouting::kNoFile;
    return kInvalidFileName;
  }
  r.ModelCurrentFileName[b] = FileName;
  TFormTools& tools = *ToolFactory.FormTools;
  TCube2D& data = *r.ModelCurrentDataCube[b];
  try {
    PackageFactory.PackageCurrent->ModelCurrentReader->ReadModelFile(
        tools.GetProgressBar(UICustom, TForm_CurrentModel::ProgressApply),
        tools.GetGrid(UICustom, TForm_CurrentModel::PreviewGrid), FileName, data);
  } catch (const EReadError&) {
    return kLoadingError;
  }
  if (!data.GetIsLoaded()) return kLoadingError;
  if (data.GetRegion() != DataFactory.InterfaceMap.MapFileName) return kInvalidRegion;
  return {};
}

void TThreadApplyModelCurrent::ApplyModelCurrent() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  TFormTools& tools = *ToolFactory.FormTools;
  TProgressBar* progress = tools.GetProgressBar(UICustom, TForm_CurrentModel::ProgressApply);
  PackageFactory.PackageMaps->BuildModelCurrentCube(progress, DataFactory);
  for (TCube2D* cube : {r.ModelCurrentDataCube[b].get(), r.ModelCurrentCube[b].get()}) {
    cube->SetTimeShift(TMathTools::GetTimeShift(r.ModelCurrentTimeShift[b]));
    cube->SetSpeedScale(TMathTools::GetSpeedScale(r.ModelCurrentSpeedChange[b]));
  }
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
  TForm_CurrentModel::ShowApplied(UICustom, ToolFactory, r.ModelCurrentCube[b]->GetIsApplied());
  SetComboBoxItemIndex(tools, UICustom, TForm_CurrentModel::Grid, r.ModelCurrentGrid[b]);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  ClrProgressBar(tools, UICustom, TForm_CurrentModel::ProgressApply);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, true);
}
