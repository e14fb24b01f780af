#pragma once
// A data dialog that shows its set's items as tabs, over the dialog rig's own spy steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/TabControl.h"
#include "tests/dialogs/CTDialogRig.h"

namespace dialogtest {

template <class TDialog>
class TTabbedDialogTest : public testing::Test {
 protected:
  /// The texts of the dialog's tabs, in order.
  std::vector<std::string> Tabs() const {
    std::vector<std::string> texts;
    for (int i = 0; i < Form.TabControl_AData->TabCount(); ++i) {
      texts.push_back(Form.TabControl_AData->Tabs(i)->Text());
    }
    return texts;
  }
  /// Shows the dialog and acts, with the steps' trace cleared of the opening's steps.
  void Act(const std::function<void()>& act) {
    TDialogRig::ShowAndDo(Form, [&] {
      Rig.Steps.Trace.Clear();
      act();
    });
  }
  std::vector<std::string> Trace() const { return Rig.Steps.Trace.Names(); }

  TDialogRig Rig;
  TDialog Form;
};

}  // namespace dialogtest
