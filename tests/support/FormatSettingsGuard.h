#pragma once
// Shared by the tests that change the process's number and date formats.
#include "platform/rtl/SysUtils.h"

namespace testsupport {

/// Restores the process's format settings (separators, date and time formats) when it goes, so
/// that a test may change them freely.
class TFormatSettingsGuard {
 public:
  TFormatSettingsGuard() : saved_(FormatSettings) {}
  ~TFormatSettingsGuard() { FormatSettings = saved_; }
  TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
  TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

 private:
  TFormatSettings saved_;
};

}  // namespace testsupport
