#pragma once
// The loopback HTTP server under the authorisation listener. It is a module of its own
// (kLoopbackModule), opened at the first sign-in: the HTTP library it is built on, and the TLS,
// compression and crypto libraries that library brings along, are not mapped and relocated at
// every start of the program.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

/// The module's file name, found beside the program (the program's library search path).
constexpr const char* kLoopbackModule = "libgyb-loopback.so";

/// What the server sends back to a GET of "/".
struct TLoopbackPage {
  int32_t Status = 200;
  std::string Html;
};

/// A query's parameters, by name (a name given twice keeps each value).
using TLoopbackParameters = std::multimap<std::string, std::string>;
/// The answer to a GET of "/" by its query's parameters.
using TLoopbackHandler = std::function<TLoopbackPage(const TLoopbackParameters&)>;

/// A running server: it answers on a thread of its own until it is deleted.
class TLoopbackServer {
 public:
  virtual ~TLoopbackServer() = default;
  /// The port it listens on.
  virtual int32_t Port() const = 0;
};

/// The module's one entry: binds host:port (0: any free port) and serves GETs of "/" through
/// handler. nullptr when the port cannot be bound or the server's loop does not start.
extern "C" TLoopbackServer* GybStartLoopbackServer(const char* host, int32_t port,
                                                   TLoopbackHandler handler);
