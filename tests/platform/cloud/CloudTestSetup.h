#pragma once
// A storage component wired to the local test server, with time-outs short enough for tests.
#include <string>

#include "platform/cloud/CloudDropBox.h"
#include "platform/rtl/IniFiles.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/TestLoad.h"

namespace cloudtest {

/// Points the component at the server, gives it the server's application key and secret, and
/// shortens every wait: a hung call is given up after about a second of an idle machine (longer on
/// a busy one, where the server itself answers late), retries do not wait.
inline void ConnectToTestServer(TCloudDropBox& dropBox,
                                const testsupport::TCloudTestServer& server) {
  dropBox.AppKey = testsupport::TCloudTestServer::kAppKey;
  dropBox.AppSecret = testsupport::TCloudTestServer::kAppSecret;
  dropBox.Endpoints.ApiURL = server.BaseURL();
  dropBox.Endpoints.ContentURL = server.BaseURL();
  dropBox.Endpoints.AuthorizeURL = server.BaseURL() + "/oauth2/authorize";
  dropBox.CallBackPort = 0;
  dropBox.AuthTimeoutMs = testsupport::LoadScaledMs(20000);
  dropBox.Http.ConnectTimeoutMs = static_cast<int32_t>(testsupport::LoadScaledMs(2000));
  dropBox.Http.LowSpeedTimeS = static_cast<int32_t>(testsupport::LoadScaledMs(1000) / 1000);
  dropBox.Http.RetryDelayMs = 0;
  dropBox.Http.MaxRetryWaitMs = 0;
}

/// Hands the component a valid pair of tokens, as a finished authorisation leaves them.
inline void GrantTokens(TCloudDropBox& dropBox, testsupport::TCloudTestServer& server,
                        const std::string& tokenFile) {
  const testsupport::TCloudTestServer::TGrant grant = server.Grant();
  dropBox.PersistIniFile = tokenFile;
  TIniFile ini(tokenFile, TIniFile::TAccess::OwnerOnly);
  ini.WriteString(dropBox.PersistSection, "ACCESS_TOKEN", grant.AccessToken);
  ini.WriteString(dropBox.PersistSection, "REFRESH_TOKEN", grant.RefreshToken);
  ini.UpdateFile();
  dropBox.LoadTokens();
}

}  // namespace cloudtest
