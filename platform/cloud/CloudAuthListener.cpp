#include "platform/cloud/CloudAuthListener.h"

#include <httplib.h>

#include <utility>

#include "platform/cloud/CloudHttp.h"
#include "platform/rtl/Clock.h"

namespace {

constexpr const char* kLoopbackHost = "127.0.0.1";
constexpr const char* kDonePage =
    "<html><body><p>Gybeline: you may close this window now.</p></body></html>";
constexpr const char* kRefusedPage =
    "<html><body><p>Gybeline: unexpected answer.</p></body></html>";

}  // namespace

TCloudAuthListener::TCloudAuthListener(int32_t port, std::string state)
    : state_(std::move(state)), server_(std::make_unique<httplib::Server>()) {
  server_->Get("/", [this](const httplib::Request& request, httplib::Response& response) {
    if (request.get_param_value("state") != state_) {
      response.status = 400;
      response.set_content(kRefusedPage, "text/html");
      return;
    }
    const std::string code = request.get_param_value("code");
    Answer({!code.empty(), code});
    response.set_content(kDonePage, "text/html");
  });
  port_ = port == 0 ? server_->bind_to_any_port(kLoopbackHost)
                    : (server_->bind_to_port(kLoopbackHost, port) ? port : -1);
  if (port_ <= 0) {
    throw ECloudError("Cannot listen for the authorisation answer on " +
                          std::string(kLoopbackHost) + ":" + std::to_string(port),
                      0);
  }
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    loopEnded_.store(true);
  });
  // A stop before the loop runs would be lost and the join would never return; a loop that
  // failed to start never runs, so waiting for it alone would spin for ever.
  while (!server_->is_running() && !loopEnded_.load()) std::this_thread::yield();
  if (server_->is_running()) return;
  thread_.join();
  throw ECloudError("Cannot listen for the authorisation answer on " + std::string(kLoopbackHost) +
                        ":" + std::to_string(port_),
                    0);
}

TCloudAuthListener::~TCloudAuthListener() {
  server_->stop();
  thread_.join();
}

void TCloudAuthListener::Answer(const TCloudAuthAnswer& answer) {
  std::lock_guard lock(mutex_);
  if (!answer_) answer_ = answer;
  changed_.notify_all();
}

void TCloudAuthListener::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

std::optional<TCloudAuthAnswer> TCloudAuthListener::WaitForAnswer(int64_t timeoutMs) {
  std::unique_lock lock(mutex_);
  WaitUntilTick(lock, changed_, DeadlineTick(timeoutMs),
                [this] { return answer_.has_value() || closed_; });
  return answer_;
}
