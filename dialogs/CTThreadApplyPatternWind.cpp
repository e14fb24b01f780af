/*
 * Applies the wind pattern dialog's choices to the shown boat. Execute stores the grid choice and
 * either loads the chosen timed pattern or clears its name, then places the boats again in each
 * case. The pattern goes through the shared pattern list: it is loaded there and copied to the
 * boat only when the load succeeded. The end handler only gives the controls back.
 */
#include "dialogs/CTThreadApplyPatternWind.h"

#include "data/CTCube2D.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormWindPattern.h"
#include "platform/rtl/Exceptions.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageWind.h"

namespace {
const TListInteger kBusyControls = {TForm_WindPattern::Apply, TForm_WindPattern::ClearPatterns,
                                    TForm_WindPattern::CloseButton};
}  // namespace

TThreadApplyPatternWind::TThreadApplyPatternWind(TChoice choice, TControlRegistry* uiCustom,
                                                 TToolFactory& toolFactory,
                                                 TPackageFactory& packageFactory,
                                                 TDataFactory& dataFactory,
                                                 TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory),
      Choice(std::move(choice)) {}

void TThreadApplyPatternWind::Execute() {
  SetCustomEnabled(kBusyControls, false);
  BeginFieldChange();
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  // The default of -1 stands for no choice and keeps the boat's grid. It is stored before the
  // pattern is applied, so that the build below finds it.
  if (Choice.Grid >= 0) r.PatternWindGrid[b] = Choice.Grid;
  if (Choice.Temporal > 0) {
    ApplyTemporalPattern();
  } else {
    // Only the name is cleared; the boat's wind source and its cube stay as they are.
    r.PatternWindTemporalName[b] = TInterfaceRouting::kNoPattern;
  }
  // A regional choice above 0 leaves the stored regional name untouched, as this job applies timed
  // patterns only.
  if (Choice.Regional <= 0) r.PatternWindRegionalName[b] = TInterfaceRouting::kRegionalTrueWind;
  PlaceBoatsAtShownTime();
}

void TThreadApplyPatternWind::ApplyTemporalPattern() {
  TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  TListWindPatternTime& pattern = r.ListWindPatternTime;
  // Name and owner key tell the loader which file to read, so both must be set before the load.
  pattern.AName = Choice.Name;
  pattern.AOwnerKey = Choice.OwnerKey;
  try {
    PackageFactory.PackageWind->LoadListWindPatternTime(pattern);
  } catch (const EConvertError& e) {
    ToolFactory.FormTools->SetMessage(UICustom, TForm_WindPattern::Message, e.what(),
                                      TMessageKind::Refusal);
    // Leaves before the boat's name, source and pattern are touched; Execute still places the
    // boats afterwards.
    return;
  }
  r.PatternWindTemporalName[b] = Choice.Name;
  SetIndexWind(TWindSource::Pattern);
  // The order matters: the boat needs its own copy and the loaded mark before its cube is built,
  // and the cube must be built before it can be interpolated.
  PackageFactory.PackageWind->CopyListWindPatternTime(pattern, r.PatternWind[b]);
  r.PatternWindCube[b]->SetIsLoaded(true);
  PackageFactory.PackageMaps->BuildPatternWindCube(Boat, DataFactory);
  JobSteps().IntpWind(PackageFactory, DataFactory, Boat);
}

void TThreadApplyPatternWind::CustomOnTerminate() { SetCustomEnabled(kBusyControls, true); }
