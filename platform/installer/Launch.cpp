/*
 * Turns launch and URL requests into log entries and, in Spawn mode, into child processes.
 * LaunchItem finds the executable through ExecutableOf, OpenURL checks the scheme, and both end in
 * Spawn, which notes each child's pid. ReapLaunchedPrograms later collects the ended children from
 * that list. The mode, both logs and the pids share one process-wide state.
 */
#include "platform/installer/Launch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ifw {

struct TLaunchState {
  TLaunchMode Mode = TLaunchMode::RecordOnly;
  std::vector<TLaunchRecord> Launches;
  std::vector<std::string> URLs;
  std::vector<pid_t> Running;  ///< spawned processes not yet reaped
};

static TLaunchState& State() {
  static TLaunchState state;
  return state;
}

void SetLaunchMode(TLaunchMode mode) { State().Mode = mode; }
const std::vector<TLaunchRecord>& LaunchLog() { return State().Launches; }
const std::vector<std::string>& OpenedURLs() { return State().URLs; }

void ClearLaunchLog() {
  // Only the logs are emptied. Running keeps its pids, as children still have to be reaped after
  // the log is cleared.
  State().Launches.clear();
  State().URLs.clear();
}

static bool EndsWithApp(const std::string& name) {
  // A name that is just ".app" is no bundle, so the part before the suffix is never empty.
  if (name.size() <= 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return tail == ".app";
}

// The file to execute for item: a bundle's Contents/MacOS/<name>, else the item itself.
static std::optional<TFolderItem> ExecutableOf(const TFolderItem& item) {
  if (!item.IsDirectory()) return item;
  const std::string name = item.Name();
  if (!EndsWithApp(name)) return std::nullopt;
  auto contents = item.Child("Contents");
  auto macOS = contents ? contents->Child("MacOS") : std::nullopt;
  // "Demo.app" leads to "Demo.app/Contents/MacOS/Demo"; whether that exists is left to LaunchItem
  // to test.
  return macOS ? macOS->Child(name.substr(0, name.size() - 4)) : std::nullopt;
}

size_t ReapLaunchedPrograms() {
  std::vector<pid_t>& running = State().Running;
  std::erase_if(running, [](pid_t pid) {
    int status = 0;
    pid_t done = 0;
    do {
      // WNOHANG makes this return at once, with 0 for a child still running, whose pid then stays
      // in the list.
      done = ::waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    return done != 0;  // ended and reaped now, or already reaped by someone else
  });
  return running.size();
}

static bool Spawn(const std::string& program, const std::vector<std::string>& arguments,
                  bool searchPath) {
  ReapLaunchedPrograms();
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must be complete before this loop and
  // outlive the spawn call.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // These calls return the error number itself, so result is tested and not errno.
  const int result =
      searchPath ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                 : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (result != 0) return false;
  State().Running.push_back(pid);
  return true;
}

bool LaunchItem(const TFolderItem& item, const std::vector<std::string>& arguments, bool activate) {
  // Recorded before the checks, so the log also holds launches that return false.
  State().Launches.push_back({item.NativePath(), arguments, activate});
  const auto executable = ExecutableOf(item);
  if (!executable || !executable->Exists() || ::access(executable->NativePath().c_str(), X_OK) != 0)
    return false;
  if (State().Mode == TLaunchMode::RecordOnly) return true;
  return Spawn(executable->NativePath(), arguments, false);
}

static bool HasWebScheme(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return head.starts_with("http://") || head.starts_with("https://");
}

bool OpenURL(const std::string& url) {
  if (!HasWebScheme(url)) return false;
  State().URLs.push_back(url);
  if (State().Mode == TLaunchMode::RecordOnly) return true;
  return Spawn("xdg-open", {url}, true);
}

}  // namespace ifw
