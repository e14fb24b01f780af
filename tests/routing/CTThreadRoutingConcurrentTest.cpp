// Routing runs on the routing thread: two boats over three legs with the end handler on the UI
// thread, the same routes on every run, and a hundred rapid requests from several threads of
// which never two run at once.
#include "routing/CTThreadRouting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTListBoatRoutingLeg.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Dispatcher.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

constexpr int64_t kSafetyMs = 120000;  // a real-time bound that only a hanging test reaches

/// What the end handler hands over, as the shell's data bundle would see it.
struct THandOverRecord {
  int Calls = 0;
  bool OnUIThread = false;
  bool BusyMeanwhile = false;
  bool ExpandersEnabled = true;
};

/// Runs until the routing run and its end handler are over and the thread is gone.
void WaitForRun(TRunRig& r) {
  ASSERT_TRUE(TDispatcher::RunUntil([&r] { return !r.Routing.RoutingBusy; }, kSafetyMs));
  ASSERT_TRUE(TThread::TerminateAndWaitAll(kSafetyMs));
}

/// A copy of the boat's leg results.
std::vector<TRoutingLeg> LegsOf(const TRunRig& r, int32_t boat) {
  const TListRoutingLeg& list = r.Routing.ListBoatRoutingLeg.Items(boat).ListRoutingLeg;
  std::vector<TRoutingLeg> legs;
  for (int32_t i = 0; i < list.Count(); ++i) legs.push_back(list.Items(i));
  return legs;
}

}  // namespace

TEST(CTThreadRoutingConcurrent, TwoBoatsOverThreeLegsEndOnTheUIThread) {
  TRunRig r;
  r.SetThreeLegs();
  r.Routing.RunRouting = {true, false, true, false};
  // Boat 3 sails in a tidal-model current (here a still one over the race), which adds to its
  // progress.
  r.Routing.IndexCurrent[2] = 1;
  MakeTimedCube(*r.Routing.ModelCurrentDataCube[2],
                {{At(10, 0), TPolar{0.0, 0.0}}, {At(20, 0), TPolar{0.0, 0.0}}});
  THandOverRecord seen;
  r.Factory.SetHandOver([&] {
    ++seen.Calls;
    seen.OnUIThread = TDispatcher::IsMainThread();
    seen.BusyMeanwhile = r.Routing.RoutingBusy;
    seen.ExpandersEnabled = r.Controls.Jumbos.Enabled();
  });
  ASSERT_TRUE(r.Factory.RunRouting(1));
  WaitForRun(r);

  EXPECT_EQ(seen.Calls, 1);
  EXPECT_TRUE(seen.OnUIThread);
  EXPECT_TRUE(seen.BusyMeanwhile);
  EXPECT_FALSE(seen.ExpandersEnabled);
  EXPECT_TRUE(r.Controls.Jumbos.Enabled());
  EXPECT_TRUE(r.Controls.XJumbos.Enabled());
  EXPECT_FALSE(r.Tools.FormTools->GetLockGesture());
  EXPECT_EQ(r.Routing.ErrorMessage, "");
  EXPECT_EQ(r.Controls.EditRouting.Text(), "");
  // 35 per leg and 3, and 10 more per leg in tidal-model current.
  EXPECT_FLOAT_EQ(r.Controls.Bars[0].Max(), 35.0f * 3 + 3);
  EXPECT_FLOAT_EQ(r.Controls.Bars[2].Max(), 35.0f * 3 + 3 + 30);

  float firstLegs = 1e9f;
  TDateTime finish = 0.0;
  for (const int32_t boat : {0, 2}) {
    SCOPED_TRACE(boat);
    const std::vector<TRoutingLeg> legs = LegsOf(r, boat);
    ASSERT_EQ(legs.size(), 3u);
    const int32_t types[] = {LegCode(TLegKind::Beat), LegCode(TLegKind::Run),
                             LegCode(TLegKind::Reach)};
    TDateTime start = At(12, 0);
    for (int32_t i = 0; i < 3; ++i) {
      const TRoutingLeg& leg = legs[static_cast<size_t>(i)];
      EXPECT_TRUE(leg.Valid) << i;
      EXPECT_EQ(leg.TypeOfCourse, types[i]);
      EXPECT_DOUBLE_EQ(leg.StartTimeGMT, start);
      EXPECT_GT(leg.FinishTimeGMT, leg.StartTimeGMT);
      // The results panel shows the leg a result was routed on while the course changes.
      EXPECT_EQ(leg.RoutedLeg, r.Data.InterfaceCourse.CourseListLegs[static_cast<size_t>(i)]) << i;
      start = leg.FinishTimeGMT;
    }
    firstLegs = std::min(firstLegs, legs[0].TimeBestCourse);
    finish = std::max(finish, start);
  }
  EXPECT_TRUE(LegsOf(r, 1).empty());
  EXPECT_TRUE(LegsOf(r, 3).empty());
  EXPECT_TRUE(r.Routing.RoutingExists);
  EXPECT_DOUBLE_EQ(r.Routing.FinishTimeGMT, finish);
  EXPECT_EQ(r.Routing.TimeRouting, static_cast<int32_t>(firstLegs * 3600.0f));
  for (size_t b = 0; b < BoatCount; ++b) EXPECT_TRUE(r.Routing.RoutingInTime[b]);
}

