#pragma once
// The dialogs the main window opens, each named once. A menu entry, a button and the start-up name
// a dialog by its kind, so a dialog left out of this list or misspelt is a compile error rather
// than a click that silently opens nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

/// In the order the program creates the dialogs.
enum class TDialogKind : uint8_t {
  Settings,
  Log,
  Light,
  EditPolars,
  EditPolarsHiR,
  MasterPolars,
  Waypoints,
  SpecialBeat,
  SpecialRun,
  SimpleBeatRun,
  UpDown,
  Triangle,
  Trapezoid,
  CourseAreas,
  Boundaries,
  WindPatternTime,
  TrueWind,
  GRIBWind,
  Maps,
  DateTime,
  TideTables,
  SimulatorWind,
  WindPattern,
  OpenWaters,
  ImportCurrent,
  ImportCurrentCsv,
  ExportCurrent,
  ImportWindcsv,
  ImportWindNMEA,
  ImportWindExpedition,
  ExportWind,
  ImportTracksCsv,
  ImportTracksGPX,
  Results,
  PrintManager,
  BoatDataViewer,
  ImportBoatDataCsv,
  ImportBoatDataXCsv,
  CurrentMeasurement,
  WindMeasurement,
  ManageCurrent,
  ManageWind,
  ManageTracks,
  SimulatorCurrent,
  CurrentTracks,
  CurrentSynthetic,
  CurrentModel,
  CurrentGRIB
};

/// A dialog's kind and the class of its form.
struct TDialogName {
  TDialogKind Kind;
  std::string_view ClassName;
};

/// Every dialog, in the order of TDialogKind (checked below).
inline constexpr TDialogName kDialogNames[] = {
    {TDialogKind::Settings, "TForm_Settings"},
    {TDialogKind::Log, "TForm_Log"},
    {TDialogKind::Light, "TForm_Light"},
    {TDialogKind::EditPolars, "TForm_EditPolars"},
    {TDialogKind::EditPolarsHiR, "TForm_EditPolarsHiR"},
    {TDialogKind::MasterPolars, "TForm_MasterPolars"},
    {TDialogKind::Waypoints, "TForm_Waypoints"},
    {TDialogKind::SpecialBeat, "TForm_SpecialBeat"},
    {TDialogKind::SpecialRun, "TForm_SpecialRun"},
    {TDialogKind::SimpleBeatRun, "TForm_SimpleBeatRun"},
    {TDialogKind::UpDown, "TForm_UpDown"},
    {TDialogKind::Triangle, "TForm_Triangle"},
    {TDialogKind::Trapezoid, "TForm_Trapezoid"},
    {TDialogKind::CourseAreas, "TForm_CourseAreas"},
    {TDialogKind::Boundaries, "TForm_Boundaries"},
    {TDialogKind::WindPatternTime, "TForm_WindPatternTime"},
    {TDialogKind::TrueWind, "TForm_TrueWind"},
    {TDialogKind::GRIBWind, "TForm_GRIBWind"},
    {TDialogKind::Maps, "TForm_Maps"},
    {TDialogKind::DateTime, "TForm_DateTime"},
    {TDialogKind::TideTables, "TForm_TideTables"},
    {TDialogKind::SimulatorWind, "TForm_SimulatorWind"},
    {TDialogKind::WindPattern, "TForm_WindPattern"},
    {TDialogKind::OpenWaters, "TForm_OpenWaters"},
    {TDialogKind::ImportCurrent, "TForm_ImportCurrent"},
    {TDialogKind::ImportCurrentCsv, "TForm_ImportCurrentCsv"},
    {TDialogKind::ExportCurrent, "TForm_ExportCurrent"},
    {TDialogKind::ImportWindcsv, "TForm_ImportWindcsv"},
    {TDialogKind::ImportWindNMEA, "TForm_ImportWindNMEA"},
    {TDialogKind::ImportWindExpedition, "TForm_ImportWindExpedition"},
    {TDialogKind::ExportWind, "TForm_ExportWind"},
    {TDialogKind::ImportTracksCsv, "TForm_ImportTracksCsv"},
    {TDialogKind::ImportTracksGPX, "TForm_ImportTracksGPX"},
    {TDialogKind::Results, "TForm_Results"},
    {TDialogKind::PrintManager, "TForm_PrintManager"},
    {TDialogKind::BoatDataViewer, "TForm_BoatDataViewer"},
    {TDialogKind::ImportBoatDataCsv, "TForm_ImportBoatDataCsv"},
    {TDialogKind::ImportBoatDataXCsv, "TForm_ImportBoatDataXCsv"},
    {TDialogKind::CurrentMeasurement, "TForm_CurrentMeasurement"},
    {TDialogKind::WindMeasurement, "TForm_WindMeasurement"},
    {TDialogKind::ManageCurrent, "TForm_ManageCurrent"},
    {TDialogKind::ManageWind, "TForm_ManageWind"},
    {TDialogKind::ManageTracks, "TForm_ManageTracks"},
    {TDialogKind::SimulatorCurrent, "TForm_SimulatorCurrent"},
    {TDialogKind::CurrentTracks, "TForm_CurrentTracks"},
    {TDialogKind::CurrentSynthetic, "TForm_CurrentSynthetic"},
    {TDialogKind::CurrentModel, "TForm_CurrentModel"},
    {TDialogKind::CurrentGRIB, "TForm_CurrentGRIB"}};

inline constexpr size_t kDialogCount = std::size(kDialogNames);

/// Whether row i of kDialogNames names kind i and the last kind has a row: a kind added to the
/// enumeration without its row, or a row out of place, stops the build.
consteval bool DialogNamesInKindOrder() {
  for (size_t i = 0; i < kDialogCount; ++i) {
    if (static_cast<size_t>(kDialogNames[i].Kind) != i) return false;
  }
  return static_cast<size_t>(TDialogKind::CurrentGRIB) + 1 == kDialogCount;
}
static_assert(DialogNamesInKindOrder(), "kDialogNames must list every TDialogKind in its order");

/// The position of kind in kDialogNames (and in a window's dialogs).
constexpr size_t DialogIndex(TDialogKind kind) { return static_cast<size_t>(kind); }

/// The class name of the dialog's form; throws EArgumentOutOfRangeException for a value that
/// is no kind.
std::string_view DialogClassName(TDialogKind kind);
