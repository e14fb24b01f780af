/*
 * Shows one text in a modal window and tells whether the user accepted it: the text itself decides
 * between an HTML viewer and a plain text window, and one shared template captions and runs
 * either.
 */
#include "installer/engine/ShowOneText.h"

#include "installer/engine/InstallerConfiguration.h"
#include "installer/ui/CTHTMLMessageDlg.h"
#include "installer/ui/InstallerUtilities.h"
#include "installer/ui/LicenseAgreementWindow.h"
#include "platform/installer/SpecialFolders.h"

namespace bootpack {

// Titles and captions the same way for both window kinds; true when accept ended the show.
template <class TDialog>
static bool ShowIn(const BootpackWindow& window, TDialog& dialog, ifw::TPushButton& accept,
                   const TTextShowing& showing) {
  dialog.Title = Label(window, showing.TitleLabel, showing.TitleDefault);
  // The button's own caption serves as the default, so it stays when label 1 is empty or not
  // there.
  if (showing.QuitShown) dialog.QuitBtn().Caption = Label(window, 1, dialog.QuitBtn().Caption);
  else dialog.QuitBtn().Visible = false;
  accept.Caption = Label(window, showing.AcceptLabel, showing.AcceptDefault);
  dialog.ShowModal();
  // Any other name in fBtnName counts as not accepted.
  return dialog.fBtnName == accept.Name;
}

bool ShowOneText(const BootpackWindow& window, const std::string& text,
                 const TTextShowing& showing) {
  // ReadPlainOrHtmlText cuts off the "$HTML$" marker, so only the tag within the decoded text can
  // choose the window here.
  if (FindInText("<HTML>", text) > 0) {
    THTMLMessageDlg dialog;
    dialog.MyHTMLViewer().LoadPage(text, FolderPathWithSlash(ifw::TemporaryFolder()));
    return ShowIn(window, dialog, dialog.ContinueBtn(), showing);
  }
  LicenseAgreementWindow dialog;
  dialog.AgreementEdit().Text = text;
  return ShowIn(window, dialog, dialog.OKBtn(), showing);
}

}  // namespace bootpack
