#pragma once
// The dialog rig's cloud package on the local test server, for the dialogs' sync tests.
#include <string>

#include "tests/dialogs/CTDialogRig.h"
#include "tests/platform/cloud/CloudTestSetup.h"
#include "tests/support/CloudTestServer.h"

namespace dialogtest {

/// The rig's storage component wired to server with short waits and no retries, holding valid
/// tokens in tokenFile of the data root ("cloudmain.ini" for the reference account,
/// "clouduser.ini" for the team's), logged out so that the first exchange logs in.
inline void ConnectRigToTestServer(TDialogRig& rig, testsupport::TCloudTestServer& server,
                                   const std::string& tokenFile) {
  TCloudDropBox& dropBox = *rig.Cloud.TMSFMXCloudDropBox;
  rig.Cloud.cTIMEOUT = 5000;
  rig.Cloud.cTIMEOUTEND = 20000;
  cloudtest::ConnectToTestServer(dropBox, server);
  dropBox.Http.MaxRetries = 0;
  cloudtest::GrantTokens(dropBox, server, rig.Documents.Root() + tokenFile);
  dropBox.Logout();
}

}  // namespace dialogtest