TEST(CTThreadRoutingConcurrent, TheSameInputsGiveTheSameRoutes) {
  TRunRig r;
  r.SetThreeLegs();
  r.Routing.RunRouting = {true, true, false, false};
  r.Routing.TrueWind[1] = TPolar{9.0, 0.2};
  ASSERT_TRUE(r.Factory.RunRouting(1));
  WaitForRun(r);
  const std::vector<TRoutingLeg> first[] = {LegsOf(r, 0), LegsOf(r, 1)};
  ASSERT_TRUE(r.Factory.RunRouting(1));
  WaitForRun(r);
  for (int32_t boat = 0; boat < 2; ++boat) {
    const std::vector<TRoutingLeg> again = LegsOf(r, boat);
    ASSERT_EQ(again.size(), first[boat].size());
    for (size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(again[i].BestCourse, first[boat][i].BestCourse) << boat << " " << i;
      EXPECT_EQ(again[i].FinishTimeGMT, first[boat][i].FinishTimeGMT);
    }
  }
}

// Four boats in different winds, one reaching by isochrones, routed side by side on one, two or
// eight threads and twice on eight: every leg of every boat and the run's message are the same
// to the bit, whichever boat ends first.
TEST(CTThreadRoutingConcurrent, TheSameRoutesOnOneTwoOrEightThreads) {
  TRunRig r;
  r.SetThreeLegs();
  r.Routing.RunRouting = {true, true, true, true};
  r.Routing.TrueWind[1] = TPolar{9.0, 0.2};
  r.Routing.TrueWind[2] = TPolar{15.0, 6.1};
  r.Routing.TrueWind[3] = TPolar{7.0, 0.4};
  r.Routing.IndexMethodReach[3] = 1;  // isochrones
  struct TRun {
    std::vector<TRoutingLeg> Legs[BoatCount];
    std::string Message;
  };
  const auto run = [&r](int32_t threads) {
    r.Factory.RoutingThreads = threads;
    TRun result;
    EXPECT_TRUE(r.Factory.RunRouting(1));
    WaitForRun(r);
    for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat)
      result.Legs[boat] = LegsOf(r, boat);
    result.Message = r.Routing.ErrorMessage;
    return result;
  };
  const TRun one = run(1);
  for (const int32_t threads : {2, 8, 8}) {
    SCOPED_TRACE(threads);
    const TRun other = run(threads);
    EXPECT_EQ(other.Message, one.Message);
    for (size_t boat = 0; boat < BoatCount; ++boat) {
      ASSERT_EQ(other.Legs[boat].size(), 3u);
      ASSERT_EQ(other.Legs[boat].size(), one.Legs[boat].size());
      for (size_t i = 0; i < one.Legs[boat].size(); ++i) {
        const TRoutingLeg& a = one.Legs[boat][i];
        const TRoutingLeg& b = other.Legs[boat][i];
        EXPECT_TRUE(a.Valid) << boat << " " << i;
        EXPECT_EQ(b.Valid, a.Valid) << boat << " " << i;
        EXPECT_EQ(b.TypeOfCourse, a.TypeOfCourse) << boat << " " << i;
        EXPECT_EQ(b.BestCourse, a.BestCourse) << boat << " " << i;
        EXPECT_EQ(b.TimeBestCourse, a.TimeBestCourse) << boat << " " << i;
        EXPECT_EQ(b.StartTimeGMT, a.StartTimeGMT) << boat << " " << i;
        EXPECT_EQ(b.FinishTimeGMT, a.FinishTimeGMT) << boat << " " << i;
        EXPECT_EQ(b.Accuracy, a.Accuracy) << boat << " " << i;
        EXPECT_EQ(b.FinalTackCourse, a.FinalTackCourse) << boat << " " << i;
      }
    }
  }
  // Boats without polars: each boat's message merged in boat order, the same on every count.
  r.Routing.ListPolarsORC.Items(1).IsActive = false;
  r.Routing.ListPolarsORC.Items(2).IsActive = false;
  const TRun withoutPolars = run(1);
  EXPECT_EQ(withoutPolars.Message, "Polars not found boat 3");
  EXPECT_EQ(run(8).Message, withoutPolars.Message);
}

