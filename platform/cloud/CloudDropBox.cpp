/*
 * Signs a user in to Dropbox and lists, creates, transfers and deletes items there over HTTP. File
 * operations go through CallApi or CallContent into CallAuthorised, which adds the access token
 * and turns a final status other than 200 into ECloudError; the answers are then decoded by the
 * functions of CloudAnswers. DoAuth starts the browser sign-in, whose own thread trades the code
 * for tokens and reports through callbacks. tokenMutex_ guards the tokens, authMutex_ guards the
 * listener and the thread handle, and neither is held during a network call.
 */
#include "platform/cloud/CloudDropBox.h"

#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/cloud/CloudAnswers.h"
#include "platform/cloud/CloudAuthListener.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

extern char** environ;

namespace {

using json = nlohmann::json;

constexpr const char* kAccessTokenKey = "ACCESS_TOKEN";
constexpr const char* kRefreshTokenKey = "REFRESH_TOKEN";
constexpr const char* kSummaryNotFound = "path/not_found";
// A server that always says "has_more" must not keep a listing going for ever.
constexpr int kMaxListingPages = 100000;

// The service wants its JSON argument headers in ASCII: other characters as \u escapes.
std::string AsciiJson(const json& value, const std::string& callName) {
  try {
    return value.dump(-1, ' ', true);
  } catch (const json::exception&) {
    throw ECloudError("Cloud call " + callName + ": a name is not valid UTF-8", 0);
  }
}

// The service's summary goes into the message and is also passed on by itself, so that code need
// not search the message for it. A body without a readable summary leaves the message ending at
// the status, as in "failed: HTTP 500".
ECloudError CallFailed(const TCloudHttpRequest& request, const TCloudHttpResponse& response) {
  const std::string summary = DecodeErrorSummary(response.Body);
  std::string message =
      "Cloud call " + request.CallName + " failed: HTTP " + std::to_string(response.Status);
  if (!summary.empty()) message += " " + summary;
  return ECloudError(message, response.Status, summary);
}

// "/Gybeline/Maps/" and "Gybeline/Maps" give "/Gybeline/Maps"; the root is "" to the service.
std::string ServicePath(const std::string& path) {
  std::string result = path;
  while (!result.empty() && result.back() == '/') result.pop_back();
  // Tested after the trailing slashes are gone: "/" has become "" by now and must stay so, not get
  // its slash back.
  if (!result.empty() && result.front() != '/') result.insert(result.begin(), '/');
  return result;
}

// The kernel's generator, which OpenSSL's seeds from: no library to load for sixteen bytes.
std::string RandomState() {
  unsigned char bytes[16];
  // A short count is refused as well as -1, since the rest of the bytes would be uninitialised.
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
    throw ECloudError("No random state for the authorisation", 0);
  static const char* const kHex = "0123456789abcdef";
  std::string text;
  for (const unsigned char b : bytes) {
    // The high four bits come first, so 0x3f gives "3f"; sixteen bytes make 32 characters, none of
    // which needs escaping in a URL.
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return text;
}

// The desktop's browser, started with an argument vector: the address never meets a shell.
void OpenDesktopBrowser(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // A browser that cannot be started is not an error here: the listener goes on waiting until its
  // timeout or CloseAuth.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return;
  int status = 0;
  // Collects the ended child, which would otherwise stay behind as a zombie. The caller is held
  // until xdg-open exits.
  waitpid(pid, &status, 0);
}

}  // namespace

TCloudDropBox::TCloudDropBox() = default;

// The sign-in thread uses this object's members, so it has to be joined before they are destroyed.
TCloudDropBox::~TCloudDropBox() { EndAuthorisation(); }

// ---- Tokens -------------------------------------------------------------------------------------

TCloudDropBox::TTokens TCloudDropBox::Tokens() const {
  // Gives a copy, so that both tokens belong to the same moment and callers can go on to a network
  // call without the lock.
  std::lock_guard lock(tokenMutex_);
  return tokens_;
}

bool TCloudDropBox::HasAccessToken() const { return !Tokens().Access.empty(); }

void TCloudDropBox::LoadTokens() {
  TTokens loaded;
  if (!PersistIniFile.empty()) {
    const TIniFile ini(PersistIniFile);
    loaded.Access = ini.ReadString(PersistSection, kAccessTokenKey, "");
    loaded.Refresh = ini.ReadString(PersistSection, kRefreshTokenKey, "");
  }
  // The file is read before the lock is taken. Both tokens are replaced together, so with no file
  // configured, or none of the keys in it, the tokens held so far are dropped.
  std::lock_guard lock(tokenMutex_);
  tokens_ = loaded;
}

void TCloudDropBox::SaveTokens() {
  if (PersistIniFile.empty()) return;
  const TTokens tokens = Tokens();
  TIniFile ini(PersistIniFile, TIniFile::TAccess::OwnerOnly);
  ini.WriteString(PersistSection, kAccessTokenKey, tokens.Access);
  ini.WriteString(PersistSection, kRefreshTokenKey, tokens.Refresh);
  ini.UpdateFile();
}

// Forgets the tokens in memory first, then erases the whole PersistSection from the file, any
// other keys in it included. Logout alone leaves the file as it is, so LoadTokens could bring the
// tokens back.
void TCloudDropBox::ClearTokens() {
  Logout();
  if (PersistIniFile.empty() || !FileExists(PersistIniFile)) return;
  TIniFile ini(PersistIniFile, TIniFile::TAccess::OwnerOnly);
  ini.EraseSection(PersistSection);
  ini.UpdateFile();
}

void TCloudDropBox::Logout() {
  std::lock_guard lock(tokenMutex_);
  tokens_ = {};
}

bool TCloudDropBox::IsReachable() {
  TCloudHttpOptions once = Http;
  // A single try, so that the check does not go through the retries of an ordinary call.
  once.MaxRetries = 0;
  try {
    PerformCloudRequest({Endpoints.ApiURL + "/2/check/app",
                         {"Content-Type: application/json"},
                         "{}",
                         false,
                         "check/app"},
                        once, cancelled_);
    // The status is not looked at: an answer that refuses the call still shows that the service is
    // there. Only a call that throws counts as unreachable.
    return true;
  } catch (const ECloudError&) {
    return false;
  }
}

bool TCloudDropBox::TestTokens() {
  const TTokens tokens = Tokens();
  if (tokens.Access.empty()) return false;
  // The route takes no argument, which is sent as the JSON text null. The request goes through
  // Exchange and not CallAuthorised, so an expired token is reported as false and not quietly
  // refreshed.
  TCloudHttpRequest request{
      Endpoints.ApiURL + "/2/users/get_current_account",
      {"Authorization: Bearer " + tokens.Access, "Content-Type: application/json"},
      "null",
      false,
      "users/get_current_account"};
  const TCloudHttpResponse response = Exchange(request);
  if (response.Status == 200) return true;
  // These two statuses are taken as a verdict on the token; others, such as 500, say nothing about
  // it and throw.
  if (response.Status == 400 || response.Status == 401) return false;
  throw CallFailed(request, response);
}

// False means that there is no refresh token or that the service turned it down; other failures
// throw, so a caller such as CallAuthorised passes them on.
bool TCloudDropBox::RefreshAccess() {
  const TTokens tokens = Tokens();
  if (tokens.Refresh.empty()) return false;
  return RequestTokens({{"grant_type", "refresh_token"}, {"refresh_token", tokens.Refresh}},
                       "oauth2/token (refresh)");
}

// Serves both the code grant and the refresh grant: the caller's fields go out as a form together
// with the application's key and secret. A 400 or 401 means that the grant was turned down and
// gives false with the tokens unchanged.
bool TCloudDropBox::RequestTokens(const std::vector<std::pair<std::string, std::string>>& grant,
                                  const std::string& callName) {
  auto form = grant;
  form.emplace_back("client_id", AppKey);
  form.emplace_back("client_secret", AppSecret);
  TCloudHttpRequest request{Endpoints.ApiURL + "/oauth2/token",
                            {"Content-Type: application/x-www-form-urlencoded"},
                            FormEncode(form),
                            false,
                            callName};
  const TCloudHttpResponse response = Exchange(request);
  if (response.Status == 400 || response.Status == 401) return false;
  if (response.Status != 200) throw CallFailed(request, response);
  // Decoded before tokens_ is touched, so that a malformed answer throws and leaves the old tokens
  // in place.
  TCloudTokenAnswer answer = DecodeTokenAnswer(response.Body, callName);
  std::lock_guard lock(tokenMutex_);
  tokens_.Access = std::move(answer.Access);
  // A refresh answer carries no new refresh token: the old one stays valid.
  if (!answer.Refresh.empty()) tokens_.Refresh = std::move(answer.Refresh);
  return true;
}

// ---- Calls --------------------------------------------------------------------------------------

void TCloudDropBox::CancelRequests() { cancelled_ = true; }

// CancelRequests leaves the flag set, and Exchange hands it to later calls too, until this clears
// it.
void TCloudDropBox::ResumeRequests() { cancelled_ = false; }

TCloudHttpResponse TCloudDropBox::Exchange(TCloudHttpRequest request) {
  return PerformCloudRequest(request, Http, cancelled_);
}

// An expired access token is refreshed once and the call made again.
TCloudHttpResponse TCloudDropBox::CallAuthorised(TCloudHttpRequest request) {
  // The index the new header will get, so that a second try replaces the old token instead of
  // adding another Authorization line. With one header already there it is 1.
  const size_t authorisationLine = request.Headers.size();
  request.Headers.push_back("Authorization: Bearer " + Tokens().Access);
  TCloudHttpResponse response = Exchange(request);
  if (response.Status == 401 && RefreshAccess()) {
    // RefreshAccess stored the new token in tokens_, so it is read again. A second 401 is not
    // refreshed once more but fails below.
    request.Headers[authorisationLine] = "Authorization: Bearer " + Tokens().Access;
    response = Exchange(request);
  }
  if (response.Status != 200) throw CallFailed(request, response);
  return response;
}

TCloudHttpResponse TCloudDropBox::CallApi(const std::string& route, const std::string& argument,
                                          int64_t maxBodyBytes) {
  return CallAuthorised({Endpoints.ApiURL + "/2/" + route,
                         {"Content-Type: application/json"},
                         argument,
                         false,
                         route,
                         maxBodyBytes});
}

// The argument travels in a header because the body is the file's own bytes, which is why it has
// to come from AsciiJson. A header given to libcurl as a name and a bare colon is left out of the
// request.
TCloudHttpResponse TCloudDropBox::CallContent(const std::string& route, const std::string& argument,
                                              std::string body, int64_t maxBodyBytes) {
  // A download sends no body; libcurl would otherwise label it as a form, which the service
  // refuses.
  const std::string contentType =
      body.empty() ? "Content-Type:" : "Content-Type: application/octet-stream";
  return CallAuthorised({Endpoints.ContentURL + "/2/" + route,
                         {"Dropbox-API-Arg: " + argument, contentType},
                         std::move(body),
                         false,
                         route,
                         maxBodyBytes});
}

// ---- Files --------------------------------------------------------------------------------------

TCloudItems TCloudDropBox::GetFolderList(const std::string& folder) {
  TCloudItems items;
  std::string route = "files/list_folder";
  std::string argument = AsciiJson({{"path", ServicePath(folder)}, {"recursive", false}}, route);
  TCloudListingBound bound{Http.MaxListingEntries, 0};
  for (int pages = 0; pages < kMaxListingPages; ++pages) {
    TCloudListingPage page =
        DecodeListingPage(CallApi(route, argument, Http.MaxListingPageBytes).Body, route, bound);
    // Counts the entries left out of Items too, so the bound holds for the whole listing: with a
    // limit of 1000 and pages of 600, the second page is refused at its 401st entry.
    bound.EntriesBefore += page.EntryCount;
    std::move(page.Items.begin(), page.Items.end(), std::back_inserter(items));
    // Only HasMore ends the listing. A page may give no items, when its entries are all of kinds
    // left out, and still have others after it.
    if (!page.HasMore) return items;
    route = "files/list_folder/continue";
    // The cursor stands for the folder and its options, so later pages are asked for with it
    // alone. Route and argument have to change together.
    argument = AsciiJson({{"cursor", page.Cursor}}, route);
  }
  throw ECloudError("Cloud call files/list_folder: the listing does not end", 0);
}

TCloudItem TCloudDropBox::CreateFolder(const std::string& folder) {
  const std::string route = "files/create_folder_v2";
  // With autorename off, a name already taken is a failed call and not a second folder under
  // another name.
  return DecodeItemAnswer(
      CallApi(route, AsciiJson({{"path", ServicePath(folder)}, {"autorename", false}}, route)).Body,
      "metadata", TCloudItemType::Folder, route);
}

void TCloudDropBox::RefuseAboveMaxTransfer(const std::string& route, const std::string& name,
                                           int64_t size) const {
  // A size equal to the limit still passes.
  if (size <= MaxTransferSize) return;
  throw ECloudTooLarge("Cloud call " + route + ": " + name + " is " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(MaxTransferSize) +
                       " bytes a transfer may have");
}

void TCloudDropBox::Download(const TCloudItem& item, const std::string& localFileName) {
  const std::string route = "files/download";
  RefuseAboveMaxTransfer(route, item.FileName, item.Size);
  TCloudHttpResponse response;
  try {
    // The listed size is also the bound of the body. A file listed with 100 bytes that has since
    // grown to 120 is refused; one that shrank to 80 is accepted, as the result header then says
    // 80 as well.
    response =
        CallContent(route, AsciiJson({{"path", ServicePath(item.Path)}}, route), "", item.Size);
  } catch (const ECloudAnswerTooLarge& error) {
    // Only the file's own bytes outgrowing their listed size leave the file out; an error
    // answer too long to read is a failed call.
    if (error.StatusCode != 200) throw;
    throw ECloudTooLarge("Cloud call " + route + ": " + item.FileName + " is larger than the " +
                         std::to_string(item.Size) + " bytes its listing gave");
  }
  const auto result = response.Headers.find("dropbox-api-result");
  if (result == response.Headers.end()) throw ECloudError("Cloud call " + route + ": no result", 0);
  const int64_t size = DecodeDownloadSize(result->second, route);
  // Checked before anything is written, so that a body cut short does not replace the local file.
  if (size != static_cast<int64_t>(response.Body.size())) {
    throw ECloudError("Cloud call " + route + ": " + item.FileName + " came incomplete", 0);
  }
  SaveBytes(localFileName, response.Body);
}

// Shared by the single upload and the session, so that both commit alike: a file already at the
// path is replaced, and the user's devices show no notification.
static json CommitArgument(const std::string& path) {
  return {{"path", path}, {"mode", "overwrite"}, {"autorename", false}, {"mute", true}};
}

TCloudItem TCloudDropBox::Upload(const TCloudItem& folder, const std::string& localFileName) {
  const std::string route = "files/upload";
  const std::string name = ExtractFileName(localFileName);
  const int64_t size = FileSize(localFileName);
  RefuseAboveMaxTransfer(route, name, size);
  // The root is "" to ServicePath, so a file there becomes "/name" and not "//name".
  const std::string path = ServicePath(folder.Path) + "/" + name;
  // Compares with the single-call limit, not the transfer limit checked above; a file of exactly
  // UploadSingleLimit bytes still goes up in one call.
  if (size > UploadSingleLimit) return UploadSession(path, localFileName);
  return DecodeItemAnswer(
      CallContent(route, AsciiJson(CommitArgument(path), route), LoadBytes(localFileName)).Body, "",
      TCloudItemType::File, route);
}

// The file goes up in chunks and becomes visible only with the last one, replacing the old file
// in that one step.
TCloudItem TCloudDropBox::UploadSession(const std::string& path, const std::string& localFileName) {
  const std::string bytes = LoadBytes(localFileName);
  // At least 1, because a chunk of 0 would never move the offset and the loop below would not end.
  const size_t chunk = static_cast<size_t>(std::max<int64_t>(UploadChunkSize, 1));
  std::string route = "files/upload_session/start";
  const std::string sessionId = DecodeSessionAnswer(
      CallContent(route, AsciiJson({{"close", false}}, route), bytes.substr(0, chunk)).Body, route);
  // The offset is the count of bytes already sent. It never exceeds the size, so the unsigned
  // subtraction in the loop cannot wrap.
  size_t offset = std::min(chunk, bytes.size());
  route = "files/upload_session/append_v2";
  // Stops while the last chunk is still unsent, as the finishing call carries it. Ten bytes in
  // chunks of 4 go as 4 at the start, 4 appended and 2 at the finish; eight bytes go as 4 and 4
  // with no append.
  for (; bytes.size() - offset > chunk; offset += chunk) {
    const json cursor = {{"session_id", sessionId}, {"offset", offset}};
    CallContent(route, AsciiJson({{"cursor", cursor}, {"close", false}}, route),
                bytes.substr(offset, chunk));
  }
  route = "files/upload_session/finish";
  const json cursor = {{"session_id", sessionId}, {"offset", offset}};
  return DecodeItemAnswer(
      CallContent(route, AsciiJson({{"cursor", cursor}, {"commit", CommitArgument(path)}}, route),
                  bytes.substr(offset))
          .Body,
      "", TCloudItemType::File, route);
}

void TCloudDropBox::Delete(const TCloudItem& item) {
  const std::string route = "files/delete_v2";
  // The answer's body is not needed: CallApi has thrown unless the status was 200, so an item
  // already gone is an error to the caller.
  CallApi(route, AsciiJson({{"path", ServicePath(item.Path)}}, route));
}

// ---- Browser authorisation ----------------------------------------------------------------------

std::string TCloudDropBox::RedirectUri(int32_t port) const {
  // Port 80 is the default of HTTP and stays out of the address.
  return CallBackURL + (port == 80 ? "" : ":" + std::to_string(port)) + "/";
}

void TCloudDropBox::DoAuth() {
  // Ends an earlier sign-in first: its listener may hold the port, and assigning to a std::thread
  // that is still joinable would terminate the program.
  EndAuthorisation();
  if (AppKey.empty()) throw ECloudError("Cloud authorisation needs an application key", 0);
  const std::string state = RandomState();
  // Listens before the browser opens, so that the redirect finds it. A port that cannot be bound
  // throws here, before a thread exists. The redirect address then asks the listener for its port,
  // since CallBackPort may be 0.
  auto listener = std::make_shared<TCloudAuthListener>(CallBackPort, state);
  const std::string redirectUri = RedirectUri(listener->Port());
  // The offline access type asks for a refresh token beside the access token, which RefreshAccess
  // needs later.
  const std::string url = Endpoints.AuthorizeURL + "?" +
                          FormEncode({{"client_id", AppKey},
                                      {"response_type", "code"},
                                      {"token_access_type", "offline"},
                                      {"redirect_uri", redirectUri},
                                      {"state", state}});
  {
    std::lock_guard lock(authMutex_);
    listener_ = listener;
    authThread_ =
        std::thread([this, listener, redirectUri] { RunAuthorisation(listener, redirectUri); });
  }
  if (OnOpenBrowser) {
    OnOpenBrowser(url);
  } else {
    OpenDesktopBrowser(url);
  }
}

// Runs on the sign-in thread, and so do the callbacks it makes. They must not call DoAuth or
// EndAuthorisation, which would have the thread join itself.
void TCloudDropBox::RunAuthorisation(std::shared_ptr<TCloudAuthListener> listener,
                                     std::string redirectUri) {
  const std::optional<TCloudAuthAnswer> answer = listener->WaitForAnswer(AuthTimeoutMs);
  {
    // The port is given back as soon as the answer is in: the listener goes with this thread.
    std::lock_guard lock(authMutex_);
    // From here on CloseAuth finds no listener and does nothing. EndAuthorisation may have taken
    // it already, hence the comparison.
    if (listener_ == listener) listener_.reset();
  }
  listener.reset();
  // Set while EndAuthorisation waits in join; the owner is then ending or restarting the sign-in
  // and gets no callback.
  if (authEnding_) return;
  if (answer && !answer->Granted) {
    if (OnAccessDenied) OnAccessDenied(this);
    return;
  }
  bool received = false;
  try {
    // Without an answer, after a timeout or CloseAuth, no request is made and received stays
    // false. The redirect address must be the one the browser was sent with, as OAuth2 has the
    // service compare them.
    received = answer && RequestTokens({{"grant_type", "authorization_code"},
                                        {"code", answer->Code},
                                        {"redirect_uri", redirectUri}},
                                       "oauth2/token");
  } catch (const ECloudError&) {
    received = false;  // no answer from the service: the authorisation ends without a token
  }
  // Tested again because the token request may have taken a while. Tokens it brought are stored by
  // then, even when no callback follows.
  if (authEnding_) return;
  if (received) {
    if (OnReceivedAccessToken) OnReceivedAccessToken(this);
    return;
  }
  // A timeout, CloseAuth, a code turned down and a failed token call all end here.
  if (OnAuthFormClose) OnAuthFormClose(this);
}

// Only wakes the waiting thread, which then finishes by itself and calls OnAuthFormClose; unlike
// EndAuthorisation it does not wait for that.
void TCloudDropBox::CloseAuth() {
  std::lock_guard lock(authMutex_);
  if (listener_) listener_->Close();
}

void TCloudDropBox::EndAuthorisation() {
  std::thread thread;
  std::shared_ptr<TCloudAuthListener> listener;
  {
    std::lock_guard lock(authMutex_);
    // Both handles are moved out under the lock and used after it is released: the sign-in thread
    // takes authMutex_ itself, so joining it with the lock held would deadlock.
    thread = std::move(authThread_);
    listener = std::move(listener_);
  }
  if (!thread.joinable()) return;
  // Set before the listener is closed, so that the woken thread already sees it and skips its
  // callbacks.
  authEnding_ = true;
  if (listener) listener->Close();
  // Also waits for a token request under way, which closing the listener does not interrupt.
  thread.join();
  // Cleared only after the join, so that the next sign-in reports again.
  authEnding_ = false;
}
