// Gybeline: the application object, the main window first (it becomes the main form), then the
// other forms in their fixed order. With a display the main window opens on the screen and the
// program runs until it is closed; without one the program runs what a new user would do first
// and quits (shell/CTHeadlessRun.h).
//
// Usage: gybeline [PICTURES_FOLDER]   (headless: the pictures go to the documents folder unless given)
#include <iostream>
#include <string>

#include "platform/display/FormDisplay.h"
#include "platform/fmx/Forms.h"
#include "platform/rtl/IOUtils.h"
#include "shell/CFormGybeline.h"
#include "shell/CFormLight.h"
#include "shell/CFormLog.h"
#include "shell/CFormMaster.h"
#include "shell/CFormMessage.h"
#include "shell/CFormSettings.h"
#include "shell/CTHeadlessRun.h"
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
#include "exchange/CFormImportCurrent.h"
#include "exchange/CFormImportBoatDataCsv.h"
#include "exchange/CFormImportBoatDataXCsv.h"
#include "exchange/CFormImportCurrentCsv.h"
#include "exchange/CFormImportTracksCsv.h"
#include "exchange/CFormImportTracksGPX.h"
#include "exchange/CFormImportWindcsv.h"
#include "exchange/CFormPrintManager.h"
#include "exchange/CFormResults.h"

namespace {

/// Creates a dialog the application owns and lets the main window open it by its class name.
template <typename T>
void AddDialog(TApplication& application, TForm_Gybeline& window, const std::string& className) {
  T* dialog = nullptr;
  application.CreateForm(dialog);
  window.SetDialog(className, dialog);
}

}  // namespace

int main(int argc, char** argv) {
  TApplication application;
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
  Form_Gybeline->SetDialog("TForm_Settings", Form_Settings);
  Form_Gybeline->SetDialog("TForm_Log", Form_Log);
  Form_Gybeline->SetDialog("TForm_Light", Form_Light);
  TForm_Gybeline& window = *Form_Gybeline;
  AddDialog<TForm_EditPolars>(application, window, "TForm_EditPolars");
  AddDialog<TForm_EditPolarsHiR>(application, window, "TForm_EditPolarsHiR");
  AddDialog<TForm_MasterPolars>(application, window, "TForm_MasterPolars");
  AddDialog<TForm_Waypoints>(application, window, "TForm_Waypoints");
  AddDialog<TForm_SpecialBeat>(application, window, "TForm_SpecialBeat");
  AddDialog<TForm_SpecialRun>(application, window, "TForm_SpecialRun");
  AddDialog<TForm_SimpleBeatRun>(application, window, "TForm_SimpleBeatRun");
  AddDialog<TForm_UpDown>(application, window, "TForm_UpDown");
  AddDialog<TForm_Triangle>(application, window, "TForm_Triangle");
  AddDialog<TForm_Trapezoid>(application, window, "TForm_Trapezoid");
  AddDialog<TForm_CourseAreas>(application, window, "TForm_CourseAreas");
  AddDialog<TForm_Boundaries>(application, window, "TForm_Boundaries");
  AddDialog<TForm_WindPatternTime>(application, window, "TForm_WindPatternTime");
  AddDialog<TForm_TrueWind>(application, window, "TForm_TrueWind");
  AddDialog<TForm_GRIBWind>(application, window, "TForm_GRIBWind");
  AddDialog<TForm_Maps>(application, window, "TForm_Maps");
  AddDialog<TForm_DateTime>(application, window, "TForm_DateTime");
  AddDialog<TForm_TideTables>(application, window, "TForm_TideTables");
  AddDialog<TForm_SimulatorWind>(application, window, "TForm_SimulatorWind");
  AddDialog<TForm_WindPattern>(application, window, "TForm_WindPattern");
  AddDialog<TForm_OpenWaters>(application, window, "TForm_OpenWaters");
  AddDialog<TForm_ImportCurrent>(application, window, "TForm_ImportCurrent");
  AddDialog<TForm_ImportCurrentCsv>(application, window, "TForm_ImportCurrentCsv");
  AddDialog<TForm_ExportCurrent>(application, window, "TForm_ExportCurrent");
  AddDialog<TForm_ImportWindcsv>(application, window, "TForm_ImportWindcsv");
  AddDialog<TForm_ImportWindNMEA>(application, window, "TForm_ImportWindNMEA");
  AddDialog<TForm_ImportWindExpedition>(application, window, "TForm_ImportWindExpedition");
  AddDialog<TForm_ExportWind>(application, window, "TForm_ExportWind");
  AddDialog<TForm_ImportTracksCsv>(application, window, "TForm_ImportTracksCsv");
  AddDialog<TForm_ImportTracksGPX>(application, window, "TForm_ImportTracksGPX");
  AddDialog<TForm_Results>(application, window, "TForm_Results");
  AddDialog<TForm_PrintManager>(application, window, "TForm_PrintManager");
  AddDialog<TForm_BoatDataViewer>(application, window, "TForm_BoatDataViewer");
  AddDialog<TForm_ImportBoatDataCsv>(application, window, "TForm_ImportBoatDataCsv");
  AddDialog<TForm_ImportBoatDataXCsv>(application, window, "TForm_ImportBoatDataXCsv");
  AddDialog<TForm_CurrentMeasurement>(application, window, "TForm_CurrentMeasurement");
  AddDialog<TForm_WindMeasurement>(application, window, "TForm_WindMeasurement");
  AddDialog<TForm_ManageCurrent>(application, window, "TForm_ManageCurrent");
  AddDialog<TForm_ManageWind>(application, window, "TForm_ManageWind");
  AddDialog<TForm_ManageTracks>(application, window, "TForm_ManageTracks");
  AddDialog<TForm_SimulatorCurrent>(application, window, "TForm_SimulatorCurrent");
  AddDialog<TForm_CurrentTracks>(application, window, "TForm_CurrentTracks");
  AddDialog<TForm_CurrentSynthetic>(application, window, "TForm_CurrentSynthetic");
  AddDialog<TForm_CurrentModel>(application, window, "TForm_CurrentModel");
  AddDialog<TForm_CurrentGRIB>(application, window, "TForm_CurrentGRIB");

  if (DisplayAvailable()) {
    TFormDisplay display(application);
    application.Run();
    return 0;
  }
  const std::string pictures = argc > 1 ? argv[1] : GetDocumentsPath();
  THeadlessRun run(*Form_Gybeline, pictures, std::cout);
  return run.Execute();
}
