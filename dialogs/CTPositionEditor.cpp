/*
 * Builds the two-row latitude and longitude input of a dialog from one small table, so that the
 * rows differ only in caption, sign filter and the edits they fill. The overload for the data
 * master form wraps that form's own handler methods into events and passes them to the general
 * overload, which creates the controls and returns pointers to them. The wrapped handlers refer to
 * the form itself, so it must exist as long as an edit can call them.
 */
#include "dialogs/CTPositionEditor.h"

#include "dialogs/CFormDataMaster.h"
#include "dialogs/CTDialogRows.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"

namespace {

constexpr float kSignWidth = 30;
constexpr float kNumberWidth = 50;

TEdit* NewPart(TFmxObject& form, TLayout& row, const std::string& name, const TKeyEvent& keyDown,
               float width, const TPositionEditorEvents& events) {
  auto* edit = NewDialogControl<TEdit>(form, row, name, TAlignLayout::Left);
  edit->SetWidth(width);
  edit->OnKeyDown = keyDown;
  edit->OnKeyUp = events.KeyUp;
  edit->OnEnter = events.Enter;
  edit->OnExit = events.Exit;
  return edit;
}

}  // namespace

TPositionEditor NewPositionEditor(TFmxObject& form, TFmxObject& parent, const std::string& name,
                                  const std::string& caption, const TPositionEditorEvents& events) {
  TPositionEditor editor;
  editor.Layout = NewDialogControl<TLayout>(form, parent, "Layout_" + name, TAlignLayout::Top);
  // Room for exactly the two rows built below, each kDialogRowHeight high.
  editor.Layout->SetHeight(2 * kDialogRowHeight);
  const struct {
    const char* Part;
    const char* Caption;
    // A reference into events, enough because the table is gone when the call returns.
    const TKeyEvent& Sign;
    TEdit* TPositionEdits::*Edits[4];
  } rows[] = {{"Lat",
               " latitude",
               events.LatSignKeyDown,
               {&TPositionEdits::LatSign, &TPositionEdits::LatDeg, &TPositionEdits::LatMin,
                &TPositionEdits::LatDMin}},
              {"Lon",
               " longitude",
               events.LonSignKeyDown,
               {&TPositionEdits::LonSign, &TPositionEdits::LonDeg, &TPositionEdits::LonMin,
                &TPositionEdits::LonDMin}}};
  // In the order of Edits above: index i picks both the name's ending and the member filled, so
  // the two lists must change together.
  const char* parts[] = {"Sign", "Deg", "Min", "DMin"};
  for (const auto& r : rows) {
    auto* row = NewDialogControl<TLayout>(form, *editor.Layout, "Layout_" + name + r.Part,
                                          TAlignLayout::Top);
    row->SetHeight(kDialogRowHeight);
    auto* label = NewDialogControl<TLabel>(form, *row, "Label_" + name + r.Part, TAlignLayout::Left,
                                           caption + r.Caption);
    label->SetWidth(kDialogCaptionWidth);
    for (size_t i = 0; i < 4; ++i) {
      // Only the first part takes the row's sign filter and the narrow width. With name "Start", i
      // = 3 of the first row gives Edit_StartLatDMin, the number filter and width 50.
      const bool sign = i == 0;
      editor.Edits.*(r.Edits[i]) =
          NewPart(form, *row, "Edit_" + name + r.Part + parts[i],
                  sign ? r.Sign : events.NumberKeyDown, sign ? kSignWidth : kNumberWidth, events);
    }
  }
  return editor;
}

TPositionEditor NewPositionEditor(TForm_DataMaster& form, TFmxObject& parent,
                                  const std::string& name, const std::string& caption,
                                  std::function<void()> onKeyUp) {
  using TKeyFilter = void (TForm_DataMaster::*)(TObject*, uint16_t&, char16_t&, TShiftState);
  const auto filter = [&form](TKeyFilter f) -> TKeyEvent {
    // f is captured by value, for the parameter ends with this call while the handler lives on in
    // the edits.
    return [&form, f](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
      (form.*f)(s, k, c, sh);
    };
  };
  TPositionEditorEvents events;
  events.NumberKeyDown = filter(&TForm_DataMaster::FormKeyDownNumber);
  events.LatSignKeyDown = filter(&TForm_DataMaster::FormKeyDownLatitude);
  events.LonSignKeyDown = filter(&TForm_DataMaster::FormKeyDownLongitude);
  // onKeyUp must hold a function: it is called unchecked, and an empty std::function throws when
  // called.
  events.KeyUp = [onKeyUp](TObject*, uint16_t&, char16_t&, TShiftState) { onKeyUp(); };
  events.Enter = [&form](TObject* s) { form.FormEnterClick(s); };
  events.Exit = [&form](TObject* s) { form.FormExitClick(s); };
  return NewPositionEditor(form, parent, name, caption, events);
}
