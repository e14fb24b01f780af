#include "dialogs/CTPositionEditor.h"

#include "dialogs/CFormDataMaster.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"

namespace {

constexpr float kRowHeight = 28;
constexpr float kSignWidth = 30;
constexpr float kNumberWidth = 50;
constexpr float kCaptionWidth = 110;

using TKeyFilter = void (TForm_DataMaster::*)(TObject*, uint16_t&, char16_t&, TShiftState);

TEdit* NewPart(TForm_DataMaster& form, TLayout& row, const std::string& name, TKeyFilter filter,
               float width, const std::function<void()>& onKeyUp) {
  auto* edit = NewDialogControl<TEdit>(form, row, name, TAlignLayout::Left);
  edit->SetWidth(width);
  edit->OnKeyDown = [&form, filter](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    (form.*filter)(s, k, c, sh);
  };
  edit->OnKeyUp = [onKeyUp](TObject*, uint16_t&, char16_t&, TShiftState) { onKeyUp(); };
  edit->OnEnter = [&form](TObject* s) { form.FormEnterClick(s); };
  edit->OnExit = [&form](TObject* s) { form.FormExitClick(s); };
  return edit;
}

}  // namespace

TEdit* NewLabelledEdit(TForm_DataMaster& form, TFmxObject& parent, const std::string& name,
                       const std::string& caption) {
  auto* row = NewDialogControl<TLayout>(form, parent, "Layout_" + name, TAlignLayout::Top);
  row->SetHeight(kRowHeight);
  NewDialogControl<TLabel>(form, *row, "Label_" + name, TAlignLayout::Left, caption)
      ->SetWidth(kCaptionWidth);
  return NewDialogControl<TEdit>(form, *row, name, TAlignLayout::Client);
}

TPositionEditor NewPositionEditor(TForm_DataMaster& form, TFmxObject& parent,
                                  const std::string& name, const std::string& caption,
                                  std::function<void()> onKeyUp) {
  TPositionEditor editor;
  editor.Layout = NewDialogControl<TLayout>(form, parent, "Layout_" + name, TAlignLayout::Top);
  editor.Layout->SetHeight(2 * kRowHeight);
  const struct {
    const char* Part;
    const char* Caption;
    TKeyFilter Sign;
    TEdit* TFormTools::TPositionEdits::*Edits[4];
  } rows[] = {{"Lat", " latitude", &TForm_DataMaster::FormKeyDownLatitude,
               {&TFormTools::TPositionEdits::LatSign, &TFormTools::TPositionEdits::LatDeg,
                &TFormTools::TPositionEdits::LatMin, &TFormTools::TPositionEdits::LatDMin}},
              {"Lon", " longitude", &TForm_DataMaster::FormKeyDownLongitude,
               {&TFormTools::TPositionEdits::LonSign, &TFormTools::TPositionEdits::LonDeg,
                &TFormTools::TPositionEdits::LonMin, &TFormTools::TPositionEdits::LonDMin}}};
  const char* parts[] = {"Sign", "Deg", "Min", "DMin"};
  for (const auto& r : rows) {
    auto* row = NewDialogControl<TLayout>(form, *editor.Layout, "Layout_" + name + r.Part,
                                          TAlignLayout::Top);
    row->SetHeight(kRowHeight);
    auto* label = NewDialogControl<TLabel>(form, *row, "Label_" + name + r.Part,
                                           TAlignLayout::Left, caption + r.Caption);
    label->SetWidth(kCaptionWidth);
    for (size_t i = 0; i < 4; ++i) {
      const bool sign = i == 0;
      editor.Edits.*(r.Edits[i]) =
          NewPart(form, *row, "Edit_" + name + r.Part + parts[i],
                  sign ? r.Sign : &TForm_DataMaster::FormKeyDownNumber,
                  sign ? kSignWidth : kNumberWidth, onKeyUp);
    }
  }
  return editor;
}
