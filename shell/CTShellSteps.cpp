/*
 * Gives the shell one named call per step of work and passes it on to the package, factory or tool
 * that does it. What a step needs comes in as arguments, and nothing is kept here between calls.
 * Some steps do more than forward: they bring in a second package, test a flag first, or turn a
 * list of refusals into text. Refused files, skipped lines and failed saves are shown in the
 * routing's message line, while problems of the track migration go to DebugTask.
 */
#include "shell/CTShellSteps.h"

#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageCoachBoat.h"
#include "measurements/CTPackageMeasurement.h"
#include "measurements/CTPackageStripCharts.h"
#include "measurements/CTNMEAReaderSkip.h"
#include "measurements/CTPackageTracks.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRoutingFactory.h"
#include "shell/CTFormBundleTools.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"
#include "sources/CTPackageWind.h"

namespace {

// The team's coach-boat owner keys and names, in the data root.
constexpr const char* kCoachBoatsFileName = "Coachboats.txt";

}  // namespace

// Makes a new object on each call and hands its ownership to the caller.
std::unique_ptr<TFormBundleTools> TShellSteps::NewFormBundleTools(TToolFactory& toolFactory,
                                                                  TPackageFactory& packageFactory,
                                                                  TDataFactory& dataFactory) {
  return std::make_unique<TFormBundleTools>(toolFactory, packageFactory, dataFactory);
}

void TShellSteps::SyncAllOnDisplay(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->SyncAllOnDisplay(d);
}
void TShellSteps::QueueAllOnDisplay(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->QueueAllOnDisplay(d);
}
void TShellSteps::GestureOff(TPackageFactory& p, TDataFactory& d) { p.PackageMaps->GestureOff(d); }
void TShellSteps::IntpCurrent(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->IntpCurrent(d);
}
void TShellSteps::BuildTrueWindCubeAllBoats(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->BuildTrueWindCubeAllBoats(d);
}
// Joins two packages: the wind package holds the GRIB object, the maps package applies it. GRIB is
// dereferenced here, so PackageWind and its GRIB must exist before this step.
void TShellSteps::ApplyStoredGRIBWind(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->ApplyStoredGRIBWind(*p.PackageWind->GRIB, d);
}
// The counterpart for currents, with the GRIB object of PackageCurrent, which must likewise exist.
void TShellSteps::ApplyStoredGRIBCurrent(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->ApplyStoredGRIBCurrent(*p.PackageCurrent->GRIB, d);
}
// Takes only the routing and the time instead of the whole data factory, so a caller can pass ones
// that are not the data factory's own members.
void TShellSteps::IntpWindAllBoats(TPackageFactory& p, TInterfaceRouting& routing,
                                   const TInterfaceTime& time) {
  p.PackageMaps->IntpWindAllBoats(routing, time);
}
void TShellSteps::LoadRegions(TPackageFactory& p, TInterfaceMap& map) {
  p.PackageMaps->LoadRegions(map);
}
void TShellSteps::LoadMapFromFile(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->LoadMapFromFile(d);
}
void TShellSteps::SetBoundary(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->SetBoundary(d);
}
void TShellSteps::SetStartBox(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->SetStartBox(d);
}
void TShellSteps::SetBoatRoutingAtTime(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->SetBoatRoutingAtTime(d);
}

