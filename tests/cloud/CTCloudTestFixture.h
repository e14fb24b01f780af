#pragma once
// A data root of its own, the local cloud server and the cloud tools connected to it, as an
// exchange leaves them after a successful connect.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cloud/CTCloudToolsFiles.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "tests/cloud/CTCloudTestFolders.h"
#include "tests/platform/cloud/CloudTestSetup.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/TestSupport.h"

namespace cloudtest {

class TCloudFilesTest : public testing::Test, public TCloudTestFolders {
 protected:
  void SetUp() override {
    Tools.FormTools->UnlockUI();
    Files.TMSFMXCloudDropBox = std::make_unique<TCloudDropBox>();
    ConnectToTestServer(*Files.TMSFMXCloudDropBox, Server);
    Files.TMSFMXCloudDropBox->Http.MaxRetries = 0;
    GrantTokens(*Files.TMSFMXCloudDropBox, Server, Documents.Root() + "clouduser.ini");
    Files.CloudAuth = true;
    Files.CloudWeb = true;
  }

  /// Points the team request at a folder of both sides with an extension and a mode.
  void Ask(const std::string& folder, const std::string& ext,
           TCloudFileMode fileMode = TCloudFileMode::Synchronise) {
    Request.FolderCloud = folder;
    Request.FolderLocal = folder;
    Request.FileExt = ext;
    Request.FileMode = fileMode;
  }
  /// Empties the folder here and in the cloud.
  void ClearBothSides(const std::string& folder) {
    for (const std::string& name : LocalNames(folder)) DeleteFile(LocalPath(folder, name));
    for (const std::string& name : CloudNames(folder)) {
      Files.TMSFMXCloudDropBox->Delete(
          {name, TCloudItemType::File, 0, "/Gybeline/" + folder + "/" + name});
    }
  }
  static TNames Sorted(const TStringList& list) {
    TNames names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i]);
    std::sort(names.begin(), names.end());
    return names;
  }

  TToolFactory Tools{nullptr, nullptr};
  TDataFactory Data{0};
  TCloudToolsFiles Files{Tools, nullptr, Data, nullptr};
  TInterfaceCloud& Request = Data.InterfaceCloudUser;
};

}  // namespace cloudtest
