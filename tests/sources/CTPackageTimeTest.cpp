// The time package: moves of the shown time (with the GMT following the local time across
// daylight saving) and the media player's clock file.
#include "sources/CTPackageTime.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "tests/data/CTTestDocuments.h"

namespace {

constexpr double kMinute = 1.0 / 1440.0;
constexpr double kMsTolerance = 0.5 / 86400000.0;  // half a millisecond, in days

// A clock whose local time runs two hours ahead of UTC, so the two "now"s cannot be mixed up.
class TTwoZoneClock final : public TClock {
 public:
  TDateTime Now() const override { return kLocal; }
  TDateTime NowUTC() const override { return kUTC; }
  int64_t TickMs() const override { return 0; }
  void SleepMs(int64_t) override {}
  static constexpr TDateTime kLocal = 46000.5;  // 2025-12-09 12:00
  static constexpr TDateTime kUTC = 46000.5 - 2.0 / 24.0;  // 10:00
};

struct TTimeRig {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TPackageTime package{tools};
  TDataFactory dataFactory{0};
  TInterfaceTime& time = dataFactory.InterfaceTime;

  std::string ClockFile() const { return tools.FileTools->GetSkerrowFileName(); }
  void WriteClock(const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(ClockFile()).parent_path());
    testsupport::WriteAll(ClockFile(), Utf8ToUtf16LE(text));
  }
};

TEST(CTPackageTime, MinuteAndSecondMovesShiftLocalTimeAndGMTTogether) {
  TTimeRig rig;
  rig.time.TimeZone = 1;  // UTC+1 with daylight saving from the last Sunday of March
  rig.time.DateTimeLOC = EncodeDateTime(2026, 1, 10, 0, 10, 0, 0);
  rig.package.SetLOCToGMT(rig.dataFactory);
  rig.package.SetChangeTimeMin(rig.dataFactory, -30);
  EXPECT_NEAR(rig.time.DateTimeLOC, EncodeDateTime(2026, 1, 9, 23, 40, 0, 0), kMsTolerance);
  EXPECT_NEAR(rig.time.DateTimeGMT, EncodeDateTime(2026, 1, 9, 22, 40, 0, 0), kMsTolerance);
  rig.package.SetChangeTimeSec(rig.dataFactory, 90);
  EXPECT_NEAR(rig.time.DateTimeLOC, EncodeDateTime(2026, 1, 9, 23, 41, 30, 0), kMsTolerance);
  rig.package.SetChangeTimeSec(rig.dataFactory, 0);
  EXPECT_NEAR(rig.time.DateTimeLOC, EncodeDateTime(2026, 1, 9, 23, 41, 30, 0), kMsTolerance);
  EXPECT_NEAR(rig.time.DateTimeGMT, EncodeDateTime(2026, 1, 9, 22, 41, 30, 0), kMsTolerance);
}

TEST(CTPackageTime, ZeroMinutesIsNowInLocalTime) {
  TTimeRig rig;
  TTwoZoneClock clock;
  TScopedClock scoped(clock);
  rig.time.TimeZone = 1;
  rig.package.SetChangeTimeMin(rig.dataFactory, 0);
  EXPECT_EQ(rig.time.DateTimeLOC, TTwoZoneClock::kLocal);
  EXPECT_NEAR(rig.time.DateTimeGMT, TTwoZoneClock::kLocal - 60 * kMinute, kMsTolerance);
}

// Berlin time (zone 1), zdump Europe/Berlin: on 2026-03-29 the clocks go from 02:00 to 03:00,
// on 2026-10-25 from 03:00 back to 02:00, both at 01:00 UTC. A step moves the moment by its
// amount and the local time follows: an hour from 01:30 skips to 03:30, and an hour from the
// first 02:30 of October reaches the second (stepping the local time moved the moment by nothing
// in spring and by two hours in autumn).
TEST(CTPackageTime, AStepAcrossAClockChangeMovesTheMomentByItsAmount) {
  TTimeRig rig;
  rig.time.TimeZone = 1;
  struct TCase {
    TDateTime GMT;
    TDateTime Local, GMTAfter;
  };
  const TCase cases[] = {
      {EncodeDateTime(2026, 3, 29, 0, 30, 0, 0), EncodeDateTime(2026, 3, 29, 3, 30, 0, 0),
       EncodeDateTime(2026, 3, 29, 1, 30, 0, 0)},
      {EncodeDateTime(2026, 10, 25, 0, 30, 0, 0), EncodeDateTime(2026, 10, 25, 2, 30, 0, 0),
       EncodeDateTime(2026, 10, 25, 1, 30, 0, 0)}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.GMT);
    rig.time.DateTimeGMT = c.GMT;
    rig.package.SetChangeTimeMin(rig.dataFactory, 60);
    EXPECT_NEAR(rig.time.DateTimeLOC, c.Local, kMsTolerance);
    EXPECT_NEAR(rig.time.DateTimeGMT, c.GMTAfter, kMsTolerance);
    rig.time.DateTimeGMT = c.GMT;
    rig.package.SetChangeTimeSec(rig.dataFactory, 3600);
    EXPECT_NEAR(rig.time.DateTimeLOC, c.Local, kMsTolerance);
  }
}

