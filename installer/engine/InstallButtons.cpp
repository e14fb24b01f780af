/*
 * Asks everything first, then installs: a declined text or dialog returns before ExpandFolder
 * runs.
 */
#include "installer/engine/InstallButtons.h"

#include "installer/engine/ChoicesAndOptions.h"
#include "installer/engine/PayloadExpansion.h"
#include "installer/engine/ShowOneText.h"
#include "platform/installer/Application.h"

namespace bootpack {

void OKBtnClicked(BootpackEngineWindow& window) {
  bool accepted = true;
  if (!window.fPreInstallNotes.empty())
    accepted =
        ShowOneText(window, window.fPreInstallNotes, {25, "Pre-Installation Notes", true, 4, "OK"});
  if (accepted && !window.fAgreement.empty())
    accepted = ShowOneText(window, window.fAgreement, {7, "License Agreement", true, 5, "I Agree"});
  if (!accepted) return;
  TPickedEntries picked;
  if (!SelectChoiceAndOptions(window, picked)) return;
  ExpandFolder(window);
  // Does nothing when fInstalled is unset or fHandedOver is set, so ExpandFolder's outcome needs
  // no check here.
  ExpandChoiceAndOptions(window, picked);
  // Reached after an install that failed too; a declined step returns earlier, without quitting.
  ifw::App().Quit();
}

void InfoBtnClicked(const BootpackWindow& window) {
  ShowOneText(window, window.fInfo, {8, "Information", false, 4, "OK"});
}

}  // namespace bootpack
