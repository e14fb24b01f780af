#pragma once
// Building a dialog's controls in code: each control is owned by its form, shown in its parent
// and named as the form names it, so that FindControl and the tests reach it by that name.
#include <string>

#include "platform/fmx/Controls.h"

/// Height of one row of controls, px: a button, an edit, a caption and its control.
inline constexpr float kDialogRowHeight = 28;

/// A new control of class T owned by form, placed in parent with the given alignment.
template <class T>
T* NewDialogControl(TFmxObject& form, TFmxObject& parent, const std::string& name,
                    TAlignLayout align) {
  auto* control = new T(&form);
  control->SetName(name);
  control->SetParent(&parent);
  control->SetAlign(align);
  return control;
}

/// The same with a caption or title.
template <class T>
T* NewDialogControl(TFmxObject& form, TFmxObject& parent, const std::string& name,
                    TAlignLayout align, const std::string& text) {
  T* control = NewDialogControl<T>(form, parent, name, align);
  control->SetText(text);
  return control;
}
