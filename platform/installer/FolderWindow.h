#pragma once
// The folder dialog's window on a screen: the folder's path in a box the user types into (shown
// selected, so that typing replaces it), the first subfolders of the folder it names (a click on
// one goes into it, on ".." up to the parent), and the dialog's action and cancel buttons. The
// action button takes only the full path of a folder that is there; another path is refused
// with a message and the dialog stays.
#include <optional>
#include <string>

#include "platform/installer/FolderDialog.h"
#include "platform/installer/Window.h"

namespace ifw {

class TFolderWindow : public TWindow {
 public:
  /// The window for dialog: its title and button captions, its initial folder in the box (the
  /// home folder when it names none).
  explicit TFolderWindow(const TSelectFolderDialog& dialog);

  TTextArea& PathField() const { return ControlAs<TTextArea>("PathField"); }
  TPushButton& ChooseButton() const { return ControlAs<TPushButton>("ChooseButton"); }
  TPushButton& CancelButton() const { return ControlAs<TPushButton>("CancelButton"); }
  /// Entry index of the list: ".." first (when the folder has a parent), then the subfolders,
  /// names without a leading "." in name order; hidden when the list is shorter. While the box
  /// names no folder, the list holds the subfolders of its parent that begin with its rest.
  TLabel& Subfolder(int index) const { return ControlAs<TLabel>("Subfolder", index); }
  /// How many entries the list shows at most.
  static constexpr int kListed = 8;
  /// The folder's path the user chose ("~" stands for the home folder); nullopt after Cancel.
  const std::optional<std::string>& Chosen() const { return chosen_; }

 private:
  void Choose();
  /// The folder the box names, "~" standing for the home folder.
  std::string TypedPath() const;
  /// Lists the folder the box names.
  void FillList();
  /// Goes into the folder of the list's entry index.
  void Enter(int index);

  std::optional<std::string> chosen_;
  /// The folder whose subfolders the list shows.
  std::string listed_;
};

}  // namespace ifw
