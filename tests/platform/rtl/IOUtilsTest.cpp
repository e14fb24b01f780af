#include "platform/rtl/IOUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/rtl/SysUtils.h"

#include "tests/support/TestSupport.h"

namespace {

using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

struct TNameCase {
  const char* Name;
  bool Valid;
};
const TNameCase kNameCases[] = {
    {"Chart 1.map", true}, {"Ærø.crs", true},      {".hidden", true}, {"a.b.c", true},
    {"", false},           {".", false},           {"..", false},     {"a/b", false},
    {"a\\b", false},       {"../etc", false},      {"x..y", false},   {"/", false},
    {"tab\tname", false},  {"line\nbreak", false}, {"del\x7F", false}};

TEST(IOUtils, PathNameValidator) {
  for (const auto& c : kNameCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Name)));
    EXPECT_EQ(IsValidPathName(c.Name), c.Valid);
    if (c.Valid) {
      EXPECT_EQ(CombinePath("/data/", c.Name), std::string("/data/") + c.Name);
      EXPECT_EQ(CombinePath("/data", c.Name), std::string("/data/") + c.Name);
    } else {
      EXPECT_THROW(CombinePath("/data", c.Name), EArgumentException);
    }
  }
}

// A folder entry holds 255 bytes, and the temporary file of an atomic write adds "." in front and
// ".~tmp", a process id (up to 10 digits), "-" and a counter (up to 20 digits) behind: 37 bytes.
// 255 - 37 = 218 is the longest name that can always be written; a longer one is refused before
// it names a file.
TEST(IOUtils, PathNameValidatorBoundsTheLength) {
  for (const auto& [bytes, valid] : {std::pair{218, true}, std::pair{219, false},
                                     std::pair{241, false}, std::pair{255, false}}) {
    SCOPED_TRACE(bytes);
    const std::string name(static_cast<size_t>(bytes), 'n');
    EXPECT_EQ(IsValidPathName(name), valid);
    if (!valid) {
      EXPECT_THROW(CombinePath("/data", name), EArgumentException);
    }
  }
  TTempDir dir;
  const std::string longest(218, 'n');
  SaveBytes(CombinePath(dir.Path().string(), longest), "stored");
  EXPECT_EQ(ReadAll(dir.File(longest)), "stored");
}

TEST(IOUtils, FilesAndFolders) {
  TTempDir dir;
  const std::string file = dir.File("a.txt");
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(FileSize(file), -1);
  WriteAll(file, "12345");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_EQ(FileSize(file), 5);
  EXPECT_FALSE(FileExists(dir.Path().string()));
  EXPECT_TRUE(DirectoryExists(dir.Path().string()));

  const std::string nested = dir.File("x/y/z");
  EXPECT_TRUE(ForceDirectories(nested));
  EXPECT_TRUE(DirectoryExists(nested));
  EXPECT_TRUE(ForceDirectories(nested));
  EXPECT_FALSE(ForceDirectories(file + "/sub"));

  EXPECT_TRUE(RenameFile(file, dir.File("b.txt")));
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(ReadAll(dir.File("b.txt")), "12345");
  EXPECT_FALSE(RenameFile(file, dir.File("c.txt")));

  WriteAll(dir.File("c.txt"), "old and longer");
  EXPECT_TRUE(CopyFile(dir.File("b.txt"), dir.File("c.txt")));
  EXPECT_EQ(ReadAll(dir.File("c.txt")), "12345");
  EXPECT_FALSE(CopyFile(dir.File("missing"), dir.File("c.txt")));
  EXPECT_EQ(ReadAll(dir.File("c.txt")), "12345");

  EXPECT_TRUE(DeleteFile(dir.File("b.txt")));
  EXPECT_FALSE(DeleteFile(dir.File("b.txt")));
  EXPECT_FALSE(DeleteFile(nested));
}

TEST(IOUtils, ListingsAreFilteredAndSortedByName) {
  TTempDir dir;
  for (const char* name : {"b.map", "a.map", "C.MAP", "c.mst", "a.map.bak", "10.map"}) {
    WriteAll(dir.File(name), "x");
  }
  ForceDirectories(dir.File("sub.map"));
  ForceDirectories(dir.File("Another"));
  const std::string root = dir.Path().string() + "/";
  EXPECT_EQ(
      GetFiles(dir.Path().string(), "*.map"),
      (std::vector<std::string>{root + "10.map", root + "C.MAP", root + "a.map", root + "b.map"}));
  EXPECT_EQ(GetFiles(dir.Path().string(), "?.m*").size(), 5u);  // a, b, C .map, c.mst, a.map.bak
  EXPECT_EQ(GetDirectories(dir.Path().string()),
            (std::vector<std::string>{root + "Another", root + "sub.map"}));
  EXPECT_TRUE(GetFiles(dir.File("missing"), "*").empty());
}

