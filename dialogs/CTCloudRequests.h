#pragma once
// How the dialogs hand a folder or a file to the cloud facade: the request block filled with the
// dialog's controls and names, the download of a reference folder, and the step that waits for
// the exchange's end.
#include <string>

#include "data/CTCloudFileMode.h"
#include "platform/rtl/System.h"
#include "platform/rtl/Tasks.h"

class TButton;
class TEdit;
class TInterfaceCloud;
class TListBox;
class TPackageCloud;

/// The controls that show an exchange: the button that started it, another button it disables
/// (may be nil), the dialog's Close, the progress edit and the list it refreshes (may be nil).
struct TCloudControls {
  TButton* Sync = nullptr;
  TButton* Action = nullptr;
  TButton* Close = nullptr;
  TEdit* Edit = nullptr;
  TListBox* List = nullptr;
};

/// What to exchange: folders, extension, mode (see TInterfaceCloud) and, for one file, its name.
struct TCloudFiles {
  std::string FolderCloud;
  std::string FolderLocal;
  std::string FileExt;
  TCloudFileMode FileMode = TCloudFileMode::Mirror;
  std::string FileCloud;
};

/// Fills the request block; no progress bar.
void SetCloudRequest(TInterfaceCloud& request, const TCloudControls& controls,
                     const TCloudFiles& files);

/// Downloads folder (files of extension ext) of the reference account into the local folder of
/// the same name, through the reference request block; sync, close, message and list as in
/// TCloudControls, no other button; returns at once.
void DownloadReferenceFolder(TPackageCloud& cloud, TInterfaceCloud& request,
                             const TCloudControls& controls, const std::string& folder,
                             const std::string& ext);

/// A task that waits, without a time limit, for the end of the exchange started last (the
/// facade's TaskEndCloud; none when nothing started; also one that failed or was refused: the
/// end task ends in every case), then runs work on the task. Every dialog that acts after an
/// exchange waits through it; work reads the request's Error where only a success counts.
ITask AfterCloudExchange(TPackageCloud& cloud, TProc work);
