#pragma once
// What the installer tests share: a clock that moves only when something sleeps on it, and a
// fixture that gives each test a fresh application, that clock, an in-memory clipboard and
// empty launch logs.
#include <gtest/gtest.h>

#include <memory>

#include "platform/installer/Application.h"
#include "platform/installer/Clipboard.h"
#include "platform/installer/Launch.h"
#include "platform/installer/Menus.h"
#include "platform/installer/SpecialFolders.h"
#include "platform/installer/SystemInfo.h"
#include "platform/rtl/Clock.h"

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

}  // namespace installertest
