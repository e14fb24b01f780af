#pragma once
// Shared by the text-tool tests: every number table runs under both decimal separators.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

namespace stringtoolstest {

/// A test fixture run once with "." and once with "," as the locale's decimal separator.
class TBothSeparators : public testing::TestWithParam<char> {
 protected:
  void SetUp() override { FormatSettings.DecimalSeparator = GetParam(); }
  /// text with every "." written as the separator in force.
  static std::string L(std::string text) {
    std::replace(text.begin(), text.end(), '.', FormatSettings.DecimalSeparator);
    return text;
  }

 private:
  testsupport::TFormatSettingsGuard settings_;
};

inline std::string SeparatorName(const testing::TestParamInfo<char>& info) {
  return info.param == '.' ? "Point" : "Comma";
}

}  // namespace stringtoolstest

#define INSTANTIATE_FOR_BOTH_SEPARATORS(fixture)                           \
  INSTANTIATE_TEST_SUITE_P(Separators, fixture, testing::Values('.', ','), \
                           stringtoolstest::SeparatorName)
