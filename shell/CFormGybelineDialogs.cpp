#include "shell/CFormGybeline.h"

// This file holds the creation of the program's forms: the main window, the message form and
// every dialog the main window opens.

#include "dialogs/CFormBoundaries.h"
#include "dialogs/CFormCourseLayouts.h"
#include "dialogs/CFormCoursesAreas.h"
#include "dialogs/CFormCurrentGRIB.h"
#include "dialogs/CFormCurrentMeasurement.h"
#include "dialogs/CFormCurrentModel.h"
#include "dialogs/CFormCurrentSynthetic.h"
#include "dialogs/CFormCurrentTracks.h"
#include "dialogs/CFormDateTime.h"
#include "dialogs/CFormEditPolars.h"
#include "dialogs/CFormEditPolarsHiR.h"
#include "dialogs/CFormGRIBWind.h"
#include "dialogs/CFormManageCurrent.h"
#include "dialogs/CFormManageTracks.h"
#include "dialogs/CFormManageWind.h"
#include "dialogs/CFormMaps.h"
#include "dialogs/CFormMasterPolars.h"
#include "dialogs/CFormOpenWaters.h"
#include "dialogs/CFormSimulatorCurrent.h"
#include "dialogs/CFormSimulatorWind.h"
#include "dialogs/CFormTideTables.h"
#include "dialogs/CFormTrueWind.h"
#include "dialogs/CFormWaypoints.h"
#include "dialogs/CFormWindMeasurement.h"
#include "dialogs/CFormWindPattern.h"
#include "dialogs/CFormWindPatternTime.h"
#include "exchange/CFormBoatDataViewer.h"
#include "exchange/CFormExport.h"
#include "exchange/CFormImportBoatDataCsv.h"
#include "exchange/CFormImportBoatDataXCsv.h"
#include "exchange/CFormImportCurrent.h"
#include "exchange/CFormImportCurrentCsv.h"
#include "exchange/CFormImportTracksCsv.h"
#include "exchange/CFormImportTracksGPX.h"
#include "exchange/CFormImportWindcsv.h"
#include "exchange/CFormPrintManager.h"
#include "exchange/CFormResults.h"
#include "shell/CFormLight.h"
#include "shell/CFormLog.h"
#include "shell/CFormMaster.h"
#include "shell/CFormMessage.h"
#include "shell/CFormSettings.h"

namespace {

/// Creates a dialog the application owns and gives it to the main window as that kind.
template <typename T>
void AddDialog(TApplication& application, TForm_Gybeline& window, TDialogKind kind) {
  T* dialog = nullptr;
  application.CreateForm(dialog);
  window.SetDialog(kind, dialog);
}

}  // namespace

