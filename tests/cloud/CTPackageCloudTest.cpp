// The facade as the main window creates it, and the busy test, which runs on the UI thread
// without any task.
#include "cloud/CTPackageCloud.h"

#include <gtest/gtest.h>

#include "tests/cloud/CTPackageCloudFixture.h"

namespace {

class CTPackageCloudSetup : public cloudtest::TPackageCloudTest {};

TEST(CTPackageCloudDefaults, ComponentAndWatchdogAsCreated) {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TDataFactory data{0};
  TPackageCloud cloud{tools, nullptr, data, nullptr};
  const TCloudDropBox& dropBox = *cloud.TMSFMXCloudDropBox;
  EXPECT_EQ(dropBox.CallBackPort, 80);
  EXPECT_EQ(dropBox.CallBackURL, "http://127.0.0.1");
  EXPECT_EQ(dropBox.PersistSection, "TOKENS");
  EXPECT_EQ(dropBox.AuthFormCaption, "Gybeline");
  EXPECT_FALSE(cloud.Timer->Enabled());
  EXPECT_EQ(cloud.Timer->Interval(), 10000);
  EXPECT_EQ(cloud.cTIMEOUTWATCH, 10000u);
  EXPECT_EQ(cloud.CloudServer, -1);
}

// The busy test probes the service without logging the running exchange out.
TEST_F(CTPackageCloudSetup, BusyTestKeepsTheConnection) {
  EXPECT_FALSE(Cloud.GetCloudBusy(User, true));
  EXPECT_EQ(UserEdit.Text(), "");
  cloudtest::GrantTokens(*Cloud.TMSFMXCloudDropBox, Server, Documents.Root() + "clouduser.ini");
  Cloud.CloudBusy = true;
  EXPECT_TRUE(Cloud.GetCloudBusy(User, false));
  EXPECT_EQ(UserEdit.Text(), "");
  EXPECT_TRUE(Cloud.GetCloudBusy(User, true));
  EXPECT_EQ(UserEdit.Text(), "Cloud busy - try later");
  EXPECT_TRUE(Cloud.TMSFMXCloudDropBox->HasAccessToken());
}

// A busy flag left from a connection that is gone does not lock the cloud out.
TEST_F(CTPackageCloudSetup, BusyFlagOfALostConnectionIsCleared) {
  Cloud.CloudBusy = true;
  Server.Stop();
  EXPECT_FALSE(Cloud.GetCloudBusy(User, true));
  EXPECT_EQ(UserEdit.Text(), "");
}

TEST_F(CTPackageCloudSetup, ResetClearsBusyAndTimeout) {
  Cloud.CloudBusy = true;
  Cloud.CloudTimeout = true;
  Cloud.ResetCloud();
  EXPECT_FALSE(Cloud.CloudBusy);
  EXPECT_FALSE(Cloud.CloudTimeout);
}

}  // namespace
