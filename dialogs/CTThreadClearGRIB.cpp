/*
 * Removes a loaded GRIB field from the shown boat, for whichever source descriptor the subclass
 * hands in. Execute disables the dialog's busy controls, empties its preview and file edit, marks
 * the boat's cubes unused and then calls SetFallBack, where the subclass picks the next source.
 * CustomOnTerminate gives the controls back, so an override has to call it too.
 */
#include "dialogs/CTThreadClearGRIB.h"

#include "data/CTCube2D.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormGRIBSource.h"

namespace {
constexpr float kClearSteps = 10;
}  // namespace

TThreadClearGRIB::TThreadClearGRIB(const TGRIBSource& source, TControlRegistry* uiCustom,
                                   TToolFactory& toolFactory, TPackageFactory& packageFactory,
                                   TDataFactory& dataFactory, TRoutingFactory& routingFactory)
    : TCurrentJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      Source(source) {}

// Neither the routing is reset nor the bowline routing run: the boat falls back to a source as
// it was.
void TThreadClearGRIB::Execute() {
  SetRoutingButtonsEnabled(false);
  TFormTools& tools = *ToolFactory.FormTools;
  SetCustomEnabled(TForm_GRIBSource::BusyControls, false);
  ClrGridDataThreadSafe(tools, UICustom, TForm_GRIBSource::PreviewGrid, 1, 0);
  ClrEditThreadSafe(tools, UICustom, TForm_GRIBSource::Load);
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressApply);
  AddProgressBarMax(tools, UICustom, TForm_GRIBSource::ProgressApply, kClearSteps);
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  // Source.Fields holds pointers to members of TInterfaceRouting, so the same lines reach the wind
  // or the current arrays; b then picks the shown boat's entry.
  TCube2D& data = *(r.*Source.Fields.DataCube)[b];
  TCube2D& cube = *(r.*Source.Fields.Cube)[b];
  data.SetIsLoaded(false);
  data.SetParameter(0);
  cube.SetIsApplied(false);
  cube.SetIsActive(false);
  (r.*Source.Fields.FileName)[b] = TInterfaceRouting::kNoFile;
  // Comes after the cubes are flagged inactive and the file name is replaced, so the subclass
  // starts from the cleared state.
  SetFallBack();
  SetEditThreadSafe(tools, UICustom, TForm_GRIBSource::Load, (r.*Source.Fields.FileName)[b]);
  ClrProgressBar(tools, UICustom, TForm_GRIBSource::ProgressApply);
}

void TThreadClearGRIB::CustomOnTerminate() {
  SetCustomEnabled(TForm_GRIBSource::BusyControls, true);
}
