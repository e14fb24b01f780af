#pragma once
// The program's shared objects over a data folder of their own, for driving the import dialogs
// as a user does: show, choose a file, press a button, wait for the job, read the controls and
// the stored files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CFormImport.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "tests/shell/CTShellSpies.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestLoad.h"

namespace exchangetest {

/// The account key and a coach boat's key.
inline constexpr const char* kAccount = "12345678901";
inline constexpr const char* kCoachBoat = "55555555555";
/// Time-zone indexes: Japan (UTC+9, no summer time) for the chart region, Brazil (UTC-3) for
/// the loaded chart.
inline constexpr uint8_t kRegionZone = 5;
inline constexpr uint8_t kChartZone = 2;

/// The chart region "Havnholm": 54 to 55 degrees north, 11 to 10 degrees west.
inline TRegions Havnholm() {
  TRegions region;
  region.Name = "Havnholm";
  region.P1 = {-660.0f, 3240.0f};
  region.P2 = {-600.0f, 3300.0f};
  region.TimeZone = kRegionZone;
  return region;
}

/// The shell's rig (spy steps in place of the chart and the main window's refresh; every job
/// joined before the objects go) with one chart region and the account's owner keys.
struct TDialogRig : shelltest::TShellRig {
  /// The track imports run the bowline routing after an import.
  TRoutingFactory Routings{Tools, Packages, Data};

  TDialogRig() {
    Data.InterfaceMap.MapListRegions = {Havnholm()};
    Data.InterfaceTime.TimeZone = kChartZone;
    Data.InterfaceSystem.AccountID = kAccount;
    Data.InterfaceCloudMain.OwnerKey = {kCoachBoat};
    Data.InterfaceCloudMain.OwnerValue = {"Coach"};
    Data.InterfaceCloudMain.OwnerIndex = 1;  // none preselected
  }

  /// A connected dialog of class T.
  template <class T>
  std::unique_ptr<T> Dialog() {
    auto dialog = std::make_unique<T>();
    dialog->Connect(nullptr, &Tools, &Packages, &Data, &Routings);
    return dialog;
  }

  std::string Folder(const std::string& dataFolder) const {
    return Tools.FileTools->GetRootPath(dataFolder);
  }
  /// Writes a file into a data folder; gives its full name.
  std::string Write(const std::string& dataFolder, const std::string& name,
                    const std::string& text) const {
    const std::string path = Folder(dataFolder) + name;
    testsupport::WriteAll(path, text);
    return path;
  }
  /// Names of a data folder's files matching pattern.
  std::vector<std::string> Files(const std::string& dataFolder,
                                 const std::string& pattern = "*") const {
    std::vector<std::string> names;
    for (const std::string& path : GetFiles(Folder(dataFolder), pattern)) {
      names.push_back(path.substr(path.find_last_of('/') + 1));
    }
    return names;
  }
};

/// The user clicks the file's entry in the list; fails when it is not listed.
inline void Choose(TForm_Import& dialog, const std::string& name) {
  const std::vector<std::string> items = dialog.ListBox_ListFiles->Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] != name) continue;
    dialog.ListBox_ListFiles->ClickItem(static_cast<int>(i));
    return;
  }
  ADD_FAILURE() << name << " is not listed";
}

/// The user presses a button; returns when the job it started has ended, its end handler
/// included.
inline void Press(TButton* button) {
  button->Click();
  ASSERT_TRUE(TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000)))
      << "the job did not end";
  TDispatcher::ProcessMessages();
}

/// Column col of the grid's rows from row 1 on.
inline std::vector<std::string> Column(const TTMSFMXGrid& grid, int col) {
  std::vector<std::string> cells;
  for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(col, row));
  return cells;
}

}  // namespace exchangetest
