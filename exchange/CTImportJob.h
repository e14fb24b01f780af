#pragma once
// What every import job shares: the inputs it takes from its dialog on the UI thread when it is
// made, the controls it reaches by their positions in the dialog's control list, the begin and
// end steps around its work, and the message line that an error or a refusal ends in.
#include <cstdint>
#include <string>

#include "data/CTDataFactory.h"
#include "platform/rtl/Exceptions.h"
#include "shell/CTSuperThreadUI.h"

class TProgressBar;

/// Positions of a dialog's controls in the control list it hands its jobs; -1 where the dialog
/// has no such control.
struct TImportControls {
  int32_t FileName = -1;
  int32_t PreView = -1;
  int32_t Import = -1;
  int32_t Close = -1;
  int32_t ProgressBar = -1;
  int32_t Grid = -1;
  int32_t Message = -1;
  int32_t CountData = -1;
  int32_t Owner = -1;
  int32_t Folder = -1;
  /// The boat-data dialogs' "Load data".
  int32_t Load = -1;
};

/// The import folders of the data root.
namespace ImportFolder {
inline constexpr const char* Tracks = "ImportTracks";
inline constexpr const char* Current = "ImportCurrent";
inline constexpr const char* Wind = "ImportWind";
inline constexpr const char* BoatData = "ImportBoatdata";
}  // namespace ImportFolder

/// Texts of the refusals and errors an import job shows in its dialog's message line.
namespace ImportMessage {
inline constexpr const char* InvalidFileName = "No valid file name: ";
inline constexpr const char* FileNotFound = "File not found: ";
inline constexpr const char* OwnerNotNumber = "Owner key is not a number: ";
/// What the user can do about an owner key that is no number; follows the key in the refusal.
inline constexpr const char* OwnerKeyHint =
    " (choose a coach boat with an 11-digit key, or correct the key in \"Coachboats.txt\")";
/// The refusal of owner, naming an empty key as such.
std::string OwnerRefusal(const std::string& owner);
inline constexpr const char* NoFolder = "No data folder selected";
inline constexpr const char* NoRealtimeImport = "No import while realtime sync";
inline constexpr const char* FileNameEmpty = "Error: Filename empty";
inline constexpr const char* NoRegion =
    "Track in no chart region: chart's time zone used, no wind stored";
}  // namespace ImportMessage

/// A refusal of an import before anything was read or stored; its text goes to the message line.
class EImportRefused : public Exception {
  using Exception::Exception;
};

/// What a job takes from its dialog on the UI thread when it is made; the worker never reads
/// the dialog's controls.
struct TImportInputs {
  /// The name edit's text.
  std::string FileName;
  /// Only show, store nothing.
  bool PreView = false;
  /// The owner of imported measurements: the chosen coach boat's key, else the account key.
  std::string Owner;
  /// The text of the chosen entry of the folder combo (the Expedition log folders).
  std::string Folder;
};

/// The common part of the import jobs, started with TThread::Create<TJob>(...): the work runs
/// in Execute on the job's worker; the end handler enables the dialog's buttons again on the
/// UI thread, also after an error.
class TImportJob : public TSuperThreadUI {
 public:
  /// Takes the inputs from the controls (UI thread): the name edit, the owner combo (its entry
  /// of the reference account's owner keys, else the account key) and the folder combo.
  TImportJob(TControlRegistry* customUI, const TImportControls& controls, bool preView,
             TToolFactory& toolFactory, TPackageFactory& packageFactory, TDataFactory& dataFactory,
             TRoutingFactory& routingFactory);

  /// Disables the dialog's buttons and the main window's routing buttons, empties the message
  /// line, then runs Import; a refusal or an error of Import ends in the dialog's message line. Execute's work; a
  /// benchmark may run it on its own thread.
  void RunImport();
  /// Enables the dialog's buttons again (UI thread).
  void EndImport();

  const TImportInputs& Inputs() const { return inputs_; }

 protected:
  void Execute() override;
  void CustomOnTerminate() override { EndImport(); }
  /// The job's own work, on the worker.
  virtual void Import() = 0;
  /// The routing buttons the job disables at its start.
  virtual TListInteger RoutingButtons() const;

  /// The full name of the file of the name edit in the data folder (below the data root).
  /// EImportRefused when the name is no plain file name or the file does not exist.
  std::string ImportFileName(const std::string& dataFolder) const;
  /// The same for a full folder path.
  std::string ImportFileNameInFolder(const std::string& folder) const;
  /// The owner, refused (EImportRefused) unless it is decimal digits.
  const std::string& CheckedOwner() const;

  TProgressBar* ProgressBar() const;
  /// The message line at its position (nothing when the dialog has none).
  void ShowMessage(const std::string& text) const;
  void SetCount(size_t count) const;
  void ClearCount() const;
  /// Cuts the grid to its header row.
  void GridHeaderOnly() const;

  const TImportControls Controls;

 private:
  void SetButtonsEnabled(bool enabled) const;
  TImportInputs inputs_;
};
