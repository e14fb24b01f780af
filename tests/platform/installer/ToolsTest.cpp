/*
 * Checks the tools that change the disk: expanding a zip archive, opening an item's owner
 * permissions and making an alias, and the log entry that an eject leaves. The archive tests build
 * a zip with MakeZip, expand it into "out" within a temporary folder, and compare both the
 * TExpandResult and what then lies on the disk. Refused and NoSpace must leave not even the folder
 * "out", whereas WriteFailed and Damaged can leave entries written before the failure. The table
 * tests clear the target before each case, so that no case sees the items of the one before.
 */
#include "platform/installer/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "tests/platform/installer/InstallerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace ifw;
using installertest::MakeZip;
using testsupport::ReadAll;
using testsupport::RunTool;
using testsupport::TTempDir;
using testsupport::WriteAll;

using installertest::Item;

TEST(Tools, ExpandsAnArchiveIntoItsFolderAndMergesWithWhatIsThere) {
  TTempDir dir;
  MakeZip(dir.File("a.zip"),
          "[('App/',b'',0o40755),('App/readme.txt',b'hello',0o100644),"
          "('App/bin/run',b'#!/bin/sh',0o100755)]");
  fs::create_directories(dir.File("out/App"));
  // Lies in a folder that the archive also names, so it survives only if App is merged and not
  // replaced.
  WriteAll(dir.File("out/App/old.txt"), "kept");
  EXPECT_TRUE(ExpandZipArchive(Item(dir.File("a.zip")), Item(dir.File("out"))).Expanded());
  EXPECT_EQ(ReadAll(dir.File("out/App/readme.txt")), "hello");
  EXPECT_EQ(ReadAll(dir.File("out/App/old.txt")), "kept");
  // The execute permission comes from the mode stored in the archive.
  EXPECT_EQ(fs::status(dir.File("out/App/bin/run")).permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  EXPECT_TRUE(ExpandZipArchive(Item(dir.File("a.zip")),
                               Item(dir.File("new/deeper")))  // made when missing
                  .Expanded());
  EXPECT_TRUE(fs::exists(dir.File("new/deeper/App/readme.txt")));
}

// The process's umask for the life of this object.
class TScopedUmask {
 public:
  // umask returns the mask it replaces, which is the only way to learn it. The mask belongs to the
  // whole process, so other threads would create files under it too.
  explicit TScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~TScopedUmask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

// The modes an archive's items get under a umask: the archive asks for App 0777, open.txt 0777,
// run 0755, plain.txt 0644 and names no entry for the folder deep, which is made for x.txt.
struct TUmaskCase {
  mode_t Umask;
  mode_t App, Open, Run, Plain, Deep, X;
};
// The result is the mode asked for, less write permission for group and others, less the umask.
// For open.txt under 027: 0777 becomes 0755, then 0750. The folder deep has no mode in the archive
// and starts from 0755.
constexpr TUmaskCase kUmaskCases[] = {
    {022, 0755, 0755, 0755, 0644, 0755, 0644},
    {027, 0750, 0750, 0750, 0640, 0750, 0640},
    {077, 0700, 0700, 0700, 0600, 0700, 0600},
    {000, 0755, 0755, 0755, 0644, 0755, 0644},  // never writable by group or others
};

TEST(Tools, ExpandedItemsTakeTheUmaskAndAreNeverWritableByOthers) {
  TTempDir dir;
  MakeZip(dir.File("modes.zip"),
          "[('App/',b'',0o40777),('App/open.txt',b'o',0o100777),('App/run',b'#!/bin/sh',0o100755),"
          "('App/plain.txt',b'p',0o100644),('App/deep/x.txt',b'x',0o100644)]");
  for (const TUmaskCase& c : kUmaskCases) {
    SCOPED_TRACE(c.Umask);
    // Items left from the last case would already exist with that case's modes.
    fs::remove_all(dir.File("out"));
    {
      // Lives only for this block, so the mask applies to the expansion and not to the checks or
      // the next case.
      TScopedUmask umask(c.Umask);
      ASSERT_TRUE(ExpandZipArchive(Item(dir.File("modes.zip")), Item(dir.File("out"))).Expanded());
    }
    const auto mode = [&](const char* name) {
      // Zeroed, so that an item lstat cannot find gives mode 0, which no case expects.
      struct stat status {};
      ::lstat(dir.File(std::string("out/App/") + name).c_str(), &status);
      // Keeps the set-id and sticky bits beside the permissions, so an unexpected one fails the
      // comparison.
      return status.st_mode & 07777;
    };
    EXPECT_EQ(mode(""), c.App);
    EXPECT_EQ(mode("open.txt"), c.Open);
    EXPECT_EQ(mode("run"), c.Run);
    EXPECT_EQ(mode("plain.txt"), c.Plain);
    EXPECT_EQ(mode("deep"), c.Deep);
    EXPECT_EQ(mode("deep/x.txt"), c.X);
  }
}

// One entry beside a folder App with a file: whether the archive expands, and when it does, where
// the entry's link leads from the folder out.
struct TEntryCase {
  const char* Name;
  const char* Entry;
  const char* Data;
  unsigned Mode;  // Unix file type and permissions
  bool Expands;
  const char* LinkLeadsTo;
};
// A link may not leave the top folder of its own entry, even if it stays inside out: App/side to
// ../Other would reach out/Other and is refused. The whole path counts, not just its start: from
// App, sub/../../x goes down to App/sub, up to App, up to out and ends at out/x. App/bin/l to
// ../readme.txt ends at App/readme.txt and is allowed. A link at the top has no folder above it to
// use, so it can only go down.
const TEntryCase kEntryCases[] = {
    {"a name that climbs out", "../escape.txt", "x", 0100644, false, ""},
    {"an absolute name", "/abs.txt", "x", 0100644, false, ""},
    {"a character device", "App/dev", "", 020644, false, ""},
    {"a block device", "App/disk", "", 060644, false, ""},
    {"a pipe", "App/fifo", "", 010644, false, ""},
    {"a socket", "App/socket", "", 0140644, false, ""},
    {"a link to an absolute path", "App/abs", "/etc", 0120777, false, ""},
    {"a link that climbs out", "App/up", "../../etc", 0120777, false, ""},
    {"a link beside its top folder", "App/side", "../Other", 0120777, false, ""},
    {"a link to the folder that holds its top folder", "App/sub/l", "../..", 0120777, false, ""},
    {"a link that climbs after it went down", "App/l", "sub/../../x", 0120777, false, ""},
    {"a link at the top that climbs", "top", "../x", 0120777, false, ""},
    {"a link within its folder", "App/bin/l", "../readme.txt", 0120777, true, "App/readme.txt"},
    {"a link to its own folder", "App/here", ".", 0120777, true, "App"},
    {"a link at the top that goes down", "top", "App/readme.txt", 0120777, true, "App/readme.txt"},
};

TEST(Tools, OnlyFilesFoldersAndLinksThatStayInsideExpand) {
  TTempDir dir;
  fs::create_directory(dir.File("outside"));
  for (const TEntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(dir.File("out"));
    // The mode goes into the script in decimal, 0100644 as 33188, because Python 3 does not accept
    // octal with a bare leading zero.
    MakeZip(dir.File("case.zip"),
            std::string("[('App/',b'',0o40755),('App/readme.txt',b'r',0o100644),('") + c.Entry +
                "',b'" + c.Data + "'," + std::to_string(c.Mode) + ")]");
    const TExpandResult result =
        ExpandZipArchive(Item(dir.File("case.zip")), Item(dir.File("out")));
    // The bad entry follows two good ones, so a missing "out" shows that the entries are all
    // checked before the first is written.
    if (!c.Expands) {
      EXPECT_EQ(result.Outcome, TExpandOutcome::Refused);
      EXPECT_EQ(result.Entry, c.Entry);
      EXPECT_FALSE(fs::exists(dir.File("out")));  // nothing written, not even the folder
      continue;
    }
    ASSERT_TRUE(result.Expanded());
    // Both sides are resolved to real paths, so a link in the path of the temporary folder itself
    // makes no difference.
    EXPECT_EQ(fs::canonical(dir.File("out") + "/" + c.Entry),
              fs::canonical(dir.File("out")) / c.LinkLeadsTo);
  }
  // Checked after the loop, so it covers the escapes of all the cases together.
  EXPECT_TRUE(fs::is_empty(dir.File("outside")));
  EXPECT_FALSE(fs::exists(dir.File("escape.txt")));
}

TEST(Tools, MetadataIsSkippedAndSetIdBitsAreDropped) {
  TTempDir dir;
  // 0o104755 is a regular file with the set-user-ID bit, 0o102755 one with the set-group-ID bit.
  // Both files must still be written, only without that bit.
  MakeZip(dir.File("a.zip"),
          "[('__MACOSX/._readme',b'meta',0o100644),('suid',b'x',0o104755),"
          "('sgid',b'x',0o102755),('good.txt',b'ok',0o100644)]");
  ASSERT_TRUE(ExpandZipArchive(Item(dir.File("a.zip")), Item(dir.File("out"))).Expanded());
  EXPECT_FALSE(fs::exists(dir.File("out/__MACOSX")));
  EXPECT_EQ(ReadAll(dir.File("out/good.txt")), "ok");
  for (const char* name : {"out/suid", "out/sgid"}) {
    struct stat status {};
    ASSERT_EQ(::stat(dir.File(name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & (S_ISUID | S_ISGID), 0u) << name;
  }
}

TEST(Tools, NothingIsWrittenThroughALinkTheArchiveMade) {
  TTempDir dir;
  MakeZip(dir.File("a.zip"),
          "[('App/',b'',0o40755),('App/sub/',b'',0o40755),"
          "('App/in',b'sub',0o120777),('App/in/through.txt',b'x',0o100644)]");
  const TExpandResult result = ExpandZipArchive(Item(dir.File("a.zip")), Item(dir.File("out")));
  // The link App/in to sub stays within App and is allowed, so the archive passes the check made
  // beforehand. The failure comes only when through.txt would be written by way of the link, hence
  // WriteFailed and not Refused.
  EXPECT_EQ(result.Outcome, TExpandOutcome::WriteFailed);
  EXPECT_EQ(result.Entry, "App/in/through.txt");
  EXPECT_TRUE(fs::is_empty(dir.File("out/App/sub")));
}

// Non-ASCII names, which zipfile (like most archivers) marks as UTF-8, expand under their own
// bytes, as do link targets; a marked name that climbs out is still refused.
TEST(Tools, NamesMarkedAsUtf8ExpandAsWritten) {
  TTempDir dir;
  MakeZip(dir.File("a.zip"),
          "[('App/',b'',0o40755),('App/caf\\u00e9/na\\u00efve \\u00fc.txt',b'u',0o100644),"
          "('App/l\\u00fc',b'caf\\xc3\\xa9',0o120777)]");
  ASSERT_TRUE(ExpandZipArchive(Item(dir.File("a.zip")), Item(dir.File("out"))).Expanded());
  EXPECT_EQ(ReadAll(dir.File("out/App/caf\xc3\xa9/na\xc3\xafve \xc3\xbc.txt")), "u");
  EXPECT_EQ(fs::read_symlink(dir.File("out/App/l\xc3\xbc")), "caf\xc3\xa9");
  // The path would still end inside the target folder; the step up in the name is enough for a
  // refusal.
  MakeZip(dir.File("up.zip"), "[('App/',b'',0o40755),('App/../\\u00fc.txt',b'u',0o100644)]");
  const TExpandResult result = ExpandZipArchive(Item(dir.File("up.zip")), Item(dir.File("up")));
  EXPECT_EQ(result.Outcome, TExpandOutcome::Refused);
  // The entry is reported under its name as stored, not in a shortened form.
  EXPECT_EQ(result.Entry, "App/../\xc3\xbc.txt");
}

// The free bytes of the disk that holds path, as df counts them for an unprivileged writer.
int64_t DfAvailableBytes(const std::string& path) {
  // df prints a heading first, so the last line is the number. A failed run gives 0, which the
  // caller's check for a positive value catches.
  const auto df = RunTool("df -B1 --output=avail '" + path + "' | tail -1");
  return df ? std::stoll(*df) : 0;
}

// The total of the sizes unzip lists for the archive's entries.
int64_t UnzipListedBytes(const std::string& zip) {
  // The last line of the listing starts with the total. A failed run gives -1, which matches no
  // expected sum.
  const auto total = RunTool("unzip -l '" + zip + "' | tail -1");
  return total ? std::stoll(*total) : -1;
}

TEST(Tools, AnArchiveThatDeclaresMoreThanTheDiskHoldsWritesNothing) {
  TTempDir dir;
  // Entries of a little data each that declare 4,026,531,840 bytes (0xF0000000, the most a
  // plain zip field holds below the zip64 marker), enough of them to outgrow the free space.
  const int64_t available = DfAvailableBytes(dir.Path().string());
  ASSERT_GT(available, 0);
  // Rounding down and adding two exceeds the free space by more than one entry's size, which
  // leaves room if some space is freed meanwhile. With 10,000,000,000 bytes free: 2 + 2 = 4
  // entries, which declare 16,106,127,360 bytes.
  const int64_t count = available / 0xF0000000LL + 2;
  MakeZip(dir.File("huge.zip"),
          "[('App/',b'',0o40755)]+[('App/f%d'%k,b'x',0o100644,0xF0000000)"
          " for k in range(" +
              std::to_string(count) + ")]");
  const TExpandResult result = ExpandZipArchive(Item(dir.File("huge.zip")), Item(dir.File("out")));
  EXPECT_EQ(result.Outcome, TExpandOutcome::NoSpace);
  // The sum is checked twice, against another program's reading of the archive and against the
  // arithmetic here. The folder entry adds nothing to it.
  EXPECT_EQ(result.NeededBytes, UnzipListedBytes(dir.File("huge.zip")));
  EXPECT_EQ(result.NeededBytes, count * 0xF0000000LL);
  EXPECT_GT(result.FreeBytes, 0);
  EXPECT_FALSE(fs::exists(dir.File("out")));
}

TEST(Tools, AnEntryThatOutgrowsItsDeclaredSizeIsCutOffThere) {
  TTempDir dir;
  // 1 MiB of zeros that the archive says is 1,000 bytes long; unzip lists the declared size.
  MakeZip(dir.File("lying.zip"),
          "[('App/',b'',0o40755),('App/a.bin',bytes(1<<20),0o100644,1000),"
          "('App/z.txt',b'z',0o100644)]");
  // 1,000 for a.bin and 1 for z.txt: this confirms that the false size is in the archive before
  // the expansion is judged by it.
  ASSERT_EQ(UnzipListedBytes(dir.File("lying.zip")), 1001);
  const TExpandResult result = ExpandZipArchive(Item(dir.File("lying.zip")), Item(dir.File("out")));
  EXPECT_EQ(result.Outcome, TExpandOutcome::Damaged);
  EXPECT_EQ(result.Entry, "App/a.bin");
  // The start of the entry may stay on the disk, but no byte beyond the declared size.
  EXPECT_LE(fs::file_size(dir.File("out/App/a.bin")), 1000u);
  EXPECT_FALSE(fs::exists(dir.File("out/App/z.txt")));  // nothing after the lie
}

TEST(Tools, AnArchiveThatIsNoZipFails) {
  TTempDir dir;
  WriteAll(dir.File("bad.zip"), "this is no archive");
  EXPECT_EQ(ExpandZipArchive(Item(dir.File("bad.zip")), Item(dir.File("out"))).Outcome,
            TExpandOutcome::Damaged);
  // An archive that does not exist gives the same outcome as one that cannot be read as a zip.
  EXPECT_EQ(ExpandZipArchive(Item(dir.File("missing.zip")), Item(dir.File("out"))).Outcome,
            TExpandOutcome::Damaged);
}

TEST(Tools, OwnerPermissionsOpenTheItemButNeverALink) {
  TTempDir dir;
  WriteAll(dir.File("locked"), "x");
  ::chmod(dir.File("locked").c_str(), 0);
  fs::create_symlink(dir.File("locked"), dir.File("link"));
  // The link is tried first, while its target still has no permissions, so that a change made
  // through the link would show in the next line.
  EXPECT_FALSE(OpenOwnerPermissions(Item(dir.File("link"))));
  EXPECT_EQ(fs::status(dir.File("locked")).permissions() & fs::perms::all, fs::perms::none);
  EXPECT_TRUE(OpenOwnerPermissions(Item(dir.File("locked"))));
  EXPECT_EQ(fs::status(dir.File("locked")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(Tools, EjectIsOnlyLogged) {
  // The log is global and may hold entries of earlier tests, so only its growth is checked.
  const size_t before = ToolLog().size();
  EjectOpticalTray();
  ASSERT_EQ(ToolLog().size(), before + 1);
  EXPECT_EQ(ToolLog().back(), "drutil tray eject -drive internal");
}

// What is at the alias's place beforehand, and whether the alias takes it.
struct TAliasPlaceCase {
  const char* Name;
  // Sets up the place before the alias is made; the place is empty when this is called.
  std::function<void(const std::string& place)> Put;
  bool Replaced;
};

TEST(Tools, AnAliasReplacesOnlyAnOlderAlias) {
  TTempDir dir;
  fs::create_directories(dir.File("Applications/Tool"));
  fs::create_directory(dir.File("Desktop"));
  const TAliasPlaceCase cases[] = {
      {"nothing", [](const std::string&) {}, true},
      {"an older alias",
       [&](const std::string& place) { fs::create_symlink(dir.File("x"), place); }, true},
      {"an alias that leads nowhere",
       [](const std::string& place) { fs::create_symlink("/nowhere", place); }, true},
      {"a file of the user's own", [](const std::string& place) { WriteAll(place, "mine"); },
       false},
      {"a folder of the user's own",
       [](const std::string& place) {
         fs::create_directory(place);
         WriteAll(place + "/inner.txt", "mine");
       },
       false},
  };
  for (const TAliasPlaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string place = dir.File("Desktop/Tool");
    // Removes a link itself and not what it leads to, so Applications/Tool outlasts each case.
    fs::remove_all(place);
    c.Put(place);
    // Does not follow links, so an alias that leads nowhere still counts as a link and not as
    // missing.
    const auto before = fs::symlink_status(place).type();
    EXPECT_EQ(MakeAlias(Item(dir.File("Applications/Tool")), Item(dir.File("Desktop")), "Tool"),
              c.Replaced);
    if (c.Replaced) {
      EXPECT_EQ(fs::read_symlink(place), dir.File("Applications/Tool"));
      continue;
    }
    EXPECT_EQ(fs::symlink_status(place).type(), before);
    // The user's own item must keep its contents as well as its type; for the folder, the file
    // inside shows it.
    EXPECT_EQ(ReadAll(fs::is_directory(place) ? place + "/inner.txt" : place), "mine");
  }
  // The name must be a single path component: ../Tool would put the alias beside Desktop instead
  // of in it.
  EXPECT_FALSE(
      MakeAlias(Item(dir.File("Applications/Tool")), Item(dir.File("Desktop")), "../Tool"));
  EXPECT_FALSE(MakeAlias(Item(dir.File("Applications/Tool")), Item(dir.File("Desktop")), ""));
}

}  // namespace
