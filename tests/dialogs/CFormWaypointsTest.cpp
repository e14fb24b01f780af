// The waypoint course dialog: rows of marks edited through the mark chooser, their order, the
// limits of the list, the start and finish lines stretched about their centres, and its picture.
#include "dialogs/CFormWaypoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/ListBox.h"
#include "tests/dialogs/CTCourseDialogRig.h"

namespace {

using namespace coursedialogtest;
using TTexts = std::vector<std::string>;

constexpr const char* kNoLeg = "No leg: fewer than two course marks";

class CFormWaypoints : public testing::Test {
 protected:
  void SetUp() override {
    Rig.Connect(Form);
    Course().CourseType = CourseWaypoints;
  }
  void Act(const std::function<void()>& act) {
    dialogtest::TDialogRig::ShowAndDo(Form, [&] {
      TCourseDialogRig::Settle();
      Rig.Steps.Trace.Clear();
      act();
      TCourseDialogRig::Settle();
    });
    TCourseDialogRig::Settle();
  }
  /// Clicks and lets the jobs end.
  static void Press(TButton& button) {
    button.Click();
    TCourseDialogRig::Settle();
  }
  /// The shown rows: their number and the mark named in them ("*" for the chooser's row).
  TTexts Rows() const {
    TTexts rows;
    for (int i = 0; i < Form.ListBox_Waypoints->Count(); ++i) {
      const TListBoxItem* row = Form.ListBox_Waypoints->ListItems(i);
      if (!row->Visible()) continue;
      const bool chooser = Form.ComboBox_Waypoints->Parent() == row;
      std::string label;
      for (TFmxObject* child : row->Children()) {
        if (auto* text = dynamic_cast<TLabel*>(child)) label = text->Text();
      }
      rows.push_back(
          row->Text() + " " +
          (chooser ? "*" + Form.ComboBox_Waypoints->Items()[Form.ComboBox_Waypoints->ItemIndex()]
                   : label));
    }
    return rows;
  }
  TInterfaceCourse& Course() { return Rig.Data.InterfaceCourse; }
  /// Stores the waypoints as the chart's saved waypoint course, which opening reads.
  void StoreWaypoints(const TListInteger& waypoints) {
    const std::string maps = Rig.Documents.Root() + "Maps/";
    std::filesystem::create_directories(maps);
    for (const char* file : {"KIEL.map", "KIEL.mst"}) testsupport::WriteAll(maps + file, "");
    Rig.Data.InterfaceMap.MapCountMarks = CourseMarkCount;
    Course().CourseWayPoints = waypoints;
    Rig.Tools.FileTools->SaveSettingsCourse(Rig.Data);
  }

