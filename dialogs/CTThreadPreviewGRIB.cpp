#include "dialogs/CTThreadPreviewGRIB.h"

#include "data/CTFileTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBSource.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTGRIB.h"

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
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressLoad);
  AddProgressBarMax(tools, UICustom, TForm_GRIBSource::ProgressLoad, kPreviewSteps);
  // A name with a path could read a file outside the folder: it previews nothing.
  if (IsValidPathName(FileName)) {
    const std::string path = ToolFactory.FileTools->GetFileName(Source.Folder, FileName);
    if (FileExists(path)) {
      Source.Reader(PackageFactory).PreviewGRIBFile(UICustom, path, Source.Parameter);
    }
  }
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressLoad);
}

void TThreadPreviewGRIB::CustomOnTerminate() {
  SetCustomEnabled(TForm_GRIBSource::JobControls(Source), true);
}