struct TPatternCase {
  const char* Name;
  const char* Pattern;
  bool Matches;
};
constexpr TPatternCase kPatternCases[] = {{"chart.map", "*.map", true},
                                          {"chart.MAP", "*.map", true},
                                          {"chart.mapx", "*.map", false},
                                          {"a", "*", true},
                                          {"", "*", true},
                                          {"abc", "a?c", true},
                                          {"ac", "a?c", false},
                                          {"aXbXc", "a*b*c", true},
                                          {"abcb", "*b", true},
                                          {"abc", "*b", false},
                                          {"x.tar.gz", "*.*.gz", true},
                                          {"abc", "abc*", true}};

TEST(IOUtils, PatternMatching) {
  for (const auto& c : kPatternCases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Pattern);
    EXPECT_EQ(MatchesPattern(c.Name, c.Pattern), c.Matches);
  }
}

TEST(IOUtils, DocumentsFolder) {
  {
    testsupport::TScopedEnv documents("XDG_DOCUMENTS_DIR", "/srv/docs");
    EXPECT_EQ(GetDocumentsPath(), "/srv/docs");
  }
  testsupport::TScopedEnv documents("XDG_DOCUMENTS_DIR", "");
  {
    testsupport::TScopedEnv home("HOME", "/home/skipper");
    EXPECT_EQ(GetDocumentsPath(), "/home/skipper/Documents");
  }
  testsupport::TScopedEnv home("HOME", "");
  EXPECT_NE(GetDocumentsPath(), "/Documents");  // the account's home folder, not the root
  EXPECT_TRUE(GetDocumentsPath().ends_with("/Documents"));
}

TEST(IOUtils, BytesLoadAndSave) {
  TTempDir dir;
  const std::string bytes("\0\x01\xFFtext\r\n", 9);
  SaveBytes(dir.File("data.bin"), bytes);
  EXPECT_EQ(ReadAll(dir.File("data.bin")), bytes);
  EXPECT_EQ(LoadBytes(dir.File("data.bin")), bytes);
  EXPECT_THROW(LoadBytes(dir.File("missing.bin")), EFOpenError);
  EXPECT_THROW(SaveBytes(dir.File("no/such/folder.bin"), bytes), EFOpenError);
  EXPECT_THROW(SaveBytes(dir.Path().string() + "/", bytes), EFOpenError);
}

void FailBeforeRename(const std::string&) { throw EWriteError("killed before the rename"); }

class THookGuard {
 public:
  THookGuard() { SetBeforeRenameHook(FailBeforeRename); }
  ~THookGuard() { SetBeforeRenameHook(nullptr); }
};

