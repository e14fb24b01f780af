#include "routing/CTPolarsReaderTools.h"

#include <string_view>

namespace {

constexpr std::string_view kDegree = "\xC2\xB0";
// The Mac Roman degree byte 0xA1, read as Windows-1252, arrives as U+00A1.
constexpr std::string_view kMacDegree = "\xC2\xA1";

}  // namespace

bool TPolarsReaderTools::GetKey(const std::string& key, const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return key.empty();
  return std::string_view(line).substr(first).starts_with(key);
}

bool TPolarsReaderTools::GetListSingle(const std::string& line, int32_t words, TListSingle& list,
                                       int32_t columns) {
  StringTools.SetDelimitedStringList(line, ' ');
  const int32_t values = columns - 2;
  if (StringTools.GetDelimitedStringCount() - words != values) return false;
  if (static_cast<int32_t>(list.size()) < columns) return false;
  for (int32_t i = 0; i < values; ++i) {
    list[static_cast<size_t>(i + 1)] =
        StringTools.ParseSingle(StringTools.GetDelimitedString(words + i));
  }
  return true;
}

std::string TPolarsReaderTools::NormaliseDegreeSign(const std::string& line) {
  std::string result = line;
  for (size_t at = result.find(kMacDegree); at != std::string::npos;
       at = result.find(kMacDegree, at + kDegree.size())) {
    result.replace(at, kMacDegree.size(), kDegree);
  }
  return result;
}
