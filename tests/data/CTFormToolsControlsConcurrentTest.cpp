// Operations of the toolbox on buttons, menus, forms, memo, images, timers, spin boxes, text
// shapes and glyphs: each follows its execution mode.
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

const TOperationCase kControlsOperations[] = {
    // Buttons, menus, forms, memo, images, timers, spin boxes, text shapes and glyphs.
    {"SetButtonEnabled(button)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabled(&s.Button, false); }, ButtonOf,
     ButtonDisabled},
    {"SetButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabled(&s.Registry, 2, false); }, ButtonOf,
     ButtonDisabled},
    {"SetButtonEnabledThreadSafe(button)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabledThreadSafe(&s.Button, false); },
     ButtonOf, ButtonDisabled},
    {"SetButtonEnabledThreadSafe(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonEnabledThreadSafe(&s.Registry, 2, false); },
     ButtonOf, ButtonDisabled},
    {"SetButtonVisible", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonVisible(&s.Button, false); }, ButtonOf,
     [](TControlSet& s) { return !s.Button.Visible(); }},
    {"SetButtonVisibleThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonVisibleThreadSafe(&s.Registry, 2, false); },
     ButtonOf, [](TControlSet& s) { return !s.Button.Visible(); }},
    {"SetButtonText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetButtonText(&s.Registry, 2, "Go"); }, ButtonOf,
     [](TControlSet& s) { return s.Button.Text() == "Go"; }},
    {"SetButtonTextColor", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetButtonTextColor(&s.Registry, 2, 0xFF0000FF); },
     ButtonOf, [](TControlSet& s) { return s.Button.TextSettings().FontColor == 0xFF0000FF; }},
    {"SetCornerButtonEnabled(button)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { t.SetCornerButtonEnabled(&s.Corner, false); }, CornerOf,
     [](TControlSet& s) { return !s.Corner.Enabled(); }},
    {"SetCornerButtonEnabled(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCornerButtonEnabled(&s.Lists, 11, false); }, CornerOf,
     [](TControlSet& s) { return !s.Corner.Enabled(); }},
    {"SetCornerButtonVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetCornerButtonVisible(&s.Corner, false); }, CornerOf,
     [](TControlSet& s) { return !s.Corner.Visible(); }},
    {"SetButtonGrouping", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetButtonGrouping(&s.ButtonLayout, {&s.Button}); },
     ButtonOf, [](TControlSet& s) { return s.Button.Width() == 100; }},
    {"SetAlignButtons", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       t.SetAlignButtons(&s.Registry, &s.ButtonLayout, nullptr);
     },
     ButtonOf, [](TControlSet& s) { return s.Button.Width() == 116; }},
    {"SetMenuItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemText(&s.MenuItem, "Open"); }, MenuItemOf,
     [](TControlSet& s) { return s.MenuItem.Text() == "Open"; }},
    {"SetMenuItemEnabled(item)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemEnabled(&s.MenuItem, false); }, MenuItemOf,
     [](TControlSet& s) { return !s.MenuItem.Enabled(); }},
    {"SetMenuItemEnabled(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemEnabled(&s.Lists, 10, false); }, MenuItemOf,
     [](TControlSet& s) { return !s.MenuItem.Enabled(); }},
    {"SetMenuItemVisible", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetMenuItemVisible(&s.Lists, 10, false); }, MenuItemOf,
     [](TControlSet& s) { return !s.MenuItem.Visible(); }},
    {"SetFormHeight", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormHeight(&s.Form, 300); }, FormOf,
     [](TControlSet& s) { return s.Form.ClientHeight() == 300; }},
    {"SetFormWidth", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormWidth(&s.Form, 300); }, FormOf,
     [](TControlSet& s) { return s.Form.ClientWidth() == 300; }},
    {"SetFormCaption", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormCaption(&s.Form, "Polars"); }, FormOf,
     [](TControlSet& s) { return s.Form.Caption() == "Polars"; }},
    {"SetFormCaption(boat)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetFormCaption(&s.Form, "Polars", 1, true); }, FormOf,
     [](TControlSet& s) { return s.Form.Caption() == "Polars boat 2"; }},
    {"ClrMemo", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Memo.SetText("old");
       t.ClrMemo(&s.Memo);
     },
     MemoOf, [](TControlSet& s) { return s.Memo.Text().empty(); }},
    {"SetMemo(memo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMemo(&s.Memo, 0.0, OneWindEvent()); }, MemoOf,
     [](TControlSet& s) { return !s.Memo.Text().empty(); }},
    {"SetMemo(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetMemo(&s.Lists, 6, 0.0, OneWindEvent()); }, MemoOf,
     [](TControlSet& s) { return !s.Memo.Text().empty(); }},
    {"ClrImage", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Image.SetSize(4, 3);
       t.ClrImage(&s.Image, 0xFF00FF00);
     },
     ImageOf, [](TControlSet& s) { return std::as_const(s.Image).Bitmap().Width() == 4; }},
    {"SetImage", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       TMemoryStream stream;
       stream.Write(SmallPng().data(), static_cast<int64_t>(SmallPng().size()));
       stream.Seek(0, soBeginning);
       t.SetImage(&s.Image, stream);
     },
     ImageOf, [](TControlSet& s) { return std::as_const(s.Image).Bitmap().Height() == 3; }},
    {"SetImageVisible", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetImageVisible(&s.Image, false); }, ImageOf,
     [](TControlSet& s) { return !s.Image.Visible(); }},
    {"SetImageSize", TExecutionMode::P,  // made also while the lock is set
     [](TFormTools& t, TControlSet& s) { t.SetImageSize(&s.Image, 5, 6); }, ImageOf,
     [](TControlSet& s) { return s.Image.Width() == 5 && s.Image.Height() == 6; }},
    // Repainting and laying out record no thread: these rows check the call and the lock.
    {"RepaintImage(image)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.RepaintImage(&s.Image); }, ImageOf,
     [](TControlSet& s) { return s.Image.RepaintCount() == 1; }},
    {"RepaintImage(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.RepaintImage(&s.Lists, 7); }, ImageOf,
     [](TControlSet& s) { return s.Image.RepaintCount() == 1; }},
    {"ResizeImage", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.ResizeImage(&s.Lists, 7); }, ImageOf,
     [](TControlSet&) { return true; }},
    {"SetTimerEnabled", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabled(&s.Timer, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabledThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabledThreadSafe(&s.Timer, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabled(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabled(&s.Lists, 12, true); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetTimerEnabledThreadSafe(registry)", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerEnabledThreadSafe(&s.Lists, 12, true); },
     nullptr, [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"GetTimerEnabled(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Timer.SetEnabled(true);
       ReadInto(s, t.GetTimerEnabled(&s.Lists, 12));
     },
     EditOf, ReadBack},
    {"SetTimerInterval", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerInterval(&s.Timer, 250); }, nullptr,
     [](TControlSet& s) { return s.Timer.Interval() == 250; }, TimerThread},
    {"SetTimerRefresh", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTimerRefresh(&s.Timer); }, nullptr,
     [](TControlSet& s) { return s.Timer.Enabled(); }, TimerThread},
    {"SetSpinBoxMax", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBoxMax(&s.SpinBox, 50); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Max() == 50; }},
    {"SetSpinBoxMinMax", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBoxMinMax(&s.SpinBox, 5, 50); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Min() == 5 && s.SpinBox.Max() == 50; }},
    {"SetSpinBoxValue", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBoxValue(&s.SpinBox, 7); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Value() == 7; }},
    {"SetSpinBox", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { t.SetSpinBox(&s.Lists, 5, 7); }, SpinBoxOf,
     [](TControlSet& s) { return s.SpinBox.Value() == 7; }},
    {"SetText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { t.SetText(&s.Lists, 8, 0xFF00FF00, "Synced"); },
     [](TControlSet& s) -> TFmxObject& { return s.TextShape; },
     [](TControlSet& s) { return s.TextShape.Text() == "Synced"; }},
    {"SetTextThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetTextThreadSafe(&s.Lists, 8, 0xFF00FF00, "Synced"); },
     [](TControlSet& s) -> TFmxObject& { return s.TextShape; },
     [](TControlSet& s) { return s.TextShape.Text() == "Synced"; }},
    {"SetGlyphIndex", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGlyphIndex(&s.Glyph, 2); }, GlyphOf,
     [](TControlSet& s) { return s.Glyph.ImageIndex() == 2; }},
    {"SetGlyphIndexThreadsafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { t.SetGlyphIndexThreadsafe(&s.Lists, 9, 2); }, GlyphOf,
     [](TControlSet& s) { return s.Glyph.ImageIndex() == 2; }},
};

TEST(CTFormToolsConcurrent, ButtonsMenusFormsAndSmallControlsFollowTheirModes) {
  ExpectEveryOperationFollowsItsMode(kControlsOperations);
}

}  // namespace
}  // namespace formtoolstest
