// TForm_CoursesMaster: the stored courses (local course file and its cloud copy) and Close.
#include "dialogs/CFormCoursesMaster.h"

#include <utility>

#include "cloud/CTPackageCloud.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "shell/CTThreadManageFilterTracks.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageMaps.h"

namespace {

constexpr const char* kErrorSaving = "Error saving course data";
constexpr const char* kErrorLoading = "Error loading course data";
constexpr const char* kNotLoaded = ": the course is not loaded";
constexpr const char* kErrorDeleting = "Error deleting course data";
constexpr const char* kCourseExt = "crs";

std::string CourseLoadingError(const EConvertError& error) {
  return std::string(kErrorLoading) + ": " + error.Message();
}
}  // namespace

std::string TForm_CoursesMaster::LocalCourseFileName() const {
  const std::string fileName = PackageFactory->PackageCourse->GetCourseFileName(
      DataFactory->InterfaceMap, DataFactory->InterfaceCourse);
  return ToolFactory->FileTools->GetFileName(TPackageCourse::kFolderCourses, fileName);
}

void TForm_CoursesMaster::RefillLocalList() {
  PackageFactory->PackageCourse->SetListCourses(ListBox_ListLocal, DataFactory->InterfaceMap,
                                                DataFactory->InterfaceCourse);
}

void TForm_CoursesMaster::ShowCourseNameAndUserID() {
  TPackageCourse& courses = *PackageFactory->PackageCourse;
  courses.SetCourseName(Edit_CourseName);
  courses.SetCourseUserID(Edit_CourseNameUserID);
}

void TForm_CoursesMaster::Edit_CourseNameChangeTracking(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  TPackageCourse& courses = *PackageFactory->PackageCourse;
  const std::string upper = UpperCase(Edit_CourseName->Text());
  if (upper != Edit_CourseName->Text()) SetEdit(tools, Edit_CourseName, upper);
  courses.CourseName = upper;
  courses.ResetCourseUserID(DataFactory->InterfaceSystem);
  courses.SetCourseUserID(Edit_CourseNameUserID);
}

void TForm_CoursesMaster::ListBox_ListLocalClick(TObject*) {
  TPackageCourse& courses = *PackageFactory->PackageCourse;
  const TListBoxItem* item = ListBox_ListLocal->Selected();
  if (item == nullptr) {
    courses.ResetCourseName();
    courses.ResetCourseUserID(DataFactory->InterfaceSystem);
  } else {
    courses.GetCourseNameAndUserID(item->Text());
  }
  ShowCourseNameAndUserID();
}

// A write error is reported like a refused name: the file and the list stay as they were.
void TForm_CoursesMaster::Button_SaveLocalClick(TObject*) {
  bool saved = false;
  try {
    saved = PackageFactory->PackageCourse->SaveCourse(DataFactory->InterfaceMap,
                                                      DataFactory->InterfaceCourse);
  } catch (const Exception&) {
    saved = false;
  }
  if (saved) {
    RefillLocalList();
  } else {
    ToolFactory->FormTools->SetMessage(Edit_Message, kErrorSaving, TMessageKind::Refusal);
  }
}

// A damaged course section changes nothing and is reported as a failed load, with the file and
// the line that stopped it. A course whose marks the layout refuses is not taken either: its
// marks were read into the chart, so the whole course shown before is put back, and a refusal
// that leaves everything as it was is no edit (Close would reset the routing for it).
bool TForm_CoursesMaster::LoadCourse(const std::string& fileName) {
  TPackageCourse& courses = *PackageFactory->PackageCourse;
  courses.StoreCourseShown(*DataFactory);
  bool loaded = false;
  try {
    loaded = courses.LoadCourse(fileName, *DataFactory);
  } catch (const EConvertError& error) {
    ToolFactory->FormTools->SetMessage(Edit_Message, CourseLoadingError(error),
                                       TMessageKind::Refusal);
    return false;
  }
  if (!loaded) {
    ToolFactory->FormTools->SetMessage(Edit_Message, kErrorLoading, TMessageKind::Refusal);
    return false;
  }
  const bool laidOut = PackageFactory->PackageMaps->GetCourseBySettings(*DataFactory);
  if (laidOut) {
    IsEdited = true;
  } else {
    ToolFactory->FormTools->SetMessage(Edit_Message, DataFactory->AMessage + kNotLoaded,
                                       TMessageKind::Refusal);
    courses.RestoreCourseShown(*DataFactory);
  }
  JobSteps().GetCourseTracks(*PackageFactory, *DataFactory);
  CustomSetDataCourse();
  return laidOut;
}

void TForm_CoursesMaster::Button_LoadLocalClick(TObject*) { LoadCourse(LocalCourseFileName()); }

