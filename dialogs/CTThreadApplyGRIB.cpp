#include "dialogs/CTThreadApplyGRIB.h"

#include "core/CTDateTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBSource.h"
#include "dialogs/CTPreviewGrid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageMaps.h"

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
  return *(DataFactory.InterfaceRouting.*Source.Fields.DataCube)[static_cast<size_t>(Boat)];
}

TCube2D& TThreadApplyGRIB::Cube() const {
  return *(DataFactory.InterfaceRouting.*Source.Fields.Cube)[static_cast<size_t>(Boat)];
}

void TThreadApplyGRIB::Execute() {
  SetRoutingButtonsEnabled(false);
  TFormTools& tools = *ToolFactory.FormTools;
  SetCustomEnabled(TForm_GRIBSource::JobControls(Source), false);
  ClrGridDataThreadSafe(tools, UICustom, TForm_GRIBSource::PreviewGrid, 1, 0);
  ClrEditThreadSafe(tools, UICustom, TForm_GRIBSource::Message);
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressApply);
  for (float steps : kApplySteps) {
    AddProgressBarMax(tools, UICustom, TForm_GRIBSource::ProgressApply, steps);
  }
  // Read apart: a refused file must leave the field applied before, its file name and the
  // routes exactly as they were.
  TCube2D read;
  BeforeRead(read);
  const std::string refusal = ReadFile(read);
  if (!refusal.empty()) {
    tools.SetMessage(UICustom, TForm_GRIBSource::Message, refusal, TMessageKind::Refusal);
    Refused = true;
    return;
  }
  JobSteps().ResetRouting(RoutingFactory);
  (DataFactory.InterfaceRouting.*Source.Fields.FileName)[static_cast<size_t>(Boat)] = FileName;
  TCube2D& data = DataCube();
  BeforeRead(data);
  ToolFactory.CubeTools->MoveTo(read, data);
  ApplyGRIB();
  if (LinkDateTime) JobSteps().IntpAllCubes(PackageFactory, DataFactory);
  PlaceBoatsAtShownTime();
}

// Only a plain name of the folder is read: a name with a path could reach any file.
std::string TThreadApplyGRIB::ReadFile(TCube2D& read) {
  const std::string path = IsValidPathName(FileName)
                               ? ToolFactory.FileTools->GetFileName(Source.Folder, FileName)
                               : std::string();
  if (path.empty() || !FileExists(path)) return kInvalidFileName;
  TGRIB& reader = Source.Reader(PackageFactory);
  reader.ReadGRIBFile(UICustom, path, read, Source.Parameter);
  switch (TPackageMaps::CheckGRIBRead(reader, read, Source.Parameter,
                                      DataFactory.InterfaceMap.MapFileName)) {
    case TGRIBFault::None:
      return {};
    case TGRIBFault::Damaged:
      return std::string(kLoadingError) + ": " + reader.ReportText();
    case TGRIBFault::NoField:
      return kLoadingError;
    case TGRIBFault::OtherKind: {
      const std::string reason = reader.NoFieldReason(path);
      return reason.empty() ? Source.NoDataMessage : Source.NoDataMessage + (": " + reason);
    }
    case TGRIBFault::OtherChart:
      return kInvalidRegion;
  }
  return kLoadingError;
}

TThreadApplyGRIB::TAppliedTimes TThreadApplyGRIB::AppliedTimes(const TCube2D& data) {
  const int64_t shift = data.GetTimeShift();
  return {IncMinute(data.GetTimeFirstField(), shift), IncMinute(data.GetTimeLastField(), shift)};
}

bool TThreadApplyGRIB::LinkTimeToFile(const TCube2D& data) {
  if (!LinkDateTime) return true;
  TInterfaceTime& time = DataFactory.InterfaceTime;
  const auto [first, last] = AppliedTimes(data);
  if (time.DateTimeGMT >= first && time.DateTimeGMT <= last) return true;
  const TShownMoment before = ShownMoment(time);
  TDateTools dates;  // its scratch state is this thread's own
  time.DateTimeGMT = first;
  time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, first);
  TFormTools& tools = *ToolFactory.FormTools;
  const std::string refusal = RestoreShownTimeOutsideYears(DataFactory, before);
  if (!refusal.empty()) {
    // The refusal alone would read as if the file were refused too.
    tools.SetMessage(UICustom, TForm_GRIBSource::Message, refusal + kAppliedUnlinked,
                     TMessageKind::Refusal);
    return false;
  }
  ShellSteps().SaveSettings(ToolFactory, DataFactory);
  // The tides are those of the shown time: the chart's title and tide bar follow the new day.
  ShellSteps().LoadTidesFromFile(PackageFactory, DataFactory);
  return true;
}

