#include "dialogs/CTThreadApplyGRIB.h"

#include "core/CTDateTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBSource.h"
#include "dialogs/CTPreviewGrid.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "sources/CTGRIB.h"

namespace {
// Progress of reading, building, and the two interpolations.
constexpr float kApplySteps[] = {50, 20, 10, 10};
}  // namespace

TThreadApplyGRIB::TThreadApplyGRIB(const TGRIBSource& source, std::string fileName,
                                   bool linkDateTime, TControlRegistry* uiCustom,
                                   TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                   TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TCurrentJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      Source(source),
      FileName(std::move(fileName)),
      LinkDateTime(linkDateTime) {}

TCube2D& TThreadApplyGRIB::DataCube() const {
  return *(DataFactory.InterfaceRouting.*Source.DataCube)[static_cast<size_t>(Boat)];
}

TCube2D& TThreadApplyGRIB::Cube() const {
  return *(DataFactory.InterfaceRouting.*Source.Cube)[static_cast<size_t>(Boat)];
}

void TThreadApplyGRIB::Execute() {
  SetRoutingButtonsEnabled(false);
  TFormTools& tools = *ToolFactory.FormTools;
  SetCustomEnabled(TForm_GRIBSource::JobControls(Source), false);
  tools.ClrGridDataThreadSafe(UICustom, TForm_GRIBSource::PreviewGrid, 1, 0);
  tools.ClrProgressBar(UICustom, TForm_GRIBSource::ProgressApply);
  for (float steps : kApplySteps) {
    tools.AddProgressBarMax(UICustom, TForm_GRIBSource::ProgressApply, steps);
  }
  JobSteps().ResetRouting(RoutingFactory);
  TCube2D& data = DataCube();
  data.SetIsLoaded(false);
  BeforeRead(data);
  const std::string refusal = ReadFile();
  if (!refusal.empty()) {
    data.SetIsLoaded(false);
    tools.SetMessage(UICustom, TForm_GRIBSource::Message, refusal);
  }
  if (data.GetIsLoaded()) {
    LinkTimeToFile(data);
    ApplyGRIB();
  } else {
    FallBack();
  }
  if (LinkDateTime) JobSteps().IntpAllCubes(PackageFactory, DataFactory);
  PlaceBoatsAtShownTime();
}

// Only a plain name of the folder is read: a name with a path could reach any file.
std::string TThreadApplyGRIB::ReadFile() {
  std::string& storedName =
      (DataFactory.InterfaceRouting.*Source.FileName)[static_cast<size_t>(Boat)];
  const std::string path = IsValidPathName(FileName)
                               ? ToolFactory.FileTools->GetFileName(Source.Folder, FileName)
                               : std::string();
  if (path.empty() || !FileExists(path)) {
    storedName = TInterfaceRouting::kNoFile;
    return kInvalidFileName;
  }
  storedName = FileName;
  TCube2D& data = DataCube();
  Source.Reader(PackageFactory).ReadGRIBFile(UICustom, path, data, Source.Parameter);
  // A file of messages that all lacked their other half has no field to apply.
  if (!data.GetIsLoaded() ||
      (data.GetParameter() == Source.Parameter && data.GetTimeFieldCount() == 0)) {
    return kLoadingError;
  }
  if (data.GetParameter() != Source.Parameter) return Source.NoDataMessage;
  if (data.GetRegion() != DataFactory.InterfaceMap.MapFileName) return kInvalidRegion;
  return {};
}

void TThreadApplyGRIB::LinkTimeToFile(const TCube2D& data) {
  if (!LinkDateTime) return;
  TInterfaceTime& time = DataFactory.InterfaceTime;
  const TDateTime first = data.GetTimeFirstField();
  if (time.DateTimeGMT >= first && time.DateTimeGMT <= data.GetTimeLastField()) return;
  TDateTools dates;  // its scratch state is this thread's own
  time.DateTimeGMT = first;
  time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, first);
  ShellSteps().SaveSettings(ToolFactory, DataFactory);
}

void TThreadApplyGRIB::ApplyGRIB() {
  TFormTools& tools = *ToolFactory.FormTools;
  TProgressBar* progress = tools.GetProgressBar(UICustom, TForm_GRIBSource::ProgressApply);
  if (!BuildCube(progress)) {
    tools.SetMessage(UICustom, TForm_GRIBSource::Message, kLoadingError);
    FallBack();
    return;
  }
  const TDateTime shownGMT = DataFactory.InterfaceTime.DateTimeGMT;
  Cube().SetTimeInRange(shownGMT);
  if (LinkDateTime) {
    ShellSteps().LoadAllDataCoachBoats(PackageFactory, DataFactory);
  } else {
    ToolFactory.CubeTools->IntpCubeAtTime(*UICustom, TForm_GRIBSource::ProgressApply, &Cube(),
                                          shownGMT);
  }
  SetSource(true);
}

void TThreadApplyGRIB::FallBack() {
  DataCube().SetParameter(0);
  Cube().SetIsApplied(false);
  Cube().SetIsActive(false);
  SetSource(false);
}

void TThreadApplyGRIB::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  ShowPreviewApplied(ToolFactory, UICustom, TForm_GRIBSource::PreviewGrid,
                     TForm_GRIBSource::kAppliedRow, Cube().GetIsApplied());
  const int32_t grid = (DataFactory.InterfaceRouting.*Source.Grid)[static_cast<size_t>(Boat)];
  tools.SetComboBoxItemIndex(UICustom, TForm_GRIBSource::Grid, grid);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  tools.ClrProgressBar(UICustom, TForm_GRIBSource::ProgressApply);
  SetCustomEnabled(TForm_GRIBSource::JobControls(Source), true);
}
