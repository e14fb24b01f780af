#pragma once
// The HTML window: an HTML viewer above Quit and Continue, for texts that are HTML. While it is
// in front, the Edit menu's Clear, Copy, Cut, Paste and Select All act on the viewer.
#include "installer/ui/AnswerWindow.h"
#include "platform/installer/Controls.h"

namespace bootpack {

/// 762 × 511, resizable down to 64 × 64; fBtnName becomes "ContinueBtn" or "QuitBtn" (Escape).
class THTMLMessageDlg : public TAnswerWindow {
 public:
  THTMLMessageDlg();

  ifw::THTMLViewer& MyHTMLViewer() const { return ControlAs<ifw::THTMLViewer>("MyHTMLViewer"); }
  ifw::TPushButton& ContinueBtn() const { return ControlAs<ifw::TPushButton>("ContinueBtn"); }
  ifw::TPushButton& QuitBtn() const { return ControlAs<ifw::TPushButton>("QuitBtn"); }

  void ContinueBtn_Action() { Answer("ContinueBtn"); }
  void QuitBtn_Action() { Answer("QuitBtn"); }

 private:
  void Layout();
  void CreateControls() { _CreateControls0(); }
  void _CreateControls0();
};

}  // namespace bootpack
