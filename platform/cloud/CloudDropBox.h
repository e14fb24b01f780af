#pragma once
// The Dropbox storage component: OAuth2 with a loopback redirect, token persistence in an ini
// file, and the file calls of version 2 of the Dropbox HTTP API.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/CloudHttp.h"
#include "platform/rtl/System.h"

class TCloudAuthListener;

/// Kind of a cloud item, as the storage component numbers it.
enum class TCloudItemType : int32_t { File = 0, Folder = 1 };

/// One entry of a folder listing.
struct TCloudItem {
  /// The name as the service gives it; not checked (callers check it before it names a file).
  std::string FileName;
  TCloudItemType ItemType = TCloudItemType::File;
  /// Bytes; 0 for a folder.
  int64_t Size = 0;
  /// Full cloud path ("/Gybeline/Maps/a.map"), as the service displays it.
  std::string Path;

  bool IsFile() const { return ItemType == TCloudItemType::File; }
};
using TCloudItems = std::vector<TCloudItem>;

/// Where the component reaches the service; tests point them at a local server.
struct TCloudEndpoints {
  /// Calls and the token exchange.
  std::string ApiURL = "https://api.dropboxapi.com";
  /// Downloads and uploads.
  std::string ContentURL = "https://content.dropboxapi.com";
  /// The authorisation page the browser opens.
  std::string AuthorizeURL = "https://www.dropbox.com/oauth2/authorize";
};

/// One connection to one Dropbox account. The calls may run on any thread, one at a time per
/// call; the tokens are guarded, so a refresh on one thread and a call on another do not race.
/// Settings (the public fields) change only while no call and no authorisation runs.
class TCloudDropBox : public TObject {
 public:
  TCloudDropBox();
  /// Ends a running authorisation (without its events) and joins its thread.
  ~TCloudDropBox() override;
  TCloudDropBox(const TCloudDropBox&) = delete;
  TCloudDropBox& operator=(const TCloudDropBox&) = delete;

  // ---- Settings -------------------------------------------------------------------------------
  /// The application's key and secret (the app's registration at the service).
  std::string AppKey;
  std::string AppSecret;
  /// Scheme and host of the redirect; the listener itself always binds 127.0.0.1.
  std::string CallBackURL = "http://127.0.0.1";
  /// Port of the loopback listener; 0 takes any free port (tests).
  int32_t CallBackPort = 80;
  /// The ini file that keeps the tokens (written owner-only) and its section.
  std::string PersistIniFile;
  std::string PersistSection = "TOKENS";
  /// Shown as the title of the authorisation.
  std::string AuthFormCaption;
  TCloudEndpoints Endpoints;
  TCloudHttpOptions Http;
  /// Longest wait for the browser's answer before the authorisation counts as closed.
  int64_t AuthTimeoutMs = 300000;
  /// Files up to this size go up in one call; larger ones in an upload session of chunks of
  /// UploadChunkSize bytes. The service takes at most 150 MiB in one call.
  int64_t UploadSingleLimit = 150LL * 1024 * 1024;
  int64_t UploadChunkSize = 8LL * 1024 * 1024;
  /// The largest file moved either way. A transfer is held whole in memory, and no file of the
  /// program's own comes near this; a larger one is refused before anything is sent.
  int64_t MaxTransferSize = 256LL * 1024 * 1024;
  /// Opens the authorisation page; by default the desktop's browser (xdg-open, no shell).
  std::function<void(const std::string& url)> OnOpenBrowser;

  // ---- Events (they run on the authorisation's own thread) ------------------------------------
  /// A new access token was received through the browser authorisation.
  TNotifyEvent OnReceivedAccessToken;
  /// The user refused access in the browser.
  TNotifyEvent OnAccessDenied;
  /// The authorisation ended without an answer (closed, or AuthTimeoutMs passed).
  TNotifyEvent OnAuthFormClose;

