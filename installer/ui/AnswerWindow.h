#pragma once
// What the installer's modal windows share: the answer a pressed button leaves in fBtnName
// before it hides the window, which ends the modal show.
#include <string>

#include "platform/installer/Window.h"

namespace bootpack {

/// A modal window that reports the button that ended it.
class TAnswerWindow : public ifw::TWindow {
 public:
  /// The answer of the button that ended the last modal show; empty before.
  std::string fBtnName;

 protected:
  /// Stores answer in fBtnName and hides the window.
  void Answer(const std::string& answer) {
    fBtnName = answer;
    Hide();
  }
};

}  // namespace bootpack
