#pragma once
// The dialogs the main window opens, each named once: a dialog's kind is the name its form class
// carries after "TForm_". From the one list below come the kinds, the class each kind stands for
// and the class names, so a kind and its class cannot be paired wrongly. A menu entry, a button
// and the start-up name a dialog by its kind, so a dialog left out of this list or misspelt is a
// compile error rather than a click that silently opens nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

/// Every dialog, in the order the program creates them.
#define GYB_DIALOG_KINDS(X) \
  X(Settings)               \
  X(Log)                    \
  X(Light)                  \
  X(EditPolars)             \
  X(EditPolarsHiR)          \
  X(MasterPolars)           \
  X(Waypoints)              \
  X(SpecialBeat)            \
  X(SpecialRun)             \
  X(SimpleBeatRun)          \
  X(UpDown)                 \
  X(Triangle)               \
  X(Trapezoid)              \
  X(CourseAreas)            \
  X(Boundaries)             \
  X(WindPatternTime)        \
  X(TrueWind)               \
  X(GRIBWind)               \
  X(Maps)                   \
  X(DateTime)               \
  X(TideTables)             \
  X(SimulatorWind)          \
  X(WindPattern)            \
  X(OpenWaters)             \
  X(ImportCurrent)          \
  X(ImportCurrentCsv)       \
  X(ExportCurrent)          \
  X(ImportWindcsv)          \
  X(ImportWindNMEA)         \
  X(ImportWindExpedition)   \
  X(ExportWind)             \
  X(ImportTracksCsv)        \
  X(ImportTracksGPX)        \
  X(Results)                \
  X(PrintManager)           \
  X(BoatDataViewer)         \
  X(ImportBoatDataCsv)      \
  X(ImportBoatDataXCsv)     \
  X(CurrentMeasurement)     \
  X(WindMeasurement)        \
  X(ManageCurrent)          \
  X(ManageWind)             \
  X(ManageTracks)           \
  X(SimulatorCurrent)       \
  X(CurrentTracks)          \
  X(CurrentSynthetic)       \
  X(CurrentModel)           \
  X(CurrentGRIB)

// Turn the list into kinds, class declarations, the kind-to-class map and name-table entries.
#define GYB_DIALOG_KIND(name) name,
#define GYB_DIALOG_FORWARD(name) class TForm_##name;
#define GYB_DIALOG_CLASS(name)               \
  template <>                                \
  struct TDialogClassOf<TDialogKind::name> { \
    using Type = TForm_##name;               \
  };
#define GYB_DIALOG_NAME(name) TDialogName{TDialogKind::name, "TForm_" #name},

enum class TDialogKind : uint8_t { GYB_DIALOG_KINDS(GYB_DIALOG_KIND) };

GYB_DIALOG_KINDS(GYB_DIALOG_FORWARD)

/// The form class of a kind's dialog (TDialogClass<TDialogKind::Maps> is TForm_Maps).
template <TDialogKind Kind>
struct TDialogClassOf;
GYB_DIALOG_KINDS(GYB_DIALOG_CLASS)
template <TDialogKind Kind>
using TDialogClass = typename TDialogClassOf<Kind>::Type;

/// A dialog's kind and the class of its form.
struct TDialogName {
  TDialogKind Kind;
  std::string_view ClassName;
};

/// Every dialog, in the order of TDialogKind.
inline constexpr TDialogName kDialogNames[] = {GYB_DIALOG_KINDS(GYB_DIALOG_NAME)};

inline constexpr size_t kDialogCount = std::size(kDialogNames);

/// The position of kind in kDialogNames (and in a window's dialogs).
constexpr size_t DialogIndex(TDialogKind kind) { return static_cast<size_t>(kind); }

/// The class name of the dialog's form; throws EArgumentOutOfRangeException for a value that
/// is no kind.
std::string_view DialogClassName(TDialogKind kind);
