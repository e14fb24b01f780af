/*
 * Forms are created in one pass and connected in a second. CreateGybelineForms has the application
 * create the main window first, then the other forms, and AddDialog stores each dialog's pointer
 * in the window under its kind. ConnectDialogForms later follows kConnectOrder, asks the window
 * for the dialog of each kind and hands it the window's shared objects. Both passes are fold
 * expressions over compile-time kinds, so the class of each dialog is known statically and no
 * run-time switch is needed. A dialog that is not yet in the window when the second pass runs is
 * skipped.
 */
#include "shell/CFormGybeline.h"

// This file holds the creation of the program's forms (the main window, the message form and
// every dialog the main window opens) and the start-up's connection of the dialogs.

#include <concepts>
#include <cstddef>
#include <utility>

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

/// Creates the dialog of Kind, a form of the kind's class that the application owns, and gives
/// it to the main window.
template <TDialogKind Kind>
void AddDialog(TApplication& application, TForm_Gybeline& window) {
  // Checked for each kind that is instantiated, so a kind mapped to a class that is not a form
  // stops the build here with a readable message instead of failing inside CreateForm.
  static_assert(std::derived_from<TDialogClass<Kind>, TForm>, "a dialog is a form");
  // The pointer's declared type tells CreateForm which class to build, and the call fills the
  // pointer in.
  TDialogClass<Kind>* dialog = nullptr;
  application.CreateForm(dialog);
  // From here on the dialog is found by its kind: ConnectDialog gets the same pointer back through
  // window.Dialog<Kind>().
  window.SetDialog<Kind>(dialog);
}

/// The dialogs of the kinds from First on, in kind order.
template <size_t First, size_t... Next>
void AddDialogsFrom(TApplication& application, TForm_Gybeline& window,
                    std::index_sequence<Next...>) {
  (AddDialog<static_cast<TDialogKind>(First + Next)>(application, window), ...);
}

/// The dialogs in the order the start-up connects them (one of them twice).
constexpr TDialogKind kConnectOrder[] = {TDialogKind::Log,
                                         TDialogKind::Settings,
                                         TDialogKind::Light,
                                         TDialogKind::Maps,
                                         TDialogKind::EditPolars,
                                         TDialogKind::EditPolarsHiR,
                                         TDialogKind::MasterPolars,
                                         TDialogKind::Waypoints,
                                         TDialogKind::SpecialBeat,
                                         TDialogKind::SpecialRun,
                                         TDialogKind::SimpleBeatRun,
                                         TDialogKind::UpDown,
                                         TDialogKind::Triangle,
                                         TDialogKind::Trapezoid,
                                         TDialogKind::TrueWind,
                                         TDialogKind::GRIBWind,
                                         TDialogKind::SimulatorWind,
                                         TDialogKind::CurrentGRIB,
                                         TDialogKind::CurrentModel,
                                         TDialogKind::OpenWaters,
                                         TDialogKind::DateTime,
                                         TDialogKind::TideTables,
                                         TDialogKind::CurrentMeasurement,
                                         TDialogKind::WindMeasurement,
                                         TDialogKind::ManageCurrent,
                                         TDialogKind::ManageWind,
                                         TDialogKind::ManageTracks,
                                         TDialogKind::SimulatorCurrent,
                                         TDialogKind::CurrentTracks,
                                         TDialogKind::ImportCurrent,
                                         TDialogKind::ImportCurrentCsv,
                                         TDialogKind::ExportCurrent,
                                         TDialogKind::ImportWindExpedition,
                                         TDialogKind::ImportWindcsv,
                                         TDialogKind::ImportWindNMEA,
                                         TDialogKind::ExportWind,
                                         TDialogKind::ImportTracksCsv,
                                         TDialogKind::ImportTracksGPX,
                                         TDialogKind::CurrentSynthetic,
                                         TDialogKind::CurrentSynthetic,
                                         TDialogKind::Results,
                                         TDialogKind::PrintManager,
                                         TDialogKind::CourseAreas,
                                         TDialogKind::Boundaries,
                                         TDialogKind::WindPattern,
                                         TDialogKind::WindPatternTime,
                                         TDialogKind::ImportBoatDataCsv,
                                         TDialogKind::ImportBoatDataXCsv,
                                         TDialogKind::BoatDataViewer};

/// Gives the dialog of Kind, when the window has one, the window's shared objects.
template <TDialogKind Kind>
void ConnectDialog(const TForm_Gybeline& window) {
  // Stricter than the check in AddDialog, which accepts any TForm. It applies just to the kinds in
  // kConnectOrder, so a dialog that does not derive from TForm_Master can be created but not
  // listed there.
  static_assert(std::derived_from<TDialogClass<Kind>, TForm_Master>, "a dialog is connected");
  // A kind without a dialog is passed over, and the remaining steps still run.
  if (auto* dialog = window.Dialog<Kind>()) {
    // get() lends plain pointers and the window keeps the ownership. CurrentSynthetic stands twice
    // in kConnectOrder, so Connect runs twice on that dialog and has to accept the same objects
    // again.
    dialog->Connect(window.PackageCloud.get(), window.ToolFactory.get(),
                    window.PackageFactory.get(), window.DataFactory.get(),
                    window.RoutingFactory.get());
  }
}

/// The dialogs of kConnectOrder's steps, in that order.
template <size_t... Step>
void ConnectDialogsInOrder(const TForm_Gybeline& window, std::index_sequence<Step...>) {
  (ConnectDialog<kConnectOrder[Step]>(window), ...);
}

}  // namespace

// Creates the forms in a fixed order and returns the main window. The window has to exist before
// the first AddDialog call, because each of those calls stores its dialog in it. Settings is
// created ahead of the master form, Log and Light after it, and the remaining dialogs follow in
// kind order.
TForm_Gybeline& CreateGybelineForms(TApplication& application) {
  TForm_Gybeline* Form_Gybeline = nullptr;
  TForm_Message* Form_Message = nullptr;
  // The message form and the master form are not handed to the window; their pointers are local
  // and end with this function, while the forms themselves stay with the application.
  TForm_Master* Form_Master = nullptr;
  application.CreateForm(Form_Gybeline);
  application.CreateForm(Form_Message);
  // Can be bound only now, since CreateForm has just filled the pointer.
  TForm_Gybeline& window = *Form_Gybeline;
  AddDialog<TDialogKind::Settings>(application, window);
  application.CreateForm(Form_Master);
  AddDialog<TDialogKind::Log>(application, window);
  AddDialog<TDialogKind::Light>(application, window);
  // The sequence below counts from 0 and AddDialogsFrom adds this index, so creation runs from
  // EditPolars to the last kind. If first were 3 and kDialogCount 10, the offsets 0 to 6 would
  // give the kinds 3 to 9. A kind added after EditPolars is thus created without a change here;
  // one placed before it needs its own AddDialog call.
  constexpr size_t first = DialogIndex(TDialogKind::EditPolars);
  AddDialogsFrom<first>(application, window, std::make_index_sequence<kDialogCount - first>());
  // Has to follow the last AddDialog call, so that the check sees the full set.
  window.CheckDialogs();
  return window;
}

// Needs the dialogs and the window's shared objects in place, as both are read at the moment of
// the call. The number of steps comes from the array itself, so a new entry in kConnectOrder is
// picked up, whereas a new kind that is missing from the array is created but not connected.
void TForm_Gybeline::ConnectDialogForms() {
  ConnectDialogsInOrder(*this, std::make_index_sequence<std::size(kConnectOrder)>());
}
