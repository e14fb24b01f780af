// The installer's application object as it opens: the random generator the relocation folder's
// number comes from is seeded anew in every run.
#include "installer/engine/BootpackApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/rtl/Clock.h"

namespace {

// Two installers opened at the same tick count since boot (two freshly booted machines) but at
// other times of day draw other relocation numbers.
TEST(BootpackApp, InstallersOpenedAtOtherTimesDrawOtherRelocationNumbers) {
  std::vector<std::vector<int32_t>> drawn;
  for (const TDateTime opened : {46000.25, 46000.75}) {
    TVirtualClock clock(opened);
    const TScopedClock installed(clock);
    bootpack::TBootpackApp app;
    app.Event_Open();
    std::vector<int32_t> numbers;
    for (int i = 0; i < 4; ++i) numbers.push_back(app.RandomInRange(1000, 9999));
    drawn.push_back(numbers);
  }
  EXPECT_NE(drawn[0], drawn[1]);
}

}  // namespace
