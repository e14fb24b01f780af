#pragma once
// The folder dialog's window on a screen: the folder's path in a box the user types into, and
// the dialog's action and cancel buttons.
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
  /// The folder's path the user chose ("~" stands for the home folder); nullopt after Cancel.
  const std::optional<std::string>& Chosen() const { return chosen_; }

 private:
  void Choose();

  std::optional<std::string> chosen_;
};

}  // namespace ifw
