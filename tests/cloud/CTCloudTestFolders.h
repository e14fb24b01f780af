#pragma once
// A data root of its own beside the local cloud server, and the look at both sides' folders that
// every cloud test makes.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/TestSupport.h"

namespace cloudtest {

using TNames = std::vector<std::string>;

/// A base of the cloud fixtures: constructed before their members, so the data root and the
/// server outlive everything that uses them.
struct TCloudTestFolders {
  std::string LocalPath(const std::string& folder, const std::string& name) const {
    return Documents.Root() + folder + "/" + name;
  }
  void PutLocal(const std::string& folder, const std::string& name, const std::string& bytes) {
    testsupport::WriteAll(LocalPath(folder, name), bytes);
  }
  std::string Local(const std::string& folder, const std::string& name) const {
    return testsupport::ReadAll(LocalPath(folder, name));
  }
  /// The names of a local folder, sorted.
  TNames LocalNames(const std::string& folder) const {
    TNames names;
    for (const std::string& path : GetFiles(Documents.Root() + folder))
      names.push_back(ExtractFileName(path));
    std::sort(names.begin(), names.end());
    return names;
  }
  TNames CloudNames(const std::string& folder) const {
    return Server.ListNames("/Gybeline/" + folder);
  }

  datatest::TTestDocuments Documents;
  testsupport::TCloudTestServer Server;
};

}  // namespace cloudtest
