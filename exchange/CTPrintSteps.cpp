/*
 * Carries out the default print steps by passing each call straight on: chart, tide and some
 * course steps to the packages, routing mostly to the routing factory, and the rest to JobSteps()
 * or ShellSteps(). It keeps no state and enforces no order, so the print run itself must take the
 * steps in a working sequence.
 */
#include "exchange/CTPrintSteps.h"

#include "data/CTDataFactory.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"

void TPrintSteps::SetPreViewCourseMarksBeatRun(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->SetPreViewCourseMarksBeatRun(d);
}
void TPrintSteps::GetCourseBySettings(TPackageFactory& p, TDataFactory& d) {
  JobSteps().GetCourseBySettings(p, d);
}
void TPrintSteps::GetCourseTracks(TPackageFactory& p, TDataFactory& d) {
  JobSteps().GetCourseTracks(p, d);
}
void TPrintSteps::LoadSettingsCourse(TToolFactory& t, TDataFactory& d) {
  JobSteps().LoadSettingsCourse(t, d);
}
void TPrintSteps::SetRoutingAll(TPackageFactory& p, TInterfaceCourse& course) {
  p.PackageCourse->SetRoutingAll(course);
}
void TPrintSteps::SetRoutingLeg(TPackageFactory& p, int32_t indexLeg, TInterfaceCourse& course) {
  p.PackageCourse->SetRoutingLeg(indexLeg, course);
}
void TPrintSteps::SetDrawLeg(TPackageFactory& p, int32_t indexLeg, TInterfaceCourse& course) {
  JobSteps().SetDrawLeg(p, indexLeg, course);
}

void TPrintSteps::CopyBitmapToStoredScreen(TPackageFactory& p) {
  // The null argument is fixed here; a print run cannot choose another through this port.
  p.PackageMaps->CopyBitmapToStoredScreen(nullptr);
}
void TPrintSteps::InitScreenSize(TPackageFactory& p, TInterfaceMap& map, float width,
                                 float height) {
  // The map comes first in this port but last in the package call, and width and height are both
  // floats, so swapping those two would compile unnoticed.
  p.PackageMaps->InitScreenSize(width, height, map);
}
void TPrintSteps::InitPrinterScreen(TPackageFactory& p) { p.PackageMaps->InitPrinterScreen(); }
void TPrintSteps::ZoomCourse(TPackageFactory& p, TDataFactory& d) { p.PackageMaps->ZoomCourse(d); }
void TPrintSteps::GetDeviceProjection(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->GetDeviceProjection(d);
}
void TPrintSteps::DrawAllOnOffScreen(TPackageFactory& p, TDataFactory& d) {
  p.PackageMaps->DrawAllOnOffScreen(d);
}
void TPrintSteps::CopyOffScreenToPrinterScreen(TPackageFactory& p) {
  p.PackageMaps->CopyOffScreenToPrinterScreen();
}
void TPrintSteps::SyncAllOnDisplay(TPackageFactory& p, TDataFactory& d) {
  ShellSteps().SyncAllOnDisplay(p, d);
}

void TPrintSteps::LoadTidesFromFile(TPackageFactory& p, TDataFactory& d) {
  ShellSteps().LoadTidesFromFile(p, d);
}
// The moment comes from the caller and is in GMT; the other tide steps take no time argument.
void TPrintSteps::SetTimeToHW(TPackageFactory& p, TDataFactory& d, TDateTime timeGMT) {
  p.PackageTides->SetTimeToHW(timeGMT, d);
}
void TPrintSteps::GetTidesBar(TPackageFactory& p, TDataFactory& d) {
  p.PackageTides->GetTidesBar(d);
}
void TPrintSteps::IntpAllCubes(TPackageFactory& p, TDataFactory& d) {
  JobSteps().IntpAllCubes(p, d);
}

void TPrintSteps::KeepRoutes(TRoutingFactory& r) { r.KeepRoutes(); }
// Unlike the other routing steps this one goes through JobSteps(), so a change to the job step's
// reset also reaches the print run.
void TPrintSteps::ResetRouting(TRoutingFactory& r) { JobSteps().ResetRouting(r); }
// The one step that returns a value; it is passed on unchanged so that the caller can tell a
// refused run from a routed one.
bool TPrintSteps::RunRoutingPrinter(TRoutingFactory& r) { return r.RunRoutingPrinter(); }
void TPrintSteps::RunRoutingThread(TRoutingFactory& r) { r.RunRoutingThread(); }
