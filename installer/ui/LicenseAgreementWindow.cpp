/*
 * Builds a modal window with a text area for reading and two buttons for the answer. The
 * constructor sets the frame first and then adds the controls, whose coordinates are laid out for
 * 690 × 410. Each button answers with its control name, so changing a caption leaves the answer
 * the same.
 */
#include "installer/ui/LicenseAgreementWindow.h"

namespace bootpack {

using namespace ifw;

LicenseAgreementWindow::LicenseAgreementWindow() {
  Layout();
  CreateControls();
}

void LicenseAgreementWindow::Layout() {
  SetSize(690, 410);
  MinWidth = 690;
  MinHeight = 410;
  Resizeable = true;
  LiveResize = false;
  Title = "License Agreement";
  FrameType = TFrameType::MovableModal;
  MenuBarVisible = true;
  HasBackColor = false;
}

void LicenseAgreementWindow::_CreateControls0() {
  auto& text = AddControlAt<TTextArea>("AgreementEdit", -1, 20, 14, 650, 344, 1);
  text.SetLocks(true, true, true, true);
  text.ReadOnly = true;
  text.Multiline = true;
  text.ScrollbarVertical = true;
  text.ScrollbarHorizontal = false;
  text.HasBorder = true;
  text.Styled = false;
  text.AcceptTabs = true;
  text.HideSelection = true;
  text.UseFocusRing = false;
  text.TextColor = kBlack;
  text.BackColor = kWhite;
  text.LimitText = 0;
  text.TextAlign = TTextAlign::Left;
  text.SpellChecking = true;
  auto& quit = AddControlAt<TPushButton>("QuitBtn", -1, 498, 370, 80, 20, 2);
  quit.Caption = "Quit";
  quit.SetLocks(false, false, true, true);
  quit.Action = [this] { QuitBtn_Action(); };
  // Ends at 670, 20 short of the window's right edge; Quit ends at 578, which leaves 12 between
  // the buttons.
  auto& ok = AddControlAt<TPushButton>("OKBtn", -1, 590, 370, 80, 20, 3);
  ok.Caption = "I Agree";
  ok.Default = true;
  ok.SetLocks(false, false, true, true);
  ok.Action = [this] { OKBtn_Action(); };
}

}  // namespace bootpack
