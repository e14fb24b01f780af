/*
 * Checks the exact text the tool factory writes to a memo, an edit and its log file. Most memo
 * formats sit in one table, whose cases run against a new memo, edit and factory each; the
 * remaining tests cover the edit, the time stamp, missing controls, the folder tree and the log.
 * Constructing a factory already creates folders on disk, so every test first redirects the
 * documents folder. Tests whose text depends on the current time install a virtual clock before
 * the factory.
 */
#include "data/CTToolFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "tests/data/CTTestDocuments.h"

namespace {

// Copies the memo into a vector so that one comparison covers the number, order and text of its
// lines; an empty memo gives an empty vector.
std::vector<std::string> MemoLines(const TMemo& memo) {
  std::vector<std::string> lines;
  for (int i = 0; i < memo.Lines().Count(); ++i) lines.push_back(memo.Lines()[i]);
  return lines;
}

// Lines holds what Write leaves in the memo, without the line the test put there beforehand.
struct TDebugCase {
  const char* Name;
  std::function<void(TToolFactory&)> Write;
  std::vector<std::string> Lines;
};

// 5 March 2024 07:08:09; 90 minutes to high water are +1.5 hours. Positions: -485.25 minutes of
// longitude are 8 degrees 5.25 minutes west, 3252.346 of latitude 54 degrees 12.346 north.
const TDateTime kMarch5 = EncodeDateTime(2024, 3, 5, 7, 8, 9, 0);
// Floats near 3252 lie 1/4096 apart, about 0.00024, so the three decimals expected below survive
// the storage.
const TMinutes kPlace{-485.25f, 3252.346f};
const std::string kPlaceText = "008:05.250W  054:12.346N";
const std::string kPlaceMinutes = "-485.250  3252.346";

// The texts above are copied into this table while it is initialised, so they must stay defined
// before it. One-decimal distances round a half up: 1.25 is expected as 1.3, where rounding half
// to even would give 1.2.
const TDebugCase kDebugCases[] = {
    {"Task", [](TToolFactory& f) { f.DebugTask("Load map"); }, {"Load map"}},
    {"String", [](TToolFactory& f) { f.DebugString("File", "a.mst"); }, {"File=a.mst"}},
    {"Integer", [](TToolFactory& f) { f.DebugInteger("n", -5); }, {"n=-5"}},
    {"Int64", [](TToolFactory& f) { f.DebugInt64("big", 5000000000); }, {"big=5000000000"}},
    {"BooleanTrue", [](TToolFactory& f) { f.DebugBoolean("Valid", true); }, {"Valid=TRUE"}},
    {"BooleanFalse", [](TToolFactory& f) { f.DebugBoolean("Valid", false); }, {"Valid=FALSE"}},
    {"Single", [](TToolFactory& f) { f.DebugSingle("s", 0.5f); }, {"s=0.5000000000000000"}},
    {"PointF",
     [](TToolFactory& f) {
       f.DebugPointF("p", {1.5f, -2.0f});
     },
     {"p=1.5   -2"}},
    {"Hour", [](TToolFactory& f) { f.DebugHour("h", 1.5f); }, {"h=01:30:00"}},
    {"Time", [](TToolFactory& f) { f.DebugTime("t", EncodeTime(13, 5, 9, 0)); }, {"t=13:05:09"}},
    {"DateTime", [](TToolFactory& f) { f.DebugDateTime(kMarch5); }, {"05.03.2024   07:08:09"}},
    {"DateTimeText",
     [](TToolFactory& f) { f.DebugDateTime("d", kMarch5); },
     {"d=05.03.2024   07:08:09"}},
    {"DateTimeHW",
     [](TToolFactory& f) { f.DebugDateTime(3, kMarch5, 90.0f); },
     {"3  05.03.2024   07:08:09  +1.500"}},
    {"Minutes", [](TToolFactory& f) { f.DebugMinutes(kPlace); }, {kPlaceText, kPlaceMinutes}},
    {"MinutesText", [](TToolFactory& f) { f.DebugMinutes("m", kPlace); }, {"m=" + kPlaceText}},
    {"Polar",
     [](TToolFactory& f) {
       // The angle goes in as radians and comes out as degrees: pi / 2 reads 90.
       f.DebugPolar("w", {12.5L, std::numbers::pi_v<long double> / 2});
     },
     {"w=12.50   90"}},
    {"DynamicGridDist",
     [](TToolFactory& f) { f.DebugDynamicGridDist(7, 1.25f, 3.04f); },
     {"7  1.3  3.0"}},
    {"StringList",
     [](TToolFactory& f) {
       TStringList list;
       list.Add("a");
       list.Add("b");
       f.DebugStringList(list);
     },
     {"a", "b"}},
    {"ArrayString",
     [](TToolFactory& f) {
       // The empty string must keep a line of its own: three entries, three lines.
       f.DebugArrayString({"x", "", "y"});
     },
     {"x", "", "y"}},
    {"ListDateTime",
     [](TToolFactory& f) {
       // A TDateTime counts days, so adding 1 gives the same clock time on 6 March.
       f.DebugListDateTime({kMarch5, kMarch5 + 1});
     },
     {"05.03.2024   07:08:09", "06.03.2024   07:08:09"}},
    {"ListIntegerClears",
     [](TToolFactory& f) {
       f.DebugListInteger({4, -1});
     },
     {"4", "-1"}},
    {"EmptyListIntegerLeavesTheMemoEmpty", [](TToolFactory& f) { f.DebugListInteger({}); }, {}},
    {"ListMeasuredWind",
     [](TToolFactory& f) {
       // The line shows the time without its date, then the owner, which would read -1 if taken as
       // a signed 64-bit number.
       TMeasuredWind wind;
       wind.DateTime = kMarch5;
       wind.Owner = 18446744073709551615ull;  // unsigned: the highest key stays positive
       f.DebugListMeasuredWind({wind});
     },
     {"07:08:09  18446744073709551615"}},
    {"ListTrack",
     [](TToolFactory& f) {
       // One selected track with a point and one unselected without any show where the blank lines
       // come from: Bob's single blank closes a track, so of the two after Ann's position one
       // belongs to the point. The point's time has an empty label, hence the bare "=" before it.
       TTrack track;
       track.Select = true;
       track.Helm = "Ann";
       TTrackPoint point;
       point.Time = EncodeTime(10, 0, 1, 0);
       point.Minutes = kPlace;
       track.ListPoints = {point};
       TTrack other;
       other.Helm = "Bob";
       f.DebugListTrack("Tracks", {track, other});
     },
     {"Tracks", "ON  Ann", "=10:00:01", kPlaceText, kPlaceMinutes, "", "", "OFF Bob", ""}},
    {"Clear", [](TToolFactory& f) { f.DebugClear(); }, {}},
};

// Each case writes after a line already in the memo; the clearing ones drop it.
TEST(CTToolFactory, DebugLinesHaveTheirFormat) {
  const datatest::TTestDocuments documents;
  for (const TDebugCase& c : kDebugCases) {
    SCOPED_TRACE(c.Name);
    TMemo memo;
    TEdit edit;
    TToolFactory factory(&memo, &edit);
    memo.Lines().Add("before");
    c.Write(factory);
    std::vector<std::string> lines = MemoLines(memo);
    // The first line tells whether the call cleared the memo. The empty check must come first, as
    // front() of an empty vector is undefined.
    const bool cleared = lines.empty() || lines.front() != "before";
    if (!cleared) lines.erase(lines.begin());
    EXPECT_EQ(lines, c.Lines);
  }
}

TEST(CTToolFactory, DebugEditShowsOneValue) {
  struct TCase {
    std::function<void(TToolFactory&)> Write;
    std::string Text;
  };
  // The float 0.1f is really about 0.1000000015; the edit must show the short form. Labelled
  // values join with "=", and a point's coordinates are separated by three spaces.
  const TCase cases[] = {{[](TToolFactory& f) { f.DebugEdit(42); }, "42"},
                         {[](TToolFactory& f) { f.DebugEdit(0.1f); }, "0.1"},
                         {[](TToolFactory& f) { f.DebugEdit("x", 2.5f); }, "x=2.5"},
                         {[](TToolFactory& f) { f.DebugEdit(std::string("ready")); }, "ready"},
                         {[](TToolFactory& f) {
                            f.DebugEdit("p", TPointF{3.0f, 0.25f});
                          },
                          "p=3   0.25"},
                         {[](TToolFactory& f) { f.DebugEdit("b", false); }, "b=FALSE"}};
  const datatest::TTestDocuments documents;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TMemo memo;
    TEdit edit;
    TToolFactory factory(&memo, &edit);
    c.Write(factory);
    EXPECT_EQ(edit.Text(), c.Text);
  }
}

