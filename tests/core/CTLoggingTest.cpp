/*
 * Checks how a log turns typed values into lines of text and how those lines reach files. The
 * fixture gives each test its own documents folder, a clock stopped at 14:07:09.250 on 5 March
 * 2019 and a fresh log, so whole strings can be compared. Formatting tests read the log's list in
 * memory; the update and measure-point tests read the files below the log folder.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "core/CTLogging.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// A clock standing still at one moment.
class TFixedClock final : public TClock {
 public:
  explicit TFixedClock(TDateTime now) : now_(now) {}
  TDateTime Now() const override { return now_; }
  int64_t TickMs() const override { return 0; }
  // Returns at once and does not move Now(), so code that sleeps cannot change an expected time
  // stamp.
  void SleepMs(int64_t) override {}

 private:
  TDateTime now_;
};

class CTLogging : public testing::Test {
 protected:
  void SetUp() override { SetClock(&clock); }
  // SetClock was given the address of a member, so the clock is withdrawn here, before the
  // fixture's members are destroyed.
  void TearDown() override { SetClock(nullptr); }
  // Copies the list into a vector, so that one comparison covers the text, the order and the
  // number of lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < log.List->Count(); ++i) lines.push_back((*log.List)[i]);
    return lines;
  }

  // Must stay declared before documentsFolder, whose initializer reads this path.
  testsupport::TTempDir documents;
  testsupport::TScopedEnv documentsFolder{"XDG_DOCUMENTS_DIR", documents.Path().string()};
  TFixedClock clock{EncodeDateTime(2019, 3, 5, 14, 7, 9, 250)};
  TLogging log;
};

using TLines = std::vector<std::string>;

TEST_F(CTLogging, KeyValueLines) {
  TStringList two;
  two.Add("x");
  two.Add("y");
  log.AddItem();
  log.AddItem("plain");
  log.AddItem(2.5f);
  log.AddItem("n", 7);
  // Needs more than 32 bits; the cast comes before the shift because shifting a plain int by 40 is
  // undefined.
  log.AddItem("big", int64_t{1} << 40);
  log.AddItem("on", true);
  log.AddItem("off", false);
  // A string literal converts to bool more readily than to std::string; "s=text" shows that it did
  // not end up as "s=1".
  log.AddItem("s", "text");
  log.AddItem("list", two);
  log.AddItemSingle("f", 1.25f);
  log.AddItem("pair", 1.5f, 2.0f);
  log.AddItem("mixed", 3, 0.5f);
  log.AddItem("texts", "a", "b");
  log.AddGridPoint(3, 4, 12);
  // Without a key the list gives one line per entry, while under the key "list" it was joined with
  // spaces.
  log.AddItem(two);
  EXPECT_EQ(Lines(), (TLines{"", "plain", "2.500", "n=7", "big=1099511627776", "on=1", "off=0",
                             "s=text", "list=x y", "f=1.250", "pair=1.500   2.000",
                             "mixed=3   0.500", "texts=a   b", "(3,4) 12", "x", "y"}));
}

TEST_F(CTLogging, VectorsPositionsAnglesAndTimes) {
  log.AddItem("cart", TCartesian{1.5f, -2.0f});
  log.AddItem("polar", TPolar{1.5L, std::numbers::pi_v<long double>});
  log.AddItemVektor("vp", TPolar{12.34L, std::numbers::pi_v<long double> / 2});
  log.AddItemVektor("vc", TCartesian{0.0f, -3.0f});  // 3 kn pointing south
  // 0.5 sea miles x 1852 = 926.0 m.
  log.AddItemVektorAsVektor("way", TPolar{0.5L, std::numbers::pi_v<long double>});
  log.AddItemRad("rad", std::numbers::pi_v<long double> / 4);
  // 12.25 is exact in a float, so "12.3" shows a half rounded up, not to the even 12.2.
  log.AddItemDeg("deg", 12.25f);
  // 485.25 minutes are 8 x 60 + 5.25, the minus sign giving W; 3252.3456 are 54 x 60 + 12.3456,
  // giving N.
  log.AddItem("pos", TMinutes{-485.25f, 3252.3456f});
  log.AddItemPosition("bogen", TBogen{-485.25L * std::numbers::pi_v<long double> / 10800,
                                      3252.3456L * std::numbers::pi_v<long double> / 10800});
  log.AddItem("pt", TPoint{3, -4});
  log.AddItem("ptf", TPointF{2.5f, -1.5f});
  // The value goes in as hours: 1.5 x 3600 = 5400 sec.
  log.AddItemTimeAsSec("t", 1.5f);
  log.AddItem("when", EncodeDateTime(2019, 3, 5, 14, 7, 9, 0));
  log.AddItem(EncodeDateTime(2019, 3, 5, 14, 7, 9, 0));
  log.AddTimeStamp();
  EXPECT_EQ(Lines(),
            (TLines{"cart=1.500   -2.000", "polar=1.5000   180.0000", "vp=12.3 kts   90 deg",
                    "vc=3.0 kts   180 deg", "way=926.0 m   180 deg", "rad=45.0 deg", "deg=12.3 deg",
                    "pos=008:05.250W  054:12.346N", "bogen=008:05.250W  054:12.346N", "pt=3  -4",
                    "ptf=3  -2", "t=5400 sec", "when=05.03.2019  14:07", "05.03.2019  14:07",
                    "14:07:09.250"}));
}

TEST_F(CTLogging, ListFilesAndClear) {
  const std::string file = documents.File("trace/run.txt");
  log.AddItem("a", 1);
  log.SaveToFile(file);
  EXPECT_EQ(testsupport::ReadAll(file), "a=1\n");
  log.Clear();
  EXPECT_EQ(log.List->Count(), 0);
  // The reload works because Clear() without a file name emptied the list and left the file alone.
  log.LoadFromFile(file);
  EXPECT_EQ(Lines(), TLines{"a=1"});
  log.LoadFromFile(documents.File("missing.txt"));  // a missing file leaves the list
  EXPECT_EQ(Lines(), TLines{"a=1"});
  TStringList more;
  more.Add("b=2");
  log.AddLog(more);
  EXPECT_EQ(&log.GetLog(), log.List.get());
  EXPECT_EQ(Lines(), (TLines{"a=1", "b=2"}));
  log.Clear(file);
  EXPECT_EQ(log.List->Count(), 0);
  EXPECT_EQ(testsupport::ReadAll(file), "");
}

TEST_F(CTLogging, UpdateLogLivesInTheDataRootsLogFolder) {
  const std::string folder = documents.Path().string() + "/Gybeline/Log/";
  EXPECT_EQ(TLogging::LogFolder(), folder);
  log.AddTimeStampStart("Update 1");
  log.AddItem("step", 1);
  log.AddTimeStampEnd();
  TLogging second;
  // The second log appends after the first one's block, and its start lines are in the file before
  // an end is written.
  second.AddTimeStampStart("Update 2");
  EXPECT_EQ(testsupport::ReadAll(folder + "Update.log"),
            "Update 1\nStart=05.03.2019 14:07:09\nstep=1\nEnd=05.03.2019 14:07:09\n"
            "Update 2\nStart=05.03.2019 14:07:09\n");
  EXPECT_FALSE(FileExists("Update.log"));
}

TEST_F(CTLogging, MeasurePointsAppendToLoggingTxt) {
  log.SetMeasurePoint(1, "loaded");
  log.SetMeasurePoint(2, "drawn");
  EXPECT_EQ(testsupport::ReadAll(TLogging::LogFolder() + "Logging.txt"), "1 - loaded\n2 - drawn\n");
  // Measure points go straight to the file and leave the list in memory untouched.
  EXPECT_EQ(log.List->Count(), 0);
}

}  // namespace
