/*
 * Asks for one folder, through a window when the application has a screen, otherwise through the
 * next step of the modal script. The title is recorded in the script either way.
 */
#include "platform/installer/FolderDialog.h"

#include "platform/installer/Application.h"
#include "platform/installer/FolderWindow.h"

namespace ifw {

std::optional<TFolderItem> TSelectFolderDialog::ShowModal() {
  TModalScript& script = App().ModalScript();
  script.RecordShown(Title);
  if (App().WindowHost()) {
    TFolderWindow window(*this);
    window.ShowModal();
    if (!window.Chosen()) return std::nullopt;
    return TFolderItem::FromPosixPath(*window.Chosen());
  }
  std::optional<TModalStep> step = script.Next();
  if (!step)
    throw EModalNotAnswered("folder dialog \"" + Title +
                            "\" shown, but the script has no answer left");
  if (!step->AnswerFolder)
    throw EModalNotAnswered("folder dialog \"" + Title + "\" shown, but the next step is \"" +
                            step->Description + "\"");
  const std::optional<std::string> chosen = step->AnswerFolder(*this);
  if (!chosen) return std::nullopt;
  // A path that FromPosixPath refuses, such as a relative one, gives nullopt just as a cancel
  // does.
  return TFolderItem::FromPosixPath(*chosen);
}

}  // namespace ifw
