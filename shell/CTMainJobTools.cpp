/*
 * Gives the copy jobs their two stages and other jobs a few shared steps. BeginCopyOfSource tests
 * the shown boat's source code and only then prepares the shell; CopySourceToOtherBoats writes
 * that code and the data to the other boats. Both stages read IndexBoat afresh, so it must not
 * change between them. The wind and current overloads differ only in the code list they hand to
 * the common helpers.
 */
#include "shell/CTMainJobTools.h"

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "shell/CTSuperThread.h"
#include "sources/CTPackageMaps.h"

// With boat 1 shown the result is 0, 2, 3. An index outside the range excludes nothing, so every
// boat would come back.
std::vector<int32_t> OtherBoats(int32_t shown) {
  std::vector<int32_t> others;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    if (boat != shown) others.push_back(boat);
  }
  return others;
}

size_t ShownBoat(const TDataFactory& data) { return static_cast<size_t>(data.IndexBoat); }

// SameText ignores case, so ".MOP" counts too; a chart name without an extension gives false.
bool IsOpenWaters(const TInterfaceMap& map) {
  return SameText(ExtractFileExt(map.MapFileName), ".mop");
}

void BeginCopyToOtherBoats(TSuperThread& job) {
  job.FormDisableUI();
  ShellSteps().GestureOff(job.PackageFactory, job.DataFactory);
  JobSteps().ResetRouting(job.RoutingFactory);
}

namespace {

// The test comes before any side effect: when the shown boat has another code, controls, chart
// edits and routing stay untouched.
bool BeginCopyOfCode(TSuperThread& job, const TListBoatInteger& sources, int32_t code) {
  if (sources[ShownBoat(job.DataFactory)] != code) return false;
  BeginCopyToOtherBoats(job);
  return true;
}

// sources is the live list in InterfaceRouting, not a copy, so the new code is already in place
// when copy and SetSourceActive run for that boat.
void CopyCodeToOtherBoats(TSuperThread& job, TListBoatInteger& sources, int32_t code,
                          TFieldSource field, const TCopyToBoat& copy) {
  const size_t shown = ShownBoat(job.DataFactory);
  for (int32_t other : OtherBoats(job.DataFactory.IndexBoat)) {
    const auto b = static_cast<size_t>(other);
    sources[b] = code;
    copy(shown, b);
    job.PackageFactory.PackageMaps->SetSourceActive(field, other, job.DataFactory);
  }
}

}  // namespace

bool BeginCopyOfSource(TSuperThread& job, TWindSource source) {
  return BeginCopyOfCode(job, job.DataFactory.InterfaceRouting.IndexWind, SourceCode(source));
}

bool BeginCopyOfSource(TSuperThread& job, TCurrentSource source) {
  return BeginCopyOfCode(job, job.DataFactory.InterfaceRouting.IndexCurrent, SourceCode(source));
}

void CopySourceToOtherBoats(TSuperThread& job, TWindSource source, TFieldSource field,
                            const TCopyToBoat& copy) {
  CopyCodeToOtherBoats(job, job.DataFactory.InterfaceRouting.IndexWind, SourceCode(source), field,
                       copy);
}

void CopySourceToOtherBoats(TSuperThread& job, TCurrentSource source, TFieldSource field,
                            const TCopyToBoat& copy) {
  CopyCodeToOtherBoats(job, job.DataFactory.InterfaceRouting.IndexCurrent, SourceCode(source),
                       field, copy);
}

void PlaceAtShownTime(TSuperThread& job) {
  PlaceAtShownTime(job.PackageFactory, job.DataFactory, job.RoutingFactory);
}

// The shown time is read from InterfaceTime here, so a job that changes the time must store it
// first.
void PlaceAtShownTime(TPackageFactory& p, TDataFactory& d, TRoutingFactory& routing) {
  TShellSteps& shell = ShellSteps();
  shell.GetCoachBoatsAtTime(p, d, kCoachBoatsShownTime, d.InterfaceTime.DateTimeLOC);
  shell.LoadFilteredListTracks(p, d);
  shell.SetFilterCurrent(p, d);
  JobSteps().IntpAllCubes(p, d);
  shell.SetBoatRoutingAtTime(p, d);
  shell.SetBoatTracksAtTime(p, d);
  JobSteps().RunBowlineRouting(routing);
}

void ShowLeg(TSuperThread& job) {
  SetLabel(*job.ToolFactory.FormTools, &job.DataFactory.UIControls, UIControlsIndex::Label_Leg,
           job.DataFactory.IndexLeg);
}

template <class TSet>
void SayWhyNotSaved(TToolFactory& tools, TDataFactory& data, const TSet& set, TDataSetSaved saved) {
  const std::string text = GetDataSetSavedText(saved, TSet::kFileKind);
  // An inactive set is passed over whatever saved says; an empty text means there is nothing to
  // report.
  if (!set.IsActive || text.empty()) return;
  tools.FormTools->SetMessage(&data.UIControls, UIControlsIndex::Edit_Routing, text,
                              TMessageKind::Refusal);
}

// The template's body is in this source file, so another set type needs its own instantiation
// here, or calls with it will not link.
template void SayWhyNotSaved(TToolFactory&, TDataFactory&, const TListBoundary&, TDataSetSaved);
template void SayWhyNotSaved(TToolFactory&, TDataFactory&, const TListCourseArea&, TDataSetSaved);
