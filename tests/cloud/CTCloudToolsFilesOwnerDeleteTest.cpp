// The owner's delete step takes from the cloud only what is gone here: a local folder that
// cannot be listed tells nothing of what is gone, and no cloud file goes.
#include "cloud/CTCloudToolsFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/CTInterfaceCloud.h"
#include "tests/cloud/CTCloudTestFixture.h"

namespace {

class CTCloudToolsFilesOwnerDelete : public cloudtest::TCloudFilesTest {};

TEST_F(CTCloudToolsFilesOwnerDelete, ALocalFolderThatCannotBeListedDeletesNoCloudFile) {
  const cloudtest::TNames cloud = {"BoatX12345678901.ORC", "BoatY12345678901.ORC"};
  for (const std::string& name : cloud) Server.PutFile("/Gybeline/Polars/" + name, name);
  Ask("Polars", "ORC");
  Request.FolderLocal = "Polars";
  Request.FileOwner = "12345678901";
  Data.InterfaceCloudUser.OwnerMethod = 2;
  std::filesystem::remove_all(Documents.Root() + "Polars");
  Files.GetDataFolderItems(Request);
  ASSERT_TRUE(Files.TMSFMXCloudItems.has_value());
  Files.DeleteOwnerFilesCloud(Request);
  EXPECT_EQ(CloudNames("Polars"), cloud);
}

}  // namespace
