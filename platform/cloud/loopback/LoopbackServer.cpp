#include "platform/cloud/LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <thread>
#include <utility>

namespace {

class THttpLoopbackServer : public TLoopbackServer {
 public:
  explicit THttpLoopbackServer(TLoopbackHandler handler) {
    server_.Get("/", [handler = std::move(handler)](const httplib::Request& request,
                                                    httplib::Response& response) {
      const TLoopbackPage page = handler(request.params);
      response.status = page.Status;
      response.set_content(page.Html, "text/html");
    });
  }

  ~THttpLoopbackServer() override {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  // Whether host:port is bound and the loop runs.
  bool Start(const char* host, int32_t port) {
    port_ =
        port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) return false;
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      loopEnded_.store(true);
    });
    // A stop before the loop runs would be lost and the join would never return; a loop that
    // failed to start never runs, so waiting for it alone would spin for ever.
    while (!server_.is_running() && !loopEnded_.load()) std::this_thread::yield();
    return server_.is_running();
  }

  int32_t Port() const override { return port_; }

 private:
  httplib::Server server_;
  int32_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> loopEnded_ = false;
};

}  // namespace

extern "C" TLoopbackServer* GybStartLoopbackServer(const char* host, int32_t port,
                                                   TLoopbackHandler handler) {
  auto server = std::make_unique<THttpLoopbackServer>(std::move(handler));
  return server->Start(host, port) ? server.release() : nullptr;
}