  TCourseDialogRig Rig;
  TForm_Waypoints Form;
};

TEST_F(CFormWaypoints, OpeningShowsTheRowsAndAlwaysCountsAsAnEdit) {
  StoreWaypoints({8, 11, 9});
  TListInteger kept;
  Act([&] {
    EXPECT_EQ(Form.Caption(), "Courses - Waypoints");
    EXPECT_TRUE(Form.IsEdited);
    EXPECT_EQ(Form.ComboBox_Waypoints->Items(), (TTexts{"M8", "M9", "M10", "M11"}));
    EXPECT_EQ(Form.ComboBox_MovableMarks->Items(),
              (TTexts{"M1", "M2", "M3", "M4", "M5", "M6", "M8", "M9", "M10", "M11"}));
    EXPECT_EQ(Rows(), (TTexts{"1 *M8", "2 M11", "3 M9"}));
    kept = Course().CourseWayPoints;
    Form.Button_Close->Click();
  });
  EXPECT_EQ(kept, (TListInteger{8, 11, 9}));
  EXPECT_TRUE(Rig.Steps.Trace.Has("ResetRouting"));
}

// The main window last refreshed while the dialog was open: a Close that resets the routing
// refreshes it again, or it shows the old leg's results under the changed course.
TEST_F(CFormWaypoints, CloseAfterAnAddRefreshesTheMainWindowAfterTheReset) {
  TTexts steps;
  Act([&] {
    Press(*Form.Button_AddWaypoint);
    Rig.Steps.Trace.Clear();
    Form.Button_Close->Click();
    TCourseDialogRig::Settle();
    steps = Rig.Steps.Trace.Names();
  });
  const auto reset = std::find(steps.begin(), steps.end(), "ResetRouting");
  ASSERT_NE(reset, steps.end());
  EXPECT_NE(std::find(reset, steps.end(), "SyncAllOnDisplay"), steps.end());
}

// The window's close box closes as Close does (it reset nothing and saved nothing, the main
// window kept the old leg's results under the changed course); a close asked again once the
// dialog is gone runs nothing twice.
TEST_F(CFormWaypoints, EveryWayOfClosingResetsRefreshesAndSavesOnce) {
  const struct {
    const char* Way;
    std::function<void(TForm_Waypoints&)> Close;
  } ways[] = {
      {"Close", [](TForm_Waypoints& form) { form.Button_Close->Click(); }},
      {"close box", [](TForm_Waypoints& form) { form.Close(); }},
      {"Close, then the close box",
       [](TForm_Waypoints& form) {
         form.Button_Close->Click();
         form.Close();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    TTexts steps;
    Act([&] {
      Press(*Form.Button_AddWaypoint);
      Rig.Steps.Trace.Clear();
      way.Close(Form);
      TCourseDialogRig::Settle();
      steps = Rig.Steps.Trace.Names();
    });
    EXPECT_FALSE(Form.Visible());
    for (const char* step : {"ResetRouting", "SaveSettingsCourse"}) {
      EXPECT_EQ(std::count(steps.begin(), steps.end(), step), 1) << step;
    }
    const auto reset = std::find(steps.begin(), steps.end(), "ResetRouting");
    EXPECT_NE(std::find(reset, steps.end(), "SyncAllOnDisplay"), steps.end());
  }
}

TEST_F(CFormWaypoints, TheChooserSetsTheMarkOfItsRowAndMovesWithTheClickedRow) {
  StoreWaypoints({8, 11});
  Act([&] {
    Form.ListBox_Waypoints->ClickItem(1);
    TCourseDialogRig::Settle();
    EXPECT_EQ(Form.IndexWaypoints, 1);
    Form.ComboBox_Waypoints->SetItemIndex(2);  // "M10"
    TCourseDialogRig::Settle();
    EXPECT_EQ(Course().CourseWayPoints, (TListInteger{8, 10}));
    EXPECT_EQ(Rows(), (TTexts{"1 M8", "2 *M10"}));
    // The legs the routing reads follow the rows.
    ASSERT_EQ(Course().CourseListLegs.size(), 3u);  // start, "1", "3", finish
    EXPECT_EQ(Course().CourseListLegs[1].TrackMarkFinishIndex, 10);
  });
}

TEST_F(CFormWaypoints, RowsMoveUpAndDownWithinTheList) {
  StoreWaypoints({8, 9, 10});
  Act([&] {
    Press(*Form.Button_WaypointUp);  // the first row cannot go up
    EXPECT_EQ(Course().CourseWayPoints, (TListInteger{8, 9, 10}));
    Press(*Form.Button_WaypointDn);
    EXPECT_EQ(Course().CourseWayPoints, (TListInteger{9, 8, 10}));
    EXPECT_EQ(Form.IndexWaypoints, 1);
    Press(*Form.Button_WaypointDn);
    Press(*Form.Button_WaypointDn);  // the last row cannot go down
    EXPECT_EQ(Course().CourseWayPoints, (TListInteger{9, 10, 8}));
    EXPECT_EQ(Rows(), (TTexts{"1 M9", "2 M10", "3 *M8"}));
    Press(*Form.Button_WaypointUp);
    EXPECT_EQ(Course().CourseWayPoints, (TListInteger{9, 8, 10}));
  });
}

TEST_F(CFormWaypoints, TheListHoldsTwelveAndEmptiesToNoRows) {
  Act([&] {
    EXPECT_TRUE(Rows().empty());
    for (int i = 0; i < TForm_Waypoints::kMaxWaypoints + 1; ++i) Press(*Form.Button_AddWaypoint);
    EXPECT_EQ(Course().CourseWayPoints.size(), 12u);
    EXPECT_EQ(Form.IndexWaypoints, 11);
    EXPECT_EQ(Rows().size(), 12u);
    for (int i = 0; i < TForm_Waypoints::kMaxWaypoints; ++i) Press(*Form.Button_DeleteWaypoint);
    EXPECT_TRUE(Course().CourseWayPoints.empty());
    EXPECT_TRUE(Rows().empty());
    Press(*Form.Button_DeleteWaypoint);
    EXPECT_TRUE(Course().CourseWayPoints.empty());
  });
}

TEST_F(CFormWaypoints, DeletingTheSelectedRowKeepsTheSelectionInTheList) {
  StoreWaypoints({8, 9, 10});
  Act([&] {
    Form.ListBox_Waypoints->ClickItem(2);
    TCourseDialogRig::Settle();
    Press(*Form.Button_DeleteWaypoint);
    EXPECT_EQ(Course().CourseWayPoints, (TListInteger{8, 9}));
    EXPECT_EQ(Rows(), (TTexts{"1 M8", "2 *M9"}));
  });
}

TEST_F(CFormWaypoints, AListNamingAMarkTheChartLacksShowsNoRows) {
  StoreWaypoints({8, 14});
  Act([&] { EXPECT_TRUE(Rows().empty()); });
}

TEST_F(CFormWaypoints, TheStartingLineIsStretchedAboutItsCentre) {
  TListTextItem& marks = Rig.Data.InterfaceMap.MapListBuoys;
  marks[1].Position = {kCentre.Lon + 0.02f, kCentre.Lat - 0.5f};
  marks[3].Position = {kCentre.Lon - 0.02f, kCentre.Lat - 0.5f};
  Act([&] {
    TCourseDialogRig::Type(*Form.Edit_StartLine, "200", *Form.Edit_CourseName);
    EXPECT_EQ(Form.Edit_Message->Text(), "");
    EXPECT_NEAR(MetresApart(marks[1].Position, marks[3].Position), 200.0, 1.0);
    EXPECT_NEAR(marks[1].Position.Lon + marks[3].Position.Lon, 2 * kCentre.Lon, 1e-3);
    EXPECT_TRUE(Rig.Steps.Trace.Has("SaveSettingsCourse"));

    // A line reaching the land is refused and keeps its length.
    TCourseDialogRig::Type(*Form.Edit_StartLine, "9000", *Form.Edit_CourseName);
    EXPECT_EQ(Form.Edit_Message->Text(), "Mark ashore or invalid");
    EXPECT_EQ(Form.Edit_StartLine->Text(), "200");
    EXPECT_EQ(Course().CourseStartLength, 200.0f);
    EXPECT_NEAR(MetresApart(marks[1].Position, marks[3].Position), 200.0, 1.0);
  });
}

// A course of fewer than two marks has no leg: the dialog says so as it opens with one and as
// it becomes one (the course was kept and routed to nothing without a word).
struct TNoLegCase {
  bool HideStart;
  bool HideFinish;
  TListInteger Waypoints;
  bool Said;
};

TEST_F(CFormWaypoints, ACourseOfFewerThanTwoMarksIsSaidToHaveNoLeg) {
  const TNoLegCase cases[] = {{true, true, {8}, true},
                              {true, false, {}, true},
                              {true, true, {8, 9}, false},
                              {false, false, {}, false}};
  for (const TNoLegCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.HideStart << c.HideFinish << c.Waypoints.size());
    Course().CourseHideStartLine = c.HideStart;
    Course().CourseHideFinishLine = c.HideFinish;
    StoreWaypoints(c.Waypoints);
    Form.Edit_Message->SetText("");  // the case before's notice, which a clock would have cleared
    Act([&] {
      EXPECT_EQ(Form.Edit_Message->Text() == kNoLeg, c.Said);
      EXPECT_EQ(Course().CourseListLegs.empty(), c.Said);
    });
  }
}

TEST_F(CFormWaypoints, HidingTheLinesOfACourseOfOneWaypointSaysItHasNoLeg) {
  StoreWaypoints({8});
  Act([&] {
    EXPECT_EQ(Form.Edit_Message->Text(), "");
    Form.CheckBox_HideStartingLine->SetIsChecked(true);
    TCourseDialogRig::Settle();
    EXPECT_EQ(Form.Edit_Message->Text(), "");
    Form.CheckBox_HideFinishingLine->SetIsChecked(true);
    TCourseDialogRig::Settle();
    EXPECT_EQ(Form.Edit_Message->Text(), kNoLeg);
  });
}

TEST_F(CFormWaypoints, TheDialogRendersToAPicture) {
  StoreWaypoints({8, 11, 9, 11});
  std::string picture;
  Act([&] { picture = Rig.SaveDialogPicture(Form, "Waypoints.png"); });
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
