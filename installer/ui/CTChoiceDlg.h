#pragma once
// "Pick One Choice": one of up to ten choices, each a radio button.
#include <optional>
#include <string>
#include <vector>

#include "installer/ui/AnswerWindow.h"
#include "installer/ui/ChoiceLists.h"
#include "platform/installer/Controls.h"

namespace bootpack {

/// A member of the choice dialog's radio-button array.
class ChoiceRadio : public ifw::TRadioButton {
 public:
  explicit ChoiceRadio(int index) : ifw::TRadioButton("ChoiceRadio", index) {}
};

/// 340 × 383 with ten radio buttons; fBtnName becomes "OKBtn" (Continue, Return) or "Quit".
class TChoiceDlg : public TAnswerWindow {
 public:
  TChoiceDlg();

  bootpack::ChoiceRadio& ChoiceRadio(int index) const {
    return ControlAs<bootpack::ChoiceRadio>("ChoiceRadio", index);
  }
  ifw::TPushButton& QuitBtn() const { return ControlAs<ifw::TPushButton>("QuitBtn"); }
  ifw::TPushButton& ContinueBtn() const { return ControlAs<ifw::TPushButton>("ContinueBtn"); }

  void QuitBtn_Action() { Answer("Quit"); }
  void ContinueBtn_Action() { Answer("OKBtn"); }

  /// Offers the entries of the configured list and selects the first.
  void Fill(const std::string& list);
  /// The index of the selected choice, which is its entry's index in the list; none when none is
  /// selected.
  std::optional<int> SelectedIndex() const;

 private:
  void Layout();
  void CreateControls() { _CreateControls0(); }
  void _CreateControls0();
};

}  // namespace bootpack