TEST(IOUtils, AWriterKilledBeforeTheRenameLeavesTheOldFile) {
  TTempDir dir;
  const std::string file = dir.File("settings.ini");
  WriteAll(file, "old contents\n");
  {
    THookGuard hook;
    EXPECT_THROW(SaveBytes(file, "new"), EWriteError);
    EXPECT_FALSE(CopyFile(file, file));
  }
  EXPECT_EQ(ReadAll(file), "old contents\n");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(IOUtils, AnUnfinishedWriteIsInvisibleUntilCommitted) {
  TTempDir dir;
  const std::string file = dir.File("track.trd");
  WriteAll(file, "old");
  {
    TAtomicFile writer(file);
    writer.Write("new", 3);
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(GetFiles(dir.Path().string()).size(), 1u);  // the temporary file is not listed
  }
  EXPECT_EQ(ReadAll(file), "old");  // never committed
  TAtomicFile writer(file);
  writer.Write("new", 3);
  writer.Commit();
  EXPECT_EQ(ReadAll(file), "new");
  EXPECT_THROW(writer.Commit(), EWriteError);
}

TEST(IOUtils, OnlyTemporaryFilesNoWriterHoldsAreRemovedInTheTree) {
  TTempDir dir;
  const std::string tree = dir.File("tree");
  const std::string ended = std::to_string(testsupport::EndedProcessId());
  const std::string own = std::to_string(::getpid());
  const struct {
    const char* Folder;
    std::string Name;
    bool Removed;
  } cases[] = {
      {"", ".Havnholm.mst.~tmp" + ended + "-0", true},
      {"Maps/deeper", ".Havnholm.mst.~tmp" + ended + "-12", true},
      {"", ".a b.trd.~tmp" + ended + "-3", true},
      // No writer holds them, whatever process runs under the process id of the name.
      {"", ".Havnholm.mst.~tmp" + own + "-0", true},
      {"", ".a.~tmp1-0", true},
      {"", "Havnholm.mst.~tmp" + ended + "-0", false},  // not hidden
      {"", ".~tmp" + ended + "-0", false},  // no target name
      {"", ".a.~tmp" + ended + "-0.bak", false},
      {"", ".a.~tmp" + ended, false},
      {"", ".a.~tmp" + ended + "-", false},
      {"", ".a.~tmp-0", false},
      {"", ".a.~tmp+" + ended + "-0", false},
      {"", "Havnholm.mst", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    const std::string folder = tree + "/" + c.Folder;
    ForceDirectories(folder);
    WriteAll(IncludeTrailingPathDelimiter(folder) + c.Name, "x");
    if (c.Removed) expected.push_back(IncludeTrailingPathDelimiter(folder) + c.Name);
  }
  // A folder of that form, and a stale file outside the tree reached by a link inside it.
  ForceDirectories(tree + "/.b.~tmp" + ended + "-0");
  ForceDirectories(dir.File("outside"));
  WriteAll(dir.File("outside") + "/.c.~tmp" + ended + "-0", "x");
  std::filesystem::create_directory_symlink(dir.File("outside"), tree + "/link");
  // A write under way in this process keeps its temporary file.
  TAtomicFile writer(tree + "/live.ini");
  writer.Write("new", 3);

  std::vector<std::string> removed = RemoveStaleTemporaryFiles(tree);

  std::sort(removed.begin(), removed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  for (const auto& c : cases) {
    EXPECT_EQ(std::filesystem::exists(tree + "/" + c.Folder + "/" + c.Name), !c.Removed) << c.Name;
  }
  EXPECT_TRUE(DirectoryExists(tree + "/.b.~tmp" + ended + "-0"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("outside") + "/.c.~tmp" + ended + "-0"));
  writer.Commit();
  EXPECT_EQ(ReadAll(tree + "/live.ini"), "new");
}

// The temporary files in folder, by name.
std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".~tmp") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The process id in a temporary file's name.
pid_t ProcessIdInName(const std::string& name) {
  const size_t from = name.rfind(".~tmp") + 5;
  return static_cast<pid_t>(std::stol(name.substr(from, name.rfind('-') - from)));
}

// In a child process: one byte to the test through ready, then the end.
[[noreturn]] void Answer(int ready, char answer) {
  (void)!::write(ready, &answer, 1);
  ::_exit(0);
}

// The writer: half of target's new bytes written, which it says through ready; then it waits for
// the test to close hold and dies as a killed writer does, its file neither renamed nor removed.
[[noreturn]] void WriteHalfAndWait(const std::string& target, int ready, int hold) {
  try {
    TAtomicFile file(target);
    file.Write("half", 4);
    (void)!::write(ready, "R", 1);
    char byte = 0;
    while (::read(hold, &byte, 1) > 0) {
    }
    ::kill(::getpid(), SIGKILL);
  } catch (...) {
  }
  Answer(ready, 'F');
}

// The next process made in the caller's pid namespace gets pid; false when that is not allowed.
bool SetNextProcessId(pid_t pid) {
  const int file = ::open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC);
  if (file < 0) return false;
  const std::string last = std::to_string(pid - 1);
  const bool set = ::write(file, last.data(), last.size()) == static_cast<ssize_t>(last.size());
  ::close(file);
  return set;
}

// The writer in a pid namespace of its own, as a second instance in a container or a sandbox
// runs: there its process id is pidThere. Answers "S" when this machine allows no such namespace.
[[noreturn]] void WriteInOwnPidNamespace(const std::string& target, int ready, int hold,
                                         pid_t pidThere) {
  if (::unshare(CLONE_NEWPID) != 0) Answer(ready, 'S');
  const pid_t init = ::fork();
  if (init == 0) {
    if (!SetNextProcessId(pidThere)) Answer(ready, 'S');
    const pid_t writer = ::fork();
    if (writer == 0) WriteHalfAndWait(target, ready, hold);
    ::waitpid(writer, nullptr, 0);
    ::_exit(0);
  }
  ::waitpid(init, nullptr, 0);
  ::_exit(0);
}

// A writer of another process in the middle of its write of target; killed by Kill or at the
// end. With a pid namespace of its own, its process id there names no process here.
class TWriterProcess {
 public:
  TWriterProcess(const std::string& target, bool ownPidNamespace) {
    int ready[2], hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
    PidThere = testsupport::EndedProcessId();
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      if (ownPidNamespace) WriteInOwnPidNamespace(target, ready[1], hold[0], PidThere);
      WriteHalfAndWait(target, ready[1], hold[0]);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    if (::read(ready[0], &Answer, 1) != 1) Answer = 'F';
    ::close(ready[0]);
  }
  ~TWriterProcess() { Kill(); }
  TWriterProcess(const TWriterProcess&) = delete;
  TWriterProcess& operator=(const TWriterProcess&) = delete;

  /// Ends the writer and waits until it has ended.
  void Kill() {
    if (hold_ >= 0) ::close(hold_);
    hold_ = -1;
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
    child_ = -1;
  }

  /// 'R' when the writer is in the middle of its write, 'S' when its pid namespace could not be
  /// made, 'F' when it failed.
  char Answer = 'F';
  /// The process id the writer has in its own pid namespace.
  pid_t PidThere = 0;

 private:
  pid_t child_ = -1;
  int hold_ = -1;
};

// A write under way in another process keeps its temporary file through every clean-up, and
// the target stays as it was; once the writer is killed, the file is removed.
void ExpectKeptUntilTheWriterIsKilled(TWriterProcess& writer, const TTempDir& dir) {
  const std::vector<std::string> written = TemporaryFilesIn(dir.Path().string());
  ASSERT_EQ(written.size(), 1u);
  const std::string temporary = dir.File(written[0]);
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path().string()), std::vector<std::string>{});
  EXPECT_EQ(ReadAll(temporary), "half");
  writer.Kill();
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path().string()), std::vector<std::string>{temporary});
  EXPECT_EQ(TemporaryFilesIn(dir.Path().string()), std::vector<std::string>{});
  EXPECT_EQ(ReadAll(dir.File("live.ini")), "old");
}

