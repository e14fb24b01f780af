#pragma once
// "Select Options": any number of up to ten options, each a check box.
#include <string>
#include <vector>

#include "installer/ui/AnswerWindow.h"
#include "installer/ui/ChoiceLists.h"
#include "platform/installer/Controls.h"

namespace bootpack {

/// A member of the options dialog's check-box array.
class OptionCheckBox : public ifw::TCheckBox {
 public:
  explicit OptionCheckBox(int index) : ifw::TCheckBox("OptionCheckBox", index) {}
};

/// 340 × 383 with ten check boxes; fBtnName becomes "OKBtn" (Continue, Return) or "Quit".
class TOptionsDlg : public TAnswerWindow {
 public:
  TOptionsDlg();

  ifw::TPushButton& QuitBtn() const { return ControlAs<ifw::TPushButton>("QuitBtn"); }
  ifw::TPushButton& ContinueBtn() const { return ControlAs<ifw::TPushButton>("ContinueBtn"); }
  bootpack::OptionCheckBox& OptionCheckBox(int index) const {
    return ControlAs<bootpack::OptionCheckBox>("OptionCheckBox", index);
  }

  void QuitBtn_Action() { Answer("Quit"); }
  void ContinueBtn_Action() { Answer("OKBtn"); }

  /// Offers the entries of the configured list, none ticked.
  void Fill(const std::string& list);
  /// The indices of the ticked options in order, which are their entries' indices in the list.
  std::vector<int> TickedIndices() const;

 private:
  void Layout();
  void CreateControls() { _CreateControls0(); }
  void _CreateControls0();
};

}  // namespace bootpack
