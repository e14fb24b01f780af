#pragma once
// Shared by the tests that change the process's number and date formats.
#include <gtest/gtest.h>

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

/// Runs check under "." and then under "," as the decimal separator, each traced by its separator.
template <class TCheck>
void UnderEachDecimalSeparator(TCheck check) {
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = separator;
    check();
  }
}

}  // namespace testsupport
