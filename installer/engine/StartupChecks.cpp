/*
 * Decides at start-up whether this run may go on, and then either installs at once or fills the
 * main window. DoStartup drives the rest in a fixed order: the folder probe, the configuration,
 * the clearing of leftovers, the minimum checks, and then the split between the relocated copy and
 * an ordinary run. The steps share the window object: ReadData must have filled its configuration
 * before the minimum checks and the filling of the controls read it. A failed step ends the run
 * through App().Quit(), on which the order relies not to return.
 */
#include "installer/engine/StartupChecks.h"

#include <cstdlib>
#include <unistd.h>

#include "installer/engine/ChoicesAndOptions.h"
#include "installer/engine/ExecuteBefore.h"
#include "installer/engine/InstallerConfiguration.h"
#include "installer/engine/PayloadExpansion.h"
#include "installer/engine/SplitPayload.h"
#include "installer/ui/InstallerUtilities.h"
#include "installer/ui/MessageCatalogue.h"
#include "installer/ui/PixelPictures.h"
#include "platform/installer/Application.h"
#include "platform/installer/SystemInfo.h"

namespace bootpack {

using ifw::App;

// Value is compared with the configured fMinOS, ignoring letter case. A configured text that
// equals no row sets no minimum.
struct TMinimumOS {
  const char* Value;
  int32_t Minor;
  const char* Message;
};
constexpr TMinimumOS kMinimumOS[] = {
    {"MacOS10.7", 7, "Mac OS X 10.7 or later is required."},
    {"MacOS10.8", 8, "Mac OS X 10.8 or later is required."},
    {"MacOS10.9", 9, "Mac OS X 10.9 or later is required."},
    {"MacOS10.10", 10, "Mac OS X 10.10 or later is required."},
};

// MB counts 1000 to the gigabyte, so the limit sits a little below the nominal size: "4GB" asks
// for 4000, and a machine reporting 4096 passes.
struct TMinimumRAM {
  const char* Value;
  int32_t MB;
  const char* Message;
};
constexpr TMinimumRAM kMinimumRAM[] = {
    {"250MB", 250, "250 MB RAM is required."}, {"500MB", 500, "500 MB RAM is required."},
    {"1GB", 1000, "1 GB RAM is required."},    {"2GB", 2000, "2 GB RAM is required."},
    {"4GB", 4000, "4 GB RAM is required."},    {"8GB", 8000, "8 GB RAM is required."},
    {"16GB", 16000, "16 GB RAM is required."}, {"32GB", 32000, "32 GB RAM is required."},
};

// Whether a new file can be made in folder: a probe "X-<unique>.txt", made and deleted again.
static bool CanMakeFileIn(const std::string& folder) {
  std::string probe = folder + "X-XXXXXX.txt";
  // The 4 is the length of ".txt", which mkstemps keeps while it replaces the six X before it. It
  // writes the name it chose back into probe, so the check and the deletion below reach the file
  // really made.
  const int fd = ::mkstemps(probe.data(), 4);
  if (fd < 0) return false;
  ::close(fd);
  const bool made = FileExists(probe);
  DeleteFileAtPath(probe);
  return made;
}

bool CheckAdminAccount() {
  auto applications = ApplicationsFolderPath();
  if (!applications) return false;
  // The user's own Applications folder is often not there yet, and an install into it makes it:
  // then the probe asks whether it can be made, and takes it away again.
  const bool missing = !applications->Exists();
  // The result is not looked at here: a folder that could not be made fails the IsDirectory test
  // below.
  if (missing) applications->CreateAsFolder();
  const bool writable =
      applications->IsDirectory() && CanMakeFileIn(FolderPathWithSlash(applications));
  // Only a folder made by this call is deleted; one that stood there before is never touched.
  if (missing && applications->IsDirectory()) applications->Delete();
  if (writable) return true;
  ifw::MsgBox("Cannot Install" + HelperLineBreak + HelperLineBreak +
              "An Administrator account is required to run this installer.");
  return false;
}

// The system is older than 10.minor; a query that fails counts as version 0.
static bool IsSystemOlderThan(int32_t minor) {
  // A failed query gives 0, which is below 10, so an unknown system counts as too old for every
  // row. Version 10.8 against minor 9 is older, while major 11 passes whatever its minor number.
  const int32_t major = ifw::SystemGestalt("sys1").value_or(0);
  const int32_t systemMinor =
      ifw::SystemGestalt("sys1") ? ifw::SystemGestalt("sys2").value_or(0) : 0;
  return major < 10 || (major == 10 && systemMinor < minor);
}

bool CheckMinOSorRAM(const BootpackWindow& window) {
  bool result = true;
  // When the memory query fails this is 0, and any minimum that matches a row is then missed.
  const int32_t memoryMB = ifw::SystemGestalt("ramm").value_or(0);
  for (const TMinimumOS& row : kMinimumOS) {
    if (!SameTextIgnoreCase(window.fMinOS, row.Value) || !IsSystemOlderThan(row.Minor)) continue;
    ifw::MsgBox(row.Message);
    result = false;
  }
  for (const TMinimumRAM& row : kMinimumRAM) {
    if (!SameTextIgnoreCase(window.fMinRAM, row.Value) || memoryMB >= row.MB) continue;
    ifw::MsgBox(row.Message);
    result = false;
  }
  return result;
}

// The relocated copy: no window, the dialogs, the install, and the end.
[[noreturn]] static void RunRelocatedInstall(BootpackEngineWindow& window) {
  window.Hide();
  BringToFront();
  TPickedEntries picked;
  // When this gives false nothing is expanded and the copy just quits. The picks are made before
  // the payload is expanded, and their archives are expanded after it.
  if (SelectChoiceAndOptions(window, picked)) {
    ExpandFolder(window);
    ExpandChoiceAndOptions(window, picked);
  }
  App().Quit();
}

// A configured picture as the canvas's transparent backdrop; the canvas shows only with one.
static void ShowPicture(ifw::TCanvas& canvas, int32_t width, int32_t height,
                        const std::string& pixels) {
  if (pixels.empty()) return;
  const auto picture = PictureFromPixelString(width, height, pixels);
  // Pixel data that gives no picture leaves the canvas hidden, as an empty string does.
  if (!picture) return;
  picture->Transparent = true;
  canvas.Backdrop = picture;
  canvas.Visible = true;
}

// Each control's present caption is passed as the default, so a label that is not configured
// leaves the caption from the window's construction.
static void FillButtonsAndTexts(BootpackEngineWindow& w) {
  w.Title = CustomLabel(w.Title, w.fWindowTitle);
  if (!w.fInfo.empty()) w.InfoBtn().Caption = Label(w, 6, w.InfoBtn().Caption);
  w.QuitBtn().Caption = Label(w, 1, w.QuitBtn().Caption);
  w.InstallBtn().Caption = Label(w, 2, w.InstallBtn().Caption);
  // Only the value 1 offers the alias; any other number leaves the box hidden.
  w.AliasCheckBox().Visible = w.fDesktopAlias == 1;
  w.AliasCheckBox().Caption = Label(w, 17, w.AliasCheckBox().Caption);
  if (!w.fCopyright.empty()) {
    w.CopyrightLabel().Text = w.fCopyright;
    w.CopyrightLabel().Visible = true;
  }
  w.MessageLabel().Text = w.fMessage;
  if (w.fCenterMessage) w.MessageLabel().TextAlign = ifw::TTextAlign::Center;
}

static void FillPicturesAndLinks(BootpackEngineWindow& w) {
  ShowPicture(w.PictureCanvas(), w.fPictureWidth, w.fPictureHeight, w.fPicturePixelStr);
  ShowPicture(w.LogoCanvas(), w.fLogoWidth, w.fLogoHeight, w.fLogoPixelStr);
  if (!w.fBackgroundPixelStr.empty())
    if (const auto backdrop =
            PictureFromPixelString(w.fBackgroundWidth, w.fBackgroundHeight, w.fBackgroundPixelStr))
      w.Backdrop = backdrop;
  if (!w.fURLActual.empty() || !w.fURLDisplayed.empty()) {
    // With only an address configured, the address itself is displayed. With only a displayed
    // text, the line still appears, but a click on it does nothing because fURLActual is empty.
    if (w.fURLDisplayed.empty()) w.fURLDisplayed = w.fURLActual;
    w.URLLabel().Visible = true;
    w.URLLabel().Text = w.fURLDisplayed;
  }
  if (!w.fInfo.empty()) w.InfoBtn().Visible = true;
}

void DoStartup(BootpackEngineWindow& window) {
  BringToFront();
  if (!CheckAdminAccount()) App().Quit();
  if (!ReadData(window)) {
    ifw::MsgBox(CustomLabel("Installation Failed", ""));
    App().Quit();
  }
  // Runs before the minimum checks, so leftovers are cleared even when this machine then turns out
  // not to qualify.
  ClearLeftInstalls(window);
  if (!CheckMinOSorRAM(window)) App().Quit();
  // Does not return for the relocated copy, which therefore never reaches DoExecuteBefore or the
  // filling of the window.
  if (RunningRelocatedInstaller()) RunRelocatedInstall(window);
  if (!DoExecuteBefore(window)) App().Quit();
  FillButtonsAndTexts(window);
  FillPicturesAndLinks(window);
}

}  // namespace bootpack
