#include "platform/installer/MessageBox.h"

#include <algorithm>

namespace ifw {

constexpr int kBoxWidth = 420;
constexpr int kMargin = 20;
constexpr int kLineHeight = 17;
// A generous count of the system font's characters on one line of the text's width, so that the
// box is tall enough for the wrapped text.
constexpr int kCharactersPerLine = 52;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;

// Lines the text takes once wrapped: each paragraph at least one.
static int WrappedLines(const std::string& text) {
  int lines = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    const size_t length = (end == std::string::npos ? text.size() : end) - start;
    lines +=
        std::max<int>(1, static_cast<int>((length + kCharactersPerLine - 1) / kCharactersPerLine));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

TMessageBoxWindow::TMessageBoxWindow(const std::string& text) {
  Title = kTitle;
  FrameType = TFrameType::Modal;
  Resizeable = false;
  MenuBarVisible = false;
  VisibleWhenOpened = false;
  const int textHeight = WrappedLines(text) * kLineHeight;
  SetSize(kBoxWidth, kMargin + textHeight + kMargin + kButtonHeight + kMargin);
  auto& label = AddControlAt<TLabel>("MessageText", -1, kMargin, kMargin, kBoxWidth - 2 * kMargin,
                                     textHeight, 1);
  label.Text = text;
  label.Multiline = true;
  auto& ok =
      AddControlAt<TPushButton>("OKButton", -1, kBoxWidth - kMargin - kButtonWidth,
                                Height() - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, 2);
  ok.Caption = "OK";
  ok.Default = true;
  ok.Cancel = true;
  ok.Action = [this] { Hide(); };
}

}  // namespace ifw
