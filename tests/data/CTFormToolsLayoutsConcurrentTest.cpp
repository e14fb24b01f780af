// Operations of the toolbox on expanders, layouts, toggles and tab controls: each follows its
// execution mode.
#include "data/CTFormToolsLayouts.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Lists toolbox calls as rows of a table that one shared check runs through. A row pairs a name
// and an expected execution mode with three functions: the first makes the call on a control set,
// the second picks the object the row is tied to, and the third tells from the set whether the
// call took effect. A setter is judged by the control it changes. Where the outcome is a returned
// value or lies outside the control, the first function compares it itself and stores the verdict
// with ReadInto, and the row ends in EditOf and ReadBack. Controls are prepared before the call,
// within the same function.
const TOperationCase kLayoutsOperations[] = {
    // Expanders, layouts, toggles and tab controls.
    {"SetExpanderVisible(expander)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetExpanderVisible(t, &s.Expander, false); }, ExpanderOf,
     [](TControlSet& s) { return !s.Expander.Visible(); }},
    {"SetExpanderVisible(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetExpanderVisible(t, &s.Toggles, kExpander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Visible(); }},
    {"SetExpanderHeightThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       SetExpanderHeightThreadSafe(t, &s.Toggles, kExpander, 50);
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Height() == 50; }},
    {"SetExpanderEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetExpanderEnabled(t, &s.Toggles, kExpander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderEnabledThreadSafe(expander)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetExpanderEnabledThreadSafe(t, &s.Expander, false); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderEnabledThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // The registry form names its control by position, so kExpander must be the expander's
       // place in s.Toggles. The row above reaches the same expander by pointer, and both must
       // leave it disabled.
       SetExpanderEnabledThreadSafe(t, &s.Toggles, kExpander, false);
     },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Enabled(); }},
    {"SetExpanderText(expander, text)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetExpanderText(t, &s.Expander, "T"); }, ExpanderOf,
     [](TControlSet& s) { return s.Expander.Text() == "T"; }},
    {"SetExpanderText(registry, map, date)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       // A zero date adds no date part to the title, so the map name "M" alone follows the fixed
       // start and the text is exactly "Boat data - M". With day 45091 the title would end in " -
       // 14.06.2023" and the comparison would fail.
       SetExpanderText(t, &s.Toggles, kExpander, std::string("M"), TDate{0});
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Text() == "Boat data - M"; }},
    {"SetExpanderText(expander, map, high water, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetExpanderText(t, &s.Expander, "M", "", 45091.5); },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Text().empty(); }},
    {"SetExpanderText(registry, map, high water, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The value 45091.5 is noon on 14 June 2023: the whole part counts days and the half is
       // twelve hours. The empty high water text adds no part of its own. The row asks only for a
       // title that is not empty; the exact wording is compared in the layouts test.
       SetExpanderText(t, &s.Toggles, kExpander, "M", "", 45091.5);
     },
     ExpanderOf, [](TControlSet& s) { return !s.Expander.Text().empty(); }},
    {"SetExpanderText(registry, boat, leg)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetExpanderText(t, &s.Toggles, kExpander, 0, 0, true); },
     ExpanderOf, [](TControlSet& s) { return s.Expander.Text() == "Boat 1 - 1"; }},
    {"SetExpanderOpen", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // Closing the expander first makes the opening a real change. An expander that was already
       // open would satisfy the check even if the call did nothing.
       s.Expander.SetIsExpanded(false);
       SetExpanderOpen(t, &s.Expander);
     },
     ExpanderOf, [](TControlSet& s) { return s.Expander.IsExpanded(); }},
    {"SetExpanderClosed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetExpanderClosed(t, &s.Expander); }, ExpanderOf,
     [](TControlSet& s) { return !s.Expander.IsExpanded(); }},
    {"SetLayoutVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetLayoutVisible(t, &s.Layout, false); }, LayoutOf,
     [](TControlSet& s) { return !s.Layout.Visible(); }},
    {"SetLayoutVisibleThreadSafe", TExecutionMode::K,
     [](TFormTools& t, TControlSet& s) {
       // The value has to differ from the layout's present one. A layout starts out visible, and
       // this operation returns without taking the lock or repainting when the value is equal, so
       // passing true here would exercise nothing.
       SetLayoutVisibleThreadSafe(t, &s.Toggles, kLayout, false);
     },
     LayoutOf, [](TControlSet& s) { return !s.Layout.Visible(); }},
    {"GetLayoutRepaint", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { GetLayoutRepaint(t, &s.Toggles, kLayout); }, LayoutOf,
     [](TControlSet& s) { return s.Layout.RepaintCount() == 1; }},
    {"SetLayoutColor", TExecutionMode::P,  // the canvas, not the layout, records the painting
     [](TFormTools& t, TControlSet& s) {
       SetLayoutColor(t, &s.Toggles, kLayout, 0xFF00FF00);
       // Three entries stand for one complete painting: BeginScene, Clear with the colour,
       // EndScene. A canvas that refuses the scene logs nothing, so the size tells the two
       // outcomes apart. The log is read straight after the call, hence the painting must be
       // finished when the call returns.
       ReadInto(s, s.Layout.Canvas().Log().size() == 3);
     },
     EditOf, ReadBack},
    {"GetLayoutHeight", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetLayoutHeight(t, &s.Layout) == 0.0f); },
     EditOf, ReadBack},
    {"SetFlowLayoutEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // The function after this one spells out its return type because a lambda's deduced type
       // drops the reference, and the row needs the control itself as a TFmxObject, not a copy of
       // it.
       SetFlowLayoutEnabledThreadSafe(t, &s.Toggles, kFlowLayout, false);
     },
     [](TControlSet& s) -> TFmxObject& { return s.FlowLayout; },
     [](TControlSet& s) { return !s.FlowLayout.Enabled(); }},
    {"SetCheckBoxVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCheckBoxVisible(t, &s.CheckBox, false); }, CheckBoxOf,
     [](TControlSet& s) { return !s.CheckBox.Visible(); }},
    {"SetCheckBoxEnabled(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCheckBoxEnabled(t, &s.CheckBox, false); }, CheckBoxOf,
     [](TControlSet& s) { return !s.CheckBox.Enabled(); }},
    {"SetCheckBoxEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCheckBoxEnabled(t, &s.Toggles, kCheckBox, false); },
     CheckBoxOf, [](TControlSet& s) { return !s.CheckBox.Enabled(); }},
    {"SetCheckBoxChecked(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCheckBoxChecked(t, &s.CheckBox, true); }, CheckBoxOf,
     [](TControlSet& s) { return s.CheckBox.IsChecked(); }},
    {"SetCheckBoxChecked(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetCheckBoxChecked(t, &s.Toggles, kCheckBox, true); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.IsChecked(); }},
    {"SetCheckBoxText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCheckBoxText(t, &s.Toggles, kCheckBox, "T"); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.Text() == "T"; }},
    {"SetCheckBoxWidth", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCheckBoxWidth(t, &s.Toggles, kCheckBox, 70); },
     CheckBoxOf, [](TControlSet& s) { return s.CheckBox.Width() == 70; }},
    {"GetCheckBoxChecked(check box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The box is checked beforehand so that the expected answer is true. A read that fell back
       // to false could not pass unnoticed.
       s.CheckBox.SetIsChecked(true);
       // Reading leaves no mark on the check box, so the answer is stored in the control set,
       // where ReadBack finds it when the row is judged.
       ReadInto(s, GetCheckBoxChecked(t, &s.CheckBox));
     },
     EditOf, ReadBack},
    {"GetCheckBoxChecked(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.CheckBox.SetIsChecked(true);
       ReadInto(s, GetCheckBoxChecked(t, &s.Toggles, kCheckBox));
     },
     EditOf, ReadBack},
    {"SetRadioButtonEnabled(radio button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButtonEnabled(t, &s.Radio, false); }, RadioOf,
     [](TControlSet& s) { return !s.Radio.Enabled(); }},
    {"SetRadioButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButtonEnabled(t, &s.Toggles, kRadio, false); },
     RadioOf, [](TControlSet& s) { return !s.Radio.Enabled(); }},
    {"SetRadioButton(radio button, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButton(t, &s.Radio, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(registry, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButton(t, &s.Toggles, kRadio, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(radio button, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButton(t, &s.Radio, int32_t{1}); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButton(pair)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButton(t, &s.Radio, &s.Radio2, true); }, RadioOf,
     [](TControlSet& s) { return s.Radio.IsChecked() && !s.Radio2.IsChecked(); }},
    {"SetRadioButton(registry pair)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButton(t, &s.Toggles, kRadio, kRadio2, true); },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked() && !s.Radio2.IsChecked(); }},
    {"SetRadioButtonGroup(list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRadioButtonGroup(t, {&s.Radio2, &s.Radio}, 1); },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"SetRadioButtonGroup(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The last argument is a position within the list, not a registry index. Position 0 is
       // kRadio2 and position 1 is kRadio, so the 1 selects kRadio. Listing kRadio second means
       // that a call which took the first entry regardless would fail.
       SetRadioButtonGroup(t, &s.Toggles, TListInteger{kRadio2, kRadio}, 1);
     },
     RadioOf, [](TControlSet& s) { return s.Radio.IsChecked(); }},
    {"GetRadioButton(radio button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       // The returned value is passed on unchanged: the button was checked just before, so true is
       // the passing answer.
       ReadInto(s, GetRadioButton(t, &s.Radio));
     },
     EditOf, ReadBack},
    {"GetRadioButton(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       ReadInto(s, GetRadioButton(t, &s.Toggles, kRadio));
     },
     EditOf, ReadBack},
    {"GetRadioButton(radio button, boolean)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       // Starts at the opposite of what the button holds. The call leaves its output untouched
       // while the UI is locked, so a skipped read would keep false and fail the row.
       bool value = false;
       GetRadioButton(t, &s.Radio, value);
       ReadInto(s, value);
     },
     EditOf, ReadBack},
    {"GetRadioButton(radio button, integer)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Radio.SetIsChecked(true);
       // Zero is the value for an unchecked button, so only an actual write by the call can turn
       // it into the 1 compared below. The integer form gives 1 for a checked button.
       int32_t value = 0;
       GetRadioButton(t, &s.Radio, value);
       ReadInto(s, value == 1);
     },
     EditOf, ReadBack},
    {"GetRadioButtonEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetRadioButtonEnabled(t, &s.Radio)); },
     EditOf, ReadBack},
    {"SetSpeedButtonEnabled(speed button)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetSpeedButtonEnabled(t, &s.Speed, false); }, SpeedOf,
     [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetSpeedButtonEnabled(t, &s.Toggles, kSpeed, false); },
     SpeedOf, [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // Unlike the two rows above, this form is expected to follow another mode, although the
       // effect on the button is the same. The mode belongs to the function called, not to the
       // control or the property.
       SetSpeedButtonEnabledThreadSafe(t, &s.Toggles, kSpeed, false);
     },
     SpeedOf, [](TControlSet& s) { return !s.Speed.Enabled(); }},
    {"SetSpeedButtonPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetSpeedButtonPressed(t, &s.Speed, true); }, SpeedOf,
     [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"SetSpeedButtonGroupPressed(list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetSpeedButtonGroupPressed(t, {&s.Speed2, &s.Speed}, 1); },
     SpeedOf, [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"SetSpeedButtonGroupPressed(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // As with the radio buttons, 1 counts within the list: kSpeed2 is at position 0 and kSpeed
       // at position 1, so kSpeed ends up pressed. The other buttons of the group are released by
       // the same call.
       SetSpeedButtonGroupPressed(t, &s.Toggles, TListInteger{kSpeed2, kSpeed}, 1);
     },
     SpeedOf, [](TControlSet& s) { return s.Speed.IsPressed(); }},
    {"GetSpeedButtonGroupPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Speed.SetIsPressed(true);
       // The group read answers 0 both when the first button is pressed and when none is. The
       // pressed button is therefore placed second, where the answer 1 can only come from finding
       // it.
       ReadInto(s, GetSpeedButtonGroupPressed(t, &s.Toggles, TListInteger{kSpeed2, kSpeed}) == 1);
     },
     EditOf, ReadBack},
    {"GetSpeedButtonPressed", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Speed.SetIsPressed(true);
       ReadInto(s, GetSpeedButtonPressed(t, &s.Speed));
     },
     EditOf, ReadBack},
    {"SetSwitch(switch)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetSwitch(t, &s.Switch, true); }, SwitchOf,
     [](TControlSet& s) { return s.Switch.IsChecked(); }},
    {"SetSwitch(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetSwitch(t, &s.Toggles, kSwitch, true); }, SwitchOf,
     [](TControlSet& s) { return s.Switch.IsChecked(); }},
    {"SetSwitchEnabled(switch)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetSwitchEnabled(t, &s.Switch, false); }, SwitchOf,
     [](TControlSet& s) { return !s.Switch.Enabled(); }},
    {"SetSwitchEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetSwitchEnabled(t, &s.Toggles, kSwitch, false); },
     SwitchOf, [](TControlSet& s) { return !s.Switch.Enabled(); }},
    {"GetSwitch(switch)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // Set directly on the control, not through SetSwitch, so that the row depends on one
       // toolbox operation only.
       s.Switch.SetIsChecked(true);
       ReadInto(s, GetSwitch(t, &s.Switch));
     },
     EditOf, ReadBack},
    {"GetSwitch(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Switch.SetIsChecked(true);
       ReadInto(s, GetSwitch(t, &s.Toggles, kSwitch));
     },
     EditOf, ReadBack},
    {"SetRectangleFillColor(rectangle)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetRectangleFillColor(t, &s.Rectangle, 0xFF00FF00); },
     [](TControlSet& s) -> TFmxObject& { return s.Rectangle; },
     [](TControlSet& s) { return s.Rectangle.Fill().Color == 0xFF00FF00; }},
    {"SetRectangleFillColor(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The colour is written with its alpha byte first, FF for opaque, and the check compares
       // all four bytes with the rectangle's fill.
       SetRectangleFillColor(t, &s.Toggles, kRectangle, 0xFF00FF00);
     },
     [](TControlSet& s) -> TFmxObject& { return s.Rectangle; },
     [](TControlSet& s) { return s.Rectangle.Fill().Color == 0xFF00FF00; }},
    {"SetAlphaTrackBar(value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetAlphaTrackBar(t, &s.TrackBar, 0.5f); },
     [](TControlSet& s) -> TFmxObject& { return s.TrackBar; },
     [](TControlSet& s) { return s.TrackBar.Value() == 0.5f; }},
    {"SetAlphaTrackBar(range, value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetAlphaTrackBar(t, &s.TrackBar, 0, 2, 1.5f); },
     [](TControlSet& s) -> TFmxObject& { return s.TrackBar; },
     [](TControlSet& s) { return s.TrackBar.Value() == 1.5f; }},
    {"GetAlphaTrackBar", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // A quarter has an exact binary form, so the comparison with == below needs no tolerance. A
       // value such as 0.1f would also have to survive any conversion on the way unchanged.
       s.TrackBar.SetValue(0.25f);
       ReadInto(s, GetAlphaTrackBar(t, &s.TrackBar) == 0.25f);
     },
     EditOf, ReadBack},
    {"GetTabControlIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // Index 1 differs from 0 and from -1, the answer given for no selection or a locked UI, so
       // neither can be mistaken for a successful read.
       s.Tabs.SetTabIndex(1);
       ReadInto(s, GetTabControlIndex(t, &s.Tabs) == 1);
     },
     EditOf, ReadBack},
    {"SetTabControlIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetTabControlIndex(t, &s.Tabs, 1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SetTabControlText", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       // The text goes to the selected tab, and with no tab selected the call changes nothing. The
       // control set starts without a selection, so the first tab must be chosen here for Tab0 to
       // receive "T".
       s.Tabs.SetTabIndex(0);
       SetTabControlText(t, &s.Tabs, "T");
     },
     [](TControlSet& s) -> TFmxObject& { return *s.Tab0; },
     [](TControlSet& s) { return s.Tab0->Text() == "T"; }},
    {"GetTabControlTag(tab control)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The tag is given to the second tab only, and 7 differs from its index, so a read that
       // returned the index would give 1 and fail.
       s.Tab1->SetTag(7);
       // The tag is read from the selected tab. Without this selection the answer would be -1,
       // whatever the tabs carry.
       s.Tabs.SetTabIndex(1);
       ReadInto(s, GetTabControlTag(t, &s.Tabs) == 7);
     },
     EditOf, ReadBack},
    {"GetTabControlTag(registry)", TExecutionMode::D,  // reads through the guarded form
     [](TFormTools& t, TControlSet& s) {
       s.Tab1->SetTag(7);
       s.Tabs.SetTabIndex(1);
       // The registry form finds the tab control at kTabs and then answers as the form above does,
       // with 7 here. An empty registry entry would give -1.
       ReadInto(s, GetTabControlTag(t, &s.Toggles, kTabs) == 7);
     },
     EditOf, ReadBack},
    {"SetTabControlEnabledThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       SetTabControlEnabledThreadSafe(t, &s.Toggles, kTabs, false);
     },
     TabsOf, [](TControlSet& s) { return !s.Tabs.Enabled(); }},
    // The tab rebuilds find two tabs and none selected: afterwards one tab, selected.
    {"SetTabControlTabsCommonData", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       TListBoundary boundaries;
       // One entry makes one tab, which is what OneNewTabSelected expects. An empty list would
       // leave the control without tabs and so with nothing to select.
       boundaries.Add();
       // The list is a local handed over by address, so it exists only until this function ends.
       // The rebuild must have finished reading it by the time the call returns.
       SetTabControlTabsCommonData(t, &s.Tabs, &boundaries);
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsWind(tab control)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetTabControlTabsWind(t, &s.Tabs, TOneBoatWithBoth()); },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsWind(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // The wind rebuild makes a tab only for a boat that has measured wind. The one boat passed
       // must therefore hold some, or no tab would appear and the check would fail.
       SetTabControlTabsWind(t, &s.Toggles, kTabs, TOneBoatWithBoth());
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsCurrent(tab control)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetTabControlTabsCurrent(t, &s.Tabs, TOneBoatWithBoth()); },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsCurrent(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // The same boat serves here through its current data, since this rebuild skips boats
       // without any. A boat with wind alone would pass the wind rows and fail this one.
       SetTabControlTabsCurrent(t, &s.Toggles, kTabs, TOneBoatWithBoth());
     },
     TabsOf, OneNewTabSelected},
    {"SetTabControlTabsTracks", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetTabControlTabsTracks(t, &s.Tabs, TListTrack(1)); },
     TabsOf, OneNewTabSelected},
    {"SlideForwardTabItem", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SlideForwardTabItem(t, &s.Tabs, s.Tab1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SlideForwardTabItem(child)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // Both child arguments are null, so only the outer tab control has somewhere to go: it
       // moves to Tab1, index 1. The movement of a child is covered by the layouts test.
       SlideForwardTabItem(t, &s.Tabs, s.Tab1, nullptr, nullptr);
     },
     TabsOf, [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SlideBackwardTabItem", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SlideBackwardTabItem(t, &s.Tabs, s.Tab1); }, TabsOf,
     [](TControlSet& s) { return s.Tabs.TabIndex() == 1; }},
    {"SetHideMultiView", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The pane must be showing first, otherwise the check for a hidden pane would hold before
       // the call was made.
       s.MultiView.ShowMaster();
       SetHideMultiView(t, &s.MultiView);
     },
     MultiViewOf, [](TControlSet& s) { return !s.MultiView.IsShowed(); }},
    {"SlideMultiViewByTabControl(child)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The pane has to start hidden, because the navigation shows a hidden pane but hides a
       // shown one when the new tab index is 1, as it is with Tab1. The same tab control serves as
       // the sender's and as the parent, so both steps lead to the same tab and do not undo each
       // other.
       SlideMultiViewByTabControl(t, s.Tab1, &s.MultiView, &s.Tabs, &s.Tabs, s.Tab1, nullptr,
                                    nullptr);
     },
     MultiViewOf, [](TControlSet& s) { return s.MultiView.IsShowed(); }},
    {"SlideMultiViewByTabControl", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The shorter form takes no child tab control at all. Its outcome must match that of the
       // row above: a hidden pane ends up shown.
       SlideMultiViewByTabControl(t, s.Tab1, &s.MultiView, &s.Tabs, &s.Tabs, s.Tab1);
     },
     MultiViewOf, [](TControlSet& s) { return s.MultiView.IsShowed(); }},
};

// A single test covers the whole table, so the name given in each row is what sets one operation
// apart from another, and overloads need distinct names.
TEST(CTFormToolsConcurrent, ExpandersLayoutsTogglesAndTabsFollowTheirModes) {
  // The array is passed whole, so a new row is covered without any change here.
  ExpectEveryOperationFollowsItsMode(kLayoutsOperations);
}

}  // namespace
}  // namespace formtoolstest
