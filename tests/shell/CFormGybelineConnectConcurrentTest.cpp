// The program's forms started as the program starts them: the main window's start-up gives every
// dialog, of every kind, the window's tools. A dialog left out of the start-up's connection has
// no tools and fails at its first use (it once crashed the boat data viewer).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/fmx/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"
#include "shell/CFormGybeline.h"
#include "shell/CFormMaster.h"
#include "tests/sample/CTSampleData.h"
#include "tests/support/ClockPump.h"
#include "tests/shell/CTMainWindowRig.h"
#include "tests/support/TestLoad.h"

namespace {

class CFormGybelineConnect : public testing::Test {
 protected:
  ~CFormGybelineConnect() override {
    TTask::CancelAndWaitAll(testsupport::LoadScaledMs(60000));
    TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000));
    TDispatcher::ProcessMessages();
  }

  /// Runs the UI thread's hand-overs until done, moving the virtual clock past every pause a
  /// start-up task waits in; bounded in real time so that a hang fails instead of blocking.
  bool StartUpUntil(const std::function<bool()>& done) {
    return testsupport::PumpUntil(Clock, done);
  }

  shelltest::TSampleDocuments Sample;
  TVirtualClock Clock{sample::StartGMT()};
  TScopedClock ScopedClock{Clock};
  TApplication Application;
  TForm_Gybeline& Window = CreateGybelineForms(Application);
};

TEST_F(CFormGybelineConnect, TheStartUpGivesEveryDialogTheWindowsTools) {
  for (const TDialogName& name : kDialogNames) {
    const auto* dialog = dynamic_cast<const TForm_Master*>(Window.Dialog(name.Kind));
    ASSERT_NE(dialog, nullptr) << name.ClassName;
    EXPECT_EQ(dialog->ToolFactory, nullptr) << name.ClassName << " is connected before the start";
  }
  Window.Show();
  ASSERT_TRUE(StartUpUntil([&] { return Window.StartUpEnded(); }));
  for (const TDialogName& name : kDialogNames) {
    SCOPED_TRACE(name.ClassName);
    const auto& dialog = dynamic_cast<const TForm_Master&>(*Window.Dialog(name.Kind));
    EXPECT_EQ(dialog.ToolFactory, Window.ToolFactory.get());
    EXPECT_EQ(dialog.PackageFactory, Window.PackageFactory.get());
    EXPECT_EQ(dialog.DataFactory, Window.DataFactory.get());
    EXPECT_EQ(dialog.RoutingFactory, Window.RoutingFactory.get());
    EXPECT_EQ(dialog.PackageCloud, Window.PackageCloud.get());
  }
}

}  // namespace
