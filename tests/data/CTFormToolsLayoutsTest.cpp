// Expanders, layouts, toggles and tab controls of the UI toolbox: titles, tab rebuilds and
// their reselection, group values, switches that are left alone, and the menu navigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTListBoundary.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListCourseArea.h"
#include "data/CTListWindPatternTime.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/rtl/DateUtils.h"

namespace {

std::vector<std::string> TabTexts(const TTabControl& tabs) {
  std::vector<std::string> texts;
  for (int i = 0; i < tabs.TabCount(); ++i) texts.push_back(tabs.Tabs(i)->Text());
  return texts;
}

std::vector<int64_t> TabTags(const TTabControl& tabs) {
  std::vector<int64_t> tags;
  for (int i = 0; i < tabs.TabCount(); ++i) tags.push_back(tabs.Tabs(i)->Tag());
  return tags;
}

// The tab selected before the rebuild (p) and the number of new tabs decide the selection.
TEST(CTFormToolsLayouts, TabRebuildReselectsByTheFormerPosition) {
  struct TCase {
    int OldTabs;
    int Selected;
    int NewTabs;
    int Expected;
  };
  const TCase cases[] = {{4, 3, 2, -1},  // p = 3, two new tabs: none
                         {4, 3, 4, 3},   {4, 1, 2, 1},  {4, 1, 1, -1},
                         {3, 0, 1, 0},   {0, -1, 2, 0},  // p = -1, two new tabs: tab 0
                         {0, -1, 0, -1}, {2, 1, 0, -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.OldTabs << ' ' << c.Selected << ' ' << c.NewTabs);
    TFormTools tools;
    tools.UnlockUI();
    TTabControl tabs;
    for (int i = 0; i < c.OldTabs; ++i) tabs.Add();
    tabs.SetTabIndex(c.Selected);
    TListTrack tracks(static_cast<size_t>(c.NewTabs));
    SetTabControlTabsTracks(tools, &tabs, tracks);
    EXPECT_EQ(tabs.TabCount(), c.NewTabs);
    EXPECT_EQ(tabs.TabIndex(), c.Expected);
    EXPECT_EQ(GetTabControlIndex(tools, &tabs), c.Expected);
  }
}

// A strip of tab headers grows by each row of headers it gains and shrinks by each it loses, so
// that no row lies under the controls below it (the twentieth track's tab took no press there);
// past MaxHeaderRows rows it grows no more, the rows scrolling within it.
TEST(CTFormToolsLayouts, ATabStripGrowsAndShrinksWithItsRowsOfHeaders) {
  TFormTools tools;
  tools.UnlockUI();
  TTabControl tabs;
  tabs.SetWidth(300);
  tabs.SetHeight(30);  // one row of headers and a little room below
  const auto rows = [&] {
    const std::vector<TRectF> headers = tabs.HeaderRects();
    const float laidOut = headers.empty() ? 1.0f : headers.back().Bottom / TTabControl::TabHeight;
    return std::min(laidOut, static_cast<float>(TTabControl::MaxHeaderRows));
  };
  for (const size_t count : {1u, 20u, 40u, 2u, 0u}) {
    SCOPED_TRACE(count);
    SetTabControlTabsTracks(tools, &tabs, TListTrack(count));
    EXPECT_EQ(tabs.Height(), rows() * TTabControl::TabHeight + 6);
  }
}

// A wind pattern of hundreds of events: its strip stays MaxHeaderRows rows high, and the event
// that Add appends and chooses shows its header (the strip's rows once pushed the editor's fields
// and buttons past the window's edge).
TEST(CTFormToolsLayouts, AStripOfHundredsOfEventsStaysAFewRowsHighAndShowsTheOneAdded) {
  TFormTools tools;
  tools.UnlockUI();
  TTabControl tabs;
  tabs.SetWidth(640);
  tabs.SetHeight(TTabControl::TabHeight + 4);
  TListWindPatternTime patterns;
  for (int i = 0; i < 300; ++i) patterns.Add();
  SetTabControlTabsCommonData(tools, &tabs, &patterns);
  patterns.Add();
  SetTabControlTabsCommonData(tools, &tabs, &patterns);
  SetTabControlIndex(tools, &tabs, patterns.Count() - 1);
  EXPECT_EQ(tabs.Height(), TTabControl::MaxHeaderRows * TTabControl::TabHeight + 4);
  EXPECT_EQ(TabTexts(tabs).back(), "E-301");
  const TRectF added = tabs.HeaderRects().back();
  EXPECT_GE(added.Top, 0.0f);
  EXPECT_LE(added.Bottom, tabs.HeaderHeight());
}

TEST(CTFormToolsLayouts, TabsOfTheDataSetsCarryTheItemIndexInTheirTag) {
  TFormTools tools;
  tools.UnlockUI();
  TTabControl tabs;
  TListBoundary boundaries;
  boundaries.Add();
  boundaries.Add();
  SetTabControlTabsCommonData(tools, &tabs, &boundaries);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"B-1", "B-2"}));
  TListWindPatternTime patterns;
  patterns.Add();
  SetTabControlTabsCommonData(tools, &tabs, &patterns);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"E-1"}));
  TListCourseArea areas;
  areas.Add().AName = "North";
  areas.Add().AName = "South";
  SetTabControlTabsCommonData(tools, &tabs, &areas);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(TabTags(tabs), (std::vector<int64_t>{0, 1}));
  SetTabControlTabsCommonData(tools, &tabs, static_cast<const TListBoundary*>(nullptr));
  EXPECT_EQ(tabs.TabCount(), 0);

  // Of three coach boats only the second has wind and only the third current.
  TListCoachBoat boats;
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) boats.Add().OwnerName = name;
  boats[1].ListMeasuredWind.resize(1);
  boats[2].ListCurrent.resize(1);
  SetTabControlTabsWind(tools, &tabs, boats);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"Bravo"}));
  EXPECT_EQ(TabTags(tabs), (std::vector<int64_t>{1}));
  EXPECT_EQ(GetTabControlTag(tools, &tabs), 1);
  const TObjectList registry{&tabs, nullptr};
  SetTabControlTabsCurrent(tools, &registry, 0, boats);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"Charlie"}));
  EXPECT_EQ(GetTabControlTag(tools, &registry, 0), 2);
  EXPECT_EQ(GetTabControlTag(tools, &registry, 1), -1);

  TListTrack tracks(2);
  tracks[0].SailNo = "GER 7";
  SetTabControlTabsTracks(tools, &tabs, tracks);
  EXPECT_EQ(TabTexts(tabs), (std::vector<std::string>{"GER 7", "no sailno"}));
}