TEST(CTPackageTime, WithoutAClockFileFollowingStaysOff) {
  TTimeRig rig;
  rig.time.PlayerGybeline = true;
  rig.package.StartSkerrow(rig.dataFactory.InterfaceTime);
  EXPECT_FALSE(rig.time.PlayerSkerrow);
  EXPECT_FALSE(rig.time.PlayerGybeline);
  EXPECT_EQ(rig.package.FileStreamSkerrow, nullptr);
  EXPECT_EQ(rig.package.GetSkerrowTime(rig.dataFactory.InterfaceTime), std::nullopt);
}

struct TClockCase {
  const char* Text;
  std::optional<int64_t> Milliseconds;
};
const TClockCase kClockCases[] = {
    {"0", 0},  // the date-time epoch
    {"3974572800000", int64_t{3974572800000}},  // 2025-12-11 00:00 = 46002 days x 86400000
    // U+FEFF in front: the byte-order mark FF FE a text editor saving UTF-16 writes first.
    {"\xEF\xBB\xBF"
     "5",
     5},
    // Counts beyond the dates a date edit shows, years 1 to 9999: no reading.
    {"999999999999999999", std::nullopt},
    {"255611462399999", int64_t{255611462399999}},  // 31.12.9999 23:59:59.999
    {"255611462400000", std::nullopt},  // 01.01.10000
    {"-59926435200000", int64_t{-59926435200000}},  // 01.01.0001 00:00
    {"-59926521600000", std::nullopt},  // 31.12.0000
};

TEST(CTPackageTime, TheClockFileIsReadAgainOnEveryTick) {
  TTimeRig rig;
  rig.WriteClock("1");
  rig.package.StartSkerrow(rig.dataFactory.InterfaceTime);
  ASSERT_TRUE(rig.time.PlayerSkerrow);
  for (const TClockCase& c : kClockCases) {
    SCOPED_TRACE(c.Text);
    rig.WriteClock(c.Text);  // rewritten in place while it stays open here
    EXPECT_EQ(rig.package.GetSkerrowTime(rig.dataFactory.InterfaceTime), c.Milliseconds);
  }
}

// A clock file that holds no whole number is refused, named, on every tick that reads it (it gave
// no reading, and the player stood still without a word).
TEST(CTPackageTime, AClockTextOfNoWholeNumberIsRefusedNamingTheFile) {
  TTimeRig rig;
  rig.WriteClock("1");
  rig.package.StartSkerrow(rig.dataFactory.InterfaceTime);
  ASSERT_TRUE(rig.time.PlayerSkerrow);
  const char* const texts[] = {"12x", "12a", "1.5",
                               "\xEF\xBB\xBF\xEF\xBB\xBF"
                               "5",  // one mark only
                               "99999999999999999999"};  // beyond a 64-bit count
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    rig.WriteClock(text);
    try {
      rig.package.GetSkerrowTime(rig.dataFactory.InterfaceTime);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Media player clock Skerrow.txt cannot be read: it holds no whole number");
    }
  }
}

TEST(CTPackageTime, AnEmptyClockFileGivesTheCurrentUTC) {
  TTimeRig rig;
  TTwoZoneClock clock;
  TScopedClock scoped(clock);
  rig.WriteClock("");
  rig.package.StartSkerrow(rig.dataFactory.InterfaceTime);
  for (const char* text : {"", "\xEF\xBB\xBF"}) {  // a byte-order mark alone holds no more
    SCOPED_TRACE(text);
    rig.WriteClock(text);
    EXPECT_EQ(rig.package.GetSkerrowTime(rig.dataFactory.InterfaceTime),
              std::optional<int64_t>(int64_t{3974436000000}));  // 46000 days 10:00 in ms
  }
}

TEST(CTPackageTime, StoppingTwiceClosesOnceAndLeavesFollowingOff) {
  TTimeRig rig;
  rig.WriteClock("7");
  rig.package.StartSkerrow(rig.dataFactory.InterfaceTime);
  ASSERT_NE(rig.package.FileStreamSkerrow, nullptr);
  rig.package.StopSkerrow(rig.dataFactory.InterfaceTime);
  rig.package.StopSkerrow(rig.dataFactory.InterfaceTime);
  EXPECT_EQ(rig.package.FileStreamSkerrow, nullptr);
  EXPECT_FALSE(rig.time.PlayerSkerrow);
  EXPECT_EQ(rig.package.GetSkerrowTime(rig.dataFactory.InterfaceTime), std::nullopt);
}

}  // namespace
