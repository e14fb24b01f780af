/*
 * Sets up a resizable window with an HTML viewer above two buttons and routes five Edit menu
 * commands to the viewer. The constructor sizes the window before it places the controls, and each
 * button's action hands its own name to Answer.
 */
#include "installer/ui/CTHTMLMessageDlg.h"

namespace bootpack {

using namespace ifw;

THTMLMessageDlg::THTMLMessageDlg() {
  Layout();
  CreateControls();
}

void THTMLMessageDlg::Layout() {
  SetSize(762, 511);
  Resizeable = true;
  LiveResize = true;
  Composite = true;
  FrameType = TFrameType::MovableModal;
  MenuBarVisible = true;
  HasBackColor = false;
}

void THTMLMessageDlg::_CreateControls0() {
  auto& viewer = AddControlAt<THTMLViewer>("MyHTMLViewer", -1, 0, 0, 762, 460, 0);
  viewer.SetLocks(true, true, true, true);
  viewer.Renderer = 0;
  viewer.AutoDeactivate = false;
  // The handlers capture the viewer control itself, not the local name, so they stay valid after
  // this method returns for as long as the control exists.
  AddMenuHandler("EditClear", [&viewer] { viewer.Clear(); });
  AddMenuHandler("EditCopy", [&viewer] { viewer.Copy(); });
  AddMenuHandler("EditCut", [&viewer] { viewer.Cut(); });
  AddMenuHandler("EditPaste", [&viewer] { viewer.Paste(); });
  AddMenuHandler("EditSelectAll", [&viewer] { viewer.SelectAll(); });
  auto& next = AddControlAt<TPushButton>("ContinueBtn", -1, 642, 472, 100, 22, 1);
  next.Caption = "Continue";
  next.Default = true;
  next.SetLocks(false, false, true, true);
  next.Action = [this] { ContinueBtn_Action(); };
  auto& quit = AddControlAt<TPushButton>("QuitBtn", -1, 530, 472, 100, 22, 2);
  quit.Caption = "Quit";
  quit.Cancel = true;
  quit.SetLocks(false, false, true, true);
  quit.Action = [this] { QuitBtn_Action(); };
}

}  // namespace bootpack
