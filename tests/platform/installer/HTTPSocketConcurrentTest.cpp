#include "platform/installer/HTTPSocket.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace {

using ifw::THTTPSocket;

// A loopback server on a free port, serving until the fixture ends.
class HTTPSocketTest : public testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/payload.zip", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(12000, 'Z'), "application/zip");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content(std::string(20000, 'E'), "text/html");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/payload.zip");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop runs would be lost, and the loop would never end.
    while (!server_.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(HTTPSocketTest, GetReturnsTheBody) {
  THTTPSocket socket;
  EXPECT_EQ(socket.Get(Url("/payload.zip"), 20), std::string(12000, 'Z'));
  EXPECT_EQ(socket.ErrorCode(), 0);
  EXPECT_EQ(socket.HTTPStatusCode(), 200);
}

TEST_F(HTTPSocketTest, AnErrorPageOrARedirectGivesNoBody) {
  THTTPSocket socket;
  EXPECT_EQ(socket.Get(Url("/missing"), 20), "");
  EXPECT_EQ(socket.HTTPStatusCode(), 404);
  EXPECT_EQ(socket.Get(Url("/moved"), 20), "");
  EXPECT_EQ(socket.HTTPStatusCode(), 302);
}

TEST_F(HTTPSocketTest, EachSocketSpeaksOnlyItsOwnScheme) {
  THTTPSocket secure(true);
  EXPECT_EQ(secure.Get(Url("/payload.zip"), 20), "");
  EXPECT_EQ(secure.ErrorCode(), -1);
  THTTPSocket plain;
  EXPECT_EQ(plain.Get("file:///etc/passwd", 20), "");
  EXPECT_EQ(plain.ErrorCode(), -1);
}

TEST_F(HTTPSocketTest, NoServerGivesNoBody) {
  server_.stop();
  thread_.join();
  THTTPSocket socket;
  EXPECT_EQ(socket.Get(Url("/payload.zip"), 20), "");
  EXPECT_NE(socket.ErrorCode(), 0);
}

}  // namespace
