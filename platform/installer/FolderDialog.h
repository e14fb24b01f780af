#pragma once
// The folder-selection dialog: on a screen a window the user answers, headless answered from the
// application's modal script.
#include <optional>
#include <string>

#include "platform/installer/FolderItem.h"

namespace ifw {

/// A modal dialog in which the user chooses one folder.
class TSelectFolderDialog {
 public:
  std::string Title = "Choose a Folder";
  std::string ActionButtonCaption = "Choose";
  std::string CancelButtonCaption = "Cancel";
  /// The folder shown first; nullopt for the dialog's default folder.
  std::optional<TFolderItem> InitialDirectory;

  /// Shows the dialog; the chosen folder, or nullopt when the user cancelled. Headless, throws
  /// EModalNotAnswered when the script's next step is missing or not for a folder dialog.
  std::optional<TFolderItem> ShowModal();
};

}  // namespace ifw
