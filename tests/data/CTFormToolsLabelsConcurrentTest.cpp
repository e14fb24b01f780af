// Operations of the toolbox on labels and date and time edits: each follows its execution mode.
#include "data/CTFormToolsLabels.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Each entry names an operation, the mode it must follow, the call itself, the control to watch
// and the check for its result. The registry s.Labels is used with label 0, date edit 2 and time
// edit 3, so the numbers in the calls must match that layout. Overloads of one name can have
// different modes, so each overload needs an entry of its own.
const TOperationCase kLabelsOperations[] = {
    // Labels and date and time edits.
    {"ClrLabel(label)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The label needs a text before it is cleared. On an empty label the check would pass even
       // if the clearing had not run.
       PresetLabel(s);
       ClrLabel(t, &s.Label);
     },
     LabelOf, LabelEmpty},
    {"ClrLabelThreadSafe", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       PresetLabel(s);
       ClrLabelThreadSafe(t, &s.Label);
     },
     LabelOf, LabelEmpty},
    {"ClrLabel(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       PresetLabel(s);
       // The registry form clears the same label through entry 0, so the watched control and the
       // check are those of the direct form.
       ClrLabel(t, &s.Labels, 0);
     },
     LabelOf, LabelEmpty},
    {"SetLabel(label, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabel(t, &s.Label, std::string("v")); }, LabelOf,
     LabelChanged},
    {"SetLabel(registry, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabel(t, &s.Labels, 0, std::string("v")); }, LabelOf,
     LabelChanged},
    {"SetLabel(label, colour, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabel(t, &s.Label, 0xFF00FF00, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabel(registry, colour, text)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabel(t, &s.Labels, 0, 0xFF00FF00, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabel(label, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetLabel(t, &s.Label, TDateTime{45091.5}); }, LabelOf,
     LabelChanged},
    {"SetLabel(label, leg)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       PresetLabel(s);
       // The cast picks the leg overload. The caption counts legs from 1, so index 2 replaces the
       // trailing number of the preset text by 3 and gives "x3".
       SetLabel(t, &s.Label, int32_t{2});
     },
     LabelOf, [](TControlSet& s) { return LabelIs(s, "x3"); }},
    {"SetLabel(registry, leg)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       PresetLabel(s);
       SetLabel(t, &s.Labels, 0, int32_t{2});
     },
     LabelOf, [](TControlSet& s) { return LabelIs(s, "x3"); }},
    {"SetLabel(registry, map, date-time)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // The explicit types select the overload with map and date-time among the many forms of
       // SetLabel.
       SetLabel(t, &s.Labels, 0, std::string("Harbour.map"), TDateTime{45091.5});
     },
     LabelOf, LabelChanged},
    {"SetLabel(registry, date-time)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabel(t, &s.Labels, 0, TDateTime{45091.5}); }, LabelOf,
     LabelChanged},
    {"SetLabelThreadSafe(label)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetLabelThreadSafe(t, &s.Label, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabelThreadSafe(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetLabelThreadSafe(t, &s.Labels, 0, "v"); }, LabelOf,
     LabelChanged},
    {"SetLabelTimeOfDay", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetLabelTimeOfDay(t, &s.Labels, 0, 3600); }, LabelOf,
     LabelChanged},
    {"SetLabel(registry, value, digits, valid)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetLabel(t, &s.Labels, 0, 1.5f, 1, true); }, LabelOf,
     LabelChanged},
    {"SetLabelNum", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetLabelNum(t, &s.Labels, 0, 1.5f, true); }, LabelOf,
     LabelChanged},
    {"SetLabelDirRel", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetLabelDirRel(t, &s.Labels, 0, 1, -3, true); }, LabelOf,
     LabelChanged},
    {"SetLabelListViewCurrentMobile", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       // A new factory has no coach boat, so the label falls back to "DATA". The factory lives
       // until the end of this call, so nothing may use its address after that.
       const TDataFactory factory(0);
       SetLabelListViewCurrentMobile(t, &s.Labels, 0, &factory);
     },
     LabelOf, [](TControlSet& s) { return LabelIs(s, "DATA"); }},
    {"SetLabelTime", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetLabelTime(t, &s.Labels, 0, 95); }, LabelOf,
     LabelChanged},
    {"SetLabelTimeThreadSafe(label)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabelTimeThreadSafe(t, &s.Label, 95); }, LabelOf,
     LabelChanged},
    {"SetLabelTimeThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabelTimeThreadSafe(t, &s.Labels, 0, 95); }, LabelOf,
     LabelChanged},
    {"SetLabelTimeThreadSafe(race clock)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabelTimeThreadSafe(t, &s.Labels, 0, 2, 0, 1, 3); },
     LabelOf, LabelChanged},
    {"SetLabelVisible", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetLabelVisible(t, &s.Label, false); }, LabelOf,
     [](TControlSet& s) { return !s.Label.Visible(); }},
    {"SetLabelVisibleThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetLabelVisibleThreadSafe(t, &s.Labels, 0, false); },
     LabelOf, [](TControlSet& s) { return !s.Label.Visible(); }},
    {"SetDateEditEnabled", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetDateEditEnabled(t, &s.DateEdit, false); }, DateEditOf,
     [](TControlSet& s) { return !s.DateEdit.Enabled(); }},
    {"SetDateEdit(edit)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetDateEdit(t, &s.DateEdit, 45091.75); }, DateEditOf,
     [](TControlSet& s) { return s.DateEdit.Date() == 45091; }},
    {"SetDateEdit(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetDateEdit(t, &s.Labels, 2, 45091.75); }, DateEditOf,
     [](TControlSet& s) { return s.DateEdit.Date() == 45091; }},
    {"GetDateEdit(edit)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.DateEdit.SetDate(45091);
       // A getter changes no control that could be watched. The comparison is therefore handed to
       // ReadInto, and the entry is checked through EditOf and ReadBack instead of the date edit.
       ReadInto(s, GetDateEdit(t, &s.DateEdit) == 45091);
     },
     EditOf, ReadBack},
    {"GetDateEdit(edit, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.DateEdit.SetDate(45091);
       // The day comes from the edit and the time of day from the argument: 45091 and the .5 of
       // 10.5 give 45091.5. The value is exact in binary, so == is enough.
       ReadInto(s, GetDateEdit(t, &s.DateEdit, 10.5) == 45091.5);
     },
     EditOf, ReadBack},
    {"SetTimeEditEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetTimeEditEnabled(t, &s.TimeEdit, false); }, TimeEditOf,
     [](TControlSet& s) { return !s.TimeEdit.Enabled(); }},
    {"SetTimeEdit(edit)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetTimeEdit(t, &s.TimeEdit, 0.25); }, TimeEditOf,
     [](TControlSet& s) { return s.TimeEdit.Time() == 0.25; }},
    {"SetTimeEdit(registry)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetTimeEdit(t, &s.Labels, 3, 0.25); }, TimeEditOf,
     [](TControlSet& s) { return s.TimeEdit.Time() == 0.25; }},
    {"SetTimeEditReadOnly", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetTimeEditReadOnly(t, &s.Labels, 3, true); }, TimeEditOf,
     [](TControlSet& s) { return s.TimeEdit.ReadOnly(); }},
    {"GetTimeEdit(edit)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The time is set on the control itself and not through the toolbox, so this entry
       // exercises the getter alone.
       s.TimeEdit.SetTime(0.25);
       ReadInto(s, GetTimeEdit(t, &s.TimeEdit) == 0.25);
     },
     EditOf, ReadBack},
    {"GetTimeEdit(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.TimeEdit.SetTime(0.25);
       // Entry 3 of the registry is the time edit, so this must read the same 0.25 as the direct
       // form.
       ReadInto(s, GetTimeEdit(t, &s.Labels, 3) == 0.25);
     },
     EditOf, ReadBack},
    {"GetTimeEdit(edit, date-time)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.TimeEdit.SetTime(0.25);
       // Here the day is kept and the time replaced: the 10 of 10.5 and the edit's 0.25 give
       // 10.25. Returning the argument unchanged would give 10.5 and fail.
       ReadInto(s, GetTimeEdit(t, &s.TimeEdit, 10.5) == 10.25);
     },
     EditOf, ReadBack},
};

// The whole table goes through one shared check, so a new label or edit operation is covered by
// adding an entry. The mode in the entry is the expected one: if an operation is meant to run in
// another mode, its entry has to change with it.
TEST(CTFormToolsConcurrent, LabelsAndDateTimeEditsFollowTheirModes) {
  ExpectEveryOperationFollowsItsMode(kLabelsOperations);
}

}  // namespace
}  // namespace formtoolstest
