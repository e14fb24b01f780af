// Controls record the thread that changed them last, so that callers can check where their
// changes ran.
#include <gtest/gtest.h>

#include <thread>

#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"

TEST(ControlsConcurrent, LastChangeThreadIsTheWorkerOrTheUiThreadOfAHandOver) {
  TEdit edit;
  std::thread::id worker;
  std::thread t([&] {
    worker = std::this_thread::get_id();
    edit.SetText("on the worker");
  });
  t.join();
  EXPECT_EQ(edit.LastChangeThread(), worker);
  std::thread handing([&] { TThread::Synchronize(nullptr, [&] { edit.SetText("on the UI"); }); });
  TDispatcher::RunUntil([&] { return edit.Text() == "on the UI"; });
  handing.join();
  EXPECT_EQ(edit.LastChangeThread(), std::this_thread::get_id());
  EXPECT_EQ(edit.Text(), "on the UI");
}