// A boat whose polar file was refused keeps its table active, named and without a boat speed: it
// has no polar to sail by, and the run says so as for a boat without any. Its legs are not
// computed: without laylines every leg came out a reach, a beat shown as "Reach".
TEST(CTThreadRoutingConcurrent, ABoatWhosePolarGivesNoSpeedHasNoPolars) {
  TRunRig r;
  r.SetThreeLegs();
  r.Routing.RunRouting = {true, true, false, false};
  TPolars& refused = r.Routing.ListPolarsORC.Items(1);
  refused.Reset();
  ASSERT_TRUE(refused.IsActive);
  ASSERT_TRUE(r.Factory.RunRouting(1));
  WaitForRun(r);
  EXPECT_EQ(r.Routing.ErrorMessage, "Polars not found boat 2");
  EXPECT_EQ(LegsOf(r, 0).size(), 3u);
  for (const TRoutingLeg& leg : LegsOf(r, 0)) EXPECT_NE(leg.TypeOfCourse, LegNotComputed);
  ASSERT_EQ(LegsOf(r, 1).size(), 3u);
  for (const TRoutingLeg& leg : LegsOf(r, 1)) {
    EXPECT_EQ(leg.TypeOfCourse, LegNotComputed);
    EXPECT_FALSE(leg.Valid);
  }
}

// The formula polar's table holds winds of 6 to 20 knots (its first and last data column). A
// wind outside them is routed as the look-ups hold the end column's values, and the run says so,
// naming the boat and the range; the results stand. Winds at either end or between say nothing,
// and so does a wind of 4 knots: the routing sails at least its minimum wind of 6 knots, the
// first column's.
struct TPolarRangeCase {
  double WindKn;
  const char* Message;
};
const TPolarRangeCase kPolarRangeCases[] = {
    {4.0, ""},
    {6.0, ""},
    {12.0, ""},
    {20.0, ""},
    {30.0, "Wind past polar boat 2: range 6 to 20 kts"},
};

TEST(CTThreadRoutingConcurrent, AWindOutsideThePolarsRangeIsSaidAndTheResultsStand) {
  TRunRig r;
  r.SetThreeLegs();
  r.Routing.RunRouting = {false, true, false, false};
  r.Data.InterfaceLight.MultiBoat = true;
  for (const TPolarRangeCase& c : kPolarRangeCases) {
    SCOPED_TRACE(c.WindKn);
    r.Routing.TrueWind[1] = TPolar{c.WindKn, 0.0};
    ASSERT_TRUE(r.Factory.RunRouting(1));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, c.Message);
    EXPECT_EQ(r.Controls.EditRouting.Text(), c.Message);
    const std::vector<TRoutingLeg> legs = LegsOf(r, 1);
    ASSERT_EQ(legs.size(), 3u);
    for (const TRoutingLeg& leg : legs) {
      EXPECT_TRUE(leg.Valid);
      EXPECT_GT(leg.TimeBestCourse, 0.0f);
    }
  }
}

// A boat's polar tables as the start left them: each chosen one read, refused (active and named,
// without a boat speed, with the reader's reason) or missing (cleared).
enum class TTableState { None, Refused, Sailed };

void SetTableState(TPolars& polars, TTableState state, const std::string& name,
                   const std::string& refusal) {
  polars.Clear();
  if (state == TTableState::None) return;
  polars.IsActive = true;
  polars.AName = name;
  polars.AOwnerKey = "10000000001";
  if (state == TTableState::Refused) polars.Refusal = refusal;
  if (state != TTableState::Sailed) return;
  for (size_t c = 1; c + 1 < polars.BeatAngle.size(); ++c) {
    polars.BeatAngle[c] = 42.0f;
    polars.GybeAngle[c] = 150.0f;
    polars.TackTime[c] = 6.0f;
    for (TListSingle& row : polars.Velocity) row[c] = 6.0f;
  }
}

struct TRefusedPolarCase {
  const char* Why;
  TTableState ORC, Port, Starboard;
  const char* Refusal;  // the reader's reason for the refused tables
  const char* Message;  // the run's, "" when boat 2 is routed
};

// A polar chosen but refused is named with its file and the line at fault, or its whole (short)
// reason when it names no line; "not found" stays for a polar that is not there. A boat whose ORC
// file was refused but whose HIR tables were read is routed on them without a word.
const TRefusedPolarCase kRefusedPolarCases[] = {
    {"ORC refused at a line", TTableState::Refused, TTableState::None, TTableState::None,
     "Golden10000000001.ORC: line 14 (\"Gybe Angles\") value 1 \"2.478\" is no gybe angle",
     "Polars refused boat 2: Golden10000000001.ORC line 14"},
    {"ORC refused as a whole", TTableState::Refused, TTableState::None, TTableState::None,
     "Golden10000000001.ORC: no line gives a boat speed",
     "Polars refused boat 2: Golden10000000001.ORC: no line gives a boat speed"},
    {"HIR port refused", TTableState::None, TTableState::Refused, TTableState::None,
     "Port10000000001.HIR: no \"Run\" line",
     "Polars refused boat 2: Port10000000001.HIR: no \"Run\" line"},
    {"none chosen", TTableState::None, TTableState::None, TTableState::None, "",
     "Polars not found boat 2"},
    {"ORC refused, HIR read", TTableState::Refused, TTableState::Sailed, TTableState::Sailed,
     "Golden10000000001.ORC: line 3 (\"Beat\") does not hold 7 values", ""},
};

