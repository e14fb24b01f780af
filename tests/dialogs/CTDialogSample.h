#pragma once
// The sample data root (sample/ of the repository) as a dialog test's documents folder, with
// its settings read and its chart loaded, for dialogs that work on a real chart.
#include <filesystem>
#include <string>

#include "data/CTFileTools.h"
#include "sources/CTPackageMaps.h"
#include "tests/dialogs/CTDialogRig.h"

namespace dialogtest {

/// Copies the sample into the rig's documents folder, reads its settings and loads its chart.
inline void LoadSampleChart(TDialogRig& rig) {
  std::filesystem::copy(std::string(GYB_FIXTURES_DIR) + "/../../sample/", rig.Documents.Root(),
                        std::filesystem::copy_options::recursive);
  rig.Tools.FileTools->LoadSettings(rig.Data);
  rig.Packages.PackageMaps->LoadMapFromFile(rig.Data);
}

}  // namespace dialogtest