TEST(CTFormToolsLayouts, TabTextAndTagWithoutASelectedTab) {
  TFormTools tools;
  tools.UnlockUI();
  TTabControl tabs;
  tabs.Add()->SetText("kept");
  tabs.SetTabIndex(-1);
  SetTabControlText(tools, &tabs, "new");
  EXPECT_EQ(tabs.Tabs(0)->Text(), "kept");
  EXPECT_EQ(GetTabControlTag(tools, &tabs), -1);
  SetTabControlIndex(tools, &tabs, 0);
  SetTabControlText(tools, &tabs, "new");
  EXPECT_EQ(tabs.Tabs(0)->Text(), "new");
  tools.LockUI();
  EXPECT_EQ(GetTabControlIndex(tools, &tabs), -1);
  EXPECT_EQ(GetTabControlTag(tools, &tabs), -1);
}

TEST(CTFormToolsLayouts, BoatAndLegTitle) {
  struct TCase {
    const char* Title;
    int32_t IndexBoat, IndexLeg;
    bool MultiBoat;
    const char* Expected;
  };
  const TCase cases[] = {{"Boat 1 - Leg 1", 2, 1, true, "Boat 3 - Leg 2"},
                         {"Boat 1 - Leg 1", 2, 1, false, "Leg 2"},
                         {"Leg 9", 0, 9, true, "Boat 1 - Leg 10"},
                         {"Boat 2 - Leg 10", 1, 10, true, "Boat 2 - Leg 11"},
                         {"Boat 2 - Leg 3", 0, -1, false, "Leg 3"},
                         {"Leg 3", 0, -1, false, "Leg 3"}};
  TFormTools tools;
  tools.UnlockUI();
  TExpander expander;
  const TObjectList registry{&expander};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    expander.SetText(c.Title);
    SetExpanderText(tools, &registry, 0, c.IndexBoat, c.IndexLeg, c.MultiBoat);
    EXPECT_EQ(expander.Text(), c.Expected);
  }
}

TEST(CTFormToolsLayouts, BoatDataAndMapTitles) {
  TFormTools tools;
  tools.UnlockUI();
  TExpander expander;
  const TObjectList registry{&expander};
  // 45091 is 14 June 2023 (days since 30 December 1899, python3).
  SetExpanderText(tools, &registry, 0, std::string("Harbour"), TDate{45091});
  EXPECT_EQ(expander.Text(), "Boat data - Harbour - 14.06.2023");
  SetExpanderText(tools, &registry, 0, std::string(), TDate{0});
  EXPECT_EQ(expander.Text(), "Boat data");
  SetExpanderText(tools, &expander, "/maps/Harbour.chart", "+1.500", 45091 + 0.75);
  EXPECT_EQ(expander.Text(), "Harbour - 14.06.2023 - Local time 18:00:00 - +1.500");
  SetExpanderText(tools, &registry, 0, "Harbour", "", 45091 + 0.75);
  EXPECT_EQ(expander.Text(), "Harbour - 14.06.2023 - Local time 18:00:00");
}

