// The main window's jobs as call sequences: each job's steps in the order it takes them, against
// recording steps, and the common end that always follows (also after a failed guard).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobs.h"
#include "shell/CTThreadPlayer.h"
#include "tests/shell/CTShellSpies.h"

namespace {

using shelltest::TStepTrace;

/// The job steps, recorded into the shell steps' trace so that both show in one order.
class TJobSpy : public TJobSteps {
 public:
  explicit TJobSpy(TStepTrace& trace) : trace_(trace) {}
  /// What the mark moves answer.
  bool MarkMoves = true;
  /// What became of the sets the jobs save.
  TDataSetSaved Saved = TDataSetSaved::Written;

// Writes an override that does nothing but record its own name: #name turns the method name into
// the text the expected lists use. The variable arguments carry the unnamed parameter types, and
// override makes a signature that no longer matches TJobSteps fail to compile.
#define GYB_JOB_STEP(name, ...) \
  void name(__VA_ARGS__) override { trace_.Add(#name); }
  GYB_JOB_STEP(IntpAllCubes, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(CopyTrueWindCube, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(ResetCourseData, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(GetCourseBySettings, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(SetPreViewCourseMarks, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(GetCourseTracks, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(CheckCourseOpenWaters, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(SetListBoatRoutingAtTime, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(SetLinkCourseToWind, TPackageFactory&, TDataFactory&)
  GYB_JOB_STEP(SetDrawLeg, TPackageFactory&, int32_t, TInterfaceCourse&)
  GYB_JOB_STEP(LoadSettingsCourse, TToolFactory&, TDataFactory&)
  GYB_JOB_STEP(SaveSettingsCourse, TToolFactory&, TDataFactory&)
  GYB_JOB_STEP(SaveSettingsMap, TToolFactory&, TDataFactory&)
  GYB_JOB_STEP(ResetRouting, TRoutingFactory&)
  GYB_JOB_STEP(SetRoutingInTime, TRoutingFactory&)
  GYB_JOB_STEP(RunBowlineRouting, TRoutingFactory&)
#undef GYB_JOB_STEP
  TDataSetSaved SaveListBoundary(TPackageFactory&, const TInterfaceMap&) override {
    // The step is recorded before the answer is given, so a save that is answered with a failure
    // still shows in the trace.
    trace_.Add("SaveListBoundary");
    return Saved;
  }
  TDataSetSaved SaveListCourseArea(TPackageFactory&, const TInterfaceCourse&) override {
    trace_.Add("SaveListCourseArea");
    return Saved;
  }
  void IntpWind(TPackageFactory&, TDataFactory&, int32_t boat) override {
    // The boat index goes into the entry, so a test sees which boat the job passed, as in
    // "IntpWind 0".
    trace_.Add("IntpWind " + std::to_string(boat));
  }
  void BuildPatternWindCube(TPackageFactory&, TDataFactory&, int32_t boat) override {
    trace_.Add("BuildPatternWindCube " + std::to_string(boat));
  }
  void SetMouseRightClick(TPackageFactory&, bool value) override {
    trace_.Add(value ? "SetMouseRightClick true" : "SetMouseRightClick false");
  }
  void StorePosition(TPackageFactory&, const TInterfaceMap&, int32_t index) override {
    trace_.Add("StorePosition " + std::to_string(index));
  }
  void RestorePosition(TPackageFactory&, TInterfaceMap&, int32_t index) override {
    trace_.Add("RestorePosition " + std::to_string(index));
  }
  bool GetSettingsByMarkPositions(TPackageFactory&, TDataFactory& data, int32_t index,
                                  const TMinutes&) override {
    // Recorded as "MoveMark", with the course type read from the data at the moment of the call.
    // This shows that the job had switched to the other layout before it moved the mark: "MoveMark
    // 8 in 1" is mark 8 moved while layout 1 was set.
    trace_.Add("MoveMark " + std::to_string(index) + " in " +
               std::to_string(data.InterfaceCourse.CourseType));
    return MarkMoves;
  }
  bool LoadPolarsEntry(TPackageFactory&, TDataFactory&, int32_t index, bool orc,
                       TPolars& polars) override {
    trace_.Add("LoadPolarsEntry " + std::to_string(index) + (orc ? " ORC" : " HIR"));
    // The name is written into the polar the job handed over, so a test can tell which entry
    // landed in which boat's slot; index 1 gives "Entry1".
    polars.AName = "Entry" + std::to_string(index);
    return true;
  }

 private:
  // Not owned: the trace belongs to the rig's shell steps and must outlive this spy.
  TStepTrace& trace_;
};

// Fixture that puts the spy in place of the job steps and runs whole jobs on a shell rig. Shell
// steps and job steps write to one trace, which Run cuts down to the job's own part.
class CTMainJobs : public testing::Test {
 protected:
  CTMainJobs() {
    SetJobSteps(&Spy);
    // Twelve marks give the indexes 0 to 11, enough for the highest mark the copy of marks is
    // expected to move, 11. Each has its own x, from 600 to 611.
    for (int i = 0; i < 12; ++i) {
      TTextItem mark;
      mark.Position = {600.0f + static_cast<float>(i), 3300.0f};
      Rig.Data.InterfaceMap.MapListBuoys.push_back(mark);
    }
  }
  // The spy is a member of this fixture, so its address is withdrawn before the member is
  // destroyed; otherwise the pointer set in the constructor would dangle after the test.
  ~CTMainJobs() override { SetJobSteps(nullptr); }

  /// Starts job and waits for the end of its end handler; the steps it took before the common
  /// refresh (which begins with the chart redraw).
  std::vector<std::string> Run(TMainJob job) {
    // Several tests call Run more than once; without this the steps of the run before would stand
    // at the front of the result.
    Rig.Steps.Trace.Clear();
    StartMainJob(job, Rig.Tools, Rig.Packages, Rig.Data, Rig.Routing);
    // The wait keeps pumping, and PlayerEnabled reading true is what it takes as the end of the
    // job. Reading the trace before that could miss steps.
    EXPECT_TRUE(Rig.PumpUntil([&] { return Rig.Data.InterfaceTime.PlayerEnabled.load(); }));
    std::vector<std::string> names = Rig.Steps.Trace.Names();
    // The first chart redraw divides the job's own steps from the common refresh. A job that took
    // this step itself would have its list cut off there.
    const auto refresh = std::find(names.begin(), names.end(), "SyncAllOnDisplay");
    // A function that returns a value cannot use ASSERT, so a missing refresh is noted as a
    // failure and the whole trace is returned.
    EXPECT_NE(refresh, names.end()) << "the common end ran";
    return {names.begin(), refresh};
  }
  using Steps = std::vector<std::string>;

  // Rig must stay declared before Spy: Spy's initializer takes the rig's trace, and destruction in
  // reverse order lets Spy go while that trace still exists.
  shelltest::TShellRig Rig;
  TJobSpy Spy{Rig.Steps.Trace};
};

// The placing at the shown time that the time job ends with.
const std::vector<std::string> kPlacing = {
    "GetCoachBoatsAtTime",  "LoadFilteredListTracks", "SetFilterCurrent", "IntpAllCubes",
    "SetBoatRoutingAtTime", "SetBoatTracksAtTime",    "RunBowlineRouting"};

// The lists are compared as a whole, so an extra, missing or moved step fails. All cases share one
// rig and Run clears nothing but the trace, so data changed by one job is still there for the
// next.
TEST_F(CTMainJobs, EachJobTakesItsStepsInOrder) {
  struct TCase {
    TMainJob Job;
    std::vector<std::string> Steps;
  };
  std::vector<std::string> time = {"GestureOff", "SetRoutingInTime", "LoadTidesFromFile"};
  // The time job is its three own steps followed by the seven of the placing, ten in all.
  time.insert(time.end(), kPlacing.begin(), kPlacing.end());
  const TCase cases[] = {
      {TMainJob::ChangeBoat, {}},
      {TMainJob::ChangeTime, time},
      {TMainJob::ChangeCourse,
       {"GestureOff", "ResetRouting", "ResetCourseData", "LoadSettingsCourse",
        "GetCourseBySettings", "SetPreViewCourseMarks", "GetCourseTracks", "SaveSettingsCourse",
        "IntpAllCubes", "LoadFilteredListTracks", "SetListBoatRoutingAtTime",
        "SetBoatRoutingAtTime", "SetBoatTracksAtTime", "RunBowlineRouting"}},
      {TMainJob::ApplyBoundaries,
       {"GestureOff", "SetBoundary", "SaveListBoundary", "SaveSettingsMap"}},
      {TMainJob::LinkCourseToWind, {"GestureOff", "ResetRouting", "SetLinkCourseToWind"}},
      {TMainJob::ChangeWind, {"GestureOff", "ResetRouting", "IntpWind 0"}},
      {TMainJob::ChangeCurrent, {"GestureOff", "ResetRouting", "IntpCurrent"}},
      {TMainJob::ApplyListCourseArea, {"GestureOff", "SaveListCourseArea", "SaveSettingsMap"}},
      {TMainJob::ChangeStrip, {"GestureOff", "SaveSettings", "SetMouseRightClick false"}},
      {TMainJob::ChangeJumbos,
       {"SetBoatRoutingAtTime", "SetBoatTracksAtTime", "RunBowlineRouting"}},
      {TMainJob::ChangeXJumbos,
       {"SetBoatRoutingAtTime", "SetBoatTracksAtTime", "SetXJumbosParmList", "RunBowlineRouting"}},
      {TMainJob::ManageSetTimeTracks,
       {"GestureOff", "LoadTidesFromFile", "GetCoachBoatsAtTime", "LoadFilteredListTracks",
        "IntpAllCubes", "SetBoatRoutingAtTime", "SetBoatTracksAtTime", "RunBowlineRouting"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Job));
    EXPECT_EQ(Run(c.Job), c.Steps);
  }
}

TEST_F(CTMainJobs, ACourseOnOpenWatersIsCheckedAgainstTheArea) {
  // The chart name is the one thing set here before the job runs; the table of jobs above sets
  // none, and its course change lists no check of open waters.
  Rig.Data.InterfaceMap.MapFileName = "Kattegat.mop";
  const Steps steps = Run(TMainJob::ChangeCourse);
  EXPECT_NE(std::find(steps.begin(), steps.end(), "CheckCourseOpenWaters"), steps.end());
  // A leg index left from the old course might not exist in the new one, so a course change has to
  // bring it back to 0.
  Rig.Data.IndexLeg = 3;
  Run(TMainJob::ChangeCourse);
  EXPECT_EQ(Rig.Data.IndexLeg, 0);
}

TEST_F(CTMainJobs, ACopyJobWhoseGuardFailsDoesNothingButStillGivesTheWindowBack) {
  // The wind expander stands for the window's controls: it is disabled before each run, and the
  // job's end must enable it again.
  auto& wind = *static_cast<TExpander*>(Rig.Data.UIExpander[UIExpanderIndex::Expander_Wind]);
  const struct {
    TMainJob Job;
    const char* Guard;
  } copies[] = {
      {TMainJob::CopyWind, "static wind"},         {TMainJob::CopyGRIBWind, "GRIB wind"},
      {TMainJob::CopyPattern, "pattern"},          {TMainJob::CopyCoachboatWind, "coach boats"},
      {TMainJob::CopyModelCurrent, "model"},       {TMainJob::CopyGRIBCurrent, "GRIB current"},
      {TMainJob::CopySimulatorCurrent, "measured"}};
  // Source 0 satisfies none of the copy jobs for wind or current, so each guard fails for the
  // shown boat, boat 0.
  Rig.Data.InterfaceRouting.IndexWind[0] = 0;
  Rig.Data.InterfaceRouting.IndexCurrent[0] = 0;
  for (const auto& c : copies) {
    SCOPED_TRACE(c.Guard);
    // Puts the window into a locked state by hand. The two checks after the run can then pass only
    // if the common end has undone it, although the job took no step of its own, not even
    // "GestureOff".
    wind.SetEnabled(false);
    Rig.Tools.FormTools->SetLockGesture(true);
    EXPECT_EQ(Run(c.Job), Steps{});
    EXPECT_TRUE(wind.Enabled());
    EXPECT_FALSE(Rig.Tools.FormTools->GetLockGesture());
  }
}

TEST_F(CTMainJobs, CopyingGRIBWindGivesTheOtherBoatsTheShownBoatsField) {
  TInterfaceRouting& r = Rig.Data.InterfaceRouting;
  Rig.Data.IndexBoat = 1;
  r.IndexWind[1] = 2;
  r.GRIBWindFileName[1] = "Havnholm_20240615.grb";
  r.GRIBWindGrid[1] = 7;
  // Boat 0 starts with its true wind on, so finding it off afterwards shows that the copy replaced
  // the source and did not merely add the GRIB field.
  r.TrueWindCube[0]->SetIsActive(true);
  EXPECT_EQ(Run(TMainJob::CopyGRIBWind), (Steps{"GestureOff", "ResetRouting"}));
  // Boat 1 is the shown boat and the origin of the copy; these are the other three.
  for (size_t b : {0u, 2u, 3u}) {
    SCOPED_TRACE(b);
    EXPECT_EQ(r.IndexWind[b], 2);
    EXPECT_EQ(r.GRIBWindFileName[b], "Havnholm_20240615.grb");
    EXPECT_EQ(r.GRIBWindGrid[b], 7);
    EXPECT_TRUE(r.GRIBWindCube[b]->GetIsActive());
    EXPECT_FALSE(r.TrueWindCube[b]->GetIsActive());
  }
}

// A boat's nine source switches, wind then currents: "TGWP MCFKS", 1 for an active source.
std::string CTMainJobsSwitches(TDataFactory& data, int32_t boat) {
  const TInterfaceRouting& r = data.InterfaceRouting;
  const size_t b = static_cast<size_t>(boat);
  // The order of this array is the order of the digits: four winds, then five currents. Changing
  // it changes the meaning of the expected texts in the test below.
  const bool on[] = {r.TrueWindCube[b]->GetIsActive(),
                     r.GRIBWindCube[b]->GetIsActive(),
                     data.InterfaceCoachBoat.ListWindField.Items(boat).IsActive,
                     r.PatternWindCube[b]->GetIsActive(),
                     r.ModelCurrentCube[b]->GetIsActive(),
                     r.GRIBCurrentCube[b]->GetIsActive(),
                     data.InterfaceCoachBoat.ListCurrentField.Items(boat).IsActive,
                     r.TrackCurrent[b].IsActive,
                     r.SynthCurrentCube[b]->GetIsActive()};
  std::string text;
  for (size_t i = 0; i < std::size(on); ++i) {
    // The space goes in before the fifth switch, where the currents begin. With the GRIB wind as
    // the sole wind and all currents on, the text is "0100 11111".
    if (i == 4) text += ' ';
    text += on[i] ? '1' : '0';
  }
  return text;
}

TEST_F(CTMainJobs, ACopiedSourceIsTheOnlyActiveOneOfItsKindInTheOtherBoats) {
  struct TCase {
    TMainJob Job;
    int32_t Wind, Current;  // the shown boat's sources
    const char* Others;  // the other boats' switches afterwards
  };
  // In each row the copied kind is left with a single 1 while the other kind keeps all its ones:
  // copying the model current gives "1111 10000", so a current copy must not touch the winds, nor
  // a wind copy the currents.
  const TCase cases[] = {
      {TMainJob::CopyGRIBWind, 2, 0, "0100 11111"},
      {TMainJob::CopyCoachboatWind, 3, 0, "0010 11111"},
      {TMainJob::CopyPattern, 4, 0, "0001 11111"},
      {TMainJob::CopyModelCurrent, 0, 1, "1111 10000"},
      {TMainJob::CopyGRIBCurrent, 0, 2, "1111 01000"},
      {TMainJob::CopySimulatorCurrent, 0, 3, "1111 00100"},
  };
  TInterfaceRouting& r = Rig.Data.InterfaceRouting;
  TInterfaceCoachBoat& coachBoats = Rig.Data.InterfaceCoachBoat;
  // Boat 2 is shown, so boats 0, 1 and 3 receive the copies.
  Rig.Data.IndexBoat = 2;
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Job));
    r.IndexWind[2] = c.Wind;
    r.IndexCurrent[2] = c.Current;
    // The shown boat's coach-boat fields are active: a copy carries that over.
    coachBoats.ListWindField.Items(2).IsActive = true;
    coachBoats.ListCurrentField.Items(2).IsActive = true;
    // All nine switches of the receiving boats are turned on again for each case, because the copy
    // before has turned some off. A switch that was already off could not show that this copy
    // clears it.
    for (int32_t boat : {0, 1, 3}) {
      const size_t b = static_cast<size_t>(boat);
      for (auto* cube : {&r.TrueWindCube[b], &r.GRIBWindCube[b], &r.PatternWindCube[b],
                         &r.ModelCurrentCube[b], &r.GRIBCurrentCube[b], &r.SynthCurrentCube[b]}) {
        (*cube)->SetIsActive(true);
      }
      coachBoats.ListWindField.Items(boat).IsActive = true;
      coachBoats.ListCurrentField.Items(boat).IsActive = true;
      r.TrackCurrent[b].IsActive = true;
    }
    Run(c.Job);
    for (int32_t boat : {0, 1, 3}) EXPECT_EQ(CTMainJobsSwitches(Rig.Data, boat), c.Others) << boat;
  }
}

TEST_F(CTMainJobs, CopyingMarksWithWayPointsChangesNothing) {
  // Course type 0 is the course of way points. The job stops after turning the gestures off, and
  // not even the course settings are saved.
  Rig.Data.InterfaceCourse.CourseType = 0;
  EXPECT_EQ(Run(TMainJob::CopyMarks), Steps{"GestureOff"});
}

TEST_F(CTMainJobs, CopyingMarksVisitsEveryOtherLayoutAndEndsOnTheShownOne) {
  Rig.Data.InterfaceCourse.CourseType = 3;
  // The shown layout's settings are saved before the first ResetCourseData, as the visits to the
  // other layouts reset and reload the course data.
  Steps expected = {"GestureOff", "SaveSettingsCourse"};
  // The shown layout, 3, is left out. Each of the five others takes seven steps, so with the two
  // before and the five after, 42 steps are expected.
  for (int type : {1, 2, 4, 5, 6}) {
    // The second mark moved depends on the layout: 2 for types 1 and 2, 11 for types 4 to 6. Mark
    // 8 is moved in each of them.
    const std::string finish = type <= 2 ? "2" : "11";
    const std::string in = " in " + std::to_string(type);
    // Each position is stored before its mark is moved, which is what lets a refused move be put
    // back. The elements are all spelled as std::string because a braced list in a range-for needs
    // one common type.
    for (const std::string& step :
         {std::string("ResetCourseData"), std::string("LoadSettingsCourse"),
          std::string("StorePosition 8"), "MoveMark 8" + in, "StorePosition " + finish,
          "MoveMark " + finish + in, std::string("SaveSettingsCourse")}) {
      expected.push_back(step);
    }
  }
  // After the visits the course data belongs to the last layout, so the shown one is reset, loaded
  // and built again.
  for (const char* step : {"ResetCourseData", "LoadSettingsCourse", "SetPreViewCourseMarks",
                           "GetCourseBySettings", "GetCourseTracks"}) {
    expected.push_back(step);
  }
  EXPECT_EQ(Run(TMainJob::CopyMarks), expected);
  EXPECT_EQ(Rig.Data.InterfaceCourse.CourseType, 3);
}

TEST_F(CTMainJobs, ARefusedMarkMoveIsPutBack) {
  // With 6 shown, the job visits layouts 1 to 5. Mark 8 is refused in all five, mark 2 in layouts
  // 1 and 2, and mark 11 in layouts 3, 4 and 5, which gives the counts 5, 2 and 3.
  Rig.Data.InterfaceCourse.CourseType = 6;
  Spy.MarkMoves = false;
  const Steps steps = Run(TMainJob::CopyMarks);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "RestorePosition 8"), 5);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "RestorePosition 2"), 2);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "RestorePosition 11"), 3);
}

TEST_F(CTMainJobs, LegsStopAtTheFirstAndTheLastAndNotWhileTheUIIsLocked) {
  // Three legs have the indexes 0 to 2, so two steps up from 0 reach the last. A refused step
  // still turns the gestures off but draws no leg.
  Rig.Data.InterfaceCourse.CourseCountLegs = 3;
  Rig.Data.IndexLeg = 0;
  EXPECT_EQ(Run(TMainJob::LegDn), Steps{"GestureOff"});
  EXPECT_EQ(Rig.Data.IndexLeg, 0);
  EXPECT_EQ(Run(TMainJob::LegUp), (Steps{"GestureOff", "SetDrawLeg"}));
  EXPECT_EQ(Run(TMainJob::LegUp), (Steps{"GestureOff", "SetDrawLeg"}));
  EXPECT_EQ(Rig.Data.IndexLeg, 2);
  EXPECT_EQ(Run(TMainJob::LegUp), Steps{"GestureOff"});
  EXPECT_EQ(Rig.Data.IndexLeg, 2);
  // From leg 2 a step down would otherwise be possible, so here the lock alone is what holds the
  // index.
  Rig.Tools.FormTools->LockUI();
  EXPECT_EQ(Run(TMainJob::LegDn), Steps{"GestureOff"});
  EXPECT_EQ(Rig.Data.IndexLeg, 2);
}

TEST_F(CTMainJobs, APlayerStepMovesTheChartTitleWithTheBoatsAndPanels) {
  // The player receives this flag by reference, so it has to outlive the thread's use of it; the
  // test goes on once it reads false.
  std::atomic<bool> running{false};
  TThread::Create<TThreadPlayer>(Rig.Tools, Rig.Packages, Rig.Data, Rig.Routing, running);
  ASSERT_TRUE(Rig.PumpUntil([&] { return !running.load(); }));
  const Steps steps = Rig.Steps.Trace.Names();
  const auto title = std::find(steps.begin(), steps.end(), "SetMapTitle");
  ASSERT_NE(title, steps.end()) << "the chart's header shows the new time";
  // A step that is missing gives the end iterator, which lies behind the title, so this fails for
  // an absent step as well as for a late one.
  EXPECT_LT(std::find(steps.begin(), steps.end(), "SetBoatRoutingAtTime"), title);
  // and the time to high water in it, of the new time
  EXPECT_LT(std::find(steps.begin(), steps.end(), "GetTidesAtShownTime"), title);
  EXPECT_EQ(steps.back(), "SyncAllOnDisplay");
}

TEST_F(CTMainJobs, ThePolarJobsTakeTheComboBoxesAsTheyWereWhenStarted) {
  TInterfaceRouting& r = Rig.Data.InterfaceRouting;
  r.ListPolarsHIRP.Items(0).AName = "Port";
  r.ListPolarsHIRP.Items(0).IsActive = true;
  // Item 2 is "B". The first item is the empty one and stands for no polar, so the entry to load
  // is 2 - 1 = 1, as the expected "LoadPolarsEntry 1 ORC" shows.
  SetComboBoxItems(*Rig.Tools.FormTools, &Rig.Data.UIControls, UIControlsIndex::ComboBox_PolarsORC,
                   TListString{"", "A", "B"}, 2);
  EXPECT_EQ(Run(TMainJob::LoadSinglePolarORC),
            (Steps{"GestureOff", "ResetRouting", "LoadPolarsEntry 1 ORC"}));
  EXPECT_EQ(r.ListPolarsORC.Items(0).AName, "Entry1");
  EXPECT_TRUE(r.ListPolarsORC.Items(0).IsActive);
  // The HIRP polar was switched on at the start; loading an ORC polar must switch it off, so that
  // the boat does not have both active.
  EXPECT_FALSE(r.ListPolarsHIRP.Items(0).IsActive);
  SetComboBoxItemIndex(
      *Rig.Tools.FormTools,
      Rig.Tools.FormTools->GetComboBox(&Rig.Data.UIControls, UIControlsIndex::ComboBox_PolarsORC),
      0);
  Run(TMainJob::LoadSinglePolarORC);  // the empty entry clears the polar
  EXPECT_FALSE(r.ListPolarsORC.Items(0).IsActive);
}

// A set chosen in the main window's boxes that is not written says why in the main window's
// message line, in the words of the data-set editors; a set written says nothing, and neither
// does "none" (no set, no file).
TEST_F(CTMainJobs, AChosenSetThatIsNotWrittenSaysWhyInTheMessageLine) {
  struct TCase {
    TMainJob Job;
    TDataSetSaved Saved;
    bool Applied;
    const char* Said;
  };
  // The last two rows pair a failing answer with no chosen set: the line must stay empty there
  // even though the spy would report a failure.
  const TCase cases[] = {
      {TMainJob::ApplyBoundaries, TDataSetSaved::NotWritten, true,
       "The boundary file cannot be written"},
      {TMainJob::ApplyBoundaries, TDataSetSaved::NoOwnerKey, true,
       "No owner key for the file name: no boundary file written"},
      {TMainJob::ApplyListCourseArea, TDataSetSaved::NotWritten, true,
       "The course area file cannot be written"},
      {TMainJob::ApplyListCourseArea, TDataSetSaved::NoChart, true,
       "No chart for the file name: no course area file written"},
      {TMainJob::ApplyListCourseArea, TDataSetSaved::InvalidName, true, "Error: Invalid name"},
      {TMainJob::ApplyBoundaries, TDataSetSaved::Written, true, ""},
      {TMainJob::ApplyBoundaries, TDataSetSaved::InvalidName, false, ""},
      {TMainJob::ApplyListCourseArea, TDataSetSaved::NoChart, false, ""},
  };
  auto& line = Rig.Controls.Control<TEdit>(UIControlsIndex::Edit_Routing);
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Said) + (c.Applied ? "" : " (none chosen)"));
    // Emptied for each case, so that a message left by the case before can neither satisfy this
    // one nor spoil an expected silence.
    line.SetText("");
    Spy.Saved = c.Saved;
    // Both sets get the same state, since each case runs one of the two jobs and the other set
    // does not matter to it.
    Rig.Data.InterfaceMap.MapListBoundary.IsActive = c.Applied;
    Rig.Data.InterfaceCourse.ListCourseArea.IsActive = c.Applied;
    Run(c.Job);
    EXPECT_EQ(line.Text(), c.Said);
  }
}

}  // namespace
