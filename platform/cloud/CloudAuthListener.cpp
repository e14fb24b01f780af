/*
 * Receives the browser's redirect at the end of a sign-in on a loopback web server and hands it to
 * the thread that waits for it. The server's handler checks the state and stores the first
 * matching answer; Close only sets a flag. Both do so under mutex_ and wake changed_, on which
 * WaitForAnswer sleeps until one of them happened or its deadline passed. The server's start
 * function is looked up in a library loaded at run time, and failing to load it or to start
 * listening both end in ECloudError with status 0.
 */
#include "platform/cloud/CloudAuthListener.h"

#include <utility>

#include "platform/cloud/CloudHttp.h"
#include "platform/cloud/LoopbackServer.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SharedLibrary.h"

namespace {

constexpr const char* kLoopbackHost = "127.0.0.1";
constexpr const char* kDonePage =
    "<html><body><p>Gybeline: you may close this window now.</p></body></html>";
constexpr const char* kRefusedPage =
    "<html><body><p>Gybeline: unexpected answer.</p></body></html>";
constexpr int32_t kRefusedStatus = 400;

std::string CannotListen(int32_t port) {
  return "Cannot listen for the authorisation answer on " + std::string(kLoopbackHost) + ":" +
         std::to_string(port);
}

// Loaded by the first sign-in; a module that could not be loaded is looked for again at the next
// one, and each that finds none fails naming it.
struct TLoopbackModule {
  TSharedLibrary Library{kLoopbackModule};
  // Looked up in Library, so it has to stay declared after it: members are initialised in the
  // order of declaration.
  decltype(&GybStartLoopbackServer) Start = GYB_LIBRARY_FUNCTION(Library, GybStartLoopbackServer);
};

const TLoopbackModule& LoopbackModule(int32_t port) {
  try {
    static const TLoopbackModule module;
    return module;
  } catch (const ESharedLibraryError& error) {
    throw ECloudError(CannotListen(port) + ": " + error.what(), 0);
  }
}

// The first value of a parameter, "" without one.
std::string ParameterOf(const TLoopbackParameters& parameters, const std::string& name) {
  const auto found = parameters.find(name);
  return found == parameters.end() ? "" : found->second;
}

}  // namespace

TCloudAuthListener::TCloudAuthListener(int32_t port, std::string state) : state_(std::move(state)) {
  const TLoopbackModule& module = LoopbackModule(port);
  server_.reset(module.Start(kLoopbackHost, port, [this](const TLoopbackParameters& parameters) {
    if (ParameterOf(parameters, "state") != state_)
      return TLoopbackPage{kRefusedStatus, kRefusedPage};
    const std::string code = ParameterOf(parameters, "code");
    // A redirect with the right state but no code, as when the user refuses, is an answer too:
    // Granted is false and Code empty.
    Answer({!code.empty(), code});
    return TLoopbackPage{.Html = kDonePage};
  }));
  if (!server_) throw ECloudError(CannotListen(port), 0);
}

TCloudAuthListener::~TCloudAuthListener() = default;

int32_t TCloudAuthListener::Port() const { return server_->Port(); }

void TCloudAuthListener::Answer(const TCloudAuthAnswer& answer) {
  std::lock_guard lock(mutex_);
  // The first answer stays; a reloaded redirect page does not replace it.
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
  // An answer that came before Close is still given, as closing leaves answer_ alone.
  return answer_;
}
