#pragma once
// The course tests' chart (water from 10°00'E to 10°06'E, land east of it, 800 x 600 view) with a
// tool factory, a data folder of its own and the main window's read-out labels, for the edit and
// gesture tests. TChart is the level of the chart object under test.
#include <gtest/gtest.h>

#include <string>

#include "chart/CTMapToolsGesturesMarks.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "tests/chart/CTCourseChartFixture.h"
#include "tests/data/CTTestDocuments.h"

namespace markedit {

template <class TChart>
class TEditChart : public ::testing::Test {
 protected:
  datatest::TTestDocuments documents;  // the tool factory's data folder tree grows there
  TDataFactory factory{0};
  TToolFactory tools{nullptr, nullptr};
  TChart chart;
  TInterfaceMap& map = factory.InterfaceMap;
  TInterfaceCourse& course = factory.InterfaceCourse;
  TImage chartImage;
  TLabel positionLabel, windLabel, currentLabel;
  TListView resultsListView;
  std::string settingsFile;

  void SetUp() override {
    chart.DataFactory = &factory;
    chart.ToolFactory = &tools;
    tools.FormTools->UnlockUI();
    factory.UIControls.assign(UIControlsIndex::ListView_Routing + 1, nullptr);
    factory.UIControls[UIControlsIndex::Image_Map] = &chartImage;
    factory.UIControls[UIControlsIndex::Label_Map] = &positionLabel;
    factory.UIControls[UIControlsIndex::Label_Wind] = &windLabel;
    factory.UIControls[UIControlsIndex::Label_Currents] = &currentLabel;
    factory.UIControls[UIControlsIndex::ListView_Routing] = &resultsListView;

    coursetest::LayCourseChart(chart, factory, coursetest::kCourseCentre);
    map.MapFileName = "Bay.map";
    map.MapCountMarks = CourseMarkCount;
    settingsFile = documents.Root() + "Maps/Bay.mst";
  }

  /// Lays a course of the given type with its default settings and the axis at angleDeg.
  void LayOut(int32_t type, float angleDeg) {
    course.CourseType = type;
    chart.ResetCourseData(factory);
    course.CourseAngle = angleDeg;
    ASSERT_TRUE(chart.GetCourseBySettings(factory));
    chart.SetPreViewCourseMarks(factory);
    factory.AMessage.clear();
  }

  const TMinutes& Mark(int32_t i) const { return map.MapListBuoys[i].Position; }
  /// The view pixel of stored mark i.
  TPointF Pix(int32_t i) const { return chart.Minutes_to_OnScreen(Mark(i)); }

  /// The course settings the chart's settings file holds, read into a state of its own.
  struct TSavedCourse {
    float CourseAngle, CourseStartLength;
  };
  TSavedCourse SavedCourse() {
    TDataFactory reader(0);
    reader.InterfaceMap.MapFileName = map.MapFileName;
    reader.InterfaceMap.MapListBuoys = map.MapListBuoys;
    reader.InterfaceCourse.CourseType = course.CourseType;
    tools.FileTools->LoadSettingsCourse(reader);
    return {reader.InterfaceCourse.CourseAngle, reader.InterfaceCourse.CourseStartLength};
  }
};

using EditChart = TEditChart<TMapToolsGesturesMarks>;

}  // namespace markedit
