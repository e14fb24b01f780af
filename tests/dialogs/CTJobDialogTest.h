#pragma once
// A data dialog that starts jobs, over the test's own spy steps (TSteps, which do for real what
// the test needs loaded).
#include <gtest/gtest.h>

#include <functional>

#include "shell/CTShellSteps.h"
#include "tests/dialogs/CTDialogRig.h"

namespace dialogtest {

template <class TDialog, class TSteps>
class TJobDialogTest : public testing::Test {
 protected:
  void SetUp() override { SetShellSteps(&Steps); }
  void TearDown() override { SetShellSteps(&Rig.Steps); }

  void WaitForJobs() { ASSERT_TRUE(TDialogRig::JobsEnded(Form.Job)); }
  /// Shows the dialog, lets its opening jobs end, acts and lets the jobs the act started end.
  void Act(const std::function<void()>& act) {
    TDialogRig::ShowAndDo(Form, [&] {
      WaitForJobs();
      act();
      WaitForJobs();
    });
  }

  TSteps Steps;
  TDialogRig Rig;
  TDialog Form;
};

}  // namespace dialogtest
