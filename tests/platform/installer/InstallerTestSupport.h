#pragma once
// What the installer tests share: a clock that moves only when something sleeps on it, and a
// fixture that gives each test a fresh application, that clock, an in-memory clipboard and
// empty launch logs.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "platform/installer/Application.h"
#include "platform/installer/Clipboard.h"
#include "platform/installer/Launch.h"
#include "platform/installer/Menus.h"
#include "platform/installer/SpecialFolders.h"
#include "platform/installer/SystemInfo.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/QuitSignals.h"
#include "tests/support/TestSupport.h"

namespace installertest {

/// Time stands still until someone sleeps: a sleep of ms moves the clock on by ms.
class TSteppingClock final : public TClock {
 public:
  TDateTime Now() const override { return 46000.0 + static_cast<double>(ms_) / 86400000.0; }
  int64_t TickMs() const override { return ms_; }
  void SleepMs(int64_t ms) override { ms_ += ms > 0 ? ms : 0; }
  void Advance(int64_t ms) { ms_ += ms; }

 private:
  int64_t ms_ = 1000000;
};

/// A fresh application and stepping clock per test; every global the stand-in keeps is reset.
class TInstallerTest : public testing::Test {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    app_ = std::make_unique<ifw::TApplication>();
    ifw::TClipboard::UseMemoryStore();
    ifw::ClearLaunchLog();
    ifw::SetLaunchMode(ifw::TLaunchMode::RecordOnly);
  }
  void TearDown() override {
    app_.reset();
    ifw::SetExecutablePathOverride(std::nullopt);
    ifw::SetCompatibilityVersion(std::pair<int32_t, int32_t>{10, 15});
    ifw::SetPhysicalMemoryOverrideMB(std::nullopt);
    SetClock(nullptr);
  }
  ifw::TApplication& TheApp() { return *app_; }

  TSteppingClock clock_;
  std::unique_ptr<ifw::TApplication> app_;
};

/// Writes a zip with python3's zipfile: each entry is (name, data, Unix mode) or (name, data,
/// Unix mode, declared size); a mode with S_IFLNK makes a symbolic link whose target is the data.
/// Files are deflated. A declared size replaces the true one in the entry's local header and in
/// the central directory, as a forged archive would have it.
inline void MakeZip(const std::string& path, const std::string& entries) {
  const std::string script =
      "import zipfile,struct,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
      "declared={}\n"
      "for e in " +
      entries +
      ":\n"
      "  name,data,mode=e[:3]\n"
      "  i=zipfile.ZipInfo(name); i.external_attr=mode<<16; i.create_system=3\n"
      "  if mode>>12==8: i.compress_type=zipfile.ZIP_DEFLATED\n"
      "  z.writestr(i,data)\n"
      "  if len(e)>3: declared[name]=e[3]\n"
      "z.close()\n"
      "b=bytearray(open(sys.argv[1],'rb').read())\n"
      "def declare(at,local):\n"
      "  nameAt,lengthAt,sizeAt=(30,26,22) if local else (46,28,24)\n"
      "  n,x=struct.unpack_from('<HH',b,at+lengthAt)\n"
      "  name=bytes(b[at+nameAt:at+nameAt+n]).decode()\n"
      "  if name in declared: struct.pack_into('<I',b,at+sizeAt,declared[name])\n"
      "  tail=struct.unpack_from('<I' if local else '<H',b,at+(18 if local else 32))[0]\n"
      "  return at+nameAt+n+x+tail\n"
      "at=0\n"
      "while b[at:at+4]==b'PK\\x03\\x04': at=declare(at,True)\n"
      "while b[at:at+4]==b'PK\\x01\\x02': at=declare(at,False)\n"
      "open(sys.argv[1],'wb').write(b)\n";
  testsupport::WriteAll(path + ".py", script);
  ASSERT_TRUE(testsupport::RunTool("python3 '" + path + ".py' '" + path + "'"));
}

/// A menu bar as the installer's: File > Quit (the quit item); Edit > Undo, a separator, Copy.
class TTestMenuBar : public ifw::TMenuBar {
 public:
  TTestMenuBar() {
    auto& file = Append(std::make_unique<ifw::TMenuItem>("FileMenu", "&File"));
    file.Append(std::make_unique<ifw::TMenuItem>("FileQuit", "&Quit", "Cmd+Q", true));
    auto& edit = Append(std::make_unique<ifw::TMenuItem>("EditMenu", "&Edit"));
    edit.Append(std::make_unique<ifw::TMenuItem>("EditUndo", "&Undo", "Cmd+Z"));
    edit.Append(std::make_unique<ifw::TMenuItem>("Separator", "-"));
    edit.Append(std::make_unique<ifw::TMenuItem>("EditCopy", "&Copy", "Cmd+C"));
  }
};

/// The system's request to end the program (SIGTERM, as a logout or kill sends it), taken by the
/// application while this lives.
class TSystemQuit {
 public:
  /// Sends the request at the first yield to the background tasks at which when() holds.
  void When(std::function<bool()> when) {
    ifw::App().AddBackgroundTask([when = std::move(when)] {
      if (!when()) return true;
      std::raise(SIGTERM);
      return false;
    });
  }

 private:
  testsupport::TSignalIgnored ignored_{SIGTERM};
  TQuitSignals taken_;
};

}  // namespace installertest
