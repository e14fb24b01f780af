#pragma once
// Whether a dialog built in code shows its controls: each needs a height and a place inside the
// window, which nothing gives it by itself.
#include <gtest/gtest.h>

#include <functional>

#include "platform/fmx/Forms.h"

namespace shelltest {

/// After the form's layout, every visible control of form has a height and ends inside the
/// client area.
inline void ExpectEveryControlHasRoom(TForm& form) {
  form.Realign();
  const float bottom = static_cast<float>(form.ClientHeight());
  const std::function<void(TFmxObject&)> walk = [&](TFmxObject& parent) {
    for (TFmxObject* child : parent.Children()) {
      auto* control = dynamic_cast<TControl*>(child);
      if (control == nullptr || !control->Visible()) continue;
      SCOPED_TRACE(control->Name());
      const TRectF place = control->AbsoluteRect();
      EXPECT_GT(place.Height(), 0.0f);
      EXPECT_LE(place.Bottom, bottom + 0.5f);  // half a pixel of rounding
      walk(*control);
    }
  };
  walk(form);
}

}  // namespace shelltest