void TShellSteps::LoadListOfListCourseArea(TPackageFactory& p, TDataFactory& d) {
  p.PackageCourse->LoadListOfListCourseArea(d);
}
void TShellSteps::LoadListCourseArea(TPackageFactory& p, TDataFactory& d) {
  p.PackageCourse->LoadListCourseArea(d);
}
void TShellSteps::LoadListOfListBoundary(TPackageFactory& p, TDataFactory& d) {
  p.PackageCourse->LoadListOfListBoundary(d);
}
void TShellSteps::LoadListBoundary(TPackageFactory& p, TDataFactory& d) {
  p.PackageCourse->LoadListBoundary(d);
}
void TShellSteps::GetMigrationCourseAreas(TPackageFactory& p, TDataFactory& d) {
  p.PackageCourse->GetMigrationCourseAreas(d);
}
void TShellSteps::LoadTidesFromFile(TPackageFactory& p, TDataFactory& d) {
  p.PackageTides->LoadTidesFromFile(d);
}
// Does nothing while TidesLoaded is false, so it may be called at any time change without first
// checking whether tides are there.
void TShellSteps::GetTidesAtShownTime(TPackageFactory& p, TDataFactory& d) {
  if (d.InterfaceTides.TidesLoaded) p.PackageTides->GetTides(d);
}
void TShellSteps::LoadAllTides(TPackageFactory& p, TDataFactory& d) {
  p.PackageTides->LoadAllTides(d);
}
// Handled by the measurement package, not by the tides package as the neighbouring steps are.
void TShellSteps::RecalcTimeToHW(TPackageFactory& p, TDataFactory& d) {
  p.PackageMeasurement->RecalcTimeToHW(d);
}
// Belongs to the coach-boat package, although it concerns currents.
void TShellSteps::SetFilterCurrent(TPackageFactory& p, TDataFactory& d) {
  p.PackageCoachBoat->SetFilterCurrent(d);
}
// Needs no package factory, as the package's function is called on the class itself. The owner
// keys and values come from the reference; for InterfaceCloudMain these are the lists
// LoadCoachBoatIDs hands to the file reader, so that step has to run before this one for the
// file's owners to count.
void TShellSteps::LoadListCoachBoat(const TInterfaceCloud& reference,
                                    TInterfaceCoachBoat& coachBoats) {
  TPackageCoachBoat::LoadListCoachBoat(coachBoats.ListCoachBoat, reference.OwnerKey,
                                       reference.OwnerValue);
}
void TShellSteps::LoadAllDataCoachBoats(TPackageFactory& p, TDataFactory& d) {
  p.PackageCoachBoat->LoadAllDataCoachBoats(d);
}
void TShellSteps::LoadListMeasuredCurrent(TPackageFactory& p, TDataFactory& d) {
  p.PackageCoachBoat->LoadListMeasuredCurrent(d);
}
// The package takes the slot before the data factory, unlike this method; keep the two orders
// apart when changing either.
void TShellSteps::GetCoachBoatsAtTime(TPackageFactory& p, TDataFactory& d, int32_t slot,
                                      TDateTime dateTime) {
  p.PackageCoachBoat->GetCoachBoatsAtTime(slot, d, dateTime);
}
// What the migration could not take goes where the settings' problems go.
void TShellSteps::TrackMigration(TPackageFactory& p) {
  // Makes one DebugTask call per problem, and none when the migration returns an empty list. The
  // tool factory is the one the tracks package holds, since this step is given none.
  for (const std::string& problem : p.PackageTracks->TrackMigration())
    p.PackageTracks->ToolFactory.DebugTask(problem);
}
// The files a load left out, named in the routing's message line: without a word a boat would
// go without its track or its polar table.
static void NameRefusedFiles(TFormTools& tools, TDataFactory& d, const TListString& refusals) {
  // With nothing refused the message line is left alone, so a good load does not clear an earlier
  // message.
  if (refusals.empty()) return;
  std::string text;
  // Puts the separator only between entries: two refusals "a" and "b" become "a; b", with nothing
  // before the first or after the last.
  for (const std::string& refusal : refusals) text += (text.empty() ? "" : "; ") + refusal;
  tools.SetMessage(&d.UIControls, UIControlsIndex::Edit_Routing, text, TMessageKind::Refusal);
}
// The load runs while the arguments are being evaluated, so it has finished before
// NameRefusedFiles looks at the refusals. A refused file therefore does not stop the step; it is
// only named afterwards.
void TShellSteps::LoadFilteredListTracks(TPackageFactory& p, TDataFactory& d) {
  NameRefusedFiles(*p.PackageTracks->ToolFactory.FormTools, d,
                   p.PackageTracks->LoadFilteredListTracks(d));
}
void TShellSteps::SetBoatTracksAtTime(TPackageFactory& p, TDataFactory& d) {
  p.PackageTracks->SetBoatTracksAtTime(d);
}
void TShellSteps::SetMigrationPolars(TPackageFactory& p, TDataFactory& d) {
  p.PackagePolars->SetMigrationPolars(d);
}
// The package takes the combo box first and the boat last, the reverse of the order here.
void TShellSteps::LoadListOfPolarsORC(TPackageFactory& p, TInterfaceRouting& routing,
                                      int32_t shownBoat, TComboBox* comboBox) {
  p.PackagePolars->LoadListOfPolarsORC(comboBox, routing, shownBoat);
}
// Two combo boxes, port before starboard. Both have the same type, so swapping them would compile
// without a word.
void TShellSteps::LoadListOfPolarsHIR(TPackageFactory& p, TInterfaceRouting& routing,
                                      int32_t shownBoat, TComboBox* comboBoxPort,
                                      TComboBox* comboBoxStarboard) {
  p.PackagePolars->LoadListOfPolarsHIR(comboBoxPort, comboBoxStarboard, routing, shownBoat);
}
// The load itself is given only the routing data; the whole data factory is needed for the message
// line. As with the tracks, the refusals are named once the load is done.
void TShellSteps::LoadAllPolars(TPackageFactory& p, TDataFactory& d) {
  NameRefusedFiles(*p.PackagePolars->ToolFactory->FormTools, d,
                   p.PackagePolars->LoadAllPolars(d.InterfaceRouting));
}
// Hands over the coach-boat and tides packages as well, so both must exist before the jumbo charts
// are drawn.
void TShellSteps::RunAndDrawGraphAllJumbos(TPackageFactory& p, TDataFactory& d) {
  p.PackageStripCharts->RunAndDrawGraphAllJumbos(d, *p.PackageCoachBoat, *p.PackageTides);
}
// Needs the coach-boat package but, unlike the jumbo charts, not the tides.
void TShellSteps::RunAndDrawGraphWind(TPackageFactory& p, TDataFactory& d) {
  p.PackageStripCharts->RunAndDrawGraphWind(d, *p.PackageCoachBoat);
}

