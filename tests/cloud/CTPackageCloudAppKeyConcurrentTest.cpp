// The application's key and secret come from the user's token file (nothing secret ships with
// the program): with them an expired access is renewed and the exchange goes through; without
// them it cannot be, and the exchange fails without touching the local data.
#include "cloud/CTPackageCloud.h"

#include <gtest/gtest.h>

#include "platform/rtl/IniFiles.h"
#include "tests/cloud/CTPackageCloudFixture.h"

namespace {

class CTPackageCloudAppKey : public cloudtest::TPackageCloudTest {
 protected:
  /// The user's token file as the README tells to write it: the tokens, and the app's key and
  /// secret in the section "APP".
  void WriteAppKey(const std::string& key, const std::string& secret) {
    TIniFile ini(Documents.Root() + "cloudmain.ini", TIniFile::TAccess::OwnerOnly);
    ini.WriteString("APP", "APP_KEY", key);
    ini.WriteString("APP", "APP_SECRET", secret);
    ini.UpdateFile();
  }
  void SyncMapsAfterTheAccessExpired() {
    Server.PutFile("/Gybeline/Maps/Kiel.map", "kiel");
    Server.ExpireAccessTokens();
    Ask(Main, "Maps", "map", TCloudFileMode::Mirror);
    Cloud.SyncCloudFolderDn(Main);
    WaitForEnd();
  }
};

TEST_F(CTPackageCloudAppKey, TheTokenFilesKeyRenewsAnExpiredAccess) {
  WriteAppKey(testsupport::TCloudTestServer::kAppKey, testsupport::TCloudTestServer::kAppSecret);
  SyncMapsAfterTheAccessExpired();
  EXPECT_EQ(MainEdit.Text(), "Sync done");
  EXPECT_EQ(Local("Maps", "Kiel.map"), "kiel");
}

TEST_F(CTPackageCloudAppKey, WithoutAKeyTheExpiredAccessFailsAndLosesNothing) {
  PutLocal("Maps", "Own.map", "own");
  SyncMapsAfterTheAccessExpired();
  EXPECT_EQ(MainEdit.Text(), "Cloud account invalid");
  EXPECT_EQ(LocalNames("Maps"), cloudtest::TNames{"Own.map"});
}

}  // namespace
