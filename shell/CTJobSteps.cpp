/*
 * Turns each step of a job into one call on the package, routing factory or file tools that do the
 * work, so a caller needs only the factories and the shared data. Most steps forward their
 * arguments and keep nothing themselves; results stay in the data they were handed or come back as
 * the return value. Three steps add decisions of their own: linking the course to the wind,
 * loading a polar and loading the course settings each look at the outcome and write a refusal
 * into Edit_Routing when it calls for one. The order of the steps is left to the caller.
 */
#include "shell/CTJobSteps.h"

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageStripCharts.h"
#include "routing/CTLegLack.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRoutingFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageMaps.h"

void TJobSteps::IntpAllCubes(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->IntpAllCubes(d);
}
void TJobSteps::IntpWind(TPackageFactory& p, TDataFactory& d, int32_t boat) {
  p.PackageMaps->IntpWind(boat, d);
}
void TJobSteps::CopyTrueWindCube(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->CopyTrueWindCube(d);
}
void TJobSteps::BuildPatternWindCube(TPackageFactory& p, TDataFactory& d, int32_t boat) {
  p.PackageMaps->BuildPatternWindCube(boat, d);
}
void TJobSteps::ResetCourseData(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->ResetCourseData(d);
}
void TJobSteps::GetCourseBySettings(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->GetCourseBySettings(d);
}
void TJobSteps::SetPreViewCourseMarks(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->SetPreViewCourseMarks(d);
}
void TJobSteps::GetCourseTracks(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->GetCourseTracks(d);
}
void TJobSteps::CheckCourseOpenWaters(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->CheckCourseOpenWaters(d);
}
void TJobSteps::SetListBoatRoutingAtTime(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->SetListBoatRoutingAtTime(d);
}

// The shown boat's wind at the course's first mark lacks at the shown time: said as the routing
// says it, with where its GRIB file ends when that is why.
static std::string NoWindAtCourse(const TDataFactory& d) {
  // Reads the first buoy without a check, so the course must have at least one mark when this is
  // called. The array has one element because only that mark is asked about.
  const TBogen marks[] = {TMathTools::MinutesToBogen(d.InterfaceMap.MapListBuoys[0].Position)};
  TDateTools dateTools;
  return WithReason(NoDataMessage(TLegLack::Wind, d.IndexBoat, d.InterfaceLight.MultiBoat),
                    NoDataReason(TLegLack::Wind, d.InterfaceRouting, d.IndexBoat,
                                 d.InterfaceTime.DateTimeGMT, marks, dateTools));
}

// A course left as it was is said: the click had no other answer.
void TJobSteps::SetLinkCourseToWind(TPackageFactory& p, TDataFactory& d) {
  const TWindLink link = p.PackageMaps->SetLinkCourseToWind(d);
  // Both of these outcomes end without a message; every other one goes on to the refusal below.
  if (link == TWindLink::Turned || link == TWindLink::Kept) return;
  // Only the lack of wind gets its text built here. For the remaining outcomes d.AMessage is read
  // as it stands right after the call, so nothing that could overwrite it may come in between.
  const std::string text = link == TWindLink::NoWind ? NoWindAtCourse(d) : d.AMessage;
  p.PackageMaps->ToolFactory->FormTools->SetMessage(&d.UIControls, UIControlsIndex::Edit_Routing,
                                                    text, TMessageKind::Refusal);
}
void TJobSteps::SetDrawLeg(TPackageFactory& p, int32_t indexLeg, TInterfaceCourse& course) {
  p.PackageCourse->SetDrawLeg(indexLeg, course);
}
void TJobSteps::SetMouseRightClick(TPackageFactory& p, bool value) {
  p.PackageMaps->SetMouseRightClick(value);
}
void TJobSteps::StorePosition(TPackageFactory& p, const TInterfaceMap& map, int32_t index) {
  p.PackageCourse->StorePosition(index, map);
}
void TJobSteps::RestorePosition(TPackageFactory& p, TInterfaceMap& map, int32_t index) {
  p.PackageCourse->RestorePosition(index, map);
}
bool TJobSteps::GetSettingsByMarkPositions(TPackageFactory& p, TDataFactory& d, int32_t index,
                                           const TMinutes& position) {
  return p.PackageMaps->GetSettingsByMarkPositions(index, position, d);
}
// The outcome goes back to the caller unexamined, as in SaveListCourseArea: no message is shown
// from here.
TDataSetSaved TJobSteps::SaveListBoundary(TPackageFactory& p, const TInterfaceMap& map) {
  return p.PackageCourse->SaveListBoundary(map.MapListBoundary);
}
TDataSetSaved TJobSteps::SaveListCourseArea(TPackageFactory& p, const TInterfaceCourse& course) {
  return p.PackageCourse->SaveListCourseArea(course.ListCourseArea);
}
void TJobSteps::DrawGraphLineX(TPackageFactory& p, TDataFactory& d) {
  p.PackageStripCharts->DrawGraphLineX(d, *p.PackageCoachBoat, *p.PackageTides);
}
bool TJobSteps::LoadPolarsEntry(TPackageFactory& p, TDataFactory& d, int32_t index, bool orc,
                                TPolars& polars) {
  const TInterfaceRouting& routing = d.InterfaceRouting;
  // Read apart: a file that gives no table must not take the boat's polar, nor its name in the
  // chart's settings, with it.
  TPolars read;
  // The copy starts from the boat's present polar, so whatever the next two calls leave untouched
  // keeps its value when the copy is written back.
  polars.CopyTo(read);
  // The index counts within the list that orc selects, so the same number means another entry when
  // the flag changes. This comes before LoadPolars, which is given nothing but the copy to tell it
  // what to load.
  p.PackagePolars->GetPolarsNameAndOwner(index, read,
                                         orc ? routing.ListPolarsORC : routing.ListPolarsHIRP);
  // A value here is the text of the refusal; an empty optional means the table was loaded.
  const std::optional<std::string> refused = p.PackagePolars->LoadPolars(read);
  if (refused) {
    p.PackagePolars->ToolFactory->FormTools->SetMessage(
        &d.UIControls, UIControlsIndex::Edit_Routing, *refused + "; the boat keeps its polar",
        TMessageKind::Refusal);
    return false;
  }
  // The first change to the caller's polar, reached only after a successful load; on false it is
  // exactly as it was passed in.
  read.CopyTo(polars);
  return true;
}
void TJobSteps::ResetRouting(TRoutingFactory& r) { r.ResetRouting(); }
void TJobSteps::SetRoutingInTime(TRoutingFactory& r) { r.SetRoutingInTime(); }
void TJobSteps::RunBowlineRouting(TRoutingFactory& r) { r.RunBowlineRouting(); }
// A damaged layout of the chosen course is said as it is at the start: the course dialog's
// choice of it showed the stand-in without a word.
void TJobSteps::LoadSettingsCourse(TToolFactory& t, TDataFactory& d) {
  const TSettingsLoadResult loaded = t.FileTools->LoadSettingsCourse(d);
  // The step returns nothing, so the message is the only sign a caller's user gets of a load that
  // was not clean.
  if (loaded.IsClean()) return;
  t.FormTools->SetMessage(&d.UIControls, UIControlsIndex::Edit_Routing, loaded.Text(),
                          TMessageKind::Refusal);
}
void TJobSteps::SaveSettingsCourse(TToolFactory& t, TDataFactory& d) {
  t.FileTools->SaveSettingsCourse(d);
}
void TJobSteps::SaveSettingsMap(TToolFactory& t, TDataFactory& d) {
  SaveSettingsOrSay(&TFileTools::SaveSettingsMap, t, d);
}