void TShellSteps::ResetRouting(TRoutingFactory& r) { r.ResetRouting(); }
// Refused while a routing run holds the routing; that run sails the bowline itself at its end.
void TShellSteps::RunBowlineRouting(TRoutingFactory& r) { r.RunBowlineRouting(); }

void TShellSteps::MigrateFileNames(TToolFactory& tools, const std::string& path,
                                   const std::string& ext, const std::string& accountID) {
  tools.FileTools->MigrateFileNames(path, ext, accountID);
}
// Reads the owner file into the three owner lists of InterfaceCloudMain, using the account ID as
// it stands at the call, so the account has to be set beforehand. The reader returns the lines it
// skipped instead of failing, and these are then named to the user.
void TShellSteps::LoadCoachBoatIDs(TToolFactory& tools, TDataFactory& d) {
  TDataFile dataFile;
  TInterfaceCloud& reference = d.InterfaceCloudMain;
  const std::vector<int64_t> skipped = dataFile.LoadCoachBoatIDs(
      tools.FileTools->GetFileName(kCoachBoatsFileName), d.InterfaceSystem.AccountID,
      reference.OwnerIndex, reference.OwnerKey, reference.OwnerValue);
  // An empty list means no line was skipped, and the message line stays as it was.
  if (skipped.empty()) return;
  // The text is put together from the file name, the note on the skipped lines and the reason, as
  // in "Coachboats.txt: <note>: no owner key of 11 digits".
  tools.FormTools->SetMessage(&d.UIControls, UIControlsIndex::Edit_Routing,
                              std::string(kCoachBoatsFileName) + ": " + SkippedLinesNote(skipped) +
                                  ": no owner key of 11 digits",
                              TMessageKind::Refusal);
}
void TShellSteps::SetAccountID(TToolFactory& tools, TDataFactory& d) {
  tools.FileTools->SetAccountID(d);
}
// Picks TFileTools::SaveSettings as the writer and leaves the reporting to SaveSettingsOrSay, so a
// failed save is not silent.
void TShellSteps::SaveSettings(TToolFactory& tools, TDataFactory& d) {
  SaveSettingsOrSay(&TFileTools::SaveSettings, tools, d);
}

// The writer is passed in, so any TFileTools function of that type can be saved through the same
// reporting. An empty string from SaveSettingsOrReport means there is no problem to show; any
// other text goes to the message line as a refusal, and the caller gets no result back.
void SaveSettingsOrSay(TFileTools::TSettingsWriter save, TToolFactory& tools, TDataFactory& data) {
  const std::string problem = tools.FileTools->SaveSettingsOrReport(save, data);
  if (problem.empty()) return;
  tools.FormTools->SetMessage(&data.UIControls, UIControlsIndex::Edit_Routing, problem,
                              TMessageKind::Refusal);
}
