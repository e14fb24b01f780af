#pragma once
// The confirmation that asks whether an existing destination folder may be deleted.
#include "installer/ui/AnswerWindow.h"
#include "platform/installer/Controls.h"

namespace bootpack {

/// 452 × 155, fixed size; fBtnName becomes "OKBtn" or "CancelBtn". Escape presses nothing.
class YesNoDialog : public TAnswerWindow {
 public:
  YesNoDialog();

  ifw::TPushButton& OKBtn() const { return ControlAs<ifw::TPushButton>("OKBtn"); }
  ifw::TPushButton& CancelBtn() const { return ControlAs<ifw::TPushButton>("CancelBtn"); }
  ifw::TLabel& ConfirmLabel1() const { return ControlAs<ifw::TLabel>("ConfirmLabel1"); }
  ifw::TLabel& ConfirmLabel2() const { return ControlAs<ifw::TLabel>("ConfirmLabel2"); }
  ifw::TLabel& ConfirmLabel3() const { return ControlAs<ifw::TLabel>("ConfirmLabel3"); }

  void OKBtn_Action() { Answer("OKBtn"); }
  void CancelBtn_Action() { Answer("CancelBtn"); }

 private:
  void Layout();
  void CreateControls() { _CreateControls0(); }
  void _CreateControls0();
};

}  // namespace bootpack
