#pragma once
// Helpers shared by the tests: private temporary folders, fixture paths, environment overrides.
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

/// A new empty folder, removed with everything in it when this object goes.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  /// Path() / name, as text.
  std::string File(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

/// Sets an environment variable for the life of this object, then restores it.
class TScopedEnv {
 public:
  TScopedEnv(const std::string& name, const std::string& value);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

/// tests/fixtures/<name>.
std::string FixturePath(const std::string& name);

/// Whole file as bytes; empty when it cannot be read.
std::string ReadAll(const std::string& path);
/// Writes bytes to path, replacing it.
void WriteAll(const std::string& path, const std::string& bytes);

/// Ignores signal while it lives: a test that asks the program to end (std::raise) fails instead
/// of ending the test program when nothing takes the request.
class TSignalIgnored {
 public:
  explicit TSignalIgnored(int signal);
  ~TSignalIgnored();
  TSignalIgnored(const TSignalIgnored&) = delete;
  TSignalIgnored& operator=(const TSignalIgnored&) = delete;
  /// Whether the signal is still ignored (its handler is back after a taker has gone).
  bool StillIgnored() const;

 private:
  int signal_;
  struct sigaction before_ {};
};

/// Runs a command line of a test oracle (eccodes, gpsbabel, ...) and returns its standard
/// output; nullopt when it cannot run or exits non-zero. Only tests call outside programs.
std::optional<std::string> RunTool(const std::string& commandLine);
/// The process id of a process that has ended: forked, exited at once and reaped.
int EndedProcessId();

}  // namespace testsupport