TEST(CTThreadRoutingConcurrent, ARefusedPolarIsNamedWithItsFile) {
  TRunRig r;
  r.SetThreeLegs();
  r.Routing.RunRouting = {true, true, false, false};
  for (const TRefusedPolarCase& c : kRefusedPolarCases) {
    SCOPED_TRACE(c.Why);
    SetTableState(r.Routing.ListPolarsORC.Items(1), c.ORC, "Golden", c.Refusal);
    SetTableState(r.Routing.ListPolarsHIRP.Items(1), c.Port, "Port", c.Refusal);
    SetTableState(r.Routing.ListPolarsHIRS.Items(1), c.Starboard, "Starboard", c.Refusal);
    ASSERT_TRUE(r.Factory.RunRouting(1));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, c.Message);
    const std::vector<TRoutingLeg> legs = LegsOf(r, 1);
    ASSERT_EQ(legs.size(), 3u);
    const bool routed = std::string(c.Message).empty();
    for (const TRoutingLeg& leg : legs) EXPECT_EQ(leg.Valid, routed);
  }
}

// Quitting while four boats sail three legs of ten miles at the best accuracy: the boats stop at
// their next grid line, the run ends with the legs routed so far, and its end handler hands the
// routing flag back.
TEST(CTThreadRoutingConcurrent, QuittingDuringARunEndsIt) {
  TRunRig r;
  const TMinutes south{600.0f, 2995.0f}, north{600.0f, 3005.0f};
  r.SetCourse({{south, north}, {north, south}, {south, north}});
  r.Routing.RunRouting = {true, true, true, true};
  r.Routing.IndexMethodAccuracy = 0;
  ASSERT_TRUE(r.Factory.RunRouting(1));
  ASSERT_TRUE(TThread::TerminateAndWaitAll(kSafetyMs));
  WaitForRun(r);
  EXPECT_FALSE(r.Routing.RoutingBusy);
  int32_t valid = 0;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat)
    for (const TRoutingLeg& leg : LegsOf(r, boat)) valid += leg.Valid;
  EXPECT_LT(valid, 12);
}

// A run starts only when every run started before has ended (its end handler has handed over),
// whichever thread asks and however fast.
TEST(CTThreadRoutingConcurrent, HundredRapidRequestsNeverRunTwoAtOnce) {
  TRunRig r;
  r.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.1f}}});
  r.Routing.RunRouting = {true, false, false, false};
  std::atomic<int> started{0};
  std::atomic<int> ended{0};
  std::atomic<bool> overlapped{false};
  r.Factory.SetHandOver([&] { ++ended; });
  // Four threads ask in five bursts of five requests each; a burst begins once no run is busy.
  constexpr int kThreads = 4;
  constexpr int kBursts = 5;
  constexpr int kBurstRequests = 5;
  std::atomic<int> threadsDone{0};
  std::vector<std::thread> requesters;
  for (int t = 0; t < kThreads; ++t)
    requesters.emplace_back([&] {
      for (int burst = 0; burst < kBursts; ++burst) {
        while (r.Routing.RoutingBusy) std::this_thread::yield();
        for (int i = 0; i < kBurstRequests; ++i) {
          if (!r.Factory.RunRouting(1)) continue;
          const int before = started++;
          if (ended.load() < before) overlapped = true;
        }
      }
      ++threadsDone;
      TDispatcher::Wake();
    });
  ASSERT_TRUE(TDispatcher::RunUntil(
      [&] { return threadsDone.load() == kThreads && !r.Routing.RoutingBusy; }, kSafetyMs));
  for (std::thread& t : requesters) t.join();
  ASSERT_TRUE(TThread::TerminateAndWaitAll(kSafetyMs));
  EXPECT_FALSE(overlapped);
  EXPECT_GE(started.load(), 2);
  EXPECT_EQ(ended.load(), started.load());
}

// The shown leg alone: the legs before and after keep no time and hand the start on. A boat
// whose coach-boat wind does not cover the shown time is skipped with its message, named by
// number only when several boats are offered.
// A course of fewer than two marks has no leg: the run says so, routes no boat and leaves no
// routing behind (it prepared and "ran" every boat and ended as a routing done).
TEST(CTThreadRoutingConcurrent, ACourseWithoutALegIsSaidAndNothingIsRouted) {
  for (const int32_t legs : {RoutingLegsShown, RoutingLegsAll}) {
    SCOPED_TRACE(legs);
    TRunRig r;
    r.Routing.RunRouting = {true, false, true, false};
    ASSERT_TRUE(r.Factory.RunRouting(legs));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, "No leg: fewer than two course marks");
    EXPECT_EQ(r.Controls.EditRouting.Text(), r.Routing.ErrorMessage);
    EXPECT_FALSE(r.Routing.RoutingExists);
    EXPECT_TRUE(LegsOf(r, 0).empty());
    EXPECT_TRUE(LegsOf(r, 2).empty());
  }
}

