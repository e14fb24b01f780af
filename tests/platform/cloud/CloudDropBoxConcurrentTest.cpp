// The browser authorisation: the code flow through the loopback listener, a refusal, a closed
// window and a forged answer. The answer arrives on the listener's threads and the events run on
// the authorisation's own thread.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/cloud/CloudDropBox.h"
#include "platform/rtl/Clock.h"
#include "tests/platform/cloud/CloudTestSetup.h"
#include "tests/support/CloudTestServer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestLoad.h"

namespace {

using testsupport::TCloudTestServer;

enum class TOutcome { Received, Denied, Closed };

// Plays the browser: opens the page and follows its redirect to the loopback listener.
int FollowInBrowser(const std::string& url) {
  const size_t pathStart = url.find('/', url.find("//") + 2);
  httplib::Client client(url.substr(0, pathStart));
  client.set_follow_location(true);
  const httplib::Result result = client.Get(url.substr(pathStart));
  return result ? result->status : -1;
}

class CloudAuthorisationTest : public testing::Test {
 protected:
  void SetUp() override {
    cloudtest::ConnectToTestServer(DropBox, Server);
    DropBox.PersistIniFile = Temp.File("clouduser.ini");
    DropBox.OnReceivedAccessToken = [this](TObject* sender) { Report(sender, TOutcome::Received); };
    DropBox.OnAccessDenied = [this](TObject* sender) { Report(sender, TOutcome::Denied); };
    DropBox.OnAuthFormClose = [this](TObject* sender) { Report(sender, TOutcome::Closed); };
  }
  void Report(TObject* sender, TOutcome outcome) {
    EXPECT_EQ(sender, &DropBox);
    Outcome.set_value(outcome);
  }
  TOutcome AwaitOutcome() {
    std::future<TOutcome> future = Outcome.get_future();
    if (future.wait_for(std::chrono::milliseconds(testsupport::LoadScaledMs(20000))) !=
        std::future_status::ready) {
      ADD_FAILURE() << "the authorisation never ended";
      return TOutcome::Closed;
    }
    return future.get();
  }

  testsupport::TTempDir Temp;
  TCloudTestServer Server;
  TCloudDropBox DropBox;
  std::promise<TOutcome> Outcome;
};

TEST_F(CloudAuthorisationTest, CodeFlowThroughTheLoopbackListener) {
  std::string pageUrl;
  DropBox.OnOpenBrowser = [&](const std::string& url) {
    pageUrl = url;
    EXPECT_EQ(FollowInBrowser(url), 200);
  };
  DropBox.DoAuth();
  ASSERT_EQ(AwaitOutcome(), TOutcome::Received);
  EXPECT_NE(pageUrl.find("token_access_type=offline"), std::string::npos);
  EXPECT_EQ(pageUrl.find(TCloudTestServer::kAppSecret), std::string::npos);
  EXPECT_TRUE(DropBox.TestTokens());
  // The refresh token came too: an expired access is renewed without the browser.
  Server.ExpireAccessTokens();
  EXPECT_NO_THROW(DropBox.GetFolderList("/"));
}

TEST_F(CloudAuthorisationTest, RefusalInTheBrowser) {
  Server.DenyAuthorisation(true);
  DropBox.OnOpenBrowser = [](const std::string& url) { FollowInBrowser(url); };
  DropBox.DoAuth();
  EXPECT_EQ(AwaitOutcome(), TOutcome::Denied);
  EXPECT_FALSE(DropBox.HasAccessToken());
}

TEST_F(CloudAuthorisationTest, ClosedWithoutAnAnswer) {
  DropBox.OnOpenBrowser = [](const std::string&) {};
  DropBox.DoAuth();
  DropBox.CloseAuth();
  EXPECT_EQ(AwaitOutcome(), TOutcome::Closed);
}

// An answer that does not carry the state of this authorisation (a forged or stale redirect) is
// refused, and the real one still gets through.
TEST_F(CloudAuthorisationTest, ForgedAnswerIsRefused) {
  DropBox.OnOpenBrowser = [](const std::string& url) {
    const size_t redirectAt = url.find("redirect_uri=") + 13;
    std::string redirect = url.substr(redirectAt, url.find('&', redirectAt) - redirectAt);
    // Undo the form encoding of "http://127.0.0.1:port/".
    for (size_t at; (at = redirect.find("%3A")) != std::string::npos;) redirect.replace(at, 3, ":");
    for (size_t at; (at = redirect.find("%2F")) != std::string::npos;) redirect.replace(at, 3, "/");
    EXPECT_EQ(FollowInBrowser(redirect + "?code=stolen&state=forged"), 400);
    EXPECT_EQ(FollowInBrowser(url), 200);
  };
  DropBox.DoAuth();
  EXPECT_EQ(AwaitOutcome(), TOutcome::Received);
}

TEST_F(CloudAuthorisationTest, NoAuthorisationWithoutAnApplicationKey) {
  DropBox.AppKey.clear();
  EXPECT_THROW(DropBox.DoAuth(), ECloudError);
}

// A busy service's Retry-After is waited out on the clock in force before the one retry, and a
// cancellation ends that wait.
TEST(CloudRetryConcurrent, RetryAfterIsWaitedOutAndCancellable) {
  testsupport::TTempDir temp;
  TCloudTestServer server;
  TCloudDropBox dropBox;
  cloudtest::ConnectToTestServer(dropBox, server);
  cloudtest::GrantTokens(dropBox, server, temp.File("clouduser.ini"));
  dropBox.Http.MaxRetryWaitMs = 60000;
  server.SetRetryAfterS(30);
  TVirtualClock clock;
  TScopedClock scopedClock(clock);

  server.SetFault("/2/files/list_folder", testsupport::TCloudFault::TooManyRequests);
  std::thread waited([&] { EXPECT_NO_THROW(dropBox.GetFolderList("/")); });
  for (int slice = 0; slice < 300; ++slice) {  // 30 s in the wait's slices of 100 ms
    clock.WaitForSleepers(1);
    EXPECT_EQ(server.CountRequests("/2/files/list_folder"), 1);
    clock.Advance(100);
  }
  waited.join();
  EXPECT_EQ(server.CountRequests("/2/files/list_folder"), 2);

  server.SetFault("/2/files/list_folder", testsupport::TCloudFault::TooManyRequests);
  std::thread cancelled([&] { EXPECT_THROW(dropBox.GetFolderList("/"), ECloudError); });
  clock.WaitForSleepers(1);
  dropBox.CancelRequests();
  clock.Advance(100);
  cancelled.join();
  EXPECT_EQ(server.CountRequests("/2/files/list_folder"), 3);
}

}  // namespace
