#pragma once
// The message window: a label and three push buttons whose captions the message functions set
// before each showing. The pressed button's caption is the answer.
#include <string>

#include "platform/installer/Controls.h"
#include "installer/ui/AnswerWindow.h"

namespace bootpack {

/// The modal message window, 572 × 243 by design.
class MessageModal : public TAnswerWindow {
 public:
  MessageModal();

  /// Set to false by the message functions; nothing reads it.
  bool fIsInfoDialog = false;

  ifw::TPushButton& Btn1() const { return ControlAs<ifw::TPushButton>("Btn1"); }
  ifw::TPushButton& Btn2() const { return ControlAs<ifw::TPushButton>("Btn2"); }
  ifw::TPushButton& Btn3() const { return ControlAs<ifw::TPushButton>("Btn3"); }
  ifw::TLabel& MessageText() const { return ControlAs<ifw::TLabel>("MessageText"); }

  /// Each stores the pressed button's caption in fBtnName and hides the window.
  void Btn1_Action() { Answer(Btn1().Caption); }
  void Btn2_Action() { Answer(Btn2().Caption); }
  void Btn3_Action() { Answer(Btn3().Caption); }

 private:
  void Layout();
  void CreateControls() { _CreateControls0(); }
  void _CreateControls0();
};

}  // namespace bootpack