TEST(CTThreadRoutingConcurrent, ShownLegAloneAndABoatWithoutWind) {
  for (const bool multiBoat : {true, false}) {
    SCOPED_TRACE(multiBoat);
    TRunRig r;
    r.SetThreeLegs();
    r.Data.IndexLeg = 1;
    r.Data.InterfaceLight.MultiBoat = multiBoat;
    r.Routing.RunRouting = {true, true, false, false};
    TSimulatorField& field = r.Data.InterfaceCoachBoat.ListWindField.Items(1);
    field.IsActive = true;
    field.TimeInRange = false;
    ASSERT_TRUE(r.Factory.RunRouting(0));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, multiBoat ? "No wind boat 2" : "No wind");
    EXPECT_EQ(r.Controls.EditRouting.Text(), r.Routing.ErrorMessage);
    EXPECT_TRUE(LegsOf(r, 1).empty());
    const std::vector<TRoutingLeg> legs = LegsOf(r, 0);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_FALSE(legs[0].Valid);
    EXPECT_DOUBLE_EQ(legs[0].FinishTimeGMT, At(12, 0));
    EXPECT_TRUE(legs[1].Valid);
    EXPECT_EQ(legs[1].TypeOfCourse, LegCode(TLegKind::Run));
    EXPECT_DOUBLE_EQ(legs[1].StartTimeGMT, At(12, 0));
    EXPECT_FALSE(legs[2].Valid);
    EXPECT_DOUBLE_EQ(legs[2].StartTimeGMT, legs[1].FinishTimeGMT);
    EXPECT_DOUBLE_EQ(legs[2].FinishTimeGMT, legs[2].StartTimeGMT);
  }
}

// A GRIB wind whose fields do not hold the start (the shown time, 12:00) is no wind: that boat
// is skipped with its message rather than sailed in the minimum wind from north; one ending at
// the start holds it but not the leg, which is then not computed; one beginning at the start is
// routed. The message says where the file ends, in its zone's local time (British summer time,
// GMT + 1 hour; minutes, the seconds cut).
TEST(CTThreadRoutingConcurrent, GRIBWindOutsideItsTimesIsNoWind) {
  const TPolar north{12.0, 0.0};
  enum class TBoat2 { Skipped, NotComputed, Routed };
  struct TCase {
    const char* name;
    TDateTime first, last;
    TBoat2 boat2;
    const char* message;
  };
  const TCase cases[] = {
      {"a week before", At(6, 0) - 7.0, At(18, 0) - 7.0, TBoat2::Skipped,
       "No wind boat 2: Localtime to 03.06.2026 19:00"},
      {"ends a minute before", At(6, 0), At(11, 59), TBoat2::Skipped,
       "No wind boat 2: Localtime to 10.06.2026 12:59"},
      {"begins a second after", At(12, 0, 1), At(18, 0), TBoat2::Skipped,
       "No wind boat 2: Localtime from 10.06.2026 13:00"},
      {"ends at the start", At(6, 0), At(12, 0), TBoat2::NotComputed,
       "No wind boat 2: Localtime to 10.06.2026 13:00"},
      {"begins at the start", At(12, 0), At(18, 0), TBoat2::Routed, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRunRig r;
    r.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.1f}}});
    r.Data.InterfaceLight.MultiBoat = true;
    r.Routing.RunRouting = {true, true, false, false};
    r.Routing.IndexWind[1] = 2;
    MakeTimedCube(*r.Routing.GRIBWindDataCube[1], {{c.first, north}, {c.last, north}});
    ASSERT_TRUE(r.Factory.RunRouting(1));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, c.message);
    const std::vector<TRoutingLeg> legs = LegsOf(r, 1);
    EXPECT_EQ(legs.empty(), c.boat2 == TBoat2::Skipped);
    if (!legs.empty()) {
      EXPECT_EQ(legs[0].Valid, c.boat2 == TBoat2::Routed);
    }
    EXPECT_EQ(LegsOf(r, 0).size(), 1u);
  }
}

