#pragma once
// The message box's window on a screen: the text and one OK button, which Return and Escape
// press too.
#include <string>

#include "platform/installer/Window.h"

namespace ifw {

class TMessageBoxWindow : public TWindow {
 public:
  /// The box's caption.
  static constexpr const char* kTitle = "Message";

  explicit TMessageBoxWindow(const std::string& text);
  TLabel& MessageText() const { return ControlAs<TLabel>("MessageText"); }
  TPushButton& OKButton() const { return ControlAs<TPushButton>("OKButton"); }
};

}  // namespace ifw
