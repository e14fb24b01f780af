/*
 * Builds a modal window where a folder path is typed or clicked together. TypedPath trims the
 * box's text and expands "~", and both FillList and Choose start from its result. FillList reruns
 * when the text changes and leaves in listed_ the folder its rows belong to, which Enter needs to
 * turn a clicked row into a path. Choose checks the path, stores it in chosen_ and hides the
 * window; cancelling only hides it.
 */
#include "platform/installer/FolderWindow.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/installer/Application.h"
#include "platform/installer/SpecialFolders.h"

namespace ifw {

constexpr int kWindowWidth = 480;
constexpr int kRowHeight = 18;
constexpr int kListTop = 52;
// This comes to 52 + 8 * 18 + 56 = 252. The buttons then start at 252 - 20 - 20 = 212, below the
// list frame, which ends at 52 + 148 = 200.
constexpr int kWindowHeight = kListTop + TFolderWindow::kListed * kRowHeight + 56;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;

static std::string HomePath() {
  const std::optional<TFolderItem> home = HomeFolder();
  return home ? home->NativePath() : "/";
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
  path.Text = dialog.InitialDirectory ? dialog.InitialDirectory->NativePath() : HomePath();
  SetTextFocus(&path);
  path.TextChanged = [this] { FillList(); };
  // A read-only box behind the entries frames them as a list.
  auto& frame = AddControlAt<TTextArea>("ListFrame", -1, 80, kListTop, kWindowWidth - 100,
                                        kListed * kRowHeight + 4, 4);
  frame.ReadOnly = true;
  frame.ScrollbarVertical = false;
  frame.TabStop = false;
  for (int i = 0; i < kListed; ++i) {
    auto& entry = AddControlAt<TLabel>("Subfolder", i, 86, kListTop + 2 + i * kRowHeight,
                                       kWindowWidth - 112, kRowHeight, 5 + i);
    entry.MouseDown = [this, i](int, int) { Enter(i); };
  }
  // Has to follow the loop, since FillList looks up all kListed labels by index.
  FillList();
  const int buttonTop = kWindowHeight - 20 - kButtonHeight;
  auto& cancel =
      AddControlAt<TPushButton>("CancelButton", -1, kWindowWidth - 2 * (20 + kButtonWidth) + 8,
                                buttonTop, kButtonWidth, kButtonHeight, 2);
  cancel.Caption = dialog.CancelButtonCaption;
  cancel.Cancel = true;
  cancel.Action = [this] { Hide(); };
  auto& choose = AddControlAt<TPushButton>("ChooseButton", -1, kWindowWidth - 20 - kButtonWidth,
                                           buttonTop, kButtonWidth, kButtonHeight, 3);
  choose.Caption = dialog.ActionButtonCaption;
  choose.Default = true;
  choose.Action = [this] { Choose(); };
}

std::string TFolderWindow::TypedPath() const {
  std::string path = Trimmed(PathField().Text);
  // With "/home/a" as the home folder, "~/Apps" becomes "/home/a/Apps", while "~bob" stays as
  // typed.
  if (path == "~" || path.starts_with("~/")) path = HomePath() + path.substr(1);
  return path;
}

void TFolderWindow::FillList() {
  namespace fs = std::filesystem;
  const std::string path = TypedPath();
  std::error_code error;
  // A path that names no folder yet lists the subfolders of its parent that begin with its rest,
  // so that the list follows the typing.
  const bool whole = fs::is_directory(path, error);
  const size_t slash = path.rfind('/');
  // With no folder at "/usr/lo", listed_ becomes "/usr/" and prefix "lo". Text without a slash
  // goes into listed_ unchanged and fails the test for a leading "/", so the list comes out empty.
  listed_ = whole || slash == std::string::npos ? path : path.substr(0, slash + 1);
  const std::string prefix = whole || slash == std::string::npos ? "" : path.substr(slash + 1);
  std::vector<std::string> names;
  if (listed_.starts_with('/') && fs::is_directory(listed_, error)) {
    std::vector<std::string> subfolders;
    // The error_code forms report failure without throwing: a folder that cannot be read ends the
    // loop, and the names gathered until then are still shown.
    for (fs::directory_iterator it(listed_, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (!name.starts_with('.') && name.starts_with(prefix) && it->is_directory(error))
        subfolders.push_back(name);
    }
    std::sort(subfolders.begin(), subfolders.end());
    // Goes in ahead of the sorted names to take row 0. "/usr/.." normalises to "/" and so gets no
    // such row.
    if (whole && fs::path(listed_).lexically_normal() != fs::path("/")) names.emplace_back("..");
    names.insert(names.end(), subfolders.begin(), subfolders.end());
  }
  // Rows beyond the names are hidden and emptied, and names beyond the eighth are left out: below
  // "..", at most seven subfolders show.
  for (int i = 0; i < kListed; ++i) {
    TLabel& entry = Subfolder(i);
    entry.Visible = i < static_cast<int>(names.size());
    entry.Text = entry.Visible ? names[static_cast<size_t>(i)] : "";
  }
}

void TFolderWindow::Enter(int index) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(listed_).lexically_normal();
  // "/a/b/" keeps its separator when normalised, and its parent_path is "/a/b" itself.
  if (!folder.has_filename()) folder = folder.parent_path();
  // This refers to the label's own text, which FillList rewrites, so the new path is put together
  // first. From "/usr", "local" gives "/usr/local" and ".." gives "/".
  const std::string& name = Subfolder(index).Text;
  PathField().Text = (name == ".." ? folder.parent_path() : folder / name).string();
  // Typing goes on below the folder entered.
  PathField().Deselect();
  FillList();
}

void TFolderWindow::Choose() {
  const std::string path = TypedPath();
  if (!path.starts_with('/')) {
    MsgBox("Type the full path of a folder, beginning with \"/\".");
    return;
  }
  // As a platform's folder dialog, it gives only a folder that is there.
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    MsgBox("There is no folder \"" + path + "\".");
    return;
  }
  // Reached only after both checks, with the path already trimmed and "~" expanded.
  chosen_ = path;
  Hide();
}

}  // namespace ifw
