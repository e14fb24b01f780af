/*
 * Gives tests scoped changes that destructors undo, whole-file access and child processes.
 * Environment variables and signal actions belong to the whole process, so nested guards on the
 * same one must end in reverse order to bring back the first state.
 */
#include "tests/support/TestSupport.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

static std::filesystem::path TempRoot() {
  const char* root = std::getenv("GYB_TEST_TMP");
  return root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

TTempDir::TTempDir() {
  static std::atomic<int> counter{0};
  std::filesystem::create_directories(TempRoot());
  for (;;) {
    path_ = TempRoot() / ("t" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // False means the folder already exists, perhaps left by an earlier process with the same id,
    // so the next number is tried; other failures throw.
    if (std::filesystem::create_directory(path_)) return;
  }
}

TTempDir::~TTempDir() {
  // With an error_code, a failed removal doesn't throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TTempDir::File(const std::string& name) const { return (path_ / name).string(); }

TScopedEnv::TScopedEnv(const std::string& name, const std::string& value) : name_(name) {
  // Copied because setenv may invalidate the pointer; an unset variable stays distinct from an
  // empty one.
  if (const char* old = std::getenv(name.c_str())) old_ = old;
  ::setenv(name.c_str(), value.c_str(), 1);
}

TScopedEnv::~TScopedEnv() {
  if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
  else ::unsetenv(name_.c_str());
}

std::string FixturePath(const std::string& name) {
  return std::string(GYB_FIXTURES_DIR) + "/" + name;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

int EndedProcessId() {
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and stdio buffers inherited from the test program, which would
  // otherwise run or be flushed twice.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return static_cast<int>(pid);
}

std::optional<std::string> RunTool(const std::string& commandLine) {
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  // The shell exits with 127 for a command it can't find, so that gives nullopt too.
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

TSignalIgnored::TSignalIgnored(int signal) : signal_(signal) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(signal_, &ignore, &before_);
}

TSignalIgnored::~TSignalIgnored() { ::sigaction(signal_, &before_, nullptr); }

bool TSignalIgnored::StillIgnored() const {
  // Passing no new action makes sigaction only report the current one.
  struct sigaction now {};
  ::sigaction(signal_, nullptr, &now);
  return now.sa_handler == SIG_IGN;
}

}  // namespace testsupport
