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

struct TMainWindowRig {
  TMainWindowRig() {
    TModalScript::Clear();
    std::filesystem::create_directories(Documents.Root());
    std::filesystem::copy(std::string(GYB_FIXTURES_DIR) + "/../../sample/", Documents.Root(),
                          std::filesystem::copy_options::recursive);
    Window.AfterConstruction();
    Window.ToolFactory->FormTools->UnlockUI();
    Window.StartJob = [](TMainJob, TProc) {};
  }
  ~TMainWindowRig() { TModalScript::Clear(); }
  TMainWindowRig(const TMainWindowRig&) = delete;
  TMainWindowRig& operator=(const TMainWindowRig&) = delete;

  /// Registers the dialog under its class name and connects it to the window's objects.
  void Register(const std::string& className, TForm_Master& dialog) {
    dialog.Connect(Window.PackageCloud.get(), Window.ToolFactory.get(), Window.PackageFactory.get(),
                   Window.DataFactory.get(), Window.RoutingFactory.get());
    Window.SetDialog(className, &dialog);
  }
  /// The forms the menu item's click shows modally, in order (at most two are taken).
  std::vector<TForm*> ShownByMenu(const std::string& item) {
    std::vector<TForm*> shown;
    for (int i = 0; i < 2; ++i) TModalScript::Add([&shown](TForm& form) { shown.push_back(&form); });
    if (auto* menuItem = Window.Control<TMenuItem>(item)) menuItem->Click();
    TModalScript::Clear();
    return shown;
  }

  datatest::TTestDocuments Documents;
  TForm_Gybeline Window;
};

}  // namespace shelltest
