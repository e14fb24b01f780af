// Operations of the toolbox on buttons, menus, forms, memo, images, timers, spin boxes, text
// shapes and glyphs: each follows its execution mode.
#include "data/CTFormToolsControls.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Lists toolbox calls on buttons, menus, forms and other small controls, each with the mode it
// must follow, a way to find the thread of the change and a check of the result. The test below
// passes the table to the shared runner, which prepares a fresh control set, makes the call and
// compares change, thread and lock with the mode's outcome. Calls that take a registry address the
// control by its position, so the numbers depend on the member order in TControlSet: 2 is the
// button in Registry, and in Lists 5 is the spin box, 7 the image and 12 the timer.
const TOperationCase kControlsOperations[] = {
    // Buttons, menus, forms, memo, images, timers, spin boxes, text shapes and glyphs.
    {"SetButtonEnabled(button)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetButtonEnabled(t, &s.Button, false); }, ButtonOf,
     ButtonDisabled},
    {"SetButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetButtonEnabled(t, &s.Registry, 2, false); }, ButtonOf,
     ButtonDisabled},
    {"SetButtonEnabledThreadSafe(button)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetButtonEnabledThreadSafe(t, &s.Button, false); },
     ButtonOf, ButtonDisabled},
    {"SetButtonEnabledThreadSafe(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetButtonEnabledThreadSafe(t, &s.Registry, 2, false); },
     ButtonOf, ButtonDisabled},
    {"SetButtonVisible", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetButtonVisible(t, &s.Button, false); }, ButtonOf,
     [](TControlSet& s) { return !s.Button.Visible(); }},
    {"SetButtonVisibleThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetButtonVisibleThreadSafe(t, &s.Registry, 2, false); },
     ButtonOf, [](TControlSet& s) { return !s.Button.Visible(); }},
    {"SetButtonText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetButtonText(t, &s.Registry, 2, "Go"); }, ButtonOf,
     [](TControlSet& s) { return s.Button.Text() == "Go"; }},
    {"SetButtonTextColor", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetButtonTextColor(t, &s.Registry, 2, 0xFF0000FF); },
     ButtonOf, [](TControlSet& s) { return s.Button.TextSettings().FontColor == 0xFF0000FF; }},
    {"SetCornerButtonEnabled(button)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetCornerButtonEnabled(t, &s.Corner, false); }, CornerOf,
     [](TControlSet& s) { return !s.Corner.Enabled(); }},
    {"SetCornerButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCornerButtonEnabled(t, &s.Lists, 11, false); },
     CornerOf, [](TControlSet& s) { return !s.Corner.Enabled(); }},
    {"SetCornerButtonVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetCornerButtonVisible(t, &s.Corner, false); }, CornerOf,
     [](TControlSet& s) { return !s.Corner.Visible(); }},
    {"SetButtonGrouping", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetButtonGrouping(t, &s.ButtonLayout, {&s.Button}); },
     ButtonOf, [](TControlSet& s) { return s.Button.Width() == 100; }},
    {"SetAlignButtons", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       // PrepareLists makes the layout 116 wide and Registry holds a single button, which must end
       // up with the full 116. The SetButtonGrouping row above starts from the same layout but
       // expects 100, so changing that width in PrepareLists affects both rows.
       SetAlignButtons(t, &s.Registry, &s.ButtonLayout, nullptr);
     },
     ButtonOf, [](TControlSet& s) { return s.Button.Width() == 116; }},
    {"SetMenuItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetMenuItemText(t, &s.MenuItem, "Open"); }, MenuItemOf,
     [](TControlSet& s) { return s.MenuItem.Text() == "Open"; }},
    {"SetMenuItemEnabled(item)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetMenuItemEnabled(t, &s.MenuItem, false); }, MenuItemOf,
     [](TControlSet& s) { return !s.MenuItem.Enabled(); }},
    {"SetMenuItemEnabled(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetMenuItemEnabled(t, &s.Lists, 10, false); }, MenuItemOf,
     [](TControlSet& s) { return !s.MenuItem.Enabled(); }},
    {"SetMenuItemVisible", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetMenuItemVisible(t, &s.Lists, 10, false); }, MenuItemOf,
     [](TControlSet& s) { return !s.MenuItem.Visible(); }},
    {"SetFormHeight", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetFormHeight(t, &s.Form, 300); }, FormOf,
     [](TControlSet& s) { return s.Form.ClientHeight() == 300; }},
    {"SetFormWidth", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetFormWidth(t, &s.Form, 300); }, FormOf,
     [](TControlSet& s) { return s.Form.ClientWidth() == 300; }},
    {"SetFormCaption", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetFormCaption(t, &s.Form, "Polars"); }, FormOf,
     [](TControlSet& s) { return s.Form.Caption() == "Polars"; }},
    {"SetFormCaption(boat)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetFormCaption(t, &s.Form, "Polars", 1, true); }, FormOf,
     [](TControlSet& s) { return s.Form.Caption() == "Polars boat 2"; }},
    {"ClrMemo", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The memo needs text before the call. PrepareLists leaves it unfilled, and in an empty
       // memo a skipped clear would look just like one that was made.
       s.Memo.SetText("old");
       // Under D the result depends on the lock: with it clear the memo must become empty, and
       // with it set "old" must remain, so that the row's check returns false as the mode expects.
       ClrMemo(t, &s.Memo);
     },
     MemoOf, [](TControlSet& s) { return s.Memo.Text().empty(); }},
    {"SetMemo(memo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetMemo(t, &s.Memo, 0.0, OneWindEvent()); }, MemoOf,
     [](TControlSet& s) { return !s.Memo.Text().empty(); }},
    {"SetMemo(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetMemo(t, &s.Lists, 6, 0.0, OneWindEvent()); }, MemoOf,
     [](TControlSet& s) { return !s.Memo.Text().empty(); }},
    {"ClrImage", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The check looks for a bitmap 4 wide, and this size is the only source of that 4. It has
       // to be set before the call so that the cleared bitmap can take its width from the image.
       s.Image.SetSize(4, 3);
       // P makes the change under either lock state and on the calling thread, so the bitmap must
       // be there in all four runs. The check reads the width alone; the colour plays no part in
       // it.
       ClrImage(t, &s.Image, 0xFF00FF00);
     },
     ImageOf, [](TControlSet& s) { return std::as_const(s.Image).Bitmap().Width() == 4; }},
    {"SetImage", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The stream lives only until this lambda returns, so SetImage has to finish reading it
       // within the call. That fits P, which makes its change on the calling thread and hands
       // nothing over.
       TMemoryStream stream;
       // SmallPng returns a reference to one static string, so both calls describe the same
       // buffer. The string is built on first use, which may happen on a worker; C++ initialises
       // such a static once even when threads compete. The cast turns the unsigned size into a
       // signed count.
       stream.Write(SmallPng().data(), static_cast<int64_t>(SmallPng().size()));
       // Writing leaves the position at the end of the stream. Without going back to the
       // beginning, a load from the current position would find no bytes.
       stream.Seek(0, soBeginning);
       // The picture is 2 wide and 3 high, and the check asks for a bitmap height of 3, which
       // shows that the PNG was decoded into the image.
       SetImage(t, &s.Image, stream);
     },
     ImageOf, [](TControlSet& s) { return std::as_const(s.Image).Bitmap().Height() == 3; }},
    {"SetImageVisible", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetImageVisible(t, &s.Image, false); }, ImageOf,
     [](TControlSet& s) { return !s.Image.Visible(); }},
    {"SetImageSize", TExecutionMode::P,  // made also while the lock is set
     [](TFormTools& t, TControlSet& s) { SetImageSize(t, &s.Image, 5, 6); }, ImageOf,
     [](TControlSet& s) { return s.Image.Width() == 5 && s.Image.Height() == 6; }},
    // Repainting and laying out record no thread: these rows check the call and the lock.
    {"RepaintImage(image)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { RepaintImage(t, &s.Image); }, ImageOf,
     [](TControlSet& s) { return s.Image.RepaintCount() == 1; }},
    {"RepaintImage(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { RepaintImage(t, &s.Lists, 7); }, ImageOf,
     [](TControlSet& s) { return s.Image.RepaintCount() == 1; }},
    {"ResizeImage", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { ResizeImage(t, &s.Lists, 7); }, ImageOf,
     [](TControlSet&) { return true; }},
    {"SetTimerEnabled", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetTimerEnabled(t, &s.Timer, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabledThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetTimerEnabledThreadSafe(t, &s.Timer, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabled(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { SetTimerEnabled(t, &s.Lists, 12, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabledThreadSafe(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetTimerEnabledThreadSafe(t, &s.Lists, 12, true); },
     nullptr, [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"GetTimerEnabled(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // PrepareLists stops the timer, so it is started here to make the true answer differ from a
       // plain false. With a stopped timer, even a correct read would leave "start" in the edit
       // and fail the row.
       s.Timer.SetEnabled(true);
       // A getter changes nothing, so its answer goes into the edit on the caller's thread, and
       // the thread check looks at the edit instead of the timer. Under P the getter must return
       // the timer's true with the lock set as well, so "read" is expected in both lock states.
       ReadInto(s, GetTimerEnabled(t, &s.Lists, 12));
     },
     EditOf, ReadBack},
    {"SetTimerInterval", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetTimerInterval(t, &s.Timer, 250); }, nullptr,
     [](TControlSet& s) { return s.Timer.Interval() == 250; }, TimerThread},
    {"SetTimerRefresh", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetTimerRefresh(t, &s.Timer); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetSpinBoxMax", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetSpinBoxMax(t, &s.SpinBox, 50); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Max() == 50; }},
    {"SetSpinBoxMinMax", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetSpinBoxMinMax(t, &s.SpinBox, 5, 50); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Min() == 5 && s.SpinBox.Max() == 50; }},
    {"SetSpinBoxValue", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetSpinBoxValue(t, &s.SpinBox, 7); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Value() == 7; }},
    {"SetSpinBox", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetSpinBox(t, &s.Lists, 5, 7); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Value() == 7; }},
    {"SetText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetText(t, &s.Lists, 8, 0xFF00FF00, "Synced"); },
     [](TControlSet& s) -> TFmxObject& { return s.TextShape; },
     [](TControlSet& s) { return s.TextShape.Text() == "Synced"; }},
    {"SetTextThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetTextThreadSafe(t, &s.Lists, 8, 0xFF00FF00, "Synced"); },
     [](TControlSet& s) -> TFmxObject& { return s.TextShape; },
     [](TControlSet& s) { return s.TextShape.Text() == "Synced"; }},
    {"SetGlyphIndex", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetGlyphIndex(t, &s.Glyph, 2); }, GlyphOf,
     [](TControlSet& s) { return s.Glyph.ImageIndex() == 2; }},
    {"SetGlyphIndexThreadsafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetGlyphIndexThreadsafe(t, &s.Lists, 9, 2); }, GlyphOf,
     [](TControlSet& s) { return s.Glyph.ImageIndex() == 2; }},
};

// The same action can have different modes depending on the overload. With the lock set,
// SetButtonEnabled on a button follows C and must leave the button enabled, while
// SetButtonEnabledThreadSafe follows U and must disable it on the UI thread; in both cases the
// lock stays set.
TEST(CTFormToolsConcurrent, ButtonsMenusFormsAndSmallControlsFollowTheirModes) {
  // Timer rows pass nullptr as Target because a timer is no TFmxObject here; the runner then takes
  // the thread from ChangeThread. A row with neither would throw std::bad_function_call once its
  // change is expected. A check that always returns true, as for ResizeImage, works only with
  // modes that change under either lock state, such as U; under D or C it would fail with the lock
  // set.
  ExpectEveryOperationFollowsItsMode(kControlsOperations);
}

}  // namespace
}  // namespace formtoolstest
