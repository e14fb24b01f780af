/*
 * Runs the HTTP socket against a real httplib server on the loopback interface and checks what it
 * returns, which status and error code it leaves, and what reaches a receiver. The fixture
 * registers its routes, binds a port and then listens on a thread of its own, while the test calls
 * the socket from the test thread with addresses from Url(). Handlers and tests share the large
 * body, so a test can compare what arrived with what was served. TReceived gathers the pieces that
 * Fetch hands on, so that their number and size can be checked as well as their bytes.
 */
#include "platform/installer/HTTPSocket.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using ifw::THTTPSocket;

constexpr size_t kLargeBytes = size_t{8} << 20;
// No single write is larger than this, so the 8 MiB body takes at least eight writes.
constexpr size_t kServedPieceBytes = size_t{1} << 20;

// A body that no two pieces repeat: a piece handed on twice, late or not at all shows.
std::string CountingBody(size_t size) {
  std::string body(size, '\0');
  // The first term alone repeats every 256 bytes; the second shifts it by one every 251. Byte 0 is
  // 0, but byte 256 is (1792 + 1) & 0xFF = 1. The pattern starts over after 256 * 251 = 64,256
  // bytes, and the 1 MiB pieces start at different points of that cycle.
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return body;
}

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
    server_.Get("/large.zip", [this](const httplib::Request&, httplib::Response& response) {
      // The provider may write less than length: httplib calls it again with the offset moved on
      // until the announced size is sent.
      response.set_content_provider(large_.size(), "application/zip",
                                    [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                      return sink.write(large_.data() + offset,
                                                        std::min(length, kServedPieceBytes));
                                    });
    });
    // Announces the large body, sends its first half and closes the connection.
    server_.Get("/cut.zip", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(large_.size(), "application/zip",
                                    [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                      // Returning false ends the response early. The pieces at 0,
                                      // 1, 2 and 3 MiB go out, and the call at 4 MiB, half of the
                                      // body, stops it.
                                      if (offset >= large_.size() / 2) return false;
                                      return sink.write(large_.data() + offset,
                                                        std::min(length, kServedPieceBytes));
                                    });
    });
    // Bound before the thread starts, so port_ is set before Url() or the server thread needs it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop runs would be lost, and the loop would never end.
    while (!server_.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    // Must come before the join: listen_after_bind returns only once the server is stopped.
    server_.stop();
    // The thread is not joinable when SetUp ended at the port check or the test has joined it
    // already; a join would then throw.
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Read by the server thread and the test thread without a lock, which holds only while it stays
  // const.
  const std::string large_ = CountingBody(kLargeBytes);
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// What Fetch handed on, piece by piece.
struct TReceived {
  std::string Body;
  size_t Pieces = 0;
  size_t LargestPiece = 0;

  THTTPSocket::TBodyPiece Receiver() {
    // The function keeps a pointer to this object, which must therefore outlive the fetch and not
    // be moved. Returning true asks for the next piece.
    return [this](const char* data, size_t size) {
      Body.append(data, size);
      ++Pieces;
      LargestPiece = std::max(LargestPiece, size);
      return true;
    };
  }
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
  // Following the redirect would give status 200 and 12,000 bytes; 302 shows that the socket stops
  // at the first answer. The 404 of the earlier call must be replaced too.
  EXPECT_EQ(socket.Get(Url("/moved"), 20), "");
  EXPECT_EQ(socket.HTTPStatusCode(), 302);
}

TEST_F(HTTPSocketTest, FetchHandsTheBodyOnAsItArrives) {
  THTTPSocket socket;
  TReceived received;
  EXPECT_TRUE(socket.Fetch(Url("/large.zip"), 20, received.Receiver()));
  EXPECT_TRUE(received.Body == large_);  // not EXPECT_EQ: a failure would print 8 MB
  // A body gathered first and handed on at the end would come as one piece.
  EXPECT_GT(received.Pieces, 1u);
  EXPECT_LE(received.LargestPiece, kServedPieceBytes);
  EXPECT_EQ(socket.HTTPStatusCode(), 200);
}

struct TFetchCase {
  const char* Path;
  bool Whole;
  int32_t Status;
  bool Handed;  // whether any piece was handed on
};

TEST_F(HTTPSocketTest, FetchHandsOnOnlyWhatA2xxAnswerSends) {
  const TFetchCase cases[] = {
      {"/payload.zip", true, 200, true},
      {"/missing", false, 404, false},
      {"/moved", false, 302, false},
      {"/cut.zip", false, 200, true},  // what came is handed on, but it is no whole body
  };
  for (const TFetchCase& c : cases) {
    SCOPED_TRACE(c.Path);
    THTTPSocket socket;
    TReceived received;
    EXPECT_EQ(socket.Fetch(Url(c.Path), 20, received.Receiver()), c.Whole);
    EXPECT_EQ(socket.HTTPStatusCode(), c.Status);
    EXPECT_EQ(received.Pieces > 0, c.Handed);
    // For /cut.zip this shows that less than the announced 8 MiB arrived, although the status is
    // 200.
    EXPECT_TRUE(received.Body.size() < kLargeBytes);
  }
}

TEST_F(HTTPSocketTest, AReceiverThatRefusesAPieceEndsTheFetch) {
  THTTPSocket socket;
  size_t pieces = 0;
  EXPECT_FALSE(socket.Fetch(Url("/large.zip"), 20, [&pieces](const char*, size_t) {
    ++pieces;
    return false;
  }));
  // After the refusal the receiver must not be called again, though seven more pieces or so would
  // follow.
  EXPECT_EQ(pieces, 1u);
  EXPECT_NE(socket.ErrorCode(), 0);
}

TEST_F(HTTPSocketTest, EachSocketSpeaksOnlyItsOwnScheme) {
  THTTPSocket secure(true);
  // The server is up and would answer this path over plain http, so the empty result comes from
  // the socket made with true turning the address down.
  EXPECT_EQ(secure.Get(Url("/payload.zip"), 20), "");
  EXPECT_EQ(secure.ErrorCode(), -1);
  THTTPSocket plain;
  EXPECT_EQ(plain.Get("file:///etc/passwd", 20), "");
  EXPECT_EQ(plain.ErrorCode(), -1);
}

TEST_F(HTTPSocketTest, NoServerGivesNoBody) {
  // Stopped and joined here, so that nothing listens on the port when Get connects. TearDown then
  // finds no thread to join.
  server_.stop();
  thread_.join();
  THTTPSocket socket;
  EXPECT_EQ(socket.Get(Url("/payload.zip"), 20), "");
  EXPECT_NE(socket.ErrorCode(), 0);
}

}  // namespace
