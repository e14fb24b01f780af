// Operations of the toolbox on expanders, layouts, toggles and tab controls: each follows its
// execution mode.
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

const TOperationCase kLayoutsOperations[] = {
    // Expanders, layouts, toggles and tab controls.
    {"SetExpanderVisible(expander)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderVisible(&s.Expander, false); }, ExpanderOf,
     [](TControlSet& s) { return !s.Expander.Visible(); }},
    {"SetExpanderVisible(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderVisible(&s.Toggles, kExpander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Visible(); }},
    {"SetExpanderHeightThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderHeightThreadSafe(&s.Toggles, kExpander, 50);
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Height() == 50; }},
    {"SetExpanderEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderEnabled(&s.Toggles, kExpander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderEnabledThreadSafe(expander)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderEnabledThreadSafe(&s.Expander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderEnabledThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderEnabledThreadSafe(&s.Toggles, kExpander, false);
     },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderText(expander, text)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderText(&s.Expander, "T"); }, ExpanderOf,
     [](TControlSet& s) { return s.Expander.Text() == "T"; }},
    {"SetExpanderText(registry, map, date)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderText(&s.Toggles, kExpander, std::string("M"), TDate{0});
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Text() == "Boat data - M"; }},
    {"SetExpanderText(expander, map, high water, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderText(&s.Expander, "M", "", 45091.5); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Text().empty(); }},
    {"SetExpanderText(registry, map, high water, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetExpanderText(&s.Toggles, kExpander, "M", "", 45091.5);
     },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Text().empty(); }},
    {"SetExpanderText(registry, boat, leg)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderText(&s.Toggles, kExpander, 0, 0, true); },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Text() == "Boat 1 - 1"; }},
    {"SetExpanderOpen", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Expander.SetIsExpanded(false);
       t.SetExpanderOpen(&s.Expander);
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.IsExpanded(); }},
    {"SetExpanderClosed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetExpanderClosed(&s.Expander); }, ExpanderOf,
     [](TControlSet& s) { return !s.Expander.IsExpanded(); }},
    {"SetLayoutVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetLayoutVisible(&s.Layout, false); }, LayoutOf,
     [](TControlSet& s) { return !s.Layout.Visible(); }},
    {"SetLayoutVisibleThreadSafe", TExecutionMode::K,
     [](TFormTools& t, TControlSet& s) {
       t.SetLayoutVisibleThreadSafe(&s.Toggles, kLayout, false);
     },
     LayoutOf, [](TControlSet& s) { return !s.Layout.Visible(); }},
    {"GetLayoutRepaint", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.GetLayoutRepaint(&s.Toggles, kLayout); }, LayoutOf,
     [](TControlSet& s) { return s.Layout.RepaintCount() == 1; }},
    {"SetLayoutColor", TExecutionMode::P,  // the canvas, not the layout, records the painting
     [](TFormTools& t, TControlSet& s) {
       t.SetLayoutColor(&s.Toggles, kLayout, 0xFF00FF00);
       ReadInto(s, s.Layout.Canvas().Log().size() == 3);
     },
     EditOf, ReadBack},
    {"GetLayoutHeight", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetLayoutHeight(&s.Layout) == 0.0f); },
     EditOf, ReadBack},
    {"SetFlowLayoutEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetFlowLayoutEnabledThreadSafe(&s.Toggles, kFlowLayout, false);
     },
     [](TControlSet& s) -> TFmxObject& { return s.FlowLayout; },
     [](TControlSet& s) { return !s.FlowLayout.Enabled(); }},
    {"SetCheckBoxVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxVisible(&s.CheckBox, false); }, CheckBoxOf,
     [](TControlSet& s) { return !s.CheckBox.Visible(); }},
    {"SetCheckBoxEnabled(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxEnabled(&s.CheckBox, false); }, CheckBoxOf,
     [](TControlSet& s) { return !s.CheckBox.Enabled(); }},
    {"SetCheckBoxEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxEnabled(&s.Toggles, kCheckBox, false); },
     CheckBoxOf, [](TControlSet& s) { return !s.CheckBox.Enabled(); }},
    {"SetCheckBoxChecked(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxChecked(&s.CheckBox, true); }, CheckBoxOf,
     [](TControlSet& s) { return s.CheckBox.IsChecked(); }},
    {"SetCheckBoxChecked(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxChecked(&s.Toggles, kCheckBox, true); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.IsChecked(); }},
    {"SetCheckBoxText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxText(&s.Toggles, kCheckBox, "T"); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.Text() == "T"; }},
    {"SetCheckBoxWidth", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCheckBoxWidth(&s.Toggles, kCheckBox, 70); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.Width() == 70; }},
    {"GetCheckBoxChecked(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.CheckBox.SetIsChecked(true);
       ReadInto(s, t.GetCheckBoxChecked(&s.CheckBox));
     },
     EditOf, ReadBack},
    {"GetCheckBoxChecked(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.CheckBox.SetIsChecked(true);
       ReadInto(s, t.GetCheckBoxChecked(&s.Toggles, kCheckBox));
     },
     EditOf, ReadBack},
    {"SetRadioButtonEnabled(radio button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButtonEnabled(&s.Radio, false); }, RadioOf,
     [](TControlSet& s) { return !s.Radio.Enabled(); }},
    {"SetRadioButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButtonEnabled(&s.Toggles, kRadio, false); },
     RadioOf, [](TControlSet& s) { return !s.Radio.Enabled(); }},
    {"SetRadioButton(radio button, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Radio, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(registry, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Toggles, kRadio, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(radio button, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Radio, int32_t{1}); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(pair)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Radio, &s.Radio2, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked() && !s.Radio2.IsChecked(); }},
    {"SetRadioButton(registry pair)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButton(&s.Toggles, kRadio, kRadio2, true); },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked() && !s.Radio2.IsChecked(); }},
    {"SetRadioButtonGroup(list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRadioButtonGroup({&s.Radio2, &s.Radio}, 1); },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButtonGroup(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetRadioButtonGroup(&s.Toggles, TListInteger{kRadio2, kRadio}, 1);
     },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"GetRadioButton(radio button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       ReadInto(s, t.GetRadioButton(&s.Radio));
     },
     EditOf, ReadBack},
    {"GetRadioButton(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       ReadInto(s, t.GetRadioButton(&s.Toggles, kRadio));
     },
     EditOf, ReadBack},
    {"GetRadioButton(radio button, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       bool value = false;
       t.GetRadioButton(&s.Radio, value);
       ReadInto(s, value);
     },
     EditOf, ReadBack},
    {"GetRadioButton(radio button, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       int32_t value = 0;
       t.GetRadioButton(&s.Radio, value);
       ReadInto(s, value == 1);
     },
     EditOf, ReadBack},
    {"GetRadioButtonEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetRadioButtonEnabled(&s.Radio)); },
     EditOf, ReadBack},
    {"SetSpeedButtonEnabled(speed button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonEnabled(&s.Speed, false); }, SpeedOf,
     [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonEnabled(&s.Toggles, kSpeed, false); },
     SpeedOf, [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetSpeedButtonEnabledThreadSafe(&s.Toggles, kSpeed, false);
     },
     SpeedOf, [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonPressed(&s.Speed, true); }, SpeedOf,
     [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"SetSpeedButtonGroupPressed(list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSpeedButtonGroupPressed({&s.Speed2, &s.Speed}, 1); },
     SpeedOf, [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"SetSpeedButtonGroupPressed(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetSpeedButtonGroupPressed(&s.Toggles, TListInteger{kSpeed2, kSpeed}, 1);
     },
     SpeedOf, [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"GetSpeedButtonGroupPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Speed.SetIsPressed(true);
       ReadInto(s, t.GetSpeedButtonGroupPressed(&s.Toggles, TListInteger{kSpeed2, kSpeed}) == 1);
     },
     EditOf, ReadBack},
    {"GetSpeedButtonPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Speed.SetIsPressed(true);
       ReadInto(s, t.GetSpeedButtonPressed(&s.Speed));
     },
     EditOf, ReadBack},
    {"SetSwitch(switch)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetSwitch(&s.Switch, true); }, SwitchOf,
     [](TControlSet& s) { return s.Switch.IsChecked(); }},
    {"SetSwitch(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSwitch(&s.Toggles, kSwitch, true); }, SwitchOf,
     [](TControlSet& s) { return s.Switch.IsChecked(); }},
    {"SetSwitchEnabled(switch)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSwitchEnabled(&s.Switch, false); }, SwitchOf,
     [](TControlSet& s) { return !s.Switch.Enabled(); }},
    {"SetSwitchEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetSwitchEnabled(&s.Toggles, kSwitch, false); },
     SwitchOf, [](TControlSet& s) { return !s.Switch.Enabled(); }},
    {"GetSwitch(switch)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Switch.SetIsChecked(true);
       ReadInto(s, t.GetSwitch(&s.Switch));
     },
     EditOf, ReadBack},
    {"GetSwitch(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Switch.SetIsChecked(true);
       ReadInto(s, t.GetSwitch(&s.Toggles, kSwitch));
     },
     EditOf, ReadBack},
    {"SetRectangleFillColor(rectangle)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetRectangleFillColor(&s.Rectangle, 0xFF00FF00); },
     [](TControlSet& s) -> TFmxObject& { return s.Rectangle; },
     [](TControlSet& s) { return s.Rectangle.Fill().Color == 0xFF00FF00; }},
    {"SetRectangleFillColor(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       t.SetRectangleFillColor(&s.Toggles, kRectangle, 0xFF00FF00);
     },
     [](TControlSet& s) -> TFmxObject& { return s.Rectangle; },
     [](TControlSet& s) { return s.Rectangle.Fill().Color == 0xFF00FF00; }},
    {"SetAlphaTrackBar(value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetAlphaTrackBar(&s.TrackBar, 0.5f); },
     [](TControlSet& s) -> TFmxObject& { return s.TrackBar; },
     [](TControlSet& s) { return s.TrackBar.Value() == 0.5f; }},
    {"SetAlphaTrackBar(range, value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetAlphaTrackBar(&s.TrackBar, 0, 2, 1.5f); },
     [](TControlSet& s) -> TFmxObject& { return s.TrackBar; },
     [](TControlSet& s) { return s.TrackBar.Value() == 1.5f; }},
    {"GetAlphaTrackBar", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.TrackBar.SetValue(0.25f);
       ReadInto(s, t.GetAlphaTrackBar(&s.TrackBar) == 0.25f);
     },
     EditOf, ReadBack},
    {"GetTabControlIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Tabs.SetTabIndex(1);
       ReadInto(s, t.GetTabControlIndex(&s.Tabs) == 1);
     },
     EditOf, ReadBack},
    {"SetTabControlIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlIndex(&s.Tabs, 1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SetTabControlText", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       s.Tabs.SetTabIndex(0);
       t.SetTabControlText(&s.Tabs, "T");
     },
     [](TControlSet& s) -> TFmxObject& { return *s.Tab0; },
     [](TControlSet& s) { return s.Tab0->Text() == "T"; }},
    {"GetTabControlTag(tab control)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Tab1->SetTag(7);
       s.Tabs.SetTabIndex(1);
       ReadInto(s, t.GetTabControlTag(&s.Tabs) == 7);
     },
     EditOf, ReadBack},
    {"GetTabControlTag(registry)", TExecutionMode::D,  // reads through the guarded form
     [](TFormTools& t, TControlSet& s) {
       s.Tab1->SetTag(7);
       s.Tabs.SetTabIndex(1);
       ReadInto(s, t.GetTabControlTag(&s.Toggles, kTabs) == 7);
     },
     EditOf, ReadBack},
    {"SetTabControlEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetTabControlEnabledThreadSafe(&s.Toggles, kTabs, false);
     },
     TabsOf, [](TControlSet& s) { return !s.Tabs.Enabled(); }},
    // The tab rebuilds find two tabs and none selected: afterwards one tab, selected.
    {"SetTabControlTabsCommonData", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       TListBoundary boundaries;
       boundaries.Add();
       t.SetTabControlTabsCommonData(&s.Tabs, &boundaries);
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsWind(tab control)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlTabsWind(&s.Tabs, TOneBoatWithBoth()); },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsWind(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetTabControlTabsWind(&s.Toggles, kTabs, TOneBoatWithBoth());
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsCurrent(tab control)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlTabsCurrent(&s.Tabs, TOneBoatWithBoth()); },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsCurrent(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       t.SetTabControlTabsCurrent(&s.Toggles, kTabs, TOneBoatWithBoth());
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsTracks", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetTabControlTabsTracks(&s.Tabs, TListTrack(1)); },
     TabsOf, OneNewTabSelected},
    {"SlideForwardTabItem", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SlideForwardTabItem(&s.Tabs, s.Tab1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SlideForwardTabItem(child)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       t.SlideForwardTabItem(&s.Tabs, s.Tab1, nullptr, nullptr);
     },
     TabsOf, [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SlideBackwardTabItem", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SlideBackwardTabItem(&s.Tabs, s.Tab1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SetHideMultiView", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.MultiView.ShowMaster();
       t.SetHideMultiView(&s.MultiView);
     },
     MultiViewOf, [](TControlSet& s) { return !s.MultiView.IsShowed(); }},
    {"SlideMultiViewByTabControl(child)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       t.SlideMultiViewByTabControl(s.Tab1, &s.MultiView, &s.Tabs, &s.Tabs, s.Tab1, nullptr,
                                    nullptr);
     },
     MultiViewOf, [](TControlSet& s) { return s.MultiView.IsShowed(); }},
    {"SlideMultiViewByTabControl", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       t.SlideMultiViewByTabControl(s.Tab1, &s.MultiView, &s.Tabs, &s.Tabs, s.Tab1);
     },
     MultiViewOf, [](TControlSet& s) { return s.MultiView.IsShowed(); }},
};

TEST(CTFormToolsConcurrent, ExpandersLayoutsTogglesAndTabsFollowTheirModes) {
  ExpectEveryOperationFollowsItsMode(kLayoutsOperations);
}

}  // namespace
}  // namespace formtoolstest