TForm_Gybeline& CreateGybelineForms(TApplication& application) {
  TForm_Gybeline* Form_Gybeline = nullptr;
  TForm_Message* Form_Message = nullptr;
  TForm_Settings* Form_Settings = nullptr;
  TForm_Master* Form_Master = nullptr;
  TForm_Log* Form_Log = nullptr;
  TForm_Light* Form_Light = nullptr;
  application.CreateForm(Form_Gybeline);
  application.CreateForm(Form_Message);
  application.CreateForm(Form_Settings);
  application.CreateForm(Form_Master);
  application.CreateForm(Form_Log);
  application.CreateForm(Form_Light);
  TForm_Gybeline& window = *Form_Gybeline;
  window.SetDialog(TDialogKind::Settings, Form_Settings);
  window.SetDialog(TDialogKind::Log, Form_Log);
  window.SetDialog(TDialogKind::Light, Form_Light);
  AddDialog<TForm_EditPolars>(application, window, TDialogKind::EditPolars);
  AddDialog<TForm_EditPolarsHiR>(application, window, TDialogKind::EditPolarsHiR);
  AddDialog<TForm_MasterPolars>(application, window, TDialogKind::MasterPolars);
  AddDialog<TForm_Waypoints>(application, window, TDialogKind::Waypoints);
  AddDialog<TForm_SpecialBeat>(application, window, TDialogKind::SpecialBeat);
  AddDialog<TForm_SpecialRun>(application, window, TDialogKind::SpecialRun);
  AddDialog<TForm_SimpleBeatRun>(application, window, TDialogKind::SimpleBeatRun);
  AddDialog<TForm_UpDown>(application, window, TDialogKind::UpDown);
  AddDialog<TForm_Triangle>(application, window, TDialogKind::Triangle);
  AddDialog<TForm_Trapezoid>(application, window, TDialogKind::Trapezoid);
  AddDialog<TForm_CourseAreas>(application, window, TDialogKind::CourseAreas);
  AddDialog<TForm_Boundaries>(application, window, TDialogKind::Boundaries);
  AddDialog<TForm_WindPatternTime>(application, window, TDialogKind::WindPatternTime);
  AddDialog<TForm_TrueWind>(application, window, TDialogKind::TrueWind);
  AddDialog<TForm_GRIBWind>(application, window, TDialogKind::GRIBWind);
  AddDialog<TForm_Maps>(application, window, TDialogKind::Maps);
  AddDialog<TForm_DateTime>(application, window, TDialogKind::DateTime);
  AddDialog<TForm_TideTables>(application, window, TDialogKind::TideTables);
  AddDialog<TForm_SimulatorWind>(application, window, TDialogKind::SimulatorWind);
  AddDialog<TForm_WindPattern>(application, window, TDialogKind::WindPattern);
  AddDialog<TForm_OpenWaters>(application, window, TDialogKind::OpenWaters);
  AddDialog<TForm_ImportCurrent>(application, window, TDialogKind::ImportCurrent);
  AddDialog<TForm_ImportCurrentCsv>(application, window, TDialogKind::ImportCurrentCsv);
  AddDialog<TForm_ExportCurrent>(application, window, TDialogKind::ExportCurrent);
  AddDialog<TForm_ImportWindcsv>(application, window, TDialogKind::ImportWindcsv);
  AddDialog<TForm_ImportWindNMEA>(application, window, TDialogKind::ImportWindNMEA);
  AddDialog<TForm_ImportWindExpedition>(application, window, TDialogKind::ImportWindExpedition);
  AddDialog<TForm_ExportWind>(application, window, TDialogKind::ExportWind);
  AddDialog<TForm_ImportTracksCsv>(application, window, TDialogKind::ImportTracksCsv);
  AddDialog<TForm_ImportTracksGPX>(application, window, TDialogKind::ImportTracksGPX);
  AddDialog<TForm_Results>(application, window, TDialogKind::Results);
  AddDialog<TForm_PrintManager>(application, window, TDialogKind::PrintManager);
  AddDialog<TForm_BoatDataViewer>(application, window, TDialogKind::BoatDataViewer);
  AddDialog<TForm_ImportBoatDataCsv>(application, window, TDialogKind::ImportBoatDataCsv);
  AddDialog<TForm_ImportBoatDataXCsv>(application, window, TDialogKind::ImportBoatDataXCsv);
  AddDialog<TForm_CurrentMeasurement>(application, window, TDialogKind::CurrentMeasurement);
  AddDialog<TForm_WindMeasurement>(application, window, TDialogKind::WindMeasurement);
  AddDialog<TForm_ManageCurrent>(application, window, TDialogKind::ManageCurrent);
  AddDialog<TForm_ManageWind>(application, window, TDialogKind::ManageWind);
  AddDialog<TForm_ManageTracks>(application, window, TDialogKind::ManageTracks);
  AddDialog<TForm_SimulatorCurrent>(application, window, TDialogKind::SimulatorCurrent);
  AddDialog<TForm_CurrentTracks>(application, window, TDialogKind::CurrentTracks);
  AddDialog<TForm_CurrentSynthetic>(application, window, TDialogKind::CurrentSynthetic);
  AddDialog<TForm_CurrentModel>(application, window, TDialogKind::CurrentModel);
  AddDialog<TForm_CurrentGRIB>(application, window, TDialogKind::CurrentGRIB);
  window.CheckDialogs();
  return window;
}
