// The sign-in's loopback server module, opened as the program opens it: what a browser's GET hands
// on to the handler (on the server's thread) and what it answers.
#include "platform/cloud/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/rtl/SharedLibrary.h"

namespace {

constexpr const char* kServerHost = "127.0.0.1";
constexpr int32_t kNotFound = 404;
constexpr int32_t kAnswered = 202;

TEST(TLoopbackServer, HandsOnTheQueryOfAGetOfTheRootOnly) {
  struct TCase {
    std::string Target;
    int32_t Status;
    // The handler's view: the first value of "a" and how many values "a" has; none when the
    // handler is not called.
    std::optional<std::pair<std::string, size_t>> Seen;
  };
  const TCase cases[] = {
      {"/?a=1&b=2", kAnswered, std::pair<std::string, size_t>{"1", 1}},
      {"/?a=first&a=second", kAnswered, std::pair<std::string, size_t>{"first", 2}},
      {"/?a=%41%20b", kAnswered, std::pair<std::string, size_t>{"A b", 1}},
      {"/?b=2", kAnswered, std::pair<std::string, size_t>{"", 0}},
      {"/", kAnswered, std::pair<std::string, size_t>{"", 0}},
      {"/other?a=1", kNotFound, std::nullopt},
  };
  const TSharedLibrary module(kLoopbackModule);
  const auto start = GYB_LIBRARY_FUNCTION(module, GybStartLoopbackServer);
  std::mutex mutex;
  std::optional<std::pair<std::string, size_t>> seen;  // guarded by mutex
  const std::unique_ptr<TLoopbackServer> server(
      start(kServerHost, 0, [&](const TLoopbackParameters& parameters) {
        const auto found = parameters.find("a");
        std::lock_guard lock(mutex);
        seen = std::make_pair(found == parameters.end() ? std::string() : found->second,
                              parameters.count("a"));
        return TLoopbackPage{kAnswered, "<p>answered</p>"};
      }));
  ASSERT_TRUE(server);
  ASSERT_GT(server->Port(), 0);
  httplib::Client browser(kServerHost, server->Port());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target);
    {
      std::lock_guard lock(mutex);
      seen.reset();
    }
    const httplib::Result result = browser.Get(c.Target);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.Status);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, c.Seen);
    if (c.Status == kAnswered) {
      EXPECT_EQ(result->body, "<p>answered</p>");
    }
  }
}

}  // namespace
