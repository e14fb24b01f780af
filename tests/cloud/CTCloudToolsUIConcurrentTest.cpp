// A cloud task on the task pool shows its progress in the dialog: every change is made on the UI
// thread, and the task goes on only once it is shown.
#include "cloud/CTCloudToolsUI.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Tasks.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestLoad.h"

namespace {

using TTexts = std::vector<std::string>;

TEST(CTCloudToolsUIConcurrent, TaskFeedbackIsShownOnTheUIThread) {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  tools.FormTools->UnlockUI();
  TDataFactory data{0};
  TCloudToolsUI ui{tools, nullptr, data, nullptr};
  TEdit edit;
  TListBox listBox;
  std::vector<TTexts> seenByTask;
  const ITask task = TTask::Run([&] {
    ui.SetMessage(&edit, "Connecting cloud");
    ui.ClrListBox(&listBox);
    for (const char* name : {"a.map", "b.map"}) {
      ui.AddListBox(&listBox, name);
      seenByTask.push_back(listBox.Items());  // read after the hand-over returned
    }
    ui.CloudBusy = false;
  });
  ASSERT_TRUE(task->Wait(
      testsupport::LoadScaledMs(20000)));  // keeps running the hand-overs on this UI thread
  EXPECT_EQ(edit.Text(), "Connecting cloud");
  EXPECT_EQ(seenByTask, (std::vector<TTexts>{{"a.map"}, {"a.map", "b.map"}}));
}

}  // namespace