// A stamp half a second before midnight and a second later: the whole span counts.
TEST(CTToolFactory, TimeStampSpansMidnight) {
  TVirtualClock clock(EncodeDateTime(2025, 1, 1, 23, 59, 59, 500));
  TScopedClock scoped(clock);
  const datatest::TTestDocuments documents;
  TMemo memo;
  TToolFactory factory(&memo, nullptr);
  factory.DebugClearTimeStamp();
  // The clock moves from 23:59:59.500 to 00:00:00.500 of the next day. A difference of the times
  // of day alone would be -86399000 ms.
  clock.Advance(1000);
  factory.DebugTimeStamp("Load");
  // Comparing the whole memo also shows that setting the start of the measurement writes no line.
  EXPECT_EQ(MemoLines(memo), std::vector<std::string>{"Load=1000 ms"});
}

// Both controls may be null: the debug calls then return without writing. Logging is off until
// LogClear is called.
TEST(CTToolFactory, WithoutMemoOrEditNothingIsWritten) {
  const datatest::TTestDocuments documents;
  TToolFactory factory(nullptr, nullptr);
  factory.DebugTask("nowhere");
  factory.DebugEdit(1);
  factory.DebugClear();
  EXPECT_TRUE(factory.FormTools->GetLockUI());  // a fresh toolbox starts locked
  EXPECT_FALSE(factory.LogOn);
}

