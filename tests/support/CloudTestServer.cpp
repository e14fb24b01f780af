/*
 * Answers cloud storage calls over a real HTTP listener on the loopback address, from state held
 * in memory. Each POST goes through the wrapper that Route installs: the call is recorded, a
 * queued fault may answer in place of the handler, and otherwise the handler works on the token,
 * node or session maps and writes its reply, which a second kind of fault may then damage.
 * Handlers run on the server's threads while the test sets switches and reads records, so mutex_
 * guards what they share. It is not recursive: the helpers called with it held do not lock, and
 * IsAuthorised, which does, must come before a handler's own lock.
 */
#include "tests/support/CloudTestServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/cloud/CloudNames.h"
#include "tests/support/TestLoad.h"

namespace testsupport {

namespace {

using json = nlohmann::json;

// "/A/b/" and "A/b" give "/a/b", folded as the service folds letter case; the root is "".
std::string LowerPath(const std::string& path) {
  std::string result = CloudLowerCase(path);
  while (!result.empty() && result.back() == '/') result.pop_back();
  // Trailing slashes are gone by now, so "/" has already become "" and the root does not get its
  // slash back.
  if (!result.empty() && result.front() != '/') result.insert(result.begin(), '/');
  return result;
}

// "/a/b" gives "/a", and "/a" gives "", the root. The path needs its leading slash, as LowerPath
// leaves it: without any slash rfind gives npos and the path would come back as its own parent.
std::string ParentOf(const std::string& lowerPath) {
  return lowerPath.substr(0, lowerPath.rfind('/'));
}

// Without a slash npos + 1 wraps to 0, so a bare name comes back whole.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

void SendJson(httplib::Response& response, const json& body, int status = 200) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

// The tag is the part before the first slash: "path/not_found/." is sent whole as error_summary
// and as the tag "path". A summary without a slash would be its own tag.
void SendError(httplib::Response& response, int status, const std::string& summary) {
  const std::string tag = summary.substr(0, summary.find('/'));
  SendJson(response, {{"error_summary", summary}, {"error", {{".tag", tag}}}}, status);
}

// The lambda takes unsigned char on purpose: where char is signed, bytes from 0x80 up would be
// negative and pass the comparison.
bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

// The call's argument: the JSON header of content calls, else the JSON body.
std::optional<json> Argument(const httplib::Request& request) {
  const std::string text = request.has_header("Dropbox-API-Arg")
                               ? request.get_header_value("Dropbox-API-Arg")
                               : request.body;
  // Parsing with exceptions off marks bad text, an empty body included, as discarded, so the
  // handlers can answer 400 instead of throwing.
  json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// A missing key, a value of another type and a value that is no object all give "", so callers
// cannot tell them from an empty string.
std::string StringField(const json& value, const char* key) {
  const auto found = value.find(key);
  return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

TCloudTestServer::TCloudTestServer(int64_t maxLifeMs)
    : server_(std::make_unique<httplib::Server>()) {
  // Registered without Route, so authorisation requests are not recorded and a fault set for this
  // path is not used up.
  server_->Get("/oauth2/authorize",
               [this](const httplib::Request& q, httplib::Response& r) { Authorize(q, r); });
  Route("/oauth2/token", &TCloudTestServer::Token);
  Route("/2/users/get_current_account", &TCloudTestServer::CurrentAccount);
  Route("/2/files/list_folder", &TCloudTestServer::ListFolder);
  Route("/2/files/list_folder/continue", &TCloudTestServer::ListFolderContinue);
  Route("/2/files/create_folder_v2", &TCloudTestServer::CreateFolder);
  Route("/2/files/delete_v2", &TCloudTestServer::DeletePath);
  Route("/2/files/download", &TCloudTestServer::Download);
  Route("/2/files/upload", &TCloudTestServer::Upload);
  Route("/2/files/upload_session/start", &TCloudTestServer::SessionStart);
  Route("/2/files/upload_session/append_v2", &TCloudTestServer::SessionAppend);
  Route("/2/files/upload_session/finish", &TCloudTestServer::SessionFinish);
  // Binding happens before the listener thread starts, so port_ is fixed and BaseURL is valid once
  // the constructor ends. The loop below waits until the server really runs, so that neither a
  // first call nor a stop comes too early.
  port_ = server_->bind_to_any_port("127.0.0.1");
  listener_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
  // Ends the server if the test never does. The wait is cut into slices of one second because the
  // deadline is not a plain clock time and has to be asked again; a Stop wakes it at once.
  lifeGuard_ = std::thread([this, maxLifeMs] {
    std::unique_lock lock(mutex_);
    TLoadDeadline deadline{std::chrono::milliseconds(maxLifeMs)};
    while (!stopping_ && !deadline.Passed())
      stopped_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
    // When the deadline ended the loop nobody has set this flag yet, and a call held by the Hang
    // fault waits for it.
    stopping_ = true;
    stopped_.notify_all();
    // Released before stopping, so that handlers waiting for mutex_ can finish while the server
    // winds down.
    lock.unlock();
    server_->stop();
  });
}

// Stop has to come first: it wakes the life guard, which would otherwise keep the first join
// waiting until its deadline. Both threads use the members, so they must have ended before those
// are destroyed.
TCloudTestServer::~TCloudTestServer() {
  Stop();
  lifeGuard_.join();
  listener_.join();
}

// May be called again, as the destructor does after a test's own call. The flag is set under
// mutex_ so that a waiting thread cannot miss it between its check and its sleep.
void TCloudTestServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
}

std::string TCloudTestServer::BaseURL() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

// ---- Routing and faults -------------------------------------------------------------------------

void TCloudTestServer::Route(const std::string& route, THandler handler) {
  server_->Post(
      route, [this, route, handler](const httplib::Request& request, httplib::Response& response) {
        // Filled only by faults that need the finished answer. When ApplyFaultBefore gives true
        // the response is complete and the handler is skipped, so the call changes no files,
        // tokens or sessions.
        std::optional<TCloudFault> after;
        if (ApplyFaultBefore(route, request, response, after)) return;
        (this->*handler)(request, response);
        if (after) ApplyFaultAfter(*after, response);
      });
}

// Gives true when it has answered the call itself. Each call takes at most one fault, from the
// front of its route's queue.
bool TCloudTestServer::ApplyFaultBefore(const std::string& route, const httplib::Request& request,
                                        httplib::Response& response,
                                        std::optional<TCloudFault>& after) {
  std::unique_lock lock(mutex_);
  // Recorded before any fault or token check, so refused and hung calls count in Requests and
  // CountRequests too.
  requests_.push_back({route,
                       request.has_header("Dropbox-API-Arg")
                           ? request.get_header_value("Dropbox-API-Arg")
                           : request.body,
                       request.get_header_value("Authorization")});
  auto& pending = faults_[route];
  if (pending.empty()) return false;
  const TCloudFault fault = pending.front();
  pending.erase(pending.begin());
  switch (fault) {
    // The wait gives mutex_ back while it lasts, so other calls go on, and stopping the server
    // ends it before hangMs_ is over.
    case TCloudFault::Hang:
      // A hung call never completes: what it carried is not stored.
      stopped_.wait_for(lock, std::chrono::milliseconds(hangMs_), [this] { return stopping_; });
      response.status = 503;
      return true;
    case TCloudFault::Unauthorized:
      SendError(response, 401, "expired_access_token/");
      return true;
    case TCloudFault::Conflict:
      SendError(response, 409, "path/conflict/file/");
      return true;
    case TCloudFault::TooManyRequests:
      response.set_header("Retry-After", std::to_string(retryAfterS_));
      SendError(response, 429, "too_many_requests/");
      return true;
    case TCloudFault::ServerError:
      response.status = 503;
      response.set_content("service unavailable", "text/plain");
      return true;
    // These spoil only the answer: the handler runs first and its effect stays. An upload with
    // DroppedConnection is stored although the client never sees a complete reply, which is how a
    // retry after a lost answer can be tested.
    case TCloudFault::TruncatedBody:
    case TCloudFault::DroppedConnection:
    case TCloudFault::ShortBody:
    case TCloudFault::OversizedBody:
    case TCloudFault::NestedBody:
      after = fault;
      return false;
  }
  return false;
}

void TCloudTestServer::ApplyFaultAfter(TCloudFault fault, httplib::Response& response) {
  const std::string body = response.body;
  const std::string type = response.get_header_value("Content-Type");
  // Body and type were copied above because the answer is rebuilt from them. The body must be
  // empty for the last two faults, since httplib sends a non-empty body ahead of a content
  // provider.
  response.body.clear();
  // The handler has released mutex_ by now, so the setting is read under a short lock of its own
  // and the large strings are built without holding it.
  const size_t oversize = [this] {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(oversizeBytes_);
  }();
  // Only the type of the handler's answer is kept. With an oversize of 2 the body is
  // {"entries":[[]],"has_more":false}: valid JSON whose depth is the only trouble.
  if (fault == TCloudFault::NestedBody) {
    response.set_content("{\"entries\":" + std::string(oversize, '[') + std::string(oversize, ']') +
                             ",\"has_more\":false}",
                         type);
    return;
  }
  if (fault == TCloudFault::OversizedBody) {
    json value = json::parse(body, nullptr, false);
    // Padding as a member keeps the JSON valid, so only a size limit can refuse it. A downloaded
    // file whose bytes happen to be a JSON object is padded the same way; other bodies get the
    // bytes at their end.
    if (value.is_object()) {
      value["padding"] = std::string(oversize, ' ');
      response.set_content(value.dump(), type);
    } else {
      response.set_content(body + std::string(oversize, 'x'), type);
    }
    return;
  }
  // The half is rounded down: a download of 9 bytes arrives as 4 with a matching Content-Length,
  // while the size in Dropbox-API-Result still says 9.
  if (fault == TCloudFault::ShortBody) {
    // A message complete at the HTTP level: only the service's own size shows what is missing.
    response.set_content(body.substr(0, body.size() / 2), type);
    return;
  }
  if (fault == TCloudFault::TruncatedBody) {
    // The full size is announced, but the provider writes half and returns false, which makes
    // httplib give up the connection, so the client is left waiting for bytes that do not come.
    response.set_content_provider(body.size(), type,
                                  [body](size_t, size_t, httplib::DataSink& sink) {
                                    sink.write(body.data(), body.size() / 2);
                                    return false;
                                  });
    return;
  }
  // Chunked answers announce no length. Returning false without finishing the sink leaves out the
  // closing chunk, the only sign by which a client can see that the body is incomplete.
  response.set_chunked_content_provider(type, [body](size_t, httplib::DataSink& sink) {
    sink.write(body.data(), body.size() / 2);
    return false;
  });
}

// On false the 401 is already written and the handler must just return. A missing header or
// another scheme gives an empty token, which is refused as invalid.
bool TCloudTestServer::IsAuthorised(const httplib::Request& request, httplib::Response& response) {
  const std::string header = request.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  const std::string token = header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : "";
  std::lock_guard lock(mutex_);
  if (accessTokens_.count(token)) return true;
  // Expired tokens are remembered apart from unknown ones, so a client can tell a token worth
  // refreshing from one that was never good.
  SendError(response, 401,
            expiredTokens_.count(token) ? "expired_access_token/" : "invalid_access_token/");
  return false;
}

// ---- Accounts -----------------------------------------------------------------------------------

std::string TCloudTestServer::NewToken(const char* kind) {
  // One counter serves all kinds, so no two values are equal: on a new server Grant gives
  // "access-1" and "refresh-2", and a session started next is "session-3".
  return std::string(kind) + "-" + std::to_string(++counter_);
}

TCloudTestServer::TGrant TCloudTestServer::Grant() {
  std::lock_guard lock(mutex_);
  TGrant grant{NewToken("access"), NewToken("refresh")};
  accessTokens_.insert(grant.AccessToken);
  refreshTokens_.insert(grant.RefreshToken);
  return grant;
}

void TCloudTestServer::ExpireAccessTokens() {
  std::lock_guard lock(mutex_);
  // The tokens are copied over before the set is cleared. Refresh tokens stay valid, so a client
  // can recover through Token.
  expiredTokens_.insert(accessTokens_.begin(), accessTokens_.end());
  accessTokens_.clear();
}

void TCloudTestServer::DenyAuthorisation(bool deny) {
  std::lock_guard lock(mutex_);
  denyAuthorisation_ = deny;
}

// A request with a wrong parameter gets a plain 400 and no redirect; only a redirect address that
// begins with the loopback address is followed. The state goes back unchanged on both outcomes, so
// the client can match the answer to its request.
void TCloudTestServer::Authorize(const httplib::Request& request, httplib::Response& response) {
  const std::string redirect = request.get_param_value("redirect_uri");
  const std::string state = request.get_param_value("state");
  if (request.get_param_value("client_id") != kAppKey ||
      request.get_param_value("response_type") != "code" ||
      request.get_param_value("token_access_type") != "offline" ||
      redirect.rfind("http://127.0.0.1", 0) != 0) {
    response.status = 400;
    return;
  }
  std::lock_guard lock(mutex_);
  if (denyAuthorisation_) {
    response.set_redirect(redirect + "?error=access_denied&state=" + state);
    return;
  }
  const std::string code = NewToken("code");
  // Kept with the code because Token demands the very same redirect_uri in the exchange.
  codes_[code] = redirect;
  response.set_redirect(redirect + "?code=" + code + "&state=" + state);
}

void TCloudTestServer::Token(const httplib::Request& request, httplib::Response& response) {
  if (request.get_param_value("client_id") != kAppKey ||
      request.get_param_value("client_secret") != kAppSecret) {
    SendJson(response, {{"error", "invalid_client"}}, 401);
    return;
  }
  const std::string grantType = request.get_param_value("grant_type");
  std::lock_guard lock(mutex_);
  if (grantType == "authorization_code") {
    const auto code = codes_.find(request.get_param_value("code"));
    // A mismatch leaves the code in place, so an exchange with the right address can still succeed
    // afterwards.
    if (code == codes_.end() || code->second != request.get_param_value("redirect_uri")) {
      SendJson(response, {{"error", "invalid_grant"}}, 400);
      return;
    }
    codes_.erase(code);  // a code is good for one exchange only
    const std::string access = NewToken("access");
    const std::string refresh = NewToken("refresh");
    accessTokens_.insert(access);
    refreshTokens_.insert(refresh);
    SendJson(response, {{"access_token", access},
                        {"token_type", "bearer"},
                        {"expires_in", 14400},
                        {"refresh_token", refresh},
                        {"account_id", "dbid:test"}});
    return;
  }
  // A refresh issues only a new access token: the refresh token can be used again, and access
  // tokens issued earlier stay valid until ExpireAccessTokens.
  if (grantType == "refresh_token" &&
      refreshTokens_.count(request.get_param_value("refresh_token"))) {
    const std::string access = NewToken("access");
    accessTokens_.insert(access);
    SendJson(response, {{"access_token", access}, {"token_type", "bearer"}, {"expires_in", 14400}});
    return;
  }
  SendJson(response, {{"error", "invalid_grant"}}, 400);
}

void TCloudTestServer::CurrentAccount(const httplib::Request& request,
                                      httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  SendJson(response, {{"account_id", "dbid:test"}, {"email", "team@example.invalid"}});
}

// ---- Files --------------------------------------------------------------------------------------

const TCloudTestServer::TNode* TCloudTestServer::Find(const std::string& path) const {
  // Folding happens here, so callers may pass any letter case. EnsureFolder makes no node for the
  // root, which is why ListFolder treats "" apart. The pointer leads into nodes_ and holds only
  // while mutex_ is held and the node is not erased.
  const auto found = nodes_.find(LowerPath(path));
  return found == nodes_.end() ? nullptr : &found->second;
}

// Builds the path from the stored names upwards until a parent has no node, as at the root. A file
// put as "/maps/a.map" into a folder first created as "/Maps" therefore shows as "/Maps/a.map".
std::string TCloudTestServer::DisplayPath(const TNode& node) const {
  const auto parent = nodes_.find(node.Parent);
  return (parent == nodes_.end() ? std::string() : DisplayPath(parent->second)) + "/" + node.Name;
}

// Creates missing folders from the outermost inwards. For "/a/b" and "/A/B" it first stores "/a"
// named "A", then "/a/b" named "B". A path already present ends the recursion and keeps its first
// spelling. Both arguments must have the same parts and no trailing slash, since they are
// shortened in step.
void TCloudTestServer::EnsureFolder(const std::string& lowerPath, const std::string& displayPath) {
  if (lowerPath.empty() || nodes_.count(lowerPath)) return;
  const std::string parent = ParentOf(lowerPath);
  EnsureFolder(parent, displayPath.substr(0, displayPath.rfind('/')));
  nodes_[lowerPath] = {parent, NameOf(displayPath), true, {}};
}

static json Metadata(const std::string& name, const std::string& path, bool isFolder, size_t size) {
  json value = {{"name", name},
                {"path_display", path},
                {"path_lower", LowerPath(path)},
                {"id", "id:" + LowerPath(path)}};
  if (isFolder) return value;
  // Every field the service marks as required for a file, so that strict clients accept it.
  value["size"] = size;
  // Times and rev are constants, so storing new bytes of the same size under a path gives the same
  // metadata; a test cannot detect a new version by them.
  value["client_modified"] = "2026-12-13T12:00:00Z";
  value["server_modified"] = "2026-12-13T12:00:00Z";
  value["rev"] = "015f0000000000000001";
  return value;
}

void TCloudTestServer::PutFolder(const std::string& path) {
  std::lock_guard lock(mutex_);
  const std::string display = path.front() == '/' ? path : "/" + path;
  EnsureFolder(LowerPath(path), display);
}

void TCloudTestServer::PutFile(const std::string& path, const std::string& bytes) {
  std::lock_guard lock(mutex_);
  const std::string lower = LowerPath(path);
  const std::string display = path.front() == '/' ? path : "/" + path;
  EnsureFolder(ParentOf(lower), display.substr(0, display.rfind('/')));
  // Replaces whatever bytes were stored there. Unlike an upload this adds no request record and
  // uses up no fault.
  nodes_[lower] = {ParentOf(lower), NameOf(display), false, bytes};
}

void TCloudTestServer::PutRawFile(const std::string& folder, const std::string& name,
                                  const std::string& bytes) {
  std::lock_guard lock(mutex_);
  const std::string parent = LowerPath(folder);
  EnsureFolder(parent, folder.front() == '/' ? folder : "/" + folder);
  // The parent is set directly instead of being cut from the key, so a name with separators stays
  // one entry: folder "/A" and name "b/c" give the key "/a/b/c" with parent "/a", and listing "/a"
  // shows "b/c".
  nodes_[parent + "/" + CloudLowerCase(name)] = {parent, name, false, bytes};
}

std::optional<std::string> TCloudTestServer::GetFile(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const TNode* node = Find(path);
  // A folder and a missing path look the same here; Exists tells them apart. The bytes are
  // returned as a copy, so they outlive the lock.
  if (!node || node->IsFolder) return std::nullopt;
  return node->Bytes;
}

bool TCloudTestServer::Exists(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return Find(path) != nullptr;
}

// Comparing parents picks direct children only. A folder that does not exist gives an empty list,
// and the byte order puts capitals before small letters.
std::vector<std::string> TCloudTestServer::ListNames(const std::string& folder) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  const std::string parent = LowerPath(folder);
  for (const auto& [path, node] : nodes_) {
    if (node.Parent == parent) names.push_back(node.Name + (node.IsFolder ? "/" : ""));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The cursor holds the folder and the next position, so nothing is kept between pages. With five
// children and a page size of 2, the cursors end in 2, 4 and 5, and has_more is false on the last.
// The order is that of the map's keys; adding or deleting children between pages shifts the
// positions.
void TCloudTestServer::ListPage(const std::string& folder, size_t first,
                                httplib::Response& response) {
  std::vector<const TNode*> children;
  for (const auto& [path, node] : nodes_) {
    if (node.Parent == folder) children.push_back(&node);
  }
  json entries = json::array();
  // A start beyond the last child gives an empty page with has_more false.
  const size_t end = std::min(children.size(), first + static_cast<size_t>(pageSize_));
  for (size_t i = first; i < end; ++i) {
    const TNode& node = *children[i];
    json entry = Metadata(node.Name, DisplayPath(node), node.IsFolder, node.Bytes.size());
    entry[".tag"] = node.IsFolder ? "folder" : "file";
    entries.push_back(entry);
  }
  SendJson(response, {{"entries", entries},
                      {"cursor", folder + "\n" + std::to_string(end)},
                      {"has_more", end < children.size()}});
}

void TCloudTestServer::ListFolder(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::optional<json> argument = Argument(request);
  if (!argument) return SendError(response, 400, "bad_argument/");
  const std::string folder = LowerPath(StringField(*argument, "path"));
  std::lock_guard lock(mutex_);
  const TNode* node = Find(folder);
  // The root has no node but can always be listed. An argument without a "path" string lists it
  // too.
  if (!folder.empty() && !node) return SendError(response, 409, "path/not_found/.");
  if (node && !node->IsFolder) return SendError(response, 409, "path/not_folder/.");
  ListPage(folder, 0, response);
}

void TCloudTestServer::ListFolderContinue(const httplib::Request& request,
                                          httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::optional<json> argument = Argument(request);
  const std::string cursor = argument ? StringField(*argument, "cursor") : "";
  const size_t split = cursor.find('\n');
  // A cursor without the line break that ListPage writes, or none at all, is answered as one the
  // service has dropped.
  if (split == std::string::npos) return SendError(response, 409, "reset/");
  std::lock_guard lock(mutex_);
  ListPage(cursor.substr(0, split), std::stoul(cursor.substr(split + 1)), response);
}

void TCloudTestServer::CreateFolder(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::optional<json> argument = Argument(request);
  const std::string path = argument ? StringField(*argument, "path") : "";
  if (path.empty()) return SendError(response, 400, "bad_argument/");
  std::lock_guard lock(mutex_);
  // An existing file blocks the folder as well, with the same answer.
  if (Find(path)) return SendError(response, 409, "path/conflict/folder/.");
  EnsureFolder(LowerPath(path), path);
  SendJson(response, {{"metadata", Metadata(NameOf(path), path, true, 0)}});
}

void TCloudTestServer::DeletePath(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::optional<json> argument = Argument(request);
  const std::string lower = LowerPath(argument ? StringField(*argument, "path") : "");
  std::lock_guard lock(mutex_);
  const TNode* node = Find(lower);
  if (!node) return SendError(response, 409, "path_lookup/not_found/.");
  // Built before the erase below, because node points into the map and dies with its entry.
  json metadata = Metadata(node->Name, DisplayPath(*node), node->IsFolder, node->Bytes.size());
  metadata[".tag"] = node->IsFolder ? "folder" : "file";
  std::erase_if(nodes_, [&](const auto& entry) {
    // The added slash limits the match to what lies inside: deleting "/a" removes "/a/b" but
    // leaves "/ab".
    return entry.first == lower || entry.first.rfind(lower + "/", 0) == 0;
  });
  SendJson(response, {{"metadata", metadata}});
}

void TCloudTestServer::Download(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::string header = request.get_header_value("Dropbox-API-Arg");
  const std::optional<json> argument = Argument(request);
  // The header is checked by itself because its text must be pure ASCII: a name with other letters
  // has to arrive with JSON escapes.
  if (!IsAscii(header) || !argument) return SendError(response, 400, "bad_argument/");
  // The service refuses a form label on a call without a body.
  if (request.get_header_value("Content-Type").find("form") != std::string::npos) {
    return SendError(response, 400, "bad_content_type/");
  }
  std::lock_guard lock(mutex_);
  const TNode* node = Find(StringField(*argument, "path"));
  if (!node || node->IsFolder) return SendError(response, 409, "path/not_found/.");
  // Carries the full size beside the bytes, which lets a client notice a body that came up short.
  response.set_header("Dropbox-API-Result",
                      Metadata(node->Name, DisplayPath(*node), false, node->Bytes.size()).dump());
  response.set_content(node->Bytes, "application/octet-stream");
}

// Replaces an existing file without asking, so a caller that must not overwrite has to check
// first, as Upload does. Only a folder at the path is refused.
void TCloudTestServer::StoreFile(const std::string& path, const std::string& bytes,
                                 httplib::Response& response) {
  const std::string lower = LowerPath(path);
  const TNode* existing = Find(lower);
  if (existing && existing->IsFolder) return SendError(response, 409, "path/conflict/folder/.");
  EnsureFolder(ParentOf(lower), path.substr(0, path.rfind('/')));
  nodes_[lower] = {ParentOf(lower), NameOf(path), false, bytes};
  SendJson(response, Metadata(NameOf(path), path, false, bytes.size()));
}

void TCloudTestServer::Upload(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::string header = request.get_header_value("Dropbox-API-Arg");
  const std::optional<json> argument = Argument(request);
  if (!IsAscii(header) || !argument) return SendError(response, 400, "bad_argument/");
  const std::string path = StringField(*argument, "path");
  std::lock_guard lock(mutex_);
  // A missing mode, or one that is not a string, counts as not overwriting and so conflicts with
  // anything at the path.
  if (StringField(*argument, "mode") != "overwrite" && Find(path)) {
    return SendError(response, 409, "path/conflict/file/.");
  }
  StoreFile(path, request.body, response);
}

void TCloudTestServer::SessionStart(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  std::lock_guard lock(mutex_);
  const std::string id = NewToken("session");
  // The first part of the file may come with this call, so the next offset is the length of this
  // body, not necessarily 0.
  sessions_[id] = request.body;
  SendJson(response, {{"session_id", id}});
}

void TCloudTestServer::SessionAppend(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::optional<json> argument = Argument(request);
  if (!argument || !argument->contains("cursor")) return SendError(response, 400, "bad_argument/");
  const json& cursor = (*argument)["cursor"];
  std::lock_guard lock(mutex_);
  const auto session = sessions_.find(StringField(cursor, "session_id"));
  if (session == sessions_.end()) return SendError(response, 409, "not_found/");
  // The offset must equal the bytes gathered so far: after a start with 4 bytes, only an append at
  // 4 is taken. Sending a stored part again is refused, so it cannot be added twice. A missing
  // offset counts as -1 and never fits.
  if (cursor.value("offset", -1) != static_cast<int64_t>(session->second.size())) {
    return SendError(response, 409, "incorrect_offset/");
  }
  session->second += request.body;
  // The body is the JSON text null, as the call has nothing to report.
  SendJson(response, nullptr);
}

void TCloudTestServer::SessionFinish(const httplib::Request& request, httplib::Response& response) {
  if (!IsAuthorised(request, response)) return;
  const std::optional<json> argument = Argument(request);
  if (!argument || !argument->contains("cursor") || !argument->contains("commit")) {
    return SendError(response, 400, "bad_argument/");
  }
  const json& cursor = (*argument)["cursor"];
  std::lock_guard lock(mutex_);
  const auto session = sessions_.find(StringField(cursor, "session_id"));
  if (session == sessions_.end()) return SendError(response, 409, "lookup_failed/not_found/");
  if (cursor.value("offset", -1) != static_cast<int64_t>(session->second.size())) {
    return SendError(response, 409, "lookup_failed/incorrect_offset/");
  }
  // The last part may come with the finishing call. The bytes are joined before the erase, which
  // ends the iterator's life.
  const std::string bytes = session->second + request.body;
  // The session is gone even if StoreFile then refuses because of a folder at the path; the client
  // has to start a new one.
  sessions_.erase(session);
  StoreFile(StringField((*argument)["commit"], "path"), bytes, response);
}

// ---- Switches and records -----------------------------------------------------------------------

void TCloudTestServer::SetFault(const std::string& route, TCloudFault fault, int count) {
  std::lock_guard lock(mutex_);
  // Added at the end, so faults set one after another take effect in that order: one Hang and then
  // two Conflicts fail the first, second and third call.
  faults_[route].insert(faults_[route].end(), count, fault);
}

void TCloudTestServer::SetPageSize(int pageSize) {
  std::lock_guard lock(mutex_);
  pageSize_ = pageSize;
}

void TCloudTestServer::SetRetryAfterS(int seconds) {
  std::lock_guard lock(mutex_);
  retryAfterS_ = seconds;
}

void TCloudTestServer::SetHangMs(int64_t ms) {
  std::lock_guard lock(mutex_);
  // Read when a call begins to hang, so a call already waiting keeps its old time.
  hangMs_ = ms;
}

void TCloudTestServer::SetOversizeBytes(int64_t bytes) {
  std::lock_guard lock(mutex_);
  oversizeBytes_ = bytes;
}

std::vector<TCloudRequestRecord> TCloudTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  // A copy, because server threads may go on adding records while the test reads them.
  return requests_;
}

int TCloudTestServer::CountRequests(const std::string& route) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(),
                    [&](const TCloudRequestRecord& r) { return r.Route == route; }));
}

}  // namespace testsupport
