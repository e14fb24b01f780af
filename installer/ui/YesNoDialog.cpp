/*
 * Builds a fixed-size modal question with three labels above an OK and a Cancel button. The
 * constructor sets the frame, then adds the controls, and each button answers with its control
 * name rather than its caption.
 */
#include "installer/ui/YesNoDialog.h"

namespace bootpack {

using namespace ifw;

YesNoDialog::YesNoDialog() {
  Layout();
  CreateControls();
}

void YesNoDialog::Layout() {
  SetSize(452, 155);
  Resizeable = false;
  Title = "Confirmation";
  FrameType = TFrameType::MovableModal;
  MenuBarVisible = true;
  HasBackColor = false;
}

void YesNoDialog::_CreateControls0() {
  auto& ok = AddControlAt<TPushButton>("OKBtn", -1, 352, 115, 80, 20, 1);
  ok.Caption = "OK";
  ok.Default = true;
  ok.Action = [this] { OKBtn_Action(); };
  auto& cancel = AddControlAt<TPushButton>("CancelBtn", -1, 260, 115, 80, 20, 2);
  cancel.Caption = "Cancel";
  cancel.Action = [this] { CancelBtn_Action(); };
  AddControlAt<TLabel>("ConfirmLabel1", -1, 20, 14, 412, 20, 2).Text =
      "Destination folder already exists.";
  AddControlAt<TLabel>("ConfirmLabel2", -1, 20, 37, 412, 20, 3).Text = "Delete folder to continue?";
  auto& path = AddControlAt<TLabel>("ConfirmLabel3", -1, 20, 61, 412, 42, 4);
  // Placeholder text. The label is 42 high and multiline to give a long path room, and it ends at
  // 103, above the buttons at 115.
  path.Text = "Target Folder Path";
  path.Multiline = true;
  path.TextColor = kBlue;
}

}  // namespace bootpack
