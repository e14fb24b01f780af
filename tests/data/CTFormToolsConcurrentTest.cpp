// Every operation of the toolbox reaches its control in the one way its execution mode says.
// Each case runs with the UI lock clear and set, called on the UI thread and on a worker, and
// checks whether the control changed, on which thread, and the lock afterwards. This file holds
// the modes themselves and the enabling, message, progress-bar and edit operations; the other
// control families have a file each (CTFormTools<Family>ConcurrentTest.cpp).
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsProgress.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Runs changes through TFormTools in the execution modes and compares what happened with the
// outcomes written in the support header. The first two tests call Run directly: one makes a plain
// edit change in every mode, the other a change that throws in the modes that take the lock. The
// last test passes a table of real operations to the shared runner, which repeats each row for
// both lock states and both callers. The test body itself runs on the UI thread, and each
// combination gets fresh tools and controls, so no lock or text carries over.
TEST(CTFormToolsConcurrent, EveryModeChangesOnItsThreadWithItsLockProtocol) {
  for (const TExecutionMode mode : kModes) {
    for (const bool lockBefore : {false, true}) {
      for (const bool fromWorker : {false, true}) {
        SCOPED_TRACE(testing::Message() << ModeName(mode) << " lock " << lockBefore
                                        << (fromWorker ? " worker" : " UI thread"));
        TFormTools tools;
        // A new toolbox has to start with its lock set, because nothing here sets it for the
        // lockBefore case. Only the clear case needs a call.
        if (!lockBefore) tools.UnlockUI();
        TEdit edit;
        // The change writes this flag, possibly on a thread other than the caller's. It is read
        // only after OnCaller has returned, and by then a worker has been joined.
        bool lockDuring = false;
        // With a worker as caller, OnCaller keeps the UI thread running hand-overs until the call
        // is done. Without that, a change that a mode moves to the UI thread would find nobody
        // there to run it.
        OnCaller(fromWorker, [&] {
          tools.Run(mode, [&] {
            lockDuring = tools.GetLockUI();
            edit.SetText("changed");
          });
        });
        // For D with the lock set this is {false, false, true}: the change is skipped and the lock
        // stays. For K with the lock set it is {true, true, false}: the change is made and the
        // lock ends up clear.
        const TOutcome expected = ExpectedOutcome(mode, lockBefore);
        EXPECT_EQ(edit.Text() == "changed", expected.Changed);
        EXPECT_EQ(tools.GetLockUI(), expected.LockAfter);
        // After a skipped change the edit has no change thread to compare and lockDuring still has
        // its initial false, so the remaining checks would mean nothing.
        if (!expected.Changed) continue;
        const bool mainChanged = edit.LastChangeThread() == std::this_thread::get_id();
        // A call from the UI thread must change the edit there in any mode. From a worker the
        // modes differ: P gives false || false, so the change must stay on the worker, while U
        // gives true || false and must have moved to the UI thread.
        EXPECT_EQ(mainChanged, expected.OnUIThread || !fromWorker);
        // Starting with a clear lock, H must show it held here although it is clear again
        // afterwards, whereas U must show it still clear during the change.
        EXPECT_EQ(lockDuring, ExpectedLockDuringChange(mode, lockBefore));
      }
    }
  }
}

// Checks that an exception thrown by the change reaches the caller of Run and that the lock taken
// for the change does not stay behind.
TEST(CTFormToolsConcurrent, ALockTakenAroundARaisingChangeIsReleased) {
  // These are the six modes for which ExpectedLockDuringChange returns true whatever the lock was
  // before. Dg, P and U take no lock of their own, so they have none to release.
  for (const TExecutionMode mode : {TExecutionMode::D, TExecutionMode::H, TExecutionMode::C,
                                    TExecutionMode::W, TExecutionMode::K, TExecutionMode::F}) {
    for (const bool fromWorker : {false, true}) {
      SCOPED_TRACE(testing::Message() << ModeName(mode) << (fromWorker ? " worker" : " UI"));
      TFormTools tools;
      // The lock must be clear first: with it set, D, H, C and W skip the change, nothing would be
      // thrown and raised would stay false.
      tools.UnlockUI();
      bool raised = false;
      OnCaller(fromWorker, [&] {
        // The catch sits inside the callable so that it runs on the calling thread. An exception
        // that left a std::thread function would end the whole program through std::terminate.
        try {
          tools.Run(mode, [] { throw EArgumentOutOfRangeException("Argument out of range"); });
        } catch (const EArgumentOutOfRangeException&) {
          raised = true;  // raised again in the caller, also across the hand-over
        }
      });
      // Proves that the change really ran, so the lock check below cannot pass merely because a
      // mode skipped it.
      EXPECT_TRUE(raised);
      EXPECT_FALSE(tools.GetLockUI());
    }
  }
}