// Before a chart gives the shown time its zone, the time is unset: the title names the chart
// (and the time to high water) with no date or time of the zero day.
TEST(CTFormToolsLayouts, AnUnsetShownTimeLeavesTheMapTitleWithoutDateAndTime) {
  TFormTools tools;
  tools.UnlockUI();
  TExpander expander;
  const TObjectList registry{&expander};
  const struct {
    const char* TimeToHW;
    double DateTime;
    const char* Title;
  } cases[] = {
      {"", 0.0, "Havnholm"},
      {"+1.500", 0.0, "Havnholm - +1.500"},
      {"", LastUnsetDateTime, "Havnholm"},
      {"", LastUnsetDateTime + 1.0 / SecsPerDay, "Havnholm - 01.01.1990 - Local time 00:00:01"},
  };
  for (const auto& c : cases) {
    SetExpanderText(tools, &registry, 0, "/maps/Havnholm.map", c.TimeToHW, c.DateTime);
    EXPECT_EQ(expander.Text(), c.Title) << c.DateTime;
  }
}

TEST(CTFormToolsLayouts, ASwitchWithItsOwnValueIsLeftAlone) {
  TFormTools tools;
  tools.UnlockUI();
  TSwitch aSwitch;
  TCheckBox checkBox;
  int switched = 0;
  aSwitch.OnSwitch = [&](TObject*) { ++switched; };
  aSwitch.SetIsChecked(true);
  switched = 0;
  const TObjectList registry{&aSwitch};
  SetSwitch(tools, &aSwitch, true);
  SetSwitch(tools, &registry, 0, true);
  EXPECT_EQ(switched, 0);
  SetSwitch(tools, &registry, 0, false);
  EXPECT_EQ(switched, 1);
  EXPECT_FALSE(GetSwitch(tools, &registry, 0));
}

TEST(CTFormToolsLayouts, LayoutVisibilityWithAnEqualValueTakesNoLock) {
  TFormTools tools;  // locked: a change would run all the same and release the lock
  TLayout layout;
  const TObjectList registry{&layout};
  SetLayoutVisibleThreadSafe(tools, &registry, 0, true);
  EXPECT_TRUE(tools.GetLockUI());
  EXPECT_EQ(layout.RepaintCount(), 0);
  SetLayoutVisibleThreadSafe(tools, &registry, 0, false);
  EXPECT_FALSE(layout.Visible());
  EXPECT_FALSE(tools.GetLockUI());
  tools.LockUI();
  EXPECT_EQ(GetLayoutHeight(tools, &layout), -1.0f);
  tools.UnlockUI();
  layout.SetHeight(40);
  EXPECT_EQ(GetLayoutHeight(tools, &layout), 40.0f);
}

TEST(CTFormToolsLayouts, LayoutColourClearsItsCanvasOnlyInAScene) {
  TFormTools tools;
  TLayout layout;
  layout.SetSize(20, 10);
  const TObjectList registry{&layout};
  SetLayoutColor(tools, &registry, 0, 0xFF336699);
  EXPECT_EQ(layout.Canvas().Log(),
            (std::vector<std::string>{"BeginScene", "Clear FF336699", "EndScene"}));
  layout.Canvas().ClearOperations();
  layout.Canvas().RefuseScenes = true;
  SetLayoutColor(tools, &registry, 0, 0xFF336699);
  EXPECT_TRUE(layout.Canvas().Log().empty());
}