// A GRIB wind that ends during the race is no wind from its end on, and a GRIB current no
// current (not slack water): a leg it does not cover to its finish is not computed (no kind, no
// time, no minimum wind from north, no leg sailed without the current), nor is any leg after
// it, and the boat's message names what ended; another boat sails on in its own wind. Each end
// is taken from the legs' finishes in a wind or current lasting all day.
TEST(CTThreadRoutingConcurrent, GRIBWindOrCurrentEndingDuringTheRaceStopsTheBoatThere) {
  struct TSource {
    const char* name;
    bool current;
    const char* message;
  };
  const TSource sources[] = {{"wind", false, "No wind boat 2"},
                             {"current", true, "No current boat 2"}};
  for (const TSource& source : sources) {
    SCOPED_TRACE(source.name);
    const auto routeTill = [&source](TDateTime end) {
      auto r = std::make_unique<TRunRig>();
      r->SetCourse(
          {{{600.0f, 3000.0f}, {600.0f, 3000.2f}}, {{600.0f, 3000.2f}, {600.3f, 3000.2f}}});
      r->Data.InterfaceLight.MultiBoat = true;
      r->Routing.RunRouting = {true, true, false, false};
      if (source.current) {
        r->Routing.IndexCurrent[1] = 2;
        MakeTimedCube(*r->Routing.GRIBCurrentDataCube[1],
                      {{At(11, 0), TPolar{1.0, 1.0}}, {end, TPolar{1.0, 1.0}}});
      } else {
        r->Routing.IndexWind[1] = 2;
        MakeTimedCube(*r->Routing.GRIBWindDataCube[1],
                      {{At(11, 0), TPolar{12.0, 0.0}}, {end, TPolar{12.0, 0.0}}});
      }
      EXPECT_TRUE(r->Factory.RunRouting(1));
      WaitForRun(*r);
      return r;
    };
    const std::vector<TRoutingLeg> allDay = LegsOf(*routeTill(At(23, 0)), 1);
    ASSERT_EQ(allDay.size(), 2u);
    ASSERT_TRUE(allDay[0].Valid && allDay[1].Valid);
    const TDateTime firstFinish = allDay[0].FinishTimeGMT;
    const TDateTime secondFinish = allDay[1].FinishTimeGMT;
    struct TCase {
      const char* name;
      TDateTime end;
      size_t routed;  // legs computed before the wind or current ends
    };
    const TCase cases[] = {{"at the second finish", secondFinish, 2},
                           {"during the second leg", (firstFinish + secondFinish) / 2.0, 1},
                           {"at the first finish", firstFinish, 1},
                           {"during the first leg", (At(12, 0) + firstFinish) / 2.0, 0}};
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.name);
      const std::unique_ptr<TRunRig> r = routeTill(c.end);
      // A leg after one the boat sailed is named: the message is not the complete leg's. The
      // file's end follows in its zone's local time: British summer time, GMT + 1 hour.
      const std::string message = source.message + std::string(c.routed == 1 ? " leg 2" : "") +
                                  ": Localtime to " +
                                  FormatDateTime("dd.mm.yyyy hh:nn", IncMinute(c.end, 60));
      EXPECT_EQ(r->Routing.ErrorMessage, c.routed == 2 ? "" : message);
      const std::vector<TRoutingLeg> legs = LegsOf(*r, 1);
      ASSERT_EQ(legs.size(), 2u);
      for (size_t i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE(i);
        const TRoutingLeg& leg = legs[i];
        EXPECT_EQ(leg.Valid, i < c.routed);
        if (i < c.routed) continue;
        EXPECT_EQ(leg.TypeOfCourse, LegNotComputed);
        EXPECT_TRUE(leg.BestCourse.empty());
        EXPECT_EQ(leg.WindFinish.Betrag, 0.0L);
        EXPECT_EQ(leg.CurrentStart.Betrag, 0.0L);
        EXPECT_DOUBLE_EQ(leg.StartTimeGMT, i == 0 ? At(12, 0) : legs[0].FinishTimeGMT);
        EXPECT_DOUBLE_EQ(leg.FinishTimeGMT, leg.StartTimeGMT);
      }
      EXPECT_TRUE(LegsOf(*r, 0)[1].Valid);
    }
  }
}

// A boat whose GRIB wind or current ends before it finishes a leg, or begins after its start,
// is told where the file's times end, in the file's local time as the GRIB dialog's preview
// gives it (Central European summer time: GMT + 2 hours; a current's fields read its time shift
// later): "No wind boat 2" alone left the user to guess whether the file, its area or its time
// was short. The leg of 3.9 miles (6 minutes of longitude at 50 deg N) takes longer than the 10
// minutes the shortest file lasts past the start.
TEST(CTThreadRoutingConcurrent, GRIBDataEndingBeforeTheFinishSaysWhereTheFileEnds) {
  struct TCase {
    const char* name;
    bool current;
    TDateTime first, last;
    int64_t shiftMinutes;
    const char* message;
  };
  const TCase cases[] = {{"wind ending during the leg", false, At(11, 0), At(12, 10), 0,
                          "No wind boat 2: Localtime to 10.06.2026 14:10"},
                         {"wind ended before the start", false, At(9, 0), At(11, 30), 0,
                          "No wind boat 2: Localtime to 10.06.2026 13:30"},
                         {"wind beginning after the start", false, At(12, 30), At(23, 0), 0,
                          "No wind boat 2: Localtime from 10.06.2026 14:30"},
                         {"current ending during the leg, read 5 minutes later", true, At(11, 0),
                          At(12, 0), 5, "No current boat 2: Localtime to 10.06.2026 14:05"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRunRig r;
    r.SetCourse({{{600.0f, 3000.0f}, {606.0f, 3000.0f}}});
    r.Data.InterfaceLight.MultiBoat = true;
    r.Routing.RunRouting = {true, true, false, false};
    TCube2D& cube = c.current ? *r.Routing.GRIBCurrentDataCube[1] : *r.Routing.GRIBWindDataCube[1];
    const TPolar vector = c.current ? TPolar{1.0, 1.0} : TPolar{12.0, 0.0};
    MakeTimedCube(cube, {{c.first, vector}, {c.last, vector}});
    cube.SetTimeZone(1);
    cube.SetTimeShift(c.shiftMinutes);
    (c.current ? r.Routing.IndexCurrent : r.Routing.IndexWind)[1] = 2;
    ASSERT_TRUE(r.Factory.RunRouting(1));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, c.message);
    EXPECT_TRUE(LegsOf(r, 0)[0].Valid);
  }
}