  // ---- Tokens ---------------------------------------------------------------------------------
  /// Reads the tokens from PersistSection of PersistIniFile; a missing file or key gives none.
  /// Throws EInOutError when an existing file cannot be read.
  void LoadTokens();
  /// Writes the tokens into the ini file, which is created owner-only (0600). Throws EInOutError.
  void SaveTokens();
  /// Drops the tokens in memory and removes the section from the ini file when it exists.
  void ClearTokens();
  /// Whether an access token is held (not whether the service accepts it).
  bool HasAccessToken() const;
  /// Asks the service for the current account: true when it accepts the access token, false
  /// when it refuses it or there is none. Throws ECloudError when no answer came.
  bool TestTokens();
  /// Trades the refresh token for a new access token: true when that worked, false when there
  /// is no refresh token or the service refuses it. Throws ECloudError when no answer came.
  bool RefreshAccess();
  /// Drops the tokens held in memory; the ini file stays as it is.
  void Logout();
  /// Whether the service answers at all (any status counts): a reachability test that sends no
  /// token and changes nothing, neither here nor at the service. False when no answer came or
  /// the requests are cancelled.
  bool IsReachable();

  // ---- Browser authorisation ------------------------------------------------------------------
  /// Starts the code flow: listens on the loopback port and opens the authorisation page; returns
  /// once the page has been handed to the browser. The answer comes later as one of the three
  /// events. A running authorisation is ended first. Throws ECloudError when the port cannot be
  /// bound or AppKey is empty.
  void DoAuth();
  /// Ends a running authorisation as if the user closed it (OnAuthFormClose).
  void CloseAuth();

  // ---- Files (folder arguments: "/Gybeline/Maps", "Gybeline/Maps" or "/" for the root) -------
  /// The folder's files and folders, all pages of the listing. Throws ECloudError, never gives
  /// an empty list for a folder it could not list; a missing folder has ErrorSummary
  /// "path/not_found/...". A page above its byte bound or nested too deep, or pages that add up
  /// to more than Http.MaxListingEntries entries, end the listing with ECloudAnswerTooLarge.
  TCloudItems GetFolderList(const std::string& folder);
  /// Creates the folder and gives its item. Throws ECloudError (also when it exists).
  TCloudItem CreateFolder(const std::string& folder);
  /// Stores the file's bytes in localFileName, through a temporary file renamed into place: a
  /// failed or cut-off download leaves an existing local file as it was. item is the file as a
  /// listing gave it: a body larger than its Size (the file grew since), or a Size above
  /// MaxTransferSize, is refused with ECloudTooLarge. Throws ECloudError, or EInOutError when
  /// the local file cannot be written.
  void Download(const TCloudItem& item, const std::string& localFileName);
  /// Uploads the local file into the folder under its own name, replacing a cloud file of that
  /// name in one step (nothing is deleted first). Gives the new item. A file above
  /// MaxTransferSize is refused with ECloudTooLarge, which names it. Throws ECloudError, or
  /// EInOutError when the local file cannot be read.
  TCloudItem Upload(const TCloudItem& folder, const std::string& localFileName);
  /// Deletes the file or folder. Throws ECloudError.
  void Delete(const TCloudItem& item);

  /// Makes every running and later call give up with ECloudError, until ResumeRequests.
  void CancelRequests();
  void ResumeRequests();

 private:
  struct TTokens {
    std::string Access;
    std::string Refresh;
  };
  TTokens Tokens() const;
  TCloudHttpResponse Exchange(TCloudHttpRequest request);
  TCloudHttpResponse CallApi(const std::string& route, const std::string& argument,
                             int64_t maxBodyBytes = -1);
  TCloudHttpResponse CallContent(const std::string& route, const std::string& argument,
                                 std::string body, int64_t maxBodyBytes = -1);
  void RefuseAboveMaxTransfer(const std::string& route, const std::string& name,
                              int64_t size) const;
  TCloudHttpResponse CallAuthorised(TCloudHttpRequest request);
  bool RequestTokens(const std::vector<std::pair<std::string, std::string>>& grant,
                     const std::string& callName);
  std::string RedirectUri(int32_t port) const;
  void RunAuthorisation(std::shared_ptr<TCloudAuthListener> listener, std::string redirectUri);
  void EndAuthorisation();
  TCloudItem UploadSession(const std::string& path, const std::string& localFileName);

  mutable std::mutex tokenMutex_;
  TTokens tokens_;  // guarded by tokenMutex_
  std::atomic<bool> cancelled_{false};
  std::mutex authMutex_;
  std::shared_ptr<TCloudAuthListener> listener_;  // guarded by authMutex_
  std::thread authThread_;  // guarded by authMutex_
  std::atomic<bool> authEnding_{false};
};
