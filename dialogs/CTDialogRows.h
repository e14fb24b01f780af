#pragma once
// Rows of the source dialogs: a caption on the left and the control it names filling the rest,
// so that every dialog lines its fields up the same way.
#include <string>

#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"

/// Width of a row's caption, px.
inline constexpr float kDialogCaptionWidth = 170;

/// A row "Layout_<name>" at the top of parent: the label "Label_<name>" showing caption, then a
/// new control of class T named name, all owned by form.
template <class T>
T* NewCaptionedControl(TFmxObject& form, TFmxObject& parent, const std::string& name,
                       const std::string& caption) {
  auto* row = NewDialogControl<TLayout>(form, parent, "Layout_" + name, TAlignLayout::Top);
  row->SetHeight(kDialogRowHeight);
  NewDialogControl<TLabel>(form, *row, "Label_" + name, TAlignLayout::Left, caption)
      ->SetWidth(kDialogCaptionWidth);
  return NewDialogControl<T>(form, *row, name, TAlignLayout::Client);
}

/// The height of an expander with rows rows below its header, px.
constexpr float DialogExpanderHeight(int32_t rows) {
  return TExpander::HeaderHeight + static_cast<float>(rows) * kDialogRowHeight;
}

/// An expander "name" at the top of form with its title and expanded height, owned by form.
inline TExpander* NewTopExpander(TFmxObject& form, const std::string& name, const std::string& text,
                                 float height) {
  auto* expander = NewDialogControl<TExpander>(form, form, name, TAlignLayout::Top, text);
  expander->SetHeight(height);
  return expander;
}

/// A control of class T at the top of parent, one row high.
template <class T>
T* NewRowControl(TFmxObject& form, TFmxObject& parent, const std::string& name) {
  T* control = NewDialogControl<T>(form, parent, name, TAlignLayout::Top);
  control->SetHeight(kDialogRowHeight);
  return control;
}

/// The same with a caption or title.
template <class T>
T* NewRowControl(TFmxObject& form, TFmxObject& parent, const std::string& name,
                 const std::string& text) {
  T* control = NewRowControl<T>(form, parent, name);
  control->SetText(text);
  return control;
}

/// A control of class T width px wide, placed in row after those already there, with its text
/// (controls without a text ignore it).
template <class T>
T* NewLeft(TFmxObject& form, TLayout& row, const std::string& name, float width,
           const std::string& text = "") {
  T* control = NewDialogControl<T>(form, row, name, TAlignLayout::Left);
  control->SetWidth(width);
  if constexpr (requires { control->SetText(text); }) control->SetText(text);
  return control;
}
