#pragma once
// The plain-text window: a read-only text area above Quit and "I Agree". It shows the licence
// agreement, the notes and the information text when they are plain text.
#include "installer/ui/AnswerWindow.h"
#include "platform/installer/Controls.h"

namespace bootpack {

/// 690 × 410, resizable down to that size; fBtnName becomes "OKBtn" or "QuitBtn".
class LicenseAgreementWindow : public TAnswerWindow {
 public:
  LicenseAgreementWindow();

  ifw::TTextArea& AgreementEdit() const { return ControlAs<ifw::TTextArea>("AgreementEdit"); }
  ifw::TPushButton& QuitBtn() const { return ControlAs<ifw::TPushButton>("QuitBtn"); }
  ifw::TPushButton& OKBtn() const { return ControlAs<ifw::TPushButton>("OKBtn"); }

  void QuitBtn_Action() { Answer("QuitBtn"); }
  void OKBtn_Action() { Answer("OKBtn"); }

 private:
  void Layout();
  void CreateControls() { _CreateControls0(); }
  void _CreateControls0();
};

}  // namespace bootpack