void TThreadApplyGRIB::ApplyGRIB() {
  TFormTools& tools = *ToolFactory.FormTools;
  TProgressBar* progress = tools.GetProgressBar(UICustom, TForm_GRIBSource::ProgressApply);
  if (!BuildCube(progress)) {
    tools.SetMessage(UICustom, TForm_GRIBSource::Message, kLoadingError, TMessageKind::Refusal);
    FallBack();
    return;
  }
  // A refused link keeps its refusal in the message line, not the out-of-time warning: the field
  // is applied as without the link, and the refusal names the day it starts.
  const bool linked = LinkTimeToFile(DataCube());
  const TDateTime shownGMT = DataFactory.InterfaceTime.DateTimeGMT;
  Cube().SetTimeInRange(shownGMT);
  if (!Cube().GetTimeInRange() && linked) WarnOutOfTime(DataCube());
  if (LinkDateTime) {
    ShellSteps().LoadAllDataCoachBoats(PackageFactory, DataFactory);
  } else {
    ToolFactory.CubeTools->IntpCubeAtTime(*UICustom, TForm_GRIBSource::ProgressApply, &Cube(),
                                          shownGMT);
  }
  SetSource(true);
}

std::string TThreadApplyGRIB::OutOfTimeText(const TCube2D& data) {
  const char* pattern = "dd.mm.yyyy hh:nn";
  const auto [first, last] = AppliedTimes(data);
  return kOutOfTime + FormatDateTime(pattern, first) + " - " + FormatDateTime(pattern, last);
}

// The field stays applied, for the time may yet be moved into it; but the chart shows no
// arrows and the routing refuses the boat until then, which the user must not have to guess.
// Not the message line's timed text: it would be gone before the user looks.
void TThreadApplyGRIB::WarnOutOfTime(const TCube2D& data) {
  SetEditThreadSafe(*ToolFactory.FormTools, UICustom, TForm_GRIBSource::Message,
                    OutOfTimeText(data));
}

void TThreadApplyGRIB::FallBack() {
  DataCube().SetParameter(0);
  Cube().SetIsApplied(false);
  Cube().SetIsActive(false);
  SetSource(false);
}

void TThreadApplyGRIB::ShowAppliedPreview() {
  TFormTools& tools = *ToolFactory.FormTools;
  ClrGridDataThreadSafe(tools, UICustom, TForm_GRIBSource::PreviewGrid, kPreviewValueColumn, 0);
  if (!DataCube().GetIsLoaded()) return;
  SetPreviewValues(tools, UICustom, TForm_GRIBSource::PreviewGrid,
                   TForm_GRIBSource::PreviewValuesOf(ToolFactory, DataCube()));
}

void TThreadApplyGRIB::CustomOnTerminate() {
  TFormTools& tools = *ToolFactory.FormTools;
  if (Refused) ShowAppliedPreview();
  const std::string& applied =
      (DataFactory.InterfaceRouting.*Source.Fields.FileName)[static_cast<size_t>(Boat)];
  SetGridCellAsStringThreadSafe(
      tools, UICustom, TForm_GRIBSource::PreviewGrid, kPreviewValueColumn,
      TForm_GRIBSource::kAppliedRow,
      TForm_GRIBSource::AppliedFileText(*ToolFactory.StringTools, Cube().GetIsApplied(), applied));
  const int32_t grid =
      (DataFactory.InterfaceRouting.*Source.Fields.Grid)[static_cast<size_t>(Boat)];
  SetComboBoxItemIndex(tools, UICustom, TForm_GRIBSource::Grid, grid);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressApply);
  SetCustomEnabled(TForm_GRIBSource::JobControls(Source), true);
}
