#pragma once
// The download of one folder of the reference account that the current source dialogs share.
#include <string>

class TButton;
class TEdit;
class TInterfaceCloud;
class TListBox;
class TPackageCloud;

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