// The simple beat and run routes its run along with the shown beat. A GRIB current ending during
// that run leaves it "not computed" but says nothing beside the beat's complete result; asked for
// (shown, or all legs) the run's lack is said and named.
TEST(CTThreadRoutingConcurrent, DataEndingInALegNotAskedForIsNotSaid) {
  struct TCase {
    const char* name;
    int32_t legs;
    int32_t shown;
    const char* message;
  };
  const TCase cases[] = {
      {"single leg, the beat shown", RoutingLegsShown, 0, ""},
      {"single leg, the run shown", RoutingLegsShown, 1, "No current boat 2 leg 2"},
      {"all legs, the beat shown", RoutingLegsAll, 0, "No current boat 2 leg 2"}};
  const auto routeTill = [](const TCase& c, TDateTime end) {
    auto r = std::make_unique<TRunRig>();
    r->SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.2f}}, {{600.0f, 3000.2f}, {600.0f, 3000.0f}}});
    r->Data.InterfaceCourse.CourseType = CourseSimpleBeatRun;
    r->Data.IndexLeg = c.shown;
    r->Data.InterfaceLight.MultiBoat = true;
    r->Routing.RunRouting = {false, true, false, false};
    r->Routing.IndexCurrent[1] = 2;
    MakeTimedCube(*r->Routing.GRIBCurrentDataCube[1],
                  {{At(11, 0), TPolar{1.0, 1.0}}, {end, TPolar{1.0, 1.0}}});
    EXPECT_TRUE(r->Factory.RunRouting(c.legs));
    WaitForRun(*r);
    return r;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TRoutingLeg> allDay = LegsOf(*routeTill(c, At(23, 0)), 1);
    ASSERT_EQ(allDay.size(), 2u);
    ASSERT_TRUE(allDay[0].Valid && allDay[1].Valid);
    const TDateTime end = (allDay[0].FinishTimeGMT + allDay[1].FinishTimeGMT) / 2.0;
    const std::unique_ptr<TRunRig> r = routeTill(c, end);
    // Where said, the file's end follows in British summer time, GMT + 1 hour.
    const std::string said = std::string(c.message).empty()
                                 ? ""
                                 : c.message + std::string(": Localtime to ") +
                                       FormatDateTime("dd.mm.yyyy hh:nn", IncMinute(end, 60));
    EXPECT_EQ(r->Routing.ErrorMessage, said);
    const std::vector<TRoutingLeg> legs = LegsOf(*r, 1);
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_TRUE(legs[0].Valid);
    EXPECT_FALSE(legs[1].Valid);
    EXPECT_EQ(legs[1].TypeOfCourse, LegNotComputed);
  }
}

// A leg whose finish mark lies outside the area of the boat's GRIB wind or current is not
// sailed there in a wind made up (the minimum from north) or in slack water: it is not computed
// and the boat's message names what it lacks; a leg within the area is routed.
TEST(CTThreadRoutingConcurrent, AMarkOutsideTheGRIBsAreaIsNotSailedTo) {
  struct TCase {
    const char* name;
    bool current;
    TMinutes finish;
    const char* message;
  };
  const TCase cases[] = {
      {"wind, within", false, {609.5f, 3000.0f}, ""},
      {"wind, beyond the east edge", false, {610.3f, 3000.0f}, "No wind boat 2"},
      {"current, within", true, {609.5f, 3000.0f}, ""},
      {"current, beyond the east edge", true, {610.3f, 3000.0f}, "No current boat 2"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRunRig r;
    r.Packages.PackageMaps->ListTiles = {WaterTile({580, 2980}, {640, 3040})};
    r.SetCourse({{{609.0f, 3000.0f}, c.finish}});
    r.Data.InterfaceLight.MultiBoat = true;
    r.Routing.RunRouting = {true, true, false, false};
    if (c.current) {
      r.Routing.IndexCurrent[1] = 2;
      MakeTimedCube(*r.Routing.GRIBCurrentDataCube[1],
                    {{At(11, 0), {1.0, 1.0}}, {At(23, 0), {1.0, 1.0}}});
    } else {
      r.Routing.IndexWind[1] = 2;
      MakeTimedCube(*r.Routing.GRIBWindDataCube[1],
                    {{At(11, 0), {12.0, 4.0}}, {At(23, 0), {12.0, 4.0}}});
    }
    ASSERT_TRUE(r.Factory.RunRouting(1));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, c.message);
    const std::vector<TRoutingLeg> legs = LegsOf(r, 1);
    ASSERT_EQ(legs.size(), 1u);
    const bool routed = std::string(c.message).empty();
    EXPECT_EQ(legs[0].Valid, routed);
    if (!routed) {
      EXPECT_EQ(legs[0].TypeOfCourse, LegNotComputed);
      EXPECT_EQ(legs[0].WindFinish.Betrag, 0.0L);
    }
    EXPECT_TRUE(LegsOf(r, 0)[0].Valid);
  }
}

