#pragma once
// Bootpack's main window: product picture and logo at the top, the configured message between
// them, an optional URL line, a copyright line at the foot, and the Info, Quit and Install
// buttons with a progress bar along the bottom. It carries the installer's configuration; the
// install engine derives from it and supplies the steps its handlers start (DoStartup,
// OKBtnClicked, InfoBtnClicked).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/installer/Controls.h"
#include "platform/installer/Menus.h"
#include "platform/installer/Window.h"

namespace bootpack {

/// The main window, 396 × 238, the application's default window.
class BootpackWindow : public ifw::TWindow {
 public:
  BootpackWindow();

  // The configuration, filled once at start-up from the bundle's "Data" and "TextData".
  std::string fTimeStamp;
  bool fApplicationFolder = false;
  std::string fExecuteAfterName;
  std::string fLogoPixelStr;
  int32_t fLogoWidth = 0;
  int32_t fLogoHeight = 0;
  std::string fPicturePixelStr;
  int32_t fPictureWidth = 0;
  int32_t fPictureHeight = 0;
  bool fPromptToReplace = false;
  std::string fExecuteBeforeName;
  std::string fBackgroundPixelStr;
  int32_t fBackgroundWidth = 0;
  int32_t fBackgroundHeight = 0;
  int32_t fEncryptionLen = 0;
  bool fCenterMessage = false;
  std::string fAgreement;
  std::string fMessage;
  std::string fURLActual;
  std::string fURLDisplayed;
  std::string fInfo;
  std::vector<std::string> fLabels;
  std::string fTargetFolder;
  std::string fCopyright;
  std::string fWindowTitle;
  int32_t fDesktopAlias = 0;
  std::string fAliasTarget;
  std::string fAliasName;
  bool fInstallationPatch = false;
  std::string fInstallChoices;
  std::string fInstallOptions;
  std::string fMinOS;
  std::string fMinRAM;
  std::string fCompletionURL;
  std::string fPreInstallNotes;
  std::string fPostInstallNotes;

  // Controls, looked up by name.
  ifw::TPushButton& QuitBtn() const { return ControlAs<ifw::TPushButton>("QuitBtn"); }
  ifw::TPushButton& InstallBtn() const { return ControlAs<ifw::TPushButton>("InstallBtn"); }
  ifw::TLabel& MessageLabel() const { return ControlAs<ifw::TLabel>("MessageLabel"); }
  ifw::TProgressBar& ProgressBar1() const { return ControlAs<ifw::TProgressBar>("ProgressBar1"); }
  ifw::TLabel& URLLabel() const { return ControlAs<ifw::TLabel>("URLLabel"); }
  ifw::TCanvas& PictureCanvas() const { return ControlAs<ifw::TCanvas>("PictureCanvas"); }
  ifw::TCanvas& LogoCanvas() const { return ControlAs<ifw::TCanvas>("LogoCanvas"); }
  ifw::TLabel& CopyrightLabel() const { return ControlAs<ifw::TLabel>("CopyrightLabel"); }
  ifw::TCheckBox& AliasCheckBox() const { return ControlAs<ifw::TCheckBox>("AliasCheckBox"); }
  ifw::TPushButton& InfoBtn() const { return ControlAs<ifw::TPushButton>("InfoBtn"); }

  // Handlers.
  /// Quits the application.
  void QuitBtn_Action();
  /// Runs the install sequence, then quits the application. Install is disabled from the first
  /// press on, so that neither a click nor Return starts the sequence again while it runs.
  void InstallBtn_Action();
  /// Opens fURLActual ("http://" put in front when it holds no "http"); only web addresses.
  void URLLabel_MouseDown();
  /// Shows the information text.
  void InfoBtn_Action() { InfoBtnClicked(); }
  /// Runs the start-up.
  void Event_Open() override { DoStartup(); }
  /// A close is never refused.
  bool Event_CancelClose() override { return false; }

  // Menu items of the window's menu bar, by name.
  const ifw::TMenuItem& EditMenu() const { return MenuItem("EditMenu"); }
  const ifw::TMenuItem& EditSelectAll() const { return MenuItem("EditSelectAll"); }
  const ifw::TMenuItem& UntitledMenu0() const { return MenuItem("UntitledMenu0"); }
  const ifw::TMenuItem& EditClear() const { return MenuItem("EditClear"); }
  const ifw::TMenuItem& EditPaste() const { return MenuItem("EditPaste"); }
  const ifw::TMenuItem& EditCopy() const { return MenuItem("EditCopy"); }
  const ifw::TMenuItem& EditCut() const { return MenuItem("EditCut"); }
  const ifw::TMenuItem& UntitledMenu1() const { return MenuItem("UntitledMenu1"); }
  const ifw::TMenuItem& EditUndo() const { return MenuItem("EditUndo"); }
  const ifw::TMenuItem& FileMenu() const { return MenuItem("FileMenu"); }
  const ifw::TMenuItem& FileQuit() const { return MenuItem("FileQuit"); }

 protected:
  /// The start-up, from the open event; the engine supplies it.
  virtual void DoStartup() {}
  /// The Install button's sequence; the engine supplies it.
  virtual void OKBtnClicked() {}
  /// The Info button's window; the engine supplies it.
  virtual void InfoBtnClicked() {}

 private:
  void Layout();
  void CreateControls() { _CreateControls0(); }
  void _CreateControls0();
  const ifw::TMenuItem& MenuItem(const std::string& name) const;
};

}  // namespace bootpack
