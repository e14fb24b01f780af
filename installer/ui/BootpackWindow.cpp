/*
 * Builds the main window's fixed layout and controls and handles its buttons and URL line. The
 * constructor only sets defaults; the configured texts and pictures come later, when the open
 * event calls the virtual DoStartup. Optional controls start hidden, so anything the start-up does
 * not show stays out of sight. The Install button hands over to the virtual OKBtnClicked and quits
 * the application afterwards.
 */
#include "installer/ui/BootpackWindow.h"

#include <memory>

#include "installer/ui/InstallerUtilities.h"
#include "installer/ui/MenuBar1.h"
#include "platform/installer/Application.h"
#include "platform/installer/Launch.h"
#include "platform/rtl/Exceptions.h"

namespace bootpack {

using namespace ifw;

BootpackWindow::BootpackWindow() {
  Layout();
  CreateControls();
}

void BootpackWindow::Layout() {
  MenuBar = &TheMenuBar1();
  SetSize(396, 238);
  Title = "Install";
  FrameType = TFrameType::MovableModal;
  Resizeable = false;
  LiveResize = false;
  Placement = 0;
  HasBackColor = true;
  BackColor = kWhite;
  MenuBarVisible = false;
  VisibleWhenOpened = true;
  Composite = false;
  FullScreen = false;
}

// Stays hidden until the start-up has a picture for it, and takes no keyboard focus.
static void MakePictureCanvas(TCanvas& canvas) {
  canvas.Visible = false;
  canvas.Transparent = true;
  canvas.EraseBackground = false;
  canvas.DoubleBuffer = false;
  canvas.AcceptFocus = false;
  canvas.TabStop = false;
  canvas.UseFocusRing = false;
}

// The names given here must match those in the header's accessors, which look the controls up by
// string.
void BootpackWindow::_CreateControls0() {
  auto& quit = AddControlAt<TPushButton>("QuitBtn", -1, 204, 198, 80, 20, 1);
  quit.Caption = "Quit";
  quit.Action = [this] { QuitBtn_Action(); };
  auto& install = AddControlAt<TPushButton>("InstallBtn", -1, 296, 198, 80, 20, 2);
  install.Caption = "Install";
  install.Default = true;
  install.Action = [this] { InstallBtn_Action(); };
  AddControlAt<TLabel>("MessageLabel", -1, 96, 14, 204, 77, 5).Multiline = true;
  // Spans 37 to 192 in the button row and so overlaps InfoBtn, at 20 to 100; the two do not fit
  // side by side.
  auto& progress = AddControlAt<TProgressBar>("ProgressBar1", -1, 37, 198, 155, 20, 4);
  progress.Visible = false;
  progress.Maximum = 100;
  progress.Value = 0;
  auto& url = AddControlAt<TLabel>("URLLabel", -1, 20, 104, 356, 20, 7);
  url.Text = "URL";
  url.Visible = false;
  url.Underline = true;
  url.TextColor = kBlue;
  url.TextAlign = TTextAlign::Center;
  url.MouseDown = [this](int, int) { URLLabel_MouseDown(); };
  MakePictureCanvas(AddControlAt<TCanvas>("PictureCanvas", -1, 20, 12, 64, 64, 7));
  MakePictureCanvas(AddControlAt<TCanvas>("LogoCanvas", -1, 312, 12, 64, 64, 7));
  // Ends at 226 + 12 = 238, exactly the window's height, so a taller label would be cut off.
  auto& copyright = AddControlAt<TLabel>("CopyrightLabel", -1, 20, 226, 356, 12, 9);
  copyright.Visible = false;
  copyright.TextSize = 9;
  auto& alias = AddControlAt<TCheckBox>("AliasCheckBox", -1, 204, 175, 185, 20, 10);
  alias.Caption = "Create Desktop Alias";
  alias.Visible = false;
  auto& info = AddControlAt<TPushButton>("InfoBtn", -1, 20, 198, 80, 20, 11);
  info.Caption = "Info";
  info.Visible = false;
  info.Action = [this] { InfoBtn_Action(); };
}

void BootpackWindow::QuitBtn_Action() { App().Quit(); }

void BootpackWindow::InstallBtn_Action() {
  // The install yields to the event loop while it waits; Install pressed there (or Return, whose
  // default button it is) would start a second install inside the first one.
  InstallBtn().Enabled = false;
  // Install is not enabled again afterwards, since the application quits however the sequence
  // went.
  OKBtnClicked();
  App().Quit();
}

void BootpackWindow::URLLabel_MouseDown() {
  if (fURLActual.empty()) return;
  // A result of 0 means "http" was not found. An address starting with "https" contains it and
  // stays unchanged, as does one that holds "http" further along.
  const std::string address =
      FindInText("http", fURLActual) == 0 ? "http://" + fURLActual : fURLActual;
  OpenURL(address);
}

// A missing menu bar and an unknown name both throw, so callers always get a valid item.
const TMenuItem& BootpackWindow::MenuItem(const std::string& name) const {
  const TMenuItem* item = MenuBar ? MenuBar->Find(name) : nullptr;
  if (!item) throw EListError("menu bar has no item " + name);
  return *item;
}

}  // namespace bootpack
