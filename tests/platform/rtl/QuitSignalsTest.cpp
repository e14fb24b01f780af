// The requests to end the program: each of the three signals is noted for the loop to take once,
// however often it came before it was taken, and the handlers in force before come back.
#include "platform/rtl/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/TestSupport.h"

namespace {

TEST(QuitSignals, EachSignalIsOneRequestTakenOnceAndThePreviousHandlerComesBack) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    // Without the handler the signal would end this test program; ignored, it fails the test.
    const testsupport::TSignalIgnored ignored(signal);
    {
      const TQuitSignals quitSignals;
      EXPECT_FALSE(TQuitSignals::TakeRequest());
      ASSERT_EQ(std::raise(signal), 0);
      ASSERT_EQ(std::raise(signal), 0);  // a second one before the loop took the first
      EXPECT_TRUE(TQuitSignals::TakeRequest());
      EXPECT_FALSE(TQuitSignals::TakeRequest());
      EXPECT_FALSE(ignored.StillIgnored());
    }
    EXPECT_TRUE(ignored.StillIgnored());
  }
}

}  // namespace