TEST(IOUtils, AWriteUnderWayInAnotherProcessKeepsItsTemporaryFileUntilTheWriterIsKilled) {
  TTempDir dir;
  WriteAll(dir.File("live.ini"), "old");
  TWriterProcess writer(dir.File("live.ini"), false);
  ASSERT_EQ(writer.Answer, 'R');
  ExpectKeptUntilTheWriterIsKilled(writer, dir);
}

// A second instance started in a container or a sandbox has a pid namespace of its own: its
// process id, which names its temporary files, names no process (or another one) here.
TEST(IOUtils, AWriteUnderWayInAnotherPidNamespaceKeepsItsTemporaryFile) {
  TTempDir dir;
  WriteAll(dir.File("live.ini"), "old");
  TWriterProcess writer(dir.File("live.ini"), true);
  if (writer.Answer == 'S')
    GTEST_SKIP() << "no pid namespace: unshare(CLONE_NEWPID) and setting the namespace's next "
                    "process id need root (CAP_SYS_ADMIN)";
  ASSERT_EQ(writer.Answer, 'R');
  const std::vector<std::string> written = TemporaryFilesIn(dir.Path().string());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(ProcessIdInName(written[0]), writer.PidThere);
  EXPECT_NE(::kill(writer.PidThere, 0), 0);  // here, that process id names no process
  ExpectKeptUntilTheWriterIsKilled(writer, dir);
}

// Two writers in two pid namespaces can have the same process id and so, after as many writes,
// the same temporary name: the later one takes the next free name instead of failing, and leaves
// the other's file alone.
TEST(IOUtils, ATemporaryNameAlreadyTakenIsPassedOver) {
  TTempDir dir;
  const std::string target = dir.File("a.ini");
  std::string probe;
  {
    TAtomicFile file(target);
    probe = TemporaryFilesIn(dir.Path().string()).at(0);
  }
  const std::string stem = probe.substr(0, probe.rfind('-') + 1);
  const long next = std::stol(probe.substr(probe.rfind('-') + 1)) + 1;
  std::vector<std::string> taken;
  for (long counter = next; counter < next + 3; ++counter) {
    taken.push_back(stem + std::to_string(counter));
    WriteAll(dir.File(taken.back()), "another writer's");
  }
  std::sort(taken.begin(), taken.end());
  SaveBytes(target, "new");
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(TemporaryFilesIn(dir.Path().string()), taken);
}

TEST(IOUtils, AtomicWritesKeepTheTargetsPermissions) {
  TTempDir dir;
  const std::string file = dir.File("token.ini");
  WriteAll(file, "secret");
  ::chmod(file.c_str(), 0600);
  SaveBytes(file, "new secret");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
