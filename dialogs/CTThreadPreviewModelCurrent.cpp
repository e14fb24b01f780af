/*
 * Previews a tidal-model file as a job of the dialog. Execute disables the busy controls, empties
 * the grid and the progress bar, and lets the current package's model reader fill both;
 * CustomOnTerminate enables the same controls again.
 */
#include "dialogs/CTThreadPreviewModelCurrent.h"

#include <utility>

#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormCurrentModel.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTModelCurrentReader.h"
#include "sources/CTPackageCurrent.h"

namespace {
constexpr float kPreviewSteps = 6;
}  // namespace

TThreadPreviewModelCurrent::TThreadPreviewModelCurrent(
    std::string fileName, TControlRegistry* uiCustom, TToolFactory& toolFactory,
    TPackageFactory& packageFactory, TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      FileName(std::move(fileName)) {}

// The reader takes only a plain name of its folder; another name previews nothing.
void TThreadPreviewModelCurrent::Execute() {
  SetRoutingButtonsEnabled(false);
  SetCustomEnabled(TForm_CurrentModel::BusyControls, false);
  TFormTools& tools = *ToolFactory.FormTools;
  // Comes before the reader runs, so a name it does not take leaves an empty grid instead of the
  // previous file's header.
  ClrGridDataThreadSafe(tools, UICustom, TForm_CurrentModel::PreviewGrid, 1, 0);
  ClrProgressBar(tools, UICustom, TForm_CurrentModel::ProgressLoad);
  AddProgressBarMax(tools, UICustom, TForm_CurrentModel::ProgressLoad, kPreviewSteps);
  // The reader gets the two controls themselves rather than the control list, and the bare name
  // rather than a path.
  PackageFactory.PackageCurrent->ModelCurrentReader->PreviewModelFile(
      tools.GetProgressBar(UICustom, TForm_CurrentModel::ProgressLoad),
      tools.GetGrid(UICustom, TForm_CurrentModel::PreviewGrid), FileName);
  ClrProgressBar(tools, UICustom, TForm_CurrentModel::ProgressLoad);
}

void TThreadPreviewModelCurrent::CustomOnTerminate() {
  SetCustomEnabled(TForm_CurrentModel::BusyControls, true);
}