void TForm_CoursesMaster::Button_DeleteLocalClick(TObject*) {
  TPackageCourse& courses = *PackageFactory->PackageCourse;
  if (!courses.DeleteCourse(DataFactory->InterfaceMap, DataFactory->InterfaceCourse)) {
    ToolFactory->FormTools->SetMessage(Edit_Message, kErrorDeleting, TMessageKind::Refusal);
    return;
  }
  IsEdited = true;
  CustomSetDataCourse();
  RefillLocalList();
  courses.ResetCourseName();
  courses.ResetCourseUserID(DataFactory->InterfaceSystem);
  ShowCourseNameAndUserID();
}

void TForm_CoursesMaster::Button_ResetClick(TObject*) {
  IsEdited = true;
  JobSteps().ResetCourseData(*PackageFactory, *DataFactory);
  CustomSetDataCourse();
  CustomApplySettings();
}

// ---- Cloud -------------------------------------------------------------------------------------

void TForm_CoursesMaster::RequestCloud(TCloudFileMode fileMode, TButton* action) {
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  SetCloudRequest(
      request, {Button_Sync, action, Button_Close, Edit_Sync, ListBox_List},
      {TPackageCourse::kFolderCourses, TPackageCourse::kFolderCourses, kCourseExt, fileMode,
       PackageFactory->PackageCourse->GetCourseFileName(DataFactory->InterfaceMap,
                                                        DataFactory->InterfaceCourse)});
  PackageCloud->SyncCloudSection(request);
}

void TForm_CoursesMaster::Button_SyncClick(TObject*) {
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  PackageCloud->WriteLogCloud("Sync courses");
  RequestCloud(TCloudFileMode::Synchronise, nullptr);
}

// The course is loaded from the cloud copy and joins the course file only once it is taken: a
// damaged course, or one whose marks the layout refuses, leaves the course file, its list and the
// course name as they were (its section stayed there, listed as a course of the chart).
void TForm_CoursesMaster::Button_LoadCloudClick(TObject*) {
  const TListBoxItem* item = ListBox_List->Selected();
  if (item == nullptr) return;
  TPackageCourse& courses = *PackageFactory->PackageCourse;
  const std::string shownName = courses.CourseName;
  const std::string shownUserID = courses.CourseUserID;
  courses.GetCourseNameAndUserID(item->Text());
  const std::string cloudFileName = ToolFactory->FileTools->GetFileNameCloud(
      courses.GetCourseFileName(DataFactory->InterfaceMap, DataFactory->InterfaceCourse));
  if (!LoadCourse(cloudFileName)) {
    courses.CourseName = shownName;
    courses.CourseUserID = shownUserID;
    return;
  }
  courses.CopyCourse(cloudFileName, LocalCourseFileName(), item->Text());
  RefillLocalList();
  ShowCourseNameAndUserID();
}

void TForm_CoursesMaster::Button_DeleteCloudClick(TObject*) {
  const TListBoxItem* item = ListBox_List->Selected();
  if (item == nullptr) return;
  DataFactory->InterfaceCloudUser.FileSection = item->Text();
  RequestCloud(TCloudFileMode::Delete, Button_DeleteCloud);
}

void TForm_CoursesMaster::Button_UploadCloudClick(TObject* sender) {
  Button_SaveLocalClick(sender);
  const TPackageCourse& courses = *PackageFactory->PackageCourse;
  if (courses.GetCourseName().empty()) return;
  DataFactory->InterfaceCloudUser.FileSection = courses.GetCourseNameAndUserID();
  RequestCloud(TCloudFileMode::Upload, Button_UploadCloud);
}

// ---- Close -------------------------------------------------------------------------------------

void TForm_CoursesMaster::Button_CloseClick(TObject*) {
  if (std::exchange(RefusedOnClose, false)) return;
  Close();
}

// The window's close box closes the dialog as its Close button does: the steps run here, on every
// closing, so the main window is not left with the old routing under a changed course. A dialog
// already hidden has had its closing (a close asked twice runs the steps once).
void TForm_CoursesMaster::FormClose(TObject*, TCloseAction&) {
  if (!Visible()) return;
  TInterfaceTracks& tracks = DataFactory->InterfaceTracks;
  tracks.FilterValid = false;
  if (tracks.FilterShowTracks && tracks.FilterStartBox) {
    TThread::Create<TThreadManageFilterTracks>(nullptr, *ToolFactory, *PackageFactory, *DataFactory,
                                               *RoutingFactory);
  }
  // The views last refreshed while the dialog was open, before the reset: without a refresh
  // the main window kept the old leg's results and routes under the changed course.
  if (IsEdited) {
    JobSteps().ResetRouting(*RoutingFactory);
    ShellSteps().RunAndDrawGraphAllJumbos(*PackageFactory, *DataFactory);
    StartFormDataJob();
  }
  JobSteps().SaveSettingsCourse(*ToolFactory, *DataFactory);
}