// The bar starts with Max 10 and Value 4; each expected state is worked out from that.
const TOperationCase kOperations[] = {
    {"SetEnabledThreadSafe(indices)", TExecutionMode::F,
     [](TFormTools& t, TControlSet& s) { t.SetEnabledThreadSafe(&s.Registry, &s.Indices, false); },
     ButtonOf, ButtonDisabled},
    {"SetEnabledThreadSafe(list)", TExecutionMode::F,
     [](TFormTools& t, TControlSet& s) { t.SetEnabledThreadSafe(&s.Registry, false); }, ButtonOf,
     ButtonDisabled},
    {"SetMessage(edit)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMessage(&s.Edit, "Saved"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "Saved"; }},
    {"SetMessage(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMessage(&s.Registry, 0, "Saved"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "Saved"; }},
    {"SetMessageRealtimeOn", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMessageRealtimeOn(&s.Edit); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "Disabled when realtime on"; }},
    {"ClrProgressBar(bar)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { ClrProgressBar(t, &s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 1, 0); }},
    {"ClrProgressBar(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { ClrProgressBar(t, &s.Registry, 1); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 1, 0); }},
    {"SetProgressBarMax", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetProgressBarMax(t, &s.Bar, 20); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 20, 0); }},
    {"SetProgressBarMax75", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetProgressBarMax75(t, &s.Registry, 1, 150); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 150, 4); }},
    {"AddProgressBarMax(bar)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { AddProgressBarMax(t, &s.Bar, 5); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 15, 4); }},
    {"AddProgressBarMax(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { AddProgressBarMax(t, &s.Registry, 1, 5); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 15, 4); }},
    {"StepProgressBar(bar)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { StepProgressBar(t, &s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 5); }},
    {"StepProgressBar(bar, steps)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { StepProgressBar(t, &s.Bar, 2.5f); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 6.5f); }},
    {"StepProgressBar(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { StepProgressBar(t, &s.Registry, 1); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 5); }},
    {"StepProgressBar(registry, count)", TExecutionMode::U,  // fresh tools: step 1 from 0
     [](TFormTools& t, TControlSet& s) { StepProgressBar(t, &s.Registry, 1, 1); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 5); }},
    {"FillProgressBar", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { FillProgressBar(t, &s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 10); }},
    {"EndProgressBar", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { EndProgressBar(t, &s.Bar); }, BarOf,
     [](TControlSet& s) { return BarMovedTo(s, 10, 0); }},
    {"SetEdit(edit, text)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetEdit(t, &s.Edit, std::string("x")); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"SetEdit(registry, text)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetEdit(t, &s.Registry, 0, std::string("x")); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"SetEditThreadSafe(edit)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetEditThreadSafe(t, &s.Edit, "x"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"SetEditThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetEditThreadSafe(t, &s.Registry, 0, "x"); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "x"; }},
    {"ClrEdit(edit)", TExecutionMode::H, [](TFormTools& t, TControlSet& s) { ClrEdit(t, &s.Edit); },
     EditOf, [](TControlSet& s) { return s.Edit.Text().empty(); }},
    {"ClrEditThreadSafe(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { ClrEditThreadSafe(t, &s.Registry, 0); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text().empty(); }},
    {"SetEdit(edit, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetEdit(t, &s.Edit, int32_t{7}); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "7"; }},
    {"SetEdit(registry, single)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetEdit(t, &s.Registry, 0, 1.25f, 1); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "1.3"; }},
    {"SetEdit(registry, position)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetEdit(t, &s.Registry, 0, TMinutes{}, false); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "GPS off"; }},
    {"SetEditEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetEditEnabled(t, &s.Edit, false); }, EditOf,
     [](TControlSet& s) { return !s.Edit.Enabled(); }},
    {"SetEditSignLat", TExecutionMode::Dg,
     [](TFormTools& t, TControlSet& s) { SetEditSignLat(t, &s.Edit, -1.0f); }, EditOf,
     [](TControlSet& s) { return s.Edit.Text() == "S"; }},
    {"SetEditVisibleThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetEditVisibleThreadSafe(t, &s.Registry, 0, false); },
     EditOf, [](TControlSet& s) { return !s.Edit.Visible(); }},
    {"SetLockGesture", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // This operation sets a flag in the toolbox and changes no control, so the row reads the
       // flag back and writes the result into the edit, where the runner can see both the change
       // and its thread.
       t.SetLockGesture(true);
       // The write happens on the caller's thread, as P demands. If the flag read back false, the
       // edit would become empty and the row would fail.
       s.Edit.SetText(t.GetLockGesture() ? "gesture" : "");
     },
     EditOf, [](TControlSet& s) { return s.Edit.Text() == "gesture"; }},
};

TEST(CTFormToolsConcurrent, EnablingMessagesProgressBarsAndEditsFollowTheirModes) {
  // The runner sets the edit to "start" and the bar to 10 and 4 before each call, and no row
  // expects that state. This matters for modes that skip under the lock: a check already true at
  // the start would report a skipped change as made.
  ExpectEveryOperationFollowsItsMode(kOperations);
}

}  // namespace
}  // namespace formtoolstest
