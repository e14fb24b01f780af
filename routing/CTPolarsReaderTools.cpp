#include "routing/CTPolarsReaderTools.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/rtl/SysUtils.h"

namespace {

constexpr std::string_view kDegree = "\xC2\xB0";
// Read as Windows-1252, the Mac Roman degree byte 0xA1 arrives as U+00A1, and the two bytes of
// the UTF-8 sign as U+00C2 U+00B0: a file with one line that is no UTF-8 reads so as a whole.
constexpr std::array<std::string_view, 2> kOtherDegrees = {"\xC2\xA1", "\xC3\x82\xC2\xB0"};

// Either mark stands for the decimal point; the number itself is read with the point.
const TFormatSettings kPointSettings;

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

bool TPolarsReaderTools::GetKey(const std::string& key, const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return key.empty();
  return std::string_view(line).substr(first).starts_with(key);
}

std::optional<double> TPolarsReaderTools::ParseValue(std::string_view value) {
  if (value.ends_with(kDegree)) value.remove_suffix(kDegree.size());
  std::string number(value);
  std::replace(number.begin(), number.end(), ',', '.');
  double result = 0.0;
  // The platform's reader takes no "inf", "nan" or hexadecimal, and no mark but the one it is
  // given.
  if (!TryStrToFloat(number, result, kPointSettings)) return std::nullopt;
  return result;
}

std::optional<std::string> TPolarsReaderTools::GetListSingle(const std::string& line, int32_t words,
                                                             TListSingle& list, int32_t columns) {
  StringTools.SetDelimitedStringList(line, ' ');
  const int32_t count = columns - 2;
  if (StringTools.GetDelimitedStringCount() - words != count ||
      static_cast<int32_t>(list.size()) < columns) {
    return "does not hold " + std::to_string(count) + " values";
  }
  TListSingle row(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const std::string text = StringTools.GetDelimitedString(words + i);
    const std::string which = "value " + std::to_string(i + 1) + " \"" + text + "\" ";
    const std::optional<double> value = ParseValue(text);
    if (!value) return which + "is not a number";
    row[static_cast<size_t>(i)] = static_cast<float>(*value);
    // 39 digits are a double, but as a Single they are infinity, which no routing can sail with.
    if (!std::isfinite(row[static_cast<size_t>(i)])) return which + "lies beyond a Single";
  }
  std::copy(row.begin(), row.end(), list.begin() + 1);
  return std::nullopt;
}

std::string TPolarsReaderTools::NormaliseDegreeSign(const std::string& line) {
  std::string result = line;
  for (const std::string_view other : kOtherDegrees) result = ReplaceAll(result, other, kDegree);
  return result;
}
