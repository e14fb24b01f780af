/*
 * Builds the message window at the size and positions from which the message functions later shift
 * it. Each button's action reads its caption at the moment of the press, so captions set after
 * construction become the answers.
 */
#include "installer/ui/MessageModal.h"

#include <memory>

namespace bootpack {

using namespace ifw;

MessageModal::MessageModal() {
  Layout();
  CreateControls();
}

void MessageModal::Layout() {
  SetSize(572, 243);
  Title = "Error Message";
  FrameType = TFrameType::MovableModal;
  Resizeable = false;
  VisibleWhenOpened = true;
  MenuBarVisible = true;
  HasBackColor = false;
  Placement = 4;
}

// A push button of the design: 80 × 20 at (left, 203), anchored left and top.
static TPushButton& AddDesignButton(TWindow& window, const std::string& name, int left,
                                    int tabIndex) {
  auto& button = window.AddControlAt<TPushButton>(name, -1, left, 203, 80, 20, tabIndex);
  // A starting caption only; the message functions replace it on the buttons they show.
  button.Caption = name;
  button.TextSize = 12;
  button.LockLeft = button.LockTop = true;
  return button;
}

void MessageModal::_CreateControls0() {
  // The buttons stand at 288, 380 and 472, each 80 wide with a gap of 12; RestoreMessageWindow
  // repeats these lefts.
  AddDesignButton(*this, "Btn2", 380, 0).Action = [this] { Btn2_Action(); };
  auto& label = AddControlAt<TLabel>("MessageText", -1, 20, 14, 532, 177, 1);
  label.Text = "Label:";
  label.TextSize = 12;
  label.Multiline = true;
  AddDesignButton(*this, "Btn3", 472, 2).Action = [this] { Btn3_Action(); };
  AddDesignButton(*this, "Btn1", 288, 4).Action = [this] { Btn1_Action(); };
}

}  // namespace bootpack
