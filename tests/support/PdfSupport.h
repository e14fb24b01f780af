#pragma once
// What the tests read back from a PDF a print wrote, with the poppler tools as oracle.
#include <optional>
#include <string>

#include "tests/support/TestSupport.h"

namespace testsupport {

/// The number of pages pdfinfo finds in the file; nullopt when it cannot read it.
inline std::optional<int> PdfPages(const std::string& file) {
  const auto info = RunTool("pdfinfo '" + file + "'");
  if (!info) return std::nullopt;
  const size_t at = info->find("Pages:");
  if (at == std::string::npos) return std::nullopt;
  return std::stoi(info->substr(at + 6));
}

}  // namespace testsupport