// A measured current field that does not cover the shown time is no current: the boat's legs
// are not computed and named, not sailed in slack water; one that covers it is sailed in.
TEST(CTThreadRoutingConcurrent, AMeasuredCurrentOutOfItsTimeIsNoCurrent) {
  for (const bool inTime : {true, false}) {
    SCOPED_TRACE(inTime);
    TRunRig r;
    r.SetThreeLegs();
    r.Data.InterfaceLight.MultiBoat = true;
    r.Routing.RunRouting = {true, true, false, false};
    r.Routing.IndexCurrent[1] = 3;
    TSimulatorField& field = r.Data.InterfaceCoachBoat.ListCurrentField.Items(1);
    field.IsActive = true;
    field.TimeInRange = inTime;
    ASSERT_TRUE(r.Factory.RunRouting(1));
    WaitForRun(r);
    EXPECT_EQ(r.Routing.ErrorMessage, inTime ? "" : "No current boat 2");
    const std::vector<TRoutingLeg> legs = LegsOf(r, 1);
    ASSERT_EQ(legs.size(), 3u);
    for (const TRoutingLeg& leg : legs) EXPECT_EQ(leg.Valid, inTime);
    EXPECT_TRUE(LegsOf(r, 0)[2].Valid);
  }
}

// A GRIB wind that veers by 90 degrees in six minutes: the first leg turns less than 45 degrees,
// the second more. The second fails the "<45 deg" limit and loses its best course; it keeps the
// finish the engine set, which the run's finish does not take.
TEST(CTThreadRoutingConcurrent, LegFailingTheWindShiftLimit) {
  TRunRig r;
  r.SetCourse({{{600.0f, 3000.0f}, {600.45f, 3000.0f}}, {{600.45f, 3000.0f}, {600.45f, 3000.3f}}});
  r.Routing.RunRouting = {true, false, false, false};
  r.Routing.IndexMethodWindShift = 1;
  r.Routing.IndexWind[0] = 2;
  MakeTimedCube(*r.Routing.GRIBWindDataCube[0],
                {{At(12, 0), TPolar{12.0, 350.0 * kRad}}, {At(12, 6), TPolar{12.0, 80.0 * kRad}}});
  ASSERT_TRUE(r.Factory.RunRouting(1));
  WaitForRun(r);
  const std::vector<TRoutingLeg> legs = LegsOf(r, 0);
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(r.Routing.ErrorMessage, "Error: Wind shifts>45 deg");
  EXPECT_TRUE(legs[0].Valid);
  EXPECT_FALSE(legs[1].Valid);
  EXPECT_TRUE(legs[1].BestCourse.empty());
  EXPECT_DOUBLE_EQ(legs[1].StartTimeGMT, legs[0].FinishTimeGMT);
  EXPECT_GT(legs[1].FinishTimeGMT, legs[1].StartTimeGMT);
  EXPECT_DOUBLE_EQ(r.Routing.FinishTimeGMT, legs[0].FinishTimeGMT);
}

// The run's own bowline sails at its end whatever "Display bowline routing" says, from the
// tracked boat as placed at the shown time.
TEST(CTThreadRoutingConcurrent, RunSailsItsOwnBowline) {
  TRunRig r;
  r.SetCourse({{{600.0f, 3000.0f}, {600.0f, 3000.1f}}});
  r.Data.InterfaceTime.DateTimeLOC = At(12, 0);
  TInterfaceTracks& tracks = r.Data.InterfaceTracks;
  tracks.FilterTracksBowLine = false;
  tracks.FilterTracksBowLineIndex = 0;
  TTrack track;
  track.Select = true;
  for (int s = -60; s <= 60; s += 5) {
    TTrackPoint p;
    p.Time = At(12, 0, 0) - 46183.0 + s / 86400.0;
    p.Minutes =
        TMinutes{600.0f - 0.001f * static_cast<float>(s), 3000.0f + 0.001f * static_cast<float>(s)};
    p.TWA = 42.0f;  // port tack, on a beat
    track.ListPoints.push_back(p);
  }
  tracks.FilterListTrack = {track};
  tracks.JumboLft.Selected = 5;
  ASSERT_TRUE(r.Factory.RunRouting(1));
  WaitForRun(r);
  ASSERT_EQ(tracks.JumboLft.Bowline.size(), 31u);
  EXPECT_EQ(tracks.JumboLft.Bowline.front(), (TMinutes{600.0f, 3000.0f}));
  EXPECT_NE(tracks.JumboLft.BMG, NoValue);
  EXPECT_DOUBLE_EQ(r.Routing.TrackTimeGMT, At(12, 0));
}
