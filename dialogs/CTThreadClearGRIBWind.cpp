#include "dialogs/CTThreadClearGRIBWind.h"

#include <mutex>

#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBWind.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

// The upload button stays enabled: clearing the boat's wind does not touch the files.
namespace {
const TListInteger kBusyControls = {TForm_GRIBWind::Preview, TForm_GRIBWind::ClearPreview,
                                    TForm_GRIBWind::Apply, TForm_GRIBWind::Clear,
                                    TForm_GRIBWind::CloseButton};
constexpr float kClearSteps = 10;
}  // namespace

// Neither the routing is reset nor the bowline routing run: the static wind the boat falls back
// to is rebuilt as it was.
void TThreadClearGRIBWind::Execute() {
  std::lock_guard guard(ThreadCS);
  SetRoutingButtonsEnabled(false);
  TFormTools& tools = *ToolFactory.FormTools;
  SetCustomEnabled(kBusyControls, false);
  tools.ClrGridDataThreadSafe(UICustom, TForm_GRIBWind::PreviewGrid, 1, 0);
  tools.ClrEditThreadSafe(UICustom, TForm_GRIBWind::Load);
  tools.ClrProgressBar(UICustom, TForm_GRIBWind::ProgressApply);
  tools.AddProgressBarMax(UICustom, TForm_GRIBWind::ProgressApply, kClearSteps);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  r.GRIBWindDataCube[b]->SetIsLoaded(false);
  r.GRIBWindDataCube[b]->SetParameter(0);
  r.GRIBWindCube[b]->SetIsApplied(false);
  r.GRIBWindCube[b]->SetIsActive(false);
  r.GRIBWindFileName[b] = TForm_GRIBWind::kNoFile;
  PackageFactory.PackageMaps->BuildTrueWindCube(Boat, DataFactory);
  ToolFactory.CubeTools->IntpCubeAtTime(nullptr, r.TrueWindCube[b].get(),
                                        DataFactory.InterfaceTime.DateTimeGMT);
  SetIndexWind(kWindStatic);
  tools.SetEditThreadSafe(UICustom, TForm_GRIBWind::Load, r.GRIBWindFileName[b]);
  tools.ClrProgressBar(UICustom, TForm_GRIBWind::ProgressApply);
}

void TThreadClearGRIBWind::CustomOnTerminate() { SetCustomEnabled(kBusyControls, true); }
