// The application's tear-down with a dialog's job still running: the job's hand-overs to the
// dialog run while the dialog is still there, before any form is freed.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/fmx/Forms.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Threads.h"

// How a job hands its end over to its dialog.
enum class TTearDownHandOver { Synchronize, Queue };

class FormsTearDownConcurrent : public testing::TestWithParam<TTearDownHandOver> {};

namespace {

// A dialog with the button its job enables again when it ends, as an import dialog has.
class TFormJobDialog : public TForm {
 public:
  explicit TFormJobDialog(TFmxObject* owner) : TForm(owner) { ButtonImport->SetParent(this); }
  TButton* ButtonImport = new TButton(this);
};

// A job of the dialog that, started before the quit, ends during the tear-down: it enables the
// dialog's button again on the UI thread and logs it there.
class TDialogEndJob : public TThread {
 public:
  TDialogEndJob(TTearDownHandOver handOver, TFormJobDialog& dialog, std::vector<std::string>& log)
      : handOver_(handOver), dialog_(dialog), log_(log) {
    SetFreeOnTerminate(true);
  }

 protected:
  void Execute() override {
    // The queued call outlives the job, which frees itself.
    const TProc end = [&dialog = dialog_, &log = log_] {
      dialog.ButtonImport->SetEnabled(true);
      log.push_back("job's end on the dialog");
    };
    if (handOver_ == TTearDownHandOver::Synchronize) {
      Synchronize(end);
    } else {
      Queue(nullptr, end);  // left to run after the job has ended
    }
  }

 private:
  const TTearDownHandOver handOver_;
  TFormJobDialog& dialog_;
  std::vector<std::string>& log_;
};

// A job that outlasts the tasks' bound: its first hand-over moves the clock past the bound, its
// last enables its dialog's button again, as an import's end does.
class TOverlongDialogJob : public TThread {
 public:
  TOverlongDialogJob(TVirtualClock& clock, TFormJobDialog& dialog, std::vector<std::string>& log)
      : clock_(clock), dialog_(dialog), log_(log) {
    SetFreeOnTerminate(true);
  }

 protected:
  void Execute() override {
    Synchronize([this] { clock_.Advance(TApplication::ShutdownBoundMs + 1); });
    Synchronize([this] {
      dialog_.ButtonImport->SetEnabled(true);
      log_.push_back("job's end on the dialog");
    });
  }

 private:
  TVirtualClock& clock_;
  TFormJobDialog& dialog_;
  std::vector<std::string>& log_;
};

// Makes the main form and a job's dialog, in that order, each logging that it is destroyed; the
// dialog's button is held, as its job holds it.
void CreateLoggedForms(TApplication& application, std::vector<std::string>& log, TForm*& main,
                       TFormJobDialog*& dialog) {
  application.CreateForm(main);
  application.CreateForm(dialog);
  main->OnDestroy = [&log](TObject*) { log.push_back("main form destroyed"); };
  dialog->OnDestroy = [&log](TObject*) { log.push_back("dialog destroyed"); };
  dialog->ButtonImport->SetEnabled(false);
}

}  // namespace

// The UI thread serves no hand-over until the tear-down: a job waiting in Synchronize, or one
// whose queued call waits, is served then. The main form ends the jobs on its way out, as the
// programs' main forms do; the dialog, made after it, is freed before it.
TEST_P(FormsTearDownConcurrent, AJobsHandOverToADialogRunsBeforeAnyFormIsFreed) {
  std::vector<std::string> log;
  {
    TApplication application;
    TForm* main = nullptr;
    TFormJobDialog* dialog = nullptr;
    CreateLoggedForms(application, log, main, dialog);
    main->OnDestroy = [&](TObject*) {
      TThread::TerminateAndWaitAll(INFINITE);
      TDispatcher::ProcessMessages();
      log.push_back("main form destroyed");
    };
    TThread::Create<TDialogEndJob>(GetParam(), *dialog, log);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"job's end on the dialog", "dialog destroyed",
                                           "main form destroyed"}));
}

INSTANTIATE_TEST_SUITE_P(HandOvers, FormsTearDownConcurrent,
                         testing::Values(TTearDownHandOver::Synchronize, TTearDownHandOver::Queue));

// A job is waited for however long it takes: what it stores stays whole, and its hand-overs
// find its dialog.
TEST(FormsTearDownOverlong, AJobPastTheBoundEndsBeforeAnyFormIsFreed) {
  TVirtualClock clock;
  const TScopedClock scopedClock(clock);
  std::vector<std::string> log;
  {
    TApplication application;
    TForm* main = nullptr;
    TFormJobDialog* dialog = nullptr;
    CreateLoggedForms(application, log, main, dialog);
    TThread::Create<TOverlongDialogJob>(clock, *dialog, log);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"job's end on the dialog", "dialog destroyed",
                                           "main form destroyed"}));
}

// A task still running past the bound (a call to a server that does not answer) would find its
// forms gone: they are kept, not freed (nor told they go), and the task ends on them later.
TEST(FormsTearDownOverlong, FormsOfATaskThatOutlastsTheBoundAreKept) {
  TVirtualClock clock;
  const TScopedClock scopedClock(clock);
  std::promise<void> started;
  std::promise<void> gate;
  std::vector<std::string> log;
  TForm* main = nullptr;
  TFormJobDialog* dialog = nullptr;
  ITask task;
  {
    TApplication application;
    CreateLoggedForms(application, log, main, dialog);
    task = TTask::Run([&clock, &started, opened = gate.get_future().share(), dialog] {
      started.set_value();  // a task still queued at the tear-down is dropped, not waited for
      TThread::Synchronize(nullptr, [&clock] { clock.Advance(TApplication::ShutdownBoundMs + 1); });
      opened.wait();
      TThread::Synchronize(nullptr, [dialog] { dialog->ButtonImport->SetEnabled(true); });
    });
    started.get_future().wait();
  }
  EXPECT_EQ(log, std::vector<std::string>{});
  gate.set_value();
  ASSERT_TRUE(task->Wait());
  EXPECT_TRUE(dialog->ButtonImport->Enabled());
  // Left to the process's end in a program; a test frees them itself.
  delete dialog;
  delete main;
}
