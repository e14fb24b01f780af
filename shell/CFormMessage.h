#pragma once
// The small information window: one line of text, shown beside the window that asks for it.
#include <string>

#include "platform/fmx/Forms.h"

class TImage;
class TLabel;

/// "Information": `Label_Message` (initially "Message") and `Image_Message`.
class TForm_Message : public TForm {
 public:
  explicit TForm_Message(TFmxObject* owner = nullptr);

  TLabel* Label_Message;
  TImage* Image_Message;

  /// Shows text: the window becomes the label's width plus 88 wide (rounded), centred on its
  /// owner form, not modal.
  void SetMessage(const std::string& text);
  /// Hides the window.
  void ClrMessage();
};