TEST(CTToolFactory, OwnsTheDataFolderTree) {
  const datatest::TTestDocuments documents;
  TToolFactory factory(nullptr, nullptr);
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_NE(factory.FileTools, nullptr);
  EXPECT_EQ(factory.FileTools->GetRootPath(), documents.Root());
  EXPECT_TRUE(DirectoryExists(documents.Root() + "Media"));
}

// The trace log: nothing before LogClear; afterwards every LogAdd writes the whole list.
TEST(CTToolFactory, TraceLogStartsWithItsDateAndGrowsWithEachItem) {
  TVirtualClock clock(EncodeDateTime(2024, 3, 5, 7, 8, 9, 0));
  TScopedClock scoped(clock);
  const datatest::TTestDocuments documents;
  const std::string logFile = documents.Root() + "Log.txt";
  TToolFactory factory(nullptr, nullptr);
  // Items added before LogClear are dropped, not kept for later: neither 1 nor 2 appears in the
  // file contents checked below.
  factory.LogAdd(1, "too early");
  factory.LogAdd(2, "Valid", true);
  EXPECT_FALSE(FileExists(logFile));
  testsupport::WriteAll(logFile, "an older run\n");
  factory.LogClear();
  EXPECT_TRUE(factory.LogOn);
  // LogClear empties the file left by an older run but does not write the date yet; that arrives
  // with the first item.
  EXPECT_EQ(testsupport::ReadAll(logFile), "");
  factory.LogAdd(7, "start");
  // The date line drops the seconds, so 07:08:09 reads 07:08. It is written once, ahead of the
  // first item.
  EXPECT_EQ(testsupport::ReadAll(logFile), "Date=05.03.2024  07:08\n7=start\n");
  factory.LogAdd(8, "Valid", true);
  factory.LogAdd(9, "Loaded", false);
  // Booleans are logged as 1 or 0 with a dash after the number, unlike the TRUE and FALSE of the
  // memo.
  EXPECT_EQ(testsupport::ReadAll(logFile),
            "Date=05.03.2024  07:08\n7=start\n8-Valid=1\n9-Loaded=0\n");
}

}  // namespace
