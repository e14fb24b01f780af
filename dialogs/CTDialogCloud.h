#pragma once
// Cloud steps that the current source dialogs share: whether a team exchange runs, and the
// download of one folder of the reference account.
#include <string>

class TButton;
class TDataFactory;
class TEdit;
class TInterfaceCloud;
class TListBox;
class TPackageCloud;

/// Whether an exchange of the team account runs (its progress text then stays in a sync edit).
bool IsTeamExchangeRunning(const TPackageCloud& cloud, const TDataFactory& dataFactory);

/// The dialog's controls that a reference download uses (not owned).
struct TReferenceDownloadControls {
  TButton* Sync;
  TButton* Close;
  TEdit* Message;
  TListBox* List;
};

/// Downloads folder (files of extension ext) of the reference account into the local folder of
/// the same name, through the reference request block; returns at once.
void DownloadReferenceFolder(TPackageCloud& cloud, TInterfaceCloud& request,
                             const TReferenceDownloadControls& controls,
                             const std::string& folder, const std::string& ext);
