/*
 * Builds a fixed-size window with ten radio buttons above Quit and Continue, then fits it to a
 * configured list. The constructor creates all the controls first; Fill then captions, hides and
 * moves them, and SelectedIndex reads the user's pick back.
 */
#include "installer/ui/CTChoiceDlg.h"

#include <memory>

namespace bootpack {

using namespace ifw;

TChoiceDlg::TChoiceDlg() {
  Layout();
  CreateControls();
}

void TChoiceDlg::Layout() {
  SetSize(340, 383);
  Title = "Pick One Choice";
  Resizeable = false;
  LiveResize = true;
  FrameType = TFrameType::MovableModal;
  MenuBarVisible = true;
  HasBackColor = false;
}

void TChoiceDlg::_CreateControls0() {
  for (int i = 0; i < kDialogMembers; ++i) {
    auto& radio = AddControl(std::make_unique<bootpack::ChoiceRadio>(i));
    // Rows are 32 points apart: member 9 starts at 14 + 32 * 9 = 302 and ends at 322, above the
    // buttons at 343.
    radio.SetBounds(20, 14 + 32 * i, 300, 20);
    radio.TabIndex = i;
    radio.SetLocks(true, true, false, false);
    radio.Caption = "Untitled";
  }
  auto& quit = AddControlAt<TPushButton>("QuitBtn", -1, 148, 343, 80, 20, 10);
  quit.Caption = "Quit";
  quit.Action = [this] { QuitBtn_Action(); };
  auto& next = AddControlAt<TPushButton>("ContinueBtn", -1, 240, 343, 80, 20, 11);
  next.Caption = "Continue";
  next.Default = true;
  next.Action = [this] { ContinueBtn_Action(); };
}

void TChoiceDlg::Fill(const std::string& list) {
  FillChoiceMembers(
      *this, "ChoiceRadio", SplitChoiceList(list),
      [this](int index, const std::string& caption) { ChoiceRadio(index).Caption = caption; });
  // Splitting gives at least one entry even for an empty text, so member 0 is still visible here.
  ChoiceRadio(0).SetValue(true);
}

std::optional<int> TChoiceDlg::SelectedIndex() const {
  for (int i = 0; i < kDialogMembers; ++i)
    if (ChoiceRadio(i).Value()) return i;
  return std::nullopt;
}

}  // namespace bootpack
