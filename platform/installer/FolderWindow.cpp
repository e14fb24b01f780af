#include "platform/installer/FolderWindow.h"

#include <cstdlib>

#include "platform/installer/Application.h"

namespace ifw {

constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 104;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;

static std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

static std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

TFolderWindow::TFolderWindow(const TSelectFolderDialog& dialog) {
  Title = dialog.Title;
  FrameType = TFrameType::Modal;
  Resizeable = false;
  MenuBarVisible = false;
  VisibleWhenOpened = false;
  SetSize(kWindowWidth, kWindowHeight);
  AddControlAt<TLabel>("PathLabel", -1, 20, 22, 60, 20, 0).Text = "Folder:";
  auto& path = AddControlAt<TTextArea>("PathField", -1, 80, 20, kWindowWidth - 100, 24, 1);
  path.Multiline = false;
  path.ScrollbarVertical = false;
  path.Text = dialog.InitialDirectory ? dialog.InitialDirectory->NativePath() : HomeFolder();
  SetTextFocus(&path);
  const int buttonTop = kWindowHeight - 20 - kButtonHeight;
  auto& cancel = AddControlAt<TPushButton>("CancelButton", -1, kWindowWidth - 2 * (20 + kButtonWidth) + 8, buttonTop,
                                           kButtonWidth, kButtonHeight, 2);
  cancel.Caption = dialog.CancelButtonCaption;
  cancel.Cancel = true;
  cancel.Action = [this] { Hide(); };
  auto& choose = AddControlAt<TPushButton>("ChooseButton", -1, kWindowWidth - 20 - kButtonWidth, buttonTop,
                                           kButtonWidth, kButtonHeight, 3);
  choose.Caption = dialog.ActionButtonCaption;
  choose.Default = true;
  choose.Action = [this] { Choose(); };
}

void TFolderWindow::Choose() {
  std::string path = Trimmed(PathField().Text);
  if (path == "~" || path.starts_with("~/")) path = HomeFolder() + path.substr(1);
  if (!path.starts_with('/')) {
    MsgBox("Type the full path of a folder, beginning with \"/\".");
    return;
  }
  chosen_ = path;
  Hide();
}

}  // namespace ifw
