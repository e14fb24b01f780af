#include "dialogs/CTThreadPreviewGRIB.h"

#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBSource.h"
#include "dialogs/CTCurrentJob.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageMaps.h"

namespace {
constexpr float kPreviewSteps = 30;
}  // namespace

TThreadPreviewGRIB::TThreadPreviewGRIB(const TGRIBSource& source, std::string fileName,
                                       TControlRegistry* uiCustom, TToolFactory& toolFactory,
                                       TPackageFactory& packageFactory, TDataFactory& dataFactory,
                                       TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      Source(source),
      FileName(std::move(fileName)) {}

void TThreadPreviewGRIB::Execute() {
  SetRoutingButtonsEnabled(false);
  TFormTools& tools = *ToolFactory.FormTools;
  SetCustomEnabled(TForm_GRIBSource::JobControls(Source), false);
  ClrGridDataThreadSafe(tools, UICustom, TForm_GRIBSource::PreviewGrid, 1, 0);
  // What an earlier file was refused for must not stand beside this one.
  ClrEditThreadSafe(tools, UICustom, TForm_GRIBSource::Message);
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressLoad);
  AddProgressBarMax(tools, UICustom, TForm_GRIBSource::ProgressLoad, kPreviewSteps);
  // A name with a path could read a file outside the folder: it previews nothing.
  if (IsValidPathName(FileName)) {
    const std::string path = ToolFactory.FileTools->GetFileName(Source.Folder, FileName);
    if (FileExists(path)) Preview(path);
  }
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressLoad);
}

// The reader says why Apply will refuse a damaged file or one without a field of the kind; the
// chart it belongs to is the loaded one's business, told here in Apply's words.
void TThreadPreviewGRIB::Preview(const std::string& path) {
  TGRIB& reader = Source.Reader(PackageFactory);
  reader.PreviewGRIBFile(UICustom, path, Source.Parameter);
  const TGRIBFault fault = TPackageMaps::CheckGRIBPreview(reader, Source.Parameter,
                                                          DataFactory.InterfaceMap.MapFileName);
  if (fault != TGRIBFault::OtherChart) return;
  const std::string refusal = std::string(TCurrentJob::kInvalidRegion) + TGRIB::NotApplicable;
  ToolFactory.FormTools->SetMessage(UICustom, TForm_GRIBSource::Message, refusal,
                                    TMessageKind::Refusal);
}

void TThreadPreviewGRIB::CustomOnTerminate() {
  SetCustomEnabled(TForm_GRIBSource::JobControls(Source), true);
}