TEST(CTFormToolsLayouts, SpeedButtonGroupGivesTheLastPressedPosition) {
  TFormTools tools;
  tools.UnlockUI();
  TSpeedButton buttons[4];
  TLabel label;
  const TObjectList registry{&buttons[0], &buttons[1], &buttons[2], &buttons[3], &label};
  const TListInteger group{0, 1, 2, 3};
  EXPECT_EQ(GetSpeedButtonGroupPressed(tools, &registry, group), 0);  // none pressed
  buttons[1].SetIsPressed(true);
  buttons[3].SetIsPressed(true);
  EXPECT_EQ(GetSpeedButtonGroupPressed(tools, &registry, group), 3);
  SetSpeedButtonGroupPressed(tools, &registry, group, 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(buttons[k].IsPressed(), k == 2) << k;
  EXPECT_THROW(GetSpeedButtonGroupPressed(tools, &registry, TListInteger{0, 9}),
               EArgumentOutOfRangeException);
  EXPECT_FALSE(tools.GetLockUI());  // the raising read released the lock
  EXPECT_THROW(GetSpeedButtonGroupPressed(tools, &registry, TListInteger{4}), EInvalidCast);
  tools.LockUI();
  EXPECT_EQ(GetSpeedButtonGroupPressed(tools, &registry, group), 0);
}

TEST(CTFormToolsLayouts, RadioButtonsByValueAndGroup) {
  TFormTools tools;
  tools.UnlockUI();
  TRadioButton buttons[3];
  const TObjectList registry{&buttons[0], nullptr, &buttons[2]};
  SetRadioButtonGroup(tools, TListRadioButton{&buttons[0], &buttons[1], &buttons[2]}, 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(buttons[k].IsChecked(), k == 1) << k;
  SetRadioButtonGroup(tools, &registry, TListInteger{0, 1, 2}, 2);
  EXPECT_FALSE(buttons[0].IsChecked());
  EXPECT_TRUE(buttons[1].IsChecked());  // not named through the registry: untouched
  EXPECT_TRUE(buttons[2].IsChecked());
  SetRadioButton(tools, &registry, 0, 2, true);
  EXPECT_TRUE(buttons[0].IsChecked());
  EXPECT_FALSE(buttons[2].IsChecked());
  SetRadioButton(tools, &buttons[2], int32_t{1});
  int32_t value = -1;
  GetRadioButton(tools, &buttons[2], value);
  EXPECT_EQ(value, 1);
  tools.LockUI();
  bool checked = false;
  GetRadioButton(tools, &buttons[2], checked);
  EXPECT_FALSE(checked);  // unchanged while locked
  value = 7;
  GetRadioButton(tools, &buttons[2], value);
  EXPECT_EQ(value, 7);
}

// The parent tab control stands on tab 1 before the navigation; the multi-view shows its master
// pane when it was hidden, and hides it when it showed and the new tab index equals 1.
TEST(CTFormToolsLayouts, MenuNavigationShowsOrHidesTheMasterPane) {
  struct TCase {
    bool Showed;
    int SenderTab;
    bool ShowedAfter;
  };
  const TCase cases[] = {{false, 1, true}, {true, 1, false}, {true, 0, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Showed << ' ' << c.SenderTab);
    TFormTools tools;
    TMultiView multiView;
    TTabControl tabs, parent, child;
    for (int i = 0; i < 2; ++i) {
      tabs.Add();
      parent.Add();
      child.Add();
    }
    parent.SetTabIndex(1);
    if (c.Showed) multiView.ShowMaster();
    SlideMultiViewByTabControl(tools, tabs.Tabs(c.SenderTab), &multiView, &tabs, &parent,
                               parent.Tabs(0), &child, child.Tabs(1));
    EXPECT_EQ(multiView.IsShowed(), c.ShowedAfter);
    EXPECT_EQ(tabs.TabIndex(), c.SenderTab);
    EXPECT_EQ(parent.TabIndex(), 0);
    EXPECT_EQ(child.TabIndex(), 1);
  }
}

TEST(CTFormToolsLayouts, SlidesChooseTheirDirection) {
  TFormTools tools;
  TTabControl tabs, child;
  TTabItem* first = tabs.Add();
  TTabItem* second = tabs.Add();
  TTabItem* childTab = child.Add();
  child.Add();
  child.SetTabIndex(1);
  SlideForwardTabItem(tools, &tabs, second, &child, childTab);
  EXPECT_EQ(tabs.ActiveTab(), second);
  EXPECT_EQ(tabs.LastTransitionDirection(), TTabTransitionDirection::Normal);
  EXPECT_EQ(child.TabIndex(), 0);
  SlideBackwardTabItem(tools, &tabs, first);
  EXPECT_EQ(tabs.ActiveTab(), first);
  EXPECT_EQ(tabs.LastTransition(), TTabTransition::Slide);
  EXPECT_EQ(tabs.LastTransitionDirection(), TTabTransitionDirection::Reversed);
}

TEST(CTFormToolsLayouts, TrackBarRangeThenValue) {
  TFormTools tools;
  tools.UnlockUI();
  TAlphaTrackBar bar;
  SetAlphaTrackBar(tools, &bar, 10, 20, 15);  // the range first, or 15 would be clamped to 1
  EXPECT_EQ(bar.Min(), 10.0f);
  EXPECT_EQ(bar.Max(), 20.0f);
  EXPECT_EQ(GetAlphaTrackBar(tools, &bar), 15.0f);
  EXPECT_EQ(bar.RepaintCount(), 1);
}

}  // namespace
