#pragma once
// The main window over a copy of the sample data root, for tests that open dialogs the way a
// user does: from its menus. Its own jobs are not started; dialogs are registered and connected
// as the program does.
#include <filesystem>
#include <string>
#include <vector>

#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Menus.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "cloud/CTPackageCloud.h"
#include "shell/CFormGybeline.h"
#include "shell/CFormMaster.h"
#include "tests/data/CTTestDocuments.h"

namespace shelltest {

/// A documents folder of the test's own holding a copy of the sample data root, made before the
/// main window, which reads it when it is created.
struct TSampleDocuments : datatest::TTestDocuments {
  TSampleDocuments() {
    std::filesystem::create_directories(Root());
    std::filesystem::copy(std::string(GYB_FIXTURES_DIR) + "/../../sample/", Root(),
                          std::filesystem::copy_options::recursive);
  }
};

/// Connects the dialog to the window's objects, as the start-up does.
inline void ConnectToWindow(TForm_Master& dialog, const TForm_Gybeline& window) {
  dialog.Connect(window.PackageCloud.get(), window.ToolFactory.get(), window.PackageFactory.get(),
                 window.DataFactory.get(), window.RoutingFactory.get());
}

/// The forms that act shows modally, in order (at most two are taken).
template <class F>
std::vector<TForm*> ShownModally(F act) {
  std::vector<TForm*> shown;
  for (int i = 0; i < 2; ++i) {
    TModalScript::Add([&shown](TForm& form) { shown.push_back(&form); });
  }
  act();
  TModalScript::Clear();
  return shown;
}

struct TMainWindowRig {
  TMainWindowRig() {
    TModalScript::Clear();
    Window.AfterConstruction();
    Window.ToolFactory->FormTools->UnlockUI();
    Window.StartJob = [](TMainJob, TProc) {};
  }
  ~TMainWindowRig() { TModalScript::Clear(); }
  TMainWindowRig(const TMainWindowRig&) = delete;
  TMainWindowRig& operator=(const TMainWindowRig&) = delete;

  /// Registers the dialog as its kind and connects it to the window's objects.
  template <TDialogKind Kind>
  void Register(TDialogClass<Kind>& dialog) {
    ConnectToWindow(dialog, Window);
    Window.SetDialog<Kind>(&dialog);
  }
  /// The forms the menu item's click shows modally, in order (at most two are taken).
  std::vector<TForm*> ShownByMenu(const std::string& item) {
    return ShownModally([&] {
      if (auto* menuItem = Window.Control<TMenuItem>(item)) menuItem->Click();
    });
  }

  TSampleDocuments Documents;
  TForm_Gybeline Window;
};

}  // namespace shelltest
