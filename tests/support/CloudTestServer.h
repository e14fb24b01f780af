#pragma once
// A local stand-in for the cloud storage service: it speaks version 2 of the Dropbox HTTP API
// (OAuth2 code flow and refresh, account test, folder listing with continuation, create folder,
// download, upload with sessions, delete) on 127.0.0.1 only, keeps its files in memory, and has
// switches that make a route fail in the ways the real service and networks do.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

/// How a route fails the next times it is called.
enum class TCloudFault {
  Hang,  ///< answers nothing for HangMs, then 503; the call changes nothing
  Unauthorized,  ///< 401 expired_access_token
  Conflict,  ///< 409 path/conflict
  TooManyRequests,  ///< 429 with Retry-After: RetryAfterS
  ServerError,  ///< 503
  TruncatedBody,  ///< the normal answer, cut off after half of its announced length
  DroppedConnection,  ///< the normal answer, chunked, and the connection closed midway
  ShortBody,  ///< the normal headers with a whole body of half the bytes they announce
  /// the normal answer, success or error, its body grown by OversizeBytes: a JSON object gets a
  /// member "padding" of that many blanks, other bodies that many bytes more
  OversizedBody,
  /// a listing page, within every byte bound, whose "entries" are OversizeBytes opening brackets
  /// followed by as many closing ones
  NestedBody,
};

/// One request the server received.
struct TCloudRequestRecord {
  std::string Route;  ///< e.g. "/2/files/upload"
  std::string Argument;  ///< the Dropbox-API-Arg header, else the body
  std::string Authorization;
};

class TCloudTestServer {
 public:
  static constexpr const char* kAppKey = "test-app-key";
  static constexpr const char* kAppSecret = "test-app-secret";

  /// Listens on 127.0.0.1, any free port; stops by itself after maxLifeMs at the latest, counted
  /// at the load's rate (`TLoadDeadline`).
  explicit TCloudTestServer(int64_t maxLifeMs = 60000);
  ~TCloudTestServer();
  TCloudTestServer(const TCloudTestServer&) = delete;
  TCloudTestServer& operator=(const TCloudTestServer&) = delete;

  /// "http://127.0.0.1:<port>".
  std::string BaseURL() const;
  /// Stops listening now (later calls are refused); the files stay readable.
  void Stop();

  // ---- Files (paths "/Gybeline/Maps/a.map"; letter case ignored as the service does) ---------
  /// Stores a file, creating its parent folders.
  void PutFile(const std::string& path, const std::string& bytes);
  /// Stores a file under a name the service itself would never give (traversal, separators).
  void PutRawFile(const std::string& folder, const std::string& name, const std::string& bytes);
  void PutFolder(const std::string& path);
  std::optional<std::string> GetFile(const std::string& path) const;
  bool Exists(const std::string& path) const;
  /// Names in the folder, sorted; folders end in "/".
  std::vector<std::string> ListNames(const std::string& folder) const;

  // ---- Accounts --------------------------------------------------------------------------------
  struct TGrant {
    std::string AccessToken;
    std::string RefreshToken;
  };
  /// A valid pair of tokens, as a finished authorisation would have stored.
  TGrant Grant();
  /// Every access token issued so far is refused from now on (401 expired_access_token).
  void ExpireAccessTokens();
  /// The browser authorisation answers "access_denied".
  void DenyAuthorisation(bool deny);

  // ---- Faults and records ------------------------------------------------------------------
  /// The next count calls of route (e.g. "/2/files/download") fail with fault.
  void SetFault(const std::string& route, TCloudFault fault, int count = 1);
  /// Entries per listing page (a smaller number forces continuations).
  void SetPageSize(int pageSize);
  void SetRetryAfterS(int seconds);
  void SetHangMs(int64_t ms);
  /// What OversizedBody adds to an answer, and how deep NestedBody nests; 1 MiB unless set.
  void SetOversizeBytes(int64_t bytes);
  std::vector<TCloudRequestRecord> Requests() const;
  int CountRequests(const std::string& route) const;

 private:
  struct TNode {
    std::string Parent;  // lower-case path of the folder holding it ("" for the root)
    std::string Name;
    bool IsFolder = false;
    std::string Bytes;
  };
  using THandler = void (TCloudTestServer::*)(const httplib::Request&, httplib::Response&);

  void Route(const std::string& route, THandler handler);
  bool ApplyFaultBefore(const std::string& route, const httplib::Request& request,
                        httplib::Response& response, std::optional<TCloudFault>& after);
  void ApplyFaultAfter(TCloudFault fault, httplib::Response& response);
  bool IsAuthorised(const httplib::Request& request, httplib::Response& response);

  void Authorize(const httplib::Request& request, httplib::Response& response);
  void Token(const httplib::Request& request, httplib::Response& response);
  void CurrentAccount(const httplib::Request& request, httplib::Response& response);
  void ListFolder(const httplib::Request& request, httplib::Response& response);
  void ListFolderContinue(const httplib::Request& request, httplib::Response& response);
  void CreateFolder(const httplib::Request& request, httplib::Response& response);
  void DeletePath(const httplib::Request& request, httplib::Response& response);
  void Download(const httplib::Request& request, httplib::Response& response);
  void Upload(const httplib::Request& request, httplib::Response& response);
  void SessionStart(const httplib::Request& request, httplib::Response& response);
  void SessionAppend(const httplib::Request& request, httplib::Response& response);
  void SessionFinish(const httplib::Request& request, httplib::Response& response);

  // With mutex_ held.
  void ListPage(const std::string& folder, size_t first, httplib::Response& response);
  void StoreFile(const std::string& path, const std::string& bytes, httplib::Response& response);
  void EnsureFolder(const std::string& lowerPath, const std::string& displayPath);
  const TNode* Find(const std::string& path) const;
  std::string DisplayPath(const TNode& node) const;
  std::string NewToken(const char* kind);

  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  std::thread lifeGuard_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, TNode> nodes_;  // by lower-case full path
  std::set<std::string> accessTokens_;
  std::set<std::string> expiredTokens_;
  std::set<std::string> refreshTokens_;
  std::map<std::string, std::string> codes_;  // authorisation code -> redirect_uri
  std::map<std::string, std::string> sessions_;
  std::map<std::string, std::vector<TCloudFault>> faults_;
  std::vector<TCloudRequestRecord> requests_;
  bool denyAuthorisation_ = false;
  int pageSize_ = 1000;
  int retryAfterS_ = 0;
  int64_t hangMs_ = 5000;
  int64_t oversizeBytes_ = 1024 * 1024;
  int counter_ = 0;
};

}  // namespace testsupport
