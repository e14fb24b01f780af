/*
 * Keeps one small window that is refitted to its text at each message and hidden, not destroyed,
 * afterwards.
 */
#include "shell/CFormMessage.h"

#include <cmath>

#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"

/// Room beside the label: the picture and the margins.
static constexpr float kMessageFrameWidth = 88;

TForm_Message::TForm_Message(TFmxObject* owner)
    : TForm(owner),
      Label_Message(
          NewDialogControl<TLabel>(*this, *this, "Label_Message", TAlignLayout::None, "Message")),
      Image_Message(NewDialogControl<TImage>(*this, *this, "Image_Message", TAlignLayout::Left)) {
  SetCaption("Information");
  SetClientHeight(64);
  Label_Message->SetAutoSize(true);
  // The label starts 8 past the 64 wide picture; of the 88 added to its width, 16 remain on its
  // right.
  Label_Message->SetPosition({72, 22});
  Image_Message->SetWidth(64);
}

void TForm_Message::SetMessage(const std::string& text) {
  Label_Message->SetText(text);
  // Measured after the new text is set, since the label sizes itself to it: a width of 100.4 gives
  // 188.
  SetClientWidth(static_cast<int>(std::nearbyint(Label_Message->Width() + kMessageFrameWidth)));
  SetPosition(TFormPosition::OwnerFormCenter);
  Show();
}

void TForm_Message::ClrMessage() { Hide(); }
