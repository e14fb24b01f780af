/*
 * Each handler passes the window to the free function of its name; without bootpack:: the name
 * would find the member.
 */
#include "installer/engine/BootpackEngineWindow.h"

#include "installer/engine/InstallButtons.h"
#include "installer/engine/StartupChecks.h"

namespace bootpack {

void BootpackEngineWindow::DoStartup() { bootpack::DoStartup(*this); }

void BootpackEngineWindow::OKBtnClicked() { bootpack::OKBtnClicked(*this); }

void BootpackEngineWindow::InfoBtnClicked() { bootpack::InfoBtnClicked(*this); }

}  // namespace bootpack
