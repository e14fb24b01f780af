/*
 * Previews a GRIB wind file as a job of the dialog. Execute locks the dialog's buttons, empties
 * the grid and the progress bar, then looks the named file up in the dialog's folder and hands it
 * to the wind package's GRIB reader together with the control list. CustomOnTerminate unlocks the
 * same buttons.
 */
#include "dialogs/CTThreadPreviewGRIBWind.h"

#include <mutex>

#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBWind.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageWind.h"

namespace {
// Shared by Execute, which disables these controls, and CustomOnTerminate, which enables them
// again; one list for both keeps a control from staying disabled.
const TListInteger kBusyControls = {TForm_GRIBWind::Preview, TForm_GRIBWind::ClearPreview,
                                    TForm_GRIBWind::Apply,   TForm_GRIBWind::Clear,
                                    TForm_GRIBWind::CloseButton, TForm_GRIBWind::Upload};
constexpr float kPreviewSteps = 30;
constexpr int32_t kWindParameter = 1;
}  // namespace

TThreadPreviewGRIBWind::TThreadPreviewGRIBWind(std::string fileName, TControlRegistry* uiCustom,
                                               TToolFactory& toolFactory,
                                               TPackageFactory& packageFactory,
                                               TDataFactory& dataFactory,
                                               TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      FileName(std::move(fileName)) {}

void TThreadPreviewGRIBWind::Execute() {
  // Held until Execute returns, the reading of the file included, so another holder of ThreadCS
  // waits for the whole preview.
  std::lock_guard guard(ThreadCS);
  SetRoutingButtonsEnabled(false);
  TFormTools& tools = *ToolFactory.FormTools;
  SetCustomEnabled(kBusyControls, false);
  // Emptied before the name is checked, so a refused name or an absent file leaves no rows of an
  // earlier file behind.
  tools.ClrGridDataThreadSafe(UICustom, TForm_GRIBWind::PreviewGrid, 1, 0);
  tools.ClrProgressBar(UICustom, TForm_GRIBWind::ProgressLoad);
  tools.AddProgressBarMax(UICustom, TForm_GRIBWind::ProgressLoad, kPreviewSteps);
  // A name with a path could read a file outside the folder: it previews nothing.
  if (IsValidPathName(FileName)) {
    const std::string path = ToolFactory.FileTools->GetFileName(TForm_GRIBWind::kFolder, FileName);
    if (FileExists(path)) {
      PackageFactory.PackageWind->GRIB->PreviewGRIBFile(UICustom, path, kWindParameter);
    }
  }
  // Reached on each path, also when no file was read.
  tools.ClrProgressBar(UICustom, TForm_GRIBWind::ProgressLoad);
}

void TThreadPreviewGRIBWind::CustomOnTerminate() { SetCustomEnabled(kBusyControls, true); }
