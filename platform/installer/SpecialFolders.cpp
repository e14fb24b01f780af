/*
 * Finds the user's folders and the running program from the environment, the account database, the
 * desktop configuration and /proc. Lookups go from the most specific source to a fixed fallback,
 * and the helpers pass an empty string to say that a source gave nothing. The application's folder
 * is worked out from the executable's path, so an override of that path moves it too.
 */
#include "platform/installer/SpecialFolders.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace ifw {

static std::optional<std::string>& ExecutableOverride() {
  static std::optional<std::string> path;
  return path;
}

void SetExecutablePathOverride(std::optional<std::string> path) {
  ExecutableOverride() = std::move(path);
}

static std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty and relative values all come back as an empty string, so callers need one test
  // before they fall back.
  return value && *value == '/' ? value : "";
}

static std::string HomePath() {
  if (std::string home = AbsoluteEnv("HOME"); !home.empty()) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

std::optional<TFolderItem> HomeFolder() { return TFolderItem::FromPosixPath(HomePath()); }

std::optional<TFolderItem> ApplicationsFolder() {
  return TFolderItem::FromPosixPath(HomePath() + "/Applications");
}

// The XDG_DESKTOP_DIR line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
static std::string DesktopFromUserDirs(const std::string& home) {
  std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream in(config + "/user-dirs.dirs");
  const std::string key = "XDG_DESKTOP_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The prefix test comes first and guarantees a line that is not empty, which back() requires.
    // A commented-out line fails it and is passed over.
    if (!line.starts_with(key) || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // With home "/home/u", the value "$HOME/Desk" loses its first 5 characters and becomes
    // "/home/u/Desk".
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    return value;
  }
  // Also reached when the file cannot be opened, since the loop then reads no line.
  return "";
}

std::optional<TFolderItem> DesktopFolder() {
  const std::string home = HomePath();
  if (std::string desktop = AbsoluteEnv("XDG_DESKTOP_DIR"); !desktop.empty())
    return TFolderItem::FromPosixPath(desktop);
  if (std::string desktop = DesktopFromUserDirs(home); !desktop.empty())
    return TFolderItem::FromPosixPath(desktop);
  return TFolderItem::FromPosixPath(home + "/Desktop");
}

std::optional<TFolderItem> TemporaryFolder() {
  const std::string temporary = AbsoluteEnv("TMPDIR");
  return TFolderItem::FromPosixPath(temporary.empty() ? "/tmp" : temporary);
}

std::optional<TFolderItem> ExecutableFile() {
  if (ExecutableOverride()) return TFolderItem::FromPosixPath(*ExecutableOverride());
  char path[PATH_MAX];
  // readlink does not end the path with a null, so the string below is built from the returned
  // size.
  const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (size <= 0) return std::nullopt;
  return TFolderItem::FromPosixPath(std::string(path, static_cast<size_t>(size)));
}

}  // namespace ifw

namespace ifw {

static bool IsBundleName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // The length test keeps a folder named just ".app" from counting as a bundle.
  return name.size() > 4 && name.ends_with(".app");
}

std::optional<TFolderItem> ApplicationFolder() {
  const auto executable = ExecutableFile();
  if (!executable) return std::nullopt;
  // Climbs from the executable's folder and stops at the innermost bundle:
  // "/Apps/Setup.app/Contents/MacOS/Setup" gives "/Apps". At the top without a match, the
  // executable's own folder is the answer.
  for (auto item = executable->Parent(); item; item = item->Parent())
    if (IsBundleName(item->Name())) return item->Parent();
  return executable->Parent();
}

}  // namespace ifw
