#pragma once
// What the engine tests share: the bundle writer, zip payloads made by the zip tool and listed by
// unzip, and a sandbox home with its Applications, Desktop and temporary folders.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "installer/engine/BootpackEngineWindow.h"
#include "installer/ui/InstallerUtilities.h"
#include "tests/installer/support/BundleWriter.h"
#include "tests/platform/installer/InstallerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace enginetest {

namespace fs = std::filesystem;
using namespace bundlewriter;

/// Zips the folder top of root with the zip tool into zipPath; returns the zip's bytes.
inline std::string ZipFolder(const fs::path& root, const std::string& top,
                             const fs::path& zipPath) {
  const auto zip = ZipTree(root, top, zipPath);
  EXPECT_TRUE(zip.has_value()) << "zip failed for " << root / top;
  return zip.value_or("");
}

/// The entry names unzip lists for a zip, sorted (folders end with "/").
inline std::vector<std::string> UnzipListing(const fs::path& zipPath) {
  const auto listing = testsupport::RunTool("unzip -Z1 '" + zipPath.string() + "'");
  EXPECT_TRUE(listing.has_value());
  std::vector<std::string> names;
  std::istringstream lines(listing.value_or(""));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  std::sort(names.begin(), names.end());
  return names;
}

/// The tree below parent / top as zip entry names ("top/", "top/a.txt", ...), sorted.
inline std::vector<std::string> TreeListing(const fs::path& parent, const std::string& top) {
  std::vector<std::string> names{top + "/"};
  for (const auto& entry : fs::recursive_directory_iterator(parent / top)) {
    std::string name = fs::relative(entry.path(), parent).string();
    if (entry.is_directory() && !entry.is_symlink()) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// The names of folder's entries, sorted.
inline std::vector<std::string> EntryNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

/// Whether folder holds an entry whose name starts with prefix.
inline bool HoldsEntryStartingWith(const fs::path& folder, const std::string& prefix) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with(prefix)) return true;
  return false;
}

/// Another process that holds a folder's lock, as a running installer holds its staging folder's,
// until it is destroyed.
class TLockHolder {
 public:
  explicit TLockHolder(const fs::path& folder) {
    int ready[2];
    int release[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release), 0);
    pid_ = ::fork();
    char byte = 'x';
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);  // else the holder would wait on its own end of the pipe
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
      if (held && ::write(ready[1], &byte, 1) == 1) (void)::read(release[0], &byte, 1);
      ::_exit(held ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    held_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~TLockHolder() {
    ::close(release_);
    ::waitpid(pid_, nullptr, 0);
  }
  TLockHolder(const TLockHolder&) = delete;
  TLockHolder& operator=(const TLockHolder&) = delete;
  bool Held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

/// A sandbox home (Applications, Desktop) and temporary folder per test, over a fresh
/// application on the stepping clock.
class TEngineTest : public installertest::TInstallerTest {
 protected:
  TEngineTest()
      : home_("HOME", (root_.Path() / "home").string()),
        tmp_("TMPDIR", (root_.Path() / "tmp").string()),
        desktop_("XDG_DESKTOP_DIR", (root_.Path() / "home" / "Desktop").string()),
        runtime_("XDG_RUNTIME_DIR", (root_.Path() / "run").string()) {
    for (const char* folder : {"home/Applications", "home/Desktop", "tmp", "run", "media"})
      fs::create_directories(root_.Path() / folder);
    fs::permissions(root_.Path() / "run", fs::perms::owner_all);
  }
  fs::path Applications() const { return root_.Path() / "home" / "Applications"; }
  fs::path Desktop() const { return root_.Path() / "home" / "Desktop"; }
  fs::path Temporary() const { return root_.Path() / "tmp"; }
  fs::path Media() const { return root_.Path() / "media"; }
  fs::path Work() const { return root_.Path(); }

  /// Runs action; true when it quit the application.
  static bool Quits(const std::function<void()>& action) {
    try {
      action();
    } catch (const ifw::EQuit&) {
      return true;
    }
    return false;
  }
  /// Message boxes shown so far.
  std::vector<std::string> Messages() { return TheApp().MessageBoxes(); }

  testsupport::TTempDir root_;
  testsupport::TScopedEnv home_;
  testsupport::TScopedEnv tmp_;
  testsupport::TScopedEnv desktop_;
  testsupport::TScopedEnv runtime_;
};

}  // namespace enginetest
