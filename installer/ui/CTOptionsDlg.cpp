/*
 * Builds a fixed-size window with Quit, Continue and ten check boxes, then fits it to a configured
 * list. Fill works on controls the constructor has already made: it captions, hides and moves
 * them. TickedIndices reads the boxes afterwards.
 */
#include "installer/ui/CTOptionsDlg.h"

#include <memory>

namespace bootpack {

using namespace ifw;

TOptionsDlg::TOptionsDlg() {
  Layout();
  CreateControls();
}

void TOptionsDlg::Layout() {
  SetSize(340, 383);
  Title = "Select Options";
  Resizeable = false;
  LiveResize = true;
  FrameType = TFrameType::MovableModal;
  MenuBarVisible = true;
  HasBackColor = false;
}

void TOptionsDlg::_CreateControls0() {
  auto& quit = AddControlAt<TPushButton>("QuitBtn", -1, 148, 343, 80, 20, 0);
  quit.Caption = "Quit";
  quit.Action = [this] { QuitBtn_Action(); };
  auto& next = AddControlAt<TPushButton>("ContinueBtn", -1, 240, 343, 80, 20, 1);
  next.Caption = "Continue";
  next.Default = true;
  next.Action = [this] { ContinueBtn_Action(); };
  for (int i = 0; i < kDialogMembers; ++i) {
    auto& box = AddControl(std::make_unique<bootpack::OptionCheckBox>(i));
    box.SetBounds(20, 14 + 32 * i, 300, 20);
    // The buttons hold tab positions 0 and 1, so the boxes take 2 to 11.
    box.TabIndex = 2 + i;
    box.SetLocks(true, true, false, false);
    box.Caption = "Untitled";
  }
}

void TOptionsDlg::Fill(const std::string& list) {
  FillChoiceMembers(
      *this, "OptionCheckBox", SplitChoiceList(list),
      [this](int index, const std::string& caption) { OptionCheckBox(index).Caption = caption; });
}

std::vector<int> TOptionsDlg::TickedIndices() const {
  std::vector<int> indices;
  // Fill hides the boxes that have no entry; testing Visible keeps their indices, which would lie
  // beyond the list, out of the result.
  for (int i = 0; i < kDialogMembers; ++i)
    if (OptionCheckBox(i).Value && OptionCheckBox(i).Visible) indices.push_back(i);
  return indices;
}

}  // namespace bootpack
